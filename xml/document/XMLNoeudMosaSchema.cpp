// The node object's schema side: the particle of a node and of its
// children, nodes made from particles, temporary nodes created by reading a
// path that does not exist yet, homonyms and twins, typed values with their
// attachments, xsi:type, inner XML, the plain serialisation of schema-typed
// variables and the reset. The schema questions go through the installed
// ISchemaNoeudXML; without it every object behaves as one without particle.
#include <libxml/parser.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/abi/IParticuleXSD.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "xml/document/SauveXML.h"
#include "xml/document/SchemaNoeudXML.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNameSpaceMosa.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/document/detail/OutilsDocument.h"
#include "xml/xop/XOPData.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// Null until s_Installe is called. The pointer is stored and read without touching any reference
// count, so whoever installs the object must keep it alive while nodes may still ask for it.
std::atomic<ISchemaNoeudXML*> gpiSchemaNoeud{nullptr};

// The namespace that the XML Schema standard fixes for xsi:type.
constexpr const char kszXSI[] = "http://www.w3.org/2001/XMLSchema-instance";

// A wide-string value.
void ValeurTexte(CAny* pclValeur, const wchar_t* psz) {
    // A null string becomes an empty text value, so the receiver ends up with a string type and
    // not with what it held before.
    pclValeur->__SetType(ANYTYPE_KLDSTRW);
    pclValeur->SetValueFromUNICODE(psz ? psz : L"");
}

bool bVide(const char* p) { return !p || !*p; }

// Links pNoeud as the last child of pParent without merging text nodes (a
// merge would free a node that an object may stand for).
void LieDernier(xmlNodePtr pParent, xmlNodePtr pNoeud) {
    // pNoeud must already be unlinked: its former parent and siblings are not repaired here.
    // xmlAddChild is avoided because it joins adjacent text nodes and frees the added one.
    pNoeud->parent = pParent;
    pNoeud->next = nullptr;
    pNoeud->prev = pParent->last;
    if (pParent->last)
        pParent->last->next = pNoeud;
    else
        pParent->children = pNoeud;
    pParent->last = pNoeud;
}

// Links pNoeud before pSuivant, a child of pParent (as the last child when
// pSuivant is null), without merging text nodes.
void LieAvant(xmlNodePtr pParent, xmlNodePtr pSuivant, xmlNodePtr pNoeud) {
    // A successor that belongs to another parent counts as no successor, so a position found in
    // the wrong list ends as an append and does not cross-link two sibling lists.
    if (!pSuivant || pSuivant->parent != pParent) {
        LieDernier(pParent, pNoeud);
        return;
    }
    pNoeud->parent = pParent;
    pNoeud->next = pSuivant;
    pNoeud->prev = pSuivant->prev;
    if (pSuivant->prev)
        pSuivant->prev->next = pNoeud;
    else
        pParent->children = pNoeud;
    pSuivant->prev = pNoeud;
}

void SupprimeEnfants(xmlNodePtr pNoeud) {
    // Restricted to elements because children means something else on other node types; on an
    // entity reference, for example, it points to the declaration owned by the DTD.
    if (!pNoeud || (pNoeud->type != XML_ELEMENT_NODE)) return;
    // xmlUnlinkNode moves the head of the list forward, so children is read again on each turn
    // until it is null.
    while (xmlNodePtr c = pNoeud->children) {
        xmlUnlinkNode(c);
        xmlFreeNode(c);
    }
}

// A prefixed declaration in scope at pNoeud for that URI, not hidden by a
// nearer declaration of the same prefix; or null.
xmlNsPtr pstNsPrefixe(xmlNodePtr pNoeud, const char* pszURI) {
    // Walks from the node to its ancestors. The second test looks the prefix up again from pNoeud:
    // with p bound to "u" on the parent and to "v" on the node, a search for "u" meets the
    // parent's p, but the lookup gives "v", so that declaration is passed over.
    for (xmlNodePtr p = pNoeud; p && p->type == XML_ELEMENT_NODE; p = p->parent)
        for (xmlNsPtr ns = p->nsDef; ns; ns = ns->next)
            if (ns->prefix && xmlStrEqual(ns->href, BAD_CAST pszURI) &&
                xmlSearchNs(pNoeud->doc, pNoeud, ns->prefix) == ns)
                return ns;
    return nullptr;
}

// Every reference to pAncien in the node, its attributes and its
// descendants becomes pNouveau.
void RemplaceNamespace(xmlNodePtr pRacine, xmlNsPtr pAncien, xmlNsPtr pNouveau) {
    // Walk in document order without recursion: down to the first child, else on to the next
    // sibling, climbing while there is none. It stops on coming back to pRacine, so the siblings
    // of pRacine are not touched. Declarations are compared by address and not by URI.
    for (xmlNodePtr p = pRacine; p;) {
        if (p->type == XML_ELEMENT_NODE) {
            if (p->ns == pAncien) p->ns = pNouveau;
            for (xmlAttrPtr a = p->properties; a; a = a->next)
                if (a->ns == pAncien) a->ns = pNouveau;
            if (p->children) {
                p = p->children;
                continue;
            }
        }
        while (p && p != pRacine && !p->next) p = p->parent;
        p = p && p != pRacine ? p->next : nullptr;
    }
}

// The node's text as the typed-value rules read it: concatenated and
// trimmed for elements, as it is for text and CDATA nodes.
std::string TexteNoeud(xmlNodePtr pNoeud) {
    // The text comes from the libxml allocator and must be given back with xmlFree, hence the copy
    // into a std::string. A node without text gives an empty string.
    xmlChar* t = CXMLNoeudMosa::__s_pszGetTexte(pNoeud);
    if (!t) return {};
    std::string s(reinterpret_cast<const char*>(t));
    xmlFree(t);
    // Text and CDATA nodes keep their leading and trailing blanks; " 12 " in such a node stays
    // four characters long, while in an element it is handed to the trimming.
    if (pNoeud->type != XML_TEXT_NODE && pNoeud->type != XML_CDATA_SECTION_NODE) CXMLNoeudMosa::__s_bRogneTexte(s);
    return s;
}

}  // namespace

// The acquire load pairs with the release store in s_Installe: a thread that sees the pointer also
// sees what was written to the object before it was installed. Null is a normal answer, and
// callers test for it.
ISchemaNoeudXML* ISchemaNoeudXML::s_piGet() { return gpiSchemaNoeud.load(std::memory_order_acquire); }
void ISchemaNoeudXML::s_Installe(ISchemaNoeudXML* pi) { gpiSchemaNoeud.store(pi, std::memory_order_release); }

// ---- Particles ----

CXMLNoeudMosa::CXMLNoeudMosa(IParticuleXSD* piParticule) : CObjetComposante(1) {
    _Enregistre();
    // The particle has to be set before the allocation, which takes the node's name and namespace
    // from m_piParticule. The result of the allocation is not examined, so the object can come out
    // of the constructor without a node.
    SetParticuleAssociee(piParticule);
    __AlloueNouveauNoeudFromContrainte();
}

bool CXMLNoeudMosa::__AlloueNouveauNoeudFromContrainte() {
    ISchemaNoeudXML* piSchema = ISchemaNoeudXML::s_piGet();
    if (!m_piParticule || !piSchema) return false;
    const char* pszNom = piSchema->pszGetNomNoeud(m_piParticule);
    // A particle with a name gives an element of that name; one without, a
    // text node (an anonymous simple type).
    const bool bElement = !bVide(pszNom);
    // For a text node the name passed on is null or empty. The namespace can only be set
    // afterwards, because a new declaration may have to be hung on the element itself.
    if (!__AlloueNouveauNoeud(bElement ? eTYPE_ELEMENT : eTYPE_TEXTE, nullptr, pszNom, nullptr, -1)) return false;
    if (bElement) __s_InitialiseNamespaceNoeud(m_pNoeud, piSchema->pszGetNSNoeud(m_piParticule));
    return true;
}

bool CXMLNoeudMosa::_bInitialiseNoeudFromXSD(const wchar_t* pszTexte, IVM* piVM) {
    ISchemaNoeudXML* piSchema = ISchemaNoeudXML::s_piGet();
    IParticuleXSD* pi = piSchema && pszTexte ? piSchema->piTrouveParticuleFromChaine(pszTexte, piVM) : nullptr;
    if (!pi) return false;
    SetParticuleAssociee(pi);
    // The lookup hands over a reference, given back here once the particle has been associated.
    // The result is true as soon as a particle was found, whatever the allocation gives, and that
    // keeps Initialise from trying the plain name.
    pi->ReleaseRef();
    __AlloueNouveauNoeudFromContrainte();
    return true;
}

void CXMLNoeudMosa::Initialise(const wchar_t* pszDeclaration, IVM* piVM, CXError* pclErreur) {
    if (!pszDeclaration || !*pszDeclaration) return;
    // The schema has the first say. Failing that, the part after the last dot becomes the name of
    // a bare element: "a.b.Client" gives Client, while "a." leaves an empty name and creates
    // nothing.
    if (_bInitialiseNoeudFromXSD(pszDeclaration, piVM)) return;
    const wchar_t* pszPoint = wcsrchr(pszDeclaration, L'.');
    const wchar_t* pszNom = pszPoint ? pszPoint + 1 : pszDeclaration;
    if (*pszNom) __AlloueNouveauNoeud(eTYPE_ELEMENT, pclErreur, sUTF8(pszNom).c_str(), nullptr, -1);
}

IParticuleXSD* CXMLNoeudMosa::piGetSousParticule(xmlNodePtr pEnfant) {
    ISchemaNoeudXML* piSchema = ISchemaNoeudXML::s_piGet();
    // Without a particle or an installed schema the answer is null, which callers must read as
    // "untyped" and not as an error.
    if (!pEnfant || !m_piParticule || !piSchema) return nullptr;
    return piSchema->piGetSousParticule(m_piParticule, pEnfant);
}

IAttributXSD* CXMLNoeudMosa::piGetAttributXSD(xmlAttrPtr pAttribut) {
    ISchemaNoeudXML* piSchema = ISchemaNoeudXML::s_piGet();
    if (!pAttribut || !m_piParticule || !piSchema) return nullptr;
    // An attribute without a prefix belongs to no namespace, so null is passed as its URI; the
    // namespace of the element is not used in its place.
    return piSchema->piTrouveAttribut(m_piParticule, reinterpret_cast<const char*>(pAttribut->name),
                                      pAttribut->ns ? reinterpret_cast<const char*>(pAttribut->ns->href) : nullptr);
}

// ---- Namespaces ----

void CXMLNoeudMosa::__s_InitialiseNamespaceNoeud(xmlNodePtr pNoeud, const char* pszURI) {
    // An empty URI leaves the node as it is; it does not move the node out of a namespace it
    // already has.
    if (!pNoeud || bVide(pszURI)) return;
    if (pNoeud->type == XML_ATTRIBUTE_NODE) {
        // No declaration can be added on an attribute: a prefixed one in
        // scope, or none.
        xmlNsPtr ns = pNoeud->parent ? pstNsPrefixe(pNoeud->parent, pszURI) : nullptr;
        // A default declaration does not apply to attributes, so one with a prefix is needed. If
        // there is none, the attribute keeps the namespace it had.
        if (ns) reinterpret_cast<xmlAttrPtr>(pNoeud)->ns = ns;
        return;
    }
    if (pNoeud->type != XML_ELEMENT_NODE) return;
    // A declaration already in scope is reused before a new one is made. The node should therefore
    // be linked to its parent beforehand, or the ancestors' declarations are not seen.
    xmlNsPtr ns = xmlSearchNsByHref(pNoeud->doc, pNoeud, BAD_CAST pszURI);
    // A default declaration is accepted only if looking up the empty prefix from this node still
    // leads to it; a nearer xmlns would otherwise give the written element another namespace.
    if (ns && !ns->prefix && xmlSearchNs(pNoeud->doc, pNoeud, nullptr) != ns) ns = nullptr;
    if (!ns) {
        // The new declaration gets a generated prefix and does not become the default one, since a
        // default would also capture children written without a prefix.
        CXYString<char> sPrefixe;
        s_GenerePrefixeNamespaceUnique(pNoeud, "ns%d", &sPrefixe, nullptr);
        ns = xmlNewNs(pNoeud, BAD_CAST pszURI, BAD_CAST sPrefixe.pszGet());
        if (!ns) return;
    }
    xmlSetNs(pNoeud, ns);
}

void CXMLNoeudMosa::__s_NettoieNamespaceNoeud(xmlNodePtr pNoeud) {
    // Drops a declaration that repeats one of the parent's. With p bound to "u" on the parent, a
    // child ns1:b that declares ns1 for "u" becomes p:b and loses ns1. A detached node has no
    // parent to borrow from and is left alone.
    if (!pNoeud || pNoeud->type != XML_ELEMENT_NODE || !pNoeud->parent || !pNoeud->ns) return;
    xmlNsPtr pPropre = pNoeud->ns;
    if (!pPropre->prefix || bVide(reinterpret_cast<const char*>(pPropre->href))) return;
    bool bDeclareIci = false;
    for (xmlNsPtr ns = pNoeud->nsDef; ns && !bDeclareIci; ns = ns->next) bDeclareIci = ns == pPropre;
    // The namespace comes from an ancestor's declaration, which other nodes may use too, so there
    // is nothing to remove here.
    if (!bDeclareIci) return;
    xmlNsPtr pParent = pstNsPrefixe(pNoeud->parent, reinterpret_cast<const char*>(pPropre->href));
    if (!pParent || pParent == pPropre) return;
    // The references must move before the declaration is removed: the element, its attributes or
    // its descendants would otherwise keep a pointer to a freed xmlNs.
    RemplaceNamespace(pNoeud, pPropre, pParent);
    CXMLNameSpaceMosa::s_SupprimeElement(pNoeud, pPropre, false);
}

void CXMLNoeudMosa::SetXSIType(ITypeXSD* piType) {
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || !piType || bVide(piType->pszGetNom())) return;
    ValideCreationAutomatique();
    xmlNsPtr pXSI = xmlSearchNsByHref(m_pNoeud->doc, m_pNoeud, BAD_CAST kszXSI);
    // A default declaration of this URI is of no use, since an unprefixed attribute would be in no
    // namespace; a prefixed one is then added.
    if (!pXSI || !pXSI->prefix) pXSI = xmlNewNs(m_pNoeud, BAD_CAST kszXSI, BAD_CAST "xsi");
    if (!pXSI) return;
    xmlNsPtr pNsType = nullptr;
    const char* pszNS = piType->pszGetTargetNamespace();
    if (!bVide(pszNS)) {
        pNsType = xmlSearchNsByHref(m_pNoeud->doc, m_pNoeud, BAD_CAST pszNS);
        // Here a default declaration will do: the attribute's value is a qualified name, and
        // without a prefix it is resolved through the default namespace.
        if (!pNsType) {
            CXYString<char> sPrefixe;
            s_GenerePrefixeNamespaceUnique(m_pNoeud, "ns%d", &sPrefixe, nullptr);
            pNsType = xmlNewNs(m_pNoeud, BAD_CAST pszNS, BAD_CAST sPrefixe.pszGet());
        }
    }
    std::string sValeur = piType->pszGetNom();
    // For a type Adresse whose namespace has the prefix ns1, the value is "ns1:Adresse"; with no
    // target namespace, or with a default declaration, it is "Adresse".
    if (pNsType && pNsType->prefix) sValeur = std::string(reinterpret_cast<const char*>(pNsType->prefix)) + ":" + sValeur;
    // xmlSetNsProp replaces the value of an existing xsi:type, so a second call does not leave two
    // attributes.
    xmlSetNsProp(m_pNoeud, pXSI, BAD_CAST "type", BAD_CAST sValeur.c_str());
}

// ---- Automatic creation ----

bool CXMLNoeudMosa::bAjouteElementTemporaire(const char* pszNom, xmlNsPtr pNs, CXMLNoeudMosa** ppclNoeud) {
    // The result is cleared first, so the early returns leave the caller with null and not with an
    // old pointer.
    if (ppclNoeud) *ppclNoeud = nullptr;
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || bVide(pszNom)) return false;
    std::string sURI;
    if (ISchemaNoeudXML* piSchema = m_piParticule ? ISchemaNoeudXML::s_piGet() : nullptr) {
        IParticuleXSD* piSous =
            piSchema->piTrouveSousParticule(m_piParticule, pszNom, pNs ? reinterpret_cast<const char*>(pNs->href) : nullptr);
        // The schema has no such child under this particle: nothing is created, and reading an
        // undeclared name fails. Without a schema, a non-empty name is enough.
        if (!piSous) return false;
        // Without a declaration given, the namespace the declaration prescribes.
        if (!pNs)
            if (const char* psz = piSchema->pszGetNSNoeud(piSous)) sURI = psz;
        // The URI was copied into sURI above because the particle that supplied it is released
        // here, before the URI is used.
        piSous->ReleaseRef();
    }
    xmlNodePtr p = xmlNewDocNode(m_pNoeud->doc, pNs, BAD_CAST pszNom, nullptr);
    if (!p) return false;
    // At its place in the content model, so that writing it gives a valid
    // order; without a schema, after the last child.
    ISchemaNoeudXML* piSchema = m_piParticule ? ISchemaNoeudXML::s_piGet() : nullptr;
    LieAvant(m_pNoeud, piSchema ? piSchema->pstTrouvePlaceInsertion(m_piParticule, m_pNoeud, pszNom) : nullptr, p);
    // Done after linking, so that a declaration on an ancestor can be found and reused; on a loose
    // node the search would find nothing and add a declaration.
    if (!sURI.empty()) __s_InitialiseNamespaceNoeud(p, sURI.c_str());
    CXMLNoeudMosa* pObjet = s_piGetInterface(this, p, 0);
    pObjet->m_nEtat = eETAT_TEMPORAIRE;
    // The object comes with a reference: it passes to the caller when there is somewhere to put
    // it, and is released at once otherwise. The three sibling methods below end in the same way.
    if (ppclNoeud)
        *ppclNoeud = pObjet;
    else
        pObjet->vRelease();
    return true;
}

bool CXMLNoeudMosa::bAjouteElementTemporaireVide(CXMLNoeudMosa** ppclNoeud) {
    if (ppclNoeud) *ppclNoeud = nullptr;
    // Refused when a particle is present: this adds an anonymous text node, which is not checked
    // against the content model.
    if (m_piParticule || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return false;
    xmlNodePtr p = xmlNewDocText(m_pNoeud->doc, BAD_CAST "");
    if (!p) return false;
    // Linked by hand, because an ordinary append after an existing text node would merge the empty
    // one into it and free the node that the new object is to stand for.
    LieDernier(m_pNoeud, p);
    CXMLNoeudMosa* pObjet = s_piGetInterface(this, p, 0);
    pObjet->m_nEtat = eETAT_TEMPORAIRE;
    if (ppclNoeud)
        *ppclNoeud = pObjet;
    else
        pObjet->vRelease();
    return true;
}

bool CXMLNoeudMosa::bAjouteElementTemporaire(const char* pszNom, xmlNsPtr pNs, CXMLAttributMosa** ppclAttribut) {
    if (ppclAttribut) *ppclAttribut = nullptr;
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || bVide(pszNom)) return false;
    std::string sURI;
    if (ISchemaNoeudXML* piSchema = m_piParticule ? ISchemaNoeudXML::s_piGet() : nullptr) {
        // Declared by name and the declaration's URI, or by name alone.
        IAttributXSD* piAttribut = pNs ? piSchema->piTrouveAttribut(m_piParticule, pszNom,
                                                                    reinterpret_cast<const char*>(pNs->href))
                                       : nullptr;
        // The second lookup ignores the namespace, so an attribute declared by name alone is
        // accepted even when the given declaration's URI matched nothing.
        if (!piAttribut) piAttribut = piSchema->piTrouveAttribut(m_piParticule, pszNom, nullptr);
        if (!piAttribut) return false;
        if (!pNs)
            if (const char* psz = piAttribut->pszGetTargetNamespace()) sURI = psz;
        piAttribut->ReleaseRef();
    }
    // xmlNewNsProp appends without looking for an attribute of the same name, so the attribute
    // must be absent on entry. Its value starts out null.
    xmlAttrPtr p = xmlNewNsProp(m_pNoeud, pNs, BAD_CAST pszNom, nullptr);
    if (!p) return false;
    // On an attribute this only picks a prefixed declaration already in scope; without one the
    // attribute stays in no namespace, though the schema prescribes one.
    if (!sURI.empty()) __s_InitialiseNamespaceNoeud(reinterpret_cast<xmlNodePtr>(p), sURI.c_str());
    CXMLAttributMosa* pObjet = CXMLAttributMosa::s_piGetInterface(this, p);
    pObjet->SetEtat(CXMLAttributMosa::eETAT_TEMPORAIRE);
    if (ppclAttribut)
        *ppclAttribut = pObjet;
    else
        pObjet->vRelease();
    return true;
}

bool CXMLNoeudMosa::bAjouteElementTemporaireJumeau(CXMLNoeudMosa** ppclNoeud, int* pnCompte) {
    if (ppclNoeud) *ppclNoeud = nullptr;
    // A temporary node gets no twin: it does not exist yet itself, so a second one of its kind
    // would have nothing to follow.
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || !m_pNoeud->name || m_nEtat == eETAT_TEMPORAIRE) return false;
    xmlNodePtr pJumeau = xmlNewDocNode(m_pNoeud->doc, nullptr, m_pNoeud->name, nullptr);
    if (!pJumeau) return false;
    if (pnCompte) {
        // Counted before the twin is linked, so the number is also the twin's zero-based rank:
        // with two homonyms present, at ranks 0 and 1, it is 2.
        int n = 0;
        // A node without a parent can still have siblings; the head of the list is then reached by
        // going back through prev.
        xmlNodePtr pPremier = m_pNoeud->parent ? m_pNoeud->parent->children : m_pNoeud;
        while (!m_pNoeud->parent && pPremier->prev) pPremier = pPremier->prev;
        for (xmlNodePtr p = pPremier; p; p = p->next)
            if (s_bHomonyme(p, m_pNoeud)) ++n;
        *pnCompte = n;
    }
    // After the last of its siblings.
    xmlNodePtr pDernier = m_pNoeud;
    while (pDernier->next) pDernier = pDernier->next;
    // The parent may be null, as it is for the nodes of a loose list; the twin then joins the list
    // and there is no last pointer to update.
    pJumeau->parent = pDernier->parent;
    pJumeau->prev = pDernier;
    pDernier->next = pJumeau;
    if (pDernier->parent) pDernier->parent->last = pJumeau;
    // The same namespace: the declaration when it is in scope at the twin,
    // else one of its own (a declaration the node makes for itself is not
    // in scope at its sibling, and goes with the node).
    if (xmlNsPtr ns = m_pNoeud->ns) {
        if (xmlSearchNs(pJumeau->doc, pJumeau, ns->prefix) != ns) ns = xmlNewNs(pJumeau, ns->href, ns->prefix);
        if (ns) xmlSetNs(pJumeau, ns);
    }
    CXMLNoeudMosa* pObjet = s_piGetInterface(this, pJumeau, 1);
    pObjet->m_nEtat = eETAT_TEMPORAIRE;
    if (ppclNoeud)
        *ppclNoeud = pObjet;
    else
        pObjet->vRelease();
    return true;
}

// ---- Homonyms ----

bool CXMLNoeudMosa::s_bHomonyme(xmlNodePtr pA, xmlNodePtr pB) {
    // Names and URIs are compared, not prefixes: x:a and y:a are homonyms when both prefixes stand
    // for the same URI. Two nodes without a namespace also match, since two null strings compare
    // equal.
    if (!pA || !pB || pA->type != pB->type || !xmlStrEqual(pA->name, pB->name)) return false;
    if (pA->ns == pB->ns) return true;
    return xmlStrEqual(pA->ns ? pA->ns->href : nullptr, pB->ns ? pB->ns->href : nullptr);
}

int CXMLNoeudMosa::nGetNbHomonyme(bool bAvecTemporaire) {
    if (!m_pNoeud || !m_pNoeud->name) return 0;
    // A temporary node is already in the tree but counts as absent, hence 0 unless the caller asks
    // for it. Otherwise the node counts itself, so the result is at least 1: among a, b, a it is
    // 2.
    if (m_nEtat == eETAT_TEMPORAIRE && !bAvecTemporaire) return 0;
    xmlNodePtr pPremier = m_pNoeud->parent ? m_pNoeud->parent->children : m_pNoeud;
    while (!m_pNoeud->parent && pPremier->prev) pPremier = pPremier->prev;
    int n = 0;
    for (xmlNodePtr p = pPremier; p; p = p->next)
        if (s_bHomonyme(p, m_pNoeud)) ++n;
    return n;
}

CXMLNoeudMosa* CXMLNoeudMosa::pclGetHomonyme(int i) {
    if (m_pNoeud && m_pNoeud->name && i >= 0) {
        xmlNodePtr pPremier = m_pNoeud->parent ? m_pNoeud->parent->children : m_pNoeud;
        while (!m_pNoeud->parent && pPremier->prev) pPremier = pPremier->prev;
        // i goes down on homonyms only, because the comparison stands first in the condition.
        // Among a, b, a with i = 1, the first a lowers it to 0, b leaves it, and the second a is
        // returned.
        for (xmlNodePtr p = pPremier; p; p = p->next)
            if (s_bHomonyme(p, m_pNoeud) && i-- == 0) return s_piGetInterface(this, p, 1);
    }
    // A rank that is negative or past the end gives one new temporary twin at the end, however far
    // off it was: rank 7 among two homonyms still makes the third. The result is null when no twin
    // can be made.
    CXMLNoeudMosa* pJumeau = nullptr;
    bAjouteElementTemporaireJumeau(&pJumeau, nullptr);
    return pJumeau;
}

bool CXMLNoeudMosa::bSupprimeToutJumeau() {
    if (!m_pNoeud) return false;
    if (m_pNoeud->type != XML_ELEMENT_NODE || !m_pNoeud->name) return false;
    if (m_nEtat == eETAT_TEMPORAIRE) return true;
    // Only homonyms after this node are removed; those before it stay. The next pointer is saved
    // first because p may be freed within the turn.
    for (xmlNodePtr p = m_pNoeud->next; p;) {
        xmlNodePtr pSuivant = p->next;
        if (s_bHomonyme(p, m_pNoeud)) {
            xmlUnlinkNode(p);
            xmlFreeNode(p);
        }
        p = pSuivant;
    }
    // The node itself is kept because this object stands for it. Emptied of children and
    // attributes and marked temporary, it reads as absent yet can be written again.
    SupprimeEnfants(m_pNoeud);
    while (xmlAttrPtr a = m_pNoeud->properties) xmlRemoveProp(a);
    m_nEtat = eETAT_TEMPORAIRE;
    return true;
}

// ---- Children for schema-typed variables ----

CXMLNoeudMosa* CXMLNoeudMosa::pclGetFils(int i) {
    // The mask covers elements, text and CDATA, so i does not count comments or processing
    // instructions.
    xmlNodePtr p = _pstGetFilsFiltre(i, eTYPE_ELEMENT | eTYPE_TEXTE | eTYPE_CDATA);
    return p ? s_piGetInterface(this, p, 0) : nullptr;
}

CXMLNoeudMosa* CXMLNoeudMosa::pclGetFilsParNom(const wchar_t* pszNom, bool bSansCreation) {
    if (!pszNom || !m_pNoeud) return nullptr;
    // The key is parsed once and then compared with the children in document order; the first
    // match wins. A text or CDATA child is compared without a namespace.
    const SCleCollectionXML st = SCleCollectionXML::s_DepuisNom(sUTF8(pszNom));
    for (xmlNodePtr c = m_pNoeud->children; c; c = c->next)
        if (s_bTypeGere(c) && st.bCorrespond(c->name, c->type == XML_ELEMENT_NODE ? c->ns : nullptr))
            return s_piGetInterface(this, c, 0);
    // Creation needs a key that is a plain name, since other kinds of key do not say what to
    // create.
    if (bSansCreation || st.eType != SCleCollectionXML::eTEXTE) return nullptr;
    // Created as the sub-element accessor does: in the declaration in scope
    // for the key's prefix.
    xmlNsPtr pNs = nullptr;
    if (st.bAvecPrefixe && !st.sPrefixe.empty()) {
        pNs = xmlSearchNs(m_pNoeud->doc, m_pNoeud, BAD_CAST st.sPrefixe.c_str());
        // A prefix not declared in scope has no URI to create the element in, so the result is
        // null and the tree is unchanged.
        if (!pNs) return nullptr;
    }
    CXMLNoeudMosa* p = nullptr;
    bAjouteElementTemporaire(st.sLocal.c_str(), pNs, &p);
    return p;
}

CXMLNoeudMosa* CXMLNoeudMosa::pclGetSousNoeudSiUnique(bool bSansCreation) {
    ISchemaNoeudXML* piSchema = ISchemaNoeudXML::s_piGet();
    IParticuleXSD* piSous = piSchema && m_piParticule ? piSchema->piTrouveSousParticuleUnique(m_piParticule) : nullptr;
    if (!piSous) return nullptr;
    const char* pszNom = piSchema->pszGetNomNoeud(piSous);
    // The name is read from the sub-particle, so the particle is released only after this call. An
    // unnamed sub-particle gives null.
    CXMLNoeudMosa* p = bVide(pszNom) ? nullptr : pclGetFilsParNom(sLarge(pszNom).pszGet(), bSansCreation);
    piSous->ReleaseRef();
    return p;
}

CXMLAttributMosa* CXMLNoeudMosa::pclGetAttributParNom(const wchar_t* pszNom, bool bSansCreation) {
    return m_clAttributParNom.piGetAttribut(pszNom, bSansCreation, true, false, nullptr);
}

// ---- Typed values ----

bool CXMLNoeudMosa::_s_bGetValeurFormate(CXMLNoeudMosa* pclNoeud, CAny* pclValeur, IParticuleXSD* piParticule,
                                         bool bPieces, bool bGardeSansNoeud, CXError* pclErreur) {
    // The sources are tried in order: attachment, typed conversion, then plain text. pclValeur is
    // the one thing written; the node is not changed.
    if (!pclValeur) return false;
    xmlNodePtr pNoeud = pclNoeud ? pclNoeud->m_pNoeud : nullptr;
    ISchemaNoeudXML* piSchema = piParticule ? ISchemaNoeudXML::s_piGet() : nullptr;
    if (!pNoeud) {
        // bGardeSansNoeud makes a missing node leave the caller's value as it was, and still
        // counts as success.
        if (bGardeSansNoeud) return true;
        ValeurTexte(pclValeur, L"");
        return true;
    }
    if (bPieces && piSchema && piSchema->bEstBinaireBase64(piParticule)) {
        CKLBIN clBinaire;
        // With no attachment stored for this node, control goes on to the text, which then holds
        // the content inline.
        if (CXOPData::rclGetInstance().bGetData(pNoeud, clBinaire)) {
            pclValeur->__SetType(ANYTYPE_KLBIN);
            pclValeur->SetValue(clBinaire.pGetData(), static_cast<TAILLEANY>(clBinaire.nGetSize()));
            return true;
        }
    }
    const std::string sTexte = TexteNoeud(pNoeud);
    if (!piSchema) {
        ValeurTexte(pclValeur, sLarge(sTexte.c_str()).pszGet());
        return true;
    }
    // Empty text normally gives an empty string whatever the declared type, so that an empty
    // numeric element is not sent to the converter. With bGardeSansNoeud it is sent, and the
    // converter decides.
    if (!sTexte.empty() || bGardeSansNoeud)
        return piSchema->bConvertiXMLVersCAny(piParticule, pNoeud, reinterpret_cast<const unsigned char*>(sTexte.c_str()),
                                              pclValeur, pclErreur);
    ValeurTexte(pclValeur, L"");
    return true;
}

bool CXMLNoeudMosa::bGetValeurFormate(CAny* pclValeur, bool bPieces, CXError* pclErreur) {
    return _s_bGetValeurFormate(this, pclValeur, m_piParticule, bPieces, false, pclErreur);
}

bool CXMLNoeudMosa::bGetValeurFormateKL(CAny* pclValeur, IParticuleXSD* piParticule, CXError* pclErreur) {
    // Uses the caller's particle in place of the node's own, ignores attachments, and leaves the
    // value untouched when there is no node.
    return _s_bGetValeurFormate(this, pclValeur, piParticule, false, true, pclErreur);
}

bool CXMLNoeudMosa::bSetValeurFormate(const CAny* pclValeur, bool bPieces, CXError* pclErreur) {
    if (!pclValeur) return false;
    ISchemaNoeudXML* piSchema = m_piParticule ? ISchemaNoeudXML::s_piGet() : nullptr;
    if (bPieces && m_pNoeud && piSchema && piSchema->bEstBinaireBase64(m_piParticule)) {
        // The bytes go to the attachment store; the node's text stays.
        CAny clCopie;
        // The cast changes the value it works on, and the caller's is const, so it is done on a
        // copy. If the cast or one of the reads fails, the value goes on to the text conversion
        // below.
        clCopie = *pclValeur;
        if (clCopie.nGetTypeCode() != ANYTYPE_KLBIN) clCopie.__nCastTo(ANYTYPE_KLBIN, nullptr, 0);
        const void* p = nullptr;
        TAILLEANY n = 0;
        if (clCopie.nGetTypeCode() == ANYTYPE_KLBIN && clCopie.nGetDataAdr(&p) < 100 && clCopie.nGetDataSize(&n) < 100) {
            // A null pointer or a zero size stores an empty attachment, so the node still has one
            // and a later read with bPieces can find it.
            CXOPData::rclGetInstance().SetData(
                m_pNoeud, p && n > 0 ? CKLBIN(static_cast<const unsigned char*>(p), static_cast<int>(n)) : CKLBIN());
            ValideCreationAutomatique();
            return true;
        }
    }
    if (piSchema) {
        char* pszTexte = nullptr;
        const bool b = piSchema->bConvertiCAnyVersXML(m_piParticule, m_pNoeud, pclValeur, &pszTexte, pclErreur);
        // The text is written only after a successful conversion; a refused value leaves the
        // node's content as it was. The buffer belongs to this method, which frees it in both
        // cases, null included.
        if (b) __SetTexte(pszTexte ? pszTexte : "", pclErreur);
        free(pszTexte);
        return b;
    }
    CXYString<wchar_t> s;
    // Without a schema the value's own text form is written. The result is then true, and an error
    // from writing the text shows only in pclErreur.
    pclValeur->__nFillString(s, nullptr);
    _SetTexte(s.pszGet() ? s.pszGet() : L"", pclErreur);
    return true;
}

void CXMLNoeudMosa::GetTexteValeur(CAny* pclValeur, CXError* pclErreur) {
    if (!pclValeur) return;
    if (m_nEtat == eETAT_LIBERE) {
        Erreur(pclErreur, kXML_ERR_NOEUD_LIBERE);
        ValeurTexte(pclValeur, L"");
        return;
    }
    // Reading a temporary node gives an empty text without an error and without making the node
    // permanent.
    if (m_nEtat == eETAT_TEMPORAIRE) {
        ValeurTexte(pclValeur, L"");
        return;
    }
    // A failed conversion may have given the value a type already, and that is kept; an empty text
    // is set only while the type code is still 0.
    if (!bGetValeurFormate(pclValeur, false, pclErreur) && pclValeur->nGetTypeCode() == 0)
        ValeurTexte(pclValeur, L"");
}

// ---- Inner XML ----

CXYString<wchar_t> CXMLNoeudMosa::czGetInnerXML(CXError* pclErreur) {
    if (m_nEtat == eETAT_LIBERE) {
        Erreur(pclErreur, kXML_ERR_NOEUD_LIBERE);
        return {};
    }
    if (!m_pNoeud || !m_pNoeud->children) return {};
    CKLBIN clBinaire;
    CSauveXML(m_pNoeud->doc, m_pNoeud).bSauveChildrenToKLBIN(clBinaire, 2, "UTF-8");
    // The size is passed along because the buffer holds counted bytes, with no terminator to rely
    // on.
    return sLarge(reinterpret_cast<const char*>(clBinaire.pGetData()), clBinaire.nGetSize());
}

bool CXMLNoeudMosa::bSetInnerXML(const wchar_t* pszTexte, CXError* pclErreur) {
    if (m_nEtat == eETAT_LIBERE || !m_pNoeud) {
        Erreur(pclErreur, kXML_ERR_NOEUD_LIBERE);
        return false;
    }
    ValideCreationAutomatique();
    // The old content goes before the new text is parsed, so text that is not well formed leaves
    // the node empty and does not restore what was there.
    SupprimeEnfants(m_pNoeud);
    // Null or empty text is the way to clear the content, and it succeeds for node types that
    // cannot take inner XML.
    if (!pszTexte || !*pszTexte) return true;
    if (m_pNoeud->type != XML_ELEMENT_NODE) {
        Erreur(pclErreur, kXML_ERR_INNERXML);
        return false;
    }
    const std::string s = sUTF8(pszTexte);
    // The parser needs the node in a document: a detached node without one
    // is the root of a document of its own for the time of the parse.
    xmlDocPtr pProvisoire = nullptr;
    if (!m_pNoeud->doc) {
        pProvisoire = xmlNewDoc(BAD_CAST "1.0");
        if (!pProvisoire) {
            if (pclErreur) pclErreur->SetErrorNoMemory();
            return false;
        }
        xmlDocSetRootElement(pProvisoire, m_pNoeud);
    }
    xmlNodePtr pListe = nullptr;
    // The parse takes place in the node's context, so prefixes declared on it or its ancestors can
    // be used in the text. The nodes come back as a separate list, and blank ones between elements
    // are dropped.
    const xmlParserErrors e =
        xmlParseInNodeContext(m_pNoeud, s.data(), static_cast<int>(s.size()), XML_PARSE_NOBLANKS, &pListe);
    // The node leaves the temporary document before that is freed, or xmlFreeDoc would free it
    // too. Its doc pointer stays until the new children are linked.
    if (pProvisoire) {
        xmlUnlinkNode(m_pNoeud);
        pProvisoire->children = pProvisoire->last = nullptr;
    }
    bool bOk = e == XML_ERR_OK;
    if (bOk && pListe) {
        for (xmlNodePtr p = pListe; p;) {
            xmlNodePtr pSuivant = p->next;
            // The node is cut out of the parser's list before it is linked, and its successor was
            // saved above; LieDernier sets its links afresh.
            p->next = p->prev = nullptr;
            LieDernier(m_pNoeud, p);
            p = pSuivant;
        }
    } else if (pListe) {
        // The parser may return nodes it built before the error. They are not linked anywhere, so
        // they are freed here.
        xmlFreeNodeList(pListe);
    }
    if (pProvisoire) {
        // Comes after the linking, so that the new children are reached as well, and before
        // xmlFreeDoc, or the subtree would keep pointers to a freed document.
        xmlSetTreeDoc(m_pNoeud, nullptr);
        xmlFreeDoc(pProvisoire);
    }
    if (!bOk) {
        Erreur(pclErreur, kXML_ERR_INNERXML);
        if (pclErreur) {
            // The last libxml error gives the wording, while the code comes from the parser's
            // result; the message can be null.
            const xmlError* pstErreur = xmlGetLastError();
            pclErreur->SetSystemError(static_cast<int>(e), pstErreur && pstErreur->message
                                                               ? sLarge(pstErreur->message).pszGet()
                                                               : L"");
        }
    }
    return bOk;
}

// ---- Plain serialisation ----

void CXMLNoeudMosa::Serialise(CKLBIN& clTampon) {
    // The buffer is emptied first, so an object without a node gives zero bytes, which
    // bDeserialise reads back as "no content".
    clTampon = CKLBIN();
    if (!m_pNoeud) return;
    vGetSourceXML(&clTampon);
}

bool CXMLNoeudMosa::bDeserialise(const CKLBIN& clTampon, CXError* pclErreur) {
    if (clTampon.nGetSize() <= 0) {
        // An empty buffer means no content. A text or CDATA node stays and is emptied; another
        // kind is freed, and the object is left without a node.
        if (m_pNoeud && (m_pNoeud->type == XML_TEXT_NODE || m_pNoeud->type == XML_CDATA_SECTION_NODE)) {
            xmlNodeSetContent(m_pNoeud, nullptr);
        } else if (xmlNodePtr p = m_pNoeud) {
            m_pNoeud = nullptr;
            p->_private = nullptr;
            xmlUnlinkNode(p);
            xmlFreeNode(p);
        }
        return true;
    }
    if (xmlNodePtr p = m_pNoeud) {
        // The object lets go of the node, and _private is cleared, before the node is freed. This
        // happens ahead of the parse, so a failed read leaves the object without a node and not
        // with the old one.
        m_pNoeud = nullptr;
        p->_private = nullptr;
        xmlUnlinkNode(p);
        xmlFreeNode(p);
    }
    m_nEtat = eETAT_NORMAL;
    auto* pclDoc = new CXMLDocumentMosa();
    bool bOk = pclDoc->bOuvreContenu(clTampon.pGetData(), static_cast<unsigned>(clTampon.nGetSize()), nullptr, nullptr,
                                     pclErreur, 0, nullptr);
    xmlDocPtr pDoc = bOk ? pclDoc->pstGetDoc() : nullptr;
    // Nodes of a kind not handled here are skipped at the top level, so the first handled one is
    // taken, which need not be the first in the document.
    xmlNodePtr pPremier = pDoc ? pDoc->children : nullptr;
    while (pPremier && !s_bTypeGere(pPremier)) pPremier = pPremier->next;
    if (bOk && !pPremier) {
        Erreur(pclErreur, kXML_ERR_DESERIALISE_VIDE);
        bOk = false;
    }
    ISchemaNoeudXML* piSchema = m_piParticule ? ISchemaNoeudXML::s_piGet() : nullptr;
    // Checked against the particle while the node is still in its document; a refused node is not
    // copied.
    if (bOk && piSchema && !piSchema->bValideNoeud(m_piParticule, pPremier, pclErreur)) bOk = false;
    if (bOk) {
        // A deep copy attached to no document: the original dies with pclDoc, while the copy
        // belongs to this object.
        xmlNodePtr pCopie = xmlDocCopyNode(pPremier, nullptr, 1);
        if (pCopie) {
            _FixeNoeud(pCopie);
            m_nEtat = eETAT_NORMAL;
        } else {
            bOk = false;
            if (pclErreur) pclErreur->SetErrorNoMemory();
        }
    }
    // Released on success and on failure alike, and only after the copy, since pPremier points
    // into this document.
    pclDoc->vRelease();
    return bOk;
}

// ---- Reset ----

void CXMLNoeudMosa::RAZ() {
    if (!m_pNoeud) return;
    SupprimeEnfants(m_pNoeud);
    // With a particle the element stays, emptied, with its attributes.
    if (m_piParticule) return;
    if (m_pNoeud->type == XML_ELEMENT_NODE) CXMLNameSpaceMosa::s_SupprimeToutElement(m_pNoeud);
    // Without a particle the node is taken out of its tree and freed. The object remains usable
    // but empty, and methods that need a node then find m_pNoeud null.
    xmlNodePtr p = m_pNoeud;
    m_pNoeud = nullptr;
    p->_private = nullptr;
    xmlUnlinkNode(p);
    xmlFreeNode(p);
    m_nEtat = eETAT_NORMAL;
}
