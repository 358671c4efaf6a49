/*
 * Turns the language's operations on schema-typed variables into calls on the entity that a
 * variable holds. A variable starts unbound and gets its entity from a declaration, a particle, a
 * node or a copy; most operations then test the pointer and forward. Look-ups by name, index or
 * occurrence wrap the entity they find in a new variable, which the caller owns. With the unique
 * sub-entity flag on, a look-up or a request for the collection that fails on the entity itself is
 * tried on its single child. The collection of occurrences works through the variable it was made
 * from and keeps it alive.
 */
#include "xml/entite/ObjetEntiteXSD.h"

#include <cstring>
#include <string>
#include <unordered_set>

#include "base/abi/CtxInfo.h"
#include "base/abi/IListeAttribut.h"
#include "base/errors/XError.h"
#include "base/platform/UTF8.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "xml/document/XMLAttributMosa.h"
#include "xml/document/XMLDocumentErreurs.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/entite/ErreursEntiteXSD.h"
#include "xml/entite/detail/TexteEntite.h"
#include "xml/wsdl/ChargeurWSDL.h"
#include "xml/wsdl/DocumentWSDL.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

// Set by KLL_CEntiteXSD_T and KLL_CEntiteAttributXSD_T; until then vpiGetTypeReel answers null.
ITypeDescription* CEntiteXSD::ms_piType = nullptr;
ITypeDescription* CEntiteAttributXSD::ms_piType = nullptr;

namespace {

// A null error object is accepted, so callers report without testing it. A null argument selects
// the form without text; callers whose name may be null pass an empty string instead, so the
// message still gets its argument.
void Erreur(CXError* pclErreur, unsigned nCode, const wchar_t* pszArg = nullptr) {
    if (!pclErreur) return;
    if (pszArg)
        pclErreur->SetUserError(&gstMyModuleInfo4, nCode, pszArg);
    else
        pclErreur->SetUserError(&gstMyModuleInfo4, nCode);
}

// The type is set before the text, so that the value is a wide string holding nothing, whatever it
// held before.
void ValeurVide(CAny* pclValeur) {
    pclValeur->__SetType(ANYTYPE_KLDSTRW);
    pclValeur->SetValueFromUNICODE(L"");
}

// Flag bits of the member and attribute accesses.
constexpr int kSANS_CREATION = 1, kSILENCIEUX = 2;

// Format 2 of the serialisation: a main header and one marked section.
constexpr uint32_t kENTETE_TAILLE = 12, kENTETE_VERSION = 1, kENTETE_VERSION_MIN = 1;

// Writes the low byte first, whatever the byte order of the machine: 12 becomes 0C 00 00 00.
// bLit32 reads the same order.
void Ecrit32(std::string& s, uint32_t n) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

// On failure nPos and n stay as they were. The test nPos > nTaille comes first because the
// unsigned subtraction after it would wrap; with 10 bytes and nPos at 8, 2 bytes remain and the
// read is refused. A size of 0 returns before p is touched.
bool bLit32(const unsigned char* p, size_t nTaille, size_t& nPos, uint32_t& n) {
    if (nPos > nTaille || nTaille - nPos < 4) return false;
    n = static_cast<uint32_t>(p[nPos]) | static_cast<uint32_t>(p[nPos + 1]) << 8 |
        static_cast<uint32_t>(p[nPos + 2]) << 16 | static_cast<uint32_t>(p[nPos + 3]) << 24;
    nPos += 4;
    return true;
}

}  // namespace

// ---- CEntiteXSD: creation and binding ----

CEntiteXSD::CEntiteXSD() : CObjetComposante(1) {}

// The variable adds its own reference and the caller keeps the one it had; _SetEntite, by
// contrast, takes over the reference it is given.
CEntiteXSD::CEntiteXSD(IEntiteXSD* piEntite) : CObjetComposante(1), m_piEntite(piEntite) {
    if (m_piEntite) m_piEntite->vAddRef();
}

CEntiteXSD::~CEntiteXSD() {
    if (m_piEntite) m_piEntite->vRelease();
}

// No reference is added here, so the pointer must come with one to give away, as the results of
// s_piAlloueEntite and vpiDuplique do. Null leaves the variable unbound.
void CEntiteXSD::_SetEntite(IEntiteXSD* piEntite) {
    if (m_piEntite) m_piEntite->vRelease();
    m_piEntite = piEntite;
}

CEntiteXSD* CEntiteXSD::s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
    auto* pcl = new CEntiteXSD();
    // Without a context the list is null and bInitialise succeeds with an unbound variable. After
    // a failure the release drops the creation reference, which destroys the new variable.
    if (!pcl->bInitialise(pclCtx ? pclCtx->piGetListeAttribut() : nullptr, pclCtx ? pclCtx->piGetVM() : nullptr,
                          pclErreur)) {
        pcl->vRelease();
        return nullptr;
    }
    return pcl;
}

bool CEntiteXSD::bInitialise(IParticuleXSD* piParticule, CXMLNoeudMosa* pclNoeud) {
    if (pclNoeud) {
        // The particle goes onto the node first, because the allocation that follows receives the
        // node but no particle.
        pclNoeud->SetParticuleAssociee(piParticule);
        _SetEntite(CEntiteXSDBase::s_piAlloueEntite(pclNoeud, 0));
    } else {
        _SetEntite(CEntiteXSDBase::s_piAlloueEntite(piParticule));
    }
    return true;
}

// Returning true does not mean bound: without a list, or with neither attribute 10 as text nor
// attribute 20, the variable is left unbound and that is a success. Once a name is given, every
// later failure returns false and reports an error if there is an object to hold it.
bool CEntiteXSD::bInitialise(IListeAttribut* piListe, IVM* piVM, CXError* pclErreur) {
    if (!piListe) return true;
    const wchar_t* pszNom = nullptr;
    int bTypeDabord = 0;
    // Attribute 10 wins over 20, but it counts only when it is a text; of any other kind, it is
    // passed over and 20 is looked at. The choice also decides which kind of particle is searched
    // first.
    if (piListe->veGetGenreAttribut(10) == IListeAttribut::eGENRE_TEXTE) {
        pszNom = piListe->vpszGetAttributTexte(10);
        bTypeDabord = 1;
    } else if (piListe->vbExisteAttribut(20)) {
        pszNom = piListe->vpszGetAttributTexte(20);
        // For 20 only the existence was tested, not the kind, so the text itself may be null.
        if (!pszNom) {
            Erreur(pclErreur, kXSDE_ERR_DECLARATION, L"");
            return false;
        }
    } else {
        return true;
    }
    // The WSDL text is required as soon as a name is given, while the namespace may be left out. A
    // namespace that is present but not a text is an error, not an absence.
    if (piListe->veGetGenreAttribut(8) != IListeAttribut::eGENRE_TEXTE) {
        Erreur(pclErreur, kXSDE_ERR_DECLARATION, pszNom);
        return false;
    }
    const wchar_t* pszNS = L"";
    if (piListe->vbExisteAttribut(9)) {
        if (piListe->veGetGenreAttribut(9) != IListeAttribut::eGENRE_TEXTE) {
            Erreur(pclErreur, kXSDE_ERR_DECLARATION, pszNom);
            return false;
        }
        pszNS = piListe->vpszGetAttributTexte(9);
    }
    CDocumentWSDL* pclWSDL = CChargeurWSDL::s_pclChargeWSDLMemoire(piListe->vpszGetAttributTexte(8), piVM, pclErreur);
    if (!pclWSDL) {
        // The variable is not made: the caller always learns why.
        if (pclErreur && !pclErreur->bEstErreur()) pclErreur->SetUserError(&gstMyModuleInfo4, kXML_ERR_WSDL);
        return false;
    }
    const bool b = bInitialiseFromChaine(pszNom, pszNS, pclWSDL, bTypeDabord, pclErreur);
    // The load gave a reference on the document, which is dropped whether or not the binding
    // worked.
    pclWSDL->ReleaseRef();
    return b;
}

bool CEntiteXSD::bInitialiseFromChaine(const wchar_t* pszNom, const wchar_t* pszNS, CDocumentWSDL* pclWSDL,
                                       int bTypeDabord, CXError* pclErreur) {
    if (!pclWSDL || !pszNom) {
        Erreur(pclErreur, kXSDE_ERR_DECLARATION, pszNom ? pszNom : L"");
        return false;
    }
    const std::string sNom = Utf8(pszNom), sNS = Utf8(pszNS);
    IParticuleXSD* piTrouve = nullptr;
    // Two tries, one for each kind. With bTypeDabord at 1, try 0 gives true == true, a type, and
    // try 1 gives false == true, an element; with 0 the order is reversed. The loop ends at the
    // first particle found, so a type and an element of the same name are told apart by this
    // order.
    for (int nEssai = 0; nEssai < 2 && !piTrouve; ++nEssai) {
        const bool bType = (nEssai == 0) == (bTypeDabord != 0);
        // Without a namespace the search goes through all the schemas by name alone, with the
        // functions for a unique name.
        if (!sNS.empty())
            piTrouve = bType ? static_cast<IParticuleXSD*>(pclWSDL->piTrouveType(sNom.c_str(), sNS.c_str(), 1))
                             : static_cast<IParticuleXSD*>(pclWSDL->piTrouveElement(sNom.c_str(), sNS.c_str(), 1));
        else
            piTrouve = bType ? static_cast<IParticuleXSD*>(pclWSDL->rclGetSchemas().piGetUniqueType(sNom.c_str()))
                             : static_cast<IParticuleXSD*>(pclWSDL->rclGetSchemas().piGetUniqueElement(sNom.c_str()));
    }
    if (!piTrouve) {
        Erreur(pclErreur, kXSDE_ERR_DECLARATION, pszNom);
        return false;
    }
    _SetEntite(CEntiteXSDBase::s_piAlloueEntite(piTrouve));
    // The search's reference is dropped after the entity has been made from the particle, not
    // before.
    piTrouve->ReleaseRef();
    return true;
}

// ---- Copies ----

void CEntiteXSD::Affecte(const CEntiteXSD* pclSource, int bAutoriseUnique, CXError* pclErreur) {
    // Assigning a variable to itself must change nothing, so it is tested before any entity is
    // released or copied.
    if (pclSource == this) return;
    // A null or unbound source unbinds the target as well; it is not an error.
    if (!pclSource || !pclSource->m_piEntite) {
        _SetEntite(nullptr);
        return;
    }
    if (!m_piEntite) {
        // An unbound target gets a duplicate of its own, not a second reference to the source's
        // entity.
        _SetEntite(pclSource->m_piEntite->vpiDuplique(pclErreur));
        return;
    }
    // A bound target keeps its entity and receives the content through the compatibility rules.
    // The unique sub-entity is allowed when either the caller asks for it or the source has the
    // flag; the target's own flag is not looked at.
    m_piEntite->vbCopieObjet_Compatible(pclSource->m_piEntite,
                                        bAutoriseUnique || pclSource->m_bAccesSousEntiteUnique ? 1 : 0, pclErreur);
}

// The source must be a CEntiteXSD: vpGetObjetC gives an untyped pointer and the cast does not test
// it. Passing 0 leaves the source's flag as the one way to allow the unique sub-entity.
void CEntiteXSD::vCopie(CCtxInfo*, CXError* pclErreur, IObjetComposante* piSource) {
    Affecte(piSource ? static_cast<const CEntiteXSD*>(piSource->vpGetObjetC()) : nullptr, 0, pclErreur);
}

// The variable stays bound: the entity is reset in place and its pointer kept, while the access
// flag goes back to off.
void CEntiteXSD::RAZObjet() {
    m_bAccesSousEntiteUnique = 0;
    if (m_piEntite) m_piEntite->vRAZ();
}

// ---- Properties ----

void CEntiteXSD::GetValeur(CAny* pclValeur, CXError* pclErreur) {
    // Filled before the unbound test, so the caller reads an empty text even when the error is
    // raised.
    ValeurVide(pclValeur);
    if (!m_piEntite) {
        Erreur(pclErreur, kXSDE_ERR_NON_LIE);
        return;
    }
    m_piEntite->vbGetValeurFormate(pclValeur, m_bAccesSousEntiteUnique, pclErreur);
}

void CEntiteXSD::SetValeur(const CAny* pclValeur, CXError* pclErreur) {
    if (!m_piEntite) {
        Erreur(pclErreur, kXSDE_ERR_NON_LIE);
        return;
    }
    m_piEntite->vbSetValeurFormate(pclValeur, pclErreur);
}

// Only true has an effect. Writing false leaves the element as it is and raises no error.
void CEntiteXSD::SetExiste(bool b) {
    if (b && m_piEntite) m_piEntite->vSetExiste();
}

// What is returned is the name of the entity, or an empty text when the variable is unbound or the
// entity has no name.
CXYString<wchar_t> CEntiteXSD::GetType() const {
    CXYString<wchar_t> s;
    if (const char* psz = pszGetNom()) s = Large(psz).c_str();
    return s;
}

// Reading or writing the inner XML of an unbound variable raises no error, unlike the value: the
// read gives an empty text and the write is dropped.
CXYString<wchar_t> CEntiteXSD::GetInnerXML(CXError* pclErreur) {
    return m_piEntite ? m_piEntite->vczGetInnerXML(pclErreur) : CXYString<wchar_t>();
}

void CEntiteXSD::SetInnerXML(const wchar_t* pszTexte, CXError* pclErreur) {
    if (m_piEntite) m_piEntite->vbSetInnerXML(pszTexte ? pszTexte : L"", pclErreur);
}

void CEntiteXSD::SOAPAjouteAttribut(const wchar_t* pszNom, const wchar_t* pszValeur) {
    if (m_piEntite) m_piEntite->vSetAttribut(pszNom, pszValeur);
}

// ---- For the other parts ----

CXMLNoeudMosa* CEntiteXSD::pclGetNoeudXMLAssocie() const {
    CXMLNoeudMosa* pcl = m_piEntite ? m_piEntite->vpclGetNoeudXML() : nullptr;
    // vpclGetNoeudXML lends its pointer, as the serialisation methods show by not releasing it.
    // Here the node leaves the class, so a reference is added and the caller must release it.
    if (pcl) pcl->vAddRef();
    return pcl;
}

namespace {
// Passes the caller's reference on to a new variable. The constructor adds one and the release
// takes the received one away, so a count of 1 goes to 2 and back to 1. The caller must not
// release pi afterwards. Null gives null, so a look-up can be wrapped directly.
CEntiteXSD* pclVariable(IEntiteXSD* pi) {
    if (!pi) return nullptr;
    auto* pcl = new CEntiteXSD(pi);
    pi->vRelease();
    return pcl;
}
}  // namespace

// The variable returned has one reference, owned by the caller, and starts with its unique
// sub-entity flag off, whatever the flag of this one.
CEntiteXSD* CEntiteXSD::pclGetSousEntite(unsigned nIndice) const {
    return m_piEntite ? pclVariable(m_piEntite->vpiGetSousEntite(nIndice)) : nullptr;
}

CEntiteXSD* CEntiteXSD::pclGetSousEntiteUnique() const {
    return m_piEntite ? pclVariable(m_piEntite->vpiGetSousEntiteUnique()) : nullptr;
}

CEntiteXSD* CEntiteXSD::pclGetEntiteHomonyme(int nIndice) const {
    return m_piEntite ? pclVariable(m_piEntite->vpiGetHomonyme(nIndice)) : nullptr;
}

bool CEntiteXSD::bEstCompatible(IParticuleXSD* piParticule, int bStrict, CXError* pclErreur) {
    if (!m_piEntite) {
        Erreur(pclErreur, kXSDE_ERR_NON_LIE);
        return false;
    }
    // A null particle is simply not compatible and raises no error, whereas an unbound variable
    // does.
    if (!piParticule) return false;
    return m_piEntite->vbEstCompatible(piParticule, bStrict, pclErreur);
}

// ---- Members and attributes ----

IObjetSousElement* CEntiteXSD::vpiGetIObjetSousElement() {
    // The interface belongs to this same object, so the caller gets a reference to release and no
    // new variable is made.
    CObjetComposante::vAddRef();
    return this;
}

IObjetAttribut* CEntiteXSD::vpiGetIObjetAttribut() {
    CObjetComposante::vAddRef();
    return this;
}

namespace {

// A member or attribute of the entity by name; when it has none and the
// variable reaches through its single child, that child's when the child is
// of a complex type (the first look-up's error then forgotten).
template <class TResultat>
TResultat* piChercheDansEntite(IEntiteXSD* piEntite, bool bAccesSousEntiteUnique,
                               TResultat* (IEntiteXSD::*pfnCherche)(const wchar_t*, int, int, CXError*),
                               const wchar_t* pszNom, int nFlags, CXError* pclErreur) {
    // The flags are split into two integers of 0 or 1: nFlags 3 gives 1 and 1, nFlags 2 gives 0
    // and 1. piEntite is used without a test, so callers deal with an unbound variable first.
    const int bSansCreation = nFlags & kSANS_CREATION;
    const int bSilencieux = (nFlags & kSILENCIEUX) ? 1 : 0;
    TResultat* pi = (piEntite->*pfnCherche)(pszNom, bSansCreation, bSilencieux, pclErreur);
    if (pi || !bAccesSousEntiteUnique) return pi;
    IEntiteXSD* piUnique = piEntite->vpiGetSousEntiteUnique();
    if (!piUnique) return nullptr;
    ITypeXSD* piType = piUnique->vpiGetTypeAssocie();
    // A child of a simple type, or without a type, is not searched, and the first look-up's error
    // stays with the caller.
    if (piType && piType->eGetType() == eXSD_TYPE_COMPLEXE) {
        // The second search reports into a local error. If it fails too, the caller still has the
        // error about the entity it named; if it succeeds, that error is cleared.
        CXError clErreur(&gstMyModuleInfo4);
        pi = (piUnique->*pfnCherche)(pszNom, bSansCreation, bSilencieux, &clErreur);
        if (pi && pclErreur) pclErreur->RAZ();
    }
    // The type and the child are released whatever the result; the member found has its own
    // reference, which the caller passes on or releases.
    if (piType) piType->ReleaseRef();
    piUnique->vRelease();
    return pi;
}

}  // namespace

IEntiteXSD* CEntiteXSD::_piCherche(const wchar_t* pszNom, int nFlags, CXError* pclErreur) {
    // The cast picks the overload that searches by name, as vpiGetSousEntite also exists with an
    // index.
    return piChercheDansEntite(m_piEntite, m_bAccesSousEntiteUnique,
                               static_cast<IEntiteXSD* (IEntiteXSD::*)(const wchar_t*, int, int, CXError*)>(
                                   &IEntiteXSD::vpiGetSousEntite),
                               pszNom, nFlags, pclErreur);
}

IObjetBase* CEntiteXSD::vpiGetSousElement(const wchar_t* pszNom, int nFlags, CCtxInfo*, CXError* pclErreur) {
    if (!m_piEntite) {
        Erreur(pclErreur, kXSDE_ERR_MEMBRE, pszNom ? pszNom : L"");
        // An unbound variable answers with the error and a new unbound variable, while a name not
        // found on a bound one gives null. Callers must therefore not take a non-null result as
        // proof that the member exists.
        return (new CEntiteXSD())->pGetIObjetBase();
    }
    IEntiteXSD* pi = _piCherche(pszNom, nFlags, pclErreur);
    CEntiteXSD* pcl = pclVariable(pi);
    return pcl ? pcl->pGetIObjetBase() : nullptr;
}

IEntiteAttributXSD* CEntiteXSD::_piChercheAttribut(const wchar_t* pszNom, int nFlags, CXError* pclErreur) {
    return piChercheDansEntite(m_piEntite, m_bAccesSousEntiteUnique,
                               static_cast<IEntiteAttributXSD* (IEntiteXSD::*)(const wchar_t*, int, int, CXError*)>(
                                   &IEntiteXSD::vpiGetAttribut),
                               pszNom, nFlags, pclErreur);
}

IObjetBase* CEntiteXSD::vpiGetAttribut(const wchar_t* pszNom, int nFlags, CCtxInfo*, CXError* pclErreur) {
    if (!m_piEntite) {
        Erreur(pclErreur, kXSDE_ERR_MEMBRE, pszNom ? pszNom : L"");
        return (new CEntiteXSD())->pGetIObjetBase();
    }
    IEntiteAttributXSD* pi = _piChercheAttribut(pszNom, nFlags, pclErreur);
    if (!pi) return nullptr;
    // The same passing on of the reference as in pclVariable: the new variable adds its own, then
    // the look-up's is released.
    auto* pcl = new CEntiteAttributXSD(pi);
    pi->vRelease();
    return pcl->pGetIObjetBase();
}

int CEntiteXSD::veParcourtSousElement(IVisiteurSousElement* piVisiteur, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (!piVisiteur || !m_piEntite) return 0;
    // A repeated element is handed over once, for its first occurrence.
    std::unordered_set<std::string> dejaVus;
    // Indices are tried from 0 until the entity answers null, so no count is needed. Children a,
    // a, b give two visits, a and b.
    for (unsigned i = 0;; ++i) {
        IEntiteXSD* pi = m_piEntite->vpiGetSousEntite(i);
        if (!pi) break;
        const char* psz = pi->vpszGetNom();
        const std::string sNom = psz ? psz : "";
        // insert tells whether the name is new. A skipped child must be released here because no
        // variable takes its reference over. Children without a name share the empty name and so
        // count as one.
        if (!dejaVus.insert(sNom).second) {
            pi->vRelease();
            continue;
        }
        CEntiteXSD* pcl = pclVariable(pi);
        // The visitor's result is not used, so it cannot stop the walk. The variable is released
        // right after the visit; a visitor that wants to keep it must take a reference.
        piVisiteur->veVisite(Large(sNom.c_str()).c_str(), pcl->pGetIObjetBase(), pclCtx, pclErreur);
        pcl->vRelease();
    }
    return 0;
}

int CEntiteXSD::vePossedeSousElement(bool& bPossede, CCtxInfo*, CXError*) {
    bPossede = m_piEntite && m_piEntite->vbPossedeSousEntite();
    return 0;
}

int CEntiteXSD::veParcourtAttribut(IVisiteurSousElement* piVisiteur, CCtxInfo* pclCtx, CXError* pclErreur) {
    if (!piVisiteur || !m_piEntite) return 0;
    // Unlike the members, the attributes are not filtered by name: one visit for each index until
    // the first null.
    for (unsigned i = 0;; ++i) {
        IEntiteAttributXSD* pi = m_piEntite->vpiGetAttribut(i);
        if (!pi) break;
        const std::wstring sNom = Large(pi->vpszGetNom());
        auto* pcl = new CEntiteAttributXSD(pi);
        pi->vRelease();
        piVisiteur->veVisite(sNom.c_str(), pcl->pGetIObjetBase(), pclCtx, pclErreur);
        pcl->vRelease();
    }
    return 0;
}

int CEntiteXSD::vePossedeAttribut(bool& bPossede, CCtxInfo*, CXError*) {
    bPossede = m_piEntite && m_piEntite->vbPossedeAttribut();
    return 0;
}

// ---- The collection of occurrences ----

IObjetCollection* CEntiteXSD::GetTableau(CXError* pclErreur) {
    // The entity itself is tried first; the single child comes next, and only with the flag on.
    if (m_piEntite && m_piEntite->vbIsAccesseurTableau()) {
        auto* pcl = new CAccesseurEntiteHomonyme(this);
        return static_cast<IObjetCollection*>(pcl);
    }
    if (m_piEntite && m_bAccesSousEntiteUnique) {
        IEntiteXSD* piUnique = m_piEntite->vpiGetSousEntiteUnique();
        if (piUnique && piUnique->vbIsAccesseurTableau()) {
            CEntiteXSD* pclSous = pclVariable(piUnique);
            auto* pcl = new CAccesseurEntiteHomonyme(pclSous);
            // The collection has taken its own reference on the child's variable, so this release
            // leaves the collection as its sole holder.
            pclSous->vRelease();
            return static_cast<IObjetCollection*>(pcl);
        }
        // Reached only when the child is not repeated; in the other case pclVariable has already
        // used up this reference.
        if (piUnique) piUnique->vRelease();
    }
    // vpiGetIObjetCollection passes a null error to ask quietly whether there is a collection, and
    // then no message is built.
    if (pclErreur) {
        const char* psz = pszGetNom();
        Erreur(pclErreur, kXSDE_ERR_TABLEAU, Large(psz).c_str());
    }
    return nullptr;
}

bool CEntiteXSD::vbAutoriseCopieCollectionVersTableau() {
    // True in just the case where GetTableau would go through the single child: the element itself
    // is not repeated, its child is, and the flag is on.
    if (!m_piEntite || m_piEntite->vbIsAccesseurTableau() || !m_bAccesSousEntiteUnique) return false;
    IEntiteXSD* piUnique = m_piEntite->vpiGetSousEntiteUnique();
    const bool b = piUnique && piUnique->vbIsAccesseurTableau();
    if (piUnique) piUnique->vRelease();
    return b;
}

// ---- Serialisation for the virtual machine ----

bool CEntiteXSD::vbSerialisationSpecifique(ISerialiseObjetComposante::EFormat eFormat) {
    return eFormat == 1 || eFormat == 2;
}

bool CEntiteXSD::vbSerialise(ISerialiseObjetComposante* piSerialiseur, CXError*) {
    if (!piSerialiseur) return true;
    const int eFormat = piSerialiseur->veGetFormat();
    if (eFormat != 1 && eFormat != 2) return true;
    CKLBIN clNoeud;
    // An unbound variable, or an entity without a node, gives an empty buffer and still counts as
    // a success.
    if (CXMLNoeudMosa* pcl = m_piEntite ? m_piEntite->vpclGetNoeudXML() : nullptr) pcl->Serialise(clNoeud);
    const size_t n = static_cast<size_t>(clNoeud.nGetSize());
    // Format 1 is the node's bytes alone, with no header; when there are none, nothing is written.
    if (eFormat == 1) return n == 0 || piSerialiseur->vbEcritOctets(clNoeud.pGetData(), n);
    std::string s;
    Ecrit32(s, kENTETE_TAILLE);
    Ecrit32(s, kENTETE_VERSION);
    Ecrit32(s, kENTETE_VERSION_MIN);
    // The section length includes its own word and the byte count, hence the 8. For a node of 100
    // bytes the words are 12, 1, 1, 108 and 100, and the whole takes 120 bytes.
    Ecrit32(s, static_cast<uint32_t>(8 + n));
    Ecrit32(s, static_cast<uint32_t>(n));
    if (n) s.append(reinterpret_cast<const char*>(clNoeud.pGetData()), n);
    return piSerialiseur->vbEcritOctets(s.data(), s.size());
}

bool CEntiteXSD::vbDeserialise(ISerialiseObjetComposante* piSerialiseur, CXError* pclErreur) {
    if (!piSerialiseur) return true;
    const int eFormat = piSerialiseur->veGetFormat();
    if (eFormat != 1 && eFormat != 2) return true;
    size_t nTaille = 0;
    const auto* p = static_cast<const unsigned char*>(piSerialiseur->vpGetOctets(&nTaille));
    // With the size at 0 the reads of format 2 fail before p is used.
    if (!p) nTaille = 0;
    CXMLNoeudMosa* pclNoeud = m_piEntite ? m_piEntite->vpclGetNoeudXML() : nullptr;
    if (eFormat == 1) {
        // The content goes into the node the variable already has; without one, the bytes are
        // ignored and the result is true.
        if (!pclNoeud) return true;
        const CKLBIN clOctets(p, static_cast<int>(nTaille));
        return pclNoeud->bDeserialise(clOctets, pclErreur);
    }
    size_t nPos = 0;
    uint32_t nEntete = 0, nVersion = 0, nVersionMin = 0;
    // A longer header or a higher version is accepted as long as the minimum version is not above
    // 1: 16, 3, 1 passes and its 4 extra bytes are skipped, while 12, 2, 2 is refused. The test
    // against kENTETE_TAILLE must come before the subtraction, which would wrap for a smaller
    // value.
    if (!bLit32(p, nTaille, nPos, nEntete) || !bLit32(p, nTaille, nPos, nVersion) ||
        !bLit32(p, nTaille, nPos, nVersionMin) || nEntete < kENTETE_TAILLE || nVersion < kENTETE_VERSION ||
        nVersionMin > kENTETE_VERSION || nEntete - kENTETE_TAILLE > nTaille - nPos) {
        Erreur(pclErreur, kXSDE_ERR_ENTETE);
        return false;
    }
    nPos += nEntete - kENTETE_TAILLE;
    // The section: its length (from the length word to its end), the byte
    // count, the bytes. A count past the section's end or the data is refused.
    const size_t nDebut = nPos;
    uint32_t nSection = 0, nOctets = 0;
    // The test for 8 protects the subtraction at the end. Bytes left between the count and the
    // section's end are ignored: a section of 20 with a count of 10 has room for 12, and the last
    // 2 are not read.
    if (!bLit32(p, nTaille, nPos, nSection) || !bLit32(p, nTaille, nPos, nOctets) || nSection < 8 ||
        nSection > nTaille - nDebut || nOctets > nSection - 8) {
        Erreur(pclErreur, kXSDE_ERR_ENTETE);
        return false;
    }
    // The header and section are checked even for a variable without a node, so bad data is
    // refused there too.
    if (!pclNoeud) return true;
    const CKLBIN clOctets(p + nPos, static_cast<int>(nOctets));
    return pclNoeud->bDeserialise(clOctets, pclErreur);
}

// ---- CEntiteAttributXSD ----

CEntiteAttributXSD::CEntiteAttributXSD(IEntiteAttributXSD* piEntite) : CObjetComposante(1), m_piEntite(piEntite) {
    if (m_piEntite) m_piEntite->vAddRef();
}

CEntiteAttributXSD::~CEntiteAttributXSD() {
    if (m_piEntite) m_piEntite->vRelease();
}

// Follows the same three cases as the element's copy: an unbound source unbinds, an unbound target
// gets a duplicate, and two bound ones copy the content by the compatibility rules.
void CEntiteAttributXSD::Affecte(const CEntiteAttributXSD* pclSource, CXError* pclErreur) {
    if (pclSource == this) return;
    if (!pclSource || !pclSource->m_piEntite) {
        if (m_piEntite) m_piEntite->vRelease();
        m_piEntite = nullptr;
        return;
    }
    if (!m_piEntite) {
        m_piEntite = pclSource->m_piEntite->vpiDuplique(pclErreur);
        return;
    }
    m_piEntite->vbCopieObjet_Compatible(pclSource->m_piEntite, pclErreur);
}

void CEntiteAttributXSD::vCopie(CCtxInfo*, CXError* pclErreur, IObjetComposante* piSource) {
    Affecte(piSource ? static_cast<const CEntiteAttributXSD*>(piSource->vpGetObjetC()) : nullptr, pclErreur);
}

void CEntiteAttributXSD::GetValeur(CAny* pclValeur, CXError* pclErreur) {
    // An unbound attribute reads as an empty text with no error, and a write to it is dropped,
    // unlike the element's value.
    ValeurVide(pclValeur);
    if (m_piEntite) m_piEntite->vbGetValeurFormate(pclValeur, pclErreur);
}

void CEntiteAttributXSD::SetValeur(const CAny* pclValeur, CXError* pclErreur) {
    if (m_piEntite) m_piEntite->vbSetValeurFormate(pclValeur, pclErreur);
}

// ---- CAccesseurEntiteHomonyme ----

CAccesseurEntiteHomonyme::CAccesseurEntiteHomonyme(CEntiteXSD* pclVariable) : m_pclVariable(pclVariable) {
    // The variable must not be null. This reference lets the collection outlive the caller's own
    // hold on the variable.
    m_pclVariable->vAddRef();
}

CAccesseurEntiteHomonyme::~CAccesseurEntiteHomonyme() { m_pclVariable->vRelease(); }

int CAccesseurEntiteHomonyme::vRelease() {
    // The new count is kept in a local because the object may be gone by the time it is returned.
    const int n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

int CAccesseurEntiteHomonyme::vnGetNbElementCollection(CCtxInfo*, CXError*) {
    // The entity is fetched from the variable at every call and not kept, so the collection
    // follows the variable if it is bound again. An unbound variable has 0 occurrences.
    IEntiteXSD* pi = m_pclVariable->piGetEntite();
    return pi ? pi->vnGetNbHomonyme(0) : 0;
}

IObjetBase* CAccesseurEntiteHomonyme::vpiGetElementCollection(int nPosition, CCtxInfo*, CXError* pclErreur) {
    IEntiteXSD* pi = m_pclVariable->piGetEntite();
    // The position is passed on unchanged, and each call makes a new variable for the caller to
    // release. When nothing is found, the error carries the position as its text.
    CEntiteXSD* pcl = pi ? pclVariable(pi->vpiGetHomonyme(nPosition)) : nullptr;
    if (!pcl) {
        Erreur(pclErreur, kXSDE_ERR_OCCURRENCE, std::to_wstring(nPosition).c_str());
        return nullptr;
    }
    return pcl->pGetIObjetBase();
}

int CAccesseurEntiteHomonyme::veAjouteElementCollectionVide(int& nIndice, CCtxInfo*, CXError* pclErreur) {
    IEntiteXSD* pi = m_pclVariable->piGetEntite();
    if (!pi) {
        Erreur(pclErreur, kXSDE_ERR_AJOUT);
        return KV_E_ECHEC;
    }
    // The null source asks for an occurrence without content to copy, and nIndice is handed over
    // by address.
    return pi->vbAjouteFrere(&nIndice, nullptr, nullptr, pclErreur) ? 0 : KV_E_ECHEC;
}

int CAccesseurEntiteHomonyme::veAjouteElementCollection(IObjetBase* piObjet, int& nIndice, CCtxInfo*,
                                                        CXError* pclErreur) {
    IEntiteXSD* pi = m_pclVariable->piGetEntite();
    if (!pi) {
        Erreur(pclErreur, kXSDE_ERR_AJOUT);
        return KV_E_ECHEC;
    }
    // Only a schema-typed variable can be added: its entity is copied into
    // the new occurrence. Any other object is refused, adding nothing.
    IObjetComposante* piComposante = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
    // A tested cast, since any object of the language can arrive here; a null or foreign component
    // gives null and is refused together with an unbound variable.
    CEntiteXSD* pclSource = dynamic_cast<CEntiteXSD*>(piComposante);
    if (!pclSource || !pclSource->piGetEntite()) {
        if (piComposante) piComposante->vRelease();
        Erreur(pclErreur, kXSDE_ERR_AJOUT);
        return KV_E_ECHEC;
    }
    const bool b = pi->vbAjouteFrere(&nIndice, pclSource->piGetEntite(), nullptr, pclErreur);
    // Released after the addition, because pclSource is the same object and its entity is being
    // read until then.
    piComposante->vRelease();
    return b ? 0 : KV_E_ECHEC;
}

int CAccesseurEntiteHomonyme::veSupprimeToutElementCollection(CCtxInfo*, CXError* pclErreur) {
    IEntiteXSD* pi = m_pclVariable->piGetEntite();
    // An unbound variable and a deletion that the entity refuses end in the same error.
    if (!pi || !pi->vbSupprimeTout()) {
        Erreur(pclErreur, kXSDE_ERR_SUPPRESSION);
        return KV_E_ECHEC;
    }
    return 0;
}
