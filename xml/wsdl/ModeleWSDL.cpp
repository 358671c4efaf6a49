/*
 * Models the messages, port types, bindings and services of a WSDL document, first as names and
 * then as linked objects. The Ajoute methods only record names; each bInitialise then looks its
 * names up in the CDocumentWSDL and keeps a counted reference to what it finds. Port types must be
 * resolved before bindings, because the binding envelopes read the messages that the operations
 * have linked by then. Port types, bindings and services drop the children that fail, report them
 * through ReporteErreurWSDL and succeed while one child remains. Once linked, a port lists its
 * operations, and an operation lists its parameters from the parts of its message.
 */
#include "xml/wsdl/ModeleWSDL.h"

#include <strings.h>

#include <cstring>

#include "base/abi/IParticuleXSD.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "xml/wsdl/DocumentWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

// A null string compares equal to an empty one.
bool bEgalSansCasse(const char* a, const char* b) { return strcasecmp(a ? a : "", b ? b : "") == 0; }

// A qualified item matches only the same URI, or no URI when its own is empty; an unqualified item
// matches only a request without URI. So an item in "urn:a" is not found by name alone. Name and
// URI both ignore case, null and empty URIs count the same, and an empty name matches nothing.
bool bCompareNomAvecNS(const std::string& sNom, const std::string& sURI, bool bAvecNS, const char* pszNom,
                       const char* pszURI) {
    if (!pszNom || !*pszNom || strcasecmp(sNom.c_str(), pszNom) != 0) return false;
    const bool bVide = !pszURI || !*pszURI;
    if (bAvecNS) {
        if (sURI.empty() && bVide) return true;
        return !sURI.empty() && !bVide && strcasecmp(sURI.c_str(), pszURI) == 0;
    }
    return bVide;
}

// Gathers the failures of several children in one error: the first becomes the main error and
// later ones become its sub-errors. Does nothing when the caller wants no error or the local one
// is not set.
void ReporteErreurWSDL(CXError* pclErreur, CXError& clLocale) {
    if (!pclErreur || !clLocale.bEstErreur()) return;
    if (!pclErreur->bEstErreur())
        pclErreur->Copy(&clLocale);
    else
        pclErreur->__AddSubError(&clLocale, 0, 0);
}

namespace {
// A UTF-8 name as the wide text the module's messages take.
std::wstring sL(const std::string& s) {
    std::wstring w(static_cast<size_t>(UTF8_nDecodedLength(s.c_str(), -1) + 1), L'\0');
    const int n = UTF8_nDecode(s.c_str(), -1, w.data(), static_cast<int>(w.size()));
    // The count returned by the decoder includes the terminator, so "abc" gives 4 and the string
    // is cut to 3 characters. A count of zero or less gives an empty string.
    w.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    return w;
}
// The pointer belongs to a temporary string that dies at the end of the full expression, so use it
// only directly as a call argument and never store it.
#define W_(x) sL(x).c_str()
// Drops the reference held by a member and clears the member, so a null or already released
// pointer is accepted and a second call does nothing.
template <class T>
void Libere(T*& p) {
    if (p) p->ReleaseRef();
    p = nullptr;
}
}  // namespace

// ---- Message parts ----

CPartieMessageWSDL::CPartieMessageWSDL(const char* pszNom, const STNomQualifieWSDL& stCible, bool bElement)
    : m_sNom(pszNom ? pszNom : ""), m_stCible(stCible) {
    (bElement ? m_sNomElement : m_sNomType) = stCible.sNom;
}
CPartieMessageWSDL::~CPartieMessageWSDL() { Libere(m_piParticule); }

// The caller receives its own reference and must release it; the result is null until the part has
// been resolved.
IParticuleXSD* CPartieMessageWSDL::piGetType() {
    if (m_piParticule) m_piParticule->AddRef();
    return m_piParticule;
}

// Resolves the type name if there is one, otherwise the element name. The held particle is
// replaced only when the lookup succeeds, so a failed second call returns false but keeps the
// earlier result.
bool CPartieMessageWSDL::bInitialise(CDocumentWSDL* pclDocument) {
    const char* pszURI = m_stCible.bAvecNS ? m_stCible.sURI.c_str() : nullptr;
    IParticuleXSD* pi = nullptr;
    if (!m_sNomType.empty())
        pi = pclDocument->piTrouveType(m_sNomType.c_str(), pszURI, 1);
    else if (!m_sNomElement.empty())
        pi = pclDocument->piTrouveElement(m_sNomElement.c_str(), pszURI, 1);
    if (pi) {
        Libere(m_piParticule);
        m_piParticule = pi;
    }
    return pi != nullptr;
}

// Builds a new part for the simple particle at nIndice of this part's type or element. Null means
// that the part is unresolved or that the index is past the last particle, which is how
// RecuperePartie ends its loop. The caller owns the returned reference.
CPartieMessageWSDL* CPartieMessageWSDL::pclRecupereSousPartieMessageWSDL(unsigned nIndice, bool bTypee) {
    if (!m_piParticule) return nullptr;
    IParticuleXSD* piSous = m_piParticule->piGetParticuleSimple(nIndice);
    if (!piSous) return nullptr;
    std::string sNom;
    ITypeXSD* piType = nullptr;
    const int e = piSous->eGetType();
    if (e == eXSD_TYPE_PREDEFINI || e == eXSD_TYPE_SIMPLE || e == eXSD_TYPE_COMPLEXE) {
        piType = static_cast<ITypeXSD*>(piSous);
        // piSous and piType are the same object here, yet each is released on its own below, so
        // the second pointer needs its own reference.
        piType->AddRef();
        // When the whole part amounts to one simple type, the part's own name says more than the
        // type's name, so the sub-part keeps it.
        if (nIndice == 0 && m_piParticule->bEstEquivalentTypeSimple(0) && !m_sNom.empty())
            sNom = m_sNom;
        else if (piType->pszGetNom())
            sNom = piType->pszGetNom();
    } else if (e == eXSD_ELEMENT || e == eXSD_ELEMENT_ANY) {
        auto* piElement = static_cast<IElementXSD*>(piSous);
        // The type may be null here, which is why each later use of piType tests it first.
        piType = piElement->piGetType();
        if (piElement->pszGetNom())
            sNom = piElement->pszGetNom();
        else if (piType && piType->pszGetNom())
            sNom = piType->pszGetNom();
    }
    STNomQualifieWSDL st = m_stCible;
    st.sNom = piType && piType->pszGetNom() ? piType->pszGetNom() : "";
    auto* pcl = new CPartieMessageWSDL(sNom.c_str(), st, false);
    // With bTypee the sub-part holds the particle's type, otherwise the particle itself. Clearing
    // piType hands its reference over to the sub-part, so the release further down skips it; in
    // the other case that release drops it.
    if (bTypee) {
        pcl->m_piParticule = piType;
        piType = nullptr;
    } else {
        piSous->AddRef();
        pcl->m_piParticule = piSous;
    }
    pcl->m_sDocumentation = m_sDocumentation;
    if (piType) piType->ReleaseRef();
    piSous->ReleaseRef();
    return pcl;
}

// ---- Messages ----

CMessageWSDL::CMessageWSDL(const char* pszNom, const char* pszURI)
    : m_sNom(pszNom ? pszNom : ""), m_sURI(pszURI ? pszURI : ""), m_bAvecNS(pszURI != nullptr) {}

// A part that has a type name is resolved as a type even if an element name is also given; it
// counts as an element only when the type name is null or empty.
CPartieMessageWSDL* CMessageWSDL::pclAjoutePartie(const char* pszNom, const char* pszNomElement,
                                                  const char* pszNomType, const STNomQualifieWSDL& stCible) {
    const bool bElement = !(pszNomType && *pszNomType);
    auto* pcl = new CPartieMessageWSDL(pszNom, stCible, bElement);
    m_tabParties.Ajoute(pcl);
    // This reference is for the caller, who must release it; the other pclAjoute methods follow
    // the same pattern.
    pcl->AddRef();
    (void)pszNomElement;
    return pcl;
}

// Tries every part even after a failure, then sets a single error that names the message. Failed
// parts stay in the list, unlike failed operations or ports, and a message without parts succeeds.
bool CMessageWSDL::bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur) {
    bool bOk = true;
    for (CPartieMessageWSDL* p : m_tabParties)
        if (!p || !p->bInitialise(pclDocument)) bOk = false;
    if (!bOk && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWSDL_ERR_PARTIE, W_(m_sNom.c_str()));
    return bOk;
}

// Part names are compared with case, unlike the other name lookups here. Returns -1 for a null or
// unknown name.
int CMessageWSDL::nGetIndicePartie(const char* pszNom) const {
    if (!pszNom) return -1;
    for (size_t i = 0; i < m_tabParties.size(); ++i)
        if (std::strcmp(m_tabParties[i]->pszGetNomParametre(), pszNom) == 0) return static_cast<int>(i);
    return -1;
}

// The value 4 in nMode asks for typed sub-parts and the rest selects the expansion: 0 gives the
// parts as they are, 1 unwraps a lone simple part, 2 expands parts into their simple particles.
// For example 6 is 4 + 2, a typed expansion.
void CMessageWSDL::RecuperePartie(CITTableauRelease<IParametreWSDL, CPartieMessageWSDL>& tab, int nMode) {
    const bool bTypee = (nMode & 4) != 0;
    const int nChoix = nMode & ~4;
    const bool bUnique = m_tabParties.size() == 1;
    for (CPartieMessageWSDL* p : m_tabParties) {
        IParticuleXSD* pi = p->piGetParticule();
        if (nChoix == 0) {
            tab.Ajoute(p);
        } else if (nChoix == 1) {
            // Only a message with a single part is unwrapped; with two or more parts, or when no
            // sub-part can be built, the part itself is listed.
            CPartieMessageWSDL* pclSous =
                bUnique && pi && pi->bEstEquivalentTypeSimple(0) ? p->pclRecupereSousPartieMessageWSDL(0, bTypee) : nullptr;
            if (pclSous) {
                tab.Ajoute(pclSous);
                // The array has taken its own reference, so the one from the sub-part's creation
                // is dropped here.
                pclSous->ReleaseRef();
            } else {
                tab.Ajoute(p);
            }
        } else if (nChoix == 2) {
            // A lone part is expanded when it is composed of simple types, such as a wrapper with
            // several fields. Among several parts, each one is expanded only if it is itself
            // equivalent to a simple type; otherwise it is listed whole.
            const bool bTest = pi && (bUnique ? pi->bEstComposeTypesSimples(1) : pi->bEstEquivalentTypeSimple(1));
            if (!bTest) {
                tab.Ajoute(p);
                continue;
            }
            // The number of particles is not asked for: the loop runs until an index yields no
            // sub-part. A part without particles therefore adds nothing to the list.
            for (unsigned i = 0;; ++i) {
                CPartieMessageWSDL* pclSous = p->pclRecupereSousPartieMessageWSDL(i, bTypee);
                if (!pclSous) break;
                tab.Ajoute(pclSous);
                pclSous->ReleaseRef();
            }
        }
    }
}

// ---- Port types, operations, inputs and outputs ----

CEntreeSortieWSDL::CEntreeSortieWSDL(const STNomQualifieWSDL& stMessage, const char* pszElement, const char* pszNom,
                                     const char* pszAction)
    : m_eType(s_eTypeES(pszElement)), m_stMessage(stMessage), m_sNom(pszNom ? pszNom : ""),
      m_sAction(pszAction ? pszAction : "") {}
CEntreeSortieWSDL::~CEntreeSortieWSDL() { Libere(m_pclMessage); }

// Ignores case. Any other element name, such as "fault", gives eES_AUTRE.
CEntreeSortieWSDL::eTypeEntreeSortie CEntreeSortieWSDL::s_eTypeES(const char* psz) {
    if (!psz || !*psz) return eES_AUTRE;
    if (strcasecmp(psz, "input") == 0) return eES_ENTREE;
    if (strcasecmp(psz, "output") == 0) return eES_SORTIE;
    return eES_AUTRE;
}

// The document's lookup hands over a reference, which m_pclMessage keeps without a further AddRef.
// An unqualified name is searched with a null URI, which is different from passing an empty one
// only by intent of the caller's bAvecNS flag.
bool CEntreeSortieWSDL::bInitialise(CDocumentWSDL* pclDocument) {
    CMessageWSDL* pcl =
        pclDocument->pclTrouveMessage(m_stMessage.sNom.c_str(), m_stMessage.bAvecNS ? m_stMessage.sURI.c_str() : nullptr);
    if (!pcl) return false;
    Libere(m_pclMessage);
    m_pclMessage = pcl;
    return true;
}

COperationWSDL::COperationWSDL(const char* pszNom, const char* pszURI, bool bAvecNS)
    : m_sNom(pszNom ? pszNom : ""), m_sURI(pszURI ? pszURI : ""), m_bAvecNS(bAvecNS) {}

void COperationWSDL::AjouteES(const STNomQualifieWSDL& stMessage, const char* pszElement, const char* pszNom,
                              const char* pszAction) {
    m_tabES.Ajoute(new CEntreeSortieWSDL(stMessage, pszElement, pszNom, pszAction));
}

bool COperationWSDL::bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur) {
    m_pclDocument = pclDocument;
    bool bOk = true;
    // Runs through all entries without stopping at the first failure, so every message that exists
    // gets linked.
    for (size_t i = m_tabES.size(); i-- > 0;)
        if (!m_tabES[i]->bInitialise(pclDocument)) bOk = false;
    if (!bOk && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWSDL_ERR_MESSAGE_ES, W_(m_sNom.c_str()));
    return bOk;
}

// Looks for the direction and name first, then falls back to the only entry of that direction. A
// binding input without a name thus still finds the operation's single input "AddRequest". The
// pointer is lent, so a caller that keeps it must add a reference.
CEntreeSortieWSDL* COperationWSDL::pclTrouveES(const char* pszNom, CEntreeSortieWSDL::eTypeEntreeSortie eType) const {
    for (CEntreeSortieWSDL* p : m_tabES)
        if (p->eGetType() == eType && pszNom && strcasecmp(p->sGetNom().c_str(), pszNom) == 0) return p;
    CEntreeSortieWSDL* pclUnique = nullptr;
    for (CEntreeSortieWSDL* p : m_tabES) {
        if (p->eGetType() != eType) continue;
        // With two entries of the same direction and no name match, the choice would be arbitrary,
        // so nothing is returned.
        if (pclUnique) return nullptr;
        pclUnique = p;
    }
    return pclUnique;
}

// Uses only the first entry of the requested direction. The array is never null, but it is empty
// when there is no such entry or its message is not linked. The caller takes over the array.
ITTableau<IParametreWSDL*>* COperationWSDL::_piEnumerateur(CEntreeSortieWSDL::eTypeEntreeSortie eType, int nMode) {
    auto* pcl = new CITTableauRelease<IParametreWSDL, CPartieMessageWSDL>();
    for (CEntreeSortieWSDL* p : m_tabES)
        if (p->eGetType() == eType) {
            if (p->pclGetMessage()) p->pclGetMessage()->RecuperePartie(*pcl, nMode);
            break;
        }
    return pcl;
}
ITTableau<IParametreWSDL*>* COperationWSDL::piGetEnumerateurEntree(int bSousParties) {
    // 6 is 4 + 2: typed, with the parts expanded into their simple particles.
    return _piEnumerateur(CEntreeSortieWSDL::eES_ENTREE, bSousParties ? 6 : 0);
}
ITTableau<IParametreWSDL*>* COperationWSDL::piGetEnumerateurSortie(int bSousParties) {
    // 5 is 4 + 1: typed, but only a lone simple part is unwrapped, so a composite result stays one
    // parameter.
    return _piEnumerateur(CEntreeSortieWSDL::eES_SORTIE, bSousParties ? 5 : 0);
}

CPortTypeWSDL::CPortTypeWSDL(const char* pszNom, const char* pszURI, bool bAvecNS)
    : m_sNom(pszNom ? pszNom : ""), m_sURI(pszURI ? pszURI : ""), m_bAvecNS(bAvecNS) {}

COperationWSDL* CPortTypeWSDL::pclAjouteOperation(const char* pszNom) {
    auto* pcl = new COperationWSDL(pszNom, m_sURI.c_str(), m_bAvecNS);
    m_tabOperations.Ajoute(pcl);
    pcl->AddRef();
    return pcl;
}

bool CPortTypeWSDL::bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur) {
    // Going backwards keeps the remaining indexes valid after a removal. It also sets the error
    // order: if A and C fail among A, B, C, then C becomes the main error and A its sub-error,
    // provided pclErreur was clear on entry.
    for (size_t i = m_tabOperations.size(); i-- > 0;) {
        CXError clLocale(&gstMyModuleInfo4);
        if (!m_tabOperations[i]->bInitialise(pclDocument, &clLocale)) {
            m_tabOperations.Supprime(i);
            ReporteErreurWSDL(pclErreur, clLocale);
        }
    }
    return !m_tabOperations.empty();
}

// Searches from the end, so the last of several operations with the same name wins. The pointer is
// lent without a new reference.
COperationWSDL* CPortTypeWSDL::pclTrouveOperation(const char* pszNom) const {
    if (!pszNom || !*pszNom) return nullptr;
    for (size_t i = m_tabOperations.size(); i-- > 0;)
        if (strcasecmp(m_tabOperations[i]->sGetNom().c_str(), pszNom) == 0) return m_tabOperations[i];
    return nullptr;
}

// ---- Binding envelopes ----

CEnveloppeHeaderWSDL::CEnveloppeHeaderWSDL(const STNomQualifieWSDL& stMessage, const char* pszPartie)
    : m_stMessage(stMessage), m_sPartie(pszPartie ? pszPartie : "") {}
CEnveloppeHeaderWSDL::~CEnveloppeHeaderWSDL() { Libere(m_pclPartie); }
void CEnveloppeHeaderWSDL::SetTypeUse(const char* psz) { m_eUse = CEnveloppeEntreeSortieWSDL::s_eTypeUse(psz); }
void CEnveloppeHeaderWSDL::SetParametreUseEncode(const char* pszNamespace, const char* pszEncodingStyle) {
    m_sNamespace = pszNamespace ? pszNamespace : "";
    m_sEncodingStyle = pszEncodingStyle ? pszEncodingStyle : "";
}

// Returns whether a part is linked, including one kept from an earlier call when the message or
// part is not found this time.
bool CEnveloppeHeaderWSDL::bInitialise(CMessageWSDL* pclMessageCorps, CDocumentWSDL* pclDocument) {
    CMessageWSDL* pclMessage =
        pclDocument->pclTrouveMessage(m_stMessage.sNom.c_str(), m_stMessage.bAvecNS ? m_stMessage.sURI.c_str() : nullptr);
    if (!pclMessage) return m_pclPartie != nullptr;
    const int n = pclMessage->nGetIndicePartie(m_sPartie.c_str());
    if (n >= 0) {
        Libere(m_pclPartie);
        m_pclPartie = pclMessage->pclGetPartie(static_cast<size_t>(n));
        m_pclPartie->AddRef();
        // The index is recorded only when the header takes its part from the body's own message,
        // because an index into another message would point at an unrelated body part.
        if (pclMessage == pclMessageCorps) m_nIndice = n;
    }
    // Releases the reference given by the message lookup; the part was given its own reference
    // above.
    pclMessage->ReleaseRef();
    return m_pclPartie != nullptr;
}

CEnveloppeEntreeSortieWSDL::CEnveloppeEntreeSortieWSDL(const char* pszElement, const char* pszNom)
    : m_eType(CEntreeSortieWSDL::s_eTypeES(pszElement)), m_sNom(pszNom ? pszNom : "") {}
CEnveloppeEntreeSortieWSDL::~CEnveloppeEntreeSortieWSDL() { Libere(m_pclES); }

int CEnveloppeEntreeSortieWSDL::s_eTypeUse(const char* psz) {
    if (!psz || !*psz) return eUSE_AUTRE;
    if (strcasecmp(psz, "literal") == 0) return eUSE_LITERAL;
    if (strcasecmp(psz, "encoded") == 0) return eUSE_ENCODED;
    return eUSE_AUTRE;
}
void CEnveloppeEntreeSortieWSDL::SetParametreUseEncode(const char* pszNamespace, const char* pszEncodingStyle) {
    m_sNamespace = pszNamespace ? pszNamespace : "";
    m_sEncodingStyle = pszEncodingStyle ? pszEncodingStyle : "";
}
CEnveloppeHeaderWSDL* CEnveloppeEntreeSortieWSDL::pclAjouteHeaderEntreeSortie(const STNomQualifieWSDL& stMessage,
                                                                              const char* pszPartie) {
    auto* pcl = new CEnveloppeHeaderWSDL(stMessage, pszPartie);
    m_tabHeaders.Ajoute(pcl);
    pcl->AddRef();
    return pcl;
}

// Needs the operation to be resolved already, since its message is compared with the one each
// header names. All headers are tried even if one fails.
bool CEnveloppeEntreeSortieWSDL::bInitialise(COperationWSDL* pclOperation, CDocumentWSDL* pclDocument) {
    CEntreeSortieWSDL* pclES = pclOperation->pclTrouveES(m_sNom.c_str(), m_eType);
    if (!pclES) return false;
    // The reference is added before the old one is released because both may be the same object on
    // a second call.
    pclES->AddRef();
    Libere(m_pclES);
    m_pclES = pclES;
    bool bOk = true;
    for (CEnveloppeHeaderWSDL* p : m_tabHeaders)
        if (!p->bInitialise(pclES->pclGetMessage(), pclDocument)) bOk = false;
    return bOk;
}

CEnveloppeOperationWSDL::CEnveloppeOperationWSDL(const char* pszNom) : m_sNom(pszNom ? pszNom : "") {}
CEnveloppeOperationWSDL::~CEnveloppeOperationWSDL() { Libere(m_pclOperation); }
void CEnveloppeOperationWSDL::SetStyle(const char* psz) { m_eStyle = CBindingWSDL::s_eStyle(psz); }
CEnveloppeEntreeSortieWSDL* CEnveloppeOperationWSDL::pclAjouteES(const char* pszElement, const char* pszNom) {
    auto* pcl = new CEnveloppeEntreeSortieWSDL(pszElement, pszNom);
    m_tabES.Ajoute(pcl);
    pcl->AddRef();
    return pcl;
}

bool CEnveloppeOperationWSDL::bInitialise(CPortTypeWSDL* pclPortType, CDocumentWSDL* pclDocument, CXError* pclErreur) {
    COperationWSDL* pclOperation = pclPortType->pclTrouveOperation(m_sNom.c_str());
    bool bOk = pclOperation != nullptr;
    if (pclOperation) {
        pclOperation->AddRef();
        Libere(m_pclOperation);
        m_pclOperation = pclOperation;
        // Stops at the first input or output that fails, as the caller then removes the whole
        // envelope.
        for (size_t i = m_tabES.size(); bOk && i-- > 0;) bOk = m_tabES[i]->bInitialise(pclOperation, pclDocument);
    }
    if (!bOk && pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kWSDL_ERR_ENVELOPPE, W_(m_sNom.c_str()));
    return bOk;
}

// ---- Bindings ----

CBindingWSDL::CBindingWSDL(const char* pszNom, const char* pszURI, bool bAvecNS, const STNomQualifieWSDL& stType)
    : m_sNom(pszNom ? pszNom : ""), m_sURI(pszURI ? pszURI : ""), m_bAvecNS(bAvecNS), m_stType(stType) {}
CBindingWSDL::~CBindingWSDL() { Libere(m_pclPortType); }

int CBindingWSDL::s_eStyle(const char* psz) {
    if (!psz || !*psz) return eSTYLE_AUTRE;
    if (strcasecmp(psz, "document") == 0) return eSTYLE_DOCUMENT;
    if (strcasecmp(psz, "rpc") == 0) return eSTYLE_RPC;
    return eSTYLE_AUTRE;
}
// XML booleans are case-sensitive, so "TRUE" gives false, as does null.
bool CBindingWSDL::s_bGetValeurBooleen(const char* psz) {
    return psz && (std::strcmp(psz, "1") == 0 || std::strcmp(psz, "true") == 0);
}

// Derives the transport from what follows the WSDL prefix in the namespace, ignoring case. An
// unrecognised URI leaves the transport unchanged, so extension elements of other kinds cannot
// reset it.
void CBindingWSDL::SetMoyenDeTransport(const char* pszURI) {
    if (!pszURI || !*pszURI) return;
    std::string s(pszURI);
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    static const char szWSDL[] = "schemas.xmlsoap.org/wsdl/";
    const size_t n = s.find(szWSDL);
    if (n == std::string::npos) return;
    // sizeof counts the terminating zero, hence the - 1 to start right after the prefix.
    const std::string sReste = s.substr(n + sizeof szWSDL - 1);
    // "soap12" must be tested before "soap", which is a prefix of it: a remainder of "soap12/"
    // would otherwise be taken for SOAP 1.1.
    if (sReste.rfind("soap12", 0) == 0)
        m_eTransport = eTRANSPORT_SOAP12;
    else if (sReste.rfind("soap", 0) == 0)
        m_eTransport = eTRANSPORT_SOAP11;
    else if (sReste.rfind("http", 0) == 0)
        m_eTransport = eTRANSPORT_HTTP;
}
void CBindingWSDL::SetVerbe_HTTP(const char* psz) {
    m_sTransport = psz ? psz : "";
    for (char& c : m_sTransport) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
}
CEnveloppeOperationWSDL* CBindingWSDL::pclAjouteEnveloppeOperation(const char* pszNom) {
    auto* pcl = new CEnveloppeOperationWSDL(pszNom);
    m_tabEnveloppes.Ajoute(pcl);
    pcl->AddRef();
    return pcl;
}

// The port type must have been resolved first: an envelope whose operation is no longer found
// there fails and is removed. Fails when the port type is unknown or no envelope remains.
bool CBindingWSDL::bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur) {
    CPortTypeWSDL* pcl =
        pclDocument->pclTrouvePortType(m_stType.sNom.c_str(), m_stType.bAvecNS ? m_stType.sURI.c_str() : nullptr);
    if (!pcl) {
        if (pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo4, kWSDL_ERR_PORTTYPE, W_(m_sNom.c_str()), W_(m_stType.sNom.c_str()));
        return false;
    }
    Libere(m_pclPortType);
    m_pclPortType = pcl;
    for (size_t i = m_tabEnveloppes.size(); i-- > 0;) {
        CXError clLocale(&gstMyModuleInfo4);
        if (!m_tabEnveloppes[i]->bInitialise(pcl, pclDocument, &clLocale)) {
            m_tabEnveloppes.Supprime(i);
            ReporteErreurWSDL(pclErreur, clLocale);
        }
    }
    return !m_tabEnveloppes.empty();
}

// Returns the operation of the first envelope whose action is exactly equal, case included. A null
// action is treated as empty and so matches an envelope without action.
COperationWSDL* CBindingWSDL::pclTrouveOperationFromSoapAction(const wchar_t* pszAction) const {
    const std::wstring s = pszAction ? pszAction : L"";
    for (CEnveloppeOperationWSDL* p : m_tabEnveloppes)
        if (p->sGetSoapAction() == s) return p->pclGetOperation();
    return nullptr;
}

// ---- Services and ports ----

CPortWSDL::CPortWSDL(const char* pszNom, const STNomQualifieWSDL& stBinding, const std::wstring& sAdresse)
    : m_sNom(pszNom ? pszNom : ""), m_stBinding(stBinding), m_sAdresse(sAdresse) {}
CPortWSDL::~CPortWSDL() { Libere(m_pclBinding); }

// Lists the port type's operations in reverse order, whether or not the binding has an envelope
// for them. An unlinked port gives an empty array, not null.
ITTableau<IOperationWSDL*>* CPortWSDL::piGetEnumerateurOperation() {
    auto* pcl = new CITTableauRelease<IOperationWSDL, COperationWSDL>();
    if (m_pclBinding && m_pclBinding->pclGetPortType()) {
        const auto& tab = m_pclBinding->pclGetPortType()->tabOperations();
        for (size_t i = tab.size(); i-- > 0;) pcl->Ajoute(tab[i]);
    }
    return pcl;
}

// Checks that the port is linked, then passes the call to the installed function. When no function
// is installed, the error carries the same number as a missing binding.
bool CPortWSDL::vbAppelOperation(IVM* piVM, const char* pszOperation, ISoapOperationCaller* piAppelant,
                                 CXError* pclErreur) {
    // The SOAP side's numbers: no binding, no port type.
    constexpr unsigned kERR_BINDING = 40051, kERR_PORTTYPE = 40044;
    if (!m_pclBinding || !m_pclBinding->pclGetPortType()) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, m_pclBinding ? kERR_PORTTYPE : kERR_BINDING);
        return false;
    }
    if (!ms_pfnAppelOperation) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo4, kERR_BINDING);
        return false;
    }
    return ms_pfnAppelOperation(*this, piVM, pszOperation, piAppelant, pclErreur);
}

IOperationWSDL* CPortWSDL::vpiGetOperationFromSoapAction(const wchar_t* pszAction) {
    if (!pszAction || !*pszAction || !m_pclBinding) return nullptr;
    std::wstring s = pszAction;
    // The HTTP SOAPAction header is normally quoted, so one surrounding pair is removed. An action
    // of just two quotes passes the empty test above, becomes empty here and finds the first
    // envelope without action.
    if (s.size() > 1 && s.front() == L'"' && s.back() == L'"') s = s.substr(1, s.size() - 2);
    return m_pclBinding->pclTrouveOperationFromSoapAction(s.c_str());
}

bool CPortWSDL::bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur) {
    CBindingWSDL* pcl = pclDocument->pclTrouveBinding(m_stBinding.sNom.c_str(),
                                                      m_stBinding.bAvecNS ? m_stBinding.sURI.c_str() : nullptr);
    if (!pcl) {
        if (pclErreur)
            pclErreur->SetUserError(&gstMyModuleInfo4, kWSDL_ERR_BINDING_PORT, W_(m_sNom.c_str()), W_(m_stBinding.sNom.c_str()));
        return false;
    }
    Libere(m_pclBinding);
    m_pclBinding = pcl;
    return true;
}

void CServiceWSDL::AjoutePort(const char* pszNom, const STNomQualifieWSDL& stBinding, const std::wstring& sAdresse) {
    m_tabPorts.Ajoute(new CPortWSDL(pszNom, stBinding, sAdresse));
}

// Keeps only ports whose binding is found and uses SOAP 1.1 or 1.2. A port with another transport
// is dropped without an error, so the result can be false while pclErreur stays clear.
bool CServiceWSDL::bInitialise(CDocumentWSDL* pclDocument, CXError* pclErreur) {
    for (size_t i = m_tabPorts.size(); i-- > 0;) {
        CXError clLocale(&gstMyModuleInfo4);
        CPortWSDL* p = m_tabPorts[i];
        const bool bOk = p->bInitialise(pclDocument, &clLocale);
        // The transport is read only after success, since a failed port may have no binding; -1
        // stands for none.
        const int e = bOk ? p->pclGetBinding()->eGetTransport() : -1;
        if (bOk && (e == CBindingWSDL::eTRANSPORT_SOAP11 || e == CBindingWSDL::eTRANSPORT_SOAP12)) continue;
        // The removal may destroy the port, so p must not be used after this point.
        m_tabPorts.Supprime(i);
        if (!bOk) ReporteErreurWSDL(pclErreur, clLocale);
    }
    return !m_tabPorts.empty();
}

// The three prototype methods forward to a table of functions; without one there are zero
// parameters and the other two calls return false with clErreur untouched.
int COperationWSDL::vnGetNbParametresPrototypePourKL(CXError& clErreur) {
    return ms_pstPrototypeKL ? ms_pstPrototypeKL->pfnNbParametres(*this, clErreur) : 0;
}
bool COperationWSDL::vbGetParametrePrototypePourKL(INoeudXML* piCorps, IParametresPourKL& clSink, CXError& clErreur) {
    return ms_pstPrototypeKL && ms_pstPrototypeKL->pfnGetParametres(*this, piCorps, clSink, clErreur);
}
bool COperationWSDL::vbSetValeurRetourDepuisKL(INoeudXML* piCorps, const IValeurRetourDepuisKL& clValeurs,
                                               CXError& clErreur) {
    return ms_pstPrototypeKL && ms_pstPrototypeKL->pfnSetValeurRetour(*this, piCorps, clValeurs, clErreur);
}
