#include "base/mesh_tables.h"

namespace base {

Alnopo alnopo;
Algeom algeom;

} // namespace base
