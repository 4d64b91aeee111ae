'RELECTURE'
INTR 0 1 'geom.nopo'
FIN
