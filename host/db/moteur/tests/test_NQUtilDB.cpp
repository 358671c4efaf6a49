// The utility object, its Unicode manager, symbols and regular
// expressions, called by slot.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/dates/Money.h"
#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/testing/TestSupport.h"
#include "base/values/Any.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/NQUtilDB.h"

using namespace kvdb;

namespace {

template <typename R, typename... A>
R SlotUtil(void* pObjet, int nSlot, A... a) {
    void** vt = *reinterpret_cast<void***>(pObjet);
    return reinterpret_cast<R (*)(void*, A...)>(vt[nSlot])(pObjet, a...);
}

class NQUtilDB : public CFixtureServices {
protected:
    CNQUtilDB m_util;
    INQUtil* pi() { return &m_util; }
};

std::wstring sTexte(const CXYString<wchar_t>& s) {
    return s.pszGet();
}

}  // namespace

TEST_F(NQUtilDB, KeyFormsComparisonsIdentifiersAndTheStringCache) {
    EXPECT_EQ(SlotUtil<uint32_t>(pi(), 0, 39, 20u, 0), 40u);
    EXPECT_EQ(SlotUtil<uint32_t>(pi(), 0, 3, 0u, 0), 2u);
    EXPECT_EQ(SlotUtil<uint32_t>(pi(), 0, 14, 0u, 0), 8u);
    // Slot 1: a value converted and folded by the key type word.
    CAny v, r;
    v.SetPSTRX(L"\u00C9t\u00E9 ");
    SlotUtil<void>(pi(), 1, &r, (const CAny*)&v, 39, uint16_t(PLIAGE_CI | PLIAGE_AI), 0);
    const wchar_t* psz = nullptr;
    ASSERT_EQ(r.nGetPCWSTR(&psz), 0);
    EXPECT_STREQ(psz, L"ETE");
    v.SetPSTRX(L"12");
    SlotUtil<void>(pi(), 1, &r, (const CAny*)&v, 25, uint16_t(0), 0);
    int64_t n = 0;
    r.nGetINT_64(&n);
    EXPECT_EQ(n, 12);
    v.SetPSTRX(L"douze");
    EXPECT_THROW(SlotUtil<void>(pi(), 1, &r, (const CAny*)&v, 25, uint16_t(0), 0), CXError);
    // Slot 2: values a folded key takes as equal get equal key forms.
    CAny f1, f2;
    v.SetPSTRX(L"Caf\u00E9");
    SlotUtil<void>(pi(), 2, &f1, (const CAny*)&v, 39, uint16_t(PLIAGE_CI | PLIAGE_AI));
    v.SetPSTRX(L"CAFE");
    SlotUtil<void>(pi(), 2, &f2, (const CAny*)&v, 39, uint16_t(PLIAGE_CI | PLIAGE_AI));
    TAILLEANY n1 = 0, n2 = 0;
    const void *p1 = nullptr, *p2 = nullptr;
    f1.nGetDataSize(&n1);
    f2.nGetDataSize(&n2);
    f1.nGetDataAdr(&p1);
    f2.nGetDataAdr(&p2);
    ASSERT_EQ(n1, n2);
    EXPECT_EQ(std::memcmp(p1, p2, static_cast<size_t>(n1)), 0);
    EXPECT_EQ(SlotUtil<uint16_t>(pi(), 5, uint16_t(1), uint16_t(2)), 3);
    // Slots 4 and 15: non-zero identifiers, distinct while given out.
    int a, b;
    uint32_t id1 = SlotUtil<uint32_t>(pi(), 4, (void*)&a, 6), id2 = SlotUtil<uint32_t>(pi(), 4, (void*)&b, 6);
    EXPECT_NE(id1, 0u);
    EXPECT_NE(id1, id2);
    SlotUtil<void>(pi(), 15, id1);
    EXPECT_NE(SlotUtil<uint32_t>(pi(), 4, (void*)&a, 6), id2);
    // Slots 6-8: one cached copy per text, held until its last reference.
    const wchar_t* c1 = SlotUtil<const wchar_t*>(pi(), 6, L"Client");
    std::wstring sAutre = L"Client";
    const wchar_t* c2 = SlotUtil<const wchar_t*>(pi(), 6, sAutre.c_str());
    EXPECT_EQ(c1, c2);
    EXPECT_STREQ(c1, L"Client");
    SlotUtil<void>(pi(), 7, c1);
    for (int i = 0; i < 3; ++i) SlotUtil<void>(pi(), 8, c1);
    EXPECT_EQ(m_util.nTextesCaches(), 0u);
    SlotUtil<void>(pi(), 8, L"never cached");
    // Slots 9, 10: none in the stand-in, with an error.
    CXError e(nullptr);
    EXPECT_FALSE(SlotUtil<void*>(pi(), 9, &e));
    EXPECT_FALSE(SlotUtil<void*>(pi(), 10, &e));
    // Slots 13, 14: descriptions the caller fills.
    INQTableDescription* piTable = SlotUtil<INQTableDescription*>(pi(), 14);
    INQItemDescription* piItem = SlotUtil<INQItemDescription*>(pi(), 13);
    SlotUtil<void>(piItem, 1, L"Nom");
    SlotUtil<void>(piItem, 2, 29);  // NVARCHAR in the engine's codes
    EXPECT_TRUE(SlotUtil<bool>(piTable, 4, piItem, &e));
    EXPECT_FALSE(SlotUtil<bool>(piTable, 4, piItem, &e));  // named twice
    SlotUtil<void>(piItem, 1, std::wstring(257, L'x').c_str());
    EXPECT_FALSE(SlotUtil<bool>(piTable, 4, piItem, &e));
    EXPECT_TRUE(SlotUtil<bool>(piTable, 5, 0));
    SlotUtil<void>(piItem, 0);
    SlotUtil<void>(piTable, 0);
}

// Texts no longer held stay cached for the next statement's names, until
// too many are unheld; then they all go, and the held ones keep their copy.
TEST_F(NQUtilDB, UnheldTextsComeBackThenGoTogether) {
    const wchar_t* pszTenu = m_util.vpszInterneTexte(L"Tenu");
    const wchar_t* pszNom = m_util.vpszInterneTexte(L"Nom");
    m_util.vReleaseTexte(pszNom);
    EXPECT_EQ(m_util.nTextesCaches(), 1u);
    // Unheld: a further release or reference is ignored, a new intern of
    // the same text holds it again.
    m_util.vReleaseTexte(pszNom);
    m_util.vAddRefTexte(pszNom);
    EXPECT_EQ(m_util.nTextesCaches(), 1u);
    EXPECT_EQ(m_util.vpszInterneTexte(L"Nom"), pszNom);
    EXPECT_EQ(m_util.nTextesCaches(), 2u);
    m_util.vReleaseTexte(pszNom);
    // Many unheld texts: the cache drops them all at once.
    for (int i = 0; i < 600; ++i) {
        const std::wstring s = L"T" + std::to_wstring(i);
        m_util.vReleaseTexte(m_util.vpszInterneTexte(s.c_str()));
    }
    EXPECT_EQ(m_util.nTextesCaches(), 1u);
    const wchar_t* pszNouveau = m_util.vpszInterneTexte(L"T599");
    EXPECT_STREQ(pszNouveau, L"T599");
    EXPECT_EQ(m_util.vpszInterneTexte(L"Tenu"), pszTenu);
    EXPECT_STREQ(pszTenu, L"Tenu");
    m_util.vReleaseTexte(pszNouveau);
    m_util.vReleaseTexte(pszTenu);
    m_util.vReleaseTexte(pszTenu);
    EXPECT_EQ(m_util.nTextesCaches(), 0u);
}

// A name copied from another one hands the cached copy itself back to the
// cache: the same copy, one more reference, before and after a sweep.
TEST_F(NQUtilDB, CachedCopyInternedAgainByItsAddress) {
    const wchar_t* psz = m_util.vpszInterneTexte(L"Copie");
    EXPECT_EQ(m_util.vpszInterneTexte(psz), psz);
    m_util.vReleaseTexte(psz);
    EXPECT_EQ(m_util.nTextesCaches(), 1u);
    m_util.vReleaseTexte(psz);
    EXPECT_EQ(m_util.nTextesCaches(), 0u);
    // Unheld, then held again through its own address.
    EXPECT_EQ(m_util.vpszInterneTexte(psz), psz);
    EXPECT_EQ(m_util.nTextesCaches(), 1u);
    for (int i = 0; i < 600; ++i) {
        const std::wstring s = L"S" + std::to_wstring(i);
        m_util.vReleaseTexte(m_util.vpszInterneTexte(s.c_str()));
    }
    // The sweep kept the held copy, found again by text and by address.
    EXPECT_EQ(m_util.vpszInterneTexte(L"Copie"), psz);
    EXPECT_EQ(m_util.vpszInterneTexte(psz), psz);
    for (int i = 0; i < 3; ++i) m_util.vReleaseTexte(psz);
    EXPECT_EQ(m_util.nTextesCaches(), 0u);
}

// Threads interning, referencing and releasing the same names and names of
// their own (enough of them for the cache to sweep its unheld texts) share
// one copy per held name and leave nothing held.
TEST_F(NQUtilDB, TextsOfSeveralThreadsAtOnce) {
    const wchar_t* pszTenu = m_util.vpszInterneTexte(L"Commun0");
    std::vector<std::thread> tabFils;
    std::atomic<int> nFaux{0};
    for (int f = 0; f < 4; ++f)
        tabFils.emplace_back([this, f, pszTenu, &nFaux] {
            for (int i = 0; i < 5000; ++i) {
                const std::wstring sCommun = L"Commun" + std::to_wstring(i % 8);
                const std::wstring sPropre = L"F" + std::to_wstring(f) + L"_" + std::to_wstring(i % 700);
                const wchar_t* p = m_util.vpszInterneTexte(sCommun.c_str());
                const wchar_t* q = m_util.vpszInterneTexte(sPropre.c_str());
                m_util.vAddRefTexte(p);
                if (sCommun != p || sPropre != q || (i % 8 == 0 && p != pszTenu)) ++nFaux;
                m_util.vReleaseTexte(q);
                m_util.vReleaseTexte(p);
                m_util.vReleaseTexte(p);
            }
        });
    for (std::thread& t : tabFils) t.join();
    EXPECT_EQ(nFaux.load(), 0);
    EXPECT_EQ(m_util.nTextesCaches(), 1u);
    m_util.vReleaseTexte(pszTenu);
    EXPECT_EQ(m_util.nTextesCaches(), 0u);
}

TEST_F(NQUtilDB, LocalizedSymbolsOfThreeLanguages) {
    IUnicodeManager* piU = SlotUtil<IUnicodeManager*>(pi(), 11);
    ASSERT_TRUE(piU);
    EXPECT_EQ(SlotUtil<uint32_t>(piU, 21, "Fran\xE7" "ais", 1252u), 0x0Cu);
    EXPECT_EQ(SlotUtil<uint32_t>(piU, 21, "english", 1252u), 0x09u);
    EXPECT_EQ(SlotUtil<uint32_t>(piU, 21, "klingon", 1252u), 0u);
    EXPECT_EQ(SlotUtil<uint32_t>(piU, 22, "Espagne"), 0x0C0Au);
    EXPECT_EQ(SlotUtil<uint32_t>(piU, 22, "Atlantide"), 0u);
    EXPECT_FALSE(SlotUtil<ILocalizedSymbols*>(piU, 19, 0x07u, 0));
    using S = ILocalizedSymbols;
    struct SCas {
        uint32_t nId;
        int nSlot;  // 3 day, 4 month, 13 number
        unsigned nArg;
        int bAbrege;
        S::eSYMBOL_CASE eCasse;
        const wchar_t* pszAttendu;
    };
    const SCas kaCas[] = {
        {0x0C, 3, 1, 0, S::eCASE_MINUSCULE, L"dimanche"},
        {0x0C, 4, 8, 0, S::eCASE_MAJUSCULE, L"AO\u00DBT"},
        {0x09, 3, 4, 1, S::eCASE_INITIALE, L"Wed"},
        {0x0A, 4, 3, 0, S::eCASE_INITIALE, L"Marzo"},
        {0x0A, 3, 7, 0, S::eCASE_MINUSCULE, L"s\u00E1bado"},
    };
    for (const SCas& c : kaCas) {
        ILocalizedSymbols* p = SlotUtil<ILocalizedSymbols*>(piU, 19, c.nId, 0);
        ASSERT_TRUE(p);
        CXYString<wchar_t> s;
        SlotUtil<void>(p, c.nSlot, &s, c.nArg, c.bAbrege, c.eCasse);
        EXPECT_EQ(sTexte(s), c.pszAttendu) << c.nId << " " << c.nSlot << " " << c.nArg;
        EXPECT_EQ(SlotUtil<uint32_t>(p, 1), 0u);
    }
    struct SNombre {
        uint32_t nId;
        int nValeur;
        S::eNUMBER_FORMAT eFormat;
        const wchar_t* pszAttendu;
    };
    const SNombre kaNombres[] = {
        {0x09, 123, S::eNUMBER_SP, L"one hundred twenty-three"},
        {0x09, 21, S::eNUMBER_SPTH, L"twenty-first"},
        {0x09, 40, S::eNUMBER_SPTH, L"fortieth"},
        {0x09, 12, S::eNUMBER_SPTH, L"twelfth"},
        {0x09, 11, S::eNUMBER_TH, L"11th"},
        {0x09, 22, S::eNUMBER_TH, L"22nd"},
        {0x09, -7, S::eNUMBER_SP, L"minus seven"},
        {0x0C, 71, S::eNUMBER_SP, L"soixante et onze"},
        {0x0C, 80, S::eNUMBER_SP, L"quatre-vingts"},
        {0x0C, 81, S::eNUMBER_SP, L"quatre-vingt-un"},
        {0x0C, 99, S::eNUMBER_SP, L"quatre-vingt-dix-neuf"},
        {0x0C, 201, S::eNUMBER_SP, L"deux cent un"},
        {0x0C, 200, S::eNUMBER_SP, L"deux cents"},
        {0x0C, 2000000, S::eNUMBER_SP, L"deux millions"},
        {0x0C, 1001, S::eNUMBER_SP, L"mille un"},
        {0x0C, 1, S::eNUMBER_SPTH, L"premier"},
        {0x0C, 5, S::eNUMBER_SPTH, L"cinqui\u00E8me"},
        {0x0C, 9, S::eNUMBER_SPTH, L"neuvi\u00E8me"},
        {0x0C, 21, S::eNUMBER_SPTH, L"vingt et uni\u00E8me"},
        {0x0C, 1, S::eNUMBER_TH, L"1er"},
        {0x0A, 100, S::eNUMBER_SP, L"cien"},
        {0x0A, 101, S::eNUMBER_SP, L"ciento uno"},
        {0x0A, 21000, S::eNUMBER_SP, L"veinti\u00FAn mil"},
        {0x0A, 1000000, S::eNUMBER_SP, L"un mill\u00F3n"},
        {0x0A, 45, S::eNUMBER_SP, L"cuarenta y cinco"},
    };
    for (const SNombre& c : kaNombres) {
        ILocalizedSymbols* p = SlotUtil<ILocalizedSymbols*>(piU, 20, c.nId | 0x0400, 0);
        ASSERT_TRUE(p);
        CXYString<wchar_t> s;
        SlotUtil<void>(p, 13, &s, c.nValeur, c.eFormat, S::eCASE_MINUSCULE);
        EXPECT_EQ(sTexte(s), c.pszAttendu) << c.nId << " " << c.nValeur;
        SlotUtil<uint32_t>(p, 1);
    }
    // Separators and currencies, widths.
    ILocalizedSymbols* pFr = SlotUtil<ILocalizedSymbols*>(piU, 20, 0x040Cu, 0);
    ILocalizedSymbols* pUk = SlotUtil<ILocalizedSymbols*>(piU, 20, 0x0809u, 0);
    CXYString<wchar_t> s;
    SlotUtil<void>(pFr, 11, &s);
    EXPECT_EQ(sTexte(s), L",");
    SlotUtil<void>(pFr, 8, &s);
    EXPECT_EQ(sTexte(s), L"EUR");
    SlotUtil<void>(pUk, 9, &s);
    EXPECT_EQ(sTexte(s), L"\u00A3");
    SlotUtil<void>(pUk, 12, &s);
    EXPECT_EQ(sTexte(s), L",");
    int nAbr = 0, nComplet = 0, bAnsi = 0;
    SlotUtil<void>(pFr, 7, &nAbr, &nComplet, &bAnsi);
    EXPECT_EQ(nComplet, 9);  // septembre
    EXPECT_EQ(bAnsi, 1);
    EXPECT_EQ(SlotUtil<uint32_t>(pFr, 0), 2u);
    SlotUtil<uint32_t>(pFr, 1);
    EXPECT_EQ(SlotUtil<uint32_t>(pFr, 1), 0u);
    SlotUtil<uint32_t>(pUk, 1);
    // Slot 0 of the manager folds in place.
    wchar_t sz[] = L"\u00E9t\u00E9 Caf\u00E9";
    SlotUtil<void>(piU, 0, sz);
    EXPECT_STREQ(sz, L"ETE CAFE");
}

TEST_F(NQUtilDB, RegularExpressionsWithTheEngineBudget) {
    IUnicodeManager* piU = SlotUtil<IUnicodeManager*>(pi(), 11);
    struct SCas {
        const wchar_t* pszMotif;
        unsigned nFlags;
        const wchar_t* pszTexte;
        int nAttendu;
    };
    // A match is found anywhere in the text; anchors ask for the whole text.
    const SCas kaCas[] = {{L"ab+c", 0, L"abbc", 1},      {L"ab+c", 0, L"ABBC", 0},      {L"ab+c", 1, L"ABBC", 1},
                          {L"[0-9]+", 0, L"12a", 1},     {L"^[0-9]+$", 0, L"12a", 0},   {L"b", 0, L"abc", 1},
                          {L"^b", 0, L"abc", 0},         {L"c$", 0, L"abc", 1},         {L"x", 0, L"", 0},
                          {L"caf\u00E9", 1, L"CAF\u00C9", 1}, {L"\u00E9t", 0, L"l'\u00E9t\u00E9", 1}};
    for (const SCas& c : kaCas) {
        IRegExp* p = SlotUtil<IRegExp*>(piU, 24, 0);
        ASSERT_TRUE(p);
        ASSERT_NE(SlotUtil<int>(p, 5, c.pszMotif, c.nFlags, (CXError*)nullptr), 0) << c.pszMotif;
        EXPECT_EQ(SlotUtil<int>(p, 4, c.pszTexte, 0) != 0, c.nAttendu != 0) << c.pszMotif << " " << c.pszTexte;
        SlotUtil<void>(p, 1);
    }
    IRegExp* p = SlotUtil<IRegExp*>(piU, 24, 0);
    CXError e(nullptr);
    EXPECT_EQ(SlotUtil<int>(p, 5, L"a(", 0u, &e), 0);
    EXPECT_EQ(SlotUtil<int>(p, 4, L"a(", 0), 0);
    // Long texts: ordinary patterns and nested repetitions answer within the
    // budget, wherever the match is; a pattern the matcher gives up on (a
    // back reference defeats its pruning) answers -1, not "no match".
    const std::wstring sA(100000, L'a');
    struct SCasLong {
        const wchar_t* pszMotif;
        std::wstring sTexte;
        int nAttendu;
    } const kaLongs[] = {
        {L".*x", std::wstring(5000, L'a'), 0},   {L"a*x", std::wstring(5000, L'a'), 0},
        {L".*x", sA, 0},                          {L".*x", sA + L"x", 1},
        {L"a*x", sA + L"x" + sA, 1},              {L"(a*)*b", sA, 0},
        {L"(a*)*b", sA + L"b", 1},                {L"(a|aa)*c", sA, 0},
        {L"[a-z]+@[a-z]+$", sA + L" jean@exemple", 1}, {L"^a+$", sA + L"b", 0},
    };
    for (const SCasLong& c : kaLongs) {
        ASSERT_NE(SlotUtil<int>(p, 5, c.pszMotif, 0u, &e), 0) << c.pszMotif;
        const auto t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(SlotUtil<int>(p, 4, c.sTexte.c_str(), 0), c.nAttendu) << c.pszMotif << " " << c.sTexte.size();
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5)) << c.pszMotif;
    }
    ASSERT_NE(SlotUtil<int>(p, 5, L"(a*)*\\1b", 0u, &e), 0);
    EXPECT_EQ(SlotUtil<int>(p, 4, L"xaab", 0), 1);
    EXPECT_EQ(SlotUtil<int>(p, 4, std::wstring(40, L'a').c_str(), 0), -1);
    SlotUtil<void>(p, 1);
}

// 8-bit texts are code page 1252 texts: a value given as 8-bit text (bytes
// 0x80-0xFF included) has the key form of the same wide text; a text the code
// page cannot hold has a form too, equal to none of its texts and after all
// of them. Integers, currency and decimals convert to reals and decimals.
TEST_F(NQUtilDB, CodePageTextsAndNumbersIntoItems) {
    auto sForme = [&](const CAny& v, int nType) {
        CAny f;
        SlotUtil<void>(pi(), 2, &f, &v, nType, uint16_t(0));
        TAILLEANY n = 0;
        const void* p = nullptr;
        f.nGetDataSize(&n);
        f.nGetDataAdr(&p);
        return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
    };
    auto Etroit = [](const char* psz) {
        CAny v;
        v.__SetType(ANYTYPE_KLPSTRA);
        v.SetValueFromANSI(psz);
        return v;
    };
    auto Large = [](const wchar_t* psz) {
        CAny v;
        v.SetPSTRX(psz);
        return v;
    };
    EXPECT_EQ(sForme(Etroit("\x80\x8C\xC9t\xE9"), 2), sForme(Large(L"\u20AC\u0152\u00C9t\u00E9"), 2));
    EXPECT_LT(sForme(Etroit("\x8C"), 2), sForme(Etroit("\xC9"), 2));  // Œ (0x8C) before É (0xC9)
    EXPECT_LT(sForme(Etroit("Zo"), 2), sForme(Etroit("Zo\xE9"), 2));
    const std::string sHorsPage = sForme(Large(L"\u0141\u00F3d\u017A"), 2);
    EXPECT_NE(sHorsPage, sForme(Etroit("?\xF3" "d?"), 2));
    EXPECT_GT(sHorsPage, sForme(Etroit("\xFF\xFF"), 2));
    EXPECT_LT(sForme(Large(L"A\u0141"), 2), sForme(Etroit("B"), 2));

    SValeur val;
    ASSERT_TRUE(bValeurDepuisAny(2, Etroit("\x80uro \x9C"), &val));
    EXPECT_EQ(val.sTexte, L"\u20ACuro \u0153");
    CAny v;
    v.__SetType(ANYTYPE_KLI4);
    const int32_t nMoinsUn = -1;
    v.SetValue(&nMoinsUn);
    ASSERT_TRUE(bValeurDepuisAny(7, v, &val));
    EXPECT_EQ(val, SValeur::Reel(-1));
    ASSERT_TRUE(bValeurDepuisAny(17, v, &val));
    EXPECT_EQ(val.sTexte, L"-1");
    v.__SetType(ANYTYPE_KLUI8);
    const uint64_t nGrand = 1ULL << 60;
    v.SetValue(&nGrand);
    ASSERT_TRUE(bValeurDepuisAny(6, v, &val));
    EXPECT_EQ(val, SValeur::Reel(static_cast<double>(nGrand)));
    CMoney m{};
    ASSERT_TRUE(pstChaineVersMonetaire(&m, L"-2.05"));
    v.__SetType(ANYTYPE_KLCY);
    v.SetValue(&m);
    ASSERT_TRUE(bValeurDepuisAny(7, v, &val));
    EXPECT_EQ(val, SValeur::Reel(-2.05));
    ASSERT_TRUE(bValeurDepuisAny(41, v, &val));
    EXPECT_EQ(val.sTexte, L"-2.05");
    // A value that holds nothing is NULL.
    ASSERT_TRUE(bValeurDepuisAny(2, CAny(), &val));
    EXPECT_TRUE(val.bNull());
}
