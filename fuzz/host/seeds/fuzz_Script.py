"""Seeds of fuzz_Script."""


def seeds():
    """kvrun's script lines: every kind of line and argument, with the
    errors and refusals a script can run into."""
    return {
        "calls": b'Addition(40, 2)\nEstPair(Vrai)\nTstLongueur("abc")\nTstLongueurVide(NULL)\n'
                 b'TstManip(a"z", 7)\nTstManip(x"00ff")\nTstProcedure("P\\tA")\nTstPosition("x")\n',
        "values": b'TstValeur(0)\nTstValeur(2)\nTstValeur(5)\nTstValeur(9)\nTstBinaire(x"0102")\nTstBinaire($5)\n',
        "objects": b'new tstCompteur\n$1.Valeur = 5\n$1.TstAjoute(3)\n$1.Nom := "a"\n$1.Nom\n'
                   b'$1.TstEnfant("e")\n$1.Enfants[]\n$1.Enfants[0]\n$1.Enfants[*]\n$6.Parent\n'
                   b'TstNomDe($6)\nnew tstCompteur\ncopy $12 $1\nreset $1\n$1.Donnees = x"0a"\n',
        "errors": b'! Divise(7, 0)\n! $1.Valeur\nnew tstCompteur\n! $3.TstAjoute(-1)\n$3.Valeur = -1\n'
                  b'$3.Absent\n$3.Enfants[9]\nTstNomDe($2)\nAddition(1, "2)\n',
        "created": b'TstCree("cr\xc3\xa9\xc3\xa9")\nTstNomDe($1)\nTstNomDe(NULL)\nTstVivants()\n',
        "gate": b'gate NULL #1\ngate NULL #400\ngate NULL #0 = "x"\nnew tstCompteur\ngate $4 #7\ngate $9 #1\n'
                b'gate NULL\ngate NULL # = 5\ngate $4 #-1 = 2.5\n',
        "dates": b'TstValeur(date"2027-01-31")\nAddition(heure"13:45:30.250", 1)\nAddition(dateheure"2027-01-31 13:45", 2)\n'
                 b'Addition(dateheure"2027-01-31T00:00:00.5", 1)\nAddition(duree"-2j 03:00:00.5", 1)\nAddition(duree"36:00", 1)\n'
                 b'Addition(date"2027-02-29", 1)\nAddition(heure"24:00", 1)\nAddition(duree"1j 24:00", 1)\n'
                 b'Addition(date"0000-01-01", 1)\nAddition(heure"1:2", 1)\nAddition(date"2027-01-31, 1)\nAddition(duree"", 1)\n',
        "handles": b'new tstCompteur\nTstNomDe($1)\nrelease $1\nTstNomDe($1)\n$1.Nom\nrelease $1\nRien()\nTstNomDe($7)\n'
                   b'release $7\nrelease $99\nrelease\nrelease $\nAddition(Vrai, 3000000000)\nTstNomDe($13)\n',
        "code": b'serve "/nonexistent"\ncode FEN.BTN 18\nAddition(1, 2)\nend\nend\ncode X\n',
        "objects_gate": b'error_mode 1\nobject "FEN_Table"\nobject $2 "TABLE_Noms"\ncolumn $3 [0]\nsub $4 [1]\ngate $5 #1 = "Alice"\nsub $4 [2147483648]\ncolumn $1 [-1]\nerror_mode 0\n',
        "arrays": b'Addition(1, 2)\n$1[0]\n$1[x]\n$9[0]\n$1[]\n$1[0]]\n$1[-1]\nnew tstCompteur\n$8[0]\n$8[0].Nom\n',
        "images": b'new tstCompteur\n$1.Valeur = image"/tmp/absent.png"\nTstLongueur(image"a.png")\nsave $1 "out.png"\nsave $9 "x"\nsave $1\nTstValeur(image"\\"")\n',
    }
