#include "base/masks/Masque.h"

#include "base/abi/IInfoLangue.h"
#include "base/strings/Tstring.h"
#include "base/text/STRLocale.h"

CMasque::STLocaleParametre CMasque::m_tabLocaleParametreCache[CMasque::eLOCALE_NB_PARAMETRE] = {};

namespace {

// The defaults the masks pass for each regional parameter, in parameter
// order. The currency symbol is the euro sign: the regional settings give it
// as byte 0x80 of code page 1252, which read as a code point would be a C1
// control.
const wchar_t* const s_tabDefautParametre[CMasque::eLOCALE_NB_PARAMETRE] = {
    L"0",           // decimals of currency amounts: the system's
    L"3",           // currency symbol after the amount, with a space
    L"0",           // decimals of numbers: the system's
    L"\u20AC",      // currency symbol (code page 1252 byte 0x80)
    L",",           // decimal separator
    L"dd/MM/yyyy",  // short date format
    L" ",           // thousands separator
    L"HH:mm:ss",    // time format
    L"8",           // negative amounts: "-1,1 €"
};

}  // namespace

CMasque::~CMasque() {
    if (m_piInfoLangue != nullptr) m_piInfoLangue->nRelease();
}

void CMasque::vSetMinMax(const CAny&, const CAny&) {}

bool CMasque::bEstValideEnSaisie(const wchar_t*) { return true; }

bool CMasque::bEstValide(const wchar_t*) { return true; }

bool CMasque::bWantGestionSaisieDEL() const { return false; }

bool CMasque::bGestionSaisieDEL(int, unsigned*, unsigned*, CTString*) { return true; }

int CMasque::nGetMaxInputChar() const { return m_nMaxInputChar; }

bool CMasque::vbEstSaisieTexteUser55() const { return false; }

bool CMasque::vbReformatePourColler(const wchar_t* pszColle, CTString* psSortie, CTString&, int) {
    psSortie->Set(pszColle);
    return true;
}

void CMasque::vSetMasquePourSaisieEtAff(const wchar_t*, const wchar_t*) {}

void CMasque::vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int, unsigned nCodePage) {
    m_nCodePage = nCodePage;
    // The new reference first: the holder may hand the same object again.
    if (piInfoLangue != nullptr) piInfoLangue->AddRef();
    IInfoLangue* piAncien = m_piInfoLangue;
    m_piInfoLangue = piInfoLangue;
    if (piAncien != nullptr) piAncien->nRelease();
}

int CMasque::eGetTypeMaskTexte() const { return 0; }

bool CMasque::vbGetTypeMaskTelephone() const { return false; }

bool CMasque::bMasqueNonSupporteEnYQ9VI30() const { return false; }

void CMasque::GetMasqueCompatibleYQ9VI30(CTString*) const {}

bool CMasque::vbControleSaisieContinu() const { return false; }

int CMasque::vnGetIDResErreur() const { return m_nIDResErreur; }

bool CMasque::bvGetValeurMasqueEffectif(CTString*) { return false; }

CMasqueDateHeure* CMasque::pclCastToMasqueDate() { return nullptr; }

CMasqueNumerique* CMasque::vpclCastToMasqueNumerique() { return nullptr; }

CMosaMasqueDeSaisie* CMasque::vpclCastToCMosaMasqueDeSaisie() { return nullptr; }

void CMasque::_GetWinIntlParam(eLOCALE_PARAMETRE e, const wchar_t* pszDefaut, CTString* psSortie) {
    if (e >= 0 && e < eLOCALE_NB_PARAMETRE && m_tabLocaleParametreCache[e].bDefini) {
        psSortie->Set(m_tabLocaleParametreCache[e].szValeur);
    } else {
        psSortie->Set(pszDefaut);
    }
}

void CMasque::_GetWinIntlParam(eLOCALE_PARAMETRE e, CTString* psSortie) {
    _GetWinIntlParam(e, pszGetDefautWinIntlParam(e), psSortie);
}

const wchar_t* CMasque::pszGetDefautWinIntlParam(eLOCALE_PARAMETRE e) {
    if (e < 0 || e >= eLOCALE_NB_PARAMETRE) return L"";
    return s_tabDefautParametre[e];
}

bool CMasque::_bSupprimeAccent(int* pnCaractere) {
    if (*pnCaractere <= 126) return false;
    wchar_t c = static_cast<wchar_t>(*pnCaractere);
    wchar_t cSansAccent = c;
    // Accents removed (mapping flag 2); a character that maps to nothing
    // keeps its code.
    if (STR_nMapCharEx(0x002, &cSansAccent, c) > 0) *pnCaractere = static_cast<int>(cSansAccent);
    return true;
}
