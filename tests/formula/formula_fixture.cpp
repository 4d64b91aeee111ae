/*
 * Gives each test a started super-array, formula tables and a printer file, then feeds formula
 * text to the compiler and reads back values, code words and printed lines. Text travels from a
 * numbered file through the reader's unit stack into the curve table, whose address and size live
 * in the shared formula::comcou. SetUp must run first, since it also points the global printer
 * unit at the session's file; TearDown undoes that. Printed output is collected from the session's
 * file and, for runs that stop the program, from the child's own file.
 */
#include "formula_fixture.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "base/allocator.h"
#include "base/reader.h"
#include "base/reader_blocks.h"
#include "base/reader_entry.h"
#include "base/startup.h"
#include "formula/compiler.h"
#include "formula/curves.h"
#include "formula/evaluator.h"
#include "formula/tables.h"
#include "runtime/fstring.h"
#include "runtime/units.h"

namespace fontest {

namespace {
constexpr std::int32_t NTOT = 300000;

std::string read_all(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}
} // namespace

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    // Text that ends in a newline gives no extra empty line, but blank lines inside it are kept:
    // "a\n\nb\n" gives "a", "", "b".
    while (std::getline(in, line))
        out.push_back(std::string(rt::trim(line)));
    return out;
}

void Session::SetUp() {
    ASSERT_FALSE(folder_.path().empty());
    dir_ = folder_.path();
    m_ = std::make_unique<base::SuperArray>(NTOT);
    base::initis(*m_, NTOT, 0, 0);
    rt::OpenSpec spec;
    spec.file = path("printer.txt");
    spec.status = "REPLACE";
    ASSERT_EQ(rt::open(PRINTER, spec), 0);
    base::unites[2] = PRINTER;
    std::int32_t ierr = -99;
    formula::fonini(*m_, LM, ierr);
    ASSERT_EQ(ierr, 0);
    // Zero entries is the sign by which compile knows that it must still create the curve table.
    formula::comcou.entries() = 0;
    formula::comcou.record_unit() = 0;
}

void Session::TearDown() {
    for (int u = 40; u < next_unit_; ++u)
        rt::close(u);
    if (formula::comcou.record_unit() != 0) rt::close(formula::comcou.record_unit());
    formula::comcou.record_unit() = 0;
    rt::close(PRINTER);
    base::unites[2] = 6;
}

void Session::feed(const std::string& text) {
    const std::string name = path("in" + std::to_string(next_unit_) + ".txt");
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the unit opens it.
    std::ofstream(name, std::ios::binary) << text;
    rt::OpenSpec spec;
    spec.file = name;
    spec.status = "OLD";
    const int unit = next_unit_++;
    ASSERT_EQ(rt::open(unit, spec), 0);
    base::lecteu(unit);
}

void Session::make_curve_table() {
    std::int32_t iadr = 0;
    std::int32_t iexist = 0;
    base::readre(1, ":COU", iadr, 99, M(), iexist);
    for (int n = 0; n < 99; ++n)
        M()[iadr + n] = -1;
    formula::comcou.name() = base::chars_word(":COU");
    formula::comcou.address() = iadr;
    formula::comcou.entries() = 99;
}

void Session::start_recording() {
    rt::OpenSpec spec;
    spec.status = "SCRATCH";
    spec.form = "UNFORMATTED";
    const int unit = next_unit_++;
    ASSERT_EQ(rt::open(unit, spec), 0);
    formula::comcou.record_unit() = unit;
}

std::int32_t Session::compile(const std::string& text) {
    if (formula::comcou.entries() == 0) make_curve_table();
    // Taken before feed pushes the file, so the loop below unwinds to the caller's level even when
    // compilation stops early.
    const std::int32_t depth = base::lib001.depth();
    feed(text);
    std::int32_t ierr = -99;
    formula::fonden(M(), formula::comcou.address(), formula::comcou.entries(), ierr);
    // Leave the file, whatever is left of it.
    while (base::lib001.depth() > depth)
        base::libcom("RETOUR");
    return ierr;
}

std::int32_t Session::curve(int n) {
    // Curves count from 1: curve 3 is the word at address + 2.
    return M()[formula::comcou.address() + n - 1];
}

std::vector<std::int32_t> Session::code(std::int32_t fnum) {
    std::vector<std::int32_t> w;
    formula::Tables t(M());
    for (std::int32_t i = fnum + 1;; ++i) {
        const std::int32_t* p = t.exp(i);
        if (p == nullptr) break;
        w.push_back(*p);
        if (*p == formula::END_FUNCTION) break;
    }
    return w;
}

float Session::value(int n, float x, float y, std::int32_t* ierr) {
    // A preset value that shows up in a failed comparison if the evaluation stores no result.
    float r = -12345.0F;
    std::int32_t e = 0;
    formula::fon2rr(M(), curve(n), x, y, r, e);
    if (ierr != nullptr) *ierr = e;
    return r;
}

void Session::run_to_stop(const std::function<void()>& f, int code) {
    // A forked child inherits unwritten buffers and would write them a second time.
    rt::flush_all();
    const std::string out = path("stdout.txt");
    const std::string printer = path("child_printer.txt");
    // The redirections happen only in the child. If F returns instead of stopping, the child exits
    // with 99, so the expectation of CODE fails.
    EXPECT_EXIT(
        {
            // The child prints into a file of its own, which the parent reads afterwards.
            rt::OpenSpec spec;
            spec.file = printer;
            spec.status = "REPLACE";
            rt::open(PRINTER + 1, spec);
            base::unites[2] = PRINTER + 1;
            const int in = ::open("/dev/null", O_RDONLY);
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(in, 0);
            ::dup2(fd, 1);
            f();
            rt::flush_all();
            std::_Exit(99);
        },
        ::testing::ExitedWithCode(code), "");
    pending_ += read_all(printer);
}

std::vector<std::string> Session::file_lines(const std::string& name) const {
    return lines_of(read_all(path(name)));
}

std::vector<std::string> Session::printed() {
    return lines_of(printed_text());
}

std::string Session::printed_text() {
    rt::flush(PRINTER);
    const std::string all = read_all(path("printer.txt"));
    // With 100 characters seen and 120 in the file, the last 20 are returned, followed by the
    // child's text. The min keeps substr from throwing if the file is shorter than seen_.
    std::string fresh = all.substr(std::min(seen_, all.size())) + pending_;
    seen_ = all.size();
    pending_.clear();
    return fresh;
}

} // namespace fontest
