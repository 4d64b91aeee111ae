// The shared blocks of the Delaunay kernel.
#include "gen2d/triangulate/kernel.h"

namespace tri {

Boitev boitev;
V2dini v2dini;
Coefn coefn;

} // namespace tri
