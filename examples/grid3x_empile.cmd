'CARRE EMPILE'
$ The layer stacking MA23: the unit square of the catalogue (OBJE, with its
$ edges numbered 1 to 4 and its vertices 5 to 8) stacked in four layers of
$ height 0.25 into four hexahedra, saved in the file colonne.nopo.
OBJE 1
  1  4  1
$ The MA23 block reads no print level of its own after the keyword: its first
$ values are its print level, the level of the 2D mesh and that of the result.
MA23
  3  1  2                                $ IMPRE NIVO2D NIVO3D
$ ===  DEFINITION DE LA FONCTION  ===
 TRAN
     4                                            $ SECTION SUPERIEUR
  0.0000000E+00  0.0000000E+00  0.2500000E+00     $ VECTEUR TRANSLATION
 FIN
$ FIN DE LA DEFINITION DE LA FONCTION
$ ===========  LES OPTIONS  =========
$ ===  DESCRIPTION DES REFERENCES ===
 REF
 GLOB     0     4     0     0               $ TYPE : DE .. A .. , BIDON , BIDON
 FAIN    10                                 $ TYPE : NUMERO AFFECTE
 FASU    20                                 $ TYPE : NUMERO AFFECTE
 FIN
$ FIN DE DESCRIPTION DES REFERENCES
$ =======  APPEL DU MAILLEUR  =======
 GO
SAUV 1
  2  0  'colonne.nopo'
FIN
