// Series read from the items of a data file of the engine stand-in, loaded
// from the fixture charts/tests/fixtures/mesures (schema text and CSV): the
// initialisations, the parallel walk (one pass per file, in the default key
// order, files and series paired ignoring case), a series with a browse key
// refreshed alone, and a date item's value as a category.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "base/abi/INQContext.h"
#include "base/testing/AnyVMTestOutils.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"
#include "charts/series/SerieNQRubrique.h"
#include "charts/testing/MesuresEssai.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostVM.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace {


// The engine's context as the chart sees it, handing each call to the
// stand-in and counting the walks begun per file.
class CContexteCompte final : public INQContextExtended {
public:
    explicit CContexteCompte(kvdb::CContexteDB* p) : m_p(p) {}
    std::map<std::wstring, int> mapPassages;
    uint32_t vdwRelease() override { return 1; }
    uint32_t vdwAddRef() override { return 1; }
    void vLibereTexte(wchar_t* psz) override { m_p->vLibereTexte(psz); }
    int vnGetLastErrorCode() override { return m_p->vnGetLastErrorCode(); }
    CXError* vpclGetLastError() override { return m_p->vpclGetLastError(); }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return false; }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return false; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                          const wchar_t*, int, const wchar_t*, uint32_t, uint32_t) override {
        return false;
    }
    int vnHTypeFichier(const wchar_t* f) override { return m_p->vnHTypeFichier(f); }
    bool vbHDebutParcoursVM(IVM* pi, void* pf) override { return m_p->vbHDebutParcoursVM(pi, pf); }
    bool vbHFinParcoursVM(IVM* pi, void* pf) override { return m_p->vbHFinParcoursVM(pi, pf); }
    INQDataSourceDescription* vpiGetDescriptionFichier(const wchar_t* f) override {
        return m_p->vpiGetDescriptionFichier(f);
    }
    bool vbHGetPropriete(CAny* pv, const wchar_t* f, int i, int n) override { return m_p->vbHGetPropriete(pv, f, i, n); }
    bool vbHSauvePosition(int64_t* pn, const wchar_t* f) override { return m_p->vbHSauvePosition(pn, f); }
    bool vbHRetourPosition(const wchar_t* f, int64_t n, int o) override { return m_p->vbHRetourPosition(f, n, o); }
    bool vbHLitPremier(const wchar_t* f, const wchar_t* r, uint64_t o) override {
        ++mapPassages[std::wstring(f) + L"/" + (r ? r : L"")];
        return m_p->vbHLitPremier(f, r, o);
    }
    bool vbHLitSuivant(const wchar_t* f, const wchar_t* r, uint64_t o) override { return m_p->vbHLitSuivant(f, r, o); }
    bool vbHEnDehors(int* pb, const wchar_t* f) override { return m_p->vbHEnDehors(pb, f); }
    INQValeurRubrique* vpiGetValeurRubrique(const wchar_t* f, const wchar_t* r) override {
        return m_p->vpiGetValeurRubrique(f, r);
    }
    bool vbHRubriqueNull(int* pb, INQValeurRubrique* pi, int n) override { return m_p->vbHRubriqueNull(pb, pi, n); }

private:
    kvdb::CContexteDB* m_p;
};

// The fixture loaded into a fresh directory, declared as "RELEVE", and a
// chart reading it through the counting context; the value conversions of
// the virtual machine bound as the module binds them (the engine gives item
// values as texts).
class SerieNQRubrique : public AnyVMTest {
protected:
    void SetUp() override {
        AnyVMTest::SetUp();
        m_pMesures = std::make_unique<kvgrftest::CMesuresEssai>();
        std::string sErreur;
        ASSERT_TRUE(m_pMesures->bCharge(&sErreur)) << sErreur;
        m_pMoteur = std::make_unique<kvdb::CContexteDB>(m_pMesures->pBase());
        ASSERT_TRUE(m_pMesures->bDeclare(*m_pMoteur));
        m_pContexte = std::make_unique<CContexteCompte>(m_pMoteur.get());
        g.reset(Graphe::s_pclNewGraphe(2));
        g->SetContexteNQ(m_pContexte.get());
    }
    void TearDown() override {
        g.reset();
        m_pContexte.reset();
        m_pMoteur.reset();
        m_pMesures.reset();
        AnyVMTest::TearDown();
    }
    CData& d() { return g->clGetData(); }
    CSerie* pSerie(int n) {
        if (!d().__pclGetSerie(n)) d().bSetValeur(g->piGetPaletteCouleur(PROVENANCE_SERIE), n, 1, 0, -1);
        return d().__pclGetSerie(n);
    }
    bool bSource(CSerie* p, const wchar_t* f, const wchar_t* r, const wchar_t* k, int bConfiance, int* pn) {
        stSERIESOURCEINFO st{};
        st.eSource = 2;
        st.pclGraphe = g.get();
        st.pszParam1 = f;
        st.pszParam2 = r;
        st.pszParam3 = k;
        st.bModeEdition = bConfiance;
        return p->bChangeType(&st, pn);
    }
    // The series' values by category, NaN for no value.
    std::vector<double> Valeurs(int n) {
        std::vector<double> v;
        CSerieValeurs* p = d().__pclGetSerie(n);
        for (int c = 1; p && c <= p->nGetMaxCategorieSerie(); ++c) {
            double x = 0;
            int bVide = 0;
            v.push_back(p->bGetValeur(c, &x, &bVide) && !bVide ? x : NAN);
        }
        return v;
    }
    int nPassages(const wchar_t* psz) { return m_pContexte->mapPassages[psz]; }

    std::unique_ptr<kvgrftest::CMesuresEssai> m_pMesures;
    std::unique_ptr<kvdb::CContexteDB> m_pMoteur;
    std::unique_ptr<CContexteCompte> m_pContexte;
    std::unique_ptr<Graphe> g;
};

void AttendValeurs(const std::vector<double>& v, const std::vector<double>& attendu) {
    ASSERT_EQ(v.size(), attendu.size());
    for (size_t i = 0; i < v.size(); ++i) {
        SCOPED_TRACE(i);
        if (std::isnan(attendu[i])) EXPECT_TRUE(std::isnan(v[i]));
        else EXPECT_DOUBLE_EQ(v[i], attendu[i]);
    }
}

}  // namespace

TEST_F(SerieNQRubrique, Initialisations) {
    struct SCas {
        const char* pszCas;
        const wchar_t *f, *r, *k;
        int bConfiance;
        bool bAttendu;
        int nResultat;
        const wchar_t* pszCleGardee;
    };
    const SCas cas[] = {
        {"trusted, stored unchecked", L"AILLEURS", L"X", L"Y", 1, true, 60000, L"Y"},
        {"trusted without a file", L"", L"Temp", nullptr, 1, false, 60000, nullptr},
        {"empty file", L"", L"Temp", nullptr, 0, false, 60017, nullptr},
        {"unknown file", L"AILLEURS", L"Temp", nullptr, 0, false, 60017, nullptr},
        {"empty item", L"RELEVE", L"", nullptr, 0, false, 60018, nullptr},
        {"unknown item", L"RELEVE", L"Vent", nullptr, 0, false, 60018, nullptr},
        {"browse key kept", L"RELEVE", L"Pluie", L"Temp", 0, true, 60000, L"Temp"},
        {"browse key not an item, dropped", L"RELEVE", L"Pluie", L"Vent", 0, true, 60000, L""},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszCas);
        int n = 60000;
        CSerie* p = pSerie(1);
        EXPECT_EQ(bSource(p, c.f, c.r, c.k, c.bConfiance, &n), c.bAttendu);
        EXPECT_EQ(n, c.nResultat);
        if (c.bAttendu) {
            EXPECT_EQ(p->pclGetParcours()->eGetSource(), 2);
            EXPECT_STREQ(p->pclGetParcours()->vpcszGetParam3(), c.pszCleGardee);
        }
    }
    // Without a database context the checks cannot run: refused, texts kept.
    g->SetContexteNQ(nullptr);
    int n = 60000;
    EXPECT_FALSE(bSource(pSerie(1), L"RELEVE", L"Temp", nullptr, 0, &n));
    EXPECT_EQ(n, 60015);
    EXPECT_STREQ(pSerie(1)->pclGetParcours()->vpcszGetParam1(), L"RELEVE");
}

TEST_F(SerieNQRubrique, TwoSeriesOnOneFileFilledInOnePassInDefaultKeyOrder) {
    int n = 60000;
    ASSERT_TRUE(bSource(pSerie(1), L"RELEVE", L"Temp", nullptr, 0, &n));
    ASSERT_TRUE(bSource(pSerie(2), L"RELEVE", L"Pluie", nullptr, 0, &n));
    // The application's position on the file is the same after the walk.
    ASSERT_TRUE(m_pMoteur->vbHLit(L"RELEVE", 2, 0));
    int64_t nAvant = 0, nApres = 0;
    ASSERT_TRUE(m_pMoteur->vbHNumEnr(&nAvant, L"RELEVE"));
    // Automatic refresh off: the parallel walk fills them anyway.
    pSerie(1)->SetMajAuto(false);
    EXPECT_TRUE(d().bMAJDessin(g.get()));
    EXPECT_EQ(nPassages(L"RELEVE/IDReleve"), 1);
    EXPECT_EQ(m_pContexte->mapPassages.size(), 1u);
    // IDReleve order: records 2, 3, 1; a null item gives no value.
    AttendValeurs(Valeurs(1), {5, -1, 2});
    AttendValeurs(Valeurs(2), {4, 1.25, NAN});
    ASSERT_TRUE(m_pMoteur->vbHNumEnr(&nApres, L"RELEVE"));
    EXPECT_EQ(nApres, nAvant);
    EXPECT_EQ(m_pMoteur->nParcoursVMDebutes(), 0);  // no virtual machine: nothing attached
}

TEST_F(SerieNQRubrique, SeriesWithBrowseKeyRefreshedAloneInItsOrder) {
    int n = 60000;
    ASSERT_TRUE(bSource(pSerie(1), L"RELEVE", L"Pluie", L"Temp", 0, &n));
    ASSERT_TRUE(bSource(pSerie(2), L"RELEVE", L"Temp", nullptr, 0, &n));
    EXPECT_TRUE(d().bMAJDessin(g.get()));
    EXPECT_EQ(nPassages(L"RELEVE/Temp"), 1);
    EXPECT_EQ(nPassages(L"RELEVE/IDReleve"), 1);
    // Temp order: -1 (Pluie 1.25), 2 (no Pluie), 5 (Pluie 4).
    AttendValeurs(Valeurs(1), {1.25, NAN, 4});
    AttendValeurs(Valeurs(2), {5, -1, 2});
    // Refreshed alone, it reads its file again in its own order.
    EXPECT_TRUE(d().bMAJDessinSerie(g.get(), 1));
    EXPECT_EQ(nPassages(L"RELEVE/Temp"), 1);  // not marked: nothing to do
    pSerie(1)->pclGetParcours()->SetAMettreAJour(true);
    EXPECT_TRUE(d().bMAJDessinSerie(g.get(), 1));
    EXPECT_EQ(nPassages(L"RELEVE/Temp"), 2);
    AttendValeurs(Valeurs(1), {1.25, NAN, 4});
}

TEST_F(SerieNQRubrique, BrowseKeyNotAnItemFallsBackToDefaultKey) {
    int n = 60000;
    ASSERT_TRUE(bSource(pSerie(1), L"RELEVE", L"Temp", L"Vent", 0, &n));
    EXPECT_TRUE(d().bMAJDessin(g.get()));
    EXPECT_EQ(nPassages(L"RELEVE/IDReleve"), 1);
    AttendValeurs(Valeurs(1), {5, -1, 2});
}

TEST_F(SerieNQRubrique, FileNamedInTwoLetterCasesWalkedOnceForBoth) {
    int n = 60000;
    ASSERT_TRUE(bSource(pSerie(1), L"RELEVE", L"Temp", nullptr, 0, &n));
    ASSERT_TRUE(bSource(pSerie(2), L"releve", L"Pluie", nullptr, 0, &n));
    EXPECT_TRUE(d().bMAJDessin(g.get()));
    // Listed once, in the letter case met first, and both series filled.
    EXPECT_EQ(nPassages(L"RELEVE/IDReleve"), 1);
    EXPECT_EQ(m_pContexte->mapPassages.size(), 1u);
    AttendValeurs(Valeurs(1), {5, -1, 2});
    AttendValeurs(Valeurs(2), {4, 1.25, NAN});
}

TEST_F(SerieNQRubrique, DateItemAsCategories) {
    // With the application's virtual machine: its language information
    // makes date labels, and the context is attached for each walk.
    kvhost::CHostVM vm;
    g->DupliqueVM(&vm);
    int n = 60000;
    ASSERT_TRUE(bSource(pSerie(1), L"RELEVE", L"Temp", nullptr, 0, &n));
    ASSERT_TRUE(bSource(d().pclGetCategories(), L"RELEVE", L"Jour", nullptr, 0, &n));
    EXPECT_TRUE(d().bMAJDessin(g.get()));
    EXPECT_EQ(nPassages(L"RELEVE/IDReleve"), 1);
    // In IDReleve order, the dates at time 0 (the label holds the date-time's
    // digits when the machine gives no language information): record 3, 31
    // January 2024, comes third.
    CSerieCategories* pc = d().pclGetCategories();
    EXPECT_STREQ(pc->pcszGetEtiquetteCategorie(1), L"20240115000000000");
    EXPECT_STREQ(pc->pcszGetEtiquetteCategorie(2), L"20240120000000000");
    EXPECT_STREQ(pc->pcszGetEtiquetteCategorie(3), L"20240131000000000");
    // Attached for each of the two checks, then once for the one walk of the
    // file that fills both (each detached: the stand-in refuses an unmatched end).
    EXPECT_EQ(m_pMoteur->nParcoursVMDebutes(), 3);
    g->DupliqueVM(nullptr);
}
