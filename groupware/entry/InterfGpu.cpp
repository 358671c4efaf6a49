#include "groupware/entry/InterfGpu.h"

#include <cwchar>

#include "base/abi/BlocBibliothequeGPU.h"
#include "base/abi/IMainVM.h"
#include "base/abi/INQContext.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/SimpleBuffer.h"
#include "base/text/STR.h"
#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/AdresseGPU.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ErreurModule2.h"
#include "groupware/session/Groupware.h"

namespace {

// Set up on the thread that first asks, as the module's other singletons.
CInterfGpu* gpiInterfGpu = nullptr;

bool bTexteVide(const wchar_t* psz) { return !psz || !*psz; }

// The groupware's own data files and web forms, French and English names.
const wchar_t* const gTabNomFic[] = {
    L"GPWUTILISATEUR", L"GPWUSER", L"GPWUTILISATEURCONFIGURATION", L"GPWUSERCONFIGURATION",
    L"GPWUTILISATEURCONFIGURATION_OLD", L"GPWUSERCONFIGURATION_OLD", L"GPWCONFIGURATION", L"GPWCONFIGURATION",
    L"GPWCONFIGURATIONELEMENT", L"GPWELEMENTCONFIGURATION", L"GPWELEMENT", L"GPWELEMENT", L"GPWLOGCONNEXION",
    L"GPWLOGCONNECTION", L"GPWHISTORIQUECONNEXION", L"GPWCONNECTIONHISTORY", L"GPWLogin_TK", L"GPWLogin_TK",
    L"GPWFicheConfiguration_TK", L"GPWFormConfiguration_TK", L"GPWFicheUtilisateur_TK", L"GPWUserForm_TK",
    L"GPWChoixConfiguration_TK", L"GPWConfigurationChoice_TK", L"GPWAssociationConfiguration_TK",
    L"GPWAssociationConfiguration_TK", L"GPWDetailConfiguration_TK", L"GPWConfigurationDetails_TK",
    L"GPWHistoriqueConnexion_TK", L"GPWHistoriqueConnexion_TK", nullptr,
};

// The element kinds the virtual machine enumerates for the rights: pages
// on the web product, windows otherwise.
constexpr int kGENRE_PAGES = 84;
constexpr int kGENRE_FENETRES = 38;

// Module messages of the embedded library's context.
constexpr unsigned kMSG_BIBLIOTHEQUE = 7277;
constexpr unsigned kMSG_COMPOSANTE = 7272;
constexpr unsigned kMSG_CONTEXTE = 7273;

void EchecNiveau3(CXError* pclErreur, unsigned nMessage) {
    if (!pclErreur) return;
    pclErreur->AddUserMessageFirst(&gstMyModuleInfo2, nMessage);
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
}

// A text copied into a caller's buffer of nTaille characters, always
// terminated (an empty text for null).
void CopieTexte(wchar_t* pszBuffer, size_t nTaille, const wchar_t* psz) {
    if (!pszBuffer || nTaille == 0) return;
    const int nCapacite = nTaille > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(nTaille);
    STR_nCopy(pszBuffer, nCapacite, psz ? psz : L"", -1);
}

}  // namespace

// ---- The cached right and the element declaration ----

CDroitElement::CDroitElement(const wchar_t* pszNom, eGPW_ETAT eEtat) : m_sNom(pszNom), m_eEtat(eEtat) {}

int CEnumerationElementGPU::vbEnumereElement(const wchar_t* pszElement, const wchar_t* pszFenetre, unsigned) {
    if (m_pclSession) m_pclSession->DeclareElement(pszElement, pszFenetre);
    return 1;
}

// ---- Life ----

CInterfGpu::CInterfGpu() : m_pclSession(new CGroupware()), m_clBufferDirect(0, 256) {}

CInterfGpu::~CInterfGpu() {
    if (gpiInterfGpu == this) gpiInterfGpu = nullptr;
    if (m_pclCompo && m_pclCompo->piGetInterfGpu() == this) m_pclCompo->SetInterfGpu(nullptr);
    ViderCacheDroits();
    _LibereBuffers();
    delete m_pclSession;
}

int CInterfGpu::AddRef() { return m_nCompte++; }

int CInterfGpu::Release() {
    const int n = --m_nCompte;
    if (n == 0) delete this;
    return n;
}

CInterfGpu* CInterfGpu::s_piDonne() {
    if (!gpiInterfGpu) gpiInterfGpu = new CInterfGpu();
    gpiInterfGpu->AddRef();
    return gpiInterfGpu;
}

CInterfGpu* CInterfGpu::s_piCourant() { return gpiInterfGpu; }

bool CInterfGpu::_bSansSession(CXError* pclErreur) const {
    if (m_pclSession) return false;
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SANS_CONFIGURATION);
    return true;
}

void CInterfGpu::_LibereBuffers() {
    for (STInfoGPU* p : m_tabBuffers) delete p;
    m_tabBuffers.clear();
}

void CInterfGpu::ViderCacheDroits() {
    // The index first (its references and key copies), then the array.
    m_hashCache.SupprimeTout();
    m_tabCache.SupprimeTout();
    m_sCacheTexte = CTString();
    m_sCacheUtilisateur = CTString();
    m_nCacheGroupe = 0;
    m_bCacheValide = false;
}

void CInterfGpu::vTermine() {
    ViderCacheDroits();
    delete m_pclSession;
    m_pclSession = nullptr;
}

// ---- Initialisation ----

int CInterfGpu::vbInit_OBSOLETE(IVM* piVM, void* pLibShop, INQContextExtended* piContexte, CXError* pclErreur,
                                const wchar_t* pszRepBase, const STGroupwareUtilisateur& stConfiguration,
                                const wchar_t* pszRepOuURL1, const wchar_t* pszRepOuURL2,
                                const wchar_t* pszURLLDAP, int bLogConnexion) {
    return vbInit(piVM, pLibShop, piContexte, pclErreur, pszRepBase, stConfiguration, pszRepOuURL1, pszRepOuURL2,
                  pszURLLDAP, bLogConnexion, stConfiguration.nOptionsLDAP);
}

int CInterfGpu::vbInit(IVM* piVM, void* pLibShop, INQContextExtended* piContexte, CXError* pclErreur,
                       const wchar_t* pszRepBase, const STGroupwareUtilisateur& stConfiguration,
                       const wchar_t* pszRepOuURL1, const wchar_t* pszRepOuURL2, const wchar_t* pszURLLDAP,
                       int bLogConnexion, int nOptionLDAP) {
    auto* piLibShop = static_cast<ILibShop*>(pLibShop);
    CGroupware::ms_piVM = piVM;
    CGroupware::ms_piLibShop = piLibShop;
    const bool bCompatible = stConfiguration.bModeCompatible != 0;
    int nModeAcces = stConfiguration.nModeAcces;

    // The addressing: data directories, or a database server. A part the
    // address does not give (or an address the engine cannot read) keeps
    // the record's value.
    STAdresseServeurGPU st;
    st.sServeur = stConfiguration.sServeur;
    st.nPort = stConfiguration.nPort;
    st.sUtilisateur = stConfiguration.sUtilisateur;
    st.sMotPasse = stConfiguration.sMotPasse;
    CTString sRep1, sRep2;
    if (GPU_bEstAdresseServeur(pszRepOuURL1) || GPU_bEstAdresseServeur(pszRepOuURL2) || nModeAcces == 2) {
        if (piVM) piVM->nNotifie(piContexte, 0, 0);
        if (!bTexteVide(pszRepOuURL1)) {
            st.sChemin = stConfiguration.sRepertoire1;
            GPU_bParseURLNQCS(pszRepOuURL1, st);
            sRep1 = st.sChemin;
        } else {
            sRep1 = stConfiguration.sRepertoire1;
        }
        if (bCompatible) {
            if (!bTexteVide(pszRepOuURL2)) {
                st.sChemin = stConfiguration.sRepertoire2;
                GPU_bParseURLNQCS(pszRepOuURL2, st);
                sRep2 = st.sChemin;
            } else {
                sRep2 = stConfiguration.sRepertoire2;
            }
            if (!bTexteVide(pszRepOuURL1) || !bTexteVide(pszRepOuURL2)) nModeAcces = 2;
        } else if (!bTexteVide(pszRepOuURL1)) {
            nModeAcces = 2;
        }
        const bool bUtilise = !bTexteVide(pszRepOuURL1) || (bCompatible && !bTexteVide(pszRepOuURL2));
        if (!bUtilise) {
            st.sServeur = stConfiguration.sServeur;
            st.nPort = stConfiguration.nPort;
            st.sBase = stConfiguration.sBase;
            st.sUtilisateur = stConfiguration.sUtilisateur;
            st.sMotPasse = stConfiguration.sMotPasse;
            nModeAcces = 2;
        }
    } else {
        sRep1 = pszRepOuURL1;
        sRep2 = pszRepOuURL2;
    }
    if (!bCompatible) sRep2 = sRep1;

    auto* pConfiguration = new STGroupwareUtilisateur(stConfiguration);
    pConfiguration->nModeAcces = nModeAcces;
    if (nModeAcces == 2) {
        // The database name stays the host's: the connection uses it.
        pConfiguration->sServeur = st.sServeur;
        pConfiguration->nPort = st.nPort;
        pConfiguration->sUtilisateur = st.sUtilisateur;
        pConfiguration->sMotPasse = st.sMotPasse;
        pConfiguration->sRepertoire1 = sRep1;
        pConfiguration->sRepertoire2 = sRep2;
    }

    // The LDAP directory.
    if ((!piVM || piVM->nQuestionVM(1) == 0 || (stConfiguration.nLDAP & 1)) && !bTexteVide(pszURLLDAP)) {
        if (!GPU_bParseURLLDAP(pszURLLDAP, &pConfiguration->sServeurLDAP, &pConfiguration->nPortLDAP,
                               &pConfiguration->nVersionLDAP, &pConfiguration->sBaseLDAP)) {
            pConfiguration->sServeurLDAP = CTString();
            pConfiguration->sBaseLDAP = CTString();
        }
        pConfiguration->nOptionsLDAP = nOptionLDAP;
    }
    if ((pConfiguration->nLDAP & 1) && pConfiguration->nPortLDAP == 636) pConfiguration->nOptionsLDAP |= 0x20;
    pConfiguration->bLogConnexion = bLogConnexion;

    auto* pclSession = new CGroupware(piVM, piLibShop, pszRepBase, sRep1.pszGet(), sRep2.pszGet(), pConfiguration);
    ViderCacheDroits();
    delete m_pclSession;
    m_pclSession = pclSession;

    m_piContexte = bCompatible ? piContexte : __piGetContexteNQCI(pConfiguration->eType, piLibShop, pclErreur);
    if (!m_piContexte) return 0;
    __EnumereElement(piVM, nullptr);
    return 1;
}

INQContextExtended* CInterfGpu::__piGetContexteNQCI(int32_t eType, ILibShop* piLibShop, CXError* pclErreur) {
    const bool bUS = CGroupware::ms_bVersionUS != 0;
    const bool bPagesWeb = GPU_bProduitWeb() && !(CInformationDLL::ms_dwOptions & 0x20000);
    int nRessource = 0;
    if (eType == 1 || eType == 4)
        nRessource = bPagesWeb ? (bUS ? nRESSOURCE_GPU_US_KVL_TK : nRESSOURCE_GPU_KVL_TK)
                               : (bUS ? nRESSOURCE_GPU_US_KVL : nRESSOURCE_GPU_KVL);
    else if ((eType == 3 || eType == 5) && CInformationDLL::ms_nCodeProduitReel == 30 &&
             CInformationDLL::ms_nCodeProduitExecution == 0 && (CInformationDLL::ms_dwOptions & 0x20000))
        nRessource = bUS ? nRESSOURCE_GPU_US_KVL : nRESSOURCE_GPU_KVL;
    if (nRessource != 0 &&
        (!CCompoGPU::s_bInitLEOk() || gclCtxLe2.nKVOuvreKVLResEx(ghInstanceDll2, nRessource, 1) != 0)) {
        EchecNiveau3(pclErreur, kMSG_BIBLIOTHEQUE);
        return nullptr;
    }
    auto* piMain = piLibShop ? static_cast<IMainVM*>(piLibShop->pQueryInterface(
                                   MAINVM_PROXY, MAINVM_COMPOSANTE, MAINVM_VERSION, 1, MAINVM_NOM, GPU_MODULE,
                                   pclErreur))
                             : nullptr;
    const int nProduit = CInformationDLL::ms_nCodeProduitExecution;
    const wchar_t* pszComposante = nProduit == 0 ? L"KVGPU" : nProduit == 30 ? L"KVGPU_TK" : L"KVGPU_KM";
    IComposanteMainVM* piComposante = piMain ? piMain->piGetComposante(pszComposante) : nullptr;
    if (!piComposante) {
        EchecNiveau3(pclErreur, kMSG_COMPOSANTE);
        return nullptr;
    }
    INQContextExtended* piContexte = piComposante->piGetContexteBase();
    if (!piContexte) EchecNiveau3(pclErreur, kMSG_CONTEXTE);
    return piContexte;
}

void CInterfGpu::__EnumereElement(IVM* piVM, const wchar_t*) {
    if (!m_pclSession || !piVM) return;
    CEnumerationElementGPU clEnumeration(m_pclSession);
    const bool bPagesWeb = GPU_bProduitWeb() && !(CInformationDLL::ms_dwOptions & 0x20000);
    piVM->bEnumereElement(bPagesWeb ? kGENRE_PAGES : kGENRE_FENETRES, &clEnumeration);
}

void CInterfGpu::vChargementComposant(IVM* piVM, const wchar_t* pszProjet) { __EnumereElement(piVM, pszProjet); }

void CInterfGpu::vInitContexteEnumeration() {
    if (m_pclCompo) m_pclCompo->__LibereParcours();
}

const wchar_t* CInterfGpu::vpszGetNomCIKVGPUCNX_OBSOLETE() {
    return CGroupware::ms_bVersionUS ? L"KVGPU_TK_CNT" : L"KVGPU_TK_CNX";
}

const wchar_t* CInterfGpu::vpszGetNomCIKVGPUCNX(const STGroupwareUtilisateur& stConfiguration) {
    if (stConfiguration.nLangue == 1) return L"KVGPU_TK_CNX";
    if (stConfiguration.nLangue == 2) return L"KVGPU_TK_CNT";
    return vpszGetNomCIKVGPUCNX_OBSOLETE();
}

// ---- Launch and element-list buffers ----

int CInterfGpu::vbLance(const wchar_t* pszProjet, int* pbContinue, CXError* pclErreur) {
    if (!m_pclSession || !m_pclSession->m_pConfiguration) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SANS_CONFIGURATION);
        return 0;
    }
    // The launch may log a user in: no cached state may outlive it.
    ViderCacheDroits();
    const bool bLance = m_pclSession->bLance(m_piContexte, pszProjet, pbContinue, m_tabBuffers, pclErreur);
    // A launch that failed after the store got the buffers keeps none of
    // them: the next one would hand them over twice.
    std::vector<STInfoGPU*> tabGardes;
    for (STInfoGPU* p : m_tabBuffers) {
        if (bLance || p->bTransmis)
            delete p;
        else
            tabGardes.push_back(p);
    }
    m_tabBuffers.swap(tabGardes);
    return bLance ? 1 : 0;
}

int CInterfGpu::vSetBufferGPU(const wchar_t* pszPrefixe, const CSimpleConstBufferBase& clBuffer) {
    if (clBuffer.nGetSize() == 0 || !clBuffer.pGetBuffer() || !m_pclSession) return 0;
    if (m_pclSession->m_bBaseInitialisee) {
        m_clBufferDirect.SetAll(clBuffer.pGetBuffer(), clBuffer.nGetSize());
        m_clBufferDirect.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        m_pclSession->SetBufferGPU(pszPrefixe, m_clBufferDirect);
        return 1;
    }
    auto* p = new STInfoGPU{CXYString<wchar_t>(pszPrefixe ? pszPrefixe : L""), CKVBufferMark(0, 256), false};
    p->clBuffer.SetAll(clBuffer.pGetBuffer(), clBuffer.nGetSize());
    p->clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    m_tabBuffers.push_back(p);
    return static_cast<int>(m_tabBuffers.size());
}

// ---- User, login and rights ----

int CInterfGpu::vbRecupInfoUtilisateur(int32_t eType, wchar_t* pszBuffer, size_t nTaille, CXError* pclErreur) {
    if (pszBuffer && nTaille > 0) std::wmemset(pszBuffer, 0, nTaille);
    if (!m_pclSession) return 0;
    CTString s;
    if (!m_pclSession->bRecupInfoUtilisateur(eType, &s, nullptr, pclErreur)) return 0;
    CopieTexte(pszBuffer, nTaille, s.pszGet());
    return 1;
}

void CInterfGpu::vSetUtilisateurModeTest(const wchar_t* pszLogin, const wchar_t* pszMotPasse) {
    if (m_pclSession) m_pclSession->SetUtilisateurModeTest(pszLogin, pszMotPasse);
}

int CInterfGpu::vnOuvreLogin(void* hWnd, INQContextExtended* piContexte, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return GPW_LOGIN_ERREUR;
    ViderCacheDroits();
    return m_pclSession->eOuvreLogin(hWnd, _piContexte(piContexte), 0, 1, pclErreur);
}

int CInterfGpu::vbEstFichierGPU(const wchar_t* pszNom) {
    if (!pszNom) return 0;
    for (const wchar_t* const* pp = gTabNomFic; *pp; ++pp)
        if (wcscasecmp(pszNom, *pp) == 0) return 1;
    return 0;
}

int CInterfGpu::vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                               const wchar_t* pszConfiguration) {
    if (ppszElement) *ppszElement = nullptr;
    if (peEtat) *peEtat = GPW_ETAT_AUCUN;
    if (!m_pclSession) return 0;
    return m_pclSession->bEnumereDroit(ppszElement, peEtat, pszFenetre, pszConfiguration, nullptr, 0);
}

int CInterfGpu::vbAutoriseElement(const wchar_t* pszElement, const wchar_t* pszFenetre) {
    if (!m_pclSession) return 1;
    return m_pclSession->bDroitAccesSurElement(pszElement, pszFenetre, nullptr, 0);
}

int CInterfGpu::vbEnumereElement(const wchar_t* pszElement, const wchar_t* pszFenetre, unsigned nOptions) {
    if (!m_pclSession) return 1;
    return m_pclSession->bEnumereElement(pszElement, pszFenetre, nOptions);
}

int CInterfGpu::nRecupDroits(const wchar_t* pszNom, const wchar_t* pszElement,
                             const wchar_t* pszUtilisateurOuGroupe, int bGroupe) {
    if (!m_pclSession) return GPW_ETAT_AUCUN;
    const std::wstring sNom = pszNom ? pszNom : L"";
    const size_t nPoint = sNom.find(L'.');
    const std::wstring sTete = nPoint == std::wstring::npos ? std::wstring() : sNom.substr(0, nPoint);
    const std::wstring sQueue = nPoint == std::wstring::npos ? sNom : sNom.substr(nPoint + 1);
    if (bTexteVide(pszElement))
        return m_pclSession->bDroitAccesSurElement(sQueue.c_str(), sTete.c_str(), pszUtilisateurOuGroupe, bGroupe)
                   ? GPW_ETAT_ACCES
                   : 2;
    const wchar_t* pszUtilisateur = pszUtilisateurOuGroupe ? pszUtilisateurOuGroupe : L"";
    const bool bMeme = m_bCacheValide && m_nCacheGroupe == bGroupe &&
                       wcscasecmp(m_sCacheTexte.pszGet(), sNom.c_str()) == 0 &&
                       wcscasecmp(m_sCacheUtilisateur.pszGet(), pszUtilisateur) == 0;
    if (!bMeme) {
        ViderCacheDroits();
        m_sCacheTexte = sNom.c_str();
        m_sCacheUtilisateur = pszUtilisateur;
        m_nCacheGroupe = bGroupe;
        m_bCacheValide = true;
        const wchar_t* pszElementEnum = nullptr;
        eGPW_ETAT eEtat = GPW_ETAT_AUCUN;
        bool bSuite = m_pclSession->bEnumereDroit(&pszElementEnum, &eEtat, sQueue.c_str(), sTete.c_str(),
                                                  pszUtilisateurOuGroupe, bGroupe);
        while (bSuite) {
            auto* p = new CDroitElement(pszElementEnum, eEtat);
            // The array keeps the creation's reference, the index its own.
            if (m_tabCache.Ajoute(&p) < 0) {
                p->vRelease();
            } else if (!m_hashCache.pszCherche(p->m_sNom.pszGet(), nullptr)) {
                // The first state given for a name is the one answered.
                m_hashCache.bAjoute(p->m_sNom.pszGet(), p);
            }
            bSuite = vbEnumereDroit(&pszElementEnum, &eEtat, nullptr, nullptr) != 0;
        }
    }
    IInterfaceAddRefRelease* pi = nullptr;
    if (!m_hashCache.pszCherche(pszElement, &pi) || !pi) return GPW_ETAT_AUCUN;
    return static_cast<CDroitElement*>(static_cast<IDroitElement*>(pi))->m_eEtat;
}

// ---- Members forwarded to the session ----

bool CInterfGpu::bOuvre(INQContextExtended* piContexte, const wchar_t* pszRepCommun, const wchar_t* pszRepFichier,
                        int* peLogin, CXError* pclErreur) {
    if (!m_pclSession) {
        // As the login page does when there is nothing to show it with.
        if (GPU_bProduitWeb() && !(CInformationDLL::ms_dwOptions & 0x20000)) {
            if (peLogin) *peLogin = GPW_LOGIN_OK;
        } else {
            if (peLogin) *peLogin = GPW_LOGIN_ERREUR;
            if (pclErreur) {
                pclErreur->InitModInfo(&gstMyModuleInfo2, 1);
                pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
                pclErreur->SetUserErrorCode(5000);
            }
        }
        return false;
    }
    ViderCacheDroits();
    return m_pclSession->bOuvre(_piContexte(piContexte), pszRepCommun, pszRepFichier, peLogin, pclErreur);
}

bool CInterfGpu::bEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                               const wchar_t* pszConfiguration, const wchar_t* pszUtilisateurOuGroupe, int bGroupe) {
    if (_bSansSession(nullptr)) return false;
    return m_pclSession->bEnumereDroit(ppszElement, peEtat, pszFenetre, pszConfiguration, pszUtilisateurOuGroupe,
                                       bGroupe);
}

bool CInterfGpu::bRechercheUtilisateur(const wchar_t* pszLogin, CKLUtilisateur* pUtilisateur,
                                       INQContextExtended* piContexte, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return false;
    return m_pclSession->bRechercheUtilisateur(pszLogin, pUtilisateur, _piContexte(piContexte), pclErreur);
}

int CInterfGpu::eVerifUtilisateur(const wchar_t* pszLogin, const wchar_t* pszMotPasse,
                                  INQContextExtended* piContexte, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return GPW_LOGIN_ERREUR;
    return m_pclSession->eVerifUtilisateur(pszLogin, pszMotPasse, _piContexte(piContexte), pclErreur);
}

void CInterfGpu::Logout(INQContextExtended* piContexte, CXError* pclErreur) {
    if (!m_pclSession) return;
    ViderCacheDroits();
    m_pclSession->Logout(_piContexte(piContexte), pclErreur);
}

int CInterfGpu::nActiveUtilisateur(const wchar_t* pszCle, INQContextExtended* piContexte, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return GPW_LOGIN_ERREUR;
    return m_pclSession->nActiveUtilisateur(pszCle, _piContexte(piContexte), pclErreur);
}

int CInterfGpu::nMotPasseOublie(const wchar_t* pszLogin, INQContextExtended* piContexte, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return GPW_LOGIN_ERREUR;
    return m_pclSession->nMotPasseOublie(pszLogin, _piContexte(piContexte), pclErreur);
}

bool CInterfGpu::bAjouteOuModifieUtilisateur(int bAjoute, CKLUtilisateur* pUtilisateur,
                                             INQContextExtended* piContexte, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return false;
    return m_pclSession->bAjouteOuModifieUtilisateur(bAjoute, pUtilisateur, _piContexte(piContexte), pclErreur);
}

bool CInterfGpu::bInitAnalyse(INQContextExtended* piContexte, CXError* pclErreur) {
    if (!m_pclSession) return false;
    return m_pclSession->bInitAnalyse(_piContexte(piContexte), pclErreur);
}

int CInterfGpu::eLogin(const wchar_t* pszLogin, const wchar_t* pszMotPasse, void* hWnd,
                       const wchar_t* pszRepCommun, const wchar_t* pszRepFichier, int bSansVerification,
                       INQContextExtended* piContexte, CXError* pclErreur) {
    if (!m_pclSession) return 0;
    ViderCacheDroits();
    return m_pclSession->eLogin(pszLogin, pszMotPasse, hWnd, pszRepCommun, pszRepFichier, _piContexte(piContexte),
                                bSansVerification ? 0 : 1, bSansVerification, pclErreur);
}

bool CInterfGpu::bRecupInfoUtilisateurEx(int32_t eType, wchar_t* pszBuffer, size_t nTaille,
                                         INQContextExtended* piContexte, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return false;
    if (!m_pclSession->m_pConfiguration) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SANS_CONFIGURATION);
        return false;
    }
    CTString s;
    if (!m_pclSession->bRecupInfoUtilisateur(eType, &s, _piContexte(piContexte), pclErreur)) return false;
    CopieTexte(pszBuffer, nTaille, s.pszGet());
    return true;
}

bool CInterfGpu::bRecupInfoUtilisateurEx(int32_t eType, int* pnRes, INQContextExtended* piContexte,
                                         CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return false;
    if (!m_pclSession->m_pConfiguration) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SANS_CONFIGURATION);
        return false;
    }
    return m_pclSession->bRecupInfoUtilisateur(eType, pnRes, _piContexte(piContexte), pclErreur);
}

bool CInterfGpu::bRecupInfoFichier(int32_t eFichier, wchar_t* pszBuffer, size_t nTaille, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return false;
    CopieTexte(pszBuffer, nTaille,
               eFichier == 0 ? m_pclSession->pszGetRepFichier() : m_pclSession->pszGetRepFichierCommun());
    return true;
}

bool CInterfGpu::bHOuvreConnexion(INQContextExtended* piContexte, const wchar_t* pszConnexion, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return false;
    if (!m_pclSession->m_pConfiguration) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SANS_CONFIGURATION);
        return false;
    }
    return m_pclSession->bHOuvreConnexion(_piContexte(piContexte), pszConnexion, pclErreur);
}

bool CInterfGpu::bHOuvreNouvelleConnexion(INQContextExtended* piContexte, CXError* pclErreur,
                                          const wchar_t* pszConnexion, const wchar_t* pszUtilisateur,
                                          const wchar_t* pszMotPasse, const wchar_t* pszServeur,
                                          const wchar_t* pszBase, const wchar_t* pszFournisseur, int32_t nAcces,
                                          const wchar_t* pszInfosEtendues, unsigned nOptions) {
    if (_bSansSession(pclErreur)) return false;
    const STGroupwareUtilisateur* pConfiguration = m_pclSession->m_pConfiguration;
    if (!pConfiguration) {
        if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_SANS_CONFIGURATION);
        return false;
    }
    if (!pConfiguration->bModeCompatible && piContexte &&
        !piContexte->vbHDecritConnexion(pszConnexion, pszUtilisateur, pszMotPasse, pszServeur, pszBase,
                                        pszFournisseur, nAcces, pszInfosEtendues, nOptions)) {
        if (pclErreur) {
            if (const CXError* pDerniere = piContexte->vpclGetLastError())
                pclErreur->Copy(*pDerniere);
            else
                pclErreur->SetUserError(&gstMyModuleInfo2, GPUERR_CONNEXION);
        }
        return false;
    }
    return m_pclSession->bHOuvreNouvelleConnexion(_piContexte(nullptr), pclErreur, pszConnexion, pszUtilisateur,
                                                  pszMotPasse, pszServeur, pszBase, pszFournisseur, nAcces,
                                                  pszInfosEtendues, nOptions);
}

bool CInterfGpu::bOuvreConfiguration(IVM* piVM, void* hWnd, INQContextExtended* piContexte, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return false;
    return m_pclSession->bOuvreConfiguration(piVM, hWnd, _piContexte(piContexte), pclErreur);
}

bool CInterfGpu::bOuvreSite(CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return false;
    return m_pclSession->bOuvreSite(pclErreur);
}

void CInterfGpu::SetInfoLDAP(const wchar_t* pszServeur, int nPort, const wchar_t* pszBase, int nVersion,
                             int bAvecFichier, int nOption) {
    if (m_pclSession) m_pclSession->SetInfoLDAP(pszServeur, nPort, pszBase, nVersion, bAvecFichier, nOption);
}

bool CInterfGpu::bEnModeLDAP() const { return m_pclSession && m_pclSession->bEnModeLDAP(); }
bool CInterfGpu::bAvecFichier() const { return m_pclSession && m_pclSession->bAvecFichier(); }
const wchar_t* CInterfGpu::pszGetServeurLDAP() const {
    return m_pclSession && m_pclSession->m_pclBase ? m_pclSession->m_pclBase->pszGetServeurLDAP() : nullptr;
}
const wchar_t* CInterfGpu::pszGetBaseLDAP() const {
    return m_pclSession && m_pclSession->m_pclBase ? m_pclSession->m_pclBase->pszGetBaseLDAP() : nullptr;
}
int CInterfGpu::nGetPortLDAP() const {
    return m_pclSession && m_pclSession->m_pclBase ? m_pclSession->m_pclBase->nGetPortLDAP() : 0;
}
int CInterfGpu::nGetVersionLDAP() const {
    return m_pclSession && m_pclSession->m_pclBase ? m_pclSession->m_pclBase->nGetVersionLDAP() : 0;
}

bool CInterfGpu::bImportUtilisateursLDAP(INQContextExtended* piContexte, void* hWnd, CXError* pclErreur) {
    if (_bSansSession(pclErreur)) return false;
    if (!m_pclSession->m_pclBase) return false;
    return m_pclSession->m_pclBase->bImportUtilisateursLDAP(_piContexte(piContexte), hWnd, pclErreur);
}

bool CInterfGpu::bMotDePasseCrypte(int32_t eGenre, CXError* pclErreur) const {
    if (!m_pclSession) return false;
    return m_pclSession->bMotDePasseCrypte(static_cast<eGPW_MOTSDEPASSECRYPTES>(eGenre), pclErreur);
}

bool CInterfGpu::bCrypteMotDePasse(const wchar_t* pszMotPasse, CKLBIN& bufResultat, CXError* pclErreur) const {
    if (_bSansSession(pclErreur)) return false;
    return m_pclSession->bCrypteMotDePasse(pszMotPasse, nullptr, bufResultat, pclErreur);
}

bool CInterfGpu::bVerifMotDePasse(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CXError* pclErreur,
                                  CKLBIN* pStocke) const {
    if (_bSansSession(pclErreur)) return false;
    return m_pclSession->bVerifMotPasse(pszLogin, pszMotPasse, pclErreur, pStocke);
}

int CInterfGpu::eGetTypeIdentification() const {
    if (!m_pclSession || !m_pclSession->m_pConfiguration) return 0;
    return m_pclSession->m_pConfiguration->nLDAP;
}
