#include "transactions/transaction/FichierValeur.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "transactions/transaction/FichierOperation.h"
#include "transactions/transaction/Transaction.h"
#include "transactions/transaction/detail/OutilsFichiers.h"

namespace {

constexpr uint64_t OPTIONS_SAUVEGARDE = 0x410;  // added, kept locked
constexpr uint64_t OPTION_REESSAI = 0x100000000000ull;
constexpr uint32_t MODE_CREATION_VALEUR = 0x800000;

}  // namespace

std::wstring TRS_sNomValeur(const std::wstring& sSource) { return sSource + L"_$$_TRSVAL"; }
std::wstring TRS_sNomOrigine(const std::wstring& sFichier) { return sFichier + L"_$$_TRSORIG"; }

CFichierValeur::CFichierValeur(CTransaction* pclTransaction) : CFichierBase(pclTransaction) {}

CFichierValeur::~CFichierValeur() {
    if (!piContexte()) return;
    // Its records whose unlock was kept go with the file.
    m_pclTransaction->DebloqueDifferes();
    if (bEstOuvert()) _bhFerme(nullptr);
    if (m_bDescriptionFaite) piContexte()->vbHOublieDescription(pszNom());
    if (m_bAliasDeclare) piContexte()->vbHOublieDescription(m_sNomSource.c_str());
}

bool CFichierValeur::_bGUIDDepuisDescription(const wchar_t* pszNomFichier) {
    INQDataSourceDescription* pd = piContexte()->vpiGetDescriptionFichier(pszNomFichier);
    if (!pd) return false;
    // The first 16 characters of the identifier, as 8-bit characters.
    char sz[33] = {};
    if (const wchar_t* psz = pd->vpszGetIdentifiant())
        for (int i = 0; i < 32 && psz[i]; ++i) sz[i] = static_cast<char>(psz[i]);
    std::memcpy(m_abyGUID, sz, 16);
    pd->vRelease();
    return true;
}

bool CFichierValeur::bCreeDepuisNomLogique(const wchar_t* pszNomLogique) {
    m_sNomSource = pszNomLogique ? pszNomLogique : L"";
    SetNomLogique(TRS_sNomValeur(m_sNomSource));
    INQDataSourceDescription* pd = piContexte()->vpiGetDescriptionFichier(m_sNomSource.c_str());
    if (!pd) return false;
    pd->vRelease();
    _bGetNomPhysiqueComplet(m_sNomSource.c_str(), &m_sCheminSource, true);
    _bGUIDDepuisDescription(m_sNomSource.c_str());
    SetMotDePasse(m_pclTransaction->sGetMotDePasse(m_sNomSource.c_str()));
    return true;
}

bool CFichierValeur::bCreeDepuisNomPhysique(const wchar_t* pszChemin, const wchar_t* pszNomLogique) {
    m_sCheminSource = pszChemin ? pszChemin : L"";
    m_bDepuisChemin = true;
    const size_t nBarre = m_sCheminSource.rfind(L'/');
    std::wstring sFichier = nBarre == std::wstring::npos ? m_sCheminSource : m_sCheminSource.substr(nBarre + 1);
    const size_t nPoint = sFichier.rfind(L'.');
    std::wstring sDeclare = m_sCheminSource;
    if (nPoint == std::wstring::npos) sDeclare += L".FIC";
    else sFichier.resize(nPoint);
    m_sNomSource = TRS_sNomOrigine(sFichier);
    SetNomLogique(TRS_sNomValeur(m_sNomSource));
    SetMotDePasse(m_pclTransaction->sGetMotDePasse(pszNomLogique));
    if (!piContexte()->vbHDeclareFichier(m_sNomSource.c_str(), sDeclare.c_str(), m_sMotDePasse.c_str())) {
        piContexte()->vnGetLastErrorCode();
        return false;
    }
    m_bAliasDeclare = true;
    return _bGUIDDepuisDescription(m_sNomSource.c_str());
}

bool CFichierValeur::bEstAssocieAuFichierPhysique(const wchar_t* pszChemin, const uint8_t abyGUID[16]) const {
    return !m_sCheminSource.empty() && pszChemin && m_sCheminSource == pszChemin &&
           std::memcmp(m_abyGUID, abyGUID, 16) == 0;
}

bool CFichierValeur::bEstAssocieAuMemeFichier(const CFichierValeur* p) const {
    return p && bEstAssocieAuFichierPhysique(p->m_sCheminSource.c_str(), p->m_abyGUID);
}

bool CFichierValeur::_bCreeDescriptionFichier() {
    INQContextExtended* pi = piContexte();
    void* pStructure = pi->vpGetStructureFichier(m_sNomSource.c_str());
    if (!pStructure) return false;
    INQDataSourceDescription* pd = pi->vpiDescriptionDepuisStructure(pStructure);
    if (!pd) return false;
    CAny clNomPhysique, clRepertoire;
    pi->vbHGetPropriete(&clNomPhysique, m_sNomSource.c_str(), -1, 1);
    pi->vbHGetPropriete(&clRepertoire, m_sNomSource.c_str(), -1, 2);
    const bool b = pd->vbSetNomLogique(pszNom()) &&
                   pd->vbSetNomPhysique(TRS_sNomValeur(sTexteAny(clNomPhysique)).c_str()) &&
                   pd->vbSetRepertoire(sTexteAny(clRepertoire).c_str()) && pd->vbSetOption84(1) &&
                   pd->vbSetExtension(L"TRX") && pi->vbHDeclareDescriptionFichier(pd);
    pd->vRelease();
    if (!b) return false;
    // The source's protection goes to its value file.
    CAny clProtection;
    if (pi->vbHGetPropriete(&clProtection, m_sNomSource.c_str(), -1, 93)) {
        const std::wstring s = sTexteAny(clProtection);
        if (!s.empty()) pi->vbHSetProtection(pszNom(), s.c_str());
    }
    m_bDescriptionFaite = true;
    return true;
}

bool CFichierValeur::bHDecritOuvreEtCreationSiInexistant(CXError* pclErreur) {
    if (!m_bDescriptionFaite && !_bCreeDescriptionFichier()) return false;
    if (!bLOCK(pclErreur)) return false;
    if (bEstOuvert() && !bFichierPresent()) {
        // Deleted under us (empty): this transaction has nothing left in it.
        piContexte()->vbHFerme(pszNom());
        piContexte()->vnGetLastErrorCode();
        m_bOuvert = 0;
        m_sCheminOuvert.clear();
    }
    const bool b = bHOuvreEtCreationSiInexistant(MODE_CREATION_VALEUR);
    UNLOCK();
    return b;
}

bool CFichierValeur::bhSupprimeValeur(int64_t llValeur) {
    if (!bhSupprime(llValeur)) return false;
    LacheEnregSupprime(llValeur);
    return true;
}

bool CFichierValeur::bHDecritEtOuvreSiNecessaire() {
    if (!m_bDescriptionFaite && !_bCreeDescriptionFichier()) return false;
    return bEstOuvert() || _bhOuvre();
}

void CFichierValeur::SupprimeFichier() {
    if (!m_bDescriptionFaite && !_bCreeDescriptionFichier()) return;
    if (!bEstOuvert() && (!bFichierPresent() || !_bhOuvre())) return;
    _bhFerme(nullptr, true);
}

uint64_t CFichierValeur::_nOptionsEcriture(uint64_t nNormal, uint64_t nRollback) const {
    return m_pclTransaction->bRollbackEnCours() ? nRollback : nNormal;
}

bool CFichierValeur::bFichierVersValeur(int64_t, int64_t* pllValeur, CXError* pclErreur) {
    *pllValeur = 0;
    if (!bEstOuvert()) return false;
    m_pclTransaction->AffecteRubriqueNQAvecTabValeur(pszNom());
    if (!piContexte()->vbHAjoute(pszNom(), OPTIONS_SAUVEGARDE)) {
        GetLastNQError(pclErreur);
        if (pclErreur) pclErreur->AddDebugMessageNoFormat(L"FVA286");
        return false;
    }
    *pllValeur = llhNumEnr();
    return true;
}

bool CFichierValeur::bEnregFichierVersValeur(int64_t llEnr, int64_t* pllValeur, CXError* pclErreur) {
    *pllValeur = 0;
    INQContextExtended* pi = piContexte();
    if (!pi->vbHLit(m_sNomSource.c_str(), llEnr, 0x10000000) ||
        !pi->vbHCopieEnreg(pszNom(), m_sNomSource.c_str(), 0, 0, 0x800)) {
        pi->vnGetLastErrorCode();
        return false;
    }
    if (!bLOCK(pclErreur)) return false;
    bool b = pi->vbHAjoute(pszNom(), OPTIONS_SAUVEGARDE);
    if (!b && bErreurIndex_TenteCorrection(pszNom(), true)) b = pi->vbHAjoute(pszNom(), OPTIONS_SAUVEGARDE);
    if (!b) {
        GetLastNQError(pclErreur);
        if (pclErreur) pclErreur->AddDebugMessageNoFormat(L"FVA286");
        UNLOCK();
        return false;
    }
    *pllValeur = llhNumEnr();
    UNLOCK();
    return true;
}

bool CFichierValeur::_bLitValeurDansSource(int64_t llValeur) {
    INQContextExtended* pi = piContexte();
    if (pi->vbHLit(pszNom(), llValeur, 128) && pi->vbHCopieEnreg(m_sNomSource.c_str(), pszNom(), 0, 0, 0x800))
        return true;
    pi->vnGetLastErrorCode();
    return false;
}

bool CFichierValeur::bValeurVersFichier(int64_t llValeur, int64_t llEnr, int) {
    if (!bEstOuvert() || !_bLitValeurDansSource(llValeur)) return false;
    INQContextExtended* pi = piContexte();
    const uint64_t nOptions = _nOptionsEcriture(0x10000400, 0x10018400);
    const wchar_t* pszSource = m_sNomSource.c_str();
    bool b = pi->vbHModifie(pszSource, llEnr, nOptions);
    if (!b && bErreurIndex_TenteCorrection(pszSource, false)) b = pi->vbHModifie(pszSource, llEnr, nOptions);
    // Another process's lock is waited out a bounded number of times: it
    // may hold the record for as long as it likes. Past them the engine's
    // lock conflict stays the last error, which the rollback turns into an
    // undo that can be tried again; the log keeps the operation.
    for (int nEssai = 1; !b && nEssai < NB_ESSAIS_BORNES && bHErreurBlocage(); ++nEssai) {
        m_pclTransaction->AvantAttente();
        std::this_thread::sleep_for(std::chrono::milliseconds(ATTENTE_BLOCAGE_MS));
        b = pi->vbHModifieOptions(pszSource, llEnr, nOptions | OPTION_REESSAI);
    }
    if (!b) pi->vnGetLastErrorCode();
    return b;
}

bool CFichierValeur::bRemetValeurSupprimeeDansFichier(int64_t llValeur, int64_t* pllEnr, int) {
    if (!bEstOuvert() || !_bLitValeurDansSource(llValeur)) return false;
    INQContextExtended* pi = piContexte();
    const wchar_t* pszSource = m_sNomSource.c_str();
    int nEtat = 0;
    pi->vbHEtat(&nEtat, pszSource, *pllEnr);
    if (nEtat == 4 || nEtat == 32) {
        // Its number is free: back in place.
        const uint64_t nOptions = _nOptionsEcriture(0x10000400, 0x10018400);
        bool b = pi->vbHModifie(pszSource, *pllEnr, nOptions);
        if (!b && bErreurIndex_TenteCorrection(pszSource, false)) b = pi->vbHModifie(pszSource, *pllEnr, nOptions);
        if (!b) pi->vnGetLastErrorCode();
        return b;
    }
    // The number is taken: a new record, and the transaction's earlier log
    // records follow it to its new number.
    const uint64_t nOptions = _nOptionsEcriture(0x400, 0x18400);
    bool b = pi->vbHAjoute(pszSource, nOptions);
    if (!b && bErreurIndex_TenteCorrection(pszSource, false)) b = pi->vbHAjoute(pszSource, nOptions);
    if (!b) {
        pi->vnGetLastErrorCode();
        return false;
    }
    int64_t llNouveau = 0;
    pi->vbHNumEnr(&llNouveau, pszSource);
    if (llNouveau != *pllEnr) {
        if (CFichierOperation* pJournal = m_pclTransaction->pclGetFichierOperation())
            pJournal->RemplaceNumEnr(m_sCheminSource.c_str(), *pllEnr, llNouveau);
        pi->vbHDebloqueTransaction(pszSource, llNouveau);
    }
    return true;
}

bool CFichierValeur::bhSupprimeDansFichierOrigine(int64_t llEnr) {
    INQContextExtended* pi = piContexte();
    const wchar_t* pszSource = m_sNomSource.c_str();
    bool b = pi->vbHSupprimeOptions(pszSource, llEnr, 0x10000000);
    if (!b && bErreurIndex_TenteCorrection(pszSource, false)) b = pi->vbHSupprimeOptions(pszSource, llEnr, 0x10000000);
    if (!b) pi->vnGetLastErrorCode();
    return b;
}

void CFichierValeur::bDebloqueEnregTransaction(int64_t llEnr) {
    piContexte()->vbHDebloqueTransaction(m_sNomSource.c_str(), llEnr);
}

void CTableEnregALiberer::AjouteEnregALiberer(CFichierValeur* pclFichier, int64_t llNumEnr) {
    for (const STInfoEnreg& st : m_tab)
        if (st.pclFichierValeur == pclFichier && st.llNumEnr == llNumEnr) return;
    m_tab.push_back({pclFichier, llNumEnr});
}

void CTableEnregALiberer::LibereToutLesEnreg() {
    for (const STInfoEnreg& st : m_tab) st.pclFichierValeur->bDebloqueEnregTransaction(st.llNumEnr);
}
