// The option's interface aggregate called as a caller built elsewhere
// calls it: the slot layout, the option's own slots through their raw
// indexes each cast to its signature, the obsolete slots inert, and the
// count shared with the option.
#include <gtest/gtest.h>

#include <vector>

#include "base/abi/tests/AppelSlot.h"
#include "gui/controles/CIOption.h"
#include "gui/controles/Option.h"

namespace test_cioption {

using kvabitest::AppelSlot;
using kvabitest::nSlotDe;
using kvabitest::STSlot;

#define KV_SOPT(nom, n) STSlot{#nom, n, nSlotDe(&IOption::nom)}

// An option that counts its destructions.
class COptionCompte : public COption {
public:
    using COption::COption;
    ~COptionCompte() override { ++s_nDetruites; }
    static inline int s_nDetruites = 0;
};

}  // namespace test_cioption

TEST(CIOption, Slots) {
    using namespace test_cioption;
    const std::vector<STSlot> tab = {
        KV_SOPT(DestroyAgregat, 0), KV_SOPT(AddRef, 1), KV_SOPT(Release, 2), KV_SOPT(pclGetObjet, 3),
        KV_SOPT(pszGetName, 4), KV_SOPT(vGetNomTypeEnClairPourLangue, 54), KV_SOPT(_OAP18_RESERVED5, 55),
        KV_SOPT(_OAP18_RESERVED20, 69), KV_SOPT(pclGetObjetAPCode, 70), KV_SOPT(_OAPO_LIBRE, 81),
        KV_SOPT(vbEstChampDansRuban, 95), KV_SOPT(_OAPO9_RESERVED8, 96), KV_SOPT(_OAPO9_RESERVED13, 101),
        KV_SOPT(nGetNbEtatImage_OSOLETE, 102), KV_SOPT(SetNbEtatImage_OSOLETE, 103),
        KV_SOPT(nGetMargeHauteur_OSOLETE, 104), KV_SOPT(SetMargeHauteur_OSOLETE, 105), KV_SOPT(GetRectOption, 106),
        KV_SOPT(GetRectOptionEtMarge_OSOLETE, 107), KV_SOPT(nGetHauteurOptimale, 108),
        KV_SOPT(SetHauteurOptionEd, 109), KV_SOPT(nGetHauteurOptionEd, 110),
    };
    EXPECT_EQ(kvabitest::sEcarts(tab), "");
}

// Through raw indexes: the option's heights and rectangle, the obsolete
// slots, the object and the shared count down to the last release.
TEST(CIOption, AppelsParIndice) {
    using namespace test_cioption;
    COptionCompte::s_nDetruites = 0;
    auto* pcl = new COptionCompte(nullptr, L"o", 0, COption::DECOCHE, 0);
    pcl->SetRectOption(tagRECT{1, 2, 30, 40});
    IOption* pi = pcl->PIGetIOption();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(AppelSlot<CObjet*>(pi, 3), static_cast<CObjet*>(pcl));
    EXPECT_EQ(AppelSlot<int>(pi, 21), 50);  // nGetIDObjet
    AppelSlot<void>(pi, 109, 25);
    EXPECT_EQ(pcl->nGetHauteurOptionEd(), 25);
    EXPECT_EQ(AppelSlot<int>(pi, 110), 25);
    const tagRECT rc = AppelSlot<tagRECT>(pi, 106);
    EXPECT_EQ(rc.right, 30);
    EXPECT_EQ(rc.bottom, 40);
    EXPECT_EQ(AppelSlot<tagRECT>(pi, 107).left, 1);
    EXPECT_EQ(AppelSlot<int>(pi, 102), 0);
    AppelSlot<void>(pi, 103, 9);
    EXPECT_EQ(AppelSlot<int>(pi, 104), 0);
    AppelSlot<void>(pi, 105, 9);
    EXPECT_EQ(pcl->nGetNbEtatImage(), 1);
    AppelSlot<void>(pi, 1);  // AddRef
    EXPECT_EQ(AppelSlot<int>(pi, 2), 2);
    pcl->nRelease();
    EXPECT_EQ(COptionCompte::s_nDetruites, 0);
    AppelSlot<int>(pi, 2);
    EXPECT_EQ(COptionCompte::s_nDetruites, 1);
}
