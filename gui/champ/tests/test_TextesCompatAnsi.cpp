// Texts handed to the language in the application's string mode (the
// window part's helpers), with the virtual machine's value conversions.
#include <gtest/gtest.h>

#include <string>

#include "base/strings/KLBIN.h"
#include "base/values/Any.h"
#include "gui/fenetre/tests/FenCommunEssai.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostVM.h"

namespace {

CAny TexteCompat(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}

}  // namespace

// The same window object is asked in string modes 0, 1 and 2, so any change in a result comes from
// the mode set on the virtual machine, not from the text or the code page.
TEST(TextesCompatAnsi, EightBitFormsInCompatibilityMode) {
    kvhost::CHostVM vm;
    kvessai::CFenCommunEssai o;
    // The window keeps a bare pointer; vm is declared first, so it is destroyed after o.
    o.piVMPropre = &vm;
    CAny r;
    o.AffecteAouWSerlonCompat(L"\u00e9t\u00e9", &r, 1252);
    // The type is compared on its low byte only; higher bits of the type word are masked off.
    EXPECT_EQ(r.wGetType() & 0xFF, ANYTYPE_KLPSTRW);
    vm.SetModeChaine(1);
    o.AffecteAouWSerlonCompat(L"\u00e9t\u00e9", &r, 1252);
    ASSERT_EQ(r.wGetType() & 0xFF, ANYTYPE_KLDSTRA);
    const char* psz = nullptr;
    ASSERT_EQ(r.nGetPCASTR(&psz), 0);
    // In code page 1252, U+00E9 is the single byte 0xE9, so the three characters give three bytes.
    EXPECT_EQ(std::string(psz), "\xe9t\xe9");

    CAny w = TexteCompat(L"abc");
    // Called without a window object, it converts the value in place.
    CFenCommun::__GetProp_CastA(1252, &w);
    EXPECT_EQ(w.wGetType() & 0xFF, ANYTYPE_KLPSTRA);
    CAny n;
    SetCAnyEntier(&n, 8);
    // A value that is not text keeps its type.
    CFenCommun::__GetProp_CastA(1252, &n);
    EXPECT_EQ(n.wGetType() & 0xFF, ANYTYPE_KLI4);
    // Only in compatibility mode.
    vm.SetModeChaine(0);
    CAny w2 = TexteCompat(L"abc");
    // Mode 0 must leave w2 wide, since the same value is converted under mode 2 just after.
    o._GetProp_AWVM(1252, &w2);
    EXPECT_EQ(w2.wGetType() & 0xFF, ANYTYPE_KLPSTRW);
    vm.SetModeChaine(2);
    o._GetProp_AWVM(1252, &w2);
    EXPECT_EQ(w2.wGetType() & 0xFF, ANYTYPE_KLPSTRA);
}

TEST(TextesCompatAnsi, TextsOfValues) {
    // A binary value read in a code page; other values stay.
    const uint8_t aby[] = {0x41, 0xE9, 0x42};
    CKLBIN clBin(aby, 3);
    CAny b;
    b.__SetType(ANYTYPE_KLBIN, 0);
    b.SetValue(&clBin);
    CAny t;
    EXPECT_EQ(std::wstring(CFenCommun::pszGetCSTRFromCAny(b, &t, 1252, true)), L"A\u00e9B");
    // Unlike the read above, which puts its result elsewhere, this replaces the binary value
    // itself with wide text.
    CFenCommun::ConvertBin2StrwCompatAnsi(&b, 1252);
    ASSERT_EQ(b.wGetType() & 0xFF, ANYTYPE_KLDSTRW);
    const wchar_t* psz = nullptr;
    ASSERT_EQ(b.nGetPCWSTR(&psz), 0);
    EXPECT_EQ(std::wstring(psz), L"A\u00e9B");
    CAny n;
    SetCAnyEntier(&n, 12);
    CFenCommun::ConvertBin2StrwCompatAnsi(&n, 1252);
    EXPECT_EQ(n.wGetType() & 0xFF, ANYTYPE_KLI4);

    // Any value's text; the value itself is left as it is.
    EXPECT_EQ(std::wstring(CFenCommun::pszGetCSTRFromCAny(n, &t, -1, false)), L"12");
    EXPECT_EQ(n.wGetType() & 0xFF, ANYTYPE_KLI4);
    kvessai::CFenCommunEssai o;
    CTString s;
    o._SetProp_AWVM_Cur(n, &s);
    EXPECT_STREQ(s.pszGet(), L"12");
    o._SetProp_AWVM_Cur(TexteCompat(L"abc"), &s);
    EXPECT_STREQ(s.pszGet(), L"abc");
    // The integer 12 counts for 4 bytes, its binary size and not its two digits.
    EXPECT_EQ(CFenCommun::_nTAILLEDUMP_CAny(n), 4u);
}
