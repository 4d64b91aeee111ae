// The PostScript device opened on a file of the test directory, the file read back, rendered
// by Ghostscript, and a fake print program that logs its arguments.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/graphics/graphics_fixture.h"

namespace gfxtest {

class PsTest : public GfxTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Opens the PostScript driver (code 1) with the option text and makes it the current
    // device; what the opening prints.
    std::string open_ps(const std::string& options);
    // The lines of the file after the prolog (after "initzeb").
    std::vector<std::string> body(const std::string& path) const;
    // Puts a print program first on PATH that writes each argument on a line of log_.
    void fake_printer();
    std::vector<std::string> printer_calls() const;
    std::string log_;

  private:
    std::string old_path_;
};

// A rendered page: width, height and 3 bytes per pixel, from the top row down.
struct Page {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // The pixel at a point in cm from the lower left corner of the page.
    std::array<int, 3> at_cm(float x, float y, int dpi) const;
};
// Renders the file with Ghostscript (-dSAFER -dBATCH -dNOPAUSE, a4) to PNG and to a pixel map
// at dpi; false when Ghostscript reports an error. The page is the first one.
bool render(const std::string& ps, int dpi, Page& page, std::string& messages);
// The text Ghostscript's txtwrite device finds in the file.
std::string page_text(const std::string& ps);

} // namespace gfxtest
