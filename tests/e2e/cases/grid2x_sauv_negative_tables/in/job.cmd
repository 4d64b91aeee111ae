'SAUV'
OBJE 0 1 3 0
SAUV 0 1 -2 'neg.nopo'
FIN
