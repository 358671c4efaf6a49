// The chart gate, both factories and the chart interface: free names,
// parameter blocks and their size words, zones, series from the control,
// the lifetimes of interfaces and charts, clones, the kind change on
// drawing, the drawing support, and the slots as a caller compiled
// elsewhere reaches them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "charts/binding/DonneeGraphe.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/InterfaceGRF.h"
#include "charts/module/tests/FixtureGRF.h"
#include "host/charts/SupportDessinEssai.h"

namespace grfinterface_essai {

constexpr int kHISTO = 2;

// A virtual machine that hands out one module object for module 6.
class CVMEssai final : public IVM {
public:
    explicit CVMEssai(void* pObjet) : m_pObjet(pObjet) {}
    void* pGetObjetComposante(int nModule) override { return nModule == 6 ? m_pObjet : nullptr; }

private:
    void* m_pObjet;
};

// A caller's parameter block of exactly nTaille bytes (on the heap, so that
// a read past it is caught), starting with the size word nMot.
struct CBloc {
    CBloc(uint32_t nTaille, uint32_t nMot, uint8_t byRemplissage) : v(nTaille, byRemplissage) {
        std::memcpy(v.data(), &nMot, sizeof nMot);
    }
    void* p() { return v.data(); }
    std::vector<uint8_t> v;
};

// The series information record the control hands with a new series: its
// size word, the source kind and the three source texts.
struct STInfo {
    int32_t nTaille;
    int32_t eSource;
    const wchar_t* apsz[3];
};

class InterfaceGRF : public CFixtureGRF {
protected:
    void SetUp() override {
        CFixtureGRF::SetUp();
        // As the machine completes a module object it loaded: its data leaves
        // edit-time mode.
        m_pGRF->bFinInit();
        m_piGate = static_cast<IGrfGate*>(KLL_pQueryOtherProxy(42));
        ASSERT_NE(m_piGate, nullptr);
        m_piGrf = m_piGate->piGetGrfLibrary(m_pGRF.get());
        ASSERT_NE(m_piGrf, nullptr);
    }
    void TearDown() override {
        if (m_piGrf) m_piGrf->dwReleaseGrf();
        if (m_piGate) m_piGate->Release();
        CFixtureGRF::TearDown();
    }
    IGraphe* Cree(const wchar_t* pszNom, int eType = kHISTO) { return m_piGrf->piCreeGraphe(pszNom, eType); }

    IGrfGate* m_piGate = nullptr;
    IGrf* m_piGrf = nullptr;
};

TEST_F(InterfaceGRF, GateAndFactoriesAnswerTheirVersionsAndFindTheModuleObject) {
    EXPECT_EQ(KLL_pQueryOtherProxy(41), nullptr);
    EXPECT_EQ(m_piGate->nGetVersion(), 1);
    EXPECT_EQ(m_piGrf->nGetVersion(), 3);
    EXPECT_EQ(m_piGrf->nGetDllNum_OBSOLETE(), 6);
    EXPECT_TRUE(m_piGrf->bValide());
    EXPECT_EQ(m_piGrf->bGetDirect3D(), 0);
    EXPECT_EQ(m_piGate->piGetGrfLibrary(nullptr), nullptr);
    EXPECT_EQ(m_piGate->piGetGrfVM(nullptr, nullptr, 1), nullptr);
    // The run-time factory is the module object's one, counted per caller.
    CVMEssai vm(static_cast<IKLLibrary*>(m_pGRF.get()));
    IGrf* pi = m_piGate->piGetGrfVM(&vm, nullptr, 1);
    EXPECT_EQ(pi, m_piGrf);
    EXPECT_EQ(m_pGRF->clGetGrfData().piGetVM(), &vm);
    pi->dwReleaseGrf();
    // Without the attach flag the module keeps the machine it had.
    CVMEssai vmAutre(static_cast<IKLLibrary*>(m_pGRF.get()));
    pi = m_piGate->piGetGrfVM(&vmAutre, nullptr, 0);
    EXPECT_EQ(pi, m_piGrf);
    EXPECT_EQ(m_pGRF->clGetGrfData().piGetVM(), &vm);
    pi->dwReleaseGrf();
    CVMEssai vmSans(nullptr);
    EXPECT_EQ(m_piGate->piGetGrfVM(&vmSans, nullptr, 1), nullptr);
    // Edit-time factories are new each time; piGetGrf is one without shop.
    IGrf* piEdition = m_piGate->piGetGrf();
    ASSERT_NE(piEdition, nullptr);
    EXPECT_NE(piEdition, m_piGrf);
    EXPECT_TRUE(piEdition->bValide());
    EXPECT_EQ(piEdition->vpiGetGraphe(L"S"), nullptr);
    EXPECT_EQ(piEdition->dwReleaseGrf(), 0u);
}

TEST_F(InterfaceGRF, SameNameGivesTheFirstFreeNameAndLastStrongReleaseUnregisters) {
    IGraphe* a = Cree(L"S");
    IGraphe* b = Cree(L"S");
    IGraphe* c = Cree(L"s");  // names compare without case
    EXPECT_STREQ(a->pcszGetNomKL(), L"S");
    EXPECT_STREQ(b->pcszGetNomKL(), L"S_1");
    EXPECT_STREQ(c->pcszGetNomKL(), L"s_2");
    EXPECT_EQ(grf().nGetNbGraphe(), 3);
    EXPECT_EQ(a->nGetVersion(), 11);
    EXPECT_TRUE(a->bLienFort());
    EXPECT_EQ(a->dwGetRefGrf(), 1u);
    EXPECT_EQ(a->pclCastToGrapheImpl(), grf().pclGetGraphe(L"S"));
    // The language functions reach the same chart.
    EXPECT_EQ(grf().grExiste(a), 1);
    // A run-time interface cannot rename its chart.
    a->SetNomKL(L"Autre");
    EXPECT_STREQ(a->pcszGetNomKL(), L"S");
    // A look-up by name hands the chart's own interface.
    IGraphe* piVu = m_piGrf->vpiGetGraphe(L"S_1");
    EXPECT_EQ(piVu, b);
    EXPECT_EQ(b->dwGetRefGrf(), 2u);
    EXPECT_EQ(m_piGrf->vpiGetGraphe(L"absent"), nullptr);
    // Not the last reference: the chart stays.
    m_piGrf->LibereGraphe(piVu);
    EXPECT_NE(grf().pclGetGraphe(L"S_1"), nullptr);
    // The last strong reference removes the chart from the registry.
    for (IGraphe* pi : {a, b, c}) m_piGrf->LibereGraphe(pi);
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
}

TEST_F(InterfaceGRF, AWeakInterfaceLeavesItsChartRegisteredAndSeesItGo) {
    grf().grCree(L"G", kHISTO);
    IGraphe* pi = m_piGrf->vpiGetGraphe(L"G");
    ASSERT_NE(pi, nullptr);
    EXPECT_FALSE(pi->bLienFort());
    EXPECT_TRUE(pi->bValide());
    // The chart is linked now: grCree recycles it in place.
    Graphe* g = grf().pclGetGraphe(L"G");
    grf().grCree(L"G", 1);
    EXPECT_EQ(grf().pclGetGraphe(L"G"), g);
    // Deleted by name (the link is not strong): the interface has no chart.
    grf().grSupprimeTout(L"G");
    EXPECT_EQ(grf().pclGetGraphe(L"G"), nullptr);
    EXPECT_FALSE(pi->bValide());
    EXPECT_EQ(pi->pcszGetNomKL(), nullptr);
    EXPECT_EQ(pi->nGetMinCategorie(), 1);
    EXPECT_EQ(pi->nXToScreen(3), -1);
    EXPECT_EQ(pi->vnGetNiveauMaxSunburst(), -1);
    EXPECT_EQ(pi->piGetSerie(0), nullptr);
    EXPECT_FALSE(pi->bSetTexte(0, L"x"));
    EXPECT_EQ(grf().grExiste(pi), 0);
    m_piGrf->LibereGraphe(pi);
}

// Cutting the link: a registered chart stays and can be linked again; the
// cut interface no longer reaches it, even once it is deleted.
TEST_F(InterfaceGRF, CutLinkLeavesTheRegisteredChartAndNoDanglingPointer) {
    grf().grCree(L"L", kHISTO);
    IGraphe* pi = m_piGrf->vpiGetGraphe(L"L");
    ASSERT_NE(pi, nullptr);
    pi->AddRefGrf();  // the caller's own reference
    pi->LibereLien();
    EXPECT_FALSE(pi->bValide());
    Graphe* g = grf().pclGetGraphe(L"L");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->piGetInterface(), nullptr);
    grf().grSupprimeTout(L"L");
    EXPECT_EQ(pi->pcszGetNomKL(), nullptr);
    EXPECT_EQ(pi->dwReleaseGrf(), 1u);
    m_piGrf->LibereGraphe(pi);
}

// The emulated compact mode of the module data picks the compact drawing
// metrics; an edit-time chart set up in it loses the 3D frame's wall
// (requested axes word 160).
TEST_F(InterfaceGRF, CompactModeOfTheModuleDataChoosesTheMetrics) {
    const uint32_t dwOptions = CInformationDLL::ms_dwOptions;
    const int nProduit = CInformationDLL::ms_nCodeProduitReel;
    struct Cas {
        uint32_t dwOptions;
        int nProduit;
        bool bEdition, bCompact;
    } tab[] = {
        {0, 0, false, false},     {0x200, 0, false, true}, {0x4, 6, false, false},
        {0x4, 6, true, true},     {0x4, 5, true, false},   {0x200, 0, true, true},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << std::hex << c.dwOptions << std::dec << " " << c.nProduit << " " << c.bEdition);
        CInformationDLL::ms_dwOptions = c.dwOptions;
        CInformationDLL::ms_nCodeProduitReel = c.nProduit;
        IGrf* piFabrique = c.bEdition ? m_piGate->piGetGrfEdition(nullptr) : m_piGrf;
        IGraphe* pi = piFabrique->piCreeGraphe(L"M", kHISTO);
        Graphe* g = pi->pclCastToGrapheImpl();
        EXPECT_EQ(g->pnGetMetriques(), c.bCompact ? Graphe::ms_tabMetriquesCompact : Graphe::ms_tabMetriquesNormal);
        if (c.bCompact && c.bEdition) EXPECT_EQ(g->clGetParamDemande().stAxes.bGraduationsYVisibles, 0);
        piFabrique->LibereGraphe(pi);
        if (c.bEdition) piFabrique->dwReleaseGrf();
    }
    CInformationDLL::ms_dwOptions = dwOptions;
    CInformationDLL::ms_nCodeProduitReel = nProduit;
}

TEST_F(InterfaceGRF, TextsAndComplementsGoToTheRequestedParameters) {
    IGraphe* pi = Cree(L"T");
    Graphe* g = pi->pclCastToGrapheImpl();
    EXPECT_TRUE(pi->bSetTexte(0, L"Ventes"));
    EXPECT_STREQ(g->clGetParamDemande().pszGetTexte(0), L"Ventes");
    EXPECT_TRUE(g->bGetParamModifies());
    EXPECT_NE(pi->pcszGetTexte(22), nullptr);
    EXPECT_EQ(pi->pcszGetTexte(23), nullptr);
    EXPECT_EQ(pi->pcszGetTexte(-1), nullptr);
    EXPECT_FALSE(pi->bSetTexte(23, L"x"));
    int32_t an[4] = {1, 0, 1, 1}, anLu[4] = {};
    EXPECT_FALSE(pi->bSetEtatComplements(an, 3));
    EXPECT_TRUE(pi->bSetEtatComplements(an, 4));
    EXPECT_TRUE(pi->bGetEtatComplements(anLu, 4));
    EXPECT_EQ(std::memcmp(an, anLu, sizeof an), 0);
    EXPECT_FALSE(pi->bGetEtatComplements(anLu, 5));
    m_piGrf->LibereGraphe(pi);
}

// The block sizes of the control's parameter blocks: what is refused and
// what is copied.
TEST_F(InterfaceGRF, ParameterBlocksCheckTheirSizeWordBothWays) {
    IGraphe* pi = Cree(L"B");
    CParamGraphe& d = pi->pclCastToGrapheImpl()->clGetParamDemande();
    struct Cas {
        const char* pszCas;
        int nBloc;  // 0 font, 1 axes, 2 miscellaneous, 3 3D
        uint32_t nTaille, nMot;
        bool bGet, bSet;
    } tab[] = {
        {"font 164", 0, 164, 164, true, true},  {"font 165", 0, 165, 165, false, false},
        {"font 100", 0, 100, 100, true, false}, {"axes 176", 1, 176, 176, true, true},
        {"axes 177", 1, 177, 177, false, false}, {"axes 40", 1, 40, 40, true, true},
        {"axes 0", 1, 4, 0, true, false},       {"misc 392", 2, 392, 392, true, true},
        {"misc 393", 2, 393, 393, true, false}, {"misc 40", 2, 40, 40, true, true},
        {"3D 72", 3, 72, 72, true, true},       {"3D 73", 3, 73, 73, false, false},
        {"3D 40", 3, 40, 40, true, true},       {"3D 2", 3, 4, 2, true, false},
    };
    void* apBloc[] = {&d.astPolices[4], &d.stAxes, &d.stDivers, &d.st3D};
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszCas);
        CBloc bloc(c.nTaille, c.nMot, 0x5A);
        void* p = bloc.p();
        bool bGet = false, bSet = false;
        switch (c.nBloc) {
            case 0: bGet = pi->bGetPolice(4, &p), bSet = pi->bSetPolice(4, bloc.p()); break;
            case 1: bGet = pi->bGetAxes(&p), bSet = pi->bSetAxes(bloc.p()); break;
            case 2: bGet = pi->bGetDivers(&p), bSet = pi->bSetDivers(bloc.p()); break;
            default: bGet = pi->bGet3D(&p), bSet = pi->bSet3D(bloc.p()); break;
        }
        EXPECT_EQ(bGet, c.bGet);
        // A refused getter leaves the pointer as it was.
        EXPECT_EQ(p, c.bGet ? apBloc[c.nBloc] : bloc.p());
        EXPECT_EQ(bSet, c.bSet);
        // Put the defaults back for the next case.
        CParamGraphe::s_InitPolice(d.astPolices[4], 4);
        CParamGraphe::s_InitAxes(d.stAxes);
        CParamGraphe::s_InitDivers(d.stDivers);
        d.stDivers.eType = kHISTO;
        CParamGraphe::s_Init3D(d.st3D);
    }
    // Font 5 does not exist.
    CBloc police(164, 164, 0);
    void* p = police.p();
    EXPECT_FALSE(pi->bGetPolice(5, &p));
    EXPECT_FALSE(pi->bSetPolice(5, police.p()));
    EXPECT_FALSE(pi->bSetPolice(-1, police.p()));
    m_piGrf->LibereGraphe(pi);
}

TEST_F(InterfaceGRF, SettingBlocksCopiesOnlyWhatTheyDeclare) {
    IGraphe* pi = Cree(L"C");
    CParamGraphe& d = pi->pclCastToGrapheImpl()->clGetParamDemande();
    // Axes: every byte of a full block but the four words at 156 to 168.
    auto* pbyAxes = reinterpret_cast<uint8_t*>(&d.stAxes);
    const std::vector<uint8_t> vAvant(pbyAxes, pbyAxes + 176);
    CBloc axes(176, 176, 0x11);
    ASSERT_TRUE(pi->bSetAxes(axes.p()));
    for (int i = 4; i < 176; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pbyAxes[i], i >= 156 && i < 172 ? vAvant[i] : 0x11);
    }
    // 3D: a block declaring 40 bytes changes bytes 4 to 39 only.
    auto* pby3D = reinterpret_cast<uint8_t*>(&d.st3D);
    const std::vector<uint8_t> v3D(pby3D, pby3D + 72);
    CBloc court(40, 40, 0x22);
    ASSERT_TRUE(pi->bSet3D(court.p()));
    EXPECT_EQ(d.st3D.nTaille, 72);  // the chart's block keeps its size
    for (int i = 4; i < 72; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pby3D[i], i < 40 ? 0x22 : v3D[i]);
    }
    // A font: description and colour, the character set the current one.
    STGrapheInfoPolice st{};
    st.nTaille = 164;
    st.stLogFont.lfHeight = -17;
    st.stLogFont.lfCharSet = 77;
    std::wcscpy(st.stLogFont.lfFaceName, L"DejaVu Sans");
    st.clCouleur = 0x00123456;
    ASSERT_TRUE(pi->bSetPolice(2, &st));
    EXPECT_EQ(d.astPolices[2].stLogFont.lfHeight, -17);
    EXPECT_STREQ(d.astPolices[2].stLogFont.lfFaceName, L"DejaVu Sans");
    EXPECT_EQ(d.astPolices[2].clCouleur, 0x00123456u);
    EXPECT_EQ(d.astPolices[2].stLogFont.lfCharSet, 1);
    m_piGrf->LibereGraphe(pi);
}

TEST_F(InterfaceGRF, MiscellaneousKindChangeTakesTheSeriesAlong) {
    IGraphe* pi = Cree(L"K");
    Graphe* g = pi->pclCastToGrapheImpl();
    grf()._grAjouteDonnee(*g, 1, 5.0);
    STGrapheInfoDivers st;
    std::memcpy(&st, &g->clGetParamDemande().stDivers, sizeof st);
    st.eType = 1;
    ASSERT_TRUE(pi->bSetDivers(&st));
    EXPECT_EQ(g->clGetParamDemande().stDivers.eType, 1);
    EXPECT_EQ(g->clGetData().eGetTypeSerie(1), 1);
    m_piGrf->LibereGraphe(pi);

    // At edit time the series keep their kind.
    IGrf* piEdition = m_piGate->piGetGrfEdition(nullptr);
    IGraphe* piE = piEdition->piCreeGraphe(L"KE", kHISTO);
    Graphe* gE = piE->pclCastToGrapheImpl();
    grf()._grAjouteDonnee(*gE, 1, 5.0);
    std::memcpy(&st, &gE->clGetParamDemande().stDivers, sizeof st);
    st.eType = 1;
    ASSERT_TRUE(piE->bSetDivers(&st));
    EXPECT_EQ(gE->clGetData().eGetTypeSerie(1), kHISTO);
    piEdition->LibereGraphe(piE);
    piEdition->dwReleaseGrf();
}

TEST_F(InterfaceGRF, ZonesAreHalfOpenAndEditTimeHasNone) {
    IGraphe* pi = Cree(L"Z");
    Graphe* g = pi->pclCastToGrapheImpl();
    g->SetRectZone(0, tagRECT{0, 0, 320, 240});
    g->SetRectZone(1, tagRECT{10, 200, 60, 230});
    g->SetRectZone(5, tagRECT{250, 20, 310, 80});
    struct Cas {
        int x, y, eZone;
        int eAttendu;
        tagRECT rc;
    } tab[] = {
        {0, 0, -1, 0, {0, 0, 320, 240}},         // left and top edges are in
        {320, 10, -1, 6, {0, 0, 0, 0}},          // the right edge is out
        {10, 240, -1, 6, {0, 0, 0, 0}},          // and so is the bottom one
        {319, 239, -1, 0, {0, 0, 320, 240}},
        {60, 210, 1, 1, {10, 200, 60, 230}},     // a zone asked by number
        {0, 0, 5, 5, {250, 20, 310, 80}},
        {0, 0, 7, 7, {0, 0, 0, 0}},              // a larger zone: its number
        {0, 0, -3, -3, {0, 0, 0, 0}},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " zone " << c.eZone);
        tagRECT rc{1, 1, 1, 1};
        EXPECT_EQ(pi->eGetZone(tagPOINT{c.x, c.y}, &rc, c.eZone), c.eAttendu);
        EXPECT_EQ(rc.left, c.rc.left);
        EXPECT_EQ(rc.top, c.rc.top);
        EXPECT_EQ(rc.right, c.rc.right);
        EXPECT_EQ(rc.bottom, c.rc.bottom);
    }
    // Zone 0 is tried first: a point of the legend is in the chart area.
    tagRECT rc{};
    EXPECT_EQ(pi->eGetZone(tagPOINT{260, 30}, &rc, -1), 0);
    g->SetRectZone(0, tagRECT{});
    EXPECT_EQ(pi->eGetZone(tagPOINT{260, 30}, &rc, -1), 5);
    EXPECT_EQ(pi->eGetZone(tagPOINT{260, 30}, nullptr, -1), 5);
    m_piGrf->LibereGraphe(pi);

    IGrf* piEdition = m_piGate->piGetGrfEdition(nullptr);
    IGraphe* piE = piEdition->piCreeGraphe(L"E", kHISTO);
    piE->pclCastToGrapheImpl()->SetRectZone(0, tagRECT{0, 0, 320, 240});
    EXPECT_EQ(piE->eGetZone(tagPOINT{5, 5}, &rc, -1), 6);
    piEdition->LibereGraphe(piE);
    piEdition->dwReleaseGrf();
}

TEST_F(InterfaceGRF, SeriesFromTheControlAndTheirInformationBlock) {
    IGraphe* pi = Cree(L"S");
    STInfo st{32, 0, {L"1;2;3", nullptr, nullptr}};
    ISerie* s0 = pi->piCreeSerie(0, &st);
    ASSERT_NE(s0, nullptr);
    EXPECT_EQ(pi->nGetNumSeries(), 1);
    // Below the number of series, or a block of another size: none.
    EXPECT_EQ(pi->piCreeSerie(0, &st), nullptr);
    STInfo stGrand{33, 0, {}};
    EXPECT_EQ(pi->piCreeSerie(1, &stGrand), nullptr);
    STInfo stCourt{4, 0, {}};
    EXPECT_EQ(pi->piCreeSerie(1, &stCourt), nullptr);
    EXPECT_EQ(pi->piCreeSerie(1, nullptr), nullptr);
    EXPECT_EQ(pi->piCreeSerie(-1, &st), nullptr);
    // The interface's series are the chart's own, counted for the caller.
    ISerie* s0b = pi->piGetSerie(0);
    EXPECT_EQ(s0b, s0);
    s0b->dwReleaseGrf();
    EXPECT_EQ(pi->piGetSerie(1), nullptr);
    EXPECT_EQ(pi->piGetSerie(-1), nullptr);
    // A series written and read back through the factory, then added.
    uint8_t* pby = nullptr;
    const int32_t n = s0->nSerialise(&pby);
    ASSERT_GT(n, 0);
    ISerie* s1 = m_piGrf->piCreeSerie(pby, static_cast<uint32_t>(n), nullptr, pi, 1252);
    s0->LibereBufferSerialise(pby);
    ASSERT_NE(s1, nullptr);
    EXPECT_TRUE(pi->bAjouteSerie(1, s1));
    EXPECT_EQ(pi->nGetNumSeries(), 2);
    EXPECT_FALSE(pi->bSupprimeSerie(2));
    EXPECT_TRUE(pi->bSupprimeSerie(s1));
    EXPECT_FALSE(pi->bSupprimeSerie(s1));
    EXPECT_EQ(pi->nGetNumSeries(), 1);
    EXPECT_TRUE(pi->bSupprimeToutesSeries());
    EXPECT_EQ(pi->nGetNumSeries(), 0);
    s1->dwReleaseGrf();
    s0->dwReleaseGrf();
    // Empty series of the factory.
    ISerie* v = m_piGrf->piCreeSerie();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->crGetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(v->nGetEpaisseur(), 2);
    EXPECT_EQ(v->eGetTypePoint(), -1);
    EXPECT_EQ(v->bGetAxeSecondaire(), 0);
    v->dwReleaseGrf();
    ISerie* e = m_piGrf->piCreeSerieEtiquettesCategories();
    ASSERT_NE(e, nullptr);
    pi->SetSerieEtiquettesCategories(e);
    ISerie* e2 = pi->piGetSerieEtiquettesCategories();
    EXPECT_EQ(e2, e);
    e2->dwReleaseGrf();
    e->dwReleaseGrf();
    EXPECT_EQ(m_piGrf->piCreeSerie(nullptr, 10, nullptr, pi, 1252), nullptr);
    m_piGrf->LibereGraphe(pi);
}

TEST_F(InterfaceGRF, OriginsAndFlagsForwardToTheChart) {
    IGraphe* pi = Cree(L"O");
    Graphe* g = pi->pclCastToGrapheImpl();
    pi->SetOrigine(5, 1, 0);  // max below min: ignored
    EXPECT_FALSE(g->bOrigineUtilisateur());
    pi->SetOrigine(1, 5, 0);
    EXPECT_TRUE(g->bOrigineUtilisateur());
    pi->SetModifieUser(true);
    EXPECT_TRUE(pi->bGetModifieUser());
    pi->SetDroiteAGauche(1);
    EXPECT_EQ(pi->bDroiteAGauche(), 1);
    EXPECT_EQ(pi->eGetMode2DFrom3DS(29), 23);
    EXPECT_TRUE(pi->bTypeZoomable(2));
    EXPECT_FALSE(pi->bTypeZoomable(0));
    EXPECT_FALSE(pi->vbPossedeFils());
    g->SetFils(L"Enfant");
    EXPECT_TRUE(pi->vbPossedeFils());
    EXPECT_EQ(pi->piGetFils(), nullptr);
    EXPECT_EQ(pi->piGetCouleurAltitude(), &g->clGetParamDemande().clCouleursAltitude);
    // The secondary-axis block: handed out, true only when a series uses it.
    STGrapheInfoAxes stAxes;
    stAxes.nTaille = 176;
    void* p = &stAxes;
    EXPECT_FALSE(pi->bGetAxeSecondaire(&p));
    EXPECT_EQ(p, &g->clGetParamDemande().stAxesSecondaire);
    grf()._grAjouteDonnee(*g, 1, 2.0);
    grf()._grSerieAxeSecondaire(*g, 1, 1);
    p = &stAxes;
    EXPECT_TRUE(pi->bGetAxeSecondaire(&p));
    EXPECT_EQ(pi->MAJValeurs(), 1);
    // The chart's down-sampler and the chart as its source.
    EXPECT_EQ(pi->vpiGetEchantilloneur(), g->vpiGetEchantilloneur());
    EXPECT_EQ(pi->vpiAsSourceEchantillon(), static_cast<ISourceEchantillon*>(g));
    m_piGrf->LibereGraphe(pi);
}

TEST_F(InterfaceGRF, CloneLivesOnItsOwnBehindAWeakInterface) {
    IGraphe* pi = Cree(L"Orig");
    Graphe* g = pi->pclCastToGrapheImpl();
    grf()._grAjouteDonnee(*g, 1, 7.0);
    pi->bSetTexte(0, L"Titre");
    IGraphe* piClone = pi->pclClone();
    ASSERT_NE(piClone, nullptr);
    EXPECT_FALSE(piClone->bLienFort());
    Graphe* gClone = piClone->pclCastToGrapheImpl();
    ASSERT_NE(gClone, g);
    EXPECT_TRUE(gClone->bDureeViePropre());
    EXPECT_STREQ(piClone->pcszGetTexte(0), L"Titre");
    EXPECT_EQ(piClone->nGetNumSeries(), 1);
    EXPECT_EQ(grf().nGetNbGraphe(), 1);  // not registered
    // The clone goes with its interface; the original stays registered.
    m_piGrf->LibereGraphe(piClone);
    EXPECT_EQ(grf().pclGetGraphe(L"Orig"), g);
    // A clone released by its count alone does not leak either.
    pi->pclClone()->dwReleaseGrf();
    m_piGrf->LibereGraphe(pi);
}

TEST_F(InterfaceGRF, EditTimeChartsAreUnregisteredRenamableAndGoWithTheirInterface) {
    IGrf* piEdition = m_piGate->piGetGrfEdition(nullptr);
    IGraphe* pi = piEdition->piCreeGraphe(L"Apercu", kHISTO);
    ASSERT_NE(pi, nullptr);
    EXPECT_TRUE(pi->bLienFort());
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
    EXPECT_TRUE(pi->pclCastToGrapheImpl()->bModeEdition());
    pi->SetNomKL(L"Nouveau");
    EXPECT_STREQ(pi->pcszGetNomKL(), L"Nouveau");
    pi->SetNomKL(nullptr);
    EXPECT_STREQ(pi->pcszGetNomKL(), L"Nouveau");
    piEdition->LibereGraphe(pi);  // the chart goes (ASan sees a leak otherwise)
    piEdition->dwReleaseGrf();

    // The factory released first: its module data lives while a chart
    // points at it, and the chart goes with its last interface reference.
    IGrf* piE2 = m_piGate->piGetGrfEdition(nullptr);
    IGraphe* pi2 = piE2->piCreeGraphe(L"Seul", 26);
    EXPECT_EQ(piE2->dwReleaseGrf(), 1u);
    Graphe* g2 = pi2->pclCastToGrapheImpl();
    g2->clGetParamDemande().stDivers.n208 = 1;
    pi2->Dessine(nullptr, nullptr);  // replaced on the way: the data is read
    EXPECT_NE(pi2->pclCastToGrapheImpl(), nullptr);
    EXPECT_EQ(pi2->dwReleaseGrf(), 0u);
}

TEST_F(InterfaceGRF, ForeignInterfacesAndNullsAreIgnored) {
    CGrapheInterfaceEssai etranger;
    m_piGrf->LibereGraphe(&etranger);
    m_piGrf->LibereGraphe(nullptr);
    EXPECT_EQ(m_piGrf->piGetGraphe_OBSOLETE(nullptr), nullptr);
    CTString s(L"X");
    EXPECT_EQ(m_piGrf->piGetGraphe_OBSOLETE(&s), nullptr);
    IGraphe* pi = Cree(L"N");
    EXPECT_FALSE(pi->bAjouteSerie(0, nullptr));
    EXPECT_FALSE(pi->bSetAxes(nullptr));
    EXPECT_FALSE(pi->bGetAxes(nullptr));
    void* pNul = nullptr;
    EXPECT_FALSE(pi->bGet3D(&pNul));
    pi->GetRectTitre(nullptr);
    pi->GetOrigineX(nullptr, nullptr);
    m_piGrf->LibereGraphe(pi);
}

// The factory made by a module object outlives it: it then makes nothing.
TEST_F(InterfaceGRF, FactoryOutlivingItsModuleObjectMakesNothing) {
    m_pGRF.reset();
    EXPECT_FALSE(m_piGrf->bValide());
    EXPECT_EQ(m_piGrf->piCreeGraphe(L"A", kHISTO), nullptr);
    EXPECT_EQ(m_piGrf->vpiGetGraphe(L"A"), nullptr);
    EXPECT_EQ(m_piGrf->dwReleaseGrf(), 0u);
    m_piGrf = nullptr;
    m_pGRF = std::make_unique<CGRF>();
}

// A pie whose 3D switch is on is drawn as another kind, by another class:
// the interface and the registry entry move to the new object.
TEST_F(InterfaceGRF, KindSwitchOnDrawingMovesTheInterfaceToTheNewObject) {
    IGraphe* pi = Cree(L"Camembert", 26);
    Graphe* gAvant = pi->pclCastToGrapheImpl();
    ASSERT_NE(gAvant, nullptr);
    gAvant->clGetParamDemande().stDivers.n208 = 1;
    pi->Dessine(nullptr, nullptr);
    Graphe* g = pi->pclCastToGrapheImpl();
    ASSERT_NE(g, nullptr);
    EXPECT_NE(g, gAvant);
    EXPECT_EQ(g->eGetTypeObjet(), 30);
    EXPECT_EQ(grf().pclGetGraphe(L"Camembert"), g);
    EXPECT_EQ(g->piGetInterface(), pi);
    EXPECT_STREQ(pi->pcszGetNomKL(), L"Camembert");
    EXPECT_TRUE(pi->bSetTexte(0, L"Parts"));
    EXPECT_STREQ(g->clGetParamDemande().pszGetTexte(0), L"Parts");
    m_piGrf->LibereGraphe(pi);
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
}

// Two module objects: a chart replaced on drawing is replaced in the
// registry of its own module object, and its copy keeps the module data.
TEST_F(InterfaceGRF, KindSwitchReplacesInTheChartsOwnRegistry) {
    CGRF autre;
    IGrf* piAutre = m_piGate->piGetGrfLibrary(&autre);
    ASSERT_NE(piAutre, nullptr);
    IGraphe* pi = piAutre->piCreeGraphe(L"P", 26);
    IGraphe* piIci = Cree(L"P", 26);
    for (IGraphe* p : {pi, piIci}) {
        p->pclCastToGrapheImpl()->clGetParamDemande().stDivers.n208 = 1;
        p->Dessine(nullptr, nullptr);
    }
    EXPECT_EQ(autre.pclGetGraphe(L"P"), pi->pclCastToGrapheImpl());
    EXPECT_EQ(grf().pclGetGraphe(L"P"), piIci->pclCastToGrapheImpl());
    EXPECT_EQ(pi->pclCastToGrapheImpl()->pclGetGrfData(), &autre.clGetGrfData());
    piAutre->LibereGraphe(pi);
    EXPECT_EQ(autre.nGetNbGraphe(), 0);
    piAutre->dwReleaseGrf();
    m_piGrf->LibereGraphe(piIci);
}

// A chart of the registry deleted while the control draws it (a redraw
// callback of the application): the interface only loses its chart.
TEST_F(InterfaceGRF, ChartDeletedUnderItsInterfaceLeavesItEmpty) {
    IGraphe* pi = Cree(L"D");
    grf().bDeleteGraphe(L"D");
    EXPECT_FALSE(pi->bValide());
    EXPECT_EQ(pi->vpiGetEchantilloneur(), nullptr);
    EXPECT_EQ(pi->vpiAsSourceEchantillon(), nullptr);
    pi->Dessine(nullptr, nullptr);
    pi->OnDestroy();
    pi->SetDestinationNULL(true);
    EXPECT_EQ(pi->pclClone(), nullptr);
    EXPECT_EQ(pi->eGetZone(tagPOINT{1, 1}, nullptr, -1), 6);
    m_piGrf->LibereGraphe(pi);  // no chart name: only the reference goes
}

// The chart datum of a path: a DonneeGraphe bound to the interface (one
// reference) and to the category of that label.
TEST_F(InterfaceGRF, ChartDatumOfAPathIsBoundToTheInterface) {
    IGraphe* pi = Cree(L"Donnee");
    auto* d = static_cast<CDonneeGraphe*>(pi->vpiDonneeGraphePourChemin(L"Janvier"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->piGetGraphe(), pi);
    EXPECT_STREQ(d->pszGetLabel(), L"Janvier");
    EXPECT_EQ(d->nGetSerie(), 1);
    EXPECT_EQ(pi->dwGetRefGrf(), 2u);
    d->SetValeur(nullptr, nullptr, 6.5);
    EXPECT_DOUBLE_EQ(d->GetValeur(nullptr, nullptr), 6.5);
    EXPECT_EQ(pi->nGetNumSeries(), 1);
    d->vRelease();
    EXPECT_EQ(pi->dwGetRefGrf(), 1u);
    m_piGrf->LibereGraphe(pi);
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
}

// The language properties of a series and of a datum, as the chart
// control's language objects reach them through the interface: by their
// language numbers, each series property to the series' own answer; the
// read-only ones, numbers outside the table, a series the chart lacks and
// a datum property the type lacks are refused with 60024.
TEST_F(InterfaceGRF, SeriesAndDatumLanguagePropertiesByNumber) {
    IGraphe* pi = Cree(L"Proprietes");
    STInfo st{32, 0, {nullptr, nullptr, nullptr}};
    ISerie* s0 = pi->piCreeSerie(0, &st);
    ASSERT_NE(s0, nullptr);
    auto Entier = [](int32_t n) {
        CAny a;
        a.__SetType(ANYTYPE_KLI4);
        a.SetValue(&n);
        return a;
    };
    auto Lit = [&](int nPropriete) {
        CAny a;
        CXError e(&gstMyModuleInfo6);
        EXPECT_TRUE(pi->bGetProprieteSerie(0, nPropriete, &a, &e)) << nPropriete;
        return a;
    };
    CAny t;
    t.SetPSTRX(L"Ventes");
    EXPECT_TRUE(pi->bSetProprieteSerie(0, 306, t, nullptr));
    EXPECT_STREQ(s0->pcszGetSerieLabel(), L"Ventes");
    CXYString<wchar_t> w;
    Lit(306).__nFillString(w, nullptr);
    EXPECT_STREQ(w.pszGet(), L"Ventes");
    EXPECT_TRUE(pi->bSetProprieteSerie(0, 307, Entier(4), nullptr));
    EXPECT_EQ(s0->nGetEpaisseur(), 4);
    EXPECT_TRUE(pi->bSetProprieteSerie(0, 305, Entier(0xFF), nullptr));
    EXPECT_EQ(s0->crGetColor(), 0xFFu);
    EXPECT_TRUE(pi->bSetProprieteSerie(0, 313, Entier(1), nullptr));
    EXPECT_EQ(s0->bGetAxeSecondaire(), 1);
    int64_t n = 0;
    EXPECT_LT(Lit(307).nGetINT_64(&n), 100);
    EXPECT_EQ(n, 4);
    // Source kind (311) is the series' 7: the table's gap at 6 is kept.
    EXPECT_LT(Lit(311).nGetINT_64(&n), 100);
    EXPECT_EQ(n, 0);
    struct STRefus {
        int nSerie, nPropriete;
        bool bEcriture;
    };
    for (const STRefus& r : {STRefus{0, 309, true}, STRefus{0, 312, true}, STRefus{0, 304, false},
                             STRefus{0, 314, false}, STRefus{1, 306, false}, STRefus{-1, 306, true}}) {
        CXError e(&gstMyModuleInfo6);
        CAny a;
        EXPECT_FALSE(r.bEcriture ? pi->bSetProprieteSerie(r.nSerie, r.nPropriete, Entier(1), &e)
                                 : pi->bGetProprieteSerie(r.nSerie, r.nPropriete, &a, &e))
            << r.nSerie << " " << r.nPropriete;
        EXPECT_EQ(e.nGetUserErrorCode(), 60024u) << r.nPropriete;
    }
    // A datum by its path: Valeur written and read back, Couleur read, any
    // other number refused; its release gives the interface's reference back.
    void* d = pi->vpiDonneeGraphePourChemin(L"Janvier");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(pi->dwGetRefGrf(), 2u);
    CAny r;
    const double dValeur = 6.5;
    r.__SetType(ANYTYPE_KLR8);
    r.SetValue(&dValeur);
    EXPECT_TRUE(pi->bSetProprieteDonnee(d, 315, r, nullptr));
    CAny a;
    double dLu = 0;
    ASSERT_TRUE(pi->bGetProprieteDonnee(d, 315, &a, nullptr));
    EXPECT_LT(a.nGetREAL(&dLu), 100);
    EXPECT_DOUBLE_EQ(dLu, 6.5);
    EXPECT_TRUE(pi->bGetProprieteDonnee(d, 316, &a, nullptr));
    CXError e(&gstMyModuleInfo6);
    EXPECT_FALSE(pi->bGetProprieteDonnee(d, 305, &a, &e));
    EXPECT_EQ(e.nGetUserErrorCode(), 60024u);
    pi->LibereDonnee(d);
    EXPECT_EQ(pi->dwGetRefGrf(), 1u);
    s0->dwReleaseGrf();
    m_piGrf->LibereGraphe(pi);
}

// The drawing support: attached with the chart's interface, counted by the
// requested parameters, detached when the destination goes or the control
// is destroyed.
TEST_F(InterfaceGRF, DrawingSupportIsAttachedAndDetached) {
    kvgrfessai::CSupportDessinEssai support;
    IGraphe* pi = Cree(L"Support");
    pi->SetSupportDessin(&support);
    EXPECT_EQ(support.piGraphe, pi);
    EXPECT_EQ(support.nRef.load(), 2);
    ISupportDessinGraphe* piVu = pi->piGetSupportDessin();
    EXPECT_EQ(piVu, &support);
    EXPECT_EQ(support.nRef.load(), 3);
    piVu->dwReleaseSupport();
    // No destination: the requested support goes, and with it its reference.
    pi->SetDestinationNULL(false);
    EXPECT_EQ(pi->piGetSupportDessin(), nullptr);
    EXPECT_EQ(support.nRef.load(), 1);
    EXPECT_EQ(pi->pclCastToGrapheImpl()->clGetParamDemande().eDestination, 3);
    // The control destroyed: the support is told and the chart forgets it.
    pi->SetSupportDessin(&support);
    support.asJournal.clear();
    pi->OnDestroy();
    EXPECT_TRUE(support.bAppele("vSetInterfaceGraphe null"));
    EXPECT_TRUE(support.bAppele("vNotifieDetache"));
    EXPECT_EQ(support.piGraphe, nullptr);
    EXPECT_EQ(pi->pclCastToGrapheImpl()->clGetParamDessin().eDestination, 3);
    EXPECT_TRUE(pi->bValide());
    m_piGrf->LibereGraphe(pi);
    EXPECT_EQ(support.nRef.load(), 1);
}

// The counts of interfaces and factories change atomically: references
// taken and given back on several threads leave the count as it was.
TEST_F(InterfaceGRF, CountsSurviveSeveralThreads) {
    IGraphe* pi = Cree(L"Fils");
    std::vector<std::thread> vFils;
    for (int t = 0; t < 4; ++t)
        vFils.emplace_back([pi, this] {
            for (int i = 0; i < 20000; ++i) {
                pi->AddRefGrf();
                m_piGrf->AddRefGrf();
                m_piGrf->dwReleaseGrf();
                pi->dwReleaseGrf();
            }
        });
    for (std::thread& f : vFils) f.join();
    EXPECT_EQ(pi->dwGetRefGrf(), 1u);
    m_piGrf->LibereGraphe(pi);
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
}

// A caller compiled elsewhere calls the interfaces by slot: a few of each
// table, through the raw virtual table of the module's objects.
TEST_F(InterfaceGRF, ModuleObjectsAnswerAtTheirSlots) {
    using kvabitest::AppelSlot;
    IGraphe* pi = Cree(L"Slot");
    EXPECT_EQ(AppelSlot<int>(pi, 0), 11);                     // nGetVersion
    EXPECT_EQ(AppelSlot<uint32_t>(pi, 8), 1u);                // dwGetRefGrf
    EXPECT_TRUE(AppelSlot<bool>(pi, 9));                      // bValide
    EXPECT_TRUE(AppelSlot<bool>(pi, 10));                     // bLienFort
    EXPECT_STREQ(AppelSlot<const wchar_t*>(pi, 12), L"Slot");  // pcszGetNomKL
    EXPECT_EQ(AppelSlot<int>(pi, 31), 0);                     // nGetNumSeries
    EXPECT_EQ(AppelSlot<Graphe*>(pi, 81), pi->pclCastToGrapheImpl());
    EXPECT_EQ(AppelSlot<int>(pi, 112), 0);                    // vnGetNiveauMaxSunburst
    // The dynamic-object table: the same count.
    IInterfaceObjetBase* piObjet = pi;
    EXPECT_EQ(AppelSlot<int>(piObjet, 0), 2);  // vAddRef
    EXPECT_EQ(AppelSlot<int>(piObjet, 1), 1);  // vRelease
    EXPECT_EQ(AppelSlot<int>(m_piGrf, 0), 3);
    EXPECT_TRUE(AppelSlot<bool>(m_piGrf, 8));
    IGraphe* piVu = AppelSlot<IGraphe*>(m_piGrf, 17, L"Slot");  // vpiGetGraphe
    EXPECT_EQ(piVu, pi);
    piVu->dwReleaseGrf();
    EXPECT_EQ(AppelSlot<int>(m_piGate, 0), 1);
    IGrf* piE = AppelSlot<IGrf*>(m_piGate, 10, static_cast<ILibShop*>(nullptr));  // piGetGrfEdition
    ASSERT_NE(piE, nullptr);
    EXPECT_EQ(AppelSlot<uint32_t>(piE, 7), 0u);  // dwReleaseGrf frees it
    AppelSlot<void>(m_piGrf, 10, static_cast<IGraphe*>(pi));  // LibereGraphe
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
}

}  // namespace grfinterface_essai
