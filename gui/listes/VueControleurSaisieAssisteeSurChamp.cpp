// The assisted-input view-controller: the drop-down list opened, filled
// from the history or the programmed suggestions, positioned on the typed
// text, sized (at most 200 product units high), placed under the control
// and closed; the input history kept and stored by the combo box's rules.
#include <QWidget>
#include <algorithm>
#include <cwchar>

#include "base/objects/Tenue.h"
#include "base/strings/kldstr.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/VueControleurSaisieAssisteeSurChamp.h"
#include "gui/saisie/ChampSaisie.h"

namespace {
namespace vc_saisie_assistee {

// Closing reasons.
constexpr int RAISON_CLIC = 2;
// This reason and RAISON_CLIC are the two for which vFermePopup puts the chosen line into the
// control; with the others it only closes the list.
constexpr int RAISON_ENTREE = 4;
constexpr int RAISON_SORTIE = 5;
constexpr int RAISON_AUCUNE = 9;
// The user's Enter in the edit, which has already closed the list.
constexpr int MODIF_ENTREE_SAISIE = 1;
// The longest line text put into the control.
constexpr long LONGUEUR_MAX_LIGNE = 4096;
// The list's searches for the typed text, in order.
constexpr unsigned RECHERCHES[] = {25, 24, 8};

// Holds the flag set while it lives.
class CDrapeau {
public:
    // The old value is read before the flag is raised. Nested holders therefore work: the inner
    // one puts back 1, and only the outer one returns the flag to 0.
    explicit CDrapeau(int32_t& r) : m_r(r), m_nAvant(r) { m_r = 1; }
    ~CDrapeau() { m_r = m_nAvant; }
    CDrapeau(const CDrapeau&) = delete;
    CDrapeau& operator=(const CDrapeau&) = delete;

private:
    // A reference to the flag itself, so whatever holds the flag must outlive this object. Copying
    // is forbidden because each copy would restore the flag at its own end.
    int32_t& m_r;
    int32_t m_nAvant;
};

}  // namespace vc_saisie_assistee
}  // namespace

namespace vsa = vc_saisie_assistee;
using CTientChampVSA = CTenue<CChamp>;

// ---------------------------------------------------------------------------
// Filling and positioning

void CVueControleurSaisieAssisteeSurChamp::_RemplirListeDDFaaSauveSaisie(CSaisieAssisteeSurChamp* pclSA,
                                                                         const std::wstring& sHistorique,
                                                                         const wchar_t* pszTexte, int nMode,
                                                                         long nMax, STFiltreHistorique* pstFiltre,
                                                                         uint64_t nVersion) {
    CChampListe* pcl = pclSA ? pclSA->pclGetListe() : nullptr;
    if (!pcl) return;
    // Modes 0 and 1 replace the lines, while any other mode adds to those already there. Mode 0
    // then drops the text, so that the whole history is taken.
    if (nMode == 0 || nMode == 1) pcl->ListeSupprimeTout();
    if (nMode == 0) pszTexte = nullptr;
    IDelegueSaisieAssisteeSurChamp* piDelegue = pclSA->piGetDelegue();
    std::wstring sEntree;
    // Adds one entry and answers whether to go on. The text is copied because an entry is a slice
    // of the history with no terminator of its own. An entry the delegate refuses is skipped
    // without stopping the walk. With nMax at 10, the tenth line in the list ends it; 0 or less
    // sets no limit.
    auto Ajoute = [&](const wchar_t* p, size_t n) {
        sEntree.assign(p, n);
        if (!piDelegue || piDelegue->vbValeurSaisieAssisteeAutorisee(sEntree.c_str()))
            pcl->ListeAjoute(sEntree.c_str());
        return nMax <= 0 || pcl->nListeOccurrence() < nMax;
    };
    // The kept filter serves only mode 1 with a text; everything else walks the history directly.
    if (nMode != 1 || !pszTexte || !pstFiltre) return sPourEntreesFiltrees(sHistorique, pszTexte, nMode, Ajoute);
    // The delegate's refusals and the limit are applied after the filter, in the loop below, so
    // they are never stored in it and the delegate is asked again at each filling.
    _FiltreParDebut(sHistorique, pszTexte, pstFiltre, nVersion);
    for (const auto& [nDebut, n] : pstFiltre->tabEntrees)
        if (!Ajoute(sHistorique.c_str() + nDebut, n)) return;
}

void CVueControleurSaisieAssisteeSurChamp::_FiltreParDebut(const std::wstring& sHistorique, const wchar_t* pszTexte,
                                                           STFiltreHistorique* pst, uint64_t nVersion) {
    // The text must not be null here; the caller has already sent that case elsewhere.
    const size_t nTexte = std::wcslen(pszTexte);
    // An entry that begins with the text begins with every beginning of it:
    // the entries of a shorter text the history still has are enough.
    const bool bReprise = pst->bValide && pst->nVersion == nVersion && pst->sTexte.size() <= nTexte &&
                          sbCommenceSansCasse(pszTexte, pst->sTexte.c_str(), pst->sTexte.size());
    // Results are gathered apart because the resumed case is still reading the previous ones.
    // After "pa" kept "paris" and "pau", typing "par" tests those two only; going back to "p" is
    // shorter than the kept text and walks the whole history again.
    std::vector<std::pair<size_t, size_t>> tab;
    if (bReprise) {
        // The length is tested before the comparison: an entry shorter than the text would
        // otherwise be compared with the characters that follow it in the history.
        for (const auto& [nDebut, n] : pst->tabEntrees)
            if (n >= nTexte && sbCommenceSansCasse(sHistorique.c_str() + nDebut, pszTexte, nTexte))
                tab.emplace_back(nDebut, n);
    } else {
        // This walk never stops early. A list cut short here would lack entries when a longer text
        // later resumes from it.
        sPourEntreesFiltrees(sHistorique, pszTexte, 1, [&](const wchar_t* p, size_t n) {
            // Entries are kept as offsets and lengths, not pointers, and mean something only for
            // the history text of the version stored with them.
            tab.emplace_back(static_cast<size_t>(p - sHistorique.c_str()), n);
            return true;
        });
    }
    pst->tabEntrees = std::move(tab);
    pst->sTexte = pszTexte;
    pst->nVersion = nVersion;
    pst->bValide = true;
}

void CVueControleurSaisieAssisteeSurChamp::_PositionneListeSurTexte(CSaisieAssisteeSurChamp* pclSA,
                                                                    const wchar_t* pszTexte) {
    CChampListe* pcl = pclSA ? pclSA->pclGetListe() : nullptr;
    if (!pcl) return;
    long n = -1;
    // The searches are tried in order and the first that finds a line wins; n stays negative if
    // all of them fail.
    for (unsigned nOption : vsa::RECHERCHES)
        if ((n = pcl->nPositionneParRecherche(pszTexte, nOption)) >= 0) break;
    if (n < 0) {
        // With no match, a list that has lines shows its first one. An empty list closes the popup
        // and ends here, unless the owner is an action bar search, which goes on to the placement
        // below.
        if (pcl->nListeOccurrence() > 0) {
            pcl->SetValeurPosition(0);
            pcl->SetLigneFocus(0);
        } else if (!pclSA->rclGetProprietaire().vbEstRechActionBar()) {
            if (m_bPopupOuverte) vFermePopup(pclSA, vsa::RAISON_AUCUNE);
            return;
        }
    }
    // An open list is only placed again. Opening with flags 0 neither fills nor positions, so
    // vOuvrePopup cannot call back into this method endlessly.
    if (m_bPopupOuverte)
        vUpdateTaillePosPopup(pclSA, 0);
    else
        vOuvrePopup(pclSA, nullptr, 0);
}

// The strict comparisons respect case, so "Paris" does not pass for the text "par". An empty or
// null text lets every suggestion through them, and a mode other than the two tested accepts
// everything.
bool CVueControleurSaisieAssisteeSurChamp::sbSuggestionPasse(const std::wstring& sSuggestion, const wchar_t* pszTexte,
                                                             int32_t nMode, bool bSouple) {
    if (!pszTexte) pszTexte = L"";
    const size_t nTexte = std::wcslen(pszTexte);
    if (nMode == CSaisieAssisteeSurChamp::RECHERCHE_DEBUT) {
        if (bSouple)
            return CXYString<wchar_t>::__s_nCompareSouple(sSuggestion.c_str(), -1, pszTexte, -1,
                                                          CXYString<wchar_t>::COMPARAISON_DEBUT) == 0;
        return sSuggestion.size() >= nTexte && std::wcsncmp(sSuggestion.c_str(), pszTexte, nTexte) == 0;
    }
    if (nMode == CSaisieAssisteeSurChamp::RECHERCHE_CONTIENT) {
        if (bSouple) return CXYString<wchar_t>::__s_bContientSouple(sSuggestion.c_str(), -1, pszTexte, -1);
        return nTexte == 0 || sSuggestion.find(pszTexte) != std::wstring::npos;
    }
    return true;
}

bool CVueControleurSaisieAssisteeSurChamp::_bFiltreListeProg(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte) {
    CChampListe* pcl = pclSA ? pclSA->pclGetListe() : nullptr;
    if (!pcl) return false;
    if (!pszTexte) pszTexte = L"";
    // A text that is too short leaves before the list is emptied, so the lines and the popup stay
    // as they were.
    if (static_cast<long>(std::wcslen(pszTexte)) < pclSA->nGetLongueurMinProg()) return false;
    pcl->ListeSupprimeTout();
    IDelegueSaisieAssisteeSurChamp* piDelegue = pclSA->piGetDelegue();
    // Filtering starts from the full set of suggestions each time, not from the lines shown, so
    // deleting a character brings back those that an earlier text had ruled out. Their order of
    // arrival is kept.
    for (const std::wstring& s : m_tabSuggestions)
        if (sbSuggestionPasse(s, pszTexte, pclSA->nGetModeRecherche(), pclSA->bGetComparaisonSouple()) &&
            (!piDelegue || piDelegue->vbValeurSaisieAssisteeAutorisee(s.c_str())))
            pcl->ListeAjoute(s.c_str());
    _PositionneListeSurTexte(pclSA, pszTexte);
    return true;
}

bool CVueControleurSaisieAssisteeSurChamp::_bSaisieAssisteParProgAuto(CSaisieAssisteeSurChamp* pclSA,
                                                                      const CVueControleurSaisieAssisteeSurChamp& cl) {
    // Without any suggestion the answer is false even in programmed mode, which lets
    // vbOnModifUtilisateur turn to the history.
    return pclSA && pclSA->bGetModeProg() && pclSA->bGetListeProgActive() && !cl.m_tabSuggestions.empty();
}

// ---------------------------------------------------------------------------
// Opening and closing

void CVueControleurSaisieAssisteeSurChamp::vOuvrePopup(CSaisieAssisteeSurChamp* pclSA, const wchar_t* pszTexte,
                                                       unsigned nFlags) {
    if (!pclSA) return;
    // Declared outside the block below because pszTexte may point into it until the method ends.
    CTString sAffiche;
    // The displayed text is fetched only when filling (2) or positioning (0x10) will need one and
    // the caller gave none. Bit 4 makes the filling keep the entries that match the text: flags
    // 0x16 fill with those entries and then position, while 2 alone takes the whole history.
    if ((nFlags & 0x12) && !pszTexte) {
        pclSA->rclGetProprietaire().GetTextAffiche(&sAffiche);
        pszTexte = sAffiche.pszGet() ? sAffiche.pszGet() : L"";
    }
    CChampListe* pcl = pclSA->pclGetListe();
    if (nFlags & 2)
        _RemplirListeDDFaaSauveSaisie(pclSA, m_sHistorique, pszTexte, (nFlags & 4) ? 1 : 0, 0, &m_stFiltre,
                                      m_nVersionHistorique);
    // Never open on an empty list.
    if (!pcl || pcl->nListeOccurrence() == 0) return;
    // Positioning may itself open, place or close the popup, so the list is checked again before
    // going on.
    if (nFlags & 0x10) {
        _PositionneListeSurTexte(pclSA, pszTexte);
        if (!pclSA->pclGetListe()) return;
    }
    m_bPopupOuverte = 1;
    // Bit 8 gives mode 1 and wins over bit 1, which gives mode 2; flags 9 therefore give 1. Only
    // mode 2 lets the content set the width. The list is placed before it is shown, so it does not
    // appear at its former place first.
    vUpdateTaillePosPopup(pclSA, (nFlags & 8) ? 1 : (nFlags & 1) ? 2 : 0);
    pcl->AfficheAsDropDown();
    if (QWidget* pListe = pcl->pGetWidget()) pListe->show();
}

// Passes the selected line to the delegate and returns its answer, which tells vFermePopup whether
// to run the closing event. No delegate, list or selected line means false, with nothing written.
bool CVueControleurSaisieAssisteeSurChamp::_ListeByUserVersValeurSaisie(CSaisieAssisteeSurChamp* pclSA, int nFlag) {
    IDelegueSaisieAssisteeSurChamp* piDelegue = pclSA ? pclSA->piGetDelegue() : nullptr;
    CChampListe* pcl = pclSA ? pclSA->pclGetListe() : nullptr;
    if (!piDelegue || !pcl) return false;
    const long nLigne = pcl->nGetSafeValeurPosition();
    if (nLigne < 0) return false;
    CTString sTexte;
    pcl->GetValeurAfficheeLigne(nLigne, &sTexte, 0);
    std::wstring s(sTexte.pszGet() ? sTexte.pszGet() : L"");
    // Longer lines are cut to 4096 characters before they reach the control.
    if (s.size() > static_cast<size_t>(vsa::LONGUEUR_MAX_LIGNE)) s.resize(vsa::LONGUEUR_MAX_LIGNE);
    return piDelegue->vbOnChangeValeurSurSaisieAssistee(nFlag, s.c_str(), MPC_FIN);
}

void CVueControleurSaisieAssisteeSurChamp::vFermePopup(CSaisieAssisteeSurChamp* pclSA, int nRaison) {
    if (!pclSA) return;
    // The event codes may take the control, its manager and this object away.
    vAddRef();
    CChampListe* pcl = pclSA->pclGetListe();
    CSaisie& rclProprietaire = pclSA->rclGetProprietaire();
    // Holds the owner until the method returns, so that asking it whether it is still alive
    // remains possible after event code has run.
    CTientChampVSA clTient(&rclProprietaire);
    bool bVivant = true;
    if (nRaison == vsa::RAISON_CLIC || nRaison == vsa::RAISON_ENTREE) {
        bool bPris;
        {
            // The flag is up only while the value is written, which keeps vbOnModifUtilisateur
            // from refilling the list from the history in answer to that change. The block ends
            // before the closing event, whose code then runs with the flag restored.
            vsa::CDrapeau clDrapeau(m_bModifListeUtilisateur);
            bPris = _ListeByUserVersValeurSaisie(pclSA, nRaison == vsa::RAISON_CLIC ? 0 : 1);
        }
        // The delegate may have run code that ended the control, so its state is read again here,
        // and once more after the event.
        bVivant = rclProprietaire.bVivant();
        if (bPris && bVivant) {
            rclProprietaire.ExecutePCode(CSaisie::EVE_FERMETURE_SAISIE_ASSISTEE);
            bVivant = rclProprietaire.bVivant();
        }
        // The list is fetched again rather than reused. The owner must be alive and still have
        // this same assisted input: the pointers are compared first, and pclSA is followed only if
        // they match.
        pcl = bVivant && rclProprietaire.pclGetSaisieAssistee() == pclSA ? pclSA->pclGetListe() : nullptr;
    }
    // Clearing the flag is possible here because of the reference taken at the start.
    m_bPopupOuverte = 0;
    if (pcl)
        if (QWidget* pListe = pcl->pGetWidget()) pListe->hide();
    // Must stay last: this may be the final reference, and no member may be touched after it.
    vRelease();
}

bool CVueControleurSaisieAssisteeSurChamp::vbOnModifUtilisateur(const STInfoModifUtilisateur& stInfo) {
    CSaisieAssisteeSurChamp* pclSA = stInfo.pclSaisieAssistee;
    if (!pclSA) return true;
    const wchar_t* pszTexte = stInfo.pszTexte ? stInfo.pszTexte : L"";
    // Programmed suggestions come before the history. The history is used only if the owner keeps
    // one, a list exists, and the change did not come from choosing a line in that list.
    if (_bSaisieAssisteParProgAuto(pclSA, *this)) {
        _bFiltreListeProg(pclSA, pszTexte);
    } else if (pclSA->rclGetProprietaire().vbFaaSauveSaisieDansListe() && !m_bModifListeUtilisateur &&
               pclSA->pclGetListe()) {
        _RemplirListeDDFaaSauveSaisie(pclSA, m_sHistorique, pszTexte, 1, 0, &m_stFiltre, m_nVersionHistorique);
        _PositionneListeSurTexte(pclSA, pszTexte);
    }
    return true;
}

bool CVueControleurSaisieAssisteeSurChamp::vbOnModifListeUtilisateur(CSaisieAssisteeSurChamp* pclSA, int nRaison) {
    // Raised ahead of the tests, so it is restored on each return, including the early ones.
    vsa::CDrapeau clDrapeau(m_bModifListeUtilisateur);
    CChampListe* pcl = pclSA ? pclSA->pclGetListe() : nullptr;
    // Without a selected line there is nothing to put into the control.
    if (!pcl || pcl->nGetSafeValeurPosition() < 0) return false;
    if (nRaison == vsa::MODIF_ENTREE_SAISIE) return false;
    _ListeByUserVersValeurSaisie(pclSA, 0);
    return true;
}

// ---------------------------------------------------------------------------
// Size and place

int CVueControleurSaisieAssisteeSurChamp::vnCalculeLargeurPopup(CSaisieAssisteeSurChamp* pclSA, unsigned nFlags) {
    if (!pclSA) return 0;
    CSaisie& rcl = pclSA->rclGetProprietaire();
    const int nCadre = rcl.nGetLargeurCadreInterne();
    int nLargeur = nCadre;
    // A preferred width of 1 or more replaces the frame's width, even when it is narrower.
    if (IDelegueSaisieAssisteeSurChamp* pi = pclSA->piGetDelegue(); pi && pi->vnGetLargeurPrefereePopup() >= 1)
        nLargeur = pi->vnGetLargeurPrefereePopup();
    // A width that was set to persist comes before both the preferred width and the content, but
    // never goes under the frame: 120 kept for a frame of 150 gives 150.
    if (m_bPersistante) return std::max(nCadre, m_nLargeur);
    CChampListe* pcl = pclSA->pclGetListe();
    tagSIZE stOptimale{0, 0};
    const tagSIZE stLimite{rcl.nConvertKVVersAPI(CSaisieAssisteeSurChamp::LARGEUR_MAX_KV),
                           rcl.nConvertKVVersAPI(CSaisieAssisteeSurChamp::HAUTEUR_MAX_KV)};
    // The content's width leaves room for the vertical scroll bar and 2 more pixels: 180 with a
    // bar of 17 gives 199.
    if ((nFlags & 2) && pcl && pcl->vbGetTailleOptimale(&stOptimale, stLimite, 0) && stOptimale.cx > 0)
        return stOptimale.cx + rcl.vnGetLargeurAscenceurV() + 2;
    return nLargeur;
}

int CVueControleurSaisieAssisteeSurChamp::vnCalculeHauteurPopup(CSaisieAssisteeSurChamp* pclSA) {
    CChampListe* pcl = pclSA ? pclSA->pclGetListe() : nullptr;
    if (!pcl) return 0;
    CSaisie& rcl = pclSA->rclGetProprietaire();
    const int nMax = rcl.nConvertKVVersAPI(CSaisieAssisteeSurChamp::HAUTEUR_MAX_KV);
    tagSIZE stOptimale{0, 0};
    int nHauteur = 0;
    if (pcl->vbGetTailleOptimale(&stOptimale, tagSIZE{vnCalculeLargeurPopup(pclSA, 0), nMax}, 0))
        nHauteur = std::min(stOptimale.cy, nMax);
    // A list without an optimal size (an empty one): one line high.
    if (nHauteur <= 0) nHauteur = pcl->nHauteurLigne(-1, 0);
    // The frame's thickness is found by shrinking a test rectangle: if 1000 comes back as 996, the
    // frame takes 4, which is added to the lines' height.
    tagRECT rc{0, 0, 1000, 1000};
    pcl->vReduitDesDimentionsDuCadre(&rc);
    nHauteur += 1000 - (rc.bottom - rc.top);
    // Limited a second time because the frame was added after the first: lines of 199 and a frame
    // of 4 under a limit of 200 give 200, not 203.
    return std::min(nHauteur, nMax);
}

void CVueControleurSaisieAssisteeSurChamp::vUpdateTaillePosPopup(CSaisieAssisteeSurChamp* pclSA, int nMode) {
    CChampListe* pcl = pclSA ? pclSA->pclGetListe() : nullptr;
    if (!pcl) return;
    CSaisie& rcl = pclSA->rclGetProprietaire();
    int nLargeur = vnCalculeLargeurPopup(pclSA, static_cast<unsigned>(nMode));
    int nHauteur = vnCalculeHauteurPopup(pclSA);
    // The user's preferred size is passed over when dimensions were set to persist and the user
    // has not resized the list since.
    if (!m_bPersistante || m_bTailleUtilisateur) {
        tagSIZE stUser{0, 0};
        // The preferred width always applies. The preferred height counts only for a list already
        // at its limit: with a limit of 200 and a preference of 300, a list needing 80 stays at 80
        // and one that reaches 200 grows to 300.
        if (pcl->bGetSizeDDPrefUser(&stUser)) {
            nLargeur = stUser.cx;
            if (nHauteur == rcl.nConvertKVVersAPI(CSaisieAssisteeSurChamp::HAUTEUR_MAX_KV) && stUser.cy > nHauteur)
                nHauteur = stUser.cy;
        }
    }
    // The combo box's placement: under the control, shortened when it fits
    // neither under nor over it.
    int x = 0, y = 0;
    // The height goes by address because the placement may reduce it; the value it leaves is the
    // one used below.
    CChampCombo::sCalcPosOuvertureDD(&rcl, nLargeur, &nHauteur, &x, &y, nullptr, nullptr);
    if (QWidget* pListe = pcl->pGetWidget()) {
        // The cast is not checked at run time, so the list attached here must be a
        // CListeSaisieAssistee.
        auto* pclListe = static_cast<CListeSaisieAssistee*>(pcl);
        // The mark surrounds setGeometry alone, since Qt can deliver the resize event before that
        // call returns. Width and height are kept at 1 or more.
        pclListe->SetPlacementEnCours(true);
        pListe->setGeometry(x, y, std::max(1, nLargeur), std::max(1, nHauteur));
        pclListe->SetPlacementEnCours(false);
    }
    // The size last placed is kept apart from m_nLargeur and m_nHauteur, which hold the size
    // chosen by the user or set to persist.
    m_nLargeurPlacee = nLargeur;
    m_nHauteurPlacee = nHauteur;
}

bool CVueControleurSaisieAssisteeSurChamp::vbOnChangeTaillePopup(CSaisieAssisteeSurChamp* pclSA) {
    CChampListe* pcl = pclSA ? pclSA->pclGetListe() : nullptr;
    QWidget* pListe = pcl ? pcl->pGetWidget() : nullptr;
    if (!pListe) return false;
    m_nLargeur = pListe->width();
    m_nHauteur = pListe->height();
    // From here on vbTaillePopupModifieeUtilisateur reports this size, and the placement considers
    // the preferred size even when dimensions persist.
    m_bTailleUtilisateur = 1;
    return true;
}

void CVueControleurSaisieAssisteeSurChamp::vOnChangeGabarit(CSaisieAssisteeSurChamp* pclSA) {
    if (pclSA && pclSA->pclGetListe()) pclSA->InitStyleListeeFaaFromThis(pclSA->pclGetListe());
}

// Writes the same two fields as a resize by the user, so the later of the two wins. The user mark
// is not raised: these dimensions alone are not reported as a change made by the user.
void CVueControleurSaisieAssisteeSurChamp::vSetDimensionsPersistantes(int nLargeur, int nHauteur) {
    m_nLargeur = nLargeur;
    m_nHauteur = nHauteur;
    m_bPersistante = 1;
}

// On false the outputs are left untouched; either pointer may be null if the caller wants only one
// value.
bool CVueControleurSaisieAssisteeSurChamp::vbTaillePopupModifieeUtilisateur(int* pnLargeur, int* pnHauteur) {
    if (!m_bTailleUtilisateur) return false;
    if (pnLargeur) *pnLargeur = m_nLargeur;
    if (pnHauteur) *pnHauteur = m_nHauteur;
    return true;
}

// ---------------------------------------------------------------------------
// The input history

bool CVueControleurSaisieAssisteeSurChamp::vbOnSortieChampParent(CSaisieAssisteeSurChamp* pclSA) {
    if (!pclSA) return false;
    // Closing comes first, with a reason that takes no line from the list. Its list is read only
    // afterwards.
    if (m_bPopupOuverte) vFermePopup(pclSA, vsa::RAISON_SORTIE);
    CChampListe* pcl = pclSA->pclGetListe();
    if (!pcl) return false;
    CSaisie& rcl = pclSA->rclGetProprietaire();
    // Only a control that keeps a history adds its value (a programmed
    // list alone keeps none: a password would join it otherwise).
    if (!rcl.vbFaaSauveSaisieDansListe()) return true;
    // (An entry already kept moves to the front: the text changes either way.)
    const bool bAjoute = CChampCombo::sbFaaSauveSaisieGestionSortie(&rcl, pcl, &m_sHistorique);
    _HistoriqueChange();
    // Only an added value marks the history as modified and informs the delegate.
    if (bAjoute) {
        m_bHistoriqueModifie = 1;
        if (IDelegueSaisieAssisteeSurChamp* pi = pclSA->piGetDelegue()) pi->vbOnSortieFermetureChampAssiste();
    }
    return true;
}

void CVueControleurSaisieAssisteeSurChamp::vRestaureHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA) {
    if (!pclSA || !pclSA->pclGetListe()) return;
    // The history text is about to be replaced, and the offsets kept in the filter would not
    // describe the new one.
    _HistoriqueChange();
    CChampCombo::sFaaSauveSaisieGestionRestaure(&pclSA->rclGetProprietaire(), pclSA->pclGetListe(), &m_sHistorique,
                                                &m_bHistoriqueModifie);
}

void CVueControleurSaisieAssisteeSurChamp::vVideHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA) {
    // The lines shown go only if there is a list; the history itself is emptied in either case.
    if (pclSA && pclSA->pclGetListe()) pclSA->pclGetListe()->ListeSupprimeTout();
    m_sHistorique.clear();
    _HistoriqueChange();
    m_bHistoriqueModifie = 1;
}

void CVueControleurSaisieAssisteeSurChamp::vSupprimeLigneHistoriqueSaisie(CSaisieAssisteeSurChamp* pclSA,
                                                                          const wchar_t* pszTexte) {
    ssSansEntree(&m_sHistorique, pszTexte ? pszTexte : L"");
    _HistoriqueChange();
    m_bHistoriqueModifie = 1;
    // Mode 0 refills the list with everything that remains, without a text to filter on, and the
    // popup is then sized for the new number of lines.
    _RemplirListeDDFaaSauveSaisie(pclSA, m_sHistorique, nullptr, 0, 0);
    vUpdateTaillePosPopup(pclSA, 0);
}

// The search starts again after each removal because the entries behind the removed one move down:
// with a, b, a, the text "a" is found at 0 and then at 1. The loop ends when nothing is found.
void CVueControleurSaisieAssisteeSurChamp::ssSansEntree(std::wstring* psHistorique, const std::wstring& sTexte) {
    // The combo box's own history operations, for every entry equal to it.
    for (int k; (k = CChampCombo::_nChercherStrDansListeSaisieSuccesives(sTexte, *psHistorique)) >= 0;)
        CChampCombo::_SupprimeDansListeSaisieSuccesives(psHistorique, k);
}

void CVueControleurSaisieAssisteeSurChamp::vAjouteLigneHistoriqueSaisie(CSaisieAssisteeSurChamp*,
                                                                        const wchar_t* pszTexte) {
    // Entries are closed by a line break, so adding "a" and then "b" gives "a\r\nb\r\n". The entry
    // goes to the end with no search for a duplicate, and the lines shown do not change.
    m_sHistorique += pszTexte ? pszTexte : L"";
    m_sHistorique += L"\r\n";
    _HistoriqueChange();
}

void CVueControleurSaisieAssisteeSurChamp::vOnSaisieAssisteeAjoute(CSaisieAssisteeSurChamp*, const wchar_t* pszTexte) {
    // Only stored: the suggestion reaches the list at the next filtering. Null becomes an empty
    // suggestion, and duplicates are kept.
    m_tabSuggestions.emplace_back(pszTexte ? pszTexte : L"");
}

void CVueControleurSaisieAssisteeSurChamp::vOnSaisieAssisteeSupprimeTout(CSaisieAssisteeSurChamp*) {
    // Lines already shown stay until the list is next filled or emptied.
    m_tabSuggestions.clear();
}
