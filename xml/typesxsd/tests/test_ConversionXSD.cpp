// Value conversions of schema simple types: texts read into language values
// and values written as texts, for every built-in type, with their errors;
// python3-xmlschema as the peer that says which lexical forms are valid,
// both for the texts we read and for the texts we write.
#include <libxml/xmlschemastypes.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestDecimal.h"
#include "base/values/Any.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/typesxsd/ConversionXSD.h"

namespace {

// Links the name used in the test tables to libxml2's value type code, held as an int and cast
// back to the enumeration in pType.
struct STTypeXSDNom {
    const char* pszNom;
    int eType;
};
// The built-in types by their schema name.
const STTypeXSDNom gtabTypesConversion[] = {
    {"string", XML_SCHEMAS_STRING}, {"normalizedString", XML_SCHEMAS_NORMSTRING}, {"decimal", XML_SCHEMAS_DECIMAL},
    {"time", XML_SCHEMAS_TIME}, {"gDay", XML_SCHEMAS_GDAY}, {"gMonth", XML_SCHEMAS_GMONTH},
    {"gMonthDay", XML_SCHEMAS_GMONTHDAY}, {"gYear", XML_SCHEMAS_GYEAR}, {"gYearMonth", XML_SCHEMAS_GYEARMONTH},
    {"date", XML_SCHEMAS_DATE}, {"dateTime", XML_SCHEMAS_DATETIME}, {"duration", XML_SCHEMAS_DURATION},
    {"float", XML_SCHEMAS_FLOAT}, {"double", XML_SCHEMAS_DOUBLE}, {"boolean", XML_SCHEMAS_BOOLEAN},
    {"token", XML_SCHEMAS_TOKEN}, {"language", XML_SCHEMAS_LANGUAGE}, {"NMTOKEN", XML_SCHEMAS_NMTOKEN},
    {"NMTOKENS", XML_SCHEMAS_NMTOKENS}, {"Name", XML_SCHEMAS_NAME}, {"NCName", XML_SCHEMAS_NCNAME},
    {"ID", XML_SCHEMAS_ID}, {"IDREF", XML_SCHEMAS_IDREF}, {"anyURI", XML_SCHEMAS_ANYURI},
    {"integer", XML_SCHEMAS_INTEGER}, {"nonPositiveInteger", XML_SCHEMAS_NPINTEGER},
    {"negativeInteger", XML_SCHEMAS_NINTEGER}, {"nonNegativeInteger", XML_SCHEMAS_NNINTEGER},
    {"positiveInteger", XML_SCHEMAS_PINTEGER}, {"int", XML_SCHEMAS_INT}, {"unsignedInt", XML_SCHEMAS_UINT},
    {"long", XML_SCHEMAS_LONG}, {"unsignedLong", XML_SCHEMAS_ULONG}, {"short", XML_SCHEMAS_SHORT},
    {"unsignedShort", XML_SCHEMAS_USHORT}, {"byte", XML_SCHEMAS_BYTE}, {"unsignedByte", XML_SCHEMAS_UBYTE},
    {"hexBinary", XML_SCHEMAS_HEXBINARY}, {"base64Binary", XML_SCHEMAS_BASE64BINARY},
};

// The types belong to libxml2, which builds its table of built-in types on first use and shares
// it; callers must not free what they get.
xmlSchemaTypePtr pType(int e) { return xmlSchemaGetBuiltInType(static_cast<xmlSchemaValType>(e)); }
// Exact, case-sensitive search. A name used in a test table needs an entry in gtabTypesConversion.
xmlSchemaTypePtr pType(const std::string& sNom) {
    for (const auto& t : gtabTypesConversion)
        if (sNom == t.pszNom) return pType(t.eType);
    // An unlisted name gives null, which would then reach the conversion under test in place of a
    // type.
    return nullptr;
}

// Gives UTF-8 bytes for comparison with narrow literals. A null string, before or after the
// conversion, becomes an empty one, so null and empty look the same in the results.
std::string sUTF8(const CXYString<wchar_t>& s) {
    if (!s.pszGet()) return std::string();
    const CXYString<char> u = CWString_To_UTF8(s);
    return u.pszGet() ? std::string(u.pszGet(), static_cast<size_t>(u.nGetLength())) : std::string();
}

// "<type code>:<content>": binaries in hexadecimal, date-times and
// durations by their fields, booleans and reals spelled out, the rest
// through the language's text form.
std::string sValeurXSD(const CAny& v) {
    // The type code comes first so that equal contents of different types stay distinct: 7 read as
    // an int gives "8:7", while a string holding the same digit would give "16:7".
    std::string s = std::to_string(v.nGetTypeCode()) + ":";
    switch (v.nGetTypeCode()) {
        case ANYTYPE_KLBIN: {
            // Both start at zero, so a binary without data prints as the bare prefix. The digits
            // come out in lower case, as in "28:0aff", whereas the conversion itself writes
            // hexBinary in upper case.
            TAILLEANY n = 0;
            const void* p = nullptr;
            v.nGetDataSize(&n);
            v.nGetDataAdr(&p);
            return s + sHex(p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string());
        }
        case ANYTYPE_KLDATETIME: {
            // The raw bytes are copied into a real object before its fields are read. The time
            // part is printed as stored, in milliseconds since midnight: 10:00:00 gives 10 x 3600
            // x 1000 = 36000000.
            CDateTimeBase dt;
            std::memcpy(&dt, v.pbyGetValeur(), sizeof dt);
            return s + std::to_string(dt.nGetAnnee()) + "-" + std::to_string(dt.nGetMois()) + "-" +
                   std::to_string(dt.nGetJour()) + " " + std::to_string(dt.m_dwHeure);
        }
        case ANYTYPE_KLDUREE: {
            CDureeBase d;
            // A duration is one signed count of milliseconds, so "-P1D" prints as -86400000.
            std::memcpy(&d, v.pbyGetValeur(), sizeof d);
            return s + std::to_string(d.m_llDuree);
        }
        // Integers from their bytes.
        case ANYTYPE_KLI1: case ANYTYPE_KLI2: case ANYTYPE_KLI4: case ANYTYPE_KLI8: {
            int64_t n = 0;
            const int nTaille = v.nGetTypeCode() == ANYTYPE_KLI1 ? 1 : v.nGetTypeCode() == ANYTYPE_KLI2 ? 2
                              : v.nGetTypeCode() == ANYTYPE_KLI4 ? 4 : 8;
            // Each width goes through the signed type of the same size, which extends the sign:
            // the single byte 0x80 becomes -128. Copied straight into the 64-bit n, it would read
            // as 128.
            if (nTaille == 1) n = static_cast<int8_t>(v.pbyGetValeur()[0]);
            if (nTaille == 2) { int16_t x; std::memcpy(&x, v.pbyGetValeur(), 2); n = x; }
            if (nTaille == 4) { int32_t x; std::memcpy(&x, v.pbyGetValeur(), 4); n = x; }
            if (nTaille == 8) std::memcpy(&n, v.pbyGetValeur(), 8);
            return s + std::to_string(n);
        }
        case ANYTYPE_KLUI1: case ANYTYPE_KLUI2: case ANYTYPE_KLUI4: case ANYTYPE_KLUI8: {
            // Must start at zero, since only the low 1, 2, 4 or 8 bytes are overwritten. The byte
            // 0xFF of an unsignedByte then reads as 255. This relies on the little-endian order of
            // the platform.
            uint64_t u = 0;
            const size_t nTaille = v.nGetTypeCode() == ANYTYPE_KLUI1 ? 1 : v.nGetTypeCode() == ANYTYPE_KLUI2 ? 2
                                 : v.nGetTypeCode() == ANYTYPE_KLUI4 ? 4 : 8;
            std::memcpy(&u, v.pbyGetValeur(), nTaille);
            return s + std::to_string(u);
        }
        case ANYTYPE_KLR8: {
            double d;
            std::memcpy(&d, v.pbyGetValeur(), sizeof d);
            char sz[64];
            // 17 significant digits tell any two doubles apart, and %g drops trailing zeros, so
            // 1000 prints as "1000". Infinities print as "inf" and "-inf".
            std::snprintf(sz, sizeof sz, "%.17g", d);
            return s + sz;
        }
        case ANYTYPE_KLR4: {
            float f;
            std::memcpy(&f, v.pbyGetValeur(), sizeof f);
            char sz[64];
            // Nine significant digits are enough to tell any two floats apart; more would show
            // digits that come from the widening to double.
            std::snprintf(sz, sizeof sz, "%.9g", static_cast<double>(f));
            return s + sz;
        }
        default: {
            // Strings, booleans, dates, times and decimals end here, which is why a true boolean
            // shows as "1:1" and a date as its eight digits.
            CXYString<wchar_t> w;
            CAny c(v);
            // A result code of 100 or more is taken as a failed cast. The marker matches no
            // expected text in the tables, so such a failure shows up in the comparison.
            if (c.__nFillString(w, nullptr) >= 100) return s + "<?>";
            return s + sUTF8(w);
        }
    }
}

class ConversionXSD : public AnyVMTest {
protected:
    void SetUp() override {
        AnyVMTest::SetUp();
        // The type factory that FixtureTypesXSD installs is not needed here: these tests hand
        // libxml2's own type pointers straight to the conversion.
        CReglagesLibXML::s_bApplique();
        m_piFactory = gpiVMFactory;
        gpiVMFactory = &m_clFactory;
    }
    void TearDown() override {
        // Put back before m_clFactory is destroyed with the fixture, so that the global never
        // outlives what it points to.
        gpiVMFactory = m_piFactory;
        AnyVMTest::TearDown();
    }

    // Reads a text: "<value>" on success, "E<code> <value>" on failure.
    static std::string sLit(xmlSchemaTypePtr p, const char* pszTexte) {
        CAny v;
        CXErrorModule e;
        const bool b = CConversionXSD::s_bXMLVersCAny(p, nullptr, reinterpret_cast<const unsigned char*>(pszTexte), &v, &e);
        // The value is printed on failure too, because the conversion promises something there:
        // the text is left in v as a string. Reading "abc" as an int gives "E40070 16:abc", where
        // 16 is the string type.
        return b ? sValeurXSD(v) : "E" + std::to_string(e.nGetUserErrorCode()) + " " + sValeurXSD(v);
    }
    // Writes a value: its text, or "E<code>" (the text must then be null).
    static std::string sEcrit(xmlSchemaTypePtr p, const CAny& v) {
        // Starts non-null so that a failing write has to reset the pointer itself; with a null
        // start, a write that left it untouched would go unnoticed. The free below depends on this
        // as well, since it accepts only null or an allocated block.
        char* psz = reinterpret_cast<char*>(1);
        CXErrorModule e;
        const bool b = CConversionXSD::s_bCAnyVersXML(p, nullptr, nullptr, &v, &psz, &e);
        std::string s = b ? std::string(psz) : "E" + std::to_string(e.nGetUserErrorCode()) + (psz ? " text!" : "");
        // The text comes from the C allocator and belongs to the caller, hence free and not
        // delete. It is released after s has taken its copy.
        std::free(psz);
        return s;
    }
    static CAny Chaine(const wchar_t* psz) {
        CAny v;
        v.__SetType(ANYTYPE_KLDSTRW);
        v.SetValueFromUNICODE(psz);
        return v;
    }

    CTestFactory m_clFactory;

private:
    IVMFactory* m_piFactory = nullptr;
};

// Each row goes through sLit, so one string comparison checks the success, the error code, the
// resulting type and the content together.
TEST_F(ConversionXSD, ReadsEachBuiltInTypeIntoItsLanguageType) {
    struct STCas {
        const char* pszType;
        const char* pszTexte;
        const char* pszAttendu;
    };
    // Fractions are rounded to the millisecond: PT0.0005S gives 1 and PT1.9996S gives 2000. A
    // dateTime stops at the end of its day instead: 23:59:59.9996 gives 86399999, not midnight of
    // the next day. White space follows the type: a token is trimmed and its inner runs reduced to
    // one blank, a normalizedString has each tab or line feed replaced by a blank, and a string is
    // left as it is.
    const STCas tab[] = {
        {"int", "007", "8:7"},
        {"int", " -12 ", "8:-12"},
        {"double", "1e3", "12:1000"},
        {"double", "-INF", "12:-inf"},
        {"float", "0.5", "11:0.5"},
        {"int", "abc", "E40070 16:abc"},
        {"int", "2147483648", "E40070 16:2147483648"},
        {"integer", "99999999999", "E40070 16:99999999999"},  // too large for the 4-byte integer
        {"unsignedByte", "255", "2:255"},
        {"unsignedByte", "256", "E40070 16:256"},
        {"byte", "-128", "6:-128"},
        {"unsignedLong", "18446744073709551615", "5:18446744073709551615"},
        {"long", "-9223372036854775808", "9:-9223372036854775808"},
        {"short", "+32767", "7:32767"},
        {"boolean", "1", "1:1"},
        {"boolean", "false", "1:0"},
        {"boolean", "yes", "E40070 16:yes"},
        {"duration", "P1Y2M3DT4H5M6.5S", "27:36561906500"},  // ((12 + 2) x 30 + 3) days, 4 h 5 min 6.5 s
        {"duration", "-P1D", "27:-86400000"},
        {"duration", "PT0.0005S", "27:1"},
        {"duration", "PT1.9996S", "27:2000"},
        {"duration", "P99999999999999999Y", "E40070 16:P99999999999999999Y"},
        {"dateTime", "2024-01-31T10:00:00+02:00", "26:2024-1-31 36000000"},  // the offset is not applied
        {"dateTime", "2024-02-29T23:59:59.9996Z", "26:2024-2-29 86399999"},
        {"date", "2024-01-31", "24:20240131"},
        {"date", "2024-02-30", "E40070 16:2024-02-30"},
        {"time", "10:11:12.3456", "25:101112346"},
        {"gYear", "2024", "8:2024"},
        {"gYearMonth", "2024-01", "16:2024-01"},
        {"gMonthDay", "--01-31", "E40069 16:--01-31"},  // valid, but no language type
        {"NMTOKENS", "a b", "E40069 16:a b"},
        {"token", "  a   b ", "16:a b"},
        {"normalizedString", "a\tb\n", "16:a b "},
        {"string", "  kept  ", "16:  kept  "},
        {"ID", "not an id", "16:not an id"},  // strings and IDs are never checked
        {"hexBinary", "0aFF", "28:0aff"},
        {"hexBinary", "0aF", "E40070 16:0aF"},
        {"base64Binary", "AQID\nBA==", "28:01020304"},
        {"base64Binary", "AQI", "E40070 16:AQI"},
        {"anyURI", "http://a/b", "16:http://a/b"},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the type and text added to the
    // message tell which row failed.
    for (const STCas& c : tab) EXPECT_EQ(sLit(pType(c.pszType), c.pszTexte), c.pszAttendu) << c.pszType << " " << c.pszTexte;
    // Decimals come out as decimal values of the same number.
    CAny v;
    // Also shows that the error object may be null. The test stops here on failure, since the
    // checks below need a value; the sign stays while the outer zeros of "-001.50" go.
    ASSERT_TRUE(CConversionXSD::s_bXMLVersCAny(pType("decimal"), nullptr, reinterpret_cast<const unsigned char*>("-001.50"), &v, nullptr));
    EXPECT_EQ(v.nGetTypeCode(), ANYTYPE_KLDECIMAL);
    EXPECT_EQ(sValeurXSD(v), "13:-1.5");
}

TEST_F(ConversionXSD, WritesValuesAsCheckedTexts) {
    CAny dDuree;
    CDureeBase d;
    // 86400000 + 3600000 + 60000 + 1500 milliseconds: one day, one hour, one minute and 1.5
    // seconds, with a different figure in each field so that a swap would show.
    d.m_llDuree = 90061500;
    dDuree.__SetType(ANYTYPE_KLDUREE);
    dDuree.SetValue(&d);
    // The copy brings the duration type along, so only the content has to be replaced below. It
    // must therefore come after the __SetType call.
    CAny dNeg(dDuree);
    // Writing uses the same 30-day months and 12-month years as reading: 400 days are 360 + 30 +
    // 10, hence 1Y1M10D, and the extra millisecond gives 0.001S. The LL suffix is needed because
    // the product, 34560000000, does not fit in 32 bits.
    d.m_llDuree = -(400LL * 86400000 + 1);
    dNeg.SetValue(&d);
    CAny dt;
    CDateTimeBase st;
    st.InitDate();
    st.Set(2024, 1, 31, 10, 0, 0, 0);
    dt.__SetType(ANYTYPE_KLDATETIME);
    dt.SetValue(&st);
    CAny bin;
    const unsigned char aby[] = {0x0a, 0xff, 0x10};
    bin.__SetType(ANYTYPE_KLBIN);
    // A binary has no size implied by its type, so the length is passed; the fixed-size values
    // around it are set from a pointer alone. These three bytes are 0AFF10 in hexadecimal and Cv8Q
    // in base64.
    bin.SetValue(aby, 3);
    CAny b;
    // The boolean is set from a four-byte integer, so the variable must be an int32_t and not a
    // C++ bool.
    const int32_t nVrai = 1;
    b.__SetType(ANYTYPE_KLBOOL);
    b.SetValue(&nVrai);
    CAny n;
    const int32_t n42 = 42;
    n.__SetType(ANYTYPE_KLI4);
    n.SetValue(&n42);
    CAny date;
    date.__SetType(ANYTYPE_KLDATEW);
    // The language's date is the text YYYYMMDD.
    date.SetValueFromUNICODE(L"20240131");
    CAny heure;
    heure.__SetType(ANYTYPE_KLTIMEW);
    // The language's time is the text HHMMSS followed by three digits of milliseconds, so this is
    // 10:11:12.345.
    heure.SetValueFromUNICODE(L"101112345");

    struct STCas {
        const char* pszType;
        // Points to the values declared above, which must stay alive and unchanged until the loop
        // has run.
        const CAny* pValeur;
        std::string sAttendu;
    };
    // The same day in three spellings: the language's eight digits and the schema form are both
    // written as 2024-01-31, while the day-first form is refused.
    const CAny sDate = Chaine(L"20240131"), sDateXML = Chaine(L"2024-01-31"), sDateFR = Chaine(L"31/01/2024");
    const CAny sTexte = Chaine(L"élan"), sHeure = Chaine(L"101112"), sHexa = Chaine(L"AB");
    // Two errors are told apart. With 40071 the value gives no text for that type, as with a
    // binary for an int. With 40070 there is a text but the type refuses it, as with "élan" for a
    // boolean. A value may also lose or gain precision: gYearMonth drops the day of a date, and a
    // time given as six digits is written with ".000".
    const STCas tab[] = {
        {"duration", &dDuree, "P0Y0M1DT1H1M1.5S"},
        {"duration", &dNeg, "-P1Y1M10DT0H0M0.001S"},
        {"duration", &n, "P0Y0M0DT0H0M0.042S"},  // an integer goes through the language's duration
        {"date", &sDate, "2024-01-31"},
        {"date", &sDateXML, "2024-01-31"},
        {"date", &sDateFR, "E40070"},
        {"date", &date, "2024-01-31"},
        {"gYearMonth", &date, "2024-01"},
        {"time", &heure, "10:11:12.345"},
        {"time", &sHeure, "10:11:12.000"},
        {"dateTime", &dt, "2024-01-31T10:00:00.000"},
        {"int", &bin, "E40071"},
        {"hexBinary", &bin, "0AFF10"},
        {"base64Binary", &bin, "Cv8Q"},
        {"hexBinary", &sHexa, "E40071"},  // the language's cast gives no binary from a string
        {"boolean", &b, "true"},
        {"int", &n, "42"},
        {"string", &sTexte, "\xC3\xA9lan"},
        {"token", &sTexte, "\xC3\xA9lan"},
        {"boolean", &sTexte, "E40070"},
    };
    for (const STCas& c : tab) EXPECT_EQ(sEcrit(pType(c.pszType), *c.pValeur), c.sAttendu) << c.pszType << " " << c.sAttendu;
    // A binary written for a string gives its bytes as 8-bit text.
    CAny binTexte;
    // The length 4 leaves out the terminator of the literal. Byte E9 is read as the character
    // U+00E9, which takes the two bytes C3 A9 in UTF-8.
    binTexte.__SetType(ANYTYPE_KLBIN);
    binTexte.SetValue("caf\xE9", 4);
    EXPECT_EQ(sEcrit(pType("string"), binTexte), "caf\xC3\xA9");
    // Base64 is cut into lines of 72 characters.
    std::vector<unsigned char> grand(100, 0x41);
    CAny binGrand;
    binGrand.__SetType(ANYTYPE_KLBIN);
    binGrand.SetValue(grand.data(), 100);
    const std::string s64 = sEcrit(pType("base64Binary"), binGrand);
    // 100 bytes make 34 groups of three, the last one padded, so 34 x 4 = 136 characters plus one
    // line break of two. No break follows the last line of 64. The test must stop on a wrong size,
    // because substr throws when the position is past the end.
    ASSERT_EQ(s64.size(), 136u + 2);
    EXPECT_EQ(s64.substr(72, 2), "\r\n");
    // No value and a value of no writable kind: 40071.
    char* psz = nullptr;
    CXErrorModule e;
    // A null value pointer is reported as an error like any other and gives no text.
    EXPECT_FALSE(CConversionXSD::s_bCAnyVersXML(pType("int"), nullptr, nullptr, nullptr, &psz, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), kXSD_ERR_VALEUR_NON_ECRITE);
    EXPECT_EQ(psz, nullptr);
}

// The second number is the language type a value of that schema type is read into, with 0 for
// none. The zeros go with the reading test, where NMTOKENS ends in 40069. Close relatives can
// differ: gYear is an integer while gYearMonth is a string.
TEST_F(ConversionXSD, LanguageTypesOfBuiltInTypes) {
    const std::pair<const char*, int> tab[] = {
        {"gYearMonth", ANYTYPE_KLDSTRW}, {"anyURI", ANYTYPE_KLDSTRW}, {"decimal", ANYTYPE_KLDECIMAL},
        {"time", ANYTYPE_KLTIMEW},       {"date", ANYTYPE_KLDATEW},   {"dateTime", ANYTYPE_KLDATETIME},
        {"duration", ANYTYPE_KLDUREE},   {"float", ANYTYPE_KLR4},     {"double", ANYTYPE_KLR8},
        {"gYear", ANYTYPE_KLI4},         {"positiveInteger", ANYTYPE_KLI4}, {"unsignedInt", ANYTYPE_KLUI4},
        {"long", ANYTYPE_KLI8},          {"unsignedLong", ANYTYPE_KLUI8}, {"short", ANYTYPE_KLI2},
        {"unsignedShort", ANYTYPE_KLUI2}, {"byte", ANYTYPE_KLI1},     {"unsignedByte", ANYTYPE_KLUI1},
        {"base64Binary", ANYTYPE_KLBIN}, {"gDay", 0},                 {"NMTOKENS", 0},
    };
    for (const auto& [pszNom, eKL] : tab) {
        // Two steps in a row: the schema type gives its libxml2 value type code, and that code
        // gives the language type. A fault in either one shows here.
        EXPECT_EQ(CConversionXSD::s_eConvertiTypeXMLVersTypeKL(CConversionXSD::s_eGetTypeValeur(pType(pszNom))), eKL)
            << pszNom;
    }
    // Codes without a language type give 0 and not an error.
    EXPECT_EQ(CConversionXSD::s_eConvertiTypeXMLVersTypeKL(XML_SCHEMAS_QNAME), 0);
    EXPECT_EQ(CConversionXSD::s_eConvertiTypeXMLVersTypeKL(47), 0);
    // A null type is accepted and gives 0, the code libxml2 names XML_SCHEMAS_UNKNOWN.
    EXPECT_EQ(CConversionXSD::s_eGetTypeValeur(nullptr), 0);
}

// For each built-in type, a few lexical forms: the peer says which are
// valid, our reading must agree (success or 40069 against 40070), and every
// text we write back from a value read must be valid for the peer too.
TEST_F(ConversionXSD, LexicalFormsAgreeWithPythonXmlschema) {
    struct STForme {
        const char* pszType;
        const char* pszTexte;
    };
    // Valid and invalid forms are mixed on purpose, often next to a limit: 9223372036854775808 is
    // one more than a long can hold, and -32769 one less than a short. A text here may be empty or
    // contain a tab, but not a line feed, because the peer is sent one form per line.
    const STForme tab[] = {
        {"int", "007"}, {"int", "-2147483648"}, {"int", "1.0"}, {"int", ""},
        {"integer", "+5"}, {"nonPositiveInteger", "1"}, {"negativeInteger", "-1"}, {"nonNegativeInteger", "-0"},
        {"positiveInteger", "0"}, {"unsignedInt", "4294967295"}, {"long", "9223372036854775808"},
        {"unsignedLong", "-1"}, {"short", "-32769"}, {"unsignedShort", "65535"}, {"byte", "127"},
        {"unsignedByte", "12"}, {"decimal", "12.50"}, {"decimal", ".5"}, {"decimal", "1e2"},
        {"float", "1E-3"}, {"float", "NaN"}, {"double", "INF"}, {"double", "1,5"},
        {"boolean", "true"}, {"boolean", "TRUE"}, {"duration", "P1Y2M3DT4H5M6.5S"}, {"duration", "P"},
        {"duration", "PT"}, {"duration", "-PT1M"}, {"duration", "P1.5Y"},
        {"dateTime", "2024-01-31T10:00:00"}, {"dateTime", "2024-01-31T10:00:00.123+02:00"},
        {"dateTime", "2024-01-31"}, {"date", "2024-01-31Z"}, {"date", "24-01-31"}, {"time", "23:59:59"},
        {"time", "25:00:00"}, {"gYear", "2024"}, {"gYearMonth", "2024-13"}, {"gYearMonth", "2024-12"},
        {"hexBinary", "0A0b"}, {"hexBinary", "0G"}, {"base64Binary", "QUJD"}, {"base64Binary", "QUJ"},
        {"token", "a b"}, {"language", "fr-FR"}, {"language", "fr_FR"}, {"NMTOKEN", "a:b"}, {"Name", "1a"},
        {"NCName", "a:b"}, {"anyURI", "http://x/y"}, {"gMonthDay", "--02-29"}, {"gDay", "---31"},
        {"gMonth", "--12"}, {"normalizedString", "a\tb"},
    };
    // One batch for a single run of the peer: first a line "type, tab, text" for each row of the
    // table, then the texts we write. The verdicts come back in the same order, and that order is
    // the only link between a form and its verdict.
    std::string sEntree;
    for (const STForme& f : tab) sEntree += std::string(f.pszType) + "\t" + f.pszTexte + "\n";
    // Our written forms, from the values we read.
    std::vector<std::pair<std::string, std::string>> tabEcrits;
    // Our own verdicts, one for each row of tab and at the same index.
    std::vector<std::string> tabLus;
    for (const STForme& f : tab) {
        CAny v;
        CXErrorModule e;
        const bool b = CConversionXSD::s_bXMLVersCAny(pType(f.pszType), nullptr,
                                                      reinterpret_cast<const unsigned char*>(f.pszTexte), &v, &e);
        const unsigned n = e.nGetUserErrorCode();
        // 40069 counts as valid because the text itself was accepted and only a language type is
        // lacking, as for gMonthDay. Any other error becomes "?", which equals neither of the
        // peer's two words and so fails the comparison.
        tabLus.push_back(b || n == kXSD_ERR_TYPE_NON_LU ? "valid" : n == kXSD_ERR_TEXTE_INVALIDE ? "invalid" : "?");
        // Only a value really read can be written back; after 40069 v holds just the original
        // text.
        if (b) {
            char* psz = nullptr;
            if (CConversionXSD::s_bCAnyVersXML(pType(f.pszType), nullptr, nullptr, &v, &psz, nullptr)) {
                // tabEcrits and sEntree must grow together: an entry in one without the other
                // would shift the verdicts that follow. The written text must also fit on one
                // line, which rules out a binary long enough for its base64 to be cut.
                tabEcrits.emplace_back(f.pszType, psz);
                sEntree += std::string(f.pszType) + "\t" + psz + "\n";
            }
            // Outside the inner condition so that it runs for a refused write too, where it gets
            // null and does nothing.
            std::free(psz);
        }
    }
    // The [:-1] drops the empty piece after the final line feed. Splitting at the first tab only
    // keeps a tab that belongs to the text, as in the normalizedString row. The schema is empty
    // because only its built-in types are used.
    const std::string sProgramme =
        "import sys, xmlschema\n"
        "s = xmlschema.XMLSchema('<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>')\n"
        "for l in sys.stdin.read().split('\\n')[:-1]:\n"
        "    t, x = l.split('\\t', 1)\n"
        "    print('valid' if s.maps.types['{http://www.w3.org/2001/XMLSchema}' + t].is_valid(x) else 'invalid')\n";
    std::string sSortie;
    // The run stops when the peer cannot give its answer, and the message then carries the output
    // received.
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie)) << sSortie;
    const std::vector<std::string> mots = Mots(sSortie);
    // Checked before any indexing: with a verdict missing or in excess, the loops below would pair
    // forms with the wrong words or read past the end.
    ASSERT_EQ(mots.size(), std::size(tab) + tabEcrits.size()) << sSortie;
    for (size_t i = 0; i < std::size(tab); ++i) {
        // Agreement is what counts here, not validity: a form that both sides refuse passes.
        EXPECT_EQ(tabLus[i], mots[i]) << tab[i].pszType << " \"" << tab[i].pszTexte << "\"";
    }
    for (size_t i = 0; i < tabEcrits.size(); ++i) {
        // The verdicts on written texts start right after those of the table. The int "007" is
        // read as 7 and written as "7", and as the first row it has its second verdict at index
        // std::size(tab). These must all be "valid", since each comes from a value we accepted.
        EXPECT_EQ(mots[std::size(tab) + i], "valid") << tabEcrits[i].first << " written \"" << tabEcrits[i].second << "\"";
    }
}

}  // namespace
