#!/usr/bin/python3
"""The generator of the replication module's tables (tools/kllgen.py 18)
stops, writing nothing, on rows it cannot turn into tables or stubs; the
data file as it is goes through, and its built stubs pass the values the
shorter syntaxes leave out.

Usage: check_erreurs.py <kllgen.py> <tables.txt> <disponibles.txt>
"""
import os
import subprocess
import sys
import tempfile

KLLGEN, TABLES, DISPONIBLES = sys.argv[1], sys.argv[2], sys.argv[3]
lignes = open(TABLES, encoding='utf-8').read().split('\n')


def remplace(ancienne, nouvelle):
    i = lignes.index(ancienne)
    return '\n'.join(lignes[:i] + nouvelle + lignes[i + 1:])


TOUT = '\n'.join(lignes)
# (case, tables text, disponibles, expected message)
CAS = [
    ('function out of order', remplace('fonction 2 HCreeReplicaAbonne 0x1081C1038000',
                                       ['fonction 3 HCreeReplicaAbonne 0x1081C1038000']), '', 'not numbered'),
    ('constant out of order', remplace('constante 24 rplConstante2970 2970 1', ['constante 25 rplConstante2970 2970 1']),
     '', 'not numbered'),
    ('variables out of index order', remplace('variable 57 rplFichier 1 7A', ['variable 57 rplFichier 2 7A']), '',
     'not indexed'),
    ('stub of a function without handler', TOUT, 'KLL_HInfoReplica_0\n', 'without a handler'),
    ('unknown stub listed', TOUT, 'KLL_HGereReplication_1\n', 'without a handler'),
    ('argument code without a calling form',
     remplace('  0 2F 3008D -> 01 membre=HRplProcedureFiltre', ['  0 2F 9C -> 01 membre=HRplProcedureFiltre']),
     'KLL_HRplProcedureFiltre_0\n', 'no calling form yet'),
    ('left-out argument after a gap', remplace('  0 7F -> 01 omis=2:null', ['  0 7F -> 01 omis=4:null']),
     'KLL_ReplicOuvre_0\n', 'after a gap'),
    ('syntaxes out of order', remplace('  1 7F -> 01 membre=hCreeReplicaMaitre', ['  2 7F -> 01']), '',
     'out of order'),
    ('unknown row', remplace('rappel 21 HCreeReplicaTransportable_Cb', ['rappel 21']), '', 'unknown row'),
]
echecs = []
with tempfile.TemporaryDirectory() as d:
    for nom, texte, disponibles, attendu in CAS:
        t, dispo, sortie = (os.path.join(d, n) for n in ('tables.txt', 'disponibles.txt', 'sortie.cpp'))
        open(t, 'w', encoding='utf-8').write(texte)
        open(dispo, 'w', encoding='utf-8').write(disponibles)
        r = subprocess.run([sys.executable, KLLGEN, '18', t, dispo, sortie], capture_output=True, text=True)
        if r.returncode == 0 or attendu not in r.stderr or os.path.exists(sortie):
            echecs.append('%s: exit %d, %r' % (nom, r.returncode, r.stderr.strip()[-200:]))
    # Every row with a handler and a calling form generates; the values
    # left out are passed in the member's order.
    possibles = 'KLL_HCreeReplicaAbonne_0\nKLL_HCreeReplicaMaitre_0\nKLL_ReplicOuvre_0\nKLL_HRplGestionFichier_0\n'
    open(os.path.join(d, 'd.txt'), 'w').write(possibles + open(DISPONIBLES, encoding='utf-8').read())
    sortie = os.path.join(d, 'ok.cpp')
    r = subprocess.run([sys.executable, KLLGEN, '18', TABLES, os.path.join(d, 'd.txt'), sortie],
                       capture_output=True, text=True)
    if r.returncode != 0:
        echecs.append('the data file: %s' % r.stderr.strip())
    else:
        texte = open(sortie, encoding='utf-8').read()
        for appel in ('pclRPL->hCreeReplicaAbonne(a0, a1, L"", -1, L"", 0)', 'pclRPL->hCreeReplicaMaitre(L"")',
                      'pclRPL->ReplicOuvre(a0, nullptr)', 'pclRPL->HRplGestionFichier(a0, a1, 3)',
                      'pclRPL->hGereReplication(a0)', 'pclRPL->HRplPasse()', 'pclRPL->HRplPasse(a0)'):
            if appel not in texte:
                echecs.append('no call %s' % appel)
if echecs:
    print('\n'.join(echecs))
    sys.exit(1)
print('%d refused data files' % len(CAS))
