// Numbers and strings as the PostScript file holds them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gfx {

// The shortest text of a real as a PostScript number ("0.3" is ".3", "12" is "12.", "0" is
// "0."); l receives its length plus one (the blank that follows it in a line). The text is
// always a PostScript number: "-." and non-numbers are never written.
std::string cvreel(float x, std::int32_t& l);
// TEXT made safe inside a PostScript string of at most 255 characters: a backslash before
// '(', ')' and '\', other characters that are not printable as an octal escape; n receives
// the number of characters placed.
std::string spstg(std::string_view text, std::int32_t& n);
// A text made safe inside a comment line: characters that are not printable become blanks.
std::string comment_text(std::string_view text);

} // namespace gfx
