// The view-controller of an edit control's assisted input: opens, fills,
// places and closes the drop-down list of its manager and keeps the input
// history (entries separated by line feeds, newest first). The history's
// rules on leaving and restoring are the combo box's own.
#pragma once
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "base/objects/AddRefRelease.h"
#include "gui/listes/ChampListe.h"
#include "gui/saisie/SaisieAssisteeSurChamp.h"

// The drop-down list of an edit control: a list control in drop-down mode
// whose closing and user changes go to the edit's view-controller.
class CListeSaisieAssistee : public CChampListe {
public:
    explicit CListeSaisieAssistee(CSaisieAssisteeSurChamp* pclSA) : m_pclSA(pclSA) {}
    void DetacheSaisieAssistee() { m_pclSA = nullptr; }
    void SetTailleUserDD(int nLargeur, int nHauteur) override;
    // While the view-controller places the list, its own resizing is no
    // user's.
    void SetPlacementEnCours(bool b) { m_bPlacement = b ? 1 : 0; }

protected:
    void _vSignaleModifProprietaireDD(int nCause) override;
    void _vFermeProprietaireDD(int nRaison) override;

private:
    CSaisieAssisteeSurChamp* m_pclSA;  // not owned
    int32_t m_bPlacement = 0;
};

class CVueControleurSaisieAssisteeSurChamp
    : public CImplInterfaceAddRefRelease<IVueControleurSaisieAssisteeSurChamp, CAddRefRelease> {
public:
    CVueControleurSaisieAssisteeSurChamp() = default;

    void vOuvrePopup(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte, unsigned nFlags) override;
    void vFermePopup(CSaisieAssisteeSurChamp* pclSA, int nRaison) override;
    int vnCalculeLargeurPopup(CSaisieAssisteeSurChamp* pclSA, unsigned nFlags) override;
    bool vbPopupOuverte() override { return m_bPopupOuverte != 0; }
    void vUpdateTaillePosPopup(CSaisieAssisteeSurChamp* pclSA, int nMode) override;
    int vnCalculeHauteurPopup(CSaisieAssisteeSurChamp* pclSA) override;
    bool vbOnModifUtilisateur(const STInfoModifUtilisateur& stInfo) override;
    bool vbOnModifListeUtilisateur(CSaisieAssisteeSurChamp* pclSA, int nRaison) override;
    bool vbOnChangeTaillePopup(CSaisieAssisteeSurChamp* pclSA) override;
    bool vbOnSortieChampParent(CSaisieAssisteeSurChamp* pclSA) override;
    bool vbOnChangeZoomFen(CSaisieAssisteeSurChamp*) override { return true; }
    bool vbOnCreate(CSaisieAssisteeSurChamp*) override { return true; }
    void vOnChangeGabarit(CSaisieAssisteeSurChamp* pclSA) override;
    void vSetDimensionsPersistantes(int nLargeur, int nHauteur) override;
    bool vbTaillePopupModifieeUtilisateur(int* pnLargeur, int* pnHauteur) override;
    const wchar_t* vpszGetHistoriqueSaisie() override { return m_sHistorique.c_str(); }
    void vVideHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA) override;
    bool vbHistoriqueSaisieModifieUtilisateur() override { return m_bHistoriqueModifie != 0; }
    void vRestaureHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA) override;
    void vSupprimeLigneHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte) override;
    void vAjouteLigneHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte) override;
    void vOnSaisieAssisteeAjoute(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte) override;
    void vOnSaisieAssisteeSupprimeTout(CSaisieAssisteeSurChamp* pclSA) override;

    // The first n characters of p and of the text are equal without case
    // (towlower on each, as wcsncasecmp; ASCII letters folded directly).
    static bool sbCommenceSansCasse(const wchar_t* p, const wchar_t* pszTexte, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const wchar_t a = p[i], b = pszTexte[i];
            if (a == b) continue;
            if (a < 128 && b < 128) {
                const wchar_t c = a | 0x20;
                if (c == (b | 0x20) && c >= L'a' && c <= L'z') continue;
                return false;
            }
            if (std::towlower(static_cast<wint_t>(a)) != std::towlower(static_cast<wint_t>(b))) return false;
        }
        return true;
    }
    // Calls f(entry, length) for each entry of the history (line feeds
    // between, in order) that the mode lets through, until f answers false:
    // without a text, or in modes other than 1 and 2, every entry; mode 1
    // those that begin with the text without case, mode 2 those that do not.
    // An empty entry (two line feeds in a row, a last line feed) is none, as
    // for the combo box's own history operations: no empty line is shown.
    template <typename F>
    static void sPourEntreesFiltrees(const std::wstring& sHistorique, const wchar_t* pszTexte, int nMode, F f) {
        if (sHistorique.empty()) return;
        const size_t nTexte = pszTexte ? std::wcslen(pszTexte) : 0;
        const bool bFiltre = pszTexte && (nMode == 1 || nMode == 2);
        size_t nDebut = 0;
        for (;;) {
            const size_t n = sHistorique.find(L'\n', nDebut);
            const size_t nFin = n == std::wstring::npos ? sHistorique.size() : n;
            const wchar_t* p = sHistorique.c_str() + nDebut;
            const size_t nLongueur = nFin - nDebut;
            bool bPasse = nLongueur > 0;
            if (bPasse && bFiltre) {
                const bool bDebut = nLongueur >= nTexte && sbCommenceSansCasse(p, pszTexte, nTexte);
                bPasse = nMode == 1 ? bDebut : !bDebut;
            }
            if (bPasse && !f(p, nLongueur)) return;
            if (n == std::wstring::npos) return;
            nDebut = n + 1;
        }
    }
    // The entries of the last filtering by beginning (mode 1) of one state
    // of the history (its version): a text that extends that text is
    // filtered among them only, as each character typed does.
    struct STFiltreHistorique {
        uint64_t nVersion = 0;
        bool bValide = false;
        std::wstring sTexte;
        std::vector<std::pair<size_t, size_t>> tabEntrees;  // offset and length in the history
    };
    // Fills the list from the history: mode 0 every entry (the list emptied
    // first), 1 those that begin with the text without case (emptied
    // first), 2 those that do not (the list kept); stops at nMax lines
    // (0: no limit). Mode 1 reuses and keeps pstFiltre when given, for that
    // version of the history.
    static void _RemplirListeDDFaaSauveSaisie(CSaisieAssisteeSurChamp* pclSA, const std::wstring& sHistorique,
                                              const wchar_t* pszTexte, int nMode, long nMax,
                                              STFiltreHistorique* pstFiltre = nullptr, uint64_t nVersion = 0);
    static void _FiltreParDebut(const std::wstring& sHistorique, const wchar_t* pszTexte, STFiltreHistorique* pst,
                                uint64_t nVersion);
    // The history without the entries equal to the text.
    static void ssSansEntree(std::wstring* psHistorique, const std::wstring& sTexte);
    // Searches the list for the text (options 25, 24, then 8), then opens or
    // places the drop-down; an empty list closes it (reason 9).
    void _PositionneListeSurTexte(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte);
    // The programmed list filtered by the text (false when shorter than the
    // minimum length).
    bool _bFiltreListeProg(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte);
    static bool _bSaisieAssisteParProgAuto(CSaisieAssisteeSurChamp* pclSA,
                                           const CVueControleurSaisieAssisteeSurChamp& cl);
    // The list's current line into the control through the delegate.
    static bool _ListeByUserVersValeurSaisie(CSaisieAssisteeSurChamp* pclSA, int nFlag);
    // The programmed suggestions filter (exact or flexible comparison).
    static bool sbSuggestionPasse(const std::wstring& sSuggestion, const wchar_t* pszTexte, int32_t nMode,
                                  bool bSouple);
    const std::vector<std::wstring>& tabGetSuggestions() const { return m_tabSuggestions; }
    bool bPersistanteDefinie() const { return m_bPersistante != 0; }
    // The size the drop-down was last given.
    int nGetLargeurPlacee() const { return m_nLargeurPlacee; }
    int nGetHauteurPlacee() const { return m_nHauteurPlacee; }

private:
    int32_t m_bPopupOuverte = 0;
    int32_t m_bTailleUtilisateur = 0;
    int32_t m_bPersistante = 0;
    int32_t m_nLargeur = 0, m_nHauteur = 0;
    std::wstring m_sHistorique;
    int32_t m_bModifListeUtilisateur = 0;
    int32_t m_bHistoriqueModifie = 0;
    std::vector<std::wstring> m_tabSuggestions;
    int32_t m_nLargeurPlacee = 0, m_nHauteurPlacee = 0;
    // Each change of the history text takes a new version.
    uint64_t m_nVersionHistorique = 1;
    STFiltreHistorique m_stFiltre;
    void _HistoriqueChange() { ++m_nVersionHistorique; }
};
