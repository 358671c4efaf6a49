// The module object: both registries, the creation, recycling and deletion
// of charts by name and through a chart control, the three forms of a chart
// function with the pending-error protocol, and the fonts.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/gdi/DescPolice.h"
#include "base/testing/PeerTool.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/tests/FixtureGRF.h"

namespace {

// Chart kinds the tests use: bars, curve, area.
constexpr int kHISTO = 2, kCOURBE = 1, kAIRE = 5;

// A module object with test functions written the way the chart functions
// are: a worker and one line per function.
class CGRFEssai : public CGRF {
public:
    // Records the code on the chart and answers the value.
    int _grEssai(Graphe& g, int nCode, int nValeur) {
        g.SetErreur(nCode);
        ++nAppels;
        return nValeur;
    }
    // Reads the chart's kind; a second syntax writes it.
    int _grSorte(Graphe& g) { return g.eGetTypeGraphe(); }
    void _grSorte(Graphe& g, int eType) { g.SetTypeGraphe(eType); }
    // Deletes its own chart before the protocol runs.
    void _grSuicide(Graphe& g) {
        g.SetErreur(GRFERR_PARAMETRE);
        const CTString sNom(g.pszGetNom());
        bDeleteGraphe(sNom.pszGet());
    }
    const wchar_t* _grTexte(Graphe& g) { return g.pszGetNom(); }
    // Replaces its chart by a new object behind the same interface, as a
    // drawing that changes the kind does; the old object is deleted.
    void _grRemplace(Graphe& g, IGraphe* piInterface) {
        g.SetErreur(GRFERR_PARAMETRE);
        const CTString sNom(g.pszGetNom());
        Graphe* pclNouveau = Graphe::s_pclNewGraphe(kCOURBE);
        pclNouveau->SetNom(sNom.pszGet());
        pclNouveau->SetErreur(GRFERR_REFUS_SERIES);
        static_cast<CGrapheInterfaceEssai*>(piInterface)->Lie(pclNouveau);
        AddGraphe(sNom.pszGet(), pclNouveau);
        delete &g;
    }

    GRF_FORMES(int, grEssai, PROTOCOLE, -1, -2)
    GRF_FORMES_SI(int, grSorte, AUCUN, 0, 2, sizeof...(A) == 0)
    GRF_FORMES_SI(void, grSorte, PROTOCOLE, , , sizeof...(A) == 1)
    GRF_FORMES(void, grSuicide, PROTOCOLE, , )
    GRF_FORMES(const wchar_t*, grTexte, ATTENTE, L"", nullptr)
    GRF_FORMES(void, grRemplace, PROTOCOLE, , )

    int nAppels = 0;
};

class GRFModule : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        m_pGRF = std::make_unique<CGRFEssai>();
        RecompteBuffers();
    }
    CGRFEssai& essai() { return static_cast<CGRFEssai&>(*m_pGRF); }
};

TEST_F(GRFModule, NamesMatchWithoutCaseAndAbsentNamesRaiseNothingInGrExiste) {
    grf().grCree(L"Ventes", kHISTO);
    EXPECT_EQ(nErreur(), 0u);
    for (const wchar_t* psz : {L"Ventes", L"VENTES", L"ventes", L"vEnTeS"}) EXPECT_EQ(grf().grExiste(psz), 1) << psz;
    EXPECT_EQ(grf().grExiste(L"Vente"), 0);
    EXPECT_EQ(grf().grExiste(static_cast<const wchar_t*>(nullptr)), 0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(grf().nGetNbGraphe(), 1);
    // A chart in the registry under an empty name is a chart like any other.
    grf().grCree(L"", kCOURBE);
    EXPECT_EQ(grf().grExiste(L""), 1);
    EXPECT_EQ(grf().nGetNbGraphe(), 2);
}

TEST_F(GRFModule, SecondCreationReplacesAnUnlinkedChartWithTheCreationDefaults) {
    grf().grCree(L"g", kHISTO);
    Graphe* pclPremier = grf().pclGetGraphe(L"g");
    ASSERT_NE(pclPremier, nullptr);
    // Settings the second creation must not keep.
    pclPremier->SetTaillePt(9);
    pclPremier->SetTitre(L"ancien");
    grf().grCree(L"G", kCOURBE, 0);
    EXPECT_EQ(nErreur(), 0u);
    ASSERT_EQ(grf().nGetNbGraphe(), 1);
    Graphe* g = grf().pclGetGraphe(L"g");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->eGetTypeGraphe(), kCOURBE);
    EXPECT_EQ(std::wstring(g->pszGetNom()), L"G");
    EXPECT_EQ(std::wstring(g->pszGetTitre() ? g->pszGetTitre() : L""), L"");
    const CParamGraphe& d = g->clGetParamDemande();
    EXPECT_EQ(d.stDivers.nTaillePt, 2);
    EXPECT_EQ(d.stDivers.bPersistance, 0);
    EXPECT_EQ(d.stAxes.bPasXAuto, 0);
    EXPECT_EQ(d.stAxes.bPasYAuto, 0);
    EXPECT_EQ(d.stAxes.bQuadrillageHorizontal, 0);
    EXPECT_EQ(d.stAxes.bGraduationsYVisibles, 1);
    EXPECT_EQ(d.stDivers.bDegrade, 1);
    EXPECT_EQ(d.stDivers.nNbNiveauTemps, 1);
    EXPECT_EQ(d.stDivers.ePalette, 0);
    EXPECT_EQ(g->clGetParamDessin().stDivers.ePalette, 0);
    EXPECT_EQ(static_cast<unsigned>(d.stDivers.aclCouleurs[5]), 0xFFFFFFu);
    EXPECT_EQ(static_cast<unsigned>(d.stDivers.aclCouleurs[4]), 0u);
    for (int eTexte : {GRF_TEXTE_MASQUE_ORDONNEES, GRF_TEXTE_MASQUE_DATEHEURE}) {
        const wchar_t* psz = d.pszGetTexte(eTexte);
        EXPECT_EQ(std::wstring(psz ? psz : L""), L"") << eTexte;
    }
    EXPECT_EQ(std::wstring(d.astPolices[GRF_POLICE_TITRE].stLogFont.lfFaceName),
              std::wstring(g->clGetParamDessin().astPolices[GRF_POLICE_TITRE].stLogFont.lfFaceName));
}

TEST_F(GRFModule, CreationOfAChartLinkedToAControlRecyclesTheObject) {
    grf().grCree(L"lie", kHISTO);
    Graphe* g = grf().pclGetGraphe(L"lie");
    CGrapheInterfaceEssai clInterface;
    clInterface.Lie(g);
    g->SetTaillePt(9);
    grf().grCree(L"LIE", kAIRE);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(grf().pclGetGraphe(L"lie"), g);
    EXPECT_EQ(g->eGetTypeGraphe(), kAIRE);
    EXPECT_EQ(g->clGetParamDemande().stDivers.nTaillePt, 2);
    EXPECT_EQ(g->piGetInterface(), &clInterface);
    EXPECT_EQ(grf().nGetNbGraphe(), 1);
}

TEST_F(GRFModule, KindsOutOfRangeAreRecordedAndRaised) {
    // Kind 41 is above the last kind: the chart exists, the code is raised
    // once and the pending error is reset.
    grf().grCree(L"k", 41);
    EXPECT_EQ(nErreur(), unsigned{GRFERR_PARAMETRE});
    ASSERT_EQ(grf().grExiste(L"k"), 1);
    EXPECT_EQ(grf().pclGetGraphe(L"k")->nGetErreur(), static_cast<int>(GRF_PAS_D_ERREUR));
    // Kind 15, a 3D kind, is created as the 2D kind it is drawn with.
    grf().grCree(L"k", 15);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(grf().pclGetGraphe(L"k")->eGetTypeGraphe(), Graphe::eGetMode2DFrom3DS(15));
}

TEST_F(GRFModule, DeletionByNameKeepsOnlyChartsOwnedByTheirControl) {
    grf().grCree(L"seul", kHISTO);
    grf().grCree(L"faible", kHISTO);
    grf().grCree(L"fort", kHISTO);
    CGrapheInterfaceEssai clFaible(nullptr, false), clFort(nullptr, true);
    clFaible.Lie(grf().pclGetGraphe(L"faible"));
    clFort.Lie(grf().pclGetGraphe(L"fort"));
    grf().grSupprimeTout(L"SEUL");
    grf().grSupprimeTout(L"faible");
    grf().grSupprimeTout(L"fort");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(grf().grExiste(L"seul"), 0);
    EXPECT_EQ(grf().grExiste(L"faible"), 0);
    EXPECT_EQ(grf().grExiste(L"fort"), 1);
    grf().grSupprimeTout(L"seul");
    EXPECT_EQ(nErreur(), unsigned{GRFERR_GRAPHE_INCONNU});
}

TEST_F(GRFModule, DeletionThroughAControlEmptiesOnlyAnOwnedChart) {
    grf().grCree(L"fort", kHISTO);
    grf().grCree(L"faible", kHISTO);
    Graphe* pclFort = grf().pclGetGraphe(L"fort");
    CGrapheInterfaceEssai clFort(nullptr, true), clFaible(nullptr, false), clVide;
    clFort.Lie(pclFort);
    clFaible.Lie(grf().pclGetGraphe(L"faible"));
    pclFort->SetOrigine(1, 5, 0);
    pclFort->SetErreur(GRFERR_REFUS_SERIES);
    grf().grSupprimeTout(&clFort);
    grf().grSupprimeTout(&clFaible);
    grf().grSupprimeTout(&clVide);
    grf().grSupprimeTout(static_cast<IGraphe*>(nullptr));
    // The owned chart's pending error is dropped with its origins, not raised.
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(grf().nGetNbGraphe(), 2);
    EXPECT_EQ(pclFort->nGetErreur(), static_cast<int>(GRF_PAS_D_ERREUR));
    EXPECT_EQ(pclFort->clGetParamDemande().stAxes.bMinXDefini, 0);
    EXPECT_EQ(grf().grExiste(&clFort), 1);
    EXPECT_EQ(grf().grExiste(&clVide), 0);
    EXPECT_EQ(grf().grExiste(static_cast<IGraphe*>(nullptr)), 0);
}

TEST_F(GRFModule, ThreeFormsAnswerTheirEmptyResultsAndRaiseThePendingError) {
    grf().grCree(L"f", kHISTO);
    Graphe* g = grf().pclGetGraphe(L"f");
    CGrapheInterfaceEssai clLie(g), clVide;
    struct SCas {
        const char* psz;
        bool bParNom;
        IGraphe* pi;
        const wchar_t* pszNom;
        int nCode;
        int nAttendu;
        unsigned nErreurAttendue;
        int nAppels;
    };
    const SCas cas[] = {
        {"by name, nothing pending", true, nullptr, L"F", 60000, 7, 0, 1},
        {"by name, pending code raised", true, nullptr, L"f", 60003, 7, 60003, 1},
        {"by name, no chart", true, nullptr, L"x", 60003, -1, 60006, 0},
        {"through a control, pending code raised", false, &clLie, nullptr, 60004, 7, 60004, 1},
        {"through a control without a chart", false, &clVide, nullptr, 60003, -2, 0, 0},
        {"through no control", false, nullptr, nullptr, 60003, -2, 0, 0},
    };
    for (const SCas& c : cas) {
        essai().nAppels = 0;
        const int n = c.bParNom ? essai().grEssai(c.pszNom, c.nCode, 7) : essai().grEssai(c.pi, c.nCode, 7);
        EXPECT_EQ(n, c.nAttendu) << c.psz;
        EXPECT_EQ(nErreur(), c.nErreurAttendue) << c.psz;
        EXPECT_EQ(essai().nAppels, c.nAppels) << c.psz;
        EXPECT_EQ(g->nGetErreur(), static_cast<int>(GRF_PAS_D_ERREUR)) << c.psz;
    }
    // Two syntaxes of one function, each with its own word and results.
    essai().grSorte(L"f", kAIRE);
    EXPECT_EQ(essai().grSorte(L"f"), kAIRE);
    EXPECT_EQ(essai().grSorte(&clVide), 2);
    essai().grSorte(L"f", 77);
    EXPECT_EQ(nErreur(), unsigned{GRFERR_PARAMETRE});
    // The word AUCUN leaves a pending code where it is; ATTENTE too.
    g->SetErreur(GRFERR_PARAMETRE);
    EXPECT_EQ(essai().grSorte(L"f"), kAIRE);
    EXPECT_EQ(std::wstring(essai().grTexte(&clLie)), L"f");
    EXPECT_EQ(essai().grTexte(&clVide), nullptr);
    EXPECT_EQ(std::wstring(essai().grTexte(L"nul")), L"");
    EXPECT_EQ(nErreur(), unsigned{GRFERR_GRAPHE_INCONNU});
    EXPECT_EQ(g->nGetErreur(), static_cast<int>(GRFERR_PARAMETRE));
}

TEST_F(GRFModule, AWorkerThatDeletesItsChartLeavesNothingToRaise) {
    grf().grCree(L"s", kHISTO);
    essai().grSuicide(L"s");
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(grf().grExiste(L"s"), 0);
    // Called with the chart's own name, which goes with the chart.
    grf().grCree(L"s", kHISTO);
    essai().grSuicide(grf().pclGetGraphe(L"s")->pszGetNom());
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(grf().grExiste(L"s"), 0);
}

TEST_F(GRFModule, AWorkerThatReplacesItsChartHasTheNewOneReport) {
    grf().grCree(L"r", kHISTO);
    CGrapheInterfaceEssai clInterface;
    clInterface.Lie(grf().pclGetGraphe(L"r"));
    // Through the control, then by name: the protocol looks the chart up
    // again and raises the new object's code, never the deleted one's.
    essai().grRemplace(static_cast<IGraphe*>(&clInterface), static_cast<IGraphe*>(&clInterface));
    EXPECT_EQ(nErreur(), unsigned{GRFERR_REFUS_SERIES});
    essai().grRemplace(L"r", static_cast<IGraphe*>(&clInterface));
    EXPECT_EQ(nErreur(), unsigned{GRFERR_REFUS_SERIES});
    EXPECT_EQ(grf().pclGetGraphe(L"r")->eGetTypeGraphe(), kCOURBE);
    EXPECT_EQ(grf().nGetNbGraphe(), 1);
}

TEST_F(GRFModule, FontsAreReplacedAndTheirSizeTakenWithoutSign) {
    struct SCas {
        int nTaille;
        int32_t nAttendu;
    };
    for (const SCas c : {SCas{-12, 12}, SCas{12, 12}, SCas{0, 0}, SCas{INT_MIN, INT_MAX}, SCas{INT_MAX, INT_MAX}}) {
        grf().grCreePolice(3, c.nTaille, 8 | 4, L"Arial");
        CDescPolice* p = grf().pclGetPolice(3);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_nTaille, c.nAttendu) << c.nTaille;
        EXPECT_EQ(static_cast<unsigned>(p->m_clCouleur), 0u);
        EXPECT_EQ(p->m_dwStyle, 12u);
        EXPECT_EQ(std::wstring(p->m_szNom), L"Arial");
    }
    grf().grCreePolice(3, 20, 2, L"Courier New", 0xFF);
    grf().grCreePolice(-7, 9, 0, nullptr, -3);
    EXPECT_EQ(grf().nGetNbPolice(), 2);
    EXPECT_EQ(std::wstring(grf().pclGetPolice(3)->m_szNom), L"Courier New");
    EXPECT_EQ(static_cast<unsigned>(grf().pclGetPolice(3)->m_clCouleur), 0xFFu);
    EXPECT_EQ(std::wstring(grf().pclGetPolice(-7)->m_szNom), L"");
    EXPECT_EQ(static_cast<unsigned>(grf().pclGetPolice(-7)->m_clCouleur), 0xFFFFFFFDu);
    EXPECT_EQ(grf().pclGetPolice(4), nullptr);
    EXPECT_TRUE(grf().bDeletePolice(3));
    EXPECT_FALSE(grf().bDeletePolice(3));
    EXPECT_EQ(nErreur(), 0u);
}

// The registry's bucket of a name: the sum of the codes of its first three
// characters in upper case without accents, modulo 17; python3 computes the
// same from the names' decomposition.
TEST_F(GRFModule, RegistryBucketsAgreeWithPython) {
    const std::vector<std::wstring> noms = {L"", L"a", L"ab", L"Ventes", L"VENTES", L"ventes2024", L"Été", L"éTÉ",
                                            L"Çà", L"graphe\u00ef", L"Zz9"};
    std::string sEntree;
    for (const std::wstring& s : noms) {
        for (wchar_t c : s) sEntree += std::to_string(static_cast<unsigned>(c)) + ",";
        sEntree += "\n";
    }
    std::string out;
    ASSERT_TRUE(bPeerPythonEntree(
        "import sys, unicodedata\n"
        "for ligne in sys.stdin.read().split('\\n')[:-1]:\n"
        "    s = ''.join(chr(int(x)) for x in ligne.split(',') if x)[:3]\n"
        "    d = ''.join(c for c in unicodedata.normalize('NFD', s.upper()) if not unicodedata.combining(c))\n"
        "    print(sum(ord(c) for c in d) % 17)\n",
        sEntree, out));
    std::string sNous;
    for (const std::wstring& s : noms) sNous += std::to_string(grf().nGetSeauGraphe(s.c_str())) + "\n";
    EXPECT_EQ(sNous, out);
}

TEST_F(GRFModule, DestructionFreesEveryChartAndFont) {
    for (int i = 0; i < 40; ++i) {
        grf().grCree((L"g" + std::to_wstring(i)).c_str(), i % 41);
        grf().grCreePolice(i * 16, 10, 0, L"Arial");
    }
    nErreur();
    EXPECT_EQ(grf().nGetNbGraphe(), 40);
    EXPECT_EQ(grf().nGetNbPolice(), 40);
    // What is left goes with the module object (the fixture checks the
    // buffers and the sanitizer the memory).
    m_pGRF.reset();
}

}  // namespace
