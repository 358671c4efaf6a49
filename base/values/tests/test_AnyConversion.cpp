// Conversions of values and their text forms, through the stand-in virtual
// machine's real conversion routine (rules in host/vm/HostValeurs.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/strings/Tstring.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/text/STOCAW.h"
#include "base/values/AnyConversion.h"
#include "base/values/detail/AnyStockage.h"

namespace {

using namespace kvhost;

struct STCasConversion {
    const char* pszNom;
    // A function instead of a value, so that the CAny is created inside the running test and every
    // row converts a fresh one.
    CAny (*pfnSource)();
    uint16_t nCible;
    int nStatus;
    // On success the target type, or the source type when the conversion fails. The row turning
    // 300 into UI1 therefore expects ANYTYPE_KLI4 and the number 300.
    uint8_t nTypeApres;       // the value's type code afterwards
    // Also filled for failed conversions from a text, where it proves that the source text is
    // still there.
    const wchar_t* pszTexte;  // expected text (text targets), or null
    // NAN here sends the row to a check of its own, because no number equals NaN, not even NaN
    // itself.
    double dValeur;           // expected number (other targets)
};

CAny UI8Max() { return AnyDe<uint64_t>(ANYTYPE_KLUI8, UINT64_MAX); }

// An overflow keeps the source, but a lost fraction does not: 3.75 becomes the I4 3 and the status
// is a remark. The text 9223372036854775808, which is 2^63, overflows I8 and fits UI8. Expected
// texts of 8-bit values are written with one wide character per byte, so é€ in code page 1252
// appears as \xE9\x80 and not as decoded characters. A character that the code page lacks becomes
// a question mark.
const STCasConversion gaCas[] = {
    // Integers to texts and numbers.
    {"I4 to wide", [] { return AnyI4(-42); }, ANYTYPE_KLDSTRW, 0, ANYTYPE_KLDSTRW, L"-42", 0},
    {"I4 to 8-bit", [] { return AnyI4(42); }, ANYTYPE_KLDSTRA, 0, ANYTYPE_KLDSTRA, L"42", 0},
    {"I4 to zero-terminated wide", [] { return AnyI4(7); }, ANYTYPE_KLPSTRW, 0, ANYTYPE_KLPSTRW, L"7", 0},
    {"I4 to zero-terminated 8-bit", [] { return AnyI4(7); }, ANYTYPE_KLPSTRA, 0, ANYTYPE_KLPSTRA, L"7", 0},
    {"I4 to variant wide 148", [] { return AnyI4(5); }, ANYTYPE_KLDSTRW_148, 0, ANYTYPE_KLDSTRW_148, L"5", 0},
    {"I4 to real", [] { return AnyI4(42); }, ANYTYPE_KLR8, 0, ANYTYPE_KLR8, nullptr, 42},
    {"I4 to I8", [] { return AnyI4(-3); }, ANYTYPE_KLI8, 0, ANYTYPE_KLI8, nullptr, -3},
    {"I4 to boolean", [] { return AnyI4(42); }, ANYTYPE_KLBOOL, 0, ANYTYPE_KLBOOL, nullptr, 1},
    {"I4 300 to UI1 overflows", [] { return AnyI4(300); }, ANYTYPE_KLUI1, KVHOST_DEPASSEMENT, ANYTYPE_KLI4, nullptr, 300},
    {"I4 -1 to UI4 overflows", [] { return AnyI4(-1); }, ANYTYPE_KLUI4, KVHOST_DEPASSEMENT, ANYTYPE_KLI4, nullptr, -1},
    {"UI8 max to text", UI8Max, ANYTYPE_KLDSTRW, 0, ANYTYPE_KLDSTRW, L"18446744073709551615", 0},
    {"UI8 max to I8 overflows", UI8Max, ANYTYPE_KLI8, KVHOST_DEPASSEMENT, ANYTYPE_KLUI8, nullptr, 18446744073709551615.0},
    {"I1 minimum to text", [] { return AnyDe<int8_t>(ANYTYPE_KLI1, -128); }, ANYTYPE_KLDSTRW, 0, ANYTYPE_KLDSTRW,
     L"-128", 0},
    {"boolean to text", [] { return AnyBool(true); }, ANYTYPE_KLDSTRW, 0, ANYTYPE_KLDSTRW, L"1", 0},
    // Reals.
    {"R8 3.75 to I4 drops the fraction with a remark", [] { return AnyR8(3.75); }, ANYTYPE_KLI4,
     KVHOST_REMARQUE_FRACTION, ANYTYPE_KLI4, nullptr, 3},
    {"R8 -2.0 to I4 exactly", [] { return AnyR8(-2.0); }, ANYTYPE_KLI4, 0, ANYTYPE_KLI4, nullptr, -2},
    {"R8 1e300 to R4 overflows", [] { return AnyR8(1e300); }, ANYTYPE_KLR4, KVHOST_DEPASSEMENT, ANYTYPE_KLR8,
     nullptr, 1e300},
    {"R8 NaN to I4 overflows", [] { return AnyR8(NAN); }, ANYTYPE_KLI4, KVHOST_DEPASSEMENT, ANYTYPE_KLR8, nullptr,
     NAN},
    {"R8 0.1 to text", [] { return AnyR8(0.1); }, ANYTYPE_KLDSTRW, 0, ANYTYPE_KLDSTRW, L"0.1", 0},
    {"R8 1e20 to text", [] { return AnyR8(1e20); }, ANYTYPE_KLDSTRW, 0, ANYTYPE_KLDSTRW, L"1e+20", 0},
    {"R4 1.1 to text", [] { return AnyDe<float>(ANYTYPE_KLR4, 1.1f); }, ANYTYPE_KLDSTRW, 0, ANYTYPE_KLDSTRW,
     L"1.1", 0},
    // Texts to numbers and booleans.
    {"' 12 ' to I4", [] { return AnyW(L" 12 "); }, ANYTYPE_KLI4, 0, ANYTYPE_KLI4, nullptr, 12},
    {"'2.5' to R8", [] { return AnyW(L"2.5"); }, ANYTYPE_KLR8, 0, ANYTYPE_KLR8, nullptr, 2.5},
    {"'-1e3' to I8", [] { return AnyA("-1e3"); }, ANYTYPE_KLI8, 0, ANYTYPE_KLI8, nullptr, -1000},
    {"empty text to I4 is 0", [] { return AnyW(L""); }, ANYTYPE_KLI4, 0, ANYTYPE_KLI4, nullptr, 0},
    {"'abc' to I4 is not convertible", [] { return AnyW(L"abc"); }, ANYTYPE_KLI4, KVHOST_NON_CONVERTIBLE,
     ANYTYPE_KLDSTRW, L"abc", 0},
    {"2^63 as text to I8 overflows", [] { return AnyW(L"9223372036854775808"); }, ANYTYPE_KLI8, KVHOST_DEPASSEMENT,
     ANYTYPE_KLDSTRW, L"9223372036854775808", 0},
    {"2^63 as text to UI8", [] { return AnyW(L"9223372036854775808"); }, ANYTYPE_KLUI8, 0, ANYTYPE_KLUI8, nullptr,
     9223372036854775808.0},
    {"'Vrai' to boolean", [] { return AnyW(L"Vrai"); }, ANYTYPE_KLBOOL, 0, ANYTYPE_KLBOOL, nullptr, 1},
    {"'FALSE' to boolean", [] { return AnyA("FALSE"); }, ANYTYPE_KLBOOL, 0, ANYTYPE_KLBOOL, nullptr, 0},
    {"'0.0' to boolean", [] { return AnyW(L"0.0"); }, ANYTYPE_KLBOOL, 0, ANYTYPE_KLBOOL, nullptr, 0},
    {"'peut-être' to boolean", [] { return AnyW(L"peut-être"); }, ANYTYPE_KLBOOL, KVHOST_NON_CONVERTIBLE,
     ANYTYPE_KLDSTRW, L"peut-être", 0},
    // Texts between 8-bit (code page 1252 here) and wide.
    {"8-bit é€ to wide", [] { return AnyA("\xE9\x80"); }, ANYTYPE_KLDSTRW, 0, ANYTYPE_KLDSTRW, L"é€", 0},
    {"wide é€ to 8-bit", [] { return AnyW(L"é€"); }, ANYTYPE_KLDSTRA, 0, ANYTYPE_KLDSTRA, L"\xE9\x80", 0},
    {"wide CJK to 8-bit becomes ?", [] { return AnyW(L"a\x4E2D"); }, ANYTYPE_KLDSTRA, 0, ANYTYPE_KLDSTRA, L"a?", 0},
    {"variant 149 to wide", [] { return AnyW(L"v", ANYTYPE_KLDSTRW_149); }, ANYTYPE_KLDSTRW, 0, ANYTYPE_KLDSTRW,
     L"v", 0},
    // Pairs the stand-in has no rule for.
    {"text to binary", [] { return AnyW(L"x"); }, ANYTYPE_KLBIN, KVHOST_NON_APPLICABLE, ANYTYPE_KLDSTRW, L"x", 0},
    {"point to text", [] { return AnyDe<uint64_t>(ANYTYPE_KLPOINT, 0); }, ANYTYPE_KLDSTRW,
     KVHOST_NON_APPLICABLE, ANYTYPE_KLPOINT, nullptr, NAN},
};

// An empty fixture over AnyVMTest: it names the suite and leaves all setup to the base.
class AnyConversion : public AnyVMTest {};

// Converts each value in place and checks the value itself afterwards, so that the same lines
// cover a success, a remark and a failure that must leave the source intact.
TEST_F(AnyConversion, CastToTable) {
    for (const auto& c : gaCas) {
        SCOPED_TRACE(c.pszNom);
        CAny a = c.pfnSource();
        EXPECT_EQ(a.__nCastTo(c.nCible, nullptr, 1), c.nStatus);
        EXPECT_EQ(a.nGetTypeCode(), c.nTypeApres);
        EXPECT_EQ(a.wGetType() & ANY_FLAGS, 0);
        if (c.pszTexte) {
            EXPECT_EQ(sTexte(a), c.pszTexte);
        } else if (std::isnan(c.dValeur)) {
            // Two rows come here. The real NaN must still be NaN after its failed conversion, and
            // the point has no number to compare, so its unchanged type is enough.
            EXPECT_TRUE(std::isnan(dNombre(a)) || a.nGetTypeCode() == ANYTYPE_KLPOINT);
        } else {
            EXPECT_EQ(dNombre(a), c.dValeur);
        }
    }
}

TEST_F(AnyConversion, CastKeepsBothFlags) {
    // The cast is needed because | on two small integers gives an int, and a braced list in a
    // range loop must have elements of one single type.
    for (uint16_t wFlags : {ANY_FLAG_NULL, ANY_FLAG_NULLBD, static_cast<uint16_t>(ANY_FLAG_NULL | ANY_FLAG_NULLBD)}) {
        SCOPED_TRACE(wFlags);
        CAny a = AnyNull(AnyI4(12), wFlags);
        EXPECT_EQ(a.__nCastTo(ANYTYPE_KLDSTRW, nullptr, 1), 0);
        EXPECT_EQ(a.wGetType(), ANYTYPE_KLDSTRW | wFlags);
        // The text is "12" although the value is marked Null: the conversion works on the stored
        // value and carries the flags over to the new type.
        EXPECT_EQ(sTexte(a), L"12");
        // A failed conversion keeps the value and its flags.
        CAny b = AnyNull(AnyW(L"abc"), wFlags);
        EXPECT_EQ(b.__nCastTo(ANYTYPE_KLI4, nullptr, 1), KVHOST_NON_CONVERTIBLE);
        EXPECT_EQ(b.wGetType(), ANYTYPE_KLDSTRW | wFlags);
    }
}

// Counts two host routines, the conversion and the release that follows it. A call to the release
// after a failure, or a missing one after a success, would show up in nFin.
TEST_F(AnyConversion, RoutineAndReleaseAreCalledOnceOnSuccessOnly) {
    CCompteurs::InstalleConversion();
    CAny a = AnyI4(5);
    // The value already has the target type, so the method has to return 0 before asking the
    // virtual machine; both the time and the release are saved.
    EXPECT_EQ(a.__nCastTo(ANYTYPE_KLI4, nullptr, 1), 0);  // its own type: no call
    EXPECT_EQ(CCompteurs::nConv, 0);
    EXPECT_EQ(a.__nCastTo(ANYTYPE_KLDSTRW, nullptr, 1), 0);
    EXPECT_EQ(CCompteurs::nConv, 1);
    EXPECT_EQ(CCompteurs::nFin, 1);
    CAny b = AnyW(L"x");
    EXPECT_EQ(b.__nCastTo(ANYTYPE_KLI4, nullptr, 1), KVHOST_NON_CONVERTIBLE);
    EXPECT_EQ(CCompteurs::nConv, 2);
    // The failing call raised the conversion count to 2 but not the release count: a conversion
    // that failed has no result to release.
    EXPECT_EQ(CCompteurs::nFin, 1);
}

TEST_F(AnyConversion, OutOfMemoryInTheHostIsAStatus) {
    CAny a = AnyI4(123);
    Alloc().EchoueProchains(1, 100);
    // The text needs memory, so the simulated shortage strikes within the conversion. It comes
    // back as status 100, not as an exception, and the integer remains in place.
    EXPECT_EQ(a.__nCastTo(ANYTYPE_KLDSTRW, nullptr, 1), 100);
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLI4);
    // Ends the simulated shortage so that it cannot reach an allocation made after this point.
    Alloc().EchoueProchains(0);
}

// The method returns a pointer to text and, where needed, changes the value's own type to have
// such a text. Callers must expect the value to be different afterwards, which sets it apart from
// __nFillString.
TEST_F(AnyConversion, CastToStringConvertsTheValueItself) {
    CCompteurs::InstalleConversion();
    // An 8-bit string is already such a text: no conversion.
    CAny a = AnyA("abc");
    const char* pszA = nullptr;
    EXPECT_EQ(a.__nCastToString(&pszA, nullptr), 0);
    EXPECT_STREQ(pszA, "abc");
    EXPECT_EQ(CCompteurs::nConv, 0);
    // A wide string asked for 8-bit text becomes type 19.
    CAny w = AnyW(L"é");
    EXPECT_EQ(w.__nCastToString(&pszA, nullptr), 0);
    EXPECT_EQ(w.nGetTypeCode(), ANYTYPE_KLDSTRA);
    EXPECT_STREQ(pszA, "\xE9");
    // An integer asked for wide text becomes type 16; a remark still gives 0.
    CAny r = AnyR8(2.5);
    const wchar_t* pszW = nullptr;
    EXPECT_EQ(r.__nCastToString(&pszW, nullptr), 0);
    EXPECT_EQ(r.nGetTypeCode(), ANYTYPE_KLDSTRW);
    EXPECT_STREQ(pszW, L"2.5");
    // A caller may want the conversion without the pointer. The cast is there because a bare
    // nullptr would fit both the 8-bit and the wide overload.
    EXPECT_EQ(r.__nCastToString(static_cast<const wchar_t**>(nullptr), nullptr), 0);
    // A failure is passed on, the value unchanged.
    CAny d = AnyDe<uint64_t>(ANYTYPE_KLPOINT, 1);
    // Gives the pointer a known content, so the last check can show that a failed call does not
    // write to it.
    pszW = L"untouched";
    EXPECT_EQ(d.__nCastToString(&pszW, nullptr), KVHOST_NON_APPLICABLE);
    EXPECT_EQ(d.nGetTypeCode(), ANYTYPE_KLPOINT);
    EXPECT_STREQ(pszW, L"untouched");
}

// Goes through the three ways of filling a string, from cheapest to dearest, and uses the
// reference count and the conversion count to tell them apart.
TEST_F(AnyConversion, FillStringSharesCopiesOrConverts) {
    CCompteurs::InstalleConversion();
    // The same kind of counted string: shared.
    CAny a = AnyA("abc");
    CXYString<char> sA;
    EXPECT_EQ(a.__nFillString(sA, nullptr), 0);
    EXPECT_EQ(sA.pGetData(), any_detail::Lit<const char*>(&a));
    // Two owners of one buffer: the value a and the string sA. No characters were copied, as the
    // equal addresses above confirm.
    EXPECT_EQ(sA.nGetRefCount(), 2);
    CAny w148 = AnyW(L"xyz", ANYTYPE_KLDSTRW_148);
    CXYString<wchar_t> sW;
    // Variant 148 counts as the same kind of wide string as type 16, so it is shared as well and
    // needs no conversion.
    EXPECT_EQ(w148.__nFillString(sW, nullptr), 0);
    EXPECT_EQ(sW.nGetRefCount(), 2);
    // A zero-terminated text: copied into a private buffer.
    CAny p;
    p.SetPSTRX(L"copie");
    // sW still shares the buffer of w148 at this point. Filling it again has to let go of that
    // buffer and not write into it; the count of 1 shows a buffer of its own.
    EXPECT_EQ(p.__nFillString(sW, nullptr), 0);
    EXPECT_STREQ(sW.pszGet(), L"copie");
    EXPECT_EQ(sW.nGetRefCount(), 1);
    EXPECT_EQ(CCompteurs::nConv, 0);
    // Anything else through the routine; the value stays as it is.
    CAny n = AnyNull(AnyI4(42));
    // The Null flag does not stop the call: the string receives "42", while the value remains a
    // flagged I4. This is the first call in the test to reach the routine, hence the count of 1
    // below.
    EXPECT_EQ(n.__nFillString(sW, nullptr), 0);
    EXPECT_STREQ(sW.pszGet(), L"42");
    EXPECT_EQ(sW.nGetRefCount(), 1);
    EXPECT_EQ(n.wGetType(), ANYTYPE_KLI4 | ANY_FLAG_NULL);
    EXPECT_EQ(CCompteurs::nConv, 1);
    // The options' code page reaches the routine.
    STOCAW utf8;
    // 65001 is the UTF-8 code page, in which é takes the two bytes C3 A9; in code page 1252 it
    // would be the single byte E9.
    utf8.nCodePage = 65001;
    CAny e = AnyW(L"é");
    EXPECT_EQ(e.__nFillString(sA, &utf8), 0);
    EXPECT_STREQ(sA.pszGet(), "\xC3\xA9");
    // A failure leaves the string alone.
    CAny d = AnyDe<uint64_t>(ANYTYPE_KLPOINT, 0);
    EXPECT_EQ(d.__nFillString(sA, nullptr), KVHOST_NON_APPLICABLE);
    EXPECT_STREQ(sA.pszGet(), "\xC3\xA9");
}

TEST_F(AnyConversion, SetStringInTheOptionsCodePageOrTheCurrentOne) {
    CAny a = AnyNull(AnyI4(1), ANY_FLAG_NULL | ANY_FLAG_NULLBD);
    // A length of -1 takes the text up to its terminator, so all three characters arrive. Setting
    // a new text also drops both flags, as the bare type word below shows.
    EXPECT_EQ(a.__nSetString(L"é€x", -1, nullptr), 0);
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLDSTRA);
    EXPECT_EQ(sTexte(a), L"\xE9\x80x");
    STOCAW utf8;
    utf8.nCodePage = 65001;
    // The length counts wide characters of the source, not bytes of the result: 2 keeps é and €
    // and leaves out x, and the UTF-8 result has 2 + 3 = 5 bytes.
    EXPECT_EQ(a.__nSetString(L"é€x", 2, &utf8), 0);
    EXPECT_EQ(sTexte(a), L"\xC3\xA9\xE2\x82\xAC");
}

TEST_F(AnyConversion, StaticCastFromWideText) {
    // A raw value slot with no CAny around it, so nothing releases what a conversion puts there.
    unsigned char aby[CAny::TAILLE_VALEUR] = {};
    EXPECT_EQ(CAny::__s_nCastTo(aby, L"123", ANYTYPE_KLI4, nullptr), 0);
    int32_t n;
    // Copying the bytes out avoids reading an int32_t through a pointer to unsigned char storage,
    // which the language does not allow in general.
    std::memcpy(&n, aby, sizeof n);
    EXPECT_EQ(n, 123);
    EXPECT_EQ(CAny::__s_nCastTo(aby, L"x", ANYTYPE_KLI4, nullptr), KVHOST_NON_CONVERTIBLE);
    // A string result belongs to the caller.
    EXPECT_EQ(CAny::__s_nCastTo(aby, L"texte", ANYTYPE_KLDSTRW, nullptr), 0);
    CXYString<wchar_t> s;
    wchar_t* p;
    std::memcpy(&p, aby, sizeof p);
    // The string adopts the buffer and releases it when it goes out of scope. Without this step
    // the text written into the raw slot would leak.
    s.Attache(p);
    EXPECT_STREQ(s.pszGet(), L"texte");
}

TEST_F(AnyConversion, BinaryOfEightBytesToDateTimeAndDuration) {
    const unsigned char aby[8] = {0x0F, 0x06, 0xE8, 0x07, 0x40, 0x42, 0x0F, 0x00};
    CKLBIN bin;
    bin.nAssign(aby, 8);
    CAny a;
    a.__SetType(ANYTYPE_KLBIN, 0);
    a.SetValue(&bin);
    // Marks the value Null so that the type word after the conversion shows what happens to the
    // flag: unlike __nCastTo, these two conversions drop it.
    a.SetNull();
    // The copy has to be made before a is converted, because the conversion changes the value in
    // place and the second one needs a binary source again.
    CAny b(a);
    EXPECT_EQ(a.nCastFrom_BIN_DATEHEURE_To_DATEHEURE(), 0);
    EXPECT_EQ(a.wGetType(), ANYTYPE_KLDATETIME);
    // The eight bytes are taken over as they are; just the type changes.
    EXPECT_EQ(std::memcmp(a.pbyGetValeur(), aby, 8), 0);
    EXPECT_EQ(b.nCastFrom_BIN_DUREE_To_DUREE(), 0);
    EXPECT_EQ(b.wGetType(), ANYTYPE_KLDUREE);
    EXPECT_EQ(std::memcmp(b.pbyGetValeur(), aby, 8), 0);

    // Seven bytes, or not a binary value: 104, unchanged.
    CKLBIN bin7;
    bin7.nAssign(aby, 7);
    CAny c;
    c.__SetType(ANYTYPE_KLBIN, 0);
    c.SetValue(&bin7);
    EXPECT_EQ(c.nCastFrom_BIN_DUREE_To_DUREE(), KVSTATUS_NONCONVERTIBLE);
    EXPECT_EQ(c.nCastFrom_BIN_DATEHEURE_To_DATEHEURE(), KVSTATUS_NONCONVERTIBLE);
    EXPECT_EQ(c.nGetTypeCode(), ANYTYPE_KLBIN);
    // An I8 also has eight bytes, so this shows that the source type is checked and not merely the
    // size.
    CAny d = AnyI8(1);
    EXPECT_EQ(d.nCastFrom_BIN_DUREE_To_DUREE(), KVSTATUS_NONCONVERTIBLE);
    EXPECT_EQ(d.nGetTypeCode(), ANYTYPE_KLI8);
}

struct STCasDump {
    const char* pszNom;
    CAny (*pfnValeur)();
    // Asks for the long form with type, length and hexadecimal bytes; 0 gives the text alone.
    int bVerbose;
    // A value without a text form still produces a line, with <ERROR> in place of the value, and
    // reports the failure here.
    int nStatus;
    const wchar_t* pszAttendu;
};

// The hexadecimal part lists bytes in memory order: 258 is 0x102, so the low byte comes first and
// gives 02010000. Len for a string includes its terminator, so "ab" has length 3 and ends in 00. A
// Null value shows neither its number nor its bytes, while a database NULL prints as usual.
const STCasDump gaDumps[] = {
    {"empty", [] { return CAny(); }, 1, 0, L"v: <Empty>"},
    {"Null", [] { return AnyNull(AnyI4(3)); }, 0, 0, L"v: <NULL>"},
    {"Null verbose", [] { return AnyNull(AnyI4(3)); }, 1, 0, L"v: Type=8, Len=4, Value=<NULL>"},
    {"database NULL is shown as its value", [] { return AnyNull(AnyI4(3), ANY_FLAG_NULLBD); }, 0, 0, L"v: 3"},
    {"integer", [] { return AnyI4(-12); }, 0, 0, L"v: -12"},
    {"integer verbose", [] { return AnyI4(258); }, 1, 0, L"v: Type=8, Len=4, Value=258, Value(binary)=02010000"},
    {"8-bit string verbose", [] { return AnyA("ab"); }, 1, 0, L"v: Type=19, Len=3, Value=ab, Value(binary)=616200"},
    {"empty text", [] { return AnyW(L""); }, 0, 0, L"v: "},
    {"no text form", [] { return AnyDe<uint64_t>(ANYTYPE_KLPOINT, 0); }, 1, KVHOST_NON_APPLICABLE,
     L"v: Type=150, Len=8, Value=<ERROR>"},
};

TEST_F(AnyConversion, DumpTable) {
    for (const auto& c : gaDumps) {
        SCOPED_TRACE(c.pszNom);
        const CAny a = c.pfnValeur();
        CXYString<wchar_t> s;
        EXPECT_EQ(nGetString(&s, a, L"v: ", c.bVerbose), c.nStatus);
        EXPECT_STREQ(s.pszGet(), c.pszAttendu);
        CTString t;
        // The second call uses the other pair of parameter types, a CTString and a pointer to the
        // value, and must give the same text and status as the first.
        EXPECT_EQ(nGetString(&t, &a, L"v: ", c.bVerbose), c.nStatus);
        EXPECT_STREQ(t.pszGet(), c.pszAttendu);
    }
}

TEST_F(AnyConversion, DumpEdges) {
    CXYString<wchar_t> s;
    // A missing value is printed like a Null one and is not an error. Even in the long form there
    // is no type or length to show. The cast names the pointer type so that the intended overload
    // is chosen.
    EXPECT_EQ(nGetString(&s, static_cast<const CAny*>(nullptr), L"p=", 1), 0);
    EXPECT_STREQ(s.pszGet(), L"p=<NULL>");
    CTString t;
    // A null prefix is accepted and adds nothing in front of the text.
    EXPECT_EQ(nGetString(&t, CAny(), nullptr, 0), 0);
    EXPECT_STREQ(t.pszGet(), L"<Empty>");

    // Only the first 500 bytes go out in hexadecimal.
    const std::string sLong(600, 'A');
    CAny a = AnyA(sLong.c_str());
    EXPECT_EQ(nGetString(&s, a, L"", 1), 0);
    const std::wstring sAttendu = L"Type=19, Len=601, Value=" + std::wstring(600, L'A') +
                                  L", Value(binary)=(first 500 bytes only) " + [] {
                                      std::wstring h;
                                      // The letter A is byte 0x41, so the expected dump is "41"
                                      // repeated 500 times, 1000 digits in all.
                                      for (int i = 0; i < 500; ++i) h += L"41";
                                      return h;
                                  }();
    EXPECT_EQ(std::wstring(s.pszGet()), sAttendu);
    // The dumped value itself never changes.
    EXPECT_EQ(a.nGetTypeCode(), ANYTYPE_KLDSTRA);
}

}  // namespace
