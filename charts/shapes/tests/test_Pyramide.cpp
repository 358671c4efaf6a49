// The pyramid chart (kind 39) drawn through the painter stand-in: its
// sections in both layout modes against python3, the facets of a frustum
// and of an apex section, the face that carries the texts, the text blocks
// that would overlap, the hit test at projected anchors, the inputs that
// draw only the title and the legend, a golden log and a golden picture.
#include <cmath>
#include <sstream>

#include "base/abi/InfoBulleGraphe.h"
#include "base/testing/PeerTool.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/pie/tests/EssaiSecteur.h"
#include "charts/shapes/Pyramide.h"
#include "host/testsupport/ComparaisonPNG.h"

namespace essai_pyramide {
using namespace kvsecteuressai;

struct CPyramideEssai : CSecteurEssai {
    CGraphePyramide* g;
    explicit CPyramideEssai(int nRendu = 1) : CSecteurEssai(39, nRendu) { g = dynamic_cast<CGraphePyramide*>(p.get()); }
    // NaN: no value at that category.
    void Serie(const std::vector<double>& tab) {
        CData& d = p->clGetData();
        for (size_t i = 0; i < tab.size(); ++i)
            if (!std::isnan(tab[i]))
                d.bSetValeur(p->piGetPaletteCouleur(PROVENANCE_DESSIN), 1, static_cast<int>(i) + 1, tab[i], 39);
    }
    const CPyramideSectionnee& Py() const { return g->clGetPyramide(); }
};

int nCompte(const std::vector<std::string>& v, const std::string& sNom) { return int(vAppels(v, sNom).size()); }

// The section bounds written from the layout rules, one line per section:
// start, end, 0-based category.
const char* kREFERENCE = R"(
import sys
mode = int(sys.argv[1]); ref = sys.argv[2] == '1'
vals = [None if v == 'x' else float(v) for v in sys.argv[3].split(',')]
n = len(vals); first = 1 if ref else 0
total = sum(v for v in vals[first:] if v is not None)
gap = 1.0 / n / 10.0
val = lambda v: 1.0 if v is None else v
out = []
if mode == 0:
    c = 0.0
    for i in range(first, n):
        f = val(vals[i]) / total
        out.append((c, c + f - gap, i)); c += f
else:
    c = 0.0; rp = 0.0
    for i in range(n - 1, first - 1, -1):
        c += val(vals[i]) / total
        r = c ** (1.0 / 3.0)
        out.append((1 - r, 1 - rp - gap, i)); rp = r
for a, b, i in out:
    print('%.15g %.15g %d' % (a, b, i))
)";

struct SCasSection {
    int nMode;
    bool bReference;
    std::vector<double> tab;
};

TEST(Pyramide, SectionsContrePython) {
    ASSERT_TRUE(CApiPeintre::Instance().bPret()) << dlerror();
    const double X = std::nan("");
    const std::vector<SCasSection> cas = {
        {0, false, {1, 1, 1}},     {0, false, {10, 20, 30, 40}}, {0, true, {50, 10, 20, 20}},
        {1, false, {1, 1}},        {1, false, {5, 3, 2, 7, 1}},  {1, true, {100, 30, 70}},
        {0, false, {4, X, 0, 6}},  {1, false, {4, X, 0, 6}},     {0, false, {7}},
        {1, false, {7}},
    };
    for (const SCasSection& c : cas) {
        CPyramideEssai e;
        e.Serie(c.tab);
        e.g->SetModeCalcul(c.nMode);
        e.g->SetPremiereCategorieReference(c.bReference);
        e.Dessine();
        std::ostringstream args;
        args << c.nMode << ' ' << (c.bReference ? 1 : 0) << ' ';
        for (size_t i = 0; i < c.tab.size(); ++i) {
            if (i) args << ',';
            if (std::isnan(c.tab[i]))
                args << 'x';
            else
                args << c.tab[i];
        }
        std::vector<std::string> mots;
        ASSERT_TRUE(bPeerPythonMots(kREFERENCE, args.str(), mots));
        ASSERT_EQ(mots.size() % 3, 0u);
        const int n = static_cast<int>(mots.size() / 3);
        ASSERT_EQ(e.Py().nGetNbSection(), n) << args.str();
        for (int i = 0; i < n; ++i) {
            const auto& st = e.Py().stGetSection(i);
            EXPECT_NEAR(st.dDebut, std::stod(mots[3 * i]), 1e-12) << args.str() << " section " << i;
            EXPECT_NEAR(st.dFin, std::stod(mots[3 * i + 1]), 1e-12) << args.str() << " section " << i;
            EXPECT_EQ(st.nCategorie, std::stoi(mots[3 * i + 2])) << args.str();
        }
    }
}

// Heights 1, 1, 1: [0, 1/3 - 1/30], [1/3, 2/3 - 1/30], [2/3, 1 - 1/30]; the
// last ends below the apex, a frustum with a small top face. Volumes with
// two equal values: the apex section from 1 - 0.5^(1/3) to 1 - gap, closed
// by four triangles.
TEST(Pyramide, CasTravailles) {
    {
        CPyramideEssai e;
        e.Serie({1, 1, 1});
        e.Dessine();
        ASSERT_EQ(e.Py().nGetNbSection(), 3);
        EXPECT_NEAR(e.Py().stGetSection(2).dDebut, 2.0 / 3, 1e-12);
        EXPECT_NEAR(e.Py().stGetSection(2).dFin, 1 - 1.0 / 30, 1e-12);
        // Each frustum: two squares of 5 x 5 cells (50 triangles each) and
        // four sides of 9 triangles.
        EXPECT_EQ(e.Py().nGetNbFacette(), 3 * (50 + 50 + 4 * 9));
    }
    {
        CPyramideEssai e;
        e.Serie({1, 1});
        e.g->SetModeCalcul(CGraphePyramide::MODE_VOLUME);
        e.g->SetPremiereCategorieReference(false);
        e.Dessine();
        ASSERT_EQ(e.Py().nGetNbSection(), 2);
        const auto& apex = e.Py().stGetSection(0);
        EXPECT_EQ(apex.nCategorie, 1);
        EXPECT_NEAR(apex.dDebut, 1 - std::pow(0.5, 1.0 / 3), 1e-12);
        EXPECT_NEAR(apex.dFin, 1 - 0.05, 1e-12);
        // Each section's share of the volume is its value's share.
        for (int i = 0; i < 2; ++i) {
            const auto& st = e.Py().stGetSection(i);
            const double dHaut = i == 0 ? 0 : 1 - e.Py().stGetSection(0).dDebut;
            EXPECT_NEAR(std::pow(1 - st.dDebut, 3) - std::pow(dHaut, 3), 0.5, 1e-12);
        }
    }
    {
        // A value 0 gives a section whose end lies below its start by the gap.
        CPyramideEssai e;
        e.Serie({0, 1});
        e.Dessine();
        ASSERT_EQ(e.Py().nGetNbSection(), 2);
        EXPECT_NEAR(e.Py().stGetSection(0).dFin, e.Py().stGetSection(0).dDebut - 0.05, 1e-12);
    }
}

// A section whose end is not above 0 has no top face: the bottom square
// and four triangles to its top centre.
TEST(Pyramide, SectionFermee) {
    CPyramideEssai e;
    e.Serie({0, 1});
    e.Dessine();
    // Section 0 ends at -0.05: 50 + 4; section 1 [0, 0.95]: 50 + 50 + 36.
    EXPECT_EQ(e.Py().nGetNbFacette(), 54 + 136);
}

// The texts go on the base face nearest to the viewer.
TEST(Pyramide, FaceDesTextes) {
    struct {
        double ax, ay, az, fx, fz;
    } cas[] = {{0, 0, 0, 0, 1}, {0, 180, 0, 0, -1}, {0, 90, 0, 1, 0}, {0, -90, 0, -1, 0}};
    for (const auto& c : cas) {
        CPyramideEssai e;
        e.Serie({1, 2, 3});
        e.g->SetRotation(c.ax, c.ay, c.az);
        e.Dessine();
        EXPECT_DOUBLE_EQ(e.Py().dGetFaceTexteX(), c.fx) << c.ay;
        EXPECT_DOUBLE_EQ(e.Py().dGetFaceTexteZ(), c.fz) << c.ay;
    }
}

// Every value 0 or missing, or no category: the title and the legend only.
TEST(Pyramide, RienADessiner) {
    const double X = std::nan("");
    for (const std::vector<double>& t : {std::vector<double>{0, 0, 0}, std::vector<double>{X, 0}, std::vector<double>{}}) {
        CPyramideEssai e;
        e.Serie(t);
        e.p->SetTitre(L"Titre");
        const std::vector<std::string> v = e.Dessine();
        EXPECT_EQ(e.Py().nGetNbSection(), 0);
        EXPECT_EQ(nCompte(v, "RemplitTriangleDegrade"), 0);
        EXPECT_GT(nCompte(v, "DessineTexte"), 0);
    }
}

// Thin sections whose text blocks overlap: only the nearest of each
// overlapping group writes its label; with few sections all do.
TEST(Pyramide, TextesQuiSeChevauchent) {
    const auto nTextes = [](int n) {
        CPyramideEssai e;
        std::vector<double> t(static_cast<size_t>(n), 1.0);
        e.Serie(t);
        std::vector<std::wstring> labels;
        for (int i = 0; i < n; ++i) labels.push_back(L"Categorie " + std::to_wstring(i + 1));
        e.Labels(labels);
        e.p->SetComplement(2, 1);
        return nCompte(e.Dessine(), "DessineTexte");
    };
    EXPECT_EQ(nTextes(3), 3);
    const int n = nTextes(40);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 40);
}

// The hit test at each projected anchor, and away from them.
TEST(Pyramide, TestDeContact) {
    CPyramideEssai e;
    e.Serie({10, std::nan(""), 30});
    e.Dessine();
    CGrapheInfoXY& info = e.p->clGetInfoXY();
    for (int i = 0; i < 3; ++i) {
        const CPoint2D P = e.g->clGetAncrageTexte(i);
        info.nSerie = info.nCategorie = -1;
        e.g->_vMiseAJourInfoXY(P.x + 3, P.y - 2, -1);
        EXPECT_EQ(info.nSerie, 1);
        EXPECT_EQ(info.nCategorie, e.Py().stGetSection(i).nCategorie + 1);
        // The missing value reads 0.
        EXPECT_EQ(info.adValeurs[0], i == 1 ? 0 : (i == 0 ? 10 : 30));
    }
    info.nSerie = info.nCategorie = -1;
    e.g->_vMiseAJourInfoXY(-1000, -1000, -1);
    EXPECT_EQ(info.nSerie, -1);
    // Point queries are refused without an error.
    EXPECT_FALSE(e.g->_vbGetInfoPointSerieX(1, 1, nullptr));
}

TEST(Pyramide, JournalDore) {
    CPyramideEssai e;
    e.Serie({40, 30, 20, 10});
    e.Labels({L"A", L"B", L"C", L"D"});
    e.p->SetComplement(2, 1);
    const std::vector<std::string> v = e.Dessine();
    kvgrf_essai::CompareJournalDore(v, "pyramide_hauteurs.log");
}

TEST(Pyramide, ImageDoree) {
    ASSERT_NE(kvgrfessai::pfnPixels(), nullptr);
    CPyramideEssai e(0);
    e.Serie({40, 30, 20, 10});
    e.g->SetModeCalcul(CGraphePyramide::MODE_VOLUME);
    e.Dessine();
    const kvtest::SImageRGBA img = e.Image();
    ASSERT_EQ(img.nLargeur, 320);
    const kvtest::SResultatPNG r =
        kvtest::stCompareAuGoldenPNG(img, std::string(KV_GOLDEN_DIR) + "/pyramide_volumes.png", KV_SORTIE_DIR);
    EXPECT_TRUE(r.bEgal) << r.sMessage;
}

}  // namespace essai_pyramide
