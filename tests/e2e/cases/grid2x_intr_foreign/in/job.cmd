'RELECTURE'
INTR 0 1 'texte.nopo'
FIN
