"""Seeds of fuzz_DescriptionImport: import descriptions in their stored form
(marked sections, headers 12/version/compatibility, marked UTF-8 strings,
nested buffers), written here independently of the C++ writer."""

import make_corpus
from make_corpus import u32

chaine = make_corpus.stored_string


def section(corps):
    return u32(4 + len(corps)) + corps


def entete(version, compat):
    return u32(12) + u32(version) + u32(compat)


def fichier(uri, contenu, version=2, compat=0, drapeau=0):
    corps = entete(version, compat) + chaine(uri) + u32(len(contenu)) + contenu
    if version >= 1:
        corps += u32(drapeau)
    if version >= 2:
        corps += chaine("") + u32(0)
    return section(corps)


def description(principal, dependances, compat=0, nombre=None):
    n = len(dependances) if nombre is None else nombre
    return section(entete(1, compat) + principal + u32(n) + b"".join(dependances) + u32(0))


def seeds():
    wsdl = b'<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"><import location="types.xsd"/></definitions>'
    xsd = b'<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"/>'
    out = {
        "vide": description(fichier("a.xsd", b""), []),
        "deux": description(fichier("http://exemple/service.wsdl", wsdl, drapeau=1),
                            [fichier("types.xsd", xsd), fichier("http://exemple/commun \u00e9.xsd", b"\0\xff")]),
        "version0": description(fichier("v0.xsd", xsd, version=0), [fichier("dep.xsd", xsd, version=1)]),
        "compat1": description(fichier("c.xsd", xsd, version=7, compat=1), []),
        "compat2_refuse": description(fichier("c.xsd", xsd, compat=2), []),
        "description_compat1": description(fichier("a.xsd", xsd), [], compat=1),
        "compte_enorme": description(fichier("a.xsd", xsd), [fichier("b.xsd", xsd)], nombre=0xFFFFFFFF),
        "section_courte": u32(0) + entete(1, 0),
    }
    # A cut in the middle of a dependency.
    out["coupe"] = out["deux"][: len(out["deux"]) - 20]
    return out
