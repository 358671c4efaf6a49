// Series filled from the running application: a procedure called per
// category through the virtual machine stand-in, and a custom walk given
// as an interface (called through its slots as the chart module calls it).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/abi/IKLVariable.h"
#include "base/abi/IParcoursSeriePerso.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCallback.h"
#include "charts/series/SeriePerso.h"
#include "charts/series/SerieTableau.h"
#include "charts/testing/SeriesEssai.h"
#include "charts/testing/ServicesEssai.h"
#include "host/services/HostVM.h"

namespace {

void ReelAppli(CAny* p, double d) {
    p->__SetType(ANYTYPE_KLR8);
    p->SetValue(&d);
}

// A chart named "G" with the stand-in virtual machine, and series 1 on it.
struct CGrapheVM {
    // The machine outlives the chart: the series give back their procedures.
    kvhost::CHostVM vm;
    std::unique_ptr<Graphe> g{Graphe::s_pclNewGraphe(2)};
    CGrapheVM() {
        g->SetNom(L"G");
        g->DupliqueVM(&vm);
    }
    CData& d() { return g->clGetData(); }
    IPaletteCouleurGraphe* pal() { return g->piGetPaletteCouleur(PROVENANCE_SERIE); }
    CSerieValeurs* s() { return d().__pclGetSerie(1); }
    bool bSource(int eSource, const wchar_t* p1, int bConfiance, int* pnRes, IParcoursSeriePerso* pi = nullptr,
                 bool bAvecGraphe = true) {
        stSERIESOURCEINFO st{};
        st.eSource = eSource;
        st.pclGraphe = bAvecGraphe ? g.get() : nullptr;
        st.pszParam1 = p1;
        st.bModeEdition = bConfiance;
        st.piParcoursPerso = pi;
        if (!s()) d().bSetValeur(pal(), 1, 1, 0, -1);
        return s()->bChangeType(&st, pnRes);
    }
    std::vector<double> Valeurs() { return kvgrf_essai::ValeursSerie(s()); }
};

// The procedure's initialisations: trusted (the name stored unchecked) or
// looked up through the virtual machine.
TEST(SourcesApplication, InitialisationsDeLaProcedure) {
    struct Cas {
        const char* psz;
        const wchar_t* pszNom;
        int bConfiance;
        bool bVM;
        bool bAccepte;
        int nResultat;
        const wchar_t* pszGarde;
        bool bTrouvee;
    } cas[] = {
        {"confiance", L"Inconnue", 1, false, true, 60000, L"Inconnue", false},
        {"confiance sans nom", L"", 1, true, false, 60000, nullptr, false},
        {"sans machine", L"Valeurs", 0, false, false, 60015, L"Valeurs", false},
        {"inconnue", L"Inconnue", 0, true, false, 60016, nullptr, false},
        {"sans nom", nullptr, 0, true, false, 60016, nullptr, false},
        {"trouvee", L"Valeurs", 0, true, true, 60000, L"Valeurs", true},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.psz);
        CGrapheVM t;
        t.vm.EnregistreProcedure(L"Valeurs", [](const std::vector<kvhost::CHostParametre>&, CAny*) { return 1; });
        if (!k.bVM) t.g->DupliqueVM(nullptr);
        int n = 60000;
        EXPECT_EQ(t.bSource(1, k.pszNom, k.bConfiance, &n), k.bAccepte);
        EXPECT_EQ(n, k.nResultat);
        auto* p = dynamic_cast<CSerieCallback*>(t.s()->pclGetParcours());
        ASSERT_NE(p, nullptr);
        if (k.pszGarde)
            EXPECT_STREQ(p->vpcszGetParam1(), k.pszGarde);
        else
            EXPECT_TRUE(!p->vpcszGetParam1() || !*p->vpcszGetParam1());
        EXPECT_EQ(p->piGetProcedure() != nullptr, k.bTrouvee);
    }
}

// Values 1 to 4 then nothing: four values, five calls with the chart's
// name, the series number and v; a refresh reads them again from scratch.
TEST(SourcesApplication, ProcedureAppeleeParCategorie) {
    CGrapheVM t;
    std::vector<std::wstring> appels;
    t.vm.EnregistreProcedure(L"Valeurs", [&](const std::vector<kvhost::CHostParametre>& p, CAny* r) {
        if (p.size() != 3 || !r) return 0;
        appels.push_back(p[0].sTexte + L"," + std::to_wstring(p[1].nEntier) + L"," + std::to_wstring(p[2].nEntier));
        if (p[2].nEntier <= 4) ReelAppli(r, 10.0 * double(p[2].nEntier));
        return 1;
    });
    int n = 60000;
    ASSERT_TRUE(t.bSource(1, L"Valeurs", 0, &n));
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{10, 20, 30, 40}));
    EXPECT_EQ(appels, (std::vector<std::wstring>{L"G,1,1", L"G,1,2", L"G,1,3", L"G,1,4", L"G,1,5"}));
    appels.clear();
    t.s()->SetMajAuto(true);
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    EXPECT_EQ(appels.size(), 5u);
    EXPECT_EQ(t.Valeurs().size(), 4u);
    // A failing call ends the walk too.
    t.vm.EnregistreProcedure(L"Echec", [](const std::vector<kvhost::CHostParametre>& p, CAny* r) {
        ReelAppli(r, 1);
        return p[2].nEntier < 3 ? 1 : 0;
    });
    ASSERT_TRUE(t.bSource(1, L"Echec", 0, &n));
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{1, 1}));
    // A Null answer takes its category without a value: the answers after
    // it keep theirs.
    t.vm.EnregistreProcedure(L"Trou", [](const std::vector<kvhost::CHostParametre>& p, CAny* r) {
        if (p[2].nEntier > 3) return 1;
        ReelAppli(r, double(p[2].nEntier));
        if (p[2].nEntier == 2) r->SetNull();
        return 1;
    });
    ASSERT_TRUE(t.bSource(1, L"Trou", 0, &n));
    ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{1, -999, 3}));
    EXPECT_EQ(t.s()->nGetMaxCategorieSerie(), 3);
}

// A procedure that always answers is stopped at the slot bound: the values
// read are kept and the refresh answers false.
TEST(SourcesApplication, ProcedureArreteeParLaBorne) {
    kvgrf_essai::CBorneSlotsEssai borne(20);  // categories 1 to 9
    CGrapheVM t;
    int nAppels = 0;
    t.vm.EnregistreProcedure(L"Toujours", [&](const std::vector<kvhost::CHostParametre>&, CAny* r) {
        ++nAppels;
        ReelAppli(r, 7);
        return 1;
    });
    int n = 60000;
    ASSERT_TRUE(t.bSource(1, L"Toujours", 0, &n));
    EXPECT_FALSE(t.s()->pclGetParcours()->_vbMAJValeurs(t.g.get(), 1));
    EXPECT_EQ(t.Valeurs(), std::vector<double>(9, 7));
    EXPECT_EQ(nAppels, 9);
    EXPECT_TRUE(t.s()->pclGetParcours()->bArreteABorne());
    // The set's refresh notes it for the chart functions.
    t.s()->pclGetParcours()->SetAMettreAJour(true);
    EXPECT_FALSE(t.d().bMAJDessin(t.g.get()));
    EXPECT_TRUE(t.d().bBorneAtteinte());
    EXPECT_EQ(t.Valeurs(), std::vector<double>(9, 7));
}

// ---- The custom walk ----

// A walk of n values (category h gives h / 2), recording what it is told.
class CParcoursEssai : public IParcoursSeriePerso {
public:
    explicit CParcoursEssai(int nValeurs, std::vector<std::string>* pJournal)
        : m_nValeurs(nValeurs), m_pJournal(pJournal) {}
    int nAddRef() override { return ++m_nRef; }
    int nRelease() override {
        const int n = --m_nRef;
        if (n == 0) delete this;
        return n;
    }
    void GetValeurCategorie(IGraphe*, ISerie*, int h, CAny* p) override {
        if (h <= m_nValeurs) ReelAppli(p, h / 2.0);
    }
    void Initialise(ISerie*, const wchar_t* p1, const wchar_t*, const wchar_t*) override {
        m_pJournal->push_back("init " + std::string(p1 ? "texte" : "null"));
    }
    void Detache(ISerie*) override { m_pJournal->push_back("detache"); }
    IParcoursSeriePerso* piCopie(ISerie*, ISerie*) override {
        m_pJournal->push_back("copie");
        return new CParcoursEssai(m_nValeurs, m_pJournal);
    }
    bool bDebutMiseAJour(IGraphe*) override { return m_bDemarre; }
    int m_nRef = 1;
    int m_nValeurs;
    bool m_bDemarre = true;
    std::vector<std::string>* m_pJournal;

private:
    ~CParcoursEssai() { m_pJournal->push_back("fin"); }
};

template <typename R, typename I, typename... A>
R AppelSlotPerso(I* pi, int n, A... a) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<R (*)(I*, A...)>(vt[n])(pi, a...);
}

// The interface's operations sit at slots 1 to 7, each with its signature.
TEST(SourcesApplication, EmplacementsDuParcoursPerso) {
    std::vector<std::string> j;
    auto* pi = new CParcoursEssai(2, &j);
    IParcoursSeriePerso* p = pi;
    EXPECT_EQ(AppelSlotPerso<int>(p, 1), 2);
    EXPECT_EQ(AppelSlotPerso<int>(p, 2), 1);
    CAny v;
    AppelSlotPerso<void>(p, 3, static_cast<IGraphe*>(nullptr), static_cast<ISerie*>(nullptr), 2, &v);
    double d = 0;
    EXPECT_EQ(v.nGetREAL(&d), 0);
    EXPECT_EQ(d, 1);
    AppelSlotPerso<void>(p, 4, static_cast<ISerie*>(nullptr), static_cast<const wchar_t*>(L"a"),
                    static_cast<const wchar_t*>(nullptr), static_cast<const wchar_t*>(nullptr));
    AppelSlotPerso<void>(p, 5, static_cast<ISerie*>(nullptr));
    IParcoursSeriePerso* c = AppelSlotPerso<IParcoursSeriePerso*>(p, 6, static_cast<ISerie*>(nullptr),
                                                             static_cast<ISerie*>(nullptr));
    ASSERT_NE(c, nullptr);
    pi->m_bDemarre = false;
    EXPECT_FALSE(AppelSlotPerso<bool>(p, 7, static_cast<IGraphe*>(nullptr)));
    pi->m_bDemarre = true;
    EXPECT_TRUE(AppelSlotPerso<bool>(p, 7, static_cast<IGraphe*>(nullptr)));
    c->nRelease();
    p->nRelease();
    EXPECT_EQ(j, (std::vector<std::string>{"init texte", "detache", "copie", "fin", "fin"}));
}

TEST(SourcesApplication, ParcoursPerso) {
    std::vector<std::string> j;
    {
        CGrapheVM t;
        t.g->DupliqueVM(nullptr);  // no virtual machine needed
        auto* pi = new CParcoursEssai(3, &j);
        int n = 60000;
        ASSERT_TRUE(t.bSource(6, L"P1", 0, &n, pi));
        pi->nRelease();  // the walker holds its own reference
        ASSERT_TRUE(t.d().bMAJDessin(t.g.get()));
        EXPECT_EQ(t.Valeurs(), (std::vector<double>{0.5, 1, 1.5}));
        EXPECT_STREQ(t.s()->pclGetParcours()->vpcszGetParam1(), L"P1");
        // A start that refuses: answer false, the values stay.
        pi->m_bDemarre = false;
        EXPECT_FALSE(t.s()->pclGetParcours()->_vbMAJValeurs(t.g.get(), 1));
        EXPECT_EQ(t.Valeurs().size(), 3u);
        pi->m_bDemarre = true;
        // A copy of the walker asks for a copy of the walk.
        std::unique_ptr<CSerieParcours> c(t.s()->pclGetParcours()->vpclClone(t.s(), t.s()));
        EXPECT_NE(static_cast<CSeriePerso*>(c.get())->piGetParcoursPerso(), nullptr);
        EXPECT_STREQ(c->vpcszGetParam1(), L"P1");
        c.reset();
        // Without a walk the refresh answers false and keeps the values;
        // the texts not given are kept.
        CSeriePerso w(t.s());
        stSERIESOURCEINFO st{};
        st.pszParam2 = L"B";
        ASSERT_TRUE(w._vInit(&st, nullptr));
        EXPECT_EQ(w.piGetParcoursPerso(), nullptr);
        EXPECT_FALSE(w._vbMAJValeurs(t.g.get(), 1));
        EXPECT_EQ(t.Valeurs().size(), 3u);
        // A walk that never ends is stopped at the slot bound.
        kvgrf_essai::CBorneSlotsEssai borne(12);
        pi->m_nValeurs = 1000000;
        EXPECT_FALSE(t.s()->pclGetParcours()->_vbMAJValeurs(t.g.get(), 1));
        EXPECT_EQ(t.Valeurs().size(), 5u);
        EXPECT_TRUE(t.s()->pclGetParcours()->bArreteABorne());
    }
    EXPECT_EQ(j, (std::vector<std::string>{"init texte", "copie", "detache", "fin", "detache", "fin"}));
}

// A whole series copied and both copies released: the series holds the
// walk it was given without a reference, its walker holds one reference on
// its own walk (the copy's walker on the walk's copy), so every reference
// taken is given back once and the caller's reference is left.
TEST(SourcesApplication, CopieDeSerieEtParcoursPerso) {
    std::vector<std::string> j;
    CGrapheVM t;
    t.g->DupliqueVM(nullptr);
    auto* pi = new CParcoursEssai(2, &j);  // the caller's reference
    auto* s = new CSerieValeurs(0, 1, -1, 0, -1);
    s->AddRefGrf();
    s->SetInterfaceParcoursPerso(pi);
    stSERIESOURCEINFO st{};
    st.eSource = 6;
    st.pclGraphe = t.g.get();
    st.pszParam1 = L"P";
    st.piParcoursPerso = pi;
    int n = 60000;
    ASSERT_TRUE(s->bChangeType(&st, &n));
    EXPECT_EQ(pi->m_nRef, 2);
    CSerieValeurs* c = s->pclClone(false);
    c->AddRefGrf();
    EXPECT_EQ(pi->m_nRef, 2);
    s->dwReleaseGrf();
    EXPECT_EQ(pi->m_nRef, 1);
    // The copy sets its texts again with the walk the series was given.
    c->SetSource(L"Q", nullptr, nullptr);
    EXPECT_EQ(pi->m_nRef, 2);
    c->dwReleaseGrf();
    EXPECT_EQ(pi->m_nRef, 1);
    pi->nRelease();
    EXPECT_EQ(j, (std::vector<std::string>{"init texte", "copie", "detache", "init texte", "detache", "fin", "detache",
                                           "fin"}));
}

}  // namespace

namespace {

// ---- Array variables ----

// An array variable of the test: rows of columns (one column for a
// one-dimensional array), or rows of named members (an array of
// structures); counts its lookups' releases.
class CVariableEssai : public IKLVariable {
public:
    int nGetGenre() override { return m_eGenre; }
    uint16_t wGetType() override { return 0; }
    int bLitValeur(CAny*, CXError*) override { return 0; }
    int bAffecteValeur(const CAny*, CXError*) override { return 0; }
    void LibereVariable() override { ++m_nLiberations; }
    int nGetNbElement() override { return m_nNbElement != kLIGNES ? m_nNbElement : int(m_lignes.size()); }
    uint16_t wGetTypeElement() override { return ANYTYPE_KLR8; }
    int bSelectionneMembre(const wchar_t* psz, uint16_t* pw) override {
        for (size_t i = 0; i < m_membres.size(); ++i)
            if (m_membres[i] == psz) {
                m_nMembre = static_cast<int>(i);
                if (pw) *pw = ANYTYPE_KLR8;
                return 1;
            }
        return 0;
    }
    int nGetNbColonne() override { return m_lignes.empty() ? 0 : int(m_lignes[0].size()); }
    int bLitElement(const STAccesIndice* pst, CAny* p, CXError*) override {
        const size_t l = static_cast<size_t>(pst->nLigne) % m_lignes.size();
        const int c = m_eGenre == KLVAR_TABLEAU_2D ? pst->nColonne : m_eGenre == KLVAR_TABLEAU_STRUCTURES ? m_nMembre : 0;
        if (c < 0 || static_cast<size_t>(c) >= m_lignes[l].size()) return 0;
        // An infinity is an element that cannot be read, a NaN a Null one.
        const double d = m_lignes[l][static_cast<size_t>(c)];
        if (std::isinf(d)) return 0;
        ReelAppli(p, d);
        if (std::isnan(d)) p->SetNull();
        return 1;
    }
    int m_eGenre = KLVAR_TABLEAU;
    std::vector<std::vector<double>> m_lignes;
    std::vector<std::wstring> m_membres;
    int m_nMembre = 0;
    static constexpr int kLIGNES = -2147483647 - 1;  // the count is the rows'
    int m_nNbElement = kLIGNES;
    int m_nLiberations = 0;
};

struct CTableaux : CGrapheVM {
    CVariableEssai un, deux, structures, simple, trous;
    CTableaux() {
        un.m_lignes = {{1}, {2}, {3}};
        trous.m_lignes = {{1}, {std::nan("")}, {HUGE_VAL}, {4}};
        vm.EnregistreVariable(L"TROUS", &trous);
        deux.m_eGenre = KLVAR_TABLEAU_2D;
        deux.m_lignes = {{1, 10, 100}, {2, 20, 200}};
        structures.m_eGenre = KLVAR_TABLEAU_STRUCTURES;
        structures.m_membres = {L"a", L"b"};
        structures.m_lignes = {{1, 5}, {2, 6}};
        simple.m_eGenre = 1;
        vm.EnregistreVariable(L"UN", &un);
        vm.EnregistreVariable(L"DEUX", &deux);
        vm.EnregistreVariable(L"ST", &structures);
        vm.EnregistreVariable(L"SIMPLE", &simple);
    }
    bool bTableau(const wchar_t* p1, const wchar_t* p2, int bConfiance, int* pn) {
        stSERIESOURCEINFO st{};
        st.eSource = 3;
        st.pclGraphe = g.get();
        st.pszParam1 = p1;
        st.pszParam2 = p2;
        st.bModeEdition = bConfiance;
        if (!s()) d().bSetValeur(pal(), 1, 1, 0, -1);
        return s()->bChangeType(&st, pn);
    }
    CSerieTableau* w() { return dynamic_cast<CSerieTableau*>(s()->pclGetParcours()); }
};

// The trusted and untrusted initialisations, with their result codes.
TEST(SourcesApplication, InitialisationsDuTableau) {
    struct Cas {
        const wchar_t* p1;
        const wchar_t* p2;
        int bConfiance;
        int nResultat;  // 60000: accepted
        int nColonne;
        const wchar_t* pszMembre;
    } cas[] = {
        {L"X", L"m", 1, 60000, -1, L"m"},
        {nullptr, L"m", 1, 60016, -1, nullptr},
        {nullptr, nullptr, 0, 60016, -1, nullptr},
        {L"X", L"3", 0, 60022, 2, nullptr},
        {L"X", L"m", 0, 60022, -1, L"m"},
        {L"X", nullptr, 0, 60022, -1, L""},
        {L"ST", nullptr, 0, 60020, -1, nullptr},
        {L"ST", L"c", 0, 60020, -1, nullptr},
        {L"ST", L"b", 0, 60000, -1, L"b"},
        {L"DEUX", L"0", 0, 60021, -1, nullptr},
        {L"DEUX", L"x", 0, 60021, -1, nullptr},
        {L"DEUX", L"4", 0, 60020, -1, nullptr},
        {L"DEUX", L"2", 0, 60000, 1, nullptr},
        {L"DEUX", nullptr, 0, 60000, 0, nullptr},
        {L"UN", nullptr, 0, 60000, -1, nullptr},
        {L"SIMPLE", nullptr, 0, 60022, -1, nullptr},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(testing::Message() << (k.p1 ? "p1" : "-") << " " << (k.p2 ? "p2" : "-") << " " << k.nResultat);
        CTableaux t;
        int n = 60000;
        EXPECT_EQ(t.bTableau(k.p1, k.p2, k.bConfiance, &n), k.nResultat == 60000);
        EXPECT_EQ(n, k.nResultat);
        ASSERT_NE(t.w(), nullptr);
        EXPECT_EQ(t.w()->nGetColonne(), k.nColonne);
        if (k.pszMembre) {
            const wchar_t* psz = t.w()->vpcszGetParam2();
            EXPECT_EQ(std::wstring(psz ? psz : L""), k.pszMembre);
        }
        // Every variable found is given back.
        for (CVariableEssai* v : {&t.un, &t.deux, &t.structures, &t.simple}) EXPECT_LE(v->m_nLiberations, 1);
    }
}

TEST(SourcesApplication, LectureDesTableaux) {
    CTableaux t;
    int n = 60000;
    struct Cas {
        const wchar_t* p1;
        const wchar_t* p2;
        std::vector<double> attendu;
    } cas[] = {
        {L"UN", nullptr, {1, 2, 3}},
        {L"DEUX", L"2", {10, 20}},
        {L"DEUX", nullptr, {1, 2}},
        {L"ST", L"b", {5, 6}},
        // A Null element and one that cannot be read keep their categories.
        {L"TROUS", nullptr, {1, -999, -999, 4}},
    };
    for (const Cas& k : cas) {
        ASSERT_TRUE(t.bTableau(k.p1, k.p2, 0, &n));
        ASSERT_TRUE(t.s()->pclGetParcours()->_vbMAJValeurs(t.g.get(), 1));
        EXPECT_EQ(t.Valeurs(), k.attendu);
    }
    // A negative count reads nothing.
    t.un.m_nNbElement = -5;
    ASSERT_TRUE(t.bTableau(L"UN", nullptr, 0, &n));
    ASSERT_TRUE(t.s()->pclGetParcours()->_vbMAJValeurs(t.g.get(), 1));
    EXPECT_TRUE(t.Valeurs().empty());
    // A count past the slot bound stops there, keeping what was read.
    kvgrf_essai::CBorneSlotsEssai borne(14);  // categories 1 to 6
    t.un.m_nNbElement = 2000000000;
    EXPECT_FALSE(t.s()->pclGetParcours()->_vbMAJValeurs(t.g.get(), 1));
    EXPECT_EQ(t.Valeurs(), (std::vector<double>{1, 2, 3, 1, 2, 3}));
    EXPECT_TRUE(t.s()->pclGetParcours()->bArreteABorne());
    // A variable gone since the initialisation leaves the series empty.
    t.vm.EnregistreVariable(L"UN", nullptr);
    EXPECT_TRUE(t.s()->pclGetParcours()->_vbMAJValeurs(t.g.get(), 1));
    EXPECT_TRUE(t.Valeurs().empty());
    EXPECT_FALSE(t.s()->pclGetParcours()->bArreteABorne());
}

}  // namespace

namespace {

// The variable operations an array source calls sit at slots 4 to 9.
TEST(SourcesApplication, EmplacementsDeLaVariable) {
    CVariableEssai v;
    v.m_eGenre = KLVAR_TABLEAU_STRUCTURES;
    v.m_membres = {L"a", L"b"};
    v.m_lignes = {{1, 5}, {2, 6}};
    IKLVariable* p = &v;
    AppelSlotPerso<void>(p, 4);
    EXPECT_EQ(v.m_nLiberations, 1);
    EXPECT_EQ(AppelSlotPerso<int>(p, 5), 2);
    EXPECT_EQ(AppelSlotPerso<uint16_t>(p, 6), ANYTYPE_KLR8);
    uint16_t w = 0;
    EXPECT_EQ(AppelSlotPerso<int>(p, 7, static_cast<const wchar_t*>(L"b"), &w), 1);
    EXPECT_EQ(w, ANYTYPE_KLR8);
    EXPECT_EQ(AppelSlotPerso<int>(p, 8), 2);
    STAccesIndice st;
    st.nLigne = 1;
    CAny a;
    EXPECT_EQ(AppelSlotPerso<int>(p, 9, static_cast<const STAccesIndice*>(&st), &a, static_cast<CXError*>(nullptr)), 1);
    double d = 0;
    EXPECT_EQ(a.nGetREAL(&d), 0);
    EXPECT_EQ(d, 6);
}

}  // namespace
