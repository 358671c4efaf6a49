/*
 * Wraps libxml2 element, text and CDATA nodes in language objects, at most one per node, linked by
 * the node's _private and the object's m_pNoeud. The s_piGetInterface functions are the usual way
 * in: they answer the node's existing object with one more reference or make a new one tied to an
 * origin node or a document. A node with a parent belongs to its tree, while a detached or
 * temporary one belongs to its object, which frees it on letting go. Nodes freed elsewhere report
 * through s_OnStructureLiberee, which leaves the object in the released state. All live objects
 * form one locked chain, used to find detached nodes when their document goes.
 */
#include "xml/document/XMLNoeudMosa.h"

#include "xml/document/ReserveNoeudsXML.h"

#include "base/abi/CtxInfo.h"
#include "base/abi/IListeAttribut.h"
#include "base/abi/IParticuleXSD.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLNameSpaceMosa.h"

#include <libxml/entities.h>
#include <libxml/xmlsave.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/SchemaNoeudXML.h"
#include "xml/document/XMLNoeudErreurs.h"
#include "xml/document/detail/OutilsDocument.h"
#include "xml/noms/NormaliseNomXML.h"
#include "xml/xop/XOPData.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

ITypeDescription* CXMLNoeudMosa::ms_piType = nullptr;

namespace {

// Null counts as not text, so the result of a search can be passed in without a test of its own.
bool bEstTexte(xmlNodePtr p) { return p && (p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE); }

// Links pNoeud (unlinked) under pParent, before pAvant when given, else as
// last child, without merging adjacent text nodes (a merge would free a node
// that an object may stand for).
void LieNoeud(xmlNodePtr pParent, xmlNodePtr pNoeud, xmlNodePtr pAvant) {
    // Nothing is checked here: pNoeud must be unlinked, of the same document, and pAvant a child
    // of pParent. Inserting before pAvant leaves pParent->last alone, because pAvant still follows
    // the new node; only the append branch moves it.
    pNoeud->parent = pParent;
    if (pAvant) {
        pNoeud->next = pAvant;
        pNoeud->prev = pAvant->prev;
        if (pAvant->prev)
            pAvant->prev->next = pNoeud;
        else
            pParent->children = pNoeud;
        pAvant->prev = pNoeud;
    } else {
        pNoeud->prev = pParent->last;
        pNoeud->next = nullptr;
        if (pParent->last)
            pParent->last->next = pNoeud;
        else
            pParent->children = pNoeud;
        pParent->last = pNoeud;
    }
}

// Moves pNoeud (wherever it is) under pParent, before pAvant or last. Its
// strings and namespaces are adopted by the parent's document; a node that
// cannot be adopted (a tree without document) is copied and the original
// freed. Answers the node now linked, or null.
xmlNodePtr DeplaceNoeud(xmlNodePtr pNoeud, xmlNodePtr pParent, xmlNodePtr pAvant) {
    if (!pNoeud || !pParent || pNoeud == pParent) return nullptr;
    // A node never goes under itself or one of its descendants.
    for (xmlNodePtr p = pParent; p; p = p->parent)
        if (p == pNoeud) return nullptr;
    xmlDocPtr pDest = pParent->doc;
    // From here on the node has left its former place, and a failure below answers null without
    // putting it back. pAvant must not be pNoeud, as unlinking would take the insertion point
    // away; vbInsereFrere tests for that before calling.
    xmlUnlinkNode(pNoeud);
    if (pNoeud->doc != pDest) {
        if (pDest) {
            if (xmlDOMWrapAdoptNode(nullptr, pNoeud->doc, pNoeud, pDest, pParent, 0) != 0) return nullptr;
        } else {
            xmlNodePtr pCopie = xmlDocCopyNode(pNoeud, nullptr, 1);
            if (!pCopie) return nullptr;
            // Data attached to the original is carried over to the copy before the original is
            // freed. After the free only the copy is valid, which is why callers go on with the
            // answered pointer and not with the one they passed.
            CXOPData::rclGetInstance().CopyData(pCopie, pNoeud);
            xmlFreeNode(pNoeud);
            pNoeud = pCopie;
        }
    }
    LieNoeud(pParent, pNoeud, pAvant);
    // Declarations that stayed behind in the former place are declared again.
    if (pDest && pDest->type == XML_DOCUMENT_NODE) xmlReconciliateNs(pDest, pNoeud);
    return pNoeud;
}

// Every live node object, so that the objects holding a detached node of a
// document that is freed can free that node while its document still exists.
// A static of the module (not a block left on the heap): it goes when the
// module is unloaded, once no node object is left.
//
// Its lock is taken twice for every node object made and destroyed (a walk
// makes one per node) and held for a few pointer writes, except while a
// freed document is looked for: a flag released by a plain store costs less
// there than a mutex; a waiter yields its time slice.
class CVerrouObjets {
public:
    // The outer exchange takes the flag; the inner loop only reads it, so waiting threads do not
    // keep writing to the shared cache line. The acquire here pairs with the release in unlock,
    // making the last holder's changes to the chain visible. The lock is not recursive: a thread
    // that takes it twice waits for itself.
    void lock() {
        while (m_bPris.exchange(true, std::memory_order_acquire)) {
            while (m_bPris.load(std::memory_order_relaxed)) std::this_thread::yield();
        }
    }
    void unlock() { m_bPris.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_bPris{false};
};
CVerrouObjets& MutexObjets() {
    static CVerrouObjets s_Verrou;
    return s_Verrou;
}
// The first object of the chain of live node objects (linked through the
// objects themselves: no allocation per object).
CXMLNoeudMosa* g_pclPremierObjet = nullptr;

bool bBlanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// ---- Memory ----

namespace {
#if defined(__SANITIZE_ADDRESS__)
// With the address sanitizer the per-thread cache is left out, since a block reused at once would
// hide an access to a deleted object.
#define KV_NOEUD_SANS_CACHE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KV_NOEUD_SANS_CACHE 1
#endif
#endif

#ifndef KV_NOEUD_SANS_CACHE
// The blocks of node objects of the heap (objects of no document's store)
// kept by a thread; given back to the heap when the thread ends (and blocks
// dropped after that go straight back).
struct SBlocsNoeuds {
    static constexpr int kMAX = 64;
    void* ap[kMAX];
    int n = 0;
    // Only operator delete tests this flag. operator new needs no test, because the destructor
    // leaves n at 0 and the allocation then goes to the heap.
    bool bFini = false;
    ~SBlocsNoeuds() {
        bFini = true;
        while (n > 0) CReserveNoeudsXML::s_Libere(ap[--n]);
    }
};
thread_local SBlocsNoeuds tl_BlocsNoeuds;
#endif
}  // namespace

void* CXMLNoeudMosa::operator new(size_t nTaille) {
#ifndef KV_NOEUD_SANS_CACHE
    SBlocsNoeuds& c = tl_BlocsNoeuds;
    // Only blocks of exactly this class's size are kept, so a larger derived class goes past the
    // cache. The block dropped last is reused first.
    if (nTaille == sizeof(CXMLNoeudMosa) && c.n > 0) return c.ap[--c.n];
#endif
    return CReserveNoeudsXML::s_pAlloue(nullptr, nTaille);
}

void* CXMLNoeudMosa::operator new(size_t nTaille, CReserveNoeudsXML* pclReserve) {
    // Without a store the ordinary form is used, so such objects still profit from the thread's
    // cache.
    if (!pclReserve) return operator new(nTaille);
    return CReserveNoeudsXML::s_pAlloue(pclReserve, nTaille);
}

void CXMLNoeudMosa::operator delete(void* p, size_t nTaille) {
#ifndef KV_NOEUD_SANS_CACHE
    SBlocsNoeuds& c = tl_BlocsNoeuds;
    // A block is cached only when no document store owns it: a store's block kept here could
    // outlive the store or be handed to an object of another document. A full cache, a finished
    // thread or another size also sends the block straight back.
    if (p && nTaille == sizeof(CXMLNoeudMosa) && c.n < SBlocsNoeuds::kMAX && !c.bFini &&
        !CReserveNoeudsXML::s_pclDe(p)) {
        c.ap[c.n++] = p;
        return;
    }
#else
    (void)nTaille;
#endif
    CReserveNoeudsXML::s_Libere(p);
}

// The language calls this form only when a constructor throws inside the matching placement new.
void CXMLNoeudMosa::operator delete(void* p, CReserveNoeudsXML*) { CReserveNoeudsXML::s_Libere(p); }

// ---- Construction ----

void CXMLNoeudMosa::_Enregistre() {
    // The new object goes in at the head, so registering costs the same however many objects live.
    // _Oublie takes a null m_pclObjetPrecedent to mean the head of the chain.
    std::lock_guard<CVerrouObjets> verrou(MutexObjets());
    m_pclObjetSuivant = g_pclPremierObjet;
    if (g_pclPremierObjet) g_pclPremierObjet->m_pclObjetPrecedent = this;
    g_pclPremierObjet = this;
}

void CXMLNoeudMosa::_Oublie() {
    std::lock_guard<CVerrouObjets> verrou(MutexObjets());
    if (m_pclObjetPrecedent) {
        m_pclObjetPrecedent->m_pclObjetSuivant = m_pclObjetSuivant;
    } else {
        g_pclPremierObjet = m_pclObjetSuivant;
    }
    if (m_pclObjetSuivant) m_pclObjetSuivant->m_pclObjetPrecedent = m_pclObjetPrecedent;
    m_pclObjetPrecedent = m_pclObjetSuivant = nullptr;
}

CXMLNoeudMosa::CXMLNoeudMosa() : CObjetComposante(1) { _Enregistre(); }

namespace {
// These stay null until s_SetValideurNoeud is called, so each use tests its pointer first.
CXMLNoeudMosa::PFNValideNoeud gpfnValideNoeud = nullptr;
CXMLNoeudMosa::PFNSousParticule gpfnSousParticule = nullptr;
CXMLNoeudMosa::PFNParticuleRacine gpfnParticuleRacine = nullptr;
}  // namespace

CXMLNoeudMosa::CXMLNoeudMosa(xmlNodePtr pNoeud, IDocumentXML* piDocument) : CObjetComposante(1) {
    _Enregistre();
    _FixeNoeud(pNoeud);
    m_nEtat = eETAT_NORMAL;
    m_piDocument = piDocument;
    if (m_piDocument) m_piDocument->AddRef();
    // A top-level element of a document with a schema: the schema's
    // declaration of that element.
    auto* pclDoc = piDocument ? dynamic_cast<CXMLDocumentMosa*>(piDocument) : nullptr;
    if (pclDoc && pclDoc->piGetSchema() && gpfnParticuleRacine && pNoeud && pNoeud->type == XML_ELEMENT_NODE) {
        // The particle arrives with a reference of its own. SetParticuleAssociee takes another for
        // the object, so this one is given back afterwards.
        IParticuleXSD* pi = gpfnParticuleRacine(pclDoc->piGetSchema(), pNoeud);
        SetParticuleAssociee(pi);
        if (pi) pi->ReleaseRef();
    }
}

CXMLNoeudMosa::CXMLNoeudMosa(xmlNodePtr pNoeud, CXMLNoeudMosa* pclOrigine, STOrigineComptee st)
    : CObjetComposante(1) {
    // No AddRef here: s_piGetInterface has already counted the origin, and the destructor releases
    // it. Taking a further reference would keep the origin alive for ever.
    m_piOrigine = pclOrigine;
    _Enregistre();
    _FixeNoeud(pNoeud);
    m_nEtat = eETAT_NORMAL;
    // The origin is already held and known to be a node object (a walk makes
    // one per node: no cast to find it): only the particle is resolved.
    _ResoutParticule(pclOrigine, st.nMode);
}

CXMLNoeudMosa::CXMLNoeudMosa(xmlNodePtr pNoeud, INoeudXML* piOrigine, int nMode) : CObjetComposante(1) {
    _Enregistre();
    _FixeNoeud(pNoeud);
    m_nEtat = eETAT_NORMAL;
    _SetOrigine(piOrigine, nMode);
}

CXMLNoeudMosa::~CXMLNoeudMosa() {
    // The order matters. Leaving the chain first keeps s_OnDocumentLibere from finding an object
    // that is being destroyed. The node is then freed while the document or origin is still
    // referenced, because a detached node may use strings of its document's dictionary.
    _Oublie();
    _LibereNoeud();
    SetParticuleAssociee(nullptr);
    if (m_piDocument) m_piDocument->ReleaseRef();
    if (m_piOrigine) m_piOrigine->ReleaseRef();
}

// An empty object; a declaration's attribute 5 (a text) names its node.
CXMLNoeudMosa* CXMLNoeudMosa::s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
    auto* pcl = new CXMLNoeudMosa();
    const IListeAttribut* piListe = pclCtx ? pclCtx->piGetListeAttribut() : nullptr;
    if (piListe) pcl->Initialise(piListe->vpszGetAttributTexte(5), pclCtx->piGetVM(), pclErreur);
    return pcl;
}

void CXMLNoeudMosa::vCopie(CCtxInfo*, CXError* pclErreur, IObjetComposante* piSource) {
    // Options 0 mean that prefixes are not renamed, attached pieces are not copied and the
    // particle follows the source's.
    if (piSource) Affecte(static_cast<CXMLNoeudMosa*>(piSource->vpGetObjetC()), 0, pclErreur);
}

// ---- Link and identity ----

bool CXMLNoeudMosa::s_bTypeGere(xmlNodePtr p) {
    // Comments, processing instructions, entity references, attributes and documents are outside
    // this type. For them _private is not read as a node object.
    return p && (p->type == XML_ELEMENT_NODE || p->type == XML_TEXT_NODE || p->type == XML_CDATA_SECTION_NODE);
}

// The kinds serve as bits in the nTypes masks of the navigation methods: -1 lets all three
// through, and eTYPE_AUCUN is tested there as zero, so an unhandled node never matches.
int CXMLNoeudMosa::s_eType(xmlNodePtr p) {
    if (!p) return eTYPE_AUCUN;
    switch (p->type) {
    case XML_TEXT_NODE: return eTYPE_TEXTE;
    case XML_CDATA_SECTION_NODE: return eTYPE_CDATA;
    case XML_ELEMENT_NODE: return eTYPE_ELEMENT;
    default: return eTYPE_AUCUN;
    }
}

CXMLNoeudMosa* CXMLNoeudMosa::s_pclGetObjet(xmlNodePtr p) {
    // The kind is tested before the cast because _private of another structure may hold an object
    // of another class. Walks towards the root can thus pass a document node and simply get null.
    return s_bTypeGere(p) ? static_cast<CXMLNoeudMosa*>(p->_private) : nullptr;
}

void CXMLNoeudMosa::s_OnStructureLiberee(xmlNodePtr p) {
    // The node must still be readable when this is called. The object survives without a node, and
    // the language accessors then report the released state instead of touching freed memory.
    CXMLNoeudMosa* pcl = s_pclGetObjet(p);
    if (!pcl) return;
    p->_private = nullptr;
    if (pcl->m_pNoeud == p) {
        pcl->m_pNoeud = nullptr;
        pcl->m_nEtat = eETAT_LIBERE;
    }
}

void CXMLNoeudMosa::s_OnDocumentLibere(xmlDocPtr pDoc) {
    if (!pDoc) return;
    // A detached node keeps pointers into its document (dictionary, entity
    // table): an object owning one frees it now, and its object and those of
    // its descendants pass to the released state.
    std::vector<xmlNodePtr> vDetaches;
    {
        // The lock covers only the gathering of the nodes. The frees wait until it is released, so
        // other threads can make and destroy objects meanwhile.
        std::lock_guard<CVerrouObjets> verrou(MutexObjets());
        for (CXMLNoeudMosa* p = g_pclPremierObjet; p; p = p->m_pclObjetSuivant)
            if (p->m_pNoeud && p->m_pNoeud->doc == pDoc && !p->m_pNoeud->parent) vDetaches.push_back(p->m_pNoeud);
    }
    // Each gathered node has no parent, so none lies within another's subtree, and one object per
    // node means no duplicates: each tree is freed once.
    for (xmlNodePtr p : vDetaches) xmlFreeNode(p);
}

void CXMLNoeudMosa::_LibereNoeud() {
    xmlNodePtr p = m_pNoeud;
    if (!p) return;
    const bool bTemporaire = m_nEtat == eETAT_TEMPORAIRE;
    // State and both links are settled before the free, so the notification for this node finds no
    // object to update.
    m_nEtat = eETAT_LIBERE;
    m_pNoeud = nullptr;
    if (p->_private == this) p->_private = nullptr;
    // A node in a tree stays there when its object goes. Only a temporary node, created but never
    // confirmed, or a node without parent is freed; the temporary one is unlinked first so that
    // its parent keeps no pointer to it.
    if (bTemporaire || !p->parent) {
        xmlUnlinkNode(p);
        xmlFreeNode(p);
    }
}

void CXMLNoeudMosa::_FixeNoeud(xmlNodePtr p) {
    // Asking for the node already held must return before _LibereNoeud, which could free that very
    // node. The state is not set here for the new node: each caller does it afterwards.
    if (p == m_pNoeud) return;
    _LibereNoeud();
    if (!p) return;
    // One object per node: another object standing for it lets go of its link.
    if (CXMLNoeudMosa* pclAutre = s_pclGetObjet(p); pclAutre && pclAutre != this) {
        // The other object's link is cut without _LibereNoeud, since that could free p just as
        // this object takes it over.
        pclAutre->m_pNoeud = nullptr;
        pclAutre->m_nEtat = eETAT_LIBERE;
    }
    m_pNoeud = p;
    p->_private = this;
}

void CXMLNoeudMosa::SetStructureXML(xmlNodePtr p) {
    _FixeNoeud(p);
    // Set after _FixeNoeud because letting go of a former node leaves eETAT_LIBERE behind.
    m_nEtat = eETAT_NORMAL;
}

void CXMLNoeudMosa::_SetOrigine(INoeudXML* piOrigine, int nMode) {
    if (!piOrigine) {
        if (m_piOrigine) m_piOrigine->ReleaseRef();
        m_piOrigine = nullptr;
        return;
    }
    if (piOrigine != m_piOrigine) {
        // The new origin is counted before the old one is released, since the old one may hold the
        // last reference to it.
        piOrigine->AddRef();
        if (m_piOrigine) m_piOrigine->ReleaseRef();
        m_piOrigine = piOrigine;
    }
    _ResoutParticule(dynamic_cast<CXMLNoeudMosa*>(piOrigine), nMode);
}

void CXMLNoeudMosa::_ResoutParticule(CXMLNoeudMosa* pclOrigine, int nMode) {
    // The particle: a child's from its parent's particle; a homonym or
    // twin shares its sibling's declaration, retyped by its own xsi:type.
    if (!pclOrigine) return;
    // Whichever branch answers, pi must carry one reference, which is given back at the end. The
    // sub-particle and homonym calls supply it; the particle borrowed from the origin needs the
    // explicit AddRef. A mode other than 0 or 1, or a search without result, leaves pi null and so
    // clears the particle.
    ISchemaNoeudXML* piSchema = ISchemaNoeudXML::s_piGet();
    IParticuleXSD* pi = nullptr;
    if (nMode == 0) {
        if (piSchema)
            pi = pclOrigine->piGetSousParticule(m_pNoeud);
        else if (gpfnSousParticule && pclOrigine->m_piParticule && m_pNoeud)
            pi = gpfnSousParticule(pclOrigine->m_piParticule, m_pNoeud);
    } else if (nMode == 1 && pclOrigine->m_piParticule) {
        if (piSchema) {
            pi = piSchema->piGetParticuleHomonyme(pclOrigine->m_piParticule, m_pNoeud);
        } else {
            pi = pclOrigine->m_piParticule;
            pi->AddRef();
        }
    }
    SetParticuleAssociee(pi);
    if (pi) pi->ReleaseRef();
}

void CXMLNoeudMosa::SetParticuleAssociee(IParticuleXSD* piParticule) {
    if (piParticule == m_piParticule) return;
    // Counting the new particle before releasing the old one keeps it alive if only the old one
    // was holding it.
    if (piParticule) piParticule->AddRef();
    if (m_piParticule) m_piParticule->ReleaseRef();
    m_piParticule = piParticule;
}

void CXMLNoeudMosa::s_SetValideurNoeud(PFNValideNoeud pfnValide, PFNSousParticule pfnSousParticule,
                                       PFNParticuleRacine pfnParticuleRacine) {
    gpfnValideNoeud = pfnValide;
    gpfnSousParticule = pfnSousParticule;
    gpfnParticuleRacine = pfnParticuleRacine;
}

bool CXMLNoeudMosa::XMLNoeudValide(CXError* pclErreur) {
    // Without a registered validator the answer is the same error as for a node without particle,
    // so the caller cannot tell the two cases apart.
    if (!m_piParticule || !gpfnValideNoeud) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_NOEUD_SANS_PARTICULE);
        return false;
    }
    return gpfnValideNoeud(m_pNoeud, m_piParticule, pclErreur);
}

void CXMLNoeudMosa::UpdateOrigine(INoeudXML* piOrigine, int nMode) {
    // This only completes an object that knows no origin and no particle; it never changes an
    // origin already set. A mode other than 0 does not take the place of a document either, as a
    // sibling says less about where the node belongs than a parent.
    if (!piOrigine || m_piOrigine || m_piParticule) return;
    if (nMode && m_piDocument) return;
    // An origin whose own chain leads back here would make a loop of
    // references that nothing ever frees: the object keeps its document.
    for (auto* p = static_cast<CXMLNoeudMosa*>(piOrigine); p;
         p = static_cast<CXMLNoeudMosa*>(p->m_piOrigine))
        if (p == this) return;
    // The origin replaces the document, so the object holds one or the other as its way back into
    // the tree.
    if (m_piDocument) {
        m_piDocument->ReleaseRef();
        m_piDocument = nullptr;
    }
    _SetOrigine(piOrigine, nMode);
}

CXMLNoeudMosa* CXMLNoeudMosa::s_piGetInterface(CXMLNoeudMosa* pclOrigine, xmlNodePtr p, int nMode) {
    // A null node or one of an unhandled kind gives a new empty object, never a null pointer, so
    // callers that need null for "not found" must test the node beforehand.
    if (!s_bTypeGere(p)) return new CXMLNoeudMosa();
    if (CXMLNoeudMosa* pcl = s_pclGetObjet(p)) {
        // The existing object gains an origin only if it lacks one. An object is not made its own
        // origin, which would be a reference it could never release.
        if (pclOrigine && pclOrigine != pcl) pcl->UpdateOrigine(pclOrigine, nMode);
        pcl->vAddRef();
        return pcl;
    }
    if (!pclOrigine) return new CXMLNoeudMosa(p, pclOrigine, nMode);
    // The origin's count is taken before the new object is written; the
    // object comes from the store of its origin's document.
    pclOrigine->AddRef();
    try {
        return new (CReserveNoeudsXML::s_pclDe(pclOrigine)) CXMLNoeudMosa(p, pclOrigine, STOrigineComptee{nMode});
    } catch (...) {
        // A constructor that throws does not run the destructor, so the reference taken for the
        // new object has to be given back here.
        pclOrigine->ReleaseRef();
        throw;
    }
}

CXMLNoeudMosa* CXMLNoeudMosa::s_piGetInterface(CXMLDocumentMosa* pclDocument, xmlNodePtr p) {
    if (!s_bTypeGere(p)) return new CXMLNoeudMosa();
    // An object already standing for the node is answered as it is: its origin or document is not
    // changed to this document.
    if (CXMLNoeudMosa* pcl = s_pclGetObjet(p)) {
        pcl->vAddRef();
        return pcl;
    }
    return new (pclDocument ? pclDocument->pclGetReserveNoeuds() : nullptr) CXMLNoeudMosa(p, pclDocument);
}

xmlNodePtr CXMLNoeudMosa::pstGetStructureXML(CXError* pclErreur) {
    if (!m_pNoeud) Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
    return m_pNoeud;
}

void CXMLNoeudMosa::ValideCreationAutomatique() {
    // Confirming a node confirms its temporary ancestors.
    if (m_nEtat != eETAT_TEMPORAIRE) return;
    m_nEtat = eETAT_NORMAL;
    // The walk goes right up to the top, past ancestors that are already normal or have no object,
    // so a temporary one higher up is confirmed too. Otherwise that one would take the confirmed
    // node with it when its object let go.
    for (xmlNodePtr p = m_pNoeud ? m_pNoeud->parent : nullptr; p; p = p->parent)
        if (CXMLNoeudMosa* pcl = s_pclGetObjet(p); pcl && pcl->m_nEtat == eETAT_TEMPORAIRE) pcl->m_nEtat = eETAT_NORMAL;
}

void CXMLNoeudMosa::Affecte(CXMLNoeudMosa* pclSource, unsigned nOptions, CXError*) {
    // Copies the source's node into this object's place in the tree, then settles the particle and
    // the namespace. The position belongs to this object and the contents come from the source,
    // whose own node is left as it is.
    if (!pclSource || pclSource == this) return;
    ISchemaNoeudXML* piSchema = ISchemaNoeudXML::s_piGet();
    // Parent and document are noted now because m_pNoeud changes below.
    xmlNodePtr pParent = m_pNoeud ? m_pNoeud->parent : nullptr;
    xmlDocPtr pDoc = m_pNoeud ? m_pNoeud->doc : nullptr;
    xmlNodePtr pSource = pclSource->m_pNoeud;
    if (!pSource) {
        // An empty source empties this object. A normal node that has a parent stays in its tree;
        // only the link to it goes.
        _LibereNoeud();
    } else {
        // A copy for this node's document, declaring the namespaces it needs.
        xmlNodePtr pCopie = xmlDocCopyNode(pSource, pDoc, 1);
        if (!pCopie) return;
        if (nOptions & eAFFECTE_COPIE_PIECES) CXOPData::rclGetInstance().CopyData(pCopie, pSource);
        // This object's element name, unless the source's particle may
        // stand for this object's through its substitution group.
        if (m_piParticule && piSchema && pCopie->type == XML_ELEMENT_NODE &&
            (piSchema->eGetTypeNoeud(m_piParticule) == eXSD_ELEMENT ||
             piSchema->eGetTypeNoeud(m_piParticule) == eXSD_ELEMENT_ANY)) {
            const char* pszNom = piSchema->pszGetNomNoeud(m_piParticule);
            if (pszNom && *pszNom &&
                (!pclSource->m_piParticule || !piSchema->bSeSubstitueA(pclSource->m_piParticule, m_piParticule)))
                xmlNodeSetName(pCopie, BAD_CAST pszNom);
        }
        if ((nOptions & eAFFECTE_RENOMME_PREFIXES) && pParent) {
            // Declarations of the copy whose prefix means another URI at the
            // parent get prefixes of their own, one counter for the whole walk.
            int nCompteur = 0;
            // The walk covers the copy before it is linked. If the copy binds p to urn:a and the
            // parent's scope binds p to urn:b, the copy's prefix becomes ns01, or the next number
            // free at the parent. Elements and attributes point at the declaration, so changing
            // its prefix once renames all of them. A prefix unknown at the parent, or bound there
            // to the same URI, is kept.
            for (xmlNodePtr p = pCopie; p;) {
                if (p->type == XML_ELEMENT_NODE)
                    for (xmlNsPtr ns = p->nsDef; ns; ns = ns->next) {
                        if (!ns->prefix || !ns->href) continue;
                        xmlNsPtr pEnPlace = xmlSearchNs(pDoc, pParent, ns->prefix);
                        if (!pEnPlace || xmlStrEqual(pEnPlace->href, ns->href)) continue;
                        CXYString<char> sPrefixe;
                        s_GenerePrefixeNamespaceUnique(pParent, "ns0%d", &sPrefixe, &nCompteur);
                        xmlFree(const_cast<xmlChar*>(ns->prefix));
                        ns->prefix = xmlStrdup(BAD_CAST sPrefixe.pszGet());
                    }
                // Depth first through the copy.
                if (p->children && p->type == XML_ELEMENT_NODE) {
                    p = p->children;
                    continue;
                }
                while (p && p != pCopie && !p->next) p = p->parent;
                // Null ends the walk: the climb has come back to the copy itself, whose siblings
                // are not part of it.
                p = p && p != pCopie ? p->next : nullptr;
            }
        }
        // Kept aside because _FixeNoeud releases the old node and leaves eETAT_LIBERE. The state
        // is put back below so that ValideCreationAutomatique still sees a temporary object and
        // confirms its ancestors.
        const uint16_t nEtat = m_nEtat;
        if (pParent) {
            // The copy takes the node's place; the node replaced is freed.
            xmlReplaceNode(m_pNoeud, pCopie);
            // xmlReplaceNode has unlinked the old node, so _LibereNoeud, called from here, finds
            // it without parent and frees it together with its subtree.
            _FixeNoeud(pCopie);
            m_nEtat = nEtat == eETAT_LIBERE ? uint16_t(eETAT_NORMAL) : nEtat;
            ValideCreationAutomatique();
        } else {
            _FixeNoeud(pCopie);
        }
    }
    // Without eAFFECTE_GARDE_PARTICULE the object takes the source's particle even when the source
    // has none, which then clears its own.
    if (!(nOptions & eAFFECTE_GARDE_PARTICULE) && pclSource->m_piParticule != m_piParticule)
        SetParticuleAssociee(pclSource->m_piParticule);
    m_nEtat = eETAT_NORMAL;
    // The particle's namespace on the element.
    if (m_piParticule && piSchema && m_pNoeud && m_pNoeud->type == XML_ELEMENT_NODE) {
        const char* pszURI = piSchema->pszGetNSNoeud(m_piParticule);
        if (pszURI && *pszURI) {
            __s_InitialiseNamespaceNoeud(m_pNoeud, pszURI);
            if (nOptions & eAFFECTE_RENOMME_PREFIXES) __s_NettoieNamespaceNoeud(m_pNoeud);
        } else {
            xmlSetNs(m_pNoeud, nullptr);
        }
    }
}

// ---- Accessors: the collections (TObjetCollectionXML.cpp) ----

// ---- Text ----

xmlChar* CXMLNoeudMosa::__s_pszGetTexte(xmlNodePtr p) {
    // The caller frees the result with xmlFree. Null means no node or an unhandled kind, while a
    // handled node without text gives an empty string.
    if (!p) return nullptr;
    switch (p->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
    case XML_HTML_DOCUMENT_NODE: {
        std::string s;
        // Only direct children count, unlike xmlNodeGetContent on the element: <a>x<b>y</b>z</a>
        // gives "xz". Entity references among the children are expanded, and comments are left
        // out.
        for (xmlNodePtr c = p->children; c; c = c->next) {
            if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
                if (c->content) s += reinterpret_cast<const char*>(c->content);
            } else if (c->type == XML_ENTITY_REF_NODE) {
                if (xmlChar* t = xmlNodeGetContent(c)) {
                    s += reinterpret_cast<const char*>(t);
                    xmlFree(t);
                }
            }
        }
        return xmlStrdup(BAD_CAST s.c_str());
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: return xmlStrdup(p->content ? p->content : BAD_CAST "");
    case XML_ENTITY_REF_NODE: {
        // A reference is resolved by name through the document. An undeclared entity, or a node
        // without document, gives an empty string; a declared one is read by the entity case
        // below.
        xmlEntityPtr e = p->doc ? xmlGetDocEntity(p->doc, p->name) : nullptr;
        return e ? __s_pszGetTexte(reinterpret_cast<xmlNodePtr>(e)) : xmlStrdup(BAD_CAST "");
    }
    case XML_ENTITY_DECL: {
        std::string s;
        for (xmlNodePtr c = p->children; c; c = c->next)
            if (xmlChar* t = xmlNodeGetContent(c)) {
                s += reinterpret_cast<const char*>(t);
                xmlFree(t);
            }
        return xmlStrdup(BAD_CAST s.c_str());
    }
    case XML_NAMESPACE_DECL: {
        // An xmlNs shares only the position of its type field with xmlNode, so its other fields
        // must be read through this cast.
        auto* ns = reinterpret_cast<xmlNsPtr>(p);
        return xmlStrdup(ns->href ? ns->href : BAD_CAST "");
    }
    default: return nullptr;
    }
}

bool CXMLNoeudMosa::__s_bRogneTexte(std::string& s) {
    size_t nDebut = 0;
    while (nDebut < s.size() && bBlanc(s[nDebut])) ++nDebut;
    // Text made only of whitespace is emptied, and false tells the caller that nothing was left.
    if (nDebut == s.size()) {
        s.clear();
        return false;
    }
    // Leading whitespace goes only when it holds a line feed, up to the last one.
    const size_t nLF = s.rfind('\n', nDebut - (nDebut ? 1 : 0));
    size_t nCoupe = 0;
    // "\n  ab  " has its first character at 3 and its line feed at 0, so the cut falls at 1 and
    // the result is "  ab": the indentation after the line feed stays. "  ab " holds no line feed
    // before the text and gives "  ab".
    if (nDebut && nLF != std::string::npos && nLF < nDebut) nCoupe = nLF + 1;
    size_t nFin = s.size();
    while (nFin > nCoupe && bBlanc(s[nFin - 1])) --nFin;
    s = s.substr(nCoupe, nFin - nCoupe);
    return true;
}

CXYString<wchar_t> CXMLNoeudMosa::_csGetTexte(bool bGarde) {
    if (!m_pNoeud) return {};
    xmlChar* t = __s_pszGetTexte(m_pNoeud);
    if (!t) return {};
    std::string s(reinterpret_cast<const char*>(t));
    xmlFree(t);
    // Whitespace is trimmed for elements only, where it usually comes from the layout of the
    // source. A text or CDATA node answers its content as stored.
    if (!bGarde && !bEstTexte(m_pNoeud)) __s_bRogneTexte(s);
    return sLarge(s.c_str());
}

void CXMLNoeudMosa::__SetTexte(const char* pszTexte, CXError* pclErreur) {
    // Writing to a node counts as using it, so a temporary node becomes a lasting part of the tree
    // before it is changed.
    ValideCreationAutomatique();
    const xmlChar* t = BAD_CAST(pszTexte ? pszTexte : "");
    if (!m_pNoeud) {
        __AlloueNouveauNoeud(eTYPE_TEXTE, pclErreur, nullptr, pszTexte ? pszTexte : "", -1);
        return;
    }
    if (bEstTexte(m_pNoeud)) {
        // The content is cleared first because xmlNodeAddContent appends to what is there.
        xmlNodeSetContent(m_pNoeud, nullptr);
        xmlNodeAddContent(m_pNoeud, t);
        return;
    }
    if (m_pNoeud->type != XML_ELEMENT_NODE) return;
    // Direct text and CDATA children go, all other children stay, and one new text is added at the
    // end: <a>x<b/>y</a> set to "z" becomes <a><b/>z</a>. The next pointer is read before the
    // child is freed.
    for (xmlNodePtr c = m_pNoeud->children; c;) {
        xmlNodePtr n = c->next;
        if (bEstTexte(c)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = n;
    }
    if (xmlNodePtr pTexte = xmlNewDocText(m_pNoeud->doc, t)) LieNoeud(m_pNoeud, pTexte, nullptr);
}

void CXMLNoeudMosa::_SetTexte(const wchar_t* pszTexte, CXError* pclErreur) {
    __SetTexte(sUTF8(pszTexte).c_str(), pclErreur);
}

CXYString<wchar_t> CXMLNoeudMosa::GetTexte(CXError* pclErreur) {
    // A temporary node reads as empty without error, as if it did not exist yet; only a released
    // one is an error.
    if (m_nEtat == eETAT_TEMPORAIRE) return {};
    if (m_nEtat == eETAT_LIBERE) {
        Erreur(pclErreur, kXML_ERR_NOEUD_LIBERE);
        return {};
    }
    return _csGetTexte(false);
}

void CXMLNoeudMosa::SetTexte(const wchar_t* pszTexte, CXError* pclErreur) { _SetTexte(pszTexte, pclErreur); }

// ---- Names ----

bool CXMLNoeudMosa::s_bCaractAutoriseNom(wchar_t c, bool bPremier) {
    // Digits, hyphen and dot are refused as first character only. The colon is refused everywhere,
    // so a qualified name does not pass unchanged.
    if (c == L'_' || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
    if (c >= 192 && c != 215 && c != 247) return true;
    if (!bPremier && (c == L'-' || c == L'.' || (c >= L'0' && c <= L'9'))) return true;
    return false;
}

CXYString<wchar_t> CXMLNoeudMosa::s_NormaliseNom(const wchar_t* pszNom) {
    std::wstring w(pszNom ? pszNom : L"");
    // Each refused character becomes one underscore, so the length never changes: "1er prix" gives
    // "_er_prix" and "a:b" gives "a_b". An empty name stays empty.
    for (size_t i = 0; i < w.size(); ++i)
        if (!s_bCaractAutoriseNom(w[i], i == 0)) w[i] = L'_';
    return CXYString<wchar_t>(w.c_str());
}

void CXMLNoeudMosa::__SetNom(const char* pszNom, CXError* pclErreur) {
    ValideCreationAutomatique();
    const char* n = pszNom ? pszNom : "";
    // An object without node gets a new element of that name, and an element is renamed in place.
    // Only a text or CDATA node needs the wrapping below.
    if (!m_pNoeud) {
        __AlloueNouveauNoeud(eTYPE_ELEMENT, pclErreur, n, nullptr, -1);
        return;
    }
    if (m_pNoeud->type == XML_ELEMENT_NODE) {
        xmlNodeSetName(m_pNoeud, BAD_CAST n);
        return;
    }
    if (!bEstTexte(m_pNoeud)) return;
    // A text node named becomes the child of a new element in its place.
    xmlNodePtr pTexte = m_pNoeud;
    xmlNodePtr pElement = xmlNewDocNode(pTexte->doc, nullptr, BAD_CAST n, nullptr);
    if (!pElement) return;
    const bool bTemporaire = m_nEtat == eETAT_TEMPORAIRE;
    xmlNodePtr pParent = pTexte->parent;
    if (pParent) {
        // The element goes in before the text and the text is then unlinked, which leaves the
        // element at exactly the text's former position among its siblings.
        LieNoeud(pParent, pElement, pTexte);
        xmlUnlinkNode(pTexte);
    }
    LieNoeud(pElement, pTexte, nullptr);
    // The link is cut at both ends before the object moves to the element. The text, now the
    // element's child, can get an object of its own when it is next asked for.
    pTexte->_private = nullptr;
    m_pNoeud = nullptr;
    SetStructureXML(pElement);
    if (bTemporaire) m_nEtat = eETAT_TEMPORAIRE;
}

void CXMLNoeudMosa::_SetNom(const wchar_t* pszNom, CXError* pclErreur) {
    // This form replaces the characters that a name may not hold, the colon included, whereas
    // __SetNom takes its UTF-8 name as given.
    CXYString<wchar_t> s = s_NormaliseNom(pszNom);
    __SetNom(sUTF8(s.pszGet()).c_str(), pclErreur);
}

CXYString<wchar_t> CXMLNoeudMosa::GetNom(CXError* pclErreur) {
    if (m_nEtat == eETAT_LIBERE) {
        Erreur(pclErreur, kXML_ERR_NOEUD_LIBERE);
        return {};
    }
    return csGetNom();
}

void CXMLNoeudMosa::SetNom(const wchar_t* pszNom, CXError* pclErreur) { _SetNom(pszNom, pclErreur); }

// ---- Kinds ----

bool CXMLNoeudMosa::__AlloueNouveauNoeud(int eType, CXError* pclErreur, const char* pszNom, const char* pszContenu,
                                         int nLongueur) {
    // A negative nLongueur means zero-terminated content. For an element the length is not used:
    // the content, if not empty, becomes a text child. The new node has neither document nor
    // parent, so the object owns it until it is linked into a tree.
    xmlNodePtr p = nullptr;
    const char* c = pszContenu ? pszContenu : "";
    switch (eType) {
    case eTYPE_TEXTE: p = nLongueur < 0 ? xmlNewText(BAD_CAST c) : xmlNewTextLen(BAD_CAST c, nLongueur); break;
    case eTYPE_CDATA:
        p = xmlNewCDataBlock(nullptr, BAD_CAST c, nLongueur < 0 ? static_cast<int>(strlen(c)) : nLongueur);
        break;
    case eTYPE_ELEMENT:
        p = xmlNewNode(nullptr, BAD_CAST(pszNom ? pszNom : ""));
        if (p && pszContenu && *pszContenu) {
            if (xmlNodePtr t = xmlNewText(BAD_CAST c)) LieNoeud(p, t, nullptr);
        }
        break;
    default: Erreur(pclErreur, kXML_ERR_TYPE_INCONNU); return false;
    }
    if (!p) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
        return false;
    }
    SetStructureXML(p);
    return true;
}

void CXMLNoeudMosa::_SetType(int eType, CXError* pclErreur) {
    if (eType != eTYPE_ELEMENT && eType != eTYPE_TEXTE && eType != eTYPE_CDATA) {
        Erreur(pclErreur, kXML_ERR_TYPE_INCONNU);
        return;
    }
    ValideCreationAutomatique();
    if (!m_pNoeud) {
        __AlloueNouveauNoeud(eType, pclErreur, "", "", -1);
        return;
    }
    // An existing node never changes kind: asking for the kind it already has is accepted
    // silently, and another one is an error that leaves the node as it was.
    if (s_eType(m_pNoeud) != eType) Erreur(pclErreur, kXML_ERR_CHANGE_TYPE);
}

int CXMLNoeudMosa::GetType(CXError* pclErreur) {
    if (m_nEtat == eETAT_LIBERE) {
        Erreur(pclErreur, kXML_ERR_NOEUD_LIBERE);
        return -1;
    }
    // The language's constants 1, 4 and 8 are the ones SetType accepts. An object without node
    // that was not released gives -1 without error.
    switch (s_eType(m_pNoeud)) {
    case eTYPE_ELEMENT: return 1;
    case eTYPE_CDATA: return 4;
    case eTYPE_TEXTE: return 8;
    default: return -1;
    }
}

void CXMLNoeudMosa::SetType(int nConstante, CXError* pclErreur) {
    // Any constant other than 1, 4 or 8 becomes 0, which _SetType refuses with the unknown type
    // error.
    const int eType = nConstante == 1 ? int(eTYPE_ELEMENT) : nConstante == 4 ? int(eTYPE_CDATA) : nConstante == 8 ? int(eTYPE_TEXTE) : 0;
    _SetType(eType, pclErreur);
}

int CXMLNoeudMosa::GetOccurence(CXError* pclErreur) {
    // A temporary node does not count as an occurrence yet: 0 without error. An object without
    // node also gives 0, but with an error.
    if (m_nEtat == eETAT_TEMPORAIRE) return 0;
    if (!m_pNoeud) {
        Erreur(pclErreur, kXML_ERR_OCCURENCE_SANS_NOEUD);
        return 0;
    }
    return nGetNbHomonyme(false);
}

// ---- Namespaces ----

INamespaceXML* CXMLNoeudMosa::GetNamespace(CXError* pclErreur) {
    if (m_nEtat == eETAT_LIBERE) {
        Erreur(pclErreur, kXML_ERR_NOEUD_LIBERE);
        return nullptr;
    }
    if (m_nEtat == eETAT_TEMPORAIRE) {
        Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
        return nullptr;
    }
    return piGetNamespace();
}

void CXMLNoeudMosa::SetNamespace(INamespaceXML* piNamespace, CXError* pclErreur) {
    if (m_nEtat == eETAT_LIBERE) {
        Erreur(pclErreur, kXML_ERR_NOEUD_LIBERE);
        return;
    }
    // Every INamespaceXML of this module is a CXMLNameSpaceMosa.
    xmlNsPtr pNs = piNamespace ? static_cast<CXMLNameSpaceMosa*>(piNamespace)->pstGetStructureXML() : nullptr;
    // A null object and a namespace object without declaration are treated alike: both clear the
    // node's namespace.
    _SetNamespace(pNs, pNs != nullptr, pclErreur);
}

CXMLNameSpaceMosa* CXMLNoeudMosa::_pclGetNamespaceParPrefixe(const wchar_t* pszPrefixe, CXError* pclErreur) {
    if (!m_pNoeud) return nullptr;
    const std::string s = sUTF8(pszPrefixe ? pszPrefixe : L"");
    // An empty prefix is passed as null, which asks the library for the default namespace in
    // scope.
    xmlNsPtr p = xmlSearchNs(m_pNoeud->doc, m_pNoeud, s.empty() ? nullptr : BAD_CAST s.c_str());
    // A failed search sets the error and still answers an object, an empty one. Null is answered
    // only when this object has no node.
    if (!p) Erreur(pclErreur, kXML_ERR_NAMESPACE_INTROUVABLE);
    return CXMLNameSpaceMosa::s_piGetInterface(p);
}

CXMLNameSpaceMosa* CXMLNoeudMosa::_pclGetNamespaceParURI(const wchar_t* pszURI, CXError* pclErreur) {
    if (!m_pNoeud) return nullptr;
    const std::string s = sUTF8(pszURI ? pszURI : L"");
    xmlNsPtr p = xmlSearchNsByHref(m_pNoeud->doc, m_pNoeud, BAD_CAST s.c_str());
    if (!p) Erreur(pclErreur, kXML_ERR_NAMESPACE_INTROUVABLE);
    return CXMLNameSpaceMosa::s_piGetInterface(p);
}

void CXMLNoeudMosa::_SetNamespace(xmlNsPtr pNs, bool bAvecObjet, CXError* pclErreur) {
    ValideCreationAutomatique();
    if (!bAvecObjet || !pNs) {
        // On a text node, or without a node, clearing does nothing and is no error, whereas
        // setting a namespace there is one.
        if (m_pNoeud && m_pNoeud->type == XML_ELEMENT_NODE) xmlSetNs(m_pNoeud, nullptr);
        return;
    }
    if (!m_pNoeud) {
        Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
        return;
    }
    if (m_pNoeud->type != XML_ELEMENT_NODE) {
        Erreur(pclErreur, kXML_ERR_NAMESPACE_TEXTE);
        return;
    }
    // The declaration in scope for the object's prefix, never a new one.
    xmlNsPtr pTrouve = xmlSearchNs(m_pNoeud->doc, m_pNoeud, pNs->prefix);
    if (!pTrouve) {
        Erreur(pclErreur, kXML_ERR_NAMESPACE_NON_DECLARE);
        return;
    }
    xmlSetNs(m_pNoeud, pTrouve);
}

void CXMLNoeudMosa::s_GenerePrefixeNamespaceUnique(xmlNodePtr p, const char* pszFormat, CXYString<char>* psPrefixe,
                                                   int* pnCompteur) {
    if (!psPrefixe) return;
    const char* f = pszFormat ? pszFormat : "ns%d";
    char sz[64];
    int n = pnCompteur ? *pnCompteur : 0;
    // Tries numbers until the prefix is bound nowhere in the scope of p: with "ns%d" and ns1
    // already declared, the result is ns2 and the counter 2. A caller that keeps the counter never
    // gets the same prefix twice, even before the first one is declared. The format must hold
    // exactly one integer conversion. A null p accepts the first try.
    for (;;) {
        ++n;
        snprintf(sz, sizeof sz, f, n);
        if (!p || !xmlSearchNs(p->doc, p, BAD_CAST sz)) break;
    }
    if (pnCompteur) *pnCompteur = n;
    *psPrefixe = sz;
}

void CXMLNoeudMosa::vGenerePrefixeNamespaceUnique(const char* pszFormat, CXYString<char>* psPrefixe) {
    s_GenerePrefixeNamespaceUnique(m_pNoeud, pszFormat, psPrefixe, nullptr);
}

const char* CXMLNoeudMosa::pszGetURI() {
    return m_pNoeud && m_pNoeud->type == XML_ELEMENT_NODE && m_pNoeud->ns
               ? reinterpret_cast<const char*>(m_pNoeud->ns->href)
               : nullptr;
}

// Namespace objects: the declaration's own object (one more reference).
INamespaceXML* CXMLNoeudMosa::piGetNamespaceParURI(const char* pszURI) {
    if (!m_pNoeud || !pszURI) return nullptr;
    xmlNsPtr p = xmlSearchNsByHref(m_pNoeud->doc, m_pNoeud, BAD_CAST pszURI);
    // Unlike _pclGetNamespaceParURI, a failed search answers null and sets no error.
    return p ? CXMLNameSpaceMosa::s_piGetInterface(p) : nullptr;
}
INamespaceXML* CXMLNoeudMosa::piGetNamespaceParPrefixe(const char* pszPrefixe) {
    if (!m_pNoeud) return nullptr;
    xmlNsPtr p = xmlSearchNs(m_pNoeud->doc, m_pNoeud, pszPrefixe && *pszPrefixe ? BAD_CAST pszPrefixe : nullptr);
    return p ? CXMLNameSpaceMosa::s_piGetInterface(p) : nullptr;
}
INamespaceXML* CXMLNoeudMosa::piGetNamespace() {
    // A node without namespace gives an empty object with a reference to release, not null.
    return CXMLNameSpaceMosa::s_piGetInterface(m_pNoeud && m_pNoeud->type == XML_ELEMENT_NODE ? m_pNoeud->ns : nullptr);
}
bool CXMLNoeudMosa::bSetNamespace(INamespaceXML* piNamespace) {
    // A local error object turns the error of the language method into the boolean of the
    // interface; its message goes no further.
    CXError clErreur(&gstMyModuleInfo4);
    SetNamespace(piNamespace, &clErreur);
    return !clErreur.bEstErreur();
}

bool CXMLNoeudMosa::bDeclareNamespace(const char* pszPrefixe, const char* pszURI, INamespaceXML** ppiNamespace) {
    if (ppiNamespace) *ppiNamespace = nullptr;
    if (!pszURI || !*pszURI || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return false;
    ValideCreationAutomatique();
    // xmlNewNs answers null when this element already declares the prefix, so a second declaration
    // gives false and leaves the first one in force.
    return xmlNewNs(m_pNoeud, BAD_CAST pszURI, BAD_CAST pszPrefixe) != nullptr;
}

// ---- INoeudXML: kinds, names, contents ----

INoeudXML::eTYPE_NOEUDXML CXMLNoeudMosa::eGetType() {
    if (!m_pNoeud) return eTYPE_AUCUN;
    if (m_pNoeud->type == XML_TEXT_NODE) return eTYPE_TEXTE;
    if (m_pNoeud->type == XML_CDATA_SECTION_NODE) return eTYPE_CDATA;
    return eTYPE_ELEMENT;
}

// For a text node this is the library's internal name for such nodes, where csGetNom answers an
// empty text.
const char* CXMLNoeudMosa::pszGetNom() { return m_pNoeud ? reinterpret_cast<const char*>(m_pNoeud->name) : nullptr; }

CXYString<wchar_t> CXMLNoeudMosa::csGetNom() {
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return {};
    return sLarge(reinterpret_cast<const char*>(m_pNoeud->name));
}

CXYString<wchar_t> CXMLNoeudMosa::csGetContenu() { return _csGetTexte(false); }
CXYString<wchar_t> CXMLNoeudMosa::csGetContenuEx(int bGarde) { return _csGetTexte(bGarde != 0); }

const char* CXMLNoeudMosa::pszGetContenu() {
    // The pointer is the node's own content, not a copy: it is valid only until the node is
    // changed or freed, and the caller must not free it.
    return bEstTexte(m_pNoeud) ? reinterpret_cast<const char*>(m_pNoeud->content) : nullptr;
}

const char* CXMLNoeudMosa::pszGetContenuDirectOuFils() {
    if (!m_pNoeud) return nullptr;
    if (bEstTexte(m_pNoeud)) return reinterpret_cast<const char*>(m_pNoeud->content);
    if (m_pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    // Stops at the first text or CDATA child, so <a>x<b/>y</a> gives "x", where _csGetTexte joins
    // the pieces into "xy".
    for (xmlNodePtr c = m_pNoeud->children; c; c = c->next)
        if (bEstTexte(c)) return reinterpret_cast<const char*>(c->content);
    return nullptr;
}

bool CXMLNoeudMosa::bSetContenu(const wchar_t* pszTexte) {
    CXError clErreur(&gstMyModuleInfo4);
    _SetTexte(pszTexte, &clErreur);
    return !clErreur.bEstErreur();
}

bool CXMLNoeudMosa::vbSetNom(const char* pszNom) {
    if (!pszNom) return false;
    CXError clErreur(&gstMyModuleInfo4);
    // The UTF-8 name is used as given. The wide overload goes through _SetNom, which replaces
    // refused characters.
    __SetNom(pszNom, &clErreur);
    return !clErreur.bEstErreur();
}

bool CXMLNoeudMosa::vbSetNom(const wchar_t* pszNom) {
    if (!pszNom) return false;
    CXError clErreur(&gstMyModuleInfo4);
    _SetNom(pszNom, &clErreur);
    return !clErreur.bEstErreur();
}

CXYString<wchar_t> CXMLNoeudMosa::csGetXPATH() {
    if (!m_pNoeud) return {};
    xmlChar* p = xmlGetNodePath(m_pNoeud);
    CXYString<wchar_t> s = sLarge(reinterpret_cast<const char*>(p));
    // The path is allocated by the library for the caller, so it is freed once it has been
    // converted.
    xmlFree(p);
    return s;
}

CXYString<char> CXMLNoeudMosa::csGetXPATH_UTF8() {
    CXYString<char> s;
    if (!m_pNoeud) return s;
    xmlChar* p = xmlGetNodePath(m_pNoeud);
    if (p) s = reinterpret_cast<const char*>(p);
    xmlFree(p);
    return s;
}

bool CXMLNoeudMosa::bPossedeFilsNonTexte() {
    if (!m_pNoeud) return false;
    for (xmlNodePtr c = m_pNoeud->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return true;
    return false;
}

bool CXMLNoeudMosa::bPossedeAttribut() {
    return m_pNoeud && m_pNoeud->type == XML_ELEMENT_NODE && m_pNoeud->properties;
}

// ---- Attributes ----

const char* CXMLNoeudMosa::pszGetValeurAttribut(const char* pszNom) {
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    xmlAttrPtr a = xmlHasProp(m_pNoeud, BAD_CAST pszNom);
    // xmlHasProp can also answer a default value declared in the document type, which is a
    // declaration and not an attribute of the node; its fields must not be read as those of one.
    if (!a || a->type != XML_ATTRIBUTE_NODE) return nullptr;
    for (xmlNodePtr c = a->children; c; c = c->next)
        if (bEstTexte(c)) return reinterpret_cast<const char*>(c->content);
    // An attribute without a text child gives null, like a missing one. vpszGetValeurAttributNS
    // tells the two apart by answering an empty string for it.
    return nullptr;
}

CXYString<wchar_t> CXMLNoeudMosa::csGetValeurAttribut(const char* pszNom) {
    return sLarge(pszGetValeurAttribut(pszNom));
}

bool CXMLNoeudMosa::vbSetAttribut(const char* pszNom, const char* pszValeur) {
    if (!pszNom || !*pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return false;
    // An existing attribute of that name has its value replaced; otherwise one is added. A null
    // value leaves the attribute present without content.
    return xmlSetProp(m_pNoeud, BAD_CAST pszNom, BAD_CAST pszValeur) != nullptr;
}

bool CXMLNoeudMosa::vbSetAttributW(const char* pszNom, const wchar_t* pszValeur) {
    // An empty value is passed on as null, whereas vbSetAttributExW passes its converted text even
    // when that is empty.
    if (!pszValeur || !*pszValeur) return vbSetAttribut(pszNom, nullptr);
    return vbSetAttribut(pszNom, sUTF8(pszValeur).c_str());
}

bool CXMLNoeudMosa::vbSetAttributExW(const wchar_t* pszNom, const wchar_t* pszValeur) {
    if (!pszNom) return false;
    return vbSetAttribut(sUTF8(pszNom).c_str(), sUTF8(pszValeur).c_str());
}

bool CXMLNoeudMosa::vbSupprimeAttribut(const char* pszNom) {
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return false;
    xmlAttrPtr a = xmlHasProp(m_pNoeud, BAD_CAST pszNom);
    if (!a || a->type != XML_ATTRIBUTE_NODE) return false;
    // xmlRemoveProp unlinks and frees the attribute, so a pointer to its value obtained earlier is
    // no longer valid.
    return xmlRemoveProp(a) == 0;
}

char* CXMLNoeudMosa::pszGetValeurAttributNS(const char* pszNom, const char* pszURI) {
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    // The library allocates this result, so the caller must free it with xmlFree, unlike the
    // borrowed pointers of pszGetValeurAttribut and vpszGetValeurAttributNS. Default values from
    // the document type are included.
    return reinterpret_cast<char*>(xmlGetNsProp(m_pNoeud, BAD_CAST pszNom, BAD_CAST pszURI));
}

// Attribute objects: the attribute's own object (one more reference), or null.
IAttributXML* CXMLNoeudMosa::piGetAttribut(int i) {
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || i < 0) return nullptr;
    xmlAttrPtr p = m_pNoeud->properties;
    while (p && i-- > 0) p = p->next;
    return p ? CXMLAttributMosa::s_piGetInterface(this, p) : nullptr;
}
IAttributXML* CXMLNoeudMosa::vpiGetAttribut(const wchar_t* pszNom) {
    if (!pszNom) return nullptr;
    return vpiGetAttributUTF8(sUTF8(pszNom).c_str());
}
IAttributXML* CXMLNoeudMosa::vpiGetAttributNS(const char* pszNom, const char* pszURI) {
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    xmlAttrPtr p = xmlHasNsProp(m_pNoeud, BAD_CAST pszNom, BAD_CAST pszURI);
    return p && p->type == XML_ATTRIBUTE_NODE ? CXMLAttributMosa::s_piGetInterface(this, p) : nullptr;
}
// ---- Reads without objects ----

const char* CXMLNoeudMosa::vpszGetPrefixe() {
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || !m_pNoeud->ns) return nullptr;
    return reinterpret_cast<const char*>(m_pNoeud->ns->prefix);
}

const char* CXMLNoeudMosa::vpszGetNomAttribut(int i, const char** ppszPrefixe) {
    if (ppszPrefixe) *ppszPrefixe = nullptr;
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || i < 0) return nullptr;
    xmlAttrPtr p = m_pNoeud->properties;
    while (p && i-- > 0) p = p->next;
    // Null means that the position is past the last attribute, which is how a caller walking the
    // positions from 0 knows where to stop.
    if (!p) return nullptr;
    if (ppszPrefixe && p->ns) *ppszPrefixe = reinterpret_cast<const char*>(p->ns->prefix);
    // A name is never null in a parsed tree; an attribute without one still
    // counts as an attribute (the walk goes on past it).
    return p->name ? reinterpret_cast<const char*>(p->name) : "";
}

const char* CXMLNoeudMosa::vpszGetValeurAttributNS(const char* pszNom, const char* pszURI) {
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    xmlAttrPtr p = xmlHasNsProp(m_pNoeud, BAD_CAST pszNom, BAD_CAST pszURI);
    if (!p || p->type != XML_ATTRIBUTE_NODE) return nullptr;
    xmlNodePtr c = p->children;
    // Null is kept for a missing attribute; one that is present without text gives an empty
    // string. Only the first child is read, so no memory is allocated.
    return c && bEstTexte(c) && c->content ? reinterpret_cast<const char*>(c->content) : "";
}

const char* CXMLNoeudMosa::vpszGetTextePremierFils() {
    if (!m_pNoeud) return nullptr;
    // Takes the first child of any handled kind, then answers only if it is text: <a><b/>x</a>
    // gives null, while in <a><!--c-->x</a> the comment is passed over and "x" is found.
    xmlNodePtr c = _pstGetFilsFiltre(0, -1);
    return bEstTexte(c) ? reinterpret_cast<const char*>(c->content) : nullptr;
}

const void* CXMLNoeudMosa::vpGetFilsElement(const void* pPrecedent, const char** ppszPrefixe, const char** ppszNom,
                                            const char** ppszTexte, INoeudXML** ppiFils) {
    if (ppszPrefixe) *ppszPrefixe = nullptr;
    if (ppszNom) *ppszNom = nullptr;
    if (ppszTexte) *ppszTexte = nullptr;
    if (ppiFils) *ppiFils = nullptr;
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    // The answered address serves as pPrecedent of the next call, and null starts at the first
    // child. Its next pointer is read, so that child must still be in the list: a caller that
    // removes children has to fetch the following one first.
    xmlNodePtr c = pPrecedent ? static_cast<xmlNodePtr>(const_cast<void*>(pPrecedent))->next : m_pNoeud->children;
    while (c && c->type != XML_ELEMENT_NODE) c = c->next;
    if (!c) return nullptr;
    // The child's object comes with a reference that the caller must release. Without ppiFils no
    // object is made, so a read-only walk allocates nothing.
    if (ppiFils) *ppiFils = s_piGetInterface(this, c, 0);
    if (ppszPrefixe && c->ns) *ppszPrefixe = reinterpret_cast<const char*>(c->ns->prefix);
    if (ppszNom) *ppszNom = c->name ? reinterpret_cast<const char*>(c->name) : "";
    if (ppszTexte) {
        // As vpszGetTextePremierFils of the child's object.
        xmlNodePtr t = c->children;
        while (t && !s_eType(t)) t = t->next;
        *ppszTexte = bEstTexte(t) ? reinterpret_cast<const char*>(t->content) : nullptr;
    }
    return c;
}

INoeudXML* CXMLNoeudMosa::vpiGetFilsParJeton(const void* pJeton) {
    // The handle is one of the children's addresses only while that child
    // is in the list: it is compared with them, never followed.
    if (pJeton && m_pNoeud && m_pNoeud->type == XML_ELEMENT_NODE) {
        for (xmlNodePtr c = m_pNoeud->children; c; c = c->next)
            if (c == pJeton) return c->type == XML_ELEMENT_NODE ? s_piGetInterface(this, c, 0) : new CXMLNoeudMosa();
    }
    // A handle that is no longer among the children gives an empty object rather than null.
    return new CXMLNoeudMosa();
}

IAttributXML* CXMLNoeudMosa::vpiGetAttributUTF8(const char* pszNom) {
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    xmlAttrPtr p = xmlHasProp(m_pNoeud, BAD_CAST pszNom);
    return p && p->type == XML_ATTRIBUTE_NODE ? CXMLAttributMosa::s_piGetInterface(this, p) : nullptr;
}

// ---- Navigation ----

xmlNodePtr CXMLNoeudMosa::_pstGetFilsFiltre(int i, int nTypes) {
    if (!m_pNoeud || i < 0) return nullptr;
    for (xmlNodePtr c = m_pNoeud->children; c; c = c->next) {
        const int e = s_eType(c);
        // The index goes down only on a child whose kind matches, because the tests before it stop
        // the evaluation. With children text, element, text, index 1 among texts gives the third
        // child.
        if (e && (e & nTypes) && i-- == 0) return c;
    }
    return nullptr;
}

INoeudXML* CXMLNoeudMosa::piGetFils(int i) { return _piNoeud(_pstGetFilsFiltre(i, -1)); }
INoeudXML* CXMLNoeudMosa::piGetFilsAvecFiltre(int i, int nTypes) { return _piNoeud(_pstGetFilsFiltre(i, nTypes)); }

xmlNodePtr CXMLNoeudMosa::_pstGetFilsParNom(const char* pszNom, int i) {
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || i < 0) return nullptr;
    xmlChar* pszPrefixe = nullptr;
    // The split answers null for a name without colon. "p:item" with p in scope matches elements
    // called item that use that very declaration. With p undeclared, or without a prefix, the
    // whole name is compared as written and the child's namespace is not looked at.
    xmlChar* pszLocal = xmlSplitQName2(BAD_CAST pszNom, &pszPrefixe);
    xmlNsPtr pNs = pszLocal ? xmlSearchNs(m_pNoeud->doc, m_pNoeud, pszPrefixe) : nullptr;
    xmlNodePtr pTrouve = nullptr;
    for (xmlNodePtr c = m_pNoeud->children; c && !pTrouve; c = c->next) {
        const bool bEgal = pNs ? (xmlStrEqual(c->name, pszLocal) && c->type == XML_ELEMENT_NODE && c->ns == pNs)
                               : xmlStrEqual(c->name, BAD_CAST pszNom);
        if (bEgal && i-- == 0) pTrouve = c;
    }
    // Both parts were allocated by the split and are null when there was no prefix, which xmlFree
    // accepts.
    xmlFree(pszLocal);
    xmlFree(pszPrefixe);
    return pTrouve;
}

INoeudXML* CXMLNoeudMosa::piGetFilsParNom(const char* pszNom, int i) { return _piNoeud(_pstGetFilsParNom(pszNom, i)); }

INoeudXML* CXMLNoeudMosa::piGetFilsParNomW(const wchar_t* pszNom, int i) {
    return pszNom ? piGetFilsParNom(sUTF8(pszNom).c_str(), i) : nullptr;
}

INoeudXML* CXMLNoeudMosa::vpiGetFilsParNomComplet(const char* pszNom, const char* pszURI) {
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return nullptr;
    // The URI is turned into the declaration in scope at this node, and children are compared with
    // it by address. A child that declares the same URI itself therefore does not match.
    xmlNsPtr pNs = xmlSearchNsByHref(m_pNoeud->doc, m_pNoeud, BAD_CAST(pszURI ? pszURI : ""));
    if (!pNs) return nullptr;
    for (xmlNodePtr c = m_pNoeud->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && c->ns == pNs && xmlStrEqual(c->name, BAD_CAST pszNom)) return _piNoeud(c);
    return nullptr;
}

INoeudXML* CXMLNoeudMosa::piGetFilsParNom_EgalSoupleW(const wchar_t* pszNom) {
    if (!pszNom || !m_pNoeud) return nullptr;
    const int nNom = static_cast<int>(wcslen(pszNom));
    for (xmlNodePtr c = m_pNoeud->children; c; c = c->next) {
        CXYString<wchar_t> s = sLarge(reinterpret_cast<const char*>(c->name));
        if (CXYString<wchar_t>::s_nCompareSouple(s.pszGet(), s.nGetLength(), pszNom, nNom,
                                                 static_cast<CXYString<wchar_t>::EOptionComparaison>(0)) == 0)
            return _piNoeud(c);
    }
    return nullptr;
}

INoeudXML* CXMLNoeudMosa::piGetFilsDernier() {
    if (!m_pNoeud || !m_pNoeud->last) return nullptr;
    // The last child may be of an unhandled kind, such as a comment. The answer is then an empty
    // object, while null means that there is no child at all.
    return s_piGetInterface(this, m_pNoeud->last, 0);
}

INoeudXML* CXMLNoeudMosa::piGetParent() {
    // The parent of a root element is the document, which is not a handled kind, so a root answers
    // null.
    if (!m_pNoeud || !s_bTypeGere(m_pNoeud->parent)) return nullptr;
    return _piNoeud(m_pNoeud->parent);
}

namespace {
bool bFrereRetenu(xmlNodePtr p, int nTypes, const std::string& sNom, bool bNom) {
    const int e = CXMLNoeudMosa::s_eType(p);
    if (!e || !(e & nTypes)) return false;
    // The name is compared as stored in the node, without prefix or namespace. An empty filter is
    // turned into bNom false by the callers and lets every name through.
    return !bNom || xmlStrEqual(p->name, BAD_CAST sNom.c_str());
}
}  // namespace

INoeudXML* CXMLNoeudMosa::piGetFrereSuivant(int nTypes, const wchar_t* pszNom) {
    if (!m_pNoeud) return nullptr;
    const bool bNom = pszNom && *pszNom;
    const std::string sNom = sUTF8(pszNom);
    for (xmlNodePtr p = m_pNoeud->next; p; p = p->next)
        if (bFrereRetenu(p, nTypes, sNom, bNom)) {
            // The sibling gets this object's own origin or document. Using this object as the
            // origin would make a walk along a long list build a chain of references as long as
            // the list, so that is done only when there is neither.
            if (m_piOrigine) return s_piGetInterface(static_cast<CXMLNoeudMosa*>(m_piOrigine), p, 0);
            if (m_piDocument) return s_piGetInterface(static_cast<CXMLDocumentMosa*>(m_piDocument), p);
            return s_piGetInterface(this, p, 0);
        }
    return nullptr;
}

INoeudXML* CXMLNoeudMosa::piGetFrerePrecedent(int nTypes, const wchar_t* pszNom) {
    if (!m_pNoeud) return nullptr;
    const bool bNom = pszNom && *pszNom;
    const std::string sNom = sUTF8(pszNom);
    for (xmlNodePtr p = m_pNoeud->prev; p; p = p->prev)
        if (bFrereRetenu(p, nTypes, sNom, bNom)) {
            if (m_piOrigine) return s_piGetInterface(static_cast<CXMLNoeudMosa*>(m_piOrigine), p, 0);
            if (m_piDocument) return s_piGetInterface(static_cast<CXMLDocumentMosa*>(m_piDocument), p);
            return s_piGetInterface(this, p, 0);
        }
    return nullptr;
}

bool CXMLNoeudMosa::vbMoveToNext(int nTypes, int bSupprime) {
    if (!m_pNoeud) return false;
    // The next node is found before anything is deleted, since the deletion below destroys the
    // pointers that lead to it.
    xmlNodePtr pSuivant = m_pNoeud->next;
    while (pSuivant && !bFrereRetenu(pSuivant, nTypes, std::string(), false)) pSuivant = pSuivant->next;
    if (bSupprime) {
        xmlNodePtr p = m_pNoeud;
        // The link is cut at both ends before the free, so the deletion does not pass this object
        // to the released state and _FixeNoeud has no former node to let go of.
        p->_private = nullptr;
        m_pNoeud = nullptr;
        xmlUnlinkNode(p);
        xmlFreeNode(p);
    }
    if (pSuivant)
        _FixeNoeud(pSuivant);
    else
        _LibereNoeud();
    // The object itself moves along instead of a new one being made. An object that stood for the
    // next node has lost it to this one. At the end of the list this object is empty but normal,
    // not released, and the answer is false.
    m_nEtat = eETAT_NORMAL;
    return pSuivant != nullptr;
}

// ---- Adding and removing ----

bool CXMLNoeudMosa::_bAjouteNouveauFils(const char* pszNom, const char* pszTexte, xmlNodePtr pAvant,
                                        INoeudXML** ppiFils) {
    if (ppiFils) *ppiFils = nullptr;
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return false;
    xmlChar* pszPrefixe = nullptr;
    xmlChar* pszLocal = xmlSplitQName2(BAD_CAST pszNom, &pszPrefixe);
    xmlNsPtr pNs = pszLocal ? xmlSearchNs(m_pNoeud->doc, m_pNoeud, pszPrefixe) : nullptr;
    // With "p:item" and p in scope, the element is called item and uses that declaration. If p is
    // declared nowhere, it keeps the whole name "p:item" and no namespace. A name without prefix
    // gets no namespace here, even where a default one is in scope.
    xmlNodePtr p = xmlNewDocNode(m_pNoeud->doc, pNs, pNs ? pszLocal : BAD_CAST pszNom, nullptr);
    xmlFree(pszLocal);
    xmlFree(pszPrefixe);
    if (!p) return false;
    // A null text adds no child, while an empty one adds an empty text node.
    if (pszTexte)
        if (xmlNodePtr t = xmlNewDocText(m_pNoeud->doc, BAD_CAST pszTexte)) LieNoeud(p, t, nullptr);
    LieNoeud(m_pNoeud, p, pAvant);
    if (ppiFils) *ppiFils = _piNoeud(p);
    return true;
}

bool CXMLNoeudMosa::vbAjouteFilsUTF8(const char* pszNom, const char* pszTexte, INoeudXML** ppiFils) {
    return _bAjouteNouveauFils(pszNom, pszTexte, nullptr, ppiFils);
}

bool CXMLNoeudMosa::vbAjouteFils(const char* pszNom, const wchar_t* pszTexte, INoeudXML** ppiFils) {
    if (!pszTexte) return _bAjouteNouveauFils(pszNom, nullptr, nullptr, ppiFils);
    return _bAjouteNouveauFils(pszNom, sUTF8(pszTexte).c_str(), nullptr, ppiFils);
}

bool CXMLNoeudMosa::vbNoeudAjouteFils(const char* pszNom, INoeudXML** ppiFils) {
    return _bAjouteNouveauFils(pszNom, nullptr, nullptr, ppiFils);
}

bool CXMLNoeudMosa::vbAjouteFilsW(const wchar_t* pszNom, const wchar_t* pszTexte, INoeudXML** ppiFils) {
    if (ppiFils) *ppiFils = nullptr;
    if (!pszNom) return false;
    CXYString<char> sNom;
    kvxml::NormaliseNomBaliseXML(pszNom, &sNom, kvxml::eNORMALISE_NOM_QUALIFIE);
    return vbAjouteFils(sNom.pszGet(), pszTexte, ppiFils);
}

bool CXMLNoeudMosa::vbInsereFils(const char* pszNom, const wchar_t* pszTexte, int nPosition, INoeudXML** ppiFils) {
    if (ppiFils) *ppiFils = nullptr;
    if (!pszNom || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || nPosition < 0) return false;
    xmlNodePtr pAvant = m_pNoeud->children;
    // The position counts every child, comments included, unlike the index of piGetFils. With
    // three children, position 3 leaves pAvant null and appends, and position 4 is refused.
    for (int i = 0; i < nPosition; ++i) {
        if (!pAvant) return false;
        pAvant = pAvant->next;
    }
    if (!pszTexte) return _bAjouteNouveauFils(pszNom, nullptr, pAvant, ppiFils);
    return _bAjouteNouveauFils(pszNom, sUTF8(pszTexte).c_str(), pAvant, ppiFils);
}

bool CXMLNoeudMosa::vbAjouteFilsEx(INoeudXML* piNoeud, int bDeplace, INoeudXML** ppiFils) {
    if (ppiFils) *ppiFils = nullptr;
    if (!piNoeud || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return false;
    xmlNodePtr pAutre = static_cast<CXMLNoeudMosa*>(piNoeud)->m_pNoeud;
    if (!pAutre) return false;
    xmlNodePtr p = pAutre;
    if (!bDeplace) {
        // The copy is made for this node's document, so DeplaceNoeud has nothing to adopt. A copy
        // may go under the very node it was taken from, whereas moving a node there is refused.
        p = xmlDocCopyNode(pAutre, m_pNoeud->doc, 1);
        if (!p) return false;
    }
    xmlNodePtr pLie = DeplaceNoeud(p, m_pNoeud, nullptr);
    if (!pLie) {
        // Only the copy belongs to this call. A node that was to be moved still belongs to the
        // object passed in, so it must not be freed here.
        if (!bDeplace) xmlFreeNode(p);
        return false;
    }
    if (ppiFils) *ppiFils = _piNoeud(pLie);
    return true;
}

bool CXMLNoeudMosa::vbAjouteFils(INoeudXML* piNoeud, INoeudXML** ppiFils) { return vbAjouteFilsEx(piNoeud, 0, ppiFils); }

bool CXMLNoeudMosa::vbInsereFrere(INoeudXML* piNoeud, int bDeplace, INoeudXML** ppiNoeud) {
    if (ppiNoeud) *ppiNoeud = nullptr;
    // The new node goes in just before this one, so this one needs a parent. A detached node has
    // no siblings, and linking would have nowhere to go.
    if (!piNoeud || !m_pNoeud || !m_pNoeud->parent) return false;
    xmlNodePtr pAutre = static_cast<CXMLNoeudMosa*>(piNoeud)->m_pNoeud;
    if (!pAutre || pAutre == m_pNoeud) return false;
    xmlNodePtr p = pAutre;
    if (!bDeplace) {
        p = xmlDocCopyNode(pAutre, m_pNoeud->doc, 1);
        if (!p) return false;
    }
    xmlNodePtr pLie = DeplaceNoeud(p, m_pNoeud->parent, m_pNoeud);
    if (!pLie) {
        if (!bDeplace) xmlFreeNode(p);
        return false;
    }
    if (ppiNoeud) *ppiNoeud = s_piGetInterface(this, pLie, 0);
    return true;
}

bool CXMLNoeudMosa::vbSupprimeFilsParNom(const char* pszNom, int i) {
    xmlNodePtr p = _pstGetFilsParNom(pszNom, i);
    if (!p) return false;
    // The node is unlinked before it is freed, since xmlFreeNode does not repair the pointers of
    // its parent and siblings. Objects standing for nodes of the subtree pass to the released
    // state.
    xmlUnlinkNode(p);
    xmlFreeNode(p);
    return true;
}

bool CXMLNoeudMosa::vbSupprimeFils(int i) {
    xmlNodePtr p = _pstGetFilsFiltre(i, -1);
    if (!p) return false;
    xmlUnlinkNode(p);
    xmlFreeNode(p);
    return true;
}

bool CXMLNoeudMosa::vbSupprime() {
    if (!m_pNoeud) return false;
    xmlNodePtr p = m_pNoeud;
    xmlUnlinkNode(p);
    xmlFreeNode(p);  // the hook passes this object to state 2
    return true;
}

void CXMLNoeudMosa::vDetacheNoeud() {
    // Without parent the node now belongs to this object, which frees it when it lets go unless it
    // has been linked again. The document still knows nothing of it; s_OnDocumentLibere covers the
    // case where the document goes first.
    if (m_pNoeud) xmlUnlinkNode(m_pNoeud);
}

const char* CXMLNoeudMosa::vpszGetCommentaire(int i) {
    if (!m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE || i < 0) return nullptr;
    for (xmlNodePtr c = m_pNoeud->children; c; c = c->next)
        if (c->type == XML_COMMENT_NODE && i-- == 0) return reinterpret_cast<const char*>(c->content);
    return nullptr;
}

bool CXMLNoeudMosa::vbAjouteCommentaire(const char* pszTexte) {
    if (!pszTexte || !m_pNoeud || m_pNoeud->type != XML_ELEMENT_NODE) return false;
    xmlNodePtr c = xmlNewDocComment(m_pNoeud->doc, BAD_CAST pszTexte);
    if (!c) return false;
    // Comments get no node object, so success is all that is reported; vpszGetCommentaire reads
    // them back by position.
    LieNoeud(m_pNoeud, c, nullptr);
    return true;
}

bool CXMLNoeudMosa::vbAjouteCommentaire(const wchar_t* pszTexte) {
    return pszTexte && vbAjouteCommentaire(sUTF8(pszTexte).c_str());
}

INoeudXML* CXMLNoeudMosa::vpiClone(IDocumentXML* piDocument, CXError* pclErreur) {
    if (!m_pNoeud) {
        Erreur(pclErreur, kXML_ERR_SANS_NOEUD);
        return nullptr;
    }
    if (!piDocument) return nullptr;
    auto* pclDocument = static_cast<CXMLDocumentMosa*>(piDocument);
    xmlDocPtr pDoc = pclDocument->pstGetStructureXML(pclErreur);
    if (!pDoc) return nullptr;
    // The copy is made for the target document straight away, so that linking it there later needs
    // no adoption.
    xmlNodePtr p = xmlDocCopyNode(m_pNoeud, pDoc, 1);
    if (!p) {
        if (pclErreur) pclErreur->SetErrorNoMemory();
        return nullptr;
    }
    // The copy has no parent: its object owns it until it is linked somewhere.
    return s_piGetInterface(pclDocument, p);
}

// ---- Source text ----

bool CXMLNoeudMosa::_bGetSourceXML(CKLBIN& clResultat) {
    clResultat = CKLBIN();
    if (!m_pNoeud) return true;
    std::string s;
    if (m_pNoeud->type == XML_TEXT_NODE) {
        // The text is taken as stored, without escaping, and then trimmed as an element's text is.
        s = m_pNoeud->content ? reinterpret_cast<const char*>(m_pNoeud->content) : "";
        __s_bRogneTexte(s);
    } else if (m_pNoeud->type == XML_CDATA_SECTION_NODE) {
        s = "<![CDATA[";
        if (m_pNoeud->content) s += reinterpret_cast<const char*>(m_pNoeud->content);
        s += "]]>";
    } else {
        // The copy is made the root of the node's document (or of a new one),
        // the document written without declaration, the root put back.
        xmlDocPtr pDoc = m_pNoeud->doc;
        xmlDocPtr pNouveau = nullptr;
        if (!pDoc) pDoc = pNouveau = xmlNewDoc(BAD_CAST "1.0");
        if (!pDoc) return false;
        xmlNodePtr pCopie = xmlDocCopyNode(m_pNoeud, pDoc, 1);
        xmlNodePtr pAncienne = nullptr;
        // While the copy is the root, the document is not in its normal state, so nothing else may
        // read or change it until the old root is back. Copying the node first keeps it at its
        // place in the tree, with its object still linked.
        if (pCopie) pAncienne = xmlDocSetRootElement(pDoc, pCopie);
        xmlBufferPtr pBuf = xmlBufferCreate();
        if (pBuf) {
            xmlSaveCtxtPtr ctxt = xmlSaveToBuffer(pBuf, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_AS_XML);
            if (ctxt) {
                xmlSaveDoc(ctxt, pDoc);
                // Closing flushes what is still pending into the buffer, so it must come before
                // the buffer is read.
                xmlSaveClose(ctxt);
            }
            s.assign(reinterpret_cast<const char*>(xmlBufferContent(pBuf)), static_cast<size_t>(xmlBufferLength(pBuf)));
            xmlBufferFree(pBuf);
        }
        if (pCopie) {
            // The copy has to be out of the document before it is freed. Putting the old root back
            // takes it out; a document that had no root needs the explicit unlink.
            if (pAncienne)
                xmlDocSetRootElement(pDoc, pAncienne);
            else
                xmlUnlinkNode(pCopie);
            xmlFreeNode(pCopie);
        }
        // The temporary document goes last, as the copy belongs to it and may use its strings.
        if (pNouveau) xmlFreeDoc(pNouveau);
        // No line end after the last top-level node.
        if (!s.empty() && s.back() == '\n') s.pop_back();
    }
    // An empty result stays the fresh empty buffer set at the start, so a node without output
    // still answers true.
    if (!s.empty()) clResultat = CKLBIN(reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    return true;
}

CXYString<wchar_t> CXMLNoeudMosa::csGetSourceXML() {
    CKLBIN cl;
    _bGetSourceXML(cl);
    return sLarge(reinterpret_cast<const char*>(cl.pGetData()), cl.nGetSize());
}

CXYString<wchar_t> CXMLNoeudMosa::GetSourceXML(CXError* pclErreur) {
    // A released node is an error, while a temporary one gives an empty text silently, as in
    // GetTexte.
    if (m_nEtat == eETAT_LIBERE) {
        Erreur(pclErreur, kXML_ERR_NOEUD_LIBERE);
        return {};
    }
    if (m_nEtat == eETAT_TEMPORAIRE) return {};
    return csGetSourceXML();
}

void CXMLNoeudMosa::vGetSourceXML(CKLBIN* pclTampon) {
    if (!pclTampon) return;
    *pclTampon = CKLBIN();
    if (!m_pNoeud) return;
    // Text and CDATA nodes are handed over as stored: no trimming and no CDATA markers, unlike
    // _bGetSourceXML, which is used here for elements only.
    if (bEstTexte(m_pNoeud)) {
        if (m_pNoeud->content && *m_pNoeud->content)
            *pclTampon = CKLBIN(m_pNoeud->content, xmlStrlen(m_pNoeud->content));
        return;
    }
    _bGetSourceXML(*pclTampon);
}
