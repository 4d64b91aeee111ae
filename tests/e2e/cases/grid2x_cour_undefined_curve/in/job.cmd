'COURBE ABSENTE'
$ Only curve 1 is defined; the line of reference 5 follows curve 5.
COUR 0
C1(X,Y) = X*X + Y*Y - 1. ;
FIN
POIN 0
 2
 1 1 1. 0.
 2 2 0. 1.
LIGN 0
 1
 1 3 1 2 5 1 1.
FIN
