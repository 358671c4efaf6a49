#include "gui/table/SauvePositionEtSelection.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>
#include <string>
#include <string_view>

#include "gui/table/ChampTable.h"

// The parts of s between the separators (an empty s is one empty part).
std::vector<std::wstring_view> tabDecoupeTexteSauve(std::wstring_view s, std::wstring_view sSeparateur) {
    std::vector<std::wstring_view> tab;
    for (;;) {
        const size_t n = s.find(sSeparateur);
        if (n == std::wstring_view::npos) {
            tab.push_back(s);
            return tab;
        }
        tab.push_back(s.substr(0, n));
        s.remove_prefix(n + sSeparateur.size());
    }
}

namespace sauve_pos_sel {

inline std::vector<std::wstring_view> tabDecoupe(std::wstring_view s, std::wstring_view sSep) {
    return tabDecoupeTexteSauve(s, sSep);
}

using Vue = std::wstring_view;

bool bCommenceParChiffre(Vue s) { return !s.empty() && s[0] >= L'0' && s[0] <= L'9'; }


// The decimal number at the start of a field that starts with a digit (what
// follows the digits is left, as base-10 parsing does); false when it does
// not fit in nMax.
bool bLitEntier(Vue s, int64_t nMax, int64_t* pn) {
    int64_t n = 0;
    for (size_t i = 0; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i) {
        const int nChiffre = s[i] - L'0';
        if (n > (nMax - nChiffre) / 10) return false;
        n = n * 10 + nChiffre;
    }
    *pn = n;
    return true;
}

constexpr int64_t nMAX64 = std::numeric_limits<int64_t>::max();
constexpr int64_t nMAX32 = std::numeric_limits<int32_t>::max();
// Reals from 2^63 up cannot be written back as a 64-bit integer.
constexpr double dMAX_PIXEL = 9223372036854775807.0;

// The pixel position written as a 64-bit integer (truncated toward 0).
long long nPixelEcrit(double d) {
    if (!(d > -dMAX_PIXEL && d < dMAX_PIXEL)) return 0;
    return static_cast<long long>(d);
}

// n + 1 without passing the largest row number.
long nSuivante(int64_t n) { return static_cast<long>(n < nMAX64 ? n + 1 : n); }

}  // namespace sauve_pos_sel

namespace sps = sauve_pos_sel;

// ---------------------------------------------------------------------------
// Saving and putting back

void CSauvePositionEtSelection::Sauve(CChampTable& clTable) {
    m_nPremierVisible = clTable.nGetPosPremierVisible();
    m_dPosPixel = clTable.dGetPosPremierVisiblePixel();
    m_nDecalageHorizontal = clTable.nGetDecalageHorizontal();
    _SauveSelection(clTable);
}

void CSauvePositionEtSelection::_SauveSelection(CChampTable& clTable) {
    for (long i = 0, n = clTable.nGetNbSelection(); i < n; ++i) m_tabLignes.push_back(clTable.nListeSelectNL(i));
    STCellule st{};
    for (size_t i = 0; clTable.bGetCelluleSelectFromIndice(i, &st.nLigne, &st.nCol); ++i) m_tabCellules.push_back(st);
}

void CSauvePositionEtSelection::Restaure(CChampTable& clTable) {
    const bool bVerrou = clTable.bGetLockWindowUpdate();
    clTable.SetLockWindowUpdate(1, 0);
    clTable.FiniCalculOccurrence(sps::nSuivante(m_nPremierVisible));
    if (m_nPremierVisible >= 0 && m_nPremierVisible < clTable.llListeOccurrence()) {
        clTable.AscenceurVaposAbsolue(static_cast<long>(m_nPremierVisible));
        if (m_dPosPixel != 0) {
            int64_t nDecalage = 0;
            if (clTable._nGetNumLigneFromPosPixel(sps::nPixelEcrit(m_dPosPixel), &nDecalage) == m_nPremierVisible)
                clTable.AscenceurVaposAbsoluePixel(m_dPosPixel, 0);
        }
    }
    _RestaureSelection(clTable);
    clTable.SetDecalageHorizontal(m_nDecalageHorizontal);
    clTable.SetLockWindowUpdate(bVerrou ? 1 : 0, 0);
    clTable.Invalidate(nullptr, 0);
    tagRECT rc{0, 0, 0, 0};
    clTable._vGetRectVScrollbar(&rc);
    if (rc.right > rc.left && rc.bottom > rc.top) clTable.Invalidate(&rc, 1);
    rc = tagRECT{0, 0, 0, 0};
    clTable._vGetRectHScrollbar(&rc);
    if (rc.right > rc.left && rc.bottom > rc.top) clTable.Invalidate(&rc, 1);
}

void CSauvePositionEtSelection::_RestaureSelection(CChampTable& clTable) {
    // A saved row the table has, waiting for a background count to reach
    // it; -1 otherwise.
    auto nUtilisable = [&clTable](int64_t n) -> long {
        if (n < 0) return -1;
        if (n < clTable.llListeOccurrence()) return static_cast<long>(n);
        if (!clTable.vbLectureTacheDeFondEnCours()) return -1;
        clTable.FiniCalculOccurrence(sps::nSuivante(n));
        return n < clTable.llListeOccurrence() ? static_cast<long>(n) : -1;
    };
    auto SelectionneAvecFocus = [&clTable](long n) {
        if (n < 0)
            clTable.ListeDeselectionneTout();
        else
            clTable.ListeSelectNL(n);
        clTable.DonneFocusElement(n, 0);
    };
    const long nPremiere = m_tabLignes.empty() ? -1 : nUtilisable(m_tabLignes.front());
    if (clTable.bMultiSelection()) {
        clTable.ListeDeselectionneTout();
        if (nPremiere >= 0) SelectionneAvecFocus(nPremiere);
        for (size_t i = 1; i < m_tabLignes.size(); ++i)
            if (const long n = nUtilisable(m_tabLignes[i]); n >= 0) clTable.ListeSelectPlusNL(n);
    } else {
        SelectionneAvecFocus(nPremiere);
    }
    if (!m_tabCellules.empty() && clTable.eGetSelectionParCellule()) {
        clTable.vCelluleDeselectionneTout();
        const int nColonnes = clTable.nGetNbColonneEtAttribut();
        for (const STCellule& st : m_tabCellules)
            if (nUtilisable(st.nLigne) >= 0 && st.nCol < nColonnes) clTable.vCelluleSelectPlus(st.nLigne, st.nCol);
    }
}

// ---------------------------------------------------------------------------
// Text form

void CSauvePositionEtSelection::VersChaine(CTString& sTexte) const {
    std::wstring s = pszMARQUEUR;
    wchar_t sz[96];
    std::swprintf(sz, 96, L"\r\n%lld,%d,%lld\r\n", static_cast<long long>(m_nPremierVisible), m_nDecalageHorizontal,
                  sps::nPixelEcrit(m_dPosPixel));
    s += sz;
    for (size_t i = 0; i < m_tabLignes.size(); ++i) {
        if (i) s += L',';
        s += std::to_wstring(m_tabLignes[i]);
    }
    s += L"\r\n";
    for (size_t i = 0; i < m_tabCellules.size(); ++i) {
        if (i) s += L',';
        s += std::to_wstring(m_tabCellules[i].nLigne) + L':' + std::to_wstring(m_tabCellules[i].nCol);
    }
    sTexte.Set(s.c_str());
}

bool CSauvePositionEtSelection::bDepuisChaine(const wchar_t* pszTexte) {
    if (!pszTexte) return false;
    const std::vector<sps::Vue> tabParties = sps::tabDecoupe(pszTexte, L"\r\n");
    if (tabParties.size() < 3 || tabParties[0] != pszMARQUEUR) return false;

    // The position: first row and offset required, the pixel position 0
    // when absent.
    const std::vector<sps::Vue> tabPosition = sps::tabDecoupe(tabParties[1], L",");
    if (tabPosition.size() < 2 || !sps::bCommenceParChiffre(tabPosition[0]) ||
        !sps::bCommenceParChiffre(tabPosition[1]))
        return false;
    int64_t nPremier = 0, nDecalage = 0;
    if (!sps::bLitEntier(tabPosition[0], sps::nMAX64, &nPremier) ||
        !sps::bLitEntier(tabPosition[1], sps::nMAX32, &nDecalage))
        return false;
    double dPixel = 0;
    if (tabPosition.size() > 2 && sps::bCommenceParChiffre(tabPosition[2])) {
        const std::wstring s(tabPosition[2]);
        dPixel = std::wcstod(s.c_str(), nullptr);
        // One that cannot be written back as a 64-bit integer is refused.
        if (!(dPixel < sps::dMAX_PIXEL)) return false;
    }

    // The rows, while their fields start with a digit.
    std::vector<int64_t> tabLignes;
    for (sps::Vue s : sps::tabDecoupe(tabParties[2], L",")) {
        if (!sps::bCommenceParChiffre(s)) break;
        int64_t n = 0;
        if (!sps::bLitEntier(s, sps::nMAX64, &n)) return false;
        tabLignes.push_back(n);
    }
    // The cells the same way, each row ":" column.
    std::vector<STCellule> tabCellules;
    if (tabParties.size() > 3) {
        for (sps::Vue s : sps::tabDecoupe(tabParties[3], L",")) {
            const size_t nDeuxPoints = s.find(L':');
            if (nDeuxPoints == sps::Vue::npos) break;
            const sps::Vue sLigne = s.substr(0, nDeuxPoints), sCol = s.substr(nDeuxPoints + 1);
            if (!sps::bCommenceParChiffre(sLigne) || !sps::bCommenceParChiffre(sCol)) break;
            int64_t nLigne = 0, nCol = 0;
            if (!sps::bLitEntier(sLigne, sps::nMAX64, &nLigne) || !sps::bLitEntier(sCol, sps::nMAX32, &nCol))
                return false;
            tabCellules.push_back({nLigne, static_cast<int32_t>(nCol)});
        }
    }

    m_nPremierVisible = nPremier;
    m_nDecalageHorizontal = static_cast<int32_t>(nDecalage);
    m_dPosPixel = dPixel;
    m_tabLignes = std::move(tabLignes);
    m_tabCellules = std::move(tabCellules);
    return true;
}

// ---------------------------------------------------------------------------
// Saved at closing

namespace {
// The saved user value of a table's position and selection.
constexpr const wchar_t* kPERSIST_POS_ET_SELECTION = L"PositionEtSelection";
}  // namespace

void CChampTable::_SauveConfigPosEtSelEnFermeture() {
    if (!m_bRestaurePosEtSelection || !pclGetFenPrincipale() || !piGetVM() || bModeEdition()) return;
    CTString sTexte, sCle;
    // Kept as the last save too.
    SauvePositionEtSelection(sTexte);
    _GetNomCleConfiguration(sCle);
    SavePersistantUserValue(sCle.pszGet() ? sCle.pszGet() : L"", kPERSIST_POS_ET_SELECTION,
                            sTexte.pszGet() ? sTexte.pszGet() : L"");
}
