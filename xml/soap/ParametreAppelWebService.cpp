/*
 * Fills the record of one call from a procedure call, the arguments of a language function,
 * returned values or another module's caller. Every filler starts with _Vide, and those that hold
 * values add them through _Ajoute, which keeps the simple flag right. A call from another module
 * stores only the caller's pointer and count, and that pointer also rules out a response object.
 */
#include "xml/soap/ParametreAppelWebService.h"

#include "base/abi/IAppelProcedure.h"
#include "base/abi/ISoapOperationCaller.h"
#include "base/abi/IVM.h"
#include "base/abi/IValeurRetourDepuisKL.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "xml/entite/ObjetEntiteXSD.h"
#include "xml/soap/ReponseWS.h"

CParametreAppelWebService::CParametreAppelWebService(const wchar_t* pszOperation)
    : m_sOperation(pszOperation ? pszOperation : L"") {}

CParametreAppelWebService::~CParametreAppelWebService() {
    // Each entry of the three lists owns one reference, so code that pushes into the public lists
    // must hand one over.
    for (CEntiteXSD* p : m_tabEntetesAEnvoyer) p->vRelease();
    for (CEntiteXSD* p : m_tabEntetesReponse) p->vRelease();
    for (CEntiteXSD* p : m_tabEntetesRecues) p->vRelease();
}

CParametreAppelWebService::CParametreAppelWebService(const char* pszOperation) {
    if (!pszOperation) return;
    const CXYString<wchar_t> s = UTF8_To_CWString(pszOperation);
    if (s.pszGet()) m_sOperation = s.pszGet();
}

void CParametreAppelWebService::AjouteEnteteReponse(CEntiteXSD* pclEntete) {
    if (!pclEntete) return;
    pclEntete->vAddRef();
    m_tabEntetesReponse.push_back(pclEntete);
}

CReponseWS* CParametreAppelWebService::pclGetOrCreateWSReponse(CXError*) {
    if (m_piAppelant) return nullptr;
    // A result flagged null counts as holding no object, and a new response replaces it.
    const bool bObjet = m_clResultat.nGetTypeCode() == kTYPE_OBJET && !(m_clResultat.wGetType() & ANY_FLAG_NULL);
    if (!bObjet) {
        CReponseWS* pcl = CReponseWS::s_pclCreeObjet();
        m_clResultat.__SetType(kTYPE_OBJET);
        m_clResultat.SetValue(static_cast<IObjetBase*>(pcl->pGetIObjetBase()));
        m_clResultat.EffaceFlags();
        // The result keeps its own reference, and the one from the creation goes to the caller.
        return pcl;
    }
    IObjetBase* piObjet = nullptr;
    m_clResultat.nFillBuffer(&piObjet);
    IObjetComposante* piComposante = piObjet ? piObjet->vpiGetIObjetComposante() : nullptr;
    auto* pcl = dynamic_cast<CReponseWS*>(piComposante);
    // The caller's reference is taken before the one obtained with the component interface is
    // given back.
    if (pcl) pcl->vAddRef();
    if (piComposante) piComposante->vRelease();
    return pcl;
}

// Resets the parameters, the caller and the virtual machine only: the result, the header lists and
// the HTTP settings stay.
void CParametreAppelWebService::_Vide(IVM* piVM) {
    m_piAppelant = nullptr;
    m_nNbAppelant = 0;
    m_tabParametres.clear();
    m_bParametresSimples = true;
    m_piVM = piVM;
}

void CParametreAppelWebService::_Ajoute(const CAny& clValeur) {
    const int nType = clValeur.nGetTypeCode();
    // One object value is enough to clear the flag for the whole call, and later simple values do
    // not set it again.
    if (nType == kTYPE_OBJET_VM || nType == kTYPE_OBJET) m_bParametresSimples = false;
    m_tabParametres.push_back(clValeur);
}

bool CParametreAppelWebService::bInitialise(IAppelProcedure* piAppel, CXError*) {
    _Vide(piAppel ? piAppel->piGetVM() : nullptr);
    if (!piAppel) return false;
    const int n = piAppel->nGetNbParametre();
    for (int i = 0; i < n; ++i) {
        CAny clValeur;
        if (!piAppel->bGetParametre(i, &clValeur)) return false;
        _Ajoute(clValeur);
    }
    return true;
}

bool CParametreAppelWebService::bInitialise(IVM* piVM, uint32_t nMotContexte, int nNbArguments, int nPremier,
                                            CXError* pclErreur) {
    _Vide(piVM);
    // With 5 arguments and nPremier 2, n is 3 and the loop reads arguments 3, 4 and 5.
    const int n = nNbArguments - nPremier;
    if (n <= 0) return true;
    if (!piVM) return false;
    for (int i = 0; i < n; ++i) {
        CAny clValeur;
        if (!piVM->bLitArgument(nPremier + 1 + i, nMotContexte, &clValeur, pclErreur)) return false;
        _Ajoute(clValeur);
    }
    return true;
}

void CParametreAppelWebService::Initialise(const IOperationWSDL::IValeurRetourDepuisKL& clValeurs) {
    _Vide(nullptr);
    const int n = clValeurs.vnGetNbValeur();
    for (int i = 0; i < n; ++i) {
        CAny clValeur;
        clValeurs.vGetValeur(i, &clValeur);
        _Ajoute(clValeur);
    }
    // Set after _Vide, which has just put null there.
    m_piVM = clValeurs.vpiGetVM();
}

void CParametreAppelWebService::Initialise(IPortWSDL::ISoapOperationCaller* piAppelant, IVM* piVM) {
    _Vide(piVM);
    m_piAppelant = piAppelant;
    m_bParametresSimples = false;
    if (!piAppelant) return;
    m_nNbAppelant = piAppelant->vnGetNbParametre();
    const wchar_t* psz = piAppelant->vpszGetUtilisateur();
    m_sUtilisateur = psz ? psz : L"";
    psz = piAppelant->vpszGetMotDePasse();
    m_sMotDePasse = psz ? psz : L"";
    psz = piAppelant->vpszGetAdresse();
    // An empty address leaves the earlier one in place, whereas user and password are overwritten
    // even by empty text.
    if (psz && *psz) m_sAdresse = psz;
}

void CParametreAppelWebService::RetirePremierParametre() {
    if (m_tabParametres.empty()) return;
    std::vector<CAny> tab;
    // The values are added again one by one because the flag does not tell which value cleared it:
    // dropping the object from {object, integer} makes the call simple again.
    tab.swap(m_tabParametres);
    m_bParametresSimples = true;
    for (size_t i = 1; i < tab.size(); ++i) _Ajoute(tab[i]);
}
