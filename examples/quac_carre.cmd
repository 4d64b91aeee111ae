'CARRE MAILLE PAR QUAC'
$ A square of side 2 meshed by the structured quadrangle mesher QUAC.
$ Each keyword is followed by its print level (a level above 1 runs one lower).
$
$ The four corners: number, reference, x, y.
POIN 1
  4
  1  1  0.  0.
  2  2  2.  0.
  3  3  2.  2.
  4  4  0.  2.
$ Four straight lines of 3 nodes, counter-clockwise: number, node count, the two
$ end points, reference, type (0: straight), ratio of the spacings (1.: equal).
LIGN 1
  4
  1  3  1 2  11   0  1.
  2  3  2 3  12   0  1.
  3  3  3 4  13   0  1.
  4  3  4 1  14   0  1.
$ QUAC at level 1, sub-domain 1, a contour of 4 lines run from the first end of
$ line 1; the lines; 3 points on sides 1 and 3; quadrangles (1).
QUAC 1
  1  1  4  1
  1 2 3 4
  3  1
$ The mesh of level 1: characteristics, points and elements.
IMPR 6
  1
$ Saved in the file carre.nopo, without attached tables.
SAUV 1
  1  0  'carre.nopo'
FIN
