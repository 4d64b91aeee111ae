// Arbitrary bytes given to the readers: statuses, never a crash or undefined behaviour (the
// tests run under the address and undefined-behaviour sanitizers).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "io_fixture.h"
#include "runtime/listio.h"
#include "runtime/units.h"

namespace {

using rt_test::write_file;

// Random texts made mostly of the characters that mean something to list-directed input.
std::string random_text(std::mt19937& gen, std::size_t max_len) {
    static const std::string alphabet = "0123456789+-.eEdD*,/ '\"\tTFtfx\n";
    std::uniform_int_distribution<std::size_t> len(0, max_len);
    // Both bounds of uniform_int_distribution are inclusive, so size() - 1 keeps the index inside
    // the alphabet. A drawn length of 0 gives an empty text, which the readers must take too.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string s(len(gen), ' ');
    for (char& c : s)
        c = alphabet[pick(gen)];
    return s;
}

TEST(Robustness, ListDirectedInputOfArbitraryText) {
    // The seed is fixed, so a run with the same standard library meets the same texts and a
    // failure can be repeated.
    std::mt19937 gen(12345);
    for (int k = 0; k < 5000; ++k) {
        const std::string text = random_text(gen, 40);
        // The logical starts at 0 so that the check for 0 or 1 below also holds when reading stops
        // before reaching it.
        std::int32_t i = 0, l = 0;
        float r = 0;
        double d = 0;
        std::string s(5, ' ');
        const int st = rt::readli(text, i, r, d, s, rt::LogicalRef{&l});
        ASSERT_TRUE(st == rt::IO_OK || st == rt::IO_END || st == rt::IO_BAD_VALUE) << text;
        // A character item keeps its declared length of 5, whatever the text held and wherever the
        // reading stopped.
        ASSERT_EQ(s.size(), 5u);
        ASSERT_TRUE(l == 0 || l == 1);
    }
}

class RobustFiles : public rt_test::TempDirTest {};

TEST_F(RobustFiles, UnformattedReadsOfArbitraryBytes) {
    std::mt19937 gen(54321);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> small(0, 12);
    std::uniform_int_distribution<int> len(0, 64);
    for (int k = 0; k < 300; ++k) {
        // Mostly small counts, so that sound records occur among broken ones.
        std::string bytes;
        const int n = len(gen);
        for (int j = 0; j < n; ++j)
            bytes.push_back(static_cast<char>(j % 4 == 0   ? small(gen)
                                              : j % 4 == 1 ? 0
                                                           : byte(gen)));
        write_file("u", bytes);
        // OLD only needs the file to exist, so the opening succeeds for every content, even an
        // empty file; damage may show up only in the reads.
        ASSERT_EQ(rt::open(10, rt::OpenSpec{"u", "OLD", "SEQUENTIAL", "UNFORMATTED", "NULL", 0}),
                  rt::IO_OK);
        std::vector<std::byte> rec;
        for (int step = 0; step < 20; ++step) {
            // Four reads, then one step back (steps 4, 9, 14 and 19). The loop goes on after an
            // error, so each call also starts from wherever a failed one left the unit.
            const int st = step % 5 == 4 ? rt::backspace(10) : rt::read_unformatted(10, rec);
            ASSERT_TRUE(st == rt::IO_OK || st == rt::IO_END || st == rt::IO_BAD_RECORD ||
                        st == rt::IO_SHORT_RECORD);
            // A damaged count must not yield a record longer than the whole file.
            ASSERT_LE(rec.size(), bytes.size());
        }
        // Frees unit 10, so that the next round's opening connects afresh instead of finding the
        // same file still connected.
        rt::close(10);
    }
}

TEST_F(RobustFiles, FormattedReadsAndBackspacesOfArbitraryText) {
    std::mt19937 gen(999);
    std::uniform_int_distribution<int> op(0, 3);
    for (int k = 0; k < 300; ++k) {
        const std::string text = random_text(gen, 80);
        write_file("f", text);
        ASSERT_EQ(rt::open(10, rt::OpenSpec{"f", "OLD", "SEQUENTIAL", "", "NULL", 0}), rt::IO_OK);
        std::string line;
        for (int step = 0; step < 30; ++step) {
            int st = rt::IO_OK;
            // Values 2 and 3 both fall to the default, so about half the steps read whole records.
            switch (op(gen)) {
            case 0:
                st = rt::backspace(10);
                break;
            case 1: {
                std::int32_t a = 0;
                st = rt::readl(10, a);
                break;
            }
            default:
                st = rt::read_record(10, line);
            }
            // IO_BAD_RECORD is not accepted here: any text at all must divide into records.
            ASSERT_TRUE(st == rt::IO_OK || st == rt::IO_END || st == rt::IO_BAD_VALUE);
            ASSERT_LE(line.size(), text.size());
        }
        rt::close(10);
    }
}

} // namespace
