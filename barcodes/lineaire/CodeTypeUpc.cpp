/*
 * Builds, sizes and draws the EAN-13, EAN-8, UPC-A and UPC-E codes with their two- and five-digit
 * add-ons. Each _vnCreateChaineSymbole checks the length of m_tabCaract, then appends guards and
 * digits to m_clChaine; the table holds one digit set, and the others are made by altering the
 * symbol just appended. The dimension methods choose a whole module width, m_nLargeurBarre, and
 * vnDessine needs it to be at least 1. Drawing walks the chain again, adding up widths in modules
 * to place each digit by its symbol type, and then draws the bars.
 */
#include "barcodes/lineaire/CodeTypeUpc.h"

#include <cerrno>

#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Rectangle2D.h"
#include "base/runtime/MyModuleInfo.h"

namespace {

// The left-hand odd-parity digits (class 2) and the guards of the family.
const _gstSYMBOLE gstTabCodeTypeUpc[] = {
    {L"0", L"2,bbbnnbn"}, {L"1", L"2,bbnnbbn"}, {L"2", L"2,bbnbbnn"}, {L"3", L"2,bnnnnbn"},
    {L"4", L"2,bnbbbnn"}, {L"5", L"2,bnnbbbn"}, {L"6", L"2,bnbnnnn"}, {L"7", L"2,bnnnbnn"},
    {L"8", L"2,bnnbnnn"}, {L"9", L"2,bbbnbnn"}, {L"START", L"4,nbn"},  {L"STOP", L"4,nbn"},
    {L"CENTER", L"4,bnbnb"}, {L"ze", L"4,bnbnbn"}, {L"as", L"3,nbnn"}, {L"ba", L"3,bn"},
    {L"bs", L"3,bbbbbbbbb"},
};

// Parities of the left half of EAN-13 by the first digit.
const wchar_t* const gapszPariteEan13[10] = {L"AAAAAA", L"AABABB", L"AABBAB", L"AABBBA", L"ABAABB",
                                              L"ABBAAB", L"ABBBAA", L"ABABAB", L"ABABBA", L"ABBABA"};
// Parities of UPC-E by the check digit (number system 0: "e" is the even set).
const wchar_t* const gapszPariteUpcE[10] = {L"eeeooo", L"eeoeoo", L"eeooeo", L"eeoooe", L"eoeeoo",
                                             L"eooeeo", L"eoooee", L"eoeoeo", L"eoeooe", L"eooeoe"};

// Text height ratios of the digits and of the smaller system and check digits.
constexpr double FACTEUR_CHIFFRES = 6.92;
constexpr double FACTEUR_PETIT = 8.871795654296875;
// The height, in modules, that proportional sizing sets against the chain's width; it is also the
// minimum height.
constexpr int HAUTEUR_MODULES = 78;

constexpr auto DIGIT = CSymbole::SYMBOLE_DIGIT;

}  // namespace

int CCodeTypeUpc::_nLoadJeuDeCaractere() {
    return _nLoadJeuDeCaractere(gstTabCodeTypeUpc, static_cast<int>(sizeof gstTabCodeTypeUpc / sizeof gstTabCodeTypeUpc[0]));
}

// Keeps the general font error and adds a message specific to this family to it.
void CCodeTypeUpc::_vSetErrorPoliceCreationFailed(CXError* pclErreur) {
    CCodeBarreBase::_vSetErrorPoliceCreationFailed(pclErreur);
    pclErreur->AddUserMessage(&gstMyModuleInfo40, CB_MSG_POLICE_UPC);
}

// ---- Value and check digit ----

int CCodeTypeUpc::_nVerifierChaine(int n) {
    // Accepts exactly n elements, or n, a "+" and two or five more; with n = 12, 15 elements leave
    // 15 - 12 - 1 = 2 for the add-on. It records which add-on was found for _nAddSupplementOuZone.
    // Apart from the "+", the elements' contents are not checked here; that happens when the
    // symbols are added.
    const int nb = m_tabCaract.nGetNbElement();
    if (nb < n) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_LONGUEUR, n);
        return CB_ERR_LONGUEUR;
    }
    if (nb == n) return 0;
    const stCARACT st = m_tabCaract[n];
    if (st.eType != CARACT_CARACTERE || st.nValeur != L'+') {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_SUPPLEMENT, n);
        return CB_ERR_SUPPLEMENT;
    }
    const int nApres = nb - n - 1;
    if (nApres == 2) m_bSupplement2 = true;
    else if (nApres == 5) m_bSupplement5 = true;
    else {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_SUPPLEMENT, n);
        // One element or none after the "+" is a length error; three, four or more than five is an
        // add-on error.
        return nApres < 2 ? CB_ERR_LONGUEUR : CB_ERR_SUPPLEMENT;
    }
    return 0;
}

void CCodeTypeUpc::_CalculeSommes(int nNb, int* pnPondere, int* pnSimple) {
    // Adds to the two totals without clearing them, so the caller must start them at zero. Even
    // indexes are the weighted ones, which puts the last of 11 or 7 digits among them.
    for (int i = 0; i < nNb; ++i) (i % 2 == 0 ? *pnPondere : *pnSimple) += _nGetChiffre(m_tabCaract[i]);
}

void CCodeTypeEan13::_CalculeSommes(int nNb, int* pnPondere, int* pnSimple) {
    // EAN-13 has 12 digits before its check, so the weighted positions move to the odd indexes and
    // the last digit is still weighted.
    for (int i = 0; i < nNb; ++i) (i % 2 == 1 ? *pnPondere : *pnSimple) += _nGetChiffre(m_tabCaract[i]);
}

// Counts digits until the limit or the first element that isn't one, so the "+" keeps an add-on
// out of the sum. For the UPC-A value "12345678901" the weighted digits sum to 26 and the others
// to 20: 3*26 + 20 = 98, so the check is 2.
int CCodeTypeUpc::_nCalculeCheckDigitBase(int nLimite) {
    int n = 0;
    while (n < nLimite && n < m_tabCaract.nGetNbElement() && _bEstUnChiffre(m_tabCaract[n])) ++n;
    int p = 0, s = 0;
    _CalculeSommes(n, &p, &s);
    return (10 - (3 * p + s) % 10) % 10;
}

// Passes the digit to m_pclCodeBarre as well as returning it, so it is called once for a chain.
// Use _nCalculeCheckDigitBase to get the number alone.
wchar_t CCodeTypeUpc::_nCalculeCheckDigit() {
    const int c = _nCalculeCheckDigitBase(m_tabCaract.nGetNbElement());
    m_pclCodeBarre->SetCheckDigit(c);
    m_pclCodeBarre->AddCheckDigit(static_cast<wchar_t>(L'0' + c));
    return static_cast<wchar_t>(L'0' + c);
}

// The check digit belongs to the right half, so its colours are swapped like those of its
// neighbours. Its own symbol type lets the drawing treat it apart.
int CCodeTypeUpc::_nAddCheckDigitSymbol() {
    if (const int n = _nAddSymboleFromCaractere(_nCalculeCheckDigit(), CSymbole::SYMBOLE_CONTROLE)) return n;
    return _nModifyLastDigitSymbolColor(false);
}

// Makes the other digit sets from the table's one. For "0", bbbnnbn with bars and spaces swapped
// is nnnbbnb, the right-hand form; mirrored as well, it is bnbbnnn, the even-parity left-hand
// form. It acts on the last symbol, so it must directly follow the append.
int CCodeTypeUpc::_nModifyLastDigitSymbolColor(bool bInverse) {
    const int i = m_clChaine.nGetNbSymbole() - 1;
    if (const int n = m_clChaine.nInverseCouleurSymbole(i)) return n;
    return bInverse ? m_clChaine.nInverseSymbole(i) : 0;
}

int CCodeTypeUpc::_nModifyLastDigitSymbolHeight(CBarre::_eHAUTEUR e) {
    return m_clChaine.nModifySymboleHeight(m_clChaine.nGetNbSymbole() - 1, e);
}

// This is where a non-digit in the main value is refused, as the length check lets it through.
int CCodeTypeUpc::_nAddDigit(int i, CSymbole::_eSYMBOLETYPE eType) {
    const stCARACT st = m_tabCaract[i];
    if (!_bEstUnChiffre(st)) return _nInvalidCaract(st);
    return _nAddSymboleFromCaractere(static_cast<wchar_t>(st.nValeur), eType);
}

// ---- Add-ons ----

int CCodeTypeUpc::_nCalculParite5SymbolesSupplementaires(const wchar_t* psz) {
    // Weights 3 and 9 alternate over the five digits: "12345" gives 3*(1+3+5) + 9*(2+4) = 81, so
    // row 1. The caller must have checked that all five are digits.
    int d[5];
    for (int i = 0; i < 5; ++i) d[i] = psz[i] - L'0';
    return (3 * (d[0] + d[2] + d[4]) + 9 * (d[1] + d[3])) % 10;
}

int CCodeTypeUpc::_nAdd2SymbolesSupplementaires(const wchar_t* psz) {
    // Both characters are checked before the first append, so a bad add-on adds nothing to the
    // chain.
    for (int i = 0; i < 2; ++i)
        if (psz[i] < L'0' || psz[i] > L'9') return _nInvalidCaract(CTString(psz + i, 1).pszGet());
    // "bs" is the nine-module gap that parts the add-on from the main code, and "as" is the
    // add-on's own start. An add-on has no stop guard.
    if (const int n = _nAddGarde(L"bs")) return n;
    if (const int n = _nAddGarde(L"as")) return n;
    // The number modulo 4 picks the parities: its upper bit sets the first digit, its lower bit
    // the second. 47 leaves 3, so both are even; 12 leaves 0, so neither is.
    const int v = (psz[0] - L'0') * 10 + (psz[1] - L'0');
    const bool abB[2] = {(v % 4) >= 2, (v % 4) % 2 == 1};
    for (int i = 0; i < 2; ++i) {
        if (i == 1) {
            if (const int n = _nAddGarde(L"ba")) return n;
        }
        if (const int n = _nAddSymboleFromCaractere(psz[i], CSymbole::SYMBOLE_SUPPLEMENT)) return n;
        // Height and parity changes apply to the last symbol, so they come before the next "ba"
        // separator.
        if (const int n = _nModifyLastDigitSymbolHeight(CBarre::HAUTEUR_SUPPLEMENT)) return n;
        if (abB[i]) {
            if (const int n = _nModifyLastDigitSymbolColor(true)) return n;
        }
    }
    return 0;
}

int CCodeTypeUpc::_nAdd5SymbolesSupplementaires(const wchar_t* psz) {
    for (int i = 0; i < 5; ++i)
        if (psz[i] < L'0' || psz[i] > L'9') return _nInvalidCaract(CTString(psz + i, 1).pszGet());
    if (const int n = _nAddGarde(L"bs")) return n;
    if (const int n = _nAddGarde(L"as")) return n;
    // Each UPC-E row begins with "e"; skipping that letter leaves the five-letter pattern of the
    // add-on. Row 1, "eeoeoo", becomes "eoeoo", so the first and third digits are even.
    const wchar_t* pszParite = gapszPariteUpcE[_nCalculParite5SymbolesSupplementaires(psz)] + 1;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            if (const int n = _nAddGarde(L"ba")) return n;
        }
        if (const int n = _nAddSymboleFromCaractere(psz[i], CSymbole::SYMBOLE_SUPPLEMENT)) return n;
        if (const int n = _nModifyLastDigitSymbolHeight(CBarre::HAUTEUR_SUPPLEMENT)) return n;
        if (pszParite[i] == L'e') {
            if (const int n = _nModifyLastDigitSymbolColor(true)) return n;
        }
    }
    return 0;
}

// Ends the chain with the add-on, or else with the right quiet zone unless only the bars are
// wanted. It relies on the flags set by _nVerifierChaine.
int CCodeTypeUpc::_nAddSupplementOuZone() {
    if (m_bSupplement2 || m_bSupplement5) {
        // The add-on's digits as written after the "+".
        const int nb = m_tabCaract.nGetNbElement();
        int iPlus = -1;
        for (int i = 0; i < nb && iPlus < 0; ++i)
            if (m_tabCaract[i].eType == CARACT_CARACTERE && m_tabCaract[i].nValeur == L'+') iPlus = i;
        // An element that isn't a plain character is copied as "?". This keeps the length right
        // and lets the add-on's digit check refuse it.
        CTString s;
        for (int i = iPlus + 1; i < nb; ++i)
            s.Add(m_tabCaract[i].eType == CARACT_CARACTERE ? static_cast<wchar_t>(m_tabCaract[i].nValeur) : L'?');
        if (m_bSupplement2 && s.nTaille() == 2) return _nAdd2SymbolesSupplementaires(s.pszGet());
        if (m_bSupplement5 && s.nTaille() == 5) return _nAdd5SymbolesSupplementaires(s.pszGet());
    }
    if (!m_bBarresSeules) return _nAddGarde(L"bs");
    return 0;
}

// ---- Chains ----

int CCodeTypeEan13::_vnCreateChaineSymbole() {
    if (m_tabCaract.nGetNbElement() == 13 &&
        !(m_tabCaract[12].eType == CARACT_CARACTERE && m_tabCaract[12].nValeur == L'+')) {
        // A thirteenth element is taken as the check digit supplied with the value and must match
        // the computed one: "123456789012" gives 8, so "1234567890128" is accepted and any other
        // last digit is refused.
        const int c = _nCalculeCheckDigitBase(12);
        if (!_bEstUnChiffre(m_tabCaract[12]) || _nGetChiffre(m_tabCaract[12]) != c) {
            m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_SUPPLEMENT, 12, 13);
            return CB_ERR_SUPPLEMENT;
        }
        // The chain computes and appends the check itself, so the supplied one is removed first.
        // The text elements are a separate list that may be shorter, hence the test on its count.
        m_tabCaract.Supprime(12, 1);
        if (m_tabTexteCaract.nGetNbElement() > 12) m_tabTexteCaract.Supprime(12);
    }
    if (const int n = _nVerifierChaine(12)) return n;
    if (!_bEstUnChiffre(m_tabCaract[0])) return _nInvalidCaract(m_tabCaract[0]);
    // The first digit gets no symbol of its own; the pattern of odd and even sets over the next
    // six carries it. A first digit of 4 selects "ABAABB", so digits 2, 5 and 6 of the left half
    // are even.
    const wchar_t* pszParite = gapszPariteEan13[_nGetChiffre(m_tabCaract[0])];
    m_clChaine.nReset();
    if (!m_bBarresSeules) {
        if (const int n = _nAddGarde(L"bs")) return n;
    }
    if (const int n = _nAddGarde(L"START")) return n;
    for (int i = 1; i <= 6; ++i) {
        if (const int n = _nAddDigit(i, DIGIT)) return n;
        if (pszParite[i - 1] == L'B') {
            if (const int n = _nModifyLastDigitSymbolColor(true)) return n;
        }
    }
    if (const int n = _nAddGarde(L"CENTER")) return n;
    // The right half has one form, so the colours are swapped without mirroring, whatever the
    // first digit.
    for (int i = 7; i <= 11; ++i) {
        if (const int n = _nAddDigit(i, DIGIT)) return n;
        if (const int n = _nModifyLastDigitSymbolColor(false)) return n;
    }
    if (const int n = _nAddCheckDigitSymbol()) return n;
    if (const int n = _nAddGarde(L"STOP")) return n;
    return _nAddSupplementOuZone();
}

// All 12 digits have symbols here, the left half being odd throughout. The first and last are
// given guard height and their own types, since they are written small at the sides rather than
// below their bars.
int CCodeTypeUpcA::_vnCreateChaineSymbole() {
    if (const int n = _nVerifierChaine(11)) return n;
    m_clChaine.nReset();
    if (!m_bBarresSeules) {
        if (const int n = _nAddGarde(L"bs")) return n;
    }
    if (const int n = _nAddGarde(L"START")) return n;
    if (const int n = _nAddDigit(0, CSymbole::SYMBOLE_SYSTEME)) return n;
    if (const int n = _nModifyLastDigitSymbolHeight(CBarre::HAUTEUR_GARDE)) return n;
    for (int i = 1; i <= 5; ++i)
        if (const int n = _nAddDigit(i, DIGIT)) return n;
    if (const int n = _nAddGarde(L"CENTER")) return n;
    for (int i = 6; i <= 10; ++i) {
        if (const int n = _nAddDigit(i, DIGIT)) return n;
        if (const int n = _nModifyLastDigitSymbolColor(false)) return n;
    }
    if (const int n = _nAddCheckDigitSymbol()) return n;
    // The check symbol is still the last one, so its height must be changed before the stop guard
    // is added.
    if (const int n = _nModifyLastDigitSymbolHeight(CBarre::HAUTEUR_GARDE)) return n;
    if (const int n = _nAddGarde(L"STOP")) return n;
    return _nAddSupplementOuZone();
}

int CCodeTypeEan8::_vnCreateChaineSymbole() {
    if (const int n = _nVerifierChaine(7)) return n;
    m_clChaine.nReset();
    if (const int n = _nAddGarde(L"START")) return n;
    for (int i = 0; i <= 3; ++i)
        if (const int n = _nAddDigit(i, DIGIT)) return n;
    if (const int n = _nAddGarde(L"CENTER")) return n;
    for (int i = 4; i <= 6; ++i) {
        if (const int n = _nAddDigit(i, DIGIT)) return n;
        if (const int n = _nModifyLastDigitSymbolColor(false)) return n;
    }
    if (const int n = _nAddCheckDigitSymbol()) return n;
    if (const int n = _nAddGarde(L"STOP")) return n;
    // No quiet zones around EAN-8: only an add-on follows.
    if (m_bSupplement2 || m_bSupplement5) {
        // With the flag forced on, the helper can't end the chain with a quiet zone. The flag is
        // put back before returning, on error as well, because sizing and drawing read it later.
        const int bBarres = m_bBarresSeules;
        m_bBarresSeules = 1;
        const int n = _nAddSupplementOuZone();
        m_bBarresSeules = bBarres;
        return n;
    }
    return 0;
}

int CCodeTypeUpcE::_nRefuse() {
    m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_UPCE);
    return CB_ERR_UPCE;
}

// These four methods share one layout: d[1] is the number system, d[2] to d[6] the manufacturer,
// d[7] to d[11] the product. This case needs a product from 5 to 9, which becomes the sixth digit:
// 12345 00006 gives "123456".
int CCodeTypeUpcE::_nManufacturerNumber5(const int* d, wchar_t* psz) {
    if (d[7] || d[8] || d[9] || d[10] || d[11] < 5) return _nRefuse();
    const int a[6] = {d[2], d[3], d[4], d[5], d[6], d[11]};
    for (int i = 0; i < 6; ++i) psz[i] = static_cast<wchar_t>(L'0' + a[i]);
    return 0;
}

// A manufacturer ending in one zero allows a one-digit product, and the final 4 marks the case:
// 12340 00005 gives "123454".
int CCodeTypeUpcE::_nManufacturerNumber4(const int* d, wchar_t* psz) {
    if (d[7] || d[8] || d[9] || d[10]) return _nRefuse();
    const int a[6] = {d[2], d[3], d[4], d[5], d[11], 4};
    for (int i = 0; i < 6; ++i) psz[i] = static_cast<wchar_t>(L'0' + a[i]);
    return 0;
}

// A manufacturer ending in two zeros, with a third digit of 3 or more, allows a product up to 99,
// and the final 3 marks the case: 12300 00045 gives "123453".
int CCodeTypeUpcE::_nManufacturerNumber2(const int* d, wchar_t* psz) {
    if (d[7] || d[8] || d[9]) return _nRefuse();
    const int a[6] = {d[2], d[3], d[4], d[10], d[11], 3};
    for (int i = 0; i < 6; ++i) psz[i] = static_cast<wchar_t>(L'0' + a[i]);
    return 0;
}

// With a third digit of 0 to 2 the product can reach 999, and that digit goes last to mark the
// case: 12100 00345 gives "123451".
int CCodeTypeUpcE::_nManufacturerNumber1(const int* d, wchar_t* psz) {
    if (d[7] || d[8]) return _nRefuse();
    const int a[6] = {d[2], d[3], d[9], d[10], d[11], d[4]};
    for (int i = 0; i < 6; ++i) psz[i] = static_cast<wchar_t>(L'0' + a[i]);
    return 0;
}

// Reduces the 11 digits to the six that are drawn. The buffer must hold seven characters, the last
// being the terminator.
int CCodeTypeUpcE::_nCompresseChaineUpcE(wchar_t* psz) {
    int d[12] = {};  // d[1] to d[11]
    for (int i = 0; i < 11; ++i) {
        if (!_bEstUnChiffre(m_tabCaract[i])) return _nInvalidCaract(m_tabCaract[i]);
        d[i + 1] = _nGetChiffre(m_tabCaract[i]);
    }
    // The check comes from the full 11 digits, not the six kept. It is stored because it gets no
    // symbol: it selects the parities and is written beside the bars.
    m_cCheckDigit = static_cast<wchar_t>(L'0' + _nCalculeCheckDigitBase(11));
    m_pclCodeBarre->SetCheckDigit(m_cCheckDigit - L'0');
    m_pclCodeBarre->AddCheckDigit(m_cCheckDigit);
    psz[6] = 0;
    // The order matters: each case assumes that the digits tested before it are zero, and none of
    // the methods checks them again.
    if (d[6] != 0) return _nManufacturerNumber5(d, psz);
    if (d[5] != 0) return _nManufacturerNumber4(d, psz);
    if (d[4] > 2) return _nManufacturerNumber2(d, psz);
    return _nManufacturerNumber1(d, psz);
}

int CCodeTypeUpcE::_vnCreateChaineSymbole() {
    if (const int n = _nVerifierChaine(11)) return n;
    wchar_t sz[7] = {};
    if (const int n = _nCompresseChaineUpcE(sz)) return n;
    m_clChaine.nReset();
    if (!m_bBarresSeules) {
        if (const int n = _nAddGarde(L"bs")) return n;
    }
    if (const int n = _nAddGarde(L"START")) return n;
    const int nSysteme = _nGetChiffre(m_tabCaract[0]);
    if (nSysteme != 0 && nSysteme != 1) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_SYSTEME_NUMEROTATION, _pszGetCaract(&m_tabCaract[0], nullptr));
        return CB_ERR_SYSTEME_NUMEROTATION;
    }
    // The parity row carries the check digit, and the number system decides how to read it. With
    // check 5, "eooeeo", system 0 makes the first, fourth and fifth digits even; system 1 makes
    // the other three even. No other system can be encoded.
    const wchar_t* pszParite = gapszPariteUpcE[m_cCheckDigit - L'0'];
    const wchar_t cPair = nSysteme == 0 ? L'e' : L'o';
    for (int i = 0; i < 6; ++i) {
        if (const int n = _nAddSymboleFromCaractere(sz[i], DIGIT)) return n;
        if (pszParite[i] == cPair) {
            if (const int n = _nModifyLastDigitSymbolColor(true)) return n;
        }
    }
    if (const int n = _nAddGarde(L"ze")) return n;
    return _nAddSupplementOuZone();
}

// ---- Dimensions ----

void CCodeTypeUpc::_CalculateDimensions(int N) {
    // N is the chain's width in modules. The length runs along the bars' sequence and is vertical
    // when m_bVertical is set; the cross size is the other side of the rectangle.
    const bool bLAuto = _bLongueurAuto(), bAAuto = _bTraversAuto();
    const int L = _nGetLongueur(), A = _nGetTravers();
    auto PlaceLongueur = [&](int n) {
        if (m_bVertical) m_rcCodeBarre.bottom = m_rcCodeBarre.top + n;
        else m_rcCodeBarre.right = m_rcCodeBarre.left + n;
    };
    auto PlaceTravers = [&](int n) {
        if (m_bVertical) m_rcCodeBarre.right = m_rcCodeBarre.left + n;
        else m_rcCodeBarre.bottom = m_rcCodeBarre.top + n;
    };
    // An imposed module width is used as it is or refused: if the code would overflow a fixed
    // side, the width becomes 0, which the caller reports as a lack of room. The products are
    // 64-bit so that a large width can't wrap round.
    if (const int m = m_pclCodeBarre->nGetRowWidth(); m > 0) {
        m_nLargeurBarre = m;
        if ((!bLAuto && int64_t(N) * m > L) || (m_bProportionnel && !bAAuto && int64_t(HAUTEUR_MODULES) * m > A))
            m_nLargeurBarre = 0;
        if (m_nLargeurBarre >= 1) {
            _CalculeLargeurBarre();
            // The width is tested again because _CalculeLargeurBarre may have changed it.
            if (m_nLargeurBarre >= 1) PlaceLongueur(N * m_nLargeurBarre);
        }
        return;
    }
    // Proportional sizing takes the largest whole width that fits both sides, then shrinks the
    // rectangle to it. With N = 113 in 300 by 150, the length allows 2, but 78*2 = 156 is too
    // high, so the width is 1. An automatic side counts as one unit per module.
    if (m_bProportionnel) {
        const int nL = bLAuto ? N : L;
        const int nA = bAAuto ? HAUTEUR_MODULES : A;
        int W = N > 0 ? nL / N : 0;
        if (HAUTEUR_MODULES * W > nA) W = nA / HAUTEUR_MODULES;
        m_nLargeurBarre = W;
        PlaceLongueur(N * W);
        PlaceTravers(HAUTEUR_MODULES * W);
        return;
    }
    _CalculeLargeurBarre();
    PlaceLongueur(N * m_nLargeurBarre);
}

int CCodeTypeUpc::_nUpdateDimensionsTable(int nPlain, int nPlainSansZone, int n2, int n2SansZone, int n5,
                                          int n5SansZone, int nNbChiffres) {
    // The element count tells which width applies: the digits alone, 3 more for "+" and two
    // digits, or 6 more for "+" and five. The widths passed in must match the chains built above,
    // for example 9+3+42+5+42+3+9 = 113 for EAN-13 with its quiet zones.
    const int nb = m_tabCaract.nGetNbElement();
    int N = 0;
    if (nb == nNbChiffres) N = m_bBarresSeules ? nPlainSansZone : nPlain;
    else if (nb == nNbChiffres + 3) N = m_bBarresSeules ? n2SansZone : n2;
    else if (nb == nNbChiffres + 6) N = m_bBarresSeules ? n5SansZone : n5;
    if (N > 0) _CalculateDimensions(N);
    if (m_nLargeurBarre < 1) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_PLACE);
        return CB_ERR_PLACE;
    }
    return 0;
}

// The smallest size is one unit per module, so the built sequence gives the length directly.
int CCodeTypeUpc::vnGetRectangleMin(int& nLargeur, int& nHauteur) {
    const int T = m_clSequence.nGetTotalBarreLongueur();
    nLargeur = m_bVertical ? HAUTEUR_MODULES : T;
    nHauteur = m_bVertical ? T : HAUTEUR_MODULES;
    return 0;
}

// ---- Drawing ----

int CCodeTypeUpc::vnDessine(IPeintre* piPeintre, double) {
    if (m_nLargeurBarre < 1) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_PLACE);
        return CB_ERR_PLACE;
    }
    if (m_bBarresSeules) {
        // Without text there is nothing to leave room for, so digits, guards and add-on all take
        // the full height. This must happen before the bars are drawn.
        m_clSequence.nModifyBarresHeight(CBarre::HAUTEUR_PLEINE);
    } else if (const int n = _nEcrireChaine(piPeintre)) {
        return n;
    }
    return _vnDessineBarres(piPeintre, 0);
}

int CCodeTypeUpc::_nEcrireChaine(IPeintre* piPeintre) {
    int bHauteurVide = 0;
    // Cleared so that the value read after a failure can't be left over from an earlier call. It
    // is read straight away below, before building the error can change it.
    errno = 0;
    // Seven modules is the width of one digit symbol, the room a "0" has.
    IPolice* piPolice = _hCreateFont(piPeintre, FACTEUR_CHIFFRES, &bHauteurVide, L"0", 7 * m_nLargeurBarre);
    if (!piPolice) {
        // A font with no height is not an error: the bars are drawn without text.
        if (bHauteurVide) return 0;
        const int nErrno = errno;
        CXError clErreur(&gstMyModuleInfo40);
        _vSetErrorPoliceCreationFailed(&clErreur);
        clErreur.SetSystemErrorParam(nErrno);
        const CTString sDump = clErreur.StringDump(static_cast<CXError::eXERROR_INFO>(0x400000E0u));
        m_pclCodeBarre->SetLastErrorMessage(sDump.pszGet());
        return CB_ERR_POLICE;
    }
    int nResultat = 0;
    // The offset is counted in modules and grows with every symbol, guards included, or the digits
    // after a guard would be misplaced. An error ends the loop but still reaches the Release.
    int x = 0;
    for (int i = 0; i < m_clChaine.nGetNbSymbole() && nResultat == 0; ++i) {
        const CSymbole* p = m_clChaine.pclGetSymboleByIndice(i);
        nResultat = _vnEcrireDigit(p, piPeintre, piPolice, x);
        x += p->clGetBarreSequence().nGetTotalBarreLongueur();
    }
    piPolice->Release();
    return nResultat;
}

int CCodeTypeUpc::_vnEcrireDigit(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) {
    switch (p->eGetType()) {
        case CSymbole::SYMBOLE_DIGIT: return _nEcrireDigitBottomLeft(p, pi, piPolice, nOffset);
        case CSymbole::SYMBOLE_SUPPLEMENT: return _nEcrireDigitTopLeft(p, pi, piPolice, nOffset);
        case CSymbole::SYMBOLE_SYSTEME: return _vnEcrireSystemDigit(pi);
        case CSymbole::SYMBOLE_CONTROLE: return _vnEcrireCheckDigit(p, pi, piPolice, nOffset);
        // Guards and quiet zones have no text.
        default: return 0;
    }
}

int CCodeTypeUpc::_nEcrireDigit(const wchar_t* psz, IPeintre* piPeintre, IPolice* piPolice, int nOffset, bool bHaut,
                                bool bDroite) {
    // A digit at the bottom starts one text height above the edge, less the margin between font
    // and bars; an add-on digit starts at the edge itself.
    const int h = bHaut ? 0 : _nGetHauteurPolice(FACTEUR_CHIFFRES) - _vnGetHauteurMargePoliceBarre();
    // Modules become drawing units here: offset 12 at width 2 is 24. The four cases below measure
    // it from the edge where the code begins, which is the bottom when vertical, the right when
    // turned round, and the top when both.
    const int d = nOffset * m_nLargeurBarre;
    const tagRECT& rc = m_rcCodeBarre;
    CPoint2D pt;
    if (m_bVertical && m_bRetourne) pt = CPoint2D(bHaut ? rc.right : rc.left + h, rc.top + d);
    else if (m_bVertical) pt = CPoint2D(bHaut ? rc.left : rc.right - h, rc.bottom - d);
    else if (m_bRetourne) pt = CPoint2D(rc.right - d, bHaut ? rc.bottom : rc.top + h);
    else pt = CPoint2D(rc.left + d, bHaut ? rc.top : rc.bottom - h);
    // When right-aligned, the text ends at the point instead of starting there, which suits digits
    // placed before a bar or at the far end.
    CFormatTexte clFormat(bDroite ? ALIGNH_DROITE : ALIGNH_GAUCHE, ALIGNV_HAUT);
    clFormat.clCouleur = CCouleur(m_pclCodeBarre->nGetCouleurBarre());
    _DessineTexte(piPeintre, piPolice, clFormat, psz, pt);
    return 0;
}

namespace {
// The smaller font of the system and check digits; null when it has no height.
IPolice* s_piPetitePolice(CCodeBarreBase* p, IPeintre* pi) {
    int bVide = 0;
    return p->_hCreateFont(pi, FACTEUR_PETIT, &bVide, nullptr, 0);
}
}  // namespace

int CCodeTypeUpc::_nEcrireSystemDigit(IPeintre* piPeintre) {
    IPolice* piPolice = s_piPetitePolice(this, piPeintre);
    // With no small font the digit is left out and drawing goes on. A font that was obtained is
    // released here after use.
    if (!piPolice) return 0;
    const wchar_t sz[2] = {m_pszChaine[0], 0};
    const int n = _nTextOut(sz, FACTEUR_PETIT, piPolice, piPeintre, m_rcCodeBarre, m_bVertical, m_bRetourne);
    piPolice->Release();
    return n;
}

int CCodeTypeUpc::_nEcrirePetitDroite(const wchar_t* psz, IPeintre* piPeintre, int nOffset) {
    IPolice* piPolice = s_piPetitePolice(this, piPeintre);
    if (!piPolice) return 0;
    const int n = _nEcrireDigit(psz, piPeintre, piPolice, nOffset, false, true);
    piPolice->Release();
    return n;
}

int CCodeTypeUpcA::_vnEcrireCheckDigit(const CSymbole* p, IPeintre* pi, IPolice*, int nOffset) {
    // At the end of the right quiet zone: the check symbol, the stop guard and "bs".
    return _nEcrirePetitDroite(p->pszGetChaineLettre(), pi, nOffset + 7 + 3 + 9);
}

int CCodeTypeUpcE::_vnEcrireDigit(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) {
    // Offset 0 is the left quiet zone, which is met once and has no text. It serves to write the
    // system and check digits, as neither has a symbol in UPC-E.
    if (nOffset != 0) return CCodeTypeUpc::_vnEcrireDigit(p, pi, piPolice, nOffset);
    if (const int n = _nEcrireSystemDigit(pi)) return n;
    const wchar_t sz[2] = {m_cCheckDigit, 0};
    // The width up to the end of the right zone: 9 + 3 + 6*7 + 6 + 9 = 69. An add-on begins with
    // the same nine-module gap, so the position holds with one too.
    return _nEcrirePetitDroite(sz, pi, 69);
}

int CCodeTypeEan13::_vnEcrireDigit(const CSymbole* p, IPeintre* pi, IPolice* piPolice, int nOffset) {
    if (nOffset != 0) return CCodeTypeUpc::_vnEcrireDigit(p, pi, piPolice, nOffset);
    const wchar_t sz[2] = {m_pszChaine[0], 0};
    // The first digit has no symbol, so it is written when the left quiet zone is met, ending at
    // module 9, just before the start guard.
    return _nEcrireDigit(sz, pi, piPolice, 9, false, true);
}
