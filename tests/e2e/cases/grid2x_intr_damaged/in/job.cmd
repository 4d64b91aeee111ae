'RELECTURE'
INTR 0 1 'main.nopo'
FIN
