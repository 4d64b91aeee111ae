'SECTEUR D ANNEAU'
$ The curves 1 (radius 1) and 2 (radius 2), echoed as they are compiled.
COUR 4
C1(X,Y) = X*X + Y*Y - 1. ;
C2(X,Y) = X*X + Y*Y - 4. ;
FIN
POIN 0
 4
 1 1 1. 0.
 2 2 2. 0.
 3 3 0. 2.
 4 4 0. 1.
$ Lines 2 and 4 follow the curves of their references.
LIGN 0
 4
 1 3 1 2 11 0 1.
 2 5 2 3 2 1 1.
 3 3 3 4 13 0 1.
 4 5 1 4 1 1 1.
QUAC 0
 1 1 4 1
 1 2 3 4
 3 1
$ Saved with the texts of both curves.
SAUV 3
 1 0 'anneau.nopo'
FIN
