// The packed JSON node tree: texts read and written back against python3's
// json (the written text must parse to the same value), except the rows
// marked worked where the reader's own rule differs (lax UTF-8 forms, lone
// low surrogates, the nesting limit); node kinds and numbers; errors with
// their positions; member lookup, arrays, copies and string decoding.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/testing/PeerTool.h"
#include "base/values/Any.h"
#include "sql/json/JSONTexte.h"
#include "sql/json/JsonNode.h"
#include "sql/module/ErreurSQL.h"
#include "sql/testing/FixtureServicesSQL.h"

// Fixture for trees built from text. Lit stores a copy of each text before parsing it, because
// nodes keep pointers into their source, and nodes come from one allocator shared by the whole
// test. sDump turns a node back into text for comparisons.
class JsonNode : public CFixtureServicesSQL {
protected:
    // The tree points into its text: the texts live as long as the test.
    CJsonNodeBase* Lit(const std::string& s) {
        // This error object is dropped on return, so a refusal shows only as a null node. Tests
        // that check messages call JsonNodeParse directly.
        CXError clErreur(&gstMyModuleInfo28);
        m_tabTextes.push_back(s);
        return JsonNodeParse(m_tabTextes.back().c_str(), clErreur, m_clAllocateur);
    }
    static std::string sDump(const CJsonNodeBase* pcl) {
        CXYString<char> s;
        pcl->Dump(s);
        // A null buffer becomes an empty string, since building a std::string from a null pointer
        // is undefined.
        return s.pszGet() ? s.pszGet() : "";
    }
    CJsonAllocateur m_clAllocateur;
    // A deque, because push_back leaves the existing elements where they are. In a growing vector,
    // short strings would move along with their characters, and earlier trees would point to freed
    // memory.
    std::deque<std::string> m_tabTextes;
};

namespace {

// A packed field by value.
template <typename T>
T V(T v) {
    // The gtest macros take their arguments by reference, and a packed field may be misaligned for
    // its type. Returning a copy gives them an aligned temporary.
    return v;
}

// An empty text would leave nothing on its side of the separating space, so it is sent as "-",
// which the Python program turns back into zero bytes.
std::string sHexaNoeud(const std::string& s) { return s.empty() ? "-" : sHex(s); }

// Splits on line feeds. A final line feed adds no empty entry, so "ok\nok\n" gives two lines,
// while a last line without one is still kept.
std::vector<std::string> LignesNoeud(const std::string& s) {
    std::vector<std::string> v;
    for (size_t i = 0, j; i < s.size(); i = j + 1) {
        j = s.find('\n', i);
        if (j == std::string::npos) j = s.size();
        v.push_back(s.substr(i, j - i));
    }
    return v;
}

}  // namespace

// Each row is parsed and dumped here first, then a single Python run judges the whole table. Row i
// of the table answers to line i of the output, so each case must send exactly one line.
TEST_F(JsonNode, ReadAndDumpAgainstPython) {
    struct SCas {
        std::string s;
        // Left at 0, the row requires agreement: both refuse, or both read the same value.
        int nTravail = 0;  // the reader's own answer: 1 accepted, 2 refused
    };
    // n arrays inside one another; 199 is the deepest nesting accepted and 200 the first refused.
    const auto Profond = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
    // n objects inside one another: n - 1 wrappers around a final {}, so Objets(199) opens 198
    // wrappers and one empty object.
    const auto Objets = [](int n) {
        std::string s;
        for (int i = 1; i < n; ++i) s += "{\"a\":";
        s += "{}";
        for (int i = 1; i < n; ++i) s += "}";
        return s;
    };
    const SCas tab[] = {
        {"{}"}, {"[]"}, {"  [ 1 , 2 ]  "}, {"{\"a\":1,\"b\":[]}"}, {"{\"a\":{\"b\":{\"c\":[1,{\"d\":null}]}}}"},
        {"0"}, {"-0"}, {"255"}, {"256"}, {"65536"}, {"4294967296"}, {"18446744073709551615"},
        {"18446744073709551616"}, {"-1"}, {"-129"}, {"-32769"}, {"-2147483649"}, {"-9223372036854775808"},
        {"-9223372036854775809"}, {"-1.5"}, {"1e308"}, {"1E+2"}, {"2.5e-3"}, {"1e-400"}, {"0.000001"},
        {"true"}, {"false"}, {"null"}, {"\"\""}, {"\"v\\n\\t\\\"\\\\\\/\\b\\f\\r\""}, {"\"\\u00e9\\u00E9\""},
        {"\"\\ud83d\\ude00\""}, {"\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""}, {"[\"a\",{\"\\u0041\":[true,false]}]"},
        {"{\"a\":1 , \"b\" :\n 2}"}, {Profond(199)}, {Objets(199)},
        // Refused by both.
        {""}, {"   "}, {"[1,]"}, {"{\"a\":1,}"}, {"{\"a\" 1}"}, {"[1 2]"}, {"{\"a\":1 \"b\":2}"}, {"01"}, {"1."},
        {"1e"}, {"-"}, {"+1"}, {".5"}, {"tru"}, {"nul"}, {"truex"}, {"\"\\x\""}, {"\"a\tb\""}, {"\"abc"},
        {"\"\x80\""}, {"{1:2}"}, {"[1]x"}, {"NaN"}, {"\"\\u12G4\""}, {"\"\\udc00\""},
        // Refused here: a power of ten beyond 308, a lone high surrogate
        // escape, 200 nested containers.
        {"1e309", 2}, {"\"\\ud800\"", 2}, {Profond(200), 2}, {Objets(200), 2},
        // Accepted here: five- and six-byte forms, overlong forms and
        // encoded surrogates.
        {"\"\xf8\x88\x80\x80\x80\"", 1}, {"\"\xfc\x84\x80\x80\x80\x80\"", 1},
        {"\"\xc0\x80\"", 1}, {"\"\xed\xa0\x80\"", 1}, {"{\"\xf8\x88\x80\x80\x80\":1}", 1},
    };
    std::string sEntree;
    for (const SCas& c : tab) {
        CJsonNodeBase* pcl = Lit(c.s);
        // One line per row: the source in hexadecimal, a space, then the dump in hexadecimal or
        // REFUS. Hexadecimal keeps the spaces and line feeds of the texts from being taken for
        // separators, and REFUS can't be mistaken for it.
        sEntree += sHexaNoeud(c.s) + " " + (pcl ? sHexaNoeud(sDump(pcl)) : std::string("REFUS")) + "\n";
    }
    // "ok" when both refuse or both read the same value; else what differs.
    const std::string sProgramme =
        "import sys, json\n"
        "def refuse(x): raise ValueError(x)\n"
        "def lit(h):\n"
        "    b = b'' if h == '-' else bytes.fromhex(h)\n"
        "    try:\n"
        "        return True, json.loads(b.decode('utf-8'), parse_constant=refuse)\n"
        "    except Exception:\n"
        "        return False, None\n"
        "for l in sys.stdin.read().split('\\n')[:-1]:\n"
        "    a, b = l.split(' ')\n"
        "    ok, v = lit(a)\n"
        "    if b == 'REFUS':\n"
        "        print('ok' if not ok else 'accepted by python')\n"
        "        continue\n"
        "    ok2, v2 = lit(b)\n"
        "    if not ok: print('refused by python')\n"
        "    elif not ok2: print('dump not json')\n"
        "    else: print('ok' if v == v2 and type(v) == type(v2) else 'differs: %r %r' % (v, v2))\n";
    std::string sSortie;
    // Python compares the top-level types as well as the values, because 1 == 1.0 and 1 == True
    // hold there. parse_constant makes it refuse NaN, which its json module accepts by default.
    ASSERT_TRUE(bPeerPythonEntree(sProgramme, sEntree, sSortie));
    const std::vector<std::string> tabPython = LignesNoeud(sSortie);
    // Must stop the test on a mismatch, since the loop below uses the output's index to read tab.
    ASSERT_EQ(tabPython.size(), sizeof tab / sizeof tab[0]);
    for (size_t i = 0; i < tabPython.size(); ++i) {
        // The program prints "refused by python" only when a dump was sent, and "accepted by
        // python" only after REFUS, so each message carries the verdict of both sides.
        if (tab[i].nTravail == 1) {
            EXPECT_EQ(tabPython[i], "refused by python") << "row " << i;
            EXPECT_NE(Lit(tab[i].s), nullptr) << "row " << i;
        } else if (tab[i].nTravail == 2) {
            EXPECT_EQ(tabPython[i], "accepted by python") << "row " << i;
        } else {
            // Only the first 40 bytes go into the message, which keeps the deeply nested rows
            // readable.
            EXPECT_EQ(tabPython[i], "ok") << "row " << i << " " << tab[i].s.substr(0, 40);
        }
    }
}

// An integer takes the narrowest kind that holds it: unsigned without a minus sign, signed with
// one. Thus 255 is UINT8, 256 is UINT16, -128 is INT8 and -129 is INT16. Past 18446744073709551615
// or below -9223372036854775808 the number becomes a real, as does one with a fraction or
// exponent.
TEST_F(JsonNode, KindsAndNumbers) {
    struct {
        const char* psz;
        EJSON_NODE_TYPE e;
        // Expected storage size in bytes. The records are packed: null takes 9, and the integer
        // kinds add 1, 2, 4 or 8 to that, giving 10, 11, 13 and 17. Alignment padding would change
        // these figures.
        size_t nTaille;
    } tab[] = {
        {"{}", JSON_NODE_OBJECT, 17},         {"[]", JSON_NODE_ARRAY, 25},
        {"null", JSON_NODE_NULL, 9},          {"\"x\"", JSON_NODE_STRING, 21},
        {"true", JSON_NODE_BOOLEAN, 10},      {"255", JSON_NODE_UINT8, 10},
        {"256", JSON_NODE_UINT16, 11},        {"65536", JSON_NODE_UINT32, 13},
        {"4294967296", JSON_NODE_UINT64, 17}, {"18446744073709551615", JSON_NODE_UINT64, 17},
        {"18446744073709551616", JSON_NODE_REAL, 29}, {"-1", JSON_NODE_INT8, 10},
        {"-128", JSON_NODE_INT8, 10},         {"-129", JSON_NODE_INT16, 11},
        {"-32769", JSON_NODE_INT32, 13},      {"-2147483649", JSON_NODE_INT64, 17},
        {"-9223372036854775808", JSON_NODE_INT64, 17}, {"-9223372036854775809", JSON_NODE_REAL, 29},
        {"-0", JSON_NODE_INT8, 10},           {"1.0", JSON_NODE_REAL, 29},
        {"1e2", JSON_NODE_REAL, 29},
    };
    for (const auto& c : tab) {
        CJsonNodeBase* pcl = Lit(c.psz);
        ASSERT_NE(pcl, nullptr) << c.psz;
        EXPECT_EQ(pcl->eGetType(), c.e) << c.psz;
        EXPECT_EQ(pcl->getStorageSize(), c.nTaille) << c.psz;
        // A root has no sibling, so its link must be null.
        EXPECT_EQ(V(pcl->m_pclSuivant), nullptr);
        // Reals are written with their source text, so "1.0" and "1e2" come back unchanged. "-0"
        // is stored as the integer zero and loses its sign.
        EXPECT_EQ(sDump(pcl), std::string(c.psz) == "-0" ? "0" : c.psz);
    }
    // The magnitude 9223372036854775808 doesn't fit in int64_t, so this value exercises the edge
    // of the negation. One further down, the number turns real and must still be negative.
    auto* pclMin = static_cast<CJsonNodeNumber*>(Lit("-9223372036854775808"));
    EXPECT_EQ(V(pclMin->m_v.i64), INT64_MIN);
    auto* pclReel = static_cast<CJsonNodeNumber*>(Lit("-9223372036854775809"));
    EXPECT_LT(V(pclReel->m_v.d), 0);
    int n = 0;
    // The space before the bracket checks where the number's text ends: "-1.5e0" is 6 bytes and
    // must not include it.
    const std::string sMoins = "[-1.5e0 ]";
    auto* pclTableau = static_cast<CJsonNodeArray*>(Lit(sMoins));
    auto* pcl = static_cast<CJsonNodeNumber*>(pclTableau->m_pclPremier);
    EXPECT_EQ(V(pcl->m_v.d), -1.5);
    const char* pszTexte = pcl->getDoubleAsString(n);
    EXPECT_EQ(std::string(pszTexte, n), "-1.5e0");
    // The number starts at offset 1, just after the bracket. This must run before the next call to
    // Lit, which would make back() a different text.
    EXPECT_EQ(pcl->getDoubleAsString(n) - m_tabTextes.back().c_str(), 1);  // into the source
    // An integer node has no text of its own: the result is null, and n, still 6 from the call
    // above, must be set to 0.
    EXPECT_EQ(static_cast<CJsonNodeNumber*>(Lit("1"))->getDoubleAsString(n), nullptr);
    EXPECT_EQ(n, 0);
    // Correctly rounded, and beyond the double range an infinity.
    EXPECT_EQ(V(static_cast<CJsonNodeNumber*>(Lit("0.1"))->m_v.d), 0.1);
    // The smallest normal double, where a rounding slip would give a neighbouring or subnormal
    // value.
    EXPECT_EQ(V(static_cast<CJsonNodeNumber*>(Lit("2.2250738585072014e-308"))->m_v.d), 2.2250738585072014e-308);
    // The written exponent, 305, is within the limit of 308, so the text is accepted although its
    // value, 9.9999e309, exceeds the largest double. 1e309 is refused for its exponent.
    EXPECT_EQ(V(static_cast<CJsonNodeNumber*>(Lit("99999e305"))->m_v.d), __builtin_inf());
    // Far below the smallest subnormal, about 4.9e-324, so the value underflows to zero without an
    // error.
    EXPECT_EQ(V(static_cast<CJsonNodeNumber*>(Lit("1e-400"))->m_v.d), 0.0);
}

// Lines and columns count from 1, and the column is that of the character where reading stopped:
// in "[1,]" the bracket at 4. When the text ends too early, it is one past the last character, so
// "1." gives 3.
TEST_F(JsonNode, ErrorsWithPositions) {
    struct {
        const char* psz;
        EJSONReaderError e;
        int nLigne, nColonne;
    } tab[] = {
        {"  ", JSONERR_VIDE, 1, 3},
        {"[1,]", JSONERR_VALEUR, 1, 4},
        {"{\"a\":1,}", JSONERR_OBJET_NOM, 1, 8},
        {"{\"a\" 1}", JSONERR_OBJET_DEUX_POINTS, 1, 6},
        {"[1 2]", JSONERR_TABLEAU_SEPARATEUR, 1, 4},
        {"{\"a\":1 \"b\":2}", JSONERR_OBJET_SEPARATEUR, 1, 8},
        {"\"\\ud800\"", JSONERR_SURROGATE, 1, 8},
        {"\"\\x\"", JSONERR_ECHAPPEMENT, 1, 3},
        {"\"a\tb\"", JSONERR_CONTROLE, 1, 3},
        {"\"ab", JSONERR_CHAINE_OUVERTE, 1, 4},
        {"\"\x80\"", JSONERR_UTF8, 1, 2},
        {"1.", JSONERR_FRACTION, 1, 3},
        {"1e", JSONERR_EXPOSANT, 1, 3},
        {"\"\\u12G4\"", JSONERR_HEXA, 1, 6},
        {"1e309", JSONERR_NOMBRE_TROP_GRAND, 1, 6},
        {"01", JSONERR_ZERO_INITIAL, 1, 2},
        {"[\n\"\xc3\xa9t\xc3\xa9\", x]", JSONERR_VALEUR, 2, 8},
        {"1 x", JSONERR_APRES_RACINE, 1, 3},
    };
    // The expected message comes from the reader's own error handler, given the code and position.
    // Comparing whole messages thus avoids repeating their wording here.
    for (const auto& c : tab) {
        CXError clErreur(&gstMyModuleInfo28);
        EXPECT_EQ(JsonNodeParse(c.psz, clErreur, m_clAllocateur), nullptr) << c.psz;
        CXError clAttendu(&gstMyModuleInfo28);
        JSONReaderErrorHandler(&clAttendu).Error(c.e, c.nLigne, c.nColonne);
        EXPECT_STREQ(clErreur.pszGetUserMessage(), clAttendu.pszGetUserMessage()) << c.psz;
        EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_NONFATALE);
    }
    // The nesting limit, in arrays as in objects.
    std::string sObjets;
    // 199 wrappers and a final {} make 200 objects. The wrappers are never closed: the reader must
    // stop at the 200th opening brace, before the missing ends matter.
    for (int i = 0; i < 199; ++i) sObjets += "{\"a\":";
    sObjets += "{}";
    for (const std::string& s : {std::string(200, '[') + std::string(200, ']'), sObjets}) {
        CXError clErreur(&gstMyModuleInfo28);
        EXPECT_EQ(JsonNodeParse(s.c_str(), clErreur, m_clAllocateur), nullptr);
        CXError clAttendu(&gstMyModuleInfo28);
        // The position is that of the 200th opening. Arrays use one character per level, so column
        // 200; each object wrapper uses five, so 199 * 5 + 1 = 996.
        JSONReaderErrorHandler(&clAttendu).Error(JSONERR_PROFONDEUR, 1, s[0] == '[' ? 200 : 199 * 5 + 1);
        EXPECT_STREQ(clErreur.pszGetUserMessage(), clAttendu.pszGetUserMessage()) << s.substr(0, 3);
    }
    // Success leaves the error untouched.
    CXError clErreur(&gstMyModuleInfo28);
    ASSERT_NE(JsonNodeParse("[1]", clErreur, m_clAllocateur), nullptr);
    // The level is compared with that of a fresh error object, so no particular initial level is
    // assumed.
    EXPECT_EQ(clErreur.eGetErrorLevel(), CXError(&gstMyModuleInfo28).eGetErrorLevel());
}

// Covers lookup by name, then what shallow and deep copies share with their source, then members
// linked by hand.
TEST_F(JsonNode, MembersArraysAndCopies) {
    auto* pclObjet = static_cast<CJsonNodeObject*>(Lit("{\"a\":1,\"a\":2,\"\\u00e9\":[3,4],\"k\":\"v\\n\"}"));
    ASSERT_NE(pclObjet, nullptr);
    CJsonNodeBase* pclA = pclObjet->findMemberValue("a");
    ASSERT_NE(pclA, nullptr);
    EXPECT_EQ(sDump(pclA), "1");  // the first of duplicates
    // The links run from value to value, so the duplicate that lookup never returns is still
    // reached through the first one's link.
    EXPECT_EQ(sDump(V(pclA->m_pclSuivant)), "2");
    // The key is written as an escape in the source and searched for as raw UTF-8, so the
    // comparison has to decode the stored key.
    auto* pclE = static_cast<CJsonNodeArray*>(pclObjet->findMemberValue("\xc3\xa9"));
    ASSERT_NE(pclE, nullptr);
    EXPECT_EQ(V(pclE->m_nNombre), 2);
    EXPECT_EQ(pclObjet->findMemberValue("b"), nullptr);
    // An absent name and an empty name both give null here, as no member has an empty key.
    EXPECT_EQ(pclObjet->findMemberValue(""), nullptr);
    EXPECT_EQ(sDump(pclObjet->findMemberValue("k")), "\"v\\n\"");
    // pclDe goes from a value back to the member that holds it. One byte is taken explicitly
    // because the key points into the source, where a quote follows it and not a terminator.
    EXPECT_EQ(std::string(V(CJsonNodeMember::pclDe(pclA)->m_pszCle), 1), "a");
    // The dump puts spaces around each separator and writes keys and strings with the escapes of
    // the source, not decoded.
    EXPECT_EQ(sDump(pclObjet), "{ \"a\" : 1 , \"a\" : 2 , \"\\u00e9\" : [ 3 , 4 ] , \"k\" : \"v\\n\" }");

    // A copy of a middle element appended to a new array stays alone.
    CJsonNodeBase* pclMilieu = pclE->m_pclPremier;
    CJsonNodeArray* pclNouveau = JsonCreateArray(nullptr, m_clAllocateur);
    // The source element 3 is linked to 4. If the copy kept that link, the new array would be
    // written as "[ 3 , 4 ]".
    pclNouveau->AddElement(JsonClone(pclMilieu, false, m_clAllocateur));
    EXPECT_EQ(V(pclNouveau->m_nNombre), 1);
    EXPECT_EQ(sDump(pclNouveau), "[ 3 ]");
    // The whole array goes in as one element; its own elements are not spliced into the outer
    // list.
    pclNouveau->AddElement(JsonClone(pclE, true, m_clAllocateur));
    EXPECT_EQ(sDump(pclNouveau), "[ 3 , [ 3 , 4 ] ]");
    // An array created around a first element must already count it.
    EXPECT_EQ(V(JsonCreateArray(Lit("7"), m_clAllocateur)->m_nNombre), 1);

    // Deep copies: an object's members are new records, an array's
    // elements are copied all the way down.
    auto* pclCopie = static_cast<CJsonNodeObject*>(JsonClone(pclObjet, true, m_clAllocateur));
    EXPECT_EQ(sDump(pclCopie), sDump(pclObjet));
    // Equal dumps alone would also pass if both objects shared one list, so the heads must differ.
    EXPECT_NE(V(pclCopie->m_pclPremier), V(pclObjet->m_pclPremier));
    auto* pclTableau = static_cast<CJsonNodeArray*>(Lit("[[1],2]"));
    auto* pclCopieT = static_cast<CJsonNodeArray*>(JsonClone(pclTableau, true, m_clAllocateur));
    // Appends to the inner array of the copy. Had the deep copy stopped at the first level, the 9
    // would also show up in the source.
    static_cast<CJsonNodeArray*>(pclCopieT->m_pclPremier)->AddElement(JsonClone(Lit("9"), false, m_clAllocateur));
    EXPECT_EQ(sDump(pclTableau), "[ [ 1 ] , 2 ]");
    EXPECT_EQ(sDump(pclCopieT), "[ [ 1 , 9 ] , 2 ]");
    auto* pclSuperficiel = static_cast<CJsonNodeArray*>(JsonClone(pclTableau, false, m_clAllocateur));
    // A shallow copy has its own array record but the same first element as its source, so a
    // change to an element shows through both.
    EXPECT_EQ(V(pclSuperficiel->m_pclPremier), V(pclTableau->m_pclPremier));

    // Members made by hand, a key stored as given.
    CJsonNodeMember* pclB = JsonCreateMember("b", 1, Lit("true"), nullptr, m_clAllocateur);
    // The fourth argument is the member that follows, so the chain is built from its end: the
    // empty key comes first, then "b". A null key of length 0 is written as "".
    CJsonNodeMember* pclVide = JsonCreateMember(nullptr, 0, Lit("null"), pclB, m_clAllocateur);
    CJsonNodeObject clObjet{};
    clObjet.m_eType = JSON_NODE_OBJECT;
    // The head of the list is the member's value, not the member record.
    clObjet.m_pclPremier = pclVide->pclValeur();
    EXPECT_EQ(sDump(&clObjet), "{ \"\" : null , \"b\" : true }");
    // The lookup has to step over the null key before it reaches "b".
    EXPECT_EQ(clObjet.findMemberValue("b"), pclB->pclValeur());
}

// The body of a string decoded into wide text, and a body that ends inside
// a long sequence: nothing is read past it (ASan checks the bounds).
TEST_F(JsonNode, StringDecoding) {
    auto* pcl = static_cast<CJsonNodeString*>(Lit("\"a\\u00e9\\ud83d\\ude00\\n\xe2\x82\xac\""));
    // The escaped pair joins into one code point: 0xD83D gives 0x3D << 10 = 0xF400, 0xDE00 adds
    // 0x200, and 0x10000 on top makes 0x1F600.
    EXPECT_EQ(std::wstring(pcl->csGetDecodedStringW().pszGet()), L"a\u00e9\U0001F600\n\u20AC");
    // Each body ends before the length its lead byte announces: three bytes of five after 0xF8,
    // five of six after 0xFC, two of three after 0xE2.
    for (const std::string& sCoupe : {std::string("ab\xf8\x88\x80"), std::string("ab\xfc\x84\x80\x80\x80"),
                                     std::string("ab\xe2\x82")}) {
        // Exactly the body's bytes, in a block of their own.
        std::vector<char> tabCorps(sCoupe.begin(), sCoupe.end());
        const CXYString<wchar_t> s = csDecodeStringJsonW(tabCorps.data(), tabCorps.size());
        // Decoding stops at the incomplete sequence and keeps what came before it.
        EXPECT_EQ(std::wstring(s.pszGet()), L"ab");
        // Comparison is stricter than decoding: the leftover bytes count, so the body is not equal
        // to the text it decodes to.
        EXPECT_FALSE(bJsonStringEqual(tabCorps.data(), tabCorps.size(), "ab"));
        // A key cut the same way, looked up by name.
        std::vector<char> tabCle(sCoupe.begin(), sCoupe.end());
        CJsonNodeMember* pclMembre =
            JsonCreateMember(tabCle.data(), static_cast<int32_t>(tabCle.size()), Lit("1"), nullptr, m_clAllocateur);
        CJsonNodeObject clObjet{};
        clObjet.m_eType = JSON_NODE_OBJECT;
        clObjet.m_pclPremier = pclMembre->pclValeur();
        EXPECT_EQ(clObjet.findMemberValue("ab"), nullptr);
        // The same cut bytes given as the name do match, so such a key can still be found.
        EXPECT_EQ(clObjet.findMemberValue(sCoupe.c_str()), pclMembre->pclValeur());
    }
}

// Nodes as language values.
class JsonNodeValeurs : public AnyVMTest {
protected:
    // No copy is kept here, unlike in the other fixture. Callers must pass text that outlives the
    // nodes, which string literals do.
    CJsonNodeBase* Lit(const char* psz) {
        CXError clErreur(&gstMyModuleInfo28);
        return JsonNodeParse(psz, clErreur, m_clAllocateur);
    }
    CJsonAllocateur m_clAllocateur;
};

// getValue hands a parsed real over as text, which keeps digits a double would lose, as in
// 0.1000000000000000000001, while getAny gives the double. Integers keep their width and
// signedness through both.
TEST_F(JsonNodeValeurs, GetValueAndGetAny) {
    struct {
        const char* psz;
        uint16_t nType;         // getValue's type
        const char* pszValeur;  // integers and reals as numbers, texts as UTF-8
        uint16_t nTypeAny;      // getAny's type, 0: untouched
    } tab[] = {
        {"true", ANYTYPE_KLBOOL, "1", 0},
        {"false", ANYTYPE_KLBOOL, "0", 0},
        {"-5", ANYTYPE_KLI1, "-5", ANYTYPE_KLI1},
        {"-300", ANYTYPE_KLI2, "-300", ANYTYPE_KLI2},
        {"-70000", ANYTYPE_KLI4, "-70000", ANYTYPE_KLI4},
        {"-9223372036854775808", ANYTYPE_KLI8, "-9223372036854775808", ANYTYPE_KLI8},
        {"200", ANYTYPE_KLUI1, "200", ANYTYPE_KLUI1},
        {"60000", ANYTYPE_KLUI2, "60000", ANYTYPE_KLUI2},
        {"4000000000", ANYTYPE_KLUI4, "4000000000", ANYTYPE_KLUI4},
        {"18446744073709551615", ANYTYPE_KLUI8, "18446744073709551615", ANYTYPE_KLUI8},
        {"-1.5", ANYTYPE_KLDSTRA, "-1.5", ANYTYPE_KLR8},
        {"0.1000000000000000000001", ANYTYPE_KLDSTRA, "0.1000000000000000000001", ANYTYPE_KLR8},
        {"\"a\\u00e9\\n\"", ANYTYPE_KLDSTRW, "a\xc3\xa9\n", 0},
        {"\"\"", ANYTYPE_KLDSTRW, "", 0},
    };
    for (const auto& c : tab) {
        CJsonNodeBase* pcl = Lit(c.psz);
        ASSERT_NE(pcl, nullptr) << c.psz;
        CAny cl;
        // Starting from NULL checks that getValue clears the mark: the expected types carry no
        // ANY_FLAG_NULL.
        cl.SetNull();
        pcl->getValue(cl);
        EXPECT_EQ(cl.wGetType(), c.nType) << c.psz;
        std::string s;
        if (c.nType == ANYTYPE_KLDSTRA) {
            const char* p = nullptr;
            cl.nGetPCASTR(&p);
            s = p ? p : "";
        } else if (c.nType == ANYTYPE_KLDSTRW) {
            CXYString<wchar_t> sw;
            cl.__nFillString(sw, nullptr);
            for (const wchar_t* q = sw.pszGet(); q && *q; ++q) {
                if (*q < 0x80) s += static_cast<char>(*q);
                else s += "\xc3" + std::string(1, static_cast<char>(0x80 | (*q & 0x3F)));
            }
        } else if (c.nType == ANYTYPE_KLUI8) {
            // Read as unsigned, since 18446744073709551615 has no int64_t form.
            uint64_t n = 0;
            cl.nGetBitField_64(n);
            s = std::to_string(n);
        } else {
            int64_t n = 0;
            cl.nGetINT_64(&n);
            s = std::to_string(n);
        }
        EXPECT_EQ(s, c.pszValeur) << c.psz;
        CAny clAny;
        // A text type beforehand, so that the type seen afterwards can only come from getAny.
        clAny.__SetType(ANYTYPE_KLDSTRW);
        // Relies on the numeric kinds lying together in the enumeration, from JSON_NODE_INT8 to
        // JSON_NODE_REAL. The cast is valid only for number nodes.
        if (pcl->eGetType() >= JSON_NODE_INT8 && pcl->eGetType() <= JSON_NODE_REAL) {
            static_cast<CJsonNodeNumber*>(pcl)->getAny(clAny);
            EXPECT_EQ(clAny.wGetType(), c.nTypeAny) << c.psz;
            if (c.nTypeAny == ANYTYPE_KLR8) {
                double d = 0;
                clAny.nGetREAL(&d);
                EXPECT_EQ(d, std::stod(c.psz)) << c.psz;
            }
        }
    }
    // null marks the value alone; containers leave it untouched.
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    Lit("null")->getValue(cl);
    // The earlier type stays and only the flag is added.
    EXPECT_EQ(cl.wGetType(), ANYTYPE_KLI4 | ANY_FLAG_NULL);
    CAny cl2;
    cl2.__SetType(ANYTYPE_KLI4);
    Lit("[1]")->getValue(cl2);
    Lit("{}")->getValue(cl2);
    EXPECT_EQ(cl2.wGetType(), ANYTYPE_KLI4);
    // A computed real gives its double.
    CJsonNodeNumber clReel{};
    // The record was zeroed by its initializer and has no source text, so both getValue and Dump
    // must work from the double.
    clReel.m_eType = JSON_NODE_REAL;
    clReel.m_v.d = 2.5;
    CAny cl3;
    clReel.getValue(cl3);
    double d = 0;
    cl3.nGetREAL(&d);
    EXPECT_EQ(d, 2.5);
    CXYString<char> s;
    clReel.Dump(s);
    EXPECT_STREQ(s.pszGet(), "2.5");
}

// Language values stored as nodes, then read back and written.
TEST_F(JsonNodeValeurs, SetAny) {
    // The type is set before the value, which is passed by address. For ANYTYPE_KLUI8, -1 sets all
    // 64 bits and so stands for 18446744073709551615. In the date row, 3723004 is 3600000 + 120000
    // + 3000 + 4 milliseconds, held in the upper 32 bits.
    const auto Entier = [](uint16_t nType, int64_t n) {
        CAny cl;
        cl.__SetType(nType);
        cl.SetValue(&n);
        return cl;
    };
    struct {
        CAny cl;
        EJSON_NODE_TYPE e;
        const char* pszDump;
    } tab[] = {
        {Entier(ANYTYPE_KLI1, -5), JSON_NODE_INT8, "-5"},
        {Entier(ANYTYPE_KLI2, -300), JSON_NODE_INT16, "-300"},
        {Entier(ANYTYPE_KLI4, -70000), JSON_NODE_INT32, "-70000"},
        {Entier(ANYTYPE_KLI8, INT64_MIN), JSON_NODE_INT64, "-9223372036854775808"},
        {Entier(ANYTYPE_KLUI1, 200), JSON_NODE_UINT8, "200"},
        {Entier(ANYTYPE_KLUI2, 60000), JSON_NODE_UINT16, "60000"},
        {Entier(ANYTYPE_KLUI4, 4000000000), JSON_NODE_UINT32, "4000000000"},
        {Entier(ANYTYPE_KLUI8, -1), JSON_NODE_UINT64, "18446744073709551615"},
        // 2024-05-06 01:02:03.004: day, month, year, then milliseconds.
        {Entier(ANYTYPE_KLDATETIME, static_cast<int64_t>((6u | 5u << 8 | 2024u << 16) | uint64_t{3723004} << 32)),
         JSON_NODE_DATETIME, "20240506010203004"},
    };
    for (auto& c : tab) {
        CJsonNodeStorage st;
        st.setAny(c.cl);
        EXPECT_EQ(st.pclGetNoeud()->eGetType(), c.e) << c.pszDump;
        CXYString<char> s;
        st.pclGetNoeud()->Dump(s);
        EXPECT_STREQ(s.pszGet(), c.pszDump);
        CAny clRetour;
        st.pclGetNoeud()->getValue(clRetour);
        // The round trip must return the same type, including the date, which must not come back
        // as a plain integer or text.
        EXPECT_EQ(clRetour.nGetTypeCode(), c.cl.nGetTypeCode()) << c.pszDump;
    }
    // Booleans, reals, texts; a NULL value gives its kind with zero.
    CAny clB;
    clB.__SetType(ANYTYPE_KLBOOL);
    int n = 1;
    clB.SetValue(&n);
    CAny clR;
    clR.__SetType(ANYTYPE_KLR8);
    double d = 0.25;
    clR.SetValue(&d);
    CAny clT;
    clT.__SetType(ANYTYPE_KLDSTRW);
    clT.SetValueFromUNICODE(L"caf\u00e9 \"x\"");
    // Holds 9 before it is made NULL, so the expected "0" shows that the old value isn't carried
    // into the node.
    CAny clNul = Entier(ANYTYPE_KLI4, 9);
    clNul.SetNull();
    CAny clTNul;
    clTNul.__SetType(ANYTYPE_KLDSTRW);
    clTNul.SetNull();
    struct {
        CAny* pcl;
        EJSON_NODE_TYPE e;
        const char* pszDump;
    } tab2[] = {{&clB, JSON_NODE_BOOLEAN, "true"},
                {&clR, JSON_NODE_REAL, "0.25"},
                {&clT, JSON_NODE_STRING, "\"caf\xc3\xa9 \"x\"\""},
                {&clNul, JSON_NODE_INT32, "0"},
                {&clTNul, JSON_NODE_STRING, "\"\""}};
    for (auto& c : tab2) {
        CJsonNodeStorage st;
        st.setAny(*c.pcl);
        EXPECT_EQ(st.pclGetNoeud()->eGetType(), c.e) << c.pszDump;
        CXYString<char> s;
        st.pclGetNoeud()->Dump(s);
        EXPECT_STREQ(s.pszGet(), c.pszDump);
    }
    // The stored value is left as it was.
    EXPECT_EQ(clT.nGetTypeCode(), ANYTYPE_KLDSTRW);

    // Currency and decimal values: a real with their own text.
    for (uint16_t nType : {ANYTYPE_KLCY, ANYTYPE_KLDECIMAL}) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLDSTRW);
        cl.SetValueFromUNICODE(L"-12.5");
        // The cast must succeed first, otherwise the value would still be a text and the test
        // would store the wrong kind.
        ASSERT_EQ(cl.__nCastTo(nType, nullptr, 0), 0);
        CJsonNodeStorage st;
        st.setAny(cl);
        ASSERT_EQ(st.pclGetNoeud()->eGetType(), JSON_NODE_REAL);
        const auto* pcl = static_cast<const CJsonNodeNumber*>(st.pclGetNoeud());
        // -12.5 is exact in binary, so plain equality is enough.
        EXPECT_EQ(V(pcl->m_v.d), -12.5) << nType;
        int n2 = 0;
        const char* p = pcl->getDoubleAsString(n2);
        ASSERT_NE(p, nullptr);
        // Only the value of the text is compared, so trailing zeros would be accepted. It is read
        // through its length, with no terminator assumed.
        EXPECT_EQ(std::stod(std::string(p, n2)), -12.5) << std::string(p, n2);
    }
}
