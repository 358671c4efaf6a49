#!/usr/bin/python3
"""Checks the generated accessors of the photo types against their description
tables and against the language's tables of the connectors module.

Usage: check_acces.py <generated folder> <tables.txt> <ElementGData.h>

Reads each <Type>.acces.cpp as it is compiled: its description rows (name,
creator, element or attribute) and its accessor definitions. Every accessor
must name a row of its own table by its exact spelling, read the leaf class
that row creates (a text may also be read from a GData element with a text,
an object getter must return the row's class), and take and give the C++
type of its value kind. Against connectors/lang/tables.txt: each accessor
is a property of its class there with the matching result type code and
accessor kind (setter or forced setter, object getter), and each property
there of a value kind has its generated accessor. Against a sample of the
photo service's feeds (below): each row names a child element or an
attribute of its type's element as the service writes it.
"""
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

DOSSIER, TABLES, ELEMENTS = sys.argv[1:4]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)


# Value kinds: C++ type, leaf class, the language's result type code.
KINDS = {
    'CXYString<wchar_t>': ('XmlObject::Texte', 0x10),
    'int:XmlObject::Entier': ('XmlObject::Entier', 0x8),
    'int:XmlObject::Booleen': ('XmlObject::Booleen', 0x1),
    'long long': ('XmlObject::Entier64', 0x9),
    'double': ('XmlObject::Double', 0xC),
    'CDateTime': ('XmlObject::DateHeure', 0x1A),
}

# The GData elements that carry a text of their own (their base is CTexteGData).
textes = {'XmlObject::Texte'}
for m in re.finditer(r'KV_GGL_ELEMENT\((\w+),\s*CTexteGData', open(ELEMENTS, encoding='utf-8').read()):
    textes.add('Ggl::' + m.group(1))

# ---- the language's tables: class -> property -> (type code, accessors) ----
langue = {}
cur = None
for raw in open(TABLES, encoding='utf-8'):
    line = raw.split('#', 1)[0].rstrip()
    w = line.split()
    if not w:
        continue
    if w[0] == 'classe':
        cur = langue.setdefault(w[2], {})
    elif not line.startswith(' '):
        cur = None
    elif cur is not None and w[0] == 'propriete':
        cur[w[2]] = (int(w[3].split(':', 1)[0], 16) & 0xFFFF, w[6:8])


# ---- the photo service's entries, as its feeds carry them ----
NS = {'': 'http://www.w3.org/2005/Atom', 'gphoto': 'http://schemas.google.com/photos/2007',
      'media': 'http://search.yahoo.com/mrss/', 'exif': 'http://schemas.google.com/photos/exif/2007'}
GROUPE = """<media:group>
  <media:title type='plain'>t</media:title><media:description type='plain'>d</media:description>
  <media:keywords>k</media:keywords><media:credit>c</media:credit>
  <media:content url='https://h/p.jpg' type='image/jpeg' medium='image' height='10' width='20'/>
  <media:thumbnail url='https://h/t.jpg' height='2' width='3'/>
</media:group>"""
ENTREE = """<entry xmlns='http://www.w3.org/2005/Atom' xmlns:gphoto='http://schemas.google.com/photos/2007'
  xmlns:media='http://search.yahoo.com/mrss/' xmlns:exif='http://schemas.google.com/photos/exif/2007'>
  <id>i</id><updated>2008-12-08T01:24:42.000Z</updated>
  <category scheme='http://schemas.google.com/g/2005#kind' term='http://schemas.google.com/photos/2007#%s'/>
  <title type='text'>t</title><link rel='edit' type='application/atom+xml' href='https://h/e'/>
  <author><name>n</name><uri>https://h/u</uri></author>%s</entry>"""
ECHANTILLONS = {
    'CGglAlbum': ENTREE % ('album', """<summary type='text'>s</summary><gphoto:id>1</gphoto:id>
      <gphoto:name>n</gphoto:name><gphoto:location>l</gphoto:location><gphoto:access>public</gphoto:access>
      <gphoto:timestamp>1</gphoto:timestamp><gphoto:numphotos>1</gphoto:numphotos>
      <gphoto:numphotosremaining>1</gphoto:numphotosremaining><gphoto:bytesUsed>1</gphoto:bytesUsed>
      <gphoto:user>u</gphoto:user><gphoto:nickname>n</gphoto:nickname>
      <gphoto:commentingEnabled>true</gphoto:commentingEnabled>""" + GROUPE),
    'CGglPhoto': ENTREE % ('photo', """<summary type='text'>s</summary>
      <content type='image/jpeg' src='https://h/p.jpg'/><gphoto:access>public</gphoto:access>
      <gphoto:id>2</gphoto:id><gphoto:version>1</gphoto:version><gphoto:position>1.5</gphoto:position>
      <gphoto:albumid>1</gphoto:albumid><gphoto:width>20</gphoto:width><gphoto:height>10</gphoto:height>
      <gphoto:size>9</gphoto:size><gphoto:client>c</gphoto:client><gphoto:checksum>x</gphoto:checksum>
      <gphoto:timestamp>1</gphoto:timestamp><gphoto:commentingEnabled>true</gphoto:commentingEnabled>
      <gphoto:commentCount>0</gphoto:commentCount>
      <exif:tags><exif:distance>0.0</exif:distance><exif:exposure>0.01</exif:exposure>
        <exif:flash>true</exif:flash><exif:focallength>6.0</exif:focallength><exif:fstop>2.8</exif:fstop>
        <exif:imageUniqueID>u</exif:imageUniqueID><exif:iso>100</exif:iso><exif:make>m</exif:make>
        <exif:model>m</exif:model><exif:time>1</exif:time></exif:tags>""" + GROUPE),
    'CGglCommentaire': ENTREE % ('comment', "<content type='text'>c</content>"),
    'CGglTag': ENTREE % ('tag', ''),
}
# Nested types: their element within a sample entry.
IMBRIQUES = {'CGglMediaGroup': ('CGglPhoto', 'media:group'), 'CGglMediaContent': ('CGglPhoto', 'media:group/media:content'),
             'CGglMediaThumbnail': ('CGglPhoto', 'media:group/media:thumbnail'), 'CGglExifTags': ('CGglPhoto', 'exif:tags')}


def qualifie(nom):
    prefixe, _, local = nom.rpartition(':')
    return '{%s}%s' % (NS[prefixe], local)


def element_du_type(classe):
    if classe in ECHANTILLONS:
        return ET.fromstring(ECHANTILLONS[classe])
    if classe in IMBRIQUES:
        porteur, chemin = IMBRIQUES[classe]
        return ET.fromstring(ECHANTILLONS[porteur]).find(chemin, NS)
    return None


def verifie_sortes(base, classe, rows):
    el = element_du_type(classe)
    check(el is not None, '%s: no sample of %s' % (base, classe))
    if el is None:
        return
    enfants = {c.tag for c in el}
    for nom, (_, sorte) in rows.items():
        if sorte == 'eTYPEPROP_ATTRIBUT':
            check(nom in el.attrib and qualifie(nom) not in enfants,
                  '%s: row %s is an attribute, the sample has %s' % (base, nom, 'an element' if qualifie(nom) in enfants else 'none'))
        else:
            check(qualifie(nom) in enfants and nom not in el.attrib,
                  '%s: row %s is an element, the sample has %s' % (base, nom, 'an attribute' if nom in el.attrib else 'none'))


ROW = re.compile(r'^\s*\{"([^"]+)", &([\w:]+)::s_pclCreate, (eTYPEPROP_ELEMENT|eTYPEPROP_ATTRIBUT)\},$')
GET = re.compile(r'^(.+?)\*? ?(\w+)::(GetObjet|Get)(\w+)\(CCtxInfo\*, CXError\*\) \{ return (.+); \}$')
SET = re.compile(r'^void (\w+)::(Set|ForceSet)(\w+)\(CCtxInfo\*, CXError\*, (.+) v\) \{ (.+) \}$')
LEAF = re.compile(r'^\w+::(?:Valeur|Fixe)<([\w:]+)>\(this, "([^"]+)"')
TEXT = re.compile(r'^\w+::(?:sTexte|FixeTexte)\(this, "([^"]+)"')
DATE = re.compile(r'^\w+::(?:dtDate|FixeDate)\(this, "([^"]+)"')
OBJ = re.compile(r'^\w+::pclObjet<([\w:]+)>\(this, "([^"]+)"\)$')

fichiers = sorted(glob.glob(os.path.join(DOSSIER, '*.acces.cpp')))
check(fichiers, 'no generated accessors in %s' % DOSSIER)
for f in fichiers:
    base = os.path.basename(f)
    rows, classe, acces = {}, None, {}
    count = None
    for line in open(f, encoding='utf-8'):
        line = line.rstrip('\n')
        if m := ROW.match(line):
            check(m.group(1).lower() not in (r.lower() for r in rows), '%s: row %s twice' % (base, m.group(1)))
            rows[m.group(1)] = (m.group(2), m.group(3))
        elif m := re.match(r'^const unsigned int (\w+)::s_stTabXmlDescriptionNbElt__ = (\d+);$', line):
            classe, count = m.group(1), int(m.group(2))
        elif m := GET.match(line):
            ctype, cls, quoi, nom, corps = m.groups()
            ctype = ctype.strip()
            if quoi == 'GetObjet':
                o = OBJ.match(corps)
                check(o, '%s: GetObjet%s does not read an object' % (base, nom))
                if o:
                    check(o.group(2) in rows, '%s: GetObjet%s reads %s, not a row' % (base, nom, o.group(2)))
                    check(rows.get(o.group(2), ('',))[0] == o.group(1) == ctype.rstrip('*').strip(),
                          '%s: GetObjet%s of class %s on row %s' % (base, nom, o.group(1), o.group(2)))
                acces.setdefault(nom, {})['GO'] = (0x6F, o.group(2) if o else None)
                continue
            if t := TEXT.match(corps):
                leaf, elem, cle = 'texte', t.group(1), 'CXYString<wchar_t>'
            elif t := DATE.match(corps):
                leaf, elem, cle = 'XmlObject::DateHeure', t.group(1), 'CDateTime'
            elif t := LEAF.match(corps):
                leaf, elem = t.group(1), t.group(2)
                cle = ctype + ':' + leaf if ctype == 'int' else ctype
            else:
                check(False, '%s: Get%s reads no bound value' % (base, nom))
                continue
            check(cle in KINDS and (leaf == 'texte' or KINDS[cle][0] == leaf),
                  '%s: Get%s gives %s from %s' % (base, nom, ctype, leaf))
            check(elem in rows, '%s: Get%s reads %s, not a row' % (base, nom, elem))
            if elem in rows:
                creator = rows[elem][0]
                check(creator in textes if leaf == 'texte' else creator == leaf,
                      '%s: Get%s reads %s as %s, its row creates %s' % (base, nom, elem, leaf, creator))
            acces.setdefault(nom, {})['G'] = (KINDS.get(cle, (None, None))[1], elem, ctype)
        elif m := SET.match(line):
            cls, quoi, nom, ctype, corps = m.groups()
            t = TEXT.match(corps) or DATE.match(corps) or LEAF.match(corps)
            elem = t.groups()[-1] if t else None
            check(elem in rows, '%s: %s%s writes %s, not a row' % (base, quoi, nom, elem))
            g = acces.get(nom, {}).get('G')
            check(g and g[1] == elem and g[2] == ctype,
                  '%s: %s%s does not write what Get%s reads' % (base, quoi, nom, nom))
            acces.setdefault(nom, {})['S' if quoi == 'Set' else 'FS'] = elem
    check(classe is not None and count == len(rows), '%s: the row count is not the table\'s' % base)
    if classe is None:
        continue
    verifie_sortes(base, classe, rows)
    check(classe in langue, '%s: %s is not a class of the language tables' % (base, classe))
    props = langue.get(classe, {})
    for nom, a in acces.items():
        check(nom in props, '%s: %s is not a property of %s' % (base, nom, classe))
        if nom not in props:
            continue
        code, (lecture, ecriture) = props[nom]
        if 'GO' in a:
            check(code == 0x6F and lecture == 'GO', '%s: %s is an object getter, not in the tables' % (base, nom))
            continue
        check(a['G'][0] == code, '%s: %s gives code 0x%X, the tables 0x%X' % (base, nom, a['G'][0] or 0, code))
        check(lecture == 'G', '%s: %s has a getter, the tables %s' % (base, nom, lecture))
        check(ecriture == ('S' if 'S' in a else 'FS' if 'FS' in a else '-'),
              '%s: %s writes by %s, the tables by %s' % (base, nom, '/'.join(k for k in a if k != 'G'), ecriture))
    for nom, (code, _) in props.items():
        if code in (0x10, 0x8, 0x9, 0x1, 0x1A, 0xC, 0x6F):
            check(nom in acces, '%s: property %s of %s has no generated accessor' % (base, nom, classe))

for f in failures:
    print('FAIL:', f)
print('%d generated types checked, %d failures' % (len(fichiers), len(failures)))
sys.exit(1 if failures else 0)
