/*
 * Encodes a list of elements (characters, raw values, control words) as Data Matrix codewords,
 * draws the resulting symbol, and reads one back from pixels. vnGenereSequence drives generation:
 * _nGenerateBitStream alternates a mode choice with one encoder step, then settles the size, adds
 * pads and error correction, and m_clMatrix places the result. The encoders share m_pbyCodeWord
 * and m_nNbCodeWord, which they extend through _AddDigit, and they pass the element index and
 * current mode by reference, so each step resumes where the last stopped. A non-zero return is an
 * error code and goes straight up to the caller. Drawing and measuring take their dimensions from
 * m_clMatrix; read-back needs the module width first, then the matrix dimensions, then the
 * modules.
 */
#include "barcodes/datamatrix/CodeDataMatrix.h"

#include <algorithm>
#include <initializer_list>
#include <new>
#include <vector>

#include "barcodes/matrix/GaloisField.h"
#include "base/strings/TStringArray.h"

namespace {

// The look-ahead counts in twelfths of a codeword, so that the thirds and
// quarters of the standard's counts compare exactly.
constexpr int UN = 12;
// Rounds up to a whole codeword: 18 twelfths become 24, while 24 stay 24.
int s_nPlafond(int n) { return (n + UN - 1) / UN * UN; }

// A control word is stored as the negated identifier, which keeps it apart from character codes;
// hence the minus sign here and in the switches on nValeur.
bool s_bMotControle(CCodeBarreBase::stCARACT st, int nId) {
    return st.eType == CCodeBarreBase::CARACT_MOT_CONTROLE && st.nValeur == -nId;
}

// The control words that end the look-ahead at once.
bool s_bFinTest(CCodeBarreBase::stCARACT st) {
    using B = CCodeBarreBase;
    if (st.eType != B::CARACT_MOT_CONTROLE) return false;
    switch (-st.nValeur) {
    case B::CTRL_FNC1:
    case B::CTRL_PAD:
    case B::CTRL_STRUCTURED_APPEND:
    case B::CTRL_READER_PROGRAMMING:
    case B::CTRL_05_MACRO:
    case B::CTRL_06_MACRO:
    case B::CTRL_ECI: return true;
    default: return false;
    }
}

// These characters need an upper shift in ASCII, C40 and Text, so the look-ahead gives them a cost
// of their own. Raw values above 127 are not concerned.
bool s_bAuDela127(CCodeBarreBase::stCARACT st) { return st.eType == CCodeBarreBase::CARACT_CARACTERE && st.nValeur > 127; }

}  // namespace

CCodeDataMatrix::CCodeDataMatrix(CReglagesCodeBarre* pclCodeBarre)
    : CCodeBarreBase(pclCodeBarre), m_clMatrix(pclCodeBarre) {}

CCodeDataMatrix::~CCodeDataMatrix() { delete[] m_pbyCodeWord; }

// Gives the source text of an element for error messages. An index out of range or an element
// without recorded text gives an empty string, so a caller can pass the result on without testing
// it.
const wchar_t* CCodeDataMatrix::_pszToken(int nIndice) {
    if (nIndice >= 0 && nIndice < m_tabTexteCaract.nGetNbElement()) {
        if (const CTString* ps = m_tabTexteCaract[nIndice]) return ps->pszGet();
    }
    return L"";
}

// Latch codeword that leaves ASCII for the given mode. ASCII has none and gives 0, which must not
// be written: the return to ASCII is an unlatch, and it depends on the mode being left.
int CCodeDataMatrix::_ASCII2Charset(int eMode) {
    switch (eMode) {
    case C40: return 230;
    case TEXT: return 239;
    case X12: return 238;
    case EDIFACT: return 240;
    case BASE256: return 231;
    default: return 0;
    }
}

// ---- Character classes ----

bool CCodeDataMatrix::_bNativeC40(stCARACT st) {
    // Native characters take a single C40 value, two thirds of a codeword; others need a shift
    // value as well.
    const int c = st.nValeur;
    return st.eType == CARACT_CARACTERE && (c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'));
}
bool CCodeDataMatrix::_bNativeText(stCARACT st) {
    const int c = st.nValeur;
    return st.eType == CARACT_CARACTERE && (c == ' ' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'));
}
bool CCodeDataMatrix::_bNativeX12(stCARACT st) {
    const int c = st.nValeur;
    return st.eType == CARACT_CARACTERE && (c == '\r' || c == '*' || c == '>' || c == ' ' || (c >= '0' && c <= '9') ||
                                            (c >= 'A' && c <= 'Z'));
}
// The upper bound of 94 matters: masked to six bits it gives 30, so no native character yields 31,
// the value that ends EDIFACT.
bool CCodeDataMatrix::_bNativeEDF(stCARACT st) { return st.eType == CARACT_CARACTERE && st.nValeur >= 32 && st.nValeur <= 94; }

// Expects a character already accepted by _bNativeX12: whatever matches no test is treated as a
// capital letter, so 'A' gives 14 and 'Z' gives 39.
int CCodeDataMatrix::_nGetValueX12(stCARACT st) {
    const int c = st.nValeur;
    if (c == '\r') return 0;
    if (c == '*') return 1;
    if (c == '>') return 2;
    if (c == ' ') return 3;
    if (c >= '0' && c <= '9') return c - '0' + 4;
    return c - 'A' + 14;
}

// Splits one element into one to four C40 or Text values, so pn needs room for four. Latin-1 code
// 233 becomes 1, 30 (upper shift), then 105, the letter 'i': C40 adds 2, 9 while Text adds just
// 22. A control word has no value here and is refused.
int CCodeDataMatrix::_nValeursC40(stCARACT st, bool bText, int* pn, int& nNb) {
    nNb = 0;
    if (st.eType == CARACT_MOT_CONTROLE) return _nInvalidCaract(st);
    int c = st.nValeur;
    // Characters are converted to their Latin-1 byte first; raw values skip this and are used as
    // they are.
    if (st.eType == CARACT_CARACTERE && c > 127) {
        unsigned char by = 0;
        if (const int n = _nGetValueLatin1(&by, st)) return n;
        c = by;
    }
    // The pair 1, 30 adds 128 to what follows, so the rest of the method handles codes below 128.
    if (c > 127) {
        pn[nNb++] = 1;
        pn[nNb++] = 30;
        c -= 128;
    }
    // The order of the tests counts: spaces, digits and native letters leave first, then the
    // ranges of shifts 1 and 2. What reaches the last branches is 96 to 127 for C40, and the grave
    // accent, capitals and '{' to 127 for Text, all under shift 3 (value 2).
    if (c == ' ') pn[nNb++] = 3;
    else if (c >= '0' && c <= '9') pn[nNb++] = c - '0' + 4;
    else if (!bText && c >= 'A' && c <= 'Z') pn[nNb++] = c - 'A' + 14;
    else if (bText && c >= 'a' && c <= 'z') pn[nNb++] = c - 'a' + 14;
    else if (c < 32) pn[nNb++] = 0, pn[nNb++] = c;
    else if (c >= 33 && c <= 47) pn[nNb++] = 1, pn[nNb++] = c - 33;
    else if (c >= 58 && c <= 64) pn[nNb++] = 1, pn[nNb++] = c - 58 + 15;
    else if (c >= 91 && c <= 95) pn[nNb++] = 1, pn[nNb++] = c - 91 + 22;
    else if (!bText) pn[nNb++] = 2, pn[nNb++] = c - 96;
    else if (c == '`') pn[nNb++] = 2, pn[nNb++] = 0;
    else if (c >= 'A' && c <= 'Z') pn[nNb++] = 2, pn[nNb++] = c - 'A' + 1;
    else pn[nNb++] = 2, pn[nNb++] = c - '{' + 27;
    return 0;
}

// ---- Generation ----

int CCodeDataMatrix::vnGenereSequence() {
    // The flag is raised again only after the matrix is built, so a failed generation leaves it at
    // 0.
    m_bSequenceGeneree = 0;
    // The requested size is read a single time, because SetMatrixDimensions below stores the size
    // obtained in the same object. Reading it again would turn an automatic size into a fixed
    // request at the next generation.
    if (!m_bDemandeLue) {
        m_pclCodeBarre->GetMatrixDimensions(&m_nLignesDemandees, &m_nColonnesDemandees);
        m_bDemandeLue = true;
    }
    m_nNbRow = m_nLignesDemandees;
    m_nNbCol = m_nColonnesDemandees;
    // Rows alone ask for a square.
    if (m_nNbRow && !m_nNbCol) m_nNbCol = m_nNbRow;
    // Zero columns is the mark of an automatic size for _nDataMatchMatrix, so columns given
    // without rows are dropped.
    if (!m_nNbRow) m_nNbCol = 0;
    // This must come before the matrix is generated: it fills the codewords and, for an automatic
    // size, sets m_nNbRow and m_nNbCol.
    if (const int n = _nGenerateBitStream()) return n;
    if (const int n = m_clMatrix.nGenerateMatrix(m_nNbRow, m_nNbCol, m_pbyCodeWord, m_nNbCodeWord)) return n;
    m_pclCodeBarre->SetMatrixDimensions(m_nNbRow, m_nNbCol);
    m_bSequenceGeneree = 1;
    return 0;
}

// Appends one codeword. The bound test here is what keeps the encoders and the pads inside the
// buffer of NB_MAX_CODEWORD bytes; when it is full nothing is written and 30 is returned.
int CCodeDataMatrix::_AddDigit(unsigned int nMot) {
    if (m_nNbCodeWord >= NB_MAX_CODEWORD) {
        m_pclCodeBarre->pszSetLastErrorMessage(25032, NB_MAX_CODEWORD);
        return 30;
    }
    m_pbyCodeWord[m_nNbCodeWord++] = static_cast<unsigned char>(nMot);
    return 0;
}

// Packs three values of 0 to 39 into two codewords, for C40, Text and X12 alike. "AAA" in C40 is
// 14, 14, 14: 22400 + 560 + 14 + 1 = 22975, written as 89 and 191. The largest sum is 64000, whose
// high byte is 250, so a pair cannot start with the unlatch 254.
int CCodeDataMatrix::_AddC40Digits(int a, int b, int c) {
    const int v = 1600 * a + 40 * b + c + 1;
    if (const int n = _AddDigit(static_cast<unsigned>(v >> 8))) return n;
    return _AddDigit(static_cast<unsigned>(v & 0xFF));
}

// Tells how many data codewords would stay free after nPlus more are written. The end-of-data
// rules use it to see whether an unlatch can be left out.
int CCodeDataMatrix::_nGetRemainingDataCodewords(int nPlus, int& nReste) {
    const int nTotal = m_nNbCodeWord + nPlus;
    if (m_nNbRow) {
        const int nCapacite = CMatrix::s_nCapacite(m_nNbRow, m_nNbCol);
        if (nCapacite >= 0 && nCapacite - nTotal >= 0) {
            nReste = nCapacite - nTotal;
            return 0;
        }
    }
    // Reached with an automatic size, or with a requested one that cannot hold the total; that
    // second case is reported later by _nDataMatchMatrix. With no suitable square the remainder is
    // given as 0.
    const int nCapacite = CMatrix::s_nCapaciteCarree(nTotal);
    nReste = nCapacite < 0 ? 0 : nCapacite - nTotal;
    return 0;
}

// Builds the whole sequence in a fresh buffer: data, then pads, then error correction. The size
// can be settled only once the data codewords are counted, and the pads and correction depend on
// that size.
int CCodeDataMatrix::_nGenerateBitStream() {
    delete[] m_pbyCodeWord;
    m_nNbCodeWord = 0;
    m_pbyCodeWord = new (std::nothrow) unsigned char[NB_MAX_CODEWORD];
    if (!m_pbyCodeWord) return m_pclCodeBarre->nMemoireInsuffisante();
    const int n = m_tabCaract.nGetNbElement();
    // Every element gives at least half a codeword (a digit pair one): a
    // longer value cannot fit, and is refused before the look-ahead walks it.
    if (n > 2 * NB_MAX_CODEWORD + 1) {
        m_pclCodeBarre->pszSetLastErrorMessage(25032, NB_MAX_CODEWORD);
        return 30;
    }
    eCHARACTERSET eMode = ASCII;
    int nIndice = 0;
    while (nIndice < n) {
        // The end of the run matters to Base 256 alone, which writes its length before its data;
        // the other encoders find their own stopping point.
        int nFin = n;
        int nErreur = 0;
        // With m_bJeuManuel no mode is chosen here: the control words met by the encoders change
        // eMode.
        if (!m_bJeuManuel) nErreur = _nSetBestCharset(nIndice, eMode, nFin);
        if (nErreur) return nErreur;
        const int nAvant = nIndice, nMotsAvant = m_nNbCodeWord;
        switch (eMode) {
        case ASCII: nErreur = _nEncodeUsingASCII(nIndice, eMode); break;
        case C40:
        case TEXT: nErreur = _nEncodeUsingC40(nIndice, eMode); break;
        case X12: nErreur = _nEncodeUsingX12(nIndice, eMode); break;
        case EDIFACT: nErreur = _nEncodeUsingEdifact(nIndice, eMode); break;
        case BASE256: nErreur = _nEncodeUsingBase256(nIndice, eMode, nFin - nIndice); break;
        }
        if (nErreur) return nErreur;
        // A step that neither consumed an element nor wrote a codeword would
        // come back to the same element for ever: it goes to ASCII.
        if (nIndice == nAvant && m_nNbCodeWord == nMotsAvant) {
            eMode = ASCII;
            if (const int nErreur = _nEncodeEnASCII(nIndice, nIndice + 1)) return nErreur;
        }
    }
    int nPad = 0, nEcc = 0, nBlocs = 0;
    if (const int nErreur = _nDataMatchMatrix(nPad, nEcc, nBlocs)) return nErreur;
    // Raw input already holds its error correction, and _nDataMatchMatrix has matched the total
    // against the size, so nothing is added.
    if (m_bBrut) return 0;
    // The mode still open is handed over because the pads may have to begin with its unlatch.
    if (nPad > 0)
        if (const int nErreur = _nPadBitStream(nPad, eMode)) return nErreur;
    return _nAddEcc(nEcc, nBlocs);
}

// Encodes the elements from nIndice up to, but not including, nFin in ASCII. The other encoders
// use it for elements they gathered but could not write in their own mode.
int CCodeDataMatrix::_nEncodeEnASCII(int& nIndice, int nFin) {
    eCHARACTERSET e = ASCII;
    while (nIndice < nFin) {
        // A digit pair must not take the element after the end.
        if (nIndice + 1 == nFin && _bEstUnChiffre(m_tabCaract[nIndice])) {
            // A lone digit is its character code plus 1: '7', code 55, gives 56.
            if (const int n = _AddDigit(static_cast<unsigned>(m_tabCaract[nIndice].nValeur + 1))) return n;
            ++nIndice;
            continue;
        }
        if (const int n = _nEncodeUsingASCII(nIndice, e)) return n;
    }
    return 0;
}

// Does one ASCII step: a control word, a raw value, a digit pair or a single character. A latch
// control word changes eMode, so the next step of the main loop goes to another encoder.
int CCodeDataMatrix::_nEncodeUsingASCII(int& nIndice, eCHARACTERSET& eMode) {
    const int n = m_tabCaract.nGetNbElement();
    const stCARACT st = m_tabCaract[nIndice];
    if (st.eType == CARACT_MOT_CONTROLE) {
        int nMot = -1;
        switch (-st.nValeur) {
        case CTRL_PAD: nMot = 129; break;
        case CTRL_FNC1: nMot = 232; break;
        case CTRL_STRUCTURED_APPEND: nMot = 233; break;
        case CTRL_READER_PROGRAMMING: nMot = 234; break;
        case CTRL_05_MACRO: nMot = 236; break;
        case CTRL_06_MACRO: nMot = 237; break;
        case CTRL_ECI: nMot = 241; break;
        case CTRL_C40: eMode = C40; nMot = 230; break;
        case CTRL_TEXT: eMode = TEXT; nMot = 239; break;
        case CTRL_X12: eMode = X12; nMot = 238; break;
        case CTRL_EDIFACT: eMode = EDIFACT; nMot = 240; break;
        // The run extends to the next control word or the end of the data. An empty run writes no
        // latch, but the index has moved past the control word, so the main loop still advances.
        case CTRL_BASE256: {
            ++nIndice;
            int nFinRun = nIndice;
            while (nFinRun < n && m_tabCaract[nFinRun].eType != CARACT_MOT_CONTROLE) ++nFinRun;
            if (nFinRun == nIndice) return 0;
            if (const int nErreur = _AddDigit(231)) return nErreur;
            // A local mode is enough: Base 256 states its length and falls back to ASCII by
            // itself, so the caller's eMode stays as it was.
            eCHARACTERSET e = BASE256;
            return _nEncodeUsingBase256(nIndice, e, nFinRun - nIndice);
        }
        case CTRL_ASCII:
            // At the very start ASCII is already the current mode, so the control word is consumed
            // without a codeword. Anywhere else it is refused here; leaving another mode is
            // handled by that mode's encoder.
            if (nIndice == 0) {
                ++nIndice;
                return 0;
            }
            break;
        default: break;
        }
        if (nMot < 0) return _nInvalidCaract(st);
        ++nIndice;
        return _AddDigit(static_cast<unsigned>(nMot));
    }
    if (st.eType == CARACT_VALEUR) {
        ++nIndice;
        return _AddDigit(static_cast<unsigned>(st.nValeur));
    }
    // Two digits share one codeword: "42" gives 130 + 42 = 172. Both elements must exist, hence
    // the test against n.
    if (_bEstUnChiffre(st) && nIndice + 1 < n && _bEstUnChiffre(m_tabCaract[nIndice + 1])) {
        const int v = 10 * _nGetChiffre(st) + _nGetChiffre(m_tabCaract[nIndice + 1]);
        nIndice += 2;
        return _AddDigit(static_cast<unsigned>(130 + v));
    }
    int c = st.nValeur;
    if (c > 127) {
        unsigned char by = 0;
        if (const int nErreur = _nGetValueLatin1(&by, st)) return nErreur;
        c = by;
    }
    ++nIndice;
    // Upper shift, then the code less 128 plus 1: 233 gives 235 and 106.
    if (c > 127) {
        if (const int nErreur = _AddDigit(235)) return nErreur;
        return _AddDigit(static_cast<unsigned>(c - 127));
    }
    return _AddDigit(static_cast<unsigned>(c + 1));
}

// Writes C40 or Text values three at a time and returns only on a triple boundary, at the end of
// the data or on an error. The caller may therefore change mode between two calls without losing
// pending values.
int CCodeDataMatrix::_nEncodeUsingC40(int& nIndice, eCHARACTERSET& eMode) {
    const int n = m_tabCaract.nGetNbElement();
    const bool bText = eMode == TEXT;
    // The values not yet written and the element each comes from.
    int anValeurs[8];
    int anElements[8];
    int nNb = 0;
    while (true) {
        if (nIndice >= n) {
            // End of the data with values pending.
            if (nNb == 0) return 0;
            int nReste = 0;
            _nGetRemainingDataCodewords(0, nReste);
            // Two values left and exactly two codewords free: a 0 completes the triple, and the
            // symbol is full without an unlatch. Setting eMode to ASCII tells the padding that no
            // mode is left open.
            if (nNb == 2 && nReste == 2) {
                eMode = ASCII;
                return _AddC40Digits(anValeurs[0], anValeurs[1], 0);
            }
            // A single pending value with exactly one free codeword skips the unlatch, as the last
            // codeword of the symbol is then read as ASCII.
            if (nNb == 2 || nReste != 1)
                if (const int nErreur = _AddDigit(254)) return nErreur;
            eMode = ASCII;
            nIndice = anElements[0];
            return _nEncodeEnASCII(nIndice, n);
        }
        const stCARACT st = m_tabCaract[nIndice];
        // The return to ASCII is taken only with no value pending, since 254 is recognised as an
        // unlatch where a new codeword pair would start.
        if (st.eType == CARACT_MOT_CONTROLE && nNb == 0 && m_bJeuManuel && s_bMotControle(st, CTRL_ASCII)) {
            ++nIndice;
            eMode = ASCII;
            return _AddDigit(254);
        }
        int an[4], k = 0;
        if (const int nErreur = _nValeursC40(st, bText, an, k)) return nErreur;
        for (int i = 0; i < k; ++i) {
            anValeurs[nNb] = an[i];
            anElements[nNb++] = nIndice;
        }
        ++nIndice;
        while (nNb >= 3) {
            if (const int nErreur = _AddC40Digits(anValeurs[0], anValeurs[1], anValeurs[2])) return nErreur;
            // Values beyond the triple move to the front together with their element indices, so
            // anElements[0] keeps matching the first pending value.
            for (int i = 3; i < nNb; ++i) anValeurs[i - 3] = anValeurs[i], anElements[i - 3] = anElements[i];
            nNb -= 3;
        }
        if (nNb == 0) return 0;
    }
}

// Encodes exactly three characters per call. The index moves past them only once all three are
// known to be native, so on a shorter group it can go back to nDebut and use ASCII, nothing of the
// group having been written.
int CCodeDataMatrix::_nEncodeUsingX12(int& nIndice, eCHARACTERSET& eMode) {
    const int n = m_tabCaract.nGetNbElement();
    const int nDebut = nIndice;
    if (m_bJeuManuel && s_bMotControle(m_tabCaract[nIndice], CTRL_ASCII)) {
        ++nIndice;
        eMode = ASCII;
        return _AddDigit(254);
    }
    int an[3];
    for (int k = 0; k < 3; ++k) {
        if (nDebut + k >= n) {
            // End of the data: one character left goes to ASCII without the
            // unlatch when the symbol has just room for it.
            int nReste = 0;
            // The question is whether one more codeword, the last character in ASCII, would fill
            // the symbol exactly. Two characters left always take the unlatch.
            _nGetRemainingDataCodewords(1, nReste);
            if (!(k == 1 && nReste == 0))
                if (const int nErreur = _AddDigit(254)) return nErreur;
            eMode = ASCII;
            nIndice = nDebut;
            return _nEncodeEnASCII(nIndice, n);
        }
        const stCARACT st = m_tabCaract[nDebut + k];
        if (!_bNativeX12(st)) {
            if (m_bJeuManuel) return m_pclCodeBarre->nInvalidCaract(_pszToken(nDebut + k), L"X12");
            if (const int nErreur = _AddDigit(254)) return nErreur;
            eMode = ASCII;
            nIndice = nDebut;
            // The k characters already gathered go to ASCII and the foreign one waits for the next
            // mode choice. If it came first, k is 0 and it is encoded itself; without the minimum
            // of 1 the step would consume nothing.
            return _nEncodeEnASCII(nIndice, nDebut + std::max(k, 1));
        }
        an[k] = _nGetValueX12(st);
    }
    nIndice = nDebut + 3;
    return _AddC40Digits(an[0], an[1], an[2]);
}

// Tells whether the elements from nIndice to the end can follow EDIFACT data as plain ASCII with
// no unlatch, which requires that they take the last one or two codewords of the symbol. With
// three or more elements left the answer is no.
bool CCodeDataMatrix::_bEndOfStringSwitchFromEdifactToASCII_NoUnlatch(int nIndice) {
    const int nLaisses = m_tabCaract.nGetNbElement() - nIndice;
    int nReste1 = 0, nReste2 = 0;
    _nGetRemainingDataCodewords(1, nReste1);
    _nGetRemainingDataCodewords(2, nReste2);
    if (nLaisses == 1) {
        const stCARACT st = m_tabCaract[nIndice];
        // An ordinary character takes one codeword, and one more may stay free. Beyond 127 it
        // takes two, which must then fill the symbol.
        return s_bAuDela127(st) ? nReste2 == 0 : nReste1 <= 1;
    }
    if (nLaisses == 2) {
        const stCARACT a = m_tabCaract[nIndice], b = m_tabCaract[nIndice + 1];
        // A digit pair counts as a single codeword, so it follows the same rule as one ordinary
        // character.
        if (_bEstUnChiffre(a) && _bEstUnChiffre(b)) return nReste1 <= 1;
        return !s_bAuDela127(a) && !s_bAuDela127(b) && nReste2 == 0;
    }
    return false;
}

// Packs four 6-bit values into three codewords per call. "ABCD" gives 1, 2, 3, 4, which is 270532
// as a 24-bit number, written as 4, 32 and 196. Values are held back until the group is complete,
// so an incomplete one can still be redone in ASCII.
int CCodeDataMatrix::_nEncodeUsingEdifact(int& nIndice, eCHARACTERSET& eMode) {
    const int n = m_tabCaract.nGetNbElement();
    int anValeurs[4] = {0, 0, 0, 0};
    int nNb = 0;
    const int nDebut = nIndice;
    const auto unlatch = [&]() {
        // The value 31 after the gathered values, in as many bytes as they need.
        anValeurs[nNb] = 31;
        for (int i = nNb + 1; i < 4; ++i) anValeurs[i] = 0;
        const int v = (anValeurs[0] << 18) | (anValeurs[1] << 12) | (anValeurs[2] << 6) | anValeurs[3];
        const int nOctets = nNb == 0 ? 1 : (nNb == 1 ? 2 : 3);
        for (int i = 0; i < nOctets; ++i)
            if (const int nErreur = _AddDigit(static_cast<unsigned>((v >> (16 - 8 * i)) & 0xFF))) return nErreur;
        eMode = ASCII;
        return 0;
    };
    while (true) {
        if (nIndice >= n) {
            if (nNb == 0) return 0;
            // Nothing of this group has been written yet, so its characters can be taken again
            // from nDebut in ASCII.
            if (_bEndOfStringSwitchFromEdifactToASCII_NoUnlatch(nDebut)) {
                eMode = ASCII;
                nIndice = nDebut;
                return _nEncodeEnASCII(nIndice, n);
            }
            return unlatch();
        }
        const stCARACT st = m_tabCaract[nIndice];
        if (!_bNativeEDF(st)) {
            // With manual choice, CTRL_ASCII is the one foreign element accepted, and it is
            // consumed here; the ASCII fallback further down therefore concerns automatic choice.
            if (m_bJeuManuel) {
                if (!s_bMotControle(st, CTRL_ASCII)) return m_pclCodeBarre->nInvalidCaract(_pszToken(nIndice), L"EDIFACT");
                ++nIndice;
            }
            if (const int nErreur = unlatch()) return nErreur;
            // Nothing gathered: the element goes to ASCII now, so that the
            // mode choice cannot come back to it in EDIFACT.
            if (nIndice == nDebut) return _nEncodeEnASCII(nIndice, nIndice + 1);
            return 0;
        }
        anValeurs[nNb++] = st.nValeur & 0x3F;
        ++nIndice;
        if (nNb == 4) {
            const int v = (anValeurs[0] << 18) | (anValeurs[1] << 12) | (anValeurs[2] << 6) | anValeurs[3];
            for (int i = 0; i < 3; ++i)
                if (const int nErreur = _AddDigit(static_cast<unsigned>((v >> (16 - 8 * i)) & 0xFF))) return nErreur;
            return 0;
        }
    }
}

// Writes the length and the bytes of a run. The caller must have written the latch 231 already,
// because the masking depends on each codeword's position. The mode is ASCII again afterwards with
// no unlatch, the length marking the end.
int CCodeDataMatrix::_nEncodeUsingBase256(int& nIndice, eCHARACTERSET& eMode, int nLongueur) {
    const int n = m_tabCaract.nGetNbElement();
    // The run stops at a control word, which Base 256 cannot hold.
    int nFinRun = nIndice;
    while (nFinRun < n && nFinRun - nIndice < nLongueur && m_tabCaract[nFinRun].eType != CARACT_MOT_CONTROLE) ++nFinRun;
    nLongueur = nFinRun - nIndice;
    eMode = ASCII;
    if (nLongueur == 0) return 0;
    const auto ajoute = [&](int v) {
        // P is the position in the whole sequence, counted from 1. A length of 3 at position 2
        // gives 298 % 255 + 1 = 44, so 47 is written. Inserting a codeword before the run later
        // would spoil the masking.
        const int P = m_nNbCodeWord + 1;
        return _AddDigit(static_cast<unsigned>((v + (149 * P) % 255 + 1) % 256));
    };
    // Below 250 the length fits in one codeword. Above, 600 is written as 600 / 250 + 249 = 251,
    // then 600 % 250 = 100.
    if (nLongueur < 250) {
        if (const int nErreur = ajoute(nLongueur)) return nErreur;
    } else {
        if (const int nErreur = ajoute(nLongueur / 250 + 249)) return nErreur;
        if (const int nErreur = ajoute(nLongueur % 250)) return nErreur;
    }
    for (; nIndice < nFinRun; ++nIndice) {
        const stCARACT st = m_tabCaract[nIndice];
        int v = st.nValeur & 0xFF;
        // Characters must exist in Latin-1, otherwise the error is returned; raw values simply
        // keep their low byte.
        if (st.eType == CARACT_CARACTERE) {
            unsigned char by = 0;
            if (const int nErreur = _nGetValueLatin1(&by, st)) return nErreur;
            v = by;
        }
        if (const int nErreur = ajoute(v)) return nErreur;
    }
    return 0;
}

// Estimates the cost of going on in each mode and returns the cheapest in eMode, with the end of
// the stretch examined in nFin. On entry eMode must be the current mode, as the starting counts
// depend on it.
int CCodeDataMatrix::_nLookAheadTest(int nDebut, eCHARACTERSET& eMode, int& nFin) {
    const int n = m_tabCaract.nGetNbElement();
    // Counts of ASCII, C40, Text, X12, EDIFACT and Base 256, in twelfths.
    int c[6];
    // The starting counts hold the price of the switch. From ASCII another mode costs a latch;
    // from elsewhere ASCII costs an unlatch and a third mode both. Base 256 starts a quarter
    // codeword higher, and the current mode is free.
    if (eMode == ASCII) {
        c[0] = 0, c[1] = c[2] = c[3] = c[4] = UN, c[5] = 15;
    } else {
        c[0] = UN, c[1] = c[2] = c[3] = c[4] = 2 * UN, c[5] = 27;
        // The mode serves as an index, so the order of the enumeration must match the order of the
        // counts.
        c[eMode] = 0;
    }
    // True when mode k stays strictly below each listed mode even with nPlus added; a tie fails.
    const auto inferieur = [&](int k, int nPlus, const std::initializer_list<int>& autres) {
        for (int j : autres)
            if (!(c[k] + nPlus < c[j])) return false;
        return true;
    };
    bool bTerminateurX12 = false;
    for (int i = nDebut; i < n; ++i) {
        const stCARACT st = m_tabCaract[i];
        if (s_bFinTest(st)) {
            int eMeilleur = ASCII, nMeilleur = c[0];
            // Another mode must beat ASCII by more than two codewords, since the control word that
            // follows has to be encoded in ASCII anyway.
            for (int k = C40; k <= BASE256; ++k)
                if (c[k] + 2 * UN < nMeilleur) eMeilleur = k, nMeilleur = c[k];
            eMode = static_cast<eCHARACTERSET>(eMeilleur);
            nFin = i;
            return 0;
        }
        // ASCII
        if (_bEstUnChiffre(st)) c[0] += UN / 2;
        else if (s_bAuDela127(st)) c[0] = s_nPlafond(c[0]) + 2 * UN;
        else c[0] = s_nPlafond(c[0]) + UN;
        // C40 and Text
        int anV[4], nV = 0;
        for (int k = 1; k <= 2; ++k) {
            if ((k == 1 ? _bNativeC40(st) : _bNativeText(st))) c[k] += 8;
            else if (s_bAuDela127(st)) {
                // The values are not used: the call is there to return the error for a character
                // that has no Latin-1 code.
                if (const int nErreur = _nValeursC40(st, k == 2, anV, nV)) return nErreur;
                c[k] += 32;
            } else c[k] += 16;
        }
        // X12
        if (_bNativeX12(st)) c[3] += 8;
        else if (s_bAuDela127(st)) c[3] += 52;
        else c[3] += 40;
        // EDIFACT
        if (_bNativeEDF(st)) c[4] += 9;
        else if (s_bAuDela127(st)) c[4] += 51;
        else c[4] += 39;
        // Base 256
        c[5] += UN;
        // Noted when a character foreign to X12 comes right after an X12 separator; it decides the
        // tie between C40 and X12 below.
        if (i > nDebut && !_bNativeX12(st)) {
            const stCARACT p = m_tabCaract[i - 1];
            if (p.eType == CARACT_CARACTERE && (p.nValeur == '*' || p.nValeur == '\r' || p.nValeur == '>'))
                bTerminateurX12 = true;
        }
        // No mode is chosen on fewer than four elements unless the data or a control word ends the
        // test.
        if (i - nDebut + 1 < 4) continue;
        if (c[0] + UN <= std::min({c[1], c[2], c[3], c[4], c[5]})) {
            eMode = ASCII;
            nFin = i + 1;
            return 0;
        }
        if (c[5] + UN <= c[0] || inferieur(5, UN, {1, 2, 3, 4})) {
            eMode = BASE256;
            nFin = i;
            return 0;
        }
        if (inferieur(4, UN, {0, 1, 2, 3, 5})) {
            eMode = EDIFACT;
            nFin = i + 1;
            return 0;
        }
        if (inferieur(2, UN, {0, 1, 3, 4, 5})) {
            eMode = TEXT;
            nFin = i + 1;
            return 0;
        }
        if (inferieur(3, UN, {0, 1, 2, 4, 5})) {
            eMode = X12;
            nFin = i + 1;
            return 0;
        }
        // X12 is left out of this list because its tie with C40 is settled separately. If X12 is
        // cheaper than C40, the loop goes on with the next element.
        if (inferieur(1, UN, {0, 2, 4, 5})) {
            if (c[1] < c[3]) {
                eMode = C40;
                nFin = i + 1;
                return 0;
            }
            if (c[1] == c[3]) {
                eMode = bTerminateurX12 ? X12 : C40;
                nFin = i + 1;
                return 0;
            }
        }
    }
    // At the end of the data a partly used codeword costs a whole one, so 16 counts as 24. ASCII
    // then wins its ties, and C40 takes what no other mode wins outright.
    for (int& v : c) v = s_nPlafond(v);
    nFin = n;
    if (c[0] <= std::min({c[1], c[2], c[3], c[4], c[5]})) eMode = ASCII;
    else if (inferieur(5, 0, {0, 1, 2, 3, 4})) eMode = BASE256;
    else if (inferieur(4, 0, {0, 1, 2, 3, 5})) eMode = EDIFACT;
    else if (inferieur(2, 0, {0, 1, 3, 4, 5})) eMode = TEXT;
    else if (inferieur(3, 0, {0, 1, 2, 4, 5})) eMode = X12;
    else eMode = C40;
    return 0;
}

// Chooses the mode for the element at nDebut and writes the codewords that lead to it. An
// unchanged mode writes nothing, so it can be called before each step.
int CCodeDataMatrix::_nSetBestCharset(int nDebut, eCHARACTERSET& eMode, int& nFin) {
    const int n = m_tabCaract.nGetNbElement();
    eCHARACTERSET e = eMode;
    // Control words are encoded in ASCII.
    if (m_tabCaract[nDebut].eType == CARACT_MOT_CONTROLE) e = ASCII;
    else if (const int nErreur = _nLookAheadTest(nDebut, e, nFin)) return nErreur;
    if (e == BASE256) {
        // The run goes on as long as the test keeps choosing Base 256.
        if (nFin <= nDebut) nFin = std::min(n, nDebut + 1);
        // The whole run must be known now, because its length is written ahead of its bytes. Each
        // pass has to move nFin forward, which guarantees that the loop ends.
        while (nFin < n) {
            eCHARACTERSET eSuite = BASE256;
            int nFinSuite = n;
            if (const int nErreur = _nLookAheadTest(nFin, eSuite, nFinSuite)) return nErreur;
            if (eSuite != BASE256 || nFinSuite <= nFin) break;
            nFin = nFinSuite;
        }
    }
    if (e == eMode) return 0;
    // Changes of mode go through ASCII: the unlatch of the old mode comes first, then the latch of
    // the new one, which has a meaning only in ASCII.
    if (eMode == C40 || eMode == TEXT || eMode == X12) {
        if (const int nErreur = _AddDigit(254)) return nErreur;
    } else if (eMode == EDIFACT && !_bEndOfStringSwitchFromEdifactToASCII_NoUnlatch(nDebut)) {
        if (const int nErreur = _AddDigit(124)) return nErreur;
    }
    if (e != ASCII)
        if (const int nErreur = _AddDigit(static_cast<unsigned>(_ASCII2Charset(e)))) return nErreur;
    eMode = e;
    return 0;
}

// ---- Size, pads, error correction ----

int CCodeDataMatrix::_nDataMatchMatrix(int& nPad, int& nEcc, int& nBlocs) {
    nPad = nEcc = 0;
    nBlocs = 1;
    const int n = m_nNbCodeWord;
    if (!m_nNbCol) {
        int r = 0, c = 0;
        if (m_bBrut) {
            // In raw mode the count includes error correction, so the square is sought by total
            // codewords and not by data codewords.
            if (const int nErreur = m_clMatrix.nGetSquareMatrixDimensions(n, &r, &c)) return nErreur;
            int d = 0;
            if (const int nErreur = m_clMatrix.nGetMatrixAttributes(r, c, d, nEcc, nBlocs)) return nErreur;
        } else {
            if (const int nErreur = m_clMatrix.nGetSquareMatrixDimensionsForDataWords(n, &r, &c, &nEcc, &nPad, &nBlocs))
                return nErreur;
        }
        m_nNbRow = r, m_nNbCol = c;
        return 0;
    }
    int nDonnees = 0;
    if (const int nErreur = m_clMatrix.nGetMatrixAttributes(m_nNbRow, m_nNbCol, nDonnees, nEcc, nBlocs)) return nErreur;
    if (m_bBrut) {
        // Raw data cannot be padded, so the total must match the requested size exactly, neither
        // shorter nor longer.
        if (n != nDonnees + nEcc) return m_clMatrix.nErreurDataLenMismatchMatrix(n, m_nNbRow, m_nNbCol);
        return 0;
    }
    if (nDonnees < n) return m_clMatrix.nErreurDataLenExceedMatrix(n, m_nNbRow, m_nNbCol);
    nPad = nDonnees - n;
    return 0;
}

// Adds exactly n codewords, the unlatch included, so that the data fill the capacity. With n = 1
// in C40 the unlatch alone takes the place and no 129 follows.
int CCodeDataMatrix::_nPadBitStream(int n, eCHARACTERSET eMode) {
    int i = 0;
    // The unlatch back to ASCII first, then the plain pad 129 that ends the
    // data; the pads after it are randomised.
    if (eMode == C40 || eMode == TEXT || eMode == X12) {
        if (const int nErreur = _AddDigit(254)) return nErreur;
        ++i;
    } else if (eMode == EDIFACT && n > 2) {
        if (const int nErreur = _AddDigit(124)) return nErreur;
        ++i;
    }
    if (i < n) {
        if (const int nErreur = _AddDigit(129)) return nErreur;
        ++i;
    }
    for (; i < n; ++i) {
        // The pad depends on its position counted from 1. At position 3: 447 % 253 = 194, then 129
        // + 194 + 1 = 324, less 254, gives 70.
        const int P = m_nNbCodeWord + 1;
        int v = 129 + (149 * P) % 253 + 1;
        if (v > 254) v -= 254;
        if (const int nErreur = _AddDigit(static_cast<unsigned>(v))) return nErreur;
    }
    return 0;
}

// Computes Reed-Solomon correction block by block and interleaves it after the data. The data
// count must be final, pads included, since it fixes both the share of each block and the place of
// the correction.
int CCodeDataMatrix::_nAddEcc(int nEcc, int nBlocs) {
    const int n = m_nNbCodeWord;
    // Correction codewords are stored by index without _AddDigit, so the room is checked here once
    // for all of them; the test on nBlocs also protects the divisions below.
    if (nBlocs < 1 || n + nEcc > NB_MAX_CODEWORD) {
        m_pclCodeBarre->pszSetLastErrorMessage(25032, NB_MAX_CODEWORD);
        return 30;
    }
    const CGaloisField gf(301);
    const int nEccBloc = nEcc / nBlocs;
    // The extra byte allows for blocks that receive one data codeword more when the division is
    // not exact.
    std::vector<unsigned char> v(static_cast<size_t>(n / nBlocs + 1 + nEccBloc));
    // The whole sequence, data then correction, is dealt to the blocks in
    // turn: codeword i belongs to block i mod blocks. When the data do not
    // fill the blocks evenly (144 x 144: 1558 data codewords in 10 blocks),
    // the first correction codeword belongs to block n mod blocks, so the
    // correction rows start two blocks further on.
    const int nPremier = n % nBlocs;
    for (int b = 0; b < nBlocs; ++b) {
        int k = 0;
        for (int i = b; i < n; i += nBlocs) v[static_cast<size_t>(k++)] = m_pbyCodeWord[i];
        gf.EncodeData(v.data(), k, nEccBloc);
        // For 1558 data codewords in 10 blocks nPremier is 8: block 8 gets rank 0, block 9 rank 1
        // and block 0 rank 2. With an even split the rank is simply b.
        const int nRang = (b - nPremier + nBlocs) % nBlocs;
        for (int j = 0; j < nEccBloc; ++j) m_pbyCodeWord[n + j * nBlocs + nRang] = v[static_cast<size_t>(k + j)];
    }
    m_nNbCodeWord = n + nEccBloc * nBlocs;
    return 0;
}

// ---- Size and drawing ----

int CCodeDataMatrix::vnGetRectangleMin(int& nLargeur, int& nHauteur) {
    int r = 0, c = 0;
    m_clMatrix.GetSymbolDimensions(&r, &c);
    nLargeur = m_bVertical ? r : c;
    nHauteur = m_bVertical ? c : r;
    return 0;
}

int CCodeDataMatrix::vnGetPossibleMatrixDimensions(CTString* psListe) {
    psListe->Vide();
    return m_clMatrix.nGetPossibleMatrixDimensions(psListe);
}

int CCodeDataMatrix::_vnUpdateDimensions() {
    int r = 0, c = 0;
    m_clMatrix.GetSymbolDimensions(&r, &c);
    // Columns come first, as the width, while GetSymbolDimensions gives rows first.
    return _nMajDimensionMatriceRectangulaire(c, r);
}

// Draws each dark module as a square of m_nLargeurBarre units a side, relative to the symbol's
// origin; light modules are left undrawn. With a width of 3, the module at row 1, column 2 covers
// 6 to 9 across and 3 to 6 down, so neighbours share their edges.
int CCodeDataMatrix::_vnDessineBarres(IPeintre* piPeintre, double dFacteur) {
    tagRECT rcCadre;
    long nTexte = 0;
    _PrepareRelOriginRect(rcCadre, nTexte, dFacteur);
    int nLignes = 0, nColonnes = 0;
    m_clMatrix.GetSymbolDimensions(&nLignes, &nColonnes);
    const int w = m_nLargeurBarre;
    for (int r = 0; r < nLignes; ++r)
        for (int c = 0; c < nColonnes; ++c) {
            if (!m_clMatrix.bBlack(r, c)) continue;
            if (const int n = _nDrawRelOriginRect(tagRECT{c * w, r * w, (c + 1) * w, (r + 1) * w}, rcCadre, nTexte, piPeintre))
                return n;
        }
    return 0;
}

// ---- Read-back ----

int CCodeDataMatrix::_vnRetrieveLargeurBarre(int* pnModule, const int* pnPixels, tagRECT* prcTrouve) {
    *pnModule = 0;
    if (prcTrouve->left >= 0 && prcTrouve->top >= 0) {
        // The top edge of a Data Matrix alternates dark and light modules, so the first run of one
        // colour from the top left corner is one module wide.
        const int nCouleur = _nPixel(pnPixels, prcTrouve->left, prcTrouve->top);
        int x = prcTrouve->left;
        while (x < m_rcCodeBarre.right && _nPixel(pnPixels, x, prcTrouve->top) == nCouleur) ++x;
        *pnModule = x - prcTrouve->left;
    }
    // Without a usable corner or run, the general measurement of the base class takes over.
    if (*pnModule < 1) return CCodeBarreBase::_vnRetrieveLargeurBarre(pnModule, pnPixels, prcTrouve);
    return 0;
}

// The rectangle includes its right and bottom pixels, hence the + 1: from 10 to 59 with modules of
// 5 pixels gives 10 columns. nModule must not be zero. The dimensions are kept only if m_clMatrix
// knows the size.
int CCodeDataMatrix::_vnInitMatrixDimensions(int nModule, int, tagRECT* prc) {
    const int nColonnes = (prc->right - prc->left + 1) / nModule;
    const int nLignes = (prc->bottom - prc->top + 1) / nModule;
    int d = 0, b = 0;
    m_nNbECC = 0;
    if (const int n = m_clMatrix.nGetMatrixAttributes(nLignes, nColonnes, d, m_nNbECC, b)) return n;
    m_nNbRow = nLignes, m_nNbCol = nColonnes;
    return 0;
}

// Samples the centre pixel of each module, away from its edges. It relies on m_nNbRow and
// m_nNbCol, so _vnInitMatrixDimensions must have succeeded first.
int CCodeDataMatrix::_vnReadMatrix(int nModule, int, const int* pnPixels, tagRECT* prc) {
    std::vector<unsigned char> v(static_cast<size_t>(m_nNbRow) * static_cast<size_t>(m_nNbCol));
    for (int r = 0; r < m_nNbRow; ++r)
        for (int c = 0; c < m_nNbCol; ++c)
            v[static_cast<size_t>(r * m_nNbCol + c)] =
                _nPixel(pnPixels, prc->left + c * nModule + nModule / 2, prc->top + r * nModule + nModule / 2) ==
                m_nCouleurPixel;
    // The texts belonged to the elements that the codewords read are about to replace; emptied,
    // they make _pszToken return an empty string.
    m_tabTexteCaract.SupprimeTout();
    return m_clMatrix.nReadMatrix(v.data(), m_nNbRow, m_nNbCol, m_tabCaract);
}

// Lists the codewords read: bare numbers when nMode is 0, otherwise with names and a closing
// count. The names follow from the value alone, without tracking the mode in force.
int CCodeDataMatrix::_vnCommentReadMatrix(CTString* psTexte, int nMode) {
    psTexte->Vide();
    const int N = m_tabCaract.nGetNbElement();
    if (!nMode) {
        for (int i = 0; i < N; ++i) psTexte->AddPrintf(L"<%d>", m_tabCaract[i].nValeur);
        return 0;
    }
    // Data come first and correction last, so the count kept by _vnInitMatrixDimensions gives the
    // border. With 8 codewords and 5 of correction, the first 3 are data and index 3 is shown as
    // ECC_1.
    const int nDonnees = N - m_nNbECC;
    int nPads = 0;
    for (int i = 0; i < N; ++i) {
        const int v = m_tabCaract[i].nValeur;
        if (i >= nDonnees) {
            psTexte->AddPrintf(L"<ECC_%d=%d>", i - nDonnees + 1, v);
            continue;
        }
        const wchar_t* pszNom = nullptr;
        switch (v) {
        case 0: pszNom = L"Shift1"; break;
        case 1: pszNom = L"Shift2"; break;
        case 2: pszNom = L"Shift3"; break;
        case 27: pszNom = L"C40 FNC1"; break;
        case 30: pszNom = L"C40 Upper Shift"; break;
        case 129: pszNom = L"PAD"; ++nPads; break;
        case 230: pszNom = L"C40"; break;
        case 231: pszNom = L"BASE256"; break;
        case 232: pszNom = L"FNC1"; break;
        case 233: pszNom = L"STRUCTURED APPEND"; break;
        case 234: pszNom = L"READER PROGRAMMING"; break;
        case 235: pszNom = L"SHIFT"; break;
        case 236: pszNom = L"05 MACRO"; break;
        case 237: pszNom = L"06 MACRO"; break;
        case 238: pszNom = L"X12"; break;
        case 239: pszNom = L"TEXT"; break;
        case 240: pszNom = L"EDIFACT"; break;
        case 241: pszNom = L"ECI"; break;
        case 254: pszNom = L"ASCII"; break;
        default: break;
        }
        if (pszNom) psTexte->AddPrintf(L"<%s=%d>", pszNom, v);
        else psTexte->AddPrintf(L"<%d>", v);
    }
    psTexte->AddPrintf(L"\r\nData=%d, PAD=%d, ECC=%d", nDonnees, nPads, m_nNbECC);
    return 0;
}
