'COURBE HORS TABLE'
$ A line of reference 100 on a curve: the curve table has 99 entries.
COUR 0
C1(X,Y) = X*X + Y*Y - 1. ;
FIN
POIN 0
 2
 1 1 1. 0.
 2 2 0. 1.
LIGN 0
 1
 1 3 1 2 100 1 1.
FIN
