'CARRE EN TRIANGLES'
POIN 0
  4
  1  1  0.  0.
  2  2  2.  0.
  3  3  2.  2.
  4  4  0.  2.
LIGN 0
  4
  1  3  1 2  11   0  1.
  2  3  2 3  12   0  1.
  3  3  3 4  13   0  1.
  4  3  4 1  14   0  1.
$ Triangles (option 2): the corner cells are cut through the corners of the grid.
QUAC 0
  1  1  4  1
  1 2 3 4
  3  2
IMPR 6
  1
FIN
