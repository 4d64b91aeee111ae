// Helpers for the data-structure tests: a fresh super-array after start-up in a temporary
// directory, a hand-built mesh structure, an independent reader and writer of unformatted
// record files, and the output of runs that must stop.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/super_array.h"
#include "tests/support/temp_dir.h"

namespace sdtest {

inline constexpr std::int32_t NTOT = 100000;

// The word of 4 characters (blank-padded).
std::int32_t w4(std::string_view s);

// Each test runs in a fresh temporary directory with a fresh M after start-up, print and trace
// levels 0.
class SdTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<base::SuperArray> M_;
    base::SuperArray& M() { return *M_; }
    testsupport::TempDir folder_{"sd_"}; // removed with the test
    std::string dir_;
    std::string old_cwd_;
    // Reserves an integer (or other type) array and fills it with vals.
    std::int32_t make(std::string_view nom, std::int32_t itype,
                      const std::vector<std::int32_t>& vals);
    std::vector<std::int32_t> words(std::int32_t iadr, std::int32_t n);
};

// A mesh structure at LEVEL built by hand in M: one triangle, 3 points, no coarse elements,
// NASS attached arrays "AT01", "AT02", ... (integer, 5 + k words each); its table of 19 words.
struct Nopo {
    std::vector<std::int32_t> xtb = std::vector<std::int32_t>(19, 0);
    std::vector<std::int32_t> nop2, nop4, nop5;
    std::vector<std::vector<std::int32_t>> attached;
};
Nopo build_nopo(base::SuperArray& M, std::int32_t level, std::int32_t nass);

// The whole of a file, and a file made of given bytes.
std::string read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);

// An unformatted sequential record file parsed from its bytes: every record between its two
// 4-byte little-endian byte counts, as words. ok is false when the markers do not agree.
struct Records {
    bool ok = true;
    std::vector<std::vector<std::int32_t>> recs;
    std::vector<std::size_t> starts; // byte offset of each record's first marker
};
Records parse_records(const std::string& bytes);
// The bytes of an unformatted file holding these records.
std::string make_records(const std::vector<std::vector<std::int32_t>>& recs);

// Opens UNIT on PATH for unformatted sequential access with the given status.
void open_seq(int unit, const std::string& path, const std::string& status);
// Opens UNIT on PATH for direct access with RECL bytes.
void open_direct(int unit, const std::string& path, const std::string& status, int recl);

// Runs f in a child process with its standard output sent to a file; the child must end as
// `pred` says (testing::ExitedWithCode(1), testing::KilledBySignal(SIGABRT)). Returns what it
// wrote on the standard output.
std::string stop_output(const std::function<void()>& f, const std::function<bool(int)>& pred);
std::string exit1_output(const std::function<void()>& f);
std::string abort_output(const std::function<void()>& f);

// What the printer unit (unit 6) receives while f runs.
std::string printed(const std::function<void()>& f);

} // namespace sdtest
