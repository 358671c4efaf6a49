#!/usr/bin/python3
"""Reads the XML module's descriptor and language tables back from the loaded
module, byte by byte at their fixed offsets, and checks them against the
figures of the module's interface written out here (counts, numbering,
constants, type references, hashes, identifiers) and against the rows of
xml/lang/tables.txt (signatures, flags, access words).

Usage: check_tables.py <kv250xml64.so> <tables.txt> <nondisponibles.txt>

nondisponibles.txt lists the rows that point at the shared "not available"
stubs; the test fails when the module's list differs from it.
"""
import ctypes
import os
import struct
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from klldesc import check, cstr, descriptor, failures, load, mem, u32, u64  # noqa: E402

MODULE, TABLES, EXPECTED_MISSING = sys.argv[1], sys.argv[2], sys.argv[3]
lib = load(MODULE)
info = lib.InfoComposante


def djb2(name):
    plain = ''.join(c for c in unicodedata.normalize('NFD', name) if not unicodedata.combining(c)).upper()
    h = 5381
    for b in plain.encode('latin-1'):
        h = (h * 33 + b) & 0xFFFFFFFF
    return h


# ---- Descriptor ----
q, i32 = descriptor(info)
check(q(0) == 200, 'descriptor size')
for off, want in [(120, 4), (124, 2), (128, 272), (132, 1), (136, 57), (140, 78), (144, 0), (148, 0), (152, 0),
                  (156, 0), (160, 25), (164, 29), (172, 0), (176, 16), (192, 2)]:
    check(i32(off) == want, 'descriptor offset %d: %d, expected %d' % (off, i32(off), want))
for off in (48, 56, 64, 72, 104):
    check(q(off) == 0, 'descriptor offset %d is not null' % off)
for t, want in [(0, 16), (1, 4), (2, 272), (3, 1), (14, 78), (16, 0), (18, 29), (20, 25), (22, 57), (24, 0), (26, 0),
                (32, 2), (13, q(40)), (17, q(88)), (19, q(80)), (21, q(32)), (28, q(96)), (29, i32(168)),
                (5, 0), (15, 0), (23, 0), (25, 0), (30, 0), (31, 0), (7, 0), (34, 0)]:
    check(info(t, 0) == want, 'InfoComposante(%d)' % t)

# ---- Names block: the size at offset 168 is the size packed ----
size = i32(168)
block = mem(q(96), size)
check(size > 0 and block.endswith(b'\0'), 'names block does not end with its last entry')
names = {}
for entry in block[:-1].split(b'\0'):
    text = entry.decode('utf-8')
    kind, rest = text[0], text[1:]
    number, name = rest.split(':', 1)
    check(int(number) not in names, 'element %s named twice' % number)
    names[int(number)] = (kind, name)
check(sorted(names) == list(range(1, 318)), 'elements are not numbered 1 to 317')
kinds = ''.join(names[n][0] for n in range(1, 318))
check(kinds[:57] == 'F' * 57 and kinds[57:59] == 'BB' and kinds[59:137] == 'C' * 78, 'element kinds 1 to 137')
check(set(kinds[137:]) <= set('TMOA'), 'element kinds 138 to 317')

# ---- The rows of the data file ----
rows = {'fonctions': [], 'types': []}
current = None
for raw in open(TABLES, encoding='utf-8'):
    line = raw.split('#', 1)[0].rstrip()
    if not line:
        continue
    w = line.split()
    if w[0] == 'fonction':
        current = {'name': w[2], 'syntaxes': []}
        rows['fonctions'].append(current)
    elif w[0] == 'type':
        current = {'name': w[1], 'classe': w[2], 'flags': int(w[3], 0), 'membres': []}
        rows['types'].append(current)
    elif not line.startswith(' '):
        current = None
    elif 'syntaxes' in current:
        current['syntaxes'].append(w)
    else:
        current['membres'].append([x for x in w if '=' not in x])

TYPEREFS = ['xmlDocument', 'xpathRésultat', 'rssFlux', 'xmlNoeud', 'xmlNamespace', 'wsClient', 'xsdEntité',
            'wsRequête', 'xmlSignature', 'xmlLecteur', 'httpRequête', 'rssCanal', 'rssCatégorie', 'rssCloud',
            'rssImage', 'rssSaisieTexte', 'rssEntrée', 'rssSource', 'rssDocumentJoint', 'rssIdentifiant',
            'xmlAttribut', 'wsAddressing', 'wsSecurity', 'xsdAttribut', 'xmlSignatureRéférence']
CLASSES = ['rssFlux', 'rssCanal', 'rssEntrée', 'rssSource', 'rssIdentifiant', 'rssDocumentJoint', 'rssSaisieTexte',
           'rssImage', 'rssCloud', 'rssCatégorie', 'xmlDocument', 'xmlNoeud', 'xmlAttribut', 'xmlNamespace',
           'wsClient', 'xsdEntité', 'wsRéponse', 'xsdAttribut', 'wsRequête', 'xmlSignature',
           'xmlSignatureInformationCléX509', 'xmlSignatureRéférence', 'xmlSignatureTransformation', 'xpathRésultat',
           'wsParamètre', 'wsRetour', 'wsAddressing', 'xmlLecteur', 'wsSecurity']


def code(token):
    base, _, extra = token.partition('/')
    c = int(base) if base[0].isdigit() else 111 | ((TYPEREFS.index(base) + 1) << 16)
    if extra.startswith('u'):
        c |= int(extra[1:]) << 16
    elif extra:
        c |= int(extra, 0)
    return c


# ---- Shared stubs: their addresses in the loaded module ----
symbols = {}
for line in subprocess.run(['nm', MODULE], capture_output=True, text=True, check=True).stdout.splitlines():
    parts = line.split()
    if len(parts) == 3:
        symbols[parts[2]] = int(parts[0], 16)
base = ctypes.cast(lib.CheckVersion, ctypes.c_void_p).value - symbols['CheckVersion']
SHARED = {base + symbols[n]: n for n in ('KLL_XML_NonDisponible', 'KLL_XML_NonDisponibleMethode',
                                          'KLL_XML_NonDisponibleCopie', 'KLL_XML_NonDisponibleLecture',
                                          'KLL_XML_NonDisponibleTableau', 'KLL_XML_NonDisponibleConstructeur',
                                          'KLL_XML_NonDisponibleGlobal')}
missing = []


def stub(addr, form, label):
    """Records a row pointing at a shared stub, which must be the one of its form."""
    check(addr != 0, label + ': null stub')
    if addr in SHARED:
        check(SHARED[addr] == form, '%s: points at %s' % (label, SHARED[addr]))
        missing.append(label)


# ---- Functions and callbacks ----
DEFAULT = 0x00001081C1028000
FLAGS = {43: 0x000010C1C322E204, 53: 0x00001081C1238200, 55: 0x00001081C1238200, 54: 0x00001081C1238201,
         56: 0x00001081C1030200, 57: 0x00001081C1228200}
sig_by_bytes = {}
ft = q(32)
for i in range(57):
    e = mem(ft + 48 * i, 48)
    number, z1, z2, z3, flags, pos, mod, nsyn, z4, parr = struct.unpack('<IIQQQHBBIQ', e)
    fname = names[number][1]
    row = rows['fonctions'][i]
    check(number == i + 1 and (z1, z2, z3, z4) == (0, 0, 0, 0), 'function entry %d' % i)
    check(flags == FLAGS.get(number, DEFAULT), 'flags of %s' % fname)
    check(pos == i and mod == 4, 'position and module of %s' % fname)
    check(fname == row['name'] and nsyn == len(row['syntaxes']), 'syntaxes of %s' % fname)
    for n in range(nsyn):
        handler, zero, psig, word = struct.unpack('<QQQQ', mem(parr + 32 * n, 32))
        w = row['syntaxes'][n]
        form = w[0] if w[0] in ('methode', 'procedure') else 'fonction'
        toks = w[1:] if form == 'procedure' else w[2:] if form == 'methode' else w
        arrow = toks.index('->')
        params = [code(x) for x in toks[:arrow]]
        want_word = (0x100 | len(params)) if form == 'methode' else 0x81 if form == 'procedure' else len(params)
        check(word == want_word and zero == 0, '%s syntax %d: word 0x%X' % (fname, n, word))
        sig = mem(psig, 4 * (len(params) + 1) + 1)
        check(sig == struct.pack('<%dI' % (len(params) + 1), code(toks[arrow + 1]), *params) + b'\0',
              '%s syntax %d: signature' % (fname, n))
        check(sig_by_bytes.setdefault(sig, psig) == psig, '%s syntax %d: signature not shared' % (fname, n))
        if form == 'methode':
            stub(handler, 'KLL_XML_NonDisponibleMethode', 'function %s syntax %d (method of %s)' % (fname, n, w[2]))
        else:
            stub(handler, 'KLL_XML_NonDisponible', 'function %s syntax %d' % (fname, n))
    check(mem(parr + 32 * nsyn, 32) == bytes(32), '%s: syntax array end' % fname)
check(set(sig_by_bytes.values()) and max(sig_by_bytes.values()) - min(sig_by_bytes.values()) < 4096,
      'signatures are not in one block')
ct = q(184)
for i, (number, name) in enumerate([(58, 'SOAPPrepare_CallbackParam'), (59, 'SOAPVersHTTP_CallbackParam')]):
    n0, z1, z2, z3, flags, pos, mod, nsyn, z4, parr = struct.unpack('<IIQQQHBBIQ', mem(ct + 48 * i, 48))
    check((n0, flags, pos, mod, nsyn) == (number, 0, 57, 4, 1) and names[number] == ('B', name), 'callback %d' % number)
    handler, zero, psig, word = struct.unpack('<QQQQ', mem(parr, 32))
    check(handler == 0 and word == 0x80 and mem(psig, 5) == bytes(5), 'callback %d syntax' % number)

# ---- Constants ----
values = [1, 2, 4, 16, 32, 64, 1, 2, 4, 16, -1, 3, 1, 2, 0, 1, 2, 4, 2, 8, 1, 2, 3] + list(range(6, 15)) + \
         [1, 32, 4, 23, 1, 4, 8, 4, 3] + list(range(1, 7)) + list(range(0, 4)) + list(range(0, 8)) + \
         [1, 2, 0, 4, 8, 2, 1] + list(range(4, 14)) + [0, 1]
idents = [586, 584, 620, 618, 612, 590, 610, 588, 589, 611, 609, 592, 613, 617, 591, 593, 594, 615, 614, 616, 595,
          607, 606, 596, 598, 599, 600, 601, 602, 603, 604, 605, 3588, 585, 82, 597, 608, 587, 619, 3605, 3589] + \
         list(range(4390, 4407)) + [4410] + list(range(5116, 5120)) + [5187] + list(range(5478, 5490)) + [5668, 5669]


def const_flags(n):
    if n in (72, 73, 77, 78, 79, 99, 123):
        return 0x8101000110
    if n in (70, 97, 98):
        return 0x8101200010
    return {95: 0x8103200010, 92: 0x8101000011}.get(n, 0x8103202610 if 101 <= n <= 118 else
                                                    0x8101000210 if 124 <= n <= 135 else 0x8101000010)


check(len(values) == 78 and len(idents) == 78, 'constant lists of this test')
kt = q(40)
for i in range(78):
    number, ident, zero, flags, value, word = struct.unpack('<QQQQqQ', mem(kt + 48 * i, 48))
    check((number, ident, zero, flags, value, word) == (60 + i, idents[i], 0, const_flags(60 + i), values[i], 0x804),
          'constant %d' % (60 + i))

# ---- Type references ----
tr = q(80)
for i, name in enumerate(TYPEREFS):
    text = '+:010:30:COM:httpRequête' if name == 'httpRequête' else '+:004:%d:XML:%s' % (CLASSES.index(name), name)
    got = cstr(u64(tr + 8 * i))
    check(got == text.encode('utf-8').decode('latin-1').encode('utf-8'), 'type reference %d: %r' % (i + 1, got))
check(b'\xc3\x83\xc2\xa9' in cstr(u64(tr + 8 * 6)), 'the é of xsdEntité is not doubly encoded')

# ---- Classes: numbering 138-317, members, hashes, identifiers ----
number = 138
gog = {}
hashes = {}
TypeStub = ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_void_p)
GogStub = ctypes.CFUNCTYPE(ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p)
for ci, tname in enumerate(CLASSES):
    row = rows['types'][ci]
    rec = mem(u64(q(88) + 8 * ci), 248)
    f = lambda off: struct.unpack_from('<Q', rec, off)[0]
    check(row['name'] == tname and f(0) == number and names[number] == ('T', tname), 'class %d number' % ci)
    check(cstr(f(24)) == ('+:004:%d:XML:%s' % (ci, tname)).encode('utf-8').decode('latin-1').encode('utf-8'),
          'identifier of ' + tname)
    check(f(32) == row['flags'] and f(40) == 2 and f(80) == 1, 'flags of ' + tname)
    zeros = [8, 16, 64, 88, 96, 120, 128, 152, 160, 168, 176, 208, 216, 224, 240]
    check(all(f(o) == 0 for o in zeros), 'zero words of ' + tname)
    ctor, z, psig, word = struct.unpack('<QQQQ', mem(f(72), 32))
    check(word == 0x200 and mem(psig, 5) == bytes(5), 'constructor syntax of ' + tname)
    stub(ctor, 'KLL_XML_NonDisponibleConstructeur', tname + ' constructor')
    stub(f(48), 'KLL_XML_NonDisponibleCopie', tname + ' copy')
    stub(f(232), 'KLL_XML_NonDisponibleLecture', tname + ' reset')
    # The type stub keeps the description it is given and answers where.
    kept = TypeStub(f(56))(0x5EED0000 + ci)
    check(kept and u64(kept) == 0x5EED0000 + ci, 'type stub of ' + tname)
    check(GogStub(f(200))(None, None) is None, 'global object of ' + tname)
    gog[tname] = f(200)
    stub(f(200), 'KLL_XML_NonDisponibleGlobal', tname + ' global object')
    number += 1
    membres = row['membres']
    meths = [m for m in membres if m[0] == 'methode']
    props = [m for m in membres if m[0] == 'propriete']
    arrays = [m for m in membres if m[0] == 'tableau']
    check((f(104), f(136), f(184)) == (len(meths), len(props), len(arrays)), 'member counts of ' + tname)
    check((f(112) != 0) == bool(meths) and (f(144) != 0) == bool(props) and (f(192) != 0) == bool(arrays),
          'member tables of ' + tname)
    for k, m in enumerate(meths):
        e = mem(u64(f(112) + 8 * k), 64)
        n, word = struct.unpack_from('<Q', e, 0)[0], struct.unpack_from('<I', e, 32)[0]
        fn = (word & 0xFFFF) + 1
        check(n == number and word >> 16 == 4 and names[n] == ('M', m[1]) and names[fn] == ('F', m[1]) and
              e[8:32] == bytes(24) and e[36:] == bytes(28), '%s method %s' % (tname, m[1]))
        number += 1
    for k, p in enumerate(props):
        e = mem(f(144) + 80 * k, 80)
        n, h, z1, z2, flags, typ, z3, g1, g2, setter, direct, acces = struct.unpack('<QIIQQIIQQQQQ', e)
        label = '%s.%s' % (tname, p[1])
        kind, name = names[n]
        want_hash = 0xAD153B41 if (tname, p[1]) == ('wsRequête', 'DelaiReponse') else djb2(name)
        check(n == number and kind == 'O' and name == p[1] and h == want_hash, label + ' number, name, hash')
        hashes[n] = h
        check((z1, z2, z3, flags, typ, acces) == (0, 0, 0, row['flags'], code(p[2]), int(p[3], 0)), label)
        check((g1 != 0) == (p[4] == 'G') and (g2 != 0) == (p[4] == 'GO'), label + ' getter')
        check((setter != 0) == (p[5] == 'S') and (direct != 0) == (p[5] == 'FS'), label + ' setter')
        stub(g1 or g2, 'KLL_XML_NonDisponibleLecture', label + ' get')
        if setter or direct:
            stub(setter or direct, 'KLL_XML_NonDisponibleMethode', label + (' set' if setter else ' direct set'))
        number += 1
    for k, a in enumerate(arrays):
        e = mem(f(192) + 56 * k, 56)
        n, h, z1, z2, flags, typ, z3, pfn, acces = struct.unpack('<QIIQQIIQQ', e)
        label = '%s[%s]' % (tname, a[1])
        check(n == number and names[n] == ('A', a[1]) and h == djb2(a[1]), label + ' number, name, hash')
        check((z1, z2, z3, flags, typ, acces) == (0, 0, 0, row['flags'], code(a[2]), int(a[3], 0)), label)
        stub(pfn, 'KLL_XML_NonDisponibleTableau', label + ' array')
        number += 1
check(number == 318, 'types and members end at %d' % (number - 1))
check(len({v for k, v in gog.items() if k != 'wsClient'}) == 1 and gog['wsClient'] not in
      {v for k, v in gog.items() if k != 'wsClient'}, 'global-object stubs')
# Figures the interface states outright.
check(names[201] == ('T', 'xmlDocument') and [names[n][0] for n in range(202, 210)] == list('MMMMOOAA') and
      names[210] == ('T', 'xmlNoeud'), 'numbering of xmlDocument')
check(hashes.get(219) == 0x1B0D266E and names[219] == ('O', 'Occurrence'), 'hash of xmlNoeud.Occurrence')
check(hashes.get(268) == 0xAD153B41, 'hash of the wsRequête time-out')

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
