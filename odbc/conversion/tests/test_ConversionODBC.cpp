// The driver's value conversions against the hand-computed cases of
// data/conversions.txt (format at its top), through the stand-in virtual
// machine's conversion routine; the buffer-type codes are those of the
// standard ODBC headers.
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/Any.h"
#include "odbc/conversion/ConversionODBC.h"

namespace {

// Runs the lines of a case file through ConvertAny2ODBC or ConvertODBC2Any and compares the
// answer, state and result with the line's expected fields. Champs cuts a line, nCode resolves its
// type names, Valeur and Donnees build the input of either direction, and Decrit renders the value
// read back as text. An a2o line may continue the value and offset of the one before it, so the
// order of lines in the data file matters. Separate tests check default types, element sizes and
// absent outputs.
const std::map<std::string, int> gmapCodes = {
    {"SQL_C_CHAR", SQL_C_CHAR},
    {"SQL_C_WCHAR", SQL_C_WCHAR},
    {"SQL_C_BINARY", SQL_C_BINARY},
    {"SQL_C_BIT", SQL_C_BIT},
    {"SQL_C_TINYINT", SQL_C_TINYINT},
    {"SQL_C_STINYINT", SQL_C_STINYINT},
    {"SQL_C_UTINYINT", SQL_C_UTINYINT},
    {"SQL_C_SHORT", SQL_C_SHORT},
    {"SQL_C_SSHORT", SQL_C_SSHORT},
    {"SQL_C_USHORT", SQL_C_USHORT},
    {"SQL_C_LONG", SQL_C_LONG},
    {"SQL_C_SLONG", SQL_C_SLONG},
    {"SQL_C_ULONG", SQL_C_ULONG},
    {"SQL_C_SBIGINT", SQL_C_SBIGINT},
    {"SQL_C_UBIGINT", SQL_C_UBIGINT},
    {"SQL_C_FLOAT", SQL_C_FLOAT},
    {"SQL_C_DOUBLE", SQL_C_DOUBLE},
    {"SQL_C_DATE", SQL_C_DATE},
    {"SQL_C_TIME", SQL_C_TIME},
    {"SQL_C_TIMESTAMP", SQL_C_TIMESTAMP},
    {"SQL_C_TYPE_DATE", SQL_C_TYPE_DATE},
    {"SQL_C_TYPE_TIME", SQL_C_TYPE_TIME},
    {"SQL_C_TYPE_TIMESTAMP", SQL_C_TYPE_TIMESTAMP},
    {"SQL_C_GUID", SQL_C_GUID},
    {"SQL_C_NUMERIC", SQL_C_NUMERIC},
    {"SQL_C_DEFAULT", SQL_C_DEFAULT},
    {"SQL_VARCHAR", SQL_VARCHAR},
    {"SQL_WVARCHAR", SQL_WVARCHAR},
    {"SQL_INTEGER", SQL_INTEGER},
    {"SQL_SMALLINT", SQL_SMALLINT},
    {"SQL_TINYINT", SQL_TINYINT},
    {"SQL_BIGINT", SQL_BIGINT},
    {"SQL_BIT", SQL_BIT},
    {"SQL_DOUBLE", SQL_DOUBLE},
    {"SQL_NUMERIC", SQL_NUMERIC},
    {"SQL_VARBINARY", SQL_VARBINARY},
    {"SQL_GUID", SQL_GUID},
    {"SQL_DATE", SQL_DATE},
    {"SQL_TIME", SQL_TIME},
    {"SQL_TIMESTAMP", SQL_TIMESTAMP},
    {"SQL_TYPE_DATE", SQL_TYPE_DATE},
    {"SQL_TYPE_TIME", SQL_TYPE_TIME},
    {"SQL_TYPE_TIMESTAMP", SQL_TYPE_TIMESTAMP},
};

// A code without a name in the map can be written as a number, such as 500; a misspelt name makes
// std::stoi throw, which fails the test.
int nCode(const std::string& s) {
    auto it = gmapCodes.find(s);
    return it != gmapCodes.end() ? it->second : std::stoi(s);
}

// "0A1F" gives the two bytes 0x0A and 0x1F, and "-" gives none; an odd last digit is dropped.
std::string Octets(const std::string& sHexa) {
    std::string s;
    if (sHexa == "-") return s;
    for (size_t i = 0; i + 1 < sHexa.size(); i += 2) s.push_back(static_cast<char>(std::stoi(sHexa.substr(i, 2), nullptr, 16)));
    return s;
}

// The digits are lower case, so the hex that the data file expects from Decrit must be too.
// Expected bytes of a2o lines pass through Octets and Hexa first, so their case is free.
std::string Hexa(const void* p, size_t n) {
    static const char kx[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<const unsigned char*>(p)[i];
        s += kx[c >> 4];
        s += kx[c & 15];
    }
    return s;
}

// UTF-8 of the data file to wide text, and back.
std::wstring Large(const std::string& s) {
    std::wstring w;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            w += static_cast<wchar_t>(c);
            ++i;
        } else {
            // Every lead byte from 0x80 up is taken as the start of a two-byte sequence, so the
            // data file must stay at or below U+07FF. C3 A9 gives 3 << 6 | 0x29 = 0xE9.
            w += static_cast<wchar_t>((c & 0x1F) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
            i += 2;
        }
    }
    return w;
}
std::string Utf8(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// The source is "type:content", cut at the first colon, so a time may hold colons of its own. NULL
// has no colon and is tested first. A type that no branch knows yields an untouched CAny.
CAny Valeur(const std::string& sSource) {
    CAny v;
    if (sSource == "NULL") return AnyNull(AnyI4(0));
    const size_t n = sSource.find(':');
    const std::string sType = sSource.substr(0, n);
    std::string s = sSource.substr(n + 1);
    // Champs splits at blanks and this field is not quoted, so a blank inside the content is
    // written as a tilde.
    for (char& c : s)
        if (c == '~') c = ' ';
    if (sType == "I4") return AnyI4(std::stoi(s));
    if (sType == "R8") return AnyR8(std::stod(s));
    if (sType == "A") return AnyA(s.c_str());
    if (sType == "W") return AnyW(Large(s).c_str());
    if (sType == "D") return AnyW(Large(s).c_str(), ANYTYPE_KLDATEW);
    if (sType == "T") return AnyW(Large(s).c_str(), ANYTYPE_KLTIMEW);
    if (sType == "DT") {
        CDateTimeBase dt;
        // All 17 digits are required, down to the milliseconds: 20240315143005250 is 2024-03-15
        // 14:30:05.250. With fewer, substr or stoi throws.
        dt.Set(std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)), std::stoi(s.substr(6, 2)),
               std::stoi(s.substr(8, 2)), std::stoi(s.substr(10, 2)), std::stoi(s.substr(12, 2)),
               std::stoi(s.substr(14, 3)));
        v.__SetType(ANYTYPE_KLDATETIME);
        std::memcpy(v.pbyGetValeur(), &dt, 8);
        return v;
    }
    const std::string sOctets = Octets(s);
    if (sType == "U") {
        v.__SetType(ANYTYPE_KLUUID_128);
        // Sixteen bytes are read whatever the length of the field, so the data must give 32 hex
        // digits.
        v.SetValue(sOctets.data(), 16);
    } else if (sType == "B") {
        v.__SetType(ANYTYPE_KLBIN);
        v.SetValue(sOctets.data(), static_cast<TAILLEANY>(sOctets.size()));
    } else if (sType == "BUF") {
        // A buffer value borrows its bytes: they must outlive the value.
        static std::vector<std::string> s_aGardes;
        s_aGardes.push_back(sOctets);
        v.__SetType(ANYTYPE_KLBUFFER);
        v.SetValue(s_aGardes.back().data(), static_cast<TAILLEANY>(sOctets.size()));
    }
    return v;
}

// The type code comes first, so a value of the right content but the wrong engine type still fails
// the comparison. A NULL shows no type code.
std::string Decrit(const CAny& v) {
    if (v.bIsNull()) return "NULL";
    const uint8_t t = v.nGetTypeCode();
    std::string s = std::to_string(t) + ":";
    if (t == ANYTYPE_KLDATETIME) {
        CDateTimeBase dt;
        std::memcpy(&dt, v.pbyGetValeur(), 8);
        char sz[40];
        // m_dwHeure counts milliseconds since midnight: 52205250 gives 14 hours, 870 % 60 = 30
        // minutes, 52205 % 60 = 5 seconds and 250 milliseconds.
        std::snprintf(sz, sizeof sz, "%04d-%02d-%02d %02u:%02u:%02u.%03u", dt.nGetAnnee(), dt.nGetMois(),
                      dt.nGetJour(), dt.m_dwHeure / 3600000, dt.m_dwHeure / 60000 % 60, dt.m_dwHeure / 1000 % 60,
                      dt.m_dwHeure % 1000);
        return s + sz;
    }
    if (t == ANYTYPE_KLUUID_128) return s + Hexa(v.pbyGetValeur(), 16);
    if (t == ANYTYPE_KLBIN) {
        TAILLEANY n = 0;
        v.nGetUtilDataSize(&n);
        std::string b(static_cast<size_t>(n), '\0');
        v.nFillUtilDataBuffer(b.data());
        return s + Hexa(b.data(), b.size());
    }
    if (t == ANYTYPE_KLR8) {
        double d;
        std::memcpy(&d, v.pbyGetValeur(), 8);
        std::ostringstream o;
        // The stream keeps its default six significant digits, so 3.14159265 is expected as
        // 3.14159 in the data file.
        o << d;
        return s + o.str();
    }
    int64_t n = 0;
    // An answer of 0 is taken as success. Unsigned is tried after signed, for values above the
    // signed 64-bit range, and text comes last.
    if (v.nGetINT_64(&n) == 0) return s + std::to_string(n);
    uint64_t u = 0;
    if (v.nGetBitField_64(u) == 0) return s + std::to_string(u);
    return s + Utf8(sTexte(v));
}

// The data of an o2a line: hex, "8-bit" or L"wide", kept aligned.
std::vector<uint64_t> Donnees(const std::string& s) {
    std::string b;
    if (s.rfind("L\"", 0) == 0) {
        const std::wstring w = Large(s.substr(2, s.size() - 3));
        // The terminator is copied along, since a line with length NTS has the conversion look for
        // it.
        b.assign(reinterpret_cast<const char*>(w.c_str()), (w.size() + 1) * sizeof(wchar_t));
    } else if (s[0] == '"') {
        b = s.substr(1, s.size() - 2);
        b.push_back('\0');
    } else {
        b = Octets(s);
    }
    // Words of eight bytes align the data for any fixed type, and the two extra ones leave at
    // least nine zero bytes behind it: 7 bytes take 0 + 2 words, 16 bytes.
    std::vector<uint64_t> a(b.size() / 8 + 2, 0);
    std::memcpy(a.data(), b.data(), b.size());
    return a;
}

// Splits a line at blanks, a quoted field ("..." or L"...") being one field.
std::vector<std::string> Champs(const std::string& sLigne) {
    std::vector<std::string> a;
    size_t i = 0;
    while (i < sLigne.size()) {
        while (i < sLigne.size() && sLigne[i] == ' ') ++i;
        if (i >= sLigne.size()) break;
        size_t j = i;
        if (sLigne[j] == 'L' && j + 1 < sLigne.size() && sLigne[j + 1] == '"') ++j;
        if (sLigne[j] == '"') {
            // There is no escape, so a quoted text cannot hold a quote, and its closing quote must
            // be on the same line. The quotes and the L stay in the field because Donnees chooses
            // the format by them.
            j = sLigne.find('"', j + 1) + 1;
        } else {
            while (j < sLigne.size() && sLigne[j] != ' ') ++j;
        }
        a.push_back(sLigne.substr(i, j - i));
        i = j;
    }
    return a;
}

class ConversionODBC : public AnyVMTest {};

TEST_F(ConversionODBC, CasDuFichier) {
    std::ifstream f(KV_CONVERSIONS_CAS);
    ASSERT_TRUE(f) << KV_CONVERSIONS_CAS;
    std::string sLigne;
    int nLigne = 0, nCas = 0;
    // Kept outside the loop with nOffset for lines whose source is "=": if one call leaves the
    // offset at 3, the next line asks for the same value from byte 3.
    CAny clPrecedente;
    uint32_t nOffset = 0;
    while (std::getline(f, sLigne)) {
        ++nLigne;
        if (sLigne.empty() || sLigne[0] == '#') continue;
        const std::vector<std::string> a = Champs(sLigne);
        SCOPED_TRACE("line " + std::to_string(nLigne) + ": " + sLigne);
        ++nCas;
        // A state the conversion leaves alone stays "-", which is what the data file then expects.
        char szEtat[6] = "-";
        if (a[0] == "a2o") {
            ASSERT_EQ(a.size(), 8u);
            if (a[1] != "=") {
                clPrecedente = Valeur(a[1]);
                nOffset = 0;
            }
            const SQLLEN nLongueur = std::stol(a[3]);
            unsigned char aby[64];
            // The filler shows any byte written beyond the expected ones. Lengths and expected
            // bytes in the data file must stay within these 64 bytes.
            std::memset(aby, 0xCC, sizeof aby);
            // No case should expect -999 as a real length: it marks an indicator left unwritten,
            // given as "-" in the file.
            SQLLEN nIndicateur = -999;
            const SQLRETURN nRet = ConvertAny2ODBC(clPrecedente, aby, nLongueur, static_cast<SQLSMALLINT>(nCode(a[2])),
                                                   &nOffset, &nIndicateur, szEtat);
            EXPECT_EQ(nRet, std::stoi(a[4]));
            EXPECT_STREQ(szEtat, a[5].c_str());
            const std::string sAttendu = Octets(a[6]);
            EXPECT_EQ(Hexa(aby, sAttendu.size()), Hexa(sAttendu.data(), sAttendu.size()));
            for (size_t i = sAttendu.size(); i < sizeof aby; ++i) ASSERT_EQ(aby[i], 0xCC) << "byte " << i << " written";
            const SQLLEN nIndAttendu = a[7] == "NULL" ? SQL_NULL_DATA : a[7] == "-" ? -999 : std::stol(a[7]);
            EXPECT_EQ(nIndicateur, nIndAttendu);
        } else {
            ASSERT_EQ(a[0], "o2a");
            ASSERT_GE(a.size(), 8u);
            std::string sValeur = a[7];  // the rest of the line (a date-time holds a blank)
            for (size_t i = 8; i < a.size(); ++i) sValeur += " " + a[i];
            const SQLLEN nLongueur = a[3] == "NTS" ? SQL_NTS : a[3] == "NULL_DATA" ? SQL_NULL_DATA : std::stol(a[3]);
            const std::vector<uint64_t> aDonnees = Donnees(a[4]);
            CAny v;
            // The line gives the buffer type before the SQL type, the reverse of the argument
            // order.
            const SQLRETURN nRet = ConvertODBC2Any(aDonnees.data(), nLongueur, static_cast<SQLSMALLINT>(nCode(a[2])),
                                                   static_cast<SQLSMALLINT>(nCode(a[1])), &v, szEtat);
            EXPECT_EQ(nRet, std::stoi(a[5]));
            EXPECT_STREQ(szEtat, a[6].c_str());
            if (sValeur != "-") EXPECT_EQ(Decrit(v), sValeur);
        }
    }
    // Guards against a data file that opens but has lost its cases, which would otherwise pass
    // without testing anything.
    EXPECT_GT(nCas, 80);
}

// The default buffer type of each SQL type: its own date and time types,
// the numbers they name, character text for everything else.
TEST_F(ConversionODBC, TypeParDefaut) {
    const struct {
        int nSQL, nC;
    } aCas[] = {{SQL_GUID, SQL_C_GUID},         {SQL_BIT, SQL_C_BIT},
                {SQL_TINYINT, SQL_C_TINYINT},   {SQL_LONGVARBINARY, SQL_C_BINARY},
                {SQL_VARBINARY, SQL_C_BINARY},  {SQL_BINARY, SQL_C_BINARY},
                {SQL_INTEGER, SQL_C_LONG},      {SQL_SMALLINT, SQL_C_SHORT},
                {SQL_FLOAT, SQL_C_DOUBLE},      {SQL_DOUBLE, SQL_C_DOUBLE},
                {SQL_REAL, SQL_C_FLOAT},        {SQL_DATE, SQL_C_DATE},
                {SQL_TYPE_TIMESTAMP, SQL_C_TYPE_TIMESTAMP}, {SQL_TIME, SQL_C_TIME},
                {SQL_BIGINT, SQL_C_CHAR},       {SQL_NUMERIC, SQL_C_CHAR},
                {SQL_DECIMAL, SQL_C_CHAR},      {SQL_WVARCHAR, SQL_C_CHAR},
                {SQL_VARCHAR, SQL_C_CHAR},      {500, SQL_C_CHAR},
                {-100, SQL_C_CHAR}};
    for (const auto& c : aCas) EXPECT_EQ(nTradSqlC(static_cast<SQLSMALLINT>(c.nSQL)), c.nC) << c.nSQL;
    // Column-wise elements: the larger of the length and the type's size.
    EXPECT_EQ(nGetTailleType(SQL_C_LONG, 0), 4);
    // The structure holds six 2-byte fields and a 4-byte fraction, 12 + 4 = 16, which outweighs
    // the length of 2.
    EXPECT_EQ(nGetTailleType(SQL_C_TYPE_TIMESTAMP, 2), 16);
    EXPECT_EQ(nGetTailleType(SQL_C_CHAR, 21), 21);
    EXPECT_EQ(nGetTailleType(SQL_C_WCHAR, 0), 0);
}

// Absent offset, indicator and state: the conversion still works, and a
// NULL value without an indicator is refused.
TEST_F(ConversionODBC, SortiesAbsentes) {
    int32_t n = 0;
    // A length of 0 does not prevent the write: for a fixed type the size of the type counts.
    EXPECT_EQ(ConvertAny2ODBC(AnyI4(7), &n, 0, SQL_C_LONG, nullptr, nullptr, nullptr), SQL_SUCCESS);
    EXPECT_EQ(n, 7);
    char szEtat[6] = {};
    EXPECT_EQ(ConvertAny2ODBC(AnyNull(AnyI4(7)), &n, 0, SQL_C_LONG, nullptr, nullptr, szEtat), SQL_ERROR);
    EXPECT_STREQ(szEtat, "22002");
    CAny v;
    // The state still holds 22002 from the call above, so HY009 proves that this call wrote its
    // own.
    EXPECT_EQ(ConvertODBC2Any(nullptr, 4, SQL_INTEGER, SQL_C_LONG, &v, szEtat), SQL_ERROR);
    EXPECT_STREQ(szEtat, "HY009");
}

}  // namespace
