'ERREURS'
poin 0 1
1 7 0. 0. 0.
FINI
