// The Qt side's widget table and widget: binding, rebinding, unbinding by a
// null object, lookups of null and unknown widgets, a widget deleted by its
// parent or by its owner, a reused address, the table's start and stop with
// the module, and the OBJ_ helpers on bare and null widgets.
#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <memory>
#include <new>

#include "base/component/KLLComposante.h"
#include "gui/composante/ModuleOBJ.h"
#include "gui/draw/InfoDessin.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/WidgetOBJ.h"
#include "gui/fenetre/tests/FenetreEssai.h"

using kvessai::CFenQTEssai;
using kvessai::CWidgetProvisoire;

namespace {

class FenQT : public kvessai::CQtEssai {};

}  // namespace

TEST_F(FenQT, LaTableLieRemplaceEtDelie) {
    CFenQTEssai a, b;
    QWidget w1, w2;
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w1), nullptr);
    CFenQT::SaveWindowInWidget(&a, &w1);
    CFenQT::SaveWindowInWidget(&b, &w2);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w1), &a);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w2), &b);
    // A second binding replaces the first: one entry per widget.
    CFenQT::SaveWindowInWidget(&b, &w1);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w1), &b);
    CFenQT::SaveWindowInWidget(&b, &w1);
    EXPECT_EQ(CFenQT::s_pclGetTable()->nGetNbElement(), 2);
    // A null object removes the entry.
    CFenQT::SaveWindowInWidget(nullptr, &w1);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w1), nullptr);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w2), &b);
    EXPECT_EQ(CFenQT::s_pclGetTable()->nGetNbElement(), 1);
    CFenQT::SaveWindowInWidget(nullptr, &w2);
}

TEST_F(FenQT, WidgetNulSansConsulterLaTable) {
    CFenQTEssai a;
    // A null key bound by hand: the lookup of null still answers null.
    CFenQT::s_pclGetTable()->AjouteDYN(nullptr, &a);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(nullptr), nullptr);
    CFenQT::s_pclGetTable()->SupprimeTout();
    // Binding a null widget does nothing.
    CFenQT::SaveWindowInWidget(&a, nullptr);
    EXPECT_EQ(CFenQT::s_pclGetTable()->nGetNbElement(), 0);
}

TEST_F(FenQT, BeaucoupDeWidgets) {
    // Past the 31 starting buckets: every binding is found and removed.
    std::vector<std::unique_ptr<CFenQTEssai>> aFen;
    std::vector<std::unique_ptr<QWidget>> aWidget;
    for (int i = 0; i < 500; ++i) {
        aFen.push_back(std::make_unique<CFenQTEssai>());
        aWidget.push_back(std::make_unique<QWidget>());
        CFenQT::SaveWindowInWidget(aFen.back().get(), aWidget.back().get());
    }
    for (int i = 0; i < 500; ++i) ASSERT_EQ(CFenQT::pclGetWindowFromWidget(aWidget[size_t(i)].get()), aFen[size_t(i)].get());
    for (int i = 0; i < 500; i += 2) CFenQT::SaveWindowInWidget(nullptr, aWidget[size_t(i)].get());
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(CFenQT::pclGetWindowFromWidget(aWidget[size_t(i)].get()), i % 2 ? aFen[size_t(i)].get() : nullptr);
    EXPECT_EQ(CFenQT::s_pclGetTable()->nGetNbElement(), 250);
    for (auto& w : aWidget) CFenQT::SaveWindowInWidget(nullptr, w.get());
}

TEST_F(FenQT, WidgetDetruitParSonParent) {
    auto* pParent = new QWidget;
    CFenQTEssai a;
    auto* pWidget = new CWidgetProvisoire(&a, pParent);
    a.SetWidget(pWidget);
    CFenQT::SaveWindowInWidget(&a, pWidget);
    ASSERT_EQ(CFenQT::pclGetWindowFromWidget(pWidget), &a);
    delete pParent;
    EXPECT_EQ(a.nNotifications, 1);
    EXPECT_EQ(a.pGetWidget(), nullptr);
    EXPECT_EQ(CFenQT::s_pclGetTable()->nGetNbElement(), 0);
}

TEST_F(FenQT, LeDestructeurDelieEtDetruitLeWidget) {
    QWidget parent;
    auto* pa = new CFenQTEssai;
    auto* pWidget = new CWidgetProvisoire(pa, &parent);
    pa->SetWidget(pWidget);
    ASSERT_EQ(parent.children().size(), 1);
    delete pa;
    EXPECT_EQ(parent.children().size(), 0);  // the widget went with its object
    EXPECT_EQ(CFenQT::s_pclGetTable()->nGetNbElement(), 0);
}

TEST_F(FenQT, AdresseReutilisee) {
    // The same storage holds one widget after another: the second widget
    // never answers the first one's object.
    alignas(CWidgetProvisoire) unsigned char abyPlace[sizeof(CWidgetProvisoire)];
    CFenQTEssai a, b;
    auto* p1 = new (abyPlace) CWidgetProvisoire(&a, nullptr);
    a.SetWidget(p1);
    ASSERT_EQ(CFenQT::pclGetWindowFromWidget(p1), &a);
    p1->~CWidgetProvisoire();
    EXPECT_EQ(a.pGetWidget(), nullptr);
    auto* p2 = new (abyPlace) QWidget;
    ASSERT_EQ(static_cast<void*>(p2), static_cast<void*>(p1));
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(p2), nullptr);
    p2->~QWidget();
    auto* p3 = new (abyPlace) CWidgetProvisoire(&b, nullptr);
    b.SetWidget(p3);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(p3), &b);
    b.SetWidget(nullptr);  // unbinds, does not delete
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(p3), nullptr);
    p3->~CWidgetProvisoire();
}

TEST_F(FenQT, SetWidgetDestroyEtInvalidate) {
    CFenQTEssai a;
    QPointer<QWidget> p1 = new QWidget;
    QWidget w2;
    a.Invalidate(nullptr, 0);  // nothing without a widget
    a.SetWidget(p1);
    CFenQT::SaveWindowInWidget(&a, p1);
    QWidget* pAdresse1 = p1;
    a.SetWidget(&w2);  // the old one unbound and deleted, the new one not bound
    EXPECT_TRUE(p1.isNull());
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(pAdresse1), nullptr);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w2), nullptr);
    a.SetWidget(&w2);  // the same widget again: kept
    EXPECT_EQ(a.vpclGetWidgetPourTabulation(), &w2);
    EXPECT_EQ(a.vpclGetFenCommun(), nullptr);
    a.Invalidate(nullptr, 0);
    CFenQT::SaveWindowInWidget(&a, &w2);
    a.Destroy();
    EXPECT_EQ(a.pGetWidget(), nullptr);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w2), nullptr);
    EXPECT_EQ(a.nNotifications, 1);
}

// A widget that tells its owner of its destruction, replaced by another:
// deleted, and its notification leaves the new widget in place.
TEST_F(FenQT, WidgetRemplaceEstDetruitSansOublierLeNouveau) {
    CFenQTEssai a;
    QPointer<CWidgetProvisoire> p1 = new CWidgetProvisoire(&a, nullptr);
    a.SetWidget(p1);
    auto* p2 = new CWidgetProvisoire(&a, nullptr);
    a.SetWidget(p2);
    EXPECT_TRUE(p1.isNull());
    EXPECT_EQ(a.pGetWidget(), p2);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(p2), &a);
    // Forgotten (null), it is not deleted: its owner destroys it.
    a.SetWidget(nullptr);
    EXPECT_EQ(a.pGetWidget(), nullptr);
    delete p2;
}

TEST(FenQTSansTable, ToutEstTolere) {
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);
    CFenQT::ClearAll();
    ASSERT_EQ(CFenQT::s_pclGetTable(), nullptr);
    CFenQTEssai a;
    QWidget w;
    CFenQT::SaveWindowInWidget(&a, &w);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w), nullptr);
    // The module's start and stop make and delete the table.
    void OBJ_DemarreFenetresQT(void*);
    void OBJ_TermineFenetresQT();
    OBJ_DemarreFenetresQT(nullptr);
    CTableOfWidgetToCFenQT* pTable = CFenQT::s_pclGetTable();
    ASSERT_NE(pTable, nullptr);
    CFenQT::InitializeAll(nullptr);  // a second start keeps it
    EXPECT_EQ(CFenQT::s_pclGetTable(), pTable);
    CFenQT::SaveWindowInWidget(&a, &w);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w), &a);
    OBJ_TermineFenetresQT();
    EXPECT_EQ(CFenQT::s_pclGetTable(), nullptr);
    EXPECT_EQ(CFenQT::pclGetWindowFromWidget(&w), nullptr);
}

// The module's first start makes the table and its last stop deletes it; a
// start that fails at any step leaves no table behind.
TEST(FenQTSansTable, DemarrageEtArretDuModule) {
    static int hModule;
    CFenQT::ClearAll();
    ASSERT_EQ(KLL_nNbInitLibrary(), 0);
    for (int nEtape : {1, 2, 3, 4}) {
        SCOPED_TRACE(nEtape);
        OBJ_SimuleEchecDemarrage(nEtape);
        EXPECT_EQ(KLL_bExternalInitLibrary(&hModule), 0);
        OBJ_SimuleEchecDemarrage(0);
        EXPECT_EQ(CFenQT::s_pclGetTable(), nullptr);
    }
    ASSERT_EQ(KLL_bExternalInitLibrary(&hModule), 1);
    CTableOfWidgetToCFenQT* pTable = CFenQT::s_pclGetTable();
    EXPECT_NE(pTable, nullptr);
    EXPECT_EQ(KLL_bExternalInitLibrary(&hModule), 1);
    KLL_ExternalTermLibrary();
    EXPECT_EQ(CFenQT::s_pclGetTable(), pTable);  // not the last stop
    KLL_ExternalTermLibrary();
    EXPECT_EQ(CFenQT::s_pclGetTable(), nullptr);
}

TEST_F(FenQT, AidesSurWidgetNul) {
    EXPECT_NO_FATAL_FAILURE({
        OBJ_DeplaceFenetre(nullptr, 1, 2);
        OBJ_RedimensionneFenetre(nullptr, 1, 2);
        OBJ_RedessineFenetre(nullptr);
        OBJ_SetFenetreVisible(nullptr, 1);
        OBJ_PostMessage(nullptr, 0, 0, 0);
        OBJ_JoueSon(nullptr);
        OBJ_PasseAuPremierPlan(nullptr);
        OBJ_PasseEnArrierePlan(nullptr);
    });
    EXPECT_EQ(OBJ_pDonneFocus(nullptr), nullptr);
    EXPECT_FALSE(OBJ_bFenetreVivante(nullptr));
    EXPECT_FALSE(OBJ_bFenetreVisible(nullptr));
    EXPECT_FALSE(OBJ_bIsVisibleSystemDirect(nullptr));
    EXPECT_EQ(OBJ_clGetPosSouris(nullptr), CPoint2D(0, 0));
    EXPECT_EQ(OBJ_clGetPosFenetre(nullptr), CPoint2D(0, 0));
    CRectangle2D r(1, 2, 4, 6);
    OBJ_GetRectangleFen(nullptr, r);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.cy, 4);
    tagPOINT pt{3, 4};
    OBJ_CoordonneesClientVersEcran(nullptr, &pt);
    EXPECT_EQ(pt.x, 3);
    EXPECT_EQ(OBJ_pGetParent(nullptr), nullptr);
    EXPECT_EQ(OBJ_nGetLargeurAscenseurV(), 20);
    EXPECT_EQ(OBJ_nGetHauteurAscenseurH(), 20);
    EXPECT_EQ(OBJ_nGetHauteurAscenseurV(), 20);
}

TEST_F(FenQT, AidesSurWidget) {
    QWidget parent;
    parent.setGeometry(100, 50, 300, 200);
    auto* w = new QWidget(&parent);
    OBJ_DeplaceFenetre(w, 10.9, -3.7);  // truncated
    EXPECT_EQ(w->pos(), QPoint(10, -3));
    OBJ_RedimensionneFenetre(w, 40, 30);
    EXPECT_EQ(w->size(), QSize(40, 30));
    EXPECT_TRUE(OBJ_bFenetreVivante(w));
    EXPECT_EQ(OBJ_pGetParent(w), &parent);
    EXPECT_EQ(OBJ_pGetTopLevelParent(w), nullptr);
    parent.show();
    EXPECT_TRUE(OBJ_bFenetreVisible(w));
    OBJ_SetFenetreVisible(w, 0);
    EXPECT_FALSE(OBJ_bIsVisibleSystemDirect(w));
    OBJ_SetFenetreVisible(w, 5);
    EXPECT_TRUE(OBJ_bFenetreVisible(w));
    // The position passed through the widget's own mapFromGlobal.
    const QPoint ptAttendu = w->mapFromGlobal(w->pos());
    EXPECT_EQ(OBJ_clGetPosFenetre(w), CPoint2D(ptAttendu.x(), ptAttendu.y()));
    CRectangle2D r;
    OBJ_GetRectangleFen(w, r);
    EXPECT_EQ(r.x, ptAttendu.x());
    EXPECT_EQ(r.y, ptAttendu.y());
    EXPECT_EQ(r.cx, 40);
    EXPECT_EQ(r.cy, 30);
    tagPOINT pt{1, 2};
    OBJ_CoordonneesClientVersEcran(w, &pt);
    const QPoint ptEcran = w->mapToGlobal(QPoint(1, 2));
    EXPECT_EQ(pt.x, ptEcran.x());
    EXPECT_EQ(pt.y, ptEcran.y());
    const QPoint ptSouris = w->mapFromGlobal(QCursor::pos());
    EXPECT_EQ(OBJ_clGetPosSouris(w), CPoint2D(ptSouris.x(), ptSouris.y()));
    EXPECT_EQ(OBJ_bVersPressePapier(L"texte \u00e9"), 1);
    QClipboard* pPressePapier = QGuiApplication::clipboard();
    ASSERT_NE(pPressePapier, nullptr);
    EXPECT_EQ(pPressePapier->text(), QString::fromWCharArray(L"texte \u00e9"));
    CInfoDessin* pclInfo = OBJ_pclCreeInfoDessinFen(w);
    ASSERT_NE(pclInfo, nullptr);
    EXPECT_EQ(pclInfo->piGetPeintreNoRefNoCreation(), CInfoDessin::s_piGetPeintreTemp());
    EXPECT_NE(pclInfo->piGetPeintreNoRefNoCreation(), nullptr);
    OBJ_LibereInfoDessinFen(w, pclInfo);
    OBJ_BipSysteme();
}
