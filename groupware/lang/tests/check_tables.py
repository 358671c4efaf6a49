#!/usr/bin/python3
"""Reads the groupware module's descriptor and language tables back from the
loaded module, byte by byte at their fixed offsets, and checks them against
the module's language written out here independently of the data file the
tables are generated from: the descriptor's counts, the 44 functions (flags,
the word of syntax count, module and index, each syntax's handler, second
word, signature and count word), the callback, the 47 constants, the five
type references in their doubly encoded form, the two classes and their 14
properties (name keys recomputed here) and the names block.

Usage: check_tables.py <kv250gpu64.so> <nondisponibles.txt>

nondisponibles.txt lists the syntaxes that point at the shared "not
available" stub; the test fails when the module's list differs from it.
"""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from klldesc import check, cstr, descriptor, failures, load, mem, u32, u64  # noqa: E402

MODULE, EXPECTED_MISSING = sys.argv[1], sys.argv[2]
lib = load(MODULE)
info = lib.InfoComposante

# (number, name, flags, syntaxes or the number whose array it shares)
# Syntaxes as the language writes them: parameter codes -> result, '*' bit
# 15, '/n' the sub-index; '-' first: no handler; 'mot=' the second word.
FONCTIONS = [
    (1, 'gpwLogin', 0x8081c3238280, ['122* 122* -> 8', '122* 122* 127 -> 8', '122* 122* 127 127 -> 8',
                                     '122 122 1 -> 8', '122 -> 8']),
    (2, 'gpwRecupInfoUtilisateur', 0x8081c1228280, ['8 -> 31']),
    (3, 'gpwInitAnalyse', 0x8081c3228280, ['-> 1']),
    (4, 'gpwOuvre', 0x80c1c122e280, ['-> 8', '127* -> 8', '127* 127* -> 8', '141/1 -> 8 mot=1052', '141/1 8 -> 8']),
    (5, 'EnumereSousElement', 0x8081c3228200, ['122 -> 121', '122 8 -> 121']),
    (6, 'gpwOuvreConnexion', 0x8081c3228280,
     ['69 -> 1', '69 122 122 122 122 -> 1', '69 122 122 122 122 8 -> 1', '69 122 122 122 122 8 122 -> 1',
      '69 122 122 122 122 8 122 8 -> 1', '69 122 122 122 122 122 -> 1', '69 122 122 122 122 122 8 -> 1',
      '69 122 122 122 122 122 8 122 -> 1', '69 122 122 122 122 122 8 122 8 -> 1', '69 122 -> 1', '69 122 8 -> 1']),
    (7, 'gpwRecupInfoFichier', 0x8081c3228280, ['8 -> 121']),
    (8, 'gpwOuvreConfiguration', 0x8081c322c280, ['-> 1']),
    (9, 'VerrouAppliDelai', 0x8081c3228618, ['- 132/22 -> 0', '- -> 132/22']),
    (10, 'ValideMotDePasse', 0x8081c3228200, ['122 -> 1', '122 8 -> 1']),
    (11, 'VerrouAppliMotDePasse', 0x8081c3228618, ['- 122 -> 0']),
    (12, 'VerrouAppliBloque', 0x8081c3228618, ['- -> 0']),
    (13, 'VerrouAppliDebloque', 0x8081c3228618, ['- -> 0']),
    (14, 'gpwOuvreSessionLDAP', 0x8081c322a680, ['122 -> 0', '122 8* -> 0', '122 8* 8* -> 0', '122 8* 8* 1 -> 0',
                                                 '122 8* 8* 1 122 -> 0', '122 8* 8* 1 122 8 -> 0']),
    (15, 'gpwEnModeLDAP', 0x8081c3228280, ['-> 1']),
    (16, 'gpwImportUtilisateursLDAP', 0x8081c3228280, ['-> 1']),
    (17, 'gpwRecupInfoLDAP', 0x8081c3228280, ['8 -> 31']),
    (18, 'gpwEnumereChamp', 0x8081c3228200, ['122 8 -> 130']),
    (19, 'gpwMode', 0x8081c3228280, ['-> 8']),
    (20, 'gpwRecupDroits', 0x8081c3228280, ['122 -> 8', '122 122 -> 8', '122 122 122 -> 8', '122 122 122 1 -> 8']),
    (21, 'gpwOuvreSite', 0x8081c322e204, ['-> 1']),
    (22, 'gpwRechercheUtilisateur', 0x8081c3228280, ['121 -> 111/1']),
    (23, 'gpwAjouteUtilisateur', 0x8081c1228280, ['111/1 -> 8']),
    (24, 'gpwModifieUtilisateur', 0x8081c3228280, ['111/1 -> 1']),
    (25, 'gpwActiveUtilisateur', 0x8081c322a204, ['121 -> 8']),
    (26, 'gpwMotPasseOublie', 0x8081c322a204, ['121 -> 8']),
    (27, 'gpwDeconnecteUtilisateur', 0x8081c1238200, ['-> 0']),
    (28, None, 0x8081c3228280, 1),
    (29, 'gpwVerifieUtilisateur', 0x8081c322a204, ['121 121 -> 8']),
    (30, 'gpwMotsDePasseCryptes', 0x8081c3228280, ['8 -> 1', '-> 1']),
    (31, 'gpwCrypteMotDePasse', 0x8081c3228280, ['121 -> 28']),
    (32, 'gpwVerifieMotDePasse', 0x8081c3228280, ['121 121 -> 1', '121 121 28 -> 1']),
    (33, 'gpwSuperviseur', 0x8081c3238200, ['-> 121']),
    (34, 'gpwDefaut', 0x8081c3238200, ['-> 121']),
    (35, 'gpwAucun', 0x8081c3238200, ['-> 121']),
    (36, 'gpwVisiteur', 0x8081c3238200, ['-> 121']),
    (37, 'gpwUtilisateursEnregistres', 0x8081c3238200, ['-> 121']),
    (38, 'gpwAjouteAuthLogin', 0x8081c322a280, ['133/2 8 -> 0', '133/2 131 -> 0', '133/3 8 -> 0',
                                                '133/2 131 127 -> 0', '133/3 131 -> 0', '133/3 131 127 -> 0']),
    (39, 'gpwAuthLogin', 0x8081c123a280, ['8 -> 133/4', '8 8 -> 133/4', '111/5 -> 28']),
    (40, 'gpwListeOAuthParametres', 0x9081c1228200, ['-> 112']),
    (41, 'gpwConnecteDistant', 0x8081c1238200, ['111/5 28 -> 139/2', '130 130 -> 139/2', '28 -> 111/1',
                                                '-> 111/1']),
    (42, 'gpwReinitialiseMotDePasse', 0x8081c1228200, ['130 -> 8']),
    (43, 'gpwAjouteUtilisateurDansGroupe', 0x8081c122a698, ['121 -> 1', '121 1 -> 1']),
    (44, 'gpwVerificationBiometrique', 0x8081c1228200, ['-> 1', '1 -> 1']),
]
C1, C2, C3, C4, C5 = 0x8101200210, 0x8101200211, 0x808103200210, 0x808103200618, 0x808101200210
CONSTANTES = {
    46: (1525, 1, C1), 47: (1526, 2, C1), 48: (1524, 0, C1), 49: (1536, 0, C1), 51: (1538, 2, C1),
    53: (1518, 4, C1), 54: (1519, 1, C1), 55: (1521, 2, C1), 56: (1520, 3, C1), 57: (1522, 4, C1),
    58: (1523, 3, C1), 66: (1529, 4, C1), 79: (4327, 3, C1), 80: (4328, 2, C1), 81: (4653, 6, C1),
    82: (4654, 7, C1), 84: (5594, 1, C1), 85: (5595, 2, C1), 86: (5596, 3, C1), 87: (5597, 4, C1),
    89: (5602, 0, C1), 88: (5598, 5, C2),
    50: (1515, 1, C3), 52: (1535, 3, C3), 60: (1214, 4, C3), 62: (1216, 8, C3), 64: (1527, 0, C3),
    65: (1528, 1, C3), 70: (1532, 0, C3), 71: (1533, 1, C3), 72: (1531, 2, C3), 73: (1534, 3, C3),
    75: (4270, 5, C3), 76: (4272, 0, C3), 77: (4273, 1, C3), 78: (4274, 2, C3), 83: (4846, 1, C3),
    59: (1227, 2, C4), 61: (1215, 16, C4), 63: (1210, 32, C4), 67: (2655, 0, C4), 68: (2653, 1, C4),
    69: (2654, 2, C4), 74: (1530, 4, C4),
    90: (5777, 0, C5), 91: (5778, 1, C5), 92: (5779, 2, C5),
}
# The type references as the virtual machine receives them: the accented
# letters' UTF-8 bytes read as Latin-1 and encoded again, written by hand.
TYPEREFS = [b'+:002:0:GPU:gpwUtilisateur', b'+:060:102:GGL:OAuth2Param\xc3\x83\xc2\xa8tres',
            b'+:060:104:GGL:OpenIDParam\xc3\x83\xc2\xa8tres', b'+:060:105:GGL:OpenIDIdentit\xc3\x83\xc2\xa9',
            b'+:002:1:GPU:gpwOAuthParam\xc3\x83\xc2\xa8tres']
# (number, type reference entry, name, [(number, name, type code, key)])
CLASSES = [
    (93, 1, 'gpwUtilisateur', [(94, 'Login', 121, 0x0d8ad01e), (95, 'Nom', 121, 0x0b88092f),
                               (96, 'Prenom', 121, 0xc86ebcd6), (97, 'MotDePasse', 121, 0xfe150efa),
                               (98, 'Telephone', 121, 0x59be7a49), (99, 'Email', 121, 0x0d0af24d),
                               (100, 'Superviseur', 1, 0x0ab739d2), (101, 'Active', 1, 0xa46a1121),
                               (102, 'IDExterne', 121, 0x7de4eead)]),
    (103, 5, 'gpwOAuthParamètres', [(104, 'Identifiant', 9, 0x58c1b514), (105, 'Type', 8, 0x7c8ca487),
                                    (106, 'URLAuth', 130, 0x57a12caa), (107, 'Nom', 130, 0x0b88092f),
                                    (108, 'ClientID', 130, 0xda8d6f71)]),
]


def code(token):
    m = re.fullmatch(r'(\d+)(\*?)(?:/(\d+))?', token)
    return int(m.group(1)) | (0x8000 if m.group(2) else 0) | (int(m.group(3) or 0) << 16)


def syntaxe(text):
    w = text.split()
    handled = w[0] != '-'
    if not handled:
        w = w[1:]
    mot = 0
    if w[-1].startswith('mot='):
        mot = int(w.pop()[4:])
    arrow = w.index('->')
    return handled, [code(x) for x in w[:arrow]], code(w[arrow + 1]), mot


def key(name):
    """The name key: the upper-case name, h = h * 33 + c from 5381, modulo 2^32."""
    h = 5381
    for c in name.upper().encode('latin-1'):
        h = (h * 33 + c) & 0xFFFFFFFF
    return h


def signature(addr, n):
    return list(struct.unpack('<%dI' % (n + 1), mem(addr, 4 * (n + 1))))


# ---- Descriptor ----
q, i32 = descriptor(info)
check(q(0) == 200, 'descriptor size')
for off, want in [(120, 2), (124, 2), (128, 276), (132, 1), (136, 44), (140, 47), (144, 0), (148, 0), (152, 0),
                  (156, 0), (160, 5), (164, 2), (176, 16), (192, 1)]:
    check(i32(off) == want, 'descriptor offset %d: %d, expected %d' % (off, i32(off), want))
for t, want in [(22, 44), (14, 47), (20, 5), (18, 2), (21, q(32)), (13, q(40)), (19, q(80)), (17, q(88)),
                (28, q(96)), (29, i32(168))]:
    check(info(t, 0) == want, 'InfoComposante(%d): %d, expected %d' % (t, info(t, 0), want))

# ---- Functions ----
ft = q(32)
handlers = {}
arrays = {}
odd = 0
nb_syntaxes = 0
for i, (num, name, flags, syntaxes) in enumerate(FONCTIONS):
    e = ft + 48 * i
    check(u64(e) == num and u64(e + 8) == 0 and u64(e + 16) == 0, 'function %d: number and zero words' % num)
    check(u64(e + 24) == flags, 'function %d: flags 0x%X' % (num, u64(e + 24)))
    shared = isinstance(syntaxes, int)
    rows = FONCTIONS[syntaxes - 1][3] if shared else syntaxes
    word = u32(e + 32)
    check(word == (len(rows) << 24) | (2 << 16) | i, 'function %d: word 0x%X' % (num, word))
    check(u32(e + 36) == 0, 'function %d: zero word' % num)
    arrays[num] = u64(e + 40)
    nb_syntaxes += len(rows)
    if shared:
        continue
    for k, text in enumerate(rows):
        handled, params, res, mot = syntaxe(text)
        s = arrays[num] + 32 * k
        check(u64(s + 8) == mot, '%s syntax %d: second word %d' % (name, k, u64(s + 8)))
        check(u64(s + 24) == len(params), '%s syntax %d: count word 0x%X' % (name, k, u64(s + 24)))
        sig = u64(s + 16)
        odd += sig % 4 != 0
        check(signature(sig, len(params)) == [res] + params, '%s syntax %d: signature' % (name, k))
        h = u64(s)
        if handled:
            check(h != 0, '%s syntax %d has no handler' % (name, k))
            handlers['KLL_%s_%d' % (name, k)] = h
        else:
            check(h == 0, '%s syntax %d has a handler' % (name, k))
check(nb_syntaxes == 91, '%d syntaxes, expected 91' % nb_syntaxes)
check(arrays[28] == arrays[1], 'function 28 does not run the syntaxes of function 1')
check(odd > 0, 'every signature sits at an aligned address: the reading of unaligned ones goes untested')

counts = {}
for h in handlers.values():
    counts[h] = counts.get(h, 0) + 1
# The shared stub is the one handler several syntaxes point at; none when
# every syntax is built.
stub = max(counts, key=counts.get) if counts and max(counts.values()) > 1 else None
missing = sorted(n for n, h in handlers.items() if h == stub)
expected = sorted(l.split('#', 1)[0].strip() for l in open(EXPECTED_MISSING, encoding='utf-8')
                  if l.split('#', 1)[0].strip())
check(missing == expected, 'not available: %s\n  expected: %s' % (missing, expected))
built = [n for n, h in handlers.items() if h != stub]
check(len(set(handlers[n] for n in built)) == len(built), 'two built stubs share an address')

# ---- Callback ----
cb = q(184)
check(u64(cb) == 45 and u64(cb + 8) == 0 and u64(cb + 16) == 0 and u64(cb + 24) == 0, 'callback: number, flags')
check(u32(cb + 32) == (1 << 24) | (2 << 16) | 44, 'callback word 0x%X' % u32(cb + 32))
s = u64(cb + 40)
check(u64(s) == 0 and u64(s + 8) == 0 and u64(s + 24) == 0x81, 'callback syntax: handler, second or count word')
check(signature(u64(s + 16), 1) == [0, 1], 'callback signature')

# ---- Constants ----
ct = q(40)
for i, num in enumerate(range(46, 93)):
    ident, val, flags = CONSTANTES[num]
    e = ct + 48 * i
    check(u64(e) == num and u64(e + 8) == ident and u64(e + 16) == 0, 'constant %d: numbers' % num)
    check(u64(e + 24) == flags, 'constant %d: flags 0x%X' % (num, u64(e + 24)))
    check(u64(e + 32) == val, 'constant %d: value %d' % (num, u64(e + 32)))
    check(u64(e + 40) == 0x802, 'constant %d: type word 0x%X' % (num, u64(e + 40)))

# ---- Type references ----
tr = q(80)
for j, want in enumerate(TYPEREFS):
    got = cstr(u64(tr + 8 * j))
    check(got == want, 'type reference %d: %r' % (j + 1, got))

# ---- Classes and properties ----
cl = q(88)
for j, (num, ref, cname, props) in enumerate(CLASSES):
    c = u64(cl + 8 * j)
    check(u64(c) == num and u64(c + 8) == 0 and u64(c + 16) == 0, 'class %d: number and zero words' % num)
    check(u64(c + 24) == u64(tr + 8 * (ref - 1)), 'class %d: not its type reference' % num)
    check(u64(c + 32) == 0x8069200290 and u64(c + 40) == 2, 'class %d: flags or module' % num)
    check(u64(c + 48) != 0 and u64(c + 56) != 0 and u64(c + 64) == 0, 'class %d: copy or type stub' % num)
    ctor = u64(c + 72)
    check(u64(c + 80) == 1 and u64(ctor) != 0 and u64(ctor + 24) == 0x200, 'class %d: constructor' % num)
    check(u64(c + 136) == len(props), 'class %d: %d properties' % (num, u64(c + 136)))
    check(u64(c + 200) != 0 and u64(c + 232) != 0, 'class %d: global-object or reset stub' % num)
    pt = u64(c + 144)
    for k, (pnum, pname, ptype, pkey) in enumerate(props):
        p = pt + 80 * k
        check(key(pname) == pkey, '%s.%s: the key worked out here 0x%08X' % (cname, pname, key(pname)))
        check(u64(p) == pnum and u64(p + 8) == pkey and u64(p + 16) == 0, '%s.%s: number or key' % (cname, pname))
        check(u64(p + 24) == 0x8069200290 and u64(p + 32) == ptype, '%s.%s: flags or type' % (cname, pname))
        check(u64(p + 40) != 0 and u64(p + 48) == 0 and u64(p + 56) != 0 and u64(p + 64) == 0,
              '%s.%s: accessors' % (cname, pname))
        check(u64(p + 72) == 0x202, '%s.%s: access word' % (cname, pname))

# ---- Names block ----
size = i32(168)
block = mem(q(96), size)
check(size > 0 and block.endswith(b'\0'), 'names block does not end with its last entry')
names = {}
for entry in block[:-1].split(b'\0'):
    text = entry.decode('utf-8')
    number, name = text[1:].split(':', 1)
    check(int(number) not in names, 'element %s named twice' % number)
    names[int(number)] = (text[0], name)
check(sorted(names) == list(range(1, 109)), 'elements are not numbered 1 to 108')
check(''.join(names[n][0] for n in range(1, 109)) == 'F' * 44 + 'B' + 'C' * 47 + 'T' + 'O' * 9 + 'T' + 'O' * 5,
      'element kinds')
for num, name, _, _ in FONCTIONS:
    if name:
        check(names[num][1] == name, 'name of function %d: %s' % (num, names[num][1]))
for num, _, cname, props in CLASSES:
    check(names[num][1] == cname, 'name of class %d: %s' % (num, names[num][1]))
    for pnum, pname, _, _ in props:
        check(names[pnum][1] == pname, 'name of property %d: %s' % (pnum, names[pnum][1]))

if failures:
    print('\n'.join(failures))
    sys.exit(1)
print('groupware tables: 44 functions, 91 syntaxes (%d built stubs, %d not available), 1 callback, 47 constants, '
      '5 type references, 2 classes with 14 properties, names block of %d bytes' % (len(built), len(missing), size))
