/*
 * Presents one libxml2 attribute as a language object tied to it both ways: m_pAttribut points to
 * the xmlAttr, whose _private points back, so an attribute has at most one linked object. The
 * state decides what calls do: a temporary attribute's value reads as empty until a setter makes
 * it and its parent permanent, and a freed one answers the language properties with an error.
 * GetNom and GetValeur decode libxml2's UTF-8 into members and return references to them. The
 * static functions at the end swap, move and remove attributes in an element's list.
 */
#include "xml/document/XMLAttributMosa.h"

#include <libxml/xmlmemory.h>

#include <string>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/document/detail/OutilsDocument.h"
#include "xml/noms/NormaliseNomXML.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CXMLAttributMosa::ms_piType = nullptr;

namespace {

// A namespace without element, copying prefix and URI (any prefix).
xmlNsPtr pstCopieNs(xmlNsPtr pNs) {
    if (!pNs) return nullptr;
    // Filled by hand because xmlNewNs answers null for the predefined xml prefix with its standard
    // URI. xmlMalloc and xmlStrdup match xmlFreeNs, which later frees the block and both strings.
    auto* p = static_cast<xmlNsPtr>(xmlMalloc(sizeof(xmlNs)));
    if (!p) return nullptr;
    *p = xmlNs{};
    p->type = XML_LOCAL_NAMESPACE;
    p->href = pNs->href ? xmlStrdup(pNs->href) : nullptr;
    p->prefix = pNs->prefix ? xmlStrdup(pNs->prefix) : nullptr;
    return p;
}

}  // namespace

CXMLAttributMosa::CXMLAttributMosa() : CObjetComposante(1) {}

CXMLAttributMosa::CXMLAttributMosa(xmlAttrPtr pAttribut, INoeudXML* piParent) : CObjetComposante(1) {
    if (piParent) {
        piParent->AddRef();
        m_piParent = piParent;
    }
    _Lie(pAttribut);
}

CXMLAttributMosa::~CXMLAttributMosa() {
    // The attribute is let go while the parent reference is still held, as that reference may be
    // the last one keeping the parent.
    _LibereAttribut();
    if (m_piParent) m_piParent->ReleaseRef();
}

CXMLAttributMosa* CXMLAttributMosa::s_pclCreeLibere() {
    auto* p = new CXMLAttributMosa();
    p->m_nEtat = eETAT_LIBERE;
    return p;
}

// Takes over the attribute without freeing anything: an attribute this object held before must
// have been let go by the caller. A null or non-attribute pointer leaves the link as it was.
void CXMLAttributMosa::_Lie(xmlAttrPtr pAttribut) {
    m_pszNomLarge = nullptr;
    if (!pAttribut || pAttribut->type != XML_ATTRIBUTE_NODE) return;
    if (pAttribut->_private && pAttribut->_private != this) {
        // One object per attribute: the other object lets go of its link.
        auto* pAutre = static_cast<CXMLAttributMosa*>(pAttribut->_private);
        pAttribut->_private = nullptr;
        pAutre->m_pAttribut = nullptr;
        pAutre->m_nEtat = eETAT_LIBERE;
    }
    m_pAttribut = pAttribut;
    pAttribut->_private = this;
}

void CXMLAttributMosa::_LibereNsCopie() {
    if (!m_pNsCopie) return;
    // The attribute must stop pointing at the copy before the copy is freed.
    if (m_pAttribut && m_pAttribut->ns == m_pNsCopie) m_pAttribut->ns = nullptr;
    xmlFreeNs(m_pNsCopie);
    m_pNsCopie = nullptr;
}

void CXMLAttributMosa::_LibereAttribut() {
    xmlAttrPtr p = m_pAttribut;
    if (p) {
        m_pAttribut = nullptr;
        // With _private cleared first, the hook run by xmlFreeProp finds no object and does not
        // come back into this one.
        p->_private = nullptr;
        if (p->ns == m_pNsCopie) p->ns = nullptr;
        // An automatic attribute that was never written, and a free-standing
        // attribute that no element holds, belong to the object.
        if (m_nEtat == eETAT_TEMPORAIRE || !p->parent) {
            xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(p));
            xmlFreeProp(p);
        }
        m_nEtat = eETAT_LIBERE;
    }
    _LibereNsCopie();
}

// Called when libxml2 frees an attribute behind the object's back. The object survives in the
// freed state, so later property calls report an error instead of following a dead pointer; an
// object already linked elsewhere is not touched.
void CXMLAttributMosa::s_OnStructureLiberee(xmlAttrPtr pAttribut) {
    if (!pAttribut || !pAttribut->_private) return;
    auto* p = static_cast<CXMLAttributMosa*>(pAttribut->_private);
    pAttribut->_private = nullptr;
    if (p->m_pAttribut == pAttribut) {
        p->m_pAttribut = nullptr;
        p->m_nEtat = eETAT_LIBERE;
    }
}

// An attribute that already has an object answers that same object with one more reference, which
// keeps identity comparisons valid. Null or another node type gives a new empty object, never
// null.
CXMLAttributMosa* CXMLAttributMosa::s_piGetInterface(INoeudXML* piParent, xmlAttrPtr pAttribut) {
    if (pAttribut && pAttribut->type == XML_ATTRIBUTE_NODE) {
        if (pAttribut->_private) {
            auto* p = static_cast<CXMLAttributMosa*>(pAttribut->_private);
            p->vAddRef();
            return p;
        }
        return new CXMLAttributMosa(pAttribut, piParent);
    }
    return new CXMLAttributMosa();
}

void CXMLAttributMosa::SetStructureXML(xmlAttrPtr pAttribut, INoeudXML* piParent) {
    if (piParent && piParent != m_piParent) {
        // The new parent is referenced before the old one is released. A null piParent keeps the
        // present parent.
        piParent->AddRef();
        if (m_piParent) m_piParent->ReleaseRef();
        m_piParent = piParent;
    }
    if (pAttribut != m_pAttribut) {
        // The attribute let go of is freed when the object owned it.
        if (m_pAttribut) _LibereAttribut();
        _Lie(pAttribut);
    } else if (m_pNsCopie && (!m_pAttribut || m_pAttribut->ns != m_pNsCopie)) {
        // Linked into an element, the attribute now uses a declaration of the tree.
        _LibereNsCopie();
    }
    m_nEtat = eETAT_NORMAL;
}

xmlAttrPtr CXMLAttributMosa::pstGetStructureXML(CXError* pclErreur) const {
    if (!m_pAttribut && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SANS_ATTRIBUT);
    return m_pAttribut;
}

void CXMLAttributMosa::ValideCreationAutomatique() {
    if (m_nEtat != eETAT_TEMPORAIRE) return;
    // The parent is made permanent before the attribute that hangs from it. The cast requires
    // m_piParent to be a CXMLNoeudMosa.
    if (m_piParent) static_cast<CXMLNoeudMosa*>(m_piParent)->ValideCreationAutomatique();
    m_nEtat = eETAT_NORMAL;
}

// ---- IAttributXML ----

const char* CXMLAttributMosa::pszGetNom() {
    return m_pAttribut && m_pAttribut->name ? reinterpret_cast<const char*>(m_pAttribut->name) : nullptr;
}
CXYString<wchar_t> CXMLAttributMosa::csGetNom() {
    // The cached wide name is trusted by address, not by content: it holds only while the
    // attribute's name pointer is the one recorded by SetNomLarge.
    if (m_pszNomLarge && m_pAttribut && m_pAttribut->name == m_pszNomLarge) return m_sNomLarge;
    return sLarge(pszGetNom());
}

void CXMLAttributMosa::SetNomLarge(const CXYString<wchar_t>& sNom) {
    m_pszNomLarge = m_pAttribut ? m_pAttribut->name : nullptr;
    if (m_sNomLarge.pGetData() != sNom.pGetData()) m_sNomLarge = sNom;
}

// Reads the first child only and copies nothing, so the pointer lasts until the content changes.
// With children text "a", an entity reference and text "b", this answers "a" while csGetValeur
// answers the whole expanded text.
const char* CXMLAttributMosa::pszGetValeur() {
    if (!m_pAttribut) return nullptr;
    xmlNodePtr p = m_pAttribut->children;
    if (p && (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE) && p->content)
        return reinterpret_cast<const char*>(p->content);
    return nullptr;
}

CXYString<wchar_t> CXMLAttributMosa::csGetValeur() {
    if (!m_pAttribut) return CXYString<wchar_t>();
    xmlChar* psz = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(m_pAttribut));
    CXYString<wchar_t> s = sLarge(reinterpret_cast<const char*>(psz));
    xmlFree(psz);
    return s;
}

// Replaces the whole content with one text node, or with no child for null or empty text. The old
// children are freed first, so pszUTF8 must not point into them. The text is taken literally:
// "a&b" stays three characters and is escaped on output.
void CXMLAttributMosa::s_SetContenu(xmlAttrPtr pAttribut, const char* pszUTF8) {
    if (!pAttribut) return;
    if (pAttribut->children) xmlFreeNodeList(pAttribut->children);
    pAttribut->children = pAttribut->last = nullptr;
    if (!pszUTF8 || !*pszUTF8) return;
    xmlNodePtr t = xmlNewDocText(pAttribut->doc, reinterpret_cast<const xmlChar*>(pszUTF8));
    if (!t) return;
    t->parent = reinterpret_cast<xmlNodePtr>(pAttribut);
    pAttribut->children = pAttribut->last = t;
}

// Gives an empty object a nameless attribute held by no element. Having no parent, it belongs to
// the object and _LibereAttribut frees it.
xmlAttrPtr CXMLAttributMosa::_pstAttributOuNouveau() {
    if (!m_pAttribut) {
        xmlAttrPtr p = xmlNewProp(nullptr, BAD_CAST "", nullptr);
        if (p) {
            m_nEtat = eETAT_NORMAL;
            _Lie(p);
        }
    }
    return m_pAttribut;
}

void CXMLAttributMosa::SetValeur(const char* pszValeurUTF8) {
    ValideCreationAutomatique();
    if (xmlAttrPtr p = _pstAttributOuNouveau()) s_SetContenu(p, pszValeurUTF8);
}

void CXMLAttributMosa::SetValeur(const wchar_t* pszValeur) { SetValeur(sUTF8(pszValeur).c_str()); }

INamespaceXML* CXMLAttributMosa::piGetNamespace() {
    return CXMLNameSpaceMosa::s_piGetInterface(m_pAttribut ? m_pAttribut->ns : nullptr);
}

// ---- Language properties ----

bool CXMLAttributMosa::_bVerifieLibere(CXError* pclErreur) const {
    if (m_nEtat != eETAT_LIBERE) return false;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_ATTRIBUT_LIBERE);
    return true;
}

namespace {
// Lets the getters that return a reference answer an empty text that outlives the call.
const CXYString<wchar_t> s_sVide;
}

const CXYString<wchar_t>& CXMLAttributMosa::GetNom(CXError* pclErreur) {
    if (_bVerifieLibere(pclErreur)) return s_sVide;
    if (!m_pszNomLarge || !m_pAttribut || m_pAttribut->name != m_pszNomLarge) {
        // m_sNomLarge is about to be overwritten, so the recorded address is dropped. Callers get
        // a reference to this member, and its text changes with the next decoding.
        m_pszNomLarge = nullptr;
        LargeDepuisUTF8(m_sNomLarge, pszGetNom());
    }
    return m_sNomLarge;
}

void CXMLAttributMosa::SetNom(const wchar_t* pszNom, CXError* pclErreur) {
    if (_bVerifieLibere(pclErreur)) return;
    ValideCreationAutomatique();
    // Dropped before renaming: the old name is freed and the new one could land at the same
    // address, which would make the stale wide name look current.
    m_pszNomLarge = nullptr;
    CXYString<char> sNom;
    kvxml::NormaliseNomBaliseXML(pszNom, &sNom, kvxml::eNORMALISE_NOM);
    if (!m_pAttribut) {
        xmlAttrPtr p = xmlNewProp(nullptr, reinterpret_cast<const xmlChar*>(sNom.pszGet()), nullptr);
        if (p) _Lie(p);
        return;
    }
    xmlNodeSetName(reinterpret_cast<xmlNodePtr>(m_pAttribut), reinterpret_cast<const xmlChar*>(sNom.pszGet()));
}

const CXYString<wchar_t>& CXMLAttributMosa::GetValeur(CXError* pclErreur) {
    // Tested before the freed state: reading a temporary attribute gives an empty value without an
    // error and without making it permanent.
    if (m_nEtat == eETAT_TEMPORAIRE) return s_sVide;
    if (_bVerifieLibere(pclErreur)) return s_sVide;
    // Without schema declaration the value is the text of the attribute.
    LargeDepuisUTF8(m_sValeurLarge, pszGetValeur());
    return m_sValeurLarge;
}

void CXMLAttributMosa::SetValeurTexte(const wchar_t* pszValeur, CXError* pclErreur) {
    if (_bVerifieLibere(pclErreur)) return;
    SetValeur(pszValeur);
}

void CXMLAttributMosa::SetValeurAny(const CAny& clValeur, CXError* pclErreur) {
    if (_bVerifieLibere(pclErreur)) return;
    CXYString<wchar_t> s;
    clValeur.__nFillString(s, nullptr);
    SetValeur(s.pszGet());
}

CXMLNameSpaceMosa* CXMLAttributMosa::GetNamespace(CXError* pclErreur) {
    if (m_nEtat == eETAT_TEMPORAIRE) return nullptr;
    if (_bVerifieLibere(pclErreur)) return nullptr;
    return CXMLNameSpaceMosa::s_piGetInterface(m_pAttribut ? m_pAttribut->ns : nullptr);
}

void CXMLAttributMosa::SetNamespace(CXMLNameSpaceMosa* pclNamespace, CXError* pclErreur) {
    if (_bVerifieLibere(pclErreur)) return;
    ValideCreationAutomatique();
    _bSetNamespace(pclNamespace ? pclNamespace->pstGetStructureXML() : nullptr, pclErreur);
}

bool CXMLAttributMosa::_bSetNamespace(xmlNsPtr pNs, CXError* pclErreur) {
    if (!m_pAttribut) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_SANS_ATTRIBUT);
        return false;
    }
    if (!pNs) {
        _LibereNsCopie();
        m_pAttribut->ns = nullptr;
        return true;
    }
    xmlNodePtr pElement = m_pAttribut->parent;
    if (!pElement) {
        // No element can supply a declaration here, so the object keeps its own copy. It is made
        // before the old copy is released because pNs may be that old copy.
        xmlNsPtr pCopie = pstCopieNs(pNs);
        _LibereNsCopie();
        m_pNsCopie = pCopie;
        m_pAttribut->ns = pCopie;
        return true;
    }
    // Within an element the attribute must use a declaration in scope there. The search goes by
    // prefix alone, and a null prefix looks for the default namespace; the result belongs to the
    // tree.
    xmlNsPtr pTrouve = xmlSearchNs(pElement->doc, pElement, pNs->prefix);
    if (!pTrouve) {
        if (pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_PREFIXE_INCONNU,
                                    sLarge(reinterpret_cast<const char*>(pNs->prefix)).pszGet());
        return false;
    }
    m_pAttribut->ns = pTrouve;
    return true;
}

void CXMLAttributMosa::RAZ() {
    m_pszNomLarge = nullptr;
    if (m_pAttribut) {
        s_SetContenu(m_pAttribut, nullptr);
        // An attribute with a declaration keeps its name and loses only its content.
        if (!m_piDeclaration) {
            xmlNodeSetName(reinterpret_cast<xmlNodePtr>(m_pAttribut), BAD_CAST "");
            m_pAttribut->ns = nullptr;
        }
    }
    _LibereNsCopie();
}

void CXMLAttributMosa::Affecte(CXMLAttributMosa* pclSource, bool /*bGardeDeclaration*/) {
    if (!pclSource || pclSource == this) return;
    // Kept because _LibereAttribut overwrites the state below. A freed destination counts as
    // normal, so assigning to it makes it usable again.
    const uint16_t nEtat = m_nEtat == eETAT_LIBERE ? static_cast<uint16_t>(eETAT_NORMAL) : m_nEtat;
    xmlAttrPtr pSource = pclSource->m_pAttribut;
    if (!pSource) {
        _LibereAttribut();
        // Normal without an attribute means empty but usable: the next SetNom or SetValeur creates
        // one.
        m_nEtat = eETAT_NORMAL;
        return;
    }
    xmlNodePtr pElement = m_pAttribut ? m_pAttribut->parent : nullptr;
    // Copied before anything is let go, so a failed copy leaves the object as it was. Given an
    // element, libxml2 resolves the namespace against it.
    xmlAttrPtr pCopie = xmlCopyProp(pElement, pSource);
    if (!pCopie) return;
    if (pElement) {
        // Replaced in place: the copy takes the old attribute's place.
        xmlAttrPtr pAncien = m_pAttribut;
        pCopie->parent = pElement;
        pCopie->prev = pAncien->prev;
        pCopie->next = pAncien->next;
        if (pAncien->prev) pAncien->prev->next = pCopie;
        else pElement->properties = pCopie;
        if (pAncien->next) pAncien->next->prev = pCopie;
        pAncien->prev = pAncien->next = nullptr;
        pAncien->parent = nullptr;
        // Cut from the object before being freed, so the hook does not mark this object as freed.
        pAncien->_private = nullptr;
        m_pAttribut = nullptr;
        xmlFreeProp(pAncien);
        _Lie(pCopie);
    } else {
        m_nEtat = eETAT_NORMAL;
        _LibereAttribut();
        // The source's namespace belongs to the source's tree or object, so a free-standing copy
        // gets its own duplicate.
        pCopie->ns = nullptr;
        _Lie(pCopie);
        if (pSource->ns) {
            m_pNsCopie = pstCopieNs(pSource->ns);
            pCopie->ns = m_pNsCopie;
        }
    }
    // A temporary destination becomes temporary again just long enough for
    // ValideCreationAutomatique to make its parent permanent too; in any other state that call
    // does nothing.
    m_nEtat = nEtat;
    ValideCreationAutomatique();
    m_nEtat = eETAT_NORMAL;
}

void CXMLAttributMosa::vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) {
    if (!piSource) return;
    // The cast is unchecked: the source must be an attribute object.
    CopieObjet(static_cast<CXMLAttributMosa*>(piSource->vpGetObjetC()));
}

// ---- The attribute list of an element ----

bool CXMLAttributMosa::s_bEchangeElement(xmlAttrPtr pA, xmlAttrPtr pB) {
    if (!pA || !pB) return false;
    if (pA == pB) return true;
    xmlNodePtr pElement = pA->parent;
    if (!pElement || pB->parent != pElement) return false;
    // Rebuilt through an ordered walk: the list is short and every
    // neighbour case (adjacent either way, first, last) is the same code.
    xmlAttrPtr pAvantA = pA->prev, pApresA = pA->next, pAvantB = pB->prev, pApresB = pB->next;
    // Neighbours need their own case: the general code below would set a's prev to pAvantB, which
    // is a itself.
    if (pApresA == pB) {
        // a b -> b a
        pB->prev = pAvantA;
        pA->next = pApresB;
        pB->next = pA;
        pA->prev = pB;
        if (pAvantA) pAvantA->next = pB; else pElement->properties = pB;
        if (pApresB) pApresB->prev = pA;
        return true;
    }
    // Exchanging the arguments leads to the case above, so this recurses once at most.
    if (pApresB == pA) return s_bEchangeElement(pB, pA);
    // All four neighbours were saved beforehand, so the writing order is free. For a c b, c is
    // both pApresA and pAvantB and has both links rewritten, giving b c a.
    pA->prev = pAvantB;
    pA->next = pApresB;
    pB->prev = pAvantA;
    pB->next = pApresA;
    if (pAvantA) pAvantA->next = pB; else pElement->properties = pB;
    if (pApresA) pApresA->prev = pB;
    if (pAvantB) pAvantB->next = pA; else pElement->properties = pA;
    if (pApresB) pApresB->prev = pA;
    return true;
}

void CXMLAttributMosa::s_DeplaceElement(xmlAttrPtr pA, xmlAttrPtr pB, bool bAvant) {
    if (!pA || !pB || pA == pB || !pB->parent) return;
    xmlNodePtr pElement = pB->parent;
    // Unlink a.
    if (pA->parent) {
        // The element has only a head pointer for its attributes, so there is no tail to update.
        if (pA->prev) pA->prev->next = pA->next; else pA->parent->properties = pA->next;
        if (pA->next) pA->next->prev = pA->prev;
    }
    pA->parent = pElement;
    if (bAvant) {
        // Read after the unlinking, when b's prev can no longer be a. Moving a before c in a b c
        // first leaves b c, then gives b a c.
        pA->prev = pB->prev;
        pA->next = pB;
        if (pB->prev) pB->prev->next = pA; else pElement->properties = pA;
        pB->prev = pA;
    } else {
        pA->prev = pB;
        pA->next = pB->next;
        if (pB->next) pB->next->prev = pA;
        pB->next = pA;
    }
}

void CXMLAttributMosa::s_SupprimeElement(xmlAttrPtr pA) {
    if (!pA) return;
    // xmlFreeProp does not unlink, so without this the neighbours or the element would keep a
    // pointer to freed memory.
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(pA));
    xmlFreeProp(pA);  // the deregistration hook releases its object
}

void CXMLAttributMosa::s_SupprimeToutElement(xmlNodePtr pElement) {
    if (!pElement || pElement->type != XML_ELEMENT_NODE || !pElement->properties) return;
    xmlAttrPtr p = pElement->properties;
    // The list is detached and its parents cleared before freeing, so nothing run meanwhile
    // reaches half-freed attributes through the element. The next links stay, since
    // xmlFreePropList follows them.
    pElement->properties = nullptr;
    for (xmlAttrPtr q = p; q; q = q->next) q->parent = nullptr;
    xmlFreePropList(p);
}
