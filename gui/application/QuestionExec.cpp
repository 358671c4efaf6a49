/*
 * Answers what a dialog needs to know about a run-time question: the icon code, the buttons, and
 * the kind and mask of its input field. For an input, the type code of the variable first gives an
 * input kind, and that kind then selects a default mask from the regional settings of the machine.
 * A mask supplied by the caller takes precedence over the default one. The mask functions are
 * static and keep no state, so the caller passes the kind and the type code on from one to the
 * next.
 */
#include "gui/application/QuestionExec.h"

#include "base/abi/IKLVariable.h"
#include <string>

#include "base/abi/IInfoLangue.h"
#include "base/abi/IVM.h"
#include "base/strings/Tstring.h"
#include "gui/valeurs/ValeursOBJ.h"

// The results are the Windows message-box icon flags, which sit in bits 4-7 (32 is 0x20, 48 is
// 0x30, 64 is 0x40), so they can be combined with a button code in the low four bits.
uint32_t CQuestionExec::dwGetType() const {
    switch (m_clDescription.m_nType) {
        case CDescriptionQuestionExec::TYPE_QUESTION: return 32;
        case CDescriptionQuestionExec::TYPE_AVERTISSEMENT: return 48;
        case CDescriptionQuestionExec::TYPE_INFORMATION: return 64;
        default: return 0;
    }
}

const wchar_t* CQuestionExec::pszGetLibelleBouton(int i) const {
    const CQuestionBoutonExec* pcl = m_clDescription.pclGetBouton(i);
    return pcl ? pcl->m_sLibelle.pszGet() : nullptr;
}

int CQuestionExec::nGetValeurBouton(int i) const {
    const CQuestionBoutonExec* pcl = m_clDescription.pclGetBouton(i);
    return pcl ? pcl->m_nValeurRetour : 0;
}

bool CQuestionExec::bVariableCompatibleSaisie(IKLVariable* piVariable) {
    if (!piVariable || piVariable->nGetGenre() != 1) return false;
    // The type code is the low byte alone; higher bits are dropped before the comparison, so
    // 0x0110 counts as type 16.
    const unsigned nType = piVariable->wGetType() & 0xFF;
    return (nType >= 1 && nType <= 31) || nType == 73 || nType == 81 || nType == 110 || nType == 128 ||
           nType == 129 || nType == 134;
}


namespace {

// The input kinds (ETYPESAISIE of gui/saisie/ChampSaisie.h).
constexpr ETYPESAISIE kSAISIE_TEXTE = static_cast<ETYPESAISIE>(0);
constexpr ETYPESAISIE kSAISIE_NUMERIQUE = static_cast<ETYPESAISIE>(1);
constexpr ETYPESAISIE kSAISIE_DATE = static_cast<ETYPESAISIE>(2);
constexpr ETYPESAISIE kSAISIE_HEURE = static_cast<ETYPESAISIE>(3);
constexpr ETYPESAISIE kSAISIE_MONETAIRE = static_cast<ETYPESAISIE>(4);

constexpr int kTAILLE_MASQUE = 200;  // masks are built in a buffer of that many characters
constexpr const wchar_t* kFORMAT_DATE_HEURE = L"AAAAMMJJHHmmSS";

bool _bTypeEntier(unsigned nType) { return (nType >= 2 && nType <= 9) || nType == 14; }
bool _bTypeTexte(unsigned nType) {
    return (nType >= 16 && nType <= 23) || nType == 81 || nType == 110 || nType == 134;
}

// Building a std::wstring from a null pointer is undefined, so null becomes an empty text here.
std::wstring _sTexteDe(const wchar_t* psz) { return psz ? psz : L""; }

}  // namespace

// For example "999,99;(999,99)" becomes "999;(999)": the first cut stops at ";", the second at
// ")", so the negative part of the mask keeps its closing sign.
void CQuestionExec::SupprimeDecimales(CTString* psMasque) {
    std::wstring s = _sTexteDe(psMasque->pszGet());
    // After a cut, position n holds the character that stopped it, so the search resumes there
    // without skipping anything. Each pass removes at least the comma, which ends the loop.
    for (size_t n = s.find(L','); n != std::wstring::npos; n = s.find(L',', n)) {
        const size_t nFin = s.find_first_of(L";)-+", n + 1);
        s.erase(n, nFin == std::wstring::npos ? std::wstring::npos : nFin - n);
    }
    psMasque->Set(s.c_str());
}

ETYPESAISIE CQuestionExec::eGetTypeSaisieFromTYpVar(unsigned nTypeVariable, int* pbPleineLargeur) {
    const unsigned nType = nTypeVariable & 0xFF;
    ETYPESAISIE e = kSAISIE_TEXTE;
    // Currency is tested before the numeric range, so a currency code lying inside 2 to 15 would
    // still give the currency kind.
    if (nType == ANYTYPE_KLCY)
        e = kSAISIE_MONETAIRE;
    else if (nType >= 2 && nType <= 15)
        e = kSAISIE_NUMERIQUE;
    else if (nType == 24 || nType == 26 || nType == 128)
        e = kSAISIE_DATE;
    else if (nType == 25 || nType == 129)
        e = kSAISIE_HEURE;
    if (pbPleineLargeur) *pbPleineLargeur = e == kSAISIE_TEXTE ? 1 : 0;
    return e;
}

bool CQuestionExec::bCalcMasqueSelonType(IVM* piVM, ETYPESAISIE eType, unsigned nTypeVariable, CTString* psMasque,
                                         CTString* psFormatMemorise) {
    // Cleared first, so that a false return leaves an empty mask and not the previous one.
    psMasque->Set(L"");
    IInfoLangue* piLangue = piVM ? piVM->piGetInfoLangue(0, 0) : nullptr;
    if (!piLangue) return false;
    const unsigned nType = nTypeVariable & 0xFF;
    std::wstring s;
    switch (eType) {
        case kSAISIE_NUMERIQUE: {
            const STInfoLangueSaisie* pst = piLangue->pstGetInfoSaisie();
            if (!pst) return false;
            CTString sNumerique(pst->pszMasqueNumerique ? pst->pszMasqueNumerique : L"");
            // Codes 2 to 9 and 14 lose the decimal part; another numeric code, such as 12, keeps
            // the mask as the settings give it.
            if (_bTypeEntier(nType)) SupprimeDecimales(&sNumerique);
            s = _sTexteDe(sNumerique.pszGet());
            break;
        }
        case kSAISIE_DATE: {
            const STInfoLangueDate* pst = piLangue->pstGetInfoDate();
            if (!pst) return false;
            s = _sTexteDe(pst->pszMasqueDate);
            // The minutes are rewritten in the time mask before it is joined to the date, so the
            // month "MM" stays intact: "JJ/MM/AAAA" and "HH:MM" give "JJ/MM/AAAA HH:mm". The
            // storage format is written for this type alone; for the others the caller's text is
            // left as it was.
            if (nType == ANYTYPE_KLDATETIME) {
                const STInfoLangueHeure* pstHeure = piLangue->pstGetInfoHeure();
                std::wstring sHeure = pstHeure ? _sTexteDe(pstHeure->pszMasqueHeure) : std::wstring();
                // In a date-time mask "MM" is the month: the minutes are "mm".
                for (size_t n = sHeure.find(L"MM"); n != std::wstring::npos; n = sHeure.find(L"MM", n + 2))
                    sHeure.replace(n, 2, L"mm");
                // Without a time mask, a date-time falls back to the date mask alone.
                if (!sHeure.empty()) s += L" " + sHeure;
                if (psFormatMemorise) psFormatMemorise->Set(kFORMAT_DATE_HEURE);
            }
            break;
        }
        case kSAISIE_HEURE: {
            const STInfoLangueHeure* pst = piLangue->pstGetInfoHeure();
            if (!pst) return false;
            s = _sTexteDe(pst->pszMasqueHeure);
            break;
        }
        case kSAISIE_MONETAIRE: {
            const STInfoLangueSaisie* pst = piLangue->pstGetInfoSaisie();
            if (!pst) return false;
            s = _sTexteDe(pst->pszMasqueMonetaire);
            break;
        }
        default: return false;
    }
    // Keeps at most 199 characters, leaving one place for the terminator in a buffer of 200.
    if (s.size() >= static_cast<size_t>(kTAILLE_MASQUE)) s.resize(kTAILLE_MASQUE - 1);
    if (s.empty()) return false;
    psMasque->Set(s.c_str());
    return true;
}

bool CQuestionExec::bAvecMasque(const CAny* pclMasqueDonne, IVM* piVM, ETYPESAISIE eType, unsigned nTypeVariable,
                                CAny* pclMasque, CTString* psFormatMemorise, int* pbPleineLargeur) {
    // An absent, empty or null value, an empty text and the integer 0 all lead to the default mask
    // below.
    if (pclMasqueDonne && pclMasqueDonne->nGetTypeCode() != ANYTYPE_VIDE && !pclMasqueDonne->bIsNull()) {
        const unsigned nType = pclMasqueDonne->nGetTypeCode();
        if (_bTypeTexte(nType) && !bCanyEstChaineVide(*pclMasqueDonne)) {
            *pclMasque = *pclMasqueDonne;
            if (pbPleineLargeur) *pbPleineLargeur = 0;
            return true;
        }
        // An integer mask is passed on as it is, and the full-width flag keeps the value the
        // caller gave it.
        if (_bTypeEntier(nType) && nGetI8FromCAny(*pclMasqueDonne) != 0) {
            *pclMasque = *pclMasqueDonne;
            return true;
        }
    }
    CTString sMasque;
    if (!bCalcMasqueSelonType(piVM, eType, nTypeVariable, &sMasque, psFormatMemorise)) return false;
    pclMasque->__SetType(ANYTYPE_KLDSTRW, 0);
    pclMasque->SetValueFromUNICODE(sMasque.pszGet());
    return true;
}
