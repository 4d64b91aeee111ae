'RELECTURE DU CARRE'
$ Reads back the mesh that examples/quac_carre.cmd saved in carre.nopo (run that one
$ first, in the same folder) and prints it again.
$
$ INTR at level 1 reads the mesh file into level 1: the level, then the file name.
INTR 1
  1  'carre.nopo'
$ The mesh of level 1, as QUAC left it: characteristics, points and elements.
IMPR 6
  1
FIN
