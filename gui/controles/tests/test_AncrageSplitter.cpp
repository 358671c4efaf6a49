// Anchoring with a real splitter: the controls a horizontal splitter
// manages (its lists built by the splitter itself) move and grow by the
// splitter's shares when the window anchors its controls; a control below
// the splitter moves with it without any move-down flag.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include "gui/champ/FenPrincipale.h"
#include "gui/champ/ParamAncrage.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/champ/tests/ChampEssai.h"
#include "gui/controles/ChampSplitter.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/WidgetLieQT.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace test_ancrage_splitter {

class CFenEssai : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
};

using kvchampessai::CChampEssai;

// Places a control (ChampEssai.h's PlaceChamp) with its inner size too.
void Place(CChamp* p, int x, int y, int l, int h) {
    kvchampessai::PlaceChamp(p, x, y, l, h);
    p->SetDimentionInt_NoWindowCall(l, h);
}

// Window 800 x 600; a horizontal splitter at y 200, 6 thick; above it A
// (grows in height), below it B (no flag of its own) and C (grows in
// height). The user dragged the splitter 30 pixels down; the window then
// grows by 0 or 100 pixels in height. The splitter's shares are what it
// answers for that growth once the window anchored its controls.
TEST(AncrageSplitter, ChampsSuiventLeSplitter) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    for (int g : {0, 100}) {
        SCOPED_TRACE(g);
        CFenEssai clFen;
        QWidget clParent;
        clFen.SetDimention_NoWindowCall(800, 600);
        clFen.SetDimentionInt_NoWindowCall(800, 600);
        clFen.SetTailleRefAncrage(800, 600, 0);
        auto* s = new CChampSplitter();
        s->SetVertical(false);
        clFen.vAddChampEx(s, 0);
        s->nRelease();
        Place(s, 0, 200, 800, 6);
        CChampEssai* p[3];
        for (auto& pcl : p) {
            pcl = new CChampEssai();
            clFen.vAddChampEx(pcl, 0);
            pcl->nRelease();
            ASSERT_TRUE(pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
        }
        Place(p[0], 0, 0, 800, 200);
        Place(p[1], 0, 206, 400, 394);
        Place(p[2], 400, 206, 400, 394);
        p[0]->SetFlagAutoResize(CChamp::ANCRAGE_HAUTEUR);
        p[2]->SetFlagAutoResize(CChamp::ANCRAGE_HAUTEUR);
        s->ReInitListeChamp(0);
        ASSERT_EQ(p[0]->pclGetSplitter(0, 1), s);  // the splitter is below A
        ASSERT_EQ(p[1]->pclGetSplitter(0, 0), s);  // and above B
        ASSERT_EQ(p[1]->wGetFlagAutoResize(), unsigned(CChamp::ANCRAGE_SPLITTER_HB));
        s->SetDeplacementDirect(30);

        clFen.SetDimentionInt_NoWindowCall(800, 600 + g);
        clFen.GestionChampsAutoRedim();
        const int m = s->nGetMoveApres(g);
        EXPECT_EQ(m, 30);  // a fixed splitter: its displacement alone
        EXPECT_EQ(p[0]->nGetPosY(), 0);
        EXPECT_EQ(p[0]->nGetHauteur(), 200 + s->nGetGrowAvant(g));
        EXPECT_EQ(p[1]->nGetPosY(), 206 + m);
        EXPECT_EQ(p[1]->nGetHauteur(), 394);
        EXPECT_EQ(p[2]->nGetPosY(), 206 + m);
        EXPECT_EQ(p[2]->nGetHauteur(), 394 + s->nGetGrowApres(g));
        EXPECT_EQ(p[1]->pGetFenetre()->y(), 206 + m);

        // The growth a managed control hands its children: the splitter's.
        STGrowAncrage st{};
        p[2]->vGetGrowChampFromGrowParent(0, g, nullptr, &st);
        EXPECT_EQ(st.nHauteur, s->nGetGrowApres(g));
        // The minimum position under the splitter.
        EXPECT_EQ(p[1]->nGetMinPosY(), s->nGetPosY() + s->nGetHauteur());
    }
}

}  // namespace test_ancrage_splitter
