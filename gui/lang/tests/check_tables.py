#!/usr/bin/python3
"""Reads the GUI module's descriptor and language tables back from the loaded
module, byte by byte at their fixed offsets, and checks them against the
figures of the module's interface written out here: the counts of every
table, the descriptor's fixed values and the telling rows (alias rows, shared
and null syntax arrays, numbering gaps, string constants, the property access
matrix, control types and their methods, doubly encoded type references). A
rebound handler is called through its syntax entry.

Usage: check_tables.py <kv250obj64.so> <gui/lang folder>

The figures are not read from the data files: those are checked only for the
built stubs (each syntax listed in disponibles.txt has its own handler, every
other calling syntax the shared "not available" one).
"""
import ctypes
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from klldesc import check, cstr, descriptor, failures, i64, load, mem, u8, u16, u32, u64, wstr  # noqa: E402

MODULE, DONNEES = sys.argv[1], sys.argv[2]
info = load(MODULE).InfoComposante


# ---- Descriptor ----
q, i32 = descriptor(info)
check(q(0) == 200, 'descriptor size')
check(q(8) == 0, 'the link field holds %#x, not null (first descriptor of the module)' % q(8))
for off, want in [(120, 1), (124, 2), (128, 4504), (132, 1), (136, 817), (140, 1081), (144, 28), (148, 382),
                  (152, 134), (156, 134), (160, 18), (164, 1), (172, 0), (176, 16), (180, 0), (192, 28)]:
    check(i32(off) == want, 'descriptor offset %d: %d, expected %d' % (off, i32(off), want))
check(q(104) == 0, 'reserved word')
for off in (16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 112, 184):
    check(q(off) != 0, 'descriptor offset %d is null' % off)
for t, want in [(0, 16), (1, 1), (2, 4504), (3, 1), (22, 817), (14, 1081), (16, 28), (24, 382), (26, 134),
                (20, 18), (18, 1), (32, 2), (21, q(32)), (13, q(40)), (15, q(48)), (23, q(56)), (5, q(64)),
                (25, q(72)), (19, q(80)), (28, q(96)), (29, i32(168))]:
    check(info(t, 0) == want, 'InfoComposante(%d) = %d, expected %d' % (t, info(t, 0), want))
# The class table: one record, the input-mask type, and its five procedure members
CLS = u64(q(88))
check(CLS != 0, 'class table entry 0 is null')
if CLS:
    check(u32(CLS) == 2366, 'class number %d' % u32(CLS))
    check(cstr(u64(CLS + 24)) == b'+:001:5:OBJ:MasqueDeSaisie', 'class type reference')
    check(u64(CLS + 32) == 0x808469204298 and u32(CLS + 40) == 2, 'class attribute mask and word 2')
    check(all(u64(CLS + off) != 0 for off in (48, 56, 72, 144, 200, 232)), 'class glue addresses')
    check(u32(CLS + 80) == 1, 'constructor count')
    check(u32(u64(CLS + 72) + 24) == 2, 'constructor syntax word')
    check(u32(CLS + 136) == 5 and u32(CLS + 104) == 0 and u32(CLS + 184) == 0, 'member counts')
    PROPS = u64(CLS + 144)
    for i, (num, ident) in enumerate([(2367, 0x2B09F3C4), (2368, 0x0B7DE4CB), (2369, 0x0C802F83),
                                      (2370, 0x0B52FCE9), (2371, 0x2C0C3E7C)]):
        a = PROPS + 80 * i
        check(u32(a) == num and u32(a + 8) == ident and u64(a + 24) == 0x808469204298 and u64(a + 32) == 0x8D,
              'member %d: first record' % num)
        check(u64(a + 40) != 0 and u64(a + 48) == 0 and u64(a + 56) != 0 and u64(a + 64) == 0 and u32(a + 72) == 2,
              'member %d: second record' % num)
# Help and description texts: three empty wide strings, then null.
for off in (16, 24):
    texts = q(off)
    check([wstr(u64(texts + 8 * i)) for i in range(3)] == ['', '', ''] and u64(texts + 24) == 0,
          'texts at descriptor offset %d' % off)

# ---- Functions: 48-byte rows, 32-byte syntax entries ----
FN = q(32)
rows = []
for r in range(817):
    a = FN + 48 * r
    rows.append({'num': u32(a), 'flags': u64(a + 24), 'index': u16(a + 32), 'one': u8(a + 34),
                 'count': u8(a + 35), 'syn': u64(a + 40)})
by_num = {row['num']: i for i, row in enumerate(rows)}
check(all(rows[i]['num'] == i + 1 for i in range(791)), 'rows 0 to 790 are numbers 1 to 791')
want_tail = [796, 805] + list(range(819, 831)) + [832] + list(range(834, 839)) + [840, 841, 842, 844, 845, 846]
check([row['num'] for row in rows[791:]] == want_tail, 'numbers of the last 26 rows')
check(rows[791]['num'] == 796, 'row 791 is number 796')
check(all(row['one'] == 1 for row in rows), 'packed word: 1 in bits 16 to 23')
for bit in (17, 24, 30, 31, 32):
    check(all(row['flags'] >> bit & 1 for row in rows), 'bit %d on every row' % bit)

syntaxes = 0
handlers = 0
dist = {}
for row in rows:
    syntaxes += row['count']
    dist[row['count']] = dist.get(row['count'], 0) + 1
    for k in range(row['count']):
        if u64(row['syn'] + 32 * k):
            handlers += 1
check(syntaxes == 1756, '%d syntaxes, expected 1756' % syntaxes)
check(handlers == 733, '%d syntaxes with a handler, expected 733' % handlers)
check(dist == {1: 371, 2: 237, 3: 98, 4: 66, 5: 16, 6: 14, 7: 5, 8: 1, 9: 1, 10: 4, 19: 2, 29: 1, 30: 1},
      'syntax counts per function: %s' % sorted(dist.items()))


def syntax(num, k):
    a = rows[by_num[num]]['syn'] + 32 * k
    return {'handler': u64(a), 'attr': u64(a + 8), 'sig': u64(a + 16), 'word': u32(a + 24)}


def signature(num, k):
    """Result and parameter codes, read byte-wise (a signature may start at any address)."""
    s = syntax(num, k)
    n = s['word'] & 0x7F
    return [struct.unpack('<I', mem(s['sig'] + 4 * i, 4))[0] for i in range(n + 1)]


# Message (14): three syntaxes, no handler.
msg = rows[by_num[14]]
check(msg['count'] == 3 and all(syntax(14, k)['handler'] == 0 for k in range(3)), 'Message: three null syntaxes')
# Alias rows share the earlier row's array and name index, with bit 23; the
# other rows sharing an array keep their own name index.
ALIAS = {299: 293, 300: 292, 368: 232, 454: 225, 470: 180, 471: 120, 472: 29, 473: 116, 474: 204, 475: 126}
for num, src in ALIAS.items():
    a, b = rows[by_num[num]], rows[by_num[src]]
    check(a['syn'] == b['syn'] and a['index'] == by_num[src] and a['count'] == b['count'] and a['flags'] >> 23 & 1,
          'alias row %d of %d' % (num, src))
check(sum(1 for row in rows if row['flags'] >> 23 & 1) == 10, 'bit 23 on exactly the ten alias rows')
for num, src in [(570, 12), (455, 411), (707, 624), (468, 316)]:
    a, b = rows[by_num[num]], rows[by_num[src]]
    check(a['syn'] == b['syn'] and a['index'] == by_num[num], 'row %d shares the array of %d' % (num, src))
check(sum(1 for i, row in enumerate(rows) if row['index'] != i) == 10, 'name index = row except the alias rows')
# TableEnroule (319): no handler for syntax 3 only.
check([syntax(319, k)['handler'] != 0 for k in range(4)] == [True, True, True, False], 'TableEnroule handlers')
# Signatures as the stubs read them.
check(signature(8, 1) == [0, 0x2D, 0x08], 'TableSupprime syntax 1 signature %s' % signature(8, 1))
check(signature(265, 1) == [8, 0x82, 0x70], 'Dialogue syntax 1 signature')
check(signature(822, 0) == [0xB006F, 0x807A], 'MasqueNumeroDeTelephone syntax 0 signature')
check(syntax(3, 2)['word'] == 0x82, 'Ferme syntax 2: two parameters and a variable list')
check(all(syntax(1, 0)['attr'] >> 46 & 1 for _ in [0]), 'Info: syntax bit 46')
check(syntax(2, 0)['attr'] == 0, 'Ouvre: syntax attribute zero')
check(sum(1 for row in rows for k in range(row['count'])
          if (u64(row['syn'] + 32 * k + 16) & 3)) > 0, 'no signature starts at an unaligned address (they are read byte-wise)')

# Rebound stubs: dLigne_Rebond (101) to module 61, function 9, through the
# syntax entry; the handler answers 1 and leaves the arguments.
STUB = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p)


class Appel(ctypes.Structure):
    _fields_ = [('vm', ctypes.c_void_p), ('module', ctypes.c_uint32), ('index', ctypes.c_uint32),
                ('valeur', ctypes.c_uint32), ('slot', ctypes.c_uint32), ('extra', ctypes.c_void_p)]


for num, k, module, index in [(101, 2, 61, 9), (595, 0, 70, 93), (151, 6, 61, 25)]:
    appel = Appel(None, 0, 0, 0, 5, None)
    h = syntax(num, k)['handler']
    check(h != 0, 'rebound %d has no handler' % num)
    if h:
        r = STUB(h)(ctypes.addressof(appel), None, None)
        check(r == 1 and appel.module == module and appel.index == index and appel.slot == 5,
              'rebound %d/%d: answer %d, target %d/%d' % (num, k, r, appel.module, appel.index))

# Built stubs: a syntax listed in disponibles.txt has its own handler; every
# other calling syntax shares the "not available" one.
built = set()
for raw in open(os.path.join(DONNEES, 'disponibles.txt'), encoding='utf-8'):
    line = raw.split('#', 1)[0].strip()
    if line:
        built.add(line)
shared = {}
for row in rows:
    for k in range(row['count']):
        h = u64(row['syn'] + 32 * k)
        shared[h] = shared.get(h, 0) + 1
not_available = max(n for h, n in shared.items() if h)
# 733 handlers: 97 rebound entries, the rest calling syntaxes (shared arrays count once per row).
if built:
    check(not_available <= 636 - len(built), 'built stubs: %d entries still not available' % not_available)
else:
    check(not_available == 636, '%d entries on the "not available" stub, expected 636' % not_available)

# ---- Callbacks ----
CB = q(184)
names_cb = [792, 793, 794, 795, 797, 798, 799, 800, 801, 802, 803, 804, 806, 807, 808, 809, 810, 811, 812, 813, 814,
            815, 816, 817, 818, 833, 839, 843]
for r, num in enumerate(names_cb):
    a = CB + 48 * r
    below = sum(1 for row in rows if row['num'] < num)
    check(u32(a) == num and u64(a + 24) == 0 and u16(a + 32) == below and u8(a + 34) == 1 and u8(a + 35) == 1,
          'callback row %d' % r)
    check(u64(u64(a + 40)) == 0, 'callback %d has a handler' % num)
s = u64(CB + 48 * 2 + 40)
check(struct.unpack('<II', mem(u64(s + 16), 8)) == (1, 0x4006F) and u32(s + 24) == 1, 'CarteSuitDeplacement_Cb')

# ---- Constants: 48-byte rows ----
CT = q(40)
consts = {}
for r in range(1081):
    a = CT + 48 * r
    consts[u32(a)] = (u64(a + 8), u64(a + 32), u32(a + 40))
check(sorted(consts) == list(range(847, 1928)), 'constant numbers')
check(len({v[0] for v in consts.values()}) == 1081, 'constant identifiers distinct')


def text_constant(num):
    ident, value, word = consts[num]
    return wstr(value) if word >> 8 & 0xFF == 0x7A else None


for num, want in [(848, 'P'), (850, 'I'), (1063, 'Reset'), (995, '\x01'), (1141, 'Défilement'), (1814, ''),
                  (1648, '@3'), (1550, 'MoneySystemMask$')]:
    check(text_constant(num) == want, 'constant %d: %r' % (num, text_constant(num)))
check(sum(1 for v in consts.values() if v[2] >> 8 == 0x7A) == 64, '64 string constants')
check(all(v[2] & 0xFF == 1 for v in consts.values()), 'kind byte 1')
check(consts[1247][1:] == (1, 0x101) and consts[1248][1:] == (0, 0x101), 'boolean constants')
check(consts[933][1] == 0 and consts[1805][1] == 0, 'constants 933 and 1805 are 0')
check(struct.unpack('<q', struct.pack('<Q', consts[1334][1]))[0] == -3, 'constant 1334 is -3')

# ---- Variables: 40-byte rows ----
VA = q(48)
for r in range(28):
    a = VA + 40 * r
    check(u32(a) == 1928 + r and u16(a + 32) == r and u8(a + 34) == 1, 'variable row %d' % r)
check(u8(VA + 40 * 14 + 35) == 0x1F and u64(VA + 40 * 14 + 24) == 0x13200218, 'variable 1942')
check(u8(VA + 40 * 0 + 35) == 0x01 and u64(VA + 24) == 0x11200018, 'variable 1928')

# ---- Properties: 40-byte rows ----
PR = q(56)
props = []
for r in range(382):
    a = PR + 40 * r
    props.append((u32(a), u32(a + 32), u16(a + 36), u16(a + 38)))
check([p[0] for p in props] == list(range(1956, 2338)), 'property numbers')
check(props[0][1] == 0x79 and props[254][1] == 0x1F and props[380][1] == 0x97, 'property types')
swapped = {110: 169, 169: 110, 216: 217, 217: 216}
check(all(p[2] == swapped.get(r, r) and p[3] == 1 for r, p in enumerate(props)), 'property name indexes')

# ---- Access matrix: 382 x 134 bytes, property-major ----
AC = q(64)
matrix = mem(AC, 382 * 134)
cell = lambda p, t: matrix[p * 134 + t]
check(cell(0, 0) == 0 and cell(0, 1) == 7, 'Nom: cells of types 0 and 1')
check(cell(254, 0) == 12 and cell(263, 0) == 4, 'Traitement and row 263 on the application object')
check(all(cell(p, 0) == 0 for p in range(382) if p not in (254, 263)), 'other cells of the application object')
check(all(cell(p, t) == 0 for p in range(382) for t in (121, 122)), 'free types 121 and 122')
check(all(b <= 15 for b in matrix), 'only the low four bits')

# ---- Control types and methods ----
CH = q(72)
methods = 0
number = 2372
for t in range(134):
    rec = u64(CH + 8 * t)
    check(rec != 0, 'control type %d has no record' % t)
    elem, count, table = u32(rec), u32(rec + 8), u64(rec + 16)
    check((count == 0) == (table == 0), 'control type %d: count and table' % t)
    recs = []
    for m in range(count):
        mr = u64(table + 8 * m)
        recs.append((u32(mr), u16(mr + 32), u16(mr + 34)))
        check(u32(mr) == number, 'method number %d' % number)
        number += 1
    methods += count
    if t == 0:
        check(elem == 0 and count == 0, 'the application object has no element and no method')
    if t == 7:
        check(elem == 0x34032D, 'list box elements')
    if t == 76:
        check(elem == 0x12006F, 'agenda elements')
    if t == 9:
        check(count == 62 and recs[0] == (2502, by_num[709], 1) and recs[-1][0] == 2563, 'table control methods')
        check(sum(1 for r in recs if r[2] == 21) == 1, 'one table method of module 21')
    if t == 33:
        check(count == 111 and all(r[2] == 6 for r in recs), 'chart control methods')
    if t in (44, 45, 46, 60, 121):
        check(count == 0, 'free type %d' % t)
check(methods == 725, '%d methods, expected 725' % methods)

# ---- Type references ----
TR = q(80)
refs = [ctypes.string_at(u64(TR + 8 * i)) for i in range(18)]
check(refs[2] == b'+:001:2:OBJ:OrgaEl\xc3\x83\xc2\xa9ment', 'type reference 3: %r' % refs[2])
check(refs[3] == b'+:010:13:COM:g\xc3\x83\xc2\xa9oPosition' and refs[4] == refs[3], 'type references 4 and 5')
check(refs[0] == refs[1] == b'+:070:0:MODEL:RendezVous', 'type references 1 and 2')
check(refs[10] == b'+:001:5:OBJ:MasqueDeSaisie' and refs[17] == b'+:001:0:OBJ:agRendezVous', 'type references 11, 18')

# ---- Names block ----
size = i32(168)
block = mem(q(96), size)
check(size > 0 and block.endswith(b'\0'), 'names block does not end with its last entry')
entries = block[:-1].split(b'\0')
check(b'F14:Message' in entries and b'F796:ToastAffichePopup' in entries and b'B839:OuiNonAsynchrone_Cb' in entries,
      'function and callback names')
check(b'P1956:Nom' in entries and b'C848:taCourant' in entries, 'property and constant names')

if failures:
    print('%d failures:' % len(failures))
    for f in failures:
        print('  ' + f)
    sys.exit(1)
print('descriptor and tables of module 1 read back: 817 functions, 1756 syntaxes, 28 callbacks, 1081 constants, '
      '28 variables, 382 properties, 134 control types, 725 methods, 18 type references')
