/*
 * Answers questions about a schema's content model by walking particle objects: finding children
 * or attributes by name, visiting children, comparing types and following dotted paths.
 * s_piGetIemeParticule turns raw libxml2 items into those objects, and a group object calls it
 * back for its own children, so a walk is a loop that asks for index 0, 1, 2 and so on until null
 * comes back. Each particle obtained that way carries a reference that the loop must release.
 * Child searches and walks start in a "Haut" helper, which steps from an element to its type and
 * from an empty type to its base, then pass each item to a "Sous" helper that descends only into
 * groups.
 */
#include "xml/schema/GestionContenuXSD.h"

#include <cstring>
#include <string>

#include "xml/libxml/SchemaInterneLibXML.h"
#include "xml/schema/AttributXSD.h"
#include "xml/schema/DocumentXSD.h"
#include "xml/schema/ElementXSD.h"
#include "xml/schema/IndicateurOrdreXSD.h"
#include "xml/schema/detail/OutilsSchema.h"

namespace {

// Null until s_SetChargeurSchema has run; until then a path look-up answers null.
PFNChargeSchemaXSD gpfnChargeSchema = nullptr;

bool bGenreType(int n) { return n == eXSD_TYPE_PREDEFINI || n == eXSD_TYPE_SIMPLE || n == eXSD_TYPE_COMPLEXE; }
// Also applied to raw libxml2 kinds from nGenreComposant, so the eXSD_ group values must stay
// equal to the XML_SCHEMA_TYPE_ ones.
bool bGenreGroupe(int n) { return n == eXSD_SEQUENCE || n == eXSD_CHOICE || n == eXSD_ALL; }

// A null name matches nothing, not even another null, so unnamed particles are not found by name.
bool bMemeNom(const char* a, const char* b) { return a && b && strcmp(a, b) == 0; }

void Libere(IParticuleXSD* pi) {
    if (pi) pi->ReleaseRef();
}

// The recursive search of one particle of a content model; a wildcard met
// is remembered (one reference) in *ppiJoker.
bool bChercheSous(IParticuleXSD* pi, const char* pszNom, IParticuleXSD** ppiTrouve, IParticuleXSD** ppiJoker) {
    const int n = pi->eGetType();
    if (bGenreType(n)) {
        if (!bMemeNom(static_cast<ITypeXSD*>(pi)->pszGetNom(), pszNom)) return false;
    } else if (n == eXSD_ELEMENT) {
        auto* piElement = static_cast<IElementXSD*>(pi);
        // An element with a variable name, such as the item of a SOAP array, accepts whatever name
        // is looked for.
        if (!bMemeNom(piElement->pszGetNom(), pszNom) && !piElement->vbNomVariable()) return false;
    } else if (bGenreGroupe(n)) {
        for (unsigned i = 0;; ++i) {
            IParticuleXSD* piSous = pi->piGetSousParticule(i);
            if (!piSous) return false;
            const bool b = bChercheSous(piSous, pszNom, ppiTrouve, ppiJoker);
            // The loop's own reference can go before the result is tested, because a match took a
            // second one for the caller.
            piSous->ReleaseRef();
            if (b) return true;
        }
    } else {
        if (n == eXSD_ELEMENT_ANY) {
            // The new wildcard gains its reference before the old one loses its own, which keeps
            // the object alive if both are the same. The last wildcard met is the one kept.
            // Returning false lets the search go on, so a declared name wins even when it comes
            // after a wildcard.
            pi->AddRef();
            Libere(*ppiJoker);
            *ppiJoker = pi;
        }
        return false;
    }
    pi->AddRef();
    *ppiTrouve = pi;
    return true;
}

// The search at the top: through a complex type's content (or its base
// type's when it has none) and an element's type.
bool bChercheHaut(IParticuleXSD* pi, const char* pszNom, IParticuleXSD** ppiTrouve, IParticuleXSD** ppiJoker,
                  int nProfondeur) {
    // The depth limit ends the recursion on a chain of element types and base types that loops
    // back on itself.
    if (!pi || nProfondeur > 64) return false;
    switch (pi->eGetType()) {
    case eXSD_TYPE_COMPLEXE: {
        IParticuleXSD* piSous = pi->piGetSousParticule(0);
        // The base type is searched only when this type has no content at all. A type with content
        // of its own that lacks the name answers false without looking at its base.
        if (!piSous) {
            ITypeXSD* piBase = static_cast<ITypeXSD*>(pi)->piGetTypeBase();
            const bool b = bChercheHaut(piBase, pszNom, ppiTrouve, ppiJoker, nProfondeur + 1);
            Libere(piBase);
            return b;
        }
        // Index 0 was fetched above, so the counter starts at 1 and always names the next item to
        // ask for.
        for (unsigned i = 1; piSous; ++i) {
            const bool b = bChercheSous(piSous, pszNom, ppiTrouve, ppiJoker);
            piSous->ReleaseRef();
            if (b) return true;
            piSous = pi->piGetSousParticule(i);
        }
        return false;
    }
    // Only the starting element is opened this way. Elements met inside the content are compared
    // by name and not entered, so the search finds direct children and not deeper descendants.
    case eXSD_ELEMENT: {
        ITypeXSD* piType = static_cast<IElementXSD*>(pi)->piGetType();
        const bool b = bChercheHaut(piType, pszNom, ppiTrouve, ppiJoker, nProfondeur + 1);
        Libere(piType);
        return b;
    }
    // Below a wildcard any child is possible, so one is made on the spot with the requested name.
    // As the result is itself a wildcard, further steps of a path below it go on resolving in the
    // same way.
    case eXSD_ELEMENT_ANY:
        *ppiTrouve = CElementAnyXSD::s_piGetInterface(nullptr, pszNom);
        return true;
    default:
        return false;
    }
}

bool bChercheAttribut(IParticuleXSD* pi, const char* pszNom, IAttributXSD** ppiTrouve, int nProfondeur) {
    if (!pi || nProfondeur > 64) return false;
    const int n = pi->eGetType();
    if (bGenreType(n)) {
        auto* piType = static_cast<ITypeXSD*>(pi);
        IAttributXSD* piAttr = piType->piGetAttribut(0);
        // As for children, the base type is consulted only when this type lists no attribute.
        if (!piAttr) {
            ITypeXSD* piBase = piType->piGetTypeBase();
            const bool b = bChercheAttribut(piBase, pszNom, ppiTrouve, nProfondeur + 1);
            Libere(piBase);
            return b;
        }
        for (unsigned i = 1; piAttr; ++i) {
            // On a match the reference received from piGetAttribut passes straight to the caller,
            // so there is no AddRef here; attributes that do not match are released before the
            // next is fetched.
            if (bMemeNom(piAttr->pszGetNom(), pszNom)) {
                *ppiTrouve = piAttr;
                return true;
            }
            piAttr->ReleaseRef();
            piAttr = piType->piGetAttribut(i);
        }
        return false;
    }
    if (n == eXSD_ELEMENT) {
        ITypeXSD* piType = static_cast<IElementXSD*>(pi)->piGetType();
        const bool b = bChercheAttribut(piType, pszNom, ppiTrouve, nProfondeur + 1);
        Libere(piType);
        return b;
    }
    if (n == eXSD_ELEMENT_ANY) {
        *ppiTrouve = CAttributAnyXSD::s_piGetInterface(nullptr, pszNom);
        return true;
    }
    return false;
}

// Shows one item to the visitor, or the items of a group in order. Groups themselves are not
// reported, and other kinds are skipped with 1 so that they do not stop the walk.
int nParcoursSous(IParticuleXSD* pi, IVisiteurParticule* piVisiteur) {
    const int n = pi->eGetType();
    if (bGenreType(n)) return piVisiteur->veParcoursTypeXSD(static_cast<ITypeXSD*>(pi));
    if (n == eXSD_ELEMENT_ANY) return piVisiteur->veParcoursElementXSDAny(static_cast<IElementXSD*>(pi));
    if (n == eXSD_ELEMENT) return piVisiteur->veParcoursElementXSD(static_cast<IElementXSD*>(pi));
    if (!bGenreGroupe(n)) return 1;
    for (unsigned i = 0;; ++i) {
        IParticuleXSD* piSous = pi->piGetSousParticule(i);
        if (!piSous) return 1;
        const int r = nParcoursSous(piSous, piVisiteur);
        piSous->ReleaseRef();
        // Any answer but 1 climbs unchanged through the nested groups up to the caller.
        if (r != 1) return r;
    }
}

int nParcoursHaut(IParticuleXSD* pi, IVisiteurParticule* piVisiteur, int nProfondeur) {
    // Nothing to visit counts as a completed walk, hence 1 and not an error value.
    if (!pi || nProfondeur > 64) return 1;
    switch (pi->eGetType()) {
    case eXSD_TYPE_COMPLEXE: {
        IParticuleXSD* piSous = pi->piGetSousParticule(0);
        if (!piSous) {
            ITypeXSD* piBase = static_cast<ITypeXSD*>(pi)->piGetTypeBase();
            const int r = nParcoursHaut(piBase, piVisiteur, nProfondeur + 1);
            Libere(piBase);
            return r;
        }
        for (unsigned i = 1; piSous; ++i) {
            const int r = nParcoursSous(piSous, piVisiteur);
            piSous->ReleaseRef();
            if (r != 1) return r;
            piSous = pi->piGetSousParticule(i);
        }
        return 1;
    }
    case eXSD_ELEMENT: {
        ITypeXSD* piType = static_cast<IElementXSD*>(pi)->piGetType();
        const int r = nParcoursHaut(piType, piVisiteur, nProfondeur + 1);
        Libere(piType);
        return r;
    }
    // A wildcard at the top has no child particle to show, so the visitor receives null here,
    // whereas a wildcard inside a group is passed as an object. Visitors must accept both.
    case eXSD_ELEMENT_ANY:
        return piVisiteur->veParcoursElementXSDAny(nullptr);
    default:
        return 1;
    }
}

}  // namespace

IParticuleXSD* CGestionContenuXSD::s_piGetIemeParticule(CDocumentXSD* pclDocument, const void* pPremier,
                                                       unsigned nIndice) {
    const void* p = pPremier;
    for (unsigned i = 0; p && i < nIndice; ++i) {
        // Only the tree items (particles, model groups) are chained.
        const int n = nGenreComposant(p);
        // The check covers the items stepped over, not the one reached. Index 0 therefore works
        // for a lone type, element or wildcard, while any higher index on one of those gives null.
        if (n != XML_SCHEMA_TYPE_PARTICLE && !bGenreGroupe(n)) return nullptr;
        p = static_cast<const kvlibxml::STItemArbreSchema*>(p)->next;
    }
    if (!p) return nullptr;
    int n = nGenreComposant(p);
    const void* pTerme = p;
    // A particle is classified by its term. Types are built from the term, but groups and elements
    // receive the particle itself, which lets an element object keep the particle as well as its
    // declaration.
    if (n == XML_SCHEMA_TYPE_PARTICLE) {
        pTerme = static_cast<const kvlibxml::STParticuleSchema*>(p)->children;
        const int nTerme = nGenreComposant(pTerme);
        if (nTerme == XML_SCHEMA_TYPE_BASIC || nTerme == XML_SCHEMA_TYPE_SIMPLE)
            return CDocumentXSD::s_piGetTypeXSD(pclDocument, static_cast<xmlSchemaTypePtr>(const_cast<void*>(pTerme)));
        if (bGenreGroupe(nTerme)) return CIndicateurOrdreXSD::s_piGetInterface(pclDocument, p);
        if (nTerme == XML_SCHEMA_TYPE_ANY || nTerme == XML_SCHEMA_TYPE_ELEMENT)
            return CElementXSD::s_piGetInterface(pclDocument, p);
        return nullptr;
    }
    if (n == XML_SCHEMA_TYPE_BASIC || n == XML_SCHEMA_TYPE_SIMPLE)
        return CDocumentXSD::s_piGetTypeXSD(pclDocument, static_cast<xmlSchemaTypePtr>(const_cast<void*>(p)));
    if (bGenreGroupe(n)) return CIndicateurOrdreXSD::s_piGetInterface(pclDocument, p);
    if (n == XML_SCHEMA_TYPE_ANY || n == XML_SCHEMA_TYPE_ELEMENT) return CElementXSD::s_piGetInterface(pclDocument, p);
    return nullptr;
}

IParticuleXSD* CGestionContenuXSD::s_piGetIemeParticuleSOAPArray(CDocumentXSD* pclDocument, const void* pPremier,
                                                                unsigned nIndice, xmlSchemaTypePtr pTypeTableau) {
    const void* p = pPremier;
    for (unsigned i = 0; p && i < nIndice; ++i) {
        const int n = nGenreComposant(p);
        if (n != XML_SCHEMA_TYPE_PARTICLE && !bGenreGroupe(n)) return nullptr;
        p = static_cast<const kvlibxml::STItemArbreSchema*>(p)->next;
    }
    // A bare sequence without a particle around it is refused too; the caller gets null for
    // anything but a particle over a sequence.
    if (nGenreComposant(p) != XML_SCHEMA_TYPE_PARTICLE ||
        nGenreComposant(static_cast<const kvlibxml::STParticuleSchema*>(p)->children) != XML_SCHEMA_TYPE_SEQUENCE)
        return nullptr;
    return CSequenceSOAPArray::s_piGetInterface(pclDocument, p, pTypeTableau);
}

bool CGestionContenuXSD::s_bTrouveSousParticule(IParticuleXSD* piParticule, const char* pszNom,
                                               IParticuleXSD** ppiTrouve) {
    // This early exit leaves *ppiTrouve untouched, so callers should set it to null first. Past
    // this point it is always written, with null when nothing is found.
    if (!piParticule || !pszNom) return false;
    IParticuleXSD* piTrouve = nullptr;
    IParticuleXSD* piJoker = nullptr;
    bool b = bChercheHaut(piParticule, pszNom, &piTrouve, &piJoker, 0);
    // The remembered wildcard serves only when no declared name matched. For a sequence of a
    // wildcard then "a", looking for "a" gives the element and "b" gives the wildcard. Its
    // reference moves to piTrouve, and clearing piJoker prevents a second release below.
    if (!b && piJoker) {
        b = true;
        piTrouve = piJoker;
        piJoker = nullptr;
    }
    Libere(piJoker);
    if (ppiTrouve) *ppiTrouve = piTrouve;
    else Libere(piTrouve);
    return b;
}

bool CGestionContenuXSD::s_bTrouveParticuleAttribut(IParticuleXSD* piParticule, const char* pszNom,
                                                   IAttributXSD** ppiTrouve) {
    if (!piParticule || !pszNom) return false;
    IAttributXSD* piTrouve = nullptr;
    const bool b = bChercheAttribut(piParticule, pszNom, &piTrouve, 0);
    if (ppiTrouve) *ppiTrouve = piTrouve;
    else if (piTrouve) piTrouve->ReleaseRef();
    return b;
}

int CGestionContenuXSD::s_eParcoursSousParticule(IParticuleXSD* piParticule, IVisiteurParticule* piVisiteur) {
    if (!piParticule || !piVisiteur) return 1;
    return nParcoursHaut(piParticule, piVisiteur, 0);
}

void CGestionContenuXSD::s_DetermineBornesParticule(IParticuleXSD* piParticule, int* pnMin, int* pnMax) {
    // Anything that is not an element or an element wildcard, null and groups included, reports 0
    // and 1.
    int nMin = 0, nMax = 1;
    if (piParticule && (piParticule->eGetType() == eXSD_ELEMENT || piParticule->eGetType() == eXSD_ELEMENT_ANY)) {
        auto* pi = static_cast<IElementXSD*>(piParticule);
        nMin = pi->nGetBorneMin();
        nMax = pi->nGetBorneMax();
    }
    if (pnMin) *pnMin = nMin;
    if (pnMax) *pnMax = nMax;
}

bool CGestionContenuXSD::s_bEstTypeSimple(IParticuleXSD* piParticule) {
    if (!piParticule) return false;
    switch (piParticule->eGetType()) {
    case eXSD_TYPE_PREDEFINI:
    case eXSD_TYPE_SIMPLE:
        return true;
    case eXSD_TYPE_COMPLEXE: {
        // A complex type counts as simple for two content kinds only, judged by its content and
        // not by its base type.
        const int n = static_cast<ITypeXSD*>(piParticule)->eGetTypeContenu();
        return n == 4 || n == 5;
    }
    case eXSD_ELEMENT: {
        ITypeXSD* piType = static_cast<IElementXSD*>(piParticule)->piGetType();
        const bool b = piType && s_bEstTypeSimple(piType);
        Libere(piType);
        return b;
    }
    default:
        return false;
    }
}

bool CGestionContenuXSD::s_bMemeTypeXSD(ITypeXSD* piA, ITypeXSD* piB) {
    if (!piA || !piB) return false;
    // One and the same object is equal to itself even without a name; two distinct objects need
    // matching names, so separate unnamed types are never equal.
    if (piA == piB) return true;
    const char* pszNomA = piA->pszGetNom();
    if (!pszNomA || !bMemeNom(pszNomA, piB->pszGetNom())) return false;
    const char* pszNSA = piA->pszGetTargetNamespace();
    const char* pszNSB = piB->pszGetTargetNamespace();
    // Two types without a namespace agree on this point, while a namespace on one side only makes
    // them differ.
    if (bVide(pszNSA) != bVide(pszNSB)) return false;
    if (!bVide(pszNSA) && strcmp(pszNSA, pszNSB) != 0) return false;
    return piA->eGetType() == piB->eGetType() && piA->eGetTypeContenu() == piB->eGetTypeContenu() &&
           piA->eGetTypeDetail() == piB->eGetTypeDetail();
}

bool CGestionContenuXSD::s_bTypeXSDDerive(ITypeXSD* piBase, ITypeXSD* piDerive) {
    if (!piBase || !piDerive || piBase->eGetType() != eXSD_TYPE_COMPLEXE || piDerive->eGetType() != eXSD_TYPE_COMPLEXE)
        return false;
    // Starting at the base means a type is not counted as derived from itself merely by being
    // passed twice.
    ITypeXSD* pi = piDerive->piGetTypeBase();
    for (int n = 0; pi && n < 256; ++n) {
        if (pi->eGetType() != eXSD_TYPE_COMPLEXE) break;
        if (s_bMemeTypeXSD(piBase, pi)) {
            pi->ReleaseRef();
            return true;
        }
        // The next base is fetched before the current type is released, since it is read from that
        // type.
        ITypeXSD* piSuivant = pi->piGetTypeBase();
        pi->ReleaseRef();
        pi = piSuivant;
    }
    // Releases the type still held after a base that is not complex or after 256 steps; it is null
    // when the chain simply ended.
    Libere(pi);
    return false;
}

void CGestionContenuXSD::s_GetStructureXML(IParticuleXSD* piParticule, xmlSchemaTypePtr* ppType, void** ppElement) {
    if (!piParticule) return;
    const auto* pcl = dynamic_cast<const CBaseParticuleXSD*>(piParticule);
    if (!pcl) return;
    const int n = piParticule->eGetType();
    // The pointer is borrowed, with no reference taken. It may be a declaration or a wildcard, to
    // be told apart by its kind. An output that does not fit the particle's kind is left as it
    // was.
    if ((n == eXSD_ELEMENT || n == eXSD_ELEMENT_ANY) && ppElement)
        *ppElement = const_cast<void*>(pcl->pGetComposantXML());
    else if (bGenreType(n) && ppType)
        *ppType = static_cast<xmlSchemaTypePtr>(const_cast<void*>(pcl->pGetComposantXML()));
}

CDocumentXSD* CGestionContenuXSD::s_pclGetSchemaFromParticule(IParticuleXSD* piParticule) {
    if (!piParticule) return nullptr;
    const int n = piParticule->eGetType();
    const bool bGenre = n == 1 || n == 2 || (n >= 4 && n <= 8) || n == 14 || n == 21 || n == 26;
    const auto* pcl = bGenre ? dynamic_cast<const CBaseParticuleXSD*>(piParticule) : nullptr;
    CDocumentXSD* pclDocument = pcl ? pcl->pclGetDocument() : nullptr;
    // The caller receives a reference of its own and must release it.
    if (pclDocument) pclDocument->AddRef();
    return pclDocument;
}

void CGestionContenuXSD::s_SetChargeurSchema(PFNChargeSchemaXSD pfn) { gpfnChargeSchema = pfn; }

IParticuleXSD* CGestionContenuXSD::s_piTrouveParticuleFromChaine(const wchar_t* pszChemin, int, IVM* piVM) {
    if (!pszChemin || !gpfnChargeSchema) return nullptr;
    const std::wstring sChemin = pszChemin;
    // The text before the first dot names the schema, the next token a root element, and each
    // later token a child. In "S.commande.ligne" the dots are at 1 and 10, so "S" is loaded,
    // "commande" is the root and "ligne" is looked up beneath it.
    const size_t nPoint = sChemin.find(L'.');
    if (nPoint == std::wstring::npos) return nullptr;
    CDocumentXSD* pclDocument = gpfnChargeSchema(sChemin.substr(0, nPoint).c_str(), piVM);
    if (!pclDocument) return nullptr;
    // The remaining tokens as UTF-8.
    auto sUTF8 = [](const std::wstring& s) {
        std::string r;
        for (wchar_t c : s) {
            const auto u = static_cast<uint32_t>(c);
            // Encodes by value range: U+00E9 is below 0x800, so it becomes 0xC3 (0xC0 | 3) and
            // 0xA9 (0x80 | 0x29).
            if (u < 0x80) r += static_cast<char>(u);
            else if (u < 0x800) { r += static_cast<char>(0xC0 | (u >> 6)); r += static_cast<char>(0x80 | (u & 0x3F)); }
            else if (u < 0x10000) { r += static_cast<char>(0xE0 | (u >> 12)); r += static_cast<char>(0x80 | ((u >> 6) & 0x3F)); r += static_cast<char>(0x80 | (u & 0x3F)); }
            else { r += static_cast<char>(0xF0 | (u >> 18)); r += static_cast<char>(0x80 | ((u >> 12) & 0x3F)); r += static_cast<char>(0x80 | ((u >> 6) & 0x3F)); r += static_cast<char>(0x80 | (u & 0x3F)); }
        }
        return r;
    };
    size_t nDebut = nPoint + 1;
    size_t nFin = sChemin.find(L'.', nDebut);
    IParticuleXSD* pi =
        pclDocument->piGetElementRacineParNom(sUTF8(sChemin.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut)).c_str());
    // The size test makes a final dot harmless: "S.a." stops with the root "a" and does not search
    // for an empty name.
    while (pi && nFin != std::wstring::npos && nFin + 1 < sChemin.size()) {
        nDebut = nFin + 1;
        nFin = sChemin.find(L'.', nDebut);
        const std::string sNom =
            sUTF8(sChemin.substr(nDebut, nFin == std::wstring::npos ? std::wstring::npos : nFin - nDebut));
        IParticuleXSD* piSous = nullptr;
        // A failed search leaves piSous null, which ends the loop and makes the whole path answer
        // null.
        s_bTrouveSousParticule(pi, sNom.c_str(), &piSous);
        pi->ReleaseRef();
        pi = piSous;
    }
    // The particle keeps its schema alive.
    pclDocument->ReleaseRef();
    return pi;
}
