'SAUV'
SAUV 0 4 0 'vide.nopo'
FIN
