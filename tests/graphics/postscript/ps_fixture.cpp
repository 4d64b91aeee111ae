// The PostScript test helpers.
#include "ps_fixture.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "graphics/blocks.h"
#include "graphics/devices.h"
#include "graphics/dispatch.h"
#include "graphics/postscript/ps_driver.h"

namespace gfxtest {

namespace {

// Runs a command line of the test (fixed texts and the test's own paths); its output.
int run(const std::string& cmd, std::string& out) {
    out.clear();
    // The error stream is joined to the output so that Ghostscript's messages reach the caller.
    // The line passes through a shell, so callers put paths in single quotes.
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    std::size_t n;
    // The pipe is read to its end before pclose; a command with much output could otherwise block
    // on a full pipe while pclose waits for it.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    const int st = ::pclose(p);
    // -1 stands for a command that did not exit normally, so it cannot be taken for an exit
    // status.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

} // namespace

void PsTest::SetUp() {
    GfxTest::SetUp();
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    log_ = dir_ + "/printer.log";
}

void PsTest::TearDown() {
    ::setenv("PATH", old_path_.c_str(), 1);
    // A test that stops before enddev would leave its file marked as open; unit 0 lets the next
    // test start with a closed device.
    gfx::zeblas.unit = 0;
    GfxTest::TearDown();
}

std::string PsTest::open_ps(const std::string& options) {
    gfx::DeviceDescription d;
    d.name = options;
    // The name is padded with blanks to at least 72 characters, but a longer text is never cut.
    // The real length goes separately in out[0].
    d.name.resize(std::max<std::size_t>(72, options.size()), ' ');
    d.out[0] = static_cast<std::int32_t>(options.size());
    gfx::zeb6 = 2;
    gfx::Scratch s;
    return printed([&] {
        gfx::perfgn(gfx::OP_DEVICE, s.r1(), s.r2(), s.r3(), s.i1(), s.i2(), s.i3(), d.out,
                    rt::Chars{d.name.data(), d.name.size()});
    });
}

std::vector<std::string> PsTest::body(const std::string& path) const {
    std::vector<std::string> out;
    bool after = false;
    for (const auto& l : lines_of(file_text(path))) {
        // The test comes before the flag is set, so "initzeb" itself is left out. Without that
        // line the result is empty.
        if (after) out.push_back(l);
        if (l == "initzeb") after = true;
    }
    return out;
}

void PsTest::fake_printer() {
    const std::string bin = dir_ + "/bin";
    ::mkdir(bin.c_str(), 0755);
    const std::string script = bin + "/prf_zeb";
    // "$@" in quotes keeps every argument whole, and >> lets several calls add up in the log. The
    // stream is a temporary, closed at the end of this statement, so the script is complete before
    // it is made executable.
    std::ofstream(script) << "#!/bin/sh\necho CALL >> '" << log_
                          << "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log_
                          << "'; done\n";
    ::chmod(script.c_str(), 0755);
    ::setenv("PATH", (bin + ":" + old_path_).c_str(), 1);
}

std::vector<std::string> PsTest::printer_calls() const {
    return lines_of(file_text(log_));
}

std::array<int, 3> Page::at_cm(float x, float y, int dpi) const {
    const int col = static_cast<int>(x / 2.54f * static_cast<float>(dpi));
    // Rows are stored from the top but y is measured from the bottom. At 50 dpi the point (6, 5)
    // is column 118 and 98 rows above the lowest one.
    const int row = height - 1 - static_cast<int>(y / 2.54f * static_cast<float>(dpi));
    // A point off the page gives -1 three times, which equals no colour.
    if (col < 0 || col >= width || row < 0 || row >= height) return {-1, -1, -1};
    const std::size_t k = 3 * (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(col));
    return {rgb[k], rgb[k + 1], rgb[k + 2]};
}

bool render(const std::string& ps, int dpi, Page& page, std::string& messages) {
    const std::string gs = "gs -dSAFER -dBATCH -dNOPAUSE -q -sPAPERSIZE=a4 -dFIXEDMEDIA ";
    std::string out;
    // Any output counts as a failure, even with exit status 0, since Ghostscript can print a
    // message and still end normally.
    if (run(gs + "-sDEVICE=png16m -r" + std::to_string(dpi) + " -o '" + ps + ".png' '" + ps + "'",
            out) != 0 ||
        !out.empty()) {
        messages = out;
        return false;
    }
    const std::string ppm = ps + ".ppm";
    if (run(gs + "-sDEVICE=ppmraw -dFirstPage=1 -dLastPage=1 -r" + std::to_string(dpi) + " -o '" +
                ppm + "' '" + ps + "'",
            out) != 0) {
        messages = out;
        return false;
    }
    std::ifstream in(ppm, std::ios::binary);
    // The header: magic, width, height, largest value, with comment lines between them.
    std::vector<std::string> fields;
    std::string word;
    while (fields.size() < 4 && in >> word) {
        if (word[0] == '#') {
            std::string rest;
            std::getline(in, rest);
            continue;
        }
        fields.push_back(word);
    }
    // Exactly one white-space character separates the largest value from the pixels; skipping more
    // could swallow pixel bytes.
    in.get();
    // A file that draws nothing runs without error but leaves no pixel map to read, so the header
    // fields are missing.
    if (fields.size() < 4) {
        messages = "no page";
        return false;
    }
    const std::string magic = fields[0];
    page.width = std::stoi(fields[1]);
    page.height = std::stoi(fields[2]);
    page.rgb.resize(3 * static_cast<std::size_t>(page.width) *
                    static_cast<std::size_t>(page.height));
    in.read(reinterpret_cast<char*>(page.rgb.data()),
            static_cast<std::streamsize>(page.rgb.size()));
    // The stream is good only if every expected byte was read, so a short map also makes the
    // result false.
    return magic == "P6" && in.good();
}

std::string page_text(const std::string& ps) {
    std::string out;
    // The exit status is not used; an error message would simply appear in the returned text.
    run("gs -dSAFER -dBATCH -dNOPAUSE -q -sDEVICE=txtwrite -o - '" + ps + "'", out);
    return out;
}

} // namespace gfxtest
