// The regional side of the numeric masks: the shared separators and
// currency symbol, system masks built from the regional settings, regional
// number and currency formats turned into masks, the reaction to new
// language information, and the helpers that prepare values (rounding to a
// decimal string, times and divided by 100).
#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IInfoLangue.h"
#include "base/dates/FmtNum.h"
#include "base/dates/Money.h"
#include "base/format/NombresEnC.h"
#include "base/masks/MasqueNumerique.h"
#include "base/platform/PolitiqueModule.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

// Zero means "not set yet" for the separators and the currency text: _InitGlobales fills only the
// values still at zero. SetInternationnalParam overwrites them and raises the matching flag in
// ms_tabParametreIntForce, and that flag, not the value, gives a forced setting priority over the
// language's own.
wchar_t CMasqueNumerique::ms_cSeparateurDecimal = 0;
wchar_t CMasqueNumerique::ms_cSeparateurMillier = 0;
wchar_t CMasqueNumerique::ms_pszDevise[CMasqueNumerique::TAILLE_MAX_DEVISE + 1] = {};
int32_t CMasqueNumerique::ms_tabParametreIntForce[CMasqueNumerique::ePARAMETREINT_NB] = {};

namespace {

// _InitMasqueEffectif compares these names with the whole mask text, case included. A text that
// merely contains one of them is taken as an ordinary mask.
const wchar_t* const s_pszNumSysteme = L"NumSystemMask";
const wchar_t* const s_pszMonnaieSysteme = L"MoneySystemMask";
const wchar_t* const s_pszMonnaieSystemeSymbole = L"MoneySystemMask$";
// The base of the masks built from regional formats.
const wchar_t* const s_pszBaseFormat = L"99 999 999 999 999 999";
// Decimals read in formats and the rounding helper are bounded here: no
// display carries more.
constexpr int NB_DECIMALE_MAX = 50;

// The target must hold TAILLE_MAX_DEVISE + 1 characters. A longer symbol is cut at 32 characters,
// a null source gives an empty text, and the result is terminated in both cases.
void CopieDevise(wchar_t* pszCible, const wchar_t* pszSource) {
    size_t i = 0;
    if (pszSource != nullptr)
        for (; i < CMasqueNumerique::TAILLE_MAX_DEVISE && pszSource[i] != 0; ++i) pszCible[i] = pszSource[i];
    pszCible[i] = 0;
}

// Null and empty texts both give 0, which the callers store as "no separator".
wchar_t cPremier(const wchar_t* psz) { return psz != nullptr ? psz[0] : 0; }

// Replaces each "%s" by the value and copies other characters as they are, so a lone "%" stays.
// The inserted value is not scanned again. Example: "(%s)" with "99" gives "(99)".
std::wstring sRemplace(const wchar_t* pszFormat, const std::wstring& sValeur) {
    std::wstring s;
    for (const wchar_t* p = pszFormat; *p != 0; ++p) {
        if (p[0] == L'%' && p[1] == L's') {
            s += sValeur;
            ++p;
        } else {
            s += *p;
        }
    }
    return s;
}

std::wstring sSansCaracteres(const std::wstring& s, const wchar_t* pszRetires) {
    std::wstring t;
    for (wchar_t c : s)
        if (std::wcschr(pszRetires, c) == nullptr) t += c;
    return t;
}

// Masks hold ASCII letters ("$" and the digits aside): no locale involved.
wchar_t cMinuscule(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Folds only A to Z, so the result does not depend on the process locale.
bool bEgalSansCasse(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (cMinuscule(a[i]) != cMinuscule(b[i])) return false;
    return true;
}

// Trailing zeros after a point go (the point stays).
void SupprimeZerosFinaux(std::wstring* ps) {
    // Without a point the final zeros belong to the integer part: "100" stays as it is, while
    // "12.500" becomes "12.5".
    if (ps->find(L'.') == std::wstring::npos) return;
    while (!ps->empty() && ps->back() == L'0') ps->pop_back();
}

// An empty or non-numeric text reads as 0, so a caller for which 0 is a meaningful choice has to
// test for an empty text first.
int nEntier(const CTString& s) { return static_cast<int>(std::wcstol(s.pszGet(), nullptr, 10)); }

}  // namespace

// ---- Shared settings ----

void CMasqueNumerique::_InitGlobales() {
    // Can be called again without harm to what is already set: each regional setting is read only
    // while its static is still zero, so a separator or symbol forced earlier with a non-empty
    // text is kept.
    CTString s;
    if (ms_cSeparateurDecimal == 0) {
        _GetWinIntlParam(eLOCALE_SEP_DECIMAL, &s);
        ms_cSeparateurDecimal = cPremier(s.pszGet());
    }
    if (ms_cSeparateurMillier == 0) {
        _GetWinIntlParam(eLOCALE_SEP_MILLIER, &s);
        ms_cSeparateurMillier = cPremier(s.pszGet());
    }
    if (ms_pszDevise[0] == 0) {
        _GetWinIntlParam(eLOCALE_SYMBOLE_MONETAIRE, &s);
        CopieDevise(ms_pszDevise, s.pszGet());
    }
}

// Null is accepted for the text and counts as empty. An unknown setting returns before the flag is
// written, which keeps the index inside ms_tabParametreIntForce.
void CMasqueNumerique::SetInternationnalParam(ePARAMETREINT_NUMERIQUE e, const wchar_t* pszTexte) {
    switch (e) {
        case ePARAMETREINT_SEP_DECIMAL:
            ms_cSeparateurDecimal = cPremier(pszTexte);
            break;
        case ePARAMETREINT_SEP_MILLIER:
            ms_cSeparateurMillier = cPremier(pszTexte);
            break;
        case ePARAMETREINT_DEVISE:
            CopieDevise(ms_pszDevise, pszTexte);
            break;
        default:
            return;
    }
    ms_tabParametreIntForce[e] = 1;
}

// Order of priority: the mask's own separators when OPTION_SEPARATEURS_FIXES is set, then the
// value forced by the application, then the one the mask received from its language or its holder.
wchar_t CMasqueNumerique::cGetSepMillierAffEffectif() const {
    if ((m_stOptions.nOptions & OPTION_SEPARATEURS_FIXES) != 0) return m_cSepMillierAff;
    if (ms_tabParametreIntForce[ePARAMETREINT_SEP_MILLIER]) return ms_cSeparateurMillier;
    return m_cSepMillierAff;
}

wchar_t CMasqueNumerique::cGetSepDecimalAffEffectif() const {
    if ((m_stOptions.nOptions & OPTION_SEPARATEURS_FIXES) != 0) return m_cSepDecimalAff;
    if (ms_tabParametreIntForce[ePARAMETREINT_SEP_DECIMAL]) return ms_cSeparateurDecimal;
    return m_cSepDecimalAff;
}

// Unlike the separators, the currency text has no "fixed" option: a symbol forced by the
// application wins over m_sDevise in every mask.
const wchar_t* CMasqueNumerique::pszGetNomDeviseEffectif() const {
    if (ms_tabParametreIntForce[ePARAMETREINT_DEVISE]) return ms_pszDevise;
    return m_sDevise.pszGet();
}

// Ignored without notice when the mask has fixed separators. When the application forces the
// separator, the value is stored but cGetSepMillierAffEffectif keeps returning the forced one.
void CMasqueNumerique::SetSepMillierAffEffectif(wchar_t c) {
    if ((m_stOptions.nOptions & OPTION_SEPARATEURS_FIXES) == 0) m_cSepMillierAff = c;
}

void CMasqueNumerique::SetSepDecimalAffEffectif(wchar_t c) {
    if ((m_stOptions.nOptions & OPTION_SEPARATEURS_FIXES) == 0) m_cSepDecimalAff = c;
}

// ---- System masks ----

void CMasqueNumerique::_InitMasqueEffectif(const wchar_t* pszTexte, CTString* psSortie,
                                           stMASQUE_OPTIONS& stOptions) const {
    if (pszTexte == nullptr) pszTexte = L"";
    // Clears the four low option bits, fixed separators and unlimited decimals included, so that
    // nothing from a previous text applies to the new one. Only the system bits can be set again
    // below.
    stOptions.nOptions = static_cast<uint8_t>(stOptions.nOptions & ~OPTION_MASQUE_BAS);
    // The digit count comes from the display options even when stOptions describes the input mask,
    // so both masks are built with the same width.
    const int nChiffres = m_stOptions.nNbChiffreSysteme;
    if (std::wcscmp(pszTexte, s_pszMonnaieSysteme) == 0) {
        stOptions.nOptions |= OPTION_SYSTEME;
        _ConstruitMasqueSysteme(nChiffres, false, true, psSortie);
    } else if (std::wcscmp(pszTexte, s_pszMonnaieSystemeSymbole) == 0) {
        stOptions.nOptions |= OPTION_SYSTEME | OPTION_SYSTEME_SYMBOLE;
        _ConstruitMasqueSysteme(nChiffres, true, true, psSortie);
    } else if (std::wcscmp(pszTexte, s_pszNumSysteme) == 0) {
        stOptions.nOptions |= OPTION_SYSTEME;
        _ConstruitMasqueSysteme(nChiffres, false, false, psSortie);
    } else {
        // An ordinary mask is copied as it is, and its system bits stay clear; later language
        // changes therefore do not rebuild it.
        psSortie->Set(pszTexte);
    }
}

void CMasqueNumerique::SetNbChiffreMasqueSysteme(int nChiffres) {
    // Every count below -2 is stored as -2. -1 keeps the full default width, while -2 and 0 both
    // end up as a single integer digit in sConstruitMasqueMonetaire.
    m_stOptions.nNbChiffreSysteme = nChiffres < -2 ? -2 : nChiffres;
    // Display-only masks rebuild a currency mask as currency.
    // (the mask with the symbol, "MoneySystemMask$", is the one the options
    // mark); the masks of other modules keep the plain system mask.
    const bool bSymbole = (m_stOptions.nOptions & OPTION_SYSTEME_SYMBOLE) != 0;
    const bool bMonetaire = KV_stGetPolitiqueModule().bMasquesAffichageSeul && bSymbole;
    _ConstruitMasqueSysteme(m_stOptions.nNbChiffreSysteme, bSymbole, bMonetaire, &m_sMasque);
    m_stOptions.nOptions |= OPTION_SYSTEME;
    // An empty input mask means there is none of its own to rebuild, and it must stay empty.
    if (m_sMasqueSaisie.nTaille() > 0) {
        _ConstruitMasqueSysteme(m_stOptions.nNbChiffreSysteme,
                                (m_stOptionsSaisie.nOptions & OPTION_SYSTEME_SYMBOLE) != 0, false, &m_sMasqueSaisie);
        m_stOptionsSaisie.nOptions |= OPTION_SYSTEME;
    }
}

int CMasqueNumerique::snDecimalesMonetairesLocale() {
    // A locale object of its own: the process locale (shared by every
    // thread and by the host) is left alone.
    int n = 127;
    // The empty name selects the locale described by the environment variables. If it cannot be
    // created, n keeps 127 and the function returns 2.
    locale_t loc = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(nullptr));
    if (loc != static_cast<locale_t>(nullptr)) {
        const char* psz = nl_langinfo_l(FRAC_DIGITS, loc);
        // The first byte is the count itself, not a digit character. It is read before freelocale
        // because the text belongs to the locale object.
        if (psz != nullptr) n = static_cast<unsigned char>(psz[0]);
        freelocale(loc);
    }
    // CHAR_MAX (no value) and other nonsense count as 2.
    return n > 100 ? 2 : n;
}

void CMasqueNumerique::_ConstruitMasqueSysteme(int nChiffres, bool bSymbole, bool bMonetaire,
                                               CTString* psSortie) const {
    // Chooses between two sources. The regional settings give a skeleton from
    // sConstruitMasqueMonetaire, with the symbol added if asked; the language records go through
    // the two Format...VersMasqueKV functions, which use their own fixed width and ignore
    // nChiffres.
    const STInfoLangueNombre* pstNombre = nullptr;
    const STInfoLangueMonetaire* pstMonetaire = nullptr;
    if (m_piInfoLangue != nullptr) {
        pstNombre = m_piInfoLangue->pstGetInfoNombre();
        pstMonetaire = m_piInfoLangue->pstGetInfoMonetaire();
    }
    // A missing record counts as "use the system format", so a mask can be built before any
    // language information has arrived.
    const bool bSysteme = bMonetaire ? (pstMonetaire == nullptr || pstMonetaire->bFormatSysteme)
                                     : (pstNombre == nullptr || pstNombre->bFormatSysteme);
    // Formats of the language need both records when a currency mask takes
    // the number format's shape and the currency format's decimals.
    const bool bLangue = !bSysteme && (bSymbole ? pstMonetaire != nullptr
                                                : pstNombre != nullptr && (!bMonetaire || pstMonetaire != nullptr));
    if (!bLangue) {
        CTString s;
        _GetWinIntlParam(bMonetaire ? eLOCALE_NB_DECIMALE_MONETAIRE : eLOCALE_NB_DECIMALE, &s);
        int nDecimales = nEntier(s);
        if (nDecimales == 0) nDecimales = snDecimalesMonetairesLocale();
        // A count above 100 is not usable as a number of decimals and is replaced by 2.
        if (nDecimales > 100) nDecimales = 2;
        CTString sSquelette;
        // The skeleton uses the mask's own group and decimal characters, not the separators shown
        // to the user; those come from the cGetSep...Effectif methods.
        sConstruitMasqueMonetaire(&sSquelette, nChiffres, nDecimales, m_cGroupeMasque, m_cDecimalMasque);
        if (!bSymbole) {
            psSortie->Set(sSquelette.pszGet());
            return;
        }
        _GetWinIntlParam(eLOCALE_ORDRE_NEGATIF_MONETAIRE, &s);
        // An empty setting must not go through nEntier, which would read it as 0 and select the
        // parentheses form. 8 stands for any order with a sign.
        const int nOrdre = s.nTaille() == 0 ? 8 : nEntier(s);
        if (nOrdre != 0) {
            sAjouterSymboleMonetaire(&sSquelette);
            psSortie->Set(sSquelette.pszGet());
            return;
        }
        // With parentheses the negative part is marked without a sign, so the "+" is dropped from
        // both parts. With the default width, 2 decimals and the symbol in front, the result is
        // "$99 999 999 999 999 999,99;($99 999 999 999 999 999,99)".
        const wchar_t* pszSansPlus = sSquelette.pszGet();
        if (*pszSansPlus == L'+') ++pszSansPlus;
        CTString sPositif(pszSansPlus);
        sAjouterSymboleMonetaire(&sPositif);
        CTString sNegatif(pszSansPlus);
        sAjouterSymboleMonetaire(&sNegatif);
        psSortie->Set(sPositif.pszGet());
        psSortie->Add(L";(");
        psSortie->Add(sNegatif.pszGet());
        psSortie->Add(L')');
        return;
    }
    // bLangue guarantees that the records used from here on are not null: the currency one with
    // the symbol, the number one without it, and both for a currency mask without symbol.
    if (bSymbole) {
        FormatMonetaireVersMasqueKV(&pstMonetaire->stFormat, psSortie);
        return;
    }
    // Works on a copy, so that putting the currency decimals in does not change the language's
    // shared number record.
    STFormatNombre st = pstNombre->stFormat;
    if (bMonetaire) st.nNbDecimale = pstMonetaire->stFormat.nNbDecimale;
    FormatNumeriqueVersMasqueKV(&st, psSortie);
}

void CMasqueNumerique::sConstruitMasqueMonetaire(CTString* psSortie, int nChiffres, int nDecimales, wchar_t cGroupe,
                                                 wchar_t cDecimal) {
    // Up to 17 digits the integer part starts as 17 nines (2 + 5 x 3) and is reduced below. Above
    // 17 it is built to size: 20 gives two nines (20 % 3) followed by six groups of three.
    std::wstring s = L"+";
    if (nChiffres <= 17) {
        s += L"99";
        for (int i = 0; i < 5; ++i) {
            s += cGroupe;
            s += L"999";
        }
    } else {
        s.append(static_cast<size_t>(nChiffres % 3), L'9');
        for (int i = 0; i < nChiffres / 3; ++i) {
            s += cGroupe;
            s += L"999";
        }
    }
    if (nDecimales > 0) s += cDecimal;
    if (nChiffres <= 16 && nChiffres != -1) {
        // Nines are removed from the left and the group characters stay. For 5 digits, 12 of the
        // 17 go, leaving "+", four group characters around the emptied groups, then "99 999". At
        // most 16 are removed, so one integer digit always remains.
        int nRetire = nChiffres <= 0 ? 16 : 17 - nChiffres;
        std::wstring t;
        for (wchar_t c : s) {
            if (c == L'9' && nRetire > 0) {
                --nRetire;
                continue;
            }
            t += c;
        }
        s = t;
    }
    if (nDecimales > 0) s.append(static_cast<size_t>(nDecimales > NB_DECIMALE_MAX ? NB_DECIMALE_MAX : nDecimales), L'9');
    psSortie->Set(s.c_str());
}

// The symbol goes outside everything already in the mask, the sign included: "+99,99" becomes
// "$+99,99" for position 0 and "+99,99 $" for position 3. A position outside 0 to 3 is treated as
// 3, and an empty setting reads as 0.
void CMasqueNumerique::sAjouterSymboleMonetaire(CTString* psMasque) {
    CTString s;
    _GetWinIntlParam(eLOCALE_POSITION_SYMBOLE, &s);
    static const wchar_t* const s_tabFormat[] = {L"$%s", L"%s$", L"$ %s", L"%s $"};
    const int n = nEntier(s);
    const wchar_t* pszFormat = (n >= 0 && n <= 3) ? s_tabFormat[n] : s_tabFormat[3];
    psMasque->Set(sRemplace(pszFormat, psMasque->pszGet()).c_str());
}

namespace {

// Zero decimals add nothing, a positive count adds "," and that many nines (at most 50), and a
// negative count adds a bare ",". So 2 ends in "999,99" and -1 ends in "999,".
std::wstring sBaseFormat(int nDecimales) {
    std::wstring s = s_pszBaseFormat;
    if (nDecimales > 0) {
        s += L',';
        s.append(static_cast<size_t>(nDecimales > NB_DECIMALE_MAX ? NB_DECIMALE_MAX : nDecimales), L'9');
    } else if (nDecimales < 0) {
        s += L',';
    }
    return s;
}

}  // namespace

// Only the decimal count and the negative order shape the mask; the separators in the record are
// not written into it. Orders 3 and 4 give the same trailing sign, and any value not listed gives
// a leading "+".
void CMasqueNumerique::FormatNumeriqueVersMasqueKV(const STFormatNombre* pst, CTString* psSortie) {
    const std::wstring sBase = sBaseFormat(pst->nNbDecimale);
    const wchar_t* pszFormat;
    switch (pst->nOrdreNegatif) {
        case 0:
            pszFormat = L"(%s)";
            break;
        case 2:
            pszFormat = L"+ %s";
            break;
        case 3:
        case 4:
            pszFormat = L"%s +";
            break;
        default:
            pszFormat = L"+%s";
            break;
    }
    psSortie->Set(sRemplace(pszFormat, sBase).c_str());
}

// Builds the positive and negative forms around the same digits, then merges them into one part
// when they differ only by sign, parentheses or spaces. A positive order outside 0, 1 and 3 gives
// "$ %s"; a negative order outside 0 to 15 gives "($ %s)".
void CMasqueNumerique::FormatMonetaireVersMasqueKV(const STFormatMonetaire* pst, CTString* psSortie) {
    const std::wstring sBase = sBaseFormat(pst->nNbDecimale);
    static const wchar_t* const s_tabPositif[] = {L"$%s", L"%s$", L"$ %s", L"%s $"};
    static const wchar_t* const s_tabNegatif[] = {
        L"($%s)", L"-$%s",  L"$-%s",  L"$%s-",  L"(%s$)",  L"-%s$",  L"%s-$",  L"%s$-",
        L"-%s $", L"-$ %s", L"%s $-", L"$ %s-", L"$ -%s", L"%s- $", L"($ %s)", L"(%s $)",
    };
    const int nPos = pst->nOrdrePositif;
    const std::wstring sPositif = sRemplace(nPos == 0 ? s_tabPositif[0] : nPos == 1 ? s_tabPositif[1]
                                            : nPos == 3                  ? s_tabPositif[3]
                                                                         : s_tabPositif[2],
                                            sBase);
    const int nNeg = pst->nOrdreNegatif;
    const std::wstring sNegatif = sRemplace(nNeg >= 0 && nNeg <= 15 ? s_tabNegatif[nNeg] : s_tabNegatif[14], sBase);
    // Compares the order of symbol and number alone. Positive 3 and negative 8 both reduce to
    // digits then "$", giving a single part "+... $". Positive 1 and negative 1 put the symbol on
    // opposite sides, so two parts separated by ";" are needed. The merged mask keeps the negative
    // form's spacing.
    if (bEgalSansCasse(sSansCaracteres(sNegatif, L"-() "), sSansCaracteres(sPositif, L" "))) {
        std::wstring s = sNegatif;
        // "-" becomes "+" because the single part now serves both signs. Parentheses are left in
        // place.
        for (wchar_t& c : s)
            if (c == L'-') c = L'+';
        psSortie->Set(s.c_str());
        return;
    }
    psSortie->Set((sPositif + L";" + sNegatif).c_str());
}

// ---- Language information ----

void CMasqueNumerique::vSetInfoLangueMasque(IInfoLangue* piInfoLangue, int nFlags, unsigned nCodePage) {
    CMasque::vSetInfoLangueMasque(piInfoLangue, nFlags, nCodePage);
    // Without language information, the rest of the method leaves separators, currency text and
    // masks as they are.
    if (piInfoLangue == nullptr) return;
    // Bit 0 of nFlags asks for the currency symbol in system masks and leaves the mask's currency
    // text to the caller; bit 1 asks for currency separators only. A "$" in the display mask also
    // selects the currency record, even with no flag.
    const bool bSymbole = (nFlags & 1) != 0;
    const bool bModeMonetaire = bSymbole || std::wcschr(m_sMasque.pszGet(), L'$') != nullptr;
    const bool bSeparateursMonetaires = (nFlags & 2) != 0 || bModeMonetaire;
    wchar_t cMillier, cDecimal;
    if (bSeparateursMonetaires) {
        const STInfoLangueMonetaire* pst = piInfoLangue->pstGetInfoMonetaire();
        // No record, or one that refers to the system format, falls back to the shared separators.
        if (pst == nullptr || pst->bFormatSysteme) {
            cMillier = ms_cSeparateurMillier;
            cDecimal = ms_cSeparateurDecimal;
            if (!bSymbole) {
                CTString s;
                _GetWinIntlParam(eLOCALE_SYMBOLE_MONETAIRE, ms_pszDevise, &s);
                m_sDevise.Set(s.pszGet());
            }
        } else {
            cMillier = cPremier(pst->stFormat.pszSepMillier);
            cDecimal = cPremier(pst->stFormat.pszSepDecimal);
            if (!bSymbole) m_sDevise.Set(pst->stFormat.pszSymbole);
        }
    } else {
        const STInfoLangueNombre* pst = piInfoLangue->pstGetInfoNombre();
        if (pst == nullptr || pst->bFormatSysteme) {
            cMillier = ms_cSeparateurMillier;
            cDecimal = ms_cSeparateurDecimal;
        } else {
            cMillier = cPremier(pst->stFormat.pszSepMillier);
            cDecimal = cPremier(pst->stFormat.pszSepDecimal);
            // A no-break space keeps the digit groups of a number on one line. Only a plain space
            // is changed; other group separators stay as the language gives them.
            if (cMillier == L' ' && pst->bEspaceInsecable) cMillier = 0x00A0;
        }
    }
    // A setting forced by the application wins over the language here too, so the stored member
    // and the effective getter agree.
    if ((m_stOptions.nOptions & OPTION_SEPARATEURS_FIXES) == 0) {
        m_cSepMillierAff = ms_tabParametreIntForce[ePARAMETREINT_SEP_MILLIER] ? ms_cSeparateurMillier : cMillier;
        m_cSepDecimalAff = ms_tabParametreIntForce[ePARAMETREINT_SEP_DECIMAL] ? ms_cSeparateurDecimal : cDecimal;
    }
    // Done after the currency branch, so that the forced symbol replaces whatever the language or
    // the system just supplied.
    if (ms_tabParametreIntForce[ePARAMETREINT_DEVISE]) m_sDevise.Set(ms_pszDevise);
    // Only system masks are rebuilt, since their text depends on the regional formats. The system
    // option, not the mask text, decides this: the original name has already been replaced by the
    // built mask.
    if ((m_stOptions.nOptions & OPTION_SYSTEME) != 0)
        _ConstruitMasqueSysteme(m_stOptions.nNbChiffreSysteme,
                                bSymbole || (m_stOptions.nOptions & OPTION_SYSTEME_SYMBOLE) != 0,
                                bSeparateursMonetaires, &m_sMasque);
    if (m_sMasqueSaisie.nTaille() > 0 && (m_stOptionsSaisie.nOptions & OPTION_SYSTEME) != 0)
        _ConstruitMasqueSysteme(m_stOptions.nNbChiffreSysteme,
                                bSymbole || (m_stOptionsSaisie.nOptions & OPTION_SYSTEME_SYMBOLE) != 0,
                                bSeparateursMonetaires, &m_sMasqueSaisie);
    // A zero group separator becomes a space. This check applies whatever the options, so it also
    // covers a mask with fixed separators.
    if (m_cSepMillierAff == 0) m_cSepMillierAff = L' ';
    // A language that gives no decimal separator keeps the one in use: a
    // zero character would cut every text the mask shows.
    if (m_cSepDecimalAff == 0) m_cSepDecimalAff = ms_cSeparateurDecimal != 0 ? ms_cSeparateurDecimal : L',';
}

// ---- Values prepared for the masks ----

void CMasqueNumerique::NumeriqueVersChaineArrondi(const CAny& clValeur, CAny* pclSortie, int nDecimales,
                                                  PFN_TEXTEERREUR pfnTexteErreur) {
    // The bounded count, 0 to 50, serves the real and currency cases. The FmtNum case applies only
    // the upper bound and passes a negative count through.
    const int nDec = nDecimales < 0 ? 0 : (nDecimales > NB_DECIMALE_MAX ? NB_DECIMALE_MAX : nDecimales);
    std::wstring sResultat;
    bool bNumerique = false;
    switch (clValeur.nGetTypeCode()) {
        case ANYTYPE_KLR4:
        case ANYTYPE_KLDECIMAL: {
            CXYString<wchar_t> sTexte;
            clValeur.__nFillString(sTexte, nullptr);
            const size_t nLongueur = static_cast<size_t>(sTexte.nGetLength());
            // FmtNum rewrites its text in place, so the buffer is given room for its longest
            // result as well as for the source. Filling it with zeros also terminates the copied
            // text.
            std::vector<wchar_t> buf(std::max<size_t>(FMTNUM_LONGUEUR_MAX + 1, nLongueur + 1), 0);
            std::wmemcpy(buf.data(), sTexte.pszGet(), nLongueur);
            FmtNum(buf.data(), -1, nDecimales > NB_DECIMALE_MAX ? NB_DECIMALE_MAX : nDecimales, -1, 0, 1, 1);
            sResultat = buf.data();
            bNumerique = true;
            break;
        }
        case ANYTYPE_KLR8: {
            double d = 0;
            // A null real is formatted as 0, whereas a null currency value gives an empty string.
            if (!clValeur.bIsNull()) clValeur.nGetREAL(&d);
            // NaN and infinities have no decimal text, so the caller's overflow text is used, or
            // an empty text when there is no function or it returns null. bNumerique stays false,
            // so the trimming of zeros below cannot alter that text.
            if (std::isnan(d) || std::isinf(d)) {
                const wchar_t* psz = pfnTexteErreur != nullptr ? pfnTexteErreur(eCHAINEERREUR_DEPASSEMENT) : nullptr;
                sResultat = psz != nullptr ? psz : L"";
                break;
            }
            // The largest double has 309 integer digits: sign, digits,
            // point and at most 50 decimals fit.
            wchar_t szFormat[16];
            // Writes the precision into the format itself: 2 decimals give "%1.2f".
            std::swprintf(szFormat, 16, L"%%1.%df", nDec);
            wchar_t sz[1 + 309 + 1 + NB_DECIMALE_MAX + 1 + 8];
            {
                CLocaleCPourNombre locC;  // a stored value: '.' whatever the process locale
                std::swprintf(sz, sizeof(sz) / sizeof(sz[0]), szFormat, d);
            }
            sResultat = sz;
            bNumerique = true;
            break;
        }
        case ANYTYPE_KLCY: {
            CMoney stValeur{};
            // A null or unreadable amount leaves through its own exit, with the output explicitly
            // typed as a string.
            if (clValeur.bIsNull() || clValeur.nFillBuffer(&stValeur) != 0) {
                pclSortie->__SetType(ANYTYPE_KLDSTRW);
                pclSortie->SetValueFromUNICODE(L"");
                return;
            }
            // Rounds the local copy before conversion, so clValeur keeps its full precision.
            pstArrMonetaire(&stValeur, nDec);
            wchar_t sz[MONETAIRE_TAILLE_CHAINE];
            pszMonetaireVersChaineC(sz, &stValeur);
            sResultat = sz;
            bNumerique = true;
            break;
        }
        default:
            break;
    }
    if (bNumerique) SupprimeZerosFinaux(&sResultat);
    pclSortie->SetPSTRX(sResultat.c_str());
}

// Moves the point two places to the right in the text itself, so no digit is lost to floating
// point: "12.345" becomes "1234.5" and "1.5" becomes "150". Null and empty texts give "0".
void CMasqueNumerique::_MultipleStrPar100(const wchar_t* pszTexte, CTString* psSortie) {
    if (pszTexte == nullptr) pszTexte = L"";
    if (std::wcscmp(pszTexte, L"0") == 0) {
        psSortie->Set(L"0");
        return;
    }
    // The sign is set aside so that the tests and counts below see digits only; it is put back at
    // the end.
    std::wstring sSigne;
    if (*pszTexte == L'-') {
        sSigne = L"-";
        ++pszTexte;
    }
    std::wstring s = pszTexte;
    const size_t nPoint = s.find(L'.');
    std::wstring r;
    if (nPoint == std::wstring::npos) {
        r = s + L"00";
    } else {
        std::wstring sEntier = s.substr(0, nPoint);
        const std::wstring sDecimales = s.substr(nPoint + 1);
        // A lone zero before the point would otherwise lead the result: "0.25" must give "25", not
        // "025".
        if (sEntier == L"0") sEntier.clear();
        r = sEntier;
        if (sDecimales.empty()) {
            r += L"00";
        } else if (sDecimales.size() == 1) {
            r += sDecimales + L"0";
        } else {
            r += sDecimales.substr(0, 2);
            if (sDecimales.size() > 2) r += L"." + sDecimales.substr(2);
        }
    }
    // Removes leading zeros but keeps one just before a point: "0.05" passes through "05" to "5",
    // and "0.005" through "00.5" to "0.5".
    size_t n = 0;
    while (n < r.size() && r[n] == L'0' && !(n + 1 < r.size() && r[n + 1] == L'.')) ++n;
    r.erase(0, n);
    if (r.empty()) r = L"0";
    psSortie->Set((sSigne + r).c_str());
}

// Moves the point two places to the left in the text, the inverse of _MultipleStrPar100: "1234"
// becomes "12.34" and "1234.5" becomes "12.345".
void CMasqueNumerique::_DiviseStrPar100(const wchar_t* pszTexte, CTString* psSortie) {
    if (pszTexte == nullptr) pszTexte = L"";
    if (std::wcscmp(pszTexte, L"0") == 0) {
        psSortie->Set(L"0");
        return;
    }
    std::wstring sSigne;
    if (*pszTexte == L'-') {
        sSigne = L"-";
        ++pszTexte;
    }
    std::wstring s = pszTexte;
    const size_t nPoint = s.find(L'.');
    std::wstring sEntier = nPoint == std::wstring::npos ? s : s.substr(0, nPoint);
    const std::wstring sDecimales = nPoint == std::wstring::npos ? L"" : s.substr(nPoint + 1);
    // The zero of "0.5" is not a significant digit; left in, it would count as one of the two
    // digits moved behind the point.
    if (!sEntier.empty() && sEntier[0] == L'0') sEntier.erase(0, 1);
    std::wstring r;
    if (sEntier.size() >= 2) {
        r = sEntier.substr(0, sEntier.size() - 2) + L"." + sEntier.substr(sEntier.size() - 2) + sDecimales;
    } else {
        // Fewer than two integer digits are padded with zeros to fill both places: "5" gives
        // "0.05", and "0.5", whose integer part is now empty, gives "0.005".
        r = L"0." + std::wstring(2 - sEntier.size(), L'0') + sEntier + sDecimales;
    }
    while (!r.empty() && r.back() == L'0') r.pop_back();
    // At this stage the text always contained a point, so trimming final zeros cannot reach the
    // integer digits: "10000" goes through "100.00" and "100." to "100".
    if (!r.empty() && r.back() == L'.') r.pop_back();
    // Reached when only zeros and the point were left, as for "000".
    if (r.empty()) r = L"0";
    psSortie->Set((sSigne + r).c_str());
}
