#include "transactions/transaction/FichierOperation.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <cwctype>
#include <cwchar>
#include <thread>
#include <vector>

#include "base/abi/INQCompatAnsiUnicode.h"
#include "base/abi/INQContext.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "transactions/module/ModuleTRS.h"
#include "transactions/transaction/FichierValeur.h"
#include "transactions/transaction/Transaction.h"
#include "transactions/transaction/detail/OutilsFichiers.h"

namespace {

constexpr int PARAMETRE_ESSAIS = 22;  // the engine's number of lock attempts

bool bFinitParI(const std::wstring& s, const wchar_t* pszFin) {
    const size_t n = std::wcslen(pszFin);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::towupper(s[s.size() - n + i]) != std::towupper(pszFin[i])) return false;
    return true;
}

}  // namespace

void TRS_GetNomFichierOperation(const wchar_t* pszNom, std::wstring* psChemin) {
    if (pszNom && *pszNom) {
        std::wstring s = pszNom;
        if (bFinitParI(s, L".FIC")) s.resize(s.size() - 4);
        if (bFinitParI(s, L".TRS")) s.resize(s.size() - 4);
        *psChemin = s;
        return;
    }
    wchar_t szExe[261] = {};
    GetModuleFileNameW(nullptr, szExe, 260);
    std::wstring sExe = szExe;
    for (wchar_t& c : sExe)
        if (c == L'\\') c = L'/';
    const size_t nBarre = sExe.rfind(L'/');
    std::wstring sNom = nBarre == std::wstring::npos ? sExe : sExe.substr(nBarre + 1);
    const size_t nPoint = sNom.rfind(L'.');
    if (nPoint != std::wstring::npos) sNom.resize(nPoint);
    *psChemin = L"./" + sNom + L"_$TRS_OPERATION";
}

CFichierOperation::CFichierOperation(CTransaction* pclTransaction, const wchar_t* pszChemin)
    : CFichierBase(pclTransaction), m_sChemin(pszChemin ? pszChemin : L"") {
    SetNomLogique(NOM_LOGIQUE);
    if (piContexte()) m_bDecrit = _bCreeDescriptionFichier();
}

bool CFichierOperation::_bCreeDescriptionFichier() {
    INQDataSourceDescription* pd = m_pclTransaction->piNouvelleDescriptionFichier();
    if (!pd) return false;
    INQContextExtended* pi = piContexte();
    // 8-bit text items only when the engine's settings say so.
    int32_t anPaire[2] = {1, 16};
    if (INQCompatAnsiUnicode* pc = pi->vpiGetCompatAnsiUnicode()) pc->vGetCompatAnsiUnicode(anPaire);
    m_nTypeTexte = (anPaire[0] == 1 || anPaire[0] == 2) ? 2 : 29;
    const size_t nBarre = m_sChemin.rfind(L'/');
    const std::wstring sRepertoire = nBarre == std::wstring::npos ? std::wstring() : m_sChemin.substr(0, nBarre);
    const std::wstring sFichier = nBarre == std::wstring::npos ? m_sChemin : m_sChemin.substr(nBarre + 1);
    struct {
        const wchar_t* pszNom;
        int nType;
        int nTaille;
        bool bCle;
    } const astRubriques[] = {
        {L"IDOperationNQ", 1, 0, false},   {L"IDTransaction", 5, 0, true},
        {L"TypeOperation", 5, 0, true},    {L"NomFichier", m_nTypeTexte, 256, false},
        {L"NomPhysiqueComplet", m_nTypeTexte, 256, false}, {L"GUID", 2, 16, false},
        {L"NumEnr", 19, 0, false},         {L"IDEnregSauve", 19, 0, false},
        {L"bEffectuee", 27, 0, false},     {L"HPOSTE", m_nTypeTexte, 16, false},
        {L"Imbrique", 27, 0, false},
    };
    bool b = pd->vbSetNomLogique(NOM_LOGIQUE) && pd->vbSetNomPhysique(sFichier.c_str()) &&
             pd->vbSetRepertoire(sRepertoire.c_str());
    for (const auto& r : astRubriques) {
        if (!b) break;
        b = _bAjoutDescriptionRubrique(pd, r.pszNom, r.nType, r.nTaille, r.bCle);
    }
    b = b && pd->vbSetOption84(1) && pd->vbSetExtension(L"TRS") && pi->vbHDeclareDescriptionFichier(pd);
    if (b) {
        pi->vbHSetProtection(NOM_LOGIQUE, L"");
        pi->vbHSetOptionsFichier(NOM_LOGIQUE, 0x80003);
        if (!sRepertoire.empty()) pi->vbHSetRepertoire(NOM_LOGIQUE, sRepertoire.c_str());
    } else {
        pi->vnGetLastErrorCode();
    }
    pd->vRelease();
    return b;
}

CFichierOperation::~CFichierOperation() {
    if (bEstOuvert()) _bhFerme(nullptr);
    if (piContexte()) piContexte()->vbHOublieDescription(pszNom());
}

bool CFichierOperation::bGetIDOperationNQ(int* pnID, CXError* pclErreur) {
    const int64_t ll = _llGetValRubriqueI8(L"IDOperationNQ");
    if (ll <= 0 || ll > INT32_MAX) {
        // A transaction identifier is 32-bit: beyond, it would wrap to -1 or
        // below and name no transaction, or another one.
        if (pclErreur) {
            pclErreur->SetUserError(&gstMyModuleInfo14, TRSERR_DEBUT);
            pclErreur->AddDebugMessagePrintf(L"IDOperationNQ=%lld", static_cast<long long>(ll));
        }
        return false;
    }
    *pnID = static_cast<int>(ll);
    return true;
}

void CFichierOperation::GetGUID(uint8_t abyGUID[16]) {
    uint8_t aby[17];
    __bGetValRubriqueBuffer(L"GUID", aby, sizeof aby);
    std::memcpy(abyGUID, aby, 16);
}

bool CFichierOperation::SetGUID(const uint8_t abyGUID[16]) {
    static const uint8_t byVide = 0;
    return abyGUID[0] == 0 ? __bSetValRubriqueBuffer(L"GUID", &byVide, 1)
                           : __bSetValRubriqueBuffer(L"GUID", abyGUID, 16);
}

void CFichierOperation::GetRepEtNomPhysiqueFichier(std::wstring* ps) {
    std::wstring s;
    __bGetValRubriqueChaine(L"NomPhysiqueComplet", &s);
    for (wchar_t& c : s)
        if (c == L'\\') c = L'/';
    const size_t nBarre = s.rfind(L'/');
    const std::wstring sRepertoire = nBarre == std::wstring::npos ? std::wstring() : s.substr(0, nBarre + 1);
    const std::wstring sFichier = nBarre == std::wstring::npos ? s : s.substr(nBarre + 1);
    *ps = sRepertoire + sMinusculeSansAccent(sFichier);
}

namespace {
bool bRefuseLong(const wchar_t* psz, CXError* pclErreur) {
    if (std::wcslen(psz) <= CFichierOperation::TAILLE_NOM) return false;
    // Stored cut, the name would name no file that a rollback could find.
    if (pclErreur) pclErreur->SetUserError(&gstMyModuleInfo14, TRSERR_NOM_8BITS, psz);
    return true;
}
}  // namespace

bool CFichierOperation::bSetNomFichier(const wchar_t* pszNomFichier, CXError* pclErreur) {
    if (!pszNomFichier) pszNomFichier = L"";
    if (bRefuseLong(pszNomFichier, pclErreur)) return false;
    return __bSetValRubriqueChaine(L"NomFichier", pszNomFichier, true, pclErreur);
}

bool CFichierOperation::bSetRepEtNomPhysiqueFichier(const wchar_t* pszChemin, CXError* pclErreur) {
    std::wstring s = pszChemin ? pszChemin : L"";
    for (wchar_t& c : s)
        if (c == L'/') c = L'\\';
    if (bRefuseLong(s.c_str(), pclErreur)) return false;
    return __bSetValRubriqueChaine(L"NomPhysiqueComplet", s.c_str(), true, pclErreur);
}

int CFichierOperation::_nSetNbEssai(int nEssais) {
    int64_t nAncien = 0;
    piContexte()->vbHGetParametre(&nAncien, PARAMETRE_ESSAIS);
    piContexte()->vbHSetParametre(PARAMETRE_ESSAIS, nEssais);
    return static_cast<int>(nAncien);
}

bool CFichierOperation::bHModifie_Lock(CXError* pclErreur) {
    const bool bDebut = nGetTypeOperation() == TYPE_DEBUT;
    const int nAncien = _nSetNbEssai(1);
    if (bDebut && !bLOCK(pclErreur)) {
        _nSetNbEssai(nAncien);
        return false;
    }
    bool b = piContexte()->vbHModifie(pszNom(), 0, 0x90);
    for (int nEssai = 1; !b && nEssai < NB_ESSAIS_BORNES && bHErreurBlocage(); ++nEssai) {
        // Let the other processes at the lock file while the record's holder
        // finishes.
        if (bDebut) UNLOCK();
        m_pclTransaction->AvantAttente();
        std::this_thread::sleep_for(std::chrono::milliseconds(ATTENTE_BLOCAGE_MS));
        if (bDebut && !bLOCK(pclErreur)) {
            _nSetNbEssai(nAncien);
            return false;
        }
        b = piContexte()->vbHModifie(pszNom(), 0, 0x90);
    }
    if (!b) piContexte()->vnGetLastErrorCode();
    if (bDebut) UNLOCK();
    _nSetNbEssai(nAncien);
    return b;
}

void CFichierOperation::RemplaceNumEnr(const wchar_t* pszChemin, int64_t llAncien, int64_t llNouveau) {
    INQContextExtended* pi = piContexte();
    int64_t nPosition = 0;
    pi->vbHSauvePosition(&nPosition, pszNom());
    const int32_t nCourant = static_cast<int32_t>(_llGetValRubriqueI8(L"IDOperationNQ"));
    const int nTransaction = m_pclTransaction->nGetIDTransaction();
    const int nLongueur = static_cast<int>(std::wcslen(pszChemin));
    for (bool b = bhLitRecherchePremier(L"IDTransaction", nTransaction); b && bhTrouve() && !hEnDehors();
         b = bhLitSuivant(L"IDTransaction")) {
        if (nGetIDTransaction() != nTransaction) break;
        if (static_cast<int32_t>(_llGetValRubriqueI8(L"IDOperationNQ")) >= nCourant) continue;
        std::wstring sChemin;
        GetRepEtNomPhysiqueFichier(&sChemin);
        if (CXYString<wchar_t>::__s_nCompareSouple(sChemin.c_str(), static_cast<int>(sChemin.size()), pszChemin,
                                                   nLongueur, CXYString<wchar_t>::COMPARAISON_ENTIERE) != 0)
            continue;
        const int64_t llNumEnr = llGetNumEnr();
        if (llNumEnr == llAncien) SetNumEnr(llNouveau);
        else if (llNumEnr == llNouveau) SetNumEnr(llAncien);
        else continue;
        bHModifie();
    }
    pi->vbHRetourPosition(pszNom(), nPosition, 4);
}

bool CFichierOperation::_bEnregEnCoursEstTransactionInterrompue() {
    const int nID = nGetIDTransaction();
    if (nID == 0 || nID == m_pclTransaction->nGetIDTransaction()) return false;
    const int64_t llNumEnr = llhNumEnr();
    const int nAncien = _nSetNbEssai(1);
    const bool bBloque = bhBloque(llNumEnr, 16);
    _nSetNbEssai(nAncien);
    if (!bBloque) return false;  // its owner holds it: alive
    int nEtat = 0;
    if (piContexte()->vbHEtat(&nEtat, pszNom(), llNumEnr) && nEtat == 1) return true;  // stays locked here
    piContexte()->vbHDebloque(pszNom(), llNumEnr);
    return false;
}

int CFichierOperation::nChercheTransactionInterrompue() {
    const bool bLock = bLOCK(nullptr);
    auto fin = [&](int n) {
        if (bLock) UNLOCK();
        return n;
    };
    if (!bEstOuvert() && !_bhOuvre()) return fin(-1);
    if (!bhLitRechercheDernier(L"TypeOperation", TYPE_DEBUT)) return fin(0);
    while (bhTrouve() && !hEnDehors()) {
        if (_bEnregEnCoursEstTransactionInterrompue()) return fin(nGetIDTransaction());
        if (!bhLitPrecedent(L"TypeOperation") || nGetTypeOperation() != TYPE_DEBUT) break;
    }
    return fin(-1);
}

void CFichierOperation::SupprimeDebutsAbandonnes() {
    if (!bEstOuvert() || !bLOCK(nullptr)) return;
    std::vector<int64_t> tabAbandonnes;
    bool b = bhLitRechercheDernier(L"TypeOperation", TYPE_DEBUT);
    while (b && bhTrouve() && !hEnDehors() && nGetTypeOperation() == TYPE_DEBUT) {
        if (nGetIDTransaction() == 0) {
            // Its writer holds it while it gives it its identifier.
            const int64_t llNumEnr = llhNumEnr();
            const int nAncien = _nSetNbEssai(1);
            if (bhBloque(llNumEnr, 16)) tabAbandonnes.push_back(llNumEnr);
            _nSetNbEssai(nAncien);
        }
        b = bhLitPrecedent(L"TypeOperation");
    }
    for (int64_t llNumEnr : tabAbandonnes) bhSupprime(llNumEnr);
    UNLOCK();
}

bool CFichierOperation::bhSupprimeAvecValeur(CXError* pclErreur) {
    return bhSupprimeValeur(pclErreur) && bhSupprimeCourant();
}

bool CFichierOperation::bhSupprimeValeur(CXError* pclErreur) {
    const int64_t llValeur = llGetIDEnregSauve();
    if (llValeur == 0) return true;
    std::wstring sChemin, sNomFichier;
    uint8_t abyGUID[16];
    GetRepEtNomPhysiqueFichier(&sChemin);
    GetGUID(abyGUID);
    GetNomFichier(&sNomFichier);
    CFichierValeur* pValeur =
        m_pclTransaction->pclGetFichierValeurFromPhysical(sChemin.c_str(), abyGUID, sNomFichier.c_str(), pclErreur);
    if (!pValeur || !pValeur->bHDecritOuvreEtCreationSiInexistant(pclErreur)) return false;
    pValeur->bhSupprimeValeur(llValeur);
    return true;
}

bool CFichierOperation::bhSupprimeCourant() {
    const int nAncien = _nSetNbEssai(1);
    const bool b = bEssaisBornes([&] { return piContexte()->vbHSupprime(pszNom(), 0); });
    if (!b) piContexte()->vnGetLastErrorCode();
    _nSetNbEssai(nAncien);
    return b;
}
