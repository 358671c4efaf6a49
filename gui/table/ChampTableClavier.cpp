// Keyboard navigation of the table: the moves of the cell input that the
// column edit controls ask for (rows, pages, ends, cells, leaving the
// table, Enter and Escape in a cell), the keys of the table that has the
// focus, and the single selected cell moved by the arrows and pages.
//
// Every move leaves and enters cells and rows through the editing steps
// (their event code and refusals). A move refused by the event code still
// consumes its key: the answer to the edit control is true once the table
// took the key, whatever the move became. After every step that may run
// event code the table checks that it is still alive and touches nothing
// of itself otherwise.
#include <algorithm>

#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/TientChamp.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"

namespace {
namespace clavier_table {

// Windows key codes.
constexpr int TOUCHE_ENTREE = 13;
constexpr int TOUCHE_ECHAP = 27;
constexpr int TOUCHE_ESPACE = 32;
constexpr int TOUCHE_PAGE_HAUT = 33;
constexpr int TOUCHE_PAGE_BAS = 34;
constexpr int TOUCHE_FIN = 35;
constexpr int TOUCHE_DEBUT = 36;
constexpr int TOUCHE_GAUCHE = 37;
constexpr int TOUCHE_HAUT = 38;
constexpr int TOUCHE_DROITE = 39;
constexpr int TOUCHE_BAS = 40;
constexpr int TOUCHE_F2 = 113;
// The visible-row walk of input moves (rows the user may reach).
constexpr unsigned GNL_SAISIE = 22;
// User-move flags: the caller left the cell and row (1), no cell entry
// afterwards (2), the generic properties follow the row (0x20).
constexpr unsigned MODIF_LIGNE = 35;
constexpr unsigned MODIF_CELLULE = 3;
// A user action by keyboard.
constexpr int CAUSE_CLAVIER = 1;
// Focus given to a row by the user, scrolled.
constexpr unsigned FOCUS_CELLULE = 17;
// Row flags of a row whose cells take no check-box toggle.
constexpr uint32_t LIGNE_GRISEE = 0x80;
// The effective action mode of input without selection.
constexpr int ACTION_SAISIE_SANS_SELECTION = 5;
// A plain table answers 9; identifier 19 leaves input on Enter.
constexpr int ID_SORTIE_SUR_ENTREE = 19;
// Option of __ValideSaisieEtSort: Escape (nothing saved).
constexpr int OPTION_ECHAP = 1;

bool bModifieur(const CInfoEveClavier& cl, int32_t nBit) {
    return cl.m_nModifieur == nBit || (cl.m_nModifieursCombines & nBit) != 0;
}

}  // namespace clavier_table
}  // namespace

using namespace clavier_table;

// ---------------------------------------------------------------------------
// What the column edit controls ask

bool CRelaisSaisieTable::vbEnSaisie() { return m_pclTable && m_pclTable->vbEnSaisie(); }
bool CRelaisSaisieTable::bModeCompat55() { return m_pclTable && m_pclTable->bModeCompat55(); }
int CRelaisSaisieTable::eActionUser() { return m_pclTable ? m_pclTable->eActionUser() : 0; }
bool CRelaisSaisieTable::_vbAscenceurHReallyNeeded() { return m_pclTable && m_pclTable->vbAscenceurHNeeded(); }
void CRelaisSaisieTable::_SimuleOperationHScroll(int bDroite) {
    if (m_pclTable) m_pclTable->_SimuleOperationHScroll(bDroite);
}
bool CRelaisSaisieTable::bDerniereLigne(long nLigne) { return m_pclTable && m_pclTable->bDerniereLigne(nLigne); }
long CRelaisSaisieTable::nGetElementCourant() { return m_pclTable ? m_pclTable->nGetLigneFocus() : -1; }
bool CRelaisSaisieTable::SaisieVaGauche() { return m_pclTable && m_pclTable->SaisieVaGauche(); }
bool CRelaisSaisieTable::SaisieVaDroite(int nOption) { return m_pclTable && m_pclTable->SaisieVaDroite(nOption); }
bool CRelaisSaisieTable::SaisieVaLignePrec() { return m_pclTable && m_pclTable->SaisieVaLignePrec(); }
bool CRelaisSaisieTable::SaisieVaLigneSuiv() { return m_pclTable && m_pclTable->SaisieVaLigneSuiv(); }
bool CRelaisSaisieTable::SaisieVaPremier() { return m_pclTable && m_pclTable->SaisieVaPremier(); }
bool CRelaisSaisieTable::SaisieVaDernier() { return m_pclTable && m_pclTable->SaisieVaDernier(); }
bool CRelaisSaisieTable::SaisieVaPageUp(int nOption) { return m_pclTable && m_pclTable->SaisieVaPageUp(nOption); }
bool CRelaisSaisieTable::SaisieVaPageDown(int nOption) { return m_pclTable && m_pclTable->SaisieVaPageDown(nOption); }
bool CRelaisSaisieTable::__ValideSaisieEtVaDroite(int bControl, int nColonne) {
    return m_pclTable && m_pclTable->__ValideSaisieEtVaDroite(bControl, nColonne);
}
bool CRelaisSaisieTable::__ValideSaisieEtSort(CChamp* pclSaisie, int nOption) {
    return m_pclTable && m_pclTable->__ValideSaisieEtSort(pclSaisie, nOption);
}
void CRelaisSaisieTable::_vOnAnnuleSaisie() {
    if (m_pclTable && m_pclTable->bVivant()) m_pclTable->_vOnAnnuleSaisie();
}
int CRelaisSaisieTable::nGetNumColFromChamp(CChamp* pclSaisie) {
    return m_pclTable ? m_pclTable->nGetNumColFromPCChamp(pclSaisie) : -1;
}
void CRelaisSaisieTable::onModifSaisieByUser(CChamp* pclChamp) {
    if (m_pclTable) m_pclTable->onModifSaisieByUser(pclChamp);
}

// ---------------------------------------------------------------------------
// Next and previous cell

int CChampTable::_nSaisieGetLigneEtColSuivante(int nCol, int64_t* pnLigne, int* pnNouvelleCol) {
    const int64_t nLigne = *pnLigne;
    const int nSuivante = nGetNextColSaisissable(nLigne, nCol);
    if (nSuivante >= 0) {
        *pnNouvelleCol = nSuivante;
        return 1;
    }
    const int64_t nNb = llListeOccurrence();
    int64_t n = nLigne;
    for (;;) {
        if (n >= nNb - 1) break;
        n = _vnGetNumLigneVisibleSuivante(static_cast<long>(n), GNL_SAISIE);
        if (n < 0 || n >= nNb) break;
        const int nPremiere = nGetFirstColSaisissable(n);
        if (nPremiere >= 0) {
            *pnLigne = n;
            *pnNouvelleCol = nPremiere;
            return 2;
        }
    }
    // Past the last row only towards a new row of automatic input.
    if (nNb > 0 && _vbSaisieAuto() && !vbLigneSaisieAuto(static_cast<long>(nNb - 1))) {
        const int nPremiere = nGetFirstColSaisissable(nNb - 1);
        if (nPremiere >= 0) {
            *pnLigne = nNb;
            *pnNouvelleCol = nPremiere;
            return 2;
        }
    }
    return 3;
}

int CChampTable::_nSaisieGetLigneEtColPrecedente(int nCol, int64_t* pnLigne, int* pnNouvelleCol) {
    const int64_t nLigne = *pnLigne;
    const int nPrecedente = nGetPrevColSaisissable(nLigne, nCol);
    if (nPrecedente >= 0) {
        *pnNouvelleCol = nPrecedente;
        return 1;
    }
    int64_t n = nLigne;
    while (n > 0) {
        n = _vnGetNumLigneVisiblePrecedente(static_cast<long>(n), GNL_SAISIE);
        if (n < 0) break;
        const int nDerniere = nGetLastColSaisissable(n);
        if (nDerniere >= 0) {
            *pnLigne = n;
            *pnNouvelleCol = nDerniere;
            return 2;
        }
    }
    return 3;
}

// ---------------------------------------------------------------------------
// Entering the target cell

void CChampTable::_EntreeCelluleClavier(int nCol) {
    if (!m_bEnSaisie) return;
    CTientChamp clGarde(this);
    const bool bEntree = _bEntreeDeCellule(nGetLigneFocus(), nCol, CAUSE_CLAVIER, EDC_AVEC_CODE);
    if (clGarde.bMort()) return;
    if (!bEntree) {
        __GestionRefusEntreeDeCelluleClavier();
        return;
    }
    if (m_bEnSaisie) SetFocusCol(nCol < 0 ? m_nColonneEnSaisie : nCol, false);
}

void CChampTable::__GestionRefusEntreeDeCelluleClavier() {
    if (eActionUser() != ACTION_SAISIE_SANS_SELECTION) {
        SortieDeSaisie(false);
        return;
    }
    const int64_t nLigne = nGetLigneFocus();
    const int nCol = m_nColonneEnSaisie;
    if (nCol < 0 || bCelluleSaisissable(nLigne, nCol, CAUSE_CLAVIER)) return;
    const int nSuivante = nGetNextColSaisissable(nLigne, nCol);
    if (nSuivante >= 0) SetFocusCol(nSuivante, false);
}

// ---------------------------------------------------------------------------
// Row moves

bool CChampTable::SaisieVaLignePrec() {
    if (!m_bEnSaisie) return false;
    const long nLigne = nGetLigneFocus();
    if (nLigne <= 0) return true;
    const long nPrecedente = _vnGetNumLigneVisiblePrecedente(nLigne, GNL_SAISIE);
    if (nPrecedente < 0) {
        AscenceurVaPrecedent(1);
        return true;
    }
    CTientChamp clGarde(this);
    if (!bSaisiePerteDeFocus(nPrecedente, -1, true) || clGarde.bMort()) return true;
    if (!_vbUserModification(&CChampListe::_FocusVaPrecedentUser, 1, MODIF_LIGNE) || clGarde.bMort()) return true;
    vMontreElement(nGetLigneFocus(), 0);
    _EntreeCelluleClavier(m_nColonneEnSaisie);
    return true;
}

bool CChampTable::SaisieVaLigneSuiv() {
    if (!m_bEnSaisie) return false;
    const long nLigne = nGetLigneFocus();
    if (nLigne < 0 || bDerniereLigne(nLigne)) return true;
    const long nSuivante = _vnGetNumLigneVisibleSuivante(nLigne, GNL_SAISIE);
    if (nSuivante < 0 || nSuivante >= nListeOccurrence()) {
        AscenceurVaSuivant(0);
        return true;
    }
    CTientChamp clGarde(this);
    if (!bSaisiePerteDeFocus(nSuivante, -1, true) || clGarde.bMort()) return true;
    if (!_vbUserModification(&CChampListe::_FocusVaSuivantUser, 1, MODIF_LIGNE) || clGarde.bMort()) return true;
    vMontreElement(nGetLigneFocus(), 0);
    _EntreeCelluleClavier(m_nColonneEnSaisie);
    return true;
}

bool CChampTable::SaisieVaPremier() {
    if (!m_bEnSaisie) return false;
    if (nListeOccurrence() <= 0) return true;
    const int nCol = nGetFirstColSaisissable(0);
    if (nCol < 0) return true;
    CTientChamp clGarde(this);
    if (nGetLigneFocus() == 0) {
        // The same row: a cell move.
        if (nCol != m_nColonneEnSaisie && bSaisiePerteDeFocus(0, m_nColonneEnSaisie, 0, nCol, true) && !clGarde.bMort())
            _EntreeCelluleClavier(nCol);
        return true;
    }
    if (!bSaisiePerteDeFocus(0, nCol, true) || clGarde.bMort()) return true;
    m_nColonneEnSaisie = nCol;
    if (!_vbUserModification(&CChampListe::_FocusVaPremierUser, 0, MODIF_LIGNE) || clGarde.bMort()) return true;
    vMontreElement(nGetLigneFocus(), 0);
    _EntreeCelluleClavier(nCol);
    return true;
}

bool CChampTable::SaisieVaDernier() {
    if (!m_bEnSaisie) return false;
    const long nDerniere = nListeOccurrence() - 1;
    if (nDerniere < 0) return true;
    const int nCol = nGetLastColSaisissable(nDerniere);
    if (nCol < 0) return true;
    CTientChamp clGarde(this);
    if (nGetLigneFocus() == nDerniere) {
        if (nCol != m_nColonneEnSaisie && bSaisiePerteDeFocus(nDerniere, m_nColonneEnSaisie, nDerniere, nCol, true) &&
            !clGarde.bMort())
            _EntreeCelluleClavier(nCol);
        return true;
    }
    if (!bSaisiePerteDeFocus(nDerniere, nCol, true) || clGarde.bMort()) return true;
    m_nColonneEnSaisie = nCol;
    if (!_vbUserModification(&CChampListe::_FocusVaDernierUser, 0, MODIF_LIGNE) || clGarde.bMort()) return true;
    vMontreElement(nGetLigneFocus(), 0);
    _EntreeCelluleClavier(nCol);
    return true;
}

bool CChampTable::SaisieVaPageUp(int nNombre) {
    if (!m_bEnSaisie) return false;
    const long nLigne = nGetLigneFocus();
    if (nLigne <= 0) {
        _SaisieVaEnDehors(false);
        return true;
    }
    CTientChamp clGarde(this);
    // The row named to the row exit code is the one after the current
    // row, as for Page Down.
    if (!bSaisiePerteDeFocus(nLigne + 1, -1, true) || clGarde.bMort()) return true;
    if (!_vbUserModification(&CChampListe::_FocusVaPageUpUser, nNombre, MODIF_LIGNE) || clGarde.bMort()) return true;
    vMontreElement(nGetLigneFocus(), 0);
    _EntreeCelluleClavier(m_nColonneEnSaisie);
    return true;
}

bool CChampTable::SaisieVaPageDown(int nNombre) {
    if (!m_bEnSaisie) return false;
    const long nLigne = nGetLigneFocus();
    if (nLigne < 0) return true;
    if (bDerniereLigne(nLigne)) {
        _SaisieVaEnDehors(true);
        return true;
    }
    CTientChamp clGarde(this);
    if (!bSaisiePerteDeFocus(nLigne + 1, -1, true) || clGarde.bMort()) return true;
    if (!_vbUserModification(&CChampListe::_FocusVaPageDownUser, nNombre, MODIF_LIGNE) || clGarde.bMort()) return true;
    _EntreeCelluleClavier(m_nColonneEnSaisie);
    return true;
}

// ---------------------------------------------------------------------------
// Cell moves

bool CChampTable::SaisieVaDroite(int bReste) {
    if (!m_bEnSaisie) return false;
    const int64_t nLigne = nGetLigneFocus();
    const int nCol = m_nColonneEnSaisie;
    int64_t nNouvelleLigne = nLigne;
    int nNouvelleCol = -1;
    const int nReponse = _nSaisieGetLigneEtColSuivante(nCol, &nNouvelleLigne, &nNouvelleCol);
    if (nReponse == 3) {
        if (!bReste) _SaisieVaEnDehors(true);
        return true;
    }
    CTientChamp clGarde(this);
    if (!bSaisiePerteDeFocus(nLigne, nCol, nNouvelleLigne, nNouvelleCol, true) || clGarde.bMort()) return true;
    if (nReponse == 2) {
        m_nColonneEnSaisie = nNouvelleCol;
        // The list's own move stops before the automatic-input row: that
        // row is reached by its index.
        const bool bLigneAuto = vbLigneSaisieAuto(static_cast<long>(nNouvelleLigne)) || nNouvelleLigne >= nListeOccurrence();
        const bool bModif = bLigneAuto ? _vbUserModification(&CChampListe::ListeSelectAndSetFocus_User,
                                                             static_cast<long>(nNouvelleLigne), MODIF_CELLULE)
                                       : _vbUserModification(&CChampListe::_FocusVaSuivantUser, 1, MODIF_CELLULE);
        if (!bModif || clGarde.bMort()) return true;
    }
    _EntreeCelluleClavier(nNouvelleCol);
    return true;
}

bool CChampTable::SaisieVaGauche() {
    if (!m_bEnSaisie) return false;
    const int64_t nLigne = nGetLigneFocus();
    const int nCol = m_nColonneEnSaisie;
    int64_t nNouvelleLigne = nLigne;
    int nNouvelleCol = -1;
    const int nReponse = _nSaisieGetLigneEtColPrecedente(nCol, &nNouvelleLigne, &nNouvelleCol);
    if (nReponse == 3) {
        _SaisieVaEnDehors(false);
        return true;
    }
    CTientChamp clGarde(this);
    if (!bSaisiePerteDeFocus(nLigne, nCol, nNouvelleLigne, nNouvelleCol, true) || clGarde.bMort()) return true;
    if (nReponse == 2) {
        m_nColonneEnSaisie = nNouvelleCol;
        if (!_vbUserModification(&CChampListe::_FocusVaPrecedentUser, 1, MODIF_CELLULE) || clGarde.bMort())
            return true;
    }
    _EntreeCelluleClavier(nNouvelleCol);
    return true;
}

bool CChampTable::SaisieVaPremiereColonne() {
    if (!m_bEnSaisie) return false;
    const int64_t nLigne = nGetLigneFocus();
    const int nCol = nGetFirstColSaisissable(nLigne);
    if (nCol < 0 || nCol == m_nColonneEnSaisie) return true;
    CTientChamp clGarde(this);
    if (!bSaisiePerteDeFocus(nLigne, m_nColonneEnSaisie, nLigne, nCol, true) || clGarde.bMort()) return true;
    _EntreeCelluleClavier(nCol);
    return true;
}

bool CChampTable::SaisieVaDerniereColonne() {
    if (!m_bEnSaisie) return false;
    const int64_t nLigne = nGetLigneFocus();
    const int nCol = nGetLastColSaisissable(nLigne);
    if (nCol < 0 || nCol == m_nColonneEnSaisie) return true;
    CTientChamp clGarde(this);
    if (!bSaisiePerteDeFocus(nLigne, m_nColonneEnSaisie, nLigne, nCol, true) || clGarde.bMort()) return true;
    _EntreeCelluleClavier(nCol);
    return true;
}

// ---------------------------------------------------------------------------
// Leaving the table

void CChampTable::_SaisieVaEnDehors(bool bAvant) {
    CTientChamp clGarde(this);
    if (!bSaisiePerteDeFocus(-1, -1, true) || clGarde.bMort()) return;
    const bool bSansSelection = eActionUser() == ACTION_SAISIE_SANS_SELECTION;
    const long nLigneAvant = nGetLigneFocus();
    // Input without selection only steps out of edit mode while the focus
    // moves, so that the table entered again goes on in input.
    if (bSansSelection)
        m_bEnSaisie = 0;
    else
        SortieDeSaisie(true);
    if (clGarde.bMort()) return;
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    CConteneurChamp* pclConteneur = pclGetConteneur();
    if (!pclConteneur) pclConteneur = pclFen;
    if (pclConteneur) {
        if (bAvant)
            pclConteneur->DonneFocusSuivant(this, 0);
        else
            pclConteneur->DonneFocusPrecedent(this);
    }
    if (clGarde.bMort() || !bSansSelection) return;
    m_bEnSaisie = 1;
    if (nGetLigneFocus() != nLigneAvant) {
        _vMAjColonneEnSaisieInternal(true);
        if (clGarde.bMort()) return;
        Invalidate(nullptr, 0);
    }
    pclFen = pclGetFenPrincipale();
    const bool bFocus = pclFen && pclFen->pclGetChampFocusDirect() == this;
    if (bFocus && m_nColonneEnSaisie >= 0) _EntreeCelluleClavier(m_nColonneEnSaisie);
}

// ---------------------------------------------------------------------------
// Enter and Escape in a cell

bool CChampTable::__ValideSaisieEtVaDroite(int bControl, int nCol) {
    if (!m_bEnSaisie) return false;
    if (nGetIDObjet() == ID_SORTIE_SUR_ENTREE) return __ValideSaisieEtSort(nullptr, 0);
    CColonneDeTable* pclColonne = pclGetColonneSure(nCol);
    bool bMultiligne = pclColonne && pclColonne->bMultiligne();
    if (pclColonne && !bMultiligne) {
        if (auto* pclSaisie = dynamic_cast<CSaisie*>(pclColonne->pclGetChamp())) bMultiligne = pclSaisie->bMultiligne();
    }
    if ((bControl || m_bEnterPourSaisie) && bMultiligne) return false;
    SaisieVaDroite(0);
    return true;
}

bool CChampTable::__ValideSaisieEtSort(CChamp*, int nOption) {
    if (!m_bEnSaisie) return false;
    const bool bEchap = nOption == OPTION_ECHAP;
    CTientChamp clGarde(this);
    // A combo box column put back to its value on entry. Only Escape does
    // it: Enter keeps (and saves) the user's choice.
    const int nColFocus = m_nColonneEnSaisie;
    CColonneDeTable* pclColonne = pclGetColonneSure(nColFocus);
    if (bEchap && pclColonne && pclColonne->nGetType() == CColonneDeTable::TYPE_COMBO) {
        pclColonne->AnnuleSaisie();
        if (clGarde.bMort()) return true;
        MAJValeurColonneEnSaisie(nColFocus);
        if (clGarde.bMort()) return true;
    }
    if (!bSaisiePerteDeFocus(-1, -1, !bEchap) || clGarde.bMort()) return true;
    const long nLigne = nGetLigneFocus();
    const ETypeAccessDonnees eMode = eGetModeAccesDonnees();
    const bool bLieeAuFichier = eMode == TAD_ACCES_DIRECT || eMode == TAD_FICHIER_MEMOIRE;
    bool bRelue = false;
    if ((bEchap || nGetIDObjet() != ID_SORTIE_SUR_ENTREE) && bLieeAuFichier && nLigne >= 0 &&
        !vbLigneSaisieAuto(nLigne) && !vbLigneVirtuelle(nLigne)) {
        // What was typed goes: the row comes back from its data file.
        bRelue = rclGetAccesDirect().bRelitLigne(nLigne, 0);
        if (clGarde.bMort()) return true;
        InvalidateElement(nLigne, 0);
    }
    if (eActionUser() == ACTION_SAISIE_SANS_SELECTION) {
        if (bRelue) _vMAjColonneEnSaisieInternal(true);
    } else {
        SortieDeSaisie(false);
    }
    if (clGarde.bMort()) return true;
    if (bGetAccesDirect() && vbLigneVirtuelle(nGetLigneFocus())) _LibereLigneVirtuelle();
    return true;
}

// ---------------------------------------------------------------------------
// Keys of the table that has the focus

// The answer tells the controller whether the table took the key: a key
// that started input, toggled the check boxes or ended a row resize must
// not go on to the window (whose Enter would click the default button and
// whose Escape would close it). Other keys go on as before: the window
// gets the keys the table has no use for.
bool CChampTable::GereKeyDownAvantAncetre(const CInfoEveClavier& clInfo) {
    const int nTouche = clInfo.m_nCharCode;
    CTientChamp clGarde(this);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    const unsigned nModif = static_cast<unsigned>(clInfo.m_nModifieur);
    auto bFiltreFenetre = [&]() { return pclFen && pclFen->bFiltrageKeyDown(nTouche, nModif, 0); };
    const bool bSaisiePossible = vbSaisieAutorisee(CAUSE_CLAVIER) && nGetLigneFocus() >= 0;

    if (nTouche == TOUCHE_ENTREE) {
        // A table where only check boxes take input leaves Enter to the
        // window's default button.
        if (_vbAucuneColEnSaisie(true, CAUSE_CLAVIER) && bFiltreFenetre()) return false;
        if (clGarde.bMort()) return true;
        if (bSaisiePossible && !m_bEnSaisie) {
            vbPassageEnSaisieByUser(CAUSE_CLAVIER);
            return true;
        }
    } else if (nTouche == TOUCHE_ECHAP) {
        // No user filter is kept by this table: Escape goes to the window,
        // else to the table's keys.
        if (bFiltreFenetre()) return false;
        if (clGarde.bMort()) return true;
        const bool bRedimLigne = m_nEtatAction == ETAT_REDIM_LIGNE_SOURIS;
        vOnKeyDownMVC(clInfo);
        return bRedimLigne;
    }
    if (bFiltreFenetre()) return false;
    if (clGarde.bMort()) return true;
    switch (nTouche) {
        case TOUCHE_F2:
            if (!bSaisiePossible || m_bEnSaisie) return false;
            vbPassageEnSaisieByUser(CAUSE_CLAVIER);
            return true;
        case TOUCHE_ESPACE: {
            if (!bSaisiePossible || m_bEnSaisie) break;
            int nColCase = -1;
            for (int i = 0; i < nGetNbColonneEtAttribut() && nColCase < 0; ++i) {
                CColonneDeTable* pcl = pclGetColonneSure(i);
                if (pcl && pcl->nGetType() == CColonneDeTable::TYPE_INTERRUPTEUR && bModifColonneInterrAutorise(i))
                    nColCase = i;
            }
            const long nSelection = nListeSelect(0);
            if (!clGarde.bVivant()) return true;
            if (nColCase < 0 || nSelection < 0) break;
            if ((_dwGetLigneFlags(nSelection) & LIGNE_GRISEE) || bCelluleEstGriseOuNonSel(nSelection, nColCase) ||
                !bCelluleSaisissable(nSelection, nColCase, CAUSE_CLAVIER))
                break;
            _ToggleInterStateForAllSelectedLine(nSelection, nColCase, CInfoEveSouris{});
            return true;
        }
        default: break;
    }
    vOnKeyDownMVC(clInfo);
    return false;
}

void CChampTable::vOnKeyDownMVC(const CInfoEveClavier& clInfo) {
    if (clInfo.m_nCharCode == TOUCHE_ECHAP && m_nEtatAction == ETAT_REDIM_LIGNE_SOURIS) {
        // The row goes back to the height it had when the resize began.
        if (m_nLigneRedim >= 0 && m_nLigneRedim < nGetNbElement()) {
            _vSetHauteurLigne(m_nLigneRedim, m_nHauteurDebutRedim, 3);
            onChangeHauteurLigneTable(m_nLigneRedim, 0, 0);
        }
        ChangeEtatAction(ETAT_SOURIS_AUCUN);
        return;
    }
    if (eGetSelectionParCellule() != 0 && nGetNbCelluleSelection() == 1 && _bonKeyDownPourSel1Cellule(clInfo)) return;
    CChampListe::vOnKeyDownMVC(clInfo);
}

// ---------------------------------------------------------------------------
// The single selected cell

bool CChampTable::_bonKeyDownPourSel1Cellule(const CInfoEveClavier& clInfo) {
    if (m_tabCelluleSelection.size() != 1) return false;
    const int64_t r = m_tabCelluleSelection[0].nLigne;
    const int c = m_tabCelluleSelection[0].nCol;
    const bool bCtrl = bModifieur(clInfo, MODIFIEUR_CONTROL);
    const bool bAlt = bModifieur(clInfo, MODIFIEUR_ALT);
    int nTouche = clInfo.m_nCharCode;
    if (vbDroiteAGauche()) {
        if (nTouche == TOUCHE_GAUCHE)
            nTouche = TOUCHE_DROITE;
        else if (nTouche == TOUCHE_DROITE)
            nTouche = TOUCHE_GAUCHE;
    }
    const int64_t nDerniere = static_cast<int64_t>(llListeOccurrence()) - 1;
    const int64_t nPage = nGetNbVisibleMemePartiel();
    int64_t nLigne = r;
    int nCol = c;
    switch (nTouche) {
        case TOUCHE_PAGE_HAUT: nLigne = std::max<int64_t>(0, r - nPage); break;
        case TOUCHE_PAGE_BAS: nLigne = std::min<int64_t>(vnGetNumLigneMaxPageDown(), r + nPage); break;
        case TOUCHE_FIN:
            if (bCtrl) {
                nLigne = nDerniere;
                nCol = nGetDerniereColVisible();
            } else {
                nCol = nGetLastColSaisissable(r);
            }
            break;
        case TOUCHE_DEBUT:
            if (bCtrl) {
                nLigne = 0;
                nCol = nGet1erColVisible();
            } else {
                nCol = nGetFirstColSaisissable(r);
            }
            break;
        case TOUCHE_GAUCHE:
            if (bAlt) return false;
            nCol = bCtrl ? nGet1erColVisible() : _nGetNumColVisiblePrecedente(c);
            break;
        case TOUCHE_HAUT: nLigne = bCtrl ? 0 : r - 1; break;
        case TOUCHE_DROITE:
            if (bAlt) return false;
            nCol = bCtrl ? nGetDerniereColVisible() : _nGetNumColVisibleSuivante(c);
            break;
        case TOUCHE_BAS: nLigne = bCtrl ? nDerniere : r + 1; break;
        default: return false;
    }
    _bCelluleSelectClavier(nLigne, nCol);
    return true;
}

bool CChampTable::_bCelluleSelectClavier(int64_t nLigne, int nCol) {
    if (!bIsValidNumCol(nCol) || nLigne < 0 || nLigne >= nListeOccurrence() || !_bColonneAffichee(nCol)) return false;
    CTientChamp clGarde(this);
    ListeDeselectionneTout();
    vColonneDeselectionneTout();
    vCelluleDeselectionneTout();
    DonneFocusElement(static_cast<long>(nLigne), FOCUS_CELLULE);
    if (clGarde.bMort()) return false;
    vCelluleSelectPlus(nLigne, nCol);
    if (!bColEstVisibleEnEntier(nCol)) _MontreColEnEntierPourSaisie(nCol);
    vMontreElement(static_cast<long>(nLigne), 0);
    Invalidate(nullptr, 0);
    return _vbExecuteCodeSelection_Direct();
}
