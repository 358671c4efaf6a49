#!/usr/bin/python3
"""Writes the XML module's language tables (C++) from xml/lang/tables.txt.

Usage: gentables.py <tables.txt> <disponibles.txt> <out.cpp>

Every stub a row names is used when disponibles.txt lists it (the stub is
then defined by the module's sources); any other row points at the shared
"not available" entry of its calling form (xml/lang/StubsXML.h).
"""
import sys
import unicodedata

MODULE = 4
DEFAULT_FLAGS = 0x00001081C1028000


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


def main():
    tables = parse(sys.argv[1])
    disponibles = set()
    for raw in open(sys.argv[2], encoding='utf-8'):
        line = raw.split('#', 1)[0].strip()
        if line:
            disponibles.add(line)
    generate(tables, disponibles, sys.argv[3])


if __name__ == '__main__':
    main()
