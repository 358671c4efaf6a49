// The JSON reader against python3's json module (strict, NaN and Infinity
// refused), except the rows marked worked where the reader's own rule
// differs (numbers beyond the double range, lone surrogate escapes, lax
// UTF-8 forms, the nesting limit); and the text helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "sql/json/JSONReader.h"
#include "sql/json/JSONTexte.h"
#include "sql/module/ErreurSQL.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

// The kind of the top-level value ("none" when not JSON).
std::string sGenre(const std::string& s) {
    // The kind is asked for only once bLit has succeeded. In "[1]x" the root array is complete
    // before the error, and the text must still count as "none".
    TypeHandler clHandler(true);
    JSONReader<TypeHandler> clLecteur(clHandler, s.c_str());
    if (!clLecteur.bLit()) return "none";
    switch (clHandler.eGetGenre()) {
        case JSONGENRE_OBJET: return "object";
        case JSONGENRE_TABLEAU: return "array";
        case JSONGENRE_SCALAIRE: return "scalar";
        default: return "none";
    }
}

// Two lowercase digits for a byte, high half first: 0xC3 gives "c3". The loop variable is unsigned
// char because a negative char would shift to a negative index into h.
std::string sHexa(const std::string& s) {
    static const char* h = "0123456789abcdef";
    std::string r;
    for (unsigned char c : s) {
        r += h[c >> 4];
        r += h[c & 15];
    }
    // "-" can't come out of the loop, so the Python program can map it back to the empty text.
    return r.empty() ? "-" : r;
}

}  // namespace

TEST(JSONReader, TextsAgainstPython) {
    struct SCas {
        std::string s;
        const char* pszTravail;  // the worked answer, null: python3's
    };
    // These two sit on either side of the nesting limit: 199 open arrays are read, 200 are
    // refused. Objets builds the same two depths out of objects.
    const std::string s199 = std::string(199, '[') + std::string(199, ']');
    const std::string s200 = std::string(200, '[') + std::string(200, ']');
    // Gives n nested objects. The loops start at 1 because the innermost "{}" counts as one level:
    // Objets(2) is {"a":{}}.
    const auto Objets = [](int n) {
        std::string s;
        for (int i = 1; i < n; ++i) s += "{\"a\":";
        s += "{}";
        for (int i = 1; i < n; ++i) s += "}";
        return s;
    };
    const SCas tab[] = {
        {"{\"a\":1}", nullptr}, {"[1,2,]", nullptr}, {"{\"a\":1,}", nullptr}, {"{'a':1}", nullptr},
        {"01", nullptr}, {"1.", nullptr}, {".5", nullptr}, {"+1", nullptr}, {"True", nullptr}, {"nul", nullptr},
        {"  \"x\"  ", nullptr}, {"\"x\" y", nullptr}, {"", nullptr}, {"  \n\t", nullptr}, {"[]", nullptr},
        {"{}", nullptr}, {"-0", nullptr}, {"-", nullptr}, {"1e5", nullptr}, {"1E+2", nullptr}, {"1e", nullptr},
        {"2.5e-3", nullptr}, {"123456789012345678901234567890", nullptr}, {"1.5e309", nullptr},
        {"1e309", "none"}, {"-1e309", "none"}, {"\"a\tb\"", nullptr}, {"\"\\ud800\"", "none"},
        {"\"\\udc00\"", nullptr}, {"\"\\ud83d\\ude00\"", nullptr}, {"\"\\ud83dx\"", "none"}, {"\"\\x\"", nullptr},
        {"\"\\u12g4\"", nullptr}, {"\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"", nullptr}, {"{\"a\":1,\"a\":2}", nullptr},
        {"[1 2]", nullptr}, {"{\"a\" 1}", nullptr}, {"{1:2}", nullptr}, {"NaN", nullptr}, {"Infinity", nullptr},
        {"[true,false,null]", nullptr}, {"\"open", nullptr}, {"\"caf\xc3\xa9\"", nullptr}, {"\"\x80\"", nullptr},
        {"\"\xc3\"", nullptr}, {"\"\xc0\xaf\"", "scalar"}, {"\"\xed\xa0\x80\"", "scalar"},
        {"\"\xf8\x88\x80\x80\x80\"", "scalar"}, {"\"\xfc\x84\x80\x80\x80\x80\"", "scalar"}, {s199, nullptr},
        {s200, "none"}, {Objets(199), nullptr}, {Objets(200), "none"}, {"[1]x", nullptr},
        {"18446744073709551616", nullptr}, {"0.0e0", nullptr}, {"[-]", nullptr}, {"\"\x1f\"", nullptr}};
    std::string sEntree;
    // Hexadecimal keeps each row on one line even when its text holds a newline or invalid UTF-8.
    // Rows and answers are matched by position alone.
    for (const SCas& c : tab) sEntree += sHexa(c.s) + "\n";
    // Exactly one word is printed for each input line. json.loads takes NaN and Infinity by
    // default, so parse_constant raises to turn them into "none". Decoding happens inside the try,
    // so invalid UTF-8 gives "none" too. The [:-1] drops the empty piece after the last newline.
    const std::string sProgramme =
        "import sys, json\n"
        "def refuse(x): raise ValueError(x)\n"
        "for l in sys.stdin.read().split('\\n')[:-1]:\n"
        "    b = b'' if l == '-' else bytes.fromhex(l)\n"
        "    try:\n"
        "        v = json.loads(b.decode('utf-8'), parse_constant=refuse)\n"
        "        print('object' if isinstance(v, dict) else 'array' if isinstance(v, list) else 'scalar')\n"
        "    except Exception:\n"
        "        print('none')\n";
    std::string sSortie;
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie));
    std::vector<std::string> tabPython;
    // j is set in the body before the step reads it. With "ab\ncd", i goes 0, 3, 6: the last line
    // needs no newline, and a final newline adds no empty entry.
    for (size_t i = 0, j; i < sSortie.size(); i = j + 1) {
        j = sSortie.find('\n', i);
        if (j == std::string::npos) j = sSortie.size();
        tabPython.push_back(sSortie.substr(i, j - i));
    }
    // Must stop the test on a mismatch: the loop below is bounded by Python's answers but indexes
    // tab with the same i.
    ASSERT_EQ(tabPython.size(), sizeof tab / sizeof tab[0]);
    for (size_t i = 0; i < tabPython.size(); ++i) {
        const std::string sAttendu = tab[i].pszTravail ? tab[i].pszTravail : tabPython[i];
        EXPECT_EQ(sGenre(tab[i].s), sAttendu) << "row " << i << " " << tab[i].s.substr(0, 40);
    }
}

// The reader's error codes and positions.
TEST(JSONReader, ErrorCodesAndPositions) {
    // Lines and columns count from 1, and columns count characters, not bytes: the two-byte é
    // takes column 2, so the bad byte after it is at 3. A bad escape is reported at the letter
    // after the backslash. A number that is too large is reported just past its end, column 6 for
    // the five characters of 1e400.
    struct {
        const char* psz;
        EJSONReaderError e;
        int nLigne, nColonne;
    } tab[] = {{"", JSONERR_VIDE, 1, 1},           {"1 2", JSONERR_APRES_RACINE, 1, 3},
               {"[1,\n  x]", JSONERR_VALEUR, 2, 3}, {"\"\\q\"", JSONERR_ECHAPPEMENT, 1, 3},
               {"\"é\x80\"", JSONERR_UTF8, 1, 3},   {"{\"a\" 1}", JSONERR_OBJET_DEUX_POINTS, 1, 6},
               {"01", JSONERR_ZERO_INITIAL, 1, 2},  {"1e400", JSONERR_NOMBRE_TROP_GRAND, 1, 6}};
    for (const auto& c : tab) {
        TypeHandler clHandler(true);
        JSONReader<TypeHandler> clLecteur(clHandler, c.psz);
        EXPECT_FALSE(clLecteur.bLit()) << c.psz;
        EXPECT_EQ(clLecteur.eGetErreur(), c.e) << c.psz;
        EXPECT_EQ(clLecteur.nGetLigne(), c.nLigne) << c.psz;
        EXPECT_EQ(clLecteur.nGetColonne(), c.nColonne) << c.psz;
    }
}

class JSONTexte : public CFixtureServicesSQL {};

namespace {

// The result is copied into a std::string before s, which owns the text, is destroyed.
std::string sEcrit(void (*pf)(CXYString<char>&, const char*), const char* psz) {
    CXYString<char> s;
    pf(s, psz);
    return s.pszGet();
}

}  // namespace

TEST_F(JSONTexte, StringWriters) {
    CXYString<char> s;
    JSONWriteStringWide(s, L"\u00e9a/b\t\x01\"\\");
    EXPECT_EQ(std::string(s.pszGet()), "\"\xc3\xa9" "a\\/b\\t\\u0001\\\"\\\\\"");
    // Byte 0x80 comes out as the euro sign (U+20AC), as in Windows-1252, and 0x81 adds nothing to
    // the output.
    EXPECT_EQ(sEcrit(JSONWriteStringLatin1, "\xe9\x80\x81"), "\"\xc3\xa9\xe2\x82\xac\"");
    EXPECT_EQ(sEcrit(JSONWriteStringUTF8, "\xc3\xa9/"), "\"\xc3\xa9\\/\"");
    CXYString<char> s2;
    JSONWriteStringWide(s2, L"\U0001F600");
    EXPECT_EQ(std::string(s2.pszGet()), "\"\xf0\x9f\x98\x80\"");
}

TEST_F(JSONTexte, DecodeAndCompareBodies) {
    const std::string sPaire = "\\ud83d\\ude00";
    CXYString<wchar_t> w = csDecodeStringJsonW(sPaire.c_str(), sPaire.size());
    // The pair becomes a single wchar_t, which supposes a 32-bit wchar_t. The length is asserted
    // before the first character is read.
    ASSERT_EQ(w.nGetLength(), 1);
    EXPECT_EQ(static_cast<uint32_t>(w.pszGet()[0]), 0x1F600u);
    const std::string sE = "caf\\u00e9";
    w = csDecodeStringJsonW(sE.c_str(), sE.size());
    EXPECT_STREQ(w.pszGet(), L"caf\u00e9");
    const std::string sEsc = "a\\n\\\"\\/\\\\";
    w = csDecodeStringJsonW(sEsc.c_str(), sEsc.size());
    EXPECT_STREQ(w.pszGet(), L"a\n\"/\\");
    EXPECT_TRUE(bJsonStringEqual(sE.c_str(), sE.size(), "caf\xc3\xa9"));
    EXPECT_FALSE(bJsonStringEqual(sE.c_str(), sE.size(), "cafe"));
    // A name that is a mere prefix of the decoded body is not equal.
    EXPECT_FALSE(bJsonStringEqual(sE.c_str(), sE.size(), "caf"));
    EXPECT_TRUE(bJsonStringEqual(sPaire.c_str(), sPaire.size(), "\xf0\x9f\x98\x80"));
    // An invalid escape makes the comparison fail; the backslash is not simply dropped.
    EXPECT_FALSE(bJsonStringEqual("a\\q", 3, "aq"));
    EXPECT_EQ(__parseHex4("00e9"), 0xE9u);
    // Digits of either case are taken, and one that isn't hexadecimal counts as zero, so the
    // result alone can't reveal a bad digit.
    EXPECT_EQ(__parseHex4("FfZz"), 0xFF00u);
}

// The code's message, then the line and the column; a code outside the
// table gives the position alone.
TEST_F(JSONTexte, ErrorMessages) {
    CXError clErreur(&gstMyModuleInfo28);
    JSONReaderErrorHandler(&clErreur).Error(JSONERR_APRES_RACINE, 3, 7);
    EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    const std::wstring s = clErreur.pszGetUserMessage();
    EXPECT_NE(s.find(L"Ligne 3, colonne 7"), std::wstring::npos) << std::string(s.begin(), s.end());
    // Also proves that the message is there: a failed find gives npos, the largest value, which
    // can't be less.
    EXPECT_LT(s.find(L"suivent la valeur JSON"), s.find(L"Ligne 3"));
    CXError clErreur2(&gstMyModuleInfo28);
    JSONReaderErrorHandler(&clErreur2).Error(static_cast<EJSONReaderError>(19), 1, 2);
    // Position 0 means that nothing, not even a separator, comes before the line and column.
    EXPECT_EQ(std::wstring(clErreur2.pszGetUserMessage()).find(L"Ligne 1, colonne 2"), 0u);
}

// The virtual machine's value routines, which write numbers as text.
class JSONValeurs : public AnyVMTest {};

// Values as JSON: NULL of any type, booleans and numbers bare, texts quoted.
TEST_F(JSONValeurs, Values) {
    // Each lambda sets the type before the value, since SetValue gets an untyped pointer. The
    // first row stores 5 before SetNull, to show that the NULL mark wins over a value already
    // held.
    struct {
        CAny cl;
        const char* pszAttendu;
    } tab[] = {{[] {
                    CAny c;
                    const int32_t n = 5;
                    c.__SetType(ANYTYPE_KLI4);
                    c.SetValue(&n);
                    c.SetNull();
                    return c;
                }(),
                "null"},
               {[] {
                    CAny c;
                    const int32_t n = 1;
                    c.__SetType(ANYTYPE_KLBOOL);
                    c.SetValue(&n);
                    return c;
                }(),
                "true"},
               {[] {
                    CAny c;
                    const int32_t n = -42;
                    c.__SetType(ANYTYPE_KLI4);
                    c.SetValue(&n);
                    return c;
                }(),
                "-42"},
               {[] {
                    CAny c;
                    c.__SetType(ANYTYPE_KLDSTRW);
                    c.SetValueFromUNICODE(L"a\"b\u00e9");
                    return c;
                }(),
                "\"a\\\"b\xc3\xa9\""}};
    for (auto& c : tab) {
        CXYString<char> s;
        JSONWriteValue(s, c.cl, 1252);
        EXPECT_EQ(std::string(s.pszGet()), c.pszAttendu);
    }
}
