/*
 * Turns a number held as plain decimal text ('-' in front, '.' as decimal point) into the text a
 * mask describes, and typed text back into that plain form. A mask may have several parts, for
 * positive, negative, zero and null values: _pszGetMasqueForVal picks the part from the value,
 * MetAuFormat deals with the special cases, and _MetAuFormatPartie walks the part character by
 * character. DeformateNum is the way back, while vbAccepteSaisie and bMatchFormat check what is
 * typed. Nearly all methods depend on whether the input mask or the display mask is in effect,
 * which pszGetMasqueNumSelonSaisie decides.
 */
#include "base/masks/MasqueNumerique.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IInfoLangue.h"
#include "base/format/NombresEnC.h"
#include "base/format/ztaStrtod.h"
#include "base/masks/detail/OutilsMasque.h"
#include "base/masks/detail/PartieNumerique.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"

CMasqueNumerique::PFN_AVERTISSEMENT CMasqueNumerique::ms_pfnAvertissement = nullptr;

// The object is created with new and not kept here, so the caller holds the only pointer to it.
CMasqueNumerique* CMasque::pclGetNewMasqueNumerique(const wchar_t* pszMasque,
                                                    const wchar_t* (*pfnTexteErreur)(eCHAINEERREUR)) {
    return new CMasqueNumerique(pszMasque, pfnTexteErreur);
}

using namespace masquenum;
using masque_detail::bEgalAsciiI;

namespace {

const wchar_t* const s_pszTailleDisque = L"DiskSize";
// What "DiskSize" accepts while the user types.
const wchar_t* const s_pszSaisieTailleDisque = L"999 999 999 999 999 999 999";

// The test is on the text, not on the number: an empty text counts as zero, but "0.00" and "-0" do
// not.
bool bEstZero(const wchar_t* psz) {
    return psz[0] == 0 || std::wcscmp(psz, L"0") == 0 || std::wcscmp(psz, L"0.") == 0;
}

}  // namespace

CMasqueNumerique::CMasqueNumerique(const wchar_t* pszMasque, PFN_TEXTEERREUR pfnTexteErreur)
    : m_pfnTexteErreur(pfnTexteErreur) {
    // Comes before the class-wide separators and currency are copied into this object's own
    // fields.
    _InitGlobales();
    m_cSepMillierAff = ms_cSeparateurMillier;
    m_cSepDecimalAff = ms_cSeparateurDecimal;
    m_sDevise.Set(ms_pszDevise);
    _InitMasqueEffectif(pszMasque, &m_sMasque, m_stOptions);
}

// Never null, even without a text function, so that callers can compare and copy the result
// without a test.
const wchar_t* CMasqueNumerique::_pszTexteErreur(eCHAINEERREUR e) const {
    const wchar_t* psz = m_pfnTexteErreur != nullptr ? m_pfnTexteErreur(e) : nullptr;
    return psz != nullptr ? psz : L"";
}

// A point groups digits only while it is not the decimal sign of the mask; otherwise "9.99" would
// lose its decimals.
bool CMasqueNumerique::_bEstCaractereGroupe(wchar_t c) const {
    return c == m_cGroupeMasque || (c == L'.' && m_cDecimalMasque != L'.');
}

// An empty input mask means there is none, and the display mask then serves for typing as well.
const wchar_t* CMasqueNumerique::pszGetMasqueNumSelonSaisie(bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    if (bSaisie && m_sMasqueSaisie.nTaille() > 0) return m_sMasqueSaisie.pszGet();
    return m_sMasque.pszGet();
}

// ---- Parts ----

const wchar_t* CMasqueNumerique::_pszGetPartieMasque(CTString* psSortie, int nPartie, bool bSaisie,
                                                     uint32_t* pdwCouleur) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    if (pdwCouleur != nullptr) *pdwCouleur = COULEUR_AUCUNE;
    const std::wstring sMasque = pszGetMasqueNumSelonSaisie(bSaisie);
    std::vector<std::wstring> tabParties = DecoupeParties(sMasque);
    std::wstring sPartie;
    // A mask of one part serves positive, negative and zero values alike; only null, index 3, has
    // no part to fall back on and gives the error text.
    if (tabParties.size() <= 1) {
        if (nPartie == 3) {
            psSortie->Set(_pszTexteErreur(eCHAINEERREUR_NULL));
            return psSortie->pszGet();
        }
        sPartie = sMasque;
    } else if (nPartie < static_cast<int>(tabParties.size())) {
        sPartie = tabParties[static_cast<size_t>(nPartie)];
    } else if (nPartie == 1 || nPartie == 2) {
        // A missing negative or zero part is replaced by the first one: with two parts, zero is
        // shown like a positive value.
        sPartie = tabParties[0];
    } else if (nPartie == 3) {
        psSortie->Set(_pszTexteErreur(eCHAINEERREUR_NULL));
        return psSortie->pszGet();
    }
    // The colour is extracted from the part in place, so this has to come before the part is
    // copied out. The null texts returned above carry no colour.
    const uint32_t dwCouleur = dwExtraitCouleur(&sPartie);
    if (pdwCouleur != nullptr) *pdwCouleur = dwCouleur;
    psSortie->Set(sPartie.c_str());
    return psSortie->pszGet();
}

const wchar_t* CMasqueNumerique::_pszGetMasqueForVal(const wchar_t* pszValeur, CTString* psSortie, bool bSaisie,
                                                     uint32_t* pdwCouleur) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    int nPartie = 0;
    // The sign is tested before zero, so "-0" takes the negative part.
    if (pszValeur[0] == L'-') {
        nPartie = 1;
    } else if (bEstZero(pszValeur)) {
        nPartie = 2;
    }
    return _pszGetPartieMasque(psSortie, nPartie, bSaisie, pdwCouleur);
}

bool CMasqueNumerique::_bMasqueMultiparties(bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    return DecoupeParties(pszGetMasqueNumSelonSaisie(bSaisie)).size() > 1;
}

// The zero part is the third one, so only a mask of three parts or more has its own text for zero.
bool CMasqueNumerique::_bMasqueSpecialPourZero(bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    return DecoupeParties(pszGetMasqueNumSelonSaisie(bSaisie)).size() > 2;
}

bool CMasqueNumerique::_bMasqueNegatifAvecParenthese(bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    CTString s;
    _pszGetPartieMasque(&s, 1, bSaisie, nullptr);
    return bParentheseAutourChiffre(s.pszGet());
}

bool CMasqueNumerique::bEstMasquePourcentage(bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    return bPartiePourcentage(pszGetMasqueNumSelonSaisie(bSaisie));
}

bool CMasqueNumerique::bEstMasqueTailleDisque(bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    return std::wcscmp(pszGetMasqueNumSelonSaisie(bSaisie), s_pszTailleDisque) == 0;
}

// Looks at the negative part of the mask used for typing: a '-', a '+' or parentheses around the
// digits let the user enter a negative value. A mask without these refuses '-' in vbAccepteSaisie
// and bMatchFormat.
bool CMasqueNumerique::bNegatifAccepte() const {
    CTString s;
    _pszGetPartieMasque(&s, 1, true, nullptr);
    return std::wcschr(s.pszGet(), L'-') != nullptr || std::wcschr(s.pszGet(), L'+') != nullptr ||
           bParentheseAutourChiffre(s.pszGet());
}

// ---- Mask operations ----

bool CMasqueNumerique::bEstVide() const { return m_sMasque.nTaille() == 0; }

void CMasqueNumerique::Formate(const wchar_t* pszValeur, CTString* psSortie, CObjetAPCode* pclAppelant) const {
    if (pszValeur == nullptr) pszValeur = L"";
    // The plain form has no '+', and only the '-' in front is looked at when the part is chosen.
    if (pszValeur[0] == L'+') ++pszValeur;
    MetAuFormat(pszValeur, psSortie, false, pclAppelant);
}

void CMasqueNumerique::FormateEnSaisie(const wchar_t* pszValeur, CTString* psSortie) {
    MetAuFormat(pszValeur != nullptr ? pszValeur : L"", psSortie, true, nullptr);
}

void CMasqueNumerique::ReFormateLaSaisie(const wchar_t* pszTexte, CTString* psSortie) { psSortie->Set(pszTexte); }

bool CMasqueNumerique::bEstValideEnSaisie(const wchar_t* pszTexte) { return bMatchFormat(pszTexte); }

void CMasqueNumerique::vSetMasquePourSaisieEtAff(const wchar_t* pszMasqueSaisie, const wchar_t* pszMasqueAffichage) {
    _InitMasqueEffectif(pszMasqueAffichage, &m_sMasque, m_stOptions);
    _InitMasqueEffectif(pszMasqueSaisie, &m_sMasqueSaisie, m_stOptionsSaisie);
}

// ---- Formatting ----

void CMasqueNumerique::MetAuFormat(const wchar_t* pszValeur, CTString* psSortie, bool bSaisie,
                                   CObjetAPCode* pclAppelant) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    // The overflow text may come back as a value; it is shown as it stands, since reading it as a
    // number would lose it.
    if (std::wcscmp(pszValeur, _pszTexteErreur(eCHAINEERREUR_DEPASSEMENT)) == 0) {
        psSortie->Set(pszValeur);
        return;
    }
    CTString sPartie;
    _pszGetMasqueForVal(pszValeur, &sPartie, bSaisie, nullptr);
    // Without a mask the value goes through unchanged, with its '.' as decimal point.
    if (sPartie.nTaille() == 0) {
        psSortie->Set(pszValeur);
        return;
    }
    // A part made for zero is a text, not a pattern to fill: its 9s and 0s are copied as they
    // stand, and only the currency and the decimal sign are replaced. "0.00" shows as "0,00" when
    // the comma is the separator shown. While typing, a plain "0" is given so that the user can
    // edit it.
    if (bEstZero(pszValeur) && _bMasqueSpecialPourZero(bSaisie)) {
        if (bSaisie) {
            psSortie->Set(L"0");
            return;
        }
        psSortie->Vide();
        for (const wchar_t* p = sPartie.pszGet(); *p != 0; ++p) {
            if (*p == L'$' && p[1] == L'$') {
                psSortie->Add(L"$$");
                ++p;
            } else if (*p == L'$') {
                psSortie->Add(pszGetNomDeviseEffectif());
            } else if (*p == m_cDecimalMasque) {
                psSortie->Add(cGetSepDecimalAffEffectif());
            } else {
                psSortie->Add(*p);
            }
        }
        return;
    }
    if (std::wcscmp(sPartie.pszGet(), s_pszTailleDisque) == 0) {
        MetAuFormatTailleDisque(zta::wcstod(pszValeur, nullptr), psSortie, 0);
        return;
    }
    // From here on the sign travels only as bNegatif; the digits are handled as a magnitude.
    const bool bNegatif = pszValeur[0] == L'-';
    const wchar_t* pszAbs = bNegatif ? pszValeur + 1 : pszValeur;
    CTString sValeur;
    // The stored value is the fraction and the shown one the percentage: "0.5" becomes 50.
    // DeformateNum does the reverse division.
    if (bPartiePourcentage(sPartie.pszGet())) {
        _MultipleStrPar100(pszAbs, &sValeur);
    } else {
        sValeur.Set(pszAbs);
    }
    if (sValeur.nTaille() == 0) sValeur.Set(L"0");
    _MetAuFormatPartie(sValeur.pszGet(), sPartie.pszGet(), psSortie, bSaisie, bNegatif, pclAppelant);
}

// Fills one part with the digits of a value without sign. Integer digits are set flush right: the
// positions in excess come first and stay blank or show "0". Decimals are set from the left, and
// those beyond the last position are dropped without rounding. In input mode only digits, the
// decimal separator and a leading '-' are written.
void CMasqueNumerique::_MetAuFormatPartie(const wchar_t* pszValeur, const wchar_t* pszPartie, CTString* psSortie,
                                          bool bSaisie, bool bNegatif, CObjetAPCode* pclAppelant) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    // The value's integer digits and decimals.
    std::wstring sEntier, sDecimales;
    {
        const wchar_t* p = pszValeur;
        for (; *p != 0 && *p != L'.'; ++p)
            if (*p >= L'0' && *p <= L'9') sEntier += *p;
        if (*p == L'.')
            for (++p; *p != 0; ++p)
                if (*p >= L'0' && *p <= L'9') sDecimales += *p;
    }
    const STAnalysePartie stPartie = AnalysePartie(pszPartie, m_cDecimalMasque);
    // A lone "0" before the point is no digit when the part has no integer
    // position (",99" shows 0.5 as ",50").
    if (stPartie.nEntiers == 0 && sEntier == L"0") sEntier.clear();
    // Integer positions left over on the left: the part "9 999" with the value 12 has 4 - 2 = 2. A
    // negative result means the value does not fit.
    const int nLibres = stPartie.nEntiers - static_cast<int>(sEntier.size());
    if (nLibres < 0) {
        const wchar_t* pszErreur = _pszTexteErreur(eCHAINEERREUR_DEPASSEMENT);
        // The usual overflow text of five '+' would be wider than a small field, so a part of up
        // to four integer positions gets one '+' for each: "999" shows "+++".
        if (bEgalAsciiI(pszErreur, L"+++++") && stPartie.nEntiers <= 4) {
            psSortie->Vide();
            for (int i = 0; i < stPartie.nEntiers; ++i) psSortie->Add(L'+');
        } else {
            psSortie->Set(pszErreur);
        }
        if (pclAppelant != nullptr && ms_pfnAvertissement != nullptr)
            ms_pfnAvertissement(pclAppelant, ID_AVERTISSEMENT_DEPASSEMENT, pszValeur, pszPartie, psSortie->pszGet());
        return;
    }

    const bool bMultiparties = _bMasqueMultiparties(bSaisie);
    const bool bParentheses = bNegatif && _bMasqueNegatifAvecParenthese(bSaisie);
    std::wstring s;
    int nLibresRestant = nLibres;
    size_t nIndiceEntier = 0, nIndiceDecimale = 0;
    bool bDansDecimales = false;
    bool bSeparateurOmis = false;
    bool bChiffreVu = false;    // a digit position was passed
    bool bChiffreMontre = false;  // a digit was shown
    bool bSigneMontre = false;
    for (const wchar_t* p = pszPartie; *p != 0; ++p) {
        const wchar_t c = *p;
        if (c == L'9' || c == L'0') {
            bChiffreVu = true;
            if (!bDansDecimales) {
                if (nLibresRestant > 0) {
                    --nLibresRestant;
                    // Among the integers '0' forces a leading zero and '9' leaves the position
                    // blank: 7 gives "007" through "000" and "7" through "999". Input mode adds no
                    // leading zeros.
                    if (c == L'0' && !bSaisie) {
                        s += L'0';
                        bChiffreMontre = true;
                    }
                } else if (nIndiceEntier < sEntier.size()) {
                    s += sEntier[nIndiceEntier++];
                    bChiffreMontre = true;
                }
            } else if (nIndiceDecimale < sDecimales.size()) {
                s += sDecimales[nIndiceDecimale++];
                bChiffreMontre = true;
            } else if (c == L'9' && !bSeparateurOmis) {
                s += L'0';
            }
        } else if (c == m_cDecimalMasque && !bDansDecimales) {
            bDansDecimales = true;
            // A value without decimals drops the separator when the first decimal position is
            // optional, so "9.00" shows 1 as "1" and not as "1.". The flag then also keeps later
            // 9s from adding zeros with no separator before them.
            if (p[1] == L'0' && sDecimales.empty()) {
                bSeparateurOmis = true;
            } else {
                s += cGetSepDecimalAffEffectif();
            }
        } else if (_bEstCaractereGroupe(c) && bChiffreVu) {
            // A separator is written only once a digit stands before it: 1234 through "9 999 999"
            // skips the first one and gives "1 234". Typed text has no separators at all, as
            // bMatchFormat would refuse them.
            if (bSaisie || !bChiffreMontre) continue;
            bool bFinSigne = true;
            bool bNeufSuit = false;
            // The same character may separate thousands or stand before what follows the number,
            // so the rest of the part is looked at. If a 9 still follows, it is a thousands
            // separator; if not, a plain space, as in "999 EUR". If only signs, spaces or a
            // closing parenthesis follow, it belongs to the sign and is left out for a positive
            // value.
            for (const wchar_t* q = p + 1; *q != 0; ++q) {
                if (*q != L'-' && *q != L' ' && *q != L')' && *q != L'+') bFinSigne = false;
                if (*q == L'9') bNeufSuit = true;
            }
            if (bFinSigne && !bNegatif) continue;
            s += bNeufSuit ? cGetSepMillierAffEffectif() : L' ';
        } else if (c == L'+') {
            if (bSaisie) continue;
            // In a mask of several parts the part itself tells the sign, so '+' is literal. In a
            // mask of one part it marks the place of the sign: '-' for a negative value, nothing
            // for a positive one.
            if (bMultiparties) {
                s += L'+';
            } else if (bNegatif) {
                s += L'-';
                bSigneMontre = true;
            }
        } else if (c == L'-') {
            // A doubled "--" is a literal dash and does not count as the sign, so a negative value
            // still gets its own '-'.
            if (p[1] == L'-') {
                ++p;
                if (!bSaisie) s += L'-';
            } else if (bNegatif && !bSaisie) {
                s += L'-';
                bSigneMontre = true;
            }
        } else if ((c == L'(' || c == L')') && bParenthesePartie(pszPartie)) {
            if (bParentheses && !bSaisie) {
                s += c;
                bSigneMontre = true;
            }
        } else if (c == L'$') {
            // One '$' is the place of the currency name, two stand for a literal '$'.
            const bool bDouble = p[1] == L'$';
            if (bDouble) ++p;
            if (bSaisie) continue;
            if (bDouble) {
                s += L'$';
            } else {
                s += pszGetNomDeviseEffectif();
            }
        } else if (c == L'%') {
            if (p[1] == L'%') ++p;
            if (!bSaisie) s += L'%';
        } else if (c == L'\\' && p[1] == L'%') {
            // The backslash is consumed, and the percent sign is written as a literal.
            ++p;
            if (!bSaisie) s += L'%';
        } else if (!bSaisie) {
            s += c;
        }
    }
    // A negative value must never look positive: when the part had no place for the sign, '-' goes
    // in front. In input mode no branch above writes the sign, so this is where it comes from.
    if (bNegatif && !bSigneMontre) s.insert(s.begin(), L'-');
    psSortie->Set(s.c_str());
}

// ---- Reading typed text ----

void CMasqueNumerique::DeformateNum(const wchar_t* pszTexte, CTString* psSortie, bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    if (pszTexte == nullptr) pszTexte = L"";
    const wchar_t cDecimal = cGetSepDecimalAffEffectif();
    // A '-' counts wherever it stands, since the mask may put it after the digits. Parentheses
    // count only when the mask uses them for negative values, because elsewhere they are literals.
    bool bNegatif = std::wcschr(pszTexte, L'-') != nullptr;
    if (!bNegatif && std::wcschr(pszTexte, L'(') != nullptr && std::wcschr(pszTexte, L')') != nullptr &&
        _bMasqueNegatifAvecParenthese(bSaisie))
        bNegatif = true;
    std::wstring s;
    if (bNegatif) s += L'-';
    // Only the first decimal separator becomes the point: a pasted text may
    // hold more, and the result must stay a plain decimal string.
    bool bPoint = false;
    for (const wchar_t* p = pszTexte; *p != 0; ++p) {
        if (*p >= L'0' && *p <= L'9') {
            s += *p;
        } else if (*p == cDecimal && !bPoint) {
            s += L'.';
            bPoint = true;
        }
    }
    if (bEstMasquePourcentage(bSaisie)) {
        _DiviseStrPar100(s.c_str(), psSortie);
    } else {
        psSortie->Set(s.c_str());
    }
}

// Checks a text in input form: an optional '-', digits and one decimal separator, with no more
// digits on either side than the mask has positions. Fewer digits are fine, so a text still being
// typed passes, and so does an empty one.
bool CMasqueNumerique::bMatchFormat(const wchar_t* pszTexte) const {
    if (pszTexte == nullptr) pszTexte = L"";
    const wchar_t* pszMasque = pszGetMasqueNumSelonSaisie(true);
    if (pszMasque[0] == 0) return true;
    if (bEstZero(pszTexte) && _bMasqueSpecialPourZero(true)) return true;
    const wchar_t* p = pszTexte;
    if (*p == L'-') {
        if (!bNegatifAccepte()) return false;
        ++p;
    }
    const wchar_t cDecimal = cGetSepDecimalAffEffectif();
    int nEntiers = 0, nDecimales = 0;
    bool bDecimal = false;
    for (; *p != 0; ++p) {
        if (*p >= L'0' && *p <= L'9') {
            if (bDecimal) {
                ++nDecimales;
            } else {
                ++nEntiers;
            }
        } else if ((*p == L'.' || *p == cDecimal) && !bDecimal) {
            bDecimal = true;
        } else {
            return false;
        }
    }
    STAnalysePartie stPartie;
    // The mask "DiskSize" is a name without digit positions, so counting its own would refuse
    // every digit; the replacement allows 21 integer digits.
    if (bEstMasqueTailleDisque(true)) {
        stPartie = AnalysePartie(s_pszSaisieTailleDisque, m_cDecimalMasque);
    } else {
        CTString sPartie;
        _pszGetPartieMasque(&sPartie, 0, true, nullptr);
        stPartie = AnalysePartie(sPartie.pszGet(), m_cDecimalMasque);
    }
    return nEntiers <= stPartie.nEntiers && nDecimales <= stPartie.nDecimales;
}

// Tells whether the field is full: the caret has to be at the end and the last kind of digit
// complete. Through "999,99" the text "12,34" is full, but "123" is not, because decimals may
// still follow.
bool CMasqueNumerique::bFinDeSaisie(const wchar_t* pszTexte, int nCurseur) const {
    if (pszTexte == nullptr) pszTexte = L"";
    if (nCurseur < static_cast<int>(std::wcslen(pszTexte))) return false;
    CTString sPartie;
    _pszGetPartieMasque(&sPartie, 0, true, nullptr);
    const STAnalysePartie stPartie = AnalysePartie(sPartie.pszGet(), m_cDecimalMasque);
    const wchar_t cDecimal = cGetSepDecimalAffEffectif();
    int nEntiers = 0, nDecimales = 0;
    bool bDecimal = false;
    for (const wchar_t* p = pszTexte; *p != 0; ++p) {
        if (*p == cDecimal) {
            bDecimal = true;
        } else if (*p >= L'0' && *p <= L'9') {
            if (bDecimal) {
                ++nDecimales;
            } else {
                ++nEntiers;
            }
        }
    }
    if (stPartie.nDecimales > 0) return nDecimales >= stPartie.nDecimales;
    return nEntiers >= stPartie.nEntiers;
}

bool CMasqueNumerique::vbAccepteSaisie(int* pnCaractere, unsigned* pnDebutSel, unsigned* pnFinSel, CTString* psTexte,
                                       int* pbGere, CObjetAPCode*) {
    if (pbGere != nullptr) *pbGere = 0;
    const int c = *pnCaractere;
    if (c >= L'0' && c <= L'9') return true;
    // The tab has to be refused before the next test, which lets the other control characters
    // through.
    if (c == L'\t') return false;
    if (c >= 1 && c <= 31) return true;
    // The sign goes only at the very start. If the text already begins with '-', the selection
    // must cover it, so that the new one replaces it and does not double it.
    if (c == L'-') {
        if (*pnDebutSel != 0 || !bNegatifAccepte()) return false;
        const wchar_t* pszTexte = psTexte != nullptr ? psTexte->pszGet() : L"";
        return pszTexte[0] != L'-' || *pnFinSel >= 1;
    }
    const wchar_t cDecimal = cGetSepDecimalAffEffectif();
    if (c == static_cast<int>(cDecimal)) return true;
    // The point is taken as the decimal key whatever the separator shown, and the caller gets the
    // separator back through pnCaractere.
    if (c == L'.') {
        *pnCaractere = static_cast<int>(cDecimal);
        return true;
    }
    return false;
}

bool CMasqueNumerique::vbReformatePourColler(const wchar_t* pszColle, CTString* psSortie, CTString& sTexteCourant,
                                             int nCurseur) {
    m_nColler = 1;
    psSortie->Vide();
    if (pszColle == nullptr) return true;
    // Each pasted character goes through the same test as a typed one, so separators and letters
    // are dropped: with a comma as separator "1 234.5" becomes "1234,5".
    for (const wchar_t* p = pszColle; *p != 0; ++p) {
        int nCaractere = *p;
        unsigned nDebut = static_cast<unsigned>(nCurseur < 0 ? 0 : nCurseur);
        unsigned nFin = nDebut;
        // At the start of the field a one-character selection is simulated, so that a pasted '-'
        // is accepted although the current text already begins with one.
        if (nCaractere == L'-' && nDebut == 0) nFin = 1;
        int bGere = 0;
        if (vbAccepteSaisie(&nCaractere, &nDebut, &nFin, &sTexteCourant, &bGere, nullptr))
            psSortie->Add(static_cast<wchar_t>(nCaractere));
    }
    return true;
}

// ---- Disk sizes ----

void CMasqueNumerique::MetAuFormatTailleDisque(double dOctets, CTString* psSortie, int nUnite) const {
    if (nUnite < 0 || nUnite > 5) return;
    CTString sUnites;
    const STInfoLangueTailleDisque* pst =
        m_piInfoLangue != nullptr ? m_piInfoLangue->pstGetInfoTailleDisque() : nullptr;
    // The names of the language information are used only when it gives its own and they are not
    // empty; otherwise they come from the resources.
    if (pst != nullptr && !pst->bNomsIntegres && pst->pszUnites != nullptr && pst->pszUnites[0] != 0) {
        sUnites.Set(pst->pszUnites);
    } else {
        DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), ID_RES_UNITES_TAILLE_DISQUE, &sUnites, 0);
    }
    std::vector<std::wstring> tabNoms = DecoupeParties(sUnites.pszGet());
    // Six entries in any case, so a short list of names gives empty units and no access past the
    // end.
    tabNoms.resize(6);

    double d = dOctets;
    int nIndice = 0;  // 0 bytes ... 4 terabytes, 5 the unit beyond
    if (nUnite == 0) {
        // Divides until the number drops below 1024: 1536 becomes 1.5 with index 1. The absolute
        // value lets negative sizes scale too.
        while (nIndice < 4 && std::fabs(d) >= 1024) {
            d /= 1024;
            ++nIndice;
        }
        // The unit beyond terabytes is used only if it has a name; without one, large sizes stay
        // in terabytes.
        if (nIndice == 4 && !tabNoms[5].empty() && std::fabs(d) >= 1024) {
            d /= 1024;
            nIndice = 5;
        }
    } else {
        nIndice = nUnite - 1;
        // An imposed unit is one more than its index: unit 3 divides twice by 1024, also when the
        // result is below 1.
        for (int i = 0; i < nIndice; ++i) d /= 1024;
    }
    std::wstring sNom = tabNoms[static_cast<size_t>(nIndice)];
    if (nIndice == 0) {
        // A byte name ending in "(s)" is made singular or plural from the number: "byte(s)"
        // becomes "byte" for 1 and "bytes" from 2 on.
        if (sNom.size() >= 3 && sNom.compare(sNom.size() - 3, 3, L"(s)") == 0) {
            sNom.erase(sNom.size() - 3);
            if (std::fabs(d) >= 2) sNom += L's';
        }
        // Whole bytes, also beyond the range of a 32-bit integer.
        wchar_t sz[400];
        {
            CLocaleCPourNombre locC;
            std::swprintf(sz, 400, L"%.0f", std::trunc(d));
        }
        std::wcscat(sz, L" ");
        // The buffer holds the largest double, 309 digits; the name is cut to what room is left.
        std::wcsncat(sz, sNom.c_str(), 400 - std::wcslen(sz) - 1);
        psSortie->Set(sz);
        return;
    }
    wchar_t sz[400];
    {
        // '.' first, then the decimal separator shown.
        CLocaleCPourNombre locC;
        std::swprintf(sz, 400, L"%#.2f", d);
    }
    // Done after the C locale has made sure that the decimal sign is a '.'.
    for (wchar_t* p = sz; *p != 0; ++p)
        if (*p == L'.') *p = cGetSepDecimalAffEffectif();
    psSortie->Set(sz);
    psSortie->Add(L' ');
    psSortie->Add(sNom.c_str());
}

// ---- Questions of the holders ----

int CMasqueNumerique::nDecimalesMasque(bool bSaisie, bool bIllimiteAdmis) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    // The options have to come from the same mask that pszGetMasqueNumSelonSaisie chooses, so the
    // test is the same.
    const stMASQUE_OPTIONS& st = (bSaisie && m_sMasqueSaisie.nTaille() > 0) ? m_stOptionsSaisie : m_stOptions;
    // -1 means no limit and is answered only to callers that ask for it; the others get the count
    // of positions.
    if (bIllimiteAdmis && (st.nOptions & OPTION_DECIMALES_ILLIMITEES) != 0) return -1;
    CTString s;
    _pszGetPartieMasque(&s, 0, bSaisie, nullptr);
    return AnalysePartie(s.pszGet(), m_cDecimalMasque).nDecimales;
}

int CMasqueNumerique::nGetNbChiffreSignificatifMasque(bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    CTString s;
    _pszGetPartieMasque(&s, 0, bSaisie, nullptr);
    const STAnalysePartie st = AnalysePartie(s.pszGet(), m_cDecimalMasque);
    return st.nEntiers + st.nDecimales;
}

int CMasqueNumerique::nNbMaxCharEnSaisie() const {
    CTString s;
    _pszGetPartieMasque(&s, 0, true, nullptr);
    const int nEntiers = AnalysePartie(s.pszGet(), m_cDecimalMasque).nEntiers;
    const int nDecimales = nDecimalesMasque(false, false);
    // Room for the digits, the decimal separator if there are decimals, and the sign if negative
    // values are accepted: "+9 999,99" needs 4 + 2 + 1 + 1 = 8. Thousands separators are not
    // counted, as they are not typed.
    return nEntiers + nDecimales + (nDecimales > 0 ? 1 : 0) + (bNegatifAccepte() ? 1 : 0);
}

uint16_t CMasqueNumerique::wGetTypeFromMasque() const {
    // The disk size is decided first, since its mask has no digit positions to count. Next come
    // decimals, percentages and the two options, which answer 12; whole numbers answer 8 up to
    // nine integer positions and 9 beyond.
    if (bEstMasqueTailleDisque(false)) return 9;
    if ((m_stOptions.nOptions & (OPTION_DECIMALES_ILLIMITEES | OPTION_SYSTEME)) != 0 ||
        nDecimalesMasque(false, false) > 0 || bEstMasquePourcentage(false))
        return 12;
    CTString s;
    _pszGetPartieMasque(&s, 0, false, nullptr);
    return AnalysePartie(s.pszGet(), m_cDecimalMasque).nEntiers <= 9 ? 8 : 9;
}

uint32_t CMasqueNumerique::dwGetCouleurPourValeur(const wchar_t* pszValeur, bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    CTString s;
    uint32_t dw = COULEUR_AUCUNE;
    // A null pointer is treated as an empty text, which takes the zero part and not the null part.
    _pszGetMasqueForVal(pszValeur != nullptr ? pszValeur : L"", &s, bSaisie, &dw);
    return dw;
}

// Only a mask with a fourth part can give a colour here; otherwise it stays COULEUR_AUCUNE.
uint32_t CMasqueNumerique::dwGetCouleurPourPourNull() const {
    CTString s;
    uint32_t dw = COULEUR_AUCUNE;
    _pszGetPartieMasque(&s, 3, false, &dw);
    return dw;
}

const wchar_t* CMasqueNumerique::pszGetValeurPourNull(CTString* psSortie, bool bSaisie, uint32_t* pdwCouleur) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    return _pszGetPartieMasque(psSortie, 3, bSaisie, pdwCouleur);
}

// The text before the first digit position or decimal sign, as written in the mask: a '$' is not
// replaced by the currency name. A part without digits is returned whole.
void CMasqueNumerique::GetPrefixeChiffre(CTString* psSortie, bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    CTString s;
    _pszGetPartieMasque(&s, 0, bSaisie, nullptr);
    const wchar_t* p = s.pszGet();
    const wchar_t* q = p;
    while (*q != 0 && *q != L'9' && *q != L'0' && *q != m_cDecimalMasque) ++q;
    psSortie->Set(p, static_cast<unsigned long>(q - p));
}

// Each position found moves the start forward, so what remains follows the last digit or decimal
// sign. A part without digits is returned whole.
void CMasqueNumerique::GetPostfixeChiffre(CTString* psSortie, bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    CTString s;
    _pszGetPartieMasque(&s, 0, bSaisie, nullptr);
    const wchar_t* p = s.pszGet();
    const wchar_t* pszApres = p;
    for (const wchar_t* q = p; *q != 0; ++q)
        if (*q == L'9' || *q == L'0' || *q == m_cDecimalMasque) pszApres = q + 1;
    psSortie->Set(pszApres);
}

// Gives the mask with more integer positions when it has fewer than nChiffres. A mask of several
// parts is returned as it is, and an empty one gives fifteen positions.
void CMasqueNumerique::GetMasqueAvecNChiffres(CTString* psSortie, int nChiffres, bool bSaisie) const {
    bSaisie = masque_detail::bSaisieEffective(bSaisie);
    if (_bMasqueMultiparties(bSaisie)) {
        psSortie->Set(pszGetMasqueNumSelonSaisie(bSaisie));
        return;
    }
    CTString s;
    _pszGetPartieMasque(&s, 0, bSaisie, nullptr);
    if (s.nTaille() == 0) {
        psSortie->Set(L"999 999 999 999 999");
        return;
    }
    if (AnalysePartie(s.pszGet(), m_cDecimalMasque).nEntiers >= nChiffres) {
        psSortie->Set(s.pszGet());
        return;
    }
    std::wstring sPartie = s.pszGet();
    size_t nDebut = 0;
    while (nDebut < sPartie.size() && sPartie[nDebut] != L'9' && sPartie[nDebut] != L'0') ++nDebut;
    size_t nFin = nDebut;
    while (nFin < sPartie.size() && (sPartie[nFin] == L'9' || sPartie[nFin] == L'0')) ++nFin;
    const size_t nPremiere = nFin - nDebut;
    // Six positions are added in front of the first run, cut so that the groups of three stay
    // aligned: "9 999" has a first run of one and becomes "9 999 999 999"; "99 999" becomes "99
    // 999 999 999".
    const wchar_t* pszAjout = nPremiere == 1 ? L"9 999 99" : nPremiere == 2 ? L"99 999 9" : L"999 999 ";
    if (nDebut > sPartie.size()) nDebut = sPartie.size();
    sPartie.insert(nDebut, pszAjout);
    psSortie->Set(sPartie.c_str());
}

bool CMasqueNumerique::bMasqueNonSupporteEnYQ9VI30() const {
    return bEstMasquePourcentage(false) || _bMasqueNegatifAvecParenthese(false) || _bMasqueMultiparties(false) ||
           std::wcschr(m_sMasque.pszGet(), L'-') != nullptr;
}

void CMasqueNumerique::GetMasqueCompatibleYQ9VI30(CTString* psSortie) const {
    if (bEstMasqueTailleDisque(false)) {
        psSortie->Set(L"99 999 999 999 999 999");
        return;
    }
    std::wstring s;
    if (_bMasqueMultiparties(false)) {
        CTString sPartie;
        // With several parts the negative one is kept, and its sign is rewritten below.
        _pszGetPartieMasque(&sPartie, 1, false, nullptr);
        s = sPartie.pszGet();
    } else {
        s = m_sMasque.pszGet();
    }
    if (bEstMasquePourcentage(false)) {
        std::wstring t;
        for (wchar_t c : s)
            if (c != L'%') t += c;
        s = t;
    }
    // The various ways of marking a negative value are reduced to one '+' in front: "(9 999)"
    // becomes "+9 999".
    if (bNegatifAccepte()) {
        std::wstring t = L"+";
        for (wchar_t c : s)
            if (c != L'(' && c != L')' && c != L'-' && c != L'+') t += c;
        s = t;
    }
    psSortie->Set(s.c_str());
    // Removing a sign or a '%' may leave a blank at the end: "99 %" has become "99 " at this
    // point.
    psSortie->Trim();
}
