// The numbers of the PostScript lines written straight into the line, without going through
// the format interpreter for each one: a picture of a large mesh writes millions of them.
// Every text is the one the format texts of the driver give ((F12.3) and (4PG12.4) for the
// reals, (F5.3) for the colour components, (I2) and (I8) for the integers); values outside the
// ranges worked out here are handed to the format interpreter itself.
#pragma once

#include <cstdint>
#include <string>

namespace gfx {

// Appends the shortest text of X as a PostScript number (the text of cvreel).
void put_real(std::string& line, float x);
// The same text made through the format interpreter, for every value.
std::string cvreel_formatted(float x);

// Appends the field (F5.3) of a colour component, its zero before the point turned into a
// blank (" .500", "1.000").
void put_component(std::string& line, float c);
// Appends the field (Iw) of V, w = 2 or 8 (w asterisks when V is too wide).
void put_int(std::string& line, std::int32_t v, int w);

} // namespace gfx
