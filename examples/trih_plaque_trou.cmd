'PLAQUE TROUEE PAR TRIH'
$ A square plate of side 4 with a square hole of side 1, meshed with triangles
$ by the insertion mesher TRIH, with one forced interior point.
$ Each keyword is followed by its print level (a level above 1 runs one lower).
$
$ The corners of the plate (1 to 4), of the hole (5 to 8) and the forced point
$ 9: number, reference, x, y.
POIN 1
  9
  1  1  0.   0.
  2  2  4.   0.
  3  3  4.   4.
  4  4  0.   4.
  5  5  1.5  1.5
  6  6  2.5  1.5
  7  7  2.5  2.5
  8  8  1.5  2.5
  9  9  3.   0.8
$ The plate counter-clockwise in lines of 9 nodes, the hole clockwise (the
$ domain stays on the left) in lines of 3 nodes: number, node count, the two
$ end points, reference, type (0: straight), ratio of the spacings.
LIGN 1
  8
  1  9  1 2  11  0  1.
  2  9  2 3  12  0  1.
  3  9  3 4  13  0  1.
  4  9  4 1  14  0  1.
  5  3  5 8  15  0  1.
  6  3  8 7  16  0  1.
  7  3  7 6  17  0  1.
  8  3  6 5  18  0  1.
$ TRIH at level 3 (the final counts are listed): mesh level 1, sub-domain 1,
$ 8 lines, sizes growing geometrically with ratio 1 (1); the lines; then 2
$ components (the plate, the hole), 1 forced point, option 1 (interior points);
$ 4 lines in each component; the forced point 9 with the size wanted around it.
TRIH 3
  1  1  8  1
  1 2 3 4 5 6 7 8
  2  1  1
  4  4
  9  0.3
$ The characteristics of the mesh of level 1.
IMPR 2
  1
$ Saved in the file plaque.nopo, without attached tables.
SAUV 1
  1  0  'plaque.nopo'
FIN
