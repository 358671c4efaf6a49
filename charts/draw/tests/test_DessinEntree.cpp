// The drawing entry: the kind a chart is drawn as, the replacement of the
// chart object by one of another class, the destinations (the drawing
// support, a bitmap file, an image in memory), the painter's size limits,
// and the run-time warnings of the first drawing.
#include <gtest/gtest.h>

#include <cwchar>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "charts/model/Graphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/testing/GrapheCadreEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"

using kvgrf_essai::CGrapheCadreEssai;
using kvgrfessai::CApiPeintre;
using kvgrfessai::CSupportDessinEssai;

namespace {

// A virtual machine that answers the drawing permission and the run-time
// warnings, and keeps the codes of the warnings posted.
class CVMAvertissements final : public IVM {
public:
    bool bVoulu = true;
    std::vector<unsigned> anCodes;
    int bAvertissementExecVoulu(int nModule, int) override { return bVoulu && nModule == 6; }
    void PosteAvertissement(CXError* pcl) override { anCodes.push_back(pcl ? pcl->nGetUserErrorCode() : 0); }
};

// The registry of charts by name, as the module object keeps it.
class CRegistreEssai final : public IRegistreGraphes {
public:
    Graphe* pclGraphe = nullptr;
    int nRemplacements = 0;
    bool bRemplaceGraphe(Graphe* pclAncien, Graphe* pclNouveau) override {
        if (pclAncien != pclGraphe) return false;
        pclGraphe = pclNouveau;
        ++nRemplacements;
        return true;
    }
    Graphe* pclGrapheDuRegistre(const Graphe*, const wchar_t* pszNom) override {
        return pclGraphe && pszNom && pclGraphe->pszGetNom() && std::wcscmp(pszNom, pclGraphe->pszGetNom()) == 0
                   ? pclGraphe
                   : nullptr;
    }
};

class DessinEntree : public ::testing::Test {
protected:
    void SetUp() override {
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_piMainPnt = api.pfnMainPnt();
        m_clSupport.piMainPnt = m_piMainPnt;
        Graphe::s_SetRegistre(&m_clRegistre);
        m_sDossier = std::filesystem::temp_directory_path() / ("kvgrf_dessin_" + std::to_string(getpid()));
    }
    void TearDown() override {
        Graphe::s_SetRegistre(nullptr);
        delete m_clRegistre.pclGraphe;
        CApiPeintre::Instance().pfnSetRendu(-1);
        std::error_code ec;
        std::filesystem::remove_all(m_sDossier, ec);
    }
    // A chart of kind k in the registry, drawing into the support.
    Graphe* Cree(int k, bool bSupport = true) {
        Graphe* p = Graphe::s_pclNewGraphe(k);
        p->SetNom(L"G");
        p->SetMainPnt(m_piMainPnt);
        if (bSupport) p->SetSupportDessin(&m_clSupport);
        m_clRegistre.pclGraphe = p;
        return p;
    }
    Graphe*& Courant() { return m_clRegistre.pclGraphe; }

    IMainPnt* m_piMainPnt = nullptr;
    CSupportDessinEssai m_clSupport;
    CRegistreEssai m_clRegistre;
    std::filesystem::path m_sDossier;
};

// The kind each pie is drawn as, and whether the object is rebuilt.
TEST_F(DessinEntree, PieKindsSwitchToTheir3DClassesFromTheSwitchesOrTheDepth) {
    struct {
        int k;
        int n208, nProfondeur;
        int kDessine;
        bool b3D;
        bool bNouvelObjet;
    } cas[] = {
        {0, 0, 15, 0, true, false},   // depth only: kind 0 stays, marked as drawn in 3D
        {23, 0, 15, 29, true, true},  // depth: 23 becomes 29
        {26, 0, 15, 30, true, true},
        {0, 1, 0, 31, true, true},    // a 3D switch: 0 becomes 31
        {26, 1, 0, 30, true, true},
        {23, 0, 0, 23, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.k);
        Graphe* p = Cree(c.k);
        p->clGetParamDemande().stDivers.n208 = c.n208;
        p->clGetParamDemande().stDivers.nProfondeur3D = c.nProfondeur;
        Graphe::s_Dessine(Courant(), 0, 0);
        Graphe* q = Courant();
        EXPECT_EQ(q != p, c.bNouvelObjet);
        EXPECT_EQ(q->eGetTypeObjet(), c.kDessine);
        EXPECT_EQ(q->clGetParamDessin().stDivers.eType, c.kDessine);
        EXPECT_EQ(q->clGetParamDemande().stDivers.eType, c.k);  // the kind asked stays
        EXPECT_EQ(q->clGetParamDemande().stDivers.bSecteur3D != 0, c.b3D);
        EXPECT_STREQ(q->pszGetNom(), L"G");
        // Drawn again as the same kind: no new object.
        Graphe::s_Dessine(Courant(), 0, 0);
        EXPECT_EQ(Courant(), q);
        delete Courant();
        Courant() = nullptr;
    }
}

// A kind-26 pie with a 3D switch is rebuilt as kind 30 under the same name;
// the interface moves with the chart's own reference and is pointed at the
// new object.
TEST_F(DessinEntree, RebuiltChartKeepsItsNameItsInterfaceAndItsSupport) {
    static Graphe* s_pclRepointe = nullptr;
    auto* pfnAvant = Graphe::s_pfnRepointeInterface;
    Graphe::s_pfnRepointeInterface = [](IGraphe*, Graphe* pcl) { s_pclRepointe = pcl; };
    struct CInterface final : IGraphe {
        void AddRefGrf() override {}
        uint32_t dwReleaseGrf() override { return 1; }
    } clInterface;
    Graphe* p = Cree(26, false);
    p->SetInterface(&clInterface);
    p->SetPossedeInterface(true);
    p->SetSupportDessin(&m_clSupport);
    p->clGetParamDemande().stDivers.n212 = 1;
    Graphe::s_Dessine(Courant(), 0, 0);
    Graphe* q = Courant();
    ASSERT_NE(q, p);
    EXPECT_EQ(m_clRegistre.nRemplacements, 1);
    EXPECT_EQ(q->eGetTypeObjet(), 30);
    EXPECT_EQ(q->piGetInterface(), &clInterface);
    EXPECT_TRUE(q->bPossedeInterface());
    EXPECT_EQ(s_pclRepointe, q);
    // The support still shows the chart: it was attached by the old object
    // and not detached when that object went.
    EXPECT_EQ(m_clSupport.piGraphe, &clInterface);
    EXPECT_FALSE(m_clSupport.bAppele("vSetInterfaceGraphe null"));
    EXPECT_EQ(q->nGetErreur(), GRF_CODE_AUCUN);
    Graphe::s_pfnRepointeInterface = pfnAvant;
    q->SetInterface(nullptr);
    q->SetPossedeInterface(false);
}

// Kind 4 with depth 0 is drawn with depth 10; the requested depth stays 0.
// Kinds 27 and 28 never draw a horizontal category axis; kind 40 neither,
// without depth, and its secondary-axis mode becomes 3 unless it is 2 or 3.
TEST_F(DessinEntree, DrawingCopyIsAdjustedForTheKind) {
    Graphe* p = Cree(4);
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_EQ(Courant()->clGetParamDessin().stDivers.nProfondeur3D, 10);
    EXPECT_EQ(Courant()->clGetParamDemande().stDivers.nProfondeur3D, 0);
    EXPECT_EQ(Courant(), p);
    delete Courant();
    for (int eMode : {0, 2, 5}) {
        Graphe* q = Cree(40);
        q->clGetParamDemande().stDivers.nProfondeur3D = 12;
        q->clGetParamDemande().stDivers.eModeAxeSecondaire = eMode;
        Graphe::s_Dessine(Courant(), 0, 0);
        const STGrapheInfoDivers& d = Courant()->clGetParamDessin().stDivers;
        EXPECT_EQ(d.bHorizontalCategorie, 0);
        EXPECT_EQ(d.nProfondeur3D, 0);
        EXPECT_EQ(d.eModeAxeSecondaire, eMode == 2 ? 2 : 3);
        delete Courant();
    }
    Courant() = nullptr;
}

// Drawing into the support: one painter asked and given back, the drawing
// bracketed, the chart attached once, the support told the drawing is done
// (version 6 and more); without a painter the drawing fails with 60001 and
// the next drawing does not try the support again.
TEST_F(DessinEntree, DrawingIntoTheSupportAndItsFailure) {
    Graphe* p = Cree(2);
    p->SetParamModifies(true);
    Graphe::s_Dessine(Courant(), 0, 1);
    EXPECT_EQ(p->nGetErreur(), GRF_CODE_AUCUN);
    EXPECT_FALSE(p->bGetParamModifies());
    EXPECT_EQ(m_clSupport.nPeintresDonnes, 1);
    EXPECT_EQ(m_clSupport.nPeintresRendus, 1);
    EXPECT_TRUE(m_clSupport.bAppele("vInvalidate"));
    EXPECT_TRUE(m_clSupport.bAppele("vDessinTermine"));
    EXPECT_TRUE(p->bEstAttacheChamp());
    const auto journal = kvgrfessai::vLignes(CApiPeintre::Instance().pfnJournal(m_clSupport.piPeintre));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "OuvreDessin");
    EXPECT_EQ(journal.back(), "FermeDessin");

    m_clSupport.bSansPeintre = true;
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_EQ(p->nGetErreur(), GRF_CODE_DESSIN);
    EXPECT_EQ(p->clGetParamDemande().eDestination, GRF_DEST_AUCUNE);
    EXPECT_EQ(p->clGetParamDemande().piGetSupportDessin(), nullptr);
    // The support version 5 is not told the drawing is done.
    m_clSupport.asJournal.clear();
    m_clSupport.bSansPeintre = false;
    m_clSupport.nVersion = 5;
    p->RAZErreur();
    p->SetSupportDessin(&m_clSupport);
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_EQ(p->nGetErreur(), GRF_CODE_AUCUN);
    EXPECT_FALSE(m_clSupport.bAppele("vDessinTermine"));
}

// Without the painter module the drawing records 60031.
TEST_F(DessinEntree, NoPainterModuleGives60031) {
    Graphe* p = Cree(2);
    p->SetMainPnt(nullptr);
    ILibShop* piAvant = CInformationDLL::ms_piLibShop;
    CInformationDLL::ms_piLibShop = nullptr;
    Graphe::s_Dessine(Courant(), 0, 0);
    CInformationDLL::ms_piLibShop = piAvant;
    EXPECT_EQ(p->nGetErreur(), GRF_CODE_PAS_DE_PEINTRE);
}

// The zoom factors of the support go into the requested parameters and
// scale the lengths of the drawing.
TEST_F(DessinEntree, ZoomFactorsOfTheSupportScaleTheDrawing) {
    m_clSupport.dZoomX = 2;
    m_clSupport.dZoomY = 3;
    Graphe* p = Cree(2);
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_EQ(p->clGetParamDemande().dFacteurZoomX, 2);
    EXPECT_EQ(p->clGetParamDemande().dFacteurZoomY, 3);
    EXPECT_EQ(p->nGetTailleCarreLegende(), 20);
    // Version 9 answers through the older form; version 8 and below draw at
    // zoom 1 and are not asked.
    m_clSupport.nVersion = 9;
    m_clSupport.dZoomX = 1.5;
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_TRUE(m_clSupport.bAppele("vbGetFacteurConversion_OBSOLETE"));
    EXPECT_EQ(p->clGetParamDemande().dFacteurZoomX, 1.5);
    m_clSupport.nVersion = 8;
    m_clSupport.asJournal.clear();
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_FALSE(m_clSupport.bAppele("vbGetFacteurConversion_OBSOLETE"));
    EXPECT_FALSE(m_clSupport.bAppele("vbGetFacteurConversion 0"));
    EXPECT_EQ(p->clGetParamDemande().dFacteurZoomX, 1);
    // A support that cannot tell gives 1 and 1.
    m_clSupport.nVersion = 10;
    m_clSupport.bFacteurs = false;
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_EQ(p->clGetParamDemande().dFacteurZoomX, 1);
    EXPECT_EQ(p->clGetParamDemande().dFacteurZoomY, 1);
}

// An image of the chart: the size asked, or the support's size for (0, 0);
// sizes beyond the painter's limits give no image and 60001.
TEST_F(DessinEntree, ImageOfTheChartAndThePainterLimits) {
    CApiPeintre::Instance().pfnSetRendu(0);
    Graphe* p = Cree(2);
    Graphe::s_Dessine(Courant(), 0, 0);
    p->CopieParamPourDessin();
    IImagePNT* pi = p->piEnregistreImage(tagSIZE{100, 50});
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetLargeurImage(), 100);
    EXPECT_EQ(pi->nGetHauteurImage(), 50);
    pi->Release();
    // (0, 0): the control's current size.
    m_clSupport.szTaille = tagSIZE{120, 90};
    pi = p->piEnregistreImage(tagSIZE{0, 0});
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetLargeurImage(), 120);
    EXPECT_EQ(pi->nGetHauteurImage(), 90);
    pi->Release();
    // The destination of the drawing parameters is restored.
    EXPECT_EQ(p->clGetParamDessin().eDestination, GRF_DEST_CHAMP);
    // 16384 x 16384 is 2^28 px, the largest image.
    for (tagSIZE sz : {tagSIZE{16385, 10}, tagSIZE{16384, 16385}, tagSIZE{20000, 20000}, tagSIZE{INT32_MAX, INT32_MAX}}) {
        p->RAZErreur();
        EXPECT_EQ(p->piEnregistreImage(sz), nullptr) << sz.cx << " x " << sz.cy;
        EXPECT_EQ(p->nGetErreur(), GRF_CODE_DESSIN);
    }
}

// Saving to a file: backslashes become slashes and the missing directories
// are made; an unknown extension and a directory that cannot be made fail
// with 60001; a chart never given a destination is refused.
TEST_F(DessinEntree, SavingToAFileMakesItsDirectories) {
    CApiPeintre::Instance().pfnSetRendu(0);
    m_clSupport.szTaille = tagSIZE{64, 48};
    Graphe* p = Cree(2);
    Graphe::s_Dessine(Courant(), 0, 0);
    std::wstring sChemin = m_sDossier.wstring() + L"\\a\\b\\graphe.png";
    ASSERT_TRUE(p->bEnregistreBMP(sChemin.c_str()));
    const std::filesystem::path attendu = m_sDossier / "a" / "b" / "graphe.png";
    ASSERT_TRUE(std::filesystem::exists(attendu));
    std::ifstream f(attendu, std::ios::binary);
    char sig[4] = {};
    f.read(sig, 4);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");

    // The painter saves by extension: a GIF through its encoder.
    ASSERT_TRUE(p->bEnregistreBMP((m_sDossier.wstring() + L"/graphe.gif").c_str()));
    std::ifstream fg(m_sDossier / "graphe.gif", std::ios::binary);
    char gif[4] = {};
    fg.read(gif, 4);
    EXPECT_EQ(std::string(gif, 4), "GIF8");
    p->RAZErreur();
    EXPECT_FALSE(p->bEnregistreBMP((m_sDossier.wstring() + L"/graphe.inconnu").c_str()));
    EXPECT_EQ(p->nGetErreur(), GRF_CODE_DESSIN);
    // A plain file where a directory should be.
    std::ofstream((m_sDossier / "fichier").string()) << "x";
    p->RAZErreur();
    EXPECT_FALSE(p->bEnregistreBMP((m_sDossier.wstring() + L"/fichier/sous/graphe.png").c_str()));
    EXPECT_EQ(p->nGetErreur(), GRF_CODE_DESSIN);

    Graphe* q = Graphe::s_pclNewGraphe(2);
    q->SetMainPnt(m_piMainPnt);
    EXPECT_FALSE(q->bEnregistreBMP((m_sDossier.wstring() + L"/q.png").c_str()));
    EXPECT_EQ(q->nGetErreur(), GRF_CODE_DESSIN);
    delete q;
}

// A chart drawn to a bitmap file through its destination.
TEST_F(DessinEntree, BitmapFileDestination) {
    CApiPeintre::Instance().pfnSetRendu(0);
    Graphe* p = Cree(2, false);
    p->clGetParamDemande().stRectDestination = tagRECT{0, 0, 80, 60};
    const std::wstring sChemin = m_sDossier.wstring() + L"/dest/graphe.bmp";
    p->SetDestinationFichier(GRF_DEST_FICHIER, sChemin.c_str());
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_EQ(p->nGetErreur(), GRF_CODE_AUCUN);
    EXPECT_TRUE(std::filesystem::exists(m_sDossier / "dest" / "graphe.bmp"));
    // A destination rectangle of absurd size (or reversed) is refused by the
    // painter's limits: 60001 and no file.
    for (const tagRECT& rc : {tagRECT{0, 0, INT32_MAX, INT32_MAX}, tagRECT{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                              tagRECT{100, 100, 10, 10}}) {
        std::filesystem::remove(m_sDossier / "dest" / "graphe.bmp");
        p->RAZErreur();
        p->clGetParamDemande().stRectDestination = rc;
        p->SetDestinationFichier(GRF_DEST_FICHIER, sChemin.c_str());
        Graphe::s_Dessine(Courant(), 0, 0);
        EXPECT_EQ(p->nGetErreur(), GRF_CODE_DESSIN);
        EXPECT_FALSE(std::filesystem::exists(m_sDossier / "dest" / "graphe.bmp"));
    }
    p->RAZErreur();
    p->SetDestinationFichier(7, L"x");
    EXPECT_EQ(p->nGetErreur(), GRF_CODE_PARAMETRE);
}

// Warning 60100 (no inner margin, no manual layout) is raised by the first
// drawing only: run-time warnings go off after it. The warnings of the
// parameters before each drawing: 60105, 60106, 60108.
TEST_F(DessinEntree, RunTimeWarningsOfTheFirstDrawing) {
    CVMAvertissements vm;
    auto* p = new CGrapheCadreEssai;
    p->SetNom(L"G");
    p->SetMainPnt(m_piMainPnt);
    p->SetSupportDessin(&m_clSupport);
    p->DupliqueVM(&vm);
    Courant() = p;
    p->clGetParamDemande().stDivers.bMargeInterne = 0;
    Graphe::s_Dessine(Courant(), 0, 0);
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_EQ(vm.anCodes, std::vector<unsigned>{60100});
    // Warnings switched on again (as grDessine does) are raised again.
    vm.anCodes.clear();
    p->SetWarningExec(true);
    STGrapheInfoDivers& d = p->clGetParamDemande().stDivers;
    d.bMargeInterne = 1;
    d.bTraitPlein = 0;
    d.bCarreLegendeClair = 0;
    d.bDegrade = 1;
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_EQ(vm.anCodes, (std::vector<unsigned>{60105, 60106, 60108}));
    // A machine that does not want them gets none.
    vm.anCodes.clear();
    vm.bVoulu = false;
    p->SetWarningExec(true);
    Graphe::s_Dessine(Courant(), 0, 0);
    EXPECT_TRUE(vm.anCodes.empty());
}

}  // namespace
