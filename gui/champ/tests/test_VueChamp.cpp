// The view of a control: which property changes invalidate the control,
// the immediate repaint of flag 4, nothing while the widget is not alive
// or without a control, and the control interface the view hands out.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include "gui/champ/Champ.h"
#include "gui/champ/VueChamp_QT.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/WidgetLieQT.h"

namespace kvvuechampessai {

// A control (a button) on a plain widget that counts its invalidations.
class CChampVue : public CChamp {
public:
    std::vector<unsigned> invalidations;
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 4; }
    uint32_t dwGetId() override { return 4; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        return new CWidgetLieQT<QWidget>(this, clInfo.m_pclParent);
    }
    void Invalidate(const tagRECT* prc, unsigned nFlags) override {
        invalidations.push_back(nFlags);
        CChamp::Invalidate(prc, nFlags);
    }
};

class CVueChampEssai : public CVueChamp_QT {
public:
    using CVueChamp_QT::CVueChamp_QT;
    bool vbAffichageQT() override { return false; }
    void vDessinClientAt(const CInfoDessin&) override {}
};

// Counts the paint events of a widget.
class CCompteurPeintures : public QObject {
public:
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

// Property 44 (the data binding) does not change the look: only flag 1
// invalidates for it; a visual property always does; flag 4 repaints the
// widget at once; sub-element notifications are ignored.
TEST(VueChamp, PropertyChangesInvalidateTheControl) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    QWidget clParent;
    clParent.resize(80, 40);
    CChampVue c;
    ASSERT_TRUE(c.vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr));
    c.SetSize(40, 20);
    clParent.show();
    QCoreApplication::processEvents();
    CCompteurPeintures clCompteur;
    c.pGetFenetre()->installEventFilter(&clCompteur);
    CVueChampEssai vue(&c);
    struct Cas {
        const char* nom;
        int nPropriete;
        unsigned nFlags;
        size_t nInvalidations;
        bool bPeintureImmediate;
    };
    const Cas cas[] = {
        {"binding, flags 0", 44, 0, 0, false}, {"binding, flags 1", 44, 1, 1, false},
        {"binding, flags 4", 44, 4, 0, false}, {"visual, flags 0", 2, 0, 1, false},
        {"visual, flags 5", 2, 5, 1, true},    {"binding, flags 5", 44, 5, 1, true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        c.invalidations.clear();
        clCompteur.n = 0;
        vue.OnModifPropModele(k.nPropriete, k.nFlags, 0);
        EXPECT_EQ(c.invalidations.size(), k.nInvalidations);
        if (!c.invalidations.empty()) {
            EXPECT_EQ(c.invalidations[0], 1u);
        }
        // Without flag 4 the repaint waits for the event loop.
        EXPECT_EQ(clCompteur.n > 0, k.bPeintureImmediate);
    }
    c.invalidations.clear();
    vue.OnModifPropSousElemModele(2, 0, 1, 0);
    EXPECT_TRUE(c.invalidations.empty());
    c.pGetFenetre()->removeEventFilter(&clCompteur);
}

TEST(VueChamp, NothingWithoutAliveControl) {
    CChampVue c;  // no widget yet
    CVueChampEssai vue(&c);
    vue.OnModifPropModele(2, 5, 0);
    EXPECT_TRUE(c.invalidations.empty());
    CVueChampEssai sansChamp(nullptr);
    EXPECT_EQ(sansChamp._pclGetChamp(), nullptr);
    sansChamp.OnModifPropModele(2, 5, 0);
    sansChamp.vDessinNonClient(CInfoDessin());
    EXPECT_EQ(vue._pclGetChamp(), &c);
}

TEST(VueChamp, VisualPropertiesAndInterface) {
    CVueChampEssai vue(nullptr);
    for (const int n : {4, 6, 7, 12, 13, 14, 15, 17, 24, 25, 37, 38, 44, 45, 59, 67, 75, 76, 79, 140, 159})
        EXPECT_FALSE(vue._vbPropVisuelle(n)) << n;
    for (const int n : {0, 1, 2, 3, 5, 8, 16, 43, 46, 139, 160, 381}) EXPECT_TRUE(vue._vbPropVisuelle(n)) << n;
    IVueChamp* pi = vue.vpiGetVueChamp();
    EXPECT_EQ(pi, static_cast<IVueChamp*>(&vue));
    EXPECT_EQ(pi->vpiGetVueChampBouton(), nullptr);
    EXPECT_EQ(pi->vpiGetVueChampRangeSlider(), nullptr);
    EXPECT_EQ(vue.veGetType(), 3);
}

}  // namespace kvvuechampessai
