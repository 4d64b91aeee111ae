'DEUX TRIANGLES ET UN CARRE'
$ A first command file of grid2x: a mesh given element by element, the unit
$ square of the catalogue, a listing of the mesh and its saving in a file.
$ Each keyword is followed by its print level (a level above 1 runs one lower).
$
$ Four points: number, reference, x, y. Level 4 lists them.
POIN 4
  4
  1  1  0.  0.
  2  2  1.  0.
  3  3  1.  1.
  4  4  0.  1.
$ Two triangles at level 1: code 3, sub-domain 1, the three vertices,
$ then the references of the three edges.
MANU 1
  1  2
  3   1  1 2 3   10 11 12
  3   1  1 3 4   13 14 15
$ The unit square (code 4) of the catalogue at level 2, references numbered.
OBJE 1
  2  4  1
$ The mesh of level 1: characteristics, points and elements.
IMPR 6
  1
$ Saved in the file deux_triangles.nopo with one attached table:
$ its name, its type (1: integers), its length, its values and its title.
SAUV 1
  1  1  'deux_triangles.nopo'
  TAB1  1  3   7 8 9   'UNE TABLE DE TROIS ENTIERS'
FIN
