'PLAQUE EN L MAILLEE PAR TRIA'
$ An L-shaped plate meshed with triangles by the front mesher TRIA. The sides
$ carry the sizes: the long lower side has twice as many nodes as the others,
$ and the front grades the triangles from there to the upper arm.
$ Each keyword is followed by its print level (a level above 1 runs one lower).
$
$ The corners of the plate: number, reference, x, y.
POIN 1
  6
  1  1  0.  0.
  2  2  4.  0.
  3  3  4.  1.
  4  4  1.  1.
  5  5  1.  3.
  6  6  0.  3.
$ Straight lines, counter-clockwise so that the plate lies on their left:
$ number, node count, the two end points, reference, type (0: straight),
$ ratio of the spacings (1.: equal).
LIGN 1
  6
  1 17  1 2  11   0  1.
  2  5  2 3  12   0  1.
  3  7  3 4  13   0  1.
  4  5  4 5  14   0  1.
  5  3  5 6  15   0  1.
  6  7  6 1  16   0  1.
$ TRIA at level 3 (it prints its steps and the quality of the mesh): level 1 of
$ the result, sub-domain 1, 6 lines in the contour, size propagation 1 (the
$ sizes as the boundary gives them); the lines; 1 closed component, no forced
$ point, option 0 (the oldest front segment first); the line count of the
$ component.
TRIA 3
  1  1  6  1
  1 2 3 4 5 6
  1  0  0
  6
$ Saved in the file plaque_en_l.nopo, without attached tables.
SAUV 1
  1  0  'plaque_en_l.nopo'
FIN
