#!/usr/bin/python3
"""The table generator (tools/kllgen.py 60) stops, writing nothing, on rows it
cannot turn into the module's tables: each case below changes the real
tables.txt (or disponibles.txt) in one place and expects a failed run, with
the expected words in its message, and no output file.

Usage: check_refus.py <kllgen.py> <tables.txt> <disponibles.txt>
"""
import os
import subprocess
import sys
import tempfile

KLLGEN, TABLES, DISPONIBLES = sys.argv[1:4]
rows = open(TABLES, encoding='utf-8').read()
disponibles = open(DISPONIBLES, encoding='utf-8').read()


def once(old, new):
    if rows.count(old) < 1:
        raise SystemExit('case text not found: %r' % old)
    return rows.replace(old, new, 1)


CASES = [
    ('functions out of order', once('fonction 2 GglConnecte', 'fonction 200 GglConnecte'), disponibles,
     'out of order'),
    ('a shared row whose syntaxes differ', once('fonction 76 GglListeContactParRequete 0x9081C3A2A401 partage=6\n  0 + 0x1006F:gglConnexion 0x7A',
                                                'fonction 76 GglListeContactParRequete 0x9081C3A2A401 partage=6\n  0 + 0x1006F:gglConnexion 0x83'),
     disponibles, 'differ'),
    ('an object code naming another type', once('0 + 0x1006F:gglConnexion -> 0x70', '0 + 0x2006F:gglConnexion -> 0x70'),
     disponibles, 'does not name'),
    ('a property count that differs', once('classe 3 CWho 247 "+:060:3:GGL:gglPersonne" 0x8081EB202410 1 0 2 0',
                                           'classe 3 CWho 247 "+:060:3:GGL:gglPersonne" 0x8081EB202410 1 0 3 0'),
     disponibles, 'differ from the counts'),
    ('a member out of the numbering', once('propriete 249 Libelle', 'propriete 250 Libelle'), disponibles,
     'numbering gives'),
    ('a listed stub no row uses', rows, disponibles + 'KLL_GglInconnue_0\n', 'no row uses'),
    ('a listed stub of a code without calling form', once('  0 + 0x8082 0x8 0x8082 -> 0x1C', '  0 + 0x8082 0x8 0x8082 -> 0x70'),
     disponibles, 'no calling form'),
]

failures = 0
with tempfile.TemporaryDirectory() as d:
    for what, text, dispo, words in CASES:
        t, disp, out = (os.path.join(d, n) for n in ('tables.txt', 'disponibles.txt', 'out.cpp'))
        open(t, 'w', encoding='utf-8').write(text)
        open(disp, 'w', encoding='utf-8').write(dispo)
        r = subprocess.run(['/usr/bin/python3', KLLGEN, '60', t, disp, out], capture_output=True, text=True)
        message = r.stdout + r.stderr
        if r.returncode == 0 or words not in message or os.path.exists(out):
            print('FAILED: %s: exit %d, %r' % (what, r.returncode, message.strip()[-200:]))
            failures += 1
    # The real rows go through.
    r = subprocess.run(['/usr/bin/python3', KLLGEN, '60', TABLES, DISPONIBLES, os.path.join(d, 'ok.cpp')],
                       capture_output=True, text=True)
    if r.returncode != 0:
        print('FAILED: the real rows: %s' % (r.stdout + r.stderr).strip())
        failures += 1
if failures:
    sys.exit(1)
print('%d refused cases' % len(CASES))
