#!/usr/bin/python3
"""Reads the replication module's descriptor and language tables back from
the loaded module, byte by byte at their fixed offsets, and checks them
against the module's interface written out here independently of the data
file the tables are generated from: descriptor fields, the 20 functions with
their flags, syntax words and signatures, the 3 callback descriptions, the
33 constants, the 8 variables and the names block.

Usage: check_tables.py <kv250rpl64.so> <tables.txt> <nondisponibles.txt>

nondisponibles.txt lists the syntaxes that point at the shared "not
available" stub; the test fails when the module's list differs from it.
tables.txt is read only for the names the names block must carry.
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from klldesc import check, descriptor, failures, load, mem, u32, u64, wstr  # noqa: E402

MODULE, TABLES, EXPECTED_MISSING = sys.argv[1], sys.argv[2], sys.argv[3]
lib = load(MODULE)
info = lib.InfoComposante

F_DEF = 0x1081C1038000
F_AUC = 0x9081C323A600
# (number, name, flags, [syntaxes: (result, [params], word)], handled)
FONCTIONS = [
    (1, 'HCreeReplicaMaitre', F_DEF, [(0x01, []), (0x01, [0x7F])], True),
    (2, 'HCreeReplicaAbonne', F_DEF, [(0x08, [0x7F, 0x7F]), (0x08, [0x7F, 0x7F, 0x807F]),
                                      (0x08, [0x7F, 0x7F, 0x807F, 0x08]), (0x08, [0x7F, 0x7F, 0x807F, 0x08, 0x7A]),
                                      (0x08, [0x7F, 0x7F, 0x807F, 0x08, 0x7A, 0x01])], True),
    (3, 'HSynchroniseReplica', F_DEF, [(0x01, [0x7F, 0x7F, 0x08]), (0x01, [0x7F, 0x7F, 0x08, 0x20043]),
                                       (0x01, [0x7F, 0x7F, 0x08, 0x08])], True),
    (4, 'HCreeReplicaTransportable', F_DEF, [(0x01, [0x7F, 0x807F, 0x7F]), (0x01, [0x7F, 0x807F, 0x7F, 0x10043])],
     True),
    (5, 'HGereReplication', F_DEF, [(0x08, [0x08])], True),
    (6, 'HInfoReplica', F_AUC, [(0x1F, [0x7F, 0x08]), (0x1F, [0x7F, 0x08, 0x807F])], False),
    (7, 'HChangeRepRpl', F_AUC, [(0x01, [0x7F])], False),
    (8, 'HInitAbonne', F_AUC, [(0x01, [0x2F, 0x7F])], False),
    (9, 'hCopieFicReplica', 0x9081C323A619, [(0x01, [0x7F, 0x7F]), (0x01, [0x7F, 0x7F, 0x7A]),
                                             (0x01, [0x7F, 0x7F, 0x7A, 0x7F])], False),
    (10, 'HRplProcedureFiltre', F_DEF, [(0x01, [0x2F, 0x3008D])], True),
    (11, 'HRplDeclareLiaison', F_DEF, [(0x01, [0x2F, 0x31, 0x2F, 0x31])], True),
    (12, 'HRplPasse', F_DEF, [(0x00, []), (0x00, [0x7A])], True),
    (13, 'HRecreeReplicaAbonne', F_DEF, [(0x08, [0x7F, 0x7F, 0x807F]), (0x08, [0x7F, 0x7F, 0x807F, 0x01])], True),
    (14, 'ReplicOuvre', F_DEF, [(0x01, [0x7F]), (0x01, [0x7F, 0x7F]), (0x01, [0x7F, 0x7F, 0x7A, 0x7A, 0x7A])], True),
    (15, 'ReplicInitialise', F_DEF, [(0x01, [0x7F])], True),
    (16, 'ReplicSynchronise', F_DEF, [(0x01, [0x7F]), (0x01, [0x7A, 0x08])], True),
    (17, 'ReplicInfo', F_DEF, [(0x1F, [0x7F, 0x08])], True),
    (18, 'HRplGestionFichier', F_DEF, [(0x00, [0x2F, 0x08]), (0x00, [0x2F, 0x08, 0x08])], True),
    (19, 'HRplGestionRubrique', F_DEF, [(0x00, [0x2F, 0x31, 0x08])], True),
    (20, 'ReplicSupprimeAbonnement', F_DEF, [(0x01, [0x7F])], True),
]
CF = 0x0000008101000010
CG = 0x0000808103200210
CONSTANTES = [(24, 2970, 1, CF), (25, 2969, 2, CF), (26, 2947, 3, CF), (27, 2955, 0, CF), (28, 2956, 16, CF),
              (29, 2957, 21, CF), (30, 2959, 1, CF), (31, 2946, 2, CF), (32, 2962, 3, CF), (33, 2952, 1, CG),
              (34, 2950, 2, CG), (35, 2945, 3, CG), (36, 2953, 4, CG), (37, 2951, 5, CG), (38, 2958, 6, CG),
              (39, 2949, 3, CF), (40, 2961, 0, CF), (41, 2948, 2, CF), (42, 2960, 7, CG), (43, 2967, 1, CG),
              (44, 2966, 2, 0x0000808103000010), (45, 2965, 0, CF), (46, 2968, 2, CF), (47, 2941, 1, CF),
              (48, 2942, 2, CF), (49, 2940, 3, CF), (50, 2939, 4, CF), (51, 487, 2, CF), (52, 486, 4, CF),
              (53, 2954, 0, CF), (54, 2964, 0, CF), (55, 2963, 1, CF), (56, 4679, 8, CF)]
VARIABLES = [(57, 1, 0x7A), (58, 2, 0x08), (59, 3, 0x08), (60, 4, 0x08), (61, 5, 0x7A), (62, 6, 0x7A),
             (63, 7, 0x08), (64, 8, 0x08)]

# ---- Descriptor ----
q, i32 = descriptor(info)
check(q(0) == 200, 'descriptor size')
for off, want in [(120, 18), (124, 2), (128, 1), (132, 1), (136, 20), (140, 33), (144, 8), (148, 0), (152, 0),
                  (156, 0), (160, 0), (164, 0), (172, 0), (176, 16), (180, 0), (192, 3), (196, 0)]:
    check(i32(off) == want, 'descriptor offset %d: %d, expected %d' % (off, i32(off), want))
for off in (56, 64, 72, 80, 88, 104):
    check(q(off) == 0, 'descriptor offset %d is not null' % off)
check(q(112) != 0, 'no factory in the descriptor')
check(q(184) != 0, 'no callback table in the descriptor')
for t, want in [(0, 16), (1, 18), (2, 1), (3, 1), (5, 0), (6, 0), (13, q(40)), (14, 33), (15, q(48)), (16, 8),
                (17, 0), (18, 0), (19, 0), (20, 0), (21, q(32)), (22, 20), (23, 0), (24, 0), (25, 0), (26, 0),
                (28, q(96)), (29, i32(168)), (32, 2), (7, 0), (30, 0), (34, 0), (200, 0)]:
    check(info(t, 0) == want, 'InfoComposante(%d): %d, expected %d' % (t, info(t, 0), want))
check(info(33, 0) != 0, 'InfoComposante(33) is not the descriptor')
for t in (4, 27):
    for i in range(3):
        check(info(t, i) != 0 and wstr(info(t, i)) == '', 'InfoComposante(%d, %d): an empty text' % (t, i))
    check(info(t, 3) == 0, 'InfoComposante(%d, 3): the end of the texts' % t)


def signature(addr, n):
    """n + 1 codes of 32 bits, then the zero byte."""
    raw = mem(addr, 4 * (n + 1) + 1)
    check(raw[-1] == 0, 'a signature does not end with a zero byte')
    return list(struct.unpack('<%dI' % (n + 1), raw[:-1]))


# ---- Functions ----
ft = q(32)
handlers = {}
for i, (num, name, flags, syntaxes, handled) in enumerate(FONCTIONS):
    e = ft + 48 * i
    check(u64(e) == num and u64(e + 8) == 0 and u64(e + 16) == 0, 'function %d: number and zero words' % num)
    check(u64(e + 24) == flags, 'function %d: flags 0x%X' % (num, u64(e + 24)))
    word = u32(e + 32)
    check(word == (len(syntaxes) << 24) | (18 << 16) | i, 'function %d: syntax word 0x%X' % (num, word))
    check(u32(e + 36) == 0, 'function %d: zero word' % num)
    arr = u64(e + 40)
    for k, (res, params) in enumerate(syntaxes):
        s = arr + 32 * k
        h = u64(s)
        check(u64(s + 8) == 0, '%s syntax %d: zero word' % (name, k))
        nw = u64(s + 24)
        want_word = len(params) | (0x80 if name == 'ReplicInitialise' else 0)
        check(nw == want_word, '%s syntax %d: parameter word 0x%X' % (name, k, nw))
        check(signature(u64(s + 16), len(params)) == [res] + params, '%s syntax %d: signature' % (name, k))
        if handled:
            check(h != 0, '%s syntax %d has no handler' % (name, k))
            handlers['KLL_%s_%d' % (name, k)] = h
        else:
            check(h == 0, '%s syntax %d has a handler' % (name, k))

# The shared "not available" stub is the address several rows point at;
# with a single row left on it, that row's address (no built row may share
# it; replication.loaded checks the error it raises). With every row built,
# no two rows share an address and none is missing.
counts = {}
for h in handlers.values():
    counts[h] = counts.get(h, 0) + 1
expected = sorted(l.split('#', 1)[0].strip() for l in open(EXPECTED_MISSING, encoding='utf-8')
                  if l.split('#', 1)[0].strip())
stub = max(counts, key=counts.get)
if counts[stub] == 1 and len(expected) == 1 and expected[0] in handlers:
    stub = handlers[expected[0]]
missing = sorted(n for n, h in handlers.items() if h == stub)
if counts[stub] == 1 and not expected:
    missing = []
check(missing == expected, 'not available: %s\n  expected: %s' % (missing, expected))
# Every syntax of the sixteen functions with handlers: 30.
check(len(handlers) == 30, '%d syntaxes with a handler, expected 30' % len(handlers))
built = [n for n, h in handlers.items() if h != stub]
check(len(set(handlers[n] for n in built)) == len(built), 'two built stubs share an address')

# ---- Callback descriptions ----
cb = q(184)
for i, num in enumerate((21, 22, 23)):
    e = cb + 48 * i
    check(u64(e) == num and u64(e + 8) == 0 and u64(e + 16) == 0 and u64(e + 24) == 0,
          'callback %d: number, zero words and flags' % num)
    check(u32(e + 32) == 0x01120014 and u32(e + 36) == 0, 'callback %d: syntax word 0x%X' % (num, u32(e + 32)))
    s = u64(e + 40)
    check(u64(s) == 0 and u64(s + 24) == 0, 'callback %d: the syntax has a handler or parameters' % num)
    check(signature(u64(s + 16), 0) == [0x01], 'callback %d: signature' % num)

# ---- Constants ----
ct = q(40)
for i, (num, ident, val, flags) in enumerate(CONSTANTES):
    e = ct + 48 * i
    check(u64(e) == num and u64(e + 8) == ident and u64(e + 16) == 0, 'constant %d: numbers' % num)
    check(u64(e + 24) == flags, 'constant %d: flags 0x%X' % (num, u64(e + 24)))
    check(u64(e + 32) == val, 'constant %d: value %d' % (num, u64(e + 32)))
    check(u32(e + 40) == 0x0812 and u32(e + 44) == 0, 'constant %d: kind word 0x%X' % (num, u32(e + 40)))

# ---- Variables ----
vt = q(48)
for i, (num, index, typ) in enumerate(VARIABLES):
    e = vt + 40 * i
    check(u64(e) == num and u64(e + 8) == 0 and u64(e + 16) == 0, 'variable %d: number and zero words' % num)
    check(u32(e + 24) == 0x11000010 and u32(e + 28) == 0, 'variable %d: flags' % num)
    raw = mem(e + 32, 4)
    check(struct.unpack('<H', raw[:2])[0] == index and raw[2] == 18 and raw[3] == typ,
          'variable %d: index, module, type %r' % (num, raw))

# ---- Names block ----
size = i32(168)
block = mem(q(96), size)
check(size > 0 and block.endswith(b'\0'), 'names block does not end with its last entry')
names = {}
for entry in block[:-1].split(b'\0'):
    text = entry.decode('utf-8')
    number, name = text[1:].split(':', 1)
    names[int(number)] = (text[0], name)
check(sorted(names) == list(range(1, 65)), 'elements are not numbered 1 to 64')
check(''.join(names[n][0] for n in range(1, 65)) == 'F' * 20 + 'B' * 3 + 'C' * 33 + 'V' * 8, 'element kinds')
for num, name, _, _, _ in FONCTIONS:
    check(names[num][1] == name, 'name of function %d: %s' % (num, names[num][1]))
for num, name in [(21, 'HCreeReplicaTransportable_Cb'), (22, 'HSynchroniseReplica_Cb'),
                  (23, 'HRplProcedureFiltre_Cb')]:
    check(names[num][1] == name, 'name of callback %d: %s' % (num, names[num][1]))
rows = {}
for line in open(TABLES, encoding='utf-8'):
    w = line.split()
    if w and w[0] in ('constante', 'variable'):
        rows[int(w[1])] = w[2]
for n, name in rows.items():
    check(names[n][1] == name, 'name of element %d: %s, the data file says %s' % (n, names[n][1], name))

if failures:
    print('\n'.join(failures))
    sys.exit(1)
print('replication tables: 20 functions (%d built stubs, %d not available), 3 callbacks, 33 constants, '
      '8 variables, names block of %d bytes' % (len(built), len(missing), size))
