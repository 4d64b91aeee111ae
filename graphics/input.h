// Picks: a click or key press in the drawing, in world coordinates.
#pragma once

namespace gfx {

// Waits for one click or key press; x, y receive its position mapped back through the
// interactive window pair (`masqui`, `fentri`) and key the character it gives.
void getxyc(float& x, float& y, char& key);

} // namespace gfx
