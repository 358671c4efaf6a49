// The locale layer: which locale identifier and flags reach the virtual
// machine's locale service (the stand-in host records every call).
#include <gtest/gtest.h>

#include <string>

#include "DLLExecution.h"
#include "HostInfoLocale.h"
#include "STR.h"

namespace {
class STRLocale : public ::testing::Test {
protected:
    void SetUp() override {
        m_piAvant = CInformationDLL::ms_piInfoLocale;
        CInformationDLL::ms_piInfoLocale = &m_locale;
    }
    void TearDown() override { CInformationDLL::ms_piInfoLocale = m_piAvant; }

    // The single call recorded since the journal was last cleared.
    CHostInfoLocale::STAppel Appel() {
        auto j = m_locale.Journal();
        EXPECT_EQ(j.size(), 1u);
        m_locale.EffaceJournal();
        return j.empty() ? CHostInfoLocale::STAppel{-1, 0, 0} : j[0];
    }

    CHostInfoLocale m_locale;
    IInfoLocale* m_piAvant = nullptr;
};

void ExpectAppel(const CHostInfoLocale::STAppel& a, int slot, unsigned lcid, unsigned flags) {
    EXPECT_EQ(a.nSlot, slot);
    EXPECT_EQ(a.nLCID, lcid);
    EXPECT_EQ(a.nFlags, flags);
}
}  // namespace

TEST_F(STRLocale, CurrentCodePageToleratesNoService) {
    EXPECT_EQ(STR_nGetCurrentCodePage(), 1252);
    m_locale.SetCodePage(1251);
    EXPECT_EQ(STR_nGetCurrentCodePage(), 1251);
    CInformationDLL::ms_piInfoLocale = nullptr;
    EXPECT_EQ(STR_nGetCurrentCodePage(), 0);
    EXPECT_EQ(STR_nMapStringEx(1, nullptr, 0, L"a", 1), 0);
}

TEST_F(STRLocale, MapStringUsesFrenchOrTheCurrentLocale) {
    m_locale.SetLCID(0x0409);
    wchar_t w[8] = {};
    EXPECT_EQ(STR_nMapStringEx(0x003, w, 8, L"\u00E9cole", -1), 5);
    EXPECT_EQ(std::wstring(w, 5), L"ECOLE");
    ExpectAppel(Appel(), 12, 0x040C, 0x003);
    // 0x10000000 selects the current locale identifier and is not passed on.
    EXPECT_EQ(STR_nMapStringEx(0x10000100, w, 8, L"ABC", 3), 3);
    EXPECT_EQ(std::wstring(w, 3), L"abc");
    ExpectAppel(Appel(), 12, 0x0409, 0x100);
    // Without output: the count needed.
    EXPECT_EQ(STR_nMapStringEx(0x004, nullptr, 0, L"a, b.", -1), 2);
    ExpectAppel(Appel(), 12, 0x040C, 0x004);

    char a[8] = {};
    EXPECT_EQ(STR_nMapStringEx(0x003, a, 8, "\xE9t\xE9", 3), 3);  // "été" in code page 1252
    EXPECT_EQ(std::string(a, 3), "ETE");
    ExpectAppel(Appel(), 11, 0x040C, 0x003);
    EXPECT_EQ(STR_nMapStringEx(0x10000001, a, 8, "\x9C", 1), 1);  // œ -> Œ
    EXPECT_EQ(std::string(a, 1), "\x8C");
    ExpectAppel(Appel(), 11, 0x0409, 0x001);
}

TEST_F(STRLocale, MapStringInPlace) {
    wchar_t w[] = L"D\u00E9j\u00E0 vu";
    EXPECT_EQ(STR_nMapStringEx(0x001, w, 7, w, 7), 7);
    EXPECT_STREQ(w, L"D\u00C9J\u00C0 VU");
    char a[] = "Cr\xE8me br\xFBl\xE9" "e";
    EXPECT_EQ(STR_nMapStringEx(0x002, a, 12, a, 12), 12);
    EXPECT_STREQ(a, "Creme brulee");
}

TEST_F(STRLocale, CompareCharSoupleLocaleAndFlags) {
    IInfoLocale& loc = STRG_riPrepareInfoLocalePourAppelsMultiples();
    EXPECT_EQ(&loc, static_cast<IInfoLocale*>(&m_locale));
    EXPECT_EQ(STRG_nCompareCharSouple(loc, L'\u00E9', L'E'), 0);
    ExpectAppel(Appel(), 6, 0x0400, 0x003);  // wide: the user's default locale
    EXPECT_EQ(STRG_nCompareCharSouple(loc, L'a', L'b'), -1);
    Appel();
    EXPECT_EQ(STRG_nCompareCharSouple(loc, L'\u00C7', L'b'), 1);
    Appel();
    EXPECT_EQ(STRG_nCompareCharSouple(loc, '\xE9', 'E'), 0);
    ExpectAppel(Appel(), 5, 0x040C, 0x003);  // 8-bit: French
    EXPECT_EQ(STRG_nCompareCharSouple(loc, '\x9A', 'S'), 0);  // š
    Appel();
}
