'COURBES'
COUR 4
C1(X,Y) = X*X + Y*Y - 1. ;
C2(X,Y) = (X+Y ;
SIN(X) = X ;
C3(X,Y) = X Y ;
FIN
POIN 1
 1
 1 1 0. 0.
FIN
