/*
 * Builds the chain of bar symbols that encodes a value in six linear symbologies. Each class loads
 * its pattern table into m_clJeuDeCaractere, then its _vnCreateChaineSymbole empties m_clChaine
 * and appends start, data, check and stop symbols in reading order, taking the data from
 * m_tabCaract. The check sums read a symbol's value as its row in the loaded table, so the table
 * must be loaded first and its rows can't be reordered. A nonzero result from an append is an
 * error code returned at once, which leaves the chain partly built.
 */
#include "barcodes/lineaire/CodeTypeCode39.h"

#include <cwchar>

#include "barcodes/lineaire/detail/SymboleTexte.h"

namespace {

// Code 39: the standard's 43 characters in value order and the asterisk;
// nine elements (bar first), three of them wide (3 modules), then a
// one-module gap.
const _gstSYMBOLE gstTabCodeTypeCode39[] = {
    {L"0", L"nbnbbbnnnbnnnbnb"},
    {L"1", L"nnnbnbbbnbnbnnnb"},
    {L"2", L"nbnnnbbbnbnbnnnb"},
    {L"3", L"nnnbnnnbbbnbnbnb"},
    {L"4", L"nbnbbbnnnbnbnnnb"},
    {L"5", L"nnnbnbbbnnnbnbnb"},
    {L"6", L"nbnnnbbbnnnbnbnb"},
    {L"7", L"nbnbbbnbnnnbnnnb"},
    {L"8", L"nnnbnbbbnbnnnbnb"},
    {L"9", L"nbnnnbbbnbnnnbnb"},
    {L"A", L"nnnbnbnbbbnbnnnb"},
    {L"B", L"nbnnnbnbbbnbnnnb"},
    {L"C", L"nnnbnnnbnbbbnbnb"},
    {L"D", L"nbnbnnnbbbnbnnnb"},
    {L"E", L"nnnbnbnnnbbbnbnb"},
    {L"F", L"nbnnnbnnnbbbnbnb"},
    {L"G", L"nbnbnbbbnnnbnnnb"},
    {L"H", L"nnnbnbnbbbnnnbnb"},
    {L"I", L"nbnnnbnbbbnnnbnb"},
    {L"J", L"nbnbnnnbbbnnnbnb"},
    {L"K", L"nnnbnbnbnbbbnnnb"},
    {L"L", L"nbnnnbnbnbbbnnnb"},
    {L"M", L"nnnbnnnbnbnbbbnb"},
    {L"N", L"nbnbnnnbnbbbnnnb"},
    {L"O", L"nnnbnbnnnbnbbbnb"},
    {L"P", L"nbnnnbnnnbnbbbnb"},
    {L"Q", L"nbnbnbnnnbbbnnnb"},
    {L"R", L"nnnbnbnbnnnbbbnb"},
    {L"S", L"nbnnnbnbnnnbbbnb"},
    {L"T", L"nbnbnnnbnnnbbbnb"},
    {L"U", L"nnnbbbnbnbnbnnnb"},
    {L"V", L"nbbbnnnbnbnbnnnb"},
    {L"W", L"nnnbbbnnnbnbnbnb"},
    {L"X", L"nbbbnbnnnbnbnnnb"},
    {L"Y", L"nnnbbbnbnnnbnbnb"},
    {L"Z", L"nbbbnnnbnnnbnbnb"},
    {L"-", L"nbbbnbnbnnnbnnnb"},
    {L".", L"nnnbbbnbnbnnnbnb"},
    {L" ", L"nbbbnnnbnbnnnbnb"},
    {L"$", L"nbbbnbbbnbbbnbnb"},
    {L"/", L"nbbbnbbbnbnbbbnb"},
    {L"+", L"nbbbnbnbbbnbbbnb"},
    {L"%", L"nbnbbbnbbbnbbbnb"},
    {L"*", L"nbbbnbnnnbnnnbnb"},
};

// The Full ASCII replacements of the codes 0 to 127 (Code 39 and Code 93).
const wchar_t* const gstTabCodeTypeCode39Etendu[128] = {
    L"%U", L"$A", L"$B", L"$C", L"$D", L"$E", L"$F", L"$G", L"$H", L"$I", L"$J", L"$K", L"$L", L"$M", L"$N", L"$O",
    L"$P", L"$Q", L"$R", L"$S", L"$T", L"$U", L"$V", L"$W", L"$X", L"$Y", L"$Z", L"%A", L"%B", L"%C", L"%D", L"%E",
    L" ", L"/A", L"/B", L"/C", L"/D", L"/E", L"/F", L"/G", L"/H", L"/I", L"/J", L"/K", L"/L", L"-", L".", L"/O",
    L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"/Z", L"%F", L"%G", L"%H", L"%I", L"%J",
    L"%V", L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L", L"M", L"N", L"O",
    L"P", L"Q", L"R", L"S", L"T", L"U", L"V", L"W", L"X", L"Y", L"Z", L"%K", L"%L", L"%M", L"%N", L"%O",
    L"%W", L"+A", L"+B", L"+C", L"+D", L"+E", L"+F", L"+G", L"+H", L"+I", L"+J", L"+K", L"+L", L"+M", L"+N", L"+O",
    L"+P", L"+Q", L"+R", L"+S", L"+T", L"+U", L"+V", L"+W", L"+X", L"+Y", L"+Z", L"%P", L"%Q", L"%R", L"%S", L"%T",
};

// Code 93: six elements in nine modules; the four shifts, the start/stop
// and the one-module termination bar.
const _gstSYMBOLE gstTabCodeTypeCode93[] = {
    {L"0", L"nbbbnbnbb"},
    {L"1", L"nbnbbnbbb"},
    {L"2", L"nbnbbbnbb"},
    {L"3", L"nbnbbbbnb"},
    {L"4", L"nbbnbnbbb"},
    {L"5", L"nbbnbbnbb"},
    {L"6", L"nbbnbbbnb"},
    {L"7", L"nbnbnbbbb"},
    {L"8", L"nbbbnbbnb"},
    {L"9", L"nbbbbnbnb"},
    {L"A", L"nnbnbnbbb"},
    {L"B", L"nnbnbbnbb"},
    {L"C", L"nnbnbbbnb"},
    {L"D", L"nnbbnbnbb"},
    {L"E", L"nnbbnbbnb"},
    {L"F", L"nnbbbnbnb"},
    {L"G", L"nbnnbnbbb"},
    {L"H", L"nbnnbbnbb"},
    {L"I", L"nbnnbbbnb"},
    {L"J", L"nbbnnbnbb"},
    {L"K", L"nbbbnnbnb"},
    {L"L", L"nbnbnnbbb"},
    {L"M", L"nbnbbnnbb"},
    {L"N", L"nbnbbbnnb"},
    {L"O", L"nbbnbnnbb"},
    {L"P", L"nbbbnbnnb"},
    {L"Q", L"nnbnnbnbb"},
    {L"R", L"nnbnnbbnb"},
    {L"S", L"nnbnbnnbb"},
    {L"T", L"nnbnbbnnb"},
    {L"U", L"nnbbnbnnb"},
    {L"V", L"nnbbnnbnb"},
    {L"W", L"nbnnbnnbb"},
    {L"X", L"nbnnbbnnb"},
    {L"Y", L"nbbnnbnnb"},
    {L"Z", L"nbbnnnbnb"},
    {L"-", L"nbbnbnnnb"},
    {L".", L"nnnbnbnbb"},
    {L" ", L"nnnbnbbnb"},
    {L"$", L"nnnbbnbnb"},
    {L"/", L"nbnnbnnnb"},
    {L"+", L"nbnnnbnnb"},
    {L"%", L"nnbnbnnnb"},
    {L"($", L"nbbnbbnnb"},
    {L"(%", L"nnnbnnbnb"},
    {L"(/", L"nnnbnbnnb"},
    {L"(+", L"nbbnnbbnb"},
    {L"[]", L"nbnbnnnnb"},
    {L"zz", L"n"},
};

// Codabar: seven elements (bar first), wide 2 modules, then a one-module gap.
const _gstSYMBOLE gstTabCodeTypeCodabar[] = {
    {L"0", L"nbnbnbbnnb"},
    {L"1", L"nbnbnnbbnb"},
    {L"2", L"nbnbbnbnnb"},
    {L"3", L"nnbbnbnbnb"},
    {L"4", L"nbnnbnbbnb"},
    {L"5", L"nnbnbnbbnb"},
    {L"6", L"nbbnbnbnnb"},
    {L"7", L"nbbnbnnbnb"},
    {L"8", L"nbbnnbnbnb"},
    {L"9", L"nnbnbbnbnb"},
    {L"-", L"nbnbbnnbnb"},
    {L"$", L"nbnnbbnbnb"},
    {L":", L"nnbnbnnbnnb"},
    {L"/", L"nnbnnbnbnnb"},
    {L".", L"nnbnnbnnbnb"},
    {L"+", L"nbnnbnnbnnb"},
    {L"A", L"nbnnbbnbbnb"},
    {L"B", L"nbbnbbnbnnb"},
    {L"C", L"nbnbbnbbnnb"},
    {L"D", L"nbnbbnnbbnb"},
};

// Code 11: bar, space, bar, space, bar (narrow 1 module, wide 2), then a
// one-module gap.
const _gstSYMBOLE gstTabCodeTypeCode11[] = {
    {L"0", L"nbnbnnb"},
    {L"1", L"nnbnbnnb"},
    {L"2", L"nbbnbnnb"},
    {L"3", L"nnbbnbnb"},
    {L"4", L"nbnnbnnb"},
    {L"5", L"nnbnnbnb"},
    {L"6", L"nbbnnbnb"},
    {L"7", L"nbnbbnnb"},
    {L"8", L"nnbnbbnb"},
    {L"9", L"nnbnbnb"},
    {L"-", L"nbnnbnb"},
    // Start and stop: 1, 1, 2, 2, 1 modules, as zint draws it and readers
    // and printers expect (no 3-module elements).
    {L"START", L"nbnnbbnb"},
};

// Interleaved 2 of 5: the five bars of a digit (wide 2 modules), each
// followed by a one-module space; the spaces take the next digit's bars
// when two digits are interleaved.
const _gstSYMBOLE gstTabCodeTypeInter2of5[] = {
    {L"0", L"nbnbnnbnnbnb"},
    {L"1", L"nnbnbnbnbnnb"},
    {L"2", L"nbnnbnbnbnnb"},
    {L"3", L"nnbnnbnbnbnb"},
    {L"4", L"nbnbnnbnbnnb"},
    {L"5", L"nnbnbnnbnbnb"},
    {L"6", L"nbnnbnnbnbnb"},
    {L"7", L"nbnbnbnnbnnb"},
    {L"8", L"nnbnbnbnnbnb"},
    {L"9", L"nbnnbnbnnbnb"},
    {L"START", L"nbnb"},
    {L"STOP", L"nnbn"},
};

// MSI: four bits, most significant first: 0 is "nbb", 1 is "nnb".
const _gstSYMBOLE gstTabCodeTypeMSI[] = {
    {L"0", L"nbbnbbnbbnbb"},
    {L"1", L"nbbnbbnbbnnb"},
    {L"2", L"nbbnbbnnbnbb"},
    {L"3", L"nbbnbbnnbnnb"},
    {L"4", L"nbbnnbnbbnbb"},
    {L"5", L"nbbnnbnbbnnb"},
    {L"6", L"nbbnnbnnbnbb"},
    {L"7", L"nbbnnbnnbnnb"},
    {L"8", L"nnbnbbnbbnbb"},
    {L"9", L"nnbnbbnbbnnb"},
    {L"START", L"nnb"},
    {L"STOP", L"nbbn"},
};

// The length is deduced from the array type at compile time, so a table can gain a row with no
// count to keep in step. Passing a pointer instead of the array doesn't compile.
template <size_t N>
constexpr int s_nNb(const _gstSYMBOLE (&)[N]) {
    return static_cast<int>(N);
}

}  // namespace

namespace {

// The value of a chain's symbol: its row in the character set.
int s_nValeurSymbole(const CSymboleChaine& clJeu, const CSymbole* p) {
    // The symbol's letters are looked up again in the set, so a Code 39 "B" gives 11. A null
    // symbol gives -1 and is not dereferenced.
    return p ? clJeu.nGetIndiceSymbole(p->pszGetChaineLettre()) : -1;
}

// The type is compared as well as the value, because nValeur is a character code only when the
// element is a plain character.
bool s_bCaractere(const CCodeBarreBase::stCARACT& st, wchar_t c) {
    return st.eType == CCodeBarreBase::CARACT_CARACTERE && st.nValeur == c;
}

// Only capital A to D count as a Codabar start or stop; a lower-case letter does not.
bool s_bStartStopCodabar(const CCodeBarreBase::stCARACT& st) {
    return st.eType == CCodeBarreBase::CARACT_CARACTERE && st.nValeur >= L'A' && st.nValeur <= L'D';
}

}  // namespace

// ---- Code 39 ----

int CCodeTypeCode39::_nLoadJeuDeCaractere() {
    // Rows 0 to 42 are the values used by the modulo-43 check; the asterisk sits after them in row
    // 43, so a remainder can't select it.
    return _nLoadJeuDeCaractere(gstTabCodeTypeCode39, s_nNb(gstTabCodeTypeCode39));
}

// The character code is itself the row: "a" is 97, whose replacement is "+A". The limits are those
// of the 128-row table, so a result of 0 or more can index it directly; callers must test for -1
// first. Code 93 uses this method too.
int CCodeTypeCode39::_nGetIndiceTraduction(stCARACT st) {
    return (st.eType == CARACT_CARACTERE && st.nValeur >= 0 && st.nValeur < 128) ? st.nValeur : -1;
}

// Start, data, optional check, stop. In Full ASCII mode one element can give two symbols, so the
// chain may be longer than the value.
int CCodeTypeCode39::_vnCreateChaineSymbole() {
    m_clChaine.nReset();
    const int n = m_tabCaract.nGetNbElement();
    // A value such as "*AB*" already brings its own start and stop, so none are added around it.
    // This needs two elements, since a lone "*" can't be both. In Full ASCII mode an asterisk is
    // data, written "/J", and with a check character the closing asterisk would come before the
    // check, so both modes rule it out.
    const bool bAsterisquesDuTexte = n >= 2 && s_bCaractere(m_tabCaract[0], L'*') &&
                                     s_bCaractere(m_tabCaract[n - 1], L'*') && !m_bJeuEtendu &&
                                     !m_bAjouteCaractereVerification;
    if (!bAsterisquesDuTexte) {
        if (const int e = _nAddSymboleFromCaractere(L"*", TEXTE)) return e;
    }
    for (int i = 0; i < n; ++i) {
        const stCARACT st = m_tabCaract[i];
        if (m_bJeuEtendu) {
            // An element with no Full ASCII row, such as a character above 127, ends the build
            // with the error for that element.
            const int t = _nGetIndiceTraduction(st);
            if (t < 0) return _nInvalidCaract(st);
            // The replacement is one or two characters, each with its own symbol: "a" adds "+"
            // then "A", while "A" adds just itself.
            for (const wchar_t* p = gstTabCodeTypeCode39Etendu[t]; *p; ++p)
                if (const int e = _nAddSymboleFromCaractere(*p, TEXTE)) return e;
        } else if (const int e = _nAddSymboleFromCaractere(st, TEXTE)) {
            return e;
        }
    }
    // The check is computed from the symbols already in the chain, so it must come after the last
    // data symbol and before the closing asterisk. In Full ASCII mode it therefore covers the
    // replacement characters, not the original ones.
    if (m_bAjouteCaractereVerification) {
        if (const int e = _nAddCheckDigitSymbol()) return e;
    }
    if (!bAsterisquesDuTexte) return _nAddSymboleFromCaractere(L"*", TEXTE);
    return 0;
}

// Modulo-43 sum with no weights. For "A1" the values are 10 and 1, the sum is 11 and the check is
// row 11, "B". The loop starts at 1 to pass over the opening asterisk.
int CCodeTypeCode39::_nAddCheckDigitSymbol() {
    int s = 0;
    for (int i = 1; i < m_clChaine.nGetNbSymbole(); ++i)
        s += s_nValeurSymbole(m_clJeuDeCaractere, m_clChaine.pclGetSymboleByIndice(i));
    const int c = s % 43;
    m_pclCodeBarre->SetCheckDigit(c);
    m_pclCodeBarre->AddCheckDigits(_pszGetSymboleCaract(c));
    return _nAddSymboleFromIndice(c, TEXTE);
}

// ---- Code 93 ----

int CCodeTypeCode93::_nLoadJeuDeCaractere() {
    return _nLoadJeuDeCaractere(gstTabCodeTypeCode93, s_nNb(gstTabCodeTypeCode93));
}

// The closing order is fixed: check symbols, "[]" again as the stop, then the single bar "zz" that
// ends the last space of the stop.
int CCodeTypeCode93::_vnCreateChaineSymbole() {
    m_clChaine.nReset();
    if (const int e = _nAddSymboleFromCaractere(L"[]", TEXTE)) return e;
    for (int i = 0; i < m_tabCaract.nGetNbElement(); ++i) {
        const stCARACT st = m_tabCaract[i];
        if (!m_bJeuEtendu) {
            if (const int e = _nAddSymboleFromCaractere(st, TEXTE)) return e;
            continue;
        }
        const int t = _nGetIndiceTraduction(st);
        if (t < 0) return _nInvalidCaract(st);
        // The replacements are the Code 39 ones, but their first character, when it is one of the
        // four prefixes, must become a shift symbol. "a" is "+A" and gives "(+" then "A". Adding
        // the plain "+" would encode a plus sign, which has its own row. A real "+" in the value
        // arrives here as "/K", so the two cases can't be confused.
        for (const wchar_t* p = gstTabCodeTypeCode39Etendu[t]; *p; ++p) {
            int e;
            switch (*p) {
                case L'$': e = _nAddSymboleFromCaractere(L"($", TEXTE); break;
                case L'%': e = _nAddSymboleFromCaractere(L"(%", TEXTE); break;
                case L'/': e = _nAddSymboleFromCaractere(L"(/", TEXTE); break;
                case L'+': e = _nAddSymboleFromCaractere(L"(+", TEXTE); break;
                default: e = _nAddSymboleFromCaractere(*p, TEXTE); break;
            }
            if (e) return e;
        }
    }
    if (m_bAjouteCaractereVerification) {
        if (const int e = _nAddCheckDigitSymbol()) return e;
    }
    if (const int e = _nAddSymboleFromCaractere(L"[]", TEXTE)) return e;
    return _nAddSymboleFromCaractere(L"zz", TEXTE);
}

// Adds two checks, C then K, both modulo 47 and weighted from the last symbol backwards. For "A1",
// C is 1*1 + 10*2 + 47*3 = 162, modulo 47 = 21, "L"; K is 1*2 + 10*3 + 47*4 + 21 = 241, modulo 47
// = 6, "6".
int CCodeTypeCode93::_nAddCheckDigitSymbol() {
    const int n = m_clChaine.nGetNbSymbole();
    long long sC = 0, sK = 0;
    // The loop runs down to the start symbol. That is harmless to the result: "[]" is row 47, so
    // whatever its weight it adds a multiple of 47.
    for (int i = 0; i < n; ++i) {
        const int v = s_nValeurSymbole(m_clJeuDeCaractere, m_clChaine.pclGetSymboleByIndice(n - 1 - i));
        // The C weights run 1 to 20 and start again. The K weights begin at 2 and run to 15, then
        // return to 1, because C itself will stand to the right with weight 1.
        sC += static_cast<long long>(v) * ((i % 20) + 1);
        sK += static_cast<long long>(v) * (((i + 1) % 15) + 1);
    }
    const int C = static_cast<int>(sC % 47);
    // K covers C as well, at weight 1, so C must be known first.
    const int K = static_cast<int>((sK + C) % 47);
    m_pclCodeBarre->SetCheckDigit(C);
    m_pclCodeBarre->AddCheckDigits(_pszGetSymboleCaract(C));
    m_pclCodeBarre->AddCheckDigits(_pszGetSymboleCaract(K));
    if (const int e = _nAddSymboleFromIndice(C, TEXTE)) return e;
    return _nAddSymboleFromIndice(K, TEXTE);
}

// ---- Codabar ----

int CCodeTypeCodabar::_nLoadJeuDeCaractere() {
    // Rows 0 to 15 are the values a check can take; A to D follow as 16 to 19, so a check can't be
    // mistaken for a start or stop.
    return _nLoadJeuDeCaractere(gstTabCodeTypeCodabar, s_nNb(gstTabCodeTypeCodabar));
}

// Changes m_tabCaract itself: "123" becomes "A123A" and "B12" becomes "B12A". On success the value
// holds at least two elements, which the chain builder relies on when it indexes the last one.
int CCodeTypeCodabar::_nCheckChaine() {
    if (m_tabCaract.nGetNbElement() == 0 || !s_bStartStopCodabar(m_tabCaract[0])) {
        if (const int e = _nInsereCaract(L"A", CARACT_CARACTERE, 0)) return e;
    }
    // The count is read again because an "A" may just have been inserted. The test on two elements
    // stops a single letter from serving as both ends: "A" becomes "AA", and so does an empty
    // value.
    const int n = m_tabCaract.nGetNbElement();
    if (n < 2 || !s_bStartStopCodabar(m_tabCaract[n - 1])) return _nAjouteCaract(L"A", CARACT_CARACTERE);
    return 0;
}

// Returns the value that brings the sum to a multiple of 16, start and stop included, so
// _nCheckChaine must have run. For "A12A" the sum is 16 + 1 + 2 + 16 = 35, the remainder 3 and the
// check 13, "/". An element with no row is reported and gives -1.
int CCodeTypeCodabar::_nCalculeCheckDigit() {
    int s = 0;
    for (int i = 0; i < m_tabCaract.nGetNbElement(); ++i) {
        const int v = _nGetIndiceElement(m_tabCaract[i]);
        if (v < 0) {
            _nInvalidCaract(m_tabCaract[i]);
            return -1;
        }
        s += v;
    }
    return (16 - s % 16) % 16;
}

// The last element is held back from the loop because the check symbol has to stand just before
// the stop.
int CCodeTypeCodabar::_vnCreateChaineSymbole() {
    if (const int e = _nCheckChaine()) return e;
    m_clChaine.nReset();
    const int n = m_tabCaract.nGetNbElement();
    for (int i = 0; i < n - 1; ++i)
        if (const int e = _nAddSymboleFromCaractere(m_tabCaract[i], TEXTE)) return e;
    if (m_bAjouteCaractereVerification) {
        const int c = _nCalculeCheckDigit();
        if (c < 0) return CB_ERR_CARACTERE;
        if (const int e = _nAddSymboleFromIndice(c, TEXTE)) return e;
        m_pclCodeBarre->SetCheckDigit(c);
        m_pclCodeBarre->AddCheckDigits(_pszGetSymboleCaract(c));
    }
    return _nAddSymboleFromCaractere(m_tabCaract[n - 1], TEXTE);
}

// ---- Code 11 ----

int CCodeTypeCode11::_nLoadJeuDeCaractere() {
    return _nLoadJeuDeCaractere(gstTabCodeTypeCode11, s_nNb(gstTabCodeTypeCode11));
}

// The same "START" symbol opens and closes the chain. The check is not optional here, and it reads
// the chain, so it has to be added before the closing symbol.
int CCodeTypeCode11::_vnCreateChaineSymbole() {
    m_clChaine.nReset();
    if (const int e = _nAddSymboleFromCaractere(L"START", TEXTE)) return e;
    for (int i = 0; i < m_tabCaract.nGetNbElement(); ++i)
        if (const int e = _nAddSymboleFromCaractere(m_tabCaract[i], TEXTE)) return e;
    if (const int e = _nAddCheckDigitSymbol()) return e;
    return _nAddSymboleFromCaractere(L"START", TEXTE);
}

int CCodeTypeCode11::_nAddCheckDigitSymbol() {
    // The data symbols are the chain's symbols after the start.
    const int nDernier = m_clChaine.nGetNbSymbole() - 1;
    // Without the start symbol the count of data symbols equals the index of the last one. Index 0
    // is therefore never read below.
    const int nData = nDernier;
    // Modulo-11 sums weighted from the right: 1 to 10 repeating for C, and 2 to 9 then 1 for K.
    // For "123-45", C is 5*1 + 4*2 + 10*3 + 3*4 + 2*5 + 1*6 = 71, modulo 11 = 5. A result of 10 is
    // the dash.
    long long sC = 0, sK = 0;
    for (int i = 0; i < nData; ++i) {
        const int v = s_nValeurSymbole(m_clJeuDeCaractere, m_clChaine.pclGetSymboleByIndice(nDernier - i));
        sC += static_cast<long long>(v) * ((i % 10) + 1);
        sK += static_cast<long long>(v) * (((i + 1) % 9) + 1);
    }
    const int C = static_cast<int>(sC % 11);
    m_pclCodeBarre->SetCheckDigit(C);
    m_pclCodeBarre->AddCheckDigits(_pszGetSymboleCaract(C));
    if (const int e = _nAddSymboleFromIndice(C, TEXTE)) return e;
    // The second check is added from eleven data symbols on; ten or fewer carry C alone. It counts
    // C at weight 1, like the Code 93 K.
    if (nData > 10) {
        const int K = static_cast<int>((sK + C) % 11);
        m_pclCodeBarre->SetCheckDigit(K);
        m_pclCodeBarre->AddCheckDigits(_pszGetSymboleCaract(K));
        return _nAddSymboleFromIndice(K, TEXTE);
    }
    return 0;
}

// ---- Interleaved 2 of 5 ----

int CCodeTypeInter2of5::_nLoadJeuDeCaractere() {
    return _nLoadJeuDeCaractere(gstTabCodeTypeInter2of5, s_nNb(gstTabCodeTypeInter2of5));
}

// Weights 3 and 1 alternate from the rightmost digit, so "123" gives 9 + 2 + 3 = 14 and the check
// 6. The elements must already be known to be digits, as the caller's first loop ensures.
wchar_t CCodeTypeInter2of5::_nCalculeCheckDigit() {
    const int n = m_tabCaract.nGetNbElement();
    int s = 0;
    for (int i = 0; i < n; ++i) {
        const int d = _nGetChiffre(m_tabCaract[n - 1 - i]);
        s += (i % 2 == 0) ? 3 * d : d;
    }
    const int c = (10 - s % 10) % 10;
    m_pclCodeBarre->SetCheckDigit(c);
    m_pclCodeBarre->AddCheckDigit(static_cast<wchar_t>(L'0' + c));
    return static_cast<wchar_t>(L'0' + c);
}

// Both symbols are appended whole, then the last two in the chain are merged into one, the second
// digit's bars setting the widths of the first one's spaces. Nothing may be appended between these
// calls.
int CCodeTypeInter2of5::_nAddSymboleFrom2Caractere(int nPremier, int nSecond) {
    if (const int e = _nAddSymboleFromCaractere(static_cast<wchar_t>(nPremier), TEXTE)) return e;
    if (const int e = _nAddSymboleFromCaractere(static_cast<wchar_t>(nSecond), TEXTE)) return e;
    return m_clChaine.nEntrelacer2LastSymbole();
}

int CCodeTypeInter2of5::_vnCreateChaineSymbole() {
    m_clChaine.nReset();
    // Only digits have a symbol; anything else is refused before pairing.
    const int n = m_tabCaract.nGetNbElement();
    for (int i = 0; i < n; ++i)
        if (!_bEstUnChiffre(m_tabCaract[i])) return _nInvalidCaract(m_tabCaract[i]);
    // The digits are copied to a string so that the check and the padding leave m_tabCaract as it
    // was.
    CTString sChiffres;
    for (int i = 0; i < n; ++i) sChiffres.Add(static_cast<wchar_t>(m_tabCaract[i].nValeur));
    if (m_bAjouteCaractereVerification) sChiffres.Add(_nCalculeCheckDigit());
    // Digits are encoded in pairs, so an odd count gets a leading zero. The check is added first
    // because it changes the count: "12" with its check is "123", then "0123". The zero doesn't
    // alter the check, whose weights count from the right.
    if (sChiffres.nTaille() % 2 != 0) {
        CTString s(L"0");
        s.Add(sChiffres.pszGet());
        sChiffres = s;
    }
    if (const int e = _nAddSymboleFromCaractere(L"START", TEXTE)) return e;
    const wchar_t* p = sChiffres.pszGet();
    for (long i = 0; i + 1 < sChiffres.nTaille(); i += 2)
        if (const int e = _nAddSymboleFrom2Caractere(p[i], p[i + 1])) return e;
    return _nAddSymboleFromCaractere(L"STOP", TEXTE);
}

// ---- MSI ----

int CCodeTypeMSI::_nLoadJeuDeCaractere() {
    return _nLoadJeuDeCaractere(gstTabCodeTypeMSI, s_nNb(gstTabCodeTypeMSI));
}

// The check and the stop can each be left out by their own flag, so a chain may end with the last
// data or check symbol.
int CCodeTypeMSI::_vnCreateChaineSymbole() {
    m_clChaine.nReset();
    if (const int e = _nAddSymboleFromCaractere(L"START", TEXTE)) return e;
    for (int i = 0; i < m_tabCaract.nGetNbElement(); ++i)
        if (const int e = _nAddSymboleFromCaractere(m_tabCaract[i], TEXTE)) return e;
    if (!m_bSansControle) {
        if (const int e = _nAddCheckDigitSymbol()) return e;
    }
    if (!m_bSansStop) return _nAddSymboleFromCaractere(L"STOP", TEXTE);
    return 0;
}

// Reads the digits from m_tabCaract, not from the chain, and doubles every second one from the
// rightmost. For "1234": 8 + 3 + 4 + 1 = 16, so the check is 4. The check digit is also its row in
// the table.
int CCodeTypeMSI::_nAddCheckDigitSymbol() {
    // Doubling the number made of the odd-position digits, then summing its
    // digits, is the sum of the digit sums of each doubled digit (a carry
    // never ripples: 2d mod 10 is at most 8).
    const int n = m_tabCaract.nGetNbElement();
    int s = 0;
    for (int i = 0; i < n; ++i) {
        const stCARACT st = m_tabCaract[n - 1 - i];
        if (!_bEstUnChiffre(st)) return _nInvalidCaract(st);
        const int d = _nGetChiffre(st);
        s += (i % 2 == 0) ? (2 * d) / 10 + (2 * d) % 10 : d;
    }
    const int c = (10 - s % 10) % 10;
    m_pclCodeBarre->SetCheckDigit(c);
    m_pclCodeBarre->AddCheckDigit(static_cast<wchar_t>(L'0' + c));
    return _nAddSymboleFromIndice(c, TEXTE);
}
