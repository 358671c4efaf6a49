/*
 * Answers questions about one libxml2 schema type from the fields of the structure it points to,
 * and hands out its base, facets, attributes and content as particle interfaces. Content goes from
 * _pGetContenu, which picks the raw content model, to piGetSousParticule, which wraps one of its
 * particles by index; the simple-type tests are built on that pair and release the particles they
 * borrow once the answer is known. Type objects are found or made through the document's registry,
 * and value conversion and validation are passed on to CConversionXSD.
 */
#include "xml/typesxsd/TypeXSD.h"

#include <cstring>

#include "xml/libxml/AjoutsSchemaLibXML.h"
#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/schema/AttributXSD.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/schema/RegistreParticules.h"
#include "xml/schema/RestrictionXSD.h"
#include "xml/typesxsd/ConversionXSD.h"

namespace {

const char* pszTexte(const xmlChar* p) { return reinterpret_cast<const char*>(p); }

// Two null pointers are equal, but null and an empty string are not: a type without a namespace
// matches only a null pszNamespace.
bool bEgal(const char* a, const char* b) {
    if (!a || !b) return a == b;
    return std::strcmp(a, b) == 0;
}

ITypeXSD* piTypeParStructure(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType) {
    return CTypeXSD::s_piGetInterface(pclDocument, pType);
}
ITypeXSD* piTypeParNom(CDocumentXSD* pclDocument, const char* pszNom, const char* pszNamespace) {
    return CTypeXSD::s_piGetInterface(pclDocument, pszNom, pszNamespace);
}

// The schema documents make their type particles through this area.
const bool gbFabriqueInstallee = (CTypeXSD::s_InstalleFabrique(), true);

}  // namespace

// Called by the initialiser of gbFabriqueInstallee while static objects are being set up. C++ does
// not fix the order of that set-up between source files, so static initialisers elsewhere cannot
// count on the makers being present.
void CTypeXSD::s_InstalleFabrique() { CDocumentXSD::s_SetFabriqueTypeXSD(&piTypeParStructure, &piTypeParNom); }

ITypeXSD* CTypeXSD::s_piGetInterface(CDocumentXSD* pclDocument, xmlSchemaTypePtr pType) {
    if (!pType) return nullptr;
    // There is no registry to search here, so two calls for the same type give two distinct
    // objects and comparing pointers says nothing about the types.
    if (!pclDocument) return new CTypeXSD(nullptr, pType);
    return pclGetParticuleRegistre<CTypeXSD>(pclDocument, pType,
                                             [&]() { return new CTypeXSD(pclDocument, pType); });
}

ITypeXSD* CTypeXSD::s_piGetInterface(CDocumentXSD* pclDocument, const char* pszNom, const char* pszNamespace) {
    if (!pszNom) return nullptr;
    xmlSchemaTypePtr pType = xmlSchemaGetTypeZTA(pclDocument ? pclDocument->pGetSchema() : nullptr,
                                                 BAD_CAST pszNom, BAD_CAST pszNamespace);
    return pType ? s_piGetInterface(pclDocument, pType) : nullptr;
}

int CTypeXSD::s_eConvertiTypeXMLVersTypeKL(int eTypeXML) { return CConversionXSD::s_eConvertiTypeXMLVersTypeKL(eTypeXML); }

// The kind is read from the structure at each call, so it becomes eXSD_AUCUN as soon as
// _LibereType has cleared the pointer. The other methods that branch on it then take their neutral
// path.
eTYPE_PARTICULE_XSD CTypeXSD::eGetType() const {
    if (!m_pType) return eXSD_AUCUN;
    switch (m_pType->type) {
        case XML_SCHEMA_TYPE_BASIC: return eXSD_TYPE_PREDEFINI;
        case XML_SCHEMA_TYPE_SIMPLE: return eXSD_TYPE_SIMPLE;
        case XML_SCHEMA_TYPE_COMPLEX: return eXSD_TYPE_COMPLEXE;
        default: return eXSD_AUCUN;
    }
}

const char* CTypeXSD::pszGetNom() const { return eGetType() == eXSD_AUCUN ? nullptr : pszTexte(m_pType->name); }

const char* CTypeXSD::pszGetTargetNamespace() const { return m_pType ? pszTexte(m_pType->targetNamespace) : nullptr; }

// Looks the declaration up from the root element of the schema's own XML tree, so it needs a
// document whose schema still holds that tree; otherwise the answer is null. The returned
// declaration belongs to that tree.
xmlNsPtr CTypeXSD::pstGetTargetNamespace() const {
    CDocumentXSD* pclDocument = pclGetDocument();
    if (!m_pType || !m_pType->targetNamespace || !pclDocument || !pclDocument->pGetSchema()) return nullptr;
    xmlDocPtr pDoc = pclDocument->pGetSchema()->doc;
    if (!pDoc) return nullptr;
    return CDocumentXSD::pstGetNamespaceByHref(xmlDocGetRootElement(pDoc), pszTexte(m_pType->targetNamespace));
}

int CTypeXSD::eGetTypeValeur() const { return CConversionXSD::s_eGetTypeValeur(m_pType); }

// The flags are independent bits and the first match wins, so the order matters: a list type that
// is also marked as a restriction gives 64, not 4.
int CTypeXSD::eGetTypeDetail() const {
    if (!m_pType) return 0;
    if (m_pType->flags & XML_SCHEMAS_TYPE_VARIETY_LIST) return 64;
    if (m_pType->flags & XML_SCHEMAS_TYPE_VARIETY_UNION) return 128;
    if (m_pType->flags & XML_SCHEMAS_TYPE_DERIVATION_METHOD_RESTRICTION) return 4;
    if (m_pType->flags & XML_SCHEMAS_TYPE_DERIVATION_METHOD_EXTENSION) return 2;
    return 0;
}

// The conversions in CValideurContrainteXSD compare these results as plain numbers (1, 3, 4 and
// 5), so a change of numbering here must be made there too.
int CTypeXSD::eGetTypeContenu() const {
    if (!m_pType) return 0;
    switch (m_pType->contentType) {
        case XML_SCHEMA_CONTENT_EMPTY: return 1;
        case XML_SCHEMA_CONTENT_ELEMENTS: return 2;
        case XML_SCHEMA_CONTENT_MIXED: return 3;
        case XML_SCHEMA_CONTENT_SIMPLE: return 4;
        case XML_SCHEMA_CONTENT_BASIC: return 5;
        case XML_SCHEMA_CONTENT_ANY: return 6;
        default: return 0;  // the obsolete mixed-or-elements kind among them
    }
}

ITypeXSD* CTypeXSD::piGetTypeBase() {
    // Stopping at built-in types gives a climb through the bases an end: the last user-defined
    // type still returns its built-in base, and that one returns null.
    if (!m_pType || m_pType->type == XML_SCHEMA_TYPE_BASIC || !m_pType->baseType) return nullptr;
    return s_piGetInterface(pclGetDocument(), m_pType->baseType);
}

IRestrictionXSD* CTypeXSD::piGetRestriction(unsigned nIndice) {
    if (!m_pType || m_pType->type != XML_SCHEMA_TYPE_SIMPLE) return nullptr;
    xmlSchemaFacetPtr p = m_pType->facets;
    // Facets form a linked list, so each request walks from the head. With two facets, indices 0
    // and 1 give them and index 2 leaves p null, which lets a caller count up until null.
    for (unsigned i = 0; p && i < nIndice; ++i) p = p->next;
    return p ? CRestrictionXSD::s_piGetInterface(pclGetDocument(), p) : nullptr;
}

// The attribute wildcard is numbered just after the attribute uses. With three uses and a
// wildcard, indices 0 to 2 give the uses, 3 the wildcard and 4 null; without a wildcard, 3 is
// already null.
IAttributXSD* CTypeXSD::piGetAttribut(unsigned nIndice) {
    if (!m_pType || m_pType->type == XML_SCHEMA_TYPE_BASIC) return nullptr;
    // libxml2 exposes attrUses as an untyped pointer, so this cast holds only while
    // STListeItemsSchema has the same layout as the list in the libxml2 library that is linked.
    const auto* pListe = static_cast<const kvlibxml::STListeItemsSchema*>(m_pType->attrUses);
    const unsigned nUses = pListe && pListe->nbItems > 0 ? static_cast<unsigned>(pListe->nbItems) : 0;
    if (nIndice < nUses) return CAttributXSD::s_piGetInterface(pclGetDocument(), pListe->items[nIndice]);
    if (nIndice == nUses && m_pType->attributeWildcard) {
        return CAttributXSD::s_piGetInterface(pclGetDocument(), m_pType->attributeWildcard);
    }
    return nullptr;
}

const void* CTypeXSD::_pGetContenu() const {
    if (!m_pType || m_pType->type == XML_SCHEMA_TYPE_BASIC) return nullptr;
    // A complex type with no particles, or marked as empty, borrows the content of its base. Only
    // one level is climbed; s_piTrouveSousParticuleUnique goes further up by itself.
    if (m_pType->type == XML_SCHEMA_TYPE_COMPLEX &&
        (!m_pType->subtypes || m_pType->contentType == XML_SCHEMA_CONTENT_EMPTY)) {
        xmlSchemaTypePtr pBase = m_pType->baseType;
        // The subtypes of a built-in or simple base are not a content model, so such a base is
        // never borrowed from.
        if (pBase && pBase->type != XML_SCHEMA_TYPE_BASIC && pBase->type != XML_SCHEMA_TYPE_SIMPLE) {
            return pBase->subtypes;
        }
        return m_pType->subtypes;
    }
    return m_pType->subtypes;
}

IParticuleXSD* CTypeXSD::piGetSousParticule(unsigned nIndice) {
    const void* pContenu = _pGetContenu();
    if (!pContenu) return nullptr;
    // Types based directly on the SOAP encoding Array get their particles from a separate routine,
    // which also receives the type itself. An array type with no content of its own or from its
    // base has already returned null above.
    if (m_pType->type == XML_SCHEMA_TYPE_COMPLEX && vbIsDerivedFrom("Array", szXSD_NAMESPACE_SOAP_ENC)) {
        return CGestionContenuXSD::s_piGetIemeParticuleSOAPArray(pclGetDocument(), pContenu, nIndice, m_pType);
    }
    // A simple type's `subtypes` is no content model.
    if (m_pType->type != XML_SCHEMA_TYPE_COMPLEX) return nullptr;
    return CGestionContenuXSD::s_piGetIemeParticule(pclGetDocument(), pContenu, nIndice);
}

IParticuleXSD* CTypeXSD::piGetParticuleSimple(unsigned nIndice) {
    const eTYPE_PARTICULE_XSD e = eGetType();
    if (e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE) {
        if (nIndice != 0) return nullptr;
        // A simple type is its own single particle. The extra reference makes this result like the
        // others: the caller releases it in every case.
        AddRef();
        return this;
    }
    if (e != eXSD_TYPE_COMPLEXE) return nullptr;
    IParticuleXSD* piPremier = piGetSousParticule(0);
    if (!piPremier) return nullptr;
    IParticuleXSD* piResultat = nullptr;
    switch (piPremier->eGetType()) {
        case eXSD_TYPE_PREDEFINI: case eXSD_ELEMENT_ANY: case eXSD_TYPE_SIMPLE: case eXSD_TYPE_COMPLEXE:
        case eXSD_ELEMENT:
            // The first particle decides how nIndice is read. When it is an element, a wildcard or
            // a type, the index counts the particles of this type, and the one found is reduced to
            // its own simple particle 0.
            if (IParticuleXSD* piIeme = piGetSousParticule(nIndice)) {
                piResultat = piIeme->piGetParticuleSimple(0);
                piIeme->ReleaseRef();
            }
            break;
        case eXSD_SEQUENCE: case eXSD_CHOICE: case eXSD_ALL:
            // When the first particle is a group, the index counts the group's members and the
            // member is returned as it is. For a sequence of a and b, index 1 gives element b.
            piResultat = piPremier->piGetSousParticule(nIndice);
            break;
        default: break;
    }
    piPremier->ReleaseRef();
    return piResultat;
}

int CTypeXSD::bEstEquivalentTypeSimple(int bStrict) {
    const eTYPE_PARTICULE_XSD e = eGetType();
    if (e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE) return 1;
    if (e != eXSD_TYPE_COMPLEXE) return 0;
    const auto* pContenu = static_cast<const kvlibxml::STParticuleSchema*>(_pGetContenu());
    // The raw structure is read because the annotation is tested on the libxml2 particle itself:
    // an annotated first particle answers 0 before its members are looked at.
    if (!pContenu || pContenu->annot) return 0;
    IParticuleXSD* piContenu = piGetSousParticule(0);
    if (!piContenu) return 0;
    int bResultat = 0;
    IParticuleXSD* piUn = piContenu->piGetSousParticule(0);
    // The second member is fetched only to prove that the first is alone. A sequence of one
    // element passes the question on to that element; a sequence of two answers 0.
    IParticuleXSD* piDeux = piUn ? piContenu->piGetSousParticule(1) : nullptr;
    if (piUn && !piDeux) bResultat = piUn->bEstEquivalentTypeSimple(bStrict);
    if (piDeux) piDeux->ReleaseRef();
    if (piUn) piUn->ReleaseRef();
    piContenu->ReleaseRef();
    return bResultat;
}

int CTypeXSD::bEstComposeTypesSimples(int bStrict) {
    const eTYPE_PARTICULE_XSD e = eGetType();
    if (e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE) return 1;
    if (e != eXSD_TYPE_COMPLEXE) return 0;
    IParticuleXSD* piPremier = piGetSousParticule(0);
    // A complex type without content counts as composed of simple types, whereas
    // bEstEquivalentTypeSimple answers 0 for it.
    if (!piPremier) return 1;
    int bResultat = 0;
    switch (piPremier->eGetType()) {
        case eXSD_TYPE_PREDEFINI: case eXSD_TYPE_SIMPLE: case eXSD_TYPE_COMPLEXE: case eXSD_ELEMENT_ANY:
        case eXSD_ELEMENT:
            bResultat = piPremier->bEstComposeTypesSimples(bStrict);
            break;
        case eXSD_SEQUENCE: case eXSD_CHOICE: case eXSD_ALL: {
            // A group qualifies only when it is the sole top-level particle; its members are then
            // judged by the group's own answer.
            IParticuleXSD* piDeuxieme = piGetSousParticule(1);
            bResultat = !piDeuxieme && piPremier->bEstComposeTypesSimples(bStrict) ? 1 : 0;
            if (piDeuxieme) piDeuxieme->ReleaseRef();
            break;
        }
        default: break;
    }
    piPremier->ReleaseRef();
    return bResultat;
}

// Compares the immediate base only. If C extends B and B extends A, asking C about A gives 0.
// Simple and built-in types answer 0 as well.
int CTypeXSD::vbIsDerivedFrom(const char* pszNom, const char* pszNamespace) {
    if (!m_pType || m_pType->type != XML_SCHEMA_TYPE_COMPLEX || !m_pType->baseType) return 0;
    return bEgal(pszTexte(m_pType->baseType->name), pszNom) &&
           bEgal(pszTexte(m_pType->baseType->targetNamespace), pszNamespace);
}

bool CTypeXSD::bConvertiValeurXMLVersCAny(xmlNodePtr pNoeud, const unsigned char* pszTexte, CAny* pclValeur,
                                          CXError* pclErreur) const {
    return CConversionXSD::s_bXMLVersCAny(m_pType, pNoeud, pszTexte, pclValeur, pclErreur);
}

bool CTypeXSD::bConvertiValeurCAnyVersXML(xmlNodePtr pNoeud, const CAny* pclValeur, char** ppszTexte,
                                          CXError* pclErreur) const {
    // The schema goes along with the type when writing a value; a type object without a document
    // passes null in its place.
    CDocumentXSD* pclDocument = pclGetDocument();
    return CConversionXSD::s_bCAnyVersXML(m_pType, pclDocument ? pclDocument->pGetSchema() : nullptr, pNoeud,
                                          pclValeur, ppszTexte, pclErreur);
}

bool CTypeXSD::_bValideValeur(xmlNodePtr pNoeud, const char* pszTexte) const {
    CDocumentXSD* pclDocument = pclGetDocument();
    return CConversionXSD::s_bValideValeur(m_pType, pclDocument ? pclDocument->pGetSchema() : nullptr, pNoeud,
                                           pszTexte);
}
