#!/usr/bin/python3
"""The generator of the charts module's tables (tools/kllgen.py 6) stops,
writing nothing, on rows it cannot turn into tables or stubs.

Usage: check_erreurs.py <kllgen.py> <tables.txt>
"""
import os
import subprocess
import sys
import tempfile

KLLGEN, TABLES = sys.argv[1], sys.argv[2]
lignes = open(TABLES, encoding='utf-8').read().split('\n')


def remplace(ancienne, nouvelle):
    i = lignes.index(ancienne)
    return '\n'.join(lignes[:i] + nouvelle + lignes[i + 1:])


# (case, tables text, disponibles, expected message)
CAS = [
    ('function out of order', remplace('fonction 2 grType 0x81C1028000', ['fonction 3 grType 0x81C1028000']), '',
     'not numbered'),
    ('unknown stub listed', '\n'.join(lignes), 'KLL_grCree_9\n', 'without a syntax'),
    ('argument code without a calling form', remplace('  1 N 807A -> 08', ['  1 N 807A 8033 -> 08']),
     'KLL_grType_1\n', 'no calling form yet'),
    ('result code without a calling form', remplace('  1 N 807A -> 08', ['  1 N 807A -> 1B']), 'KLL_grType_1\n',
     'no calling form yet'),
    ('left-out argument after a gap', remplace('  0 N 807A 8008 omis=3:1', ['  0 N 807A 8008 omis=5:1']),
     'KLL_grCree_0\n', 'after a gap'),
    ('stub on a function without stubs', remplace('  0 - 807A 800F 807A', ['  0 N 807A 800F 807A']), '',
     'without stubs has a form'),
    ('shared array of a sharing row', remplace('fonction 97 grSecteurExcentre 0x8081C322A200 partage=30 ours',
                                               ['fonction 97 grSecteurExcentre 0x8081C322A200 partage=98 ours']),
     '', 'shares the array'),
    ('constants out of order', remplace('constante 124 grConstante124 1562 08 1 ours',
                                        ['constante 125 grConstante124 1562 08 1 ours']), '', 'constants out of'),
]
echecs = []
with tempfile.TemporaryDirectory() as d:
    for nom, texte, disponibles, attendu in CAS:
        t, dispo, sortie = (os.path.join(d, n) for n in ('tables.txt', 'disponibles.txt', 'sortie.cpp'))
        open(t, 'w', encoding='utf-8').write(texte)
        open(dispo, 'w', encoding='utf-8').write(disponibles)
        r = subprocess.run([sys.executable, KLLGEN, '6', t, dispo, sortie], capture_output=True, text=True)
        if r.returncode == 0 or attendu not in r.stderr or os.path.exists(sortie):
            echecs.append('%s: exit %d, %r' % (nom, r.returncode, r.stderr.strip()[-200:]))
    # The data file as it is goes through.
    open(os.path.join(d, 'd.txt'), 'w').write('KLL_grCree_0\n')
    r = subprocess.run([sys.executable, KLLGEN, '6', TABLES, os.path.join(d, 'd.txt'), os.path.join(d, 'ok.cpp')],
                       capture_output=True, text=True)
    if r.returncode != 0:
        echecs.append('the data file: %s' % r.stderr.strip())
if echecs:
    print('\n'.join(echecs))
    sys.exit(1)
print('%d refused data files' % len(CAS))
