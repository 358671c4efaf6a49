// The chart interface drawing through the painter stand-in (its recording
// back end) into a drawing support: the drawing reaches the support, and a
// pie switched to its 3D class on drawing keeps its name, its registry entry,
// its interface and its support.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "base/component/KLLComposante.h"
#include "charts/model/Graphe.h"
#include "charts/module/InterfaceGRF.h"
#include "charts/module/tests/FixtureGRF.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"

namespace grfinterface_dessin {

using kvgrfessai::CApiPeintre;

class InterfaceDessinGRF : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        m_pGRF->bFinInit();
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_clSupport.piMainPnt = api.pfnMainPnt();
        m_piGate = static_cast<IGrfGate*>(KLL_pQueryOtherProxy(42));
        m_piGrf = m_piGate->piGetGrfLibrary(m_pGRF.get());
        ASSERT_NE(m_piGrf, nullptr);
    }
    void TearDown() override {
        if (m_piGrf) m_piGrf->dwReleaseGrf();
        if (m_piGate) m_piGate->Release();
        CFixtureGRF::TearDown();
        CApiPeintre::Instance().pfnSetRendu(-1);
    }
    // A chart of the factory that draws into the support.
    IGraphe* Cree(const wchar_t* pszNom, int eType) {
        IGraphe* pi = m_piGrf->piCreeGraphe(pszNom, eType);
        pi->pclCastToGrapheImpl()->SetMainPnt(m_clSupport.piMainPnt);
        pi->SetSupportDessin(&m_clSupport);
        return pi;
    }

    kvgrfessai::CSupportDessinEssai m_clSupport;
    IGrfGate* m_piGate = nullptr;
    IGrf* m_piGrf = nullptr;
};

TEST_F(InterfaceDessinGRF, DrawingGoesToTheSupportWithTheInterface) {
    IGraphe* pi = Cree(L"Barres", 2);
    EXPECT_EQ(m_clSupport.piGraphe, pi);
    pi->Dessine(nullptr, nullptr);
    EXPECT_EQ(m_clSupport.nPeintresDonnes, 1);
    EXPECT_EQ(m_clSupport.nPeintresRendus, 1);
    EXPECT_TRUE(m_clSupport.bAppele("vInvalidate"));
    EXPECT_TRUE(m_clSupport.bAppele("vDessinTermine"));
    m_piGrf->LibereGraphe(pi);
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
}

TEST_F(InterfaceDessinGRF, PieSwitchedTo3DKeepsItsNameInterfaceAndSupport) {
    IGraphe* pi = Cree(L"Camembert", 26);
    Graphe* gAvant = pi->pclCastToGrapheImpl();
    gAvant->clGetParamDemande().stDivers.n208 = 1;
    pi->Dessine(nullptr, nullptr);
    Graphe* g = pi->pclCastToGrapheImpl();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, gAvant);
    EXPECT_EQ(g->eGetTypeObjet(), 30);
    EXPECT_EQ(grf().pclGetGraphe(L"Camembert"), g);
    EXPECT_STREQ(pi->pcszGetNomKL(), L"Camembert");
    EXPECT_EQ(m_clSupport.piGraphe, pi);
    EXPECT_EQ(m_clSupport.nPeintresDonnes, 1);
    // Drawn again as the same kind: the object stays.
    pi->Dessine(nullptr, nullptr);
    EXPECT_EQ(pi->pclCastToGrapheImpl(), g);
    EXPECT_EQ(m_clSupport.nPeintresDonnes, 2);
    EXPECT_TRUE(pi->bSetTexte(0, L"Parts"));
    m_piGrf->LibereGraphe(pi);
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
}

}  // namespace grfinterface_dessin
