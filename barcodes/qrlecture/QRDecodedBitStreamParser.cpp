/*
 * Turns the corrected data bytes into text. A bit source hands out bits from the top of each byte,
 * and the main loop reads a 4-bit mode, then for text segments a character count, and passes both
 * to the decoder of that mode, which appends to the result. Segments are not aligned to bytes, so
 * each one must consume exactly its own bits or everything after it is misread. An ECI segment
 * sets the character set for the byte segments that follow; without one the encoding is guessed.
 */
#include "barcodes/qrlecture/QRDecodedBitStreamParser.h"

#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/Langue.h"
#include "base/text/STRLocale.h"

// ---- Bit source ----

bool CQRBitSource::bReadBits(int count, int* bits) {
    // A request for more bits than remain fails without moving the position, so nothing is half
    // read.
    if (count < 1 || count > 32 || count > nAvailable()) return false;
    const unsigned char* p = m_clBytes.pGetData();
    uint32_t r = 0;
    for (int i = 0; i < count; ++i) {
        // The highest bit of a byte comes first, and m_nBitOffset stays between 0 and 7. Reading 4
        // bits of 0x41 gives 4, the next 4 give 1.
        const int b = (p[m_nByteOffset] >> (7 - m_nBitOffset)) & 1;
        r = (r << 1) | static_cast<uint32_t>(b);
        if (++m_nBitOffset == 8) {
            m_nBitOffset = 0;
            m_nByteOffset++;
        }
    }
    if (bits) *bits = static_cast<int>(r);
    return true;
}

// ---- Character sets ----

namespace {
const _stValueToCharset _s_gTabCharset[19] = {
    {0, 437},     {1, 1252},    {2, 437},     {3, 1252},    {4, 28592},   {5, 28593},   {6, 28594},
    {7, 28595},   {8, 28596},   {9, 28597},   {10, 28598},  {11, 28599},  {12, 28600},  {13, 28601},
    {15, 28603},  {16, 28604},  {17, 28605},  {18, 28606},  {20, 932},
};

const wchar_t ALPHANUMERIC_CHARS[46] = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// The text before its first zero character.
void AjouteJusquAuZero(CQRDecoderResult* result, const CXYString<wchar_t>& s) {
    const wchar_t* p = s.pszGet();
    int n = 0;
    while (n < s.nGetLength() && p[n] != 0) ++n;
    if (n > 0) result->clText.nConcat(p, n);
}
}  // namespace

// The returned object holds one reference for the caller. Values without an entry, such as 14,
// give null, and the decoding then ends with a format error.
CQRCharacterSetECI* CQRCharacterSetECI::s_pclGetCharacterSetECIByValue(int value) {
    for (const _stValueToCharset& e : _s_gTabCharset)
        if (e.nValue == value) {
            auto* p = new CQRCharacterSetECI(&e);
            p->AddRef();
            return p;
        }
    return nullptr;
}

// Falls back to 1252 when there is no locale information or no code page for the current character
// set.
int CQRCharacterSetECI::s_nSystemCodePage() {
    if (!CInformationDLL::ms_piInfoLocale) return 1252;
    const unsigned cp = dwGetCodePageFromCharset(STR_nGetCurrentChangeCharset());
    return cp == 0 ? 1252 : static_cast<int>(cp);
}

// Tests the bytes against UTF-8, Shift_JIS and ISO-8859-1 in a single pass, each staying possible
// until a byte contradicts it. The order of the checks at the end then settles the cases where
// several remain. A negative code page means the one of the system.
int CQRCharacterSetECI::s_nGuessEncoding(const CKLBIN& bytes, int systemCodePage) {
    const int S = systemCodePage < 0 ? s_nSystemCodePage() : systemCodePage;
    const int n = bytes.nGetSize();
    const unsigned char* p = bytes.pGetData();
    if (n > 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return 65001;
    if (n == 0) return S == 932 ? 932 : 1252;
    bool iso = true, sjis = true, utf = true, lead = false, latin = false, open = false;
    int owed = 0, pairs = 0, kana = 0;
    bool bComplet = true;
    for (int i = 0; i < n; ++i) {
        // Once all three are ruled out the rest of the bytes cannot change the outcome, and the
        // system code page is used.
        if (!iso && !sjis && !utf) {
            bComplet = false;
            break;
        }
        const int b = p[i];
        const bool bSuivant = i + 1 < n;
        const int c = bSuivant ? p[i + 1] : -1;
        // UTF-8
        if (b >= 0x80 && b <= 0xBF) {
            if (owed > 0) owed--;
        } else {
            if (owed > 0) utf = false;
            if (b >= 0xC0 && b <= 0xFD) {
                lead = true;
                // Counts the set bits after the top one, which is the number of continuation bytes
                // still to come: 0xC3 gives 1, 0xE2 gives 2.
                for (int bit = 6; bit >= 0 && (b & (1 << bit)); --bit) owed++;
            }
        }
        // A Latin-1 supplement character in UTF-8.
        if ((b == 0xC2 || b == 0xC3) && bSuivant && c <= 0xBF && ((b == 0xC2 && c >= 0xA0) || (b == 0xC3 && c >= 0x80)))
            latin = true;
        // Shift_JIS
        if (open) {
            // Second byte of a pair: it was already checked together with its lead byte and must
            // not be taken for a new character.
            open = false;
        } else {
            if (b >= 0xF0 || b == 0x80 || b == 0xA0) {
                sjis = false;
            } else if (b >= 0xA1 && b <= 0xDF) {
                // Single-byte half-width katakana.
                kana++;
            } else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF)) {
                open = true;
                if (!bSuivant || c < 0x40 || c > 0xFC)
                    sjis = false;
                else
                    pairs++;
            }
        }
        // ISO-8859-1
        if (b >= 0x7F && b <= 0x9F) iso = false;
    }
    if (bComplet) {
        // On a Japanese system Shift_JIS wins even if the bytes would also pass as UTF-8.
        if (sjis && S == 932) return 932;
        // Requires a lead byte, so that plain ASCII is not reported as UTF-8, and no character cut
        // off at the end.
        if (utf && lead && owed == 0) return 65001;
        // On other systems Shift_JIS needs more evidence: three double-byte characters, or
        // katakana in more than a twentieth of the bytes. With 40 bytes, 3 katakana are enough and
        // 2 are not.
        if (sjis && (pairs >= 3 || 20 * kana > n)) return 932;
    } else {
        iso = false;
    }
    // A pair such as C3 A9 is valid ISO-8859-1 but looks like an accented letter in UTF-8; with
    // one present the system code page decides.
    if (iso && !latin) return 1252;
    return S;
}

// ---- Segments ----

wchar_t CQRDecodedBitStreamParser::__cToAlphaNumericChar(int value) {
    return value >= 0 && value < 45 ? ALPHANUMERIC_CHARS[value] : 0;
}

// Three digits are packed in 10 bits, a remaining two in 7 and a single one in 4. Each group is
// written with its leading zeros, so 7 in a group of three becomes 007. Values too large for their
// group, such as 1000 to 1023, mean damaged data.
bool CQRDecodedBitStreamParser::__bDecodeNumericSegment(CQRBitSource* bits, CQRDecoderResult* result, int count) {
    wchar_t sz[4];
    int v = 0;
    while (count >= 3) {
        if (!bits->bReadBits(10, &v) || v > 999) return false;
        sz[0] = static_cast<wchar_t>(L'0' + v / 100);
        sz[1] = static_cast<wchar_t>(L'0' + v / 10 % 10);
        sz[2] = static_cast<wchar_t>(L'0' + v % 10);
        result->clText.nConcat(sz, 3);
        count -= 3;
    }
    if (count == 2) {
        if (!bits->bReadBits(7, &v) || v > 99) return false;
        sz[0] = static_cast<wchar_t>(L'0' + v / 10);
        sz[1] = static_cast<wchar_t>(L'0' + v % 10);
        result->clText.nConcat(sz, 2);
    } else if (count == 1) {
        if (!bits->bReadBits(4, &v) || v > 9) return false;
        sz[0] = static_cast<wchar_t>(L'0' + v);
        result->clText.nConcat(sz, 1);
    }
    return true;
}

bool CQRDecodedBitStreamParser::__bDecodeAlphanumericSegment(CQRBitSource* bits, CQRDecoderResult* result,
                                                             int count, int fnc1) {
    std::vector<wchar_t> s;
    s.reserve(static_cast<size_t>(count));
    int v = 0;
    // A value of 45 or more is not a character of the set: the symbol is
    // damaged, and a space in its place would be a wrong text.
    while (count > 1) {
        // Two characters are packed as first * 45 + second, so 2024 is the highest valid value; 11
        // bits reach 2047. Example: 462 is 10 * 45 + 12, the text AC.
        if (!bits->bReadBits(11, &v) || v / 45 >= 45) return false;
        s.push_back(__cToAlphaNumericChar(v / 45));
        s.push_back(__cToAlphaNumericChar(v % 45));
        count -= 2;
    }
    if (count == 1) {
        if (!bits->bReadBits(6, &v) || v >= 45) return false;
        s.push_back(__cToAlphaNumericChar(v));
    }
    // With FNC1 a doubled percent sign stands for a real one, and a single one for the group
    // separator 0x1D. This runs over the whole segment, since the two signs of a pair may come
    // from different 11-bit groups.
    if (fnc1) {
        std::vector<wchar_t> t;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == L'%') {
                if (i + 1 < s.size() && s[i + 1] == L'%') {
                    t.push_back(L'%');
                    ++i;
                } else {
                    t.push_back(static_cast<wchar_t>(0x1D));
                }
            } else {
                t.push_back(s[i]);
            }
        }
        s.swap(t);
    }
    if (!s.empty()) result->clText.nConcat(s.data(), static_cast<int>(s.size()));
    return true;
}

bool CQRDecodedBitStreamParser::__bDecodeByteSegment(CQRBitSource* bits, CQRDecoderResult* result, int count,
                                                     CQRCharacterSetECI* eci) {
    // Compares the count with the bits that are left before allocating, so a damaged count fails
    // early.
    if (count < 0 || static_cast<int64_t>(count) * 8 > bits->nAvailable()) return false;
    std::vector<unsigned char> aby(static_cast<size_t>(count));
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (!bits->bReadBits(8, &v)) return false;
        aby[static_cast<size_t>(i)] = static_cast<unsigned char>(v);
    }
    if (count == 0) return true;
    const CKLBIN clOctets(aby.data(), count);
    // A character set from an ECI segment takes precedence over guessing.
    const int cp = eci ? eci->nGetCP() : CQRCharacterSetECI::s_nGuessEncoding(clOctets);
    AjouteJusquAuZero(result, PCASTR_To_CWString(reinterpret_cast<const char*>(aby.data()), cp, count));
    return true;
}

bool CQRDecodedBitStreamParser::__bDecodeKanjiSegment(CQRBitSource* bits, CQRDecoderResult* result, int count) {
    if (count < 0) return false;
    std::vector<char> aby;
    aby.reserve(2 * static_cast<size_t>(count));
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (!bits->bReadBits(13, &v)) return false;
        // Undoes the packing into 13 bits: quotient and remainder by 0xC0 are the two bytes of an
        // offset, to which the start of one of two Shift_JIS ranges is added. Example: 200 gives
        // 0x0108 and 0x8248; 6000 gives 0x1F30, which is above 0x1EFF, and so 0xE070.
        int a = ((v / 0xC0) << 8) | (v % 0xC0);
        a += a <= 0x1EFF ? 0x8140 : 0xC140;
        aby.push_back(static_cast<char>((a >> 8) & 0xFF));
        aby.push_back(static_cast<char>(a & 0xFF));
    }
    // Only the bytes before the first zero are converted; an empty rest is not an error.
    int n = 0;
    while (n < static_cast<int>(aby.size()) && aby[static_cast<size_t>(n)] != 0) ++n;
    if (n == 0) return true;
    AjouteJusquAuZero(result, PCASTR_To_CWString(aby.data(), 932, n));
    return true;
}

// The top bits of the first byte give the length: 0 means 7 bits of value in one byte, 10 means 14
// bits in two, 110 means 21 bits in three. The bytes 0x81 0x05 give 261. A first byte of 0xE0 or
// more is refused.
bool CQRDecodedBitStreamParser::__bParseECIValue(int* value, CQRBitSource* bits) {
    int b = 0, next = 0;
    if (!bits->bReadBits(8, &b)) return false;
    if ((b & 0x80) == 0) {
        *value = b & 0x7F;
        return true;
    }
    if ((b & 0xC0) == 0x80) {
        if (!bits->bReadBits(8, &next)) return false;
        *value = ((b & 0x3F) << 8) | next;
        return true;
    }
    if ((b & 0xE0) == 0xC0) {
        if (!bits->bReadBits(16, &next)) return false;
        *value = ((b & 0x1F) << 16) | next;
        return true;
    }
    return false;
}

EQRCodeEngineError CQRDecodedBitStreamParser::eDecode(CQRDecoderResult* result, const CKLBIN& bytes,
                                                      const CQRVersion* version, EQRCodeErrorLevel level) {
    // Clears what an earlier attempt may have left, as the segments only append. On failure the
    // text decoded so far remains, while level and raw bytes keep these start values.
    result->clText = CXYString<wchar_t>();
    result->clRawBytes = CKLBIN();
    result->eLevel = QR_LEVEL_L;
    CQRBitSource bits(bytes);
    CQRCharacterSetECI* eci = nullptr;
    // Captures the pointer by reference, so it releases the character set that is current at the
    // time of the error.
    auto echec = [&eci]() {
        if (eci) eci->dwRelease();
        return QRERR_FORMAT;
    };
    bool fnc1 = false;
    const int nVersion = version->nGetVersion();
    for (;;) {
        CQRMode mode;
        // A symbol filled to the end may have no room for a full terminator, so fewer than 4
        // remaining bits count as one.
        if (bits.nAvailable() < 4) {
            mode.bSetMode(QRMODE_TERMINATOR);
        } else {
            int ind = 0;
            if (!bits.bReadBits(4, &ind) || !mode.bSetModeFromBits(ind)) return echec();
        }
        if (mode.bEquals(QRMODE_TERMINATOR)) break;
        if (mode.bEquals(QRMODE_FNC1_FIRST) || mode.bEquals(QRMODE_FNC1_SECOND)) {
            // Stays on for all later segments, but only the alphanumeric decoder uses it.
            fnc1 = true;
        } else if (mode.bEquals(QRMODE_STRUCTURED_APPEND)) {
            // Skips the position and parity of a split message; each symbol is decoded on its own.
            if (!bits.bReadBits(16, nullptr)) return echec();
        } else if (mode.bEquals(QRMODE_ECI)) {
            int v = 0;
            if (!__bParseECIValue(&v, &bits)) return echec();
            // The previous character set must be released before the pointer is overwritten. If
            // the new one is unknown the pointer is null, and the error path releases nothing
            // twice.
            if (eci) eci->dwRelease();
            eci = CQRCharacterSetECI::s_pclGetCharacterSetECIByValue(v);
            if (!eci) return echec();
        } else {
            int nLargeur = 0, count = 0;
            // The width of the count depends on mode and version, so a wrong version would shift
            // every bit after it.
            if (!mode.bGetCharacterCountBits(nVersion, &nLargeur) || !bits.bReadBits(nLargeur, &count)) return echec();
            bool b = false;
            if (mode.bEquals(QRMODE_NUMERIC))
                b = __bDecodeNumericSegment(&bits, result, count);
            else if (mode.bEquals(QRMODE_ALPHANUM))
                b = __bDecodeAlphanumericSegment(&bits, result, count, fnc1);
            else if (mode.bEquals(QRMODE_BYTE))
                b = __bDecodeByteSegment(&bits, result, count, eci);
            else if (mode.bEquals(QRMODE_KANJI))
                b = __bDecodeKanjiSegment(&bits, result, count);
            if (!b) return echec();
        }
    }
    result->eLevel = level;
    result->clRawBytes = bytes;
    if (eci) eci->dwRelease();
    return QRERR_OK;
}
