/*
 * Turns a list of typed elements (characters, raw codeword values, control words) into a PDF417
 * symbol, draws it, and reads one back from pixels. Generation picks a compaction mode per
 * stretch, writes codewords into one owned buffer, fixes the symbol size, then adds padding and
 * Reed-Solomon codewords over GF(929). Text values pass through a small pending list that pairs
 * them, so it must be emptied before another kind of codeword is written. Drawing and reading
 * share the same pattern table, where row r uses cluster r % 3. Read-back reuses the element array
 * and the size and level members, replacing what was there.
 */
#include "barcodes/matrix/CodePDF417.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <new>
#include <vector>

#include "base/strings/TStringArray.h"

// Three clusters of 929 patterns, one after the other: the pattern of value v in cluster c is at c
// * 929 + v. The low 17 bits are the modules from left to right, highest bit first, and a set bit
// is dark.
const uint32_t PDF417_BITS[3 * 929] = {
#include "barcodes/matrix/detail/PDF417Bits.inc"
};

namespace {

// Begins with eight dark modules, which the read-back measures to find the module width. The stop
// pattern below holds only 17 of its 18 modules; the drawing adds the last bar by itself.
constexpr uint32_t MOTIF_START = 0x1FEA8;
constexpr uint32_t MOTIF_STOP = 0x1FD14;
// Added to the cost of a sub-mode that the look-ahead has ruled out, so that it can no longer be
// smaller than a cost still in play.
constexpr double INELIGIBLE = 2147483647.0;

// The coefficients of the nine error-correction levels: for level L the
// 2^(L+1) lower coefficients of the monic generator (x - 3)(x - 3^2)...
// (x - 3^k) over GF(929), lowest degree first. Built once, on first use
// (a function-local static is initialised once even with several threads).
struct STCoefficients {
    // Row L uses only its first 2^(L+1) entries and the rest stay 0. The leading coefficient, 1,
    // is not stored; the division in _GenerateEC takes it as implied.
    std::array<std::array<int16_t, 512>, 9> a{};
};

const STCoefficients& s_stCoefficients() {
    static const STCoefficients st = [] {
        STCoefficients c;
        for (int L = 0; L < 9; ++L) {
            const int k = 2 << L;
            std::vector<int> g(static_cast<size_t>(k) + 1, 0);
            g[0] = 1;
            int r = 1;
            for (int i = 1; i <= k; ++i) {
                r = r * 3 % 929;
                // g <- g x (x - r)
                for (int j = i; j >= 1; --j) g[j] = (g[j - 1] + 929 - r * g[j] % 929) % 929;
                g[0] = (929 - r * g[0] % 929) % 929;
            }
            for (int j = 0; j < k; ++j) c.a[L][j] = static_cast<int16_t>(g[j]);
        }
        return c;
    }();
    return st;
}

// The reverse of the pattern table: for each cluster, the patterns sorted
// with their values. Built once, on first use.
struct STInverse {
    // The pattern comes first in the pair, so sorting orders by pattern and s_nCherche can use a
    // binary search.
    std::array<std::array<std::pair<uint32_t, int16_t>, 929>, 3> t{};
};

const STInverse& s_stInverse() {
    static const STInverse st = [] {
        STInverse inv;
        for (int c = 0; c < 3; ++c) {
            for (int v = 0; v < 929; ++v) inv.t[c][v] = {PDF417_BITS[c * 929 + v], static_cast<int16_t>(v)};
            std::sort(inv.t[c].begin(), inv.t[c].end());
        }
        return inv;
    }();
    return st;
}

// Gives the value of a pattern within one cluster, or -1 when the cluster lacks it. nGrappe must
// be 0 to 2, as it indexes the table unchecked.
int s_nCherche(int nGrappe, uint32_t nMotif) {
    const auto& t = s_stInverse().t[nGrappe];
    // Stored values start at 0, so the key with -1 sorts just before the entry of the same pattern
    // and lower_bound lands on that entry.
    const auto it = std::lower_bound(t.begin(), t.end(), std::make_pair(nMotif, int16_t(-1)));
    return (it != t.end() && it->first == nMotif) ? it->second : -1;
}

// Relies on the four text sub-modes having consecutive enumerators, as does the look-ahead, which
// computes them as TC_ALPHA + k.
bool s_bTexte(int e) { return e >= CCodePDF417::TC_ALPHA && e <= CCodePDF417::TC_PUNCTUATION; }

// Values of the mixed and punctuation sub-modes by character, -1 outside.
int s_nMixte(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    switch (c) {
    case '&': return 10;
    case '\r': return 11;
    case '\t': return 12;
    case ',': return 13;
    case ':': return 14;
    case '#': return 15;
    case '-': return 16;
    case '.': return 17;
    case '$': return 18;
    case '/': return 19;
    case '+': return 20;
    case '%': return 21;
    case '*': return 22;
    case '=': return 23;
    case '^': return 24;
    // Value 25 is left out because in this sub-mode it is the latch to punctuation, and 27 to 29
    // are likewise latches and a shift.
    case ' ': return 26;
    default: return -1;
    }
}

int s_nPonctuation(int c) {
    // The position of a character in this string is its value, so the order must not change: ';'
    // is 0 and the apostrophe is 28. Value 29 is kept for the latch back to alpha, hence 29
    // characters plus the terminator.
    static constexpr wchar_t kPonctuation[] = L";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";
    static_assert(sizeof(kPonctuation) / sizeof(wchar_t) == 30);
    if (c <= 0) return -1;
    for (int i = 0; i < 29; ++i)
        if (kPonctuation[i] == c) return i;
    return -1;
}

}  // namespace

CCodePDF417::CCodePDF417(CReglagesCodeBarre* pclCodeBarre) : CCodeBarreBase(pclCodeBarre) {}

// The object owns the codeword buffer, which _nGenerateBitStream and _nDataMatchMatrix replace as
// they go.
CCodePDF417::~CCodePDF417() { delete[] m_pnCodeWord; }

const wchar_t* CCodePDF417::_pszGetCharsetName(int eMode) {
    switch (eMode) {
    case BC: return L"BC";
    case NC: return L"NC";
    case TC_ALPHA: return L"TC ALPHA";
    case TC_LOWER: return L"TC LOWER";
    case TC_MIXED: return L"TC MIXED";
    case TC_PUNCTUATION: return L"TC PUNCTUATION";
    default: return L"";
    }
}

// Gives the source text of an element for error messages. An index out of range or a null entry
// gives an empty string, so the result is never a null pointer from this method's own tests.
const wchar_t* CCodePDF417::_pszToken(int nIndice) {
    if (nIndice >= 0 && nIndice < m_tabTexteCaract.nGetNbElement()) {
        if (const CTString* ps = m_tabTexteCaract[nIndice]) return ps->pszGet();
    }
    return L"";
}

// ---- Character classes ----

bool CCodePDF417::_bNativeTCAlpha(stCARACT st) {
    // The space is native to alpha, lower and mixed alike, so a space alone forces no change
    // between those three.
    return st.eType == CARACT_CARACTERE && ((st.nValeur >= 'A' && st.nValeur <= 'Z') || st.nValeur == ' ');
}
bool CCodePDF417::_bNativeTCLower(stCARACT st) {
    return st.eType == CARACT_CARACTERE && ((st.nValeur >= 'a' && st.nValeur <= 'z') || st.nValeur == ' ');
}
bool CCodePDF417::_bNativeTCMixed(stCARACT st) { return st.eType == CARACT_CARACTERE && s_nMixte(st.nValeur) >= 0; }
bool CCodePDF417::_bNativeTCPunctuation(stCARACT st) {
    return st.eType == CARACT_CARACTERE && s_nPonctuation(st.nValeur) >= 0;
}
// This and the next three functions do not check the character: call the matching _bNative test
// first, or the result may lie outside the sub-mode's values. 'C' gives 2 and a space gives 26.
int CCodePDF417::nGetNativeTCAlpha(stCARACT st) { return st.nValeur == ' ' ? 26 : st.nValeur - 'A'; }
int CCodePDF417::nGetNativeTCLower(stCARACT st) { return st.nValeur == ' ' ? 26 : st.nValeur - 'a'; }
int CCodePDF417::nGetNativeTCMixed(stCARACT st) { return s_nMixte(st.nValeur); }
int CCodePDF417::nGetNativeTCPunctuation(stCARACT st) { return s_nPonctuation(st.nValeur); }

int CCodePDF417::_vnIsValidValue(int* pnValeur, const wchar_t* pszToken) {
    // Codewords are elements of GF(929), and the pattern table has entries for exactly 0 to 928.
    if (*pnValeur < 0 || *pnValeur > 928) return m_pclCodeBarre->nInvalidCaract(pszToken);
    return 0;
}

// ---- Generation ----

int CCodePDF417::vnGenereSequence() {
    // Cleared first and set again only at the end, so a failure at any step leaves the sequence
    // marked as not generated.
    m_bSequenceGeneree = 0;
    int nLignes = 0, nColonnes = 0;
    m_pclCodeBarre->GetMatrixDimensions(&nLignes, &nColonnes);
    // Zero means that the dimension is to be chosen. The column count includes the start, the stop
    // and the two row indicators, so 5 to 34 columns stand for 1 to 30 data columns.
    if ((nLignes != 0 && (nLignes < 3 || nLignes > 90)) || (nColonnes != 0 && (nColonnes < 5 || nColonnes > 34))) {
        m_pclCodeBarre->pszSetLastErrorMessage(25033);
        return 31;
    }
    // Reloaded from the settings at each call, because the size search overwrites a dimension left
    // at 0 with the one it finds.
    m_nNbRow = nLignes;
    m_nNbCol = nColonnes;
    const int nNiveau = m_pclCodeBarre->nGetErrorCorrectionLevel();
    if (nNiveau > 8 && nNiveau != 255) {
        m_pclCodeBarre->pszSetLastErrorMessage(25005, nNiveau, 8, 512);
        return 27;
    }
    // -1 stands for an automatic level, which _nDataMatchMatrix replaces once the number of data
    // codewords is known.
    m_nECCLevel = (nNiveau < 0 || nNiveau == 255) ? -1 : nNiveau;
    if (const int n = _nGenerateBitStream()) return n;
    m_bSequenceGeneree = 1;
    return 0;
}

int CCodePDF417::_nErreurTropLong() {
    m_pclCodeBarre->pszSetLastErrorMessage(25002, m_nNbCodeWord + 1, NB_MAX_CODEWORD, m_nNbRow, m_nNbCol);
    return 26;
}

int CCodePDF417::_AddDigit(unsigned int nMot) {
    // The single point where codewords enter the buffer. A full buffer becomes an error here, so
    // callers need no bounds test but must pass the error on.
    if (m_nNbCodeWord >= m_nTailleBuffer) return _nErreurTropLong();
    m_pnCodeWord[m_nNbCodeWord++] = static_cast<int16_t>(nMot);
    return 0;
}

int CCodePDF417::_nPadBitStream(int n) {
    for (int i = 0; i < n; ++i)
        if (const int nErreur = _AddDigit(900)) return nErreur;
    return 0;
}

// Pairs are written as soon as they are complete, so at most one value is left waiting after a
// successful call.
int CCodePDF417::_nPushTextValue(int nValeur) {
    m_tabTextValue[m_nNbTextValue++] = nValeur;
    return _nEncodeTextValues();
}

int CCodePDF417::_nEncodeTextValues() {
    int i = 0;
    for (; i + 1 < m_nNbTextValue; i += 2)
        if (const int n = _AddDigit(static_cast<unsigned>(30 * m_tabTextValue[i] + m_tabTextValue[i + 1]))) return n;
    // An unpaired value moves to the front and waits for the next one.
    if (i < m_nNbTextValue) m_tabTextValue[0] = m_tabTextValue[i];
    m_nNbTextValue -= i;
    return 0;
}

int CCodePDF417::_nFlushTexteEncodation() {
    // A lone value is completed with 29 so that it can be written: a pending 'A' (0) gives
    // codeword 29. Must run before any codeword that does not come from text values.
    if (m_nNbTextValue % 2) m_tabTextValue[m_nNbTextValue++] = 29;
    return _nEncodeTextValues();
}

int CCodePDF417::_nGenerateBitStream() {
    delete[] m_pnCodeWord;
    m_pnCodeWord = nullptr;
    m_nNbCodeWord = 0;
    m_nTailleBuffer = 0;
    m_nNbTextValue = 0;
    m_pnCodeWord = new (std::nothrow) int16_t[NB_MAX_CODEWORD];
    if (!m_pnCodeWord) return m_pclCodeBarre->nMemoireInsuffisante();
    m_nTailleBuffer = NB_MAX_CODEWORD;
    const int n = m_tabCaract.nGetNbElement();
    // Every element gives at least a third of a codeword (numeric compaction
    // packs 44 digits into 15): a longer value cannot fit, and is refused
    // before the look-ahead walks it.
    if (n > 3 * NB_MAX_CODEWORD + 1) {
        // Filled in only for the message, which reports the count plus one: it then shows one
        // codeword more than the maximum.
        m_nNbCodeWord = NB_MAX_CODEWORD;
        return _nErreurTropLong();
    }
    // A PDF417 reader starts in text compaction, alpha sub-mode, so no latch is written for it.
    // The mode then carries over from one stretch to the next.
    eCHARACTERSET eMode = TC_ALPHA;
    int nIndice = 0;
    while (nIndice < n) {
        const stCARACT st = m_tabCaract[nIndice];
        int nErreur = 0;
        if (st.eType == CARACT_MOT_CONTROLE) {
            nErreur = _nProcessControlCaract(nIndice, eMode);
            ++nIndice;
        } else if (st.eType == CARACT_VALEUR) {
            // The pending text value goes first: the codeword must not split a pair.
            nErreur = _nFlushTexteEncodation();
            if (!nErreur) nErreur = _AddDigit(static_cast<unsigned>(st.nValeur));
            ++nIndice;
        } else {
            // With a manually chosen set the stretch may run to the end of the data; the encoder
            // stops earlier by itself when a control word changes the mode. In automatic mode the
            // look-ahead may shorten it.
            int nFin = n;
            if (!m_bJeuManuel) nErreur = _nSetBestCharset(nIndice, eMode, nFin);
            if (!nErreur) {
                switch (eMode) {
                case BC: nErreur = _nEncodeUsingBC(nIndice, nFin); break;
                case NC: nErreur = _nEncodeUsingNC(nIndice, nFin); break;
                case TC_ALPHA: nErreur = _nEncodeUsingAlpha(nIndice, eMode, nFin); break;
                case TC_LOWER: nErreur = _nEncodeUsingLower(nIndice, eMode, nFin); break;
                case TC_MIXED: nErreur = _nEncodeUsingMixed(nIndice, eMode, nFin); break;
                case TC_PUNCTUATION: nErreur = _nEncodeUsingPunctuation(nIndice, eMode, nFin); break;
                }
            }
        }
        if (nErreur) return nErreur;
    }
    // The last half pair must be written before the size is computed, since the size depends on
    // the number of codewords.
    if (const int nErreur = _nFlushTexteEncodation()) return nErreur;
    int nPad = 0;
    if (const int nErreur = _nDataMatchMatrix(nPad)) return nErreur;
    // Raw codewords are taken as the whole symbol content: no length descriptor, padding or error
    // correction is added.
    if (m_bBrut) return 0;
    // The padding comes before the error correction, which is computed over descriptor, data and
    // padding together.
    if (const int nErreur = _nPadBitStream(nPad)) return nErreur;
    return _nAddEcc();
}

// Applies a control word, stored as a negative value. A text latch is accepted only where the
// current sub-mode has a single value for it: lower to alpha is refused and must pass through
// mixed. Once in byte or numeric mode, the text latches are refused too.
int CCodePDF417::_nProcessControlCaract(int nIndice, eCHARACTERSET& eMode) {
    const stCARACT st = m_tabCaract[nIndice];
    const int nId = -st.nValeur;
    switch (nId) {
    case CTRL_TC_ALPHA:
        // Alpha is already the starting sub-mode, so at the very beginning this word writes
        // nothing.
        if (nIndice == 0) return 0;
        if (eMode == TC_MIXED) {
            eMode = TC_ALPHA;
            return _nPushTextValue(28);
        }
        if (eMode == TC_PUNCTUATION) {
            eMode = TC_ALPHA;
            return _nPushTextValue(29);
        }
        break;
    case CTRL_TC_LOWER:
        if (eMode == TC_ALPHA || eMode == TC_MIXED) {
            eMode = TC_LOWER;
            return _nPushTextValue(27);
        }
        break;
    case CTRL_TC_MIXED:
        if (eMode == TC_ALPHA || eMode == TC_LOWER) {
            eMode = TC_MIXED;
            return _nPushTextValue(28);
        }
        break;
    case CTRL_TC_PUNCTUATION:
        if (eMode == TC_MIXED) {
            eMode = TC_PUNCTUATION;
            return _nPushTextValue(25);
        }
        break;
    case CTRL_BC:
        // Only the mode changes here. The opening codeword (901, 924 or 902) is written by the run
        // encoder, because for bytes it depends on the length of the run.
        eMode = BC;
        return _nFlushTexteEncodation();
    case CTRL_NC:
        eMode = NC;
        return _nFlushTexteEncodation();
    case CTRL_READER_INIT:
        if (const int n = _nFlushTexteEncodation()) return n;
        return _AddDigit(921);
    default: break;
    }
    return m_pclCodeBarre->nInvalidCaract(_pszToken(nIndice), _pszGetCharsetName(eMode));
}

// Handles one element that the current sub-mode cannot express. A control word may change eMode,
// which ends the loop of the calling encoder; the caller moves nIndice on in all cases.
int CCodePDF417::_nTextProcessAlienCaract(int nIndice, eCHARACTERSET& eMode) {
    const stCARACT st = m_tabCaract[nIndice];
    if (st.eType == CARACT_MOT_CONTROLE) return _nProcessControlCaract(nIndice, eMode);
    // The pending half pair goes out first, or the codeword written next would land ahead of text
    // that precedes it.
    if (const int n = _nFlushTexteEncodation()) return n;
    if (st.eType == CARACT_VALEUR) return _AddDigit(static_cast<unsigned>(st.nValeur));
    if (m_bJeuManuel) return m_pclCodeBarre->nInvalidCaract(_pszToken(nIndice), _pszGetCharsetName(eMode));
    unsigned char by = 0;
    if (const int n = _nGetValueLatin1(&by, st)) return n;
    // 913 shifts to byte mode for the single codeword that follows, after which text compaction
    // goes on without a new latch.
    if (const int n = _AddDigit(913)) return n;
    return _AddDigit(by);
}

int CCodePDF417::_nEncodeUsingAlpha(int& nIndice, eCHARACTERSET& eMode, int nFin) {
    // The sub-mode is tested at each turn because a control word met on the way can change it; the
    // main loop then calls the encoder for the new one.
    while (nIndice < nFin && eMode == TC_ALPHA) {
        const stCARACT st = m_tabCaract[nIndice];
        int n = 0;
        if (_bNativeTCAlpha(st)) n = _nPushTextValue(nGetNativeTCAlpha(st));
        else if (_bNativeTCPunctuation(st)) {
            // 29 shifts to punctuation for one character only. "A;B" gives the values 0, 29, 0, 1,
            // hence the codewords 29 and 1.
            n = _nPushTextValue(29);
            if (!n) n = _nPushTextValue(nGetNativeTCPunctuation(st));
        } else n = _nTextProcessAlienCaract(nIndice, eMode);
        if (n) return n;
        ++nIndice;
    }
    return 0;
}

int CCodePDF417::_nEncodeUsingLower(int& nIndice, eCHARACTERSET& eMode, int nFin) {
    while (nIndice < nFin && eMode == TC_LOWER) {
        const stCARACT st = m_tabCaract[nIndice];
        int n = 0;
        if (_bNativeTCLower(st)) n = _nPushTextValue(nGetNativeTCLower(st));
        else if (_bNativeTCPunctuation(st)) {
            n = _nPushTextValue(29);
            if (!n) n = _nPushTextValue(nGetNativeTCPunctuation(st));
        } else if (_bMajuscule(st)) {
            // In lower, 27 is a shift to alpha for one character, whereas in alpha it is a latch
            // to lower. "aBc" gives 0, 27, 1, 2, hence the codewords 27 and 32.
            n = _nPushTextValue(27);
            if (!n) n = _nPushTextValue(nGetNativeTCAlpha(st));
        } else n = _nTextProcessAlienCaract(nIndice, eMode);
        if (n) return n;
        ++nIndice;
    }
    return 0;
}

int CCodePDF417::_nEncodeUsingMixed(int& nIndice, eCHARACTERSET& eMode, int nFin) {
    while (nIndice < nFin && eMode == TC_MIXED) {
        const stCARACT st = m_tabCaract[nIndice];
        int n = 0;
        // Some characters, such as the comma, exist in both tables. Testing mixed first costs one
        // value instead of a shift and a value.
        if (_bNativeTCMixed(st)) n = _nPushTextValue(nGetNativeTCMixed(st));
        else if (_bNativeTCPunctuation(st)) {
            n = _nPushTextValue(29);
            if (!n) n = _nPushTextValue(nGetNativeTCPunctuation(st));
        } else n = _nTextProcessAlienCaract(nIndice, eMode);
        if (n) return n;
        ++nIndice;
    }
    return 0;
}

int CCodePDF417::_nEncodeUsingPunctuation(int& nIndice, eCHARACTERSET& eMode, int nFin) {
    while (nIndice < nFin && eMode == TC_PUNCTUATION) {
        const stCARACT st = m_tabCaract[nIndice];
        // This sub-mode has no shift to another one, so anything outside its table takes the alien
        // path.
        const int n = _bNativeTCPunctuation(st) ? _nPushTextValue(nGetNativeTCPunctuation(st))
                                                : _nTextProcessAlienCaract(nIndice, eMode);
        if (n) return n;
        ++nIndice;
    }
    return 0;
}

// Encodes a run of characters and raw values up to nFin or the next control word. Each full group
// of six bytes gives five codewords and each byte left over gives one: 8 bytes take 901, five
// codewords and two more. nIndice moves only when the whole run has succeeded.
int CCodePDF417::_nEncodeUsingBC(int& nIndice, int nFin) {
    int nFinRun = nIndice;
    while (nFinRun < nFin && m_tabCaract[nFinRun].eType != CARACT_MOT_CONTROLE) ++nFinRun;
    // An empty run must be an error: returning 0 without moving nIndice would make the main loop
    // turn for ever.
    if (nFinRun == nIndice) return m_pclCodeBarre->nInvalidCaract(_pszToken(nIndice), L"BC");
    const int nLongueur = nFinRun - nIndice;
    // 924 tells the reader that the run is made only of full groups of six; 901 announces that
    // single bytes follow the groups.
    if (const int n = _AddDigit(nLongueur % 6 == 0 ? 924 : 901)) return n;
    uint64_t nGroupe = 0;
    int nDansGroupe = 0;
    unsigned char abyReste[6];
    const int nComplets = nLongueur / 6 * 6;
    for (int i = 0; i < nLongueur; ++i) {
        const stCARACT st = m_tabCaract[nIndice + i];
        unsigned int nOctet = 0;
        if (st.eType == CARACT_VALEUR) {
            // A byte run holds bytes: a larger value would give codewords
            // beyond 928.
            if (st.nValeur > 255) return m_pclCodeBarre->nInvalidCaract(_pszToken(nIndice + i));
            nOctet = static_cast<unsigned>(st.nValeur);
        } else {
            unsigned char by = 0;
            if (const int n = _nGetValueLatin1(&by, st)) return n;
            nOctet = by;
        }
        if (i < nComplets) {
            // The first byte ends up most significant. Five digits are enough, as 900^5 is greater
            // than 2^48. The bytes 0, 0, 0, 0, 3, 132 make the number 900, hence the codewords 0,
            // 0, 0, 1, 0.
            nGroupe = (nGroupe << 8) | nOctet;
            if (++nDansGroupe == 6) {
                // 48 bits as five base-900 digits, most significant first.
                unsigned int anChiffres[5];
                for (int k = 4; k >= 0; --k) {
                    anChiffres[k] = static_cast<unsigned>(nGroupe % 900);
                    nGroupe /= 900;
                }
                for (unsigned int c : anChiffres)
                    if (const int n = _AddDigit(c)) return n;
                nGroupe = 0;
                nDansGroupe = 0;
            }
        } else {
            // Fewer than six bytes can remain, so they fit the array; they are written after the
            // loop, one codeword each.
            abyReste[i - nComplets] = static_cast<unsigned char>(nOctet);
        }
    }
    for (int i = 0; i < nLongueur - nComplets; ++i)
        if (const int n = _AddDigit(abyReste[i])) return n;
    nIndice = nFinRun;
    return 0;
}

int CCodePDF417::_nEncodeUsingNC(int& nIndice, int nFin) {
    int nFinRun = nIndice;
    while (nFinRun < nFin && _bEstUnChiffre(m_tabCaract[nFinRun])) ++nFinRun;
    // A non-digit at the start is refused, which also keeps the main loop from standing still.
    if (nFinRun == nIndice) return m_pclCodeBarre->nInvalidCaract(_pszToken(nIndice), L"NC");
    if (const int n = _AddDigit(902)) return n;
    while (nIndice < nFinRun) {
        // 902 is written once for the run, then the digits go in groups of 44. Only the last group
        // may be shorter, which lets a reader find the group limits again.
        const int nGroupe = std::min(44, nFinRun - nIndice);
        if (const int n = _nNumericCompact(nIndice, nIndice + nGroupe)) return n;
        nIndice += nGroupe;
    }
    return 0;
}

int CCodePDF417::_nNumericCompact(int nIndice, int nFin) {
    // "1" and the digits as a decimal number, written in base 900 by long
    // division: the decimal digits are divided by 900 until nothing is left.
    std::vector<int> anDecimal;
    anDecimal.reserve(static_cast<size_t>(nFin - nIndice) + 1);
    // The leading 1 keeps leading zeros: "007" becomes 1007 and gives 1, 107, while "7" becomes 17
    // and gives the single codeword 17.
    anDecimal.push_back(1);
    for (int i = nIndice; i < nFin; ++i) anDecimal.push_back(_nGetChiffre(m_tabCaract[i]));
    std::vector<unsigned int> anBase900;
    while (!anDecimal.empty()) {
        std::vector<int> anQuotient;
        int nReste = 0;
        for (int d : anDecimal) {
            nReste = nReste * 10 + d;
            const int q = nReste / 900;
            nReste %= 900;
            // Leading zeros of the quotient are dropped, so it ends up empty once the number is
            // below 900, and that ends the outer loop.
            if (q || !anQuotient.empty()) anQuotient.push_back(q);
        }
        anBase900.push_back(static_cast<unsigned>(nReste));
        anDecimal.swap(anQuotient);
    }
    // The remainders come out lowest digit first, but the codewords are written highest first.
    for (auto it = anBase900.rbegin(); it != anBase900.rend(); ++it)
        if (const int n = _AddDigit(*it)) return n;
    return 0;
}

// Cost in codewords of going from one mode to another; one text value is half a codeword. The rows
// and columns follow the enumerator values, so the table and the enumeration must change together.
double CCodePDF417::_nGetLatchLen(int eDe, int eVers) {
    static constexpr double kCouts[6][6] = {
        {0, 1, 1, 1.5, 1.5, 2},  {1, 0, 1, 1.5, 1.5, 2}, {1, 1, 0, 0.5, 0.5, 1},
        {1, 1, 1, 0, 0.5, 1},    {1, 1, 0.5, 0.5, 0, 0.5}, {1, 1, 0.5, 1, 1, 0},
    };
    if (eVers < 0 || eVers > 5) return 0;
    // A starting mode outside the table costs the same as starting from alpha.
    if (eDe < 0 || eDe > 5) {
        static constexpr double kHors[6] = {1, 1, 0, 0.5, 0.5, 1};
        return kHors[eVers];
    }
    return kCouts[eDe][eVers];
}

// Chooses the mode for the data from nDebut by adding up, element by element, what each text
// sub-mode and byte mode would cost in codewords. It writes nothing; it sets eMode and, in most
// outcomes, nFin, the end of the stretch the choice covers. From alpha, "AB" is settled at 'A':
// alpha costs 0.5, lower 1.5, bytes 2, and the other two are excluded.
int CCodePDF417::_nLookAheadTest(int nDebut, eCHARACTERSET& eMode, int& nFin) {
    const int n = m_tabCaract.nGetNbElement();
    int nChiffres = 0;
    while (nDebut + nChiffres < n && _bEstUnChiffre(m_tabCaract[nDebut + nChiffres])) ++nChiffres;
    // From 13 digits on, numeric mode is taken at once, without comparing costs, for the whole run
    // of digits.
    if (nChiffres >= 13) {
        eMode = NC;
        nFin = nDebut + nChiffres;
        return 0;
    }
    double c[4];
    bool ok[4] = {true, true, true, true};
    // Indices 0 to 3 are alpha, lower, mixed and punctuation. Each starts with the price of
    // reaching it from the current mode.
    for (int k = 0; k < 4; ++k) c[k] = _nGetLatchLen(eMode, TC_ALPHA + k);
    double dCompteur = std::floor(_nGetLatchLen(eMode, BC));
    double dOctets = 0;
    const auto exclut = [&](int k) {
        ok[k] = false;
        c[k] += INELIGIBLE;
    };
    // A sub-mode wins only against bytes and against the three others at once. With bEgal a tie is
    // enough, which is used only when the data has run out.
    const auto gagne = [&](int k, bool bEgal) {
        if (!ok[k] || !(bEgal ? c[k] <= dOctets : c[k] < dOctets)) return false;
        for (int j = 0; j < 4; ++j)
            if (j != k && !(bEgal ? c[k] <= c[j] : c[k] < c[j])) return false;
        return true;
    };
    for (int i = nDebut; i < n; ++i) {
        const stCARACT st = m_tabCaract[i];
        const bool A = _bNativeTCAlpha(st), L = _bNativeTCLower(st), M = _bNativeTCMixed(st);
        const bool P = _bNativeTCPunctuation(st), U = _bMajuscule(st), l = _bMinuscule(st);
        if (ok[0]) {
            // Half a codeword for a native character, one for a shift plus its value. A character
            // native to another sub-mode excludes this one; anything else rounds up to a whole
            // codeword, then adds two for 913 and the byte.
            if (A) c[0] += 0.5;
            else if (P) c[0] += 1;
            else if (L || M) exclut(0);
            else c[0] = std::ceil(c[0]) + 2;
        }
        if (ok[1]) {
            if (L) c[1] += 0.5;
            else if (U || P) c[1] += 1;
            else if (M) exclut(1);
            else c[1] = std::ceil(c[1]) + 2;
        }
        if (ok[2]) {
            if (M) c[2] += 0.5;
            else if (P) c[2] += 1;
            else if (U || l) exclut(2);
            else c[2] = std::ceil(c[2]) + 2;
        }
        // Punctuation has no shift outwards, so a letter, a space or a mixed-only character
        // excludes it.
        if (ok[3]) {
            if (P) c[3] += 0.5;
            else if (U || L || M) exclut(3);
            else c[3] = std::ceil(c[3]) + 2;
        }
        dCompteur += 1;
        // Six bytes fit in five codewords, so one is taken off per six counted. A pending text
        // value adds the half codeword lost in closing its pair.
        dOctets = m_nNbTextValue / 2.0 + (dCompteur - std::floor(dCompteur / 6));
        for (int k = 0; k < 4; ++k)
            if (gagne(k, false)) {
                eMode = static_cast<eCHARACTERSET>(TC_ALPHA + k);
                nFin = i + 1;
                return 0;
            }
        // Bytes must be strictly cheaper than every text sub-mode to be chosen before the end of
        // the data.
        if (dOctets < c[0] && dOctets < c[1] && dOctets < c[2] && dOctets < c[3]) {
            if (i + 1 < n) {
                // The rest is examined as if already in byte mode. If it would leave that mode,
                // the byte run stops after this element; otherwise nFin keeps the limit given by
                // the caller.
                eCHARACTERSET eSuite = BC;
                int nFinSuite = nFin;
                _nLookAheadTest(i + 1, eSuite, nFinSuite);
                if (eSuite != BC) nFin = i + 1;
            }
            eMode = BC;
            return 0;
        }
    }
    // No clear winner before the end: the stretch covers everything left. Ties go to the first
    // sub-mode in the order alpha, lower, mixed, punctuation, and bytes come last.
    nFin = n;
    for (int k = 0; k < 4; ++k)
        if (gagne(k, true)) {
            eMode = static_cast<eCHARACTERSET>(TC_ALPHA + k);
            return 0;
        }
    eMode = BC;
    return 0;
}

// Runs the look-ahead and writes what takes the reader from the current mode to the chosen one.
// eMode changes only after these codewords have been written, and nothing is written when the mode
// stays the same.
int CCodePDF417::_nSetBestCharset(int nDebut, eCHARACTERSET& eMode, int& nFin) {
    eCHARACTERSET e = eMode;
    if (const int n = _nLookAheadTest(nDebut, e, nFin)) return n;
    if (e == eMode) return 0;
    // Leaving text compaction closes the pending pair first; a change between text sub-modes
    // leaves it open, as the latch values join the same pairs.
    if (s_bTexte(eMode) && (e == BC || e == NC) && m_nNbTextValue)
        if (const int n = _nFlushTexteEncodation()) return n;
    const bool bOctets = eMode == BC || eMode == NC;
    // The values of the transition, after 900 when leaving byte or numeric compaction.
    int anValeurs[3] = {0, 0, 0};
    int nNb = 0;
    switch (e) {
    case TC_ALPHA:
        // No single value leads from lower to alpha, so the path goes through mixed: 28, then 28
        // again.
        if (eMode == TC_LOWER) anValeurs[nNb++] = 28, anValeurs[nNb++] = 28;
        else if (eMode == TC_MIXED) anValeurs[nNb++] = 28;
        else if (eMode == TC_PUNCTUATION) anValeurs[nNb++] = 29;
        break;
    case TC_LOWER:
        if (eMode == TC_PUNCTUATION) anValeurs[nNb++] = 29;
        anValeurs[nNb++] = 27;
        break;
    case TC_MIXED:
        if (eMode == TC_PUNCTUATION) anValeurs[nNb++] = 29;
        anValeurs[nNb++] = 28;
        break;
    case TC_PUNCTUATION:
        // Punctuation is reached only from mixed, so every other start goes there first. From
        // punctuation itself this code is not reached, since the mode would be unchanged.
        if (eMode != TC_MIXED) anValeurs[nNb++] = 28;
        anValeurs[nNb++] = 25;
        break;
    default: break;
    }
    // 900 reopens text compaction in alpha, which is why the values chosen above for byte and
    // numeric modes are those of a start from alpha. Going from bytes to punctuation gives 900,
    // then 30 * 28 + 25 = 865.
    if (s_bTexte(e) && bOctets)
        if (const int n = _AddDigit(900)) return n;
    for (int i = 0; i < nNb; ++i)
        if (const int n = _nPushTextValue(anValeurs[i])) return n;
    eMode = e;
    return 0;
}

// ---- Symbol size, descriptor, error correction ----

int CCodePDF417::_nCalculateECCLevel(int n) {
    // n counts the codewords before the length descriptor and padding: 40 of them give level 2,
    // and 41 give level 3.
    if (n <= 40) return 2;
    if (n <= 160) return 3;
    if (n <= 320) return 4;
    return 5;
}

// Finds the first size that holds nBesoin codewords. A dimension set by the user is kept and only
// the other is searched; the third search runs when both are 0.
int CCodePDF417::_nCalculateMatrixDimensions(int nBesoin) {
    if (m_nNbRow && !m_nNbCol) {
        for (int c = 5; c <= 34; ++c)
            if (_nGetUtilMatrixSize(m_nNbRow, c) >= nBesoin) {
                m_nNbCol = c;
                return 0;
            }
        m_pclCodeBarre->pszSetLastErrorMessage(25002, nBesoin, _nGetUtilMatrixSize(m_nNbRow, 34), m_nNbRow, 34);
        return 26;
    }
    if (m_nNbCol && !m_nNbRow) {
        for (int r = 3; r <= 90; ++r)
            if (_nGetUtilMatrixSize(r, m_nNbCol) >= nBesoin) {
                m_nNbRow = r;
                return 0;
            }
        m_pclCodeBarre->pszSetLastErrorMessage(25002, nBesoin, _nGetUtilMatrixSize(90, m_nNbCol), 90, m_nNbCol);
        return 26;
    }
    int c = 5;
    for (int r = 3; r <= 5; ++r)
        if (_nGetUtilMatrixSize(r, c) >= nBesoin) {
            m_nNbRow = r, m_nNbCol = c;
            return 0;
        }
    for (int r = 6; r <= 34; ++r) {
        // At most one column is added per row, so both grow together. The 29 turns take c from 5
        // to 34 at most, which keeps it within the limit without a test.
        if (_nGetUtilMatrixSize(r, c) < nBesoin) ++c;
        if (_nGetUtilMatrixSize(r, c) >= nBesoin) {
            m_nNbRow = r, m_nNbCol = c;
            return 0;
        }
    }
    // With the columns settled, only rows are added from here on.
    for (int r = 35; r <= 90; ++r)
        if (_nGetUtilMatrixSize(r, c) >= nBesoin) {
            m_nNbRow = r, m_nNbCol = c;
            return 0;
        }
    m_pclCodeBarre->pszSetLastErrorMessage(25002, nBesoin, _nGetUtilMatrixSize(90, c), 90, c);
    return 26;
}

// Settles the level and the size, then puts the length descriptor in front of the data. nPad
// receives the number of padding codewords the caller must add before the error correction.
int CCodePDF417::_nDataMatchMatrix(int& nPad) {
    nPad = 0;
    const int n = m_nNbCodeWord;
    int nBesoin = n;
    if (!m_bBrut) {
        if (m_nECCLevel == -1) m_nECCLevel = _nCalculateECCLevel(n);
        // The extra 1 is the length descriptor. A raw symbol needs none of this and must fill its
        // matrix exactly.
        nBesoin = n + _nGetECCCodewordsNbr(m_nECCLevel) + 1;
    }
    if (m_nNbRow && m_nNbCol) {
        const int nCapacite = _nGetUtilMatrixSize(m_nNbRow, m_nNbCol);
        if (m_bBrut && nCapacite != n) {
            m_pclCodeBarre->pszSetLastErrorMessage(25001, n, nCapacite, m_nNbRow, m_nNbCol);
            return 25;
        }
        if (nCapacite < nBesoin) {
            m_pclCodeBarre->pszSetLastErrorMessage(25002, nBesoin, nCapacite, m_nNbRow, m_nNbCol);
            return 26;
        }
    } else {
        if (const int nErreur = _nCalculateMatrixDimensions(nBesoin)) return nErreur;
        if (m_bBrut && _nGetUtilMatrixSize(m_nNbRow, m_nNbCol) != n) {
            m_pclCodeBarre->pszSetLastErrorMessage(25001, n, _nGetUtilMatrixSize(m_nNbRow, m_nNbCol), m_nNbRow,
                                                   m_nNbCol);
            return 25;
        }
    }
    const int nCapacite = _nGetUtilMatrixSize(m_nNbRow, m_nNbCol);
    // The standard's largest symbol holds 928 codewords; a larger one would
    // need a length descriptor that no codeword pattern carries.
    if (nCapacite > NB_MAX_CODEWORD) {
        m_pclCodeBarre->pszSetLastErrorMessage(25002, nBesoin, NB_MAX_CODEWORD, m_nNbRow, m_nNbCol);
        return 26;
    }
    if (m_bBrut) return 0;
    nPad = nCapacite - nBesoin;
    // The new buffer has exactly the symbol's capacity, so descriptor, data, padding and error
    // correction fill it to the last place.
    int16_t* pn = new (std::nothrow) int16_t[static_cast<size_t>(nCapacite)];
    if (!pn) return m_pclCodeBarre->nMemoireInsuffisante();
    // The descriptor counts itself, the data and the padding, but not the error correction. With
    // 10 data codewords, 8 of correction and a capacity of 20, nPad is 1 and the descriptor is 12.
    pn[0] = static_cast<int16_t>(n + 1 + nPad);
    // Copied before the old buffer is released; if the allocation above failed, the member still
    // owns the old one.
    std::copy(m_pnCodeWord, m_pnCodeWord + n, pn + 1);
    delete[] m_pnCodeWord;
    m_pnCodeWord = pn;
    m_nNbCodeWord = n + 1;
    m_nTailleBuffer = nCapacite;
    return 0;
}

// Divides the codewords by the generator polynomial, with e as a shift register of k remainders.
// It must run after the padding, since the descriptor, data and padding are all protected.
void CCodePDF417::_GenerateEC() {
    const int k = _nGetECCCodewordsNbr(m_nECCLevel);
    const auto& a = s_stCoefficients().a[m_nECCLevel < 0 || m_nECCLevel > 8 ? 8 : m_nECCLevel];
    std::vector<int> e(static_cast<size_t>(k), 0);
    for (int i = 0; i < m_nNbCodeWord; ++i) {
        const int t1 = (m_pnCodeWord[i] + e[k - 1]) % 929;
        // Going down lets each place read its lower neighbour before that one changes. Adding 929
        // keeps the left operand of the last modulo positive.
        for (int j = k - 1; j >= 1; --j) e[j] = (e[j - 1] + 929 - t1 * a[j] % 929) % 929;
        e[0] = (929 - t1 * a[0] % 929) % 929;
    }
    // The remainder is negated modulo 929 and written highest degree first. The return value can
    // be ignored because the buffer was sized to include these codewords.
    for (int j = k - 1; j >= 0; --j) _AddDigit(static_cast<unsigned>((929 - e[j]) % 929));
}

// ---- Size and drawing ----

int CCodePDF417::vnGetRectangleMin(int& nLargeur, int& nHauteur) {
    // In modules: every column is 17 wide and the stop pattern has one more. With 5 columns this
    // gives 86.
    const int w = 17 * m_nNbCol + 1;
    const int h = static_cast<int>(_fGetRowHeight() * m_nNbRow);
    nLargeur = m_bVertical ? h : w;
    nHauteur = m_bVertical ? w : h;
    return 0;
}

int CCodePDF417::_vnUpdateDimensions() {
    return _nMajDimensionMatriceRectangulaire(17 * m_nNbCol + 1, static_cast<int>(_fGetRowHeight() * m_nNbRow));
}

void CCodePDF417::_RowIndicators(int r, int& nGauche, int& nDroite) const {
    // Each row's two indicators carry two of three facts: the row count, the level with the row
    // remainder, and the data columns. They rotate with r % 3, so three rows in a row give all
    // three on either side. With 10 rows, 7 columns and level 2, row 4 has a = 33, b = 36, c = 32,
    // hence 36 on the left and 33 on the right.
    const int g = 30 * (r / 3);
    // A symbol of raw codewords may leave the level unknown: its indicators
    // then say level 0.
    const int L = m_nECCLevel < 0 || m_nECCLevel > 8 ? 0 : m_nECCLevel;
    const int a = g + (m_nNbRow - 1) / 3;
    const int b = g + 3 * L + (m_nNbRow - 1) % 3;
    const int c = g + (m_nNbCol - 4) - 1;
    switch (r % 3) {
    case 0: nGauche = a, nDroite = c; break;
    case 1: nGauche = b, nDroite = a; break;
    default: nGauche = c, nDroite = b; break;
    }
}

int CCodePDF417::_nDessineSequence(IPeintre* piPeintre, const tagRECT& rcCadre, long nTexte, uint32_t nMotif,
                                   int nBits, int& x, int nHaut, int nBas) {
    const int w = m_nLargeurBarre;
    // Bits go from high to low, left to right. x is the caller's position and advances over light
    // modules too, so successive calls place patterns side by side.
    for (int b = nBits - 1; b >= 0; --b) {
        if (nMotif & (1u << b)) {
            if (const int n = _nDrawRelOriginRect(tagRECT{x, nHaut, x + w, nBas}, rcCadre, nTexte, piPeintre)) return n;
        }
        x += w;
    }
    return 0;
}

int CCodePDF417::_vnDessineBarres(IPeintre* piPeintre, double dFacteur) {
    tagRECT rcCadre;
    long nTexte = 0;
    _PrepareRelOriginRect(rcCadre, nTexte, dFacteur);
    // Without a generated symbol nothing is drawn, and this is not reported as an error.
    if (!m_pnCodeWord || m_nNbCol < 5 || m_nNbRow < 1) return 0;
    const int D = m_nNbCol - 4;
    // Guards the access at r * D + c below, which needs a codeword for every data cell.
    if (m_nNbCodeWord < m_nNbRow * D) return 0;
    const double f = _fGetRowHeight();
    const int nHauteurLigne = static_cast<int>(m_nLargeurBarre * f);
    int nHaut = 0;
    for (int r = 0; r < m_nNbRow; ++r) {
        const int nBas = r == 0 ? static_cast<int>(f * m_nLargeurBarre) : nHaut + nHauteurLigne;
        // Neighbouring rows use different clusters, which is what lets the reading tell one row
        // from the next.
        const uint32_t* pnGrappe = PDF417_BITS + (r % 3) * 929;
        int nGauche = 0, nDroite = 0;
        _RowIndicators(r, nGauche, nDroite);
        int x = 0;
        int n = _nDessineSequence(piPeintre, rcCadre, nTexte, MOTIF_START, 17, x, nHaut, nBas);
        if (!n) n = _nDessineSequence(piPeintre, rcCadre, nTexte, pnGrappe[nGauche], 17, x, nHaut, nBas);
        for (int c = 0; c < D && !n; ++c) {
            const int v = m_pnCodeWord[r * D + c];
            // A value outside the table is drawn as codeword 0, so the index stays within the
            // cluster.
            n = _nDessineSequence(piPeintre, rcCadre, nTexte, pnGrappe[v >= 0 && v <= 928 ? v : 0], 17, x, nHaut, nBas);
        }
        if (!n) n = _nDessineSequence(piPeintre, rcCadre, nTexte, pnGrappe[nDroite], 17, x, nHaut, nBas);
        if (!n) n = _nDessineSequence(piPeintre, rcCadre, nTexte, MOTIF_STOP, 17, x, nHaut, nBas);
        // The eighteenth module of the stop pattern, a single dark bar that closes the row.
        if (!n) n = _nDessineSequence(piPeintre, rcCadre, nTexte, 1, 1, x, nHaut, nBas);
        if (n) return n;
        nHaut = nBas;
    }
    return 0;
}

// ---- Read-back ----

int CCodePDF417::_vnRetrieveLargeurBarre(int* pnModule, const int* pnPixels, tagRECT* prcTrouve) {
    // A new reading finds its level again from the codewords it reads.
    m_nECCLevel = -1;
    // The comment step sets both again when it reaches the first error-correction codeword.
    m_nNbECC = 0;
    *pnModule = 0;
    if (prcTrouve->left >= 0 && prcTrouve->top >= 0) {
        // Measures the dark run at the top left corner, which is the eight-module bar of the start
        // pattern: 24 pixels give a module of 3. Below one pixel per module, the base class
        // measurement is used instead.
        int x = prcTrouve->left;
        while (x < m_rcCodeBarre.right && _nPixel(pnPixels, x, prcTrouve->top) == m_nCouleurPixel) ++x;
        *pnModule = (x - prcTrouve->left) / 8;
    }
    if (*pnModule < 1) return CCodeBarreBase::_vnRetrieveLargeurBarre(pnModule, pnPixels, prcTrouve);
    return 0;
}

int CCodePDF417::_vnRetrieveHauteurLigne(int* pnHauteur, int, const int* pnPixels, tagRECT* prc) {
    // Goes down while each pixel line equals the top one. The next symbol row uses another
    // cluster, so its first line differs and marks the row height.
    int y = prc->top + 1;
    for (; y <= prc->bottom && y < m_rcCodeBarre.bottom; ++y) {
        bool bEgale = true;
        for (int x = prc->left; x <= prc->right && bEgale; ++x)
            bEgale = _nPixel(pnPixels, x, y) == _nPixel(pnPixels, x, prc->top);
        if (!bEgale) break;
    }
    *pnHauteur = y - prc->top;
    return 0;
}

int CCodePDF417::_vnInitMatrixDimensions(int nModule, int nHauteurLigne, tagRECT* prc) {
    // The bounds are inclusive, so the true size is one more than the difference. With modules of
    // 2 pixels and a difference of 171, 172 less the closing bar leaves 170, or 5 columns of 34.
    const int nLargeur = prc->right - prc->left, nHauteur = prc->bottom - prc->top;
    const int nPas = 17 * nModule;
    // The positive tests come first so that the modulo operations are never reached with a zero
    // divisor.
    const bool bExact = nModule > 0 && nHauteurLigne > 0 && nLargeur + 1 - nModule > 0 &&
                        (nLargeur + 1 - nModule) % nPas == 0 && (nHauteur + 1) % nHauteurLigne == 0;
    const int nColonnes = bExact ? (nLargeur + 1 - nModule) / nPas : 0;
    const int nLignes = bExact ? (nHauteur + 1) / nHauteurLigne : 0;
    // A symbol has 1 to 30 data columns between its four fixed columns and
    // 3 to 90 rows.
    if (!bExact || nColonnes < 5 || nColonnes > 34 || nLignes < 3 || nLignes > 90) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_PLACE);
        return CB_ERR_PLACE;
    }
    m_nNbCol = nColonnes;
    m_nNbRow = nLignes;
    return 0;
}

int CCodePDF417::_nReadCodeWord(uint32_t nMotif, int nLigne) const {
    const int nAttendue = nLigne % 3;
    const int v = s_nCherche(nAttendue, nMotif);
    if (v >= 0) return v;
    for (int g = 0; g < 3; ++g) {
        if (g == nAttendue) continue;
        const int w = s_nCherche(g, nMotif);
        // A pattern from the wrong cluster is kept with both clusters packed in, numbered from 1.
        // Value 45 found in cluster 0 where 1 was expected gives 45 + 1000 + 20000 = 21045;
        // _vnCommentReadMatrix takes it apart again.
        if (w >= 0) return w + 1000 * (g + 1) + 10000 * (nAttendue + 1);
    }
    return -1;
}

int CCodePDF417::_vnReadMatrix(int nModule, int nHauteurLigne, const int* pnPixels, tagRECT* prc) {
    // The element array is reused for the codewords read, so the data it held is gone, and the
    // texts that matched it are removed as well.
    m_tabCaract.SupprimeDernier(m_tabCaract.nGetNbElement());
    m_tabTexteCaract.SupprimeTout();
    for (int r = 0; r < m_nNbRow; ++r) {
        const int y = prc->top + r * nHauteurLigne + nHauteurLigne / 2;
        // The start and stop columns are skipped. Each row therefore adds m_nNbCol - 2 elements,
        // indicators included, and the comment step relies on this layout.
        for (int c = 1; c <= m_nNbCol - 2; ++c) {
            uint32_t nMotif = 0;
            for (int b = 0; b < 17; ++b) {
                // Samples the middle of each module, on the middle line of the row chosen above,
                // away from the edges.
                const int x = prc->left + (17 * c + b) * nModule + nModule / 2;
                nMotif = (nMotif << 1) | (_nPixel(pnPixels, x, y) == m_nCouleurPixel ? 1u : 0u);
            }
            const stCARACT st = {CARACT_CARACTERE, _nReadCodeWord(nMotif, r)};
            if (m_tabCaract.Ajoute(&st) < 0) return m_pclCodeBarre->nMemoireInsuffisante();
        }
    }
    return 0;
}

int CCodePDF417::_vnCommentReadMatrix(CTString* psTexte, int nMode) {
    psTexte->Vide();
    const int N = m_tabCaract.nGetNbElement();
    // Mode 0 lists the stored numbers as they are, including -1 for unreadable cells and the
    // packed cluster values.
    if (!nMode) {
        for (int i = 0; i < N; ++i) psTexte->AddPrintf(L"<%d>", m_tabCaract[i].nValeur);
        return 0;
    }
    // Codewords per row, with the two indicators.
    const int P = m_nNbCol - 2;
    if (P <= 0) return 0;
    // The first cell after the left indicator of the first row is the length descriptor, which
    // separates data from error correction.
    const int nLongueur = N > 1 ? m_tabCaract[1].nValeur : 0;
    int dPremier = -1;
    for (int i = 0; i < N; ++i) {
        int v = m_tabCaract[i].nValeur;
        if (v >= 1000) {
            // For 21045 this gives cluster 1 instead of 2, and the value left after the modulo is
            // 45.
            psTexte->AddPrintf(L"<Used Cluster %d instead of %d>", (v % 10000) / 1000, v / 10000);
            v %= 1000;
        }
        const int p = i % P, r = i / P;
        if (p == 0) {
            psTexte->AddPrintf(L"<left%d=%d>", r + 1, v);
            continue;
        }
        if (p == P - 1) {
            psTexte->AddPrintf(L"<right%d=%d>\r\n", r + 1, v);
            continue;
        }
        if (v == -1) {
            psTexte->Add(L"<Unreadable>");
            continue;
        }
        if (i == 1) {
            psTexte->AddPrintf(L"<Data Len=%d>", nLongueur);
            continue;
        }
        // Rank among the data cells: one left indicator in this row and two indicators in each
        // earlier row are taken off. With 5 per row, element 6 has rank 6 - 1 - 2 = 3, after ranks
        // 0 to 2 of the first row.
        const int d = i - 1 - 2 * r;
        if (d < nLongueur) {
            if (v == 900) psTexte->AddPrintf(L"<%s=%d>", L"PAD", 900);
            else psTexte->AddPrintf(L"<%d>", v);
            continue;
        }
        if (dPremier < 0) {
            // The first error-correction codeword: their count gives the level.
            dPremier = d;
            // All data cells less those before this one. With 20 cells and the first correction
            // codeword at rank 12, the count is 8 = 2 << 2, hence level 2.
            m_nNbECC = (N - 2 * m_nNbRow) - d;
            // -2 means that the count matches no level; the codewords from here on are then shown
            // with question marks.
            m_nECCLevel = -2;
            for (int k = 0; k <= 8; ++k)
                if (m_nNbECC == (2 << k)) m_nECCLevel = k;
            if (m_nECCLevel == -2) psTexte->AddPrintf(L"<?\?\?=%d>", v);
            else psTexte->AddPrintf(L"<ECC_1=%d>", v);
            continue;
        }
        // Numbering starts at 1 with the codeword that fixed the level, so the next one is 2.
        const int nRang = d - dPremier + 1;
        if (m_nECCLevel >= 0 && nRang <= m_nNbECC) psTexte->AddPrintf(L"<ECC_%d=%d>", nRang, v);
        else psTexte->AddPrintf(L"<?\?\?=%d>", v);
    }
    return 0;
}
