// The direct JSON writer: the three layouts byte for byte, string escapes,
// every writable value type, the types it refuses, numbers under a French
// locale, python3 reading every layout back to the same values, and the
// interface called through raw slot indexes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "base/abi/IGenerateurJSON.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/Money.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/testing/LocaleFrancaise.h"
#include "base/values/Any.h"
#include "xml/json/GenerateurJSON.h"
#include "xml/json/tests/FixtureJSON.h"

namespace {

// Drives two writers: CGenerateurDirectJSON call by call through IGenerateurJSON, and
// CGenerateurElementJSON over a tree built through its interfaces. With the direct writer,
// vGenereMembre or vGenereElement announces each item of a container, then one value or a nested
// container follows, and the number answered by an opening goes back to the matching closing. The
// layout is chosen before anything is written. Results are compared byte for byte, or through
// python3 when the values are what counts. Writers and tree nodes are counted, and the tests
// release each count they hold.
class GenerateurJSON : public CFixtureJSON {};

// Copies the text by its stored length, so the result outlives the writer and a zero byte in the
// text would show up in a comparison.
std::string sTexte(IGenerateurJSON* pi) {
    CXYString<char> s = pi->vcszGetJSON();
    return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

// Puts the bytes of x directly into the value's storage, with no conversion. The caller must
// choose a T of the size that nType stores: a KLBOOL, for example, is filled from an int32_t and
// not from a bool.
template <typename T>
void Fixe(CAny& v, uint16_t nType, T x) {
    v.__SetType(nType);
    std::memcpy(v.pbyGetValeur(), &x, sizeof x);
}

// [1, [2, 3]] and {"a": {}, "b": [ "x" ], "c": 1} written with the direct writer.
void EcritExemple(IGenerateurJSON* pi) {
    const uint32_t n0 = pi->vPreGenereTableau();
    pi->vGenereElement();
    pi->vbGenereValeurEntier(1);
    // The inner array is itself an element of the outer one, so it is announced like a value
    // before it is opened.
    pi->vGenereElement();
    const uint32_t n1 = pi->vPreGenereTableau();
    pi->vGenereElement();
    pi->vbGenereValeurEntier(2);
    pi->vGenereElement();
    pi->vbGenereValeurEntier(3);
    // Closings run innermost first, each with the number its own opening answered.
    pi->vPostGenereTableau(n1);
    pi->vPostGenereTableau(n0);
}

void EcritObjet(IGenerateurJSON* pi) {
    const uint32_t n0 = pi->vPreGenereObjet();
    pi->vGenereMembre(L"a");
    // The opening is evaluated as the argument of the closing, which writes an empty object in one
    // statement.
    pi->vPostGenereObjet(pi->vPreGenereObjet());
    pi->vGenereMembre(L"b");
    const uint32_t n1 = pi->vPreGenereTableau();
    pi->vGenereElement();
    pi->vbGenereValeurChaine(L"x");
    pi->vPostGenereTableau(n1);
    // The name goes through the CXYString overload here, and the value below through the unsigned
    // one; the text must not differ from that of the other overloads.
    pi->vGenereMembre(CXYString<wchar_t>(L"c"));
    pi->vbGenereValeurEntier(1u);
    pi->vPostGenereObjet(n0);
}

// The layouts known to piNouveau. COMPACT calls neither setter, so it is what a new writer does by
// default.
enum { COMPACT, MINIFIE, FORME };

// The caller owns the one count of the new writer and ends it with vRelease. The error object is
// optional and stays the caller's.
IGenerateurJSON* piNouveau(int nMiseEnPage, CXError* pclErreur = nullptr) {
    auto* p = new CGenerateurDirectJSON(pclErreur);
    if (nMiseEnPage == MINIFIE) p->vActiveMinification();
    if (nMiseEnPage == FORME) p->vActiveMiseEnForme();
    return p;
}

}  // namespace

TEST_F(GenerateurJSON, LayoutsByteForByte) {
    struct {
        int nMiseEnPage;
        // The same sequence of calls runs under each layout, so a difference in the text can come
        // only from the layout.
        void (*pfn)(IGenerateurJSON*);
        const char* pszAttendu;
    } const cas[] = {
        {COMPACT, EcritExemple, "[ 1, [ 2, 3 ] ]"},
        {MINIFIE, EcritExemple, "[1,[2,3]]"},
        {FORME, EcritExemple, "[\r\n\t1,\r\n\t[\r\n\t\t2,\r\n\t\t3\r\n\t]\r\n]"},
        {COMPACT, EcritObjet, "{ \"a\":{  }, \"b\":[ \"x\" ], \"c\":1 }"},
        {MINIFIE, EcritObjet, "{\"a\":{},\"b\":[\"x\"],\"c\":1}"},
        {FORME, EcritObjet,
         "{\r\n\t\"a\":\r\n\t{\r\n\r\n\t},\r\n\t\"b\":\r\n\t[\r\n\t\t\"x\"\r\n\t],\r\n\t\"c\":1\r\n}"},
    };
    for (const auto& c : cas) {
        IGenerateurJSON* pi = piNouveau(c.nMiseEnPage);
        c.pfn(pi);
        EXPECT_EQ(sTexte(pi), c.pszAttendu) << c.nMiseEnPage;
        pi->vRelease();
    }
    // Indentation grows and shrinks with the levels.
    IGenerateurJSON* piF = piNouveau(FORME);
    const uint32_t a0 = piF->vPreGenereTableau();
    piF->vGenereElement();
    const uint32_t a1 = piF->vPreGenereTableau();
    piF->vGenereElement();
    // An empty array at the third level. In the formatted layout it still takes an empty line
    // between its brackets.
    piF->vPostGenereTableau(piF->vPreGenereTableau());
    piF->vPostGenereTableau(a1);
    piF->vGenereElement();
    piF->vbGenereValeurEntier(1);
    piF->vPostGenereTableau(a0);
    // Each level adds one tab: the innermost brackets stand after two, the middle ones after one.
    // The comma before the 1 shows that the outer array still knows it has an item after two inner
    // levels were opened and closed.
    EXPECT_EQ(sTexte(piF), "[\r\n\t[\r\n\t\t[\r\n\r\n\t\t]\r\n\t],\r\n\t1\r\n]");
    piF->vRelease();
    // Formatted wins over minified; an empty object in each layout.
    auto* p = new CGenerateurDirectJSON(nullptr);
    p->vActiveMinification();
    p->vActiveMiseEnForme();
    EXPECT_EQ(p->vPreGenereObjet(), 0u);  // the first opening answers 0
    p->vPostGenereObjet(0);
    EXPECT_EQ(sTexte(p), "{\r\n\r\n}");
    p->vRelease();
    for (auto [n, psz] : {std::pair{COMPACT, "{  }"}, std::pair{MINIFIE, "{}"}}) {
        IGenerateurJSON* pi = piNouveau(n);
        pi->vPostGenereObjet(pi->vPreGenereObjet());
        EXPECT_EQ(sTexte(pi), psz);
        pi->vRelease();
    }
}

// A value with no vGenereElement or vGenereMembre before it comes out bare, without a leading
// space or comma.
TEST_F(GenerateurJSON, TopLevelValuesGetNoComma) {
    IGenerateurJSON* pi = piNouveau(COMPACT);
    pi->vbGenereValeurChaine(L"a");
    EXPECT_EQ(sTexte(pi), "\"a\"");
    pi->vRelease();
}

TEST_F(GenerateurJSON, StringEscapes) {
    // Output stays ASCII: U+1F600 becomes a surrogate pair, since 0x1F600 - 0x10000 is 0xF600,
    // whose upper bits give 0xD83D and lower ten bits 0xDE00. The solidus is escaped although JSON
    // does not require it, while 0x7F, which is ASCII and no JSON control character, goes out raw.
    struct {
        const wchar_t* psz;
        const char* pszAttendu;
    } const cas[] = {
        {L"a\u00e9b", "\"a\\u00e9b\""},
        {L"\U0001F600", "\"\\ud83d\\ude00\""},
        {L"\uFFFF", "\"\\uffff\""},
        {L"a/b", "\"a\\/b\""},
        {L"\x7f", "\"\x7f\""},
        {L"\"\\", "\"\\\"\\\\\""},
        {L"\b\t\n\f\r\x01\x1f", "\"\\b\\t\\n\\f\\r\\u0001\\u001f\""},
        {L"", "\"\""},
    };
    for (const auto& c : cas) {
        IGenerateurJSON* pi = piNouveau(COMPACT);
        EXPECT_TRUE(pi->vbGenereValeurChaine(c.psz));
        EXPECT_EQ(sTexte(pi), c.pszAttendu);
        pi->vRelease();
    }
    // Codes that are no characters (beyond Unicode, lone surrogates) are
    // written as U+FFFD, which readers accept.
    const wchar_t aHors[] = {static_cast<wchar_t>(0x110000), 0xD800, 0xDFFF, 'x', 0};
    IGenerateurJSON* pi = piNouveau(COMPACT);
    pi->vbGenereValeurChaine(aHors);
    EXPECT_EQ(sTexte(pi), "\"\\ufffd\\ufffd\\ufffdx\"");
    pi->vRelease();
    // A long string crosses the writer's blocks; python3 reads it back whole.
    std::wstring w;
    // Every third character lies beyond 0xFFFF and takes twelve bytes as a pair of escapes; the
    // others are plain letters of one byte. The 3000 characters thus make 14000 bytes between the
    // quotes.
    for (int i = 0; i < 3000; ++i) w += static_cast<wchar_t>(i % 3 ? 'a' + i % 26 : 0x10000 + i);
    pi = piNouveau(COMPACT);
    pi->vbGenereValeurChaine(w.c_str());
    std::string sAttendu = "\"";
    for (wchar_t c : w) {
        if (c < 0x10000) {
            sAttendu += static_cast<char>(c);
        } else {
            char a[16];
            // The pair is computed independently of the writer. For the last such character, i =
            // 2997, the code is 0x10BB5: 0xBB5 shifted by ten is 2, giving d802, and its low ten
            // bits are 0x3B5, giving dfb5.
            std::snprintf(a, sizeof a, "\\u%04x\\u%04x", unsigned(0xD800 + ((c - 0x10000) >> 10)),
                          unsigned(0xDC00 + ((c - 0x10000) & 0x3FF)));
            sAttendu += a;
        }
    }
    EXPECT_EQ(sTexte(pi), sAttendu + "\"");
    pi->vRelease();
}

TEST_F(GenerateurJSON, IntegerWriters) {
    IGenerateurJSON* pi = piNouveau(MINIFIE);
    const uint32_t n = pi->vPreGenereTableau();
    pi->vGenereElement();
    // The argument's type picks the overload. Taken as a signed int, this value would come out as
    // -1.
    pi->vbGenereValeurEntier(4294967295u);
    pi->vGenereElement();
    pi->vbGenereValeurEntier(-1);
    pi->vGenereElement();
    // The smallest long has no positive counterpart, so a writer that simply negated it before
    // taking the digits would overflow. The expected text relies on a 64-bit long.
    pi->vbGenereValeurEntier(std::numeric_limits<long>::min());
    pi->vGenereElement();
    pi->vbGenereValeurEntier(std::numeric_limits<unsigned long>::max());
    pi->vPostGenereTableau(n);
    EXPECT_EQ(sTexte(pi), "[4294967295,-1,-9223372036854775808,18446744073709551615]");
    pi->vRelease();
}

// Each value type as written by vbGenereValeur.
TEST_F(GenerateurJSON, ValueTypes) {
    struct SCas {
        const char* pszNom;
        void (*pfn)(CAny&);
        const char* pszAttendu;
    };
    // Some cases guard against a detour through another type. The i8 value is beyond 2^53 and odd,
    // so a double could not hold it; the r4 value must give 0.1, where widening it to double first
    // would give 0.10000000149011612. A whole real keeps its .0 so that it reads back as a real,
    // and NaN and the infinities, which JSON cannot express, become null.
    const SCas cas[] = {
        {"bool", [](CAny& v) { Fixe<int32_t>(v, ANYTYPE_KLBOOL, 1); }, "true"},
        {"bool0", [](CAny& v) { Fixe<int32_t>(v, ANYTYPE_KLBOOL, 0); }, "false"},
        {"ui1", [](CAny& v) { Fixe<uint8_t>(v, ANYTYPE_KLUI1, 255); }, "255"},
        {"ui2", [](CAny& v) { Fixe<uint16_t>(v, ANYTYPE_KLUI2, 65535); }, "65535"},
        {"ui4", [](CAny& v) { Fixe<uint32_t>(v, ANYTYPE_KLUI4, 4294967295u); }, "4294967295"},
        {"ui8", [](CAny& v) { Fixe<uint64_t>(v, ANYTYPE_KLUI8, ~0ull); }, "18446744073709551615"},
        {"i1", [](CAny& v) { Fixe<int8_t>(v, ANYTYPE_KLI1, -128); }, "-128"},
        {"i2", [](CAny& v) { Fixe<int16_t>(v, ANYTYPE_KLI2, -32768); }, "-32768"},
        {"i4", [](CAny& v) { Fixe<int32_t>(v, ANYTYPE_KLI4, -7); }, "-7"},
        {"i8", [](CAny& v) { Fixe<int64_t>(v, ANYTYPE_KLI8, -9007199254740993ll); }, "-9007199254740993"},
        {"r8", [](CAny& v) { Fixe<double>(v, ANYTYPE_KLR8, 0.1); }, "0.1"},
        {"r8big", [](CAny& v) { Fixe<double>(v, ANYTYPE_KLR8, 1e300); }, "1e+300"},
        {"r8whole", [](CAny& v) { Fixe<double>(v, ANYTYPE_KLR8, -3.0); }, "-3.0"},
        {"r8neg", [](CAny& v) { Fixe<double>(v, ANYTYPE_KLR8, -2.5e-7); }, "-2.5e-07"},
        {"r4", [](CAny& v) { Fixe<float>(v, ANYTYPE_KLR4, 0.1f); }, "0.1"},
        {"nan", [](CAny& v) { Fixe<double>(v, ANYTYPE_KLR8, std::nan("")); }, "null"},
        {"inf", [](CAny& v) { Fixe<double>(v, ANYTYPE_KLR8, -INFINITY); }, "null"},
        {"r4inf", [](CAny& v) { Fixe<float>(v, ANYTYPE_KLR4, INFINITY); }, "null"},
        {"cy",
         [](CAny& v) {
             CMoney m;
             pstChaineVersMonetaire(&m, L"-1234.5678");
             Fixe(v, ANYTYPE_KLCY, m);
         },
         "-1234.5678"},
        {"duree", [](CAny& v) { Fixe<int64_t>(v, ANYTYPE_KLDUREE, 90000); }, "90000"},
        {"datetime",
         [](CAny& v) {
             CDateTimeBase dt;
             // A leap day, and a millisecond count of 7 that must be padded to .007 rather than
             // written as .7.
             dt.Set(2024, 2, 29, 13, 5, 9, 7);
             Fixe(v, ANYTYPE_KLDATETIME, dt);
         },
         "\"2024-02-29T13:05:09.007\""},
        {"datew",
         [](CAny& v) {
             v.__SetType(ANYTYPE_KLDATEW);
             v.SetValueFromUNICODE(L"20231231");
         },
         "\"2023-12-31\""},
        {"datebad",
         [](CAny& v) {
             v.__SetType(ANYTYPE_KLDATEW);
             // Month 13 and day 32 do not exist. The value is still written, as a date of zeros,
             // and the call succeeds.
             v.SetValueFromUNICODE(L"20231332");
         },
         "\"0000-00-00\""},
        {"timew",
         [](CAny& v) {
             v.__SetType(ANYTYPE_KLTIMEW);
             v.SetValueFromUNICODE(L"235958123");
         },
         "\"23:59:58.123\""},
        {"str",
         [](CAny& v) {
             v.__SetType(ANYTYPE_KLDSTRW);
             v.SetValueFromUNICODE(L"d\u00e9j\u00e0");
         },
         "\"d\\u00e9j\\u00e0\""},
        {"str8",
         [](CAny& v) {
             v.__SetType(ANYTYPE_KLDSTRA);
             v.SetValueFromANSI("abc");
         },
         "\"abc\""},
        {"bin",
         [](CAny& v) {
             v.__SetType(ANYTYPE_KLBIN);
             // The size is passed explicitly because the first byte is zero. Eight bytes are two
             // groups of three and a rest of two, hence twelve Base64 characters with one padding
             // sign.
             v.SetValue("\x00\xff\x10hello", 8);
         },
         "\"AP8QaGVsbG8=\""},
        {"uuid128",
         [](CAny& v) {
             uint8_t ab[16];
             // Multiples of 17 give 00, 11, 22 up to ff, so each byte shows its index. The
             // expected text has them in storage order, with no swap inside the first groups.
             for (int i = 0; i < 16; ++i) ab[i] = static_cast<uint8_t>(i * 17);
             v.__SetType(ANYTYPE_KLUUID_128);
             v.SetValue(ab, 16);
         },
         "\"00112233-4455-6677-8899-aabbccddeeff\""},
        {"uuid256",
         [](CAny& v) {
             uint8_t ab[32];
             // The 32 bytes come out as 64 digits in a row, without the dashes of the 128-bit
             // form.
             for (int i = 0; i < 32; ++i) ab[i] = static_cast<uint8_t>(i);
             v.__SetType(ANYTYPE_KLUUID_256);
             v.SetValue(ab, 32);
         },
         "\"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f\""},
        {"vide", [](CAny&) {}, "null"},
        {"null",
         [](CAny& v) {
             Fixe<int32_t>(v, ANYTYPE_KLI4, 5);
             // The Null flag wins over the 5 already stored.
             v.SetNull();
         },
         "null"},
        {"nullstr",
         [](CAny& v) {
             v.__SetType(ANYTYPE_KLDSTRW);
             v.SetValueFromUNICODE(L"x");
             v.SetNull();
         },
         "null"},
    };
    for (const SCas& c : cas) {
        CAny v;
        c.pfn(v);
        IGenerateurJSON* pi = piNouveau(COMPACT);
        // True is expected even where null is written: a missing, Null or non-finite value is not
        // a refusal.
        EXPECT_TRUE(pi->vbGenereValeur(&v)) << c.pszNom;
        EXPECT_EQ(sTexte(pi), c.pszAttendu) << c.pszNom;
        pi->vRelease();
    }
    IGenerateurJSON* pi = piNouveau(COMPACT);
    EXPECT_TRUE(pi->vbGenereValeur(nullptr));
    EXPECT_EQ(sTexte(pi), "null");
    pi->vRelease();
}

TEST_F(GenerateurJSON, RefusedTypesLeaveTheTextAndReport40130) {
    for (uint16_t nType : {ANYTYPE_KLBUFFER, ANYTYPE_KLTABVALANY, ANYTYPE_KLPOINT}) {
        CXError err(KLL_pstGetMyModuleInfo());
        CAny v;
        // The type alone brings the refusal; no content is ever put into the value.
        v.__SetType(nType);
        IGenerateurJSON* pi = piNouveau(COMPACT, &err);
        EXPECT_EQ(pi->vpclGetErreur(), &err);
        pi->vbGenereValeurChaine(L"a");
        EXPECT_FALSE(pi->vbGenereValeur(&v)) << nType;
        // The text written before the refusal is intact, with no separator or partial value after
        // it.
        EXPECT_EQ(sTexte(pi), "\"a\"");
        EXPECT_TRUE(err.bEstErreur());  // the code itself is checked in the loaded module
        pi->vRelease();
    }
    // Without an error object the refusal is only the result.
    CAny v;
    v.__SetType(ANYTYPE_KLPOINT);
    IGenerateurJSON* pi = piNouveau(COMPACT);
    EXPECT_FALSE(pi->vbGenereValeur(&v));
    EXPECT_EQ(pi->vpclGetErreur(), nullptr);
    pi->vRelease();
}

// The process locale writes ',' for the decimal point; JSON needs '.'.
TEST_F(GenerateurJSON, RealsUnderAFrenchLocale) {
    KV_LOCALE_FRANCAISE(fr);
    CAny r, cy;
    Fixe<double>(r, ANYTYPE_KLR8, 1234.5);
    CMoney m;
    pstChaineVersMonetaire(&m, L"0.25");
    Fixe(cy, ANYTYPE_KLCY, m);
    IGenerateurJSON* pi = piNouveau(MINIFIE);
    const uint32_t n = pi->vPreGenereTableau();
    pi->vGenereElement();
    pi->vbGenereValeur(&r);
    pi->vGenereElement();
    pi->vbGenereValeur(&cy);
    pi->vPostGenereTableau(n);
    // The bytes are compared because a JSON reader would not notice the mistake: with decimal
    // commas the text would be [1234,5,0,25], valid JSON with four elements instead of two.
    EXPECT_EQ(sTexte(pi), "[1234.5,0.25]");
    pi->vRelease();
}

// Every layout of one document reads back in python3 to the same values.
TEST_F(GenerateurJSON, PythonReadsEveryLayoutBack) {
    auto ecrit = [](IGenerateurJSON* pi) {
        const uint32_t n0 = pi->vPreGenereObjet();
        // The member name mixes a two-byte UTF-8 letter and a character beyond 0xFFFF, so names
        // must be escaped as string values are.
        pi->vGenereMembre(L"n\u00e9\U0001F600");
        pi->vbGenereValeurChaine(L"tab\tquote\" solidus/ \u20ac \U0001F600 \x7f");
        pi->vGenereMembre(L"reels");
        const uint32_t n1 = pi->vPreGenereTableau();
        for (double d : {0.1, -1e-300, 1.7976931348623157e308, 3.0, 123456789.125}) {
            CAny v;
            Fixe(v, ANYTYPE_KLR8, d);
            pi->vGenereElement();
            pi->vbGenereValeur(&v);
        }
        pi->vGenereElement();
        pi->vPostGenereObjet(pi->vPreGenereObjet());
        pi->vGenereElement();
        pi->vPostGenereTableau(pi->vPreGenereTableau());
        pi->vPostGenereTableau(n1);
        // An empty name is a legal member name and must still be written with its quotes.
        pi->vGenereMembre(L"");
        pi->vbGenereValeur(nullptr);
        pi->vGenereMembre(L"entiers");
        const uint32_t n2 = pi->vPreGenereTableau();
        pi->vGenereElement();
        pi->vbGenereValeurEntier(std::numeric_limits<long>::min());
        pi->vGenereElement();
        pi->vbGenereValeurEntier(0u);
        pi->vPostGenereTableau(n2);
        pi->vPostGenereObjet(n0);
    };
    // This is python3's spelling and not the writer's: json.dumps leaves the solidus bare and
    // escapes U+007F, where the writer does the opposite, and it puts a plus sign into e+308.
    const std::string sAttendu =
        "{\"n\\u00e9\\ud83d\\ude00\": \"tab\\tquote\\\" solidus/ \\u20ac \\ud83d\\ude00 \\u007f\", "
        "\"reels\": [0.1, -1e-300, 1.7976931348623157e+308, 3.0, 123456789.125, {}, []], \"\": null, "
        "\"entiers\": [-9223372036854775808, 0]}";
    for (int n : {COMPACT, MINIFIE, FORME}) {
        IGenerateurJSON* pi = piNouveau(n);
        ecrit(pi);
        EXPECT_EQ(sRelitPython(sTexte(pi)), sAttendu) << n;
        pi->vRelease();
    }
}

TEST_F(GenerateurJSON, DeepNestingWritesWithoutRecursion) {
    IGenerateurJSON* pi = piNouveau(MINIFIE);
    const int nProfondeur = 9000;
    std::vector<uint32_t> pile;
    for (int i = 0; i < nProfondeur; ++i) {
        // The outermost array has no parent, so it is not announced as an element.
        if (i) pi->vGenereElement();
        pile.push_back(pi->vPreGenereTableau());
    }
    // The numbers answered by the openings are used from last to first, so each level is closed
    // with its own.
    for (int i = nProfondeur - 1; i >= 0; --i) pi->vPostGenereTableau(pile[static_cast<size_t>(i)]);
    std::string out;
    // The recursion limit is raised because python3's reader recurses on nested arrays. The loop
    // stops at the innermost array, which is empty, after 8999 steps down; the 1 added at the end
    // counts that array.
    ASSERT_TRUE(bPeerPythonEntree("import sys, json\nsys.setrecursionlimit(100000)\n"
                                  "v = json.loads(sys.stdin.read())\nn = 0\n"
                                  "while isinstance(v, list) and v:\n    v = v[0]; n += 1\nprint(n + 1)\n",
                                  sTexte(pi), out));
    EXPECT_EQ(out, "9000\n");
    pi->vRelease();
}

// The interface as another module calls it: by slot index.
TEST_F(GenerateurJSON, InterfaceSlots) {
    IGenerateurJSON* pi = piNouveau(COMPACT);
    // The object starts with the pointer to its table of virtual functions, and each entry is
    // called as a plain function whose first argument is the object. This rests on the platform's
    // C++ calling convention.
    void** vt = *reinterpret_cast<void***>(pi);
    using namespace GenerateurJSONSlot;
    EXPECT_EQ(reinterpret_cast<int (*)(IGenerateurJSON*)>(vt[vnGetVersionIGenerateurJSON])(pi), 4);
    // This second count keeps the writer alive after the vRelease made through the slot below; the
    // direct vRelease at the end of the test gives back the first one.
    reinterpret_cast<void (*)(IGenerateurJSON*)>(vt[vAddRef])(pi);
    reinterpret_cast<void (*)(IGenerateurJSON*)>(vt[vActiveMinification])(pi);
    const uint32_t n0 = reinterpret_cast<uint32_t (*)(IGenerateurJSON*)>(vt[vPreGenereObjet])(pi);
    reinterpret_cast<void (*)(IGenerateurJSON*, const wchar_t*)>(vt[vGenereMembre])(pi, L"a");
    // Each integer overload has a slot of its own, so the function type in the cast must carry the
    // exact argument type: int here, then unsigned, long and unsigned long.
    reinterpret_cast<bool (*)(IGenerateurJSON*, int)>(vt[vbGenereValeurEntierInt])(pi, -2);
    CXYString<wchar_t> sNom(L"b");
    // The slot takes a reference, which travels as an address, so the string must be a named
    // object that lives through the call.
    reinterpret_cast<void (*)(IGenerateurJSON*, const CXYString<wchar_t>&)>(vt[vGenereMembreXY])(pi, sNom);
    const uint32_t n1 = reinterpret_cast<uint32_t (*)(IGenerateurJSON*)>(vt[vPreGenereTableau])(pi);
    reinterpret_cast<void (*)(IGenerateurJSON*)>(vt[vGenereElement])(pi);
    reinterpret_cast<bool (*)(IGenerateurJSON*, unsigned)>(vt[vbGenereValeurEntierUInt])(pi, 7u);
    reinterpret_cast<void (*)(IGenerateurJSON*)>(vt[vGenereElement])(pi);
    reinterpret_cast<bool (*)(IGenerateurJSON*, long)>(vt[vbGenereValeurEntierLong])(pi, -8L);
    reinterpret_cast<void (*)(IGenerateurJSON*)>(vt[vGenereElement])(pi);
    reinterpret_cast<bool (*)(IGenerateurJSON*, unsigned long)>(vt[vbGenereValeurEntierULong])(pi, 9ul);
    reinterpret_cast<void (*)(IGenerateurJSON*)>(vt[vGenereElement])(pi);
    reinterpret_cast<bool (*)(IGenerateurJSON*, const wchar_t*)>(vt[vbGenereValeurChaine])(pi, L"s");
    reinterpret_cast<void (*)(IGenerateurJSON*)>(vt[vGenereElement])(pi);
    reinterpret_cast<bool (*)(IGenerateurJSON*, const CAny*)>(vt[vbGenereValeur])(pi, nullptr);
    reinterpret_cast<void (*)(IGenerateurJSON*, uint32_t)>(vt[vPostGenereTableau])(pi, n1);
    reinterpret_cast<void (*)(IGenerateurJSON*, uint32_t)>(vt[vPostGenereObjet])(pi, n0);
    // Null, because piNouveau was given no error object.
    EXPECT_EQ(reinterpret_cast<CXError* (*)(IGenerateurJSON*)>(vt[vpclGetErreur])(pi), nullptr);
    EXPECT_EQ(sTexte(pi), "{\"a\":-2,\"b\":[7,-8,9,\"s\",null]}");
    reinterpret_cast<void (*)(IGenerateurJSON*)>(vt[vRelease])(pi);
    // Formatted layout through its slot, on a fresh writer.
    IGenerateurJSON* pi2 = piNouveau(COMPACT);
    void** vt2 = *reinterpret_cast<void***>(pi2);
    reinterpret_cast<void (*)(IGenerateurJSON*)>(vt2[vActiveMiseEnForme])(pi2);
    pi2->vPostGenereTableau(pi2->vPreGenereTableau());
    EXPECT_EQ(sTexte(pi2), "[\r\n\r\n]");
    pi2->vRelease();
    pi->vRelease();
}

// ---- The element writer over a tree ----

namespace {

// {"id": 1, "id": [true, null, "é"], "o": {}} built through the interfaces.
CElementJSON* pclArbreExemple() {
    // The root's count goes to the caller. Every interface obtained while building carries a count
    // too and is released as soon as it is no longer needed; the tree holds its own, so the nodes
    // stay.
    auto* pclRacine = new CElementJSON();
    IObjetJSON* piObjet = pclRacine->vpiConstruitObjet();
    CAny v;
    Fixe<int32_t>(v, ANYTYPE_KLI4, 1);
    IElementJSON* pi = piObjet->vpiAjouteMembre(L"id");
    pi->vConstruitValeur(v);
    pi->vRelease();
    pi = piObjet->vpiAjouteMembre(L"id");
    ITableauJSON* piTableau = pi->vpiConstruitTableau();
    // The element can be let go while its array is still being filled, since piTableau has its own
    // count.
    pi->vRelease();
    IElementJSON* piE = piTableau->vpiAjouteElement();
    Fixe<int32_t>(v, ANYTYPE_KLBOOL, 1);
    piE->vConstruitValeur(v);
    piE->vRelease();
    // An element added and left without content stays in the tree as the null of the expected
    // text.
    piTableau->vpiAjouteElement()->vRelease();
    piE = piTableau->vpiAjouteElement();
    v.__SetType(ANYTYPE_KLDSTRW);
    v.SetValueFromUNICODE(L"\u00e9");
    piE->vConstruitValeur(v);
    piE->vRelease();
    piTableau->vRelease();
    pi = piObjet->vpiAjouteMembre(L"o");
    pi->vpiConstruitObjet()->vRelease();
    pi->vRelease();
    piObjet->vRelease();
    return pclRacine;
}

std::string sChaine(const CXYString<char>& s) { return std::string(s.pszGet(), static_cast<size_t>(s.nGetLength())); }

}  // namespace

TEST_F(GenerateurJSON, ElementWriterLayouts) {
    CElementJSON* pclRacine = pclArbreExemple();
    CXYString<char> s;
    ASSERT_TRUE(pclRacine->vbGetJSON(s, nullptr));
    EXPECT_EQ(sChaine(s), "{ \"id\":1, \"id\":[ true, null, \"\\u00e9\" ], \"o\":{  } }");
    // The second argument selects the formatted layout.
    CGenerateurElementJSON clForme(nullptr, true);
    EXPECT_EQ(clForme.eEcrit(*pclRacine), 1);
    EXPECT_EQ(sChaine(clForme._sGetTexte()),
              "{\r\n\t\"id\":1,\r\n\t\"id\":\r\n\t[\r\n\t\ttrue,\r\n\t\tnull,\r\n\t\t\"\\u00e9\"\r\n\t],"
              "\r\n\t\"o\":\r\n\t{\r\n\r\n\t}\r\n}");
    // python3 keeps the last of two members of one name; both layouts agree.
    EXPECT_EQ(sRelitPython(sChaine(s)), "{\"id\": [true, null, \"\\u00e9\"], \"o\": {}}");
    EXPECT_EQ(sRelitPython(sChaine(clForme._sGetTexte())), sRelitPython(sChaine(s)));
    pclRacine->vRelease();
    // A lone scalar and a lone null.
    CElementJSON clNul;
    // The string still holds the text of the previous tree; the new text must replace it, not
    // follow it.
    ASSERT_TRUE(clNul.vbGetJSON(s, nullptr));
    EXPECT_EQ(sChaine(s), "null");
}

TEST_F(GenerateurJSON, ElementWriterStopsOnAValueItCannotWrite) {
    CElementJSON* pclRacine = new CElementJSON();
    ITableauJSON* piTableau = pclRacine->vpiConstruitTableau();
    // A null that can be written comes first, so the failure happens when part of the text already
    // exists. The check on s below shows that this part does not reach the caller.
    piTableau->vpiAjouteElement()->vRelease();
    IElementJSON* pi = piTableau->vpiAjouteElement();
    CAny v;
    v.__SetType(ANYTYPE_KLPOINT);
    pi->vConstruitValeur(v);
    pi->vRelease();
    piTableau->vRelease();
    CXError err(KLL_pstGetMyModuleInfo());
    CXYString<char> s("avant");
    EXPECT_FALSE(pclRacine->vbGetJSON(s, &err));
    EXPECT_EQ(sChaine(s), "avant");
    EXPECT_TRUE(err.bEstErreur());
    pclRacine->vRelease();
}

// 9000 nested arrays: written, read back by python3 and released without
// deep recursion (the sanitizer build runs this with its larger frames).
TEST_F(GenerateurJSON, ElementWriterDeepTree) {
    const int nProfondeur = 9000;
    auto* pclRacine = new CElementJSON();
    ITableauJSON* piTableau = pclRacine->vpiConstruitTableau();
    // Starts at 1 because the root already holds the first array.
    for (int i = 1; i < nProfondeur; ++i) {
        IElementJSON* pi = piTableau->vpiAjouteElement();
        ITableauJSON* piSuivant = pi->vpiConstruitTableau();
        pi->vRelease();
        // The parent is released before moving down. Its element in the tree keeps it, so just one
        // array is held by the test at any time.
        piTableau->vRelease();
        piTableau = piSuivant;
    }
    CAny v;
    Fixe<int32_t>(v, ANYTYPE_KLI4, 7);
    IElementJSON* pi = piTableau->vpiAjouteElement();
    pi->vConstruitValeur(v);
    pi->vRelease();
    piTableau->vRelease();
    CXYString<char> s;
    ASSERT_TRUE(pclRacine->vbGetJSON(s, nullptr));
    std::string sAttendu;
    for (int i = 0; i < nProfondeur; ++i) sAttendu += "[ ";
    sAttendu += "7";
    for (int i = 0; i < nProfondeur; ++i) sAttendu += " ]";
    EXPECT_EQ(sChaine(s), sAttendu);
    std::string out;
    // Here the innermost array holds the 7, so the loop ends on a number and n counts all 9000
    // arrays without a correction.
    ASSERT_TRUE(bPeerPythonEntree("import sys, json\nsys.setrecursionlimit(100000)\n"
                                  "v = json.loads(sys.stdin.read())\nn = 0\n"
                                  "while isinstance(v, list):\n    v = v[0]; n += 1\nprint(n, v)\n",
                                  sChaine(s), out));
    EXPECT_EQ(out, "9000 7\n");
    pclRacine->vRelease();
}
