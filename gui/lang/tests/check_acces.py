#!/usr/bin/python3
"""The property access matrix of the GUI module, read back through kvrun.

kvrun prints the loaded module's descriptor, with each property's non-zero
cells as <control type>:<bits>. The cells are checked against what the
controls really answer: a fixture window (written by host/fixtures/kvfixture.py)
is opened offscreen, its initialisation code creates one control of each type
the language can create (ChampCree) and reads and writes every property of each
through the module's gate. A property the cell gives at run time (bit 4 read,
8 write) must not be refused as not available (10017), and one it does not
give must be (a write may also be refused as read-only at run time, 10072). Then a few cells written whole: the application object's two,
Nom of the window, the free types' empty columns.

Usage: check_acces.py <kvrun> <kv250obj64.so> <kvfixture.py> <work folder>
"""
import os
import re
import subprocess
import sys

kvrun, module, kvfixture, travail = (os.path.abspath(a) for a in sys.argv[1:5])
os.makedirs(travail, exist_ok=True)
env = dict(os.environ, QT_QPA_PLATFORM='offscreen')
erreurs = []


def check(cond, message):
    if not cond:
        erreurs.append(message)


# ---- The descriptor through kvrun ----
sortie = subprocess.run([kvrun, module], capture_output=True, text=True, env=env, check=True).stdout
cellules = {}   # (property row, type) -> bits
noms = {}
for m in re.finditer(r'^  property (\d+) (\S*) ?type \S+ index \d+ access in \d+ control type\(s\)(.*)$', sortie, re.M):
    rang = int(m.group(1)) - 1956
    noms[rang] = m.group(2)
    for t, v in re.findall(r' (\d+):0x([0-9A-F]+)', m.group(3)):
        cellules[(rang, int(t))] = int(v, 16)
check(len(noms) == 382, '382 properties in the descriptor (%d)' % len(noms))
rang_de = {n: r for r, n in sorted(noms.items(), reverse=True)}

# Cells written whole.
check(cellules.get((0, 0), 0) == 0 and cellules.get((0, 1)) == 7, 'Nom: 0 on the application object, 7 on windows')
check({r for (r, t) in cellules if t == 0} == {254, 263} and cellules[(254, 0)] == 12,
      'the application object has Traitement (12) and row 263 only')
check(not any(t in (121, 122) for (r, t) in cellules), 'free types 121 and 122 have no cells')
# No cell for a type the module cannot create (the spin button, the tree view).
check(not any(t in (11, 19) for (r, t) in cellules), 'types without a class have no cells')

# ---- What the controls answer ----
# The types created by ChampCree at run time, each with its size.
TYPES = [2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 18, 26, 28, 30, 33, 47]
fixture = os.path.join(travail, 'acces.yaml')
with open(fixture, 'w', encoding='utf-8') as f:
    f.write('''windows:
  - name: FEN_Acces
    version: 7263
    identity: 0x4B56000000000A00
    title: Acces
    opening_mode: 0
    common: {x: 0, y: 0, width: 400, height: 300}
    client_width: 400
    client_height: 300
    mobile_type: 0
    events: [0, 34]
    controls: []
''')
subprocess.run(['/usr/bin/python3', kvfixture, fixture, 'acces-fenetres'], cwd=travail, check=True)

lignes = ['serve "acces-fenetres"', 'code FEN_Acces 34']
attendus = []   # (script line, type, row, 'Get' | 'Set')
for t in TYPES:
    lignes.append('ChampCree("C_%d", %d, 4, 4, 120, 40)' % (t, t))
    ligne_objet = len(lignes)
    for r in range(382):
        lignes.append('gate $%d #%d' % (ligne_objet, r))
        attendus.append((len(lignes), t, r, 'Get'))
    for r in range(382):
        if r in (0, 136):   # the name the lines above find the control by
            continue
        lignes.append('gate $%d #%d = 0' % (ligne_objet, r))
        attendus.append((len(lignes), t, r, 'Set'))
lignes += ['Ferme("FEN_Acces")', 'end', 'Ouvre("FEN_Acces")']
script = os.path.join(travail, 'acces.txt')
with open(script, 'w', encoding='utf-8') as f:
    f.write('\n'.join(lignes) + '\n')
run = subprocess.run([kvrun, module, '--script', script], capture_output=True, text=True, env=env, cwd=travail)
resultats = {}
for m in re.finditer(r'^\s*(\d+): (.*)$', run.stdout, re.M):
    resultats.setdefault(int(m.group(1)), m.group(2))
for t in TYPES:
    n = next(i for i, l in enumerate(lignes, 1) if l.startswith('ChampCree("C_%d"' % t))
    check(resultats.get(n, '').startswith('object'), 'ChampCree of type %d: %s' % (t, resultats.get(n)))
# Traitement (row 254) is the virtual machine's own, through the object's
# overridden processing: the gate has no accessor for it.
VM_SEULE = {254}
check(all(cellules.get((254, t)) == 12 for t in TYPES), 'Traitement (12) on every control type made')
ecarts = []
for ligne, t, r, sens in attendus:
    if r in VM_SEULE:
        continue
    res = resultats.get(ligne)
    if res is None:
        ecarts.append('line %d (type %d, %s) has no result' % (ligne, t, noms.get(r)))
        continue
    # 10017: no such property; 10072: read-only at run time.
    refuse = res.startswith('error 10017:') or (sens == 'Set' and res.startswith('error 10072:'))
    bit = 4 if sens == 'Get' else 8
    donne = bool(cellules.get((r, t), 0) & bit)
    if donne == refuse:
        ecarts.append('type %d %s %s (row %d): cell %s, answer %s' %
                      (t, sens, noms.get(r), r, 'gives it' if donne else 'has no bit', res[:80]))
check(not ecarts, '%d cell(s) differ from what the controls answer:\n  ' % len(ecarts) + '\n  '.join(ecarts[:60]))

if erreurs:
    print('\n'.join(erreurs))
    if run.returncode != 0:
        print(run.stderr[-3000:])
    sys.exit(1)
print('access matrix: %d cells, %d reads and writes on %d control types agree' %
      (len(cellules), len(attendus), len(TYPES)))
