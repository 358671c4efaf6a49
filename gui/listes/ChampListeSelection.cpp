// The selection of a list box: the selection primitives of the memory
// modes, ranges, lasso and select-all, the user's selection changes (the
// selection code, the window's notice, telemetry), focus entry and exit,
// the mobile-style pressed line and the texts of the selected lines.
#include <algorithm>
#include <vector>

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/ControleurBase.h"
#include "gui/fenetre/VueBase.h"
#include "gui/champ/TientChamp.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/IVueChampListe.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace selection_liste {

// The event code of a line's selection.
constexpr eID_FEN_TRAITEMENT EVE_SELECTION_LIGNE = 33;
// The telemetry kind of a list choice.
constexpr EEventTmlObj TLM_CHOIX_LISTE = 5;
// "Select all %d lines?" asked before selecting very many lines of a data file.
constexpr unsigned MSG_SELECTIONNE_TOUT = 4319;
constexpr long SEUIL_QUESTION_SELECTIONNE_TOUT = 500;
// The range flags of a user's select-all and Shift extension.
constexpr unsigned PLAGE_UTILISATEUR = 0xC0;
constexpr unsigned PLAGE_SAUTE_0x80 = 0x40;
constexpr unsigned PLAGE_VISIBLES = 0x80;
// The module's own language function that asks a yes/no question.
constexpr int COMPOSANTE_OBJ = 1;
constexpr int FONCTION_OUINON = 7;
// The focus causes of a user's selection.
constexpr unsigned FOCUS_SEUL = 274;
constexpr unsigned FOCUS_AJOUT = 2;
// The repaint option of the pressed line.
constexpr unsigned REPEINT_LIGNE_PRESSEE = 0x2040;
// The displayed values without markup, for the clipboard.
constexpr unsigned TEXTE_COPIE = 199;

}  // namespace selection_liste
}  // namespace

// ---------------------------------------------------------------------------
// Primitives

// bIsSelected, the single, added and removed selections, deselecting and
// selecting all: ChampListe_ObjEtPage.cpp (the rules of every access mode).

long CChampListe::nListeSelectNL(long n) const {
    if (n < 0 || static_cast<size_t>(n) >= m_tabSelection.size()) return -1;
    return static_cast<long>(m_tabSelection[static_cast<size_t>(n)]);
}

long CChampListe::nListeSelectParOrdreDePosition(long n) const {
    if (n < 0 || static_cast<size_t>(n) >= m_tabSelection.size()) return -1;
    // A single selected row answers as itself (an automatic-entry or virtual
    // row included).
    if (m_tabSelection.size() == 1 && n == 0) return const_cast<CChampListe*>(this)->nListeSelect(0);
    // Otherwise the n-th selected row among the rows 0 to count - 1, in row
    // order: entries past the count (virtual or automatic-entry rows) do not
    // count.
    const int64_t nNb = llListeOccurrence();
    std::vector<int64_t> tab;
    tab.reserve(m_tabSelection.size());
    for (const int64_t l : m_tabSelection)
        if (l >= 0 && l < nNb) tab.push_back(l);
    if (static_cast<size_t>(n) >= tab.size()) return -1;
    std::nth_element(tab.begin(), tab.begin() + n, tab.end());
    return static_cast<long>(tab[static_cast<size_t>(n)]);
}

void CChampListe::ToggleSelectState(long nLigne) {
    if (bIsSelected(nLigne))
        ListeSelectMoinsNL(nLigne);
    else
        ListeSelectPlusNL(nLigne);
}

bool CChampListe::bMultiSelection() {
    if (bEstDDCombo() || bEstDDSaisie()) return false;
    return m_bMultiSelection != 0;
}

// ---------------------------------------------------------------------------
// The user's selections

void CChampListe::_ListeSelectNLUser(long nLigne) {
    if (_dwGetLigneFlags(nLigne) & STElemListe::NON_AFFICHABLE) return;
    ListeSelectNL(nLigne);
}

void CChampListe::ListeSelectAndSetFocus_User(long nLigne) {
    if (_dwGetLigneFlags(nLigne) & STElemListe::NON_AFFICHABLE) return;
    ListeSelectNL(nLigne);
    DonneFocusElement(nLigne, selection_liste::FOCUS_SEUL);
}

void CChampListe::ListeSelectPlusAndSetFocus(long nLigne) {
    ListeSelectPlusNL(nLigne);
    DonneFocusElement(nLigne, selection_liste::FOCUS_AJOUT);
}

void CChampListe::DonneFocusElement(long nLigne, unsigned) {
    const long nAvant = static_cast<long>(m_llLigneFocus);
    m_llLigneFocus = nLigne;
    // The direct access keeps the focus row's record (the file not moved)
    if (bAccesDirect() && m_clAccesDirect.bEstInit()) {
        const long n = nLigne - (bUseValSpecialUser() ? 1 : 0);
        m_clAccesDirect.bDonneFocusLigne(n < 0 ? -1 : n, 1 | 8);
    }
    if (nAvant == nLigne) return;
    if (nAvant >= 0) InvalidateElement(nAvant, 0);
    if (nLigne >= 0) InvalidateElement(nLigne, 0);
}

// ---------------------------------------------------------------------------
// Ranges

void CChampListe::_vSelectRange(long nDe, long nA, unsigned nFlagsPlage) {
    const unsigned nPas = 16 | ((nFlagsPlage & selection_liste::PLAGE_VISIBLES) ? 4 : 0) | ((nFlagsPlage & selection_liste::PLAGE_SAUTE_0x80) ? 2 : 0);
    const bool bMonte = nDe < nA;
    auto Suivante = [&](long n) {
        return bMonte ? _vnGetNumLigneVisibleSuivante(n, nPas) : _vnGetNumLigneVisiblePrecedente(n, nPas);
    };
    const bool bSaute0x80 = (nFlagsPlage & selection_liste::PLAGE_SAUTE_0x80) != 0;
    long n = nDe;
    if (bSaute0x80 && (_dwGetLigneFlags(nDe) & STElemListe::GRISEE)) n = Suivante(nDe);
    m_bSelectionPlageEnCours = 1;
    const long nNb = static_cast<long>(llListeOccurrence());
    bool bEpuise = false;
    // The walk skips the rows that are not displayable, so it may step over
    // the end of the range: it stops there.
    while (bMonte ? n < nA : n > nA) {
        if (n < 0) {
            bEpuise = true;
            break;
        }
        if (n >= nNb) break;
        ListeSelectPlusNL(n);
        InvalidateElement(n, 0);
        n = Suivante(n);
    }
    // The end row is selected unless the walk ran out, or the walk skips
    // such rows: a greyed one when greyed rows are skipped, a row that is not
    // displayable when only displayable rows are walked (the walk may have
    // stepped over it, or ended on it from the far side).
    const uint32_t dwFlagsA = _dwGetLigneFlags(nA);
    const bool bSauteA = (bSaute0x80 && (dwFlagsA & STElemListe::GRISEE)) ||
                         ((nFlagsPlage & selection_liste::PLAGE_VISIBLES) && (dwFlagsA & STElemListe::NON_AFFICHABLE));
    if (!bEpuise && !bSauteA) ListeSelectPlusNL(nA);
    m_bSelectionPlageEnCours = 0;
}

void CChampListe::SelectRangeTo(long nLigne, unsigned nFlagsPlage) {
    if (m_tabSelection.empty()) return;
    const long nAncre = static_cast<long>(m_tabSelection.front());
    ListeDeselectionneTout();
    _vSelectRange(nAncre, nLigne, nFlagsPlage);
}

void CChampListe::SelectPlusFromLastToUser(long nLigne) {
    if (m_tabSelection.empty()) return;
    const long nDebut = static_cast<long>(m_tabSelection.back());
    // The lines of the range are taken out first so that they come back in
    // range order.
    if (nDebut <= nLigne) {
        std::vector<int64_t> tab = m_tabSelection;
        for (const int64_t n : tab)
            if (n >= nDebut && n <= nLigne) ListeSelectMoinsNL(static_cast<long>(n));
    }
    _vSelectRange(nDebut, nLigne, selection_liste::PLAGE_UTILISATEUR);
}

void CChampListe::_SelectionneLasso(long nPremier, long nDernier, bool bCarre) {
    DrawLasso(0);
    ListeDeselectionneTout();
    const long nNb = static_cast<long>(llListeOccurrence());
    const long nCellules = std::max<long>(1, m_nNbColonne);
    const long nDebut = std::min(nPremier, nDernier), nFin = std::max(nPremier, nDernier);
    const long nColA = std::min(nPremier % nCellules, nDernier % nCellules);
    const long nColB = std::max(nPremier % nCellules, nDernier % nCellules);
    for (long i = std::max(0L, nDebut); i <= nFin && i < nNb; ++i) {
        if (_dwGetLigneFlags(i) & STElemListe::NON_AFFICHABLE) continue;
        if (bCarre && (i % nCellules < nColA || i % nCellules > nColB)) continue;
        ListeSelectPlusNL(i);
    }
    DrawLasso(0);
    m_llPremierLasso = nPremier;
    m_llDernierLasso = nDernier;
}

void CChampListe::LVSelectRangeTo(long nPremier, long nDernier) {
    if ((nPremier == m_llPremierLasso && nDernier == m_llDernierLasso) || (nPremier == -1 && nDernier == -1)) {
        DrawLasso(0);
        return;
    }
    _SelectionneLasso(nPremier, nDernier, false);
}

void CChampListe::LVSelectRangeToCarre(long nPremier, long nDernier) {
    if (nPremier == m_llPremierLasso && nDernier == m_llDernierLasso) {
        DrawLasso(0);
        return;
    }
    _SelectionneLasso(nPremier, nDernier, true);
}

void CChampListe::_ListeSelectionneToutUser(long) {
    const long nNb = static_cast<long>(llListeOccurrence());
    if (bAccesDirect() && bMultiSelection() && nNb > selection_liste::SEUIL_QUESTION_SELECTIONNE_TOUT) {
        CXErrorModule clMessage;
        clMessage.SetUserError(KLL_pstGetMyModuleInfo(), selection_liste::MSG_SELECTIONNE_TOUT, static_cast<int>(nNb));
        const wchar_t* pszTexte = clMessage.pszGetUserMessage();
        if (!bMessageBoxOBJ_OuiNon(piGetVM(), pszTexte ? pszTexte : L"")) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ListeSelectionneTout(selection_liste::PLAGE_UTILISATEUR);
        QApplication::restoreOverrideCursor();
        return;
    }
    ListeSelectionneTout(selection_liste::PLAGE_UTILISATEUR);
}

bool CChampListe::bMessageBoxOBJ_OuiNon(IVM* piVM, const wchar_t* pszTexte) {
    if (!piVM) return false;
    if (gpclExe && gpclExe->bModeUtilitaire_PocketOuTalmek()) {
        CFenPrincipale* pclFen = pclGetFenPrincipale();
        const wchar_t* pszTitre = pclFen && pclFen->pszGetTitre() ? pclFen->pszGetTitre() : L"";
        QMessageBox clBoite(QMessageBox::Warning, QString::fromWCharArray(pszTitre),
                            QString::fromWCharArray(pszTexte ? pszTexte : L""), QMessageBox::Yes | QMessageBox::No,
                            pGetFenetre());
        return clBoite.exec() == QMessageBox::Yes;
    }
    CAny clResultat;
    CXErrorModule clErreur;
    piVM->bRecoitResultat(&clResultat);
    piVM->bEmpileArgumentW(pszTexte ? pszTexte : L"");
    if (!piVM->bAppelleFonction(selection_liste::COMPOSANTE_OBJ, selection_liste::FONCTION_OUINON, 0, 1, &clErreur)) return false;
    const int nType = clResultat.nGetTypeCode();
    if (nType != ANYTYPE_KLBOOL && !(nType >= ANYTYPE_KLUI1 && nType <= ANYTYPE_KLI8)) return false;
    int n = 0;
    clResultat.nGetINT(&n);
    return n != 0;
}

// ---------------------------------------------------------------------------
// User modification

void CChampListe::_TlmOnbUserModification(CTelemetrieObj& clTelemetrie, long nLigne, unsigned nFlags) {
    if (nFlags & 0x40) return;
    clTelemetrie.DebutEveEtTrt(this, selection_liste::TLM_CHOIX_LISTE, static_cast<int32_t>(nLigne + 1), selection_liste::EVE_SELECTION_LIGNE);
}

bool CChampListe::_vbUserModification(PFNActionSelection pfnAction, long nLigne, unsigned nFlags) {
    (this->*pfnAction)(nLigne);
    CTelemetrieObj clTelemetrie;
    _TlmOnbUserModification(clTelemetrie, nLigne, nFlags);
    struct CFinTelemetrie {
        CTelemetrieObj& cl;
        ~CFinTelemetrie() { cl.Fin(); }
    } clFin{clTelemetrie};
    // The drop-down list of a combo box or an edit control leaves the
    // change to its owner.
    if (bEstDDCombo() || bEstDDSaisie()) return true;
    SetModifie(1);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen) pclFen->AddRef();
    const bool bSurvit = _vbExecuteCodeSelection();
    if (bSurvit && pclFen && pclFen->bVivant()) pclFen->onModifChampFen(this, (nFlags & 0x10) ? 0 : 1);
    if (pclFen) pclFen->nRelease();
    return bSurvit;
}

bool CChampListe::_vbExecuteCodeSelection() {
    // The answer is whether the control survived the event's code: its owner
    // still holds it and it kept the widget it had (a list without a widget
    // survives as such).
    CTientChamp clTient(this);
    ExecutePCode(selection_liste::EVE_SELECTION_LIGNE);
    return !clTient.bMort();
}

// ---------------------------------------------------------------------------
// Focus entry and exit

bool CChampListe::_vbAccepteEntree(int nCause) {
    if (!CChamp::_vbAccepteEntree(nCause)) return false;
    if (nCause != 6 && !_bExecuteCodeEntree()) return false;
    if (_vbSelectionneLigneEnEntree(nCause)) {
        long nLigne = nListeSelectNL(0);
        if (nLigne < 0) nLigne = nGetPosPremierVisible();
        const unsigned nFlags = CControleurBase::sbCauseEstActionUtilisateur(nCause) ? 16 : 80;
        const PFNActionSelection pfn =
            bMultiSelection() ? &CChampListe::ListeSelectPlusAndSetFocus : &CChampListe::ListeSelectAndSetFocus_User;
        if (!_vbUserModification(pfn, nLigne, nFlags)) return false;
    }
    return true;
}

bool CChampListe::_vbSelectionneLigneEnEntree(int nCause) {
    if ((nCause == 5 && vbSelectionEnModeAndroidIos()) || nCause == 2) return false;
    if (m_llLigneFocus >= 0 || bEstVide()) return false;
    if (!bIsEnabled() && !bIsReadOnly()) return false;
    return bSelectionUserAutorisee();
}

bool CChampListe::bSelectionUserAutorisee() {
    if (!vbSelectionAutorisee()) return false;
    const int nEtat = eGetState();
    if (nEtat == FEN_ACTIF) return true;
    const uint32_t nType = dwGetId();
    return nEtat == FEN_LECTURE_SEULE && (nType == 9 || nType == 30 || nType == 35);
}

bool CChampListe::_vbAccepteSortie() {
    if (!_bExecuteCodeSortie()) return false;
    return CChamp::_vbAccepteSortie();
}

// ---------------------------------------------------------------------------
// Mobile-style selection

bool CChampListe::vbSelectionEnModeAndroidIos() {
    if (bMultiSelection()) return false;
    return bGetSelectionCommeAndroidIos();
}

bool CChampListe::bGetSelectionCommeAndroidIos() {
    return m_nSelectionAndroidIos < 0 ? _bGetValDefautSelCommeAndroidIos() : m_nSelectionAndroidIos != 0;
}

bool CChampListe::_bGetValDefautSelCommeAndroidIos() { return dwGetId() == 97; }

void CChampListe::SetSelectionEnCoursVrai(long nLigne) {
    m_llLigneSelectionEnCours = nLigne;
    _SetSelectionEnCours(true);
}

void CChampListe::SetSelectionEnCoursFaux(unsigned nFlags) {
    _SetSelectionEnCours(false);
    if (!(nFlags & 1)) m_llLigneSelectionEnCours = -1;
}

void CChampListe::_SetSelectionEnCours(bool b) {
    if ((m_bSelectionEnCours != 0) == b) return;
    m_bSelectionEnCours = b;
    if (m_llLigneSelectionEnCours >= 0 && vbSelectionEnModeAndroidIos())
        InvalidateElement(static_cast<long>(m_llLigneSelectionEnCours), selection_liste::REPEINT_LIGNE_PRESSEE);
}

bool CChampListe::bIsSelectedForPaint(long nLigne) const {
    auto* pcl = const_cast<CChampListe*>(this);
    if (pcl->vbSelectionEnModeAndroidIos() && m_bSelectionEnCours && nLigne == m_llLigneSelectionEnCours) return true;
    return bIsSelected(nLigne);
}

// ---------------------------------------------------------------------------
// Texts of the selected lines

void CChampListe::_PutAllSelectedInString(CTString* psTexte, unsigned nFlags) {
    std::vector<int64_t> tab = m_tabSelection;
    std::sort(tab.begin(), tab.end());
    std::wstring s;
    for (size_t i = 0; i < tab.size(); ++i) {
        CTString sLigne;
        _vGetLineInString(static_cast<long>(tab[i]), &sLigne, nFlags);
        if (i) s += L"\r\n";
        if (sLigne.pszGet()) s += sLigne.pszGet();
    }
    psTexte->Set(s.c_str());
}

void CChampListe::_CopyAllSelected() {
    CTString s;
    _PutAllSelectedInString(&s, selection_liste::TEXTE_COPIE);
    _bVersPressePapier(s.pszGet() ? s.pszGet() : L"");
}

// ---------------------------------------------------------------------------
// MultiSelection property

void CChampListe::xSet_PropMultiSelection(const CAny& clValeur, const STProp*) {
    int nOk = 0;
    const bool b = bGetBOOLFromCAnyRC(clValeur, &nOk);
    if (!b && m_tabSelection.size() >= 2) {
        const long nValeur = nGetValeurPosition();
        ListeDeselectionneTout();
        if (nValeur >= 0) ListeSelectNL(nValeur);
    }
    m_bMultiSelection = b;
}

void CChampListe::xGet_PropMultiSelection(CAny* pclResultat, const STProp*) {
    SetCAnyBooleen(pclResultat, m_bMultiSelection != 0);
}
