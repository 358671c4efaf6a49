// The automatic features as a window or control sees them: its effective
// disable set, its own context-menu options, its custom captions over the
// application's.
#include <gtest/gtest.h>

#include "gui/application/Exe.h"
#include "gui/application/TabLibelleFaa.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/fenetre/tests/FenCommunEssai.h"

namespace essai_fencommun_faa {

class CFaaEssai : public kvessai::CFenCommunEssai {
public:
    CBitOptionFaa clDesactive;
    int nOptionPropre = 0;
    CBitOptionFaa _dwGetDesactiFAAEffectif() override { return clDesactive; }
    bool vbGereOptionMenuContextuel(int nId) override { return nOptionPropre && nId == nOptionPropre; }
};

CFenPrincipale* const kFEN = reinterpret_cast<CFenPrincipale*>(uintptr_t{0x1000});

TEST(FenCommunFaa, ActiveFollowsTheEffectiveSet) {
    CFaaEssai o;
    EXPECT_EQ(CFenCommun::snGetMaqueFAAFromID(31926).m_nBas, uint64_t{1} << 8);
    o.clDesactive = CBitOptionFaaPow2(8);
    EXPECT_FALSE(o.bFaaEstActive(31926)) << "no main window, but the bit is set";
    o.pclFenPrincipale = kFEN;
    EXPECT_FALSE(o.bFaaEstActive(31926));
    EXPECT_TRUE(o.bFaaEstActive(31904));
    o.clDesactive = CBitOptionFaa(~uint64_t{0}, ~uint64_t{0});
    EXPECT_TRUE(o.bFaaEstActive(12345)) << "an id without a mask";
}

TEST(FenCommunFaa, OwnOptionsCountAsFeatures) {
    CFaaEssai o;
    EXPECT_TRUE(o.bEstIdFaa(29900));
    EXPECT_TRUE(o.bEstIdFaa(32228));
    EXPECT_FALSE(o.bEstIdFaa(32229));
    o.nOptionPropre = 32229;
    EXPECT_TRUE(o.bEstIdFaa(32229));
}

// The object's caption wins over the application's, which wins over the
// resource text; the object's table is made by its first caption and freed
// with it (the leak check sees it otherwise).
TEST(FenCommunFaa, ObjectCaptionOverApplication) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    ASSERT_TRUE(OBJ_bCreeExe());
    {
        CFaaEssai o;
        EXPECT_FALSE(o.SupprimeLibelleFaaPerso(31901)) << "no table yet";
        EXPECT_EQ(o.pclGetTabLibelleFaa(), nullptr);
        gpclExe->AjouteLibelleFaaPerso(31901, L"Application");
        CTString s;
        o._GetLibelleMenuFaaGestSubtitution(747, 31917, &s);
        EXPECT_STREQ(s.pszGet(), L"Application") << "31917 borrows the caption of 31901";
        o.AjouteLibelleFaaPerso(31901, L"Control");
        ASSERT_NE(o.pclGetTabLibelleFaa(), nullptr);
        o._GetLibelleMenuFaaGestSubtitution(747, 31901, &s);
        EXPECT_STREQ(s.pszGet(), L"Control");
        EXPECT_TRUE(o.SupprimeLibelleFaaPerso(31901));
        o._GetLibelleMenuFaaGestSubtitution(747, 31901, &s);
        EXPECT_STREQ(s.pszGet(), L"Application");
        o.AjouteLibelleFaaPerso(31904, L"Excel");
    }
    OBJ_LibereExe();
}

}  // namespace essai_fencommun_faa
