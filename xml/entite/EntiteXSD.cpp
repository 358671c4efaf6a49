/*
 * Gives typed access to the elements and attributes of an XML tree through counted entities, each
 * keeping a reference on the node or attribute it stands for. The factories read a particle's
 * occurrence bounds to choose between an entity for one occurrence and one that reaches repeated
 * siblings. Lookups wrap the child or attribute they find in a new entity, which the caller must
 * release. Copies are first tested for compatibility, on particles and then on types, before any
 * content is assigned. New occurrences are filled through that same copy path, and refusals are
 * reported through an optional error object.
 */
#include "xml/entite/EntiteXSD.h"

#include <string>

#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ErreursEntiteXSD.h"
#include "xml/entite/detail/TexteEntite.h"
#include "xml/schema/GestionContenuXSD.h"
#include "xml/typesxsd/ValideurContrainteXSD.h"

// Its address goes with each error code passed to SetUserError below.
extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// Counted schema objects released at the end of a scope.
template <class I>
struct Garde {
    I* pi;
    // Takes over a reference the caller already holds and adds none. Only pointers obtained with a
    // reference belong here: a borrowed one would be released once too often. Null is accepted.
    explicit Garde(I* p) : pi(p) {}
    ~Garde() {
        if (pi) pi->ReleaseRef();
    }
    // A copy would release the same single reference a second time.
    Garde(const Garde&) = delete;
    Garde& operator=(const Garde&) = delete;
};

// "{uri}:name" when the element has a namespace URI, else the name.
std::string sNomQualifie(const IEntiteXSD* pi) {
    // A null entity gives an empty string, and an empty URI counts as no namespace. With URI
    // "urn:a" and name "b" the result is "{urn:a}:b".
    const char* pszNom = pi ? pi->vpszGetNom() : nullptr;
    const char* pszURI = pi ? pi->vpszGetURI() : nullptr;
    std::string s = pszNom ? pszNom : "";
    if (pszURI && *pszURI) s = "{" + std::string(pszURI) + "}:" + s;
    return s;
}

void ErreurIncompatible(CXError* pclErreur, const std::string& sSource, const std::string& sCible) {
    // The error object is optional: without it the caller's false is the only sign of refusal. The
    // widened temporaries live until the end of the call, so both c_str() pointers stay valid
    // during it.
    if (pclErreur)
        pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_INCOMPATIBLE, Large(sSource).c_str(), Large(sCible).c_str());
}

}  // namespace

// ---- Creation ----

CEntiteXSDBase::CEntiteXSDBase(CXMLNoeudMosa* pclNoeud) : m_pclNoeud(pclNoeud) {
    // The entity needs a reference of its own because the factories release theirs right after
    // construction. A null node is allowed, so the methods test for it before use.
    if (m_pclNoeud) m_pclNoeud->vAddRef();
}

CEntiteXSDBase::~CEntiteXSDBase() {
    if (m_pclNoeud) m_pclNoeud->vRelease();
}

void CEntiteXSDBase::vRelease() {
    // The decrement and the test use one atomic result, so only one of several concurrent releases
    // can see zero. The virtual destructor makes the deletion run through the derived class.
    if (--m_nRef == 0) delete this;
}

IEntiteXSD* CEntiteXSDBase::s_piAlloueEntite(CXMLNoeudMosa* pclNoeud, int bSimpleSeul) {
    if (!pclNoeud) return nullptr;
    int nMin = 0, nMax = 1;
    CGestionContenuXSD::s_DetermineBornesParticule(pclNoeud->piGetParticule(), &nMin, &nMax);
    // An upper bound of 1 gives a simple entity and 5 gives an array accessor, unless bSimpleSeul
    // is set.
    if (nMax > 1 && !bSimpleSeul) return new CEntiteXSDTableau(pclNoeud);
    return new CEntiteXSDSimple(pclNoeud);
}

IEntiteXSD* CEntiteXSDBase::s_piAlloueEntite(IParticuleXSD* piParticule) {
    int nMin = 0, nMax = 1;
    CGestionContenuXSD::s_DetermineBornesParticule(piParticule, &nMin, &nMax);
    auto* pclNoeud = new CXMLNoeudMosa(piParticule);
    // The casts are needed because the two branches have unrelated pointer types, for which the
    // conditional operator finds no common type by itself.
    IEntiteXSD* pi = nMax < 2 ? static_cast<IEntiteXSD*>(new CEntiteXSDSimple(pclNoeud))
                              : static_cast<IEntiteXSD*>(new CEntiteXSDTableau(pclNoeud));
    // The entity now holds its own reference, so the one from creation is dropped and the node
    // lives exactly as long as its users.
    pclNoeud->vRelease();
    return pi;
}

// ---- Values ----

bool CEntiteXSDBase::vbGetValeurFormate(CAny* pclValeur, int bUtiliseUnique, CXError* pclErreur) {
    if (!m_pclNoeud) return false;
    IParticuleXSD* piParticule = m_pclNoeud->piGetParticule();
    // Applies to an element whose own type is not simple but which its particle treats as
    // equivalent to one: the value is then read from its single child. When there is no such
    // child, control falls through to the element itself.
    if (bUtiliseUnique && piParticule && !CGestionContenuXSD::s_bEstTypeSimple(piParticule) &&
        piParticule->bEstEquivalentTypeSimple(0)) {
        if (CXMLNoeudMosa* pclFils = m_pclNoeud->pclGetSousNoeudSiUnique(false)) {
            // The result is kept in a local so that the child can be released before returning.
            const bool b = pclFils->bGetValeurFormate(pclValeur, true, pclErreur);
            pclFils->vRelease();
            return b;
        }
    }
    return m_pclNoeud->bGetValeurFormate(pclValeur, true, pclErreur);
}

bool CEntiteXSDBase::vbSetValeurFormate(const CAny* pclValeur, CXError* pclErreur) {
    // A null node gives false without setting an error, since the call is never reached.
    return m_pclNoeud && m_pclNoeud->bSetValeurFormate(pclValeur, true, pclErreur);
}

const char* CEntiteXSDBase::pszGetValeurNonFormate() const {
    // An element's text is its text child: the element node itself holds none.
    return m_pclNoeud ? m_pclNoeud->pszGetContenuDirectOuFils() : nullptr;
}

const char* CEntiteXSDBase::vpszGetNom() const { return m_pclNoeud ? m_pclNoeud->pszGetNom() : nullptr; }
const char* CEntiteXSDBase::vpszGetURI() const { return m_pclNoeud ? m_pclNoeud->pszGetURI() : nullptr; }

bool CEntiteXSDBase::vbExiste() const { return m_pclNoeud && m_pclNoeud->GetExiste(); }

void CEntiteXSDBase::vSetExiste() {
    if (m_pclNoeud) m_pclNoeud->ValideCreationAutomatique();
}

void CEntiteXSDBase::vRAZ() {
    if (m_pclNoeud) m_pclNoeud->RAZ();
}

void CEntiteXSDBase::vSetAttribut(const wchar_t* pszNom, const wchar_t* pszValeur) {
    if (m_pclNoeud) m_pclNoeud->vbSetAttributExW(pszNom, pszValeur);
}

ITypeXSD* CEntiteXSDBase::vpiGetTypeAssocie() const {
    // The type comes back with a reference, which is why callers in this code put it straight into
    // a Garde.
    return m_pclNoeud ? CValideurContrainteXSD::s_piGetTypeAssocie(m_pclNoeud->piGetParticule()) : nullptr;
}

bool CEntiteXSDBase::vbPossedeAttribut() const { return m_pclNoeud && m_pclNoeud->bPossedeAttribut(); }

bool CEntiteXSDBase::vbPossedeSousEntite() const { return m_pclNoeud && m_pclNoeud->bPossedeFilsNonTexte(); }

bool CEntiteXSDBase::vbSetInnerXML(const wchar_t* pszTexte, CXError* pclErreur) {
    // Null text is replaced by empty text, so the node is never handed a null pointer.
    return m_pclNoeud && m_pclNoeud->bSetInnerXML(pszTexte ? pszTexte : L"", pclErreur);
}

CXYString<wchar_t> CEntiteXSDBase::vczGetInnerXML(CXError* pclErreur) {
    return m_pclNoeud ? m_pclNoeud->czGetInnerXML(pclErreur) : CXYString<wchar_t>();
}

// ---- Children ----

IEntiteXSD* CEntiteXSDBase::vpiGetSousEntite(const wchar_t* pszNom, int bSansCreation, int bSilencieux,
                                             CXError* pclErreur) {
    // A null node or name ends here without an error, even when bSilencieux is 0.
    if (!m_pclNoeud || !pszNom) return nullptr;
    CXMLNoeudMosa* pclFils = nullptr;
    // In an array of the SOAP 1.1 encoding, items may bear any name: a name
    // no item has reaches the first item.
    Garde<ITypeXSD> type(vpiGetTypeAssocie());
    if (type.pi && type.pi->eGetType() == eXSD_TYPE_COMPLEXE &&
        type.pi->vbIsDerivedFrom("Array", "http://schemas.xmlsoap.org/soap/encoding/")) {
        // This first search must not create anything: a child created under the unknown name would
        // hide the first item. With items "item", "item" and the name "x", the search fails and
        // the entity for the first "item" is returned.
        pclFils = m_pclNoeud->pclGetFilsParNom(pszNom, true);
        if (!pclFils) {
            IEntiteXSD* piPremier = vpiGetSousEntite(0u);
            if (piPremier) return piPremier;
        }
        // Reached only when the array has no child element at all, so creating one is the last
        // resort.
        if (!pclFils && !bSansCreation) pclFils = m_pclNoeud->pclGetFilsParNom(pszNom, false);
    } else {
        pclFils = m_pclNoeud->pclGetFilsParNom(pszNom, bSansCreation != 0);
    }
    if (pclFils) {
        // Passing 0 lets a repeated child come back as an array accessor. The entity takes its own
        // reference, so the one from the search is released next.
        IEntiteXSD* pi = s_piAlloueEntite(pclFils, 0);
        pclFils->vRelease();
        return pi;
    }
    if (bSilencieux) return nullptr;
    const std::string sNom = Utf8(pszNom);
    // A name that the schema knows but the document lacks is an ordinary absence and gives null
    // with no error. The error is kept for undeclared names and for a creation that was allowed
    // but gave nothing.
    if (bSansCreation &&
        CValideurContrainteXSD::s_bExisteSousValideurContrainte(m_pclNoeud->piGetParticule(), sNom.c_str(), nullptr))
        return nullptr;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_MEMBRE, pszNom);
    return nullptr;
}

IEntiteXSD* CEntiteXSDBase::vpiGetSousEntite(unsigned nIndice) {
    if (!m_pclNoeud) return nullptr;
    // Counts child elements only, while i runs over children of every kind. For the children text,
    // a, text, b and nIndice 1, a is element 0 and b, found at i = 3, is element 1 and is
    // returned.
    unsigned nElement = 0;
    for (int i = 0;; ++i) {
        CXMLNoeudMosa* pclFils = m_pclNoeud->pclGetFils(i);
        // The loop has no bound of its own: a null child marks the end of the list and means the
        // index is too large.
        if (!pclFils) return nullptr;
        if (pclFils->GetType(nullptr) == 1 && nElement++ == nIndice) {
            IEntiteXSD* pi = s_piAlloueEntite(pclFils, 0);
            pclFils->vRelease();
            return pi;
        }
        // Skipped children also come with a reference, so each one is released before moving on.
        pclFils->vRelease();
    }
}

// ---- Attributes ----

IEntiteAttributXSD* CEntiteXSDBase::vpiGetAttribut(const wchar_t* pszNom, int bSansCreation, int bSilencieux,
                                                   CXError* pclErreur) {
    if (!m_pclNoeud || !pszNom) return nullptr;
    // Unlike child lookup, there is no fallback to another attribute: either the name is found or
    // created, or the result is null.
    if (CXMLAttributMosa* pcl = m_pclNoeud->pclGetAttributParNom(pszNom, bSansCreation != 0)) {
        IEntiteAttributXSD* pi = CEntiteAttributXSDBase::s_piAlloueEntite(m_pclNoeud, pcl);
        pcl->vRelease();
        return pi;
    }
    if (bSilencieux) return nullptr;
    const std::string sNom = Utf8(pszNom);
    // Same rule as for children: a declared attribute that is merely absent gives null without an
    // error.
    if (bSansCreation &&
        CValideurContrainteXSD::s_bExisteValideurContrainteAttribut(m_pclNoeud->piGetParticule(), sNom.c_str(), nullptr))
        return nullptr;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_ATTRIBUT, pszNom);
    return nullptr;
}

IEntiteAttributXSD* CEntiteXSDBase::vpiGetAttribut(unsigned nIndice) {
    xmlNodePtr p = m_pclNoeud ? m_pclNoeud->pstGetNoeud() : nullptr;
    // In libxml2 the properties list has a meaning only for element nodes, so other kinds are
    // refused before it is read.
    if (!p || p->type != XML_ELEMENT_NODE) return nullptr;
    xmlAttrPtr a = p->properties;
    // Follows the linked list, so the cost grows with the index: nIndice 2 takes two steps.
    // Running off the end leaves a null and gives no entity. Namespace declarations are not
    // counted, as libxml2 keeps them in a separate list.
    for (unsigned i = 0; a && i < nIndice; ++i) a = a->next;
    if (!a) return nullptr;
    CXMLAttributMosa* pcl = CXMLAttributMosa::s_piGetInterface(m_pclNoeud, a);
    IEntiteAttributXSD* pi = CEntiteAttributXSDBase::s_piAlloueEntite(m_pclNoeud, pcl);
    pcl->vRelease();
    return pi;
}

IEntiteXSD* CEntiteXSDBase::vpiGetSousEntiteUnique() const {
    if (!m_pclNoeud) return nullptr;
    CXMLNoeudMosa* pclFils = m_pclNoeud->pclGetSousNoeudSiUnique(false);
    if (!pclFils) return nullptr;
    IEntiteXSD* pi = s_piAlloueEntite(pclFils, 0);
    pclFils->vRelease();
    return pi;
}

// ---- Copies and compatibility ----

CXMLNoeudMosa* CEntiteXSDBase::_pclDupliqueNoeud(CXError* pclErreur) const {
    // Without a source node the result is still a new node, only untyped, so duplicating never
    // returns null. The caller owns the reference and releases it once an entity has wrapped the
    // node.
    auto* pclCopie = new CXMLNoeudMosa(m_pclNoeud ? m_pclNoeud->piGetParticule() : nullptr);
    if (m_pclNoeud)
        pclCopie->Affecte(m_pclNoeud, CXMLNoeudMosa::eAFFECTE_GARDE_PARTICULE | CXMLNoeudMosa::eAFFECTE_COPIE_PIECES,
                          pclErreur);
    return pclCopie;
}

// Runs its tests from the closest match to the loosest. The first one that fits does the
// assignment and returns, so the order decides which flags are used and whether an xsi type is
// recorded.
bool CEntiteXSDBase::vbCopieObjet_Compatible(const IEntiteXSD* piSource, int bAutoriseUnique, CXError* pclErreur) {
    CXMLNoeudMosa* pclSource = piSource ? piSource->vpclGetNoeudXML() : nullptr;
    if (!m_pclNoeud || !pclSource) {
        ErreurIncompatible(pclErreur, sNomQualifie(piSource), sNomQualifie(this));
        return false;
    }
    constexpr unsigned nTout = CXMLNoeudMosa::eAFFECTE_GARDE_PARTICULE | CXMLNoeudMosa::eAFFECTE_RENOMME_PREFIXES |
                               CXMLNoeudMosa::eAFFECTE_COPIE_PIECES;
    // Used when a single child stands in for its parent; it differs from nTout only in leaving out
    // the prefix renaming.
    constexpr unsigned nSansRenommer = CXMLNoeudMosa::eAFFECTE_GARDE_PARTICULE | CXMLNoeudMosa::eAFFECTE_COPIE_PIECES;
    IParticuleXSD* piP = m_pclNoeud->piGetParticule();
    IParticuleXSD* piQ = pclSource->piGetParticule();
    // Two nodes without a particle also match here, since both pointers are null. Otherwise the
    // source particle is passed first and the target's second.
    if (piQ == piP || (piQ && CValideurContrainteXSD::s_bEstCompatible(piQ, piP))) {
        m_pclNoeud->Affecte(pclSource, nTout, pclErreur);
        return true;
    }
    // Types are fetched only after the particle test has failed, and the guards release them on
    // every return below.
    Garde<ITypeXSD> t(vpiGetTypeAssocie());
    Garde<ITypeXSD> s(piSource->vpiGetTypeAssocie());
    if (!t.pi) {
        const char* pszS = piSource->vpszGetNom();
        const char* pszT = vpszGetNom();
        // A target with no type accepts the copy only if its particle is a wildcard and both local
        // names are identical; the URI is not compared. "item" into "item" passes, "Item" into
        // "item" does not. The keep-particle flag is left out in this case alone.
        if (piP && piP->eGetType() == eXSD_ELEMENT_ANY && pszS && pszT && *pszS && std::string(pszS) == pszT) {
            m_pclNoeud->Affecte(pclSource, CXMLNoeudMosa::eAFFECTE_RENOMME_PREFIXES |
                                               CXMLNoeudMosa::eAFFECTE_COPIE_PIECES, pclErreur);
            return true;
        }
    } else {
        if (CGestionContenuXSD::s_bMemeTypeXSD(t.pi, s.pi)) {
            m_pclNoeud->Affecte(pclSource, nTout, pclErreur);
            return true;
        }
        // The target is declared with the base type and receives a derived one, so the source type
        // is also recorded on the node; without it the element would be read as its base type.
        if (s.pi && CGestionContenuXSD::s_bTypeXSDDerive(t.pi, s.pi)) {
            m_pclNoeud->Affecte(pclSource, nTout, pclErreur);
            m_pclNoeud->SetXSIType(s.pi);
            return true;
        }
        // The target has a type but the source comes from a wildcard, so the copy is accepted
        // without comparing the types.
        if (piQ && piQ->eGetType() == eXSD_ELEMENT_ANY) {
            m_pclNoeud->Affecte(pclSource, nTout, pclErreur);
            return true;
        }
    }
    if (bAutoriseUnique) {
        // First direction: the source's only child has exactly the target's type, so the child's
        // content is assigned here rather than the source's own.
        if (IEntiteXSD* piUnique = piSource->vpiGetSousEntiteUnique()) {
            Garde<ITypeXSD> u(piUnique->vpiGetTypeAssocie());
            const bool b = t.pi && u.pi && CGestionContenuXSD::s_bMemeTypeXSD(u.pi, t.pi);
            if (b) m_pclNoeud->Affecte(piUnique->vpclGetNoeudXML(), nSansRenommer, pclErreur);
            // The outcome is held in b so that the child entity is released whether or not the
            // types matched.
            piUnique->vRelease();
            if (b) return true;
        }
        // Opposite direction: the target's only child has the source's type, so that child
        // receives the content and the target element stays around it.
        if (IEntiteXSD* piUnique = vpiGetSousEntiteUnique()) {
            Garde<ITypeXSD> u(piUnique->vpiGetTypeAssocie());
            const bool b = s.pi && u.pi && CGestionContenuXSD::s_bMemeTypeXSD(u.pi, s.pi);
            if (b) piUnique->vpclGetNoeudXML()->Affecte(pclSource, nSansRenommer, pclErreur);
            piUnique->vRelease();
            if (b) return true;
        }
    }
    ErreurIncompatible(pclErreur, sNomQualifie(piSource), sNomQualifie(this));
    return false;
}

bool CEntiteXSDBase::vbEstCompatible(IParticuleXSD* piParticule, int bStrict, CXError* pclErreur) {
    if (!piParticule || !m_pclNoeud) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_SANS_PARTICULE);
        return false;
    }
    // Here the given particle plays the source's part and the entity's own particle the target's,
    // as in the copy test.
    if (CValideurContrainteXSD::s_bEstCompatible(piParticule, m_pclNoeud->piGetParticule())) return true;
    // A strict check stops at the particles. Otherwise equal types are enough, taken from the
    // particle itself or from its single sub-particle.
    if (!bStrict) {
        Garde<ITypeXSD> t(vpiGetTypeAssocie());
        if (t.pi) {
            Garde<ITypeXSD> p(CValideurContrainteXSD::s_piGetTypeAssocie(piParticule));
            if (p.pi && (p.pi == t.pi || CGestionContenuXSD::s_bMemeTypeXSD(p.pi, t.pi))) return true;
            Garde<IParticuleXSD> unique(CValideurContrainteXSD::s_piTrouveSousParticuleUnique(piParticule));
            if (unique.pi) {
                Garde<ITypeXSD> u(CValideurContrainteXSD::s_piGetTypeAssocie(unique.pi));
                // t.pi is known to be non-null here, so a sub-particle without a type cannot match
                // by accident.
                if (u.pi == t.pi) return true;
            }
        }
    }
    const char* pszParticule = CValideurContrainteXSD::s_pszGetNomNoeud(piParticule, 1);
    const char* pszNom = vpszGetNom();
    ErreurIncompatible(pclErreur, pszParticule ? pszParticule : "", pszNom ? pszNom : "");
    return false;
}

// ---- Occurrences ----

bool CEntiteXSDBase::_s_bRempliFrere(CXMLNoeudMosa* pclNoeud, IEntiteXSD* piSource, CXMLNoeudMosa** ppclNoeud,
                                     CXError* pclErreur) {
    // Consumes the caller's reference on pclNoeud on every path. Without a source, the new
    // occurrence is handed out as it is.
    if (piSource) {
        // A simple entity makes the copy act on this one occurrence. The 0 turns off the
        // single-child matches, so only the element itself can be compatible.
        IEntiteXSD* piCible = new CEntiteXSDSimple(pclNoeud);
        const bool b = piCible->vbCopieObjet_Compatible(piSource, 0, pclErreur);
        piCible->vRelease();
        if (!b) {
            // A refused copy must not leave a half-made occurrence in the tree, so the node is
            // removed before its reference is given up.
            pclNoeud->vbSupprime();
            pclNoeud->vRelease();
            return false;
        }
    }
    // The reference passes to the caller when the node is asked for and is released otherwise.
    if (ppclNoeud)
        *ppclNoeud = pclNoeud;
    else
        pclNoeud->vRelease();
    return true;
}

IEntiteXSD* CEntiteXSDSimple::vpiDuplique(CXError* pclErreur) {
    CXMLNoeudMosa* pcl = _pclDupliqueNoeud(pclErreur);
    IEntiteXSD* pi = new CEntiteXSDSimple(pcl);
    pcl->vRelease();
    return pi;
}

int CEntiteXSDSimple::vnGetNbHomonyme(int bTemporaireCompte) const {
    if (!m_pclNoeud) return 0;
    // With the flag, holding a node is enough to count 1; without it, the node must also exist. A
    // node whose GetExiste is false thus counts 1 or 0 depending on the flag.
    if (bTemporaireCompte) return 1;
    return m_pclNoeud->GetExiste() ? 1 : 0;
}

bool CEntiteXSDSimple::vbAjouteFrere(int* pnIndice, IEntiteXSD* piSource, CXMLNoeudMosa** ppclNoeud,
                                     CXError* pclErreur) {
    // Cleared first so that the caller reads null on every failure path, including a refused copy.
    if (ppclNoeud) *ppclNoeud = nullptr;
    // A simple entity has room for one occurrence only. Adding works while its node is still
    // temporary: that node then becomes the occurrence, which is why the index is 0.
    if (!m_pclNoeud || m_pclNoeud->nGetEtat() != CXMLNoeudMosa::eETAT_TEMPORAIRE) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_AJOUT);
        return false;
    }
    if (pnIndice) *pnIndice = 0;
    // _s_bRempliFrere uses up one reference. Without this extra one, the entity's own would be
    // spent and its destructor would release the node again.
    m_pclNoeud->vAddRef();
    return _s_bRempliFrere(m_pclNoeud, piSource, ppclNoeud, pclErreur);
}

IEntiteXSD* CEntiteXSDTableau::vpiDuplique(CXError* pclErreur) {
    CXMLNoeudMosa* pcl = _pclDupliqueNoeud(pclErreur);
    IEntiteXSD* pi = new CEntiteXSDTableau(pcl);
    pcl->vRelease();
    return pi;
}

// The flag is ignored here: the count comes from the node in both cases.
int CEntiteXSDTableau::vnGetNbHomonyme(int) const { return m_pclNoeud ? m_pclNoeud->nGetNbHomonyme(false) : 0; }

IEntiteXSD* CEntiteXSDTableau::vpiGetHomonyme(int nIndice) {
    if (!m_pclNoeud) return nullptr;
    // Index 0 is the held node itself, so no sibling search is made. Occurrences are wrapped as
    // simple entities, even though the particle allows repetition, so that each stands for one
    // element only.
    if (nIndice == 0) return new CEntiteXSDSimple(m_pclNoeud);
    CXMLNoeudMosa* pcl = m_pclNoeud->pclGetHomonyme(nIndice);
    if (!pcl) return nullptr;
    IEntiteXSD* pi = new CEntiteXSDSimple(pcl);
    pcl->vRelease();
    return pi;
}

bool CEntiteXSDTableau::vbAjouteFrere(int* pnIndice, IEntiteXSD* piSource, CXMLNoeudMosa** ppclNoeud,
                                      CXError* pclErreur) {
    if (ppclNoeud) *ppclNoeud = nullptr;
    if (!m_pclNoeud) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_AJOUT);
        return false;
    }
    CXMLNoeudMosa* pclNouveau = nullptr;
    int n = 0;
    if (m_pclNoeud->nGetEtat() == CXMLNoeudMosa::eETAT_TEMPORAIRE) {
        // A temporary node serves as the first occurrence and n stays 0. Once it is no longer
        // temporary, a twin element is added instead and supplies both the node and its index.
        // Either way pclNouveau holds a reference for _s_bRempliFrere to consume.
        pclNouveau = m_pclNoeud;
        pclNouveau->vAddRef();
    } else if (!m_pclNoeud->bAjouteElementTemporaireJumeau(&pclNouveau, &n) || !pclNouveau) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kXSDE_ERR_AJOUT);
        return false;
    }
    if (pnIndice) *pnIndice = n;
    return _s_bRempliFrere(pclNouveau, piSource, ppclNoeud, pclErreur);
}

bool CEntiteXSDTableau::vbSupprimeTout() { return m_pclNoeud && m_pclNoeud->bSupprimeToutJumeau(); }

// ---- Attribute entities ----

CEntiteAttributXSDBase::CEntiteAttributXSDBase(CXMLAttributMosa* pclAttribut, IAttributXSD* piDeclaration)
    : m_pclAttribut(pclAttribut), m_piDeclaration(piDeclaration) {
    if (m_pclAttribut) m_pclAttribut->vAddRef();
    if (m_piDeclaration) m_piDeclaration->AddRef();
}

CEntiteAttributXSDBase::~CEntiteAttributXSDBase() {
    if (m_pclAttribut) m_pclAttribut->vRelease();
    if (m_piDeclaration) m_piDeclaration->ReleaseRef();
}

void CEntiteAttributXSDBase::vRelease() {
    if (--m_nRef == 0) delete this;
}

IEntiteAttributXSD* CEntiteAttributXSDBase::s_piAlloueEntite(CXMLNoeudMosa* pclNoeud, CXMLAttributMosa* pclAttribut) {
    if (!pclAttribut) return nullptr;
    // The guard drops the lookup's reference at the end, after the constructor has taken its own.
    // Without a node the attribute is simply treated as undeclared.
    Garde<IAttributXSD> decl(pclNoeud ? pclNoeud->piGetAttributXSD(pclAttribut->pstGetAttribut()) : nullptr);
    return new CEntiteAttributXSDBase(pclAttribut, decl.pi);
}

bool CEntiteAttributXSDBase::vbGetValeurFormate(CAny* pclValeur, CXError* pclErreur) {
    if (!m_pclAttribut || !pclValeur) return false;
    // Only an attribute in the normal state has its text read; in any other state psz is null and
    // counts as no value.
    const char* psz = m_pclAttribut->nGetEtat() == CXMLAttributMosa::eETAT_NORMAL ? m_pclAttribut->pszGetValeur()
                                                                                  : nullptr;
    xmlAttrPtr a = m_pclAttribut->pstGetAttribut();
    // Typed conversion needs both a declaration and a value. The owning element is passed along as
    // context, or null when there is no libxml2 attribute.
    if (m_piDeclaration && psz)
        return CValideurContrainteXSD::s_bConvertiValeurXMLVersCAny(m_piDeclaration, a ? a->parent : nullptr,
                                                                   reinterpret_cast<const unsigned char*>(psz),
                                                                   pclValeur, pclErreur);
    // An undeclared attribute gives its text as a string, so "12" stays "12" and does not become a
    // number. An absent value gives an empty string and still returns true, even when a
    // declaration exists.
    pclValeur->__SetType(ANYTYPE_KLDSTRW);
    pclValeur->SetValueFromUNICODE(Large(psz ? psz : "").c_str());
    return true;
}

bool CEntiteAttributXSDBase::vbSetValeurFormate(const CAny* pclValeur, CXError* pclErreur) {
    if (!m_pclAttribut || !pclValeur) return false;
    xmlAttrPtr a = m_pclAttribut->pstGetAttribut();
    if (m_piDeclaration) {
        char* psz = nullptr;
        // Conversion comes before any change, so a value that does not fit the declared type
        // leaves the attribute as it was.
        if (!CValideurContrainteXSD::s_bConvertiValeurCAnyVersXML(m_piDeclaration, a ? a->parent : nullptr, pclValeur,
                                                                 &psz, pclErreur))
            return false;
        m_pclAttribut->SetValeur(psz ? psz : "");
        // The converted text belongs to this method and is freed only after SetValeur has used it;
        // free accepts a null pointer.
        free(psz);
    } else {
        m_pclAttribut->SetValeurAny(*pclValeur, pclErreur);
    }
    // Comes last, once the value is in place, so that a failed conversion does not confirm an
    // attribute that was created only temporarily.
    m_pclAttribut->ValideCreationAutomatique();
    return true;
}

bool CEntiteAttributXSDBase::vbExiste() const {
    // Having an attribute object is not enough: it must also have a libxml2 attribute behind it
    // and be in the normal state.
    return m_pclAttribut && m_pclAttribut->pstGetAttribut() && m_pclAttribut->nGetEtat() == CXMLAttributMosa::eETAT_NORMAL;
}

const char* CEntiteAttributXSDBase::vpszGetNom() const { return m_pclAttribut ? m_pclAttribut->pszGetNom() : nullptr; }

void CEntiteAttributXSDBase::vRAZ() {
    if (m_pclAttribut) m_pclAttribut->RAZ();
}

IEntiteAttributXSD* CEntiteAttributXSDBase::vpiDuplique(CXError*) {
    CXMLAttributMosa* pcl = CXMLAttributMosa::s_pclCreeObjet();
    if (m_pclAttribut) pcl->Affecte(m_pclAttribut, true);
    // The copy gets its own attribute object but shares the declaration, on which the constructor
    // takes another reference.
    auto* pi = new CEntiteAttributXSDBase(pcl, m_piDeclaration);
    pcl->vRelease();
    return pi;
}

bool CEntiteAttributXSDBase::vbCopieObjet_Compatible(const IEntiteAttributXSD* piSource, CXError* pclErreur) {
    // The cast is unchecked and relies on the source being a CEntiteAttributXSDBase; another
    // implementation of the interface would break it. A null source stays null.
    const auto* pclSource = static_cast<const CEntiteAttributXSDBase*>(piSource);
    IAttributXSD* piQ = pclSource ? pclSource->m_piDeclaration : nullptr;
    bool b = pclSource && pclSource->m_pclAttribut && m_pclAttribut;
    if (b) {
        // Two undeclared attributes match here because both declarations are null. A source
        // declared by a wildcard is accepted whatever the target.
        b = piQ == m_piDeclaration || (piQ && piQ->eGetType() == eXSD_ATTRIBUT_ANY);
        if (!b && piQ && m_piDeclaration) {
            Garde<ITypeXSD> t(CValideurContrainteXSD::s_piGetTypeAssocie(m_piDeclaration));
            Garde<ITypeXSD> s(CValideurContrainteXSD::s_piGetTypeAssocie(piQ));
            // Types match here only if they are the same object, a narrower test than the one used
            // for elements. Checking t.pi first keeps two missing types from counting as equal.
            b = t.pi && t.pi == s.pi;
        }
    }
    if (b) {
        m_pclAttribut->Affecte(pclSource->m_pclAttribut, true);
        return true;
    }
    const char* pszS = piSource ? piSource->vpszGetNom() : nullptr;
    const char* pszT = vpszGetNom();
    ErreurIncompatible(pclErreur, pszS ? pszS : "", pszT ? pszT : "");
    return false;
}
