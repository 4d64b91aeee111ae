// The identifier table of the formula compiler: the formal parameters of the definition being
// compiled, held as names between '|' in blocks of 256 characters.
#include "formula/compiler.h"
#include "formula/tables.h"
#include "runtime/fstring.h"

namespace formula {

namespace {

// Character j (1..256) of block b.
char& cell(int b, int j) {
    return fonidn(ID_BLOCK * (b - 1) + j);
}

// The column of the "||" that ends block b (the first of the two bars); the block's last
// column when it has none.
int block_end(int b) {
    for (int j = 1; j < ID_BLOCK; ++j)
        if (cell(b, j) == '|' && cell(b, j + 1) == '|') return j;
    return ID_BLOCK;
}

int blocks_in_use() {
    const std::int32_t n = fonlc.id_blocks();
    return n < 1 ? 1 : n > ID_BLOCKS ? ID_BLOCKS : n;
}

void reset_table() {
    cell(1, 1) = '|';
    cell(1, 2) = '|';
    fonlc.id_blocks() = 1;
}

} // namespace

void foncid(std::string_view name, std::int32_t& idx, std::int32_t& ierr) {
    const std::string_view want = rt::trim(name);
    std::int32_t count = 0;
    for (int b = 1; b <= blocks_in_use(); ++b) {
        int j = 2;
        while (j <= ID_BLOCK && cell(b, j) != '|') {
            int k = j;
            while (k <= ID_BLOCK && cell(b, k) != '|')
                ++k;
            ++count;
            if (fonidn.text(ID_BLOCK * (b - 1) + j, k - j) == want) {
                idx = count;
                ierr = 0;
                return;
            }
            j = k + 1;
        }
    }
    ierr = 4;
}

void fonaid(std::string_view name, std::int32_t& idx, std::int32_t& ierr) {
    const std::string_view text = rt::trim(name);
    std::int32_t found = 0;
    foncid(text, found, ierr);
    if (ierr == 0) {
        ierr = 22;
        return;
    }
    const int len = static_cast<int>(text.size());
    int b = blocks_in_use();
    int p = block_end(b);
    if (p + 2 + len > ID_BLOCK) {
        if (b >= ID_BLOCKS) {
            ierr = 31;
            return;
        }
        ++b;
        fonlc.id_blocks() = b;
        cell(b, 1) = '|';
        p = 1;
    }
    for (int j = 0; j < len; ++j)
        cell(b, p + 1 + j) = text[static_cast<std::size_t>(j)];
    cell(b, p + len + 1) = '|';
    cell(b, p + len + 2) = '|';
    fonnum.identifiers() += 1;
    idx = fonnum.identifiers();
    ierr = 0;
}

void fondid(std::int32_t n) {
    if (n <= 0) return;
    const std::int32_t count = fonnum.identifiers();
    fonnum.identifiers() = count - n > 0 ? count - n : 0;
    // Backward from the end of the last block, the n-th bar met becomes the new end.
    int b = blocks_in_use();
    int j = block_end(b) - 1;
    std::int32_t met = 0;
    for (;;) {
        if (j < 1) {
            if (b == 1) {
                reset_table();
                return;
            }
            --b;
            fonlc.id_blocks() = b;
            j = block_end(b) - 1;
            continue;
        }
        if (cell(b, j) == '|' && ++met == n) {
            cell(b, j + 1) = '|';
            return;
        }
        --j;
    }
}

} // namespace formula
