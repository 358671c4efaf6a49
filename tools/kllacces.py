"""The run-time bits of the GUI module's property access matrix, read from the
module's own sources: a control type has a property at run time when the class
its factory row names (gui/composante/ObjFactoryTable.cpp) answers the
property's getter (bit 4) or setter (bit 8), its own or an ancestor's, below
the root CObjetAPCodeOBJ whose accessors throw "not available" until a class
overrides them; a row the module's gate refuses to write at run time has no
bit 8. Traitement, which the virtual machine answers through the object's
overridden-processing operation, is given where the class takes one.

The headers are read with a small preprocessor of their own: the accessors are
mostly declared through function-like macros (KV_CHAMP_GET(Libelle), lists
such as KV_LISTE_PROPRIETES(P)), which are expanded with their parameters and
token pasting before the class bodies are searched. An accessor defined to do
nothing but throw CXPropNomImplemente is a refusal and gives no bit.

Used by kllgen.py (module 1) and by the test of the matrix
(gui/lang/tests/check_acces.py), which checks the result against the loaded
module's descriptor and against what the classes answer.
"""
import os
import re

# The root of the accessor pairs and the bodies it gives (ListeProprietes.h
# flags them): a body that reads a virtual getter answers only when the class
# overrides that getter; Grise and Alignement go through other accessors.
RACINE = 'CObjetAPCodeOBJ'
_VIRTUELLE_DU_GET = {
    'Valeur': 'vxGetPropIPile_Valeur', 'Visible': 'vbGetProp_Visible', 'Occurrence': 'vnGetProp_Occurrence',
    'Etat': 'vnGetProp_Etat', 'Modifie': 'vbGetProp_Modifie', 'Colonne': 'vnGetProp_X', 'Ligne': 'vnGetProp_Y',
    'Largeur': 'vnGetProp_Largeur', 'Hauteur': 'vnGetProp_Hauteur', 'Grise': 'vnGetProp_Etat',
}
_TOUJOURS = {('Get', 'Nom'), ('Set', 'Nom'), ('Get', 'NomComplet')}
_PAR_ACCESSEUR = {('Get', 'Alignement'): ('Get', 'CadrageH'), ('Set', 'Alignement'): ('Set', 'CadrageH'),
                  ('Set', 'Grise'): ('Set', 'Etat')}

# Properties the virtual machine answers itself through an operation of the
# object, not through an accessor: Traitement (the object's overridden
# processing) where the class takes one (vbSetTraitementChamp).
_PAR_OPERATION = {'Traitement': ('vbSetTraitementChamp', 12)}

# The rows the module's gate refuses to write at run time (10072,
# CObjGate::_bPropEcritureExecInterdite): whatever the class's setter, the
# cell has no bit 8. Multiligne and Vertical only for the types listed.
_ECRITURE_INTERDITE = {0, 26, 29, 46, 58, 66, 82, 174}
_ECRITURE_SEULEMENT_POUR = {39: {2, 56}, 60: {9, 30, 37, 80, 86}}

_RE_IDENT_APPEL = re.compile(r'\b([A-Za-z_]\w*)\s*\(')
_RE_ACCESSEUR = re.compile(r'\bx(Get|Set)_Prop(\w+)\s*\(')
_RE_VIRTUELLE = re.compile(r'\b(v[bnx]\w*GetProp\w*)\s*\(')
_RE_CLASSE = re.compile(r'\b(?:class|struct)\s+(C\w+)(?:\s+final)?\s*:([^{;()]*)\{')
_RE_REFUS = re.compile(r'\bx(Get|Set)_Prop(\w+)\s*\([^()]*\)\s*(?:override\s*)?\{\s*throw\s+CXPropNomImplemente\s*\(\s*\)\s*;\s*\}')
_RE_REFUS_CPP = re.compile(r'\b(C\w+)::x(Get|Set)_Prop(\w+)\s*\([^()]*\)\s*\{\s*throw\s+CXPropNomImplemente\s*\(\s*\)\s*;\s*\}')


def _sans_commentaires(texte):
    texte = re.sub(r'/\*.*?\*/', ' ', texte, flags=re.S)
    return re.sub(r'//[^\n]*', '', texte)


def _lignes_logiques(texte):
    """The lines with their continuations joined."""
    return texte.replace('\\\n', ' ').split('\n')


def _arguments(texte, debut):
    """The arguments of a call whose '(' is at debut, and the index past ')'."""
    profondeur, args, courant, i = 0, [], [], debut
    while i < len(texte):
        c = texte[i]
        if c == '(':
            profondeur += 1
            if profondeur > 1:
                courant.append(c)
        elif c == ')':
            profondeur -= 1
            if profondeur == 0:
                args.append(''.join(courant).strip())
                return args, i + 1
            courant.append(c)
        elif c == ',' and profondeur == 1:
            args.append(''.join(courant).strip())
            courant = []
        else:
            courant.append(c)
        i += 1
    return None, len(texte)


def _developpe(texte, macros, profondeur=0):
    """Expands the function-like macros of the table in texte."""
    if profondeur > 8:
        return texte
    sortie, pos = [], 0
    while True:
        m = _RE_IDENT_APPEL.search(texte, pos)
        if not m:
            break
        nom = m.group(1)
        if nom not in macros:
            sortie.append(texte[pos:m.end()])
            pos = m.end()
            continue
        args, fin = _arguments(texte, m.end() - 1)
        if args is None:
            break
        params, corps = macros[nom]
        if args == [''] and not params:
            args = []
        valeurs = dict(zip(params, args))
        corps = re.sub(r'\b\w+\b', lambda x: valeurs.get(x.group(0), x.group(0)), corps)
        corps = re.sub(r'\s*##\s*', '', corps)
        sortie.append(texte[pos:m.start()])
        sortie.append(' ' + _developpe(corps, macros, profondeur + 1) + ' ')
        pos = fin
    sortie.append(texte[pos:])
    return ''.join(sortie)


_RE_DEFINE = re.compile(r'^\s*#\s*define\s+(\w+)\(([^)]*)\)(.*)$')
_RE_UNDEF = re.compile(r'^\s*#\s*undef\s+(\w+)')


def _lit_fichier(chemin):
    with open(chemin, encoding='utf-8', errors='replace') as f:
        return _sans_commentaires(f.read())


def _macros_de(texte):
    macros = {}
    for ligne in _lignes_logiques(texte):
        m = _RE_DEFINE.match(ligne)
        if m:
            macros[m.group(1)] = ([p.strip() for p in m.group(2).split(',') if p.strip()], m.group(3))
    return macros


def _developpe_fichier(texte, globales):
    """The file's code, its macros expanded in order: each stretch of code
    between two directives with the definitions in force there (the file's
    own, as they come and go, over those of every header)."""
    locales = dict(globales)
    sortie, code = [], []

    def vide():
        sortie.append(_developpe('\n'.join(code), locales))
        code.clear()

    for ligne in _lignes_logiques(texte):
        m = _RE_DEFINE.match(ligne)
        if m:
            vide()
            locales[m.group(1)] = ([p.strip() for p in m.group(2).split(',') if p.strip()], m.group(3))
            continue
        m = _RE_UNDEF.match(ligne)
        if m:
            vide()
            locales.pop(m.group(1), None)
            continue
        if not ligne.lstrip().startswith('#'):
            code.append(ligne)
    vide()
    return '\n'.join(sortie)


def _corps(texte, debut):
    """The text between the '{' at debut and its matching '}'."""
    profondeur = 0
    for i in range(debut, len(texte)):
        if texte[i] == '{':
            profondeur += 1
        elif texte[i] == '}':
            profondeur -= 1
            if profondeur == 0:
                return texte[debut + 1:i]
    return texte[debut + 1:]


class Classe:
    def __init__(self, nom, bases):
        self.nom = nom
        self.bases = bases
        self.accesseurs = set()   # ('Get' | 'Set', property name)
        self.refus = set()
        self.virtuelles = set()


def lit_classes(dossier_gui):
    """The classes of the module's headers (tests left out), by name."""
    fichiers = []
    for racine, dossiers, noms in os.walk(dossier_gui):
        dossiers[:] = sorted(d for d in dossiers if d not in ('tests', 'bench'))
        fichiers += [os.path.join(racine, n) for n in sorted(noms) if n.endswith(('.h', '.cpp'))]
    textes = {f: _lit_fichier(f) for f in fichiers}
    globales = {}
    for f in fichiers:
        if f.endswith('.h'):
            globales.update(_macros_de(textes[f]))
    classes = {}
    refus_cpp = []
    for f in fichiers:
        if f.endswith('.cpp'):
            refus_cpp += _RE_REFUS_CPP.findall(textes[f])
            continue
        code = _developpe_fichier(textes[f], globales)
        for m in _RE_CLASSE.finditer(code):
            bases = []
            for b in m.group(2).split(','):
                mots = [w for w in re.sub(r'<.*', '', b).split()
                        if w not in ('public', 'protected', 'private', 'virtual')]
                if mots:
                    bases.append(mots[-1].split('::')[-1])
            c = Classe(m.group(1), bases)
            corps = _corps(code, m.end() - 1)
            c.accesseurs = {(g, n) for g, n in _RE_ACCESSEUR.findall(corps)}
            c.refus = {(g, n) for g, n in _RE_REFUS.findall(corps)}
            c.virtuelles = set(_RE_VIRTUELLE.findall(corps))
            c.virtuelles |= {op for op, _ in _PAR_OPERATION.values() if re.search(r'\b%s\s*\(' % op, corps)}
            # A class declared twice (a forward-looking copy in a test double
            # is left out above): the one with a body wins.
            if c.nom not in classes or len(c.accesseurs) > len(classes[c.nom].accesseurs):
                classes[c.nom] = c
    for nom, g, n in refus_cpp:
        if nom in classes:
            classes[nom].refus.add((g, n))
    return classes


def _ancetres(classes, nom):
    """The class and its ancestors, most derived first (depth first)."""
    vus, ordre, pile = set(), [], [nom]
    while pile:
        n = pile.pop(0)
        if n in vus or n not in classes:
            continue
        vus.add(n)
        ordre.append(n)
        pile = list(classes[n].bases) + pile
    return ordre


def repond(classes, nom, sens, prop, _profondeur=0):
    """True when class nom answers the accessor (sens 'Get' or 'Set') of prop."""
    chaine = _ancetres(classes, nom)
    if RACINE not in chaine:
        return False
    for n in chaine:
        if n == RACINE:
            break
        c = classes[n]
        if (sens, prop) in c.refus:
            return False
        if (sens, prop) in c.accesseurs:
            return True
    # The root's own bodies.
    if (sens, prop) in _TOUJOURS:
        return True
    if _profondeur < 2 and (sens, prop) in _PAR_ACCESSEUR:
        s2, p2 = _PAR_ACCESSEUR[(sens, prop)]
        if not repond(classes, nom, s2, p2, _profondeur + 1):
            return False
        if prop != 'Grise':
            return True
    if (sens == 'Get' or prop == 'Grise') and prop in _VIRTUELLE_DU_GET:
        v = _VIRTUELLE_DU_GET[prop]
        return any(v in classes[n].virtuelles for n in chaine if n != RACINE)
    return False


_RE_FABRIQUE = re.compile(r'\{\s*(-?\d+)\s*,\s*(\w+)\s*\}\s*,\s*//\s*(\d+)\s+(KLL_C_\w+)(?::\s*(C\w+))?')


def classes_des_types(chemin_fabrique):
    """Type id -> class name, for the factory rows that name the class of a
    type of this module (the elements a window's record makes, panes, menu
    options, cells, count even where the type has no creation function by
    id); free slots (LIBRE) left out."""
    with open(chemin_fabrique, encoding='utf-8') as f:
        texte = f.read()
    types = {}
    for m in _RE_FABRIQUE.finditer(texte):
        ident, nom, classe = int(m.group(3)), m.group(4), m.group(5)
        if not classe or 'LIBRE' in nom:
            continue
        types[ident] = classe
    return types


def cellules(dossier_gui, noms_proprietes):
    """{(property row, type id): run-time bits} derived from the sources;
    noms_proprietes gives the accessor name of each row (None for a row with
    the not-available pair)."""
    classes = lit_classes(dossier_gui)
    types = classes_des_types(os.path.join(dossier_gui, 'composante', 'ObjFactoryTable.cpp'))
    sortie = {}
    for t, classe in types.items():
        if classe not in classes:
            raise SystemExit('kllacces: class %s of control type %d not found' % (classe, t))
        chaine = [n for n in _ancetres(classes, classe) if n != RACINE]
        for rang, prop in enumerate(noms_proprietes):
            if not prop:
                continue
            if prop in _PAR_OPERATION:
                op, bits = _PAR_OPERATION[prop]
                if RACINE in _ancetres(classes, classe) and any(op in classes[n].virtuelles for n in chaine):
                    sortie[(rang, t)] = bits
                continue
            ecrit = rang not in _ECRITURE_INTERDITE and t in _ECRITURE_SEULEMENT_POUR.get(rang, {t})
            bits = (4 if repond(classes, classe, 'Get', prop) else 0) | \
                   (8 if ecrit and repond(classes, classe, 'Set', prop) else 0)
            if bits:
                sortie[(rang, t)] = bits
    return sortie, types
