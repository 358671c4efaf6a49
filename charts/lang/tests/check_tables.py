#!/usr/bin/python3
"""Reads the charts module's descriptor and language tables back from the
loaded module, byte by byte at their fixed offsets, and checks them against
the figures of the module's interface written out here (counts, numbering,
constant values, properties and their access, control kinds, the type
reference, the DonneeGraphe class, the functions without stubs and the rows
sharing another's syntaxes) and against the rows of charts/lang/tables.txt
(flags, signatures, parameter words).

Usage: check_tables.py <kv250grf64.so> <tables.txt> <nondisponibles.txt>

nondisponibles.txt lists the syntaxes that point at the shared "not
available" stub; the test fails when the module's list differs from it.
"""
import ctypes
import os
import struct
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from klldesc import check, cstr, descriptor, failures, i64, load, mem, u16, u32, u64, wstr  # noqa: E402

MODULE, TABLES, EXPECTED_MISSING = sys.argv[1], sys.argv[2], sys.argv[3]
lib = load(MODULE)
info = lib.InfoComposante

NB_F, NB_C, NB_P = 122, 182, 9


def djb2(name):
    plain = ''.join(c for c in unicodedata.normalize('NFD', name) if not unicodedata.combining(c)).upper()
    h = 5381
    for b in plain.encode('latin-1'):
        h = (h * 33 + b) & 0xFFFFFFFF
    return h


# ---- Descriptor ----
q, i32 = descriptor(info)
check(q(0) == 200, 'descriptor size')
for off, want in [(120, 6), (124, 2), (128, 293), (132, 1), (136, NB_F), (140, NB_C), (144, 0), (148, NB_P),
                  (152, 3), (156, 3), (160, 1), (164, 1), (172, 0), (176, 16), (180, 0), (192, 0), (196, 0)]:
    check(i32(off) == want, 'descriptor offset %d: %d, expected %d' % (off, i32(off), want))
for off in (8, 48, 104, 184):
    check(q(off) == 0, 'descriptor offset %d is not null' % off)
check(q(112) != 0, 'no factory in the descriptor')
for t, want in [(0, 16), (1, 6), (2, 293), (3, 1), (6, 3), (14, NB_C), (15, 0), (16, 0), (18, 1), (20, 1),
                (22, NB_F), (24, NB_P), (26, 3), (32, 2), (5, q(64)), (13, q(40)), (17, q(88)), (19, q(80)),
                (21, q(32)), (23, q(56)), (25, q(72)), (28, q(96)), (29, i32(168)), (7, 0), (8, 0), (30, 0),
                (31, 0), (34, 0), (200, 0)]:
    check(info(t, 0) == want, 'InfoComposante(%d): %d, expected %d' % (t, info(t, 0), want))
check(info(33, 0) != 0, 'InfoComposante(33) is not the descriptor')
for t in (4, 27):
    for i in range(3):
        check(info(t, i) != 0 and wstr(info(t, i)) == '', 'InfoComposante(%d, %d): an empty text' % (t, i))
    check(info(t, 3) == 0, 'InfoComposante(%d, 3): the end of the texts' % t)

# ---- Names block: the size at offset 168 is the size packed ----
size = i32(168)
block = mem(q(96), size)
check(0 < size <= 9216 and block.endswith(b'\0'), 'names block does not end with its last entry')
names = {}
for entry in block[:-1].split(b'\0'):
    text = entry.decode('utf-8')
    kind, rest = text[0], text[1:]
    number, name = rest.split(':', 1)
    check(int(number) not in names, 'element %s named twice' % number)
    names[int(number)] = (kind, name)
check(sorted(names) == list(range(1, 317)), 'elements are not numbered 1 to 316')
kinds = ''.join(names[n][0] for n in range(1, 317))
check(kinds == 'F' * NB_F + 'C' * NB_C + 'P' * NB_P + 'TOO', 'element kinds 1 to 316')
for n, want in [(1, 'grCree'), (31, 'grCreePolice'), (37, 'grExiste'), (55, 'grSauveParametre'),
                (62, 'grMAJAutomatiqueEtiquetteCategorie'), (122, 'grSauveImage'), (180, 'grValeurNonPresente'),
                (253, 'grHMCouleurValeursVide'), (314, 'DonnéeGraphe'), (315, 'Valeur'), (316, 'Couleur')]:
    check(names[n][1] == want, 'name of element %d: %s' % (n, names[n][1]))

# ---- The rows of the data file ----
rows = []
current = None
for raw in open(TABLES, encoding='utf-8'):
    line = raw.rstrip('\n')
    if not line.strip() or line.lstrip().startswith('#'):
        continue
    w = line.split()
    if not line.startswith(' '):
        current = {'name': w[2], 'flags': int(w[3], 16), 'syntaxes': []} if w[0] == 'fonction' else None
        if current:
            rows.append(current)
    elif current is not None:
        current['syntaxes'].append(w)
check(len(rows) == NB_F, 'tables.txt has %d functions' % len(rows))


def codes(w):
    """Parameter codes and result code of a syntax row."""
    params, res = [], 0
    toks = w[2:]
    i = 0
    while i < len(toks):
        if toks[i] == '->':
            res = int(toks[i + 1], 16)
            i += 2
            continue
        if '=' not in toks[i] and toks[i] != '...':
            params.append(int(toks[i], 16))
        i += 1
    return params, res


# ---- The shared stub: its address in the loaded module ----
symbols = {}
for line in subprocess.run(['nm', MODULE], capture_output=True, text=True, check=True).stdout.splitlines():
    parts = line.split()
    if len(parts) == 3:
        symbols[parts[2]] = int(parts[0], 16)
base = ctypes.cast(lib.CheckVersion, ctypes.c_void_p).value - symbols['CheckVersion']
SHARED = {base + symbols[n]: n for n in ('KLL_GRF_NonDisponible', 'KLL_GRF_NonDisponibleMethode',
                                          'KLL_GRF_NonDisponibleCopie', 'KLL_GRF_NonDisponibleLecture',
                                          'KLL_GRF_NonDisponibleConstructeur')}
missing = []


def stub(addr, form, label):
    """Records a row pointing at a shared stub, which must be the one of its form."""
    check(addr != 0, label + ': null stub')
    if addr in SHARED:
        check(SHARED[addr] == form, '%s: points at %s' % (label, SHARED[addr]))
        missing.append(label)


# ---- Functions and syntaxes ----
SANS_STUB = {5, 6, 23, 24, 28, 29, 39, 41, 44, 52, 54}
PARTAGE = {97: 30, 98: 21, 106: 105, 113: 75, 114: 76, 115: 72}
LISTE = {58, 61}   # further arguments may follow the declared ones
ft = q(32)
arrays = {}
sig_by_bytes = {}
for i in range(NB_F):
    number, z1, z2, z3, flags, pos, mod, nsyn, z4, parr = struct.unpack('<IIQQQHBBIQ', mem(ft + 48 * i, 48))
    check(u32(ft + 48 * i + 32) == (nsyn << 24) | (6 << 16) | i, 'syntax word of entry %d' % i)
    fname = names[number][1]
    row = rows[i]
    check(number == i + 1 and (z1, z2, z3, z4) == (0, 0, 0, 0), 'function entry %d' % i)
    check(flags == row['flags'], 'flags of %s' % fname)
    check(pos == i and mod == 6, 'position and module of %s' % fname)
    check(fname == row['name'], 'name of function %d: %s' % (number, fname))
    arrays[number] = (parr, nsyn)
    if number in PARTAGE:
        continue
    check(nsyn == len(row['syntaxes']), 'syntax count of %s' % fname)
    for n in range(nsyn):
        handler, zero, psig, word = struct.unpack('<QQQQ', mem(parr + 32 * n, 32))
        params, res = codes(row['syntaxes'][n])
        want_word = len(params) | (0x80 if number in LISTE else 0)
        check(word == want_word and zero == 0, '%s syntax %d: word 0x%X' % (fname, n, word))
        sig = mem(psig, 4 * (len(params) + 1))
        check(sig == struct.pack('<%dI' % (len(params) + 1), res, *params), '%s syntax %d: signature' % (fname, n))
        check(sig_by_bytes.setdefault(sig, psig) == psig, '%s syntax %d: signature not shared' % (fname, n))
        if number in SANS_STUB:
            check(handler == 0, '%s syntax %d: a stub where none is' % (fname, n))
        else:
            stub(handler, 'KLL_GRF_NonDisponible', 'function %s syntax %d' % (fname, n))
for n, src in PARTAGE.items():
    check(arrays[n] == arrays[src], 'function %d does not share the syntaxes of %d' % (n, src))
    check(rows[n - 1]['flags'] != rows[src - 1]['flags'] or n == 106, 'function %d flags' % n)
check(arrays[1][1] == 2 and arrays[31][1] == 4 and arrays[47][1] == 8 and arrays[122][1] == 4,
      'syntax counts of grCree, grCreePolice, grOrientation, grSauveImage')
check(sum(n for _, n in arrays.values()) == 361, 'syntaxes in all')

# ---- Constants ----
VALEURS = [0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 0, 1, 2, 0, 1, 6, 7, 8, 9, 1, 0, 0, 1, 3, 0, 1, 2, 3, 4, 0, 10] + \
          [None] * 24 + [-1, 'grValeurNonPresente', 0, 1, 2, 3, 4, 5, 0, 1, 2, 2, 2, 3, 3, 4, 5, 2, 0, 1, 2, 3, 4,
                         5, 6, 7, -1, 23, 26, 24, 25, 0, 1, 2, -10001, -10002, -20001, -20002, -1, -2, 32, 5, 17, 33,
                         18, 1, 0, 34, -10003, 0, 1, 2, 1, 2, 4, 0, 3, 35, 0, 1, 2, 3, 4, 36, 6, 21, 22, 6, 23, 37,
                         24, 0, 1, 2, 'grHMCouleurValeursVide', 14, 3, 0, -102, -100, -101, -1, 0, 1, 2, 3, 4, 25,
                         -1, -2, -3, 26, -103, 38, 5, 6, 7, 28, 0, 1, 2, 0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 0, 0, 1, 2,
                         43, -4, 39, 18, 1, 0, 40, 1, 0, 2]
check(len(VALEURS) == NB_C, 'constant list of this test: %d' % len(VALEURS))
kt = q(40)
idents = []
for i in range(NB_C):
    number, ident, zero, flags, value, word = struct.unpack('<QQQQQQ', mem(kt + 48 * i, 48))
    want = VALEURS[i]
    label = 'constant %d' % (NB_F + 1 + i)
    check(number == NB_F + 1 + i and zero == 0 and word & 0xFF == 6, label)
    idents.append(ident)
    if want is None:
        check(word == 6 and value == 0, label + ': a value where none is')
    elif want == 'grValeurNonPresente':
        check(word == 0x0C06 and struct.unpack('<d', mem(value, 8))[0] == -2000000.0, label + ': the missing point')
    elif want == 'grHMCouleurValeursVide':
        check(word == 0x7A06 and wstr(value) == '__grHMCouleurValeursVide__', label + ': the empty-values colour')
    else:
        check(word == 0x0806 and i64(kt + 48 * i + 32) == want, label + ': value %d' % i64(kt + 48 * i + 32))
check(idents[0] == 1539 and idents[-1] == 5740 and idents == sorted(idents) and len(set(idents)) == NB_C,
      'constant identifiers from 1539 to 5740')

# ---- Properties and their access ----
PROPRIETES = [(0x08, 0, 0x0C), (0x79, 1, 0x0C), (0x1F, 2, 0x0C), (0x1F, 3, 0x0C), (0x1F, 4, 0x04), (0x1F, 5, 0x04),
              (0x08, 7, 0x04), (0x79, 8, 0x04), (0x01, 9, 0x0C)]
pt = q(56)
acces = mem(q(64), 27)
for i, (typ, index, acc) in enumerate(PROPRIETES):
    e = mem(pt + 40 * i, 40)
    number, z1, zeros, flags, t, ix, mod = struct.unpack('<II16sQIHH', e)
    label = 'property %d' % (305 + i)
    check(number == 305 + i and z1 == 0 and zeros == bytes(16) and flags != 0, label)
    check((t, ix, mod) == (typ, index, 6), label + ': type, index, module')
    check(acces[3 * i:3 * i + 3] == bytes([0, acc, 0]), label + ': access')

# ---- Control kinds ----
for i, (m1, m2) in enumerate([(2093, 1), (2093, 2), (0, 0)]):
    e = mem(u64(q(72) + 8 * i), 24)
    check(struct.unpack_from('<HH', e, 0) == (m1, m2) and e[4:] == bytes(20), 'control kind %d' % i)

# ---- Type reference ----
check(cstr(u64(q(80))) == b'+:061:0:PNT:Image', 'type reference')

# ---- The DonneeGraphe class ----
rec = mem(u64(q(88)), 248)
f = lambda off: struct.unpack_from('<Q', rec, off)[0]
check(f(0) == 314, 'class number')
check(cstr(f(24)) == b'+:006:0:GRF:Donn\xc3\x83\xc2\xa9eGraphe', 'class identifier %r' % cstr(f(24)))
check((f(32), f(40), f(80), f(136)) == (0x8081EB206699, 2, 1, 2), 'class flags and counts')
zeros = [8, 16, 64] + list(range(88, 136, 8)) + list(range(152, 200, 8)) + [208, 216, 224, 240]
check(all(f(o) == 0 for o in zeros), 'zero words of the class')
ctor, z, psig, word = struct.unpack('<QQQQ', mem(f(72), 32))
check(word == 0x200 and z == 0 and mem(psig, 4) == bytes(4), 'constructor syntax of the class')
stub(ctor, 'KLL_GRF_NonDisponibleConstructeur', 'DonneeGraphe constructor')
stub(f(48), 'KLL_GRF_NonDisponibleCopie', 'DonneeGraphe copy')
stub(f(232), 'KLL_GRF_NonDisponibleLecture', 'DonneeGraphe reset')
TypeStub = ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_void_p)
GogStub = ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p)
kept = TypeStub(f(56))(0x5EED0000)
check(kept and u64(kept) == 0x5EED0000, 'type stub of the class')
check(GogStub(f(200))(None, None) is None, 'global object of the class')
for k, (n, name, typ, last) in enumerate([(315, 'Valeur', 0x0C, 0x302), (316, 'Couleur', 0x08, 0x202)]):
    e = mem(f(144) + 80 * k, 80)
    num, h, z1, z2, flags, t, g1, g2, setter, direct, mot = struct.unpack('<QIIQQQQQQQQ', e)
    label = 'DonneeGraphe.' + name
    check(num == n and names[n] == ('O', name) and h == djb2(name) and z1 == z2 == 0, label + ': number, hash')
    check((flags, t, g2, direct, mot) == (0x8081EB206698, typ, 0, 0, last), label)
    stub(g1, 'KLL_GRF_NonDisponibleLecture', label + ' get')
    stub(setter, 'KLL_GRF_NonDisponibleMethode', label + ' set')

# ---- The rows not available yet ----
expected = [l.rstrip('\n') for l in open(EXPECTED_MISSING, encoding='utf-8') if l.strip() and not l.startswith('#')]
if missing != expected:
    extra = [m for m in missing if m not in expected]
    gone = [m for m in expected if m not in missing]
    failures.append('rows not available: %d more than listed %s, %d listed no longer %s' %
                    (len(extra), extra[:5], len(gone), gone[:5]))

if failures:
    print('\n'.join(failures))
    sys.exit(1)
print('descriptor and tables: %d names, %d bytes of names, %d rows not available' % (len(names), size, len(missing)))
