'NIVEAU MINIMAL'
$ The lowest print level: the element is built without any listing.
OBJE -2147483648
 1 3 0
TUER 3 1 1
FIN
