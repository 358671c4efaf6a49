/*
 * Keeps a language object and a libxml2 namespace declaration pointing at each other: m_pNs on one
 * side, _private on the other. _Lie sets both ends and _Libere clears them, freeing the
 * declaration when it is the object's own, while s_OnStructureLiberee cuts the link when a tree is
 * about to free the declaration. The setters work on whatever declaration is linked and make a
 * private one if there is none. The static operations edit an element's nsDef list in place, and
 * those that free a declaration first take its object off it.
 */
#include "xml/document/XMLNameSpaceMosa.h"

#include <libxml/xmlmemory.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/detail/OutilsDocument.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CXMLNameSpaceMosa::ms_piType = nullptr;

namespace {

// A wide text as a string of the XML library; an empty text gives null.
xmlChar* pszXML(const wchar_t* psz) {
    if (!psz || !*psz) return nullptr;
    // UTF8_nEncode's result counts one unit more than the text, which the resize drops: a result
    // of 3 leaves 2 bytes. A result of zero or less gives an empty string, not null.
    std::string s(static_cast<size_t>(UTF8_nEncodedLength(psz, -1)), '\0');
    const int n = UTF8_nEncode(psz, -1, s.data(), static_cast<int>(s.size()));
    s.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return xmlStrdup(reinterpret_cast<const xmlChar*>(s.c_str()));
}

// A declaration without element; unlike xmlNewNs, it accepts every prefix
// (the object's own declaration is only a holder of the two texts).
xmlNsPtr pstNouvelleDeclaration(const xmlChar* pszURI, const xmlChar* pszPrefixe) {
    // The block and both texts come from the library's allocator because xmlFreeNs, called by
    // _Libere or by an element's owner, gives all three back to it.
    auto* p = static_cast<xmlNsPtr>(xmlMalloc(sizeof(xmlNs)));
    if (!p) return nullptr;
    *p = xmlNs{};
    p->type = XML_LOCAL_NAMESPACE;
    p->href = pszURI ? xmlStrdup(pszURI) : nullptr;
    p->prefix = pszPrefixe ? xmlStrdup(pszPrefixe) : nullptr;
    return p;
}

}  // namespace

CXMLNameSpaceMosa::CXMLNameSpaceMosa() : CObjetComposante(1) {}

CXMLNameSpaceMosa::CXMLNameSpaceMosa(xmlNsPtr pNs) : CObjetComposante(1) { _Lie(pNs, false); }

CXMLNameSpaceMosa::~CXMLNameSpaceMosa() { _Libere(); }

// The former m_pNs is overwritten without being released, so a caller must have none or call
// _Libere first. A null pNs changes nothing, which leaves the object empty.
void CXMLNameSpaceMosa::_Lie(xmlNsPtr pNs, bool bPropre) {
    if (!pNs) return;
    // One object per declaration: another object that stood for it lets go.
    if (pNs->_private && pNs->_private != this) static_cast<CXMLNameSpaceMosa*>(pNs->_private)->_Libere();
    m_pNs = pNs;
    m_bPropre = bPropre;
    pNs->_private = this;
}

void CXMLNameSpaceMosa::_Libere() {
    xmlNsPtr p = m_pNs;
    if (!p) return;
    m_pNs = nullptr;
    if (p->_private == this) p->_private = nullptr;
    // A declaration of the object's own that no tree took over is freed
    // with it, or it would be lost.
    if (m_bPropre) xmlFreeNs(p);
    m_bPropre = false;
}

void CXMLNameSpaceMosa::SetStructureXML(xmlNsPtr pNs) {
    // Relinking the same declaration must stop here: _Libere would free one of the object's own,
    // and _Lie would then link freed memory.
    if (pNs == m_pNs) return;
    _Libere();
    _Lie(pNs, false);
}

xmlNsPtr CXMLNameSpaceMosa::pstGetStructureXML(CXError* pclErreur) const {
    if (!m_pNs && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SANS_DECLARATION);
    return m_pNs;
}

// The caller receives a reference in every case and never a null pointer. An object made for a
// null declaration is empty, and its first setter call gives it a declaration of its own.
CXMLNameSpaceMosa* CXMLNameSpaceMosa::s_piGetInterface(xmlNsPtr pNs) {
    if (pNs && pNs->_private) {
        auto* p = static_cast<CXMLNameSpaceMosa*>(pNs->_private);
        p->vAddRef();
        return p;
    }
    return new CXMLNameSpaceMosa(pNs);
}

void CXMLNameSpaceMosa::s_OnStructureLiberee(xmlNsPtr pNs) {
    if (!pNs || !pNs->_private) return;
    auto* p = static_cast<CXMLNameSpaceMosa*>(pNs->_private);
    // Both ends are cut and ownership is dropped, so the object's later _Libere finds nothing to
    // free. The declaration itself is left to the caller, which still reads its next pointer in
    // the list walks.
    pNs->_private = nullptr;
    if (p->m_pNs == pNs) {
        p->m_pNs = nullptr;
        p->m_bPropre = false;
    }
}

void CXMLNameSpaceMosa::s_OnElementLibere(xmlNodePtr pNoeud) {
    if (!pNoeud || pNoeud->type != XML_ELEMENT_NODE) return;
    for (xmlNsPtr p = pNoeud->nsDef; p; p = p->next) s_OnStructureLiberee(p);
}

const char* CXMLNameSpaceMosa::pszGetNom() {
    return m_pNs && m_pNs->prefix ? reinterpret_cast<const char*>(m_pNs->prefix) : nullptr;
}
const char* CXMLNameSpaceMosa::pszGetURI() {
    return m_pNs && m_pNs->href ? reinterpret_cast<const char*>(m_pNs->href) : nullptr;
}

CXYString<wchar_t> CXMLNameSpaceMosa::_czGetNom() const { return sLarge(m_pNs ? m_pNs->prefix : nullptr); }
CXYString<wchar_t> CXMLNameSpaceMosa::_czGetURI() const { return sLarge(m_pNs ? m_pNs->href : nullptr); }

xmlNsPtr CXMLNameSpaceMosa::_pstDeclarationOuPropre() {
    if (!m_pNs) _Lie(pstNouvelleDeclaration(nullptr, nullptr), true);
    return m_pNs;
}

// The text is replaced inside the linked declaration. If that declaration sits on an element,
// every node that refers to it shows the new prefix at once, since nodes hold a pointer to the
// declaration and not a copy of its texts.
void CXMLNameSpaceMosa::_SetNom(const wchar_t* pszNom) {
    xmlNsPtr p = _pstDeclarationOuPropre();
    if (!p) return;
    xmlChar* pszAncien = const_cast<xmlChar*>(p->prefix);
    p->prefix = pszXML(pszNom);
    xmlFree(pszAncien);
}

void CXMLNameSpaceMosa::_SetURI(const wchar_t* pszURI) {
    xmlNsPtr p = _pstDeclarationOuPropre();
    if (!p) return;
    xmlChar* pszAncien = const_cast<xmlChar*>(p->href);
    p->href = pszXML(pszURI);
    xmlFree(pszAncien);
}

void CXMLNameSpaceMosa::CopieObjet(const CXMLNameSpaceMosa* pclSource) {
    if (pclSource == this) return;
    // The source's texts are copied before this object lets go of its own
    // declaration, which the source may be reading.
    xmlNsPtr pCopie = nullptr;
    if (pclSource && pclSource->m_pNs) pCopie = pstNouvelleDeclaration(pclSource->m_pNs->href, pclSource->m_pNs->prefix);
    _Libere();
    if (pCopie) _Lie(pCopie, true);
}

void CXMLNameSpaceMosa::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    if (!piSource) return;
    auto* pclSource = static_cast<CXMLNameSpaceMosa*>(piSource->vpGetObjetC());
    if (pclSource) CopieObjet(pclSource);
}

// ---- The declaration list of an element ----

int CXMLNameSpaceMosa::s_nNbDeclarations(xmlNodePtr pNoeud) {
    int n = 0;
    if (pNoeud && pNoeud->type == XML_ELEMENT_NODE)
        for (xmlNsPtr p = pNoeud->nsDef; p; p = p->next) ++n;
    return n;
}

xmlNsPtr CXMLNameSpaceMosa::s_pstDeclaration(xmlNodePtr pNoeud, int nPosition) {
    // Positions start at 0, and one past the end gives null. nsDef is read on elements only,
    // because other libxml2 structures cast to xmlNodePtr may have no such field.
    if (!pNoeud || pNoeud->type != XML_ELEMENT_NODE || nPosition < 0) return nullptr;
    xmlNsPtr p = pNoeud->nsDef;
    while (p && nPosition-- > 0) p = p->next;
    return p;
}

bool CXMLNameSpaceMosa::_s_bRetire(xmlNodePtr pNoeud, xmlNsPtr pNs) {
    // pp walks the links rather than the declarations, so the head of the list and a middle entry
    // are removed by the same assignment. After true, the caller holds pNs and must relink or free
    // it.
    for (xmlNsPtr* pp = &pNoeud->nsDef; *pp; pp = &(*pp)->next) {
        if (*pp == pNs) {
            *pp = pNs->next;
            pNs->next = nullptr;
            return true;
        }
    }
    return false;
}

void CXMLNameSpaceMosa::s_EchangeElement(xmlNodePtr pNoeud, xmlNsPtr pA, xmlNsPtr pB) {
    if (!pNoeud || !pA || !pB || pA == pB) return;
    xmlNsPtr* ppA = nullptr;
    xmlNsPtr* ppB = nullptr;
    for (xmlNsPtr* pp = &pNoeud->nsDef; *pp; pp = &(*pp)->next) {
        if (*pp == pA) ppA = pp;
        if (*pp == pB) ppB = pp;
    }
    if (!ppA || !ppB) return;
    // Exchanging the two incoming links and then the two outgoing ones swaps
    // the places, neighbours included (a -> b becomes b -> a).
    *ppA = pB;
    *ppB = pA;
    // With a -> b -> c, the two writes above make the head b and a.next a itself. pSuivant is
    // therefore a, a.next becomes c and b.next becomes a: b -> a -> c.
    xmlNsPtr pSuivant = pA->next;
    pA->next = pB->next;
    pB->next = pSuivant;
}

void CXMLNameSpaceMosa::s_DeplaceElement(xmlNodePtr pNoeud, xmlNsPtr pNs, xmlNsPtr pCible, bool bAvant) {
    if (!pNoeud || !pNs || !pCible || pNs == pCible) return;
    bool bCibleDansListe = false;
    // The target is looked up before pNs is taken out. A target of another element thus leaves the
    // list untouched instead of losing pNs.
    for (xmlNsPtr p = pNoeud->nsDef; p; p = p->next) bCibleDansListe |= p == pCible;
    if (!bCibleDansListe || !_s_bRetire(pNoeud, pNs)) return;
    if (bAvant) {
        for (xmlNsPtr* pp = &pNoeud->nsDef; *pp; pp = &(*pp)->next) {
            if (*pp == pCible) {
                pNs->next = pCible;
                *pp = pNs;
                return;
            }
        }
    } else {
        pNs->next = pCible->next;
        pCible->next = pNs;
    }
}

void CXMLNameSpaceMosa::_s_SupprimeNSRecursif(xmlNodePtr pRacine, const CEnsembleNs& clEnsemble) {
    if (!pRacine) return;
    std::vector<xmlNodePtr> pile{pRacine};
    while (!pile.empty()) {
        xmlNodePtr p = pile.back();
        pile.pop_back();
        if (p->ns && clEnsemble.count(p->ns)) p->ns = nullptr;
        if (p->type == XML_ELEMENT_NODE) {
            for (xmlAttrPtr a = p->properties; a; a = a->next)
                if (a->ns && clEnsemble.count(a->ns)) a->ns = nullptr;
        }
        // Entity references share their entity's children: not walked.
        if (p->type != XML_ENTITY_REF_NODE)
            for (xmlNodePtr c = p->children; c; c = c->next) pile.push_back(c);
    }
}

void CXMLNameSpaceMosa::s_SupprimeElement(xmlNodePtr pNoeud, xmlNsPtr pNs, bool bEfface) {
    if (!pNoeud || !pNs || pNoeud->type != XML_ELEMENT_NODE || !pNoeud->nsDef) return;
    // A declaration that is not on this element is neither cleared nor freed. Once it is out of
    // the list, references go first, then the object's link, then the memory, as both earlier
    // steps need the address still valid.
    if (!_s_bRetire(pNoeud, pNs)) return;
    if (bEfface) _s_SupprimeNSRecursif(pNoeud, CEnsembleNs{pNs});
    s_OnStructureLiberee(pNs);
    xmlFreeNs(pNs);
}

void CXMLNameSpaceMosa::s_SupprimeToutElement(xmlNodePtr pNoeud) {
    if (!pNoeud || pNoeud->type != XML_ELEMENT_NODE || !pNoeud->nsDef) return;
    CEnsembleNs clEnsemble(43);
    // All the declarations are gathered first so that the subtree is walked once for the whole
    // set. The starting size of 43 is not a limit.
    for (xmlNsPtr p = pNoeud->nsDef; p; p = p->next) clEnsemble.insert(p);
    _s_SupprimeNSRecursif(pNoeud, clEnsemble);
    for (xmlNsPtr p = pNoeud->nsDef; p; p = p->next) s_OnStructureLiberee(p);
    xmlFreeNsList(pNoeud->nsDef);
    // Without this the element would keep the address of a freed list and free it again when it is
    // itself freed.
    pNoeud->nsDef = nullptr;
}
