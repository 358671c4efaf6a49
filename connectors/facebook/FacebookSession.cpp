#include "connectors/facebook/FacebookSession.h"

#include "base/abi/CtxInfo.h"
#include "base/abi/IKLTableau.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/KLANYArray.h"
#include "connectors/entry/AdressesGGL.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ErreurModule60.h"
#include "connectors/entry/GglAuth.h"
#include "connectors/oauth/HTTPRequete.h"

ITypeDescription* CFacebookSession::ms_piType = nullptr;

namespace {
constexpr int kMESSAGE_NON_CONNECTE = 10352;

IVM* piFBVMDe(CCtxInfo* pclCtx) { return pclCtx ? pclCtx->piGetVM() : nullptr; }

// The connection's last error, or the default text.
CXYString<wchar_t> sFBDerniereErreur(CFaceBookConnexionGenerique* pcl, const wchar_t* pszDefaut) {
    const CTString& s = pcl->sGetLastError();
    return CXYString<wchar_t>(s.nTaille() > 0 ? s.pszGet() : pszDefaut);
}

// The text of module message 10352.
CXYString<wchar_t> sFBMessageNonConnecte() {
    _CXErrorModule60 cl;
    cl.AddDebugMessage(&gstMyModuleInfo60, kMESSAGE_NON_CONNECTE);
    const wchar_t* psz = cl.pszGetDebugMessage();
    return CXYString<wchar_t>(psz ? psz : L"");
}

}  // namespace

IObjetComposante* GGL_piCreeSessionFacebook(IVM* piVM, CXError* pclErreur) {
    CFacebookSession* pcl = CFacebookSession::s_pclCreeObjet(piVM, pclErreur);
    return pcl ? pcl->pGetIObjetComposante() : nullptr;
}

// ---- Holders ----

CParamCallBack::CParamCallBack(IAppelMethode* piProcedure) { m_stResultat.SetProcedure(piProcedure); }

int CParamCallBack::vRelease() {
    const int n = m_nCompte.fetch_sub(1) - 1;
    if (n == 0) delete this;
    return n;
}

CParamCallBack_FBSession::CParamCallBack_FBSession(IAppelMethode* piProcedure, CFacebookSession* pclSession)
    : CParamCallBack(piProcedure), m_pclSession(pclSession) {
    if (m_pclSession) m_pclSession->vAddRef();
}

CParamCallBack_FBSession::~CParamCallBack_FBSession() {
    if (m_pclSession) m_pclSession->vRelease();
}

void CParamCallBack_FBSession::OnConnexion(STResultatConnexionOAuth& stResultat) {
    if (m_pclSession) m_pclSession->OnConnexion(stResultat);
}

// ---- The session ----

CFacebookSession::CFacebookSession(IVM* piVM, CXError* pclErreur) : CObjetComposante(1), m_piVM(piVM) {
    if (piVM) {
        m_piPermissions = piVM->piNouveauTableau(0);
        if (m_piPermissions && !m_piPermissions->bAlloueElements(ANYTYPE_KLDSTRW, 0, piVM, pclErreur)) {
            m_piPermissions->dwRelease();
            m_piPermissions = nullptr;
        }
    }
    if (m_piPermissions) m_pclConnexion = new CFaceBookConnexionGenerique;
}

CFacebookSession::~CFacebookSession() {
    delete m_pclConnexion;
    if (m_piPermissions) m_piPermissions->dwRelease();
}

CFacebookSession* CFacebookSession::s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur) {
    return s_pclCreeObjet(piFBVMDe(pclCtx), pclErreur);
}

CFacebookSession* CFacebookSession::s_pclCreeObjet(IVM* piVM, CXError* pclErreur) {
    auto* pcl = new CFacebookSession(piVM, pclErreur);
    if (!pcl->m_piPermissions) {
        pcl->vRelease();
        return nullptr;
    }
    return pcl;
}

void CFacebookSession::SetPageID(const wchar_t* psz) { m_sPageID = psz && *psz ? CXYString<wchar_t>(psz) : CXYString<wchar_t>(); }

void CFacebookSession::_ConstruitParamArray(CKLANYArray& clTableau) {
    if (m_piPermissions) {
        const int n = m_piPermissions->nGetNbElements();
        for (int i = 0; i < n; ++i) {
            CAny cl;
            CXYString<wchar_t> s;
            if (!m_piPermissions->bGetElement(i, &cl, nullptr) || cl.__nFillString(s, nullptr) != 0) continue;
            CAny clTexte;
            clTexte.SetPSTRX(s.pszGet());
            clTableau.bAjoute(clTexte);
        }
    }
    if (!m_sPageID.bEstVide()) {
        CXYString<wchar_t> s(kpszFB_PAGE_ID);
        s.nConcat(m_sPageID);
        CAny clTexte;
        clTexte.SetPSTRX(s.pszGet());
        clTableau.bAjoute(clTexte);
    }
}

void CFacebookSession::vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) {
    if (auto* pcl = dynamic_cast<CFacebookSession*>(piSource)) CopieObjet(pclCtx, pclErreur, pcl);
}

void CFacebookSession::RAZObjet(CCtxInfo*, CXError* pclErreur) {
    if (m_pclConnexion) m_pclConnexion->vRAZOAuthData();
    if (m_piPermissions) m_piPermissions->bAlloueElements(ANYTYPE_KLDSTRW, 0, m_piVM, pclErreur);
    m_sPageID = CXYString<wchar_t>();
}

void CFacebookSession::CopieObjet(CCtxInfo*, CXError*, CFacebookSession* pclSource) {
    if (!pclSource || pclSource == this) return;
    if (m_pclConnexion && pclSource->m_pclConnexion) m_pclConnexion->vCopieOAuthData(*pclSource->m_pclConnexion);
    if (m_piPermissions && pclSource->m_piPermissions) m_piPermissions->bCopie(pclSource->m_piPermissions, 0, 0);
}

IKLTableau* CFacebookSession::GetPermission(CCtxInfo*, CXError*) {
    if (m_piPermissions) m_piPermissions->dwAddRef();
    return m_piPermissions;
}

void CFacebookSession::SetPermission(CCtxInfo*, CXError*, IKLTableau* piTableau) {
    if (m_piPermissions && piTableau) m_piPermissions->bCopie(piTableau, 0, 0);
}

// ---- Opening, closing ----

bool CFacebookSession::FBOuvreSession(CCtxInfo* pclCtx, CXError* pclErreur) {
    return vbOuvreSession(piFBVMDe(pclCtx), pclErreur, nullptr);
}

void CFacebookSession::FBOuvreSession(CCtxInfo* pclCtx, CXError* pclErreur, IAppelMethode* piProcedure) {
    vbOuvreSession(piFBVMDe(pclCtx), pclErreur, piProcedure);
}

void CFacebookSession::FBFermeSession(CCtxInfo* pclCtx, CXError* pclErreur) { vFermeSession(piFBVMDe(pclCtx), pclErreur); }

int CFacebookSession::FBEtatSession(CCtxInfo* pclCtx, CXError* pclErreur) {
    if (!m_pclConnexion) return -1;
    CKLANYArray clTableau(0, 4);
    _ConstruitParamArray(clTableau);
    return m_pclConnexion->veGetEtatConnexion(piFBVMDe(pclCtx), &clTableau, pclErreur);
}

bool CFacebookSession::vbOuvreSession(IVM* piVM, CXError* pclErreur, IAppelMethode* piProcedure) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!piProcedure) return __bOuvreSession(piVM, pclErreur);
    __OuvreSession_Asynchrone(piVM, pclErreur, piProcedure);
    return !pclErreur->bEstErreur();
}

bool CFacebookSession::vbOuvreSession_OBSOLETE(IVM* piVM, CXError* pclErreur) { return vbOuvreSession(piVM, pclErreur, nullptr); }

bool CFacebookSession::__bOuvreSession(IVM* piVM, CXError* pclErreur) {
    if (!m_pclConnexion) return false;
    if (CInformationDLL::ms_dwOptions & kOPTION_FB_INTERDIT) {
        pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_FB_INTERDIT);
        return false;
    }
    CKLANYArray clTableau(0, 4);
    _ConstruitParamArray(clTableau);
    if (m_pclConnexion->vbLogin(piVM, &clTableau, pclErreur)) return true;
    if (!pclErreur->bEstErreur())
        pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_FB_OUVERTURE, sFBDerniereErreur(m_pclConnexion, L"N/A").pszGet());
    return false;
}

void CFacebookSession::__OuvreSession_Asynchrone(IVM* piVM, CXError* pclErreur, IAppelMethode* piProcedure) {
    if (!m_pclConnexion) return;
    if (CInformationDLL::ms_dwOptions & kOPTION_FB_INTERDIT) {
        pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_FB_INTERDIT);
        return;
    }
    auto* pclResultat = new CParamCallBack_FBSession(piProcedure, this);
    auto* pclDelegue = new CImplSimpleCallBack_1Param<CParamCallBack_FBSession, STResultatConnexionOAuth&>(
        pclResultat, &CParamCallBack_FBSession::OnConnexion);
    pclResultat->vrclGetDelegate_OnConnexion().Ajoute(pclDelegue);
    pclDelegue->vRelease();
    CKLANYArray clTableau(0, 4);
    _ConstruitParamArray(clTableau);
    m_pclConnexion->vLogin_Asynchrone(piVM, &clTableau, pclResultat, pclErreur);
    pclResultat->vRelease();
}

void CFacebookSession::OnConnexion(STResultatConnexionOAuth& stResultat) {
    IAppelMethode* piProcedure = stResultat.piProcedure;
    IVM* piVM = piProcedure ? piProcedure->piGetVMOrigine() : m_piVM;
    CXError& clErreur = stResultat.clErreur;
    if (!stResultat.bSucces && !clErreur.bEstErreur())
        clErreur.SetUserError(&gstMyModuleInfo60, GGLERR_FB_OUVERTURE,
                              m_pclConnexion ? sFBDerniereErreur(m_pclConnexion, L"N/A").pszGet() : L"N/A");
    if (clErreur.bEstErreur()) {
        if (clErreur.eGetErrorLevel() == ERRORLEVEL_FATALE)
            vNotifieErreurInstance(piVM, &clErreur, 0);
        else if (piVM)
            piVM->nNotifieErreur(&clErreur);
    }
    if (!piProcedure) return;
    // The procedure and the session are held for the call.
    piProcedure->nAddRef();
    vAddRef();
    if (IVM* piAppel = piProcedure->piGetVMPourAppel(nullptr)) {
        CAny clSucces;
        clSucces.__SetType(ANYTYPE_KLBOOL);
        const int bSucces = clErreur.bEstErreur() ? 0 : 1;
        clSucces.SetValue(&bSucces);
        CAny clSession;
        clSession.__SetType(ANYTYPE_KLMOSA);
        IObjetBase* piSession = pGetIObjetBase();
        clSession.SetValue(piSession);
        if (piAppel->bEmpileAny(&clSucces, nullptr) && piAppel->bEmpileAny(&clSession, nullptr))
            piProcedure->bAppelle(2, nullptr);
        piAppel->LibereVMPourAppel();
    }
    vRelease();
    piProcedure->nRelease();
}

void CFacebookSession::vFermeSession(IVM* piVM, CXError* pclErreur) {
    if (!m_pclConnexion) return;
    CKLANYArray clTableau(0, 4);
    _ConstruitParamArray(clTableau);
    m_pclConnexion->vbLogout(piVM, &clTableau, pclErreur);
}

bool CFacebookSession::vbSetID(IVM*, const wchar_t* pszID, const wchar_t* pszSecret, CXError* pclErreur) {
    if (!m_pclConnexion || !m_piPermissions) return false;
    m_pclConnexion->SetClientID(pszID);
    m_pclConnexion->SetClientSecret(pszSecret);
    CAny clEmail, clProfil;
    clEmail.SetPSTRX(L"email");
    clProfil.SetPSTRX(L"public_profile");
    const bool b0 = m_piPermissions->bSetElement(0, &clEmail, pclErreur);
    const bool b1 = b0 && m_piPermissions->bSetElement(1, &clProfil, pclErreur);
    return b0 && b1;
}

// ---- Requests ----

CKLBIN CFacebookSession::FBRequete(CCtxInfo* pclCtx, CXError* pclErreur, const CXYString<wchar_t>& sAdresse, int nMethode,
                                   const CKLBIN* pclDonnees) {
    return __clRequete(piFBVMDe(pclCtx), pclErreur, sAdresse, nMethode, pclDonnees);
}

CKLBIN CFacebookSession::__clRequete(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sAdresse, int nMethode,
                                     const CKLBIN* pclDonnees) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    if (!m_pclConnexion) return CKLBIN();
    CKLANYArray clTableau(0, 4);
    _ConstruitParamArray(clTableau);
    if (m_pclConnexion->veGetEtatConnexion(piVM, &clTableau, pclErreur) != 1) {
        if (!pclErreur->bEstErreur()) {
            const CXYString<wchar_t> s = m_pclConnexion->sGetLastError().nTaille() > 0
                                             ? CXYString<wchar_t>(m_pclConnexion->sGetLastError().pszGet())
                                             : sFBMessageNonConnecte();
            pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_FB_NON_CONNECTE, s.pszGet());
        }
        return CKLBIN();
    }
    CHTTPRequete clRequete(eSERVICE_AUCUN, sAdresse.pszGet(), eCT_INCONNU);
    clRequete.SetContentType(L"text/plain");
    if (pclDonnees && pclDonnees->nGetSize() > 0) clRequete.AjouteDonnees(pclDonnees->pGetData(), static_cast<size_t>(pclDonnees->nGetSize()));
    CSimpleBuffer clCorps;
    if (!m_pclConnexion->vbRequete(piVM, clRequete, static_cast<HTTPMethod>(nMethode), &clCorps, pclErreur)) {
        // A method code the connection does not send leaves no error of its
        // own: the request failed all the same.
        if (!pclErreur->bEstErreur())
            pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_STATUT_HTTP, L"", L"");
        return CKLBIN();
    }
    if (!clCorps.pGetBuffer() || clCorps.nGetSize() == 0) return CKLBIN();
    return CKLBIN(static_cast<const unsigned char*>(clCorps.pGetBuffer()), static_cast<int>(clCorps.nGetSize()));
}

CAny CFacebookSession::FBRecupereInformationUtilisateur(CCtxInfo* pclCtx, CXError* pclErreur, const CXYString<wchar_t>& sQuoi) {
    return __clGetInformationUtilisateur(piFBVMDe(pclCtx), pclErreur, sQuoi);
}

CAny CFacebookSession::__clGetInformationUtilisateur(IVM* piVM, CXError* pclErreur, const CXYString<wchar_t>& sQuoi) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    CAny clVide;
    clVide.SetPSTRX(L"");
    if (!m_pclConnexion) return clVide;
    CKLANYArray clTableau(0, 4);
    _ConstruitParamArray(clTableau);
    if (m_pclConnexion->veGetEtatConnexion(piVM, &clTableau, pclErreur) != 1) {
        if (!pclErreur->bEstErreur())
            pclErreur->SetUserError(&gstMyModuleInfo60, GGLERR_FB_NON_CONNECTE, sFBDerniereErreur(m_pclConnexion, L"N/A").pszGet());
        return clVide;
    }
    const std::wstring sGraphe = GGL_pszGetAdresse(EAdresseGGL::FacebookGraph);
    if (CXYString<wchar_t>::__s_nCompareSouple(sQuoi.pszGet(), sQuoi.nGetLength(), L"picture", 7,
                                              CXYString<wchar_t>::COMPARAISON_ENTIERE) == 0) {
        const CKLBIN cl = __clRequete(piVM, pclErreur, CXYString<wchar_t>((sGraphe + L"me/picture").c_str()), HTTPMETHOD_GET, nullptr);
        CAny clImage;
        clImage.__SetType(ANYTYPE_KLBIN);
        clImage.SetValue(cl.pGetData() ? cl.pGetData() : reinterpret_cast<const unsigned char*>(""),
                         static_cast<TAILLEANY>(cl.nGetSize()));
        return clImage;
    }
    std::wstring sAdresse = sGraphe + L"me";
    if (!sQuoi.bEstVide()) sAdresse += std::wstring(L"?fields=") + sQuoi.pszGet();
    const CKLBIN cl = __clRequete(piVM, pclErreur, CXYString<wchar_t>(sAdresse.c_str()), HTTPMETHOD_GET, nullptr);
    if (cl.nGetSize() <= 0) return clVide;
    const std::string sCorps(reinterpret_cast<const char*>(cl.pGetData()), static_cast<size_t>(cl.nGetSize()));
    _CXErrorModule60 clLecture;
    IElementJSON* piDoc = CComposanteGGL::s_piGetJSON(sCorps.c_str(), &clLecture);
    if (!piDoc) return CAny();
    CRecupInfoUtilisateurJSON clVisiteur(sQuoi);
    piDoc->veParcourt(clVisiteur);
    piDoc->vRelease();
    CAny clTexte;
    clTexte.SetPSTRX(clVisiteur.m_sValeur.pszGet());
    return clTexte;
}

bool CFacebookSession::__bGetInfo(CXYString<wchar_t>& sSortie, const wchar_t* pszQuoi, IVM* piVM, CXError* pclErreur) {
    _CXErrorModule60 clPrive;
    if (!pclErreur) pclErreur = &clPrive;
    sSortie = CXYString<wchar_t>();
    const CAny cl = __clGetInformationUtilisateur(piVM, pclErreur, CXYString<wchar_t>(pszQuoi ? pszQuoi : L""));
    if (pclErreur->bEstErreur()) return false;
    cl.__nFillString(sSortie, nullptr);
    return true;
}

bool CFacebookSession::vbGetEmail(CXYString<wchar_t>& sSortie, IVM* piVM, CXError* pclErreur) {
    return __bGetInfo(sSortie, L"email", piVM, pclErreur);
}

bool CFacebookSession::vbGetNom(CXYString<wchar_t>& sSortie, IVM* piVM, CXError* pclErreur) {
    return __bGetInfo(sSortie, L"name", piVM, pclErreur);
}
