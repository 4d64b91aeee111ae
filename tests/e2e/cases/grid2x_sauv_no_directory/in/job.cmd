'SAUV'
OBJE 0 1 3 0
SAUV 2 1 0 'nodir/x.nopo'
FIN
