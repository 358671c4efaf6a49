// The value a list box keeps between runs under its configuration key: a
// single selection as the control base's value, with the displayed text of
// its line ("ValAff") so that a line now showing another text is not taken
// back; a multi-selection as the selected line numbers in selection order.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace persistance_liste {

constexpr const wchar_t* PERSIST_VAL = L"Val";
constexpr const wchar_t* PERSIST_VALAFF = L"ValAff";
// Above this many selected lines a multi-selection is not kept.
constexpr size_t MAX_LIGNES_PERSISTEES = 2000;

std::wstring sTexte(const CAny& cl) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = cl.nGetTypeCode() != 0 ? pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk) : nullptr;
    return psz ? psz : L"";
}

// A whole decimal number (spaces around it allowed) as 64 bits; false for
// anything else, an empty part or one out of range.
bool bLitNombre(const std::wstring& s, int64_t* pn) {
    const wchar_t* psz = s.c_str();
    while (*psz == L' ' || *psz == L'\t') ++psz;
    if (!*psz) return false;
    wchar_t* pszFin = nullptr;
    errno = 0;
    const long long n = std::wcstoll(psz, &pszFin, 10);
    if (errno == ERANGE || pszFin == psz) return false;
    while (*pszFin == L' ' || *pszFin == L'\t') ++pszFin;
    if (*pszFin) return false;
    *pn = n;
    return true;
}

}  // namespace persistance_liste
}  // namespace

void CChampListe::_vGetValeurPourPersistance(CAny* pclValeur) {
    if (!bMultiSelection()) {
        CChamp::_vGetValeurPourPersistance(pclValeur);
        return;
    }
    if (m_tabSelection.size() > persistance_liste::MAX_LIGNES_PERSISTEES) return;
    std::wstring s;
    for (size_t i = 0; i < m_tabSelection.size(); ++i) {
        if (i) s += L',';
        s += std::to_wstring(m_tabSelection[i]);
    }
    SetCAnyTexte(pclValeur, s.c_str());
}

void CChampListe::_vSetValeurPourPersistance(const CAny& clValeur) {
    if (!bMultiSelection()) {
        CChamp::_vSetValeurPourPersistance(clValeur);
        return;
    }
    ListeDeselectionneTout();
    const std::wstring s = persistance_liste::sTexte(clValeur);
    size_t nDebut = 0;
    while (nDebut <= s.size()) {
        size_t nFin = s.find(L',', nDebut);
        if (nFin == std::wstring::npos) nFin = s.size();
        int64_t n = 0;
        // A part that is not a number, or names a line that is gone, is skipped.
        if (persistance_liste::bLitNombre(s.substr(nDebut, nFin - nDebut), &n) && n >= 0 && n <= LONG_MAX &&
            vbIsValidIndice(static_cast<long>(n), 1, nullptr))
            ListeSelectPlusNL(static_cast<long>(n));
        nDebut = nFin + 1;
    }
}

void CChampListe::vSauveValeurPersistante() {
    if (!bGetValeurPersistantee() || !pclGetFenPrincipale()) return;
    if (!piGetVM() && !(gpclExe && gpclExe->piGetVM())) return;
    _SauveValeurPersistante();
    if (dwGetId() != 7 || bMultiSelection()) return;
    CTString sCle, sVal;
    _GetNomCleConfiguration(sCle);
    int64_t n = 0;
    if (!bReadPersistantUserValue(sCle.pszGet(), persistance_liste::PERSIST_VAL, &sVal) ||
        !persistance_liste::bLitNombre(sVal.pszGet() ? sVal.pszGet() : L"", &n) || n - 1 < 0 || n - 1 > LONG_MAX ||
        !vbIsValidIndice(static_cast<long>(n - 1), 1, nullptr))
        return;
    CTString sAffiche;
    GetValeurAfficheeLigne(static_cast<long>(n - 1), &sAffiche, 0);
    SavePersistantUserValue(sCle.pszGet(), persistance_liste::PERSIST_VALAFF, sAffiche.pszGet() ? sAffiche.pszGet() : L"");
}

void CChampListe::vRestaureValeurPersistante() {
    if (_bRestaureValeurPersistante()) _vbExecuteCodeSelection();
}

bool CChampListe::_vbMarquePersistanceOK() {
    if (!CChamp::_vbMarquePersistanceOK()) return false;
    if (bMultiSelection() || dwGetId() != 7) return true;
    CTString sCle, sVal, sValAff;
    _GetNomCleConfiguration(sCle);
    if (!bReadPersistantUserValue(sCle.pszGet(), persistance_liste::PERSIST_VAL, &sVal)) return false;
    int64_t n = 0;
    if (!persistance_liste::bLitNombre(sVal.pszGet() ? sVal.pszGet() : L"", &n) || n - 1 < 0 || n - 1 > LONG_MAX) return false;
    const long nLigne = static_cast<long>(n - 1);
    if (!vbIsValidIndice(nLigne, 1, nullptr)) return false;
    if (!bReadPersistantUserValue(sCle.pszGet(), persistance_liste::PERSIST_VALAFF, &sValAff)) return true;
    CTString sAffiche;
    GetValeurAfficheeLigne(nLigne, &sAffiche, 0);
    const wchar_t* a = sValAff.pszGet() ? sValAff.pszGet() : L"";
    const wchar_t* b = sAffiche.pszGet() ? sAffiche.pszGet() : L"";
    return std::wcscmp(a, b) == 0;
}

void CChampListe::_vCalcCheckSumConfiguration(CTString& sCheckSum) {
    CChampCombo* pclCombo = nullptr;
    CSaisie* pclSaisie = nullptr;
    if (bEstDDCombo(&pclCombo) && pclCombo) {
        static_cast<CChamp*>(pclCombo)->_vCalcCheckSumConfiguration(sCheckSum);
    } else if (bEstDDSaisie(&pclSaisie) && pclSaisie) {
        static_cast<CChamp*>(pclSaisie)->_vCalcCheckSumConfiguration(sCheckSum);
    } else {
        sCheckSum.printf(L"%d", static_cast<int>(_nGetBaseCheckSumConfiguration()));
    }
}
