'RELECTURE'
$ The mesh file says in NOP2 that its coordinates are two-word reals, while
$ its header gives NOP4 the type of one-word reals.
INTR 3 1 'anneau.nopo'
IMPR 3 1
FIN
