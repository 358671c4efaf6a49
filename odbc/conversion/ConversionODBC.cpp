#include "odbc/conversion/ConversionODBC.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/dates/XTime.h"
#include "base/ids/UUID128.h"
#include "base/values/Any.h"

namespace {

constexpr int kCastDepassement = 106;  // the conversion routine's "out of range"

void Etat(char* pszEtat, const char* psz) {
    if (pszEtat) std::memcpy(pszEtat, psz, 6);
}

SQLRETURN Erreur(char* pszEtat, const char* psz, SQLRETURN nRet = SQL_ERROR) {
    Etat(pszEtat, psz);
    return nRet;
}

bool bTypeEntier(uint8_t t) { return (t >= ANYTYPE_KLUI1 && t <= ANYTYPE_KLI8) || t == ANYTYPE_KLUIX; }

bool bTypeTexte(uint8_t t) {
    return t == ANYTYPE_KLDSTRW || t == ANYTYPE_KLDSTRA || t == ANYTYPE_KLPSTRW || t == ANYTYPE_KLPSTRA ||
           t == ANYTYPE_KLDSTRW_148 || t == ANYTYPE_KLDSTRW_149 || t == ANYTYPE_KLCARA || t == ANYTYPE_KLCARW;
}

bool bTypeHeure(uint8_t t) { return t == ANYTYPE_KLTIMEW || t == ANYTYPE_KLTIMEA; }

// The bytes of a value that is not a text: a buffer or binary value as it
// is, anything else through the conversion to binary, or its own data bytes
// when that conversion does not apply.
void Octets(const CAny& v, std::string& s) {
    s.clear();
    CAny c(v);
    const uint8_t t = c.nGetTypeCode();
    if (t != ANYTYPE_KLBIN && t != ANYTYPE_KLBUFFER && !bTypeTexte(t)) {
        if (c.__nCastTo(ANYTYPE_KLBIN, nullptr, 0) >= 100) c = v;
    }
    TAILLEANY n = 0;
    if (c.nGetUtilDataSize(&n) != 0 || n <= 0) return;
    s.resize(static_cast<size_t>(n));
    c.nFillUtilDataBuffer(s.data());
}

// A buffer value (29) read into a typed buffer other than binary or 8-bit
// characters becomes an 8-bit text first: the buffer holder of this system
// carries no wide mark, so its bytes are taken as 8-bit text.
void __TraiteTypeBuffer(CAny& v, SQLSMALLINT nTypeC) {
    if (v.nGetTypeCode() != ANYTYPE_KLBUFFER || nTypeC == SQL_C_BINARY || nTypeC == SQL_C_CHAR) return;
    std::string s;
    Octets(v, s);
    v.__SetType(ANYTYPE_KLDSTRA);
    v.SetValue(s.data(), static_cast<TAILLEANY>(s.size()));
}

// ---- dates

// The date-time of a value: a date-time as it is, a time (25, 129) on no
// date, anything else through the conversion to a date-time. False when the
// value is none of these.
bool bDateHeure(const CAny& v, CDateTimeBase& dt) {
    dt.InitDate();
    CAny c(v);
    if (bTypeHeure(c.nGetTypeCode())) {
        const char* psz = nullptr;
        if (c.__nCastToString(&psz, nullptr) >= 100 || !psz) return false;
        return dt.__bSetPartieHeureValide(psz);
    }
    if (c.__nCastTo(ANYTYPE_KLDATETIME, nullptr, 0) >= 100 || c.nGetTypeCode() != ANYTYPE_KLDATETIME) return false;
    std::memcpy(&dt, c.pbyGetValeur(), sizeof dt);
    return true;
}

// "%04d-%02d-%02d", "%02d:%02d:%02d.%03d" or both with a blank between.
std::string __ConvertDate2String(const CAny& v) {
    CDateTimeBase dt;
    if (!bDateHeure(v, dt)) return std::string();
    const uint32_t ms = dt.m_dwHeure;
    char sz[64];
    const uint8_t t = v.nGetTypeCode();
    if (t == ANYTYPE_KLDATEW || t == ANYTYPE_KLDATEA)
        std::snprintf(sz, sizeof sz, "%04d-%02d-%02d", dt.nGetAnnee(), dt.nGetMois(), dt.nGetJour());
    else if (bTypeHeure(t))
        std::snprintf(sz, sizeof sz, "%02u:%02u:%02u.%03u", ms / 3600000, ms % 3600000 / 60000, ms % 60000 / 1000,
                      ms % 1000);
    else
        std::snprintf(sz, sizeof sz, "%04d-%02d-%02d %02u:%02u:%02u.%03u", dt.nGetAnnee(), dt.nGetMois(),
                      dt.nGetJour(), ms / 3600000, ms % 3600000 / 60000, ms % 60000 / 1000, ms % 1000);
    return sz;
}

bool bTypeDate(uint8_t t) {
    return t == ANYTYPE_KLDATEW || t == ANYTYPE_KLDATEA || bTypeHeure(t) || t == ANYTYPE_KLDATETIME;
}

// The 8-bit text of a value: a buffer's bytes, a date or time as its ODBC
// literal, anything else through the conversion to text (empty when it
// cannot be had).
std::string __Convert2String(const CAny& v) {
    const uint8_t t = v.nGetTypeCode();
    if (t == ANYTYPE_KLBUFFER || t == ANYTYPE_KLBIN) {
        std::string s;
        Octets(v, s);
        return s;
    }
    if (bTypeDate(t)) return __ConvertDate2String(v);
    CAny c(v);
    const char* psz = nullptr;
    if (c.__nCastToString(&psz, nullptr) >= 100 || !psz) return std::string();
    TAILLEANY n = 0;
    c.nGetUtilDataSize(&n);
    return std::string(psz, n > 0 ? static_cast<size_t>(n) : std::strlen(psz));
}

std::wstring __Convert2StringW(const CAny& v) {
    const uint8_t t = v.nGetTypeCode();
    if (bTypeDate(t)) {
        const std::string s = __ConvertDate2String(v);
        return std::wstring(s.begin(), s.end());
    }
    CAny c(v);
    const wchar_t* psz = nullptr;
    if (c.__nCastToString(&psz, nullptr) >= 100 || !psz) return std::wstring();
    TAILLEANY n = 0;
    c.nGetSTRLEN(&n);
    return std::wstring(psz, n > 0 ? static_cast<size_t>(n) : std::wcslen(psz));
}

// Delivers the bytes of pby (nTotal of them) from *pnOffset on, piece by
// piece. nUnite is the character width (1 or 4; 0 for binary, which has no
// terminator). An empty text counts as one terminating character: its first
// read delivers an empty string with indicator 0, the next answers no data.
SQLRETURN Livre(const unsigned char* pby, size_t nTotal, unsigned nUnite, void* pBuffer, SQLLEN nLongueur,
                uint32_t& nOffset, SQLLEN* pnIndicateur, char* pszEtat, bool bTexte) {
    auto* pbyOut = static_cast<unsigned char*>(pBuffer);
    const size_t nBuffer = pbyOut ? static_cast<size_t>(nLongueur) : 0;
    if (bTexte && nTotal == 0) {
        if (nOffset > 0) return Erreur(pszEtat, "HY000", SQL_NO_DATA);
        if (nBuffer < nUnite) {
            if (pnIndicateur) *pnIndicateur = 0;
            return Erreur(pszEtat, "01004", SQL_SUCCESS_WITH_INFO);
        }
        std::memset(pbyOut, 0, nBuffer);
        nOffset = 1;
        if (pnIndicateur) *pnIndicateur = 0;
        return SQL_SUCCESS;
    }
    if (nOffset >= nTotal) {
        if (nTotal == 0 && pnIndicateur) *pnIndicateur = SQL_NULL_DATA;
        return Erreur(pszEtat, "HY000", SQL_NO_DATA);
    }
    const size_t nReste = nTotal - nOffset;
    size_t nPlace = nBuffer;
    if (nUnite) nPlace = nBuffer >= nUnite ? (nBuffer - nUnite) / nUnite * nUnite : 0;
    const size_t nCopie = std::min(nReste, nPlace);
    if (nCopie) std::memcpy(pbyOut, pby + nOffset, nCopie);
    if (nUnite && nBuffer > nCopie) std::memset(pbyOut + nCopie, 0, nBuffer - nCopie);
    if (pnIndicateur) *pnIndicateur = static_cast<SQLLEN>(nReste);
    nOffset += static_cast<uint32_t>(nCopie);
    if (nCopie < nReste) return Erreur(pszEtat, "01004", SQL_SUCCESS_WITH_INFO);
    return SQL_SUCCESS;
}

SQLRETURN __ConvertAny2ODBCChar(const CAny& v, void* pBuffer, SQLLEN nLongueur, uint32_t& nOffset,
                                SQLLEN* pnIndicateur, char* pszEtat) {
    const std::string s = __Convert2String(v);
    // An empty buffer value has no terminator to deliver: no data (NULL).
    const bool bTexte = v.nGetTypeCode() != ANYTYPE_KLBUFFER;
    return Livre(reinterpret_cast<const unsigned char*>(s.data()), s.size(), 1, pBuffer, nLongueur, nOffset,
                 pnIndicateur, pszEtat, bTexte);
}

SQLRETURN __ConvertAny2ODBCWChar(const CAny& v, void* pBuffer, SQLLEN nLongueur, uint32_t& nOffset,
                                 SQLLEN* pnIndicateur, char* pszEtat) {
    const std::wstring s = __Convert2StringW(v);
    return Livre(reinterpret_cast<const unsigned char*>(s.data()), s.size() * sizeof(wchar_t), sizeof(wchar_t),
                 pBuffer, nLongueur, nOffset, pnIndicateur, pszEtat, true);
}

SQLRETURN __ConvertAny2ODBCBin(const CAny& v, void* pBuffer, SQLLEN nLongueur, uint32_t& nOffset,
                               SQLLEN* pnIndicateur, char* pszEtat) {
    std::string s;
    Octets(v, s);
    return Livre(reinterpret_cast<const unsigned char*>(s.data()), s.size(), 0, pBuffer, nLongueur, nOffset,
                 pnIndicateur, pszEtat, false);
}

// ---- numbers

// A value that is not an integer and has a fractional part: 01S07 (the
// fraction is dropped by the conversion that follows).
SQLRETURN __CheckInteger(const CAny& v, char* pszEtat) {
    if (bTypeEntier(v.nGetTypeCode())) return SQL_SUCCESS;
    CAny c(v);
    double d = 0;
    if (c.__nCastTo(ANYTYPE_KLR8, nullptr, 0) >= 100 || c.nGetREAL(&d) != 0) return SQL_SUCCESS;
    if (std::isfinite(d) && d != std::trunc(d)) return Erreur(pszEtat, "01S07", SQL_SUCCESS_WITH_INFO);
    return SQL_SUCCESS;
}

// Casts a copy of v to nType and writes its nTaille bytes; nRepli, when
// given, is the type tried on the unconverted value after an overflow.
SQLRETURN Nombre(const CAny& v, uint8_t nType, size_t nTaille, bool bEntier, void* pBuffer, SQLLEN* pnIndicateur,
                 char* pszEtat, uint8_t nRepli = 0) {
    SQLRETURN nRet = SQL_SUCCESS;
    char szRemarque[6] = {};
    if (bEntier) nRet = __CheckInteger(v, szRemarque);
    CAny c(v);
    int nStatus = c.__nCastTo(nType, nullptr, 0);
    uint8_t nObtenu = nType;
    if (nStatus == kCastDepassement && nRepli) {
        c = v;
        nStatus = c.__nCastTo(nRepli, nullptr, 0);
        nObtenu = nRepli;
    }
    if (nStatus == kCastDepassement) return Erreur(pszEtat, "22003");
    if (nStatus >= 100 || c.nGetTypeCode() != nObtenu) return Erreur(pszEtat, "22018");
    if (pBuffer) {
        if (nType == ANYTYPE_KLBOOL) {
            int n = 0;
            c.nGetINT(&n);
            *static_cast<unsigned char*>(pBuffer) = n ? 1 : 0;
        } else {
            std::memcpy(pBuffer, c.pbyGetValeur(), nTaille);
        }
    }
    if (pnIndicateur) *pnIndicateur = static_cast<SQLLEN>(nTaille);
    if (nRet == SQL_SUCCESS_WITH_INFO) Etat(pszEtat, szRemarque);
    return nRet;
}

SQLRETURN Date(const CAny& v, SQLSMALLINT nTypeC, void* pBuffer, SQLLEN* pnIndicateur, char* pszEtat) {
    CDateTimeBase dt;
    if (!bDateHeure(v, dt)) return Erreur(pszEtat, "HY090");
    const uint32_t ms = dt.m_dwHeure;
    const auto h = static_cast<SQLUSMALLINT>(ms / 3600000);
    const auto mi = static_cast<SQLUSMALLINT>(ms % 3600000 / 60000);
    const auto s = static_cast<SQLUSMALLINT>(ms % 60000 / 1000);
    SQLLEN nTaille = 0;
    switch (nTypeC) {
        case SQL_C_DATE:
        case SQL_C_TYPE_DATE: {
            DATE_STRUCT st{static_cast<SQLSMALLINT>(dt.nGetAnnee()), dt.nGetMois(), dt.nGetJour()};
            if (pBuffer) std::memcpy(pBuffer, &st, sizeof st);
            nTaille = sizeof st;
            break;
        }
        case SQL_C_TIME:
        case SQL_C_TYPE_TIME: {
            TIME_STRUCT st{h, mi, s};
            if (pBuffer) std::memcpy(pBuffer, &st, sizeof st);
            nTaille = sizeof st;
            break;
        }
        default: {
            TIMESTAMP_STRUCT st{};
            if (!bTypeHeure(v.nGetTypeCode())) {
                st.year = static_cast<SQLSMALLINT>(dt.nGetAnnee());
                st.month = dt.nGetMois();
                st.day = dt.nGetJour();
            }
            st.hour = h;
            st.minute = mi;
            st.second = s;
            st.fraction = ms % 1000 * 1000000;
            if (pBuffer) std::memcpy(pBuffer, &st, sizeof st);
            nTaille = sizeof st;
            break;
        }
    }
    if (pnIndicateur) *pnIndicateur = nTaille;
    return SQL_SUCCESS;
}

SQLRETURN Guid(const CAny& v, void* pBuffer, SQLLEN* pnIndicateur, char* pszEtat) {
    CUUID128 u;
    const uint8_t t = v.nGetTypeCode();
    if (bTypeTexte(t)) {
        std::wstring s = __Convert2StringW(v);
        if (u.nFromString(s.c_str()) != 0) return Erreur(pszEtat, "22018");
    } else {
        CAny c(v);
        if (c.__nCastTo(ANYTYPE_KLUUID_128, nullptr, 0) >= 100 || c.nGetTypeCode() != ANYTYPE_KLUUID_128)
            return Erreur(pszEtat, "22018");
        std::memcpy(u.m_aby, c.pbyGetValeur(), 16);
    }
    if (pBuffer) u.ToMemoryMixedEndian(static_cast<uint8_t*>(pBuffer));
    if (pnIndicateur) *pnIndicateur = 16;
    return SQL_SUCCESS;
}

}  // namespace

SQLRETURN ConvertAny2ODBC(const CAny& clValeur, SQLPOINTER pBuffer, SQLLEN nLongueur, SQLSMALLINT nTypeC,
                          uint32_t* pnOffset, SQLLEN* pnIndicateur, char* pszEtat) {
    if (nLongueur < 0) return Erreur(pszEtat, "HY090");
    if (pnIndicateur) *pnIndicateur = 0;
    if (clValeur.bIsNull() || clValeur.bIsNullBD()) {
        if (!pnIndicateur) return Erreur(pszEtat, "22002");
        *pnIndicateur = SQL_NULL_DATA;
        return SQL_SUCCESS;
    }
    uint32_t nOffsetLocal = 0;
    uint32_t& nOffset = pnOffset ? *pnOffset : nOffsetLocal;
    CAny v(clValeur);
    __TraiteTypeBuffer(v, nTypeC);
    switch (nTypeC) {
        case SQL_C_CHAR: return __ConvertAny2ODBCChar(v, pBuffer, nLongueur, nOffset, pnIndicateur, pszEtat);
        case SQL_C_WCHAR: return __ConvertAny2ODBCWChar(v, pBuffer, nLongueur, nOffset, pnIndicateur, pszEtat);
        case SQL_C_BINARY: return __ConvertAny2ODBCBin(v, pBuffer, nLongueur, nOffset, pnIndicateur, pszEtat);
        case SQL_C_BIT: return Nombre(v, ANYTYPE_KLBOOL, 1, true, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_TINYINT:
        case SQL_C_STINYINT: return Nombre(v, ANYTYPE_KLI1, 1, true, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_UTINYINT: return Nombre(v, ANYTYPE_KLUI1, 1, true, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_SSHORT: return Nombre(v, ANYTYPE_KLI2, 2, true, pBuffer, pnIndicateur, pszEtat);
        // SQL_C_SHORT takes an unsigned 16-bit value when it does not fit
        // the signed one.
        case SQL_C_SHORT: return Nombre(v, ANYTYPE_KLI2, 2, true, pBuffer, pnIndicateur, pszEtat, ANYTYPE_KLUI2);
        case SQL_C_USHORT: return Nombre(v, ANYTYPE_KLUI2, 2, true, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_LONG:
        case SQL_C_SLONG: return Nombre(v, ANYTYPE_KLI4, 4, true, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_ULONG: return Nombre(v, ANYTYPE_KLUI4, 4, true, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_SBIGINT: return Nombre(v, ANYTYPE_KLI8, 8, true, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_UBIGINT: return Nombre(v, ANYTYPE_KLUI8, 8, true, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_FLOAT: return Nombre(v, ANYTYPE_KLR4, 4, false, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_DOUBLE: return Nombre(v, ANYTYPE_KLR8, 8, false, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_DATE:
        case SQL_C_TYPE_DATE:
        case SQL_C_TIME:
        case SQL_C_TYPE_TIME:
        case SQL_C_TIMESTAMP:
        case SQL_C_TYPE_TIMESTAMP: return Date(v, nTypeC, pBuffer, pnIndicateur, pszEtat);
        case SQL_C_GUID: return Guid(v, pBuffer, pnIndicateur, pszEtat);
        default: return Erreur(pszEtat, "HY000");
    }
}

// ===========================================================================
// Application buffers to engine values

namespace {

void Fixe(CAny* p, uint8_t nType, const void* pData, size_t n) {
    p->__SetType(nType);
    std::memcpy(p->pbyGetValeur(), pData, n);
    p->EffaceFlags();
}

void DateTime(CAny* p, const CDateTimeBase& dt) { Fixe(p, ANYTYPE_KLDATETIME, &dt, sizeof dt); }

void Texte8(CAny* p, uint8_t nType, const char* psz) {
    p->__SetType(nType);
    p->SetValueFromANSI(psz);
}

bool bChiffre(char c) { return c >= '0' && c <= '9'; }

// Copies the characters of psz from nDebut for at most nNombre, within
// nLongueur, onto pszCible; the rest stays as it was.
void Prend(char* pszCible, const char* psz, SQLLEN nLongueur, SQLLEN nDebut, SQLLEN nNombre) {
    for (SQLLEN i = 0; i < nNombre && nDebut + i < nLongueur; ++i) pszCible[i] = psz[nDebut + i];
}

// Up to three fraction digits from nDebut, stopping at a non-digit.
void Fraction(char* pszCible, const char* psz, SQLLEN nLongueur, SQLLEN nDebut) {
    for (SQLLEN i = 0; i < 3 && nDebut + i < nLongueur && bChiffre(psz[nDebut + i]); ++i) pszCible[i] = psz[nDebut + i];
}

SQLLEN nLongueurTexte(const char* psz, SQLLEN nLongueur) {
    // A text given with an explicit length still ends at its terminator.
    return static_cast<SQLLEN>(strnlen(psz, static_cast<size_t>(nLongueur)));
}

// Each wide character taken as one byte, at most 100 of them.
std::string Etroit(const wchar_t* psz, SQLLEN nLongueur) {
    std::string s;
    const SQLLEN n = std::min<SQLLEN>(nLongueur / static_cast<SQLLEN>(sizeof(wchar_t)), 100);
    for (SQLLEN i = 0; i < n && psz[i]; ++i) s.push_back(static_cast<char>(psz[i]));
    return s;
}

}  // namespace

SQLRETURN __ConvertODBCStringDate2Any(const char* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat) {
    nLongueur = nLongueurTexte(psz, nLongueur);
    if (nLongueur <= 3) return Erreur(pszEtat, "HY000", SQL_NO_DATA);
    char sz[9] = {};
    if (std::memchr(psz, '-', static_cast<size_t>(nLongueur))) {
        Prend(sz, psz, nLongueur, 0, 4);
        Prend(sz + 4, psz, nLongueur, 5, 2);
        Prend(sz + 6, psz, nLongueur, 8, 2);
    } else {
        Prend(sz, psz, nLongueur, 0, 8);
    }
    Texte8(pValeur, ANYTYPE_KLDATEA, sz);
    return SQL_SUCCESS;
}

SQLRETURN __ConvertODBCStringTime2Any(const char* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat) {
    nLongueur = nLongueurTexte(psz, nLongueur);
    if (nLongueur < 2) return Erreur(pszEtat, "HY000", SQL_NO_DATA);
    char sz[10] = {};
    Prend(sz, psz, nLongueur, 0, 2);
    Prend(sz + 2, psz, nLongueur, 3, 2);
    Prend(sz + 4, psz, nLongueur, 6, 2);
    if (std::strlen(sz) == 6) Fraction(sz + 6, psz, nLongueur, 9);
    Texte8(pValeur, ANYTYPE_KLTIMEA, sz);
    return SQL_SUCCESS;
}

SQLRETURN __ConvertODBCStringTimeStamp2Any(const char* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat) {
    nLongueur = nLongueurTexte(psz, nLongueur);
    if (nLongueur <= 3) return Erreur(pszEtat, "HY000", SQL_NO_DATA);
    char sz[18] = {};
    static const SQLLEN anDebut[] = {0, 5, 8, 11, 14, 17};
    static const SQLLEN anNombre[] = {4, 2, 2, 2, 2, 2};
    char* pszCible = sz;
    for (int i = 0; i < 6; ++i) {
        Prend(pszCible, psz, nLongueur, anDebut[i], anNombre[i]);
        pszCible += anNombre[i];
    }
    if (std::strlen(sz) == 14) Fraction(sz + 14, psz, nLongueur, 20);
    CDateTimeBase dt;
    dt.InitDate();
    wchar_t szDate[9] = {};
    for (int i = 0; i < 8; ++i) szDate[i] = static_cast<unsigned char>(sz[i]);  // code page 1252: byte = character
    dt.__SetPartieDate(szDate);
    dt.__SetPartieHeure(sz + std::min<size_t>(8, std::strlen(sz)));
    DateTime(pValeur, dt);
    return SQL_SUCCESS;
}

SQLRETURN __ConvertODBCWStringDate2Any(const wchar_t* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat) {
    const std::string s = Etroit(psz, nLongueur);
    return __ConvertODBCStringDate2Any(s.c_str(), static_cast<SQLLEN>(s.size()), pValeur, pszEtat);
}
SQLRETURN __ConvertODBCWStringTime2Any(const wchar_t* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat) {
    const std::string s = Etroit(psz, nLongueur);
    return __ConvertODBCStringTime2Any(s.c_str(), static_cast<SQLLEN>(s.size()), pValeur, pszEtat);
}
SQLRETURN __ConvertODBCWStringTimeStamp2Any(const wchar_t* psz, SQLLEN nLongueur, CAny* pValeur, char* pszEtat) {
    const std::string s = Etroit(psz, nLongueur);
    return __ConvertODBCStringTimeStamp2Any(s.c_str(), static_cast<SQLLEN>(s.size()), pValeur, pszEtat);
}

SQLRETURN ConvertODBC2Any(const void* pData, SQLLEN nLongueur, SQLSMALLINT nTypeSQL, SQLSMALLINT nTypeC,
                          CAny* pValeur, char* pszEtat) {
    if (nLongueur == SQL_NULL_DATA) {
        pValeur->SetNull();
        return SQL_SUCCESS;
    }
    const bool bTexteNTS = nTypeC == SQL_C_CHAR || nTypeC == SQL_C_WCHAR || nTypeC == SQL_C_DEFAULT;
    if (nLongueur < 0 && !(nLongueur == SQL_NTS && bTexteNTS)) return Erreur(pszEtat, "HY090");
    if (!pData) return Erreur(pszEtat, "HY009");
    if (nTypeC == SQL_C_DEFAULT) nTypeC = nTradSqlC(nTypeSQL);
    const bool bDate = nTypeSQL == SQL_DATE || nTypeSQL == SQL_TYPE_DATE;
    const bool bHeure = nTypeSQL == SQL_TIME || nTypeSQL == SQL_TYPE_TIME;
    const bool bHorodatage = nTypeSQL == SQL_TIMESTAMP || nTypeSQL == SQL_TYPE_TIMESTAMP;
    SQLRETURN nRet = SQL_SUCCESS;
    switch (nTypeC) {
        case SQL_C_CHAR: {
            const char* psz = static_cast<const char*>(pData);
            const SQLLEN n = nLongueur == SQL_NTS ? static_cast<SQLLEN>(std::strlen(psz)) : nLongueur;
            if (bDate) return __ConvertODBCStringDate2Any(psz, n, pValeur, pszEtat);
            if (bHeure) return __ConvertODBCStringTime2Any(psz, n, pValeur, pszEtat);
            if (bHorodatage) return __ConvertODBCStringTimeStamp2Any(psz, n, pValeur, pszEtat);
            pValeur->__SetType(ANYTYPE_KLDSTRA);
            pValeur->SetValue(psz, n);
            break;
        }
        case SQL_C_WCHAR: {
            const wchar_t* psz = static_cast<const wchar_t*>(pData);
            const SQLLEN n = nLongueur == SQL_NTS ? static_cast<SQLLEN>(std::wcslen(psz) * sizeof(wchar_t))
                                                  : nLongueur / static_cast<SQLLEN>(sizeof(wchar_t)) *
                                                        static_cast<SQLLEN>(sizeof(wchar_t));
            if (bDate) return __ConvertODBCWStringDate2Any(psz, n, pValeur, pszEtat);
            if (bHeure) return __ConvertODBCWStringTime2Any(psz, n, pValeur, pszEtat);
            if (bHorodatage) return __ConvertODBCWStringTimeStamp2Any(psz, n, pValeur, pszEtat);
            pValeur->__SetType(ANYTYPE_KLDSTRW);
            pValeur->SetValue(psz, n);
            break;
        }
        case SQL_C_LONG:
        case SQL_C_SLONG: Fixe(pValeur, ANYTYPE_KLI4, pData, 4); break;
        case SQL_C_SHORT:
        case SQL_C_SSHORT: Fixe(pValeur, ANYTYPE_KLI2, pData, 2); break;
        case SQL_C_USHORT: Fixe(pValeur, ANYTYPE_KLUI2, pData, 2); break;
        case SQL_C_ULONG: Fixe(pValeur, ANYTYPE_KLUI4, pData, 4); break;
        case SQL_C_TINYINT:
        case SQL_C_STINYINT: Fixe(pValeur, ANYTYPE_KLI1, pData, 1); break;
        case SQL_C_UTINYINT: Fixe(pValeur, ANYTYPE_KLUI1, pData, 1); break;
        case SQL_C_SBIGINT: Fixe(pValeur, ANYTYPE_KLI8, pData, 8); break;
        case SQL_C_UBIGINT: Fixe(pValeur, ANYTYPE_KLUI8, pData, 8); break;
        case SQL_C_BIT: {
            const int32_t n = *static_cast<const unsigned char*>(pData) ? 1 : 0;
            Fixe(pValeur, ANYTYPE_KLBOOL, &n, 4);
            break;
        }
        case SQL_C_FLOAT: Fixe(pValeur, ANYTYPE_KLR4, pData, 4); break;
        case SQL_C_DOUBLE: Fixe(pValeur, ANYTYPE_KLR8, pData, 8); break;
        case SQL_C_DATE:
        case SQL_C_TYPE_DATE: {
            DATE_STRUCT st;
            std::memcpy(&st, pData, sizeof st);
            char sz[CXTime::TAILLE_TAMPON];
            CXTime(st).GetKLDate(sz);
            Texte8(pValeur, ANYTYPE_KLDATEA, sz);
            break;
        }
        case SQL_C_TIME:
        case SQL_C_TYPE_TIME: {
            TIME_STRUCT st;
            std::memcpy(&st, pData, sizeof st);
            char sz[CXTime::TAILLE_TAMPON];
            CXTime(st).GetKLTime(sz);
            Texte8(pValeur, ANYTYPE_KLTIMEA, sz);
            break;
        }
        case SQL_C_TIMESTAMP:
        case SQL_C_TYPE_TIMESTAMP: {
            TIMESTAMP_STRUCT st;
            std::memcpy(&st, pData, sizeof st);
            CXTime t(st);
            const struct tm* ptm = t.nGetTimeTm();
            CDateTimeBase dt;
            dt.InitDate();
            dt.Set(ptm->tm_year + 1900, ptm->tm_mon + 1, ptm->tm_mday, ptm->tm_hour, ptm->tm_min, ptm->tm_sec,
                   static_cast<int>(t.nGetMilli()));
            DateTime(pValeur, dt);
            if (nTypeSQL == SQL_TIME) {
                // A time parameter given as a timestamp keeps its time of day.
                char sz[16];
                std::snprintf(sz, sizeof sz, "%02u%02u%02u%03u", dt.m_dwHeure / 3600000, dt.m_dwHeure / 60000 % 60,
                              dt.m_dwHeure / 1000 % 60, dt.m_dwHeure % 1000);
                pValeur->__SetType(ANYTYPE_KLTIMEW);
                pValeur->SetValueFromANSI(sz);
            }
            break;
        }
        case SQL_C_GUID: {
            CUUID128 u;
            u.FromMemoryMixedEndian(static_cast<const uint8_t*>(pData));
            Fixe(pValeur, ANYTYPE_KLUUID_128, u.m_aby, 16);
            break;
        }
        case SQL_C_BINARY:
            pValeur->__SetType(ANYTYPE_KLBIN);
            pValeur->SetValue(pData, nLongueur);
            break;
        default: return Erreur(pszEtat, "HY000");
    }
    pValeur->EffaceFlags();
    return nRet;
}

SQLSMALLINT nTradSqlC(SQLSMALLINT nTypeSQL) {
    switch (nTypeSQL) {
        case SQL_GUID: return SQL_C_GUID;
        case SQL_BIT: return SQL_C_BIT;
        case SQL_TINYINT: return SQL_C_TINYINT;
        case SQL_LONGVARBINARY:
        case SQL_VARBINARY:
        case SQL_BINARY: return SQL_C_BINARY;
        case SQL_INTEGER: return SQL_C_LONG;
        case SQL_SMALLINT: return SQL_C_SHORT;
        case SQL_FLOAT:
        case SQL_DOUBLE: return SQL_C_DOUBLE;
        case SQL_REAL: return SQL_C_FLOAT;
        case SQL_DATE:
        case SQL_TIME:
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TYPE_TIMESTAMP: return nTypeSQL;
        default: return SQL_C_CHAR;
    }
}

SQLLEN nGetTailleType(SQLSMALLINT nTypeC, SQLLEN nLongueur) {
    SQLLEN n = 0;
    switch (nTypeC) {
        case SQL_C_LONG:
        case SQL_C_SLONG:
        case SQL_C_ULONG:
        case SQL_C_FLOAT: n = 4; break;
        case SQL_C_SHORT:
        case SQL_C_SSHORT:
        case SQL_C_USHORT: n = 2; break;
        case SQL_C_TINYINT:
        case SQL_C_STINYINT:
        case SQL_C_UTINYINT:
        case SQL_C_BIT: n = 1; break;
        case SQL_C_DOUBLE:
        case SQL_C_SBIGINT:
        case SQL_C_UBIGINT:
        case SQL_C_BINARY: n = 8; break;
        case SQL_C_DATE:
        case SQL_C_TIME:
        case SQL_C_TYPE_DATE:
        case SQL_C_TYPE_TIME: n = 6; break;
        case SQL_C_TIMESTAMP:
        case SQL_C_TYPE_TIMESTAMP:
        case SQL_C_GUID: n = 16; break;
        default: n = 0; break;
    }
    return std::max(n, nLongueur);
}
