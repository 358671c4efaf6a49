/*
 * Converts values both ways between XML Schema text and the language's CAny values. Reading goes
 * through s_bXMLVersCAny: it finds the built-in type behind the schema type, has libxml2 check the
 * text, then parses the trimmed text into the matching language type. Writing goes through
 * s_bCAnyVersXML: s_pszProduitTexte builds a UTF-8 text from the value, and s_bValideValeur checks
 * it against the schema type before it is handed out. No state is kept between calls. The char*
 * texts are malloc blocks owned by the caller, and a null pointer means failure.
 */
#include "xml/typesxsd/ConversionXSD.h"

#include <libxml/xmlschemastypes.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/codecs/TransferEncoding.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/CharHexa.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"
#include "base/values/ParseNombre.h"
#include "xml/ecriture/WriterPushXML.h"
#include "xml/libxml/AjoutsSchemaLibXML.h"

extern const _stMyModuleInfo gstMyModuleInfo4;

namespace {

// Milliseconds in a day: 24 x 3600 x 1000. s_bLitDuree and s_pszTexteDuree both count with it, so
// they must keep sharing one value for durations to read back unchanged.
constexpr long long kMS_JOUR = 86400000LL;

// The four characters XML counts as white space. std::isspace would also accept others, such as
// the form feed, and depends on the locale.
bool bBlanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text without the XML white space around it.
std::string sSansBlancs(const char* psz) {
    if (!psz) return std::string();
    // Both ends move inward and stop when they meet, so a text made of white space alone gives an
    // empty string.
    const char* pFin = psz + std::strlen(psz);
    while (psz < pFin && bBlanc(*psz)) ++psz;
    while (pFin > psz && bBlanc(pFin[-1])) --pFin;
    return std::string(psz, pFin);
}

// normalizedString's whitespace replacement: tab, line feed and carriage
// return become spaces. libxml2 2.9.14 loses the buffer of its own
// replacement when it checks such a text, so the module replaces first.
std::string sRemplaceBlancs(const char* psz) {
    std::string s = psz ? psz : "";
    // Characters are replaced one for one: the length stays the same, and nothing is trimmed or
    // collapsed, unlike what xs:token requires.
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

// Null and empty input both give a default string without calling the converter. Callers therefore
// test pszGet() for null and put L"" in its place.
CXYString<wchar_t> sLargeUTF8(const char* psz) {
    if (!psz || !*psz) return CXYString<wchar_t>();
    return UTF8_To_CWString(psz);
}

// Stores UTF-8 text as a wide language string. The type is set before the value, the order used
// for every value stored in this module.
void ChaineLarge(CAny* pclValeur, const char* pszUTF8) {
    const CXYString<wchar_t> s = sLargeUTF8(pszUTF8);
    pclValeur->__SetType(ANYTYPE_KLDSTRW);
    pclValeur->SetValueFromUNICODE(s.pszGet() ? s.pszGet() : L"");
}

// Copies into a malloc block, because these texts are later released with std::free; new[] would
// not match. The size comes from the string, so a zero byte inside it is copied too. Returns null
// when memory runs out.
char* pszCopie(const std::string& s) {
    char* psz = static_cast<char*>(std::malloc(s.size() + 1));
    if (!psz) return nullptr;
    std::memcpy(psz, s.data(), s.size());
    psz[s.size()] = '\0';
    return psz;
}

// Reads an unsigned run of digits at s[i]; false when there is none or it
// is longer than nMax digits.
bool bLitNombre(const std::string& s, size_t& i, long long& n, size_t nMax = 18) {
    // The default limit of 18 digits keeps n within a long long, whose largest value has 19
    // digits. With "2024-05" and i at 0, n becomes 2024 and i stops on the "-". After a failure i
    // may have moved, so callers give up instead of trying another form.
    const size_t nDebut = i;
    n = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - nDebut < nMax) n = n * 10 + (s[i++] - '0');
    return i > nDebut && !(i < s.size() && s[i] >= '0' && s[i] <= '9');
}

// Steps over c when it is the next character, and otherwise leaves i alone. The same call
// therefore serves for required separators, where false ends the parse, and for optional marks
// such as a leading "-".
bool bLitCar(const std::string& s, size_t& i, char c) {
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

// Fields of a parsed date or time. Those the type does not have stay at 0, such as the day of a
// gYearMonth. The year is signed and wider than the language types accept, so the range is checked
// later, at the point of storing.
struct STDateHeure {
    long long nAnnee = 0;
    long long nMois = 0, nJour = 0, nHeure = 0, nMinute = 0, nSeconde = 0, nMilli = 0;
};

// The fraction ".ddd..." at s[i] as milliseconds, rounded; at most 999 for
// a time of day (whose seconds cannot carry over).
long long nMillisecondes(const std::string& s, size_t& i, bool bBorne = true) {
    // No point means no fraction, which counts as 0 and leaves i in place.
    if (!bLitCar(s, i, '.')) return 0;
    double d = 0, dPoids = 0.1;
    // Digits are weighted 0.1, 0.01 and so on, so ".25" gives 0.25 and then 250. All the digits
    // are consumed, even those finer than a millisecond, so that i ends on whatever follows the
    // fraction.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        d += (s[i++] - '0') * dPoids;
        dPoids /= 10;
    }
    const long long n = std::llround(d * 1000);
    // ".9996" rounds to 1000. A time of day holds it at 999, while a duration passes bBorne as
    // false and keeps 1000, since its total absorbs the extra second.
    return bBorne && n > 999 ? 999 : n;
}

// A time zone designator (read and ignored) and the end of the text.
bool bFinAvecFuseau(const std::string& s, size_t i) {
    // The zone is optional: the end of the text, "Z", or a signed "hh:mm" such as "+02:00" is
    // accepted, and nothing may follow. The offset is not applied, so "14:30:00+02:00" is kept as
    // 14:30:00.
    if (i == s.size()) return true;
    if (s[i] == 'Z') return i + 1 == s.size();
    if (s[i] != '+' && s[i] != '-') return false;
    ++i;
    long long h, m;
    return bLitNombre(s, i, h, 2) && bLitCar(s, i, ':') && bLitNombre(s, i, m, 2) && i == s.size();
}

// Reads [-]year[-month[-day]] and leaves i just after the last part, for the caller to go on with
// a "T" or a zone. bMois and bJour choose how much is required: gYear takes neither, gYearMonth
// the month alone.
bool bLitDatePartie(const std::string& s, size_t& i, STDateHeure& st, bool bJour, bool bMois = true) {
    const bool bNegatif = bLitCar(s, i, '-');
    // Up to 12 digits are accepted here, more than 32 bits can hold, so callers that narrow the
    // year to a smaller type need their own range test.
    if (!bLitNombre(s, i, st.nAnnee, 12)) return false;
    if (bNegatif) st.nAnnee = -st.nAnnee;
    if (bMois && !(bLitCar(s, i, '-') && bLitNombre(s, i, st.nMois, 2))) return false;
    if (bJour && !(bLitCar(s, i, '-') && bLitNombre(s, i, st.nJour, 2))) return false;
    return true;
}

// Reads hh:mm:ss with an optional fraction. The ranges of the fields are not tested here; that
// rests on the earlier libxml2 check.
bool bLitHeurePartie(const std::string& s, size_t& i, STDateHeure& st) {
    if (!(bLitNombre(s, i, st.nHeure, 2) && bLitCar(s, i, ':') && bLitNombre(s, i, st.nMinute, 2) &&
          bLitCar(s, i, ':') && bLitNombre(s, i, st.nSeconde, 2)))
        return false;
    st.nMilli = nMillisecondes(s, i);
    return true;
}

// Date, time and date-time texts (already checked by libxml2) into fields.
bool bLitDateHeure(const std::string& s, int eType, STDateHeure& st) {
    size_t i = 0;
    // Each form must consume the whole text, because bFinAvecFuseau accepts nothing after the
    // zone. Types outside this list return false.
    switch (eType) {
        case XML_SCHEMAS_TIME: return bLitHeurePartie(s, i, st) && bFinAvecFuseau(s, i);
        case XML_SCHEMAS_DATE: return bLitDatePartie(s, i, st, true) && bFinAvecFuseau(s, i);
        case XML_SCHEMAS_DATETIME:
            return bLitDatePartie(s, i, st, true) && bLitCar(s, i, 'T') && bLitHeurePartie(s, i, st) &&
                   bFinAvecFuseau(s, i);
        case XML_SCHEMAS_GYEAR: return bLitDatePartie(s, i, st, false, false) && bFinAvecFuseau(s, i);
        case XML_SCHEMAS_GYEARMONTH: return bLitDatePartie(s, i, st, false) && bFinAvecFuseau(s, i);
        default: return false;
    }
}

// An integer text (optional sign, digits) into the language integer type,
// refused when it does not fit.
bool bEntier(const std::string& s, uint8_t eTypeKL, CAny* pclValeur) {
    const char* p = s.data();
    const char* pFin = p + s.size();
    // std::from_chars does not accept a leading "+", so it is skipped first.
    if (p < pFin && *p == '+') ++p;
    const bool bSigne = eTypeKL == ANYTYPE_KLI1 || eTypeKL == ANYTYPE_KLI2 || eTypeKL == ANYTYPE_KLI4 ||
                        eTypeKL == ANYTYPE_KLI8;
    // Signed types are parsed at full 64-bit width and then compared with the bounds of the
    // target. "200" for ANYTYPE_KLI1 parses well, but is refused because it is above 127.
    if (bSigne) {
        long long n = 0;
        const auto r = std::from_chars(p, pFin, n);
        // Two tests are needed: the error code catches a missing number or a 64-bit overflow, and
        // the end pointer catches characters left after the digits.
        if (r.ec != std::errc() || r.ptr != pFin) return false;
        long long nMin = std::numeric_limits<long long>::min(), nMax = std::numeric_limits<long long>::max();
        if (eTypeKL == ANYTYPE_KLI1) nMin = INT8_MIN, nMax = INT8_MAX;
        if (eTypeKL == ANYTYPE_KLI2) nMin = INT16_MIN, nMax = INT16_MAX;
        if (eTypeKL == ANYTYPE_KLI4) nMin = INT32_MIN, nMax = INT32_MAX;
        if (n < nMin || n > nMax) return false;
        // The value is touched only once the number is known to fit, so a refusal leaves it as it
        // was. SetValue gets an address and no size here, so each branch first copies the number
        // into a local of the exact width of the type.
        pclValeur->__SetType(eTypeKL);
        if (eTypeKL == ANYTYPE_KLI8) {
            pclValeur->SetValue(&n);
        } else if (eTypeKL == ANYTYPE_KLI4) {
            const int32_t n32 = static_cast<int32_t>(n);
            pclValeur->SetValue(&n32);
        } else if (eTypeKL == ANYTYPE_KLI2) {
            const int16_t n16 = static_cast<int16_t>(n);
            pclValeur->SetValue(&n16);
        } else {
            const int8_t n8 = static_cast<int8_t>(n);
            pclValeur->SetValue(&n8);
        }
        return true;
    }
    // Unsigned: "-0" is the only negative text libxml2 lets through.
    if (p < pFin && *p == '-') {
        ++p;
        for (const char* q = p; q < pFin; ++q)
            if (*q != '0') return false;
        // The loop has shown that zeros alone follow the sign, so parsing the last digit is
        // enough: "-000" is read as "0". A lone "-" leaves p on the sign itself, which from_chars
        // refuses for an unsigned number.
        p = pFin - 1;
    }
    unsigned long long u = 0;
    const auto r = std::from_chars(p, pFin, u);
    if (r.ec != std::errc() || r.ptr != pFin) return false;
    unsigned long long uMax = std::numeric_limits<unsigned long long>::max();
    if (eTypeKL == ANYTYPE_KLUI1) uMax = UINT8_MAX;
    if (eTypeKL == ANYTYPE_KLUI2) uMax = UINT16_MAX;
    if (eTypeKL == ANYTYPE_KLUI4) uMax = UINT32_MAX;
    // Same rule as for the signed types: for ANYTYPE_KLUI1, "256" is refused and not wrapped to 0.
    if (u > uMax) return false;
    pclValeur->__SetType(eTypeKL);
    if (eTypeKL == ANYTYPE_KLUI8) {
        pclValeur->SetValue(&u);
    } else if (eTypeKL == ANYTYPE_KLUI4) {
        const uint32_t u32 = static_cast<uint32_t>(u);
        pclValeur->SetValue(&u32);
    } else if (eTypeKL == ANYTYPE_KLUI2) {
        const uint16_t u16 = static_cast<uint16_t>(u);
        pclValeur->SetValue(&u16);
    } else {
        const uint8_t u8 = static_cast<uint8_t>(u);
        pclValeur->SetValue(&u8);
    }
    return true;
}

bool bReel(const std::string& s, double& d) {
    // Schema spellings of the special values are matched exactly, case included, before the
    // general number parser is tried.
    if (s == "INF" || s == "+INF") {
        d = std::numeric_limits<double>::infinity();
        return true;
    }
    if (s == "-INF") {
        d = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (s == "NaN") {
        d = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    const char* p = s.data();
    if (!s.empty() && *p == '+') ++p;
    // from_chars ignores the locale, so the decimal separator stays a point whatever the user's
    // settings. The end pointer must reach the end of the text.
    const auto r = std::from_chars(p, s.data() + s.size(), d);
    return r.ptr == s.data() + s.size() && (r.ec == std::errc() || r.ec == std::errc::result_out_of_range);
}

// A number text checked by libxml2 in a plain form: an optional "-", the
// integer digits without leading zeros (at least one), and for a decimal
// the fraction digits without trailing zeros after a point (".0" when there
// are none). libxml2's own canonical texts of long integers drop the zeros
// at the head of their inner groups of eight digits, so they are not used.
std::string sNombreNormalise(const std::string& s, bool bDecimal) {
    size_t i = 0;
    bool bNegatif = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) bNegatif = s[i++] == '-';
    std::string sEntier, sFraction;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') sEntier += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') sFraction += s[i++];
    }
    // Leading zeros go, but one digit must remain: "007" gives "7", while "000" and the missing
    // integer part of ".5" both give "0".
    const size_t nZeros = sEntier.find_first_not_of('0');
    sEntier = nZeros == std::string::npos ? "0" : sEntier.substr(nZeros);
    while (!sFraction.empty() && sFraction.back() == '0') sFraction.pop_back();
    // Zero loses its sign, so "-0.00" becomes "0.0" as a decimal and "0" as an integer. "-007.50"
    // becomes "-7.5", and "5" as a decimal becomes "5.0". Without a decimal request the fraction
    // is left out.
    const bool bZero = sEntier == "0" && sFraction.empty();
    std::string r = bNegatif && !bZero ? "-" + sEntier : sEntier;
    if (bDecimal) r += "." + (sFraction.empty() ? std::string("0") : sFraction);
    return r;
}

// Binary values are the one kind stored with an explicit size, since their bytes may include
// zeros.
void Binaire(CAny* pclValeur, const void* p, size_t n) {
    pclValeur->__SetType(ANYTYPE_KLBIN);
    pclValeur->SetValue(p, static_cast<TAILLEANY>(n));
}

// Type codes handled as text when writing. They go through s_szConvertiCAnytoUTF8 or are cast to a
// richer type, so a string type missing from this test would be treated as a plain value.
bool bChaineKL(int eType) {
    return (eType >= 16 && eType <= 23) || eType == 81 || eType == 110 || eType == 134;
}
bool bDateKL(int e) { return e == ANYTYPE_KLDATEW || e == ANYTYPE_KLDATEA; }
bool bHeureKL(int e) { return e == ANYTYPE_KLTIMEW || e == ANYTYPE_KLTIMEA; }

// The digits of a date or time value's text (YYYYMMDD, HHMMSSmmm).
std::string sChiffresValeur(const CAny& clValeur) {
    CXYString<wchar_t> s;
    // Status codes of 100 or more from the value's methods count as failures; this threshold is
    // used throughout the module.
    if (clValeur.__nFillString(s, nullptr) >= 100 || !s.pszGet()) return std::string();
    std::string r;
    for (int i = 0; i < s.nGetLength(); ++i) {
        const wchar_t c = s.pszGet()[i];
        // One character that is not a digit empties the whole result. Callers then find it too
        // short and return null, so a value with an unexpected text is never half written.
        if (c < L'0' || c > L'9') return std::string();
        r += static_cast<char>(c);
    }
    return r;
}

// Reads a fixed-width field and stops at the end of the text, so a field that is absent counts as
// 0. For "1430", the seconds field at position 4 gives 0.
long nChamp(const std::string& s, size_t nPos, size_t nLongueur) {
    long n = 0;
    for (size_t i = nPos; i < nPos + nLongueur && i < s.size(); ++i) n = n * 10 + (s[i] - '0');
    return n;
}

// The value's own text (the language's conversion) in UTF-8.
char* pszTexteValeur(const CAny& clValeur) {
    CXYString<wchar_t> s;
    if (clValeur.__nFillString(s, nullptr) >= 100) return nullptr;
    const CXYString<char> u = CWString_To_UTF8(s);
    return pszCopie(u.pszGet() ? std::string(u.pszGet(), static_cast<size_t>(u.nGetLength())) : std::string());
}

char* pszBinaireTexte(const CAny& clValeur) {
    const void* p = nullptr;
    TAILLEANY n = 0;
    if (clValeur.nGetDataAdr(&p) >= 100 || clValeur.nGetDataSize(&n) >= 100) return nullptr;
    if (!p || n <= 0) return pszCopie(std::string());
    // Keeps the size well within an int before the cast below, with room for the text to grow
    // during the conversions.
    if (n > INT32_MAX / 4) return nullptr;
    CXYString<char> sA;
    // The bytes first become an 8-bit string, then wide characters through the current code page,
    // then UTF-8. In code page 1252 the single byte E9 comes out as the two bytes C3 A9.
    if (sA.nAffecteConversion(static_cast<const char*>(p), static_cast<int>(n)) != 0) return nullptr;
    CXYString<wchar_t> sW;
    if (sW.nAffecteConversionExplicite(sA, STR_nGetCurrentCodePage()) != 0) return nullptr;
    const CXYString<char> u = CWString_To_UTF8(sW);
    return pszCopie(u.pszGet() ? std::string(u.pszGet(), static_cast<size_t>(u.nGetLength())) : std::string());
}

// Works on a copy, so the caller's value keeps its type. Besides the status it checks the
// resulting type and that the value is not null. s_pszProduitTexte relies on this: it calls itself
// with the copy and must then take the branch of the target type.
bool bCopieCastee(const CAny& clValeur, uint8_t eType, CAny& clCopie) {
    clCopie = clValeur;
    return clCopie.__nCastTo(eType, nullptr, 0) < 100 && clCopie.nGetTypeCode() == eType && !clCopie.bIsNull();
}

// Tells a compact date such as "20240506", which can be cast, from one already written as
// "2024-05-06". An empty text counts as not numeric.
bool bQueDesChiffres(const CAny& clValeur) {
    CXYString<wchar_t> s;
    if (clValeur.__nFillString(s, nullptr) >= 100 || !s.pszGet() || s.nGetLength() == 0) return false;
    for (int i = 0; i < s.nGetLength(); ++i)
        if (s.pszGet()[i] < L'0' || s.pszGet()[i] > L'9') return false;
    return true;
}

char* pszBinaire(const CAny& clValeur, int eTypeValeur) {
    const void* p = nullptr;
    TAILLEANY n = 0;
    if (clValeur.nGetDataAdr(&p) >= 100 || clValeur.nGetDataSize(&n) >= 100) return nullptr;
    const auto* pby = static_cast<const unsigned char*>(p);
    // A value without data is written as an empty text whatever its reported size, so the loops
    // below never read through a null pointer.
    if (!pby) n = 0;
    if (eTypeValeur == XML_SCHEMAS_HEXBINARY) {
        std::string s;
        s.reserve(static_cast<size_t>(n) * 2);
        // Two digits per byte, high half first: byte 0x2F gives the digit for 2, then the digit
        // for F.
        for (TAILLEANY i = 0; i < n; ++i) {
            s += hexa[pby[i] >> 4];
            s += hexa[pby[i] & 15];
        }
        return pszCopie(s);
    }
    // Empty data is answered here, without calling the encoder.
    if (n == 0) return pszCopie(std::string());
    if (n > INT32_MAX / 2) return nullptr;
    char* pszSortie = nullptr;
    int nSortie = 0;
    if (!TransferEncode(reinterpret_cast<const char*>(pby), static_cast<int>(n), &pszSortie, &nSortie, true)) {
        return nullptr;
    }
    // The buffer is copied by its length, then released at once; the string owns the text from
    // here on.
    std::string s(pszSortie ? pszSortie : "", pszSortie ? static_cast<size_t>(nSortie) : 0);
    std::free(pszSortie);
    // The encoder ends its last full line with a line break too: the text
    // carries breaks only between its lines.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return pszCopie(s);
}

}  // namespace

// Walks from a schema type to the built-in type it rests on and returns its libxml2 number, or 0
// when there is none. A complex type counts only if its content is simple or basic: one with child
// elements has no value to convert.
int CConversionXSD::s_eGetTypeValeur(xmlSchemaTypePtr pType) {
    if (pType && pType->type == XML_SCHEMA_TYPE_COMPLEX) {
        if (pType->contentType != XML_SCHEMA_CONTENT_SIMPLE && pType->contentType != XML_SCHEMA_CONTENT_BASIC) return 0;
        pType = pType->baseType;
    }
    // A depth bound keeps a malformed chain from looping.
    for (int n = 0; pType && n < 1000; ++n) {
        if (pType->type == XML_SCHEMA_TYPE_BASIC) return pType->builtInType;
        if (pType->type == XML_SCHEMA_TYPE_COMPLEX) {
            if (pType->contentType != XML_SCHEMA_CONTENT_SIMPLE && pType->contentType != XML_SCHEMA_CONTENT_BASIC) {
                return 0;
            }
            pType = pType->baseType;
        } else if (pType->type == XML_SCHEMA_TYPE_SIMPLE && (pType->flags & XML_SCHEMAS_TYPE_VARIETY_LIST) &&
                   pType->subtypes) {
            pType = pType->subtypes;  // the item type
        } else {
            pType = pType->baseType;
        }
    }
    return 0;
}

// The language type chosen for each built-in type. The unbounded integer types map to 32 bits, so
// bEntier refuses "3000000000" read as xs:integer although the schema allows it. gYear becomes a
// number, gYearMonth stays a text, and a type outside the table gives ANYTYPE_VIDE.
int CConversionXSD::s_eConvertiTypeXMLVersTypeKL(int eTypeXML) {
    switch (eTypeXML) {
        case XML_SCHEMAS_STRING: case XML_SCHEMAS_NORMSTRING: case XML_SCHEMAS_TOKEN: case XML_SCHEMAS_LANGUAGE:
        case XML_SCHEMAS_NMTOKEN: case XML_SCHEMAS_NAME: case XML_SCHEMAS_NCNAME: case XML_SCHEMAS_ID:
        case XML_SCHEMAS_IDREF: case XML_SCHEMAS_ENTITY: case XML_SCHEMAS_NOTATION: case XML_SCHEMAS_ANYURI:
        case XML_SCHEMAS_GYEARMONTH:
            return ANYTYPE_KLDSTRW;
        case XML_SCHEMAS_DECIMAL: return ANYTYPE_KLDECIMAL;
        case XML_SCHEMAS_TIME: return ANYTYPE_KLTIMEW;
        case XML_SCHEMAS_DATE: return ANYTYPE_KLDATEW;
        case XML_SCHEMAS_DATETIME: return ANYTYPE_KLDATETIME;
        case XML_SCHEMAS_DURATION: return ANYTYPE_KLDUREE;
        case XML_SCHEMAS_FLOAT: return ANYTYPE_KLR4;
        case XML_SCHEMAS_DOUBLE: return ANYTYPE_KLR8;
        case XML_SCHEMAS_BOOLEAN: return ANYTYPE_KLBOOL;
        case XML_SCHEMAS_GYEAR: case XML_SCHEMAS_INTEGER: case XML_SCHEMAS_NPINTEGER: case XML_SCHEMAS_NINTEGER:
        case XML_SCHEMAS_NNINTEGER: case XML_SCHEMAS_PINTEGER: case XML_SCHEMAS_INT:
            return ANYTYPE_KLI4;
        case XML_SCHEMAS_UINT: return ANYTYPE_KLUI4;
        case XML_SCHEMAS_LONG: return ANYTYPE_KLI8;
        case XML_SCHEMAS_ULONG: return ANYTYPE_KLUI8;
        case XML_SCHEMAS_SHORT: return ANYTYPE_KLI2;
        case XML_SCHEMAS_USHORT: return ANYTYPE_KLUI2;
        case XML_SCHEMAS_BYTE: return ANYTYPE_KLI1;
        case XML_SCHEMAS_UBYTE: return ANYTYPE_KLUI1;
        case XML_SCHEMAS_HEXBINARY: case XML_SCHEMAS_BASE64BINARY: return ANYTYPE_KLBIN;
        default: return ANYTYPE_VIDE;
    }
}

// Converts a duration text to milliseconds, with a year of 360 days and a month of 30.
// "P1Y2M3DT4H" is 423 days and 4 hours, that is 36561600000. The output is written on success
// alone.
bool CConversionXSD::s_bLitDuree(const char* pszTexte, long long* pllMillisecondes) {
    const std::string s = sSansBlancs(pszTexte);
    size_t i = 0;
    const bool bNegatif = bLitCar(s, i, '-');
    if (!bLitCar(s, i, 'P')) return false;
    // Whole parts as exact integers; the total in 128 bits so that a text
    // too large for 64 bits is refused rather than wrapped.
    __int128 nMs = 0;
    bool bTemps = false, bUnChamp = false;
    // Units must appear in this order, and each at most once. nUnite only moves forward, so
    // "P1Y3D" may skip the months, but "P3D1M" finds no M after D and is refused.
    const char* pszUnites = "YMD";
    size_t nUnite = 0;
    while (i < s.size()) {
        if (!bTemps && s[i] == 'T') {
            // After the "T" the unit list starts again, which is what makes "M" mean minutes and
            // no longer months. A "T" with nothing behind it is an error.
            bTemps = true;
            pszUnites = "HMS";
            nUnite = 0;
            ++i;
            if (i == s.size()) return false;
            continue;
        }
        long long n = 0;
        if (!bLitNombre(s, i, n, 18)) return false;
        long long nFraction = 0;
        if (i < s.size() && s[i] == '.') {
            if (!bTemps) return false;
            nFraction = nMillisecondes(s, i, false);
            // The fraction is only for seconds.
            if (i >= s.size() || s[i] != 'S') return false;
        }
        while (nUnite < 3 && pszUnites[nUnite] != s[i]) ++nUnite;
        // At the end of the text s[i] is the string's closing zero, which matches no unit, so a
        // number without its unit is refused here.
        if (nUnite == 3 || i >= s.size()) return false;
        const char c = pszUnites[nUnite++];
        ++i;
        bUnChamp = true;
        __int128 nFacteur = 0;
        if (!bTemps) nFacteur = c == 'Y' ? 360 * kMS_JOUR : c == 'M' ? 30 * kMS_JOUR : kMS_JOUR;
        else nFacteur = c == 'H' ? 3600000 : c == 'M' ? 60000 : 1000;
        nMs += static_cast<__int128>(n) * nFacteur + nFraction;
        // Tested after every field: a number of 18 digits times the milliseconds of a year is far
        // below the 128-bit limit, so the sum cannot wrap before this test.
        if (nMs > std::numeric_limits<long long>::max()) return false;
    }
    // Refuses "P" and "-P", which have the right prefix but no field.
    if (!bUnChamp) return false;
    *pllMillisecondes = static_cast<long long>(bNegatif ? -nMs : nMs);
    return true;
}

// Inverse of s_bLitDuree, with the same 360-day years and 30-day months. 90061500 ms is 1 day, 1
// hour, 1 minute and 1.5 seconds, so it gives "P0Y0M1DT1H1M1.5S". Fields equal to zero are written
// too.
char* CConversionXSD::s_pszTexteDuree(long long llMs) {
    const bool bNegatif = llMs < 0;
    // The magnitude is taken in unsigned arithmetic, because negating the smallest long long would
    // overflow.
    unsigned long long u = bNegatif ? 0ULL - static_cast<unsigned long long>(llMs) : static_cast<unsigned long long>(llMs);
    const unsigned long long nJours = u / kMS_JOUR;
    unsigned long long nReste = u % kMS_JOUR;
    // 400 days split into 1 year (360), 1 month (30) and 10 days.
    const unsigned long nAnnees = static_cast<unsigned long>(nJours / 360);
    const unsigned long nMois = static_cast<unsigned long>(nJours % 360 / 30);
    const unsigned long nJ = static_cast<unsigned long>(nJours % 30);
    const unsigned long nH = static_cast<unsigned long>(nReste / 3600000);
    nReste %= 3600000;
    const unsigned long nMin = static_cast<unsigned long>(nReste / 60000);
    nReste %= 60000;
    char sz[160];
    std::snprintf(sz, sizeof sz, "%sP%luY%luM%luDT%luH%luM%.14gS", bNegatif ? "-" : "", nAnnees, nMois, nJ, nH, nMin,
                  static_cast<double>(nReste) / 1000.0);
    return pszCopie(sz);
}

// Returns true when the text was converted to its language type. On false the value still receives
// a text, the one that was read, so the caller does not lose it; a null pclValeur is the
// exception. pclErreur may be null.
bool CConversionXSD::s_bXMLVersCAny(xmlSchemaTypePtr pType, xmlNodePtr pNoeud, const unsigned char* pszTexte,
                                    CAny* pclValeur, CXError* pclErreur) {
    if (!pclValeur) return false;
    const char* psz = pszTexte ? reinterpret_cast<const char*>(pszTexte) : "";
    const int eType = s_eGetTypeValeur(pType);
    // These types take the text as it stands, white space included, and skip the libxml2 check.
    if (eType == XML_SCHEMAS_STRING || eType == XML_SCHEMAS_ID || eType == XML_SCHEMAS_ANYTYPE ||
        eType == XML_SCHEMAS_ANYSIMPLETYPE) {
        ChaineLarge(pclValeur, psz);
        return true;
    }
    if (eType == XML_SCHEMAS_NORMSTRING) {
        // Every text is a normalized string once its whitespace is replaced.
        ChaineLarge(pclValeur, sRemplaceBlancs(psz).c_str());
        return true;
    }
    // Common way out for refused texts: it stores the original text, reports it in the error if
    // there is one, and returns false so that callers can simply return its result.
    auto bInvalide = [&]() {
        ChaineLarge(pclValeur, psz);
        if (pclErreur) {
            const CXYString<wchar_t> w = sLargeUTF8(psz);
            pclErreur->SetUserError(&gstMyModuleInfo4, kXSD_ERR_TEXTE_INVALIDE, w.pszGet() ? w.pszGet() : L"");
        }
        return false;
    };
    xmlSchemaTypePtr pPredefini = eType > 0 ? xmlSchemaGetBuiltInType(static_cast<xmlSchemaValType>(eType)) : nullptr;
    xmlSchemaValPtr pVal = nullptr;
    // The check is made with the built-in type. Facets added by pType itself, such as a maximum
    // length, play no part here; they are tested on writing, in s_bValideValeur. A type that
    // resolved to 0 has no built-in type and is refused too.
    if (!pPredefini || xmlSchemaValPredefTypeNode(pPredefini, pszTexte ? pszTexte : BAD_CAST "", &pVal, pNoeud) != 0) {
        if (pVal) xmlSchemaFreeValue(pVal);
        return bInvalide();
    }
    // The canonical text of the computed value (names, addresses), else the
    // text without the white space around it.
    std::string sCanonique;
    const xmlChar* pszCanonique = nullptr;
    // pVal may still be null after a successful check, so it is tested before its canonical text
    // is requested.
    if (pVal && xmlSchemaGetCanonValue(pVal, &pszCanonique) == 0 && pszCanonique) {
        sCanonique = reinterpret_cast<const char*>(pszCanonique);
    } else {
        sCanonique = sSansBlancs(psz);
    }
    // The canonical text is a separate allocation from libxml2, already copied into sCanonique, so
    // it and the value can both be released before the conversions below, which have many exits.
    if (pszCanonique) xmlFree(const_cast<xmlChar*>(pszCanonique));
    if (pVal) xmlSchemaFreeValue(pVal);
    const std::string sTexte = sSansBlancs(psz);

    switch (eType) {
        case XML_SCHEMAS_TOKEN: case XML_SCHEMAS_LANGUAGE: case XML_SCHEMAS_NMTOKEN:
        case XML_SCHEMAS_NAME: case XML_SCHEMAS_NCNAME: case XML_SCHEMAS_IDREF: case XML_SCHEMAS_ENTITY:
        case XML_SCHEMAS_NOTATION: case XML_SCHEMAS_ANYURI:
            ChaineLarge(pclValeur, sCanonique.c_str());
            return true;
        case XML_SCHEMAS_DECIMAL: {
            // The decimal goes through its plain form first: " +12.50 " reaches the parser as
            // "12.5".
            const CXYString<wchar_t> w = sLargeUTF8(sNombreNormalise(sTexte, true).c_str());
            ParseForceDecimal(*pclValeur, w.pszGet() ? w.pszGet() : L"0.0");
            return true;
        }
        case XML_SCHEMAS_TIME: case XML_SCHEMAS_DATE: case XML_SCHEMAS_DATETIME: case XML_SCHEMAS_GYEAR:
        case XML_SCHEMAS_GYEARMONTH: {
            STDateHeure st;
            if (!bLitDateHeure(sTexte, eType, st)) return bInvalide();
            wchar_t wsz[64];
            if (eType == XML_SCHEMAS_TIME) {
                // Times are stored as HHMMSSmmm digits, the layout sChiffresValeur reads back:
                // "14:30:05.5Z" gives "143005500".
                std::swprintf(wsz, 64, L"%02u%02u%02u%03u", static_cast<unsigned>(st.nHeure),
                              static_cast<unsigned>(st.nMinute), static_cast<unsigned>(st.nSeconde),
                              static_cast<unsigned>(st.nMilli));
                pclValeur->__SetType(ANYTYPE_KLTIMEW);
                pclValeur->SetValueFromUNICODE(wsz);
            } else if (eType == XML_SCHEMAS_DATE) {
                // Dates are stored as YYYYMMDD digits: "2024-05-06" gives "20240506".
                std::swprintf(wsz, 64, L"%04ld%02u%02u", static_cast<long>(st.nAnnee), static_cast<unsigned>(st.nMois),
                              static_cast<unsigned>(st.nJour));
                pclValeur->__SetType(ANYTYPE_KLDATEW);
                pclValeur->SetValueFromUNICODE(wsz);
            } else if (eType == XML_SCHEMAS_DATETIME) {
                // The date word holds years 0 to 65535 only.
                if (st.nAnnee < 0 || st.nAnnee > 65535) return bInvalide();
                CDateTimeBase dt;
                dt.InitDate();
                dt.Set(static_cast<int>(st.nAnnee), static_cast<int>(st.nMois), static_cast<int>(st.nJour),
                       static_cast<int>(st.nHeure), static_cast<int>(st.nMinute), static_cast<int>(st.nSeconde),
                       static_cast<int>(st.nMilli));
                pclValeur->__SetType(ANYTYPE_KLDATETIME);
                pclValeur->SetValue(&dt);
            } else if (eType == XML_SCHEMAS_GYEAR) {
                // The parser accepts 12-digit years, so the range is tested before the cast to 32
                // bits.
                if (st.nAnnee < INT32_MIN || st.nAnnee > INT32_MAX) return bInvalide();
                const int32_t n = static_cast<int32_t>(st.nAnnee);
                pclValeur->__SetType(ANYTYPE_KLI4);
                pclValeur->SetValue(&n);
            } else {
                // The text is rebuilt from its fields, which drops the zone: "2024-05+02:00" is
                // stored as "2024-05".
                std::swprintf(wsz, 64, L"%04d-%02d", static_cast<int>(st.nAnnee), static_cast<int>(st.nMois));
                pclValeur->__SetType(ANYTYPE_KLDSTRW);
                pclValeur->SetValueFromUNICODE(wsz);
            }
            return true;
        }
        case XML_SCHEMAS_DURATION: {
            long long ll = 0;
            if (!s_bLitDuree(sTexte.c_str(), &ll)) return bInvalide();
            // The duration value is the signed count of milliseconds, wrapped in the language's
            // duration object.
            CDureeBase d;
            d.m_llDuree = ll;
            pclValeur->__SetType(ANYTYPE_KLDUREE);
            pclValeur->SetValue(&d);
            return true;
        }
        case XML_SCHEMAS_FLOAT: case XML_SCHEMAS_DOUBLE: {
            double d = 0;
            if (!bReel(sTexte, d)) return bInvalide();
            if (eType == XML_SCHEMAS_FLOAT) {
                // The number is parsed as a double and narrowed here, because ANYTYPE_KLR4 needs
                // the address of a float.
                const float f = static_cast<float>(d);
                pclValeur->__SetType(ANYTYPE_KLR4);
                pclValeur->SetValue(&f);
            } else {
                pclValeur->__SetType(ANYTYPE_KLR8);
                pclValeur->SetValue(&d);
            }
            return true;
        }
        case XML_SCHEMAS_BOOLEAN: {
            // libxml2 has already limited the text to true, false, 1 and 0, so whatever is not
            // true here is false. The number is stored through a 32-bit integer, as the writing
            // side reads it.
            const int32_t b = (sTexte == "true" || sTexte == "1") ? 1 : 0;
            pclValeur->__SetType(ANYTYPE_KLBOOL);
            pclValeur->SetValue(&b);
            return true;
        }
        case XML_SCHEMAS_INTEGER: case XML_SCHEMAS_NPINTEGER: case XML_SCHEMAS_NINTEGER: case XML_SCHEMAS_NNINTEGER:
        case XML_SCHEMAS_PINTEGER: case XML_SCHEMAS_INT: case XML_SCHEMAS_UINT: case XML_SCHEMAS_LONG:
        case XML_SCHEMAS_ULONG: case XML_SCHEMAS_SHORT: case XML_SCHEMAS_USHORT: case XML_SCHEMAS_BYTE:
        case XML_SCHEMAS_UBYTE:
            // A number that the language type cannot hold is refused rather
            // than cut down to another number.
            if (!bEntier(sNombreNormalise(sTexte, false), static_cast<uint8_t>(s_eConvertiTypeXMLVersTypeKL(eType)),
                         pclValeur)) {
                return bInvalide();
            }
            return true;
        case XML_SCHEMAS_HEXBINARY: {
            std::vector<unsigned char> tab;
            // Two digits make one byte, so an odd length is refused before the loop. "0aFF" gives
            // the bytes 10 and 255.
            if (sTexte.size() % 2) return bInvalide();
            for (size_t i = 0; i + 1 < sTexte.size(); i += 2) {
                const int h = nChiffreHexaAscii(sTexte[i]), l = nChiffreHexaAscii(sTexte[i + 1]);
                if (h < 0 || l < 0) return bInvalide();
                tab.push_back(static_cast<unsigned char>(h * 16 + l));
            }
            Binaire(pclValeur, tab.data(), tab.size());
            return true;
        }
        case XML_SCHEMAS_BASE64BINARY: {
            std::string s;
            // Base64 text may be broken into lines, so inner white space is removed before
            // decoding, not just the white space at the ends.
            for (const char c : sTexte)
                if (!bBlanc(c)) s += c;
            if (s.size() > INT32_MAX / 2) return bInvalide();
            char* pOut = nullptr;
            int nOut = 0;
            if (!TransferDecode(s.data(), static_cast<int>(s.size()), &pOut, &nOut)) {
                // The output buffer is released on failure as well as after the copy into the
                // value; std::free accepts a null pointer.
                std::free(pOut);
                return bInvalide();
            }
            Binaire(pclValeur, pOut, pOut ? static_cast<size_t>(nOut) : 0);
            std::free(pOut);
            return true;
        }
        default: {
            // Valid, but with no language type (gDay, gMonth, gMonthDay,
            // NMTOKENS, QName, IDREFS, ENTITIES).
            ChaineLarge(pclValeur, psz);
            if (pclErreur) {
                const CXYString<wchar_t> w = sLargeUTF8(psz);
                pclErreur->SetUserError(&gstMyModuleInfo4, kXSD_ERR_TYPE_NON_LU, eType, w.pszGet() ? w.pszGet() : L"");
            }
            return false;
        }
    }
}

// Gives a value's text when no schema type guides the form. Strings and binary data get their own
// conversions to UTF-8; the others use the language's own text, not the XML forms that
// s_pszProduitTexte builds.
char* CConversionXSD::s_pszTexteLibre(const CAny& clValeur) {
    if (bChaineKL(clValeur.nGetTypeCode())) return s_szConvertiCAnytoUTF8(clValeur, false);
    if (clValeur.nGetTypeCode() == ANYTYPE_KLBIN) return pszBinaireTexte(clValeur);
    return pszTexteValeur(clValeur);
}

// Builds the text mainly from the type of the value; eTypeValeur settles the cases where one value
// has several forms. It does not promise a text valid for the schema type: s_bCAnyVersXML checks
// that afterwards. Null means that no text can be made.
char* CConversionXSD::s_pszProduitTexte(int eTypeValeur, const CAny& clValeur) {
    const int e = clValeur.nGetTypeCode();
    const bool bChaine = bChaineKL(e);
    CAny clCopie;
    if (bChaine) {
        switch (eTypeValeur) {
            case XML_SCHEMAS_TIME:
                return bCopieCastee(clValeur, ANYTYPE_KLTIMEW, clCopie) ? s_pszProduitTexte(eTypeValeur, clCopie) : nullptr;
            case XML_SCHEMAS_DATE:
            case XML_SCHEMAS_DATETIME:
                // "20240506" is cast to a date and comes out as "2024-05-06". A text with other
                // characters is passed on unchanged, and the later validation decides whether it
                // is acceptable.
                if (bQueDesChiffres(clValeur)) {
                    const uint8_t eCible = eTypeValeur == XML_SCHEMAS_DATE ? ANYTYPE_KLDATEW : ANYTYPE_KLDATETIME;
                    return bCopieCastee(clValeur, eCible, clCopie) ? s_pszProduitTexte(eTypeValeur, clCopie) : nullptr;
                }
                return s_szConvertiCAnytoUTF8(clValeur, false);
            case XML_SCHEMAS_HEXBINARY:
            case XML_SCHEMAS_BASE64BINARY:
                return bCopieCastee(clValeur, ANYTYPE_KLBIN, clCopie) ? s_pszProduitTexte(eTypeValeur, clCopie) : nullptr;
            default: return s_szConvertiCAnytoUTF8(clValeur, false);
        }
    }
    if (bDateKL(e) && eTypeValeur == XML_SCHEMAS_GYEARMONTH) {
        const std::string s = sChiffresValeur(clValeur);
        // Year and month need six digits; the day is ignored, so 20240506 gives "2024-05".
        if (s.size() < 6) return nullptr;
        char sz[32];
        std::snprintf(sz, sizeof sz, "%04d-%02d", static_cast<int>(nChamp(s, 0, 4)), static_cast<int>(nChamp(s, 4, 2)));
        return pszCopie(sz);
    }
    const bool bEntierKL = (e >= 2 && e <= 9) || e == 14;
    // Integers meant for a duration are cast before the general number branch below, which would
    // otherwise write them as bare digits.
    if (bEntierKL && eTypeValeur == XML_SCHEMAS_DURATION) {
        return bCopieCastee(clValeur, ANYTYPE_KLDUREE, clCopie) ? s_pszProduitTexte(eTypeValeur, clCopie) : nullptr;
    }
    if (e >= 2 && e <= 15) return pszTexteValeur(clValeur);
    if (eTypeValeur == XML_SCHEMAS_STRING) {
        // A binary value's text is its bytes read as 8-bit text in the code
        // page of the current character set.
        if (e == ANYTYPE_KLBIN) return pszBinaireTexte(clValeur);
        // For xs:string, dates, times and durations keep the language's own text. This test must
        // stay ahead of the switch, which writes the XML forms.
        return pszTexteValeur(clValeur);
    }
    switch (e) {
        case ANYTYPE_KLDUREE: {
            CDureeBase d;
            // The object is copied out of the value's bytes with memcpy, which needs no alignment
            // of the stored data.
            std::memcpy(&d, clValeur.pbyGetValeur(), sizeof d);
            return s_pszTexteDuree(d.m_llDuree);
        }
        case ANYTYPE_KLBOOL: {
            int32_t b = 0;
            std::memcpy(&b, clValeur.pbyGetValeur(), sizeof b);
            return pszCopie(b ? "true" : "false");
        }
        case ANYTYPE_KLDATETIME: {
            CDateTimeBase dt;
            std::memcpy(&dt, clValeur.pbyGetValeur(), sizeof dt);
            // The time is held as milliseconds since midnight: 52245678 splits into 14 h, 30 min,
            // 45 s and 678 ms.
            const uint32_t h = dt.m_dwHeure;
            char sz[64];
            std::snprintf(sz, sizeof sz, "%04ld-%02u-%02uT%02u:%02u:%02u.%03u", static_cast<long>(dt.nGetAnnee()),
                          unsigned{dt.nGetMois()}, unsigned{dt.nGetJour()}, h / 3600000, h / 60000 % 60, h / 1000 % 60,
                          h % 1000);
            return pszCopie(sz);
        }
        case ANYTYPE_KLBIN:
            if (eTypeValeur == XML_SCHEMAS_HEXBINARY || eTypeValeur == XML_SCHEMAS_BASE64BINARY) {
                return pszBinaire(clValeur, eTypeValeur);
            }
            return nullptr;
        default: break;
    }
    if (bDateKL(e)) {
        const std::string s = sChiffresValeur(clValeur);
        // A date needs all eight digits; a shorter or unreadable text gives null.
        if (s.size() < 8) return nullptr;
        char sz[48];
        std::snprintf(sz, sizeof sz, "%04ld-%02u-%02u", nChamp(s, 0, 4), static_cast<unsigned>(nChamp(s, 4, 2)),
                      static_cast<unsigned>(nChamp(s, 6, 2)));
        return pszCopie(sz);
    }
    if (bHeureKL(e)) {
        const std::string s = sChiffresValeur(clValeur);
        // Hours and minutes are enough: missing seconds are read as 0 by nChamp.
        if (s.size() < 4) return nullptr;
        char sz[48];
        // Zeros are added on the right so that a short fraction keeps its weight: "5" becomes
        // "5000", whose first three digits give 500 ms, not 5.
        const std::string sMs = (s.size() > 6 ? s.substr(6) : std::string()) + "000";
        std::snprintf(sz, sizeof sz, "%02u:%02u:%02u.%03u", static_cast<unsigned>(nChamp(s, 0, 2)),
                      static_cast<unsigned>(nChamp(s, 2, 2)), static_cast<unsigned>(nChamp(s, 4, 2)),
                      static_cast<unsigned>(nChamp(sMs, 0, 3)));
        return pszCopie(sz);
    }
    return nullptr;
}

// Tells whether a text is valid for the type. Built-in types use libxml2's own check; derived
// types also have their facets tested. A null type is refused, and a null text is checked as an
// empty one.
bool CConversionXSD::s_bValideValeur(xmlSchemaTypePtr pType, xmlSchemaPtr pSchema, xmlNodePtr pNoeud,
                                     const char* pszTexte) {
    if (!pType) return false;
    // A complex type of simple content checks its text with its content type.
    if (pType->type == XML_SCHEMA_TYPE_COMPLEX && pType->contentTypeDef) pType = pType->contentTypeDef;
    const xmlChar* psz = BAD_CAST(pszTexte ? pszTexte : "");
    if (pType->type == XML_SCHEMA_TYPE_BASIC) {
        // The copy is declared outside the test below because psz may point into it until the
        // check is done. It serves the check alone: the caller's text is not changed.
        const std::string sRemplace = sRemplaceBlancs(pszTexte);
        if (pType->builtInType == XML_SCHEMAS_NORMSTRING) psz = BAD_CAST sRemplace.c_str();
        const int n = xmlSchemaValPredefTypeNode(pType, psz, nullptr, pNoeud);
        // libxml2 returns 2 for an ID whose form is right but which it cannot register, as when
        // the document already holds it. That is accepted, since the question here is the form of
        // the text.
        return n == 0 || (n == 2 && pType->builtInType == XML_SCHEMAS_ID);
    }
    // A validation context is created for this one check and released after it. Without a schema
    // the check runs with a null context.
    xmlSchemaValidCtxtPtr pCtx = pSchema ? xmlSchemaNewValidCtxt(pSchema) : nullptr;
    const int n = xmlSchemaVCheckCVCSimpleTypeZTA(pCtx, pNoeud, pType, psz, nullptr, 0, 0, 0);
    if (pCtx) xmlSchemaFreeValidCtxt(pCtx);
    return n == 0;
}

// Produces the XML text of a value and gives it out only if it is valid. On success *ppszTexte is
// a block the caller must release with std::free; on failure it is null, and pclErreur, if given,
// tells whether no text could be made or the text was refused.
bool CConversionXSD::s_bCAnyVersXML(xmlSchemaTypePtr pType, xmlSchemaPtr pSchema, xmlNodePtr pNoeud,
                                    const CAny* pclValeur, char** ppszTexte, CXError* pclErreur) {
    if (!ppszTexte) return false;
    *ppszTexte = nullptr;
    // A null value takes the same path as one that cannot be written, and is reported with type
    // code 0.
    char* psz = pclValeur ? s_pszProduitTexte(s_eGetTypeValeur(pType), *pclValeur) : nullptr;
    if (!psz) {
        // The virtual machine's data service gives no type names: the code.
        if (pclErreur) {
            wchar_t wsz[16];
            std::swprintf(wsz, 16, L"%d", pclValeur ? pclValeur->nGetTypeCode() : 0);
            pclErreur->SetUserError(&gstMyModuleInfo4, kXSD_ERR_VALEUR_NON_ECRITE, wsz);
        }
        return false;
    }
    if (!s_bValideValeur(pType, pSchema, pNoeud, psz)) {
        if (pclErreur) {
            const CXYString<wchar_t> w = sLargeUTF8(psz);
            pclErreur->SetUserError(&gstMyModuleInfo4, kXSD_ERR_TEXTE_INVALIDE, w.pszGet() ? w.pszGet() : L"");
        }
        // The refused text is released after the error has been filled, because the message is
        // built from it.
        std::free(psz);
        return false;
    }
    *ppszTexte = psz;
    return true;
}
