// The edit control entering and leaving: the value shown again in its input
// form on entry and in its display form on leaving, the automatic erase,
// and the checks that decide whether the user may leave the control.
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTextEdit>
#include <cwchar>

#include "base/abi/IVM.h"
#include "base/masks/Masque.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/controles/GestionEuro.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/saisie/ComboDeSaisie.h"
#include "gui/saisie/MosaMasqueDeSaisie.h"
#include "gui/saisie/VueChampSaisie_QT.h"

namespace {

// Cause a table gives the edit of a column when its cell-entry option runs
// the column's entry code through the edit.
constexpr int CAUSE_ENTREE_CELLULE = 6;
// Cause of the combo box asking for its edit part.
constexpr unsigned CAUSE_SORTIE_COMBO = 1;
// Kinds of the GUID text masks.
constexpr int MASQUE_GUID_PREMIER = 78;
constexpr int MASQUE_GUID_DERNIER = 81;

bool bEgauxSansCasse(const CTString& s1, const CTString& s2) { return ::wcscasecmp(s1.pszGet(), s2.pszGet()) == 0; }

CMosaMasqueDeSaisie* pclMosaDe(CSaisie& cl) {
    CMasque* pclMasque = cl.pclGetMasque();
    return pclMasque ? pclMasque->vpclCastToCMosaMasqueDeSaisie() : nullptr;
}

}  // namespace

IComboDeSaisie* piComboDe(CSaisie& cl) { return dynamic_cast<IComboDeSaisie*>(cl.pclGetComboParent()); }

// ---------------------------------------------------------------------------
// Entering

void CSaisie::onPriseFocusMvc() {
    if (bIsEnabled()) {
        if (_bReformateonPriseFocus()) ValeurInterneVersAffichage(1);
        if (bSelectAllOnFocus()) _SetSelectionWidget(0, nGetTextLength());
        CTString s;
        GetTextAffiche(&s);
        unsigned nDebut = 0, nFin = 0;
        GetSelection(&nDebut, &nFin);
        SetSauveSaisie(s.pszGet(), static_cast<int>(nDebut), static_cast<int>(nFin));
    }
    m_bCurseurPendantCache = 0;
    // The delete button shown while the control has the focus (or while it
    // has not) comes or goes.
    _MAJBoutonFaaADroite();
}

bool CSaisie::_bReformateonPriseFocus() {
    if (m_eTypeSaisie == TYPESAISIE_DUREE) return true;
    if (!_bDateOuHeure()) return false;
    if (bEstNull()) return true;
    CTString sSaisie, sAffichage;
    FormateValeur(m_clValeur, &sSaisie, 1);
    FormateValeur(m_clValeur, &sAffichage, 0);
    return !(sSaisie == sAffichage.pszGet());
}

bool CSaisie::_vbAccepteEntree(int nCause) {
    if (!bVivant()) return false;
    if (IComboDeSaisie* piCombo = piComboDe(*this)) {
        if (!piCombo->bAccepteEntreeFromSaisie(nCause)) return false;
    }
    if (!CChamp::_vbAccepteEntree(nCause)) return false;
    if (!bIsEnabled() && !bPrendFocus() && !bEstSaisieColTable(nullptr)) return false;
    if (m_bEuro && m_pclEuro) m_pclEuro->OnValueChange(m_clValeur, this, nullptr);
    CFenPrincipale* pclFen = pclGetFenPrincipale();
    const bool bCodeParLaTable = nCause == CAUSE_ENTREE_CELLULE && (!pclFen || pclFen->pclGetChampSuivant() != this);
    if (!bCodeParLaTable && !_bExecuteCodeEntree()) return false;
    m_byCaretPlaceParFormat = 0;
    if (bIsEnabled()) {
        if (_bReaffecteAvecFormatEnEntreeSortie()) ValeurInterneVersAffichage(17);
        if (CMosaMasqueDeSaisie* pclMosa = pclMosaDe(*this)) {
            CTString sAvant, sFormate;
            GetTextAffiche(&sAvant);
            if (pclMosa->bFormateEnEntree(sAvant.pszGet(), _pclGetCallerPourMosaMasque(), &sFormate)) {
                SetTextAffiche(sFormate.pszGet(), 1);
                if (sAvant.nTaille() == 0 && sFormate.nTaille() > 0) {
                    const int nFin = nGetTextLength();
                    _SetSelectionWidget(nFin, nFin);
                    m_byCaretPlaceParFormat = 1;
                }
            }
        }
    }
    _SelectionneToutEnEntree();
    // A control of a looper row or a container column measures its scroll
    // bars again for the row it now edits.
    if (piGetZROuColConteneurParentNoRef()) {
        InvalideCacheAscNeeded();
        _UpdateCreationAscenceurAuBesoin();
    }
    m_bPremiereModif = 0;
    return true;
}

void CSaisie::_SelectionneToutEnEntree() {
    if (bIsEnabled() && bSelectAllOnFocus()) _SetSelectionWidget(0, nGetTextLength());
}

void CSaisie::RestaureValEtSelAvantPriseFocus() {
    CTString s;
    GetTextAffiche(&s);
    if (bEgauxSansCasse(s, m_sSauveSaisie)) _SetSelectionWidget(m_nSauveSelDebut, m_nSauveSelFin);
}

// The container table's entry state is not carried by the module: a column
// of a container table is never being entered.
bool CSaisie::_bEnEntreeDeColConteneur() const { return false; }

// ---------------------------------------------------------------------------
// Leaving

void CSaisie::onPerteFocusMvc() {
    CTString s;
    GetTextAffiche(&s);
    unsigned nDebut = 0, nFin = 0;
    GetSelection(&nDebut, &nFin);
    SetSauveSaisie(s.pszGet(), static_cast<int>(nDebut), static_cast<int>(nFin));
    vbFermeSiComboOuverte(5);
    _MajValeurAfficheeEnPerteDeFocus();
    _MAJBoutonFaaADroite();
}

void CSaisie::_MajValeurAfficheeEnPerteDeFocus() {
    if (!bIsEnabled() || m_bGestionTouche || !_bReaffecteAvecFormatEnEntreeSortie()) return;
    ValeurInterneVersAffichage(m_bEnModification == 1 ? 0x120 : 0x20);
}

bool CSaisie::_bReaffecteAvecFormatEnEntreeSortie() {
    if (m_eTypeSaisie == TYPESAISIE_NUMERIQUE && _bEstVideEtNull()) return false;
    const int eMasque = eGetTypeMaskTexte();
    if (eMasque >= MASQUE_GUID_PREMIER && eMasque <= MASQUE_GUID_DERNIER) {
        CTString sAffiche, sFormate;
        GetTextAffiche(&sAffiche);
        FormateValeur(m_clValeur, &sFormate, 0);
        if (bEgauxSansCasse(sAffiche, sFormate)) return false;
    }
    return true;
}

bool CSaisie::bAccepteSortieEx(unsigned nCause) {
    // A message box shown by a check takes the focus from the control: that
    // loss of focus does not check again.
    if (m_bEnAccepteSortieSaisie) return false;
    // The exit code may close the window and free the control: it is held
    // while the checks run. A control already being freed (no reference
    // left) runs them but is never accepted.
    const bool bTenu = nGetRefFen() > 0;
    if (bTenu) AddRef();
    const bool bVivantAvant = bVivant();
    m_bEnAccepteSortieSaisie = 1;
    bool bAccepte = _bAccepteSortieInternal();
    m_bEnAccepteSortieSaisie = 0;
    if (!bTenu) return false;
    if (nRelease() == 0) return false;
    if (bVivantAvant && !bVivant()) return false;
    if (!bAccepte) {
        ValeurInterneVersAffichage(2);
        _SelectionneToutEnEntree();
    }
    if (nCause != CAUSE_SORTIE_COMBO) {
        if (IComboDeSaisie* piCombo = piComboDe(*this)) {
            AddRef();
            bAccepte = piCombo->bAccepteSortieEx(CAUSE_SORTIE_COMBO);
            if (nRelease() == 0) return false;
        }
    }
    // Assisted input: the input history takes the value left with.
    if (bAccepte && bVivant()) {
        AddRef();
        _SaisieAssisteeSurSortie();
        if (nRelease() == 0) return false;
    }
    return bAccepte;
}

bool CSaisie::_bAccepteSortieInternal() {
    if (!bTestConditionDeSortieSurValeur()) return false;
    if (CMosaMasqueDeSaisie* pclMosa = pclMosaDe(*this)) {
        CTString sTexte, sFormate;
        GetTextAffiche(&sTexte);
        CObjetAPCode* pclAppelant = _pclGetCallerPourMosaMasque();
        if (!pclMosa->bValideEnSortie(sTexte.pszGet(), pclAppelant)) return false;
        if (pclMosa->bFormateEnSortie(sTexte.pszGet(), pclAppelant, &sFormate)) {
            SetTextAffiche(sFormate.pszGet(), 1);
            AffichageVersValeurInterne();
        }
    }
    if (!vbInPcodeDeSortie() && !_bExecuteCodeSortie()) return false;
    return CChamp::_vbAccepteSortie();
}

bool CSaisie::bTestConditionDeSortieSurValeur() {
    if (!bTestSaisieObligatoire()) return false;
    if (!bTestDateValide()) return false;
    if (_bTypeAvecBorne() && _bValeurHorsBornes(m_clValeur, 0)) {
        _AfficheMsgErrHorsBornes();
        return false;
    }
    return bTestTexteValide();
}

// ---------------------------------------------------------------------------
// Focus, tab order and clicks

bool CSaisie::vbTabStop(int nMode) { return CChamp::vbTabStop(nMode) && eGetState() != FEN_LECTURE_SEULE; }

bool CSaisie::vbPrendClicDansZR() {
    if (!piGetZROuColConteneurParentNoRef()) return CChamp::vbPrendClicDansZR();
    if (!bIsVisible() || vbIgnoreSouris()) return false;
    // The looper's attributes on the control are not carried by the module:
    // only a control that takes the focus on a click takes the click.
    return bPrendFocus();
}

QWidget* CSaisie::vpclGetWidgetPourTabulation() {
    if (CVueChampSaisie_QT* pclVue = pclGetVueSaisie()) {
        if (QLineEdit* p = pclVue->pclGetLineEdit()) return p;
        if (QTextEdit* p = pclVue->pclGetTextEdit()) return p;
    }
    return pGetWidget();
}

void CSaisie::vonModifDeviseAffParDefaut() {
    CAny cl;
    xGet_PropDeviseAffichage(&cl, nullptr);
    xSet_PropDeviseAffichage(cl, nullptr);
}
