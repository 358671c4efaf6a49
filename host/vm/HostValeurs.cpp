// The stand-in virtual machine's value rules (see HostValeurs.h). Raw values
// are read into a small value of the host's own (integer, real or text),
// computed on, and written back in the raw layout of the result type. The
// host reads and builds counted strings with its own code (HostServices), not
// with the modules' string classes.
#include "host/vm/HostValeurs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "base/abi/IStrMemAlloc.h"
#include "base/abi/VMValueServices.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/dates/Money.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/text/STOCAW.h"
#include "host/services/HostServices.h"
#include "host/vm/HostDecimal.h"

// The library computes on a private copy of the base library's date and
// currency code (its symbols are not exported); the error reports of that
// copy ask for the module record of the code they serve, which here is the
// virtual machine's. Hidden, so that no module's own record is replaced.
__attribute__((visibility("hidden"))) const _stMyModuleInfo* KLL_pstGetMyModuleInfo() {
    // A static record, so the pointer handed out stays valid after the call.
    static const _stMyModuleInfo stInfo = {nullptr, nullptr, 0, nullptr, 0, 0, L"kv250vm64.so", L""};
    return &stInfo;
}

namespace kvhost {
namespace {

// Wide enough for both the signed and the unsigned 64-bit ranges, so values are computed first and
// checked against the result type afterwards.
__extension__ typedef __int128 Entier128;

// Ecrit, EcritEntier and nEcritDateOuHeure clear this many bytes whatever the type, so a result
// buffer must have at least 40 bytes even for a one-byte integer.
constexpr size_t kTailleValeur = 40;

// Several numbers share one raw layout: 16, 148 and 149 are read and written alike, as are T_UI8
// with T_UIX and T_I8 with T_I8_ALIAS. A new type needs a case in nLit to be read and a branch in
// nConversionHote or nEcritTexte to be written.
enum ETypeHote : uint8_t {
    T_BOOL = 1,
    T_UI1 = 2,
    T_UI2 = 3,
    T_UI4 = 4,
    T_UI8 = 5,
    T_I1 = 6,
    T_I2 = 7,
    T_I4 = 8,
    T_I8 = 9,
    T_CY = 10,
    T_R4 = 11,
    T_R8 = 12,
    T_DECIMAL = 13,
    T_UIX = 14,
    T_I8_ALIAS = 15,
    T_DSTRW = 16,
    T_CARA = 17,
    T_PSTRA = 18,
    T_DSTRA = 19,
    T_DATEW = 24,
    T_HEUREW = 25,
    T_DATEHEURE = 26,
    T_DUREE = 27,
    T_CARW = 81,
    T_PSTRW = 110,
    T_DSTRW_148 = 148,
    T_DSTRW_149 = 149,
    T_DATEA = 128,
    T_HEUREA = 129,
};

// A value as the host computes on it: a currency is a decimal of six
// decimals (its integer is the CMoney's R); a duration's milliseconds are in
// n; dates and times held as texts are texts.
struct STValeur {
    // Tells which field holds the value: n for ENTIER and DUREE, d for REEL, s for TEXTE, dec for
    // DECIMAL, dt for DATEHEURE. nType keeps the raw type beside it, since that alone separates a
    // stored date from a plain text, or a currency from another decimal.
    enum EGenre { ENTIER, REEL, TEXTE, DECIMAL, DATEHEURE, DUREE } eGenre = ENTIER;
    Entier128 n = 0;
    double d = 0;
    std::wstring s;
    STDecimalHote dec;
    CDateTimeBase dt = {0, 0};
    uint8_t nType = 0;
};

// Copies the bytes out, so p needs no particular alignment. T must be trivially copyable.
template <typename T>
T Lit(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void Ecrit(void* pResultat, const T& v) {
    // Clearing first leaves no bytes of an earlier, longer value behind the new one.
    std::memset(pResultat, 0, kTailleValeur);
    std::memcpy(pResultat, &v, sizeof v);
}

bool bTexteLarge(uint8_t t) {
    return t == T_DSTRW || t == T_DSTRW_148 || t == T_DSTRW_149 || t == T_PSTRW || t == T_CARW || t == T_DATEW ||
           t == T_HEUREW;
}
bool bTypeDate(uint8_t t) { return t == T_DATEW || t == T_DATEA; }
bool bTypeHeure(uint8_t t) { return t == T_HEUREW || t == T_HEUREA; }
// True for dates held as texts; a date-time has its own kind and is not meant here.
bool bDate(const STValeur& v) { return v.eGenre == STValeur::TEXTE && bTypeDate(v.nType); }

// ---- Currency: R, the 80-bit integer of millionths ----

constexpr Entier128 kMonetaireLimite = Entier128(1) << 79;

Entier128 nDepuisMonetaire(const CMoney& m) {
    Entier128 r = 0;
    // The words run from the lowest to the highest, so the loop starts at the top one. Bit 15 of
    // word 4 is the sign: five words of 0xFFFF read as 2^80 - 1, and subtracting 2^80 gives -1.
    for (int i = 4; i >= 0; --i) r = (r << 16) | m.m_awMot[i];
    return (m.m_awMot[4] & 0x8000u) ? r - (Entier128(1) << 80) : r;
}

CMoney MonetaireDepuis(Entier128 r) {
    CMoney m;
    const auto u = static_cast<unsigned __int128>(r);
    // The inverse of nDepuisMonetaire: -1 gives five words of 0xFFFF. Bits above the 80th are
    // dropped, so r must already lie within kMonetaireLimite.
    for (int i = 0; i < 5; ++i) m.m_awMot[i] = static_cast<uint16_t>(u >> (16 * i));
    return m;
}

// ---- Code pages ----

// 0 when the page is not one the host handles.
int nCodePage(const STOCAW* pst) {
    int nCP = pst ? static_cast<int>(pst->nCodePage) : -1;
    // -1, which null options also give, asks the locale service for its page. The test for 0 comes
    // after, so a 0 from the options or from the service means 1252.
    if (nCP == -1) nCP = InfoLocale().nGetCurrentCodePage();
    if (nCP == 0) nCP = 1252;
    return (nCP == 1252 || nCP == 65001) ? nCP : 0;
}

std::wstring sDepuisUTF8(const unsigned char* p, size_t n) {
    std::wstring s;
    for (size_t i = 0; i < n;) {
        unsigned char c = p[i];
        // Number of bytes that follow the lead byte, -1 for a byte that cannot start a sequence.
        // For E2 82 AC, 0xE2 >> 4 is 0xE, so two follow; the bits then build 0x2, 0x82 and finally
        // 0x20AC.
        const int nSuite = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Also catches a sequence cut by the end of the text, before the bytes after it are read.
        // E2 82 alone gives two replacement characters, since decoding resumes one byte further.
        if (nSuite < 0 || i + static_cast<size_t>(nSuite) >= n) {
            s += L'\xFFFD';
            ++i;
            continue;
        }
        uint32_t u = nSuite == 0 ? c : nSuite == 1 ? (c & 0x1Fu) : nSuite == 2 ? (c & 0x0Fu) : (c & 0x07u);
        bool bValide = true;
        for (int k = 1; k <= nSuite; ++k) {
            unsigned char x = p[i + static_cast<size_t>(k)];
            if ((x & 0xC0) != 0x80) {
                bValide = false;
                break;
            }
            u = (u << 6) | (x & 0x3Fu);
        }
        if (!bValide || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) {
            s += L'\xFFFD';
            ++i;
            continue;
        }
        // One wide character per code point, without surrogate pairs, which relies on a 32-bit
        // wchar_t.
        s += static_cast<wchar_t>(u);
        i += static_cast<size_t>(nSuite) + 1;
    }
    return s;
}

std::string sVersUTF8Valeur(const std::wstring& s) {
    std::string r;
    for (wchar_t w : s) {
        uint32_t u = static_cast<uint32_t>(w);
        // A value that is no code point, or a surrogate, is written as U+FFFD, so the output holds
        // no encoded surrogate.
        if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) u = 0xFFFD;
        if (u < 0x80) {
            r += static_cast<char>(u);
        } else if (u < 0x800) {
            r += static_cast<char>(0xC0 | (u >> 6));
            r += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            r += static_cast<char>(0xE0 | (u >> 12));
            r += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            r += static_cast<char>(0xF0 | (u >> 18));
            r += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            r += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return r;
}

std::wstring sDecode(const char* p, size_t n, int nCP) {
    // nCP is one of the two pages nCodePage lets through; its 0 must be refused by the caller,
    // because anything but 65001 is decoded here as 1252.
    if (nCP == 65001) return sDepuisUTF8(reinterpret_cast<const unsigned char*>(p), n);
    std::wstring s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i) s += CHostInfoLocale::s_cDepuis1252(p[i]);
    return s;
}

std::string sEncode(const std::wstring& s, int nCP) {
    if (nCP == 65001) return sVersUTF8Valeur(s);
    std::string r;
    r.reserve(s.size());
    for (wchar_t w : s) {
        char b;
        // A character outside page 1252 becomes '?', so this direction can lose text.
        r += CHostInfoLocale::s_bVers1252(w, b) ? b : '?';
    }
    return r;
}

// ---- Host-side counted 8-bit strings (same header as the wide ones) ----

unsigned char* pCreeChaineA(const std::string& s) {
    // An empty text is stored as a null pointer. Null therefore means either empty or out of
    // memory, and the caller tells them apart by looking at s.
    if (s.empty()) return nullptr;
    unsigned char* p = nullptr;
    if (StrMemAlloc().nAllocStrMem(&p, s.size(), 0) != 0) return nullptr;
    std::memcpy(p, s.data(), s.size());
    std::memset(p + s.size(), 0, sizeof(wchar_t));
    // The header sits just before the text and holds its length in bytes, which sLitChaineA reads
    // back; a zero byte inside the text does not shorten it.
    reinterpret_cast<STStrMemHeader*>(p - sizeof(STStrMemHeader))->nLength = static_cast<int>(s.size());
    return p;
}

std::string sLitChaineA(const unsigned char* p) {
    if (!p) return std::string();
    const auto* pEntete = reinterpret_cast<const STStrMemHeader*>(p - sizeof(STStrMemHeader));
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(pEntete->nLength));
}

// ---- Reading raw values ----

int nLit(const void* p, uint8_t nType, const STOCAW* pstOptions, STValeur& v) {
    // Starts from a fresh value, so nothing of an earlier reading remains. The switches below go
    // by groups: a type not found in one falls out to the next, which sets another kind, and the
    // last answers KVHOST_NON_APPLICABLE for an unknown type.
    v = STValeur();
    v.nType = nType;
    switch (nType) {
        case T_CY:
            v.eGenre = STValeur::DECIMAL;
            // The scale of six makes the raw integer a decimal as it stands: 12.5 is held as
            // 12500000.
            v.dec.m = nDepuisMonetaire(Lit<CMoney>(p));
            v.dec.nEchelle = 6;
            return 0;
        case T_DECIMAL: {
            v.eGenre = STValeur::DECIMAL;
            // The storage holds a pointer to a decimal object, whose digits are taken out as 18
            // bytes. The object itself stays with its holder.
            const auto* pi = Lit<const IDecimalVM*>(p);
            if (!pi) return 0;  // a value made without a factory reads as 0
            uint8_t aby[18];
            pi->EcritOctets(aby);
            return bDecimalDepuisDonnees(aby, v.dec) ? 0 : KVHOST_NON_APPLICABLE;
        }
        case T_DATEHEURE: v.eGenre = STValeur::DATEHEURE; std::memcpy(&v.dt, p, sizeof v.dt); return 0;
        case T_DUREE: v.eGenre = STValeur::DUREE; v.n = Lit<int64_t>(p); return 0;
        case T_DATEW:
        case T_HEUREW: {
            v.eGenre = STValeur::TEXTE;
            // A fixed field of 8 or 9 characters that may have no terminator when full, so the
            // count bounds the loop and an earlier zero ends it.
            const auto* pby = static_cast<const unsigned char*>(p);
            for (size_t i = 0; i < (nType == T_DATEW ? 8u : 9u); ++i) {
                const auto c = Lit<wchar_t>(pby + i * sizeof(wchar_t));
                if (!c) break;
                v.s += c;
            }
            return 0;
        }
        case T_DATEA:
        case T_HEUREA: {
            v.eGenre = STValeur::TEXTE;
            const auto* pc = static_cast<const char*>(p);
            for (size_t i = 0; i < (nType == T_DATEA ? 8u : 9u) && pc[i]; ++i)
                v.s += CHostInfoLocale::s_cDepuis1252(pc[i]);
            return 0;
        }
        default: break;
    }
    v.eGenre = STValeur::ENTIER;
    switch (nType) {
        // Read as 32 bits; a non-zero value becomes 1, so two true booleans compare equal.
        case T_BOOL: v.n = Lit<int32_t>(p) != 0; return 0;
        case T_UI1: v.n = Lit<uint8_t>(p); return 0;
        case T_UI2: v.n = Lit<uint16_t>(p); return 0;
        case T_UI4: v.n = Lit<uint32_t>(p); return 0;
        case T_UI8:
        case T_UIX: v.n = Lit<uint64_t>(p); return 0;
        case T_I1: v.n = Lit<int8_t>(p); return 0;
        case T_I2: v.n = Lit<int16_t>(p); return 0;
        case T_I4: v.n = Lit<int32_t>(p); return 0;
        case T_I8:
        case T_I8_ALIAS: v.n = Lit<int64_t>(p); return 0;
        default: break;
    }
    v.eGenre = STValeur::REEL;
    switch (nType) {
        case T_R4: v.d = Lit<float>(p); return 0;
        case T_R8: v.d = Lit<double>(p); return 0;
        default: break;
    }
    v.eGenre = STValeur::TEXTE;
    switch (nType) {
        case T_DSTRW:
        case T_DSTRW_148:
        case T_DSTRW_149: v.s = sLitChaineW(Lit<const unsigned char*>(p)); return 0;
        case T_PSTRW:
            if (const wchar_t* psz = Lit<const wchar_t*>(p)) v.s = psz;
            return 0;
        case T_CARW:
            // A zero character reads as an empty text, not as a text of one zero.
            if (wchar_t c = Lit<wchar_t>(p)) v.s.assign(1, c);
            return 0;
        default: break;
    }
    // Looked up after the wide types have returned, so a page the host does not handle refuses
    // 8-bit texts and nothing else.
    const int nCP = nCodePage(pstOptions);
    switch (nType) {
        case T_DSTRA: {
            if (!nCP) return KVHOST_NON_APPLICABLE;
            const std::string s = sLitChaineA(Lit<const unsigned char*>(p));
            v.s = sDecode(s.data(), s.size(), nCP);
            return 0;
        }
        case T_PSTRA:
            if (!nCP) return KVHOST_NON_APPLICABLE;
            if (const char* psz = Lit<const char*>(p)) v.s = sDecode(psz, std::strlen(psz), nCP);
            return 0;
        case T_CARA:
            if (!nCP) return KVHOST_NON_APPLICABLE;
            if (char c = Lit<char>(p)) v.s = sDecode(&c, 1, nCP);
            return 0;
        default: return KVHOST_NON_APPLICABLE;
    }
}

// ---- Numbers and texts ----

// Range of an integer type; false for other types.
bool bBornes(uint8_t t, Entier128& nMin, Entier128& nMax) {
    // Also serves as the test for an integer type in nConversionHote. Booleans are not in the list
    // and need their own branch there.
    switch (t) {
        case T_UI1: nMin = 0, nMax = UINT8_MAX; return true;
        case T_UI2: nMin = 0, nMax = UINT16_MAX; return true;
        case T_UI4: nMin = 0, nMax = UINT32_MAX; return true;
        case T_UI8:
        case T_UIX: nMin = 0, nMax = UINT64_MAX; return true;
        case T_I1: nMin = INT8_MIN, nMax = INT8_MAX; return true;
        case T_I2: nMin = INT16_MIN, nMax = INT16_MAX; return true;
        case T_I4: nMin = INT32_MIN, nMax = INT32_MAX; return true;
        case T_I8:
        case T_I8_ALIAS: nMin = INT64_MIN, nMax = INT64_MAX; return true;
        default: return false;
    }
}

size_t nLargeur(uint8_t t) {
    // The default stands for the 64-bit types, so t must be an integer type.
    switch (t) {
        case T_UI1:
        case T_I1: return 1;
        case T_UI2:
        case T_I2: return 2;
        case T_UI4:
        case T_I4: return 4;
        default: return 8;
    }
}

void EcritEntier(void* pResultat, uint8_t t, Entier128 n) {
    // Two's complement, little-endian: the low bytes of the 128-bit value.
    const auto u = static_cast<unsigned __int128>(n);
    // For -2 in a T_I2, the two bytes kept are FE FF and the rest of the storage is zero. Higher
    // bits are dropped silently, so callers compare with bBornes first.
    unsigned char aby[8];
    for (size_t i = 0; i < 8; ++i) aby[i] = static_cast<unsigned char>(u >> (8 * i));
    std::memset(pResultat, 0, kTailleValeur);
    std::memcpy(pResultat, aby, nLargeur(t));
}

bool bBlanc(wchar_t c) { return c == L' ' || c == L'\t'; }

// A text that reads as a number: integer digits, or a real with '.', an
// exponent or too many digits for an integer. A blank text is 0.
int nNombreDepuisTexte(const std::wstring& s, STValeur& v) {
    size_t i = 0, j = s.size();
    while (i < j && bBlanc(s[i])) ++i;
    while (j > i && bBlanc(s[j - 1])) --j;
    v.eGenre = STValeur::ENTIER;
    v.n = 0;
    if (i == j) return 0;
    std::string a;
    for (size_t k = i; k < j; ++k) {
        wchar_t c = s[k];
        // Letters other than e and E stop here, so "inf" and "nan", which from_chars would take,
        // are not numbers. What passes is ASCII, which makes the narrowing below exact.
        if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'e' || c == L'E' || c == L'+' || c == L'-'))
            return KVHOST_NON_CONVERTIBLE;
        a += static_cast<char>(c);
    }
    bool bNegatif = false;
    size_t k = 0;
    if (a[0] == '+' || a[0] == '-') {
        bNegatif = a[0] == '-';
        k = 1;
    }
    // The largest 64-bit value has 20 digits, and 20 digits cannot overflow 128 bits. Leading
    // zeros count, so a longer run of digits is read as a real.
    if (k < a.size() && a.find_first_not_of("0123456789", k) == std::string::npos && a.size() - k <= 20) {
        Entier128 n = 0;
        for (; k < a.size(); ++k) n = n * 10 + (a[k] - '0');
        // 18446744073709551615 stays an integer, while one more goes on to be read as a real. With
        // a minus sign the result can lie below INT64_MIN, so whoever stores it must check the
        // range.
        if (n <= static_cast<Entier128>(UINT64_MAX)) {
            v.n = bNegatif ? -n : n;
            return 0;
        }
    }
    // from_chars takes no '+'.
    const char* pDebut = a.data() + (a[0] == '+' ? 1 : 0);
    const char* pFin = a.data() + a.size();
    double d = 0;
    auto r = std::from_chars(pDebut, pFin, d);
    // A text such as 1e999 is well formed but does not fit a double, hence an overflow and not an
    // unreadable text.
    if (r.ec == std::errc::result_out_of_range) return KVHOST_DEPASSEMENT;
    // The whole text must be used: for "1.2.3" the reading stops at the second point and the text
    // is refused.
    if (r.ec != std::errc() || r.ptr != pFin) return KVHOST_NON_CONVERTIBLE;
    v.eGenre = STValeur::REEL;
    v.d = d;
    return 0;
}

// The value as a number (a text read as one).
int nNombre(const STValeur& v, STValeur& nombre) {
    // Date-times and durations are refused, but a date held as a text is read by its digits:
    // 20240115 becomes that integer.
    if (v.eGenre == STValeur::DATEHEURE || v.eGenre == STValeur::DUREE) return KVHOST_NON_APPLICABLE;
    if (v.eGenre != STValeur::TEXTE) {
        nombre = v;
        return 0;
    }
    return nNombreDepuisTexte(v.s, nombre);
}

std::wstring sEntier(Entier128 n) {
    const bool bNegatif = n < 0;
    // Adds 1 before changing the sign, so that the lowest 128-bit value could be negated too: -5
    // gives 4, then 5. The do loop below writes one digit at least, so 0 gives "0".
    auto u = bNegatif ? static_cast<unsigned __int128>(-(n + 1)) + 1 : static_cast<unsigned __int128>(n);
    std::wstring s;
    do {
        s.insert(s.begin(), static_cast<wchar_t>(L'0' + static_cast<int>(u % 10)));
        u /= 10;
    } while (u);
    if (bNegatif) s.insert(s.begin(), L'-');
    return s;
}

// The shortest text that reads back as the same real.
std::wstring sReel(double d, bool bSimple) {
    char sz[64];
    // A 4-byte real is written with float precision. The float nearest 0.1 gives 0.1, where its
    // value as a double would give 0.10000000149011612.
    auto r = bSimple ? std::to_chars(sz, sz + sizeof sz, static_cast<float>(d)) : std::to_chars(sz, sz + sizeof sz, d);
    return std::wstring(sz, r.ptr);
}

std::wstring sTexte(const STValeur& v) {
    switch (v.eGenre) {
        case STValeur::ENTIER: return sEntier(v.n);
        case STValeur::REEL: return sReel(v.d, v.nType == T_R4);
        case STValeur::DECIMAL: {
            // A currency is written by the currency's own code, other decimals by the host's.
            if (v.nType != T_CY) return sDecimalVersTexte(v.dec);
            wchar_t sz[MONETAIRE_TAILLE_CHAINE];
            const CMoney m = MonetaireDepuis(v.dec.m);
            return pszMonetaireVersChaineC(sz, &m);
        }
        case STValeur::DATEHEURE: {
            wchar_t sz[18];
            v.dt.VersChaine(sz, 17);
            return sz;
        }
        case STValeur::DUREE: {
            wchar_t sz[32];
            const CDureeBase duree{static_cast<int64_t>(v.n)};
            // A duration that cannot be formatted gives an empty text.
            return duree.__nVersChaine(sz, CDureeBase::ms_cpszFormatAffichage, 32) >= 0 ? sz : L"";
        }
        default: return v.s;
    }
}

// Folds the ASCII capitals of s alone, so pszMot must be given in lower case.
bool bMotEgal(const std::wstring& s, const wchar_t* pszMot) {
    if (s.size() != std::wcslen(pszMot)) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        wchar_t c = s[i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != pszMot[i]) return false;
    }
    return true;
}

int nBooleen(const STValeur& v, bool& b) {
    if (v.eGenre == STValeur::ENTIER) {
        b = v.n != 0;
        return 0;
    }
    if (v.eGenre == STValeur::REEL) {
        b = v.d != 0;
        return 0;
    }
    if (v.eGenre == STValeur::DECIMAL) {
        b = v.dec.m != 0;
        return 0;
    }
    if (v.eGenre != STValeur::TEXTE) return KVHOST_NON_APPLICABLE;
    STValeur nombre;
    // Numbers are tried before words: "0" and a blank text are false, "2.5" is true. The inner
    // call cannot come back here, since the number read is an integer or a real.
    if (nNombreDepuisTexte(v.s, nombre) == 0) return nBooleen(nombre, b);
    std::wstring s = v.s;
    while (!s.empty() && bBlanc(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && bBlanc(s[i])) ++i;
    s.erase(0, i);
    // The blanks are gone by now, so " Vrai " is accepted, but a longer text that merely contains
    // the word is not.
    if (bMotEgal(s, L"vrai") || bMotEgal(s, L"true")) {
        b = true;
        return 0;
    }
    if (bMotEgal(s, L"faux") || bMotEgal(s, L"false")) {
        b = false;
        return 0;
    }
    return KVHOST_NON_CONVERTIBLE;
}

// ---- Writing results ----

int nEcritEntier(const STValeur& v, uint8_t t, void* pResultat) {
    STValeur nombre;
    // A duration would be refused by nNombre; it goes around it and is stored as its number of
    // milliseconds.
    int nStatus = v.eGenre == STValeur::DUREE ? 0 : nNombre(v, nombre);
    if (nStatus) return nStatus;
    Entier128 nMin = 0, nMax = 0;
    bBornes(t, nMin, nMax);
    Entier128 n;
    int nRemarque = 0;
    if (v.eGenre == STValeur::DUREE) {
        n = v.n;
    } else if (nombre.eGenre == STValeur::ENTIER) {
        n = nombre.n;
    } else if (nombre.eGenre == STValeur::DECIMAL) {
        bool bFraction = false;
        n = nDecimalTronque(nombre.dec, bFraction);
        // A remark is not a refusal: 2.7 stores 2 and returns the remark. A caller must not take
        // every non-zero status for a missing result.
        if (bFraction) nRemarque = KVHOST_REMARQUE_FRACTION;
    } else {
        // Infinities and NaN count as overflow, which must be settled before the cast below.
        if (!std::isfinite(nombre.d)) return KVHOST_DEPASSEMENT;
        const double dEntier = std::trunc(nombre.d);
        // Beyond ±2^64 nothing fits; the check keeps the cast defined.
        if (std::fabs(dEntier) > 1.9e19) return KVHOST_DEPASSEMENT;
        n = static_cast<Entier128>(dEntier);
        if (dEntier != nombre.d) nRemarque = KVHOST_REMARQUE_FRACTION;
    }
    // Compared in 128 bits, before anything is written: 300 for a T_UI1, whose maximum is 255,
    // returns the overflow and leaves pResultat as it was.
    if (n < nMin || n > nMax) return KVHOST_DEPASSEMENT;
    EcritEntier(pResultat, t, n);
    return nRemarque;
}

int nEcritReel(const STValeur& v, uint8_t t, void* pResultat) {
    STValeur nombre;
    int nStatus = nNombre(v, nombre);
    if (nStatus) return nStatus;
    // Integers and decimals pass through a double, so one with more digits than a double holds is
    // rounded here.
    const double d = nombre.eGenre == STValeur::ENTIER    ? static_cast<double>(nombre.n)
                     : nombre.eGenre == STValeur::DECIMAL ? dDecimalVersReel(nombre.dec)
                                                          : nombre.d;
    if (t == T_R8) {
        Ecrit(pResultat, d);
        return 0;
    }
    // A finite number too large for a float is refused; an infinity or NaN that was already in the
    // source is passed on.
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return KVHOST_DEPASSEMENT;
    Ecrit(pResultat, static_cast<float>(d));
    return 0;
}

// A text of type t; nCP is the page of 8-bit texts.
int nEcritTexte(const std::wstring& s, uint8_t t, int nCP, void* pResultat) {
    // The result owns what is allocated here, and nFinConversionHote must release it under the
    // same type: counted strings go back through LibereChaine, the zero-terminated ones through
    // free. An empty text is a null pointer in the four layouts. Single characters can be read by
    // nLit but are not written.
    switch (t) {
        case T_DSTRW:
        case T_DSTRW_148:
        case T_DSTRW_149: {
            unsigned char* p = pCreeChaineW(s);
            // A null pointer is right for an empty text, so it means a failed allocation when s
            // has characters.
            if (!p && !s.empty()) return KVHOST_NOMEMORY;
            Ecrit(pResultat, p);
            return 0;
        }
        case T_DSTRA: {
            if (!nCP) return KVHOST_NON_APPLICABLE;
            const std::string a = sEncode(s, nCP);
            unsigned char* p = pCreeChaineA(a);
            // Tests the encoded text, which is what was allocated.
            if (!p && !a.empty()) return KVHOST_NOMEMORY;
            Ecrit(pResultat, p);
            return 0;
        }
        case T_PSTRW: {
            wchar_t* p = nullptr;
            if (!s.empty()) {
                p = static_cast<wchar_t*>(std::malloc((s.size() + 1) * sizeof(wchar_t)));
                if (!p) return KVHOST_NOMEMORY;
                std::wmemcpy(p, s.c_str(), s.size() + 1);
            }
            Ecrit(pResultat, p);
            return 0;
        }
        case T_PSTRA: {
            if (!nCP) return KVHOST_NON_APPLICABLE;
            const std::string a = sEncode(s, nCP);
            char* p = nullptr;
            if (!a.empty()) {
                p = static_cast<char*>(std::malloc(a.size() + 1));
                if (!p) return KVHOST_NOMEMORY;
                std::memcpy(p, a.c_str(), a.size() + 1);
            }
            Ecrit(pResultat, p);
            return 0;
        }
        default: return KVHOST_NON_APPLICABLE;
    }
}

// ---- Currency, decimals, dates, times and durations ----

std::wstring sSansBlancs(const std::wstring& s) {
    size_t i = 0, j = s.size();
    while (i < j && bBlanc(s[i])) ++i;
    while (j > i && bBlanc(s[j - 1])) --j;
    return s.substr(i, j - i);
}

// The ASCII characters of s; false when it has others.
bool bAscii(const std::wstring& s, std::string& a) {
    a.clear();
    for (wchar_t c : s) {
        // Zero characters are refused too, so the text is not cut short when it is later passed as
        // a C string.
        if (c <= 0 || c > 0x7F) return false;
        a += static_cast<char>(c);
    }
    return true;
}

// True for an empty text as well; the callers check the length themselves.
bool bChiffres(const std::string& a) { return a.find_first_not_of("0123456789") == std::string::npos; }

// A currency value from an integer, through the currency's own conversions.
int nMonetaireDepuisEntier(Entier128 n, CMoney& m) {
    if (n < INT64_MIN) return KVHOST_DEPASSEMENT;  // a text's -2^64 + 1, say
    // Splits the range in two: up to INT64_MAX goes through the signed conversion, larger values
    // through the unsigned one. n must not exceed UINT64_MAX, which holds for what nLit and
    // nNombreDepuisTexte produce.
    const bool bOk = n > INT64_MAX ? pstTresLongSansSigneVersMonetaire(&m, static_cast<uint64_t>(n)) != nullptr
                                   : pstTresLongVersMonetaire(&m, static_cast<int64_t>(n)) != nullptr;
    return bOk ? 0 : KVHOST_DEPASSEMENT;
}

int nMonetaire(const STValeur& v, CMoney& m) {
    std::memset(&m, 0, sizeof m);
    switch (v.eGenre) {
        case STValeur::ENTIER: return nMonetaireDepuisEntier(v.n, m);
        case STValeur::REEL: return pstDoubleVersMonetaire(&m, v.d) ? 0 : KVHOST_DEPASSEMENT;
        case STValeur::DECIMAL: {
            Entier128 r = 0;
            // Rounded to millionths first, then compared with the 80-bit range, as rounding can
            // change the size. The range is uneven: -2^79 is accepted and 2^79 is not.
            if (!bDecimalArrondi(v.dec, 6, r) || r < -kMonetaireLimite || r >= kMonetaireLimite)
                return KVHOST_DEPASSEMENT;
            m = MonetaireDepuis(r);
            return 0;
        }
        case STValeur::TEXTE: {
            // The decimal form, read as the currency reads it.
            const std::wstring s = sSansBlancs(v.s);
            STDecimalHote d;
            // Checking the form first separates the two refusals: a malformed text returns the
            // status found here, and a failure of the currency's own reading after that is
            // reported as an overflow.
            const int nStatus = nDecimalDepuisTexte(s, false, d);
            if (nStatus) return nStatus;
            return pstChaineVersMonetaire(&m, s.c_str()) ? 0 : KVHOST_DEPASSEMENT;
        }
        default: return KVHOST_NON_APPLICABLE;
    }
}

int nDecimal(const STValeur& v, STDecimalHote& d) {
    switch (v.eGenre) {
        case STValeur::ENTIER: return nDecimalDepuisEntier(v.n, 0, d);
        case STValeur::REEL:
            // Through the real's text, as a conversion to a text writes it.
            return std::isfinite(v.d) ? nDecimalDepuisTexte(sReel(v.d, v.nType == T_R4), true, d)
                                      : KVHOST_DEPASSEMENT;
        case STValeur::DECIMAL: return nDecimalDepuisEntier(v.dec.m, v.dec.nEchelle, d);
        case STValeur::TEXTE: return nDecimalDepuisTexte(v.s, true, d);
        default: return KVHOST_NON_APPLICABLE;
    }
}

int nEcritDecimal(const STDecimalHote& d, void* pResultat) {
    // The new object belongs to the result storage until nFinConversionHote gives it back to the
    // factory.
    IDecimalVM* pi = piCreeDecimal(d);
    if (!pi) return KVHOST_NOMEMORY;
    Ecrit(pResultat, pi);
    return 0;
}

// A stored date "YYYYMMDD" that is a valid date (year 1 to 9999).
bool bLitDate(const std::wstring& s, CDateTimeBase& dt) {
    std::string a;
    dt.InitDate();
    // Eight digits are required before std::stoi is called, since it throws on a text without a
    // number.
    if (s.size() != 8 || !bAscii(s, a) || !bChiffres(a)) return false;
    const unsigned nAnnee = static_cast<unsigned>(std::stoi(a.substr(0, 4)));
    return nAnnee >= 1 &&
           dt.bSetPartieDateValide(nAnnee, static_cast<unsigned>(std::stoi(a.substr(4, 2))),
                                   static_cast<unsigned>(std::stoi(a.substr(6, 2))));
}

// A stored time (HHMMSS with nothing, tenths, hundredths or milliseconds
// after it; HHMM; HH; empty for midnight) into dt's time.
bool bLitHeure(const std::wstring& s, CDateTimeBase& dt) {
    std::string a;
    // Nine characters is the longest form, HHMMSS and three digits of milliseconds.
    return s.size() <= 9 && bAscii(s, a) && dt.__bSetPartieHeureValide(a.c_str());
}

// The texts of a date-time: its stored form (17 digits) or the first 8 to
// 17 characters of it (the time read as bLitHeure reads it); empty: the
// empty date-time.
bool bLitDateHeure(const std::wstring& s, CDateTimeBase& dt) {
    dt.InitDate();
    if (s.empty()) return true;
    // "202401311530" is split into the date 20240131 and the time 1530. With eight characters the
    // time part is empty, which means midnight.
    return s.size() >= 8 && s.size() <= 17 && bLitDate(s.substr(0, 8), dt) && bLitHeure(s.substr(8), dt);
}

// A date or time text (8 or 9 characters) in its holder's layout.
int nEcritDateOuHeure(const wchar_t* psz, uint8_t t, void* pResultat) {
    // No terminator is written: the cleared storage supplies the zeros after a short text, and
    // nLit bounds its reading in the same way. Nine wide characters of 4 bytes take 36 of the 40
    // bytes.
    std::memset(pResultat, 0, kTailleValeur);
    const size_t n = std::wcslen(psz);
    for (size_t i = 0; i < n; ++i) {
        if (t == T_DATEW || t == T_HEUREW) {
            std::memcpy(static_cast<unsigned char*>(pResultat) + i * sizeof(wchar_t), &psz[i], sizeof(wchar_t));
        } else {
            static_cast<char*>(pResultat)[i] = static_cast<char>(psz[i]);
        }
    }
    return 0;
}

int nEcritDate(const CDateTimeBase& dt, uint8_t t, void* pResultat) {
    wchar_t sz[9] = {};
    // A date-time without a date part gives an empty date text, not digits.
    if (dt.m_dwDate) dt.nVersDate(sz, 8);
    return nEcritDateOuHeure(sz, t, pResultat);
}

int nEcritHeure(const CDateTimeBase& dt, uint8_t t, void* pResultat) {
    wchar_t sz[10] = {};
    dt.nVersHeure(sz, 9);
    return nEcritDateOuHeure(sz, t, pResultat);
}

// Conversions to a date, a time, a date-time or a duration: from texts and
// integers (through their text), and between the date-time and its parts.
int nConversionDate(const STValeur& v, uint8_t t, void* pResultat) {
    CDateTimeBase dt = {0, 0};
    if (v.eGenre == STValeur::DATEHEURE) {
        dt = v.dt;
    } else if (v.eGenre == STValeur::TEXTE || v.eGenre == STValeur::ENTIER) {
        // An integer is read by its digits, so 20240131 converts to that date. Reals, decimals and
        // durations are refused below.
        const std::wstring s = sSansBlancs(sTexte(v));
        // An empty text is a valid empty date here, though bLitDate itself would refuse it for its
        // length. bLitHeure and bLitDateHeure deal with an empty text themselves.
        const bool bOk = bTypeDate(t) ? (s.empty() || bLitDate(s, dt))
                         : bTypeHeure(t) ? bLitHeure(s, dt)
                                         : bLitDateHeure(s, dt);
        if (!bOk) return KVHOST_NON_CONVERTIBLE;
    } else {
        return KVHOST_NON_APPLICABLE;
    }
    if (bTypeDate(t)) return nEcritDate(dt, t, pResultat);
    if (bTypeHeure(t)) return nEcritHeure(dt, t, pResultat);
    Ecrit(pResultat, dt);
    return 0;
}

int nConversionDuree(const STValeur& v, void* pResultat) {
    CDureeBase duree{0};
    switch (v.eGenre) {
        case STValeur::DUREE: duree.m_llDuree = static_cast<int64_t>(v.n); break;
        case STValeur::ENTIER:
            if (v.n < INT64_MIN || v.n > INT64_MAX) return KVHOST_DEPASSEMENT;
            duree.m_llDuree = static_cast<int64_t>(v.n);
            break;
        case STValeur::TEXTE: {
            // The stored form: a sign, then at least ten digits.
            const std::wstring s = sSansBlancs(v.s);
            std::string a;
            // A blank text is a duration of 0.
            if (s.empty()) break;
            if (!bAscii(s, a)) return KVHOST_NON_CONVERTIBLE;
            const size_t nSigne = (a[0] == '-' || a[0] == '+') ? 1 : 0;
            // "+12345" has 6 characters where 11 are needed with a sign, so it is refused as
            // unreadable. A text of the right form that still fails below is reported as an
            // overflow.
            if (a.size() < nSigne + 10 || !bChiffres(a.substr(nSigne))) return KVHOST_NON_CONVERTIBLE;
            if (duree.nDepuisChaine(s.c_str()) != 0) return KVHOST_DEPASSEMENT;
            break;
        }
        default: return KVHOST_NON_APPLICABLE;
    }
    Ecrit(pResultat, duree.m_llDuree);
    return 0;
}

// ---- Comparisons ----

int nSigne(Entier128 a, Entier128 b) { return a < b ? -1 : a > b ? 1 : 0; }

// A number as a decimal, for an exact comparison with one; a real beyond
// the decimals' range gives its sign in nHors (+-1).
int nDecimalPourComparer(const STValeur& v, STDecimalHote& d, int& nHors) {
    nHors = 0;
    if (v.eGenre == STValeur::REEL) {
        if (std::isnan(v.d)) return KVHOST_NON_APPLICABLE;
        // The comparison can be settled by the sign alone here. d is not filled in that case, so
        // the caller must look at nHors before d.
        if (std::fabs(v.d) >= 1e38) {
            nHors = v.d < 0 ? -1 : 1;
            return 0;
        }
    }
    return nDecimal(v, d);
}

// The sign of a - b for two numbers; 105 when a NaN is involved.
int nCompareNombres(const STValeur& a, const STValeur& b, int& nCmp) {
    if (a.eGenre == STValeur::ENTIER && b.eGenre == STValeur::ENTIER) {
        // Both are 128-bit, so -1 from a signed type is below the largest unsigned 64-bit value.
        nCmp = nSigne(a.n, b.n);
        return 0;
    }
    if (a.eGenre == STValeur::DECIMAL || b.eGenre == STValeur::DECIMAL) {
        STDecimalHote x, y;
        int nHorsX = 0, nHorsY = 0;
        int nStatus = nDecimalPourComparer(a, x, nHorsX);
        if (nStatus == 0) nStatus = nDecimalPourComparer(b, y, nHorsY);
        if (nStatus) return nStatus;
        // A real of 1e40 beside the decimal 5 has nHorsX = 1 and nHorsY = 0, so the result is 1
        // without using x, which was not filled.
        nCmp = (nHorsX || nHorsY) ? (nHorsX > nHorsY ? 1 : nHorsX < nHorsY ? -1 : 0) : nCompareDecimaux(x, y);
        return 0;
    }
    // Extended precision holds every 64-bit integer exactly.
    const long double x = a.eGenre == STValeur::ENTIER ? static_cast<long double>(a.n) : a.d;
    const long double y = b.eGenre == STValeur::ENTIER ? static_cast<long double>(b.n) : b.d;
    if (std::isnan(x) || std::isnan(y)) return KVHOST_NON_APPLICABLE;
    nCmp = x < y ? -1 : x > y ? 1 : 0;
    return 0;
}

// A number for comparing with autre: a text beside a decimal reads as a
// decimal (exactly), other texts as numbers.
int nNombrePour(const STValeur& v, const STValeur& autre, STValeur& nombre) {
    // Keeps "0.1" beside a decimal from passing through a double, where it would no longer be
    // exactly 0.1. Beside another kind of value, nNombre does the reading.
    if (v.eGenre != STValeur::TEXTE || autre.eGenre != STValeur::DECIMAL) return nNombre(v, nombre);
    nombre = STValeur();
    nombre.eGenre = STValeur::DECIMAL;
    nombre.nType = T_DECIMAL;
    const int nStatus = nDecimalDepuisTexte(v.s, true, nombre.dec);
    // A number beyond the decimals compares as a real.
    return nStatus == KVHOST_DEPASSEMENT ? nNombre(v, nombre) : nStatus;
}

// Both operands as numbers (a text read as one), unless both are texts.
int nDeuxNombres(const STValeur& a, const STValeur& b, STValeur& x, STValeur& y) {
    // Each operand is read with the other as its context, so the choice of decimal or real does
    // not depend on which side the text is on.
    int nStatus = nNombrePour(a, b, x);
    if (nStatus == 0) nStatus = nNombrePour(b, a, y);
    return nStatus;
}

bool bDateOuDuree(const STValeur& v) { return v.eGenre == STValeur::DATEHEURE || v.eGenre == STValeur::DUREE; }

// A date-time with a date-time, or with a text over the shorter of the two
// texts (a year alone matches every date-time of that year); a duration
// with a duration or with a text in the duration's stored form.
int nCompareDateOuDuree(const STValeur& a, const STValeur& b, int& nCmp) {
    // Swaps the operands and reverses the sign. nCompare has dealt with two texts before, so the
    // value that comes first in the inner call is a date-time or a duration, and the recursion
    // stops there.
    if (a.eGenre == STValeur::TEXTE) {
        const int nStatus = nCompareDateOuDuree(b, a, nCmp);
        nCmp = -nCmp;
        return nStatus;
    }
    if (a.eGenre == STValeur::DATEHEURE) {
        if (b.eGenre == STValeur::DATEHEURE) {
            nCmp = CDateTimeBase::nCompare(a.dt, b.dt);
        } else if (b.eGenre == STValeur::TEXTE) {
            const int r = CDateTimeBase::nCompare(&a.dt, b.s.c_str());
            nCmp = r < 0 ? -1 : r > 0 ? 1 : 0;
        } else {
            return KVHOST_NON_APPLICABLE;
        }
        return 0;
    }
    if (a.eGenre == STValeur::DUREE && b.eGenre == STValeur::DUREE) {
        nCmp = nSigne(a.n, b.n);
        return 0;
    }
    if (a.eGenre == STValeur::DUREE && b.eGenre == STValeur::TEXTE) {
        // As large as a value's storage, since nConversionDuree clears 40 bytes before writing the
        // 8 of the duration.
        unsigned char aby[kTailleValeur];
        const int nStatus = nConversionDuree(b, aby);
        if (nStatus) return nStatus;
        nCmp = nSigne(a.n, Lit<int64_t>(aby));
        return 0;
    }
    return KVHOST_NON_APPLICABLE;
}

int nCompare(const STValeur& a, const STValeur& b, int& nCmp) {
    if (a.eGenre == STValeur::TEXTE && b.eGenre == STValeur::TEXTE) {
        // Texts compare character by character, even when both look like numbers: "10" comes
        // before "9". Stored dates, written YYYYMMDD, fall in calendar order this way.
        const int r = a.s.compare(b.s);
        nCmp = r < 0 ? -1 : r > 0 ? 1 : 0;
        return 0;
    }
    // Must come before the numbers, because nNombre refuses date-times and durations.
    if (bDateOuDuree(a) || bDateOuDuree(b)) return nCompareDateOuDuree(a, b, nCmp);
    STValeur x, y;
    const int nStatus = nDeuxNombres(a, b, x, y);
    return nStatus ? nStatus : nCompareNombres(x, y, nCmp);
}

// Mapping flags of the locale service: loose ignores case and accents, very
// loose also white space and punctuation.
constexpr unsigned kSouple = LCMAP_KV_UPPER | LCMAP_KV_NOACCENT;
constexpr unsigned kTresSouple = kSouple | LCMAP_KV_NOPUNCT;

std::wstring sMappe(const std::wstring& s, unsigned nFlags) {
    if (!nFlags || s.empty()) return s;
    IInfoLocale& locale = InfoLocale();
    // First call, without a buffer, asks for the length; the second fills it. The text is then cut
    // to what was really written, and a failure gives an empty text.
    const int n = locale.nMapStringFlagsW(nFlags, nullptr, 0, s.data(), static_cast<int>(s.size()));
    if (n <= 0) return std::wstring();
    std::wstring r(static_cast<size_t>(n), L'\0');
    const int k = locale.nMapStringFlagsW(nFlags, r.data(), n, s.data(), static_cast<int>(s.size()));
    r.resize(k > 0 ? static_cast<size_t>(k) : 0);
    return r;
}

enum ERecherche { RECH_DEBUT, RECH_DEDANS, RECH_FIN };

bool bTrouve(const STValeur& a, const STValeur& b, ERecherche e, unsigned nFlags) {
    // Both sides are turned into texts, so numbers are searched by their written form: 1234 begins
    // with 12.
    const std::wstring s = sMappe(sTexte(a), nFlags);
    const std::wstring t = sMappe(sTexte(b), nFlags);
    // Keeps the subtraction for RECH_FIN from wrapping below zero. For "table" ending with "ble"
    // the comparison starts at 5 - 3 = 2. An empty t is found in whatever text it is looked for.
    if (t.size() > s.size()) return false;
    switch (e) {
        case RECH_DEBUT: return s.compare(0, t.size(), t) == 0;
        case RECH_FIN: return s.compare(s.size() - t.size(), t.size(), t) == 0;
        default: return s.find(t) != std::wstring::npos;
    }
}

int nEgal(const STValeur& a, const STValeur& b, bool& bEgal) {
    int nCmp = 0;
    const int nStatus = nCompare(a, b, nCmp);
    // nCmp starts at 0, so bEgal is also true after a refusal: test the status before using it.
    bEgal = nCmp == 0;
    return nStatus;
}

int nSoupleEgal(const STValeur& a, const STValeur& b, bool& bEgal) {
    // Case and accents are ignored between two texts; other pairs are compared strictly, as nEgal
    // does.
    if (a.eGenre == STValeur::TEXTE && b.eGenre == STValeur::TEXTE) {
        bEgal = sMappe(a.s, kSouple) == sMappe(b.s, kSouple);
        return 0;
    }
    return nEgal(a, b, bEgal);
}

long double dEtendu(const STValeur& v) {
    switch (v.eGenre) {
        case STValeur::ENTIER: return static_cast<long double>(v.n);
        case STValeur::DECIMAL: return dDecimalVersReel(v.dec);
        // Meant for numbers: other kinds would give their unused d, which is 0.
        default: return v.d;
    }
}

int nPresqueEgal(const STValeur& a, const STValeur& b, bool& bEgal) {
    if (a.eGenre == STValeur::TEXTE && b.eGenre == STValeur::TEXTE) return nSoupleEgal(a, b, bEgal);
    if (bDateOuDuree(a) || bDateOuDuree(b)) return nEgal(a, b, bEgal);
    STValeur x, y;
    int nStatus = nDeuxNombres(a, b, x, y);
    if (nStatus) return nStatus;
    // Without a real on either side there is no rounding to forgive, so integers and decimals must
    // be exactly equal.
    if (x.eGenre != STValeur::REEL && y.eGenre != STValeur::REEL) return nEgal(x, y, bEgal);
    const long double dx = dEtendu(x);
    const long double dy = dEtendu(y);
    if (std::isnan(dx) || std::isnan(dy)) return KVHOST_NON_APPLICABLE;
    // The tolerance is a millionth of the larger value, and never less than a millionth. 1000000
    // and 1000000.5 differ by 0.5, below about 1.0, and are equal; 1 and 1.1 differ by 0.1, above
    // 0.0000011, and are not.
    const long double dEchelle = std::fmax(1.0L, std::fmax(std::fabs(dx), std::fabs(dy)));
    bEgal = std::fabs(dx - dy) <= 1e-6L * dEchelle;
    return 0;
}

// ---- Arithmetic ----

bool bHuitOctets(uint8_t t) { return t == T_UI8 || t == T_I8 || t == T_UIX || t == T_I8_ALIAS; }

// Leaves decimals out, so a duration times a currency or a decimal has no result type.
bool bNombre(const STValeur& v) { return v.eGenre == STValeur::ENTIER || v.eGenre == STValeur::REEL; }

// Result types of the operations on dates, date-times and durations; 0 when
// none applies.
uint8_t nTypeOperationDate(EOperationHote e, const STValeur& a, const STValeur& b) {
    const bool bAjoute = e == OP_ADDITION, bSoustrait = e == OP_SOUSTRACTION;
    const auto eA = a.eGenre, eB = b.eGenre;
    // A date moved by days keeps its own type, wide or 8-bit. The order of operands matters for
    // subtraction: a date minus an integer applies, an integer minus a date does not.
    if (bDate(a) && eB == STValeur::ENTIER && (bAjoute || bSoustrait)) return a.nType;
    if (eA == STValeur::ENTIER && bDate(b) && bAjoute) return b.nType;
    if (bDate(a) && bDate(b) && bSoustrait) return T_I4;
    if (eA == STValeur::DATEHEURE && eB == STValeur::DUREE && (bAjoute || bSoustrait)) return T_DATEHEURE;
    if (eA == STValeur::DUREE && eB == STValeur::DATEHEURE && bAjoute) return T_DATEHEURE;
    if (eA == STValeur::DATEHEURE && eB == STValeur::DATEHEURE && bSoustrait) return T_DUREE;
    if (eA == STValeur::DUREE && eB == STValeur::DUREE) {
        if (bAjoute || bSoustrait) return T_DUREE;
        // The ratio of two durations is a plain real; a duration divided by a number, below, is
        // still a duration.
        if (e == OP_DIVISION) return T_R8;
        return 0;
    }
    if (eA == STValeur::DUREE && bNombre(b) && (e == OP_MULTIPLICATION || e == OP_DIVISION)) return T_DUREE;
    if (bNombre(a) && eB == STValeur::DUREE && e == OP_MULTIPLICATION) return T_DUREE;
    return 0;
}

// Milliseconds of a real product or quotient, rounded half away from zero.
int nDureeDepuisReel(long double x, int64_t& n) {
    x = std::round(x);
    // The upper bound is 2^63, the first value too large for 64 bits, hence >= there and < at the
    // lower end. NaN stops here too, so the cast is defined.
    if (!std::isfinite(x) || x < -9.2233720368547758e18L || x >= 9.2233720368547758e18L) return KVHOST_DEPASSEMENT;
    n = static_cast<int64_t>(x);
    return 0;
}

// Durations: +, -, times a number, divided by a number or a duration.
int nCalculDuree(EOperationHote e, const STValeur& a, const STValeur& b, uint8_t t, void* pResultat) {
    // Among the operations on durations, T_R8 is the type of a duration divided by a duration, so
    // both operands have their milliseconds in n.
    if (t == T_R8) {
        if (b.n == 0) return KVHOST_DIVISION_PAR_ZERO;
        Ecrit(pResultat, static_cast<double>(a.n) / static_cast<double>(b.n));
        return 0;
    }
    // A number may stand on either side of a multiplication. For a division nTypeOperationDate
    // accepts the duration on the left alone, so duree is then the dividend.
    const STValeur& duree = a.eGenre == STValeur::DUREE ? a : b;
    const STValeur& autre = a.eGenre == STValeur::DUREE ? b : a;
    Entier128 r = 0;
    int64_t n = 0;
    if (e == OP_ADDITION || e == OP_SOUSTRACTION) {
        // Both operands are durations here. The 128-bit sum cannot overflow, and the check at the
        // end refuses one beyond 64 bits.
        r = e == OP_ADDITION ? a.n + b.n : a.n - b.n;
    } else if (autre.eGenre == STValeur::REEL) {
        if (e == OP_DIVISION && autre.d == 0) return KVHOST_DIVISION_PAR_ZERO;
        const long double x = static_cast<long double>(duree.n);
        const int nStatus = nDureeDepuisReel(e == OP_DIVISION ? x / autre.d : x * autre.d, n);
        if (nStatus) return nStatus;
        r = n;
    } else if (e == OP_MULTIPLICATION) {
        if (__builtin_mul_overflow(duree.n, autre.n, &r)) return KVHOST_DEPASSEMENT;
    } else {
        if (autre.n == 0) return KVHOST_DIVISION_PAR_ZERO;
        r = duree.n / autre.n;
        // The quotient is cut towards zero, then moved away from zero when twice the remainder
        // reaches the divisor. 7 / 2 gives 3 with remainder 1, so 4; -7 / 2 gives -4; 7 / 3 gives
        // 2, as 2 is less than 3.
        const Entier128 nReste = duree.n % autre.n;
        if (2 * (nReste < 0 ? -nReste : nReste) >= (autre.n < 0 ? -autre.n : autre.n))
            r += ((duree.n < 0) != (autre.n < 0)) ? -1 : 1;
    }
    if (r < INT64_MIN || r > INT64_MAX) return KVHOST_DEPASSEMENT;
    Ecrit<int64_t>(pResultat, static_cast<int64_t>(r));
    return 0;
}

bool bDateValide(const CDateTimeBase& dt) {
    int n = 0;
    // A date part of 0 is the empty date and has no place in a calculation; another must convert
    // to a day number.
    return dt.m_dwDate != 0 && dt.nVersEntier(&n) == 0;
}

// Dates plus or minus days, the days between two dates, date-times plus or
// minus durations, the duration between two date-times.
int nCalculDate(EOperationHote e, const STValeur& a, const STValeur& b, uint8_t t, void* pResultat) {
    if (bDate(a) || bDate(b)) {
        CDateTimeBase x, y;
        if (bDate(a) && bDate(b)) {
            int nJours = 0;
            if (!bLitDate(a.s, x) || !bLitDate(b.s, y) || !CDateTimeBase::bCalculeDiffJour(x, y, &nJours))
                return KVHOST_NON_CONVERTIBLE;
            EcritEntier(pResultat, T_I4, nJours);
            return 0;
        }
        // An addition may have the date on either side. For a subtraction nTypeOperationDate has
        // made sure the date is on the left, so turning the sign of the days is enough.
        const STValeur& date = bDate(a) ? a : b;
        Entier128 nJours = bDate(a) ? b.n : a.n;
        if (e == OP_SOUSTRACTION) nJours = -nJours;
        if (!bLitDate(date.s, x)) return KVHOST_NON_CONVERTIBLE;
        // Beyond 4,000,000 days every result leaves the calendar.
        if (nJours < -4000000 || nJours > 4000000 || !x.bDecaleJour(static_cast<int>(nJours)))
            return KVHOST_DEPASSEMENT;
        return nEcritDate(x, t, pResultat);
    }
    if (t == T_DUREE) {
        CDureeBase duree{0};
        if (CDateTimeBase::nCalculeDuree(a.dt, b.dt, &duree) != 0 || !bDateValide(a.dt) || !bDateValide(b.dt))
            return KVHOST_NON_CONVERTIBLE;
        Ecrit(pResultat, duree.m_llDuree);
        return 0;
    }
    CDateTimeBase dt = a.eGenre == STValeur::DATEHEURE ? a.dt : b.dt;
    Entier128 nMs = a.eGenre == STValeur::DUREE ? a.n : b.n;
    if (e == OP_SOUSTRACTION) nMs = -nMs;
    // The time part must lie within one day before milliseconds are added to it.
    if (!bDateValide(dt) || dt.m_dwHeure >= CDateTimeBase::MS_PAR_JOUR) return KVHOST_NON_CONVERTIBLE;
    // Beyond 4e14 ms (12,000 years) every result leaves the calendar.
    if (nMs < -400000000000000 || nMs > 400000000000000 || !dt.bDecaleMilli(static_cast<int64_t>(nMs)))
        return KVHOST_DEPASSEMENT;
    Ecrit(pResultat, dt);
    return 0;
}

// Currency with currency or an integer, through the currency's arithmetic.
int nCalculMonetaire(EOperationHote e, const STValeur& a, const STValeur& b, void* pResultat) {
    CMoney x, y;
    int nStatus = nMonetaire(a, x);
    // Both operands become currency, so an integer added to a currency is held in millionths as
    // well.
    if (nStatus == 0) nStatus = nMonetaire(b, y);
    if (nStatus) return nStatus;
    bool bOk = true;
    switch (e) {
        case OP_ADDITION: bOk = pstAddMonetaire(&x, &y) != nullptr; break;
        case OP_SOUSTRACTION: bOk = pstSubMonetaire(&x, &y) != nullptr; break;
        case OP_MULTIPLICATION: bOk = pstMulMonetaire(&x, &y) != nullptr; break;
        case OP_DIVISION: {
            if (bMonetaireZero(&y)) return KVHOST_DIVISION_PAR_ZERO;
            // The currency keeps the low bits of a quotient beyond its range:
            // the rounded quotient's size is checked first.
            Entier128 nA = nDepuisMonetaire(x), nB = nDepuisMonetaire(y);
            nA = nA < 0 ? -nA : nA;
            nB = nB < 0 ? -nB : nB;
            // The quotient in millionths, rounded by adding half the divisor. 1 / 3 is (1000000 *
            // 1000000 + 1500000) / 3000000 = 333333. nA is at most 2^79, so the product stays far
            // below the 128-bit limit.
            bOk = (nA * 1000000 + nB / 2) / nB < kMonetaireLimite && pstDivMonetaire(&x, &y) != nullptr;
            break;
        }
        default: return KVHOST_NON_APPLICABLE;
    }
    if (!bOk) return KVHOST_DEPASSEMENT;
    // The result is taken from x, the first operand, which the currency's functions update in
    // place.
    Ecrit(pResultat, x);
    return 0;
}

int nCalculDecimalHote(EOperationHote e, const STValeur& a, const STValeur& b, void* pResultat) {
    STDecimalHote x, y, r;
    int nStatus = nDecimal(a, x);
    if (nStatus == 0) nStatus = nDecimal(b, y);
    // Runs if both operands could be read; otherwise the first refusal is the one returned. A
    // currency operand enters as a decimal with six decimals.
    if (nStatus == 0) nStatus = nCalculDecimal(e, x, y, r);
    return nStatus ? nStatus : nEcritDecimal(r, pResultat);
}

// The result type of an operation, from the operands alone; 0 when the
// operation does not apply.
uint8_t nTypeOperation(EOperationHote e, const STValeur& a, const STValeur& b) {
    // Dates come first: those held as texts would otherwise be taken for texts below, and a date
    // plus an integer would be refused.
    if (const uint8_t t = nTypeOperationDate(e, a, b)) return t;
    if (bDateOuDuree(a) || bDateOuDuree(b)) return 0;
    const bool bTexteA = a.eGenre == STValeur::TEXTE, bTexteB = b.eGenre == STValeur::TEXTE;
    if (bTexteA || bTexteB) {
        // Two texts can be added, which joins them. A text and a number do not apply, even when
        // the text reads as a number.
        if (!(bTexteA && bTexteB) || e != OP_ADDITION) return 0;
        return (bTexteLarge(a.nType) || bTexteLarge(b.nType)) ? T_DSTRW : T_DSTRA;
    }
    if (a.eGenre == STValeur::DECIMAL || b.eGenre == STValeur::DECIMAL) {
        if (e == OP_MODULO) return 0;
        // A real makes the whole result real; without one, T_DECIMAL on either side wins over the
        // currency.
        if (a.eGenre == STValeur::REEL || b.eGenre == STValeur::REEL) return T_R8;
        return (a.nType == T_DECIMAL || b.nType == T_DECIMAL) ? T_DECIMAL : T_CY;
    }
    // Dividing two integers gives a real: 7 / 2 is 3.5.
    if (a.eGenre == STValeur::REEL || b.eGenre == STValeur::REEL || e == OP_DIVISION) return T_R8;
    // Small types grow to T_I4, so two T_UI1 values of 200 and 100 give 300. The type does not
    // depend on the values; a result too large for it is refused by nCalculEntier.
    return (bHuitOctets(a.nType) || bHuitOctets(b.nType)) ? T_I8 : T_I4;
}

int nCalculReel(EOperationHote e, double x, double y, void* pResultat) {
    if ((e == OP_DIVISION || e == OP_MODULO) && y == 0) return KVHOST_DIVISION_PAR_ZERO;
    double r;
    switch (e) {
        case OP_ADDITION: r = x + y; break;
        case OP_SOUSTRACTION: r = x - y; break;
        case OP_MULTIPLICATION: r = x * y; break;
        case OP_DIVISION: r = x / y; break;
        default: r = std::fmod(x, y); break;
    }
    // An infinity or NaN made from two finite operands is an overflow. When an operand was already
    // one, the result is passed on as it is.
    if (!std::isfinite(r) && std::isfinite(x) && std::isfinite(y)) return KVHOST_DEPASSEMENT;
    Ecrit(pResultat, r);
    return 0;
}

int nCalculEntier(EOperationHote e, Entier128 x, Entier128 y, uint8_t t, void* pResultat) {
    if (e == OP_MODULO && y == 0) return KVHOST_DIVISION_PAR_ZERO;
    Entier128 r = 0;
    bool bDeborde = false;
    switch (e) {
        case OP_ADDITION: r = x + y; break;  // operands below 2^64: no 128-bit overflow
        case OP_SOUSTRACTION: r = x - y; break;
        // Two unsigned 64-bit values can have a product near 2^128, beyond the signed 128-bit
        // range, so this one operation needs the overflow check.
        case OP_MULTIPLICATION: bDeborde = __builtin_mul_overflow(x, y, &r); break;
        // The remainder takes the sign of the left operand: -7 modulo 3 is -1.
        default: r = x % y; break;
    }
    Entier128 nMin = 0, nMax = 0;
    bBornes(t, nMin, nMax);
    if (bDeborde || r < nMin || r > nMax) return KVHOST_DEPASSEMENT;
    EcritEntier(pResultat, t, r);
    return 0;
}

// A number of a plain numeric type (no boolean, currency or decimal) as a
// double, and whether it is real; false for any other type. An integer's
// double is its one rounding, as through dEtendu's long double.
bool bNombreSimple(const void* p, uint8_t nType, double* pd, bool* pbReel) {
    *pbReel = false;
    // pbReel is set for the two real types alone, which lets nArithmetiqueHote leave integer pairs
    // to the exact calculation.
    switch (nType) {
        case T_UI1: *pd = Lit<uint8_t>(p); return true;
        case T_UI2: *pd = Lit<uint16_t>(p); return true;
        case T_UI4: *pd = Lit<uint32_t>(p); return true;
        case T_UI8:
        case T_UIX: *pd = static_cast<double>(Lit<uint64_t>(p)); return true;
        case T_I1: *pd = Lit<int8_t>(p); return true;
        case T_I2: *pd = Lit<int16_t>(p); return true;
        case T_I4: *pd = Lit<int32_t>(p); return true;
        case T_I8:
        case T_I8_ALIAS: *pd = static_cast<double>(Lit<int64_t>(p)); return true;
        case T_R4: *pd = Lit<float>(p); *pbReel = true; return true;
        case T_R8: *pd = Lit<double>(p); *pbReel = true; return true;
        default: return false;
    }
}

}  // namespace

// Reads the source into a host value, then picks a writer by the target type. The text writer
// comes last and refuses the types that no branch has taken. A text or decimal result owns memory,
// which nFinConversionHote must release.
int nConversionHote(const void* pSource, uint8_t nTypeSource, void* pResultat, uint16_t nTypeCible,
                    const STOCAW* pstOptions) {
    if (!pSource || !pResultat) return KVHOST_NON_APPLICABLE;
    STValeur v;
    int nStatus = nLit(pSource, nTypeSource, pstOptions, v);
    if (nStatus) return nStatus;
    // Checked before narrowing: 0x110 cut to 8 bits would become 16, a counted string.
    if (nTypeCible > 0xFF) return KVHOST_NON_APPLICABLE;
    const auto t = static_cast<uint8_t>(nTypeCible);
    Entier128 nMin, nMax;
    if (t == T_BOOL) {
        bool b = false;
        nStatus = nBooleen(v, b);
        if (nStatus == 0) Ecrit<int32_t>(pResultat, b ? 1 : 0);
        return nStatus;
    }
    // bBornes is used here to recognise an integer type; nEcritEntier asks for the limits again.
    if (bBornes(t, nMin, nMax)) return nEcritEntier(v, t, pResultat);
    if (t == T_R4 || t == T_R8) return nEcritReel(v, t, pResultat);
    if (t == T_CY) {
        CMoney m;
        nStatus = nMonetaire(v, m);
        if (nStatus == 0) Ecrit(pResultat, m);
        return nStatus;
    }
    if (t == T_DECIMAL) {
        STDecimalHote d;
        nStatus = nDecimal(v, d);
        return nStatus ? nStatus : nEcritDecimal(d, pResultat);
    }
    if (bTypeDate(t) || bTypeHeure(t) || t == T_DATEHEURE) return nConversionDate(v, t, pResultat);
    if (t == T_DUREE) return nConversionDuree(v, pResultat);
    return nEcritTexte(sTexte(v), t, nCodePage(pstOptions), pResultat);
}

// nType must be the type the result was written with, since it decides between three ways of
// releasing. Types that own nothing keep their value.
int nFinConversionHote(void* pResultat, int nType) {
    if (!pResultat) return 0;
    switch (nType) {
        case T_DSTRW:
        case T_DSTRW_148:
        case T_DSTRW_149:
        case T_DSTRA: LibereChaine(Lit<unsigned char*>(pResultat)); break;
        case T_PSTRW:
        case T_PSTRA: std::free(Lit<void*>(pResultat)); break;
        case T_DECIMAL: FabriqueDecimaux().LibereDecimal(Lit<IDecimalVM*>(pResultat)); break;
        default: return 0;  // nothing held
    }
    // Leaves no pointer to what has just been released.
    Ecrit<void*>(pResultat, nullptr);
    return 0;
}

namespace {

// An integer of a type that a 64-bit signed integer holds exactly (no
// boolean, no 64-bit unsigned).
bool bEntierPredicatHote(const void* p, uint16_t wType, int64_t* pn) {
    // The mask removes the flag bits above the type. A false answer sends the pair to the general
    // comparison, which works in 128 bits.
    switch (wType & 0xFF) {
        case T_UI1: *pn = Lit<uint8_t>(p); return true;
        case T_UI2: *pn = Lit<uint16_t>(p); return true;
        case T_UI4: *pn = Lit<uint32_t>(p); return true;
        case T_I1: *pn = Lit<int8_t>(p); return true;
        case T_I2: *pn = Lit<int16_t>(p); return true;
        case T_I4: *pn = Lit<int32_t>(p); return true;
        case T_I8:
        case T_I8_ALIAS: *pn = Lit<int64_t>(p); return true;
        default: return false;
    }
}

}  // namespace

// Tries the binary values first, then pairs of integers, then the general reading. pnReponse is
// written when the status is 0 and left alone otherwise.
int nPredicatHote(EPredicatHote ePredicat, const void* pGauche, uint16_t wTypeGauche, const void* pDroite,
                  uint16_t wTypeDroite, int* pnReponse) {
    constexpr uint16_t kNull = 0x100;
    if (!pGauche || !pDroite || !pnReponse) return KVHOST_NON_APPLICABLE;
    // A null on either side decides the answer before the values are read, and takes precedence
    // over a type that does not apply.
    if ((wTypeGauche | wTypeDroite) & kNull) return KVHOST_NULL;
    // Two binary values (buffers, and the key forms a database engine makes)
    // compare byte by byte, a prefix first.
    constexpr uint8_t kBinaire = 28;
    const bool bBinaireG = (wTypeGauche & 0xFF) == kBinaire, bBinaireD = (wTypeDroite & 0xFF) == kBinaire;
    if (bBinaireG || bBinaireD) {
        // Relies on the order of EPredicatHote: predicates after PRED_SOUPLE_EGAL do not apply to
        // binary values. A binary value beside another type is refused too.
        if (!bBinaireG || !bBinaireD || ePredicat > PRED_SOUPLE_EGAL) return KVHOST_NON_APPLICABLE;
        const std::string x = sLitChaineA(Lit<const unsigned char*>(pGauche));
        const std::string y = sLitChaineA(Lit<const unsigned char*>(pDroite));
        // Bytes compare as unsigned, so 0x80 comes after 0x7F, and "ab" comes before "abc".
        const int r = x.compare(y);
        const int nCmp = r < 0 ? -1 : r > 0 ? 1 : 0;
        switch (ePredicat) {
            case PRED_PEUT_COMPARER: *pnReponse = 1; break;
            case PRED_COMPARAISON: *pnReponse = nCmp; break;
            case PRED_SUPERIEUR: *pnReponse = nCmp > 0; break;
            case PRED_INFERIEUR: *pnReponse = nCmp < 0; break;
            // Equality, near equality and loose equality mean the same for bytes.
            default: *pnReponse = nCmp == 0; break;
        }
        return 0;
    }
    // Two integers (a join on an integer key compares one pair per row read)
    // compare as they are, without reading them into values.
    int64_t nEntierG = 0, nEntierD = 0;
    if (ePredicat <= PRED_INFERIEUR && bEntierPredicatHote(pGauche, wTypeGauche, &nEntierG) &&
        bEntierPredicatHote(pDroite, wTypeDroite, &nEntierD)) {
        const int nCmpEntiers = nEntierG < nEntierD ? -1 : nEntierG > nEntierD ? 1 : 0;
        switch (ePredicat) {
            case PRED_PEUT_COMPARER: *pnReponse = 1; break;
            case PRED_COMPARAISON: *pnReponse = nCmpEntiers; break;
            case PRED_EGALITE: *pnReponse = nCmpEntiers == 0; break;
            case PRED_SUPERIEUR: *pnReponse = nCmpEntiers > 0; break;
            default: *pnReponse = nCmpEntiers < 0; break;
        }
        return 0;
    }
    STValeur a, b;
    // Without options, 8-bit texts are read in the page of the locale service.
    int nStatus = nLit(pGauche, static_cast<uint8_t>(wTypeGauche & 0xFF), nullptr, a);
    if (nStatus == 0) nStatus = nLit(pDroite, static_cast<uint8_t>(wTypeDroite & 0xFF), nullptr, b);
    if (nStatus) return nStatus;

    int nCmp = 0;
    bool bReponse = false;
    switch (ePredicat) {
        // Tries the comparison itself, so the answer depends on the values and not just the types:
        // "12" beside 5 answers 1, "abc" beside 5 answers 0. A refusal becomes the answer 0, not
        // an error status.
        case PRED_PEUT_COMPARER: *pnReponse = nCompare(a, b, nCmp) == 0 ? 1 : 0; return 0;
        case PRED_COMPARAISON:
            nStatus = nCompare(a, b, nCmp);
            if (nStatus == 0) *pnReponse = nCmp;
            return nStatus;
        case PRED_EGALITE: nStatus = nEgal(a, b, bReponse); break;
        case PRED_SUPERIEUR:
        case PRED_INFERIEUR:
            nStatus = nCompare(a, b, nCmp);
            bReponse = ePredicat == PRED_SUPERIEUR ? nCmp > 0 : nCmp < 0;
            break;
        case PRED_PRESQUE_EGAL: nStatus = nPresqueEgal(a, b, bReponse); break;
        case PRED_SOUPLE_EGAL: nStatus = nSoupleEgal(a, b, bReponse); break;
        // The text searches have no status of their own; once both values are read they give an
        // answer.
        case PRED_COMMENCE_PAR: bReponse = bTrouve(a, b, RECH_DEBUT, 0); break;
        case PRED_COMMENCE_PAR_SOUPLE: bReponse = bTrouve(a, b, RECH_DEBUT, kSouple); break;
        case PRED_COMMENCE_PAR_TRES_SOUPLE: bReponse = bTrouve(a, b, RECH_DEBUT, kTresSouple); break;
        case PRED_CONTIENT: bReponse = bTrouve(a, b, RECH_DEDANS, 0); break;
        case PRED_CONTIENT_SOUPLE: bReponse = bTrouve(a, b, RECH_DEDANS, kSouple); break;
        case PRED_CONTIENT_TRES_SOUPLE: bReponse = bTrouve(a, b, RECH_DEDANS, kTresSouple); break;
        case PRED_TERMINE_PAR: bReponse = bTrouve(a, b, RECH_FIN, 0); break;
        case PRED_TERMINE_PAR_SOUPLE: bReponse = bTrouve(a, b, RECH_FIN, kSouple); break;
        case PRED_TERMINE_PAR_TRES_SOUPLE: bReponse = bTrouve(a, b, RECH_FIN, kTresSouple); break;
        case PRED_ET:
        case PRED_OU: {
            bool x = false, y = false;
            // Both sides are converted before they are combined. A false left side does not hide a
            // right side that cannot be read as a boolean: its refusal is returned.
            nStatus = nBooleen(a, x);
            if (nStatus == 0) nStatus = nBooleen(b, y);
            bReponse = ePredicat == PRED_ET ? (x && y) : (x || y);
            break;
        }
        default: return KVHOST_NON_APPLICABLE;
    }
    if (nStatus == 0) *pnReponse = bReponse ? 1 : 0;
    return nStatus;
}

int nNonLogiqueHote(const void* pValeur, uint16_t wType, int* pnReponse) {
    if (!pValeur || !pnReponse) return KVHOST_NON_APPLICABLE;
    // The negation of a null is null, as for the predicates.
    if (wType & 0x100) return KVHOST_NULL;
    STValeur v;
    int nStatus = nLit(pValeur, static_cast<uint8_t>(wType & 0xFF), nullptr, v);
    bool b = false;
    if (nStatus == 0) nStatus = nBooleen(v, b);
    if (nStatus == 0) *pnReponse = b ? 0 : 1;
    return nStatus;
}

// Changes the sign and reports the type the result was stored in, which can differ from nType for
// integers. Texts, stored dates, date-times and booleans are refused.
int nNegationHote(const void* pValeur, uint8_t nType, void* pResultat, uint16_t* pnTypeResultat) {
    if (!pValeur || !pResultat || !pnTypeResultat) return KVHOST_NON_APPLICABLE;
    STValeur v;
    const int nStatus = nLit(pValeur, nType, nullptr, v);
    if (nStatus) return nStatus;
    if (v.eGenre == STValeur::DUREE) {
        // The lowest 64-bit value has no positive counterpart in 64 bits; the lowest currency
        // below has the same limit.
        if (v.n == INT64_MIN) return KVHOST_DEPASSEMENT;
        Ecrit<int64_t>(pResultat, static_cast<int64_t>(-v.n));
        *pnTypeResultat = T_DUREE;
        return 0;
    }
    if (v.eGenre == STValeur::DECIMAL && nType == T_CY) {
        if (v.dec.m == -kMonetaireLimite) return KVHOST_DEPASSEMENT;
        Ecrit(pResultat, MonetaireDepuis(-v.dec.m));
        *pnTypeResultat = T_CY;
        return 0;
    }
    if (v.eGenre == STValeur::DECIMAL) {
        // Into the decimal object the result storage already holds (the
        // module switches the result to the operand's type first), or a new
        // one.
        STDecimalHote d = v.dec;
        d.m = -d.m;
        // The storage is read before it is written, so for a decimal operand it must hold null or
        // a valid decimal object on entry.
        if (auto* pi = Lit<IDecimalVM*>(pResultat)) {
            uint8_t aby[18];
            DecimalVersDonnees(d, aby);
            pi->SetOctets(aby, sizeof aby);
        } else if (const int n = nEcritDecimal(d, pResultat)) {
            return n;
        }
        *pnTypeResultat = T_DECIMAL;
        return 0;
    }
    if (v.eGenre == STValeur::REEL) {
        if (nType == T_R4) {
            // Goes back to 4 bytes, the size nType announces.
            Ecrit(pResultat, -static_cast<float>(v.d));
        } else {
            Ecrit(pResultat, -v.d);
        }
        *pnTypeResultat = nType;
        return 0;
    }
    if (v.eGenre != STValeur::ENTIER || nType == T_BOOL) return KVHOST_NON_APPLICABLE;
    const bool bSigne = nType == T_I1 || nType == T_I2 || nType == T_I4 || nType == T_I8 || nType == T_I8_ALIAS;
    // Signed types keep their size, the others go to T_I8. A T_UI1 of 200 becomes -200 in a T_I8,
    // while a T_I1 of -128 would need 128, above 127, and is refused below.
    const uint8_t t = (bSigne && nType != T_I8_ALIAS) ? nType : static_cast<uint8_t>(T_I8);
    Entier128 nMin = 0, nMax = 0;
    bBornes(t, nMin, nMax);
    const Entier128 n = -v.n;
    if (n < nMin || n > nMax) return KVHOST_DEPASSEMENT;
    EcritEntier(pResultat, t, n);
    *pnTypeResultat = t;
    return 0;
}

// Finds the result type from the operands, then hands them to the calculation for that type. With
// bTypeSeul it stops at the type: pResultat may be null, and a division by zero or an overflow is
// not noticed.
int nArithmetiqueHote(EOperationHote eOperation, const void* pGauche, uint8_t nTypeGauche, const void* pDroite,
                      uint8_t nTypeDroite, void* pResultat, uint16_t* pnTypeResultat, bool bTypeSeul) {
    if (!pGauche || !pDroite || !pnTypeResultat || (!bTypeSeul && !pResultat)) return KVHOST_NON_APPLICABLE;
    // Two plain numbers, one of them real (or a division): a real result,
    // computed without the general reading (which makes a text and a
    // decimal for each value), as nTypeOperation and nCalculReel would.
    double x = 0, y = 0;
    bool bReelX = false, bReelY = false;
    // Pairs of integers go on to the exact calculation unless they are divided, because a double
    // cannot hold every 64-bit integer. Booleans are not taken here either.
    if (bNombreSimple(pGauche, nTypeGauche, &x, &bReelX) && bNombreSimple(pDroite, nTypeDroite, &y, &bReelY) &&
        (bReelX || bReelY || eOperation == OP_DIVISION)) {
        if (bTypeSeul) {
            *pnTypeResultat = T_R8;
            return 0;
        }
        const int n = nCalculReel(eOperation, x, y, pResultat);
        if (n == 0) *pnTypeResultat = T_R8;
        return n;
    }
    STValeur a, b;
    int nStatus = nLit(pGauche, nTypeGauche, nullptr, a);
    if (nStatus == 0) nStatus = nLit(pDroite, nTypeDroite, nullptr, b);
    if (nStatus) return nStatus;
    const uint8_t t = nTypeOperation(eOperation, a, b);
    if (!t) return KVHOST_NON_APPLICABLE;
    if (bTypeSeul) {
        *pnTypeResultat = t;
        return 0;
    }
    // Asked again as a yes or no: t alone cannot tell a date calculation from others, since T_I4
    // and T_R8 are also the types of plain numbers.
    if (nTypeOperationDate(eOperation, a, b)) {
        // A duration with a number or another duration is a calculation on milliseconds. As soon
        // as a date-time is involved, the calendar is needed and nCalculDate takes over.
        nStatus = (a.eGenre == STValeur::DUREE && b.eGenre != STValeur::DATEHEURE) ||
                          (b.eGenre == STValeur::DUREE && a.eGenre != STValeur::DATEHEURE)
                      ? nCalculDuree(eOperation, a, b, t, pResultat)
                      : nCalculDate(eOperation, a, b, t, pResultat);
    } else if (t == T_DSTRW || t == T_DSTRA) {
        // Joined as wide texts and encoded once; two 8-bit texts give an 8-bit result in the
        // locale service's page.
        nStatus = nEcritTexte(a.s + b.s, t, nCodePage(nullptr), pResultat);
    } else if (t == T_CY) {
        nStatus = nCalculMonetaire(eOperation, a, b, pResultat);
    } else if (t == T_DECIMAL) {
        nStatus = nCalculDecimalHote(eOperation, a, b, pResultat);
    } else if (t == T_R8) {
        // Reached when a real meets a currency or a decimal, or when a boolean is divided; the
        // pairs of plain numbers were dealt with above.
        nStatus = nCalculReel(eOperation, static_cast<double>(dEtendu(a)), static_cast<double>(dEtendu(b)), pResultat);
    } else {
        nStatus = nCalculEntier(eOperation, a.n, b.n, t, pResultat);
    }
    // The type is reported once the result is there, so after a refusal the caller's type is
    // unchanged.
    if (nStatus == 0) *pnTypeResultat = t;
    return nStatus;
}

}  // namespace kvhost
