// The module's identity: its messages in three languages, its error table
// and the overflow text of its numeric masks.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "base/errors/XError.h"
#include "base/resources/RessourceModule.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/masks/MasqueNumerique.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"
#include "charts/entree/ChaineErreur6.h"
#include "charts/entree/ErreurModule6.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/module/ExportsGRF.h"
#include "charts/module/tests/FixtureGRF.h"

namespace {

using EntreeGRF = CFixtureGRF;

TEST_F(EntreeGRF, EveryErrorOfTheTableHasItsMessageInEachLanguage) {
    ASSERT_EQ(gstMyModuleInfo6.nModule, 6u);
    ASSERT_GT(gstMyModuleInfo6.nNbErrorDef, 0);
    for (int64_t i = 0; i < gstMyModuleInfo6.nNbErrorDef; ++i) {
        const STErrorDef& d = gstMyModuleInfo6.pstErrorDef[i];
        for (uint32_t nLangue : {12u, 10u, 9u}) {
            STRessourceModule st{};
            st.nNumero = d.nMessage;
            st.nLangue = nLangue;
            EXPECT_TRUE(bGetResAnsi6(&st)) << d.nCode << " in language " << nLangue;
        }
    }
    STRessourceModule st{};
    st.nNumero = 60002;
    st.nLangue = 9;
    EXPECT_FALSE(bGetResAnsi6(&st));
}

// Every code a chart records as its pending error is raised through the
// table: a code without an entry would reach the application as a fatal
// error without its number.
TEST_F(EntreeGRF, EveryPendingCodeOfAChartHasAnEntry) {
    for (int nCode : {GRF_CODE_DESSIN, GRF_CODE_PARAMETRE, GRF_CODE_SERIES, GRF_CODE_PAS_DE_PEINTRE}) {
        EXPECT_NE(CXError::nGetRessourceIdFromUserErrorCode(&gstMyModuleInfo6, static_cast<unsigned>(nCode)), 0u)
            << nCode;
        _CXErrorModule6 e(static_cast<unsigned>(nCode), L"g");
        EXPECT_EQ(e.nGetUserErrorCode(), static_cast<unsigned>(nCode));
        EXPECT_EQ(e.eGetErrorLevel(), ERRORLEVEL_NONFATALE) << nCode;
    }
}

TEST_F(EntreeGRF, ModuleErrorNamesTheChart) {
    _CXErrorModule6 e(GRFERR_GRAPHE_INCONNU, L"Ventes");
    EXPECT_TRUE(e.bEstErreur());
    EXPECT_EQ(e.nGetUserErrorCode(), unsigned{GRFERR_GRAPHE_INCONNU});
    const std::wstring s = e.pszGetUserMessage() ? e.pszGetUserMessage() : L"";
    EXPECT_NE(s.find(L"Ventes"), std::wstring::npos) << std::string(s.begin(), s.end());
    _CXErrorModule6 vide;
    EXPECT_FALSE(vide.bEstErreur());
}

TEST_F(EntreeGRF, OverflowTextIsMadeOnFirstUseAndDroppedAtTheEnd) {
    VideChaineErreur();
    EXPECT_FALSE(bChaineErreurFaite6());
    const CAny& a = rclGetChaineErreur6(0);
    EXPECT_EQ(a.nGetTypeCode(), 110);
    EXPECT_EQ(&rclGetChaineErreur6(3), &a);
    for (int e : {0, 1, 3, -5}) EXPECT_EQ(std::wstring(pszGetChaineErreur6(static_cast<eCHAINEERREUR>(e))), L"+++++");
    VideChaineErreur();
    EXPECT_FALSE(bChaineErreurFaite6());
    EXPECT_EQ(std::wstring(pszGetChaineErreur6(eCHAINEERREUR_DEPASSEMENT)), L"+++++");
    // The text a numeric mask shows for a number that does not fit it (cut
    // to the mask's width).
    for (const wchar_t* pszMasque : {L"999", L"999 999"}) {
        CMasqueNumerique clMasque(pszMasque, &pszGetChaineErreur6);
        CTString s;
        clMasque.Formate(L"123456789", &s, nullptr);
        const std::wstring sTexte = s.pszGet() ? s.pszGet() : L"";
        EXPECT_EQ(sTexte, std::wstring(L"+++++").substr(0, std::wcslen(pszMasque))) << pszMasque;
    }
    VideChaineErreur();
}

}  // namespace

namespace {

// The counted start and stop: only the first start initialises, only the
// last stop ends (the overflow text goes with it), and a stop without a
// start changes nothing.
TEST_F(EntreeGRF, StartsAreCountedAndOnlyTheLastStopEnds) {
    ASSERT_EQ(GRF_nNbInit(), 0);
    EXPECT_EQ(bExternalInitLibrary(nullptr), 1);
    EXPECT_EQ(bExternalInitLibrary(nullptr), 1);
    EXPECT_EQ(GRF_nNbInit(), 2);
    rclGetChaineErreur6(0);
    ExternalTermLibrary();
    EXPECT_EQ(GRF_nNbInit(), 1);
    EXPECT_TRUE(bChaineErreurFaite6());
    ExternalTermLibrary();
    EXPECT_EQ(GRF_nNbInit(), 0);
    EXPECT_FALSE(bChaineErreurFaite6());
    ExternalTermLibrary();
    EXPECT_EQ(GRF_nNbInit(), 0);
    // The resource access ended with the last stop; the fixture's is started again.
    DLLRES_bInit(nullptr, 0);
}

}  // namespace

namespace {

// Each size bound reads its default, can be lowered by its hook within its
// range, and comes back to its default for a value out of the range.
TEST(BornesGRF, HooksLowerEachBoundWithinItsRangeOnly) {
    struct SBorne {
        const char* psz;
        int64_t nDefaut;
        int64_t (*pfnLit)();
        void (*pfnBaisse)(int64_t);
        int64_t nMin;
    };
    const SBorne bornes[] = {
        {"slots", int64_t{1} << 24, [] { return kvgrf::nBorneSlots(); }, &kvgrf::SetBorneSlotsPourTest, 1},
        {"surface cells", int64_t{1} << 22, [] { return kvgrf::nBorneCellulesSurface(); },
         &kvgrf::SetBorneCellulesSurfacePourTest, 1},
        {"pixels", int64_t{1} << 30, [] { return kvgrf::nBornePixel(); }, &kvgrf::SetBornePixelPourTest, 1},
        {"RC5 rounds", 255, [] { return int64_t{kvgrf::nToursRC5Max()}; }, &kvgrf::SetToursRC5MaxPourTest, 1},
        {"decimals", 15, [] { return int64_t{kvgrf::nDecimalesMax()}; }, &kvgrf::SetDecimalesMaxPourTest, 0},
    };
    for (const SBorne& b : bornes) {
        EXPECT_EQ(b.pfnLit(), b.nDefaut) << b.psz;
        b.pfnBaisse(b.nMin);
        EXPECT_EQ(b.pfnLit(), b.nMin) << b.psz;
        b.pfnBaisse(b.nDefaut - 1);
        EXPECT_EQ(b.pfnLit(), b.nDefaut - 1) << b.psz;
        // Never raised above the default, nor below the range.
        for (int64_t n : {b.nDefaut + 1, b.nMin - 1, int64_t{-1} << 40}) {
            b.pfnBaisse(b.nMin);
            b.pfnBaisse(n);
            EXPECT_EQ(b.pfnLit(), b.nDefaut) << b.psz << " " << n;
        }
    }
}

}  // namespace
