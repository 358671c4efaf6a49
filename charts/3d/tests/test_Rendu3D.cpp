// What the 3D engine hands the painter: a facet in each render mode and
// shading algorithm, lines with their pen, proxies, markers and contours,
// seen through the recording back end of the painter stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "charts/3d/Facette.h"
#include "charts/3d/Objet3D.h"
#include "charts/3d/Univers3D.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"

namespace essai_rendu3d {

using kvgrfessai::CApiPeintre;

// A recording painter of 200 x 200.
struct CPeintreEssai {
    IPeintre* pi = nullptr;
    explicit CPeintreEssai(int nRendu = 1) {
        CApiPeintre& api = CApiPeintre::Instance();
        if (!api.bPret()) return;
        api.pfnSetRendu(nRendu);
        pi = api.pfnMainPnt()->piCreePeintreHorsEcran(200, 200, 0, 0);
        api.pfnSetRendu(-1);
    }
    ~CPeintreEssai() {
        if (pi) pi->Release();
    }
    std::vector<std::string> vJournal() const { return kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(pi)); }
};

// One facet in front of the camera (camera-space z = -2 .. -2.5).
class CUneFacette : public CObjet3D {
public:
    void vCalculeGeometrie() override {
        NettoieObjet();
        _AjouteFacette(CCouleur(0x0000FF), 200, CSommet({0, 0, -2}), CSommet({0.5, 0, -2}), CSommet({0, 0.5, -2.5}),
                       -1, -1, -1, CBaseRendu3D::ZMONDE_2);
    }
};

std::vector<std::string> vAppels(const std::vector<std::string>& v, const std::string& sNom) {
    std::vector<std::string> r;
    for (const std::string& s : v)
        if (s.rfind(sNom, 0) == 0) r.push_back(s);
    return r;
}

TEST(Rendu3D, FacetteSelonModeEtAlgorithme) {
    struct SCas {
        int nMode, nAlgo;
        const char* pszAppel;
        size_t nNb;
    };
    const SCas cas[] = {
        {0, 1, "DessineContourEllipse", 3}, {1, 1, "DessineContourPolygone", 1}, {2, 1, "RemplitPolygone", 1},
        {2, 2, "RemplitTriangleDegrade", 1}, {2, 3, "RemplitTriangleDegrade", 1}, {2, 4, "RemplitPolygone", 1},
        {3, 1, "Remplit", 0},
    };
    for (const SCas& c : cas) {
        CPeintreEssai p;
        ASSERT_NE(p.pi, nullptr);
        CUneFacette o;
        CUnivers3D u;
        u.m_nOrigineX = 100, u.m_nOrigineY = 100;
        u.m_eModeRendu = c.nMode, u.m_eAlgoEclairage = c.nAlgo;
        u.AjouteObjet(&o);
        u.Dessine(p.pi);
        const auto v = p.vJournal();
        EXPECT_EQ(vAppels(v, c.pszAppel).size(), c.nNb) << c.nMode << " " << c.nAlgo;
        if (c.nMode == 1) {
            // Points in vertex order: (0, 0) on the origin, (0.5, 0, -2) to
            // the left (camera-space z is negative: both axes mirror).
            const std::string s = vAppels(v, c.pszAppel)[0];
            EXPECT_NE(s.find("100,100 36,100 100,49"), std::string::npos) << s;
            EXPECT_NE(s.find("#000000"), std::string::npos) << s;  // drawn in black
        }
        if (c.nMode == 0) {
            // The marker's rectangle starts on the vertex.
            EXPECT_NE(vAppels(v, c.pszAppel)[0].find("100,100"), std::string::npos) << vAppels(v, c.pszAppel)[0];
        }
        if (c.nMode == 2 && (c.nAlgo == 2 || c.nAlgo == 3))
            EXPECT_NE(vAppels(v, c.pszAppel)[0].find(" 200"), std::string::npos);  // the facet's opacity
    }
}

class CTraitsEtPoints : public CObjet3D {
public:
    void vCalculeGeometrie() override {
        NettoieObjet();
        _AjouteTrait(CSommet({0, 0, -2}), CSommet({0.5, 0.5, -2}), CCouleur(0x00FF00), 120, 3, -1, 4,
                     CBaseRendu3D::ZMONDE_0, 1);
        _AjoutePointSimple(CSommet({0.25, 0, -2}), CCouleur(0xFF0000), 255, 5, 5);
        _AjouteContour({{0, 0, -2}, {0.5, 0, -2}, {0.5, 0.5, -2}}, CCouleur(0x808080), 255);
        // Two candidates at the same distance from the reference (the origin
        // on screen): both are painted.
        __AjouteProxyTrait(CSommet(), CProxyTrait3D::PLUS_LOIN, CSommet({0.5, 0, -2}), CSommet({0.5, 0.1, -2}),
                           CSommet({-0.5, 0, -2}), CSommet({-0.5, 0.1, -2}), CCouleur(0x111111), 255, 1);
        // A farther and a nearer candidate: the farther only.
        __AjouteProxyTrait(CSommet(), CProxyTrait3D::PLUS_LOIN, CSommet({0.1, 0, -2}), CSommet({0.1, 0.1, -2}),
                           CSommet({-0.6, 0, -2}), CSommet({-0.6, 0.1, -2}), CCouleur(0x222222), 255, 1);
    }
};

TEST(Rendu3D, TraitsPointsContoursEtProxys) {
    CPeintreEssai p;
    ASSERT_NE(p.pi, nullptr);
    CTraitsEtPoints o;
    CUnivers3D u;
    u.m_nOrigineX = 100, u.m_nOrigineY = 100;
    u.AjouteObjet(&o);
    u.Dessine(p.pi);
    const auto v = p.vJournal();
    const auto lignes = vAppels(v, "DessineLigne");
    ASSERT_EQ(lignes.size(), 1u + 2u + 1u) << ::testing::PrintToString(v);
    EXPECT_EQ(vAppels(v, "RemplitPath").size(), 1u);
    EXPECT_EQ(vAppels(v, "DessineContourPolygone").size(), 1u);
    std::string sTout;
    for (const auto& s : lignes) sTout += s + "\n";
    EXPECT_NE(sTout.find("100,100 36,36"), std::string::npos) << sTout;
    // Of the second proxy only the candidate at x = -0.6 (farther) shows.
    EXPECT_EQ(sTout.find("87,100"), std::string::npos) << sTout;
    EXPECT_NE(sTout.find("176,100"), std::string::npos) << sTout;
}

}  // namespace essai_rendu3d
