// Automatic features: the fixed table from feature id to disable bit, the
// rule that says whether a feature is active, and the custom captions of
// the feature menu entries with their borrowed (alias) captions.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "gui/application/FaaApplication.h"
#include "gui/application/TabLibelleFaa.h"
#include "gui/application/tests/ExeEssai.h"

namespace essai_faa_application {

namespace {
// The bit number of a mask of one bit; -1 for the empty mask, -2 for a mask
// of several bits.
int nBit(const CBitOptionFaa& cl) {
    if (cl._nGetNbbBitA1() == 0) return -1;
    if (cl._nGetNbbBitA1() != 1) return -2;
    for (int i = 0; i < 128; ++i)
        if (cl.bBitMis(CBitOptionFaaPow2(static_cast<unsigned>(i)))) return i;
    return -2;
}

CTString sLibelle(const CTabLibelleFaa& tab, int nIdFaa, unsigned nRessource = 1) {
    CTString s(L"<none>");
    tab.bLibellePersoExiste(nIdFaa, nRessource, &s);
    return s;
}
}  // namespace

// Rows of the table as stored files use them: the first and last id of
// ranges, ids on either side of gaps, both masks of bit 21 and bits of the
// high word.
TEST(FaaApplication, FeatureIdGivesItsDisableBit) {
    const struct {
        int nId;
        int nBit;
    } cas[] = {
        {31904, 0},  {31906, 2},  {30000, 4},  {32067, 4},  {32069, 4},  {31931, 5},  {32152, 5},
        {31926, 8},  {32055, 8},  {31929, 11}, {29900, 17}, {29909, 17}, {31978, 17}, {31989, 17},
        {32201, 17}, {32132, 18}, {31996, 21}, {31941, 21}, {31998, 22}, {32000, 22}, {31908, 24},
        {31916, 25}, {31901, 26}, {32052, 26}, {32063, 27}, {31911, 28}, {32017, 29}, {31920, 32},
        {32002, 39}, {32012, 41}, {32020, 44}, {32010, 52}, {32105, 59}, {32080, 62}, {32062, 63},
        {32071, 64}, {32053, 65}, {32092, 71}, {32070, 72}, {32085, 72}, {32224, 73}, {32103, 76},
        {32120, 82}, {32121, 83}, {32145, 83}, {29850, 86}, {29859, 86}, {29875, 86}, {29884, 86},
        {32149, 86}, {32133, 87}, {32157, 89}, {32161, 89}, {32196, 91}, {32163, 95}, {31976, 98},
        {32220, 99},
        // Ids the table does not know: the empty mask.
        {12345, -1}, {0, -1},     {-1, -1},    {29849, -1}, {29860, -1}, {29874, -1}, {29885, -1},
        {29899, -1}, {29910, -1}, {31900, -1}, {31907, -1}, {31930, -1}, {32064, -1}, {32134, 86},
        {32150, -1}, {32221, -1}, {32228, -1}, {32229, -1}, {2147483647, -1}, {-2147483647 - 1, -1},
    };
    for (const auto& c : cas) EXPECT_EQ(nBit(FAA_snGetMaqueFAAFromID(c.nId)), c.nBit) << c.nId;
}

// The whole table: 240 ids, one bit each; bits 40 and 88 and the masks of
// 84 and 85 are never answered; every other bit from 0 to 99 is.
TEST(FaaApplication, TableCoversItsBitsOnce) {
    int nConnus = 0;
    std::set<int> bits;
    for (int n = 0; n < 40000; ++n) {
        const int b = nBit(FAA_snGetMaqueFAAFromID(n));
        ASSERT_NE(b, -2) << n;
        if (b < 0) continue;
        ++nConnus;
        bits.insert(b);
    }
    EXPECT_EQ(nConnus, 240);
    std::set<int> attendus;
    for (int b = 0; b < 100; ++b)
        if (b != 40 && b != 84 && b != 85 && b != 88) attendus.insert(b);
    EXPECT_EQ(bits, attendus);
}

// Built once under the local-constant initialisation: threads asking at the
// same time all see the same table.
TEST(FaaApplication, TableAskedFromSeveralThreads) {
    std::vector<std::thread> fils;
    std::vector<const CBitOptionFaa*> vus(4, nullptr);
    for (size_t i = 0; i < vus.size(); ++i)
        fils.emplace_back([&vus, i] { vus[i] = &FAA_snGetMaqueFAAFromID(32220); });
    for (auto& t : fils) t.join();
    for (const CBitOptionFaa* p : vus) EXPECT_EQ(p, vus[0]);
    EXPECT_EQ(nBit(*vus[0]), 99);
}

TEST(FaaApplication, FeatureActiveRule) {
    const CBitOptionFaa tout(~uint64_t{0}, ~uint64_t{0});
    const CBitOptionFaaPow2 bit21(21), bit99(99), bit0(0);
    const struct {
        int nId;
        CBitOptionFaa clDesactive;
        bool bFenPrincipale, bToast, bActive;
    } cas[] = {
        // A feature without a mask is active whatever is disabled, even in a toast.
        {12345, tout, true, true, true},
        {32229, tout, false, false, true},
        // Bit 21 serves the calendar and the user's planning entry.
        {31996, bit21, true, false, false},
        {31941, bit21, true, false, false},
        {31941, bit0, true, false, true},
        // High-word bits.
        {32220, bit99, true, false, false},
        {32220, bit21, true, false, true},
        // No main window: active; a toast disables every feature with a mask.
        {31904, CBitOptionFaa::sZero, false, true, true},
        {31904, CBitOptionFaa::sZero, true, true, false},
        {31904, CBitOptionFaa::sZero, true, false, true},
        {31904, bit0, false, false, false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(FAA_bFaaEstActive(c.nId, c.clDesactive, c.bFenPrincipale, c.bToast), c.bActive)
            << c.nId << " window " << c.bFenPrincipale << " toast " << c.bToast;
}

TEST(FaaApplication, FeatureIdRange) {
    EXPECT_FALSE(FAA_bEstDansPlageIdFaa(29899));
    EXPECT_TRUE(FAA_bEstDansPlageIdFaa(29900));
    EXPECT_TRUE(FAA_bEstDansPlageIdFaa(32228));
    EXPECT_FALSE(FAA_bEstDansPlageIdFaa(32229));
}

// One table: set, replace, remove; the captions borrowed through the alias
// pairs (one step only) and the copy entry under resource 4101.
TEST(FaaApplication, CaptionTableAndAliases) {
    CTabLibelleFaa tab;
    EXPECT_FALSE(tab.SupprimeLibellePerso(31901));
    tab.AjouteLibellePerso(31901, L"Copier");
    tab.AjouteLibellePerso(31901, L"Copy");
    EXPECT_EQ(tab.nGetNbLibelle(), 1);
    EXPECT_STREQ(sLibelle(tab, 31901).pszGet(), L"Copy");
    // 31917 borrows from 31901; 31916 from 31902 which has none.
    EXPECT_STREQ(sLibelle(tab, 31917).pszGet(), L"Copy");
    EXPECT_STREQ(sLibelle(tab, 31916).pszGet(), L"<none>");
    tab.AjouteLibellePerso(31917, L"Mine");
    EXPECT_STREQ(sLibelle(tab, 31917).pszGet(), L"Mine") << "the own caption comes before the alias";

    tab.AjouteLibellePerso(32063, L"Cell");
    EXPECT_STREQ(sLibelle(tab, 31901, 4101).pszGet(), L"Cell") << "copy under 4101 takes the cell copy first";
    EXPECT_STREQ(sLibelle(tab, 31901, 4102).pszGet(), L"Copy");
    EXPECT_TRUE(tab.SupprimeLibellePerso(31901));
    EXPECT_STREQ(sLibelle(tab, 31901).pszGet(), L"Cell") << "31901 borrows from 32063";
    EXPECT_STREQ(sLibelle(tab, 31917).pszGet(), L"Mine");
    EXPECT_TRUE(tab.SupprimeLibellePerso(31917));
    EXPECT_STREQ(sLibelle(tab, 31917).pszGet(), L"<none>") << "no chain 31917 -> 31901 -> 32063";

    // The search, filter and reset-filter entries borrow from the search.
    tab.AjouteLibellePerso(31929, L"Find");
    EXPECT_STREQ(sLibelle(tab, 31974).pszGet(), L"Find");
    EXPECT_STREQ(sLibelle(tab, 32201).pszGet(), L"Find");
    EXPECT_STREQ(sLibelle(tab, 31975).pszGet(), L"<none>");
    EXPECT_FALSE(tab.bLibellePersoExiste(31975, 1, nullptr));
}

// The caption of an entry: the resource text, the application's custom
// caption over it, the object's over both.
TEST(FaaApplication, CaptionOfAnEntry) {
    const unsigned kRES = 747;  // a text of the module's resources
    CTString sRessource;
    ASSERT_TRUE(DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), kRES, &sRessource, 0));
    ASSERT_GT(sRessource.nTaille(), 0);
    CTabLibelleFaa application, objet;
    CTString s(L"x");
    FAA_GetLibelleMenuFaaGestSubtitution(kRES, 31901, nullptr, nullptr, &s);
    EXPECT_STREQ(s.pszGet(), sRessource.pszGet());
    FAA_GetLibelleMenuFaaGestSubtitution(999999, 31901, nullptr, nullptr, &s);
    EXPECT_EQ(s.nTaille(), 0) << "a missing resource gives an empty text";

    application.AjouteLibellePerso(31901, L"Application");
    FAA_GetLibelleMenuFaaGestSubtitution(kRES, 31901, &application, &objet, &s);
    EXPECT_STREQ(s.pszGet(), L"Application");
    objet.AjouteLibellePerso(31901, L"Control");
    FAA_GetLibelleMenuFaaGestSubtitution(kRES, 31901, &application, &objet, &s);
    EXPECT_STREQ(s.pszGet(), L"Control");
    // 31917 has none of its own: the object's alias of 31901 wins as well.
    FAA_GetLibelleMenuFaaGestSubtitution(kRES, 31917, &application, &objet, &s);
    EXPECT_STREQ(s.pszGet(), L"Control");
    FAA_GetLibelleMenuFaaGestSubtitution(kRES, 31904, &application, &objet, &s);
    EXPECT_STREQ(s.pszGet(), sRessource.pszGet());
}

// The application's table is made by its first caption and freed with the
// application object (the leak check sees it otherwise).
class FaaExe : public kvessai::CExeEssai {};

TEST_F(FaaExe, ApplicationTableMadeOnFirstCaption) {
    EXPECT_EQ(gpclExe->pclGetTabLibelleFaa(), nullptr);
    EXPECT_FALSE(gpclExe->SupprimeLibelleFaaPerso(31901));
    gpclExe->AjouteLibelleFaaPerso(31901, L"Copy");
    ASSERT_NE(gpclExe->pclGetTabLibelleFaa(), nullptr);
    EXPECT_STREQ(sLibelle(*gpclExe->pclGetTabLibelleFaa(), 31917).pszGet(), L"Copy");
    gpclExe->AjouteLibelleFaaPerso(31904, L"Excel");
    EXPECT_TRUE(gpclExe->SupprimeLibelleFaaPerso(31901));
    EXPECT_FALSE(gpclExe->SupprimeLibelleFaaPerso(31901));
    EXPECT_EQ(gpclExe->pclGetTabLibelleFaa()->nGetNbLibelle(), 1);
}

}  // namespace essai_faa_application
