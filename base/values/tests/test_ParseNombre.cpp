// Number texts into values of the narrowest type.
#include <gtest/gtest.h>

#include <string>

#include "base/dates/Money.h"
#include "base/testing/AnyTestOutils.h"
#include "base/values/Any.h"
#include "base/values/ParseNombre.h"

namespace {

// The decimal's 18-byte data form as text: digits, a point before the
// scale's last digits, a leading minus sign.
std::string sTexteDecimalPN(const CAny& a) {
    // The form read here holds the magnitude in bytes 0 to 15, lowest byte first, the scale in
    // byte 16 and the sign in the top bit of byte 17.
    uint8_t aby[18] = {};
    a.nFillDataBuffer(aby);
    unsigned __int128 u = 0;
    for (int i = 15; i >= 0; --i) u = (u << 8) | aby[i];
    std::string s;
    // Digits come out lowest first, so each is put at the front. The body runs once even for zero,
    // which gives "0" and not an empty text.
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
        u /= 10;
    } while (u != 0);
    // The padding below goes on until there are more digits than the scale, so a digit stands
    // before the point. For -0.050 the magnitude is 50 with scale 3: "50" grows to "0050", then
    // becomes "0.050".
    const size_t nEchelle = aby[16];
    while (s.size() <= nEchelle) s.insert(s.begin(), '0');
    if (nEchelle) s.insert(s.end() - static_cast<long>(nEchelle), '.');
    if (aby[17] & 0x80) s.insert(s.begin(), '-');
    return s;
}

// The value as text for the table: integers and reals printed, currency
// through its double, decimals through their data form.
std::string sValeurPN(const CAny& a) {
    switch (a.nGetTypeCode()) {
    case ANYTYPE_KLI4:
        return std::to_string(LitBrut<int32_t>(a, CAny::OFFSET_VALEUR));
    case ANYTYPE_KLI8:
        return std::to_string(LitBrut<int64_t>(a, CAny::OFFSET_VALEUR));
    case ANYTYPE_KLR8: {
        char ach[64];
        // Seventeen significant digits tell any two doubles apart, so the tables expect the exact
        // neighbour of the text: 3.14 prints as 3.1400000000000001.
        std::snprintf(ach, sizeof ach, "%.17g", LitBrut<double>(a, CAny::OFFSET_VALEUR));
        return ach;
    }
    case ANYTYPE_KLCY: {
        CMoney m{};
        a.nFillBuffer(&m);
        char ach[64];
        std::snprintf(ach, sizeof ach, "%.6f", dMonetaireVersDouble(&m));
        return ach;
    }
    case ANYTYPE_KLDECIMAL:
        return sTexteDecimalPN(a);
    // No expected text is "?", so a value of some other type fails the comparison instead of being
    // read with the wrong layout.
    default:
        return "?";
    }
}

class ParseNombre : public AnyTest {};

// The minus sign counts towards the length: "-99999999" has 9 characters and gives type 8,
// "-123456789" has 10 and gives 9. Length also outranks range, as 2147483647 would fit 32 bits yet
// gives 9.
TEST_F(ParseNombre, IntegersTakeTheNarrowestTypeByLength) {
    struct {
        const wchar_t* psz;
        int nType;
        const char* pszValeur;
    } const aCas[] = {
        {L"0", 8, "0"},
        {L"-0", 8, "0"},
        {L"999999999", 8, "999999999"},
        {L"-99999999", 8, "-99999999"},
        {L"2147483647", 9, "2147483647"},
        {L"-123456789", 9, "-123456789"},
        {L"9223372036854775807", 9, "9223372036854775807"},
        {L"-9223372036854775808", 13, "-9223372036854775808"},  // 20 characters
        {L"-922337203685477580", 9, "-922337203685477580"},
        // 19 digits beyond the 64-bit range: a decimal, not the clamped bound.
        {L"9223372036854775808", 13, "9223372036854775808"},
        {L"9999999999999999999", 13, "9999999999999999999"},
        {L"12345678901234567890", 13, "12345678901234567890"},
        {L"-12345678901234567890123456789012345678", 13, "-12345678901234567890123456789012345678"},
        // More digits than a decimal holds: the nearest real.
        {L"123456789012345678901234567890123456789", 12, "1.2345678901234568e+38"},
    };
    for (const auto& c : aCas) {
        CAny a;
        // The value starts as a null string, so the parser has to replace an earlier type and its
        // flags, not just fill a fresh value.
        a.__SetType(ANYTYPE_KLDSTRW);
        a.SetNull();
        EXPECT_EQ(ParseEntier(a, c.psz), c.nType) << c.psz;
        EXPECT_EQ(a.wGetType(), c.nType) << c.psz << ": flags cleared";
        EXPECT_EQ(sValeurPN(a), c.pszValeur) << c.psz;
    }
}

// Two conditions must hold together. "1234567.1234567" is long but has seven decimals,
// "1234567.12" has few decimals but only 10 characters, and "12345678901" has no decimals at all;
// these three stay reals.
TEST_F(ParseNombre, RealsBecomeCurrencyOnlyWhenLongWithFewDecimals) {
    struct {
        const wchar_t* psz;
        int nType;
        const char* pszValeur;
    } const aCas[] = {
        {L"3.14", 12, "3.1400000000000001"},
        {L"12345678.123", 10, "12345678.123000"},
        {L"12345678.125", 10, "12345678.125000"},
        {L"-1234567.123456", 10, "-1234567.123456"},
        {L"1234567.1234567", 12, "1234567.1234567"},
        {L"12345678901", 12, "12345678901"},
        {L"1234567.12", 12, "1234567.1200000001"},  // 10 characters
        // The currency reading refuses 2^79 and above: a real.
        {L"999999999999999999999999.5", 12, "9.9999999999999998e+23"},
    };
    for (const auto& c : aCas) {
        CAny a;
        EXPECT_EQ(ParseReel(a, c.psz), c.nType) << c.psz;
        EXPECT_EQ(sValeurPN(a), c.pszValeur) << c.psz;
    }
    CAny a;
    EXPECT_EQ(ParseForceReel(a, L"1.5e3"), 12);
    EXPECT_EQ(sValeurPN(a), "1500");
    // The trailing zero must survive: the decimal keeps scale 3, where a real would print -0.05.
    EXPECT_EQ(ParseForceDecimal(a, L"-0.050"), 13);
    EXPECT_EQ(sValeurPN(a), "-0.050");
}

TEST_F(ParseNombre, RefusedCurrencyLeavesTheValueUntouched) {
    CAny a;
    a.__SetType(ANYTYPE_KLI4);
    const int32_t n = 7;
    a.SetValue(&n);
    // A result of 0 means refusal, and the integer 7 stored before must still be readable with its
    // old type.
    EXPECT_EQ(ParseForceMonetaire(a, L"9999999999999999999999999"), 0);
    EXPECT_EQ(sValeurPN(a), "7");
}

TEST_F(ParseNombre, WithoutAFactoryADecimalBecomesAReal) {
    // The same text gives type 13 in the first table; with the global factory cleared it falls
    // back to a real and loses its last digits.
    gpiVMFactory = nullptr;
    CAny a;
    EXPECT_EQ(ParseEntier(a, L"12345678901234567890"), 12);
    EXPECT_EQ(sValeurPN(a), "1.2345678901234567e+19");
}

}  // namespace

#include <dlfcn.h>

#include "base/testing/PeerTool.h"

namespace {

// The stand-in virtual machine's own decimals hold what the readers make of
// long integers, as python3's int reads the same texts.
TEST_F(ParseNombre, LongIntegersThroughTheHostsDecimalsMatchPython) {
    using PFN_QueryProxy = void* (*)(int);
    // The lookup covers only libraries already loaded into the process, so the one that exports
    // this symbol must be present before the test runs.
    auto pfn = reinterpret_cast<PFN_QueryProxy>(dlsym(RTLD_DEFAULT, "pQueryProxy"));
    ASSERT_NE(pfn, nullptr);
    gpiVMFactory = static_cast<IVMFactory*>(pfn(102));
    ASSERT_NE(gpiVMFactory, nullptr);
    // The cases lie just past both 64-bit bounds, at 2^64 and at a long run of nines. The last is
    // -1 behind leading zeros: its length still makes it a decimal, and both sides print "-1".
    const std::vector<std::string> textes = {"9223372036854775808", "-9223372036854775809",
                                             "18446744073709551616", "99999999999999999999999999999999999999",
                                             "-00000000000000000000000001"};
    std::string sArguments;
    for (const auto& t : textes) sArguments += " " + t;
    std::vector<std::string> python;
    ASSERT_TRUE(bPeerPythonMots("import sys\nfor t in sys.argv[1:]: print(int(t))", sArguments, python));
    // A short answer has to stop the test here, since the loop indexes both lists with the same i.
    ASSERT_EQ(python.size(), textes.size());
    for (size_t i = 0; i < textes.size(); ++i) {
        CAny a;
        const std::wstring w(textes[i].begin(), textes[i].end());
        EXPECT_EQ(ParseEntier(a, w.c_str()), ANYTYPE_KLDECIMAL) << textes[i];
        EXPECT_EQ(sValeurPN(a), python[i]) << textes[i];
    }
}

}  // namespace
