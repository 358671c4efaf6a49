#!/usr/bin/python3
"""Reads the connectors module's descriptor and language tables back from the
loaded module, byte by byte at their fixed offsets, and checks them against
the figures of the module's interface written out here (counts, numbering,
the shared rows 75 to 77, the handler-less functions, the method aliases, the
doubly encoded type identifiers) and against the rows of
connectors/lang/tables.txt (flags, signatures, parameter words, values,
member entries).

Usage: check_tables.py <kv250ggl64.so> <tables.txt> <generated list> <nondisponibles.txt>

The generated list holds the rows the generator pointed at a shared "not
available" stub; the test fails when it differs from nondisponibles.txt, or
when the module's handlers disagree with it.
"""
import collections
import os
import struct
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools'))
from klldesc import check, cstr, descriptor, failures, load, mem, u32, u64, wstr  # noqa: E402

MODULE, TABLES, GENERATED, EXPECTED = sys.argv[1:5]
lib = load(MODULE)
info = lib.InfoComposante


def djb2(name):
    plain = ''.join(c for c in unicodedata.normalize('NFD', name) if not unicodedata.combining(c)).upper()
    h = 5381
    for b in plain.encode('latin-1'):
        h = (h * 33 + b) & 0xFFFFFFFF
    return h


def twice(text):
    return text.encode('utf-8').decode('latin-1').encode('utf-8')


def code(tok):
    return int(tok.split(':', 1)[0], 16)


# ---- The rows of tables.txt, read here on their own ----
rows = {'f': [], 'cb': [], 'c': [], 'tr': [], 'cl': []}
cur = None
for raw in open(TABLES, encoding='utf-8'):
    line = raw.split('#', 1)[0].rstrip()
    if not line:
        continue
    w = line.split()
    if w[0] == 'fonction':
        cur = {'n': int(w[1]), 'name': w[2], 'flags': int(w[3], 0), 'share': None, 's': []}
        for x in w[4:]:
            if x.startswith('partage='):
                cur['share'] = int(x[8:])
        rows['f'].append(cur)
    elif w[0] == 'rappel':
        a = w.index('->')
        rows['cb'].append((int(w[1]), [code(x) for x in w[3:a]], code(w[a + 1])))
    elif w[0] == 'constante':
        rest = line.split(None, 5)[5]
        if w[4] == '7A':
            rows['c'].append((int(w[1]), int(w[2]), int(w[3], 0), 0x7A, rest[1:rest.rindex('"')]))
        else:
            rows['c'].append((int(w[1]), int(w[2]), int(w[3], 0), 0x08, int(w[5], 0)))
    elif w[0] == 'typeref':
        rows['tr'].append(w[2].strip('"'))
    elif w[0] == 'classe':
        cur = {'cls': w[2], 'n': int(w[3]), 'id': w[4].strip('"'), 'flags': int(w[5], 0),
               'nb': [int(x) for x in w[6:10]], 'ctor': [], 'm': [], 'p': [], 'a': []}
        rows['cl'].append(cur)
    elif w[0] in ('constructeur', 'methode', 'propriete', 'tableau'):
        cur[{'constructeur': 'ctor', 'methode': 'm', 'propriete': 'p', 'tableau': 'a'}[w[0]]].append(
            [x for x in w[1:] if '=' not in x])
    else:
        a = w.index('->')
        vals = []
        if 'valeurs' in w:
            vals = [code(x) for x in w[w.index('valeurs') + 1:] if '=' not in x]
        mot = 0
        for x in w:
            if x.startswith('mot='):
                mot = int(x[4:], 0)
        params = w[2:a]
        cur['s'].append({'stub': w[1] == '+', 'params': [code(x) for x in params], 'res': code(w[a + 1]),
                         'vals': vals, 'mot': mot,
                         'method': bool(params) and params[0].split(':')[-1] in
                         ('gglConnexion', 'gglAdWConnexion', 'sfConnexion', 'fbSession')})


def signature(addr):
    """The codes of a packed signature up to its zero byte (read 4 bytes at a time)."""
    out = []
    while mem(addr, 1)[0] != 0 or out == []:
        out.append(struct.unpack('<I', mem(addr, 4))[0])
        addr += 4
        if len(out) > 16:
            break
    check(mem(addr, 1)[0] == 0, 'signature at %x not closed by a zero byte' % addr)
    return out


# ---- Descriptor ----
q, i32 = descriptor(info)
check(q(0) == 200, 'descriptor size')
for off, want in [(120, 60), (124, 2), (136, 109), (140, 83), (144, 0), (148, 0), (152, 0), (156, 0),
                  (160, 52), (164, 54), (176, 16), (192, 2)]:
    check(i32(off) == want, 'descriptor offset %d: %d, expected %d' % (off, i32(off), want))
for off in (48, 56, 64, 72):
    check(q(off) == 0, 'descriptor offset %d is not null' % off)
check(info(0, 0) == 16, 'InfoComposante(0)')
for off in (16, 24):
    tab = q(off)
    check([wstr(u64(tab + 8 * k)) for k in range(3)] == ['', '', ''] and u64(tab + 24) == 0,
          'help or description table at %d is not three empty texts and null' % off)

# ---- Functions ----
F = q(32)
numbers = [u32(F + 48 * i) for i in range(109)]
check(numbers == sorted(numbers) and 103 not in numbers and 110 not in numbers and 111 not in numbers
      and 113 not in numbers and numbers[-1] == 112, 'function numbers')
check(len(rows['f']) == 109 and [f['n'] for f in rows['f']] == numbers, 'function rows and entries differ')
arrays = {}
sans_handler = 0
generated_missing = []
shared_addr = collections.Counter()
for i, f in enumerate(rows['f']):
    e = F + 48 * i
    check(u64(e + 8) == 0 and u64(e + 16) == 0 and u32(e + 36) == 0, '%s: reserved words' % f['name'])
    check(u64(e + 24) == f['flags'], '%s: flags %x' % (f['name'], u64(e + 24)))
    word = u32(e + 32)
    index = word & 0xFFFF
    check((word >> 16) & 0xFF == 60, '%s: module of the syntax word' % f['name'])
    syn = f['s']
    check(word >> 24 == len(syn), '%s: syntax count' % f['name'])
    arr = u64(e + 40)
    arrays[f['n']] = (arr, index)
    if f['n'] in (75, 76, 77):
        first = arrays[f['n'] - 70]
        check((arr, index) == first and index == f['n'] - 71, '%s (%d) does not share entry %d' % (f['name'], f['n'], f['n'] - 70))
        flags5 = rows['f'][f['n'] - 71]['flags']
        # The tables' own words differ in bits 0 and 23 (0x800001).
        check(f['flags'] ^ flags5 == 0x800001, '%d: flags differ from %d by more than bits 0 and 23' % (f['n'], f['n'] - 70))
    else:
        check(index == i, '%s: function index %d, entry %d' % (f['name'], index, i))
    handlers = []
    for k, s in enumerate(syn):
        se = arr + 32 * k
        h = u64(se)
        handlers.append(h)
        check((h != 0) == s['stub'], '%s S%d: handler presence' % (f['name'], k))
        check(u64(se + 8) == s['mot'], '%s S%d: second word' % (f['name'], k))
        check(u64(se + 24) == len(s['params']) | (0x100 if s['method'] else 0), '%s S%d: parameter word' % (f['name'], k))
        check(signature(u64(se + 16)) == [s['res']] + s['params'] + s['vals'], '%s S%d: signature' % (f['name'], k))
        if h and f['share'] is None:
            shared_addr[(s['method'], h)] += 1
    if not any(handlers):
        sans_handler += 1
check(sans_handler == 54, '%d functions without any handler, expected 54' % sans_handler)
by_name = {f['name']: f for f in rows['f'] if f['share'] is None}
check([k for k, s in enumerate(by_name['GglEcrit']['s']) if s['stub']] == [0, 1, 3, 9, 10], 'GglEcrit handlers')
check([k for k, s in enumerate(by_name['GglSupprime']['s']) if s['stub']] == [1, 2, 3, 4, 5, 6], 'GglSupprime handlers')
ident = by_name['AuthIdentifie']['s']
check([s['mot'] for s in ident] == [0x400000000000, 0x400000000000, 0, 0], 'AuthIdentifie second words')
check(by_name['AuthRecupereToken']['s'][0]['res'] == 0x3008B and by_name['AuthRecupereToken']['s'][0]['vals'] == [0x1C, 0x1C, 0x1A],
      'AuthRecupereToken values')
check(by_name['AuthRenouvelleToken']['s'][0]['res'] == 0x2008B and by_name['AuthRenouvelleToken']['s'][0]['vals'] == [0x1C, 0x1A],
      'AuthRenouvelleToken values')

# ---- Callbacks ----
CB = q(184)
for k, (n, params, res) in enumerate(rows['cb']):
    e = CB + 48 * k
    check(u32(e) == n and u64(e + 24) == 0 and u32(e + 32) == 0x013C006C, 'callback %d entry' % n)
    se = u64(e + 40)
    check(u64(se) == 0 and u64(se + 24) == len(params), 'callback %d syntax' % n)
    check(signature(u64(se + 16)) == [res] + params, 'callback %d signature' % n)
check([r[0] for r in rows['cb']] == [110, 111], 'callback numbers')

# ---- Constants ----
C = q(40)
check([c[0] for c in rows['c']] == list(range(114, 197)), 'constant name numbers')
for k, (n, ident_c, flags, kind, value) in enumerate(rows['c']):
    e = C + 48 * k
    check(u32(e) == n and u64(e + 8) == ident_c and u64(e + 24) == flags, 'constant %d entry' % n)
    check(u32(e + 40) == (kind << 8 | 60), 'constant %d kind word' % n)
    if kind == 0x7A:
        check(wstr(u64(e + 32)) == value, 'constant %d text' % n)
    else:
        check(struct.unpack('<q', mem(e + 32, 8))[0] == value, 'constant %d value' % n)
check(wstr(u64(C + 48 * (127 - 114) + 32)) == 'gif' and wstr(u64(C + 48 * (196 - 114) + 32)) == 'token', 'string constants')
check(struct.unpack('<q', mem(C + 48 * (137 - 114) + 32, 8))[0] == -1, 'constant 137')

# ---- Type references ----
TR = q(80)
refs = [cstr(u64(TR + 8 * k)) for k in range(52)]
check(refs == [twice(r) for r in rows['tr']], 'type references differ from the rows')
check(len(refs[28]) == 31 and refs[28].endswith(b'\xc3\x83\xc2\xa9') and refs[28].startswith(b'+:060:105:GGL:OpenIDIdentit'),
      'OpenIDIdentite reference: %r' % refs[28])
for k, r in enumerate(refs):
    check(r.startswith(b'+:060:') and b':GGL:' in r, 'type reference %d: %r' % (k, r))

# ---- Classes ----
CL = q(88)
aliases = {}
for k, c in enumerate(rows['cl']):
    d = u64(CL + 8 * k)
    ctx = c['cls']
    check(u32(d) == c['n'], '%s: type number' % ctx)
    check(cstr(u64(d + 24)) == twice(c['id']), '%s: name resource' % ctx)
    check(u64(d + 32) == c['flags'] and u32(d + 40) == 2, '%s: flags or kind' % ctx)
    for off in (48, 56, 200, 232):
        check(u64(d + off) != 0, '%s: stub at %d missing' % (ctx, off))
    nb_ctor, nb_m, nb_p, nb_a = c['nb']
    check(u32(d + 80) == nb_ctor, '%s: constructors' % ctx)
    ctors = c['ctor'] or [[]]
    for j, params in enumerate(ctors):
        se = u64(d + 72) + 32 * j
        check(u64(se) != 0 and u64(se + 24) == 0x200 | len(params), '%s: constructor %d' % (ctx, j))
        check(signature(u64(se + 16)) == [0] + [code(x) for x in params], '%s: constructor %d signature' % (ctx, j))
    check(u32(d + 104) == nb_m and len(c['m']) == nb_m, '%s: method aliases' % ctx)
    got = []
    for j in range(u32(d + 104)):
        a = u64(u64(d + 112) + 8 * j)
        got.append((u32(a), u32(a + 32) & 0xFFFF))
        check(u32(a + 32) >> 16 == 60 and mem(a + 4, 28) == bytes(28) and u32(a + 36) == 0, '%s: alias %d layout' % (ctx, j))
    check(got == [(int(m[0]), numbers.index(int(m[1]))) for m in c['m']], '%s: aliases differ from the rows' % ctx)
    check([g[0] for g in got] == sorted(g[0] for g in got), '%s: aliases not in method-number order' % ctx)
    aliases[c['id'].split(':', 4)[4]] = got
    check(u32(d + 136) == nb_p and u32(d + 184) == nb_a and len(c['p']) == nb_p and len(c['a']) == nb_a,
          '%s: property or array counts' % ctx)
    for j, p in enumerate(c['p']):
        e = u64(d + 144) + 80 * j
        num, name, pcode, mflags, eflags, read, write = p
        check(u32(e) == int(num) and u32(e + 8) == djb2(name), '%s.%s: number or hash' % (ctx, name))
        check(u64(e + 24) == int(mflags, 0) and u64(e + 32) == code(pcode) and u64(e + 72) == int(eflags, 0),
              '%s.%s: flags or code' % (ctx, name))
        check((u64(e + 40) != 0, u64(e + 48) != 0) == ((True, False) if read == 'G' else (False, True)), '%s.%s: getters' % (ctx, name))
        check((u64(e + 56) != 0, u64(e + 64) != 0) == (write == 'S', write == 'FS'), '%s.%s: setters' % (ctx, name))
    for j, a in enumerate(c['a']):
        e = u64(d + 192) + 56 * j
        num, name, acode, mflags, eflags = a
        check(u32(e) == int(num) and u32(e + 8) == djb2(name) and u64(e + 16) == 0, '%s.%s: number or hash' % (ctx, name))
        check(u64(e + 24) == int(mflags, 0) and u32(e + 32) == code(acode) and u64(e + 48) == int(eflags, 0)
              and u64(e + 40) != 0, '%s.%s: array entry' % (ctx, name))
# Written figures of the members: the two hidden arrays of gglContact, the
# value array of sfObjet, the last member of each side.
def array_entry(cls_index, j):
    return u64(u64(CL + 8 * cls_index) + 192) + 56 * j


for j in (5, 6):
    e = array_entry(5, j)
    check(u64(e + 48) == 0x204 and u64(e + 24) & 1 == 1, 'gglContact hidden array %d' % j)
check(u64(array_entry(30, 0) + 48) == 0x2020A and u32(array_entry(30, 0) + 32) == 0x1F, 'sfObjet value array')
check(sum(u32(u64(CL + 8 * k) + 136) for k in range(54)) == 253 and sum(u32(u64(CL + 8 * k) + 184) for k in range(54)) == 29,
      'properties and arrays of all types: %d, %d' % (sum(u32(u64(CL + 8 * k) + 136) for k in range(54)),
                                                    sum(u32(u64(CL + 8 * k) + 184) for k in range(54))))
# Written rows of the interface: (class index, property number, code, entry
# flags, hidden, value getter, object getter, setter, forced setter).
def property_entry(cls_index, number):
    d = u64(CL + 8 * cls_index)
    for j in range(u32(d + 136)):
        e = u64(d + 144) + 80 * j
        if u32(e) == number:
            return e
    return None


for ci, num, pcode, eflags, hidden, slots in [
        (0, 222, 0x7A, 0x2, 1, (1, 0, 1, 0)),          # gglConnexion.NomApplication
        (0, 225, 0x10, 0x202, 1, (1, 0, 0, 1)),        # gglConnexion.RefreshTokens
        (19, 391, 0x2E006F, 0x602, 0, (0, 1, 0, 0)),   # sfConnexion.InfoSession
        (51, 616, 0x1C, 0x202, 1, (1, 0, 0, 1)),       # AuthToken.__Serialisation__
        (53, 623, 0x79, 0x202, 0, (1, 0, 1, 0)),       # OpenIDIdentite.Email
        (12, 329, 0xD006F, 0xE02, 0, (0, 1, 0, 0)),    # gglParametreCarte.Zone
        (43, 566, 0x34006F, 0xE02, 0, (0, 1, 0, 0)),   # sfRequeteFusionne.masterRecord
        (1, 228, 0x1A, 0x2, 1, (1, 0, 0, 0))]:         # gglAgenda.DatePublication
    e = property_entry(ci, num)
    check(e is not None and u64(e + 32) == pcode and u64(e + 72) == eflags and u64(e + 24) & 1 == hidden
          and tuple(int(u64(e + off) != 0) for off in (40, 48, 56, 64)) == slots, 'property %d' % num)
check(u64(property_entry(51, 616) + 24) == 0x81E9200011, 'AuthToken.__Serialisation__ member flags')
check([len(aliases[t]) for t in ('sfConnexion', 'gglConnexion', 'fbSession', 'AuthToken')] == [16, 22, 5, 1],
      'alias counts')
check([n for _, n in aliases['gglConnexion']] == [1, 95, 16, 8, 0, 9, 78, 3, 5, 7, 23, 77, 18, 20, 72, 94, 2, 6, 10, 73, 4, 17],
      'gglConnexion alias indices')
check(aliases['AuthToken'] == [(612, 103)], 'AuthToken alias')
check(aliases['fbSession'] == [(592, 100), (593, 97), (594, 98), (595, 96), (596, 99)], 'fbSession aliases')
sf = [n for _, n in aliases['sfConnexion']]
check(numbers.index(26) not in sf and sorted(numbers[i] for i in sf) == [25, 27] + list(range(80, 94)), 'sfConnexion aliases')
check(u32(u64(CL + 8 * 53)) + 1 + 6 == 629, 'the numbering ends at 628')

# ---- Names block: one entry per named thing, the size at offset 168 the size packed ----
size = i32(168)
block = mem(q(96), size)
check(size > 0 and block.endswith(b'\0'), 'names block does not end with its last entry')
named = []
for entry in block[:-1].split(b'\0'):
    text = entry.decode('utf-8')
    named.append(int(text[1:].split(':', 1)[0]))
check(len(named) == len(set(named)), 'an element named twice')
expected = set(numbers) | {110, 111} | set(range(114, 197))
for c in rows['cl']:
    expected.add(c['n'])
    expected |= {int(m[0]) for m in c['m']} | {int(p[0]) for p in c['p']} | {int(a[0]) for a in c['a']}
check(set(named) == expected, 'names block numbers differ: %s' % sorted(set(named) ^ expected)[:10])
check(max(named) == 628 and 103 not in named and 113 not in named, 'names block numbering')

# ---- Rows pointing at a shared stub ----
def lines(path):
    return [l.strip() for l in open(path, encoding='utf-8') if l.strip() and not l.startswith('#')]


generated = lines(GENERATED)
check(generated == lines(EXPECTED), 'rows at the shared stubs differ from %s' % os.path.basename(EXPECTED))
# In the module: the function rows whose handler is the most shared address
# of their form are exactly the generated list's function rows.
# (An address no two rows share is no shared stub: every row of that form
# is built.)
shared = {m: max((a for (mm, a) in shared_addr if mm == m and shared_addr[(mm, a)] > 1),
                 key=lambda a: shared_addr[(m, a)], default=None)
          for m in (False, True)}
found = []
for i, f in enumerate(rows['f']):
    if f['share'] is not None:
        continue
    arr = arrays[f['n']][0]
    for k, s in enumerate(f['s']):
        if s['stub'] and u64(arr + 32 * k) == shared[s['method']]:
            found.append('%s S%d' % (f['name'], k))
check(found == [g for g in generated if ' S' in g and '.' not in g], 'function rows at the shared stubs in the module')

if failures:
    for f in failures[:50]:
        print('FAILED:', f)
    print('%d failed checks' % len(failures))
    sys.exit(1)
print('tables of module 60: 109 functions, 83 constants, 52 type references, 54 classes, 2 callbacks checked')
