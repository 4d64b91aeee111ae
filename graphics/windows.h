// World windows, viewports, the world-to-device mapping and the clipping switches, and the
// interactive window pair through which picks come back in world coordinates.
#pragma once

#include <cstdint>

namespace gfx {

void masqu2(float xmin, float xmax, float ymin, float ymax);     // world window
void fentr2(float xmin, float xmax, float ymin, float ymax);     // viewport in cm
void szscrn(float& xmin, float& xmax, float& ymin, float& ymax); // drawing surface
void inqmsq(float& xmin, float& xmax, float& ymin, float& ymax);
void inqfnt(float& xmin, float& xmax, float& ymin, float& ymax);
void masqu3(float znear, float zfar);
void clip(std::int32_t on);
void clip3(std::int32_t on, std::int32_t depth);
void masqui(float xmin, float xmax, float ymin, float ymax);
void fentri(float xmin, float xmax, float ymin, float ymax);

// Recomputes SCALE and the clip rectangle after a change of window, viewport or screen.
void qnumsq();
// Recomputes the world-to-device matrix S (16 reals by columns), repairing empty rectangles.
void cofsc2(float* s);

} // namespace gfx
