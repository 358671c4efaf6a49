// The origin, zoom and point information functions on the module object:
// which bounds each value kind sets, the zoom bounds, what the chart's
// listener is shown, and the display scale of the point information.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/tests/FixtureGRF.h"

namespace {

// Records what the chart shows its control.
class CListenerEssai final : public IGrapheListener {
public:
    void vActiveZoomHorizontal(bool) override {}
    void vActiveZoomVertical(bool) override {}
    void vUpdateZoomHorizontal(double a, double b) override { horizontal.push_back({a, b}); }
    void vUpdateZoomVertical(double a, double b) override { vertical.push_back({a, b}); }
    void vRestaureZoomInitial() override {}
    std::vector<std::pair<double, double>> horizontal, vertical;
};

// A drawing support drawing at a given scale.
class CSupportEchelle final : public ISupportDessinGraphe {
public:
    explicit CSupportEchelle(double f, int nVersion = 10) : m_f(f), m_nVersion(nVersion) {}
    bool vbGetFacteurConversion(int nContexte, double* pdX, double* pdY) override {
        if (nContexte != 0) return false;
        *pdX = *pdY = m_f;
        return true;
    }
    bool vbGetFacteurConversion_OBSOLETE(double* pdX, double* pdY) override { return vbGetFacteurConversion(0, pdX, pdY); }
    void AddRefSupport() override {}
    uint32_t dwReleaseSupport() override { return 1; }
    int vnGetVersion() override { return m_nVersion; }

private:
    double m_f;
    int m_nVersion;
};

// A curve chart whose points are drawn at a fixed pixel position.
class CGraphePixel final : public CGraphe2DAvecAxe {
public:
    CGraphePixel() : CGraphe2DAvecAxe(DESSIN_COURBE) {}
    bool _vbGetInfoPointSerieX(int, int, CAny* pcl) override {
        const int n = 301;
        pcl->__SetType(ANYTYPE_KLI4);
        pcl->SetValue(&n);
        return true;
    }
};

CAny clTexte(const wchar_t* psz) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLDSTRW);
    cl.SetValueFromUNICODE(psz);
    return cl;
}

CAny clReel(double d) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLR8);
    cl.SetValue(&d);
    return cl;
}

CAny clDuree(int64_t nMs) {
    CDureeBase d{nMs};
    CAny cl;
    cl.__SetType(ANYTYPE_KLDUREE);
    cl.SetValue(&d);
    return cl;
}

CAny clDate(unsigned nAnnee) {
    CDateTimeBase d{};
    d.Set(static_cast<int>(nAnnee), 1, 15, 0, 0, 0, 0);
    CAny cl;
    cl.__SetType(ANYTYPE_KLDATETIME);
    cl.SetValue(&d);
    return cl;
}

int nEntier(const CAny& cl) {
    int n = -1;
    EXPECT_LT(cl.nGetINT(&n), 100);
    return n;
}

class FonctionsOrigine : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        grf().grCree(L"g", 2);
        nErreur();
    }
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    CParamGraphe& demande() { return g().clGetParamDemande(); }
};

TEST_F(FonctionsOrigine, OneValueOriginByKind) {
    CAny cl = clReel(12.5);
    grf().grOrigine(L"g", &cl);
    EXPECT_EQ(demande().stAxes.bMinXDefini, 1);
    EXPECT_EQ(demande().stAxes.dMinX, 12.5);
    EXPECT_FALSE(demande().bHasOrigineXMinTemporelle());
    CAny clD = clDuree(5000);
    grf().grOrigine(L"g", &clD);
    CDureeBase d{};
    ASSERT_TRUE(demande().bGetOrigineXMinTemporelle(&d));
    EXPECT_EQ(d.m_llDuree, 5000);
    EXPECT_EQ(demande().stAxes.dMinX, 12.5);
    // A text that gives no real sets nothing.
    demande().ResetOrigineTemporelle();
    CAny clT = clTexte(L"pas un nombre");
    grf().grOrigine(L"g", &clT);
    EXPECT_EQ(demande().stAxes.dMinX, 12.5);
    EXPECT_FALSE(demande().bHasOrigineXMinTemporelle());
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsOrigine, TwoValueOriginUsesTimesOnlyOnTheCategoryAxis) {
    CAny d1 = clDate(2020), d2 = clDate(2024);
    grf().grOrigine(L"g", &d1, &d2, 1);
    EXPECT_TRUE(demande().bHasOrigineXMinTemporelle());
    EXPECT_TRUE(demande().bHasOrigineXMaxTemporelle());
    EXPECT_EQ(demande().stAxes.bBornesYDefinies, 0);
    // On the values axis the dates go through the real conversion, as the
    // base library answers it: the bounds are set only when both convert.
    demande().ResetOrigineTemporelle();
    CAny c1(d1), c2(d2);
    const bool bConvertit = c1.__nCastTo(ANYTYPE_KLR8, nullptr, 0) < 100 && c2.__nCastTo(ANYTYPE_KLR8, nullptr, 0) < 100;
    grf().grOrigine(L"g", &d1, &d2, 0);
    EXPECT_FALSE(demande().bHasOrigineXMinTemporelle());
    EXPECT_EQ(demande().stAxes.bBornesYDefinies, bConvertit ? 1 : 0);
    nErreur();
    CAny y1 = clReel(-3), y2 = clReel(9);
    grf().grOrigine(L"g", &y1, &y2, 0);
    EXPECT_EQ(demande().stAxes.bBornesYDefinies, 1);
    EXPECT_EQ(demande().stAxes.dMinY, -3.0);
    EXPECT_EQ(demande().stAxes.dMaxY, 9.0);
    // A mixed pair goes through the real conversion: a text that gives no real sets nothing.
    CAny r = clReel(1), t = clTexte(L"x");
    const double dMax = demande().stAxes.dMaxY;
    grf().grOrigine(L"g", &r, &t, 0);
    EXPECT_EQ(demande().stAxes.dMaxY, dMax);
    EXPECT_EQ(nErreur(), 0u);
    // Reversed bounds: the chart's refusal through the protocol.
    CAny a = clReel(5), b = clReel(2);
    grf().grOrigine(L"g", &a, &b, 0);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_PARAMETRE));
}

// The zoom shows the control the range it applied, on its axis.
TEST_F(FonctionsOrigine, ZoomTellsTheListener) {
    CListenerEssai clListener;
    g().SetListener(&clListener);
    CAny a = clReel(2), b = clReel(8);
    grf().grZoom(L"g", &a, &b, 1);
    grf().grZoom(L"g", &a, &b, 0);
    grf().grZoom(L"g", &a, &b, 2);
    ASSERT_EQ(clListener.horizontal.size(), 1u);
    EXPECT_EQ(clListener.horizontal[0], (std::pair<double, double>{2, 8}));
    ASSERT_EQ(clListener.vertical.size(), 1u);
    EXPECT_EQ(clListener.vertical[0], (std::pair<double, double>{2, 8}));
    // A range that could not be read is not shown.
    CAny t = clTexte(L"x");
    grf().grZoom(L"g", &a, &t, 1);
    EXPECT_EQ(clListener.horizontal.size(), 1u);
    // One value: the chart's real horizontal range is shown.
    grf().grZoom(L"g", &a);
    EXPECT_EQ(clListener.horizontal.size(), 2u);
    EXPECT_EQ(demande().stAxes.dMinX, 2.0);
    g().SetListener(nullptr);
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(FonctionsOrigine, PointInformationFollowsTheDisplayScale) {
    auto* pcl = new CGraphePixel;
    grf().AddGraphe(L"p", pcl);
    struct Cas {
        double f;
        int nVersion;
        int nAttendu;
    } cas[] = {{1, 10, 301}, {2, 10, 150}, {2, 7, 150}, {1.00005, 10, 301}, {0.5, 10, 602}, {-2, 10, 301}};
    for (const Cas& c : cas) {
        CSupportEchelle clSupport(c.f, c.nVersion);
        pcl->clGetParamDemande().SetSupportDessin(&clSupport);
        EXPECT_EQ(nEntier(grf().grInfoPoint(L"p", 1, 1, 1)), c.nAttendu) << c.f << " v" << c.nVersion;
        pcl->clGetParamDemande().SetSupportDessin(nullptr);
    }
    EXPECT_EQ(nEntier(grf().grInfoPoint(L"p", 1, 1, 1)), 301) << "without a support";
    EXPECT_EQ(nErreur(), 0u);
    // A kind the chart does not answer: the result stays the integer 0 and
    // the error is the module's, left for the virtual machine.
    EXPECT_EQ(nEntier(grf().grInfoPoint(L"p", 7, 1, 1)), 0);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_ELEMENT));
}

TEST_F(FonctionsOrigine, EmptyResultsByNameAndThroughAControl) {
    EXPECT_EQ(grf().grInfoX(L"inconnu", 10), -1.0);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_GRAPHE_INCONNU));
    CAny cl = grf().grInfoXY(L"inconnu", 0, 1, 1);
    EXPECT_EQ(cl.wGetType() & ANY_MASQUE_SANS_FLAG, ANYTYPE_KLBOOL);
    EXPECT_EQ(nEntier(cl), 0);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_GRAPHE_INCONNU));
    CGrapheInterfaceEssai sansGraphe;
    IGraphe* pi = &sansGraphe;
    EXPECT_EQ(grf().grInfoX(pi, 10), 0.0);
    EXPECT_EQ(grf().grInfoXY(pi, 0, 1, 1).wGetType() & ANY_MASQUE_SANS_FLAG, ANYTYPE_VIDE);
    EXPECT_EQ(nEntier(grf().grInfoPoint(pi, 0, 1, 1)), 0);
    EXPECT_EQ(nErreur(), 0u);
    // A coordinate kind on a chart not yet laid out converts nothing: a real 0.
    CAny clX = grf().grInfoXY(L"g", -1, 10, 10);
    EXPECT_EQ(clX.wGetType() & ANY_MASQUE_SANS_FLAG, ANYTYPE_KLR8);
    // The information under the mouse before any search: the module's error.
    grf().grInfoXY(L"g", 0);
    EXPECT_EQ(nErreur(), 60026u);
}

}  // namespace
