// Computed series: the constant, the mean and the two regressions over the
// series of a chart, refreshed by the series set after the other series;
// the fits checked against numpy, on category numbers and on time-scale
// positions; the undetermined fits and the refused kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/dates/DureeBase.h"
#include "base/testing/PeerTool.h"
#include "charts/model/Graphe.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/Palette.h"
#include "charts/series/CalculateurSerie.h"
#include "charts/series/CreeSerie.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCalculee.h"
#include "charts/series/SerieCategories.h"
#include "charts/testing/ServicesEssai.h"

namespace {

using Valeurs = std::vector<std::optional<double>>;

// A chart with axes whose series are set by the test, and computed series
// made on it.
struct CGrapheCalcul {
    std::unique_ptr<Graphe> g{Graphe::s_pclNewGraphe(4)};
    CData& d() { return g->clGetData(); }
    IPaletteCouleurGraphe* pal() { return g->piGetPaletteCouleur(PROVENANCE_SERIE); }

    // Series s takes the values from category c0 on (no value where empty).
    void Valeurs(int s, const ::Valeurs& v, int c0 = 1) {
        d().bVideSerie(pal(), s);
        for (size_t i = 0; i < v.size(); ++i)
            if (v[i]) d().bSetValeur(pal(), s, c0 + static_cast<int>(i), *v[i], -1);
    }
    bool bCalculee(int n, int eType, double dParam, int* pnResultat = nullptr) {
        stSERIESOURCEINFO st{};
        st.eSource = 7;
        st.pclGraphe = g.get();
        st.eTypeCalcul = eType;
        st.dParamCalcul = dParam;
        int nRes = 0;
        const bool b = d().bSetSerieSource(pal(), n, &st, -1, &nRes);
        if (pnResultat) *pnResultat = nRes;
        return b;
    }
    // The values of series n from category 1 to its last one.
    ::Valeurs Lit(int n) {
        ::Valeurs v;
        CSerieValeurs* p = d().__pclGetSerie(n);
        if (!p) return v;
        for (int c = 1; c <= p->nGetMaxCategorieSerie(); ++c) {
            double x = 0;
            int bVide = 0;
            if (p->bGetValeur(c, &x, &bVide) && !bVide)
                v.emplace_back(x);
            else
                v.emplace_back(std::nullopt);
        }
        return v;
    }
};

void Proche(const Valeurs& obtenu, const std::vector<double>& attendu, double dTolerance) {
    ASSERT_EQ(obtenu.size(), attendu.size());
    for (size_t i = 0; i < attendu.size(); ++i) {
        ASSERT_TRUE(obtenu[i].has_value()) << i;
        EXPECT_NEAR(*obtenu[i], attendu[i], dTolerance) << i;
    }
}

TEST(SerieCalculee, CasDesCalculateurs) {
    const auto _ = std::nullopt;
    struct Cas {
        const char* psz;
        Valeurs source;
        int eType;
        double dParam;
        std::vector<double> attendu;
    } cas[] = {
        {"constante", {1, 2, 3, 4, 5, 6}, -100, 12.5, {12.5, 12.5, 12.5, 12.5, 12.5, 12.5}},
        {"moyenne", {2, 4, _, 6}, -101, 1.9, {4, 4, 4, 4}},  // series 1, truncated
        {"droite", {1, 3, 5}, -102, 1, {1, 3, 5}},
        {"parabole x2", {1, 4, 9, 16}, -103, 1, {1, 4, 9, 16}},
        {"parabole x2-2x+3", {2, 3, 6, 11}, -103, 1, {2, 3, 6, 11}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.psz);
        CGrapheCalcul t;
        t.Valeurs(1, k.source);
        ASSERT_TRUE(t.bCalculee(2, k.eType, k.dParam));
        EXPECT_TRUE(t.d().bMAJDessin(t.g.get()));
        Proche(t.Lit(2), k.attendu, 1e-9);
        EXPECT_EQ(t.d().__pclGetSerie(2)->eGetLissage(), 1);
    }
    // The coefficients themselves.
    CGrapheCalcul t;
    t.Valeurs(1, {2, 3, 6, 11});
    CCalculateurRegressionQuadratique q(1);
    q.vDemarreParcours(t.g.get());
    EXPECT_NEAR(q.dGetA(), 1, 1e-9);
    EXPECT_NEAR(q.dGetB(), -2, 1e-9);
    EXPECT_NEAR(q.dGetK(), 3, 1e-9);
    EXPECT_EQ(q.vnGetCategorieMax(), 4);
    CCalculateurRegressionLineaire l(1);
    t.Valeurs(1, {1, 3, 5});
    l.vDemarreParcours(t.g.get());
    EXPECT_NEAR(l.dGetPente(), 2, 1e-12);
    EXPECT_NEAR(l.dGetOrdonnee(), -1, 1e-12);
}

// The scans run over every category of the chart, negative ones included;
// values are appended at categories 1 to the last one only. A series
// numbered below the computed one is refreshed first either way.
TEST(SerieCalculee, CategoriesNegativesEtOrdre) {
    CGrapheCalcul t;
    // Series 3 holds y = c at categories -2 ... 5: mean 1.5, line y = x.
    t.Valeurs(3, {-2, -1, 0, 1, 2, 3, 4, 5}, -2);
    ASSERT_TRUE(t.bCalculee(1, -101, 3));
    ASSERT_TRUE(t.bCalculee(2, -102, 3));
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    Proche(t.Lit(1), {1.5, 1.5, 1.5, 1.5, 1.5}, 1e-12);
    Proche(t.Lit(2), {1, 2, 3, 4, 5}, 1e-9);
    double v = 0;
    EXPECT_FALSE(t.d().__pclGetSerie(2)->vbExisteValeur(0));
    EXPECT_FALSE(t.d().bGetValeur(2, -1, &v));
}

// A fit without enough points, an emptied source, a kind outside the table.
TEST(SerieCalculee, AjustementsIndetermines) {
    CGrapheCalcul t;
    t.Valeurs(1, {5, 7, 9});
    t.Valeurs(5, {1, 1, 1});  // keeps the chart's categories 1 to 3
    ASSERT_TRUE(t.bCalculee(2, -102, 1));
    ASSERT_TRUE(t.bCalculee(3, -103, 1));
    ASSERT_TRUE(t.bCalculee(4, -101, 1));
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    Proche(t.Lit(2), {5, 7, 9}, 1e-9);
    Proche(t.Lit(4), {7, 7, 7}, 1e-12);
    // Three points on a parabola of three abscissas: determined.
    Proche(t.Lit(3), {5, 7, 9}, 1e-9);

    // A single point: no line, no parabola (both denominators are 0).
    t.Valeurs(1, {std::nullopt, 4});
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    EXPECT_TRUE(t.Lit(2).empty());
    EXPECT_TRUE(t.Lit(3).empty());
    Proche(t.Lit(4), {4, 4, 4}, 0);
    // Two points: a line but no parabola.
    t.Valeurs(1, {1, std::nullopt, 3});
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    Proche(t.Lit(2), {1, 2, 3}, 1e-9);
    EXPECT_TRUE(t.Lit(3).empty());
    // The source emptied: none of the three keeps the previous data's line.
    t.d().bVideSerie(t.pal(), 1);
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    EXPECT_TRUE(t.Lit(2).empty());
    EXPECT_TRUE(t.Lit(3).empty());
    EXPECT_TRUE(t.Lit(4).empty());

    // Kinds outside -103 ... -100 are refused; the walker then has no
    // calculator and its refresh answers false.
    for (int eType : {-104, -99, 0}) {
        t.bCalculee(6, eType, 1);
        auto* p = dynamic_cast<CSerieCalculee*>(t.d().__pclGetSerie(6)->pclGetParcours());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->piGetCalculateur(), nullptr);
        EXPECT_FALSE(p->_vbMAJValeurs(t.g.get(), 6));
    }
    // A refused kind keeps the walker's previous calculator.
    CSerieCalculee w(nullptr);
    stSERIESOURCEINFO st{};
    st.eTypeCalcul = -100;
    st.dParamCalcul = 2;
    ASSERT_TRUE(w._vInit(&st, nullptr));
    ICalculateurSerie* pi = w.piGetCalculateur();
    st.eTypeCalcul = -104;
    EXPECT_FALSE(w._vInit(&st, nullptr));
    EXPECT_EQ(w.piGetCalculateur(), pi);
    EXPECT_FALSE(w._vbMAJValeurs(nullptr, 1));
}

// A copy keeps the kind, the parameter and the calculator's settings; the
// series record keeps the computed kind and parameter.
TEST(SerieCalculee, CopieEtEnregistrement) {
    CGrapheCalcul t;
    t.Valeurs(1, {1, 2, 3});
    ASSERT_TRUE(t.bCalculee(2, -100, 7.25));
    CSerieValeurs* p = t.d().__pclGetSerie(2);
    std::unique_ptr<CSerieParcours> c(p->pclGetParcours()->vpclClone(p, p));
    EXPECT_EQ(c->eGetSource(), 7);
    EXPECT_EQ(c->veTypeSerieCalculee(), -100);
    EXPECT_EQ(c->vdParamSerieCalculee(), 7.25);
    EXPECT_EQ(c->vpcszGetParam1(), nullptr);
    auto* pc = dynamic_cast<CSerieCalculee*>(c.get());
    ASSERT_TRUE(pc && pc->piGetCalculateur());
    EXPECT_NE(pc->piGetCalculateur(), static_cast<CSerieCalculee*>(p->pclGetParcours())->piGetCalculateur());
    t.g->clGetData().bMAJDessin(t.g.get());
    Proche(t.Lit(2), {7.25, 7.25, 7.25}, 0);

    uint8_t* pby = nullptr;
    const int n = p->nSerialise(&pby);
    ASSERT_GT(n, 0);
    stSERIESOURCEINFO st{};
    int nRes = 0;
    ISerie* pi = CGRFInterfaceExec::s_piCreeSerie(pby, static_cast<uint32_t>(n), &st, nullptr, 0, 1252, &nRes, nullptr);
    p->LibereBufferSerialise(pby);
    ASSERT_NE(pi, nullptr);
    auto* ps = static_cast<CSerieValeurs*>(pi);
    EXPECT_EQ(ps->eTypeSourceCalculee(), -100);
    EXPECT_EQ(ps->dParamSourceCalculee(), 7.25);
    pi->dwReleaseGrf();
}

// numpy's polyfit of degree 1 and 2 and its mean, at every category, on a
// table of series (gaps, negative and large values).
std::vector<std::string> Numpy(const std::vector<double>& xs, const std::vector<double>& ys,
                               const std::vector<double>& xq) {
    auto liste = [](const std::vector<double>& v) {
        std::ostringstream o;
        o.precision(17);
        for (double d : v) o << d << ",";
        return o.str();
    };
    const std::string sProg =
        "import sys, numpy as np\n"
        "f = lambda s: np.array([float(v) for v in s.split(',') if v])\n"
        "x, y, q = f(sys.argv[1]), f(sys.argv[2]), f(sys.argv[3])\n"
        "print(repr(float(np.mean(y))))\n"
        "for d in (1, 2):\n"
        "    p = np.polyfit(x, y, d)\n"
        "    print(' '.join(repr(float(v)) for v in np.polyval(p, q)))\n";
    std::vector<std::string> lignes;
    std::string s;
    EXPECT_TRUE(bPeerPython(sProg, "'" + liste(xs) + "' '" + liste(ys) + "' '" + liste(xq) + "'", s));
    std::istringstream is(s);
    for (std::string l; std::getline(is, l);) lignes.push_back(l);
    return lignes;
}

std::vector<double> Nombres(const std::string& s) {
    std::vector<double> v;
    std::istringstream is(s);
    for (double d; is >> d;) v.push_back(d);
    return v;
}

// Fills series 1, computes the mean (2), line (3) and parabola (4) and
// compares them with numpy at every category from 1 to the chart's last.
void ContreNumpy(CGrapheCalcul& t, const Valeurs& source, double dToleranceRelative) {
    t.Valeurs(1, source);
    ASSERT_TRUE(t.bCalculee(2, -101, 1));
    ASSERT_TRUE(t.bCalculee(3, -102, 1));
    ASSERT_TRUE(t.bCalculee(4, -103, 1));
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    std::vector<double> xs, ys, xq;
    const CGraphe2DAvecAxe* pAxe = t.g->vpclCastToGraphe2DAvecAxe();
    auto x = [&](int c) {
        return t.g->bEchelleTemporelle() ? pAxe->clGetEchelleTemporelle().dGetXTemps(*t.g, c) : double(c);
    };
    for (size_t i = 0; i < source.size(); ++i)
        if (source[i]) {
            xs.push_back(x(static_cast<int>(i) + 1));
            ys.push_back(*source[i]);
        }
    for (int c = 1; c <= t.g->nGetMaxCategorie(); ++c) xq.push_back(x(c));
    const std::vector<std::string> l = Numpy(xs, ys, xq);
    ASSERT_EQ(l.size(), 3u);
    double dEchelle = 1;
    for (double y : ys) dEchelle = std::max(dEchelle, std::fabs(y));
    const double tol = dToleranceRelative * dEchelle;
    Proche(t.Lit(2), std::vector<double>(xq.size(), std::stod(l[0])), tol);
    Proche(t.Lit(3), Nombres(l[1]), tol);
    Proche(t.Lit(4), Nombres(l[2]), tol);
}

TEST(SerieCalculee, ContreNumpySurLesCategories) {
    const auto _ = std::nullopt;
    const Valeurs table[] = {
        {3, 1, 4, 1, 5, 9, 2, 6},
        {-2.5, _, 7.25, 0, _, 12, -40, 3},
        {1e6, 2.5e6, 2.4e6, 4e6, 3.9e6, 7e6},
        {0.5, 0.25, 0.125},
    };
    for (const Valeurs& v : table) {
        CGrapheCalcul t;
        ContreNumpy(t, v, 1e-9);
    }
}

// On a time scale of durations the abscissas are the scale's positions
// (unevenly spaced here), not the category numbers.
TEST(SerieCalculee, ContreNumpySurUneEchelleDeTemps) {
    CGrapheCalcul t;
    CGraphe2DAvecAxe* g = t.g->vpclCastToGraphe2DAvecAxe();
    ASSERT_NE(g, nullptr);
    g->clGetParamDessin().stDivers.bEchelleTemporelle = 1;
    g->clGetParamDessin().stDivers.nNbNiveauTemps = 1;
    CSerieCategories* pc = t.d().pclGetCategories();
    pc->SetTypeLabel(CSerieCategories::TYPE_LABEL_DUREE);
    const int minutes[] = {0, 3, 4, 10, 11, 25, 26};
    for (int i = 0; i < 7; ++i) {
        CDureeBase du{};
        du.m_llDuree = int64_t{minutes[i]} * 60000;
        STValeurEtiquetteCategorie st;
        st.pszTexte = L"x";
        st.pclDuree = &du;
        pc->bSetEtiquetteCategorie(i + 1, st);
    }
    t.Valeurs(1, {1, 1, 1, 1, 1, 1, 1});
    ASSERT_TRUE(g->clGetEchelleTemporelle().bInitEchelle(*g));
    ASSERT_NE(g->clGetEchelleTemporelle().dGetXTemps(*g, 4), 4);
    ContreNumpy(t, {2, 5, 4, 11, std::nullopt, 30, 29}, 1e-7);
    // The fits differ from those on category numbers.
    CCalculateurRegressionLineaire l(1);
    l.vDemarreParcours(t.g.get());
    double v = 0;
    ASSERT_TRUE(l.vbGetValeurPourCategorie(7, v));
    CGrapheCalcul sans;
    sans.Valeurs(1, {2, 5, 4, 11, std::nullopt, 30, 29});
    CCalculateurRegressionLineaire ls(1);
    ls.vDemarreParcours(sans.g.get());
    double w = 0;
    ASSERT_TRUE(ls.vbGetValeurPourCategorie(7, w));
    EXPECT_GT(std::fabs(v - w), 0.1);
}

}  // namespace
