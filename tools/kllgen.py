#!/usr/bin/python3
"""Writes a module's language tables (C++) from its line-oriented data files.

Usage:
  kllgen.py 2 <tables.txt> <disponibles.txt> <out.cpp>
      the groupware module: functions, the callback, constants, type
      references, the two classes with their properties, the names block,
      the calling stubs disponibles.txt lists and every class stub; the other
      syntaxes with a handler point at the shared "not available" stub
      (groupware/lang/StubsGPU.h) and are listed in <out>.nondisponibles.txt.
  kllgen.py 4 <tables.txt> <disponibles.txt> <out.cpp>
      the XML module: every stub a row names is used when disponibles.txt lists
      it (the stub is then defined by the module's sources); any other row
      points at the shared "not available" entry of its calling form
      (xml/lang/StubsXML.h).
  kllgen.py 1 <data folder> <disponibles.txt> <out folder> [--classe C]
            [--entete H] [--unites N] [--sans-descripteur] [--classes N]
            [--sources <gui folder>]
      the GUI module: the descriptor, tables, names block, rebound stubs,
      the calling stubs listed in disponibles.txt (spread over N translation
      units) and the declarations of the methods they call (gui/lang/README.md).
  kllgen.py 6 <tables.txt> <disponibles.txt> <out.cpp>
      the charts module: the descriptor, tables, names block and the calling
      stubs listed in disponibles.txt; the other rows point at the shared
      "not available" stubs (charts/lang/StubsGRF.h).
  kllgen.py 18 <tables.txt> <disponibles.txt> <out.cpp>
      the replication module: functions, callback descriptions, constants,
      variables, the names block and the calling stubs listed in
      disponibles.txt; the other rows with a handler point at the shared
      "not available" stub (replication/lang/StubsRPL.h).
  kllgen.py 60 <tables.txt> <disponibles.txt> <out.cpp>
      the connectors module: functions, callbacks, constants, type references,
      classes with their members and the names block, with the calling stubs
      of the syntaxes disponibles.txt lists; the other rows point at the
      shared "not available" stubs (connectors/lang/StubsGGL.h), and are
      listed in <out>.nondisponibles.txt.
  kllgen.py xml <out folder> <type.txt>...
      XML-bound language types: from one data file per type, its description
      table, visitor slot and accessors (Get, Set, ForceSet, GetObjet) as
      <out>/<Type>.acces.h (the declarations, included in the class body) and
      <out>/<Type>.acces.cpp (the table and the accessors' definitions).
"""
import os
import re
import sys
import unicodedata

MODULE = 4  # the XML module
DEFAULT_FLAGS = 0x00001081C1028000


def ecrit_si_change(chemin, texte):
    """Writes the file (through a temporary one) only when its content
    changes, so that the build does not recompile what a run left as it was."""
    try:
        with open(chemin, encoding='utf-8') as f:
            if f.read() == texte:
                return
    except OSError:
        pass
    tmp = chemin + '.tmp'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(texte)
    os.replace(tmp, chemin)


def name_hash(name):
    """Hash of a language name: upper-cased, accents removed, one byte a character."""
    plain = ''.join(c for c in unicodedata.normalize('NFD', name) if not unicodedata.combining(c)).upper()
    h = 5381
    for c in plain.encode('latin-1'):
        h = (h * 33 + c) & 0xFFFFFFFF
    return h


def double_encoded(text):
    """The 8-bit form of a type identifier: non-ASCII letters in UTF-8 twice over."""
    return text.encode('utf-8').decode('latin-1').encode('utf-8')


def c_bytes(data):
    return '"' + ''.join('\\%03o' % b if b < 0x20 or b >= 0x7F or b in (0x22, 0x5C, 0x3F) else chr(b)
                         for b in data) + '"'


def ascii_name(name):
    return ''.join(c for c in unicodedata.normalize('NFD', name) if not unicodedata.combining(c))


class Tables:
    def __init__(self):
        self.fonctions = []   # (number, name, flags, [syntaxes])
        self.rappels = []     # (number, name)
        self.constantes = []  # (number, name, identifier, value, flags)
        self.typerefs = []    # identifiers
        self.types = []       # dicts

    def type_code(self, token):
        if '/' in token:
            base, extra = token.split('/', 1)
        else:
            base, extra = token, None
        if base[0].isdigit():
            code = int(base, 0)
        else:
            refs = [t.split(':', 4)[4] for t in self.typerefs]
            if base not in refs:
                raise SystemExit('unknown object type %s' % base)
            code = 111 | ((refs.index(base) + 1) << 16)
        if extra is None:
            return code
        if extra.startswith('u'):
            return code | (int(extra[1:]) << 16)
        return code | int(extra, 0)


def parse(path):
    t = Tables()
    lines = []
    for raw in open(path, encoding='utf-8'):
        line = raw.split('#', 1)[0].rstrip()
        if line:
            lines.append(line)
    # Type references first: object codes in signatures refer to them.
    for line in lines:
        w = line.split()
        if w[0] == 'typeref':
            t.typerefs.append(w[1])
    current = None
    for line in lines:
        w = line.split()
        indented = line.startswith(' ')
        if not indented:
            current = None
        if w[0] == 'fonction':
            flags = int(w[3], 0) if len(w) > 3 else DEFAULT_FLAGS
            current = ('fonction', [int(w[1]), w[2], flags, []])
            t.fonctions.append(current[1])
        elif w[0] == 'rappel':
            t.rappels.append((int(w[1]), w[2]))
        elif w[0] == 'constante':
            t.constantes.append((int(w[1]), w[2], int(w[3]), int(w[4]), int(w[5], 0)))
        elif w[0] == 'typeref':
            pass
        elif w[0] == 'type':
            current = ('type', {'name': w[1], 'classe': w[2], 'flags': int(w[3], 0),
                                'methodes': [], 'proprietes': [], 'tableaux': []})
            t.types.append(current[1])
        elif indented and current and current[0] == 'fonction':
            kind = 'fonction'
            if w[0] in ('methode', 'procedure'):
                kind = w[0]
                w = w[1:]
            classe = None
            if kind == 'methode':
                classe, w = w[0], w[1:]
            arrow = w.index('->')
            params = [t.type_code(x) for x in w[:arrow]]
            result = t.type_code(w[arrow + 1])
            current[1][3].append({'kind': kind, 'classe': classe, 'params': params, 'result': result})
        elif indented and current and current[0] == 'type':
            ty = current[1]
            opts = dict(x.split('=', 1) for x in w if '=' in x)
            w = [x for x in w if '=' not in x]
            if w[0] == 'methode':
                ty['methodes'].append({'name': w[1], 'fonction': int(w[2])})
            elif w[0] == 'propriete':
                ty['proprietes'].append({'name': w[1], 'type': t.type_code(w[2]), 'word': int(w[3], 0),
                                         'read': w[4], 'write': w[5], 'stub': opts.get('stub', w[1]),
                                         'hash': int(opts['hash'], 0) if 'hash' in opts else name_hash(w[1])})
            elif w[0] == 'tableau':
                ty['tableaux'].append({'name': w[1], 'type': t.type_code(w[2]), 'word': int(w[3], 0),
                                       'stub': opts.get('stub', w[1]), 'hash': name_hash(w[1])})
            else:
                raise SystemExit('unknown line: ' + line)
        else:
            raise SystemExit('unknown line: ' + line)
    return t


# Calling forms: the prototype of a real stub, and the shared entry used
# while the member is not available.
# A real stub is declared with the exact type its caller uses
# (base/abi/KLLClasse.h), so that the call matches the definition.
FORMS = {
    'F': ('int {}(STKLAppel*, IKLLibrary*, void**)', 'KLL_XML_NonDisponible'),
    'M': ('void {}(void*, unsigned char**, CCtxInfo*, CXError*)', 'KLL_XML_NonDisponibleMethode'),
    'S': ('void {}(void*, unsigned char**, CCtxInfo*, CXError*)', 'KLL_XML_NonDisponibleMethode'),
    'C': ('void {}(void*, void*, CCtxInfo*, CXError*)', 'KLL_XML_NonDisponibleCopie'),
    'G': ('void {}(void*, CCtxInfo*, CXError*)', 'KLL_XML_NonDisponibleLecture'),
    'RAZ': ('void {}(void*, CCtxInfo*, CXError*)', 'KLL_XML_NonDisponibleLecture'),
    'A': ('IObjetCollection* {}(void*, CCtxInfo*, CXError*)', 'KLL_XML_NonDisponibleTableau'),
    'C0': ('IObjetComposante* {}(unsigned char**, CCtxInfo*, CXError*)', 'KLL_XML_NonDisponibleConstructeur'),
    '2': ('IObjetComposante* {}(CCtxInfo*, CXError*)', 'KLL_XML_NonDisponibleGlobal'),
}


def generate(t, disponibles, out):
    o = []
    declared = []
    stub_refs = {}

    def stub(name, form, cast=True):
        if name in disponibles:
            if name not in stub_refs:
                declared.append('extern "C" ' + FORMS[form][0].format(name) + ';')
                stub_refs[name] = True
            target = name
        else:
            target = FORMS[form][1]
        return 'pv(%s)' % target if cast else target

    # Signatures: one packed block, identical signatures shared.
    sig_block = bytearray()
    sig_offsets = {}

    def signature(result, params):
        key = (result, tuple(params))
        if key not in sig_offsets:
            sig_offsets[key] = len(sig_block)
            for code in [result] + list(params):
                sig_block.extend(code.to_bytes(4, 'little'))
            sig_block.append(0)
        return sig_offsets[key]

    body = []
    # Functions.
    fn_rows = []
    for index, (number, name, flags, syntaxes) in enumerate(t.fonctions):
        if number != index + 1:
            raise SystemExit('function %s out of order' % name)
        rows = []
        for n, s in enumerate(syntaxes):
            count = len(s['params'])
            if s['kind'] == 'methode':
                handler = stub('KLL_%s_M_%s_S%d' % (s['classe'], name, n), 'M', cast=False)
                word = 0x100 | count
            else:
                handler = stub('KLL_%s_%d' % (name, n), 'F', cast=False)
                word = 0x81 if s['kind'] == 'procedure' else count
            if s['kind'] == 'methode':
                handler = 'pfn(%s)' % handler
            off = signature(s['result'], s['params'])
            rows.append('{%s, 0, gabySignature4 + %d, 0x%X, 0}' % (handler, off, word))
        body.append('const STKLSyntaxe gst%s4[] = {\n    %s,\n    {}};' % (name, ',\n    '.join(rows)))
        fn_rows.append('{%d, 0, 0, 0, 0x%016XULL, %d, %d, %d, 0, gst%s4}' %
                       (number, flags, index, MODULE, len(syntaxes), name))
    # Callbacks: no stub, the empty signature, syntax word 0x80.
    cb_rows = []
    empty = signature(0, [])
    for number, name in t.rappels:
        body.append('const STKLSyntaxe gst%s4[] = {{nullptr, 0, gabySignature4 + %d, 0x80, 0}, {}};' % (name, empty))
        cb_rows.append('{%d, 0, 0, 0, 0, %d, %d, 1, 0, gst%s4}' % (number, len(t.fonctions), MODULE, name))

    # Constants.
    ct_rows = ['{%d, 0, %d, 0, 0x%XULL, 0x%XULL, 0x804, 0}' % (n, ident, flags, value & 0xFFFFFFFFFFFFFFFF)
               for n, _, ident, value, flags in t.constantes]

    # Type references and class records.
    ident_of = {}
    for ref in t.typerefs:
        ident_of[ref.split(':', 4)[4]] = ref
    tr_rows = []
    for ref in t.typerefs:
        tr_rows.append(c_bytes(double_encoded(ref)))
    names = []  # (kind letter, number, name)
    number = 138
    class_recs = []
    type_stubs = []
    for ci, ty in enumerate(t.types):
        cls = ty['classe']
        ident = '+:%03d:%d:XML:%s' % (MODULE, ci, ty['name'])
        if ty['name'] in ident_of and ident_of[ty['name']] != ident:
            raise SystemExit('type reference of %s disagrees with its class index' % ty['name'])
        body.append('const char gszType_%s[] = %s;' % (cls, c_bytes(double_encoded(ident))))
        type_number = number
        names.append(('T', number, ty['name']))
        number += 1
        meth = []
        for m in ty['methodes']:
            names.append(('M', number, m['name']))
            fname = t.fonctions[m['fonction'] - 1][1]
            if fname != m['name']:
                raise SystemExit('method %s names function %s' % (m['name'], fname))
            meth.append('{%d, {}, 0x%X, {}}' % (number, (MODULE << 16) | (m['fonction'] - 1)))
            number += 1
        props = []
        for p in ty['proprietes']:
            names.append(('O', number, ascii_name(p['name'])))
            getter = stub('KLL_%s_G_%s' % (cls, p['stub']), 'G')
            g1, g2 = (getter, 'nullptr') if p['read'] == 'G' else ('nullptr', getter)
            setter = direct = 'nullptr'
            if p['write'] == 'S':
                setter = stub('KLL_%s_S_%s' % (cls, p['stub']), 'S')
            elif p['write'] == 'FS':
                direct = stub('KLL_%s_FS_%s' % (cls, p['stub']), 'S')
            props.append('{%d, 0, 0x%08X, {}, 0x%XULL, 0x%X, %s, %s, %s, %s, 0x%X, 0}' %
                         (number, p['hash'], ty['flags'], p['type'], g1, g2, setter, direct, p['word']))
            number += 1
        arrays = []
        for a in ty['tableaux']:
            names.append(('A', number, ascii_name(a['name'])))
            arrays.append('{%d, 0x%08X, 0, 0, 0x%XULL, 0x%X, 0, %s, 0x%X}' %
                          (number, a['hash'], ty['flags'], a['type'], stub('KLL_%s_A_%s' % (cls, a['stub']), 'A'),
                           a['word']))
            number += 1
        if meth:
            body.append('const STKLMethodeClasse gastMethode_%s4[] = {\n    %s};' % (cls, ',\n    '.join(meth)))
            body.append('const STKLMethodeClasse* const gstTabMethodeAlias_%s4[] = {%s};' %
                        (cls, ', '.join('&gastMethode_%s4[%d]' % (cls, i) for i in range(len(meth)))))
        if props:
            body.append('const STKLProprieteClasse gstTabProprieteClasse%s4[] = {\n    %s};' %
                        (cls, ',\n    '.join(props)))
        if arrays:
            body.append('const STKLTableauClasse gstTabEClasseerateurClasse%s4[] = {\n    %s};' %
                        (cls, ',\n    '.join(arrays)))
        # Type stub: keeps the virtual machine's description of the type.
        tname = 'KLL_%s_T' % cls
        if tname in disponibles:
            declared.append('extern "C" ITypeDescription** %s(ITypeDescription*);' % tname)
        else:
            type_stubs.append('static ITypeDescription* gpiType_%s = nullptr;\n'
                              'extern "C" ITypeDescription** %s(ITypeDescription* piType) {\n'
                              '    gpiType_%s = piType;\n    return &gpiType_%s;\n}' % (cls, tname, cls, cls))
        ctor = stub('KLL_%s_C_0' % cls, 'C0', cast=False)
        body.append('const STKLSyntaxe gstTabSyntaxeConstructeurClasse%s4[] = {{pfn(%s), '
                    '0, gabySignature4 + %d, 0x200, 0}};' % (cls, ctor, empty))
        gog = stub('KLL_%s_GOG' % cls, '2') if ty['name'] == 'wsClient' else 'pv(KLL_XML_GOG_Nul)'
        rec = ['.nElement = %d' % type_number, '.pszTypeRef = gszType_%s' % cls,
               '.nFlags = 0x%XULL' % ty['flags'], '.nDeux = 2',
               '.pfnConstruction = %s' % stub('KLL_%s_C' % cls, 'C'), '.pfnTypeDescr = pv(%s)' % tname,
               '.pstConstructeurs = gstTabSyntaxeConstructeurClasse%s4' % cls, '.nNbConstructeur = 1',
               '.nNbAliasMethode = %d' % len(meth),
               '.pAliasMethodes = %s' % ('gstTabMethodeAlias_%s4' % cls if meth else 'nullptr'),
               '.nNbPropriete = %d' % len(props),
               '.pstProprietes = %s' % ('gstTabProprieteClasse%s4' % cls if props else 'nullptr'),
               '.nNbEnumerateur = %d' % len(arrays),
               '.pEnumerateurs = %s' % ('gstTabEClasseerateurClasse%s4' % cls if arrays else 'nullptr'),
               '.pfnGOG = %s' % gog, '.pfnRAZ = %s' % stub('KLL_%s_RAZ' % cls, 'RAZ')]
        class_recs.append('const STKLOClasse KLL_%s = {%s};' % (cls, ', '.join(rec)))
    if number != 318:
        raise SystemExit('types and members end at %d, not 317' % (number - 1))

    # Names block.
    block = bytearray()
    entries = [('F', n, name) for n, name, _, _ in t.fonctions] + [('B', n, name) for n, name in t.rappels] + \
              [('C', c[0], c[1]) for c in t.constantes] + names
    for kind, n, name in entries:
        block.extend(('%s%d:%s' % (kind, n, name)).encode('utf-8'))
        block.append(0)

    o.append('// Generated by xml/lang/gentables.py from xml/lang/tables.txt: do not edit.')
    o.append('#include "xml/lang/TablesXML.h"\n')
    o.append('#include "xml/lang/StubsXML.h"\n')
    o.append('class IObjetCollection;\nclass IObjetComposante;\n')
    o.append('namespace {')
    o.append('template <typename F>\nconst void* pv(F f) { return reinterpret_cast<const void*>(f); }')
    o.append('// A stub of another calling form kept in a syntax entry.')
    o.append('template <typename F>\nPFN_KLLStub pfn(F f) { return reinterpret_cast<PFN_KLLStub>(reinterpret_cast<void (*)()>(f)); }')
    o.append('}  // namespace\n')
    o.extend(declared)
    o.append('')
    o.extend(type_stubs)
    o.append('')
    o.append('namespace {')
    o.append('// Signatures: result code, parameter codes (u32 each), a zero byte; packed.')
    o.append('const uint8_t gabySignature4[] = {%s};' % ', '.join('0x%02X' % b for b in sig_block))
    o.extend(body)
    o.extend(class_recs)
    o.append('}  // namespace\n')
    o.append('const STKLFonction __gstTabFonction4[] = {\n    %s};' % ',\n    '.join(fn_rows))
    o.append('const STKLFonction __gstTabCallback4[] = {\n    %s};' % ',\n    '.join(cb_rows))
    o.append('const STKLConstante __gstTabConstante_4[] = {\n    %s};' % ',\n    '.join(ct_rows))
    o.append('const char* const __gstTabTypeRef_4[] = {\n    %s};' % ',\n    '.join(tr_rows))
    o.append('const STKLOClasse* const __gpstTabClasse_4[] = {\n    %s};' %
             ',\n    '.join('&KLL_%s' % ty['classe'] for ty in t.types))
    o.append('const uint8_t gbyBlocNom_4[] = {%s};' % ', '.join('0x%02X' % b for b in block))
    # Addresses and counts only: constant-initialised, so that the descriptor
    # built while the library loads reads them whatever the order.
    o.append('const STTablesXML gstTablesXML4 = {__gstTabFonction4, %d, __gstTabConstante_4, %d, __gstTabTypeRef_4, %d,\n'
             '                                   __gpstTabClasse_4, %d, __gstTabCallback4, %d, gbyBlocNom_4, %d};' %
             (len(t.fonctions), len(t.constantes), len(t.typerefs), len(t.types), len(t.rappels), len(block)))
    with open(out, 'w', encoding='utf-8') as f:
        f.write('\n'.join(o) + '\n')


# ---------------------------------------------------------------------------
# The GUI module (module 1): data files of gui/lang (see gui/lang/README.md).

OBJ_MASQUE_FONCTION = 0xA081C322A618      # the usual function mask; known bits are set over it
OBJ_MASQUE_CONSTANTE = 0x8101200418
OBJ_MASQUE_PROPRIETE = 0x8021000018
OBJ_NB_CHAMP = 134
OBJ_PREMIERE_METHODE = 2372
OBJ_FLAGS_CODE = 0x0200 | 0x1000 | 0x4000 | 0x8000   # flags of a type code, read like the base code


def obj_lignes(path):
    """The rows of a data file: comments and blank lines dropped, indentation kept."""
    out = []
    try:
        f = open(path, encoding='utf-8')
    except FileNotFoundError:
        return out
    with f:
        for num, raw in enumerate(f, 1):
            line = raw.rstrip('\n')
            if line.lstrip().startswith('#') or not line.strip():
                continue
            out.append((num, line))
    return out


def obj_texte(token):
    """A double-quoted text of a data file (\\uXXXX escapes)."""
    if len(token) < 2 or token[0] != '"' or token[-1] != '"':
        raise SystemExit('not a quoted text: %s' % token)
    return re.sub(r'\\u([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), token[1:-1])


def obj_mots(line):
    """Words of a row; a quoted text is one word."""
    return re.findall(r'"[^"]*"|\S+', line)


class ObjSyntaxe:
    def __init__(self, k):
        self.k = k
        self.genre = 'nul'          # nul, rebond, appel
        self.methode = None
        self.args = []              # ('a', code) or ('c', constant word)
        self.liste = False
        self.resultat = 0           # result code handed back (decimal in the data)
        self.declare = None         # declared result code when it carries an index
        self.cible = None           # (module, index) of a rebound
        self.attr = 0

    def codes(self):
        return [v for g, v in self.args if g == 'a']

    def signature(self):
        if self.genre != 'appel':
            return (0, ())
        res = self.declare if self.declare is not None else self.resultat
        return (res, tuple(self.codes()))

    def mot(self):
        n = len(self.codes())
        if n > 0x7F:
            raise SystemExit('too many parameters')
        return n | (0x80 if self.liste else 0)


class ObjFonction:
    def __init__(self, numero, nom):
        self.numero = numero
        self.nom = nom
        self.bits = set()
        self.alias = None
        self.partage = None
        self.syntaxes = []


def obj_lit_fonctions(path):
    fonctions = []
    courante = None
    for num, line in obj_lignes(path):
        w = obj_mots(line)
        if not line.startswith(' '):
            if w[0] != 'fonction':
                raise SystemExit('%s:%d: unknown row' % (path, num))
            courante = ObjFonction(int(w[1]), w[2])
            for x in w[3:]:
                cle, val = x.split('=', 1)
                if cle == 'bits':
                    courante.bits = {int(b) for b in val.split(',')}
                elif cle == 'alias':
                    courante.alias = int(val)
                elif cle == 'partage':
                    courante.partage = int(val)
                else:
                    raise SystemExit('%s:%d: unknown word %s' % (path, num, x))
            fonctions.append(courante)
            continue
        s = ObjSyntaxe(int(w[0]))
        if s.k != len(courante.syntaxes):
            raise SystemExit('%s:%d: syntax %d out of order' % (path, num, s.k))
        reste = []
        for x in w[1:]:
            if x.startswith('attr='):
                s.attr = int(x[5:], 0)
            else:
                reste.append(x)
        if reste[0] == '-':
            s.genre = 'nul'
        elif reste[0] == '>':
            s.genre = 'rebond'
            m, i = reste[1].split('/')
            s.cible = (int(m), int(i))
        else:
            s.genre = 'appel'
            s.methode = reste[0]
            toks = reste[1:]
            if '->' in toks:
                p = toks.index('->')
                r = toks[p + 1]
                toks = toks[:p]
                if '/' in r:
                    r, d = r.split('/')
                    s.declare = int(d, 16)
                s.resultat = int(r)
            attendu = 1
            for t in toks:
                if t == '...':
                    s.liste = True
                elif re.match(r'a\d+:[0-9A-Fa-f]+$', t):
                    n, code = t[1:].split(':')
                    if int(n) != attendu:
                        raise SystemExit('%s:%d: argument %s out of order' % (path, num, t))
                    attendu += 1
                    s.args.append(('a', int(code, 16)))
                else:
                    s.args.append(('c', t))
        courante.syntaxes.append(s)
    return fonctions


# How a frame slot reaches the method, per base type code: the C++ parameter
# type and the reader of slot j (AppelKLL.h).
OBJ_PARAMETRES = {
    0x01: ('int', 'KLLGUI_nArg(pp, %d)'),
    0x08: ('int', 'KLLGUI_nArg(pp, %d)'),
    0x09: ('int64_t', 'KLLGUI_llArg(pp, %d)'),
    0x0E: ('int64_t', 'KLLGUI_llArg(pp, %d)'),
    0x0C: ('double', 'KLLGUI_dArg(pp, %d)'),
    0x27: ('CXYString<wchar_t>', 'KLLGUI_sArg(pp, %d)'),
    0x79: ('CXYString<wchar_t>', 'KLLGUI_sArg(pp, %d)'),
    0x1F: ('CAny*', 'KLLGUI_pclAnyArg(pp, %d)'),
    0x49: ('CAny*', 'KLLGUI_pclAnyArg(pp, %d)'),
    0x4A: ('void*', 'KLLGUI_pSlotArg(pp, %d)'),
    0x1E: ('CKLMemoImage*', 'KLLGUI_pclMemoArg(pp, %d)'),
    0x2B: ('CFenCommunQT*', 'KLLGUI_pArg<CFenCommunQT>(pp, %d)'),
    0x2D: ('CFenCommunQT*', 'KLLGUI_pArg<CFenCommunQT>(pp, %d)'),
    0x39: ('IObjetAPCode*', 'KLLGUI_pArg<IObjetAPCode>(pp, %d)'),
    0x53: ('STTabAny', 'KLLGUI_stTabArg(pp, %d)'),
    0x58: ('IKLVariable*', 'KLLGUI_pArg<IKLVariable>(pp, %d)'),
    0x6F: ('IObjetComposante*', 'KLLGUI_pArg<IObjetComposante>(pp, %d)'),
    0x70: ('IKLTableau*', 'KLLGUI_pArg<IKLTableau>(pp, %d)'),
    0x7C: ('IImageKL*', 'KLLGUI_pArg<IImageKL>(pp, %d)'),
    0x85: ('void*', 'KLLGUI_pArg<void>(pp, %d)'),
    0x8D: ('IAppelMethode*', 'KLLGUI_pArg<IAppelMethode>(pp, %d)'),
    0x9C: ('CDescriptionQuestionExec*', 'KLLGUI_pArg<CDescriptionQuestionExec>(pp, %d)'),
}
for _c in (0x2F, 0x31, 0x43, 0x5B, 0x74, 0x7A, 0x7F, 0x82, 0x83):
    OBJ_PARAMETRES[_c] = ('const wchar_t*', 'KLLGUI_pszArg(pp, %d)')

# Result codes: the local that receives the method's result, its neutral value.
OBJ_RESULTATS = {
    0: None,
    1: ('int', '0'), 8: ('int', '0'),
    9: ('int64_t', '0'), 14: ('int64_t', '0'),
    31: ('CAny', None),
    57: ('IObjetAPCode*', 'nullptr'),
    111: ('IObjetComposante*', 'nullptr'),
    121: ('CXYString<wchar_t>', None), 130: ('CXYString<wchar_t>', None),
    139: ('void*', 'nullptr'),
    # The control itself; the method has made the call's (name, object) pair
    # through the machine, which keeps it as the result alongside.
    140: ('CFenCommunQT*', 'nullptr'),
}

# Functions whose empty text arguments reach the method as the shared empty
# string rather than as a null pointer.
OBJ_TEXTE_JAMAIS_NUL = {'InterrupteurAjoute', 'InterrupteurInsere', 'SelecteurAjoute', 'SelecteurInsere'}
# An empty saved position text is a text (it restores nothing), not the syntax without one
OBJ_TEXTE_JAMAIS_NUL |= {'TableRestaurePositionEtSelection'}


def obj_code_base(code):
    base = code & 0xFFFF & ~OBJ_FLAGS_CODE
    index = code >> 16
    if base == 0x84:
        return 0x4A if index == 12 else 0x08   # index 12: a slot address; 20: a delay in an integer
    return base


def obj_parametre(code):
    base = obj_code_base(code)
    if base not in OBJ_PARAMETRES:
        raise SystemExit('type code 0x%X has no calling form' % code)
    return OBJ_PARAMETRES[base]


def obj_type_constante(mot):
    if mot == 'null':
        return 'const void*'
    if mot == 'empty':
        return 'CXYString<wchar_t>'
    if mot.startswith('"') or mot == 'taDebut':
        return 'const wchar_t*'
    int(mot)
    return 'int'


def obj_compatible(mot, ctype):
    """Whether a left-out value can be passed as a parameter of type ctype."""
    if mot == 'null':
        return ctype.endswith('*') or ctype == 'CXYString<wchar_t>'
    if mot == 'empty':
        return ctype in ('CXYString<wchar_t>', 'const wchar_t*')
    if mot.startswith('"') or mot == 'taDebut':
        return ctype == 'const wchar_t*'
    return ctype in ('int', 'int64_t', 'double')


def obj_valeur_constante(mot, ctype):
    """The C++ value a stub passes for a left-out parameter of type ctype."""
    if mot == 'null':
        return 'static_cast<%s>(nullptr)' % ctype if ctype.endswith('*') else '%s()' % ctype
    if mot == 'empty':
        if ctype == 'CXYString<wchar_t>':
            return 'CXYString<wchar_t>()'
        return 'CXYString<wchar_t>::ChaineVide'
    if mot == 'taDebut':
        return 'L"I"'
    if mot.startswith('"'):
        return 'L"%s"' % obj_texte(mot)
    if ctype == 'int':
        return 'int(%s)' % mot
    return 'static_cast<%s>(%s)' % (ctype, mot)


class ObjAppel:
    """A calling stub: its method, parameter types and the arguments it passes."""

    def __init__(self, f, s, syntaxes_methode):
        self.f, self.s = f, s
        self.types = []
        self.valeurs = []
        j = 0
        for pos, (genre, v) in enumerate(s.args):
            if genre == 'a':
                ctype, lecteur = obj_parametre(v)
                valeur = lecteur % j
                if ctype == 'const wchar_t*' and f.nom in OBJ_TEXTE_JAMAIS_NUL:
                    valeur = 'KLLGUI_pszArgJamaisNul(pp, %d)' % j
                j += 1
            else:
                # The parameter's type from another syntax of the same method
                # and arity that gives this argument, when the value fits it.
                ctype = obj_type_constante(v)
                for autre in syntaxes_methode:
                    if len(autre.args) == len(s.args) and autre.args[pos][0] == 'a':
                        t = obj_parametre(autre.args[pos][1])[0]
                        if obj_compatible(v, t):
                            ctype = t
                            break
                valeur = obj_valeur_constante(v, ctype)
            self.types.append(ctype)
            self.valeurs.append(valeur)
        if s.resultat not in OBJ_RESULTATS:
            raise SystemExit('result code %d has no calling form' % s.resultat)
        self.resultat = OBJ_RESULTATS[s.resultat]

    def nom_stub(self):
        return 'KLL_%s_%d' % (self.f.nom, self.s.k)


def obj_double_encode(text):
    return text.encode('utf-8').decode('latin-1').encode('utf-8')


def obj_c_large(text):
    return 'L"' + ''.join(c if 0x20 <= ord(c) < 0x7F and c not in '"\\?' else '\\x%X""' % ord(c) for c in text) + '"'


def obj_octets(data, largeur=24):
    rows = []
    for i in range(0, len(data), largeur):
        rows.append(', '.join('0x%02X' % b for b in data[i:i + largeur]))
    return '{\n    ' + ',\n    '.join(rows) + '}' if rows else '{0}'


def obj_generate(dossier, disponibles, sortie, classe, entete, unites, descripteur, classes=0, sources=None):
    fonctions = obj_lit_fonctions(os.path.join(dossier, 'fonctions.txt'))
    par_numero = {f.numero: f for f in fonctions}
    rang = {f.numero: i for i, f in enumerate(fonctions)}
    numeros = [f.numero for f in fonctions]
    if numeros != sorted(numeros) or len(set(numeros)) != len(numeros):
        raise SystemExit('functions out of number order')
    # Syntax arrays: a row that shares another's array has none of its own.
    for f in fonctions:
        src = f.alias or f.partage
        if src is not None:
            if src not in par_numero or (par_numero[src].alias or par_numero[src].partage):
                raise SystemExit('function %d shares the array of %s' % (f.numero, src))
            f.bits.add(23) if f.alias else None
            if f.syntaxes:
                raise SystemExit('function %d shares an array and lists syntaxes' % f.numero)
    # Array names: gst<Name>1, made unique by the number where two rows that
    # do not share one array carry the same name.
    compte_noms = {}
    for f in fonctions:
        if not (f.alias or f.partage):
            compte_noms[f.nom] = compte_noms.get(f.nom, 0) + 1
    def tableau(f):
        f = par_numero[f.alias or f.partage] if (f.alias or f.partage) else f
        return 'gst%s1' % f.nom if compte_noms[f.nom] == 1 else 'gst%s1_%d' % (f.nom, f.numero)

    # Calling stubs by method, to read parameter types across syntaxes.
    par_methode = {}
    for f in fonctions:
        for s in f.syntaxes:
            if s.genre == 'appel':
                par_methode.setdefault(s.methode, []).append(s)
    noms_stubs = set()
    appels = []
    for f in fonctions:
        for s in f.syntaxes:
            if s.genre == 'appel':
                a = ObjAppel(f, s, par_methode[s.methode])
                if a.nom_stub() in noms_stubs:
                    raise SystemExit('stub %s twice' % a.nom_stub())
                noms_stubs.add(a.nom_stub())
                appels.append(a)
    inconnus = disponibles - noms_stubs
    if inconnus:
        raise SystemExit('disponibles.txt names stubs without a calling syntax: %s' % ', '.join(sorted(inconnus)))
    construits = [a for a in appels if a.nom_stub() in disponibles]

    # Method declarations: one per method and parameter list.
    declarations = {}
    for a in construits:
        cle = (a.s.methode, tuple(a.types))
        r = a.resultat[0] if a.resultat else 'void'
        if cle in declarations and declarations[cle] != r:
            if declarations[cle] == 'void':
                declarations[cle] = r
            elif r != 'void':
                raise SystemExit('method %s declared with two result types' % a.s.methode)
        else:
            declarations.setdefault(cle, r)

    # Signatures: one byte block; a signature found anywhere in it (another's
    # tail, or across two) is reused, so signatures may start at odd offsets.
    sigs = set()
    for f in fonctions:
        for s in f.syntaxes:
            sigs.add(s.signature())
    rappels = []
    for num, line in obj_lignes(os.path.join(dossier, 'rappels.txt')):
        w = line.split()
        params = [] if w[3] in ('none', 'liste') else [int(x, 16) for x in w[3:]]
        rappels.append((int(w[0]), w[1], int(w[2], 16), params, w[3] == 'liste'))
        sigs.add((int(w[2], 16), tuple(params)))
    def octets_sig(sig):
        res, params = sig
        return b''.join(c.to_bytes(4, 'little') for c in (([res] if (res or params) else []) + list(params)))
    bloc_sig = bytearray()
    place = {}
    for sig in sorted(sigs, key=lambda x: (-len(octets_sig(x)), x)):
        b = octets_sig(sig)
        pos = bloc_sig.find(b)
        if pos < 0:
            # Share the longest suffix of the block that begins this signature.
            chevauche = 0
            for n in range(min(len(b), len(bloc_sig)) - 1, 0, -1):
                if bloc_sig.endswith(b[:n]):
                    chevauche = n
                    break
            pos = len(bloc_sig) - chevauche
            bloc_sig.extend(b[chevauche:])
        place[sig] = pos
    if not bloc_sig:
        bloc_sig.extend(b'\0\0\0\0')

    o = ['// Generated by tools/kllgen.py from gui/lang: do not edit.',
         '#include <cstdint>\n', '#include "base/abi/KLLDescriptor.h"', '#include "base/component/KLLComposante.h"',
         '#include "gui/lang/AppelKLL.h"\n']
    # Stub declarations referenced by the syntax arrays.
    for a in construits:
        o.append('extern "C" int %s(STKLAppel*, IKLLibrary*, void**);' % a.nom_stub())
    rebonds = []
    for f in fonctions:
        for s in f.syntaxes:
            if s.genre == 'rebond':
                nom = 'KLL_%s_%d' % (f.nom, s.k)
                rebonds.append((nom, s.cible))
                o.append('extern "C" int %s(STKLAppel*, IKLLibrary*, void**);' % nom)
    o.append('\nnamespace {')
    o.append('// Signatures: result code then parameter codes, 32-bit little-endian, read byte-wise.')
    o.append('const uint8_t gabySignature1[] = %s;' % obj_octets(bloc_sig))
    nb_syntaxes = 0
    nb_gestionnaires = 0
    rang_appels = {(a.f.numero, a.s.k): a for a in appels}
    for f in fonctions:
        if f.alias or f.partage:
            continue
        rows = []
        for s in f.syntaxes:
            if s.genre == 'nul':
                handler = 'nullptr'
            elif s.genre == 'rebond':
                handler = 'KLL_%s_%d' % (f.nom, s.k)
            elif 'KLL_%s_%d' % (f.nom, s.k) in disponibles:
                handler = 'KLL_%s_%d' % (f.nom, s.k)
            else:
                handler = 'KLL_OBJ_NonDisponible'
            rows.append('{%s, 0x%XULL, gabySignature1 + %d, 0x%X, 0}' % (handler, s.attr, place[s.signature()], s.mot()))
        o.append('const STKLSyntaxe %s[] = {\n    %s};' % (tableau(f), ',\n    '.join(rows)))
    lignes_f = []
    for i, f in enumerate(fonctions):
        src = par_numero[f.alias or f.partage] if (f.alias or f.partage) else f
        nb = len(src.syntaxes)
        nb_syntaxes += nb
        nb_gestionnaires += sum(1 for s in src.syntaxes if s.genre != 'nul')
        masque = OBJ_MASQUE_FONCTION
        for b in f.bits:
            masque |= 1 << b
        nom_index = rang[f.alias] if f.alias else i
        lignes_f.append('{%d, 0, 0, 0, 0x%XULL, %d, 1, %d, 0, %s}' % (f.numero, masque, nom_index, nb, tableau(f)))
    # Callbacks: the name index counts the function rows numbered below.
    lignes_cb = []
    for numero, nom, res, params, liste in rappels:
        sig = (res, tuple(params))
        o.append('const STKLSyntaxe gst%s1[] = {{nullptr, 0, gabySignature1 + %d, 0x%X, 0}};' %
                 (nom, place[sig], len(params) | (0x80 if liste else 0)))
        index = sum(1 for n in numeros if n < numero)
        lignes_cb.append('{%d, 0, 0, 0, 0, %d, 1, 1, 0, gst%s1}' % (numero, index, nom))

    # Constants.
    lignes_c = []
    textes = []
    noms = []
    for f in fonctions:
        noms.append(('F', f.numero, f.nom))
    for numero, nom, _, _, _ in rappels:
        noms.append(('B', numero, nom))
    for rang_c, (num, line) in enumerate(obj_lignes(os.path.join(dossier, 'constantes.txt'))):
        w = obj_mots(line)
        numero = int(w[0])
        ident = 0x11F + rang_c
        nom = ''
        if w[1] == '?':
            type_, valeur = 0, '0'
        else:
            type_ = int(w[1], 16)
            if type_ == 0x7A:
                textes.append('const wchar_t gszConstante1_%d[] = %s;' % (numero, obj_c_large(obj_texte(w[2]))))
                valeur = 'reinterpret_cast<uint64_t>(gszConstante1_%d)' % numero
            else:
                valeur = '0x%XULL' % (int(w[2]) & 0xFFFFFFFFFFFFFFFF)
            if len(w) > 3:
                nom = w[3]
        noms.append(('C', numero, nom))
        lignes_c.append('{%d, 0, 0x%X, 0, 0x%XULL, %s, 0x%X, 0}' %
                        (numero, ident, OBJ_MASQUE_CONSTANTE, valeur, 1 | (type_ << 8)))
    # Variables.
    lignes_v = []
    for rang_v, (num, line) in enumerate(obj_lignes(os.path.join(dossier, 'variables.txt'))):
        w = line.split()
        lignes_v.append('{%s, {}, %sULL, %d, 1, 0x%s, 0}' % (w[0], w[2], rang_v, w[1]))
        noms.append(('V', int(w[0]), ''))
    # Properties.
    lignes_p = []
    for rang_p, (num, line) in enumerate(obj_lignes(os.path.join(dossier, 'proprietes.txt'))):
        w = line.split()
        opts = dict(x.split('=', 1) for x in w[3:])
        if int(w[0]) != 1956 + rang_p:
            raise SystemExit('property %s out of order' % w[0])
        index = int(opts.get('nom', rang_p))
        lignes_p.append('{%s, {}, 0x%XULL, %s, %d, 1}' % (w[0], OBJ_MASQUE_PROPRIETE, w[2], index))
        noms.append(('P', int(w[0]), '' if w[1] == '-' else w[1]))
    nb_prop = len(lignes_p)
    # The property access matrix, property-major: the run-time bits each
    # control type's class gives (tools/kllacces.py, from the module's
    # sources), then the cells acces.txt writes whole.
    acces = bytearray(max(nb_prop, 1) * OBJ_NB_CHAMP)
    if sources:
        import kllacces
        accesseurs = [None if nom == '' else nom for (g, n, nom) in noms if g == 'P']
        derivees, _ = kllacces.cellules(sources, accesseurs)
        for (p, t), v in derivees.items():
            acces[p * OBJ_NB_CHAMP + t] = v
    for num, line in obj_lignes(os.path.join(dossier, 'acces.txt')):
        p, t, v = (int(x) for x in line.split())
        if not (0 <= p - 1956 < nb_prop and 0 <= t < OBJ_NB_CHAMP and 0 <= v <= 15):
            raise SystemExit('acces.txt:%d: cell out of range' % num)
        acces[(p - 1956) * OBJ_NB_CHAMP + t] = v
    # Control types and their methods.
    champs = []
    for num, line in obj_lignes(os.path.join(dossier, 'champs.txt')):
        w = line.split()
        if w[0] == 'champ':
            if int(w[1]) != len(champs):
                raise SystemExit('champs.txt:%d: control type out of order' % num)
            champs.append((w[2], int(w[3], 16), []))
        else:
            numero = int(w[1])
            if ':' in w[2]:
                m, i = (int(x) for x in w[2].split(':'))
            else:
                m, i = 1, rang[int(w[2])]
            champs[-1][2].append((numero, m, i))
    attendu = OBJ_PREMIERE_METHODE
    lignes_m = []
    for nom, elem, meths in champs:
        for numero, m, i in meths:
            if numero != attendu:
                raise SystemExit('method %d out of order' % numero)
            attendu += 1
            lignes_m.append('{%d, {}, %d, %d, 0}' % (numero, i, m))
    o.extend(textes)
    if lignes_m:
        o.append('const STKLAliasMethode gastMethode1[] = {\n    %s};' % ',\n    '.join(lignes_m))
    premier = 0
    recs = []
    for nom, elem, meths in champs:
        if meths:
            o.append('const STKLAliasMethode* const gstTabMethode_%s[] = {%s};' %
                     (nom, ', '.join('&gastMethode1[%d]' % (premier + j) for j in range(len(meths)))))
            ptr = 'gstTabMethode_%s' % nom
        else:
            ptr = 'nullptr'
        premier += len(meths)
        o.append('const STKLChamp %s = {0x%X, 0, %d, 0, %s};' % (nom, elem, len(meths), ptr))
        recs.append('&' + nom)
    # Type references.
    refs = [line.strip() for num, line in obj_lignes(os.path.join(dossier, 'typeref.txt'))]
    o.append('const char* const gapszTypeRef1[] = {%s};' %
             (', '.join(c_bytes(obj_double_encode(r)) for r in refs) or 'nullptr'))
    # Names block (base/abi/KLLDescriptor.h packing).
    bloc = bytearray()
    for kind, n, name in noms:
        bloc.extend(('%s%d:%s' % (kind, n, name)).encode('utf-8'))
        bloc.append(0)
    o.append('const uint8_t gabyBlocNom1[] = %s;' % obj_octets(bloc))
    o.append('const wchar_t* const gapszTexte1[] = {L"", L"", L"", nullptr};')
    o.append('}  // namespace\n')
    o.append('extern const STKLFonction __gstTabFonction1[] = {\n    %s};' % ',\n    '.join(lignes_f))
    o.append('extern const STKLFonction __gstTabCallback1[] = {\n    %s};' % (',\n    '.join(lignes_cb) or '{}'))
    o.append('extern const STKLConstante __gstTabConstante_1[] = {\n    %s};' % (',\n    '.join(lignes_c) or '{}'))
    o.append('extern const STKLVariable __gstTabVariable_1[] = {\n    %s};' % (',\n    '.join(lignes_v) or '{}'))
    o.append('extern const STKLPropriete __gstTabPropriete_1[] = {\n    %s};' % (',\n    '.join(lignes_p) or '{}'))
    # Mostly zero: the non-zero cells are set by a constant expression.
    cellules = ['    s.aby[%d] = %d;' % (i, v) for i, v in enumerate(acces) if v]
    o.append('namespace {')
    o.append('struct STAcces1 {\n    uint8_t aby[%d];\n};' % len(acces))
    o.append('constexpr STAcces1 KLLGUI_stAcces1() {\n    STAcces1 s{};\n%s\n    return s;\n}' %
             '\n'.join(cellules))
    o.append('constexpr STAcces1 gstAcces1 = KLLGUI_stAcces1();')
    o.append('}  // namespace\n')
    o.append('extern const uint8_t* const __gnTabPropAccess_1 = gstAcces1.aby;')
    o.append('extern const STKLChamp* const __gpstTabChamp_1[] = {\n    %s};' % (',\n    '.join(recs) or 'nullptr'))
    o.append('extern const char* const* const __gstTabTypeRef_1 = gapszTypeRef1;')
    if classes:
        # The class table and its records are the module's own (its object
        # types' glue); only its address and count are known here.
        o.append('extern const STKLOClasse* const __gpstTabClasse_1[];')
    else:
        o.append('// No class: the table is there for the descriptor, with no entry.')
        o.append('extern const STKLOClasse* const __gpstTabClasse_1[] = {nullptr};')
    o.append('extern const uint8_t* const gbyBlocNom_1 = gabyBlocNom1;')
    o.append('extern const wchar_t* const* const __gpszTabDescription_1 = gapszTexte1;')
    o.append('extern const wchar_t* const* const __gpszTabAide_1 = gapszTexte1;')
    comptes = dict(fonctions=len(fonctions), syntaxes=nb_syntaxes, gestionnaires=nb_gestionnaires,
                   constantes=len(lignes_c), variables=len(lignes_v), proprietes=nb_prop, champs=len(champs),
                   typeref=len(refs), rappels=len(rappels), bloc=len(bloc), classes=classes)
    o.append('extern const STTablesOBJ gstTablesOBJ1 = {__gstTabFonction1, %(fonctions)d, %(syntaxes)d, '
             '__gstTabCallback1, %(rappels)d,\n    __gstTabConstante_1, %(constantes)d, __gstTabVariable_1, '
             '%(variables)d, __gstTabPropriete_1, %(proprietes)d,\n    __gnTabPropAccess_1, __gpstTabChamp_1, '
             '%(champs)d, gapszTypeRef1, %(typeref)d, __gpstTabClasse_1, %(classes)d,\n    gabyBlocNom1, %(bloc)d};' % comptes)
    if descripteur:
        o.append('''
IKLLibrary* __KLL_COMPOSANTE_FACTORY_1();
STKLComposante* gpstListeComposante1 = nullptr;

// The descriptor, complete once the library's static initialisers have run.
STKLComposante __KLL_COMPOSANTE1 = {
    sizeof(STKLComposante), nullptr, gapszTexte1, gapszTexte1, __gstTabFonction1, __gstTabConstante_1,
    __gstTabVariable_1, __gstTabPropriete_1, __gnTabPropAccess_1, __gpstTabChamp_1, gapszTypeRef1,
    __gpstTabClasse_1, gabyBlocNom1, 0, __KLL_COMPOSANTE_FACTORY_1, 1, 2, 4504, 1,
    %(fonctions)d, %(constantes)d, %(variables)d, %(proprietes)d, %(champs)d, %(champs)d, %(typeref)d, %(classes)d,
    %(bloc)d, 0, 16, 0, __gstTabCallback1, %(rappels)d, 0};

namespace {
// Linked in front of the module's list, which then points at it.
struct CEnregistreComposante1 {
    CEnregistreComposante1() {
        KLL_EnregistreComposante(&__KLL_COMPOSANTE1);
        gpstListeComposante1 = gpstListeComposante;
    }
} gclEnregistreComposante1;
}  // namespace''' % comptes)
    os.makedirs(sortie, exist_ok=True)

    def ecrit(nom, lignes):
        ecrit_si_change(os.path.join(sortie, nom), '\n'.join(lignes) + '\n')
    ecrit('TablesOBJ1.cpp', o)

    # Rebound stubs.
    r = ['// Generated by tools/kllgen.py from gui/lang: do not edit.',
         '// Rebound stubs: each hands the call on to a function of another module.',
         '#include "gui/lang/AppelKLL.h"\n']
    for nom, (m, i) in rebonds:
        r.append('extern "C" int %s(STKLAppel* pstAppel, IKLLibrary* piLib, void**) {\n'
                 '    return KLLGUI_nRebond(pstAppel, piLib, %d, %d);\n}' % (nom, m, i))
    ecrit('RebondsOBJ1.cpp', r)

    # Calling stubs, spread over the translation units.
    for u in range(unites):
        lot = construits[u::unites]
        s = ['// Generated by tools/kllgen.py from gui/lang: do not edit.',
             '// Calling stubs: argument slots to the module object\'s method, result handed back.']
        if lot:
            s += ['#include "%s"' % entete, '#include "gui/lang/AppelKLL.h"\n']
        for a in lot:
            arguments = ', '.join(a.valeurs)
            appel = 'pclObjet->%s(%s)' % (a.s.methode, arguments)
            corps = ['extern "C" int %s(STKLAppel* pstAppel, IKLLibrary* piLib, void** pp) {' % a.nom_stub(),
                     '    auto* pclObjet = static_cast<%s*>(piLib);' % classe]
            if a.resultat:
                ctype, neutre = a.resultat
                corps.append('    %s clResultat%s;' % (ctype, '{%s}' % neutre if neutre else ''))
                corps.append('    KLLGUI_Protege(piLib, [&] { clResultat = %s; });' % appel)
                corps.append('    KLLGUI_Rend(pstAppel, &clResultat, %d);' % a.s.resultat)
            else:
                corps.append('    KLLGUI_Protege(piLib, [&] { %s; });' % appel)
            corps.append('    return 0;\n}')
            s.append('\n'.join(corps))
        ecrit('StubsOBJ1_%d.cpp' % u, s)

    # The called methods' declarations.
    d = ['// Generated by tools/kllgen.py from gui/lang: do not edit.',
         '// The module object\'s methods that the built calling stubs call: the class body',
         '// expands KLLGUI_METHODES_OBJ1.', '#pragma once', '#include "gui/lang/AppelKLL.h"\n']
    decl = ['    %s %s(%s);' % (r_, m, ', '.join(t)) for (m, t), r_ in sorted(declarations.items())]
    d.append('#define KLLGUI_METHODES_OBJ1 \\')
    d.extend(x + ' \\' for x in decl)
    d.append('    /* end */')
    ecrit('MethodesOBJ1.h', d)


def obj_main(args, lire_disponibles):
    import argparse
    p = argparse.ArgumentParser(prog='kllgen.py 1')
    p.add_argument('dossier')
    p.add_argument('disponibles')
    p.add_argument('sortie')
    p.add_argument('--classe', default='CComposanteOBJ')
    p.add_argument('--entete', default='gui/composante/ComposanteOBJ.h')
    p.add_argument('--unites', type=int, default=4)
    p.add_argument('--sans-descripteur', action='store_true')
    # The number of entries of the module's own class table (defined by its
    # sources); 0: an empty table is generated.
    p.add_argument('--classes', type=int, default=0)
    # The module's source folder: the access matrix's run-time bits are read
    # from its classes (tools/kllacces.py); without it only acces.txt's cells.
    p.add_argument('--sources')
    a = p.parse_args(args)
    obj_generate(a.dossier, lire_disponibles(a.disponibles), a.sortie, a.classe, a.entete, a.unites,
                 not a.sans_descripteur, a.classes, a.sources)



# ---------------------------------------------------------------------------
# The charts module (module 6): one data file, charts/lang/tables.txt (its
# header explains the rows). Output: the descriptor (filled, not linked; the
# module's entry links it), the tables, the names block and the calling stubs
# of the syntaxes listed in disponibles.txt; every other syntax with a stub
# points at the shared "not available" stub (charts/lang/StubsGRF.h).

GRF_MODULE = 6
GRF_FLAGS_CODE = 0x8000 | 0x0200            # flags of a type code that the stubs ignore
GRF_MASQUE_CONSTANTE = 0x8101200418
GRF_MASQUE_PROPRIETE = 0x8021000018
GRF_MASQUE_PROPRIETE_CLASSE = 0x8081EB206698
GRF_CHAMPS = 3
# The shared "not available" stub of each calling form (charts/lang/StubsGRF.h).
GRF_NON_DISPONIBLE = {'F': 'KLL_GRF_NonDisponible', 'G': 'KLL_GRF_NonDisponibleLecture',
                      'S': 'KLL_GRF_NonDisponibleMethode', 'C': 'KLL_GRF_NonDisponibleCopie',
                      'RAZ': 'KLL_GRF_NonDisponibleLecture', 'C0': 'KLL_GRF_NonDisponibleConstructeur'}


def grf_lit(path):
    t = {'fonctions': [], 'constantes': [], 'proprietes': [], 'champs': [], 'typerefs': [], 'classes': []}
    courante = None
    for num, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.rstrip('\n')
        if not line.strip() or line.lstrip().startswith('#'):
            continue
        w = obj_mots(line)
        ou = '%s:%d' % (path, num)
        if not line.startswith(' '):
            courante = None
            if w[0] == 'fonction':
                f = {'numero': int(w[1]), 'nom': w[2], 'flags': int(w[3], 16), 'aucun': 'aucun' in w[4:],
                     'partage': None, 'syntaxes': []}
                for x in w[4:]:
                    if x.startswith('partage='):
                        f['partage'] = int(x[8:])
                    elif x not in ('aucun', 'ours'):
                        raise SystemExit('%s: unknown word %s' % (ou, x))
                t['fonctions'].append(f)
                courante = f
            elif w[0] == 'constante':
                valeur = None if w[5] == '-' else (obj_texte(w[5]) if w[4] == '7A' else w[5])
                t['constantes'].append({'numero': int(w[1]), 'nom': w[2], 'ident': int(w[3]),
                                        'type': 0 if w[4] == '-' else int(w[4], 16), 'valeur': valeur})
            elif w[0] == 'propriete':
                t['proprietes'].append({'numero': int(w[1]), 'nom': w[2], 'type': int(w[3], 16), 'index': int(w[4]),
                                        'acces': int(w[5], 16)})
            elif w[0] == 'champ':
                t['champs'].append((w[1], int(w[2]), int(w[3])))
            elif w[0] == 'typeref':
                t['typerefs'].append(w[1])
            elif w[0] == 'classe':
                c = {'numero': int(w[1]), 'nom': w[2], 'classe': w[3], 'flags': int(w[4], 16), 'proprietes': []}
                t['classes'].append(c)
                courante = c
            else:
                raise SystemExit('%s: unknown row' % ou)
            continue
        if courante is None:
            raise SystemExit('%s: indented row outside a function or class' % ou)
        if 'syntaxes' in courante:
            s = {'k': int(w[0]), 'forme': w[1], 'params': [], 'resultat': 0, 'membre': courante['nom'], 'omis': [],
                 'liste': False}
            if s['k'] != len(courante['syntaxes']) or s['forme'] not in ('N', 'G', 'F', '-'):
                raise SystemExit('%s: bad syntax row' % ou)
            toks = w[2:]
            i = 0
            while i < len(toks):
                x = toks[i]
                if x == '->':
                    s['resultat'] = int(toks[i + 1], 16)
                    i += 1
                elif x.startswith('membre='):
                    s['membre'] = x[7:]
                elif x.startswith('omis='):
                    for o in x[5:].split(','):
                        pos, val = o.split(':', 1)
                        s['omis'].append((int(pos), val))
                elif x == '...':
                    s['liste'] = True
                else:
                    s['params'].append(int(x, 16))
                i += 1
            if (s['forme'] == '-') != courante['aucun']:
                raise SystemExit('%s: a function without stubs has a form, or the reverse' % ou)
            courante['syntaxes'].append(s)
        else:
            if w[0] != 'propriete':
                raise SystemExit('%s: unknown class member' % ou)
            courante['proprietes'].append({'numero': int(w[1]), 'nom': w[2], 'type': int(w[3], 16),
                                           'mot': int(w[4], 16)})
    return t


# How a stub reads a frame slot, by base type code: the C++ type and the
# reader of the slot (charts/lang/AppelGRF.h). A reader answers false when
# the slot holds no value.
GRF_LECTEURS = {
    0x01: ('int', 'GRF_bLitEntier'),
    0x08: ('int', 'GRF_bLitEntier'),
    0x0C: ('double', 'GRF_bLitReel'),
    0x7A: ('const wchar_t*', 'GRF_bLitTexte'),
    0x7F: ('const wchar_t*', 'GRF_bLitTexte'),
    0x83: ('const wchar_t*', 'GRF_bLitTexte'),
    0x12: ('const char*', 'GRF_bLitTexteA'),
    0x79: ('const wchar_t*', 'GRF_bLitChaine'),
    0x1F: ('CAny*', 'GRF_bLitAny'),
    0x41: ('const CDescPolice*', 'GRF_bLitPolice'),
    0x1B: ('const CDureeBase*', 'GRF_bLitDuree'),
}
# Result codes: the local that receives the member's result and the code
# handed back.
GRF_RESULTATS = {0x01: ('int', 1), 0x08: ('int', 8), 0x0C: ('double', 12), 0x1F: ('CAny', 31),
                 0x13: ('CXYString<char>', 19), 0x79: ('CXYString<wchar_t>', 121),
                 # an image object (the member hands its reference to the caller)
                 0x1006F: ('void*', 0x1006F)}
# Object arguments, by full code: the interface the frame slot points at (a
# null reference gives a null interface, which the member refuses itself).
GRF_OBJETS = {0x39: 'IObjetAPCodeGenerique', 0x1007C: 'IImageKL'}


def grf_base(code):
    return code & 0xFFFF & ~GRF_FLAGS_CODE


def grf_omis(val):
    if val == 'null':
        return 'nullptr'
    n = int(val, 0)
    if n > 0x7FFFFFFF:
        return 'static_cast<int>(0x%XU)' % n
    return str(n)


def grf_arguments(nom, s, args):
    """The member's arguments: the syntax's own, with the values it leaves out inserted at their positions."""
    args = list(args)
    for pos, val in sorted(s['omis']):
        if pos - 1 > len(args):
            raise SystemExit('%s: omitted argument %d after a gap' % (nom, pos))
        args.insert(pos - 1, grf_omis(val))
    return args


def grf_stub(f, s, o):
    """The calling stub of a syntax: reads the slots, calls the member, hands the result back."""
    nom = 'KLL_%s_%d' % (f['nom'], s['k'])
    corps = ['extern "C" int %s(STKLAppel* pstAppel, IKLLibrary* piLib, void** pp) {' % nom,
             '    CGRF* pclGRF = GRF_pclModule(piLib);', '    if (!pclGRF) return 0;']
    if not s['resultat']:
        corps.append('    (void)pstAppel;')
    args = []
    for j, code in enumerate(s['params']):
        base = grf_base(code)
        if base == 0x7C and code >> 16 == 2:
            corps.append('    IGraphe* a%d = GRF_piGrapheArg(pp, %d);' % (j, j))
        elif (code & ~GRF_FLAGS_CODE) in GRF_OBJETS:
            interface = GRF_OBJETS[code & ~GRF_FLAGS_CODE]
            corps.append('    %s* a%d = GRF_pObjetArg<%s>(pp, %d);' % (interface, j, interface, j))
        elif base in GRF_LECTEURS:
            ctype, lecteur = GRF_LECTEURS[base]
            corps.append('    %s a%d{};' % (ctype, j))
            corps.append('    if (!%s(pp, %d, a%d)) return GRF_nArgumentInattendu(pclGRF);' % (lecteur, j, j))
        else:
            raise SystemExit('%s: type code 0x%X has no calling form yet' % (nom, code))
        args.append('a%d' % j)
    appel = 'pclGRF->%s(%s)' % (s['membre'], ', '.join(grf_arguments(nom, s, args)))
    if s['resultat']:
        if s['resultat'] not in GRF_RESULTATS:
            raise SystemExit('%s: result code 0x%X has no calling form yet' % (nom, s['resultat']))
        ctype, rendu = GRF_RESULTATS[s['resultat']]
        corps.append('    const %s r = %s;' % (ctype, appel))
        corps.append('    GRF_Rend(pstAppel, &r, %d);' % rendu)
    else:
        corps.append('    %s;' % appel)
    corps.append('    return 0;\n}')
    o.append('\n'.join(corps))


def grf_generate(path, disponibles, sortie):
    t = grf_lit(path)
    fonctions = t['fonctions']
    if [f['numero'] for f in fonctions] != list(range(1, len(fonctions) + 1)):
        raise SystemExit('functions are not numbered 1 to %d in order' % len(fonctions))
    par_numero = {f['numero']: f for f in fonctions}
    for f in fonctions:
        if f['partage'] is not None:
            src = par_numero.get(f['partage'])
            if not src or src['partage'] is not None or f['syntaxes']:
                raise SystemExit('function %d shares the array of %s' % (f['numero'], f['partage']))
    premier_c = len(fonctions) + 1
    if [c['numero'] for c in t['constantes']] != list(range(premier_c, premier_c + len(t['constantes']))):
        raise SystemExit('constants out of number order')
    premier_p = premier_c + len(t['constantes'])
    if [p['numero'] for p in t['proprietes']] != list(range(premier_p, premier_p + len(t['proprietes']))):
        raise SystemExit('properties out of number order')
    numero = premier_p + len(t['proprietes'])
    for c in t['classes']:
        if c['numero'] != numero or [p['numero'] for p in c['proprietes']] != \
                list(range(numero + 1, numero + 1 + len(c['proprietes']))):
            raise SystemExit('class %s out of number order' % c['nom'])
        numero += 1 + len(c['proprietes'])
    if len(t['champs']) != GRF_CHAMPS:
        raise SystemExit('%d control kinds, not %d' % (len(t['champs']), GRF_CHAMPS))

    possibles = {'KLL_%s_%d' % (f['nom'], s['k']) for f in fonctions for s in f['syntaxes'] if s['forme'] != '-'}
    for c in t['classes']:
        possibles |= {'KLL_%s_C_0' % c['classe'], 'KLL_%s_C' % c['classe'], 'KLL_%s_RAZ' % c['classe']}
        for p in c['proprietes']:
            possibles |= {'KLL_%s_G_%s' % (c['classe'], p['nom']), 'KLL_%s_S_%s' % (c['classe'], p['nom'])}
    inconnus = disponibles - possibles
    if inconnus:
        raise SystemExit('disponibles.txt names stubs without a syntax: %s' % ', '.join(sorted(inconnus)))

    # Signatures: n + 1 codes of 32 bits back to back; identical ones shared.
    bloc_sig = bytearray()
    place = {}

    def signature(res, params):
        cle = (res, tuple(params))
        if cle not in place:
            place[cle] = len(bloc_sig)
            for code in [res] + list(params):
                bloc_sig.extend(code.to_bytes(4, 'little'))
        return place[cle]

    o = ['// Generated by tools/kllgen.py 6 from charts/lang/tables.txt: do not edit.',
         '#include <cstdint>\n', '#include "base/abi/KLLClasse.h"', '#include "base/abi/KLLDescriptor.h"',
         '#include "charts/lang/AppelGRF.h"', '#include "charts/lang/StubsGRF.h"',
         '#include "charts/lang/TablesGRF.h"\n']
    stubs = []
    corps = []
    for f in fonctions:
        for s in f['syntaxes']:
            if s['forme'] != '-' and 'KLL_%s_%d' % (f['nom'], s['k']) in disponibles:
                grf_stub(f, s, stubs)
    o.extend(stubs)
    nb_syntaxes = 0
    lignes_f = []
    for f in fonctions:
        if f['partage'] is None:
            rows = []
            for s in f['syntaxes']:
                nom = 'KLL_%s_%d' % (f['nom'], s['k'])
                if s['forme'] == '-':
                    handler = 'nullptr'
                elif nom in disponibles:
                    handler = nom
                else:
                    handler = GRF_NON_DISPONIBLE['F']
                mot = len(s['params']) | (0x80 if s['liste'] else 0)
                rows.append('{%s, 0, gabySignature6 + %d, 0x%X, 0}' %
                            (handler, signature(s['resultat'], s['params']), mot))
            corps.append('const STKLSyntaxe gst%s6[] = {\n    %s};' % (f['nom'], ',\n    '.join(rows)))
        src = par_numero[f['partage']] if f['partage'] is not None else f
        nb_syntaxes += len(src['syntaxes'])
        lignes_f.append('{%d, 0, 0, 0, 0x%XULL, %d, %d, %d, 0, gst%s6}' %
                        (f['numero'], f['flags'], f['numero'] - 1, GRF_MODULE, len(src['syntaxes']), src['nom']))
    # Constants: an integer in place, a real or a text by address.
    lignes_c = []
    valeurs = []
    for c in t['constantes']:
        if c['type'] == 0:
            valeur = '0'
        elif c['type'] == 0x0C:
            valeurs.append('const double gdConstante6_%d = %s;' % (c['numero'], c['valeur']))
            valeur = 'reinterpret_cast<uint64_t>(&gdConstante6_%d)' % c['numero']
        elif c['type'] == 0x7A:
            valeurs.append('const wchar_t gszConstante6_%d[] = %s;' % (c['numero'], obj_c_large(c['valeur'])))
            valeur = 'reinterpret_cast<uint64_t>(gszConstante6_%d)' % c['numero']
        else:
            valeur = '0x%XULL' % (int(c['valeur']) & 0xFFFFFFFFFFFFFFFF)
        lignes_c.append('{%d, 0, %d, 0, 0x%XULL, %s, 0x%X, 0}' %
                        (c['numero'], c['ident'], GRF_MASQUE_CONSTANTE, valeur, GRF_MODULE | (c['type'] << 8)))
    # Properties and the access table (chart, series, series element).
    lignes_p = ['{%d, {}, 0x%XULL, 0x%X, %d, %d}' % (p['numero'], GRF_MASQUE_PROPRIETE, p['type'], p['index'],
                                                    GRF_MODULE) for p in t['proprietes']]
    acces = []
    for p in t['proprietes']:
        acces += [0, p['acces'], 0]
    # Control kinds: two 16-bit words, the rest zero.
    recs = []
    for nom, m1, m2 in t['champs']:
        corps.append('const STKLChamp %s = {0x%X, 0, 0, 0, nullptr};' % (nom, m1 | (m2 << 16)))
        recs.append('&' + nom)
    # Classes.
    recs_c = []
    noms_classe = []
    vide = signature(0, [])
    for ci, c in enumerate(t['classes']):
        cls = c['classe']

        def st(nom, forme):
            return nom if nom in disponibles else GRF_NON_DISPONIBLE[forme]
        ident = '+:%03d:%d:GRF:%s' % (GRF_MODULE, ci, c['nom'])
        corps.append('const char gszType_%s[] = %s;' % (cls, c_bytes(obj_double_encode(ident))))
        noms_classe.append(('T', c['numero'], c['nom']))
        props = []
        for p in c['proprietes']:
            noms_classe.append(('O', p['numero'], p['nom']))
            props.append('{%d, 0, 0x%08X, {}, 0x%XULL, 0x%X, pv(%s), nullptr, pv(%s), nullptr, 0x%X, 0}' %
                         (p['numero'], name_hash(p['nom']), GRF_MASQUE_PROPRIETE_CLASSE, p['type'],
                          st('KLL_%s_G_%s' % (cls, p['nom']), 'G'), st('KLL_%s_S_%s' % (cls, p['nom']), 'S'),
                          p['mot']))
        corps.append('const STKLProprieteClasse gstTabProprieteClasse%s6[] = {\n    %s};' %
                     (cls, ',\n    '.join(props)))
        corps.append('const STKLSyntaxe gstTabSyntaxeConstructeurClasse%s6[] = {{reinterpret_cast<PFN_KLLStub>('
                     'reinterpret_cast<void (*)()>(%s)), 0, gabySignature6 + %d, 0x200, 0}};' %
                     (cls, st('KLL_%s_C_0' % cls, 'C0'), vide))
        rec = ['.nElement = %d' % c['numero'], '.pszTypeRef = gszType_%s' % cls, '.nFlags = 0x%XULL' % c['flags'],
               '.nDeux = 2', '.pfnConstruction = pv(%s)' % st('KLL_%s_C' % cls, 'C'),
               '.pfnTypeDescr = pv(KLL_%s_T)' % cls,
               '.pstConstructeurs = gstTabSyntaxeConstructeurClasse%s6' % cls, '.nNbConstructeur = 1',
               '.nNbPropriete = %d' % len(props), '.pstProprietes = gstTabProprieteClasse%s6' % cls,
               '.pfnGOG = pv(KLL_%s_GOG)' % cls, '.pfnRAZ = pv(%s)' % st('KLL_%s_RAZ' % cls, 'RAZ')]
        corps.append('const STKLOClasse KLL_%s = {%s};' % (cls, ', '.join(rec)))
        recs_c.append('&KLL_%s' % cls)
    # Names block (base/abi/KLLDescriptor.h packing).
    bloc = bytearray()
    noms = [('F', f['numero'], f['nom']) for f in fonctions] + \
           [('C', c['numero'], c['nom']) for c in t['constantes']] + \
           [('P', p['numero'], p['nom']) for p in t['proprietes']] + noms_classe
    for kind, n, name in noms:
        bloc.extend(('%s%d:%s' % (kind, n, name)).encode('utf-8'))
        bloc.append(0)

    o.append('\nnamespace {')
    o.append('template <typename F>\nconst void* pv(F f) { return reinterpret_cast<const void*>(f); }\n')
    o.append('// Signatures: result code then parameter codes, 32-bit little-endian.')
    o.append('const uint8_t gabySignature6[] = %s;' % obj_octets(bytes(bloc_sig)))
    o.extend(valeurs)
    o.extend(corps)
    o.append('const uint8_t gabyBlocNom6[] = %s;' % obj_octets(bytes(bloc)))
    o.append('}  // namespace\n')
    o.append('extern const STKLFonction __gstTabFonction6[] = {\n    %s};' % ',\n    '.join(lignes_f))
    o.append('extern const STKLConstante __gstTabConstante_6[] = {\n    %s};' % ',\n    '.join(lignes_c))
    o.append('extern const STKLPropriete __gstTabPropriete_6[] = {\n    %s};' % ',\n    '.join(lignes_p))
    o.append('extern const uint8_t __gnTabPropAccess_6[] = {%s};' % ', '.join('0x%02X' % a for a in acces))
    o.append('extern const STKLChamp* const __gpstTabChamp_6[] = {%s};' % ', '.join(recs))
    o.append('extern const char* const __gstTabTypeRef_6[] = {%s};' %
             ', '.join(c_bytes(obj_double_encode(r)) for r in t['typerefs']))
    o.append('extern const STKLOClasse* const __gpstTabClasse_6[] = {%s};' % ', '.join(recs_c))
    o.append('extern const uint8_t* const gbyBlocNom_6 = gabyBlocNom6;')
    comptes = dict(fonctions=len(fonctions), syntaxes=nb_syntaxes, constantes=len(lignes_c), proprietes=len(lignes_p),
                   champs=len(recs), typeref=len(t['typerefs']), classes=len(recs_c), bloc=len(bloc), m=GRF_MODULE)
    # Addresses and counts only: constant-initialised, so that the descriptor
    # built while the library loads reads them whatever the order.
    o.append("""extern const STTablesGRF gstTablesGRF6 = {
    __gstTabFonction6, %(fonctions)d, %(syntaxes)d, __gstTabConstante_6, %(constantes)d,
    __gstTabPropriete_6, %(proprietes)d,
    __gnTabPropAccess_6, __gpstTabChamp_6, %(champs)d, __gstTabTypeRef_6, %(typeref)d, __gpstTabClasse_6, %(classes)d,
    gabyBlocNom6, %(bloc)d};""" % comptes)
    ecrit_si_change(sortie, '\n'.join(o) + '\n')

# The replication module (module 18)
RPL_MODULE = 18
RPL_FLAGS_CONSTANTE = 0x0000008101000010
RPL_FLAGS_VARIABLE = 0x11000010
RPL_SYNTAXE_RAPPEL = 0x01120014
RPL_NON_DISPONIBLE = 'KLL_RPL_NonDisponible'
# How a stub reads a frame slot, by base type code (replication/lang/AppelRPL.h).
RPL_LECTEURS = {
    0x01: ('int', 'RPL_bLitEntier'),
    0x08: ('int', 'RPL_bLitEntier'),
    0x2F: ('const wchar_t*', 'RPL_bLitTexte'),
    0x31: ('const wchar_t*', 'RPL_bLitTexte'),
    0x43: ('const wchar_t*', 'RPL_bLitTexte'),
    0x7A: ('const wchar_t*', 'RPL_bLitTexte'),
    0x7F: ('const wchar_t*', 'RPL_bLitTexte'),
    # Procedure
    0x8D: ('IAppelMethode*', 'RPL_bLitProcedure'),
}
RPL_RESULTATS = {0x01: ('int', 1), 0x08: ('int', 8), 0x1F: ('CAny', 31)}


def rpl_lit(path):
    t = {'fonctions': [], 'rappels': [], 'constantes': [], 'variables': []}
    courante = None
    for num, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.rstrip('\n')
        if not line.strip() or line.lstrip().startswith('#'):
            continue
        w = line.split()
        ou = '%s:%d' % (path, num)
        if not line.startswith(' '):
            courante = None
            if w[0] == 'fonction' and len(w) in (4, 5):
                if len(w) == 5 and w[4] != 'aucun':
                    raise SystemExit('%s: unknown word %s' % (ou, w[4]))
                courante = {'numero': int(w[1]), 'nom': w[2], 'flags': int(w[3], 16), 'aucun': len(w) == 5,
                            'syntaxes': []}
                t['fonctions'].append(courante)
            elif w[0] == 'rappel' and len(w) == 3:
                t['rappels'].append({'numero': int(w[1]), 'nom': w[2]})
            elif w[0] == 'constante' and len(w) in (5, 6):
                t['constantes'].append({'numero': int(w[1]), 'nom': w[2], 'ident': int(w[3]), 'valeur': int(w[4], 0),
                                        'flags': int(w[5], 16) if len(w) == 6 else RPL_FLAGS_CONSTANTE})
            elif w[0] == 'variable' and len(w) == 5:
                t['variables'].append({'numero': int(w[1]), 'nom': w[2], 'index': int(w[3]), 'type': int(w[4], 16)})
            else:
                raise SystemExit('%s: unknown row' % ou)
            continue
        if courante is None:
            raise SystemExit('%s: indented row outside a function' % ou)
        s = {'k': int(w[0]), 'params': [], 'resultat': 0, 'membre': courante['nom'], 'omis': [], 'liste': False}
        if s['k'] != len(courante['syntaxes']):
            raise SystemExit('%s: syntaxes out of order' % ou)
        toks = w[1:]
        i = 0
        while i < len(toks):
            x = toks[i]
            if x == '->':
                if i + 1 >= len(toks):
                    raise SystemExit('%s: no result code after ->' % ou)
                s['resultat'] = int(toks[i + 1], 16)
                i += 1
            elif x.startswith('membre='):
                s['membre'] = x[7:]
            elif x.startswith('omis='):
                for o in x[5:].split(','):
                    pos, val = o.split(':', 1)
                    s['omis'].append((int(pos), val))
            elif x == '...':
                s['liste'] = True
            else:
                s['params'].append(int(x, 16))
            i += 1
        courante['syntaxes'].append(s)
    return t


def rpl_omis(val):
    if val == 'null':
        return 'nullptr'
    if val == '""':
        return 'L""'
    return str(int(val, 0))


def rpl_stub(f, s, o):
    """The calling stub of a syntax: reads the slots, calls the member, hands the result back."""
    nom = 'KLL_%s_%d' % (f['nom'], s['k'])
    corps = ['extern "C" int %s(STKLAppel* pstAppel, IKLLibrary* piLib, void** pp) {' % nom,
             '    CComposanteRPL* pclRPL = RPL_pclComposante(piLib);', '    if (!pclRPL) return 0;']
    if not s['resultat']:
        corps.append('    (void)pstAppel;')
    if not s['params']:
        corps.append('    (void)pp;')
    args = []
    for j, code in enumerate(s['params']):
        base = code & 0xFF
        if base not in RPL_LECTEURS:
            raise SystemExit('%s: type code 0x%X has no calling form yet' % (nom, code))
        ctype, lecteur = RPL_LECTEURS[base]
        corps.append('    %s a%d{};' % (ctype, j))
        corps.append('    if (!%s(pp, %d, a%d)) return 0;' % (lecteur, j, j))
        args.append('a%d' % j)
    for pos, val in sorted(s['omis']):
        if pos - 1 > len(args):
            raise SystemExit('%s: omitted argument %d after a gap' % (nom, pos))
        args.insert(pos - 1, rpl_omis(val))
    if s['liste']:
        # The further arguments of the call, read from the machine as values
        # (RPL_bLitSuite): the member takes their number and the values.
        corps.append('    RPL_CSuite suite;')
        corps.append('    if (!RPL_bLitSuite(pstAppel, %d, suite)) return 0;' % len(s['params']))
        args += ['suite.nNombre()', 'suite.pclValeurs()']
    appel = 'pclRPL->%s(%s)' % (s['membre'], ', '.join(args))
    if s['resultat']:
        if s['resultat'] not in RPL_RESULTATS:
            raise SystemExit('%s: result code 0x%X has no calling form yet' % (nom, s['resultat']))
        ctype, rendu = RPL_RESULTATS[s['resultat']]
        corps.append('    const %s r = %s;' % (ctype, appel))
        corps.append('    RPL_Rend(pstAppel, &r, %d);' % rendu)
    else:
        corps.append('    %s;' % appel)
    corps.append('    return 0;\n}')
    o.append('\n'.join(corps))


def rpl_generate(path, disponibles, sortie):
    t = rpl_lit(path)
    fonctions = t['fonctions']
    numeros = [f['numero'] for f in fonctions] + [r['numero'] for r in t['rappels']] + \
              [c['numero'] for c in t['constantes']] + [v['numero'] for v in t['variables']]
    if numeros != list(range(1, len(numeros) + 1)):
        raise SystemExit('elements are not numbered 1 to %d in order' % len(numeros))
    for f in fonctions:
        if not f['syntaxes']:
            raise SystemExit('function %s has no syntax' % f['nom'])
    if [v['index'] for v in t['variables']] != list(range(1, len(t['variables']) + 1)):
        raise SystemExit('variables are not indexed 1 to %d in order' % len(t['variables']))
    possibles = {'KLL_%s_%d' % (f['nom'], s['k']) for f in fonctions if not f['aucun'] for s in f['syntaxes']}
    inconnus = disponibles - possibles
    if inconnus:
        raise SystemExit('disponibles.txt names stubs without a handler: %s' % ', '.join(sorted(inconnus)))

    # Signatures: the result code then one code per parameter, 32 bits each,
    # little-endian, then one zero byte; identical ones shared.
    bloc_sig = bytearray()
    place = {}

    def signature(res, params):
        cle = (res, tuple(params))
        if cle not in place:
            place[cle] = len(bloc_sig)
            for code in [res] + list(params):
                bloc_sig.extend(code.to_bytes(4, 'little'))
            bloc_sig.append(0)
        return place[cle]

    o = ['// Generated by tools/kllgen.py 18 from replication/lang/tables.txt: do not edit.',
         '#include <cstdint>\n', '#include "base/abi/KLLDescriptor.h"', '#include "base/values/Any.h"',
         '#include "replication/lang/AppelRPL.h"', '#include "replication/lang/StubsRPL.h"',
         '#include "replication/lang/TablesRPL.h"\n']
    stubs = []
    corps = []
    for f in fonctions:
        for s in f['syntaxes']:
            if not f['aucun'] and 'KLL_%s_%d' % (f['nom'], s['k']) in disponibles:
                rpl_stub(f, s, stubs)
    o.extend(stubs)
    nb_syntaxes = 0
    lignes_f = []
    for f in fonctions:
        rows = []
        for s in f['syntaxes']:
            nom = 'KLL_%s_%d' % (f['nom'], s['k'])
            if f['aucun']:
                handler = 'nullptr'
            elif nom in disponibles:
                handler = nom
            else:
                handler = RPL_NON_DISPONIBLE
            mot = len(s['params']) | (0x80 if s['liste'] else 0)
            rows.append('{%s, 0, gabySignature18 + %d, 0x%X, 0}' % (handler, signature(s['resultat'], s['params']), mot))
        corps.append('const STKLSyntaxe gst%s18[] = {\n    %s};' % (f['nom'], ',\n    '.join(rows)))
        nb_syntaxes += len(f['syntaxes'])
        lignes_f.append('{%d, 0, 0, 0, 0x%XULL, %d, %d, %d, 0, gst%s18}' %
                        (f['numero'], f['flags'], f['numero'] - 1, RPL_MODULE, len(f['syntaxes']), f['nom']))
    # Callback descriptions: one syntax without handler, a boolean and no parameter.
    rappel = signature(0x01, [])
    corps.append('const STKLSyntaxe gstSyntaxeRappel18[] = {{nullptr, 0, gabySignature18 + %d, 0, 0}};' % rappel)
    lignes_r = ['{%d, 0, 0, 0, 0, 0x%X, %d, %d, 0, gstSyntaxeRappel18}' %
                (r['numero'], RPL_SYNTAXE_RAPPEL & 0xFFFF, (RPL_SYNTAXE_RAPPEL >> 16) & 0xFF,
                 RPL_SYNTAXE_RAPPEL >> 24) for r in t['rappels']]
    lignes_c = ['{%d, 0, %d, 0, 0x%016XULL, 0x%XULL, 0x%X, 0}' %
                (c['numero'], c['ident'], c['flags'], c['valeur'] & 0xFFFFFFFFFFFFFFFF, RPL_MODULE | (0x08 << 8))
                for c in t['constantes']]
    lignes_v = ['{%d, {}, 0x%XULL, %d, %d, 0x%X, 0}' % (v['numero'], RPL_FLAGS_VARIABLE, v['index'], RPL_MODULE,
                                                     v['type']) for v in t['variables']]
    # Names block (base/abi/KLLDescriptor.h packing).
    bloc = bytearray()
    noms = [('F', f['numero'], f['nom']) for f in fonctions] + [('B', r['numero'], r['nom']) for r in t['rappels']] + \
           [('C', c['numero'], c['nom']) for c in t['constantes']] + \
           [('V', v['numero'], v['nom']) for v in t['variables']]
    for kind, n, name in noms:
        bloc.extend(('%s%d:%s' % (kind, n, name)).encode('utf-8'))
        bloc.append(0)

    o.append('\nnamespace {')
    o.append('// Signatures: result code then parameter codes, 32-bit little-endian, then a zero byte.')
    o.append('const uint8_t gabySignature18[] = %s;' % obj_octets(bytes(bloc_sig)))
    o.extend(corps)
    o.append('const uint8_t gabyBlocNom18[] = %s;' % obj_octets(bytes(bloc)))
    o.append('}  // namespace\n')
    o.append('extern const STKLFonction __gstTabFonction18[] = {\n    %s};' % ',\n    '.join(lignes_f))
    o.append('extern const STKLFonction __gstTabCallback18[] = {\n    %s};' % ',\n    '.join(lignes_r))
    o.append('extern const STKLConstante __gstTabConstante_18[] = {\n    %s};' % ',\n    '.join(lignes_c))
    o.append('extern const STKLVariable __gstTabVariable_18[] = {\n    %s};' % ',\n    '.join(lignes_v))
    o.append('extern const uint8_t* const gbyBlocNom_18 = gabyBlocNom18;')
    comptes = dict(fonctions=len(fonctions), syntaxes=nb_syntaxes, rappels=len(lignes_r), constantes=len(lignes_c),
                   variables=len(lignes_v), bloc=len(bloc))
    # Addresses and counts only: constant-initialised, so that the descriptor
    # built while the library loads reads them whatever the order.
    o.append("""extern const STTablesRPL gstTablesRPL18 = {
    __gstTabFonction18, %(fonctions)d, %(syntaxes)d, __gstTabCallback18, %(rappels)d,
    __gstTabConstante_18, %(constantes)d, __gstTabVariable_18, %(variables)d, gabyBlocNom18, %(bloc)d};""" % comptes)
    ecrit_si_change(sortie, '\n'.join(o) + '\n')


# ---------------------------------------------------------------------------
# The connectors module (module 60): connectors/lang/tables.txt (see
# connectors/lang/README.md).

GGL_MODULE = 60
GGL_NB_FONCTION = 109
GGL_FLAGS_CODE = 0x8000                 # flag of a parameter code that the stubs ignore
# The types whose first-parameter place makes a syntax a method form.
GGL_TYPES_METHODE = ('gglConnexion', 'gglAdWConnexion', 'sfConnexion', 'fbSession')
GGL_NON_DISPONIBLE = {'F': 'KLL_GGL_NonDisponible', 'M': 'KLL_GGL_NonDisponibleMethode',
                      'S': 'KLL_GGL_NonDisponibleMethode', 'G': 'KLL_GGL_NonDisponibleLecture',
                      'RAZ': 'KLL_GGL_NonDisponibleLecture', 'C': 'KLL_GGL_NonDisponibleCopie',
                      'A': 'KLL_GGL_NonDisponibleTableau', 'C0': 'KLL_GGL_NonDisponibleConstructeur'}
# Calling forms of the stubs the module carries (the declaration the tables
# need when disponibles.txt lists one).
GGL_FORMES = {
    'F': 'int {}(STKLAppel*, IKLLibrary*, void**)',
    'M': 'void {}(void*, unsigned char**, CCtxInfo*, CXError*)',
    'S': 'void {}(void*, unsigned char**, CCtxInfo*, CXError*)',
    'C': 'void {}(void*, void*, CCtxInfo*, CXError*)',
    'G': 'void {}(void*, CCtxInfo*, CXError*)',
    'RAZ': 'void {}(void*, CCtxInfo*, CXError*)',
    'A': 'IObjetCollection* {}(void*, CCtxInfo*, CXError*)',
    'C0': 'IObjetComposante* {}(unsigned char**, CCtxInfo*, CXError*)',
}
# Slot readers of the generated function stubs: the local's type and the reader.
GGL_LECTEURS = {
    0x01: ('int', 'GGL_bLitEntier'),
    0x08: ('int', 'GGL_bLitEntier'),
    0x0E: ('long', 'GGL_bLitEntier64'),
    0x1F: ('const CAny*', 'GGL_bLitAny'),
    # The identity functions' parameters
    0x1C: ('CKLBIN', 'GGL_bLitBinaire'),           # a binary string, copied (the buffer shared)
    0x82: ('CXYString<wchar_t>', 'GGL_bLitChaine'),  # a counted string, copied (shared)
    0x84: ('STTabAny', 'GGL_bLitListe'),           # a list of values
    0x8D: ('IAppelMethode*', 'GGL_bLitProcedure'),  # a procedure (not counted)
    0x6F: (None, 'GGL_bLitObjet'),                 # an object of the type its code names: its class
}
# Results: the local that receives the operation's result and the code handed back.
GGL_RESULTATS = {0x01: 'int', 0x08: 'int', 0x13: 'CXYString<char>', 0x1F: 'CAny',
                 # Binary strings, objects, the token functions' multiple values
                 0x1C: 'CKLBIN', 0x6F: None, 0x3008B: 'STResultatToken', 0x2008B: 'STResultatToken'}


def ggl_code(t, token, ligne):
    """A type code: hex, an object code followed by the type name it must name."""
    if ':' in token:
        valeur, nom = token.split(':', 1)
    else:
        valeur, nom = token, None
    code = int(valeur, 16)
    if (code & 0xFF) == 0x6F:
        if nom is None:
            raise SystemExit('%s: object code %s without its type name' % (ligne, token))
        n = code >> 16
        if not 1 <= n <= len(t['typerefs']) or t['typerefs'][n - 1].split(':', 4)[4] != nom:
            raise SystemExit('%s: object code 0x%X does not name %s' % (ligne, code, nom))
    elif nom is not None:
        raise SystemExit('%s: %s is not an object code' % (ligne, token))
    return code, nom


def ggl_lit(path):
    t = {'fonctions': [], 'rappels': [], 'constantes': [], 'typerefs': [], 'classes': []}
    lignes = []
    for num, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.split('#', 1)[0].rstrip()
        if line:
            lignes.append(('%s:%d' % (os.path.basename(path), num), line))
    for ou, line in lignes:
        w = line.split()
        if w[0] == 'typeref':
            if int(w[1]) != len(t['typerefs']) or not (w[2].startswith('"') and w[2].endswith('"')):
                raise SystemExit('%s: type reference out of order' % ou)
            t['typerefs'].append(w[2][1:-1])
    courant = None
    for ou, line in lignes:
        w = line.split()
        if not line.startswith(' '):
            courant = None
        if w[0] == 'fonction':
            opts = dict(x.split('=', 1) for x in w[4:] if '=' in x)
            courant = {'numero': int(w[1]), 'nom': w[2], 'flags': int(w[3], 0), 'syntaxes': [],
                       'partage': int(opts['partage']) if 'partage' in opts else None, 'ou': ou}
            t['fonctions'].append(courant)
        elif w[0] == 'rappel':
            fleche = w.index('->')
            t['rappels'].append({'numero': int(w[1]), 'nom': w[2],
                                 'params': [ggl_code(t, x, ou)[0] for x in w[3:fleche]],
                                 'resultat': ggl_code(t, w[fleche + 1], ou)[0]})
        elif w[0] == 'constante':
            if w[4] not in ('08', '7A'):
                raise SystemExit('%s: constant type %s' % (ou, w[4]))
            reste = line.split(None, 5)[5]
            if w[4] == '7A':
                fin = reste.rindex('"')
                valeur, nom = reste[1:fin], reste[fin + 1:].strip()
            else:
                valeur, nom = int(w[5], 0), w[6]
            if nom.startswith('ours:'):
                nom = nom[5:]
            t['constantes'].append({'numero': int(w[1]), 'ident': int(w[2]), 'flags': int(w[3], 0),
                                    'type': int(w[4], 16), 'valeur': valeur, 'nom': nom})
        elif w[0] == 'typeref':
            pass
        elif w[0] == 'classe':
            courant = {'index': int(w[1]), 'classe': w[2], 'numero': int(w[3]), 'ident': w[4].strip('"'),
                       'flags': int(w[5], 0), 'nb': [int(x) for x in w[6:10]],
                       'constructeurs': [], 'methodes': [], 'proprietes': [], 'tableaux': [], 'ou': ou}
            if courant['index'] != len(t['classes']):
                raise SystemExit('%s: class out of order' % ou)
            t['classes'].append(courant)
        elif courant is not None and 'syntaxes' in courant:
            fleche = w.index('->')
            opts = dict(x.split('=', 1) for x in w[fleche + 2:] if '=' in x)
            valeurs = []
            if 'valeurs' in w:
                valeurs = [ggl_code(t, x, ou)[0] for x in w[w.index('valeurs') + 1:] if '=' not in x]
            params = [ggl_code(t, x, ou) for x in w[2:fleche]]
            if int(w[0]) != len(courant['syntaxes']) or w[1] not in '+-':
                raise SystemExit('%s: syntax out of order or without +/-' % ou)
            courant['syntaxes'].append({'k': int(w[0]), 'stub': w[1] == '+', 'params': [p[0] for p in params],
                                        'types': [p[1] for p in params],
                                        'resultat': ggl_code(t, w[fleche + 1], ou)[0], 'valeurs': valeurs,
                                        'mot': int(opts.get('mot', '0'), 0)})
        elif courant is not None and 'classe' in courant:
            if w[0] == 'constructeur':
                courant['constructeurs'].append([ggl_code(t, x, ou)[0] for x in w[1:]])
            elif w[0] == 'methode':
                courant['methodes'].append({'numero': int(w[1]), 'fonction': int(w[2])})
            elif w[0] in ('propriete', 'tableau'):
                opts = dict(x.split('=', 1) for x in w if '=' in x)
                w = [x for x in w if '=' not in x]
                membre = {'numero': int(w[1]), 'nom': w[2], 'type': ggl_code(t, w[3], ou)[0],
                          'membre': int(w[4], 0), 'entree': int(w[5], 0), 'stub': opts.get('stub', w[2])}
                if w[0] == 'propriete':
                    membre.update({'lecture': w[6], 'ecriture': w[7]})
                    if membre['lecture'] not in ('G', 'GO') or membre['ecriture'] not in ('S', 'FS', '-'):
                        raise SystemExit('%s: unknown access' % ou)
                    courant['proprietes'].append(membre)
                else:
                    courant['tableaux'].append(membre)
            else:
                raise SystemExit('%s: unknown line' % ou)
        else:
            raise SystemExit('%s: unknown line' % ou)
    return t


def ggl_verifie(t):
    """The rules the tables hold to; any break stops the run."""
    f = t['fonctions']
    if len(f) != GGL_NB_FONCTION:
        raise SystemExit('%d functions, not %d' % (len(f), GGL_NB_FONCTION))
    numeros = [x['numero'] for x in f]
    if numeros != sorted(set(numeros)):
        raise SystemExit('functions out of order')
    par_numero = {x['numero']: x for x in f}
    classe_de = {c['ident'].split(':', 4)[4]: c for c in t['classes']}
    for x in f:
        if x['partage'] is not None:
            cible = par_numero.get(x['partage'])
            if cible is None or cible['partage'] is not None or cible['syntaxes'] != x['syntaxes']:
                raise SystemExit('%s: %s shares the syntaxes of %s, which differ' % (x['ou'], x['nom'], x['partage']))
    for x in f:
        for s in x['syntaxes']:
            s['methode'] = bool(s['types']) and s['types'][0] in GGL_TYPES_METHODE
            if s['methode'] and s['stub'] and s['types'][0] not in classe_de:
                raise SystemExit('%s: %s S%d is a method of a type without class' % (x['ou'], x['nom'], s['k']))
    # The running numbering: each type, then its methods, properties, arrays;
    # the numbers of the types that have no class here (advertising types)
    # leave holes between two types.
    numero = 114 + len(t['constantes'])
    if [c['numero'] for c in t['constantes']] != list(range(114, numero)):
        raise SystemExit('constants are not numbered from 114 in order')
    for c in t['classes']:
        if c['numero'] < numero:
            raise SystemExit('%s: type number %d, the numbering is at %d' % (c['ou'], c['numero'], numero))
        numero = c['numero']
        nb_ctor, nb_m, nb_p, nb_a = c['nb']
        if not c['constructeurs']:
            c['constructeurs'] = [[]]
        if len(c['constructeurs']) != nb_ctor or len(c['methodes']) != nb_m:
            raise SystemExit('%s: constructors or methods differ from the counts' % c['ou'])
        if len(c['proprietes']) != nb_p or len(c['tableaux']) != nb_a:
            raise SystemExit('%s: properties or arrays differ from the counts' % c['ou'])
        attendu = numero + 1
        for m in c['methodes'] + c['proprietes'] + c['tableaux']:
            if m['numero'] != attendu:
                raise SystemExit('%s: member %d, the numbering gives %d' % (c['ou'], m['numero'], attendu))
            attendu += 1
        for m in c['methodes']:
            if m['fonction'] not in par_numero:
                raise SystemExit('%s: method of unknown function %d' % (c['ou'], m['fonction']))
        numero += 1 + nb_m + nb_p + nb_a
    return par_numero


def ggl_stub_fonction(nom, membre, s, o, classe_de):
    """The calling stub of a function syntax: reads the slots, calls the operation, hands the result back."""
    corps = ['extern "C" int %s(STKLAppel* pstAppel, IKLLibrary* piLib, void** pp) {' % nom,
             '    CComposanteGGL* pclGGL = GGL_pclModule(piLib);', '    if (!pclGGL) return 0;']
    args = []
    for j, code in enumerate(s['params']):
        base = code & 0xFFFF & ~GGL_FLAGS_CODE
        if base not in GGL_LECTEURS:
            raise SystemExit('%s: type code 0x%X has no calling form yet' % (nom, code))
        ctype, lecteur = GGL_LECTEURS[base]
        if base == 0x6F:
            ctype = '%s*' % classe_de[s['types'][j]]['classe']
        corps.append('    %s a%d{};' % (ctype, j))
        corps.append('    if (!%s(pp, %d, a%d)) return GGL_nArgumentInattendu(pclGGL, %d);' % (lecteur, j, j, j + 1))
        args.append('a%d' % j)
    appel = 'pclGGL->%s(%s)' % (membre, ', '.join(args))
    if s['resultat']:
        code = s['resultat']
        cle = code if code in GGL_RESULTATS else code & 0xFF
        if cle not in GGL_RESULTATS or (cle == 0x6F and (code & 0xFF) != 0x6F):
            raise SystemExit('%s: result code 0x%X has no calling form yet' % (nom, s['resultat']))
        if cle == 0x6F:
            # A new object, announced to the machine and handed over with its reference.
            corps.append('    GGL_RendObjet(pstAppel, %s, 0x%X);' % (appel, code))
        elif (code & 0xFF) == 0x8B:
            corps.append('    const %s r = %s;' % (GGL_RESULTATS[cle], appel))
            corps.append('    GGL_RendMultiple(pstAppel, r, %d);' % (code >> 16))
        else:
            corps.append('    const %s r = %s;' % (GGL_RESULTATS[cle], appel))
            corps.append('    GGL_Rend(pstAppel, &r, 0x%X);' % s['resultat'])
    else:
        corps.append('    (void)pstAppel;')
        corps.append('    %s;' % appel)
    corps.append('    return 0;\n}')
    o.append('\n'.join(corps))


def ggl_generate(path, disponibles, sortie):
    t = ggl_lit(path)
    par_numero = ggl_verifie(t)
    index_de = {x['numero']: i for i, x in enumerate(t['fonctions'])}
    classe_de = {c['ident'].split(':', 4)[4]: c for c in t['classes']}
    declares, stubs_faits, nondispo = [], set(), []
    code_stubs = []

    def stub(nom, forme, ou):
        if nom in disponibles:
            if nom not in stubs_faits:
                stubs_faits.add(nom)
                if forme != 'F':
                    declares.append('extern "C" ' + GGL_FORMES[forme].format(nom) + ';')
            return nom
        nondispo.append(ou)
        return GGL_NON_DISPONIBLE[forme]

    sig_bloc = bytearray()
    sig_off = {}

    def signature(codes):
        cle = tuple(codes)
        if cle not in sig_off:
            sig_off[cle] = len(sig_bloc)
            for c in codes:
                sig_bloc.extend(c.to_bytes(4, 'little'))
            sig_bloc.append(0)
        return 'gabySignature60 + %d' % sig_off[cle]

    corps = []
    lignes_f = []
    for i, x in enumerate(t['fonctions']):
        if x['partage'] is None:
            rows = []
            for s in x['syntaxes']:
                ou = '%s S%d' % (x['nom'], s['k'])
                if not s['stub']:
                    handler = 'nullptr'
                elif s['methode']:
                    cls = classe_de[s['types'][0]]['classe']
                    handler = 'pfn(%s)' % stub('KLL_%s_M_%s_S%d' % (cls, x['nom'], s['k']), 'M', ou)
                else:
                    nom = 'KLL_%s_%d' % (x['nom'], s['k'])
                    handler = stub(nom, 'F', ou)
                    if nom in disponibles and nom not in [c[0] for c in code_stubs]:
                        code_stubs.append((nom, x['nom'], s))
                mot = (len(s['params']) | (0x100 if s['methode'] else 0))
                rows.append('{%s, 0x%XULL, %s, 0x%X, 0}' % (handler, s['mot'],
                                                             signature([s['resultat']] + s['params'] + s['valeurs']), mot))
            corps.append('const STKLSyntaxe gst%s60[] = {\n    %s};' % (x['nom'], ',\n    '.join(rows)))
            cible, position = x, i
        else:
            cible = par_numero[x['partage']]
            position = index_de[x['partage']]
        lignes_f.append('{%d, 0, 0, 0, 0x%XULL, %d, %d, %d, 0, gst%s60}' %
                        (x['numero'], x['flags'], position, GGL_MODULE, len(cible['syntaxes']), cible['nom']))
    lignes_r = []
    for r in t['rappels']:
        corps.append('const STKLSyntaxe gst%s60[] = {{nullptr, 0, %s, 0x%X, 0}};' %
                     (r['nom'], signature([r['resultat']] + r['params']), len(r['params'])))
        lignes_r.append('{%d, 0, 0, 0, 0, 0x6C, %d, 1, 0, gst%s60}' % (r['numero'], GGL_MODULE, r['nom']))
    valeurs, lignes_c = [], []
    for c in t['constantes']:
        if c['type'] == 0x7A:
            valeurs.append('const wchar_t gszConstante60_%d[] = %s;' % (c['numero'], obj_c_large(c['valeur'])))
            valeur = 'reinterpret_cast<uint64_t>(gszConstante60_%d)' % c['numero']
        else:
            valeur = '0x%XULL' % (c['valeur'] & 0xFFFFFFFFFFFFFFFF)
        lignes_c.append('{%d, 0, %d, 0, 0x%XULL, %s, 0x%X, 0}' %
                        (c['numero'], c['ident'], c['flags'], valeur, (c['type'] << 8) | GGL_MODULE))
    noms = [('F', x['numero'], x['nom']) for x in t['fonctions']] + \
           [('B', r['numero'], r['nom']) for r in t['rappels']] + \
           [('C', c['numero'], c['nom']) for c in t['constantes']]
    recs, stubs_type = [], []
    for c in t['classes']:
        cls = c['classe']
        ident = c['ident'].split(':', 4)[4]
        corps.append('const char gszType_%s[] = %s;' % (cls, c_bytes(double_encoded(c['ident']))))
        noms.append(('T', c['numero'], ident))
        ctors = []
        for k, params in enumerate(c['constructeurs']):
            ctors.append('{pfn(%s), 0, %s, 0x%X, 0}' % (stub('KLL_%s_C_%d' % (cls, k), 'C0', '%s constructor %d' % (ident, k)),
                                                        signature([0] + params), 0x200 | len(params)))
        corps.append('const STKLSyntaxe gstTabSyntaxeConstructeurClasse%s60[] = {\n    %s};' % (cls, ',\n    '.join(ctors)))
        if c['methodes']:
            am = []
            for m in c['methodes']:
                noms.append(('M', m['numero'], par_numero[m['fonction']]['nom']))
                n = index_de[m['fonction']]
                corps.append('const STKLAliasMethode KLL_%s_AM_60_%d = {%d, {}, %d, %d, 0};' %
                             (cls, n, m['numero'], n, GGL_MODULE))
                am.append('&KLL_%s_AM_60_%d' % (cls, n))
            corps.append('const STKLAliasMethode* const gstTabMethodeAlias_%s60[] = {%s};' % (cls, ', '.join(am)))
        props = []
        for p in c['proprietes']:
            noms.append(('O', p['numero'], p['nom']))
            ou = '%s.%s' % (ident, p['nom'])
            getter = 'pv(%s)' % stub('KLL_%s_G_%s' % (cls, p['stub']), 'G', ou + ' get')
            g1, g2 = (getter, 'nullptr') if p['lecture'] == 'G' else ('nullptr', getter)
            s1 = s2 = 'nullptr'
            if p['ecriture'] == 'S':
                s1 = 'pv(%s)' % stub('KLL_%s_S_%s' % (cls, p['stub']), 'S', ou + ' set')
            elif p['ecriture'] == 'FS':
                s2 = 'pv(%s)' % stub('KLL_%s_FS_%s' % (cls, p['stub']), 'S', ou + ' forced set')
            props.append('{%d, 0, 0x%08X, {}, 0x%XULL, 0x%X, %s, %s, %s, %s, 0x%X, 0}' %
                         (p['numero'], name_hash(p['nom']), p['membre'], p['type'], g1, g2, s1, s2, p['entree']))
        if props:
            corps.append('const STKLProprieteClasse gstTabProprieteClasse%s60[] = {\n    %s};' % (cls, ',\n    '.join(props)))
        tabs = []
        for a in c['tableaux']:
            noms.append(('A', a['numero'], a['nom']))
            tabs.append('{%d, 0x%08X, 0, 0, 0x%XULL, 0x%X, 0, pv(%s), 0x%X}' %
                        (a['numero'], name_hash(a['nom']), a['membre'], a['type'],
                         stub('KLL_%s_A_%s' % (cls, a['stub']), 'A', '%s.%s array' % (ident, a['nom'])), a['entree']))
        if tabs:
            corps.append('const STKLTableauClasse gstTabEClasseerateurClasse%s60[] = {\n    %s};' % (cls, ',\n    '.join(tabs)))
        tnom = 'KLL_%s_T' % cls
        if tnom in disponibles:
            declares.append('extern "C" ITypeDescription** %s(ITypeDescription*);' % tnom)
        else:
            stubs_type.append('static ITypeDescription* gpiType_%s = nullptr;\n'
                              'extern "C" ITypeDescription** %s(ITypeDescription* piType) {\n'
                              '    gpiType_%s = piType;\n    return &gpiType_%s;\n}' % (cls, tnom, cls, cls))
        gnom = 'KLL_%s_GOG' % cls
        if gnom in disponibles:
            declares.append('extern "C" IObjetComposante* %s(CCtxInfo*, CXError*);' % gnom)
        else:
            stubs_type.append('extern "C" IObjetComposante* %s(CCtxInfo*, CXError*) { return nullptr; }' % gnom)
        champs = ['.nElement = %d' % c['numero'], '.pszTypeRef = gszType_%s' % cls, '.nFlags = 0x%XULL' % c['flags'],
                  '.nDeux = 2', '.pfnConstruction = pv(%s)' % stub('KLL_%s_C' % cls, 'C', ident + ' copy'),
                  '.pfnTypeDescr = pv(%s)' % tnom,
                  '.pstConstructeurs = gstTabSyntaxeConstructeurClasse%s60' % cls,
                  '.nNbConstructeur = %d' % len(c['constructeurs']), '.nNbAliasMethode = %d' % len(c['methodes']),
                  '.pAliasMethodes = %s' % ('gstTabMethodeAlias_%s60' % cls if c['methodes'] else 'nullptr'),
                  '.nNbPropriete = %d' % len(props),
                  '.pstProprietes = %s' % ('gstTabProprieteClasse%s60' % cls if props else 'nullptr'),
                  '.nNbEnumerateur = %d' % len(tabs),
                  '.pEnumerateurs = %s' % ('gstTabEClasseerateurClasse%s60' % cls if tabs else 'nullptr'),
                  '.pfnGOG = pv(%s)' % gnom, '.pfnRAZ = pv(%s)' % stub('KLL_%s_RAZ' % cls, 'RAZ', ident + ' reset')]
        recs.append('const STKLOClasse KLL_%s = {%s};' % (cls, ', '.join(champs)))
    inconnus = sorted(disponibles - stubs_faits - {'KLL_%s_%s' % (c['classe'], k) for c in t['classes'] for k in ('T', 'GOG')})
    if inconnus:
        raise SystemExit('disponibles.txt lists stubs no row uses: ' + ', '.join(inconnus))
    bloc = bytearray()
    for sorte, n, nom in noms:
        bloc.extend(('%s%d:%s' % (sorte, n, nom)).encode('utf-8'))
        bloc.append(0)

    o = ['// Generated by tools/kllgen.py 60 from connectors/lang/tables.txt: do not edit.',
         '#include "connectors/lang/TablesGGL.h"', '',
         '#include "base/abi/KLLClasse.h"', '#include "connectors/lang/AppelGGL.h"',
         '#include "connectors/lang/StubsGGL.h"', '',
         'class IObjetCollection;', 'class IObjetComposante;', '',
         'namespace {',
         'template <typename F>\nconst void* pv(F f) { return reinterpret_cast<const void*>(f); }',
         '// A stub of another calling form kept in a syntax entry.',
         'template <typename F>\nPFN_KLLStub pfn(F f) { return KLL_pfnCommeSyntaxe(f); }',
         '}  // namespace', '']
    o.extend(declares)
    o.append('')
    o.append('// ---- The calling stubs of the syntaxes the module carries ----')
    for nom, fn, s in code_stubs:
        ggl_stub_fonction(nom, fn, s, o, classe_de)
    o.append('')
    o.append('// The type descriptions of the types whose class keeps none of its own yet; no type has a')
    o.append('// global object.')
    o.extend(stubs_type)
    o.append('')
    o.append('namespace {')
    o.append('// Signatures: result code, parameter codes, returned-value codes (u32 each), a zero byte; packed.')
    o.append('const uint8_t gabySignature60[] = {%s};' % ', '.join('0x%02X' % b for b in sig_bloc))
    o.extend(valeurs)
    o.extend(corps)
    o.extend(recs)
    o.append('const wchar_t* const gapszTexte60[] = {L"", L"", L"", nullptr};')
    o.append('}  // namespace\n')
    o.append('extern const STKLFonction __gstTabFonction60[] = {\n    %s};' % ',\n    '.join(lignes_f))
    o.append('extern const STKLFonction __gstTabCallback60[] = {\n    %s};' % ',\n    '.join(lignes_r))
    o.append('extern const STKLConstante __gstTabConstante_60[] = {\n    %s};' % ',\n    '.join(lignes_c))
    o.append('extern const char* const __gstTabTypeRef_60[] = {\n    %s};' %
             ',\n    '.join(c_bytes(double_encoded(r)) for r in t['typerefs']))
    o.append('extern const STKLOClasse* const __gpstTabClasse_60[] = {\n    %s};' %
             ',\n    '.join('&KLL_%s' % c['classe'] for c in t['classes']))
    o.append('extern const uint8_t gbyBlocNom_60[] = {%s};' % ', '.join('0x%02X' % b for b in bloc))
    o.append('extern const wchar_t* const __gpszTabAide_60[] = {L"", L"", L"", nullptr};')
    o.append('extern const wchar_t* const __gpszTabDescription_60[] = {L"", L"", L"", nullptr};')
    o.append('extern const STTablesGGL gstTablesGGL60 = {__gstTabFonction60, %d, __gstTabCallback60, %d,\n'
             '    __gstTabConstante_60, %d, __gstTabTypeRef_60, %d, __gpstTabClasse_60, %d, gbyBlocNom_60, %d,\n'
             '    __gpszTabAide_60, __gpszTabDescription_60};' %
             (len(t['fonctions']), len(t['rappels']), len(t['constantes']), len(t['typerefs']), len(t['classes']),
              len(bloc)))
    # The rows still pointing at a shared stub, one a line, beside the output.
    texte = '\n'.join(o) + '\n'
    ecrit_si_change(sortie, texte)
    ecrit_si_change(os.path.splitext(sortie)[0] + '.nondisponibles.txt', '\n'.join(nondispo) + '\n')


# ---------------------------------------------------------------------------
# The groupware module (module 2): groupware/lang/tables.txt (its header
# explains the rows; groupware/lang/README.md). Output: the tables, the
# names block, the calling stubs of the syntaxes disponibles.txt lists and
# every class stub; the other syntaxes with a handler point at the shared
# "not available" stub (groupware/lang/StubsGPU.h) and are listed in
# <out>.nondisponibles.txt.

GPU_MODULE = 2
GPU_NB = {'fonctions': 44, 'syntaxes': 91, 'rappels': 1, 'constantes': 47, 'typerefs': 5, 'classes': 2,
          'proprietes': 14}
GPU_FLAGS_CLASSE = 0x8069200290
GPU_ACCES_PROPRIETE = 0x202
GPU_MOT_CONSTANTE = 0x802
GPU_NON_DISPONIBLE = 'KLL_GPU_NonDisponible'
# Parameters, by base code: the C++ type the method takes and the reader of
# the frame slot (groupware/lang/AppelGPU.h).
GPU_LECTEURS = {
    1: ('int', 'GPU_bLitEntier'),
    8: ('int', 'GPU_bLitEntier'),
    28: ('CKLBIN', 'GPU_bLitBinaire'),
    69: ('const wchar_t*', 'GPU_bLitTexteTel'),
    121: ('const wchar_t*', 'GPU_bLitTexte'),
    122: ('const wchar_t*', 'GPU_bLitTexteTel'),
    127: ('const wchar_t*', 'GPU_bLitTexteTel'),
    130: ('const wchar_t*', 'GPU_bLitTexte'),
    131: ('const wchar_t*', 'GPU_bLitTexteTel'),
    141: ('IAppelMethode*', 'GPU_bLitProcedure'),
}
# Objects by type-reference entry: the C++ class of the slot (the object itself).
GPU_OBJETS = {1: 'CKLUtilisateur', 2: 'IOAuth2ParamsMOSA', 3: 'IOpenIDParamsMOSA', 5: 'CKLOAuthParametres'}
# Results, by base code: the local's type and the hand-back.
GPU_RESULTATS = {1: ('int', 'GPU_Rend'), 8: ('int', 'GPU_Rend'), 28: ('CKLBIN', 'GPU_Rend'),
                 31: ('CAny', 'GPU_Rend'), 112: ('IKLTableau*', 'GPU_RendTableau'),
                 121: ('CXYString<wchar_t>', 'GPU_Rend'), 130: ('CXYString<wchar_t>', 'GPU_Rend'),
                 139: ('void*', 'GPU_RendMultiple')}
# Property fields by type code: the C++ type of the field.
GPU_CHAMPS = {1: 'int32_t', 8: 'int32_t', 9: 'int64_t', 121: 'CXYString<wchar_t>', 130: 'CXYString<wchar_t>'}


def gpu_code(token, ou):
    """A type code as the rows write it: decimal, '*' for bit 15, '/n' for the sub-index."""
    m = re.fullmatch(r'(\d+)(\*?)(?:/(\d+))?', token)
    if not m:
        raise SystemExit('%s: bad type code %s' % (ou, token))
    code = int(m.group(1))
    if code > 0x7FFF:
        raise SystemExit('%s: type code %s over 15 bits' % (ou, token))
    if m.group(2):
        code |= 0x8000
    if m.group(3):
        code |= int(m.group(3)) << 16
    return code


def gpu_lit(path):
    t = {'fonctions': [], 'rappels': [], 'constantes': [], 'typerefs': [], 'classes': []}
    courant = None
    for num, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.split('#', 1)[0].rstrip()
        if not line:
            continue
        ou = '%s:%d' % (os.path.basename(path), num)
        w = line.split()
        if not line.startswith(' '):
            courant = None
            if w[0] == 'fonction' and len(w) in (4, 5):
                opts = dict(x.split('=', 1) for x in w[4:] if '=' in x)
                if len(w) == 5 and 'partage' not in opts:
                    raise SystemExit('%s: unknown word %s' % (ou, w[4]))
                courant = {'numero': int(w[1]), 'nom': w[2], 'flags': int(w[3], 0), 'syntaxes': [],
                           'partage': int(opts['partage']) if 'partage' in opts else None, 'ou': ou}
                t['fonctions'].append(courant)
            elif w[0] == 'rappel' and len(w) == 4:
                courant = {'numero': int(w[1]), 'nom': w[2], 'flags': int(w[3], 0), 'syntaxes': [], 'ou': ou,
                           'partage': None}
                t['rappels'].append(courant)
            elif w[0] == 'constante' and len(w) == 6:
                t['constantes'].append({'numero': int(w[1]), 'nom': w[2], 'ident': int(w[3]), 'valeur': int(w[4], 0),
                                        'flags': int(w[5], 0)})
            elif w[0] == 'typeref' and len(w) >= 3:
                texte = line.split(None, 2)[2]
                if int(w[1]) != len(t['typerefs']) + 1 or not (texte.startswith('"') and texte.endswith('"')):
                    raise SystemExit('%s: type reference out of order' % ou)
                t['typerefs'].append(texte[1:-1])
            elif w[0] == 'classe' and len(w) == 4:
                courant = {'numero': int(w[1]), 'classe': w[2], 'typeref': int(w[3]), 'proprietes': [], 'ou': ou}
                t['classes'].append(courant)
            else:
                raise SystemExit('%s: unknown row' % ou)
            continue
        if courant is None:
            raise SystemExit('%s: indented row outside a function or class' % ou)
        if 'classe' in courant:
            if w[0] != 'propriete' or len(w) != 6:
                raise SystemExit('%s: unknown class row' % ou)
            courant['proprietes'].append({'numero': int(w[1]), 'nom': w[2], 'type': gpu_code(w[3], ou),
                                          'suffixe': w[4], 'champ': w[5]})
            continue
        if courant['partage'] is not None:
            raise SystemExit('%s: a shared function has no syntax rows of its own' % ou)
        if '->' not in w or len(w) < 4 or w[1] not in '+-':
            raise SystemExit('%s: syntax without +/- or result' % ou)
        if int(w[0]) != len(courant['syntaxes']):
            raise SystemExit('%s: syntaxes out of order' % ou)
        fleche = w.index('->')
        opts = dict(x.split('=', 1) for x in w[fleche + 2:] if '=' in x)
        if any('=' not in x for x in w[fleche + 2:]):
            raise SystemExit('%s: unknown word after the result' % ou)
        params = [gpu_code(x, ou) for x in w[2:fleche]]
        courant['syntaxes'].append({'k': int(w[0]), 'stub': w[1] == '+', 'params': params,
                                    'resultat': gpu_code(w[fleche + 1], ou), 'mot': int(opts.get('mot', '0'), 0),
                                    'compte': int(opts['compte'], 0) if 'compte' in opts else len(params),
                                    'membre': opts.get('membre', courant['nom'])})
    return t


def gpu_verifie(t):
    """The rules the tables hold to; any break stops the run."""
    f = t['fonctions']
    par_numero = {x['numero']: x for x in f}
    for x in f:
        if x['partage'] is not None:
            cible = par_numero.get(x['partage'])
            if cible is None or cible['partage'] is not None:
                raise SystemExit('%s: %s shares the syntaxes of an unknown row' % (x['ou'], x['nom']))
        elif not x['syntaxes']:
            raise SystemExit('%s: %s has no syntax' % (x['ou'], x['nom']))
    numeros = [x['numero'] for x in f] + [r['numero'] for r in t['rappels']] + \
              [c['numero'] for c in t['constantes']]
    for c in t['classes']:
        numeros.append(c['numero'])
        numeros.extend(p['numero'] for p in c['proprietes'])
    if numeros != list(range(1, len(numeros) + 1)):
        raise SystemExit('elements are not numbered 1 to %d in order' % len(numeros))
    nb = {'fonctions': len(f), 'rappels': len(t['rappels']), 'constantes': len(t['constantes']),
          'typerefs': len(t['typerefs']), 'classes': len(t['classes']),
          'syntaxes': sum(len((par_numero[x['partage']] if x['partage'] is not None else x)['syntaxes']) for x in f),
          'proprietes': sum(len(c['proprietes']) for c in t['classes'])}
    for k, v in GPU_NB.items():
        if nb[k] != v:
            raise SystemExit('%d %s, not %d' % (nb[k], k, v))
    for c in t['classes']:
        if not 1 <= c['typeref'] <= len(t['typerefs']) or \
                GPU_OBJETS.get(c['typeref']) != c['classe']:
            raise SystemExit('%s: class %s and type reference %d differ' % (c['ou'], c['classe'], c['typeref']))
        for p in c['proprietes']:
            if (p['type'] & 0x7FFF) not in GPU_CHAMPS:
                raise SystemExit('%s: property %s of type %d has no field kind' % (c['ou'], p['nom'], p['type']))
    return par_numero


def gpu_stub(f, s, o):
    """The calling stub of a syntax: reads the slots, calls the method, hands the result back."""
    nom = 'KLL_%s_%d' % (f['nom'], s['k'])
    corps = ['extern "C" int %s(STKLAppel* pstAppel, IKLLibrary* piLib, void** pp) {' % nom,
             '    CCompoGPU* pclGPU = GPU_pclCompo(piLib);', '    if (!pclGPU) return 0;']
    if not s['params']:
        corps.append('    (void)pp;')
    args = []
    for j, code in enumerate(s['params']):
        base = code & 0x7FFF
        if base in (111, 133):
            classe = GPU_OBJETS.get(code >> 16)
            if classe is None:
                raise SystemExit('%s: object code 0x%X names no class' % (nom, code))
            corps.append('    %s* a%d = GPU_pLitObjet<%s>(pp, %d);' % (classe, j, classe, j))
        else:
            if base not in GPU_LECTEURS:
                raise SystemExit('%s: type code %d has no calling form' % (nom, base))
            ctype, lecteur = GPU_LECTEURS[base]
            corps.append('    %s a%d{};' % (ctype, j))
            corps.append('    if (!%s(pp, %d, a%d)) return 0;' % (lecteur, j, j))
        args.append('a%d' % j)
    appel = 'pclGPU->%s(%s)' % (s['membre'], ', '.join(args))
    res = s['resultat']
    base = res & 0x7FFF
    if res == 0:
        corps.append('    (void)pstAppel;')
        corps.append('    %s;' % appel)
    elif base == 111:
        corps.append('    GPU_RendObjet(pstAppel, %s, %d);' % (appel, res))
    elif base == 133:
        corps.append('    GPU_RendObjetComposante(pstAppel, %s, %d);' % (appel, res))
    elif base in GPU_RESULTATS:
        ctype, rendu = GPU_RESULTATS[base]
        corps.append('    %s r = %s;' % (ctype, appel))
        corps.append('    %s(pstAppel, %sr, %d);' % (rendu, '' if base in (112, 139) else '&', res))
    else:
        raise SystemExit('%s: result code %d has no calling form' % (nom, res))
    corps.append('    return 0;\n}')
    o.append('\n'.join(corps))


def gpu_classe(c, o):
    """Every stub of a class: type description, global object, constructor,
    copy, reset and the accessors of its properties."""
    cls = c['classe']
    o.append('ITypeDescription** KLL_%s_T(ITypeDescription* piType) {\n'
             '    %s::ms_piType = piType;\n    return &%s::ms_piType;\n}' % (cls, cls, cls))
    o.append('IObjetComposante* KLL_%s_GOG(CCtxInfo*, CXError*) { return nullptr; }' % cls)
    o.append('IObjetComposante* KLL_%s_C_0(unsigned char**, CCtxInfo* pclCtx, CXError* pclErreur) {\n'
             '    %s* p = %s::s_pclCreeObjet(pclCtx, pclErreur);\n'
             '    return p ? p->pGetIObjetComposante() : nullptr;\n}' % (cls, cls, cls))
    o.append('void KLL_%s_C(void* pObjet, void* pSource, CCtxInfo* pclCtx, CXError* pclErreur) {\n'
             '    if (pObjet) static_cast<%s*>(pObjet)->CopieObjet(pclCtx, pclErreur, static_cast<const %s*>(pSource));\n'
             '}' % (cls, cls, cls))
    o.append('void KLL_%s_RAZ(void* pObjet, CCtxInfo* pclCtx, CXError* pclErreur) {\n'
             '    if (pObjet) static_cast<%s*>(pObjet)->RAZObjet(pclCtx, pclErreur);\n}' % (cls, cls))
    for p in c['proprietes']:
        base = p['type'] & 0x7FFF
        ctype = GPU_CHAMPS[base]
        o.append('void KLL_%s_G_%s(void* pObjet, CCtxInfo* pclCtx, CXError*) {\n'
                 '    if (pObjet) GPU_RenvoiePropriete<%s>(pclCtx, static_cast<%s*>(pObjet)->%s, %d);\n}' %
                 (cls, p['suffixe'], ctype, cls, p['champ'], p['type']))
        o.append('void KLL_%s_S_%s(void* pObjet, unsigned char** ppArgs, CCtxInfo*, CXError*) {\n'
                 '    if (pObjet) GPU_EcritPropriete<%s>(ppArgs, static_cast<%s*>(pObjet)->%s);\n}' %
                 (cls, p['suffixe'], ctype, cls, p['champ']))


def gpu_generate(path, disponibles, sortie):
    t = gpu_lit(path)
    par_numero = gpu_verifie(t)
    index_de = {x['numero']: i for i, x in enumerate(t['fonctions'])}
    possibles = {'KLL_%s_%d' % (x['nom'], s['k']) for x in t['fonctions'] for s in x['syntaxes'] if s['stub']}
    inconnus = disponibles - possibles
    if inconnus:
        raise SystemExit('disponibles.txt names stubs no syntax with a handler has: %s' % ', '.join(sorted(inconnus)))

    # Signatures: packed 32-bit codes, no alignment, identical runs shared;
    # the block starts with one byte so that no signature sits at an aligned
    # address by construction.
    sig = bytearray(b'\0')
    place = {}

    def signature(codes):
        cle = tuple(codes)
        if cle not in place:
            place[cle] = len(sig)
            for c in codes:
                sig.extend(c.to_bytes(4, 'little'))
        return 'gabySignature2 + %d' % place[cle]

    stubs, corps, nondispo = [], [], []
    lignes_f = []
    for i, x in enumerate(t['fonctions']):
        if x['partage'] is None:
            rows = []
            for s in x['syntaxes']:
                nom = 'KLL_%s_%d' % (x['nom'], s['k'])
                if not s['stub']:
                    handler = 'nullptr'
                elif nom in disponibles:
                    handler = nom
                    gpu_stub(x, s, stubs)
                else:
                    handler = GPU_NON_DISPONIBLE
                    nondispo.append(nom)
                rows.append('{%s, 0x%XULL, %s, 0x%X, 0}' % (handler, s['mot'],
                                                             signature([s['resultat']] + s['params']), s['compte']))
            corps.append('const STKLSyntaxe gst%s2[] = {\n    %s};' % (x['nom'], ',\n    '.join(rows)))
            cible = x
        else:
            cible = par_numero[x['partage']]
        lignes_f.append('{%d, 0, 0, 0, 0x%XULL, %d, %d, %d, 0, gst%s2}' %
                        (x['numero'], x['flags'], i, GPU_MODULE, len(cible['syntaxes']), cible['nom']))
    lignes_r = []
    for j, r in enumerate(t['rappels']):
        rows = ['{nullptr, 0x%XULL, %s, 0x%X, 0}' % (s['mot'], signature([s['resultat']] + s['params']), s['compte'])
                for s in r['syntaxes']]
        corps.append('const STKLSyntaxe gst%s2[] = {\n    %s};' % (r['nom'], ',\n    '.join(rows)))
        lignes_r.append('{%d, 0, 0, 0, 0x%XULL, %d, %d, %d, 0, gst%s2}' %
                        (r['numero'], r['flags'], len(t['fonctions']) + j, GPU_MODULE, len(r['syntaxes']), r['nom']))
    lignes_c = ['{%d, 0, %d, 0, 0x%XULL, 0x%XULL, 0x%X, 0}' %
                (c['numero'], c['ident'], c['flags'], c['valeur'] & 0xFFFFFFFFFFFFFFFF, GPU_MOT_CONSTANTE)
                for c in t['constantes']]
    noms = [('F', x['numero'], x['nom']) for x in t['fonctions']] + \
           [('B', r['numero'], r['nom']) for r in t['rappels']] + \
           [('C', c['numero'], c['nom']) for c in t['constantes']]
    classes_code, recs = [], []
    for c in t['classes']:
        cls = c['classe']
        ident = t['typerefs'][c['typeref'] - 1]
        noms.append(('T', c['numero'], ident.split(':', 4)[4]))
        gpu_classe(c, classes_code)
        corps.append('const STKLSyntaxe gstTabSyntaxeConstructeurClasse%s2[] = {\n    {pfn(KLL_%s_C_0), 0, %s, 0x200, 0}};'
                     % (cls, cls, signature([0])))
        props = []
        for p in c['proprietes']:
            noms.append(('O', p['numero'], p['nom']))
            props.append('{%d, 0, 0x%08X, {}, 0x%XULL, %d, pv(KLL_%s_G_%s), nullptr, pv(KLL_%s_S_%s), nullptr, 0x%X, 0}' %
                         (p['numero'], name_hash(p['nom']), GPU_FLAGS_CLASSE, p['type'], cls, p['suffixe'], cls,
                          p['suffixe'], GPU_ACCES_PROPRIETE))
        corps.append('const STKLProprieteClasse gstTabProprieteClasse%s2[] = {\n    %s};' % (cls, ',\n    '.join(props)))
        champs = ['.nElement = %d' % c['numero'], '.pszTypeRef = gszTypeRef2_%d' % c['typeref'],
                  '.nFlags = 0x%XULL' % GPU_FLAGS_CLASSE, '.nDeux = %d' % GPU_MODULE,
                  '.pfnConstruction = pv(KLL_%s_C)' % cls, '.pfnTypeDescr = pv(KLL_%s_T)' % cls,
                  '.pstConstructeurs = gstTabSyntaxeConstructeurClasse%s2' % cls, '.nNbConstructeur = 1',
                  '.nNbPropriete = %d' % len(props), '.pstProprietes = gstTabProprieteClasse%s2' % cls,
                  '.pfnGOG = pv(KLL_%s_GOG)' % cls, '.pfnRAZ = pv(KLL_%s_RAZ)' % cls]
        recs.append('const STKLOClasse gstClasse%s2 = {%s};' % (cls, ', '.join(champs)))
    bloc = bytearray()
    for sorte, n, nom in noms:
        bloc.extend(('%s%d:%s' % (sorte, n, nom)).encode('utf-8'))
        bloc.append(0)

    o = ['// Generated by tools/kllgen.py 2 from groupware/lang/tables.txt: do not edit.',
         '#include "groupware/lang/TablesGPU.h"', '',
         '#include "base/abi/KLLClasse.h"', '#include "groupware/lang/AppelGPU.h"',
         '#include "groupware/lang/StubsGPU.h"', '',
         'namespace {',
         'template <typename F>\nconst void* pv(F f) { return reinterpret_cast<const void*>(f); }',
         'template <typename F>\nPFN_KLLStub pfn(F f) { return KLL_pfnCommeSyntaxe(f); }',
         '}  // namespace', '',
         '// ---- The calling stubs of the syntaxes the module carries ----']
    o.extend(stubs)
    o.append('')
    o.append('// ---- The stubs of the two classes ----')
    o.append('extern "C" {')
    o.extend(classes_code)
    o.append('}  // extern "C"')
    o.append('')
    o.append('')
    o.append('namespace {')
    o.append('// The type references, doubly encoded, byte for byte as the virtual machine reads them.')
    for j, r in enumerate(t['typerefs']):
        o.append('const char gszTypeRef2_%d[] = %s;' % (j + 1, c_bytes(double_encoded(r))))
    o.append('// Signatures: result code then parameter codes, 32-bit little-endian, packed without alignment.')
    o.append('const uint8_t gabySignature2[] = {%s};' % ', '.join('0x%02X' % b for b in sig))
    o.extend(corps)
    o.extend(recs)
    o.append('}  // namespace\n')
    o.append('extern const STKLFonction __gstTabFonction2[] = {\n    %s};' % ',\n    '.join(lignes_f))
    o.append('extern const STKLFonction __gstTabCallback2[] = {\n    %s};' % ',\n    '.join(lignes_r))
    o.append('extern const STKLConstante __gstTabConstante_2[] = {\n    %s};' % ',\n    '.join(lignes_c))
    o.append('extern const char* const __gstTabTypeRef_2[] = {%s};' %
             ', '.join('gszTypeRef2_%d' % (j + 1) for j in range(len(t['typerefs']))))
    o.append('extern const STKLOClasse* const __gpstTabClasse_2[] = {\n    %s};' %
             ',\n    '.join('&gstClasse%s2' % c['classe'] for c in t['classes']))
    o.append('extern const uint8_t gbyBlocNom_2[] = {%s};' % ', '.join('0x%02X' % b for b in bloc))
    o.append('// Addresses and counts only: constant-initialised, so that the descriptor built while the')
    o.append('// library loads reads them whatever the order.')
    o.append('extern const STTablesGPU gstTablesGPU2 = {__gstTabFonction2, %d, __gstTabCallback2, %d,\n'
             '    __gstTabConstante_2, %d, __gstTabTypeRef_2, %d, __gpstTabClasse_2, %d, gbyBlocNom_2, %d};' %
             (len(t['fonctions']), len(t['rappels']), len(t['constantes']), len(t['typerefs']), len(t['classes']),
              len(bloc)))
    ecrit_si_change(sortie, '\n'.join(o) + '\n')
    ecrit_si_change(os.path.splitext(sortie)[0] + '.nondisponibles.txt', ''.join(n + '\n' for n in nondispo))


# ---- XML-bound language types ----

# Value kinds of the accessors: the C++ type handed to and from the language,
# the leaf class that holds the value, the default of the getter.
XML_GENRES = {
    'texte': ('CXYString<wchar_t>', 'XmlObject::Texte', None),
    'entier': ('int', 'XmlObject::Entier', '0'),
    'entier64': ('long long', 'XmlObject::Entier64', '0LL'),
    'booleen': ('int', 'XmlObject::Booleen', '0'),
    'date': ('CDateTime', 'XmlObject::DateHeure', None),
    'reel': ('double', 'XmlObject::Double', '0.0'),
    'objet': (None, None, None),
}
XML_SORTES = {'element': 'eTYPEPROP_ELEMENT', 'attribut': 'eTYPEPROP_ATTRIBUT'}
XML_ACCES = ('get', 'set', 'forceset')


def xml_parse(path):
    """One type's data file: its class, headers, helpers, visitor slot,
    description rows and properties; a data error stops the run with the
    file and line."""
    t = {'classe': None, 'entete': None, 'inclut': [], 'acces': None, 'entete_acces': None,
         'emplacement': None, 'lignes': [], 'proprietes': [], 'source': path}

    def erreur(n, texte):
        raise SystemExit('%s:%d: %s' % (path, n, texte))

    for n, raw in enumerate(open(path, encoding='utf-8'), 1):
        w = raw.split('#', 1)[0].split()
        if not w:
            continue
        mot, args = w[0], w[1:]
        if mot in ('classe', 'entete', 'emplacement'):
            if len(args) != 1 or t[mot] is not None:
                erreur(n, '%s takes one value, once' % mot)
            t[mot] = args[0]
        elif mot == 'inclut':
            if not args:
                erreur(n, 'inclut needs a header')
            t['inclut'] += args
        elif mot == 'acces':
            if len(args) != 2 or t['acces'] is not None:
                erreur(n, 'acces takes a namespace and its header, once')
            t['acces'], t['entete_acces'] = args
        elif mot == 'ligne':
            if len(args) != 4 or args[2] not in XML_SORTES or (args[3] not in XML_GENRES and args[3] != 'autre'):
                erreur(n, 'ligne: <name> <creator class> element|attribut <value kind>|autre')
            nom, createur, sorte, genre = args
            if any(l[0].lower() == nom.lower() for l in t['lignes']):
                erreur(n, 'row %s given twice (rows are looked up ignoring case)' % nom)
            if genre in XML_GENRES and genre not in ('texte', 'objet') and createur != XML_GENRES[genre][1]:
                erreur(n, 'row %s of kind %s must be created by %s' % (nom, genre, XML_GENRES[genre][1]))
            t['lignes'].append((nom, createur, sorte, genre))
        elif mot == 'propriete':
            if len(args) < 3 or args[1] not in XML_GENRES:
                erreur(n, 'propriete: <Name> <kind> <row> [class] [get] [set|forceset] [defaut=V]')
            nom, genre, ligne = args[:3]
            reste = args[3:]
            classe = None
            if genre == 'objet':
                if not reste:
                    erreur(n, 'an object property names its class')
                classe, reste = reste[0], reste[1:]
            acces, defaut = [], None
            for a in reste:
                if a.startswith('defaut='):
                    defaut = a[len('defaut='):]
                elif a in XML_ACCES and a not in acces:
                    acces.append(a)
                else:
                    erreur(n, 'unknown or repeated accessor %s' % a)
            rangee = [l for l in t['lignes'] if l[0] == ligne]
            if not rangee:
                erreur(n, 'property %s: %s is not a row of the table' % (nom, ligne))
            if rangee[0][3] != genre:
                erreur(n, 'property %s of kind %s on row %s of kind %s' % (nom, genre, ligne, rangee[0][3]))
            if genre == 'objet':
                if acces or defaut is not None:
                    erreur(n, 'an object property has its object getter alone')
                if rangee[0][1] != classe:
                    erreur(n, 'property %s: row %s creates %s, not %s' % (nom, ligne, rangee[0][1], classe))
            else:
                if 'get' not in acces:
                    erreur(n, 'property %s has no getter' % nom)
                if 'set' in acces and 'forceset' in acces:
                    erreur(n, 'property %s has both a setter and a forced setter' % nom)
                if defaut is not None and genre != 'booleen':
                    erreur(n, 'only a boolean takes its own default')
                if defaut is not None and defaut not in ('0', '1'):
                    erreur(n, 'a boolean default is 0 or 1')
            if any(p[0] == nom for p in t['proprietes']):
                erreur(n, 'property %s given twice' % nom)
            t['proprietes'].append((nom, genre, ligne, classe, acces, defaut))
        else:
            erreur(n, 'unknown line %s' % mot)
    for cle in ('classe', 'entete', 'acces', 'emplacement'):
        if t[cle] is None:
            raise SystemExit('%s: no %s line' % (path, cle))
    if not t['emplacement'].isdigit():
        raise SystemExit('%s: the visitor slot is a number' % path)
    if not t['lignes']:
        raise SystemExit('%s: no description row' % path)
    return t


def xml_membres(t):
    """(declaration, definition) of each accessor, in the data file's order."""
    c, a = t['classe'], t['acces']
    out = []
    for nom, genre, ligne, classe, acces, defaut in t['proprietes']:
        q = '"%s"' % ligne
        if genre == 'objet':
            out.append(('%s* GetObjet%s(CCtxInfo*, CXError*);' % (classe, nom),
                        '%s* %s::GetObjet%s(CCtxInfo*, CXError*) { return %s::pclObjet<%s>(this, %s); }'
                        % (classe, c, nom, a, classe, q)))
            continue
        ctype, feuille, defv = XML_GENRES[genre]
        if genre == 'booleen' and defaut is not None:
            defv = defaut
        if genre == 'texte':
            lit, ecrit = '%s::sTexte(this, %s)' % (a, q), '%s::FixeTexte(this, %s, v);' % (a, q)
        elif genre == 'date':
            lit, ecrit = '%s::dtDate(this, %s)' % (a, q), '%s::FixeDate(this, %s, v);' % (a, q)
        else:
            lit = '%s::Valeur<%s>(this, %s, %s)' % (a, feuille, q, defv)
            ecrit = '%s::Fixe<%s>(this, %s, v);' % (a, feuille, q)
        out.append(('%s Get%s(CCtxInfo*, CXError*);' % (ctype, nom),
                    '%s %s::Get%s(CCtxInfo*, CXError*) { return %s; }' % (ctype, c, nom, lit)))
        for k, prefixe in (('set', 'Set'), ('forceset', 'ForceSet')):
            if k in acces:
                out.append(('void %s%s(CCtxInfo*, CXError*, %s v);' % (prefixe, nom, ctype),
                            'void %s::%s%s(CCtxInfo*, CXError*, %s v) { %s }' % (c, prefixe, nom, ctype, ecrit)))
    return out


def xml_generate(dossier, chemins):
    os.makedirs(dossier, exist_ok=True)
    for chemin in chemins:
        t = xml_parse(chemin)
        base = os.path.splitext(os.path.basename(chemin))[0]
        source = os.path.relpath(chemin, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
        tete = '// Generated by tools/kllgen.py from %s: do not edit.\n' % source.replace(os.sep, '/')
        membres = xml_membres(t)
        h = [tete.rstrip('\n'),
             '// Included in the body of %s: its visitor slot, description table and' % t['classe'],
             '// accessors; the class goes on with its own access specifier.',
             'public:',
             '    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + %s };' % t['emplacement'],
             '    static const stXmlPropriete s_m_stTabXmlDescription__[];',
             '    static const unsigned int s_stTabXmlDescriptionNbElt__;']
        h += ['    ' + d for d, _ in membres]
        cpp = [tete.rstrip('\n'), '#include "%s"' % t['entete'], '']
        for inc in sorted(set(t['inclut'] + [t['entete_acces']])):
            cpp.append('#include "%s"' % inc)
        cpp += ['', 'const stXmlPropriete %s::s_m_stTabXmlDescription__[] = {' % t['classe']]
        for nom, createur, sorte, genre in t['lignes']:
            cpp.append('    {"%s", &%s::s_pclCreate, %s},' % (nom, createur, XML_SORTES[sorte]))
        cpp += ['};', 'const unsigned int %s::s_stTabXmlDescriptionNbElt__ = %d;' % (t['classe'], len(t['lignes'])), '']
        cpp += [d for _, d in membres]
        ecrit_si_change(os.path.join(dossier, base + '.acces.h'), '\n'.join(h) + '\n')
        ecrit_si_change(os.path.join(dossier, base + '.acces.cpp'), '\n'.join(cpp) + '\n')


def lire_disponibles(path):
    disponibles = set()
    for raw in open(path, encoding='utf-8'):
        line = raw.split('#', 1)[0].strip()
        if line:
            disponibles.add(line)
    return disponibles


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in ('1', '2', '4', '6', '18', '60', 'xml'):
        raise SystemExit(__doc__)
    if sys.argv[1] == 'xml':
        if len(sys.argv) < 4:
            raise SystemExit(__doc__)
        xml_generate(sys.argv[2], sys.argv[3:])
        return
    if sys.argv[1] == '2':
        if len(sys.argv) != 5:
            raise SystemExit(__doc__)
        gpu_generate(sys.argv[2], lire_disponibles(sys.argv[3]), sys.argv[4])
    elif sys.argv[1] == '18':
        if len(sys.argv) != 5:
            raise SystemExit(__doc__)
        rpl_generate(sys.argv[2], lire_disponibles(sys.argv[3]), sys.argv[4])
    elif sys.argv[1] == '60':
        if len(sys.argv) != 5:
            raise SystemExit(__doc__)
        ggl_generate(sys.argv[2], lire_disponibles(sys.argv[3]), sys.argv[4])
    elif sys.argv[1] == '6':
        if len(sys.argv) != 5:
            raise SystemExit(__doc__)
        grf_generate(sys.argv[2], lire_disponibles(sys.argv[3]), sys.argv[4])
    elif sys.argv[1] == '4':
        tables = parse(sys.argv[2])
        generate(tables, lire_disponibles(sys.argv[3]), sys.argv[4])
    else:
        obj_main(sys.argv[2:], lire_disponibles)


if __name__ == '__main__':
    main()
