// The calling stubs of the chart functions, called as the virtual machine
// calls them (call record, module object, one address per declared
// parameter): the values they pass for the arguments a syntax leaves out,
// the chart interface of a chart-control argument, results handed back with
// their codes, a frame slot without an address, and the shared "not
// available" stub of the rows still waiting for their member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/dates/DureeBase.h"
#include "base/gdi/DescPolice.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/lang/AppelGRF.h"
#include "charts/lang/StubsGRF.h"
#include "charts/lang/TablesGRF.h"
#include "charts/model/Graphe.h"
#include "charts/module/InterfaceGRF.h"
#include "charts/module/tests/FixtureGRF.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostPersistance.h"

namespace {

// Keeps the results the stubs hand back.
class CVMResultats final : public IVM {
public:
    int nStockeResultat(uint32_t nSlot, const void* pValeur, int nCode) override {
        nDernierSlot = nSlot;
        nDernierCode = nCode;
        if (nCode == 1 || nCode == 8) nEntier = *static_cast<const int*>(pValeur);
        if (nCode == 12) dReel = *static_cast<const double*>(pValeur);
        ++nAppels;
        return 1;
    }
    // The key of the virtual machine's services, for the persistence service.
    intptr_t nGetInfo(int nInfo, int nItem, IVM*) override {
        return nInfo == IVM::INFO_SERVICES && nItem == 2 ? kvhost::CLE_SERVICES_VM : 0;
    }
    uint32_t nDernierSlot = 0;
    int nDernierCode = 0;
    int nEntier = -99;
    double dReel = 0;
    int nAppels = 0;
};

// A chart control as the GUI module hands it in a frame slot.
class CControleEssai final : public IControleGraphe {
public:
    explicit CControleEssai(IGraphe* pi) : m_pi(pi) {}
    IGraphe* piGetGrapheControle() override { return m_pi; }

private:
    IGraphe* m_pi;
};

// The stub of syntax k of function number n (from 1), from the table.
PFN_KLLStub pfnStub(int n, int k) {
    const STKLFonction& f = gstTablesGRF6.pstFonctions[n - 1];
    return k < f.nNbSyntaxe ? f.pstSyntaxes[k].pfnHandler : nullptr;
}

class StubsGRF : public CFixtureGRF {
protected:
    // Calls syntax k of function n with the given slots.
    int Appelle(int n, int k, std::vector<void*> slots) {
        PFN_KLLStub pfn = pfnStub(n, k);
        EXPECT_NE(pfn, nullptr) << n << "/" << k;
        if (!pfn) return -1;
        STKLAppel appel{};
        appel.piVM = &m_vm;
        appel.nSlotResultat = 7;
        return pfn(&appel, &grf(), slots.data());
    }
    CVMResultats m_vm;
};

constexpr int kGR_CREE = 1, kGR_CHARGE_PARAMETRE = 56, kGR_SUPPRIME_TOUT = 26, kGR_CREE_POLICE = 31, kGR_EXISTE = 37;

TEST_F(StubsGRF, grCreePassesPersistenceOneWhenOmitted) {
    // The persistence service answers, so that the flag the stub passes stays.
    grf().clGetGrfData().SetBoutique(kvhost::Boutique());
    grf().clGetGrfData().SetVM(&m_vm);
    struct Cas {
        int k;
        const wchar_t* pszNom;
        int nType;
        int nPersistance;   // given by syntax 1
        int nAttendue;
    } cas[] = {{0, L"Ventes", 2, 0, 1}, {1, L"Stock", 1, 0, 0}, {1, L"Autre", 5, 1, 1}};
    for (const Cas& c : cas) {
        const wchar_t* psz = c.pszNom;
        int nType = c.nType, nPers = c.nPersistance;
        EXPECT_EQ(Appelle(kGR_CREE, c.k, {&psz, &nType, &nPers}), 0);
        Graphe* g = grf().pclGetGraphe(c.pszNom);
        ASSERT_NE(g, nullptr) << c.k;
        EXPECT_EQ(g->clGetParamDemande().stDivers.bPersistance, c.nAttendue) << c.k;
        EXPECT_EQ(g->eGetTypeGraphe(), c.nType) << c.k;
        nErreur();
    }
}

TEST_F(StubsGRF, grCreePoliceSyntaxesReachTheMemberWithColourZeroWhenOmitted) {
    struct Cas {
        int k;
        int n, nTaille, nStyle;
        const wchar_t* pszNom;
        int nCouleur;       // given by syntaxes 1 and 2
        unsigned nAttendue;
    } cas[] = {{0, 1, 12, 0x100, L"Arial", 0x123456, 0},
               {1, 2, -14, 0x10, L"Verdana", 0xFF, 0xFF},
               {2, 3, 9, 0, L"Courier", 0x00FF00, 0x00FF00},
               {3, 4, 10, 4, L"Times", 0x123456, 0}};
    for (const Cas& c : cas) {
        int n = c.n, nTaille = c.nTaille, nStyle = c.nStyle, nCouleur = c.nCouleur;
        const wchar_t* psz = c.pszNom;
        EXPECT_EQ(Appelle(kGR_CREE_POLICE, c.k, {&n, &nTaille, &nStyle, &psz, &nCouleur}), 0);
        const CDescPolice* p = grf().pclGetPolice(c.n);
        ASSERT_NE(p, nullptr) << c.k;
        EXPECT_EQ(std::wstring(p->m_szNom), c.pszNom) << c.k;
        EXPECT_EQ(p->m_nTaille, c.nTaille < 0 ? -c.nTaille : c.nTaille) << c.k;
        EXPECT_EQ(p->m_dwStyle, static_cast<uint32_t>(c.nStyle)) << c.k;
        EXPECT_EQ(p->m_clCouleur.nGetValeur(), c.nAttendue) << c.k;
    }
    EXPECT_EQ(nErreur(), 0u);
}

TEST_F(StubsGRF, grExisteHandsBackABooleanInBothForms) {
    const wchar_t* psz = L"Ventes";
    int nType = 2;
    Appelle(kGR_CREE, 0, {&psz, &nType});
    nErreur();
    Graphe* g = grf().pclGetGraphe(L"Ventes");
    CGrapheInterfaceEssai interface(g);
    CControleEssai controle(&interface), sansGraphe(nullptr);
    IControleGraphe* piControle = &controle;
    IControleGraphe* piSansGraphe = &sansGraphe;
    IControleGraphe* piNul = nullptr;
    const wchar_t* pszAutre = L"ventes";   // names compare without case
    const wchar_t* pszInconnu = L"Inconnu";
    struct Cas {
        int k;
        void* pSlot;
        int nAttendu;
    } cas[] = {{0, &psz, 1}, {0, &pszAutre, 1}, {0, &pszInconnu, 0},
               {1, &piControle, 1}, {1, &piSansGraphe, 0}, {1, &piNul, 0}};
    for (const Cas& c : cas) {
        m_vm.nAppels = 0;
        EXPECT_EQ(Appelle(kGR_EXISTE, c.k, {c.pSlot}), 0);
        EXPECT_EQ(m_vm.nAppels, 1);
        EXPECT_EQ(m_vm.nDernierCode, 1);
        EXPECT_EQ(m_vm.nDernierSlot, 7u);
        EXPECT_EQ(m_vm.nEntier, c.nAttendu) << c.k;
        EXPECT_EQ(nErreur(), 0u) << "grExiste never raises";
    }
}

TEST_F(StubsGRF, aSlotWithoutAddressRaisesTheModuleErrorAndCallsNothing) {
    const wchar_t* psz = L"Ventes";
    int nType = 2;
    EXPECT_EQ(Appelle(kGR_CREE, 0, {&psz, nullptr}), 0);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_PARAMETRE));
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
    EXPECT_EQ(Appelle(kGR_CREE, 0, {nullptr, &nType}), 0);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_PARAMETRE));
    EXPECT_EQ(grf().nGetNbGraphe(), 0);
    // A result stub hands nothing back then.
    m_vm.nAppels = 0;
    EXPECT_EQ(Appelle(kGR_EXISTE, 0, {nullptr}), 0);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_PARAMETRE));
    EXPECT_EQ(m_vm.nAppels, 0);
}

TEST_F(StubsGRF, aNullNameReachesTheMemberAsTheEmptyName) {
    const wchar_t* pszNul = nullptr;
    int nType = 1;
    EXPECT_EQ(Appelle(kGR_CREE, 0, {&pszNul, &nType}), 0);
    nErreur();
    EXPECT_NE(grf().pclGetGraphe(L""), nullptr);
    EXPECT_EQ(Appelle(kGR_SUPPRIME_TOUT, 0, {&pszNul}), 0);
    EXPECT_EQ(nErreur(), 0u);
    EXPECT_EQ(grf().pclGetGraphe(L""), nullptr);
}

// Every function row has its stub now: the shared "not available" stub is
// what a row still waiting for its member would reach; it raises 60999,
// hands nothing back and touches no chart.
TEST_F(StubsGRF, theSharedNotAvailableStubRaisesAndHandsNothingBack) {
    const wchar_t* psz = L"Ventes";
    int nType = 2;
    Appelle(kGR_CREE, 0, {&psz, &nType});
    nErreur();
    STKLAppel appel{};
    appel.piVM = &m_vm;
    m_vm.nAppels = 0;
    std::vector<void*> slots{&psz};
    EXPECT_EQ(KLL_GRF_NonDisponible(&appel, &grf(), slots.data()), 0);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_NON_DISPONIBLE));
    EXPECT_EQ(m_vm.nAppels, 0) << "no result handed back";
    EXPECT_EQ(grf().pclGetGraphe(L"Ventes")->eGetTypeGraphe(), 2);
}

// The parameter text of grChargeParametre is an 8-bit text: its slot holds
// the text's address, a null one reads empty; a slot without an address
// raises 60003 and calls nothing. (Without the XML manager the member fails
// with the module error and answers 0.)
TEST_F(StubsGRF, grChargeParametreReadsAnEightBitText) {
    const wchar_t* psz = L"Ventes";
    int nType = 2;
    Appelle(kGR_CREE, 0, {&psz, &nType});
    nErreur();
    const char* pszTexte = "<Korvan_Graphe/>";
    for (const char** pp : {&pszTexte, static_cast<const char**>(nullptr)}) {
        const char* pszNul = nullptr;
        void* pSlot = pp ? static_cast<void*>(pp) : static_cast<void*>(&pszNul);
        m_vm.nAppels = 0;
        EXPECT_EQ(Appelle(kGR_CHARGE_PARAMETRE, 0, {&psz, pSlot}), 0);
        EXPECT_EQ(m_vm.nAppels, 1);
        EXPECT_EQ(m_vm.nDernierCode, 1);
        EXPECT_EQ(m_vm.nEntier, 0);
        EXPECT_TRUE(grf().pclGetError()->bEstErreur());
        grf().RAZError();
    }
    m_vm.nAppels = 0;
    EXPECT_EQ(Appelle(kGR_CHARGE_PARAMETRE, 0, {&psz, nullptr}), 0);
    EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_PARAMETRE));
    EXPECT_EQ(m_vm.nAppels, 0);
}

// The readers of the shared wide string and of the value of any type: a
// string slot holds the string object, an empty one gives the empty text
// (never null); a value slot is the value, null for a left-out argument.
TEST_F(StubsGRF, sharedStringAndAnyValueSlots) {
    CXYString<wchar_t> sVide, sTexte(L"Maillage");
    CAny clValeur;
    void* slots[] = {&sVide, &sTexte, &clValeur, nullptr};
    const wchar_t* psz = L"avant";
    ASSERT_TRUE(GRF_bLitChaine(slots, 0, psz));
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(std::wstring(psz), L"");
    ASSERT_TRUE(GRF_bLitChaine(slots, 1, psz));
    EXPECT_EQ(std::wstring(psz), L"Maillage");
    EXPECT_FALSE(GRF_bLitChaine(slots, 3, psz));
    CAny* pcl = nullptr;
    ASSERT_TRUE(GRF_bLitAny(slots, 2, pcl));
    EXPECT_EQ(pcl, &clValeur);
    ASSERT_TRUE(GRF_bLitAny(slots, 3, pcl));
    EXPECT_EQ(pcl, nullptr);
    EXPECT_FALSE(GRF_bLitAny(nullptr, 0, pcl));
}

TEST(StubsGRFClasse, theTypeStubKeepsTheDescriptionAndThereIsNoGlobalObject) {
    auto* piType = reinterpret_cast<ITypeDescription*>(uintptr_t{0x1000});
    ITypeDescription** pp = KLL_CDonneeGraphe_T(piType);
    ASSERT_NE(pp, nullptr);
    EXPECT_EQ(*pp, piType);
    EXPECT_EQ(GRF_piTypeDonneeGraphe(), piType);
    EXPECT_EQ(KLL_CDonneeGraphe_T(nullptr), pp) << "the same static every time";
    EXPECT_EQ(KLL_CDonneeGraphe_GOG(nullptr, nullptr), nullptr);
}

}  // namespace

namespace {

constexpr int kGR_POLICE_TITRE = 32, kGR_COULEUR = 64, kGR_ROTATION = 70, kGR_TEMPS_REEL_INTERVALLE = 119;

// A font description or a duration slot is the value itself; a slot
// without an address calls nothing.
TEST_F(StubsGRF, fontDescriptionAndDurationSlots) {
    grf().grCree(L"g", 2);
    nErreur();
    Graphe& g = *grf().pclGetGraphe(L"g");
    const wchar_t* psz = L"g";
    CDescPolice clPolice;
    clPolice.SetNom(L"Garamond");
    clPolice.m_clCouleur = CCouleur(0x0000FFu);
    EXPECT_EQ(Appelle(kGR_POLICE_TITRE, 1, {&psz, &clPolice}), 0);
    EXPECT_EQ(std::wstring(g.clGetParamDemande().astPolices[0].stLogFont.lfFaceName), L"Garamond");
    EXPECT_EQ(g.clGetParamDemande().astPolices[0].clCouleur.nGetValeur(), 0x0000FFu);
    EXPECT_EQ(nErreur(), 0u);
    CDureeBase clDuree{2500};
    EXPECT_EQ(Appelle(kGR_TEMPS_REEL_INTERVALLE, 0, {&psz, &clDuree}), 0);
    EXPECT_EQ(g.clGetParamDemande().stDivers.nDureeTempsReel, 2500);
    EXPECT_EQ(nErreur(), 0u);
    for (int n : {kGR_POLICE_TITRE, kGR_TEMPS_REEL_INTERVALLE}) {
        EXPECT_EQ(Appelle(n, n == kGR_POLICE_TITRE ? 1 : 0, {&psz, nullptr}), 0);
        EXPECT_EQ(nErreur(), static_cast<unsigned>(GRFERR_PARAMETRE)) << n;
    }
    EXPECT_EQ(g.clGetParamDemande().stDivers.nDureeTempsReel, 2500);
}

// grCouleur's read form passes the no-colour value and hands the colour
// back as an integer; grRotation's read form hands back a real.
TEST_F(StubsGRF, colourAndRotationResults) {
    grf().grCree(L"g", 2);
    nErreur();
    Graphe& g = *grf().pclGetGraphe(L"g");
    const wchar_t* psz = L"g";
    int eElement = 1, nCouleur = 0x123456;
    const unsigned nAvant = g.clGetParamDemande().stDivers.aclCouleurs[1].nGetValeur();
    EXPECT_EQ(Appelle(kGR_COULEUR, 0, {&psz, &eElement}), 0);
    EXPECT_EQ(m_vm.nDernierCode, 8);
    EXPECT_EQ(g.clGetParamDemande().stDivers.aclCouleurs[1].nGetValeur(), nAvant) << "a read changes nothing";
    EXPECT_EQ(Appelle(kGR_COULEUR, 1, {&psz, &eElement, &nCouleur}), 0);
    EXPECT_EQ(g.clGetParamDemande().stDivers.aclCouleurs[1].nGetValeur(), 0x123456u);
    int eAngle = -10001;
    double dAngle = 25.0;
    EXPECT_EQ(Appelle(kGR_ROTATION, 0, {&psz, &eAngle, &dAngle}), 0);
    g.CopieParamPourDessin();
    m_vm.nAppels = 0;
    EXPECT_EQ(Appelle(kGR_ROTATION, 3, {&psz, &eAngle}), 0);
    EXPECT_EQ(m_vm.nAppels, 1);
    EXPECT_EQ(m_vm.nDernierCode, 12);
    EXPECT_EQ(m_vm.dReel, 25.0);
    EXPECT_EQ(nErreur(), 0u);
}

// The chart interface reaches a series' language properties by their
// numbers: each maps to the index the property table gives it.
TEST(TablesGRFProprietes, theInterfaceMapsEachSeriesPropertyToItsTableIndex) {
    ASSERT_EQ(gstTablesGRF6.nNbPropriete, 9);
    for (int i = 0; i < gstTablesGRF6.nNbPropriete; ++i) {
        const STKLPropriete& st = gstTablesGRF6.pstProprietes[i];
        EXPECT_EQ(CGrapheInterface::s_nIndexProprieteSerie(static_cast<int>(st.nElement)), st.nIndiceAccesseur)
            << st.nElement;
    }
    EXPECT_EQ(CGrapheInterface::s_nIndexProprieteSerie(304), -1);
    EXPECT_EQ(CGrapheInterface::s_nIndexProprieteSerie(314), -1);
}

}  // namespace
