'ESSAI                                                               '
'FIN                                                                 '
