// The five remembered views of each plane mesh: the windows asked for, the windows shown,
// and the zooms that make a new view.
#pragma once

#include <cstdint>

namespace plot {

// The remembered windows of the current mesh at its first picture (EDGES -1), or of its
// current view when the loop status is 3.
void rempma(std::int32_t edges, std::int32_t status);
// The displayed window of the current view: the remembered one widened to the shape of the
// picture frame with a margin of 10%.
void trnoma(std::int32_t legend, std::int32_t edges);
// Zoom in on a rectangle from (X, Y): the second corner by a click (MODE 1) or four typed
// numbers.
void zoompl(float& x, float& y, std::int32_t mode);
// Zoom out: the window shown in VIEW shrinks onto the rectangle from (X, Y) to a click.
void zoommo(float x, float y, std::int32_t view);
// The window W2 in which W would shrink onto the rectangle R (smallest x, smallest y,
// largest x, largest y each).
void zomtrn(const float r[4], float w[4]);

} // namespace plot
