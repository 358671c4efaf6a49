// The chart language functions of kind, title, destinations, drawing and
// saving, on the module object: by chart name and through a chart
// control's interface, with the drawing-support, image-object and
// control-object doubles and the painter stand-in's back ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "charts/model/Graphe.h"
#include "charts/module/GRF.h"
#include "charts/module/InterfaceGRF.h"
#include "charts/module/tests/FixtureGRF.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "charts/testing/SeriesEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/charts/PeintreEssai.h"
#include "host/charts/SupportDessinEssai.h"
#include "host/services/HostVM.h"

using kvgrfessai::CApiPeintre;
using kvgrfessai::CImageKLEssai;
using kvgrfessai::CObjetAPCodeEssai;
using kvgrfessai::CSupportDessinEssai;

namespace {

// The calling virtual machine: whether it lets the application draw now,
// and the warnings it is posted.
class CVMDessin final : public IVM {
public:
    bool bInterdit = false;
    std::vector<unsigned> anAvertissements;
    int bDessinInterdit() override { return bInterdit; }
    int bAvertissementExecVoulu(int, int) override { return 1; }
    void PosteAvertissement(CXError* pcl) override { anAvertissements.push_back(pcl->nGetUserErrorCode()); }
};

class FonctionsDessin : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        CApiPeintre& api = CApiPeintre::Instance();
        ASSERT_TRUE(api.bPret()) << dlerror();
        api.pfnSetRendu(1);
        m_clSupport.piMainPnt = api.pfnMainPnt();
        m_stAppel.piVM = &m_vm;
        grf().ChangeContexteAppel(&m_stAppel);
        grf().grCree(L"g", 2);
        g().SetMainPnt(m_clSupport.piMainPnt);
        nErreur();
        m_sDossier = std::filesystem::temp_directory_path() / ("kvgrf_fonctions_" + std::to_string(getpid()));
    }
    void TearDown() override {
        grf().ChangeContexteAppel(nullptr);
        CApiPeintre::Instance().pfnSetRendu(-1);
        std::error_code ec;
        std::filesystem::remove_all(m_sDossier, ec);
        CFixtureGRF::TearDown();
    }
    Graphe& g() { return *grf().pclGetGraphe(L"g"); }
    // The support redraws by drawing the chart of that name, as a control does.
    void RedessineParNom() {
        m_clSupport.fnNotifieModif = [this] {
            if (Graphe* p = grf().pclGetGraphe(L"g")) Graphe::s_Dessine(p, 0, 0);
        };
    }

    CVMDessin m_vm;
    STKLAppel m_stAppel{};
    CSupportDessinEssai m_clSupport;
    std::filesystem::path m_sDossier;
};

// A text with a position of -1 keeps the position; a position without a
// text keeps the text.
TEST_F(FonctionsDessin, TitleTextAndPositionEachKeepTheOther) {
    grf().grTitre(L"g", L"Ventes", 4);
    EXPECT_STREQ(g().pszGetTitre(), L"Ventes");
    EXPECT_EQ(g().clGetParamDemande().stDivers.ePosTitre, 4);
    grf().grTitre(L"g", nullptr, 3);
    EXPECT_STREQ(g().pszGetTitre(), L"Ventes");
    EXPECT_EQ(g().clGetParamDemande().stDivers.ePosTitre, 3);
    grf().grTitre(L"g", L"Achats", -1);
    EXPECT_STREQ(g().pszGetTitre(), L"Achats");
    EXPECT_EQ(g().clGetParamDemande().stDivers.ePosTitre, 3);
    EXPECT_EQ(nErreur(), 0u);
    // A position that is none of 0, 3, 4 raises 60003 through the protocol.
    grf().grTitre(L"g", nullptr, 2);
    EXPECT_EQ(nErreur(), 60003u);
    grf().grLegende(L"g", 5);
    EXPECT_EQ(nErreur(), 60003u);
    grf().grLegende(L"g", 2);
    EXPECT_EQ(g().clGetParamDemande().stDivers.ePosLegende, 2);
    EXPECT_EQ(nErreur(), 0u);
    // An unknown name: 60006.
    grf().grTitre(L"inconnu", L"x", -1);
    EXPECT_EQ(nErreur(), 60006u);
}

// The kind read is the kind of the last drawing: asking for kind 4 changes
// nothing read until the chart is drawn. Through a control without a chart
// the read answers 2.
TEST_F(FonctionsDessin, KindReadIsTheKindOfTheLastDrawing) {
    CImageKLEssai clImage(&m_clSupport);
    grf().grDestinationImage(L"g", &clImage);
    ASSERT_EQ(nErreur(), 0u);
    RedessineParNom();
    grf().grType(L"g", 4);
    EXPECT_EQ(grf().grType(L"g"), 2);
    grf().grDessine(L"g");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(grf().grType(L"g"), 4);
    EXPECT_EQ(grf().grType(L"inconnu"), 0);
    EXPECT_EQ(nErreur(), 60006u);
    CGrapheInterfaceEssai clSansGraphe;
    EXPECT_EQ(grf().grType(&clSansGraphe), 2);
    EXPECT_EQ(nErreur(), 0u);
}

// Destinations on a chart its control owns (strong link, not attached to a
// control) are refused with 60028 and the old destination stays; objects
// that are no drawing support of version 10 give 60001.
TEST_F(FonctionsDessin, DestinationsAreRefusedOnAChartItsControlOwns) {
    CGrapheInterfaceEssai clFort(&g(), true);
    g().SetInterface(&clFort);
    const wchar_t* pszAvant = L"avant.bmp";
    g().SetDestinationFichier(GRF_DEST_FICHIER, pszAvant);
    CImageKLEssai clImage(&m_clSupport);
    CObjetAPCodeEssai clObjet(&clImage);
    grf().grDestinationChamp(L"g", &clObjet);
    EXPECT_EQ(nErreur(), 60028u);
    grf().grDestinationImage(L"g", &clImage);
    EXPECT_EQ(nErreur(), 60028u);
    grf().grDestinationBMP(L"g", L"autre.bmp");
    EXPECT_EQ(nErreur(), 60028u);
    EXPECT_EQ(g().clGetParamDemande().eDestination, GRF_DEST_FICHIER);
    EXPECT_STREQ(g().clGetParamDemande().sFichierDestination.pszGet(), pszAvant);
    EXPECT_TRUE(clObjet.anDemandes.empty());
    // A weak link does not refuse.
    CGrapheInterfaceEssai clFaible(&g(), false);
    g().SetInterface(&clFaible);
    grf().grDestinationBMP(L"g", L"autre.bmp");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_STREQ(g().clGetParamDemande().sFichierDestination.pszGet(), L"autre.bmp");
    g().SetInterface(nullptr);
}

TEST_F(FonctionsDessin, ControlAndImageDestinationsNeedASupportOfVersion10) {
    CImageKLEssai clAncienne(&m_clSupport, 9), clSansSupport(nullptr, 11), clImage(&m_clSupport, 10);
    CObjetAPCodeEssai clSansInterface(nullptr), clAncien(&clAncienne), clObjet(&clImage);
    const struct {
        IObjetAPCodeGenerique* pi;
        unsigned nErreur;
    } champs[] = {{nullptr, 60001}, {&clSansInterface, 60001}, {&clAncien, 60001}, {&clObjet, 0}};
    for (const auto& c : champs) {
        grf().grDestinationChamp(L"g", c.pi);
        EXPECT_EQ(nErreur(), c.nErreur);
    }
    EXPECT_EQ(clObjet.anDemandes, std::vector<int>{1});
    EXPECT_EQ(g().clGetParamDemande().eDestination, GRF_DEST_CHAMP);
    EXPECT_EQ(g().piGetSupportDessin(), &m_clSupport);
    // Every reference taken was given back: the image object's and the
    // support's (the chart keeps one on the support).
    EXPECT_EQ(clImage.nRef, 1);
    EXPECT_EQ(clAncienne.nRef, 1);
    EXPECT_EQ(m_clSupport.nRef, 2);
    for (IImageKL* pi : {static_cast<IImageKL*>(nullptr), static_cast<IImageKL*>(&clAncienne),
                         static_cast<IImageKL*>(&clSansSupport)}) {
        grf().grDestinationImage(L"g", pi);
        EXPECT_EQ(nErreur(), 60001u);
    }
    grf().grDestinationImage(L"g", &clImage);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(m_clSupport.nRef, 2);
    // Through a control without a chart: nothing at all.
    CGrapheInterfaceEssai clSansGraphe;
    grf().grDestinationImage(&clSansGraphe, nullptr);
    EXPECT_EQ(nErreur(), 0u);
}

// A drawing whose redraw deletes the chart (event code calling
// grSupprimeTout) ends without touching the deleted object.
TEST_F(FonctionsDessin, DrawingWhoseRedrawDeletesTheChart) {
    CImageKLEssai clImage(&m_clSupport);
    grf().grDestinationImage(L"g", &clImage);
    nErreur();
    int nRedessins = 0;
    m_clSupport.fnNotifieModif = [&] {
        ++nRedessins;
        grf().grSupprimeTout(L"g");
    };
    grf().grDessine(L"g");
    EXPECT_EQ(nRedessins, 1);
    EXPECT_EQ(grf().pclGetGraphe(L"g"), nullptr);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_TRUE(m_clSupport.bAppele("vEffaceDessin"));
    EXPECT_TRUE(m_clSupport.bAppele("vNotifieModif 1"));
    EXPECT_EQ(m_clSupport.nRef, 1);
}

// A support that animates gets the animation started instead of a redraw;
// a machine that does not let the application draw now gets warning 60103,
// and the drawing goes on.
TEST_F(FonctionsDessin, DrawingAnimationAndDrawingPermission) {
    CImageKLEssai clImage(&m_clSupport);
    grf().grDestinationImage(L"g", &clImage);
    nErreur();
    m_clSupport.bGereAnimation = true;
    grf().grDessine(L"g");
    EXPECT_TRUE(m_clSupport.bAppele("vLanceAnim"));
    EXPECT_FALSE(m_clSupport.bAppele("vEffaceDessin"));
    // Version 2 does not animate.
    m_clSupport.nVersion = 2;
    m_clSupport.asJournal.clear();
    m_vm.bInterdit = true;
    grf().grDessine(L"g");
    EXPECT_TRUE(m_clSupport.bAppele("vEffaceDessin"));
    EXPECT_EQ(m_vm.anAvertissements, std::vector<unsigned>{60103});
    EXPECT_EQ(g().piGetVM(), &m_vm);
    EXPECT_EQ(nErreur(), 0u);
}

// Without a support the chart is drawn at once into its destination; a
// chart without any raises 60001 (the drawing failed) through the protocol.
TEST_F(FonctionsDessin, DrawingWithoutASupport) {
    grf().grDessine(L"g");
    EXPECT_EQ(nErreur(), 60001u);
    EXPECT_EQ(g().nGetErreur(), GRF_CODE_AUCUN);
    CApiPeintre::Instance().pfnSetRendu(0);
    g().clGetParamDemande().stRectDestination = tagRECT{0, 0, 60, 40};
    const std::wstring s = m_sDossier.wstring() + L"/d/g.png";
    grf().grDestinationBMP(L"g", s.c_str());
    grf().grDessine(L"g");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_TRUE(std::filesystem::exists(m_sDossier / "d" / "g.png"));
}

// grSauveBMP answers the save's result; a pending error is raised and the
// answer is 0. Backslashes in the path become slashes.
TEST_F(FonctionsDessin, SaveToAPathWithBackslashes) {
    CApiPeintre::Instance().pfnSetRendu(0);
    m_clSupport.szTaille = tagSIZE{50, 30};
    CImageKLEssai clImage(&m_clSupport);
    grf().grDestinationImage(L"g", &clImage);
    RedessineParNom();
    grf().grDessine(L"g");
    ASSERT_EQ(nErreur(), 0u);
    const std::wstring s = m_sDossier.wstring() + L"\\x\\y\\g.png";
    EXPECT_EQ(grf().grSauveBMP(L"g", s.c_str()), 1);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_TRUE(std::filesystem::exists(m_sDossier / "x" / "y" / "g.png"));
    EXPECT_EQ(grf().grSauveBMP(L"g", (m_sDossier.wstring() + L"/g.xyz").c_str()), 0);
    EXPECT_EQ(nErreur(), 60001u);
    EXPECT_EQ(grf().grSauveBMP(L"inconnu", s.c_str()), 0);
    EXPECT_EQ(nErreur(), 60006u);
}

// Erasing detaches the chart from its control.
TEST_F(FonctionsDessin, EraseDetachesFromTheControl) {
    CImageKLEssai clImage(&m_clSupport);
    grf().grDestinationImage(L"g", &clImage);
    RedessineParNom();
    grf().grDessine(L"g");
    ASSERT_TRUE(g().bEstAttacheChamp());
    grf().grEffaceDessin(L"g");
    EXPECT_FALSE(g().bEstAttacheChamp());
    EXPECT_TRUE(m_clSupport.bAppele("vNotifieDetache"));
    EXPECT_EQ(m_clSupport.piGraphe, nullptr);
    EXPECT_EQ(nErreur(), 0u);
}

// A child chart: the parent must be of kind 1, 4 to 9 or 35, the child of
// kind 2 or 24; "" removes the child.
TEST_F(FonctionsDessin, ChildChart) {
    grf().grCree(L"secteur", 0);
    grf().grCree(L"fils", 2);
    grf().grCree(L"fils3", 3);
    nErreur();
    struct {
        const wchar_t* pszParent;
        int eType;
        const wchar_t* pszFils;
        int nRetour;
        unsigned nErreur;
    } cas[] = {
        {L"secteur", 0, L"fils", 0, 60025},
        {L"g", 1, L"", 1, 0},
        {L"g", 1, L"absent", 0, 60006},
        {L"g", 1, L"fils3", 0, 60025},
        {L"g", 1, L"fils", 1, 0},
        {L"g", 35, L"fils", 1, 0},
    };
    for (const auto& c : cas) {
        grf().grType(c.pszParent, c.eType);
        nErreur();
        EXPECT_EQ(grf().grSuperposeGraphe(c.pszParent, c.pszFils), c.nRetour) << c.pszFils;
        EXPECT_EQ(nErreur(), c.nErreur) << c.pszFils;
        if (c.nRetour) EXPECT_STREQ(grf().pclGetGraphe(c.pszParent)->clGetParamDemande().sFils.pszGet(), c.pszFils);
    }
}

// A kind-26 pie with a 3D switch on, drawn through its chart interface, is
// rebuilt as kind 30 under the same registry name; the same interface then
// reaches the new object.
TEST_F(FonctionsDessin, PieSwitchedTo3DKeepsItsNameAndItsInterface) {
    grf().grCree(L"p", 26);
    Graphe* pAvant = grf().pclGetGraphe(L"p");
    pAvant->SetMainPnt(m_clSupport.piMainPnt);
    IGraphe* pi = CGrapheInterface::s_piCreePourGraphe(pAvant);
    ASSERT_NE(pi, nullptr);
    pi->AddRefGrf();  // the test's own reference
    CImageKLEssai clImage(&m_clSupport);
    grf().grDestinationImage(pi, &clImage);
    ASSERT_EQ(nErreur(), 0u);
    pAvant->clGetParamDemande().stDivers.n208 = 1;
    m_clSupport.fnNotifieModif = [this] {
        if (Graphe* p = grf().pclGetGraphe(L"p")) Graphe::s_Dessine(p, 0, 0);
    };
    grf().grDessine(pi);
    EXPECT_EQ(nErreur(), 0u);
    Graphe* pApres = grf().pclGetGraphe(L"p");
    ASSERT_NE(pApres, nullptr);
    EXPECT_EQ(pApres->eGetTypeObjet(), 30);
    EXPECT_EQ(pi->pclCastToGrapheImpl(), pApres);
    EXPECT_EQ(grf().grType(pi), 30);
    EXPECT_EQ(grf().grType(L"p"), 30);
    // The interface still sets the chart's settings.
    grf().grTitre(pi, L"Secteurs", -1);
    EXPECT_STREQ(pApres->pszGetTitre(), L"Secteurs");
    EXPECT_EQ(nErreur(), 0u);
    pi->dwReleaseGrf();
}

}  // namespace

// A procedure source that always answers: drawing stops its walk at the
// slot bound, keeps the values read and raises the series' refusal
// (60004) through the protocol, whether the chart is drawn at once or
// redrawn by its support; a procedure that ends raises nothing.
TEST_F(FonctionsDessin, AWalkStoppedAtTheSlotBoundIsTheSeriesRefusal) {
    kvgrf_essai::CBorneSlotsEssai borne(20);  // categories 1 to 9
    kvhost::CHostVM vm;
    // The chart goes before the machine: its series give back the procedure.
    struct SSupprimeGraphe {
        CGRF& grf;
        ~SSupprimeGraphe() { grf.bDeleteGraphe(L"g"); }
    } garde{grf()};
    int nFin = 0;  // 0: always answers; else the last category answered
    vm.EnregistreProcedure(L"Valeurs", [&](const std::vector<kvhost::CHostParametre>& p, CAny* r) {
        const int v = p.size() > 2 ? static_cast<int>(p[2].nEntier) : 0;
        if (nFin && v > nFin) return 1;
        double d = 7;
        r->__SetType(ANYTYPE_KLR8);
        r->SetValue(&d);
        return 1;
    });
    auto valeurs = [&] {
        std::vector<double> v;
        CSerieValeurs* s = g().clGetData().__pclGetSerie(1);
        for (int c = 1; s && c <= s->nGetMaxCategorieSerie(); ++c) {
            double x = 0;
            int bVide = 0;
            v.push_back(s->bGetValeur(c, &x, &bVide) && !bVide ? x : -999);
        }
        return v;
    };
    CApiPeintre::Instance().pfnSetRendu(0);
    g().clGetParamDemande().stRectDestination = tagRECT{0, 0, 60, 40};
    const std::wstring sFichier = m_sDossier.wstring() + L"/g.png";
    grf().grDestinationBMP(L"g", sFichier.c_str());
    ASSERT_EQ(nErreur(), 0u);
    // The procedure is found through the application's machine.
    g().DupliqueVM(&vm);
    ASSERT_TRUE(g().clGetData().bSetValeur(g().piGetPaletteCouleur(PROVENANCE_SERIE), 1, 1, 0, -1));
    stSERIESOURCEINFO st{};
    st.eSource = 1;
    st.pclGraphe = &g();
    st.pszParam1 = L"Valeurs";
    int nResultat = 0;
    ASSERT_TRUE(g().clGetData().__pclGetSerie(1)->bChangeTypeInitial(&st, &nResultat));

    grf().grDessine(L"g");
    EXPECT_EQ(nErreur(), 60004u);
    EXPECT_EQ(g().nGetErreur(), GRF_CODE_AUCUN);
    EXPECT_EQ(valeurs(), std::vector<double>(9, 7));
    grf().grDessine(L"g");  // each drawing walks again
    EXPECT_EQ(nErreur(), 60004u);

    nFin = 4;
    grf().grDessine(L"g");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(valeurs(), std::vector<double>(4, 7));

    // Redrawn by its support, which draws the chart of that name.
    nFin = 0;
    CImageKLEssai clImage(&m_clSupport);
    grf().grDestinationImage(L"g", &clImage);
    ASSERT_EQ(nErreur(), 0u);
    RedessineParNom();
    grf().grDessine(L"g");
    EXPECT_EQ(nErreur(), 60004u);
    EXPECT_EQ(valeurs(), std::vector<double>(9, 7));

    // The chart control's own refresh and a copy of the chart (calling the
    // same procedure) refresh the series too: the refusal is pending on the
    // chart, raised by the next function with the protocol, and pending on
    // the copy.
    IGraphe* pi = g().piGetInterface();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->MAJValeurs(), 1);
    EXPECT_EQ(g().nGetErreur(), GRF_CODE_SERIES);
    grf().grEtiquetteSerie(L"g", 1, L"S");
    EXPECT_EQ(nErreur(), 60004u);
    IGraphe* piCopie = pi->pclClone();
    ASSERT_NE(piCopie, nullptr);
    const Graphe* pclCopie = piCopie->pclCastToGrapheImpl();
    ASSERT_NE(pclCopie, nullptr);
    EXPECT_EQ(pclCopie->nGetErreur(), GRF_CODE_SERIES);
    grf().pclGetFabrique()->LibereGraphe(piCopie);
}
