// The base library as the charts module carries it: display-only masks,
// duration letters with their fallbacks, the identity of internal errors,
// the rectangle helpers.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <string>

#include "base/dates/DureeBase.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueDuree.h"
#include "base/masks/MasqueNumerique.h"
#include "base/platform/PolitiqueModule.h"
#include "base/resources/accesdllres.h"
#include "base/strings/kldstr.h"
#include "charts/baselib/EmuleRect.h"
#include "charts/entree/ChaineErreur6.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/PolitiqueGRF.h"
#include "charts/testing/ServicesEssai.h"

namespace {
std::wstring W(const wchar_t* p) { return p ? p : L""; }

// The charts module's policy for the time of a case (the area tests do not
// run the module's entry, which installs it).
class PolitiqueGRF : public ::testing::Test {
protected:
    void SetUp() override {
        m_stAvant = KV_stGetPolitiqueModule();
        KV_InstallePolitiqueModule(GRF_stGetPolitique());
    }
    void TearDown() override { KV_InstallePolitiqueModule(m_stAvant); }
    STPolitiqueModule m_stAvant;
};

std::wstring sDuree(int64_t llMs, const wchar_t* pszMasque) {
    CDureeBase d;
    d.m_llDuree = llMs;
    CXYString<wchar_t> s;
    EXPECT_EQ(nDureeVersChaine(&d, &s, pszMasque), 0);
    return W(s.pszGet());
}
int64_t llDuree(const wchar_t* pszTexte, const wchar_t* pszMasque) {
    CDureeBase d;
    EXPECT_EQ(nChaineVersDuree(&d, pszTexte, pszMasque), 0);
    return d.m_llDuree;
}
constexpr int64_t UNE_DUREE = ((1LL * 24 + 2) * 60 + 3) * 60000 + 4 * 1000 + 5;  // 1 d 02:03:04.005
}  // namespace

TEST_F(PolitiqueGRF, InternalErrorsNameTheModuleKVGRF) {
    _CXErrorModule6 e;
    e.SetUserErrorIE(3, 14, &gstMyModuleInfo6, GRFERR_PARAMETRE);
    EXPECT_EQ(W(e.pszGetDebugMessage()), L"IEKVGRF=3.14\r\nModule=<KVGRF>\r\nVersion=<25.0.219.0>");
}

// With no resource strings for the letters, days are "J" and milliseconds
// "L", both ways.
TEST_F(PolitiqueGRF, DurationLettersFallBack) {
    for (int i = 0; i < GRF_NB_LETTRES_DUREE; ++i) EXPECT_EQ(GRF_pszLettreDuree(i), nullptr) << i;
    EXPECT_EQ(GRF_pszLettreDuree(-1), nullptr);
    EXPECT_EQ(GRF_pszLettreDuree(5), nullptr);
    EXPECT_EQ(sDuree(UNE_DUREE, L"J HH:MM:SS.LLL"), L"1 02:03:04.005");
    EXPECT_EQ(llDuree(L"1 02:03:04.005", L"J HH:MM:SS.LLL"), UNE_DUREE);
}

namespace {
const wchar_t* pszLettresAllemandes(int n) {
    static const wchar_t* const a[] = {L"T", L"St", L"Mi", nullptr, L"LLLLLL"};
    return n >= 0 && n < 5 ? a[n] : nullptr;
}
}  // namespace

// A module's own letters stand for the units; a missing or too long one
// falls back to the built-in letter.
TEST_F(PolitiqueGRF, ModuleLettersStandForTheUnits) {
    STPolitiqueModule st = GRF_stGetPolitique();
    st.pfnLettreDuree = pszLettresAllemandes;
    KV_InstallePolitiqueModule(st);
    EXPECT_EQ(sDuree(UNE_DUREE, L"T StSt:MiMi:SS.LLL"), L"1 02:03:04.005");
    EXPECT_EQ(llDuree(L"1 02:03:04.005", L"T StSt:MiMi:SS.LLL"), UNE_DUREE);
}

// MetAuFormat gives the same text whatever its input-in-progress argument:
// the mask of this module is the display mask only.
TEST_F(PolitiqueGRF, MasksOnlyDisplay) {
    std::unique_ptr<CMasqueNumerique> p(CMasque::pclGetNewMasqueNumerique(L"999 999,99", pszGetChaineErreur6));
    p->vSetMasquePourSaisieEtAff(L"999999", L"999 999,99");
    for (const wchar_t* psz : {L"1234.5", L"-12", L"0", L"987654.321"}) {
        CTString sAff, sSaisie;
        p->MetAuFormat(psz, &sAff, false, nullptr);
        p->MetAuFormat(psz, &sSaisie, true, nullptr);
        EXPECT_EQ(W(sAff.pszGet()), W(sSaisie.pszGet())) << W(psz);
    }
    EXPECT_EQ(W(p->pszGetMasqueNumSelonSaisie(true)), W(p->pszGetMasqueNumSelonSaisie(false)));
    EXPECT_EQ(p->nDecimalesMasque(true, false), 2);
    // Outside the module's policy the input mask is used again.
    KV_InstallePolitiqueModule(m_stAvant);
    CTString sAff, sSaisie;
    p->MetAuFormat(L"1234.5", &sAff, false, nullptr);
    p->MetAuFormat(L"1234.5", &sSaisie, true, nullptr);
    EXPECT_NE(W(sAff.pszGet()), W(sSaisie.pszGet()));
}

// Date-time and duration masks too: one mask, whatever the input flag.
TEST_F(PolitiqueGRF, DateAndDurationMasksOnlyDisplay) {
    std::unique_ptr<CMasqueDateHeure> pDate(CMasque::pclGetNewMasqueDate(L"JJ/MM/AAAA", L"AAAAMMJJ"));
    pDate->vSetMasquePourSaisieEtAff(L"AAAA-MM-JJ", L"JJ/MM/AAAA");
    CTString sAff, sSaisie;
    pDate->bFormateEx(L"20240309", &sAff, 0);
    pDate->bFormateEx(L"20240309", &sSaisie, CMasqueDateHeure::FMT_SAISIE);
    EXPECT_EQ(W(sAff.pszGet()), L"09/03/2024");
    EXPECT_EQ(W(sSaisie.pszGet()), W(sAff.pszGet()));
    EXPECT_EQ(W(pDate->pszGetMasqueDateSelonSaisie(true)), L"JJ/MM/AAAA");
    std::unique_ptr<CMasqueDuree> pDuree(CMasque::pclGetNewMasqueDuree(L"HH:MM", nullptr));
    pDuree->vSetMasquePourSaisieEtAff(L"HH:MM:SS", L"HH:MM");
    CDureeBase d;
    d.m_llDuree = UNE_DUREE;
    pDuree->FormateDuree(d, &sAff, false);
    pDuree->FormateDuree(d, &sSaisie, true);
    EXPECT_EQ(W(sSaisie.pszGet()), W(sAff.pszGet()));
    EXPECT_EQ(W(pDuree->pszGetMasqueDureeSelonSaisie(true)), W(pDuree->pszGetMasqueDureeSelonSaisie(false)));
    // Outside the module's policy the input masks are there.
    KV_InstallePolitiqueModule(m_stAvant);
    EXPECT_EQ(W(pDate->pszGetMasqueDateSelonSaisie(true)), L"AAAA-MM-JJ");
    EXPECT_NE(W(pDuree->pszGetMasqueDureeSelonSaisie(true)), W(pDuree->pszGetMasqueDureeSelonSaisie(false)));
}

// Disk sizes take their unit names from the module's resource 25202.
TEST_F(PolitiqueGRF, DiskSizeUnitsFromTheModuleResource) {
    CTString sUnites;
    ASSERT_TRUE(DLLRES_bLoadString(&gstMyModuleInfo6, CMasqueNumerique::ID_RES_UNITES_TAILLE_DISQUE, &sUnites, 0));
    const std::wstring s25202 = W(sUnites.pszGet());
    // The third name (megabytes) of the list.
    const size_t n1 = s25202.find(L';'), n2 = s25202.find(L';', n1 + 1), n3 = s25202.find(L';', n2 + 1);
    ASSERT_NE(n3, std::wstring::npos);
    const std::wstring sMo = s25202.substr(n2 + 1, n3 - n2 - 1);
    std::unique_ptr<CMasqueNumerique> p(CMasque::pclGetNewMasqueNumerique(L"DiskSize", pszGetChaineErreur6));
    CTString s;
    p->MetAuFormatTailleDisque(3.0 * 1024 * 1024, &s, 0);
    const std::wstring t = W(s.pszGet());
    ASSERT_GE(t.size(), sMo.size());
    EXPECT_EQ(t.substr(t.size() - sMo.size()), sMo) << std::string(t.begin(), t.end());
}

// The digit count of a currency system mask keeps it a currency mask.
TEST_F(PolitiqueGRF, SystemMaskDigitsKeepTheCurrency) {
    std::unique_ptr<CMasqueNumerique> p(CMasque::pclGetNewMasqueNumerique(L"MoneySystemMask$", pszGetChaineErreur6));
    p->SetNbChiffreMasqueSysteme(5);
    CTString sAttendu;
    p->_ConstruitMasqueSysteme(5, true, true, &sAttendu);
    EXPECT_EQ(W(p->pszGetMasqueNumSelonSaisie(false)), W(sAttendu.pszGet()));
    // Below -2 the count is kept at -2.
    p->SetNbChiffreMasqueSysteme(-40);
    p->_ConstruitMasqueSysteme(-2, true, true, &sAttendu);
    EXPECT_EQ(W(p->pszGetMasqueNumSelonSaisie(false)), W(sAttendu.pszGet()));
    std::unique_ptr<CMasqueNumerique> q(CMasque::pclGetNewMasqueNumerique(L"NumSystemMask", pszGetChaineErreur6));
    q->SetNbChiffreMasqueSysteme(5);
    q->_ConstruitMasqueSysteme(5, false, false, &sAttendu);
    EXPECT_EQ(W(q->pszGetMasqueNumSelonSaisie(false)), W(sAttendu.pszGet()));
}

TEST(EmuleRect, SetEmptyUnionInflate) {
    tagRECT r{1, 2, 3, 4};
    EXPECT_TRUE(bEmule_SetRectEmpty(&r));
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
    struct {
        tagRECT a, b, attendu;
    } const unions[] = {
        {{0, 0, 0, 0}, {10, 10, 20, 20}, {0, 0, 20, 20}},  // the empty one takes part
        {{10, 10, 20, 20}, {0, 0, 0, 0}, {0, 0, 20, 20}},
        {{-5, 3, 2, 8}, {1, -7, 9, 4}, {-5, -7, 9, 8}},
        {{5, 5, 1, 1}, {2, 2, 3, 3}, {2, 2, 3, 3}},         // inverted rectangles too
    };
    for (const auto& c : unions) {
        tagRECT res{};
        EXPECT_TRUE(bEmule_UnionRect(&res, &c.a, &c.b));
        EXPECT_EQ((std::array<int, 4>{res.left, res.top, res.right, res.bottom}),
                  (std::array<int, 4>{c.attendu.left, c.attendu.top, c.attendu.right, c.attendu.bottom}));
    }
    // The result may be one of the operands.
    tagRECT a{0, 0, 5, 5};
    const tagRECT b{3, 3, 9, 9};
    bEmule_UnionRect(&a, &a, &b);
    EXPECT_EQ(a.right, 9);
    tagRECT g{10, 20, 30, 40};
    EXPECT_TRUE(bEmule_InflateRect(&g, 3, -4));
    EXPECT_EQ((std::array<int, 4>{g.left, g.top, g.right, g.bottom}), (std::array<int, 4>{7, 24, 33, 36}));
    tagRECT l{INT_MIN + 1, 0, INT_MAX - 1, 0};
    bEmule_InflateRect(&l, 5, 0);
    EXPECT_EQ(l.left, INT_MIN);
    EXPECT_EQ(l.right, INT_MAX);
    EXPECT_TRUE(bEmule_SetRectEmpty(nullptr));
    EXPECT_TRUE(bEmule_InflateRect(nullptr, 1, 1));
    CTString s(L"ab\u05d0c");
    _InverseMasqueR2L(&s);
    EXPECT_EQ(W(s.pszGet()), L"c\u05d0ba");
}
