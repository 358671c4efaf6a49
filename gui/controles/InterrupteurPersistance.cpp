// The automatic context menu of check boxes and radio buttons (check or
// uncheck every option, remember the value, remember this value) and the
// value they keep between runs under their configuration key: the check
// box's through its persistent text, the radio buttons' as their value,
// not saved over a value the user forced.
#include "base/values/Any.h"
#include "gui/controles/Interrupteur.h"
#include "gui/controles/Option.h"
#include "gui/controles/Selecteur.h"
#include "gui/menu/Menu.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {
namespace persistance_interrupteur {

// These two names are part of the stored configuration: the first holds the value's text, the
// second an integer flag for a forced value. Renaming either would lose what earlier runs saved.
constexpr const wchar_t* PERSIST_VAL = L"Val";
constexpr const wchar_t* PERSIST_VALFORCE = L"ValForce";
// The entry that remembers one option of radio buttons (%s: its caption).
constexpr unsigned TXT_MEMORISER_CETTE_VALEUR = 4862;

}  // namespace persistance_interrupteur
}  // namespace

using namespace persistance_interrupteur;

// ---------------------------------------------------------------------------
// Check box

bool CInterrupteur::_bPeutMemoriserValeur() {
    // Remembering needs a main window and an active command, and is ruled out inside a looper or
    // column.
    return !bDansZROuColonne() && pclGetFenPrincipale() && bFaaEstActive(CMD_MEMORISER_VALEUR);
}

// A check box with two or more options has a menu even when its value cannot be remembered,
// because the check and uncheck entries are enough. The tests match those of
// _vAjouteOptionMenuCtxParDefaut and must stay in step with them.
bool CInterrupteur::_vbMenuCtxParDefautExiste() {
    if (bDansZROuColonne()) return false;
    return _bPeutMemoriserValeur() || (_bEstInterrupteur() && nGetNbOption() >= 2);
}

void CInterrupteur::_vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) {
    if (!pclMenu) return;
    if (_bEstInterrupteur() && nGetNbOption() >= 2) {
        const bool bActif = bIsEnabled() && !bIsGrayed();
        _pclCreateOptionMenuPopup(pclMenu, TXT_COCHER_TOUT, CMD_COCHER_TOUT, bActif, 0, false);
        _pclCreateOptionMenuPopup(pclMenu, TXT_DECOCHER_TOUT, CMD_DECOCHER_TOUT, bActif, 0, false);
    }
    if (!_bPeutMemoriserValeur()) return;
    pclMenu->AjouteSeparateurSiUtile();
    const bool bActif = bIsEnabled() && !bIsReadOnly() && !bDansZROuColonne();
    _pclCreateOptionMenuPopup(pclMenu, TXT_MEMORISER_VALEUR, CMD_MEMORISER_VALEUR, bActif, 0,
                              bGetValeurPersistantee());
}

// A negative nSeule gives bCoche to every option. Otherwise bCoche is ignored and the option at
// that index is the one left checked: (false, 1) on three options gives unchecked, checked,
// unchecked.
void CInterrupteur::_CocheOptions(bool bCoche, int nSeule) {
    for (int i = 0; i < nGetNbOption(); ++i) {
        // The null mark is lifted before the state is set, so an option that was null ends up with
        // a real value.
        m_tabOptions[i]->SetValeurNull(false);
        const bool bCocheI = nSeule < 0 ? bCoche : i == nSeule;
        SetCheck(i, bCocheI ? COption::COCHE : COption::DECOCHE);
    }
    // Reported once after the loop, when the options have their final states, not once per option.
    _onModifByUser();
}

// The two remember commands come before the _bEstInterrupteur test, so they also work where it is
// false. The checking commands need it to be true, and what is not handled here goes to CChamp.
bool CInterrupteur::vbGestionMenuCtxAuto(int nIdOption) {
    switch (nIdOption) {
        case CMD_MEMORISER_VALEUR:
            _CMD_ChangeFlagMemoriserValeur();
            return true;
        case CMD_MEMORISER_CETTE_VALEUR:
            _CMD_ChangeFlagMemoriserCetteValeur();
            return true;
        default:
            break;
    }
    if (!_bEstInterrupteur()) return CChamp::vbGestionMenuCtxAuto(nIdOption);
    switch (nIdOption) {
        case CMD_COCHER_TOUT:
        case CMD_COCHER_TOUT_2:
            CocheTout(true);
            return true;
        case CMD_DECOCHER_TOUT:
        case CMD_DECOCHER_TOUT_2:
            CocheTout(false);
            return true;
        case CMD_COCHER_UNIQUEMENT:
            // No option under the menu (-1): every option unchecked.
            _CocheOptions(false, m_nOptionMenuCtx);
            return true;
        default:
            return CChamp::vbGestionMenuCtxAuto(nIdOption);
    }
}

// Flips the remember flag. Turning it on stores the present value at once; turning it off stores
// no value. The flag itself is saved in both cases.
void CInterrupteur::_CMD_ChangeFlagMemoriserValeur() {
    const bool bAllume = !bGetValeurPersistantee();
    CAny cl;
    SetCAnyBooleen(&cl, bAllume);
    xSet_PropMemoriserLaValeur(cl, nullptr);
    if (bAllume) _SauveValeurPersistante();
    vSauveFaaMemoriser();
}

// ---------------------------------------------------------------------------
// Radio buttons

int CSelecteur::_nGetOptionValeurForcee() {
    // Gives the zero-based index of the option whose value was forced, or -1 when nothing is
    // forced, stored or recognised.
    if (!_bGetSauveValeurForceFAA()) return -1;
    CTString sCle, sValeur;
    _GetNomCleConfiguration(sCle);
    if (!bReadPersistantUserValue(sCle.pszGet(), PERSIST_VAL, &sValeur)) return -1;
    const wchar_t* psz = sValeur.pszGet() ? sValeur.pszGet() : L"";
    // The stored text is first matched against the options' returned values; without a match it is
    // still tried as an option number.
    if (m_bValeurRenvoyee) {
        const int n = _nGetNumOptionFromValeurRenvoyee(psz);
        if (n >= 0) return n;
    }
    CAny cl;
    SetCAnyTexte(&cl, psz);
    int nOk = 0;
    const int n = nGetINTFromCAnyRC(cl, &nOk);
    // Stored numbers start at 1: with four options "3" gives index 2, while "0", "5" or a text
    // that is no number gives -1.
    return nOk && n >= 1 && n <= nGetNbOption() ? n - 1 : -1;
}

// The two entries exclude each other: the plain one shows as set when the value is remembered but
// not forced, the other when it is forced.
void CSelecteur::_vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) {
    if (!pclMenu || !_bPeutMemoriserValeur()) return;
    const bool bForce = _bGetSauveValeurForceFAA();
    _pclCreateOptionMenuPopup(pclMenu, TXT_MEMORISER_VALEUR, CMD_MEMORISER_VALEUR, true, 0,
                              bGetValeurPersistantee() && !bForce);
    // While a value is forced, the entry names the stored option, not the one selected now. An
    // index of -1 gives an empty caption and an inactive entry.
    const int nOption = bForce ? _nGetOptionValeurForcee() : nGetOptionSelectionnee();
    const bool bExiste = bOptionValide(nOption);
    const bool bActif = bExiste && bIsEnabled() && !bIsReadOnly() && !bDansZROuColonne();
    _CreateOptionMenuPopup_WithArgSTR(pclMenu, TXT_MEMORISER_CETTE_VALEUR,
                                      bExiste ? pszGetLibelleOption(nOption) : L"", CMD_MEMORISER_CETTE_VALEUR,
                                      bActif, 0, bForce);
}

void CSelecteur::_CMD_ChangeFlagMemoriserValeur() {
    const bool bAllume = !bGetValeurPersistantee();
    CTString sCle;
    _GetNomCleConfiguration(sCle);
    // The earlier forced flag is read before the property changes; without a main window it counts
    // as not set.
    const bool bForceAvant = pclGetFenPrincipale() && nReadPersistantUserValue_Int(sCle.pszGet(), PERSIST_VALFORCE, 0);
    CAny cl;
    SetCAnyBooleen(&cl, bAllume);
    xSet_PropMemoriserLaValeur(cl, nullptr);
    if (bAllume) {
        _SauveValeurPersistante();
        // The value just saved takes the place of the forced one, so the stored mark goes back to
        // 0.
        if (bForceAvant) SavePersistantUserValue_Int(sCle.pszGet(), PERSIST_VALFORCE, 0);
    }
    vSauveFaaMemoriser();
}

void CSelecteur::vSauveValeurPersistante() {
    // A value the user forced stays as it was forced.
    if (_bGetSauveValeurForceFAA()) return;
    // The menu command calls this function directly and so gets past the guard above, which lets
    // it replace a forced value.
    _SauveValeurPersistante();
}

// The modification event runs when a value was really restored, not on each attempt.
void CSelecteur::vRestaureValeurPersistante() {
    if (_bRestaureValeurPersistante()) ExecutePCode(EVE_MODIFICATION);
}

// Calls CChamp directly to keep the selected value as such, without the comma text of
// CInterrupteur. The setter below must keep to the same form.
void CSelecteur::_vGetValeurPourPersistance(CAny* pclValeur) { CChamp::_vGetValeurPourPersistance(pclValeur); }

void CSelecteur::_vSetValeurPourPersistance(const CAny& clValeur) { CChamp::_vSetValeurPourPersistance(clValeur); }
