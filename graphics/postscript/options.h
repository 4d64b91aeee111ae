// The option lines of the PostScript device and of the hard copy of the X11 window: paper
// format, drawing size, banner and frame, grey or colour, file name, printer, printing and
// deletion, with their defaults, their report and their help text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gfx {

struct PsOptions {
    float hx = 0, hy = 0;            // drawing width and height in cm
    bool horiz = true;               // horizontal (landscape) sheet
    bool kadre = true;               // frame
    bool logo = true;                // banner at the foot of the sheet
    bool dlf = true;                 // delete the file after printing
    bool imp = true;                 // print the file at the end
    bool grist = false;              // lines and texts in grey (PostScript)
    bool grisf = true;               // facets in grey (PostScript)
    bool gris = true;                // grey levels (hard copy)
    bool fcolor = false;             // colour
    bool paper = true;               // paper (false: transparency)
    bool xdef = false, ydef = false; // a size was given (hard copy)
    float xpapier = 21.0f, ypapier = 29.7f;
    std::string namfil = "/tmp/laser"; // file name prefix
    std::int32_t sizef = 0;            // characters given for the file name
    std::string forma = "a4 ";         // 3 characters
    std::string printer_name = std::string(16, ' ');
};

// mode 0: the help text (ncolors is shown in it); otherwise the option text strng is parsed
// into opts from the defaults, and the result is reported on the terminal listing.
void psopts(std::int32_t mode, std::string_view strng, PsOptions& opts, std::int32_t ncolors);
void hcopts(std::int32_t mode, std::string_view strng, PsOptions& opts);

} // namespace gfx
