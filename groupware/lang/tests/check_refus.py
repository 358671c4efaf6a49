#!/usr/bin/python3
"""The generator of the groupware module's tables (tools/kllgen.py 2) stops,
writing nothing, on rows it cannot turn into tables or stubs; the data file
as it is goes through, with every syntax that has a handler listed.

Usage: check_refus.py <kllgen.py> <tables.txt>
"""
import os
import re
import subprocess
import sys
import tempfile

KLLGEN, TABLES = sys.argv[1], sys.argv[2]
TOUT = open(TABLES, encoding='utf-8').read()


def remplace(ancienne, nouvelle):
    if ancienne not in TOUT:
        raise SystemExit('the data file has no row %r' % ancienne)
    return TOUT.replace(ancienne, nouvelle, 1)


# (case, tables text, disponibles, expected message)
CAS = [
    ('function out of order', remplace('fonction 3 gpwInitAnalyse', 'fonction 4 gpwInitAnalyse'), '', 'not numbered'),
    ('a syntax too many', remplace('  0 + -> 1\nfonction 4 gpwOuvre', '  0 + -> 1\n  1 + 8 -> 1\nfonction 4 gpwOuvre'),
     '', '92 syntaxes'),
    ('syntaxes out of order', remplace('  1 + 122 8 -> 121', '  2 + 122 8 -> 121'), '', 'out of order'),
    ('shared row of an unknown function', remplace('partage=1', 'partage=99'), '', 'unknown row'),
    ('bad type code', remplace('  0 + 8 -> 31', '  0 + 8x -> 31'), '', 'bad type code'),
    ('class of another type reference', remplace('classe 93 CKLUtilisateur 1', 'classe 93 CKLUtilisateur 5'), '',
     'differ'),
    ('stub of a syntax without handler', TOUT, 'KLL_VerrouAppliBloque_0\n', 'no syntax with a handler'),
    ('unknown stub', TOUT, 'KLL_gpwMode_1\n', 'no syntax with a handler'),
    ('object code naming no class', remplace('  0 + 111/1 -> 8', '  0 + 111/4 -> 8'), 'KLL_gpwAjouteUtilisateur_0\n',
     'names no class'),
]
echecs = []
with tempfile.TemporaryDirectory() as d:
    t, dispo, sortie = (os.path.join(d, n) for n in ('tables.txt', 'disponibles.txt', 'sortie.cpp'))
    for nom, texte, disponibles, attendu in CAS:
        open(t, 'w', encoding='utf-8').write(texte)
        open(dispo, 'w', encoding='utf-8').write(disponibles)
        r = subprocess.run([sys.executable, KLLGEN, '2', t, dispo, sortie], capture_output=True, text=True)
        if r.returncode == 0 or attendu not in r.stderr or os.path.exists(sortie):
            echecs.append('%s: exit %d, %r' % (nom, r.returncode, r.stderr.strip()[-200:]))
    # Every syntax with a handler has a calling form.
    tous, fonction = [], None
    for ligne in TOUT.split('\n'):
        m = re.match(r'fonction \d+ (\S+)', ligne)
        if m:
            fonction = m.group(1)
        elif ligne.startswith(('rappel', 'classe', 'constante')):
            fonction = None
        m = re.match(r'  (\d+) \+ ', ligne)
        if m and fonction:
            tous.append('KLL_%s_%s' % (fonction, m.group(1)))
    open(dispo, 'w', encoding='utf-8').write('\n'.join(tous) + '\n')
    r = subprocess.run([sys.executable, KLLGEN, '2', TABLES, dispo, sortie], capture_output=True, text=True)
    if r.returncode != 0:
        echecs.append('every stub: %s' % r.stderr.strip())
    elif len(tous) != 81 or open(os.path.splitext(sortie)[0] + '.nondisponibles.txt').read() != '':
        echecs.append('every stub: %d listed, or a syntax left at the shared stub' % len(tous))
if echecs:
    print('\n'.join(echecs))
    sys.exit(1)
print('%d refusals, and every one of the %d stubs generated' % (len(CAS), len(tous)))
