'ARC SUR LA COURBE RELUE'
$ The mesh read back brings its curves: the line of reference 1 follows curve 1.
INTR 3
 1 'anneau.nopo'
POIN 0
 2
 1 1 1. 0.
 2 2 0. 1.
LIGN 0
 1
 1 5 1 2 1 1 1.
BARR 0
 2 1 1 1
 1
SAUV 0
 2 0 'arc.nopo'
FIN
