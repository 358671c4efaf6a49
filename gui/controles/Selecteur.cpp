/*
 * Keeps a set of options in which one at most is checked. The choice has no field of its own:
 * nGetOptionSelectionnee finds it by scanning the options' values, so the options are the state to
 * keep consistent. Writes of the value and resets meet in _SetPropValeurEx, which turns a value
 * into an option index and then calls SelectionneOption or DeselectionneTout; the arrow keys reach
 * SelectionneOption directly, as a user's change. m_bValeurNull sits beside the options because
 * NULL and -1 both leave nothing checked.
 */
#include "gui/controles/Selecteur.h"

#include <cwchar>

#include "base/abi/INiveauPile.h"
#include "base/serial/SimpleBuffer.h"
#include "base/values/Any.h"
#include "gui/controles/ControleurChampSelecteur_QT.h"
#include "gui/controles/Option.h"
#include "gui/fenetre/InfoEvenement.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/valeurs/ValeursOBJ.h"

int32_t CSelecteur::hResCreateInstance(void** ppObjet) { return hResCreeChamp<CSelecteur>(ppObjet); }

int32_t OBJ_hResCreateInstanceSelecteur(void** ppObjet) { return CSelecteur::hResCreateInstance(ppObjet); }

int CSelecteur::hResInit() {
    const int hr = CInterrupteur::hResInit();
    if (hr < 0) return hr;
    m_bTabEntreOptions = false;
    // Values count from 1, so this initial value names option 0, the one selected below.
    SetCAnyEntier(&rclGetValeurInitiale(), 1);
    // Radio buttons draw round marks.
    if (CStyleInterrupteur* pclStyle = pclGetStyleInterrupteur()) pclStyle->SetStyleCoche(nSTYLE_COCHE_RADIO);
    // The second argument 0 means not by the user, so no modification code runs during
    // initialisation.
    if (nGetNbOption() > 0) SelectionneOption(0, 0);
    return hr;
}

COption* CSelecteur::pclCreateOption(int nIndice) {
    return new COptionSelecteur(this, L"Option", eGetDefaultEtat(), eGetDefaultPosition(), nIndice, false);
}

// A set with nothing checked is left alone. When no option is active, the search gives a negative
// index and the checked option stays checked although inactive.
void CSelecteur::ControleOptionValide() {
    const int nCoche = nGetOptionSelectionnee();
    if (nCoche < 0 || bOptionActive(nCoche)) return;
    const int nPremiere = nGetOptionActiveSuivante(-1);
    if (nPremiere >= 0) SelectionneOption(nPremiere, 0);
}

// ---------------------------------------------------------------------------
// Value

void CSelecteur::DeselectionneTout() {
    // m_bValeurNull is not touched here: the caller sets it first, which is what tells NULL from
    // -1 afterwards.
    for (int i = 0; i < nGetNbOption(); ++i) pclGetOption(i)->SetValeur(COption::DECOCHE, false, false);
    Invalidate(nullptr, 0);
}

// The comparison is exact, case included, and the first of several equal texts wins. A missing
// returned value counts as an empty text, so searching for an empty text finds the first option
// without one.
int CSelecteur::_nGetNumOptionFromValeurRenvoyee(const wchar_t* psz) const {
    if (!psz) return -1;
    for (int i = 0; i < nGetNbOption(); ++i) {
        const wchar_t* pszOption = pclGetOption(i)->sGetValeurRenvoyee().pszGet();
        if (std::wcscmp(pszOption ? pszOption : L"", psz) == 0) return i;
    }
    return -1;
}

// Works out the target index first and changes nothing until it is known. With three options, 3
// gives index 2, while 4 leaves nChoix at -2 and the call returns with the selection and the NULL
// flag as they were.
void CSelecteur::_SetPropValeurEx(const CAny& clValeur, bool bReset) {
    const bool bNull = clValeur.bIsNull();
    int nChoix = -2;  // -2: unchanged, -1: none
    if (bNull) {
        nChoix = -1;
    } else if (m_bValeurRenvoyee) {
        CAny clTravail;
        int nOk = 0;
        const wchar_t* psz = pszGetCSTRFromCAnyRC(clValeur, &clTravail, &nOk);
        // Unlike an out-of-range number, a text that matches no option gives -1 here and so
        // unchecks everything.
        nChoix = _nGetNumOptionFromValeurRenvoyee(nOk ? psz : nullptr);
        // The reset falls back on the number 1, which need not be any option's returned text;
        // without this line such a reset would leave nothing checked.
        if (nChoix < 0 && bReset && nGetINTFromCAny(clValeur) == 1) nChoix = 0;
    } else {
        const int n = nGetINTFromCAny(clValeur);
        if (n == -1)
            nChoix = -1;
        else if (n == 0)
            nChoix = bDansZROuColonne() ? 0 : -2;
        else if (n >= 1 && n <= nGetNbOption())
            nChoix = n - 1;
    }
    if (nChoix == -2) return;
    // Set before either call: SelectionneOption returns early when the option is already checked
    // and would then not clear the flag itself.
    m_bValeurNull = bNull;
    if (nChoix == -1)
        DeselectionneTout();
    else
        SelectionneOption(nChoix, 0);
}

void CSelecteur::xSet_PropValeur(const CAny& clValeur, const STProp*) { _SetPropValeurEx(clValeur, false); }

void CSelecteur::GetValeurSelecteur(CAny* pclResultat) {
    const int nChoix = nGetOptionSelectionnee();
    // NULL is tested first, since nothing is checked in that state and the next branch would
    // report -1.
    if (m_bValeurNull) {
        SetCAnyTexte(pclResultat, L"");
        pclResultat->SetNull();
    } else if (nChoix < 0) {
        // An option whose returned value is empty falls through to its number even in
        // returned-value mode: index 2 then reads as 3.
        SetCAnyEntier(pclResultat, -1);
    } else if (m_bValeurRenvoyee && pclGetOption(nChoix)->sGetValeurRenvoyee().nTaille() > 0) {
        SetCAnyTexte(pclResultat, pclGetOption(nChoix)->sGetValeurRenvoyee().pszGet());
    } else {
        SetCAnyEntier(pclResultat, nChoix + 1);
    }
}

void CSelecteur::vxGetPropIPile_Valeur(INiveauPile* piNiveau) {
    CAny cl;
    GetValeurSelecteur(&cl);
    piNiveau->vEmpileAny(cl);
}

bool CSelecteur::vbResetValue(int) {
    m_bValeurNull = false;
    CAny cl;
    SetCAnyEntier(&cl, 1);
    const CAny& clInitiale = rclGetValeurInitiale();
    // An initial value of type code 0 is replaced by 1, the first option.
    _SetPropValeurEx(clInitiale.nGetTypeCode() != 0 ? clInitiale : cl, true);
    return true;
}

// ---------------------------------------------------------------------------
// Record

void CSelecteur::xDeserialiseInterrupteur(CKVBuffer& clBuffer) {
    CInterrupteur::xDeserialiseInterrupteur(clBuffer);
    // The check is rebuilt from the current option, or from the first when that index is invalid.
    // Values are written directly because SelectionneOption would return early if its target were
    // already checked, leaving any other checked option as it was.
    const int nChoix = bOptionValide(m_nOptionCourante) ? m_nOptionCourante : 0;
    for (int i = 0; i < nGetNbOption(); ++i) {
        COption* p = pclGetOption(i);
        p->SetState(eGetDefaultEtat());
        p->SetValeur(i == nChoix ? COption::COCHE : COption::DECOCHE, false, false);
    }
}

void CSelecteur::xSaveAsInterrupteur(CSimpleBuffer* pclBuffer) {
    // While the flag is set dwGetId answers 5 instead of 6. It must drop on the exception path
    // too, or later records of this control would carry the wrong type.
    m_bSauveCommeInterrupteur = true;
    try {
        xToBuffer(pclBuffer);
    } catch (...) {
        m_bSauveCommeInterrupteur = false;
        throw;
    }
    m_bSauveCommeInterrupteur = false;
}

void CSelecteur::xCreateFromInterrupteur(CSimpleBuffer& clBuffer) { xFromBuffer(&clBuffer); }

CControleurBase* CSelecteur::vpclCreateControleur(int nType) {
    return nType == 3 ? new CControleurChampSelecteur_QT(this) : nullptr;
}

int CSelecteur::nGetOptionSelectionnee() const {
    for (int i = 0; i < nGetNbOption(); ++i)
        if (m_tabOptions[i]->eGetValeur() == COption::COCHE) return i;
    return -1;
}

// True also covers the calls that do nothing, an invalid index or an option already selected;
// neither repaints nor runs the modification code.
bool CSelecteur::SelectionneOption(int nOption, int bParUtilisateur) {
    if (!bOptionValide(nOption)) return true;
    if (nGetOptionSelectionnee() == nOption) return true;
    m_bValeurNull = false;
    for (int i = 0; i < nGetNbOption(); ++i)
        m_tabOptions[i]->SetValeur(i == nOption ? COption::COCHE : COption::DECOCHE, i == m_nOptionSurvolee, false);
    Invalidate(nullptr, 0);
    if (!bParUtilisateur) return true;
    // Stays the last statement, because the modification code can destroy the control.
    return _onModifByUser();
}

bool CSelecteur::bOnToucheSelecteur(const CInfoEveClavier& clClavier) {
    const int nCourante = nGetOptionCourante();
    // With two columns or more, Left and Right move between columns; with a single one they act as
    // Up and Down.
    const bool bColonnes = nGetSafeNbColonne() >= 2;
    int nCible = -1;
    switch (clClavier.m_nCharCode) {
        case 37:  // Left
            nCible = bColonnes ? nGetOptionActiveColonnePrecedente(nCourante) : nGetOptionActivePrecedente(nCourante);
            break;
        case 38:  // Up
            nCible = nGetOptionActivePrecedente(nCourante);
            break;
        case 39:  // Right
            nCible = bColonnes ? nGetOptionActiveColonneSuivante(nCourante) : nGetOptionActiveSuivante(nCourante);
            break;
        case 40:  // Down
            nCible = nGetOptionActiveSuivante(nCourante);
            break;
        case 32:  // Space
            // Space on an inactive option takes the same path as an arrow with nowhere to go.
            nCible = bOptionActive(nCourante) ? nCourante : -1;
            break;
        default:
            return false;
    }
    if (nCible < 0) {
        // Nothing that way: the focus mark goes back to the checked option.
        const int nCoche = nGetOptionSelectionnee();
        if (nCoche >= 0 && nCoche != nCourante) CliqueSurOption(nCoche, 0, 0);
        return true;
    }
    CliqueSurOption(nCible, 0, 0);
    // Comes last since it runs user code; its result can be ignored because no member is used
    // after it.
    SelectionneOption(nCible, 1);
    return true;
}
