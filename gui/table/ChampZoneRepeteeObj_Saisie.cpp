// Typing into a looper row: entering input on the current row, leaving a
// control and a row, Tab past the ends of a row into the next or previous
// row where a control takes the focus (or out of the looper), the keys of a
// multi-column looper, the user's moves of the current row, and every change
// of a row control's property written back into the row's attribute (the
// automatic empty row becoming a real row and going again when emptied).
//
// Each step that runs event code (the row's entry and exit codes, the
// controls' codes, events 17 and 33) holds the looper and its window for
// its whole length and checks them after every run: a window closed by the
// code ends the step with a refusal, and nothing of the looper is read or
// written after that.
#include <optional>

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "base/errors/XError.h"
#include "base/values/Any.h"
#include "gui/application/TelemetrieObj.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/fenetre/ControleurBase.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/objet/EnvironnementObjet.h"
#include "gui/objet/ObjetAPCode.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/tablelogic/AttributBase.h"

namespace {

// Holds the looper and its main window while event code runs, and tells
// whether the code took either away.
class CGardeSaisieZR {
public:
    explicit CGardeSaisieZR(CChampZoneRepeteeObj* pclZR) : m_pclFen(pclZR->pclGetFenPrincipale()) {
        m_oTient.emplace(pclZR);
        if (m_pclFen) {
            m_pclFen->AddRef();
            m_bFenVivante = m_pclFen->bVivant();
        }
    }
    ~CGardeSaisieZR() {
        // The looper's hold first: when it is the last one it is given back
        // from the event loop, and the looper still reads its window while
        // it goes; so the window's last reference goes after it, queued.
        m_oTient.reset();
        if (!m_pclFen) return;
        if (m_pclFen->nGetRefFen() <= 1 && QCoreApplication::instance()) {
            CFenPrincipale* pclFen = m_pclFen;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [pclFen] { pclFen->nRelease(); }, Qt::QueuedConnection);
            return;
        }
        m_pclFen->nRelease();
    }
    CGardeSaisieZR(const CGardeSaisieZR&) = delete;
    CGardeSaisieZR& operator=(const CGardeSaisieZR&) = delete;
    bool bMorte() const { return m_oTient->bMort() || (m_pclFen && m_bFenVivante && !m_pclFen->bVivant()); }

private:
    std::optional<CTientChamp> m_oTient;
    CFenPrincipale* m_pclFen;
    bool m_bFenVivante = false;
};

// Sets a flag for a scope and puts the old value back, unless the looper
// died meanwhile.
class CDrapeauSaisieZR {
public:
    CDrapeauSaisieZR(int32_t& n, int32_t nValeur, const CGardeSaisieZR& clGarde) : m_n(n), m_nAvant(n), m_clGarde(clGarde) {
        m_n = nValeur;
    }
    ~CDrapeauSaisieZR() {
        if (!m_clGarde.bMorte()) m_n = m_nAvant;
    }
    CDrapeauSaisieZR(const CDrapeauSaisieZR&) = delete;
    CDrapeauSaisieZR& operator=(const CDrapeauSaisieZR&) = delete;

private:
    int32_t& m_n;
    int32_t m_nAvant;
    const CGardeSaisieZR& m_clGarde;
};

// Windows key codes of the looper's keys.
constexpr int szr_TOUCHE_ECHAP = 27;
constexpr int szr_TOUCHE_GAUCHE = 37;
constexpr int szr_TOUCHE_HAUT = 38;
constexpr int szr_TOUCHE_DROITE = 39;
constexpr int szr_TOUCHE_BAS = 40;

// Causes of the focus: user moves, the looper's own focus back, Tab.
constexpr int szr_CAUSE_TAB = 1;
constexpr int szr_CAUSE_RENDU_ZR = 6;
bool szr_bCauseUtilisateur(int nCause) { return nCause == 2 || nCause == 3 || nCause == 9; }

// The user action mode that keeps the looper in input between rows.
constexpr int szr_ACTION_SAISIE_SANS_SELECTION = 5;
// Options of the row moves made by Tab: by the user, by program.
constexpr unsigned szr_MODIF_TAB_UTILISATEUR = 3, szr_MODIF_TAB_PROGRAMME = 67;
// The looper's events: a row control modified, the current row moved.
constexpr int szr_EVE_MODIF_ZR = 17, szr_EVE_SELECTION_ZR = 33;
// The pressed state of a toggling button.
constexpr int szr_PROP_ENFONCE = 132;

bool szr_bModifieur(const CInfoEveEntreeUtilisateur& cl, int32_t nBit) {
    return (cl.m_nModifieur & nBit) != 0 || (cl.m_nModifieursCombines & nBit) != 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// The focused row control

CChamp* CChampZoneRepeteeObj::pclGetChampFocusZRVivant() {
    return m_pclChampFocusZR && m_pclChampFocusZR->bVivant() ? m_pclChampFocusZR : nullptr;
}

CChamp* CChampZoneRepeteeObj::pclGetFirstChampSaisissableZR() {
    if (CChamp* pcl = m_clModele.pclGetFirstInTabOrder()) return pcl;
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    return CConteneurChamp::_pclGetFirstInTabOrderList(tab);
}

bool CChampZoneRepeteeObj::_bChampDansZR(CChamp* pclChamp) {
    for (CChamp* pcl = pclChamp; pcl; pcl = pcl->pclGetChampParent())
        if (pcl == this) return true;
    return false;
}

void CChampZoneRepeteeObj::_DonneFocusChampZR(CChamp* pclChamp, bool bGardePosition) {
    if (!pclChamp || !pclChamp->bVivant()) return;
    if (!m_bEnSaisie) {
        pclChamp->SetFocus();
        return;
    }
    CGardeSaisieZR clGarde(this);
    CTientChamp clTientChamp(pclChamp);
    if (!bGardePosition) {
        // The row in input shown whole, the support window following it.
        _MontreLigneEnEntier(nGetLigneFocus());
        MAjColonneEnSaisie(false);
        if (clGarde.bMorte() || clTientChamp.bMort()) return;
    }
    if (CFenPrincipale* pclFen = pclGetFenPrincipale()) pclFen->SetChampFocusEnCours(pclChamp);
    if (QWidget* pWidget = pclChamp->pGetFenetre()) pWidget->setFocus();
    if (clGarde.bMorte() || clTientChamp.bMort()) return;
    SetChampFocus(pclChamp);
}

bool CChampZoneRepeteeObj::bIHaveFocus() {
    if (QWidget* pWidget = pGetFenetre(); pWidget && pWidget->hasFocus()) return true;
    if (!m_bEnSaisie) return false;
    QWidget* pFocus = QApplication::focusWidget();
    if (!pFocus) return false;
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    for (int i = 0, n = tab.nGetNbElement(); i < n; ++i) {
        CChamp* pcl = tab[i];
        QWidget* pWidget = pcl && pcl->bVivant() ? pcl->pGetFenetre() : nullptr;
        if (pWidget && (pWidget == pFocus || pWidget->isAncestorOf(pFocus))) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Rows where a control takes the focus

bool CChampZoneRepeteeObj::_bAucunChampPrendFocus(int64_t nLigne) {
    const bool bApplique = nLigne != -1 && (_bAttributExisteSurProp(22) || _bAttributExisteSurProp(73));
    STSauveEtatVisibleZR stSauve;
    if (bApplique) _SetEtatEtVisibleChampSelonLigne(nLigne, stSauve);
    bool bAucun = true;
    CTTableauPtr<CChamp> tab;
    vGetListeTousLesChampsFils(tab);
    for (int i = 0, n = tab.nGetNbElement(); bAucun && i < n; ++i) {
        CChamp* pcl = tab[i];
        if (!pcl || !pcl->vbPrendClicDansZR()) continue;
        if (pcl->bPrendFocus() || pcl->bGetTabStop() || _bEstSaisissable(pcl, 3)) bAucun = false;
    }
    if (bApplique) {
        // The controls show the current row again, not the row tested.
        stSauve.nLigne = nGetLigneFocus();
        if (stSauve.nLigne >= 0 && stSauve.nLigne < nGetNbElement()) _RestaureEtatEtVisibleChampSelonLigne(stSauve);
        else _MarqueDessinZR(0);
    }
    return bAucun;
}

bool CChampZoneRepeteeObj::bDonneFocusChampAutorisee(int64_t nLigne) {
    if (bIsReadOnly() || _bAucunChampPrendFocus(nLigne)) return false;
    const int e = eActionUser();
    return e >= 3 && e <= 5;
}

int64_t CChampZoneRepeteeObj::_nGetNextLigneValidePourSaisie(int64_t nLigne) {
    for (int64_t i = nLigne < 0 ? 0 : nLigne + 1, n = nGetNbElement(); i < n; ++i)
        if (!_bAucunChampPrendFocus(i)) return i;
    return -1;
}

int64_t CChampZoneRepeteeObj::_nGetPrevLigneValidePourSaisie(int64_t nLigne) {
    const int64_t nNb = nGetNbElement();
    for (int64_t i = (nLigne > nNb ? nNb : nLigne) - 1; i >= 0; --i)
        if (!_bAucunChampPrendFocus(i)) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Entering input

bool CChampZoneRepeteeObj::bPassageEnSaisieZR(CChamp* pclChamp, int nCause) {
    if (nGetNQBloqueEnSaisie() != 0) return false;
    if (m_bInPassageEnSaisieZR) return true;
    CGardeSaisieZR clGarde(this);
    CDrapeauSaisieZR clDrapeau(m_bInPassageEnSaisieZR, 1, clGarde);
    return _bPassageEnSaisieZRInterne(pclChamp, nCause);
}

bool CChampZoneRepeteeObj::_bPassageEnSaisieZRInterne(CChamp* pclChamp, int nCause) {
    const int nMode = szr_bCauseUtilisateur(nCause) ? 2 : 3;
    if (!bSaisieAutoriseeZR(nGetLigneFocus(), nMode) && !bDonneFocusChampAutorisee(nGetLigneFocus())) return false;
    CGardeSaisieZR clGarde(this);
    if (nGetLigneFocus() < 0) {
        DonneFocusElement(0, 0);
        if (clGarde.bMorte()) return false;
    }
    if (m_bEnSaisie) {
        MAjColonneEnSaisie(true);
        return !clGarde.bMorte();
    }
    m_bEnSaisie = 1;
    MAjColonneEnSaisie(true);
    if (clGarde.bMorte()) return false;
    if (!pclChamp || !pclChamp->bVivant()) {
        m_bEnSaisie = 0;
        return false;
    }
    _DonneFocusChampZR(pclChamp, szr_bCauseUtilisateur(nCause));
    if (clGarde.bMorte()) return false;
    SetSelectionEnCoursFaux(0);
    return true;
}

bool CChampZoneRepeteeObj::bPassageEnSaisieByUserZR(CChamp* pclChamp, int nCause) {
    const int nMode = szr_bCauseUtilisateur(nCause) ? 2 : 3;
    if (!bSaisieAutoriseeZR(nGetLigneFocus(), nMode) && !bDonneFocusChampAutorisee(nGetLigneFocus())) return false;
    CGardeSaisieZR clGarde(this);
    if (m_bEnSaisie) {
        MAjColonneEnSaisie(true);
        return !clGarde.bMorte();
    }
    if (!pclChamp) pclChamp = pclGetFirstChampSaisissableZR();
    if (!pclChamp) return false;
    CTientChamp clTientChamp(pclChamp);
    m_bEnSaisie = 1;
    m_bEntreeSaisieEnCours = 1;
    // A data-file row is read again first when the table asks for it; the
    // looper's rows are its own here, nothing to read.
    if (clTientChamp.bMort() || !pclChamp->bVivant()) {
        m_bEnSaisie = 0;
        m_bEntreeSaisieEnCours = 0;
        return false;
    }
    const bool bAccepte = _bExecuteCodeEntreeLigne();
    if (clGarde.bMorte()) return false;
    if (bAccepte) {
        m_bEnSaisie = 0;
        m_bEntreeSaisieEnCours = 0;
        if (clTientChamp.bMort()) return false;
        return bPassageEnSaisieZR(pclChamp, nCause);
    }
    m_bEntreeSaisieEnCours = 0;
    // The row refused: a focus the code moved inside the looper stays, else
    // the focused row control takes it back, else input ends.
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    CChamp* pclFocus = pclFen ? pclFen->pclGetChampFocus() : nullptr;
    if (pclFocus && _bChampDansZR(pclFocus)) return false;
    if (CChamp* pcl = pclGetChampFocusZRVivant()) {
        _DonneFocusChampZR(pcl, false);
        return false;
    }
    SortieDeSaisie(true);
    return false;
}

bool CChampZoneRepeteeObj::vbPassageEnSaisie() {
    return bPassageEnSaisieZR(pclGetFirstChampSaisissableZR(), szr_CAUSE_RENDU_ZR);
}

bool CChampZoneRepeteeObj::vbPassageEnSaisieByUser(int nCause) {
    const long nLigne = nGetLigneFocus();
    if (nLigne >= 0 && nLigne < nGetNbElement() && (_dwGetLigneFlags(nLigne) & LIGNE_SANS_FOCUS_PROGRAMME)) return false;
    return bPassageEnSaisieByUserZR(nullptr, nCause);
}

bool CChampZoneRepeteeObj::vbPassageEnSaisieIZR(CChamp*, int) { return vbPassageEnSaisie(); }

// ---------------------------------------------------------------------------
// The focus entering and leaving the looper

bool CChampZoneRepeteeObj::_vbAccepteEntree(int nCause) { return bAccepteEntreeEx(nCause, 1); }

bool CChampZoneRepeteeObj::bAccepteEntreeEx(int nType, unsigned nOptions) {
    if (m_bInAccepteEntreeZR) return true;
    CGardeSaisieZR clGarde(this);
    CDrapeauSaisieZR clDrapeau(m_bInAccepteEntreeZR, 1, clGarde);
    if ((nOptions & 1) && (!CChampListe::_vbAccepteEntree(nType) || clGarde.bMorte())) return false;
    const long nLigne = nGetLigneFocus();
    if (!(nOptions & 4) && nLigne >= 0 && nLigne < nGetNbElement() &&
        (_dwGetLigneFlags(nLigne) & LIGNE_SANS_FOCUS_PROGRAMME))
        return false;
    if (eActionUser() != szr_ACTION_SAISIE_SANS_SELECTION) return true;
    if (m_bEnSaisie || nType == 2) {
        MAjColonneEnSaisie(true);
        if (clGarde.bMorte()) return false;
        CChamp* pclChamp = pclGetChampFocusZRVivant();
        if (pclChamp) {
            if (nType == 1) pclChamp = pclGetFirstChampSaisissableZR();
        } else {
            if (nType != 1) return true;
            pclChamp = pclGetFirstChampSaisissableZR();
        }
        if (!(nOptions & 2) && pclChamp) _DonneFocusChampZR(pclChamp, szr_bCauseUtilisateur(nType));
        return !clGarde.bMorte();
    }
    if (bEstVide() || !bIsEnabled() || bIsReadOnly()) return true;
    if (nGetLigneFocus() < 0) {
        if (nType != 4) return true;
        ListeSelectNL(0);
        DonneFocusElement(0, 0);
        if (clGarde.bMorte()) return false;
        if (nGetLigneFocus() < 0) return true;
    }
    return bPassageEnSaisieByUserZR(nullptr, nType);
}

bool CChampZoneRepeteeObj::_vbAccepteSortie() {
    if (m_bSortieEnCoursZR) return true;
    CGardeSaisieZR clGarde(this);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    CChamp* pclSuivant = pclFen ? pclFen->pclGetChampSuivant() : nullptr;
    if (pclSuivant && pclSuivant != this && _bChampDansZR(pclSuivant)) return true;
    {
        CDrapeauSaisieZR clDrapeau(m_bSortieEnCoursZR, 1, clGarde);
        if (m_bEnSaisie) {
            if (!bSaisiePerteDeFocusZR(-1, nullptr, 1) || clGarde.bMorte()) return false;
        } else if ((bPCodeEstUtilise(static_cast<eID_FEN_TRAITEMENT>(EVE_SORTIE_LIGNE)) ||
                    bPCodeEstUtilise(static_cast<eID_FEN_TRAITEMENT>(EVE_ENTREE_LIGNE))) &&
                   nGetLigneFocus() >= 0 && !bEstVide() && (bIsEnabled() || bIsReadOnly())) {
            m_llLigneDestination = -1;
            if (!_bExecuteCodeSortieLigne() || clGarde.bMorte()) return false;
        }
    }
    return CChampListe::_vbAccepteSortie() && !clGarde.bMorte();
}

// ---------------------------------------------------------------------------
// Leaving a control and a row

bool CChampZoneRepeteeObj::_bSortieDeChampZR(int64_t nLigne, CChamp* pclChamp, bool bCopie) {
    if (!pclChamp) return true;
    if (pclChamp->vbInPcodeDeSortie()) return true;
    CGardeSaisieZR clGarde(this);
    CTientChamp clTientChamp(pclChamp);
    {
        CDrapeauSaisieZR clDrapeau(m_bSortieEnCoursZR, 1, clGarde);
        const bool bAccepte = pclChamp->_vbAccepteSortie();
        if (clGarde.bMorte() || !bAccepte) return false;
    }
    if (eGetModeAccesDonnees() != TAD_MEMOIRE && bCopie && !clTientChamp.bMort())
        _CopieValeurChampZRVersFichier(nLigne, pclChamp);
    return true;
}

void CChampZoneRepeteeObj::_CopieValeurChampZRVersFichier(int64_t nLigne, CChamp* pclChamp) {
    int nIndice = -1;
    if (!pclChamp || !vpclGetAttributAssocieChamp(pclChamp, 1, &nIndice) || nIndice < 0) return;
    // The cell takes the control's value; the browsed file's copy of the
    // row is written by the table's file binding when the row is left.
    _UpdateValSaisieVersZR(pclChamp, nIndice, nLigne, 1);
}

bool CChampZoneRepeteeObj::bSaisiePerteDeFocusZR(int64_t nLigne, CChamp* pclChamp, int64_t nLigneCible,
                                                 CChamp* pclCible, int nOption) {
    if (nLigne == nLigneCible && pclChamp == pclCible) return true;
    CGardeSaisieZR clGarde(this);
    if (nLigneCible >= 0) {
        CFenPrincipale* pclFen = pclGetFenPrincipale();
        CChamp* pclSuivantAvant = pclFen ? pclFen->pclGetChampSuivant() : nullptr;
        if (pclFen) pclFen->SetChampSuivant(pclCible);
        const bool bAccepte = _bSortieDeChampZR(nLigne, pclChamp, true);
        if (clGarde.bMorte()) return false;
        if (pclFen) pclFen->SetChampSuivant(pclSuivantAvant);
        if (!bAccepte) return false;
        if (nLigneCible == nLigne) return true;
    } else if (!_bSortieDeChampZR(nLigne, pclChamp, true) || clGarde.bMorte()) {
        return false;
    }
    m_llLigneDestination = nLigneCible;
    const bool bSortie = _bSortieDeLigne(nLigne, nOption != 0);
    if (clGarde.bMorte()) return false;
    m_llLigneDestination = -1;
    return bSortie;
}

bool CChampZoneRepeteeObj::bSaisiePerteDeFocusZR(int64_t nLigneCible, CChamp* pclCible, int nOption) {
    CChamp* pclAncien = pclGetChampFocusZRVivant();
    if (!pclAncien) {
        if (m_bEntreeSaisieEnCours) return true;
        return bSaisiePerteDeFocusZR(nGetLigneFocus(), nullptr, nLigneCible, pclCible, nOption);
    }
    return bSaisiePerteDeFocusZR(nGetLigneFocus(), pclAncien, nLigneCible, pclCible ? pclCible : pclAncien, nOption);
}

// ---------------------------------------------------------------------------
// Tab past the ends of a row

void CChampZoneRepeteeObj::DonneFocusApresLeDernier(int nCause) {
    CGardeSaisieZR clGarde(this);
    const int64_t nCourante = nGetLigneFocus();
    const int64_t nDerniere = nGetNbElement() - 1;
    const int64_t nSuivante = _nGetNextLigneValidePourSaisie(nCourante);
    const bool bAuto = _vbSaisieAuto();
    if ((nSuivante < 0 && !bAuto) || (bAuto && nSuivante >= 0 && vbLigneSaisieAuto(static_cast<long>(nSuivante)) &&
                                      nCourante == nDerniere) ||
        (!bAuto && nCourante >= nDerniere)) {
        _SaisieVaEnDehorsZR(true);
        return;
    }
    CChamp* pclPremier = pclGetFirstChampSaisissableZR();
    if (!pclPremier) return;
    CTientChamp clTientChamp(pclPremier);
    const int64_t nCible = nSuivante >= 0 ? nSuivante : nCourante + 1;
    if (!bSaisiePerteDeFocusZR(nCible, pclPremier, 1) || clGarde.bMorte()) return;
    const unsigned nOptions =
        CControleurBase::sbCauseEstActionUtilisateur(nCause) ? szr_MODIF_TAB_UTILISATEUR : szr_MODIF_TAB_PROGRAMME;
    if (!_vbUserModification(&CChampListe::_ZRMCFocusDeplaceMultiUser, static_cast<long>(nCible - nCourante),
                             nOptions) ||
        clGarde.bMorte())
        return;
    if (clTientChamp.bMort() || !pclPremier->_vbAccepteEntree(szr_CAUSE_TAB) || clGarde.bMorte()) return;
    _DonneFocusChampZR(pclPremier, false);
}

void CChampZoneRepeteeObj::DonneFocusAvantLePremier() {
    CGardeSaisieZR clGarde(this);
    const int64_t nCourante = nGetLigneFocus();
    const int64_t nPrecedente = _nGetPrevLigneValidePourSaisie(nCourante);
    if (nPrecedente < 0) {
        _SaisieVaEnDehorsZR(false);
        return;
    }
    CChamp* pclDernier = m_clModele._pclGetLastInTabOrder();
    if (!pclDernier) return;
    CTientChamp clTientChamp(pclDernier);
    if (!bSaisiePerteDeFocusZR(nPrecedente, pclDernier, 1) || clGarde.bMorte()) return;
    if (!_vbUserModification(&CChampListe::_ZRMCFocusDeplaceMultiUser, static_cast<long>(nPrecedente - nCourante),
                             szr_MODIF_TAB_UTILISATEUR) ||
        clGarde.bMorte())
        return;
    if (clTientChamp.bMort()) return;
    _DonneFocusChampZR(pclDernier, false);
}

void CChampZoneRepeteeObj::_SaisieVaEnDehorsZR(bool bSuivant) {
    CGardeSaisieZR clGarde(this);
    if (!bSaisiePerteDeFocusZR(-1, nullptr, 1) || clGarde.bMorte()) return;
    const bool bSansSelection = eActionUser() == szr_ACTION_SAISIE_SANS_SELECTION;
    if (bSansSelection) m_bEnSaisie = 0;
    else SortieDeSaisie(true);
    if (clGarde.bMorte()) return;
    CConteneurChamp* pclConteneur = pclGetConteneur();
    if (!pclConteneur) pclConteneur = pclGetFenPrincipale();
    if (pclConteneur) {
        if (bSuivant) pclConteneur->DonneFocusSuivant(this, 0);
        else pclConteneur->DonneFocusPrecedent(this);
    }
    if (clGarde.bMorte()) return;
    if (bSansSelection) m_bEnSaisie = 0;
}

// ---------------------------------------------------------------------------
// User moves of the current row

bool CChampZoneRepeteeObj::_vbUserModification(PFNActionSelection pfnAction, long nLigne, unsigned nFlags) {
    if (!pfnAction) return false;
    CGardeSaisieZR clGarde(this);
    const long nAvant = nGetLigneFocus();
    if (m_bEnSaisie && !(nFlags & 1)) {
        m_llLigneDestination = nLigne;
        bool bQuitte = true;
        if (CChamp* pcl = pclGetChampFocusZRVivant()) bQuitte = _bSortieDeChampZR(nAvant, pcl, true);
        if (clGarde.bMorte()) return false;
        if (bQuitte) bQuitte = _bSortieDeLigne(nAvant, true);
        if (clGarde.bMorte()) return false;
        m_llLigneDestination = -1;
        if (!bQuitte) return false;
        if (pfnAction == &CChampListe::ListeSelectAndSetFocus_User && nLigne >= llListeOccurrence()) return false;
    }
    {
        CDrapeauSaisieZR clModif(m_bInUserModification, 1, clGarde);
        (this->*pfnAction)(nLigne);
    }
    if (clGarde.bMorte()) return false;
    {
        CTelemetrieObj clTelemetrie;
        _TlmOnbUserModification(clTelemetrie, nLigne, nFlags);
        clTelemetrie.Fin();
    }
    if (!(vbSelectionEnModeAndroidIos() && !bMultiSelection())) {
        CXErrorModule clErreur;
        ExecutePCodeAvecParamOptionnel(static_cast<eID_FEN_TRAITEMENT>(szr_EVE_SELECTION_ZR), 0, &clErreur);
        if (clGarde.bMorte()) return false;
    }
    if (m_bEnSaisie) {
        IEnvironnementObjet& env = s_Environnement();
        const STSauvePRS stSauve = _stRazLastParamRepriseSaisie();
        const bool bEntree = _bExecuteCodeEntreeLigne();
        if (clGarde.bMorte()) return false;
        if (!env.stGetRepriseSaisie().pclObjet) _RestaureLastParamRepriseSaisie(stSauve);
        if (!bEntree) {
            if (eActionUser() == szr_ACTION_SAISIE_SANS_SELECTION) return false;
            SortieDeSaisie(true);
            return !clGarde.bMorte();
        }
        // The support window follows the new row.
        MAjColonneEnSaisie(true);
        return !clGarde.bMorte();
    }
    if ((bPCodeEstUtilise(static_cast<eID_FEN_TRAITEMENT>(EVE_ENTREE_LIGNE)) ||
         bPCodeEstUtilise(static_cast<eID_FEN_TRAITEMENT>(EVE_SORTIE_LIGNE))) &&
        eActionUser() == 3) {
        _bExecuteCodeEntreeLigne();
        if (clGarde.bMorte()) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Keys of a multi-column looper

void CChampZoneRepeteeObj::vOnKeyDownMVC(const CInfoEveClavier& clInfo) {
    if (nGetNbColonneListe() <= 1 || !bSelectionUserAutorisee()) {
        CChampTable::vOnKeyDownMVC(clInfo);
        return;
    }
    int nTouche = clInfo.m_nCharCode;
    if (vbModeRotation90()) {
        switch (nTouche) {
            case szr_TOUCHE_DROITE: nTouche = szr_TOUCHE_BAS; break;
            case szr_TOUCHE_GAUCHE: nTouche = szr_TOUCHE_HAUT; break;
            case szr_TOUCHE_BAS: nTouche = szr_TOUCHE_DROITE; break;
            case szr_TOUCHE_HAUT: nTouche = szr_TOUCHE_GAUCHE; break;
            default: break;
        }
    }
    if (nTouche == szr_TOUCHE_ECHAP && nGetEtatAction() == ETAT_REDIM_ELEM_ZR) {
        _bAnnuleRedimLargeurElemZR();
        return;
    }
    const unsigned nModifieurs = static_cast<unsigned>(clInfo.m_nModifieur | clInfo.m_nModifieursCombines);
    if (_bKeyOperarationListe(nTouche, nModifieurs)) return;
    const bool bAlt = szr_bModifieur(clInfo, MODIFIEUR_ALT);
    const bool bCtrl = szr_bModifieur(clInfo, MODIFIEUR_CONTROL);
    const bool bHorizontale = nTouche == szr_TOUCHE_GAUCHE || nTouche == szr_TOUCHE_DROITE;
    if (bAlt && bHorizontale) {
        // A page across.
        SetDecalageHorizontal(m_nDecalageH + (nTouche == szr_TOUCHE_DROITE ? 1 : -1) * nGetLargeurZoneClient());
        _vRedrawScrollbarData();
        return;
    }
    if (bEstVide()) return;
    UpdateWindow();
    CGardeSaisieZR clGarde(this);
    switch (nTouche) {
        case szr_TOUCHE_HAUT:
        case szr_TOUCHE_BAS:
            _vbUserModification(&CChampListe::_ZRMCFocusVaLigne, nTouche == szr_TOUCHE_HAUT ? 1 : 0, 0);
            return;
        case szr_TOUCHE_GAUCHE:
        case szr_TOUCHE_DROITE:
            _vbUserModification(nTouche == szr_TOUCHE_GAUCHE ? &CChampListe::_FocusVaPrecedentUser
                                                         : &CChampListe::_FocusVaSuivantUser,
                                1, 0);
            if (clGarde.bMorte()) return;
            if (bCtrl && _vbAscenceurHReallyNeeded(nGetLargeurZoneClient()))
                _SimuleOperationHScroll(nTouche == szr_TOUCHE_DROITE ? 1 : 0);
            return;
        default: CChampTable::vOnKeyDownMVC(clInfo); return;
    }
}

// ---------------------------------------------------------------------------
// Edits of the row controls flowing back into the rows

bool CChampZoneRepeteeObj::_bModifChampZRIgnore(CChamp* pclChamp) {
    // The looper's scroll bars are widgets of its own, never row controls;
    // a control that is not the looper's is none of its rows' either.
    return !pclChamp || pclChamp == this || !_bChampDansZR(pclChamp);
}

namespace {
// A control's property; empty when the control does not implement it.
CAny szr_clLitPropriete(CChamp* pclChamp, int nPropriete) {
    CAny clValeur;
    try {
        pclChamp->xGetPropriete(nPropriete, &clValeur);
    } catch (const CXPropNomImplemente&) {
        clValeur = CAny();
    }
    return clValeur;
}
}  // namespace

void CChampZoneRepeteeObj::_UpdateValSaisieVersZR(CChamp* pclChamp, int nAttribut, int64_t nLigne, int nPropriete) {
    if (!pclChamp || !pclGetCellValueWriteOK(nAttribut, nLigne)) return;
    SetPropValeurCellule(nAttribut, nLigne, szr_clLitPropriete(pclChamp, nPropriete));
}

void CChampZoneRepeteeObj::vonModifChampZR(CChamp* pclChamp, int nPropriete) {
    if (_bModifChampZRIgnore(pclChamp)) return;
    if (_sbEstBoutonOnOff(pclChamp)) nPropriete = szr_PROP_ENFONCE;
    const long nCourante = nGetLigneFocus();
    if (nCourante < 0 || vbLigneSaisieAuto(nCourante)) return;
    if (m_bAppliqueAttributs || m_bInAffectValDansPropChamp || bMAJColonneEnCours()) return;
    // The attribute bound to the control and property, made when none is.
    int nIndice = -1;
    CAttributBase* pclAttribut = vpclGetAttributAssocieChamp(pclChamp, nPropriete, &nIndice);
    if (!pclAttribut) {
        nIndice = -1;
        pclAttribut = _pclCreeAttributPourChampZR(pclChamp, nPropriete, &nIndice);
    }
    if (!pclAttribut || nIndice < 0) return;
    int64_t nLigne = nCourante;
    if (pclChamp->bDansRupture(CChamp::RUP_TOUS, nullptr) && nGetForceValeurPosition() >= 0)
        nLigne = nGetForceValeurPosition();
    _UpdateValSaisieVersZR(pclChamp, nIndice, nLigne, nPropriete);
    InvalidateElement(static_cast<long>(nLigne), 0);
}

void CChampZoneRepeteeObj::vonModifChampZRByUser(CChamp* pclChamp, int nPropriete) {
    if (_bModifChampZRIgnore(pclChamp)) return;
    if (_sbEstBoutonOnOff(pclChamp)) nPropriete = szr_PROP_ENFONCE;
    CGardeSaisieZR clGarde(this);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    if (pclFen) pclFen->SetModifie(1);
    long nLigne = nGetLigneFocus();
    int nIndice = -1;
    CAttributBase* pclAttribut = vpclGetAttributAssocieChamp(pclChamp, nPropriete, &nIndice);
    const bool bCree = pclAttribut == nullptr;
    if (bCree) {
        nIndice = -1;
        pclAttribut = _pclCreeAttributPourChampZR(pclChamp, nPropriete, &nIndice);
        if (clGarde.bMorte()) return;
    }
    // An edit in the automatic empty row makes it a real row first. The
    // value is read before: the new row shown in the template would put the
    // row's empty values back into the control.
    const bool bLigneAuto = nLigne >= 0 && vbLigneSaisieAuto(nLigne) && (bCree || bLigneVide(nLigne));
    const CAny clValeur = szr_clLitPropriete(pclChamp, nPropriete);
    if (bLigneAuto) {
        if (bTriee()) AnnuleTri(0);
        const int64_t nAjoutee = xnTableAjoute_55(L"", bAccesDirect() ? 0x80 : 0x1080);
        if (clGarde.bMorte() || nAjoutee < 0) return;
        nLigne = static_cast<long>(nAjoutee);
        if (nGetLigneFocus() != nLigne) CChampTable::DonneFocusElement(nLigne, 0);
    }
    if (pclAttribut && nIndice >= 0 && nLigne >= 0) {
        int64_t nCible = nLigne;
        if (pclChamp->bDansRupture(CChamp::RUP_TOUS, nullptr) && nGetForceValeurPosition() >= 0)
            nCible = nGetForceValeurPosition();
        if (pclGetCellValueWriteOK(nIndice, nCible)) SetPropValeurCellule(nIndice, nCible, clValeur);
        if (clGarde.bMorte()) return;
    }
    {
        CXErrorModule clErreur;
        ExecutePCodeAvecParamOptionnel(static_cast<eID_FEN_TRAITEMENT>(szr_EVE_MODIF_ZR), 0, &clErreur);
    }
    if (clGarde.bMorte()) return;
    if (pclFen && !bMAJColonneEnCours()) pclFen->onModifChampFen(this, 1);
    if (clGarde.bMorte()) return;
    if (nGetLigneFocus() != nLigne || !m_bEnSaisie) return;
    if (bLigneAuto && bLigneVide(nLigne)) {
        // Emptied again: the row goes, the automatic row is back.
        TableSupprime(nLigne);
        if (clGarde.bMorte()) return;
        Invalidate(nullptr, 0);
        return;
    }
    if (nIndice >= 0) _MAJCalculAutoDansRuptureApresModifCol(nLigne, nIndice);
}

namespace {
// The looper or table column that hosts a changed control, as the host's
// own interface: a looper itself, a column through its table.
IZROuColConteneur* piHoteModifChamp(CObjetAPCodeOBJ* pclHote) {
    if (!pclHote) return nullptr;
    if (auto* pi = dynamic_cast<IZROuColConteneur*>(pclHote)) return pi;
    CColonneDeTable* pclColonne = pclHote->pclCastToColonneDeTable();
    CChampTable* pclTable = pclColonne ? pclColonne->pclGetTable() : nullptr;
    return pclTable ? pclTable->vpiGetIZROuConteneur() : nullptr;
}

// What a window tells the looper or column hosting one of its controls when
// the control changes, by program or by the user: a looper writes the value
// into its current row (the property given), a column's table hears of it.
const CFenPrincipale::STCrochetsModifChampZR gstCrochetsModifChampZR = {
    [](CObjetAPCodeOBJ* pclHote, CChamp* pclChamp, int nPropriete) {
        if (auto* pclZR = dynamic_cast<CChampZoneRepeteeObj*>(pclHote)) return pclZR->vonModifChampZR(pclChamp, nPropriete);
        if (IZROuColConteneur* pi = piHoteModifChamp(pclHote)) pi->vonModifChampZR(pclChamp);
    },
    [](CObjetAPCodeOBJ* pclHote, CChamp* pclChamp, int nPropriete) {
        if (auto* pclZR = dynamic_cast<CChampZoneRepeteeObj*>(pclHote))
            return pclZR->vonModifChampZRByUser(pclChamp, nPropriete);
        if (IZROuColConteneur* pi = piHoteModifChamp(pclHote)) pi->vonModifChampZRByUser(pclChamp);
    },
};
// Installed when the module loads (the target starts on neutral hooks).
const bool gbCrochetsModifChampZRInstalles = (CFenPrincipale::s_SetCrochetsModifChampZR(&gstCrochetsModifChampZR), true);

// The text colour of a row control whose caption follows its row: the
// host's current row colour while the control is drawn as a row (the
// selection's text colour on a selected looper row), else its colour in
// input; none when an attribute holds the control's own colour (property
// 20), unless the caption asks for the row's colour.
const CChamp::STCrochetsCouleurZR gstCrochetsCouleurZR = {
    [](CObjetAPCodeOBJ* pclHote, CChamp* pclChamp, bool bCouleurLigne, uint32_t* pnCouleur) {
        IZROuColConteneur* pi = piHoteModifChamp(pclHote);
        if (!pi || !pclChamp) return false;
        if (!bCouleurLigne && pi->vbAttributExisteSurChampEtProp(pclChamp, 20)) return false;
        *pnCouleur = pclChamp->bInDessinZR() ? pi->vclGetCouleurDessinTexteEnCours() : pi->vclGetCouleurDessinTexteSaisie();
        return true;
    },
};
const bool gbCrochetsCouleurZRInstalles = (CChamp::s_SetCrochetsCouleurZR(&gstCrochetsCouleurZR), true);
}  // namespace
