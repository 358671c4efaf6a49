// The application object's persistent user values, through the host's
// persistence service, and the display texts controls show instead of a
// value.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "base/abi/IPersistance.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "gui/application/Exe.h"

namespace {

// What the service answers for "Val" when nothing was ever written there: a
// value cannot be told apart from "no value" otherwise, since an empty text
// is a value of its own.
constexpr const wchar_t* NUL_PERSISTANT = L"***<NULL>***";
constexpr const char* NUL_PERSISTANT_A = "***<NULL>***";
// The product code of an execution with no user persistence.
constexpr int CODE_PRODUIT_SANS_PERSISTANCE = 30;

const wchar_t* const g_tabChaineErreurDefaut[4] = {L"+++++", L"#####", L"###", L""};

bool bEstCleVal(const wchar_t* pszCle) { return pszCle && std::wcscmp(pszCle, L"Val") == 0; }

// A display text: a wide string value.
void SetTexte(CAny& cl, const wchar_t* psz) {
    cl.__SetType(ANYTYPE_KLDSTRW, 0);
    cl.SetValueFromUNICODE(psz);
}

}  // namespace

void CExe::_InitChainesErreur() const {
    if (m_bChainesErreurPretes) return;
    for (int i = 0; i < 4; ++i) SetTexte(m_tabAnyChaineErreur[i], g_tabChaineErreurDefaut[i]);
    m_bChainesErreurPretes = true;
}

void CExe::_TermPersistance() {
    if (m_piPersistance) static_cast<IPersistance*>(m_piPersistance)->nRelease();
    m_piPersistance = nullptr;
}

IPersistance* CExe::piGetPersistance(CXError* pclErreur) {
    if (bModeUtilitaire_PocketOuTalmek() || CInformationDLL::ms_nCodeProduitExecution == CODE_PRODUIT_SANS_PERSISTANCE)
        return nullptr;
    if (m_piPersistance) return static_cast<IPersistance*>(m_piPersistance);
    if (!m_piVM || !m_piLibShop) return nullptr;
    const intptr_t nCle = m_piVM->nGetInfo(IVM::INFO_SERVICES, 2, nullptr);
    CXErrorModule clErreur;
    auto* pi = static_cast<IPersistance*>(m_piLibShop->pQueryParCle(
        nCle, PERSISTANCE_COMPOSANTE, PERSISTANCE_VERSION, PERSISTANCE_COMPAT_SINCE, PERSISTANCE_NOM, &clErreur));
    if (!pi) {
        // Asked again next time.
        if (pclErreur) pclErreur->vCopy(&clErreur);
        return nullptr;
    }
    m_piPersistance = pi;
    return pi;
}

void CExe::PersistDebutOperationEnBloc() {
    if (IPersistance* pi = piGetPersistance(nullptr)) pi->DebutOperationEnBloc();
}

void CExe::PersistFinOperationEnBloc() {
    if (IPersistance* pi = piGetPersistance(nullptr)) pi->FinOperationEnBloc();
}

void CExe::SavePersistantUserValue(IVM* piVM, const wchar_t* pszNom, const wchar_t* pszCle, const wchar_t* pszValeur) {
    if (IPersistance* pi = piGetPersistance(nullptr)) pi->EcritValeur(pszNom, pszCle, pszValeur ? pszValeur : L"", 0, piVM);
}

void CExe::SavePersistantUserValue_Int(IVM* piVM, const wchar_t* pszNom, const wchar_t* pszCle, int nValeur) {
    wchar_t sz[16];
    std::swprintf(sz, 16, L"%d", nValeur);
    SavePersistantUserValue(piVM, pszNom, pszCle, sz);
}

void CExe::SavePersistantUserValueA(IVM* piVM, unsigned nCodePage, const wchar_t* pszNom, const wchar_t* pszCle,
                                    const char* pszValeur) {
    if (IPersistance* pi = piGetPersistance(nullptr))
        pi->EcritValeurA(pszNom, pszCle, pszValeur ? pszValeur : "", nCodePage, 0, piVM);
}

// Without a service nothing is read: false, the caller's text left as it
// came (judged against the default instead, an empty text read as "Val"
// would pass for a stored value and replace the control's own).
bool CExe::bReadPersistantUserValue(IVM*, const wchar_t* pszNom, const wchar_t* pszCle, CTString& sValeur) {
    const wchar_t* pszDefaut = bEstCleVal(pszCle) ? NUL_PERSISTANT : L"";
    IPersistance* pi = piGetPersistance(nullptr);
    if (!pi) return false;
    wchar_t* pszLu = nullptr;
    if (!pi->bLitValeur(pszNom, pszCle, pszDefaut, &pszLu)) {
        if (pszLu) pi->LibereValeur(pszLu);
        return false;
    }
    sValeur = pszLu ? pszLu : L"";
    if (pszLu) pi->LibereValeur(pszLu);
    if (sValeur.bEstEgal(pszDefaut)) {
        sValeur = L"";
        return false;
    }
    return true;
}

int CExe::nReadPersistantUserValue_Int(IVM* piVM, const wchar_t* pszNom, const wchar_t* pszCle, int nDefaut) {
    CTString s;
    if (!bReadPersistantUserValue(piVM, pszNom, pszCle, s)) return nDefaut;
    return static_cast<int>(std::wcstol(s.pszGet(), nullptr, 10));
}

bool CExe::bReadPersistantUserValueFromA(IVM*, unsigned nCodePage, const wchar_t* pszNom, const wchar_t* pszCle,
                                         CTString& sValeur) {
    const char* pszDefaut = bEstCleVal(pszCle) ? NUL_PERSISTANT_A : "";
    IPersistance* pi = piGetPersistance(nullptr);
    if (!pi) return false;
    char* pszLu = nullptr;
    if (!pi->bLitValeurA(pszNom, pszCle, pszDefaut, &pszLu)) {
        if (pszLu) pi->LibereValeurA(pszLu);
        return false;
    }
    const bool bDefaut = !pszLu || std::strcmp(pszLu, pszDefaut) == 0;
    if (!bDefaut) sValeur = PCASTR_To_CWString(pszLu, static_cast<int>(nCodePage)).pszGet();
    if (pszLu) pi->LibereValeurA(pszLu);
    if (bDefaut) {
        sValeur = L"";
        return false;
    }
    return true;
}

// ---- Display texts ----

const CAny& CExe::rclGetChaineErreur(int eChaine) const {
    _InitChainesErreur();
    return m_tabAnyChaineErreur[eChaine >= 0 && eChaine < 4 ? eChaine : 3];
}

void CExe::SetChaineErreur(int eChaine, const wchar_t* pszTexte) {
    if (eChaine < 0 || eChaine >= 4) return;
    _InitChainesErreur();
    SetTexte(m_tabAnyChaineErreur[eChaine], pszTexte ? pszTexte : g_tabChaineErreurDefaut[eChaine]);
}

const CAny& rclGetChaineErreur1(int eChaine) {
    if (gpclExe) return gpclExe->rclGetChaineErreur(eChaine);
    static const CAny* s_tab = [] {
        auto* tab = new CAny[4];
        for (int i = 0; i < 4; ++i) SetTexte(tab[i], g_tabChaineErreurDefaut[i]);
        return tab;
    }();
    return s_tab[eChaine >= 0 && eChaine < 4 ? eChaine : 3];
}
