// Helpers for the data-structure tests.
#include "sd_fixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/allocator.h"
#include "base/info.h"
#include "base/sd_memory.h"
#include "base/sd_types.h"
#include "base/startup.h"
#include "runtime/fstring.h"
#include "runtime/units.h"
#include "tests/support/stop_capture.h"

namespace sdtest {

std::int32_t w4(std::string_view s) {
    return base::chars_word(s);
}

// The folder change comes before anything opens a file, so the bare names the tests use land in
// the test's own folder.
void SdTest::SetUp() {
    namespace fs = std::filesystem;
    // Saved before the assertion below, because TearDown still runs after a fatal failure here and
    // needs a folder to go back to.
    old_cwd_ = fs::current_path().string();
    ASSERT_FALSE(folder_.path().empty());
    dir_ = folder_.path();
    fs::current_path(dir_);
    M_ = std::make_unique<base::SuperArray>(NTOT);
    testing::internal::CaptureStdout(); // the version lines of the start-up
    base::initis(*M_, NTOT, 0, 0);
    base::praldy(*M_, NTOT); // one free block, whatever the start-up left
    // Pushes the runtime's pending output into this capture; left in its buffers, it could surface
    // in the first output a test compares.
    rt::flush_all();
    (void)testing::internal::GetCapturedStdout();
    base::travai.trace_level() = 0;
    base::trava1.bavard() = 0;
    base::trava1.set_text(1, 20, "MAILLAGE D ESSAI");
}

void SdTest::TearDown() {
    // Units a test left open are closed before the working folder changes back.
    for (int u = 7; u <= 99; ++u)
        rt::close(u);
    std::filesystem::current_path(old_cwd_);
}

// Copies the words unchanged whatever itype says, so reals must arrive as bit patterns. The result
// is an index into M, not a pointer.
std::int32_t SdTest::make(std::string_view nom, std::int32_t itype,
                          const std::vector<std::int32_t>& vals) {
    std::int32_t iadr = 0, iexist = 0;
    base::readre(itype, nom, iadr, static_cast<std::int32_t>(vals.size()), M(), iexist);
    for (std::size_t k = 0; k < vals.size(); ++k)
        M()[iadr + static_cast<std::int64_t>(k)] = vals[k];
    return iadr;
}

// Returns a copy, so a test can still compare the words after the array has been deleted from M.
std::vector<std::int32_t> SdTest::words(std::int32_t iadr, std::int32_t n) {
    auto s = M().ints(iadr, n);
    return {s.begin(), s.end()};
}

// The table has 19 words: word 0, then a name, address and length for each of six arrays. Array 4
// is never reserved and stays absent. inicsd must run first, since reserve takes each array's name
// from the table.
Nopo build_nopo(base::SuperArray& M, std::int32_t level, std::int32_t nass) {
    using namespace base;
    Nopo n;
    std::int32_t nomxtb = 0, iadxtb = 0, iexist = 0;
    inicsd(M, "NOPO", level, n.xtb, 19, nomxtb, iadxtb);
    auto reserve = [&](int i, std::int32_t itype, const std::vector<std::int32_t>& vals) {
        // For array i the name is at 3i-2, the address at 3i-1 and the length at 3i: array 5 uses
        // words 13, 14 and 15.
        std::int32_t& a = n.xtb[static_cast<std::size_t>(3 * i - 1)];
        std::int32_t& l = n.xtb[static_cast<std::size_t>(3 * i)];
        l = static_cast<std::int32_t>(vals.size());
        readre(itype, char4(n.xtb[static_cast<std::size_t>(3 * i - 2)]), a, l, M, iexist);
        for (std::size_t k = 0; k < vals.size(); ++k)
            M[a + static_cast<std::int64_t>(k)] = vals[k];
    };
    std::vector<std::int32_t> desc(32);
    intab0("NOPO", level, nass, desc);
    reserve(1, 1, desc);
    if (nass > 0) {
        std::vector<std::int32_t> entries;
        for (int k = 1; k <= nass; ++k) {
            std::vector<std::int32_t> vals;
            // Lengths and values differ per array, so a mix-up shows: k = 1 gives 1000 to 1005, k
            // = 2 gives 2000 to 2006.
            for (int j = 0; j < 5 + k; ++j)
                vals.push_back(1000 * k + j);
            n.attached.push_back(vals);
            // The name fills exactly one four-character word only while k has a single digit, so
            // nass must stay below 10.
            const std::string name = "AT0" + std::to_string(k);
            std::int32_t a = 0;
            readre(1, name, a, static_cast<std::int32_t>(vals.size()), M, iexist);
            for (std::size_t j = 0; j < vals.size(); ++j)
                M[a + static_cast<std::int64_t>(j)] = vals[j];
            // An entry takes 22 words: name, address, length, type, then 18 title words. Two
            // arrays therefore make a list of 44 words.
            entries.push_back(ichar4(name));
            entries.push_back(a);
            entries.push_back(static_cast<std::int32_t>(vals.size()));
            entries.push_back(1);
            const std::string title = rt::pad("TABLE ATTACHEE " + std::to_string(k), 72);
            for (int j = 0; j < 18; ++j)
                entries.push_back(ichar4(std::string_view(title).substr(4 * j, 4)));
        }
        reserve(2, 1, entries);
    }
    // Indices here are 0-based, while the tests speak of words from 1: word 22 is nop2[21].
    n.nop2.assign(27, 0);
    n.nop2[0] = 2;  // dimension
    n.nop2[3] = 1;  // nodes and points coincide
    n.nop2[4] = 1;  // one element
    n.nop2[7] = 1;  // one triangle
    n.nop2[14] = 3; // nodes
    n.nop2[21] = 3; // points
    n.nop2[22] = 2; // coordinates are one-word reals
    n.nop2[24] = 0; // no coarse elements
    n.nop2[25] = 7; // length of the element records
    n.nop2[26] = 0;
    reserve(3, 1, n.nop2);
    // Coordinate pairs of the three points (0,0), (1,0) and (0,1), stored as float bit patterns in
    // integer words.
    for (float f : {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f})
        n.nop4.push_back(std::bit_cast<std::int32_t>(f));
    reserve(5, 2, n.nop4);
    // Its seven words must agree with nop2[25].
    n.nop5 = {3, 0, 1, 3, 1, 2, 3};
    reserve(6, 1, n.nop5);
    return n;
}

std::string read_bytes(const std::string& path) {
    return testsupport::file_bytes(path);
}

void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

namespace {
// The caller must ensure four bytes remain at this offset. Unsigned bytes avoid sign extension,
// and the top one is widened before its shift so that it cannot overflow int.
std::uint32_t le(const std::string& b, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put_le(std::string& b, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        b.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
}
} // namespace

// Each record is its byte length, the data, and the same length again: 14 words give 56 data bytes
// and 64 in the file. On a fault, ok becomes false and the records read so far are kept. Empty
// input yields no records.
Records parse_records(const std::string& b) {
    Records r;
    std::size_t at = 0;
    while (at < b.size()) {
        if (at + 4 > b.size()) return r.ok = false, r;
        const std::uint32_t n = le(b, at);
        // The bounds test must come first: it keeps the read of the closing length inside the
        // string.
        if (at + 8 + n > b.size() || le(b, at + 4 + n) != n || n % 4 != 0) return r.ok = false, r;
        std::vector<std::int32_t> w;
        for (std::size_t k = 0; k < n; k += 4)
            w.push_back(static_cast<std::int32_t>(le(b, at + 4 + k)));
        // This is the offset of the opening length, so word w of the record lies at start + 4 +
        // 4w.
        r.starts.push_back(at);
        r.recs.push_back(w);
        at += 8 + n;
    }
    return r;
}

// Writes the layout parse_records reads, with lengths in bytes, not words.
std::string make_records(const std::vector<std::vector<std::int32_t>>& recs) {
    std::string b;
    for (const auto& r : recs) {
        put_le(b, static_cast<std::uint32_t>(4 * r.size()));
        for (auto w : r)
            put_le(b, static_cast<std::uint32_t>(w));
        put_le(b, static_cast<std::uint32_t>(4 * r.size()));
    }
    return b;
}

// A failed open is recorded as a fatal failure but returns only from this helper; the caller
// carries on.
void open_seq(int unit, const std::string& path, const std::string& status) {
    rt::OpenSpec s;
    s.file = path;
    s.status = status;
    s.form = "UNFORMATTED";
    ASSERT_EQ(rt::open(unit, s), 0) << rt::iomsg();
}

void open_direct(int unit, const std::string& path, const std::string& status, int recl) {
    rt::OpenSpec s;
    s.file = path;
    s.status = status;
    s.access = "DIRECT";
    s.form = "UNFORMATTED";
    s.recl = recl;
    ASSERT_EQ(rt::open(unit, s), 0) << rt::iomsg();
}

std::string stop_output(const std::function<void()>& f, const std::function<bool(int)>& pred) {
    return testsupport::stop_output(f, pred);
}

std::string exit1_output(const std::function<void()>& f) {
    return testsupport::exit1_output(f);
}

std::string abort_output(const std::function<void()>& f) {
    return testsupport::abort_output(f);
}

// Captures cannot be nested, so f must not start one of its own.
std::string printed(const std::function<void()>& f) {
    testing::internal::CaptureStdout();
    f();
    rt::flush_all();
    return testing::internal::GetCapturedStdout();
}

} // namespace sdtest
