// selfcheck: writes formatted, list-directed, unformatted and direct-access records to files
// in a temporary directory, reads them back, shows what was written and read on the standard
// output, and ends with a line saying whether everything matched (exit status 0) or not (1).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/format.h"
#include "runtime/listio.h"
#include "runtime/process.h"
#include "runtime/units.h"

namespace {

// Unit 6 is connected to descriptor 1 from the start, so the report needs no open; the tests use
// units 10 to 13, apart from it.
constexpr int OUT = 6;

// One Check is passed by reference through the four tests. A failure is counted and the run goes
// on, so one run reports every mismatch and bad status it meets.
struct Check {
    int failures = 0;

    // Shows one comparison and counts it when it fails.
    void same(const std::string& what, const std::string& wrote, const std::string& read) {
        // The comparison is exact, blanks included; the quotes printed around both texts make
        // leading and trailing blanks visible.
        const bool ok = wrote == read;
        rt::writel(OUT, "  ", what);
        rt::writel(OUT, "    WROTE: '", wrote, "'");
        rt::writel(OUT, "    READ : '", read, "'", ok ? "" : "   <== DIFFERENT");
        if (!ok) ++failures;
    }
    // Prints nothing on success. The message comes from iomsg(), which holds the latest failure
    // only, so a status has to be handed in before another call can fail.
    void status(const std::string& what, int st) {
        if (st == rt::IO_OK) return;
        rt::writel(OUT, "  ", what, " FAILED, STATUS", st, " : ", rt::iomsg());
        ++failures;
    }
};

// Turns values into their list-directed text, so that numbers, strings and status codes can all be
// compared as strings by same().
std::string show(const rt::OutList& items) {
    return rt::list_record(items);
}

void formatted(Check& c, int u) {
    rt::writel(OUT, "FORMATTED RECORDS");
    c.status("OPEN",
             rt::open(u, rt::OpenSpec{"formatted.txt", "NEW", "SEQUENTIAL", "", "NULL", 0}));
    // Each line is written with its format text; the expected text is worked out by hand.
    const std::vector<std::string> expected = {
        " ZALDY2 : ESPACE DEJA LIBRE :        1234",
        "  TAILLE   =     -17 VALEUR =    2.500",
        "   0.1250000E+01 L'ADRESSE N'EXISTE PAS",
        " T F",
    };
    // I12 sets 1234 right-justified in 12 columns, which gives the eight blanks after the colon in
    // the expected line.
    c.status("WRITE 1", rt::writef(u, "(' ZALDY2 : ESPACE DEJA LIBRE :',I12)", 1234));
    c.status("WRITE 2", rt::writef(u, "(2X,'TAILLE   =',I8,' VALEUR =',F9.3)", -17, 2.5f));
    // The number takes 13 of the 15 columns of E15.7; its two blanks and the one from 1X make the
    // three that open the expected line.
    c.status("WRITE 3", rt::writef(u, "(1X,E15.7,' L'ADRESSE N'EXISTE PAS')", 1.25f));
    c.status("WRITE 4", rt::writef(u, "(2L2)", true, false));
    // The rewind also writes out the buffered lines, so the reads below find them in the file.
    c.status("REWIND", rt::rewind(u));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A failed read leaves the line empty, so it is counted twice: by its status and by the
        // comparison.
        std::string line;
        c.status("READ", rt::read_record(u, line));
        c.same("LINE " + std::to_string(i + 1), expected[i], line);
    }
    // The numbers read back through format texts.
    c.status("REWIND", rt::rewind(u));
    std::int32_t n = 0;
    // 29X passes over the 29 characters of the literal text, from the leading blank to the second
    // colon.
    c.status("READ I12", rt::readf(u, "(29X,I12)", n));
    std::int32_t k = 0;
    float v = 0;
    // 12X covers the two blanks of 2X and the ten characters of 'TAILLE   ='; 9X covers ' VALEUR
    // ='. Changing a literal above means changing these counts.
    c.status("READ I8,F9.3", rt::readf(u, "(12X,I8,9X,F9.3)", k, v));
    c.same("VALUES READ WITH FORMATS", show(rt::out_list(1234, -17, 2.5f)),
           show(rt::out_list(n, k, v)));
    c.status("CLOSE", rt::close(u));
}

void list_directed(Check& c, int u) {
    rt::writel(OUT, "LIST-DIRECTED RECORDS");
    c.status("OPEN", rt::open(u, rt::OpenSpec{"list.txt", "NEW", "SEQUENTIAL", "", "NULL", 0}));
    const std::int32_t i = 42;
    const float r = 0.1f;
    const double d = -1.0 / 3.0;
    c.status("WRITE", rt::writel(u, i, r, d, "  'QUOTED' TEXT"));
    // Input for the second list-directed read: a repeat count, a doubled apostrophe standing for
    // one, and a slash that ends the list early.
    c.status("WRITE", rt::writel(u, "3*7, 'IT''S' /"));
    c.status("REWIND", rt::rewind(u));
    std::string line;
    c.status("READ", rt::read_record(u, line));
    c.same("LINE 1", show(rt::out_list(i, r, d, "  'QUOTED' TEXT")), line);
    c.status("REWIND", rt::rewind(u));
    std::int32_t i2 = 0;
    float r2 = 0;
    double d2 = 0;
    // The eight blanks set the length of the string: the six letters of QUOTED are expected back
    // with two blanks after them.
    std::string s(8, ' ');
    c.status("READ", rt::readl(u, i2, r2, d2, s));
    c.same("VALUES READ", show(rt::out_list(i, r, d, "QUOTED  ")),
           show(rt::out_list(i2, r2, d2, s)));
    // The -5 must survive: the slash in the record ends the read before a[3] gets a value.
    std::int32_t a[4] = {0, 0, 0, -5};
    std::string t(4, ' ');
    c.status("READ", rt::readl(u, std::span<std::int32_t>(a, 3), t, a[3]));
    c.same("REPEATS, QUOTES AND SLASH", show(rt::out_list(7, 7, 7, "IT'S", -5)),
           show(rt::out_list(a[0], a[1], a[2], t, a[3])));
    c.status("CLOSE", rt::close(u, "DELETE"));
}

void unformatted(Check& c, int u) {
    rt::writel(OUT, "UNFORMATTED RECORDS");
    c.status("OPEN", rt::open(u, rt::OpenSpec{"records.bin", "NEW", "SEQUENTIAL", "UNFORMATTED",
                                              "NULL", 0}));
    const std::int32_t words[] = {3, -1, 2000000000};
    rt::RecordWriter w;
    // The record holds 3 * 4 + 4 + 8 = 24 bytes, with nothing in it to tell the types, so the gets
    // below must follow the same order and types.
    w.put(std::span<const std::int32_t>(words)).put(1.5f).put(2.25);
    c.status("WRITE", w.write(u));
    c.status("WRITE", rt::RecordWriter().put(std::int32_t{99}).write(u));
    c.status("REWIND", rt::rewind(u));
    std::vector<std::byte> rec;
    c.status("READ", rt::read_unformatted(u, rec));
    rt::RecordReader rd(rec);
    std::int32_t got[3] = {0, 0, 0};
    float f = 0;
    double g = 0;
    c.status("GET", rd.get(std::span<std::int32_t>(got)));
    c.status("GET", rd.get(f));
    c.status("GET", rd.get(g));
    c.same("RECORD 1", show(rt::out_list(3, -1, 2000000000, 1.5f, 2.25)),
           show(rt::out_list(got[0], got[1], got[2], f, g)));
    c.status("READ", rt::read_unformatted(u, rec));
    std::int32_t last = 0;
    c.status("GET", rt::RecordReader(rec).get(last));
    c.same("RECORD 2", show(rt::out_list(99)), show(rt::out_list(last)));
    // Both records are used up, so IO_END is the right answer here; it goes to same() because
    // status() would count it as a failure.
    const int end = rt::read_unformatted(u, rec);
    c.same("END OF FILE", show(rt::out_list(int(rt::IO_END))), show(rt::out_list(end)));
    c.status("CLOSE", rt::close(u));
    // The bytes on the file: a 4-byte count before and after each record.
    const auto size = std::filesystem::file_size("records.bin");
    // Two markers of 4 bytes around 24 bytes and two around 4 bytes make 32 + 12 = 44.
    c.same("FILE SIZE", show(rt::out_list(8 + 24 + 8 + 4)), show(rt::out_list(long(size))));
}

void direct(Check& c, int u) {
    rt::writel(OUT, "DIRECT-ACCESS RECORDS");
    c.status("OPEN", rt::open(u, rt::OpenSpec{"pages.bin", "NEW", "DIRECT", "", "NULL", 16}));
    const std::string p1 = "FIRST PAGE";
    const std::string p3 = "THIRD PAGE";
    // Record 3 goes first, at offset 32, to show that records can be written in any order; record
    // 2 is never written.
    c.status("WRITE 3", rt::write_direct(u, 3, std::as_bytes(std::span(p3))));
    c.status("WRITE 1", rt::write_direct(u, 1, std::as_bytes(std::span(p1))));
    // Both texts have 10 characters, so one buffer serves for both, and the 6 padding bytes of
    // each 16-byte record are not read.
    std::string back(p1.size(), ' ');
    c.status("READ 1", rt::read_direct(u, 1, std::as_writable_bytes(std::span(back))));
    c.same("RECORD 1", p1, back);
    c.status("READ 3", rt::read_direct(u, 3, std::as_writable_bytes(std::span(back))));
    c.same("RECORD 3", p3, back);
    const int missing = rt::read_direct(u, 4, std::as_writable_bytes(std::span(back)));
    c.same("RECORD 4", show(rt::out_list(int(rt::IO_NO_RECORD))), show(rt::out_list(missing)));
    c.status("CLOSE", rt::close(u));
}

} // namespace

int main() {
    namespace fs = std::filesystem;
    const auto tmp = rt::getenv("TMPDIR");
    std::string dir = (tmp && !tmp->empty() ? *tmp : std::string("/tmp")) + "/selfcheckXXXXXX";
    // mkdtemp replaces the six X in place, so dir holds the real name from here on.
    if (!::mkdtemp(dir.data())) {
        rt::perror_line("selfcheck: cannot make a temporary directory");
        rt::exit_process(1);
    }
    // The tests use bare file names with STATUS NEW, which fails on an existing file; working
    // inside the fresh directory keeps those names free.
    const fs::path home = fs::current_path();
    fs::current_path(dir);
    rt::writel(OUT, "SELFCHECK OF THE INPUT/OUTPUT LAYER IN ", dir);
    Check c;
    formatted(c, 10);
    list_directed(c, 11);
    unformatted(c, 12);
    direct(c, 13);
    // Going back comes before the removal: the process leaves the directory, and a relative TMPDIR
    // leads to the right place again.
    fs::current_path(home);
    // With an error code remove_all reports instead of throwing, so a failed cleanup does not
    // change the result.
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (c.failures == 0) {
        rt::writel(OUT, "SELFCHECK: EVERYTHING WRITTEN WAS READ BACK AS WRITTEN");
        rt::exit_process(0);
    }
    rt::writel(OUT, "SELFCHECK:", c.failures, " MISMATCHES");
    rt::exit_process(1);
}
