#include "connectors/oauth/PersistanceConnexion.h"

#include <atomic>
#include <cwchar>
#include <string>

#include "base/abi/IPersistance.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/facebook/FaceBookConnexion.h"
#include "connectors/oauth/ConnexionOAuthBase.h"
#include "connectors/oauth/ProtectionConnexions.h"

namespace {

// Under the web-page runtime there are no saved connections.
constexpr int kPRODUIT_SANS_PERSISTANCE = 30;

bool bSansPersistance() { return CInformationDLL::ms_nCodeProduitExecution == kPRODUIT_SANS_PERSISTANCE; }

std::mutex gMutexInstance;
CPersistanceConnexion* gpclInstance = nullptr;
// The saved records are Facebook connections.
CConnexionOAuthBase* pclCreeFacebook() { return new CFaceBookConnexionGenerique(); }
std::atomic<CPersistanceConnexion::PFNCREECONNEXION> gpfnCreeConnexion{pclCreeFacebook};

// The host's persistence service, with a reference the caller gives back
// (nRelease): the virtual machine's services key handed to the library
// shop's keyed query. Null without a virtual machine, a shop or a key; the
// shop's refusal is not the caller's error.
IPersistance* piGetPersistance(IVM* piVM) {
    ILibShop* piShop = CInformationDLL::ms_piLibShop;
    if (!piVM || !piShop) return nullptr;
    const intptr_t nCle = piVM->nGetInfo(IVM::INFO_SERVICES, 2, nullptr);
    if (nCle == 0) return nullptr;
    CXErrorModule clErreur;
    return static_cast<IPersistance*>(piShop->pQueryParCle(nCle, CPersistanceConnexion::kMODULE,
                                                           CPersistanceConnexion::kVERSION_PERSISTANCE,
                                                           CPersistanceConnexion::kCOMPAT_PERSISTANCE, L"Persistance",
                                                           &clErreur));
}

}  // namespace

uint32_t CHashCompString::operator()(const CTString& s) const {
    uint32_t h = 5381;
    const wchar_t* psz = s.pszGet();
    if (psz)
        for (; *psz; ++psz) h = h * 33u + static_cast<uint32_t>(*psz);
    return h;
}

bool CEgalCompString::operator()(const CTString& a, const CTString& b) const {
    const wchar_t* pa = a.pszGet();
    const wchar_t* pb = b.pszGet();
    return std::wcscmp(pa ? pa : L"", pb ? pb : L"") == 0;
}

// ---- The instance ----

CPersistanceConnexion* CPersistanceConnexion::s_pclGetInstance() {
    std::lock_guard<std::mutex> verrou(gMutexInstance);
    if (!gpclInstance) gpclInstance = new CPersistanceConnexion();
    return gpclInstance;
}

void CPersistanceConnexion::Cleanup() {
    CPersistanceConnexion* pcl;
    {
        std::lock_guard<std::mutex> verrou(gMutexInstance);
        pcl = gpclInstance;
        gpclInstance = nullptr;
    }
    delete pcl;
}

void CPersistanceConnexion::s_SetFabriqueConnexion(PFNCREECONNEXION pfn) {
    gpfnCreeConnexion.store(pfn ? pfn : pclCreeFacebook);
}

CPersistanceConnexion::~CPersistanceConnexion() {
    for (uint32_t n = 1; n <= m_clTable.nGetTaillePool(); ++n)
        if (CConnexionOAuthBase** ppcl = m_clTable.pclGetValeur(n)) delete *ppcl;
    m_clTable.Libere();
}

// ---- Loading and saving ----

bool CPersistanceConnexion::bLoadData(IVM* piVM, CXError* pclErreur) {
    if (bSansPersistance()) return true;
    std::lock_guard<std::mutex> verrou(m_mutex);
    if (m_bCharge) return true;
    IPersistance* pi = piGetPersistance(piVM);
    if (!pi) return false;
    wchar_t* pszLu = nullptr;
    CTString sValeur;
    bool bLu = false;
    if (pi->bLitValeurErreur(kSECTION, kCLE, &pszLu, L"", pclErreur, piVM)) {
        sValeur.Set(pszLu);
        bLu = true;
    }
    if (pszLu) pi->LibereValeur(pszLu);
    if (bLu) {
        // A value that fails to open (another key, damaged) gives no
        // connection, as an unreadable line would.
        CTString sTexte;
        if (CProtectionConnexions::s_eOuvre(sValeur, sTexte) != CProtectionConnexions::EOuverture::Refusee)
            _LitTexte(sTexte.pszGet());
    }
    pi->nRelease();
    m_bCharge = true;
    return true;
}

bool CPersistanceConnexion::bSaveData(IVM* piVM, CXError* pclErreur) {
    if (bSansPersistance()) return true;
    std::lock_guard<std::mutex> verrou(m_mutex);
    IPersistance* pi = piGetPersistance(piVM);
    if (!pi) return false;
    // The text is written protected or not at all.
    CTString sProtege;
    bool b = CProtectionConnexions::s_bProtege(_sTexte(), sProtege, pclErreur);
    if (b) b = pi->bEcritValeurErreur(kSECTION, kCLE, sProtege.pszGet(), pclErreur, piVM) != 0;
    pi->nRelease();
    return b;
}

CTString CPersistanceConnexion::_sTexte() {
    // Gathered in one buffer: appending to the text itself would measure
    // its whole length at each record.
    std::wstring s;
    m_clTable.DebutParcours();
    for (uint32_t n = 1; n <= m_clTable.nGetTaillePool(); ++n) {
        CConnexionOAuthBase** ppcl = m_clTable.pclGetValeur(n);
        if (!ppcl) continue;
        CTString sEnreg;
        if ((*ppcl)->vbSerialise(sEnreg)) {
            if (const wchar_t* psz = sEnreg.pszGet()) s += psz;
            s += L"\r\n";
        }
    }
    m_clTable.FinParcours();
    return CTString(s.c_str());
}

void CPersistanceConnexion::_LitTexte(const wchar_t* pszTexte) {
    PFNCREECONNEXION pfn = gpfnCreeConnexion.load();
    if (!pfn || !pszTexte) return;
    const wchar_t* p = pszTexte;
    while (*p) {
        const wchar_t* pFin = std::wcsstr(p, L"\r\n");
        const size_t n = pFin ? static_cast<size_t>(pFin - p) : std::wcslen(p);
        // An empty line holds no record: the next ones are still read.
        if (n == 0) {
            if (!pFin) return;
            p = pFin + 2;
            continue;
        }
        const CTString sLigne(p, static_cast<long>(n));
        CConnexionOAuthBase* pcl = pfn();
        if (!pcl) return;
        const bool bLue = pcl->vbDeserialise(sLigne);
        // A connection with an empty key is not stored (and is no failure).
        if (bLue) (void)_bAjoute(pcl);
        delete pcl;
        if (!bLue) return;
        if (!pFin) return;
        p = pFin + 2;
    }
}

void CPersistanceConnexion::LitTexte(const wchar_t* pszTexte) {
    std::lock_guard<std::mutex> verrou(m_mutex);
    _LitTexte(pszTexte);
}

// ---- The table ----

bool CPersistanceConnexion::_bAjoute(CConnexionOAuthBase* pclConnexion) {
    const CTString sCle = pclConnexion->vcszGetCleHash();
    if (sCle.nTaille() == 0) return false;
    CConnexionOAuthBase* pclClone = pclConnexion->vpclClone();
    if (!pclClone) return false;
    if (CConnexionOAuthBase** ppcl = m_clTable.pTrouve(sCle)) {
        delete *ppcl;
        *ppcl = pclClone;
        return true;
    }
    if (m_clTable.bInsere(sCle, pclClone)) return true;
    delete pclClone;
    return false;
}

bool CPersistanceConnexion::bAddConnexion(CConnexionOAuthBase* pclConnexion) {
    if (!pclConnexion || bSansPersistance()) return false;
    std::lock_guard<std::mutex> verrou(m_mutex);
    return _bAjoute(pclConnexion);
}

bool CPersistanceConnexion::bRetrieveConnexion(CConnexionOAuthBase* pclConnexion) {
    if (!pclConnexion || bSansPersistance()) return false;
    const CTString sCle = pclConnexion->vcszGetCleHash();
    if (sCle.nTaille() == 0) return false;
    std::lock_guard<std::mutex> verrou(m_mutex);
    CConnexionOAuthBase** ppcl = m_clTable.pTrouve(sCle);
    if (!ppcl) return false;
    // A saved record holds no client secret and no e-mail address: the
    // connection keeps its own rather than having them emptied by the copy.
    const CTString sSecret = pclConnexion->sGetClientSecret();
    const CTString sEmail = pclConnexion->sGetEmail();
    pclConnexion->vCopieOAuthData(**ppcl);
    if (pclConnexion->sGetClientSecret().nTaille() == 0) pclConnexion->SetClientSecret(sSecret.pszGet());
    if (pclConnexion->sGetEmail().nTaille() == 0) pclConnexion->SetEmail(sEmail.pszGet());
    return true;
}

bool CPersistanceConnexion::bDeleteConnexion(CConnexionOAuthBase* pclConnexion) {
    if (!pclConnexion || bSansPersistance()) return false;
    const CTString sCle = pclConnexion->vcszGetCleHash();
    if (sCle.nTaille() == 0) return false;
    std::lock_guard<std::mutex> verrou(m_mutex);
    CConnexionOAuthBase* pclAncien = nullptr;
    if (!m_clTable.bSupprime(sCle, &pclAncien)) return false;
    delete pclAncien;
    return true;
}

// ---- Observers ----

uint32_t CPersistanceConnexion::nGetNbConnexions() {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_clTable.nGetNbEntrees();
}

bool CPersistanceConnexion::bEstCharge() {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return m_bCharge;
}

CTString CPersistanceConnexion::sGetTexte() {
    std::lock_guard<std::mutex> verrou(m_mutex);
    return _sTexte();
}
