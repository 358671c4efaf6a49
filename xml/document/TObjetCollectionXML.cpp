/*
 * Presents the children, attributes, homonyms and namespace declarations of libxml2 trees as
 * collections that can be read and changed. The collections keep no list of their own: each call
 * walks the owner's current sibling chain, and their reference counts are those of the owner. A
 * key is first parsed into SCleCollectionXML, then looked up; when a read finds nothing, a
 * temporary item may be created, and failing that an empty placeholder object may be answered.
 * Overloads chosen by owner and item type let one template serve nodes, documents and attributes.
 * Additions unlink an item, move it to the target's document, link it, and then point its object
 * at the resulting structure.
 */
#include "xml/document/TObjetCollectionXML.h"

#include "base/abi/IParticuleXSD.h"
#include "xml/document/SchemaNoeudXML.h"

#include <libxml/tree.h>
#include <libxml/xmlmemory.h>

#include <string>
#include <type_traits>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/text/CodePage.h"
#include "base/values/Any.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/document/detail/OutilsDocument.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

void ErreurNombre(CXError* pclErreur, unsigned nCode, int n) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, nCode, n);
}
void ErreurTexte(CXError* pclErreur, unsigned nCode, const std::string& sUTF8Texte) {
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, nCode, sLarge(sUTF8Texte.c_str()).pszGet());
}
// Whether a text key names something XML can hold: a name without colon,
// or a prefix and a local name that are such names. A key such as "1 x"
// would make an element or attribute that no parser reads back.
bool bCleEstNomXML(const SCleCollectionXML& st) {
    // The second argument 0 refuses surrounding blanks, and the function answers 0 for a valid
    // name.
    auto bNCName = [](const std::string& s) {
        return !s.empty() && xmlValidateNCName(reinterpret_cast<const xmlChar*>(s.c_str()), 0) == 0;
    };
    // "a:b:c" is split at its first colon, so the local name "b:c" still holds a colon and is
    // refused. ":b" passes, since an empty prefix is allowed, while "a:" fails on its empty local
    // name.
    return bNCName(st.sLocal) && (!st.bAvecPrefixe || st.sPrefixe.empty() || bNCName(st.sPrefixe));
}
// Whether a placeholder may be answered: no error object, or a level below 3.
bool bPlaceholderPermis(CXError* pclErreur) {
    return !pclErreur || pclErreur->eGetErrorLevel() != ERRORLEVEL_FATALE;
}
void EffaceErreur(CXError* pclErreur) {
    if (pclErreur) pclErreur->RAZ();
}

// The node kind as a filter bit (0 for other nodes).
int nBitType(const xmlNode* p) {
    // The bits can be combined in a filter: 3 admits elements and texts but not CDATA sections.
    // Comments and processing instructions give 0 and so stay out of the collections.
    switch (p->type) {
    case XML_ELEMENT_NODE: return 1;
    case XML_TEXT_NODE: return 2;
    case XML_CDATA_SECTION_NODE: return 4;
    default: return 0;
    }
}

IObjetBase* piBase(CObjetComposante* p) {
    // Null passes through, so a caller can wrap the outcome of a lookup or creation without
    // testing it first.
    if (!p) return nullptr;
    IObjetBase* pi = p->pGetIObjetBase();
    return pi;
}

// An object with no XML node behind it, marked eETAT_LIBERE. Callers recognise it by a null
// pstGetNoeud, as vpiPoseFiltreCle does.
CXMLNoeudMosa* pclNoeudPlaceholder() {
    auto* p = new CXMLNoeudMosa();
    p->SetEtat(CXMLNoeudMosa::eETAT_LIBERE);
    return p;
}

// ---- Owners ----
// The node whose lists the collection walks; the document node of a
// document (created empty when the document object has none: 40024 when
// that fails).
xmlNodePtr pstNoeudProprietaire(CXMLNoeudMosa* p, CXError*) { return p->pstGetNoeud(); }
xmlNodePtr pstNoeudProprietaire(CXMLDocumentMosa* p, CXError* pclErreur) {
    // A second test follows because the creation reports no result here; only the document pointer
    // tells whether it worked.
    if (!p->pstGetDoc()) p->_AlloueNouveauDocument("1.0", "UTF-8");
    if (!p->pstGetDoc()) {
        Erreur(pclErreur, kXML_ERR_DOCUMENT_IMPOSSIBLE);
        return nullptr;
    }
    // libxml2 gives documents and nodes the same leading fields (type, children, last, parent,
    // next, prev, doc), so the document can be walked as a node as long as the code stays within
    // those fields.
    return reinterpret_cast<xmlNodePtr>(p->pstGetDoc());
}
// Without creating the document.
xmlNodePtr pstNoeudExistant(CXMLNoeudMosa* p) { return p->pstGetNoeud(); }
// A document object without a document gives null, which callers treat as a missing node.
xmlNodePtr pstNoeudExistant(CXMLDocumentMosa* p) { return reinterpret_cast<xmlNodePtr>(p->pstGetDoc()); }
// These overloads give the templates one way to reach the reference count of either kind of owner.
CObjetComposante* pclComposante(CXMLNoeudMosa* p) { return p; }
CObjetComposante* pclComposante(CXMLDocumentMosa* p) { return p; }
CXMLNoeudMosa* pclObjetNoeud(CXMLNoeudMosa* pOwner, xmlNodePtr p) { return CXMLNoeudMosa::s_piGetInterface(pOwner, p, 0); }
CXMLNoeudMosa* pclObjetNoeud(CXMLDocumentMosa* pOwner, xmlNodePtr p) {
    return CXMLNoeudMosa::s_piGetInterface(pOwner, p);
}
unsigned nErreurNomAbsent(xmlNodePtr pNoeud) {
    // A null node takes the general code, so the function may be called when the owner has no
    // node.
    return pNoeud && pNoeud->type == XML_DOCUMENT_NODE ? kXML_ERR_NOM_ABSENT_DOCUMENT : kXML_ERR_NOM_ABSENT;
}

// ---- Sibling lists of nodes ----

// Moves an unlinked node (or attribute) and its subtree into another
// document. The names of a parsed tree live in its document's dictionary:
// libxml2's adoption re-interns them (a plain change of document would leave
// the target document freeing strings it does not own) and re-declares the
// namespaces that the subtree used from outside.
void AdopteNoeud(xmlNodePtr pNoeud, xmlDocPtr pDoc, xmlNodePtr pParent) {
    if (pNoeud->doc == pDoc) return;
    // If the adoption does not succeed, the document pointers of the subtree are changed all the
    // same, so that it does not go on referring to the document it left.
    if (xmlDOMWrapAdoptNode(nullptr, pNoeud->doc, pNoeud, pDoc, pParent, 0) != 0) xmlSetTreeDoc(pNoeud, pDoc);
}

// Links pNoeud (unlinked) just before pSuivant under the same parent,
// moving it to pSuivant's document first when it comes from another one.
void __s_InsereNoeudAvant(xmlNodePtr pNoeud, xmlNodePtr pSuivant) {
    // Unlinking comes before the neighbours are read. If pNoeud already stands just before
    // pSuivant, pSuivant->prev would otherwise be pNoeud itself and the node would be linked to
    // itself.
    xmlUnlinkNode(pNoeud);
    AdopteNoeud(pNoeud, pSuivant->doc, pSuivant->parent);
    pNoeud->parent = pSuivant->parent;
    pNoeud->prev = pSuivant->prev;
    pNoeud->next = pSuivant;
    // Without a previous sibling the node becomes the parent's first child. The parent's last
    // child cannot change, since pSuivant still follows.
    if (pSuivant->prev) pSuivant->prev->next = pNoeud;
    else if (pSuivant->parent) pSuivant->parent->children = pNoeud;
    pSuivant->prev = pNoeud;
}

// Exchanges the places of two siblings, adjacent or not; the parent's first
// and last child follow.
bool s_bEchangeElement(xmlNodePtr pA, xmlNodePtr pB) {
    if (!pA || !pB) return false;
    if (pA == pB) return true;
    xmlNodePtr pParent = pA->parent;
    // Only items under one parent can be exchanged, because the links and the ends of a single
    // list are rewritten.
    if (!pParent || pB->parent != pParent) return false;
    // If the two are adjacent, pA is now the first of them, so one adjacent case is enough below.
    if (pB->next == pA) std::swap(pA, pB);
    // All four neighbours are read before any link is written, since the writes below overwrite
    // them.
    xmlNodePtr pAvantA = pA->prev, pApresA = pA->next, pAvantB = pB->prev, pApresB = pB->next;
    // X A B Y becomes X B A Y. The general branch would make each node its own neighbour here, as
    // pApresA is pB and pAvantB is pA.
    if (pApresA == pB) {
        pB->prev = pAvantA;
        pB->next = pA;
        pA->prev = pB;
        pA->next = pApresB;
    } else {
        pA->prev = pAvantB;
        pA->next = pApresB;
        pB->prev = pAvantA;
        pB->next = pApresA;
        if (pAvantB) pAvantB->next = pA;
        if (pApresA) pApresA->prev = pB;
    }
    // The outer neighbours are handled alike in both cases.
    if (pAvantA) pAvantA->next = pB;
    if (pApresB) pApresB->prev = pA;
    // The ends of the list.
    xmlNodePtr p = pA;
    while (p->prev) p = p->prev;
    // The ends are found again by walking from pA, which covers an exchange that involved the
    // first or the last child.
    pParent->children = p;
    for (p = pA; p->next;) p = p->next;
    pParent->last = p;
    return true;
}

// Moves pNoeud just before or after pCible under pCible's parent.
void s_DeplaceElement(xmlNodePtr pNoeud, xmlNodePtr pCible, bool bAvant) {
    // A node moved next to itself is left alone: once unlinked, its own links would no longer tell
    // where it was.
    if (!pNoeud || !pCible || pNoeud == pCible) return;
    xmlUnlinkNode(pNoeud);
    if (bAvant) {
        __s_InsereNoeudAvant(pNoeud, pCible);
        return;
    }
    // This branch does not adopt the node into another document. Its caller takes both nodes from
    // one owner's children, so they share a document.
    xmlNodePtr pParent = pCible->parent;
    pNoeud->parent = pParent;
    pNoeud->prev = pCible;
    pNoeud->next = pCible->next;
    if (pCible->next) pCible->next->prev = pNoeud;
    else if (pParent) pParent->last = pNoeud;
    pCible->next = pNoeud;
}

// Whether b follows a among their siblings.
template <class T>
bool bSuit(T* pA, T* pB) {
    // Walks forward from the item after pA, so an item does not follow itself. Any type with a
    // next pointer will do, which lets nodes, attributes and namespace declarations share it.
    for (T* p = pA ? pA->next : nullptr; p; p = p->next)
        if (p == pB) return true;
    return false;
}

// ---- Items per kind ----

xmlNodePtr pstPremier(xmlNodePtr pNoeud, _xmlNode*) { return pNoeud->children; }
// The unnamed second argument carries no value; its type selects the list. Only elements are asked
// for properties, because a document structure has other fields at that place.
xmlAttrPtr pstPremier(xmlNodePtr pNoeud, _xmlAttr*) {
    return pNoeud->type == XML_ELEMENT_NODE ? pNoeud->properties : nullptr;
}
const xmlChar* pszNomItem(const _xmlNode* p) { return p->name; }
const xmlChar* pszNomItem(const _xmlAttr* p) { return p->name; }
const xmlNs* pNsItem(const _xmlNode* p) { return p->ns; }
const xmlNs* pNsItem(const _xmlAttr* p) { return p->ns; }

}  // namespace

// ---- Keys ----

SCleCollectionXML SCleCollectionXML::s_DepuisNom(const std::string& sNomUTF8) {
    SCleCollectionXML st;
    st.eType = eTEXTE;
    st.sNom = sNomUTF8;
    // The first colon divides the name: "a:b" gives prefix "a" and local name "b". ":b" gives an
    // empty prefix with bAvecPrefixe set, which bCorrespond treats differently from plain "b".
    const size_t n = sNomUTF8.find(':');
    st.bAvecPrefixe = n != std::string::npos;
    st.sPrefixe = st.bAvecPrefixe ? sNomUTF8.substr(0, n) : std::string();
    st.sLocal = st.bAvecPrefixe ? sNomUTF8.substr(n + 1) : sNomUTF8;
    return st;
}

SCleCollectionXML SCleCollectionXML::s_Lit(const CAny& clCle) {
    SCleCollectionXML st;
    const int nType = clCle.nGetTypeCode();
    if ((nType >= 2 && nType <= 9) || nType == 14) {
        int64_t ll = 0;
        uint64_t u = 0;
        // These two codes are read through the unsigned accessor, the other integer codes through
        // the signed one.
        if (nType == 5 || nType == 14) {
            clCle.nGetBitField_64(u);
            ll = static_cast<int64_t>(u);
        } else {
            clCle.nGetINT_64(&ll);
        }
        st.eType = eENTIER;
        st.nEntier = static_cast<int>(ll);
        return st;
    }
    const bool bLarge = nType == 16 || nType == 20 || nType == 81 || nType == 110;
    const bool bEtroit = nType == 134 || nType == 17 || nType == 18 || nType == 19 || nType == 21 || nType == 22 ||
                         nType == 23;
    // Any other type returns the key as it was constructed, neither text nor integer, and the
    // lookup then reports an invalid key.
    if (!bLarge && !bEtroit) return st;
    std::string sUTF8Nom;
    if (bLarge) {
        CXYString<wchar_t> s;
        // A result of 100 or more is a failed conversion. It has its own key type so that creation
        // can report it too.
        if (clCle.__nFillString(s, nullptr) >= 100) {
            st.eType = eINCONVERTIBLE;
            return st;
        }
        sUTF8Nom = sUTF8(s.pszGet());
    } else {
        CXYString<char> s;
        if (clCle.__nFillString(s, nullptr) >= 100) {
            st.eType = eINCONVERTIBLE;
            return st;
        }
        // 8-bit texts are read as Windows-1252.
        const int nLong = s.nGetLength();
        // Each byte of this code page gives one wide character, so the length is enough, with one
        // place to spare. The string is cut to the converted count afterwards.
        std::wstring w(static_cast<size_t>(nLong) + 1, L'\0');
        // A zero length is an error for MultiByteToWideChar, so an empty text does not call it.
        const int n = nLong ? MultiByteToWideChar(1252, 0, s.pszGet(), nLong, w.data(), nLong + 1) : 0;
        w.resize(static_cast<size_t>(n > 0 ? n : 0));
        sUTF8Nom = sUTF8(w.c_str());
    }
    return s_DepuisNom(sUTF8Nom);
}

bool SCleCollectionXML::bCorrespond(const xmlChar* pszNom, const xmlNs* pNs) const {
    if (eType != eTEXTE || !pszNom || sLocal != reinterpret_cast<const char*>(pszNom)) return false;
    // A key without prefix ignores namespaces: "b" finds both <b> and <x:b>.
    if (!bAvecPrefixe) return true;
    const char* pszPrefixe = pNs && pNs->prefix ? reinterpret_cast<const char*>(pNs->prefix) : "";
    // ":b" asks for an item without a prefix, which is one in no namespace or in the default one.
    if (sPrefixe.empty()) return !pNs || !pNs->prefix;
    // Prefixes are compared as text, not the URIs behind them: "x:b" does not find <y:b>, even
    // when x and y are bound to the same URI.
    return sPrefixe == pszPrefixe;
}

// ---- Automatic creation ----

bool bAjouteElementTemporaire(CXMLNoeudMosa* pOwner, const char* pszNom, xmlNsPtr pNs, CXMLNoeudMosa** ppclNoeud) {
    // Cleared first, so that a caller sees null after any failure.
    if (ppclNoeud) *ppclNoeud = nullptr;
    return pOwner && pOwner->bAjouteElementTemporaire(pszNom, pNs, ppclNoeud);
}

bool bAjouteElementTemporaire(CXMLDocumentMosa* pOwner, const char* pszNom, xmlNsPtr pNs, CXMLNoeudMosa** ppclNoeud) {
    if (ppclNoeud) *ppclNoeud = nullptr;
    xmlDocPtr pDoc = pOwner ? pOwner->pstGetDoc() : nullptr;
    // The document must already exist; unlike pstNoeudProprietaire, this function does not create
    // one.
    if (!pDoc || !pszNom || !*pszNom) return false;
    // With a schema, only a global element it declares; without a namespace
    // given, the element's own becomes a default declaration on it.
    std::string sURI;
    // The schema rules apply only when the document has a schema and an implementation is
    // installed. Otherwise any name may become a root-level element.
    if (ISchemaNoeudXML* piSchema = pOwner->piGetSchema() ? ISchemaNoeudXML::s_piGet() : nullptr) {
        IParticuleXSD* piElement = piSchema->piGetElementRacine(pOwner->piGetSchema(), pszNom);
        if (!piElement) return false;
        // The URI is copied into a string before the particle is released, since its text may go
        // with the particle. A namespace given by the caller takes precedence.
        if (!pNs)
            if (const char* psz = piSchema->pszGetNSNoeud(piElement)) sURI = psz;
        piElement->ReleaseRef();
    }
    xmlNodePtr p = xmlNewDocNode(pDoc, pNs, reinterpret_cast<const xmlChar*>(pszNom), nullptr);
    if (!p) return false;
    if (!xmlAddChild(reinterpret_cast<xmlNodePtr>(pDoc), p)) {
        // A node that could not be attached belongs to no tree, so it has to be freed here.
        xmlFreeNode(p);
        return false;
    }
    if (!sURI.empty())
        if (xmlNsPtr ns = xmlNewNs(p, reinterpret_cast<const xmlChar*>(sURI.c_str()), nullptr)) xmlSetNs(p, ns);
    CXMLNoeudMosa* pObjet = CXMLNoeudMosa::s_piGetInterface(pOwner, p);
    // The element is already in the tree at this point; the state records that it was made by a
    // read access and not by an explicit addition.
    pObjet->SetEtat(CXMLNoeudMosa::eETAT_TEMPORAIRE);
    // The reference obtained above goes to the caller, or is dropped when the caller does not want
    // the object.
    if (ppclNoeud) *ppclNoeud = pObjet;
    else pObjet->vRelease();
    return true;
}

bool bAjouteElementTemporaireVide(CXMLNoeudMosa* pOwner, CXMLNoeudMosa** ppclNoeud) {
    if (ppclNoeud) *ppclNoeud = nullptr;
    return pOwner && pOwner->bAjouteElementTemporaireVide(ppclNoeud);
}

bool bAjouteElementTemporaire(CXMLNoeudMosa* pOwner, const char* pszNom, xmlNsPtr pNs,
                              CXMLAttributMosa** ppclAttribut) {
    if (ppclAttribut) *ppclAttribut = nullptr;
    return pOwner && pOwner->bAjouteElementTemporaire(pszNom, pNs, ppclAttribut);
}

// ======================================================================
// Children and attributes
// ======================================================================

namespace {

// Per-kind helpers of the keyed collection.
template <class Owner>
IObjetBase* piObjetItem(Owner* pOwner, _xmlNode* p) {
    return piBase(pclObjetNoeud(pOwner, p));
}
IObjetBase* piObjetItem(CXMLNoeudMosa* pOwner, _xmlAttr* p) { return piBase(CXMLAttributMosa::s_piGetInterface(pOwner, p)); }
IObjetBase* piPlaceholder(_xmlNode*) { return piBase(pclNoeudPlaceholder()); }
IObjetBase* piPlaceholder(_xmlAttr*) { return piBase(CXMLAttributMosa::s_pclCreeLibere()); }

// Creation of a missing item by key.
IObjetBase* piCreeParCle(CXMLNoeudMosa* pOwner, _xmlNode*, const SCleCollectionXML& st, CXError* pclErreur, bool& bEchec) {
    // Assumed failed until an object has been made, so every early return reports a failure. The
    // flag spares the caller from judging by the returned pointer alone.
    bEchec = true;
    if (st.eType == SCleCollectionXML::eTEXTE) {
        if (!bCleEstNomXML(st)) {
            Erreur(pclErreur, kXML_ERR_CLE);
            return nullptr;
        }
        xmlNodePtr pNoeud = pOwner->pstGetNoeud();
        if (!pNoeud) {
            Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
            return nullptr;
        }
        xmlNsPtr pNs = nullptr;
        if (st.bAvecPrefixe) {
            pNs = xmlSearchNs(pNoeud->doc, pNoeud,
                              st.sPrefixe.empty() ? nullptr : reinterpret_cast<const xmlChar*>(st.sPrefixe.c_str()));
            // An unknown prefix refuses the creation: an element cannot take a prefix that nothing
            // in scope declares.
            if (!pNs && !st.sPrefixe.empty()) {
                ErreurTexte(pclErreur, kXML_ERR_PREFIXE_INCONNU, st.sPrefixe);
                return nullptr;
            }
            // The search with a null prefix may have found the default declaration. It is dropped,
            // so ":b" passes the same null namespace to the creation as "b" does.
            if (st.sPrefixe.empty()) pNs = nullptr;
        }
        CXMLNoeudMosa* p = nullptr;
        // On failure the error left by the preceding lookup stays in place; it is erased only once
        // the element exists.
        if (!bAjouteElementTemporaire(pOwner, st.sLocal.c_str(), pNs, &p)) return nullptr;
        EffaceErreur(pclErreur);
        bEchec = false;
        return piBase(p);
    }
    if (st.eType == SCleCollectionXML::eENTIER) {
        CXMLNoeudMosa* p = nullptr;
        // A position that was not found creates a single unnamed element. The number itself is not
        // used: asking for 7 among two children does not create the ones between.
        if (!bAjouteElementTemporaireVide(pOwner, &p)) return nullptr;
        EffaceErreur(pclErreur);
        bEchec = false;
        return piBase(p);
    }
    if (st.eType == SCleCollectionXML::eINCONVERTIBLE) Erreur(pclErreur, kXML_ERR_CLE);
    return nullptr;
}

IObjetBase* piCreeParCle(CXMLDocumentMosa* pOwner, _xmlNode*, const SCleCollectionXML& st, CXError* pclErreur,
                         bool& bEchec) {
    bEchec = true;
    if (st.eType == SCleCollectionXML::eTEXTE) {
        if (!bCleEstNomXML(st)) {
            Erreur(pclErreur, kXML_ERR_CLE);
            return nullptr;
        }
        xmlDocPtr pDoc = pOwner->pstGetDoc();
        // Nothing is reported here, so an error set by the lookup remains as it was.
        if (!pDoc) return nullptr;
        xmlNsPtr pNs = nullptr;
        if (st.bAvecPrefixe && !st.sPrefixe.empty()) {
            // A root-level element has no declaration in scope but its own.
            ErreurTexte(pclErreur, kXML_ERR_PREFIXE_INCONNU, st.sPrefixe);
            return nullptr;
        }
        CXMLNoeudMosa* p = nullptr;
        if (!bAjouteElementTemporaire(pOwner, st.sLocal.c_str(), pNs, &p)) return nullptr;
        EffaceErreur(pclErreur);
        bEchec = false;
        return piBase(p);
    }
    // An integer key creates nothing at document level, unlike under a node.
    if (st.eType == SCleCollectionXML::eINCONVERTIBLE) Erreur(pclErreur, kXML_ERR_CLE);
    return nullptr;
}

IObjetBase* piCreeParCle(CXMLNoeudMosa* pOwner, _xmlAttr*, const SCleCollectionXML& st, CXError* pclErreur, bool& bEchec) {
    bEchec = true;
    // Attributes are created by name only; a position cannot say what the new one would be called.
    if (st.eType != SCleCollectionXML::eTEXTE) {
        if (st.eType == SCleCollectionXML::eINCONVERTIBLE) Erreur(pclErreur, kXML_ERR_CLE);
        return nullptr;
    }
    if (!bCleEstNomXML(st)) {
        Erreur(pclErreur, kXML_ERR_CLE);
        return nullptr;
    }
    xmlNodePtr pNoeud = pOwner->pstGetNoeud();
    if (!pNoeud) {
        Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
        return nullptr;
    }
    xmlNsPtr pNs = nullptr;
    if (st.bAvecPrefixe && !st.sPrefixe.empty()) {
        pNs = xmlSearchNs(pNoeud->doc, pNoeud, reinterpret_cast<const xmlChar*>(st.sPrefixe.c_str()));
        // Access by key refuses an undeclared prefix, whereas piGetAttribut creates the attribute
        // without a namespace in that case.
        if (!pNs) {
            ErreurTexte(pclErreur, kXML_ERR_PREFIXE_INCONNU, st.sPrefixe);
            return nullptr;
        }
    }
    CXMLAttributMosa* p = nullptr;
    if (!bAjouteElementTemporaire(pOwner, st.sLocal.c_str(), pNs, &p)) return nullptr;
    EffaceErreur(pclErreur);
    bEchec = false;
    return piBase(p);
}

// Adding a node object's node to the owner (before pAvant, or at the end).
template <class Owner>
bool bAjouteElement(Owner* pOwner, IObjetBase* piObjet, CXError* pclErreur, _xmlNode* pAvant) {
    // An object of another class, a null pointer and a node object without a node all end in the
    // same error.
    auto* pclObjet = dynamic_cast<CXMLNoeudMosa*>(piObjet);
    xmlNodePtr pNoeud = pclObjet ? pclObjet->pstGetNoeud() : nullptr;
    if (!pNoeud) {
        Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
        return false;
    }
    // For a document object this may create the document, so adding to an empty one works.
    xmlNodePtr pParent = pstNoeudProprietaire(pOwner, pclErreur);
    if (!pParent) {
        // The call above may already have given a more precise reason, which is kept.
        if (pclErreur && !pclErreur->bEstErreur()) Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
        return false;
    }
    if (pParent->type == XML_TEXT_NODE || pParent->type == XML_CDATA_SECTION_NODE) {
        Erreur(pclErreur, kXML_ERR_AJOUT_DANS_TEXTE);
        return false;
    }
    // A node cannot go under itself or one of its descendants.
    for (xmlNodePtr p = pParent; p; p = p->parent) {
        if (p == pNoeud) {
            Erreur(pclErreur, kXML_ERR_AJOUT_RACINE);
            return false;
        }
    }
    if (pAvant) {
        // Inserting a node before itself changes nothing and counts as a success.
        if (pAvant == pNoeud) return true;
        // Linked by hand, so a text node inserted beside another stays a node of its own.
        __s_InsereNoeudAvant(pNoeud, pAvant);
        pclObjet->SetStructureXML(pNoeud);
        return true;
    }
    xmlUnlinkNode(pNoeud);
    AdopteNoeud(pNoeud, pParent->doc, pParent);
    // When a text node is added after another text, xmlAddChild merges the two, frees pNoeud and
    // answers the existing node. From here on only pResultat may be used, and the object is
    // pointed at it.
    xmlNodePtr pResultat = xmlAddChild(pParent, pNoeud);
    if (!pResultat) {
        Erreur(pclErreur, kXML_ERR_AJOUT_RACINE);
        return false;
    }
    pclObjet->SetStructureXML(pResultat);
    return true;
}

bool bAjouteAttribut(CXMLNoeudMosa* pOwner, IObjetBase* piObjet, CXError* pclErreur, _xmlAttr* pAvant) {
    xmlNodePtr pNoeud = pOwner->pstGetNoeud();
    if (!pNoeud) {
        Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
        return false;
    }
    if (pNoeud->type == XML_TEXT_NODE || pNoeud->type == XML_CDATA_SECTION_NODE) {
        Erreur(pclErreur, kXML_ERR_AJOUT_DANS_TEXTE);
        return false;
    }
    auto* pclAttribut = dynamic_cast<CXMLAttributMosa*>(piObjet);
    xmlAttrPtr pAttr = pclAttribut ? pclAttribut->pstGetStructureXML(pclErreur) : nullptr;
    if (!pAttr) {
        // When the cast succeeded, pstGetStructureXML was given the error object and had its
        // chance to report; only an object of another class is reported here.
        if (!pclAttribut) Erreur(pclErreur, kXML_ERR_SANS_ATTRIBUT);
        return false;
    }
    // Already on this element and no position asked for: there is nothing to do.
    if (pAttr->parent == pNoeud && !pAvant) return true;
    const xmlChar* pszURI = pAttr->ns ? pAttr->ns->href : nullptr;
    for (xmlAttrPtr p = pNoeud->properties; p; p = p->next) {
        // The attribute itself is skipped, so that it can be moved to another place on the same
        // element.
        if (p == pAttr) continue;
        const xmlChar* pszAutreURI = p->ns ? p->ns->href : nullptr;
        // XML forbids two attributes with the same local name and namespace URI on one element.
        // Two null URIs compare as equal, which covers attributes without a namespace.
        if (xmlStrEqual(p->name, pAttr->name) && xmlStrEqual(pszAutreURI, pszURI)) {
            ErreurTexte(pclErreur, kXML_ERR_ATTRIBUT_EXISTANT, reinterpret_cast<const char*>(pAttr->name));
            return false;
        }
    }
    xmlNsPtr pNs = nullptr;
    if (pAttr->ns) {
        pNs = xmlSearchNs(pNoeud->doc, pNoeud, pAttr->ns->prefix);
        // The prefix must mean the same URI at the new place. If x stands for one URI on the
        // attribute and for another one here, the attribute would change its meaning, so it is
        // refused.
        if (!pNs || !xmlStrEqual(pNs->href, pAttr->ns->href)) {
            Erreur(pclErreur, kXML_ERR_NS_ATTRIBUT);
            return false;
        }
    }
    // All the refusals above come before this line, so an attribute that is refused stays where it
    // was.
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(pAttr));
    AdopteNoeud(reinterpret_cast<xmlNodePtr>(pAttr), pNoeud->doc, pNoeud);
    xmlNodePtr pLie = pAvant ? xmlAddPrevSibling(reinterpret_cast<xmlNodePtr>(pAvant), reinterpret_cast<xmlNodePtr>(pAttr))
                             : xmlAddChild(pNoeud, reinterpret_cast<xmlNodePtr>(pAttr));
    if (!pLie) {
        Erreur(pclErreur, kXML_ERR_AJOUT_RACINE);
        return false;
    }
    // The declaration found in the target's scope replaces whichever one the attribute carried,
    // since the old one belongs to the place it left.
    pAttr->ns = pNs;
    pclAttribut->SetStructureXML(pAttr, pOwner);
    return true;
}

bool bAjouteItem(CXMLNoeudMosa* pOwner, IObjetBase* pi, CXError* pclErreur, _xmlNode* pAvant) {
    return bAjouteElement(pOwner, pi, pclErreur, pAvant);
}
bool bAjouteItem(CXMLDocumentMosa* pOwner, IObjetBase* pi, CXError* pclErreur, _xmlNode* pAvant) {
    return bAjouteElement(pOwner, pi, pclErreur, pAvant);
}
bool bAjouteItem(CXMLNoeudMosa* pOwner, IObjetBase* pi, CXError* pclErreur, _xmlAttr* pAvant) {
    return bAjouteAttribut(pOwner, pi, pclErreur, pAvant);
}

void SupprimeItem(_xmlNode* p) {
    xmlUnlinkNode(p);
    xmlFreeNode(p);  // the deregistration hook releases the objects
}
void SupprimeItem(_xmlAttr* p) { CXMLAttributMosa::s_SupprimeElement(p); }
void SupprimeTout(xmlNodePtr pNoeud, _xmlNode*) {
    xmlNodePtr p = pNoeud->children;
    if (!p) return;
    // The list is detached from its parent before it is freed, so that the tree no longer leads to
    // nodes that are being released.
    pNoeud->children = pNoeud->last = nullptr;
    for (xmlNodePtr q = p; q; q = q->next) q->parent = nullptr;
    xmlFreeNodeList(p);
}
void SupprimeTout(xmlNodePtr pNoeud, _xmlAttr*) { CXMLAttributMosa::s_SupprimeToutElement(pNoeud); }
// The result needs no test: both nodes were found under the same owner, which is the condition for
// an exchange.
void EchangeItems(_xmlNode* a, _xmlNode* b) { s_bEchangeElement(a, b); }
void EchangeItems(_xmlAttr* a, _xmlAttr* b) { CXMLAttributMosa::s_bEchangeElement(a, b); }
void DeplaceItem(_xmlNode* a, _xmlNode* b, bool bAvant) { s_DeplaceElement(a, b, bAvant); }
void DeplaceItem(_xmlAttr* a, _xmlAttr* b, bool bAvant) { CXMLAttributMosa::s_DeplaceElement(a, b, bAvant); }

}  // namespace

// The namespace collection further down uses this template header too, with a class macro of its
// own.
#define KV_COLLECTION_CLE template <class Owner, class Item, class Object>
#define KV_CLASSE_CLE CTObjetCollectionCleModifiableXML<Owner, Item, Object>

// The collection is handed out as a part of its owner, so a reference on it must keep the owner
// alive. It has no count of its own.
KV_COLLECTION_CLE int KV_CLASSE_CLE::vAddRef() { return pclComposante(m_pOwner)->vAddRef(); }
KV_COLLECTION_CLE int KV_CLASSE_CLE::vRelease() { return pclComposante(m_pOwner)->vRelease(); }

KV_COLLECTION_CLE bool KV_CLASSE_CLE::_vbCompatible(Item* p) const {
    if constexpr (std::is_same_v<Item, _xmlNode>) {
        const int n = nBitType(p);
        // -1 admits the three kinds that have a bit. With filter 1 a text node (bit 2) gives 2 & 1
        // = 0 and is passed over.
        return n != 0 && (m_nFiltre == -1 || (n & m_nFiltre) != 0);
    } else {
        return p != nullptr;
    }
}

KV_COLLECTION_CLE bool KV_CLASSE_CLE::vbGetElementBaseXML(Item*& pPremier, CXError* pclErreur) {
    pPremier = nullptr;
    xmlNodePtr pNoeud = pstNoeudExistant(m_pOwner);
    if (!pNoeud) {
        Erreur(pclErreur, kXML_ERR_PARCOURS_SANS_NOEUD);
        return false;
    }
    // The first item is given without applying the filter; a caller that walks on from it has to
    // test the kinds itself. An empty list gives null and still answers true.
    pPremier = pstPremier(pNoeud, static_cast<Item*>(nullptr));
    return true;
}

KV_COLLECTION_CLE Item* KV_CLASSE_CLE::pstGetElementIndice(int nPosition) {
    xmlNodePtr pNoeud = pstNoeudExistant(m_pOwner);
    if (!pNoeud || nPosition < 0) return nullptr;
    // Positions start at 0 and count compatible items only, as the decrement comes after the test.
    // With filter 1 and the children text, a, b, position 1 skips the text, goes down to 0 at a
    // and answers b.
    for (Item* p = pstPremier(pNoeud, static_cast<Item*>(nullptr)); p; p = p->next)
        if (_vbCompatible(p) && nPosition-- == 0) return p;
    return nullptr;
}

KV_COLLECTION_CLE int KV_CLASSE_CLE::vnGetNbElementCollectionCle(CCtxInfo*, CXError*) {
    xmlNodePtr pNoeud = pstNoeudExistant(m_pOwner);
    if (!pNoeud) return 0;
    // Counted anew on each call, so the number follows changes made to the tree by other means.
    // The cost grows with the length of the list.
    int n = 0;
    for (Item* p = pstPremier(pNoeud, static_cast<Item*>(nullptr)); p; p = p->next)
        if (_vbCompatible(p)) ++n;
    return n;
}

KV_COLLECTION_CLE IObjetBase* KV_CLASSE_CLE::vpiGetElementCollectionCle(int nPosition, CCtxInfo*, CXError* pclErreur) {
    if (Item* p = pstGetElementIndice(nPosition)) return piObjetItem(m_pOwner, p);
    // Messages count from 1 and the code from 0, hence the addition.
    ErreurNombre(pclErreur, kXML_ERR_POSITION, nPosition + 1);
    // With an error object the failure is reported and null is answered; a caller without one gets
    // a placeholder instead.
    return pclErreur ? nullptr : piPlaceholder(static_cast<Item*>(nullptr));
}

KV_COLLECTION_CLE bool KV_CLASSE_CLE::vbRemplitCleElementCollectionCle(int nPosition, CAny& clCle, CCtxInfo*,
                                                                      CXError* pclErreur) {
    Item* p = pstGetElementIndice(nPosition);
    if (!p) {
        ErreurNombre(pclErreur, kXML_ERR_POSITION, nPosition + 1);
        return false;
    }
    // The key is the local name without its prefix, so two items that differ only by prefix
    // receive the same key.
    clCle.SetPSTRX(sLarge(pszNomItem(p)).pszGet());
    return true;
}

KV_COLLECTION_CLE Item* KV_CLASSE_CLE::_pstGetElementCle(const SCleCollectionXML& st, CXError* pclErreur) {
    if (st.eType == SCleCollectionXML::eENTIER) {
        // Integer keys start at 1. Key 0 becomes position -1, which pstGetElementIndice refuses,
        // and so ends in the position error.
        if (Item* p = pstGetElementIndice(st.nEntier - 1)) return p;
        ErreurNombre(pclErreur, kXML_ERR_POSITION, st.nEntier);
        return nullptr;
    }
    if (st.eType != SCleCollectionXML::eTEXTE) {
        Erreur(pclErreur, kXML_ERR_CLE);
        return nullptr;
    }
    xmlNodePtr pNoeud = pstNoeudExistant(m_pOwner);
    if (pNoeud) {
        // The first match in sibling order wins; later items of the same name can be reached by
        // position or through the homonyms.
        for (Item* p = pstPremier(pNoeud, static_cast<Item*>(nullptr)); p; p = p->next)
            if (_vbCompatible(p) && st.bCorrespond(pszNomItem(p), pNsItem(p))) return p;
    }
    ErreurTexte(pclErreur, nErreurNomAbsent(pNoeud), st.sNom);
    return nullptr;
}

KV_COLLECTION_CLE IObjetBase* KV_CLASSE_CLE::vpiGetElementCollectionCle(const CAny& clCle, CCtxInfo*, CXError* pclErreur) {
    if constexpr (std::is_same_v<Owner, CXMLDocumentMosa>) {
        // The document is created at this point so that the creation by key further down has one
        // to add to.
        if (!pstNoeudProprietaire(m_pOwner, pclErreur)) return nullptr;
    }
    const SCleCollectionXML st = SCleCollectionXML::s_Lit(clCle);
    // The lookup sets an error even when a creation follows; piCreeParCle erases it once the item
    // exists.
    if (Item* p = _pstGetElementCle(st, pclErreur)) return piObjetItem(m_pOwner, p);
    // A position past the end is a fatal error: nothing is created.
    if (st.eType == SCleCollectionXML::eENTIER && pclErreur && pclErreur->eGetErrorLevel() == ERRORLEVEL_FATALE &&
        (std::is_same_v<Item, _xmlAttr> || std::is_same_v<Owner, CXMLDocumentMosa>))
        return nullptr;
    bool bEchec = false;
    IObjetBase* pi = piCreeParCle(m_pOwner, static_cast<Item*>(nullptr), st, pclErreur, bEchec);
    if (!bEchec) return pi;
    // Neither found nor created: the placeholder is given unless the error object stands at the
    // fatal level.
    return bPlaceholderPermis(pclErreur) ? piPlaceholder(static_cast<Item*>(nullptr)) : nullptr;
}

KV_COLLECTION_CLE bool KV_CLASSE_CLE::vbAutoriseFiltreCle() {
    // Filtering by key exists for the children of a node, and not for attributes or the children
    // of a document.
    return std::is_same_v<Owner, CXMLNoeudMosa> && std::is_same_v<Item, _xmlNode>;
}

KV_COLLECTION_CLE IObjetBase* KV_CLASSE_CLE::vpiPoseFiltreCle(const CAny& clCle, CCtxInfo* pclCtx, CXError* pclErreur) {
    if constexpr (std::is_same_v<Owner, CXMLNoeudMosa> && std::is_same_v<Item, _xmlNode>) {
        // The first child of that key, without the kind filter.
        const int32_t nFiltre = m_nFiltre;
        // The filter is lifted for this one lookup and put back right after it. The lookup may
        // also create the child when it is missing.
        m_nFiltre = -1;
        IObjetBase* pi = vpiGetElementCollectionCle(clCle, pclCtx, pclErreur);
        m_nFiltre = nFiltre;
        auto* pclFils = dynamic_cast<CXMLNoeudMosa*>(pi);
        // A placeholder has no homonyms, so it is released and null is answered.
        if (!pclFils || !pclFils->pstGetNoeud()) {
            if (pi) pi->vRelease();
            return nullptr;
        }
        // Its homonyms, with one reference on the child for the caller.
        IObjetCollection* piHomonymes = pclFils->GetHomonyme();
        // The lookup's reference is dropped after GetHomonyme has taken its own. In the opposite
        // order the child could be destroyed in between.
        pi->vRelease();
        return static_cast<IObjetBase*>(static_cast<CEnumerateurHomonymeNoeud*>(piHomonymes));
    } else {
        (void)clCle, (void)pclCtx, (void)pclErreur;
        return nullptr;
    }
}

KV_COLLECTION_CLE int KV_CLASSE_CLE::veAjouteElementCollectionCle(IObjetBase* piObjet, int& nNb, CAny& clCle, CCtxInfo* pclCtx,
                                                                  CXError* pclErreur) {
    if (!bAjouteItem(m_pOwner, piObjet, pclErreur, static_cast<Item*>(nullptr))) return KV_E_ECHEC;
    nNb = vnGetNbElementCollectionCle(pclCtx, pclErreur);
    if (!vbRemplitCleElementCollectionCle(nNb - 1, clCle, pclCtx, pclErreur)) {
        // A key that cannot be read is reported, but the item has been added, so the result is
        // still 0.
        ErreurNombre(pclErreur, kXML_ERR_POSITION, nNb);
    }
    return 0;
}

KV_COLLECTION_CLE int KV_CLASSE_CLE::veInsereElementCollectionCle(const CAny& clCle, IObjetBase* piObjet, CCtxInfo* pclCtx,
                                                                  CXError* pclErreur) {
    const SCleCollectionXML st = SCleCollectionXML::s_Lit(clCle);
    // One past the end means an addition at the end: with three items, key 4 is accepted. It is
    // tested first because the lookup would report that position as missing.
    if (st.eType == SCleCollectionXML::eENTIER && st.nEntier == vnGetNbElementCollectionCle(pclCtx, pclErreur) + 1)
        return bAjouteItem(m_pOwner, piObjet, pclErreur, static_cast<Item*>(nullptr)) ? 0 : KV_E_ECHEC;
    Item* pAvant = _pstGetElementCle(st, pclErreur);
    // Any other key must name an existing item; an insertion does not create its reference point.
    if (!pAvant) return KV_E_ECHEC;
    return bAjouteItem(m_pOwner, piObjet, pclErreur, pAvant) ? 0 : KV_E_ECHEC;
}

KV_COLLECTION_CLE int KV_CLASSE_CLE::veSupprimeElementCollectionCle(const CAny& clCle, CCtxInfo*, CXError* pclErreur) {
    Item* p = _pstGetElementCle(clCle, pclErreur);
    if (!p) return KV_E_ECHEC;
    // For a node this frees the whole subtree, not the node alone.
    SupprimeItem(p);
    return 0;
}

KV_COLLECTION_CLE int KV_CLASSE_CLE::veSupprimeToutElementCollectionCle(CCtxInfo*, CXError*) {
    // The kind filter is not consulted, so items that the collection does not show are removed as
    // well. An owner without a node counts as already empty.
    if (xmlNodePtr pNoeud = pstNoeudExistant(m_pOwner)) SupprimeTout(pNoeud, static_cast<Item*>(nullptr));
    return 0;
}

KV_COLLECTION_CLE int KV_CLASSE_CLE::veEchangeElementCollectionCle(const CAny& clCle1, const CAny& clCle2, CCtxInfo*,
                                                                   CXError* pclErreur) {
    Item* a = _pstGetElementCle(clCle1, pclErreur);
    // The second key is looked up only if the first was found, so the error describes the first
    // key that failed.
    Item* b = a ? _pstGetElementCle(clCle2, pclErreur) : nullptr;
    if (!a || !b) return KV_E_ECHEC;
    EchangeItems(a, b);
    return 0;
}

// With a b c, moving a to c gives b c a, and moving c to a gives c a b: the item takes the place
// of the target in both directions. Moving an item to itself succeeds without touching the tree.
KV_COLLECTION_CLE int KV_CLASSE_CLE::veDeplaceElementCollectionCle(const CAny& clCle1, const CAny& clCle2, CCtxInfo*,
                                                                   CXError* pclErreur) {
    Item* a = _pstGetElementCle(clCle1, pclErreur);
    Item* b = a ? _pstGetElementCle(clCle2, pclErreur) : nullptr;
    if (!a || !b) return KV_E_ECHEC;
    // Next to the second: after it when it follows the first, else before.
    if (a != b) DeplaceItem(a, b, !bSuit(a, b));
    return 0;
}

// The member definitions are in this source file, so the combinations used elsewhere have to be
// instantiated here.
template class CTObjetCollectionCleModifiableXML<CXMLNoeudMosa, _xmlNode, CXMLNoeudMosa>;
template class CTObjetCollectionCleModifiableXML<CXMLDocumentMosa, _xmlNode, CXMLNoeudMosa>;
template class CTObjetCollectionCleModifiableXML<CXMLNoeudMosa, _xmlAttr, CXMLAttributMosa>;

// ======================================================================
// Sub-elements by name
// ======================================================================

template <class Owner>
int CTObjetSousElementNoeud<Owner>::vAddRef() {
    return pclComposante(m_pOwner)->vAddRef();
}
template <class Owner>
int CTObjetSousElementNoeud<Owner>::vRelease() {
    return pclComposante(m_pOwner)->vRelease();
}

template <class Owner>
IObjetBase* CTObjetSousElementNoeud<Owner>::vpiGetSousElement(const wchar_t* pszNom, int nFlags, CCtxInfo*, CXError* pclErreur) {
    xmlNodePtr pNoeud = pstNoeudProprietaire(m_pOwner, pclErreur);
    if (!pNoeud) {
        // A document that could not be created ends the call with the error already set. A node
        // object without a node goes on, to the error below and possibly a placeholder.
        if constexpr (std::is_same_v<Owner, CXMLDocumentMosa>) return nullptr;
    }
    const SCleCollectionXML st = SCleCollectionXML::s_DepuisNom(sUTF8(pszNom ? pszNom : L""));
    if (pNoeud) {
        // All three node kinds are considered here; the kind filter of the keyed collection plays
        // no part.
        for (xmlNodePtr p = pNoeud->children; p; p = p->next)
            if (nBitType(p) && st.bCorrespond(p->name, p->ns)) return piBase(pclObjetNoeud(m_pOwner, p));
    }
    // The error is set before creation is tried. It remains when creation is switched off or
    // fails, and is erased when it succeeds.
    ErreurTexte(pclErreur, nErreurNomAbsent(pNoeud), st.sNom);
    // Bit 1 of the flags forbids creation: a missing name then gives the error and, if its level
    // allows, a placeholder.
    if (!(nFlags & 1)) {
        // A name that is no XML name is refused, not made.
        if (!bCleEstNomXML(st)) {
            Erreur(pclErreur, kXML_ERR_CLE);
            return nullptr;
        }
        bool bEchec = false;
        IObjetBase* pi = piCreeParCle(m_pOwner, static_cast<_xmlNode*>(nullptr), st, pclErreur, bEchec);
        if (!bEchec) return pi;
    }
    return bPlaceholderPermis(pclErreur) ? piPlaceholder(static_cast<_xmlNode*>(nullptr)) : nullptr;
}

template class CTObjetSousElementNoeud<CXMLNoeudMosa>;
template class CTObjetSousElementNoeud<CXMLDocumentMosa>;

// ======================================================================
// Homonyms
// ======================================================================

namespace {
// The homonyms of a node, in sibling order, the node included.
std::vector<xmlNodePtr> Homonymes(xmlNodePtr pNoeud) {
    // The list is built anew for each count or access, so it matches the present tree; walking all
    // homonyms by position therefore costs a full pass per step.
    std::vector<xmlNodePtr> v;
    xmlNodePtr pPremier = pNoeud;
    while (pPremier->prev) pPremier = pPremier->prev;
    for (xmlNodePtr p = pPremier; p; p = p->next)
        if (CXMLNoeudMosa::s_bHomonyme(p, pNoeud)) v.push_back(p);
    return v;
}
}  // namespace

template <class Owner>
int CTObjetCollectionNoeudHomonyme<Owner>::vAddRef() {
    return pclComposante(m_pOwner)->vAddRef();
}
template <class Owner>
int CTObjetCollectionNoeudHomonyme<Owner>::vRelease() {
    return pclComposante(m_pOwner)->vRelease();
}

template <class Owner>
int CTObjetCollectionNoeudHomonyme<Owner>::vnGetNbElementCollection(CCtxInfo*, CXError* pclErreur) {
    xmlNodePtr pNoeud = m_pOwner->pstGetNoeud();
    if (!pNoeud) {
        // A temporary object without a node simply has no homonyms, and that is not reported as an
        // error.
        if (m_pOwner->nGetEtat() != CXMLNoeudMosa::eETAT_TEMPORAIRE) ErreurTexte(pclErreur, kXML_ERR_NOM_ABSENT, "");
        return 0;
    }
    // An element that is still temporary counts as none, although it has a place in the tree.
    if (m_pOwner->nGetEtat() == CXMLNoeudMosa::eETAT_TEMPORAIRE || !pNoeud->name) return 0;
    return static_cast<int>(Homonymes(pNoeud).size());
}

template <class Owner>
IObjetBase* CTObjetCollectionNoeudHomonyme<Owner>::vpiGetElementCollection(int nPosition, CCtxInfo*, CXError* pclErreur) {
    return vpiGetElementIndice(nPosition, true, pclErreur);
}

template <class Owner>
IObjetBase* CTObjetCollectionNoeudHomonyme<Owner>::vpiGetElementIndice(int nPosition, bool bPlaceholder, CXError* pclErreur) {
    xmlNodePtr pNoeud = m_pOwner->pstGetNoeud();
    if (!pNoeud || !pNoeud->name) {
        ErreurTexte(pclErreur, kXML_ERR_NOM_ABSENT, "");
        return bPlaceholder && bPlaceholderPermis(pclErreur) ? piPlaceholder(static_cast<_xmlNode*>(nullptr)) : nullptr;
    }
    const std::vector<xmlNodePtr> v = Homonymes(pNoeud);
    // The position starts at 0 and counts homonyms only, not all the siblings.
    if (nPosition >= 0 && static_cast<size_t>(nPosition) < v.size())
        return piBase(CXMLNoeudMosa::s_piGetInterface(m_pOwner, v[static_cast<size_t>(nPosition)], 1));
    ErreurNombre(pclErreur, kXML_ERR_POSITION, nPosition + 1);
    // A twin after the last of its siblings, for an element that is not itself temporary.
    if (nPosition >= 0 && pNoeud->parent) {
        CXMLNoeudMosa* pJumeau = nullptr;
        if (m_pOwner->bAjouteElementTemporaireJumeau(&pJumeau, nullptr)) return piBase(pJumeau);
    }
    return bPlaceholder && bPlaceholderPermis(pclErreur) ? piPlaceholder(static_cast<_xmlNode*>(nullptr)) : nullptr;
}

template class CTObjetCollectionNoeudHomonyme<CXMLNoeudMosa>;

// ======================================================================
// Namespace declarations
// ======================================================================

#define KV_CLASSE_NS CTObjetCollectionModifiableXML<Owner, Item, Object>

KV_COLLECTION_CLE int KV_CLASSE_NS::vAddRef() { return pclComposante(m_pOwner)->vAddRef(); }
KV_COLLECTION_CLE int KV_CLASSE_NS::vRelease() { return pclComposante(m_pOwner)->vRelease(); }

KV_COLLECTION_CLE int KV_CLASSE_NS::vnGetNbElementCollection(CCtxInfo*, CXError*) {
    return CXMLNameSpaceMosa::s_nNbDeclarations(m_pOwner->pstGetNoeud());
}

KV_COLLECTION_CLE Item* KV_CLASSE_NS::pstGetElementIndice(int nPosition, CXError* pclErreur) {
    xmlNsPtr p = CXMLNameSpaceMosa::s_pstDeclaration(m_pOwner->pstGetNoeud(), nPosition);
    if (!p) ErreurNombre(pclErreur, kXML_ERR_POSITION, nPosition + 1);
    return p;
}

KV_COLLECTION_CLE IObjetBase* KV_CLASSE_NS::vpiGetElementCollection(int nPosition, CCtxInfo*, CXError* pclErreur) {
    if (Item* p = pstGetElementIndice(nPosition, pclErreur)) return piBase(CXMLNameSpaceMosa::s_piGetInterface(p));
    // As in the keyed collections, null goes with a reported error, and an object without a
    // declaration goes to a caller that gave no error object.
    return pclErreur ? nullptr : piBase(CXMLNameSpaceMosa::s_pclCreeObjet());
}

KV_COLLECTION_CLE bool KV_CLASSE_NS::bAjouteElement(Object* pclObjet, CXError* pclErreur, Item* pAvant) {
    xmlNodePtr pNoeud = m_pOwner->pstGetNoeud();
    if (!pNoeud) {
        Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
        return false;
    }
    // Namespace declarations can be attached to elements only.
    if (pNoeud->type != XML_ELEMENT_NODE) {
        Erreur(pclErreur, kXML_ERR_AJOUT_DANS_TEXTE);
        return false;
    }
    xmlNsPtr pSource = pclObjet ? pclObjet->pstGetStructureXML(pclErreur) : nullptr;
    if (!pSource) {
        // Reported here only for an object of another class or a null one; otherwise
        // pstGetStructureXML was given the error object itself.
        if (!pclObjet) Erreur(pclErreur, kXML_ERR_SANS_DECLARATION);
        return false;
    }
    // A new declaration is made from copies of the URI and the prefix, and the source structure is
    // not moved. xmlNewNs refuses a prefix that the element already declares, which leads to the
    // error below.
    xmlNsPtr pNouveau = xmlNewNs(pNoeud, pSource->href, pSource->prefix);
    if (!pNouveau) {
        ErreurTexte(pclErreur, kXML_ERR_DECLARATION_REFUSEE,
                    pSource->prefix ? reinterpret_cast<const char*>(pSource->prefix) : "");
        return false;
    }
    // xmlNewNs puts the declaration at the end of the element's list, so an insertion moves it
    // afterwards.
    if (pAvant) CXMLNameSpaceMosa::s_DeplaceElement(pNoeud, pNouveau, pAvant, true);
    // From now on the object stands for the declaration on this element and no longer for the one
    // it was copied from.
    pclObjet->SetStructureXML(pNouveau);
    // Reached only once the declaration is in place, so a refused one leaves the owner's state
    // alone.
    m_pOwner->ValideCreationAutomatique();
    return true;
}

KV_COLLECTION_CLE int KV_CLASSE_NS::veAjouteElementCollection(IObjetBase* piObjet, int& nNb, CCtxInfo* pclCtx, CXError* pclErreur) {
    // An object of another class becomes null through the cast, and bAjouteElement reports it.
    if (!bAjouteElement(dynamic_cast<Object*>(piObjet), pclErreur, nullptr)) return KV_E_ECHEC;
    nNb = vnGetNbElementCollection(pclCtx, pclErreur);
    return 0;
}

KV_COLLECTION_CLE int KV_CLASSE_NS::veInsereElementCollection(int nPosition, IObjetBase* piObjet, CCtxInfo* pclCtx,
                                                            CXError* pclErreur) {
    if (nPosition == vnGetNbElementCollection(pclCtx, pclErreur) + 1)
        return bAjouteElement(dynamic_cast<Object*>(piObjet), pclErreur, nullptr) ? 0 : KV_E_ECHEC;
    Item* pAvant = pstGetElementIndice(nPosition, pclErreur);
    if (!pAvant) return KV_E_ECHEC;
    return bAjouteElement(dynamic_cast<Object*>(piObjet), pclErreur, pAvant) ? 0 : KV_E_ECHEC;
}

KV_COLLECTION_CLE int KV_CLASSE_NS::veSupprimeElementCollection(int nPosition, CCtxInfo*, CXError* pclErreur) {
    Item* p = pstGetElementIndice(nPosition, pclErreur);
    if (!p) return KV_E_ECHEC;
    CXMLNameSpaceMosa::s_SupprimeElement(m_pOwner->pstGetNoeud(), p, true);
    return 0;
}

KV_COLLECTION_CLE int KV_CLASSE_NS::veSupprimeToutElementCollection(CCtxInfo*, CXError*) {
    CXMLNameSpaceMosa::s_SupprimeToutElement(m_pOwner->pstGetNoeud());
    return 0;
}

KV_COLLECTION_CLE int KV_CLASSE_NS::veEchangeElementCollection(int n1, int n2, CCtxInfo*, CXError* pclErreur) {
    Item* a = pstGetElementIndice(n1, pclErreur);
    // The second position is read only when the first exists, which leaves the first error in
    // place.
    Item* b = a ? pstGetElementIndice(n2, pclErreur) : nullptr;
    if (!a || !b) return KV_E_ECHEC;
    CXMLNameSpaceMosa::s_EchangeElement(m_pOwner->pstGetNoeud(), a, b);
    return 0;
}

KV_COLLECTION_CLE int KV_CLASSE_NS::veDeplaceElementCollection(int n1, int n2, CCtxInfo*, CXError* pclErreur) {
    Item* a = pstGetElementIndice(n1, pclErreur);
    Item* b = a ? pstGetElementIndice(n2, pclErreur) : nullptr;
    if (!a || !b) return KV_E_ECHEC;
    // Same rule as in the keyed collections: behind the target when the target comes later in the
    // list, before it otherwise.
    if (a != b) CXMLNameSpaceMosa::s_DeplaceElement(m_pOwner->pstGetNoeud(), a, b, !bSuit(a, b));
    return 0;
}

template class CTObjetCollectionModifiableXML<CXMLNoeudMosa, _xmlNs, CXMLNameSpaceMosa>;

// ======================================================================
// Attribute by name
// ======================================================================

int CEnumerateurAttributNomme::vAddRef() { return m_pOwner->vAddRef(); }
int CEnumerateurAttributNomme::vRelease() { return m_pOwner->vRelease(); }

IObjetBase* CEnumerateurAttributNomme::vpiGetAttribut(const wchar_t* pszNom, int nFlags, CCtxInfo*, CXError* pclErreur) {
    // Bit 1 forbids creation and bit 2 silences the error for a missing name, so 3 is a quiet
    // test. This entry asks for a placeholder in place of null.
    return piBase(piGetAttribut(pszNom, (nFlags & 1) != 0, (nFlags & 2) != 0, true, pclErreur));
}

CXMLAttributMosa* CEnumerateurAttributNomme::piGetAttribut(const wchar_t* pszNom, bool bSansCreation, bool bSansErreur,
                                                           bool bToujours, CXError* pclErreur) {
    const std::string sNom = sUTF8(pszNom);
    xmlNodePtr pNoeud = m_pOwner->pstGetNoeud();
    if (!pNoeud) {
        Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
    } else {
        const SCleCollectionXML st = SCleCollectionXML::s_DepuisNom(sNom);
        // Attributes are searched on elements only; for other kinds the list is not read at all.
        if (pNoeud->type == XML_ELEMENT_NODE)
            for (xmlAttrPtr p = pNoeud->properties; p; p = p->next)
                if (st.bCorrespond(p->name, p->ns)) return CXMLAttributMosa::s_piGetInterface(m_pOwner, p);
        if (!bSansCreation) {
            // A prefix declared nowhere in scope gives an attribute without namespace.
            xmlNsPtr pNs = st.bAvecPrefixe && !st.sPrefixe.empty()
                               ? xmlSearchNs(pNoeud->doc, pNoeud, reinterpret_cast<const xmlChar*>(st.sPrefixe.c_str()))
                               : nullptr;
            CXMLAttributMosa* p = nullptr;
            if (bAjouteElementTemporaire(m_pOwner, st.sLocal.c_str(), pNs, &p)) {
                // Erases whatever the error object held, since the request has now been met.
                EffaceErreur(pclErreur);
                return p;
            }
        }
        // Reached when creation was forbidden or did not work. An owner without a node has its own
        // error above, which bit 2 does not silence.
        if (!bSansErreur) ErreurTexte(pclErreur, kXML_ERR_ATTRIBUT_NOMME, sNom);
    }
    // bToujours asks for an object in place of null, but a fatal error still gives null.
    if (!bToujours || !bPlaceholderPermis(pclErreur)) return nullptr;
    return new CXMLAttributMosa();
}

// ======================================================================
// The owners' accessors
// ======================================================================

IObjetCollectionCle* CXMLNoeudMosa::GetFils() {
    // The caller's reference is taken on the node before its member is handed out. It is given
    // back through the vRelease of the collection, which forwards to this same node; the other
    // accessors below work alike.
    vAddRef();
    return &m_clFils;
}
IObjetSousElement* CXMLNoeudMosa::GetFilsParNom() {
    vAddRef();
    return &m_clFilsParNom;
}
IObjetCollection* CXMLNoeudMosa::GetHomonyme() {
    vAddRef();
    return &m_clHomonyme;
}
// GetHomonyme already takes the reference, so none is added here.
IObjetCollection* CXMLNoeudMosa::vpiGetIObjetCollection() { return GetHomonyme(); }
IObjetCollectionCle* CXMLNoeudMosa::GetAttribut() {
    vAddRef();
    return &m_clAttribut;
}
IObjetCollection* CXMLNoeudMosa::GetDeclarationNamespace() {
    vAddRef();
    return &m_clDeclarationNamespace;
}
IObjetAttribut* CXMLNoeudMosa::GetAttributParNom() {
    vAddRef();
    return &m_clAttributParNom;
}

IObjetCollectionCle* CXMLDocumentMosa::GetFils() {
    // The reference is taken on the document object, which must outlive the member that is handed
    // out.
    vAddRef();
    return &m_clFils;
}
IObjetSousElement* CXMLDocumentMosa::GetFilsParNom() {
    vAddRef();
    return &m_clFilsParNom;
}
