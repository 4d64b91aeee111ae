// Fast location of a point for the insertion: a hierarchy of cells over the box remembers a
// recent triangle near each place, and a short visibility walk from there finds the triangle
// that holds the point. The result is taken only when no other triangle could stop the
// insertion's own walk (tridep): the point must lie inside the triangle farther from its sides
// than the walk's tolerance can reach from any other triangle. Otherwise the caller walks.
#pragma once

#include <cstdint>
#include <span>

namespace tri::locator {

// A new box: the cells start empty. NPMAX sizes the finest level.
void reset(std::span<const float> xy, std::int32_t npmax);
// Remembers triangle T, which has point (X, Y) as a vertex.
void note(float x, float y, std::int32_t t);
// The search itself is tri::locate (insertion_steps.h).
// Turns the fast location on or off (on by default); for checking that it changes nothing.
void enable(bool on);

} // namespace tri::locator
