'TRIANGLE MAILLE PAR TRIC PUIS REDECOUPE'
$ A triangle meshed by the curvilinear-triangle mesher TRIC, then refined by RETR.
$
$ The three corners: number, reference, x, y.
POIN 0
  3
  1  1  0.  0.
  2  2  3.  0.
  3  3  0.  3.
$ Its three sides as lines of 4 nodes: number, node count, the two end points,
$ reference, type (0: straight), ratio of the spacings.
LIGN 0
  3
  1  4  1 2  11   0  1.
  2  4  2 3  12   0  1.
  3  4  3 1  13   0  1.
$ TRIC at level 1, sub-domain 1, a contour of 3 lines; 4 points per side give
$ 9 triangles and 10 points.
TRIC 1
  1  1  3  1
  1 2 3
  4
$ Every triangle of level 1 cut into 4 (N = 2) at level 2: 36 triangles, 28 points;
$ then each triangle of level 1 cut into 3 about its centroid (N = -1) at level 3.
RETR 1
  1  2  2
RETR 1
  1  3  -1
$ Both results saved.
SAUV 0
  2  0  'tric_retr.nopo'
SAUV 0
  3  0  'tric_centres.nopo'
FIN
