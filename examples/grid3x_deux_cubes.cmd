'DEUX CUBES'
$ A first command file of grid3x: two unit cubes side by side given element
$ by element, a listing of the mesh and its saving in a file; then the unit
$ pentahedron of the catalogue. Each keyword is followed by its print level
$ (a level above 1 runs one lower).
$
$ Twelve points: number, reference, x, y, z. Level 4 lists them.
POIN 4
  12
   1  1  0. 0. 0.
   2  2  1. 0. 0.
   3  3  1. 1. 0.
   4  4  0. 1. 0.
   5  5  0. 0. 1.
   6  6  1. 0. 1.
   7  7  1. 1. 1.
   8  8  0. 1. 1.
   9  9  2. 0. 0.
  10 10  2. 1. 0.
  11 11  2. 0. 1.
  12 12  2. 1. 1.
$ Two hexahedra at level 1: code 7, sub-domain, the eight vertices (the
$ bottom face counter-clockwise seen from above, then the top face), the
$ references of the twelve edges, then those of the six faces.
MANU 1
  1  2
  7   1   1 2 3 4 5 6 7 8
          0 0 0 0 0 0 0 0 0 0 0 0
          1 0 0 2 0 0
  7   2   2 9 10 3 6 11 12 7
          0 0 0 0 0 0 0 0 0 0 0 0
          1 0 0 2 3 0
$ The mesh of level 1: characteristics, points and elements.
IMPR 6
  1
$ Saved in the file deux_cubes.nopo, without attached tables.
SAUV 1
  1  0  'deux_cubes.nopo'
$ The unit pentahedron (code 6) of the catalogue at level 2, references
$ numbered, saved in the file prisme.nopo.
OBJE 1
  2  6  1
SAUV 1
  2  0  'prisme.nopo'
FIN
