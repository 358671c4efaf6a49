// Evaluable expressions and node views as the data layer uses them: through
// raw positions of their tables of virtual operations, and, for HAVING, by
// the engine stand-in's memory view itself, whose kept rows are compared
// with SQLite's.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/abi/ISQLFilter.h"
#include "base/containers/HashTableBounce.h"
#include "host/db/moteur/VueMemoireDB.h"
#include "sql/evaluables/ColonneCalcule.h"
#include "sql/evaluables/ExpOpExpression.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/fonctions/FonctionAgregat.h"
#include "sql/langage/KLFunction.h"
#include "sql/noeuds/tests/FixtureNoeuds.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoInsertion.h"
#include "sql/operandes/ListesAnalyse.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/TableauTri.h"
#include "sql/predicats/OpBetween.h"
#include "sql/predicats/OpLike.h"
#include "sql/requetes/CommandeSql.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/sousrequetes/OpSRComp.h"

namespace {

// Calls operation n of the interface at pi with the given arguments.
template <typename R, typename I, typename... A>
R AppelSlot(I* pi, int n, A... a) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<R (*)(I*, A...)>(vt[n])(pi, a...);
}

std::wstring sTexteVue(const wchar_t* psz) { return psz ? psz : L"(null)"; }

// A view's answers, released at the end of the scope.
struct SVue {
    IExpOpExpression* pi;
    explicit SVue(IExpOpExpression* p) : pi(p) {}
    ~SVue() {
        if (pi) pi->Release();
    }
    SVue(const SVue&) = delete;
    SVue& operator=(const SVue&) = delete;
};

// The rows of t(v) that SQLite keeps for a condition.
std::vector<std::string> SQLiteLignes(const std::vector<std::optional<int>>& tab, const std::string& sCondition) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE t(n INTEGER PRIMARY KEY, v)", nullptr, nullptr, nullptr);
    for (const auto& v : tab) {
        const std::string s = "INSERT INTO t(v) VALUES (" + (v ? std::to_string(*v) : std::string("NULL")) + ")";
        sqlite3_exec(db, s.c_str(), nullptr, nullptr, nullptr);
    }
    std::vector<std::string> tabLignes;
    sqlite3_stmt* st = nullptr;
    const std::string q = "SELECT v FROM t WHERE " + sCondition + " ORDER BY n";
    if (sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            tabLignes.push_back(sqlite3_column_type(st, 0) == SQLITE_NULL
                                    ? "NULL"
                                    : reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return tabLignes;
}

// A filled one-column memory view of integers, standing on its first row.
kvdb::CVueMemoireDB* pclVueEntiers(const wchar_t* pszColonne, const std::vector<int32_t>& tab) {
    struct SRemplit final : kvdb::CRemplissage {
        std::vector<int32_t> tab;
        void Remplit(kvdb::CVueMemoireDB& vue) override {
            for (int32_t n : tab) {
                CAny cl;
                cl.__SetType(ANYTYPE_KLI4);
                cl.SetValue(&n);
                vue.AjouteLigne({cl});
            }
        }
    };
    auto* pclVue = new kvdb::CVueMemoireDB(pszColonne, 2, "query");
    pclVue->nAjoute(kvdb::SColonneVue{L"", pszColonne, 0});
    auto p = std::make_unique<SRemplit>();
    p->tab = tab;
    pclVue->SetRemplissage(std::move(p));
    pclVue->xHExecuteVue(nullptr);
    pclVue->xParseFirst(nullptr, 0);
    return pclVue;
}

}  // namespace

class Evaluables : public CFixtureNoeuds {
protected:
    // A column of the memory view's item v (bound later, by name).
    COpColonne* ColV() { return new COpColonne(CColonne(L"v"), &m_requete); }
    static std::string sEntier(const CAny& cl) {
        if (cl.bIsNull()) return "NULL";
        int64_t n = 0;
        cl.nGetINT_64(&n);
        return std::to_string(n);
    }
};

// The engine's memory view asks a HAVING evaluable about each row: the
// evaluable binds its column to the view by xInit(access) and answers per
// row; the kept rows are SQLite's. A division by zero on a row makes the
// evaluation fail (false, error 28000031 kept) and the next one succeed.
TEST_F(Evaluables, HavingOverTheEngineViewAgainstSQLite) {
    const std::vector<std::optional<int>> tabT = {10, 20, std::nullopt, 30, 5, 16};
    struct SRemplit final : kvdb::CRemplissage {
        const std::vector<std::optional<int>>* p;
        void Remplit(kvdb::CVueMemoireDB& vue) override {
            for (const auto& v : *p) {
                CAny cl;
                cl.__SetType(ANYTYPE_KLI4);
                if (v) {
                    const int32_t n = *v;
                    cl.SetValue(&n);
                } else {
                    cl.SetNull();
                }
                vue.AjouteLigne({cl});
            }
        }
    };
    struct SCas {
        int eOp;
        int nBorne;
        const char* pszSQLite;
    };
    for (const SCas& c : {SCas{OPSUPERIEUR, 15, "v > 15"}, SCas{OPINFERIEUREGAL, 10, "v <= 10"},
                          SCas{OPDIFFERENT, 20, "v <> 20"}}) {
        auto* pclVue = new kvdb::CVueMemoireDB(L"T", 2, "query");
        pclVue->nAjoute(kvdb::SColonneVue{L"", L"v", 0});
        auto pRemplit = std::make_unique<SRemplit>();
        pRemplit->p = &tabT;
        pclVue->SetRemplissage(std::move(pRemplit));

        COpExpression* pclCondition = Garde(Op(c.eOp, ColV(), Lit(Entier(c.nBorne))));
        auto* pclEvaluable = new CExpEvaluable(pclVue, pclCondition, 0, 0, 0);
        pclEvaluable->AddRef();
        AppelSlot<void>(static_cast<IExpEvaluable*>(pclEvaluable), 7, static_cast<IDataAccessSqlOp*>(pclVue));
        pclVue->SetHaving(pclEvaluable);
        pclEvaluable->dwRelease();  // the view holds it now

        pclVue->xHExecuteVue(nullptr);
        std::vector<std::string> tabLignes;
        IItemData* piV = pclVue->piGetItemData(L"v");
        ASSERT_NE(piV, nullptr);
        for (pclVue->xParseFirst(nullptr, 0); !pclVue->bGetHEnDehors(); pclVue->xParseNext(nullptr, 1, 0)) {
            CAny cl;
            piV->bGetValeur(&cl, -1, 0);
            tabLignes.push_back(sEntier(cl));
        }
        EXPECT_EQ(tabLignes, SQLiteLignes(tabT, c.pszSQLite)) << c.pszSQLite;
        pclVue->dwRelease();
    }

    // 60 / (v - 20): the row where v is 20 divides by zero.
    auto* pclVue = new kvdb::CVueMemoireDB(L"T", 2, "query");
    pclVue->nAjoute(kvdb::SColonneVue{L"", L"v", 0});
    auto pRemplit = std::make_unique<SRemplit>();
    pRemplit->p = &tabT;
    pclVue->SetRemplissage(std::move(pRemplit));
    pclVue->xHExecuteVue(nullptr);
    COpExpression* pclDivision = Garde(Op(OPDIVISE, Lit(Entier(60)), Op(OPMOINS, ColV(), Lit(Entier(20)))));
    CExpEvaluable clEvaluable(pclVue, pclDivision, 0, 0, 0);
    clEvaluable.AddRef();  // held by the test; never released to zero
    clEvaluable.xInit(pclVue);
    IExpEvaluable* pi = &clEvaluable;
    std::vector<std::wstring> tabResultats;
    for (pclVue->xParseFirst(nullptr, 0); !pclVue->bGetHEnDehors(); pclVue->xParseNext(nullptr, 1, 0)) {
        CAny cl;
        if (AppelSlot<bool>(pi, 3, &cl)) {
            tabResultats.push_back(sTexte(cl));
        } else {
            auto* pclErreur = AppelSlot<CXError*>(pi, 9);
            tabResultats.push_back(L"E" + std::to_wstring(pclErreur ? pclErreur->nGetUserErrorCode() : 0));
        }
    }
    EXPECT_EQ(tabResultats, (std::vector<std::wstring>{L"-6", L"E" + std::to_wstring(SQLERR_DIVISION_ZERO), L"NULL",
                                                       L"6", L"-4", L"-15"}));
    pclVue->dwRelease();
}

// The answers of an evaluable without an expression and with one, through
// the slots the data layer calls; the context copy keeps the expression's
// text and the access, not the mode.
TEST_F(Evaluables, EvaluableSlotsAndCopies) {
    CExpEvaluable clVide;
    IExpEvaluable* pi = &clVide;
    CXYString<wchar_t> s;
    EXPECT_FALSE(AppelSlot<bool>(pi, 8, 1));
    EXPECT_FALSE(AppelSlot<bool>(pi, 11, &s));
    EXPECT_FALSE(AppelSlot<bool>(pi, 12));
    EXPECT_EQ(AppelSlot<int>(pi, 14), 0);
    EXPECT_EQ(AppelSlot<int>(pi, 15), -1);
    EXPECT_EQ(AppelSlot<int>(pi, 16), -1);
    EXPECT_EQ(AppelSlot<int>(pi, 17), 0);
    EXPECT_EQ(AppelSlot<IEnumerationVM*>(pi, 18), nullptr);
    EXPECT_EQ(AppelSlot<const wchar_t*>(pi, 10), nullptr);

    COpExpression* pclSomme = Garde(Op(OPPLUS, Lit(Entier(2)), Lit(Entier(3))));
    auto* pclEvaluable = new CExpEvaluable(nullptr, pclSomme, 0, 1, 0);
    pclEvaluable->AddRef();
    EXPECT_NE(pclEvaluable->pclGetExpression(), pclSomme) << "the evaluable keeps a duplicate";
    pi = pclEvaluable;
    CAny cl;
    ASSERT_TRUE(AppelSlot<bool>(pi, 3, &cl));
    EXPECT_EQ(sEntier(cl), "5");
    EXPECT_TRUE(AppelSlot<bool>(pi, 8, 1)) << "two literals are constant";
    EXPECT_TRUE(AppelSlot<bool>(pi, 11, &s));
    EXPECT_NE(std::wstring(s.pszGet()).find(L"+"), std::wstring::npos);

    CHashTableBounce clTable;
    InitTableCopieContexte(&clTable);
    IExpEvaluable* piCopie = AppelSlot<IExpEvaluable*>(pi, 5, &clTable, static_cast<ICopyContextInfo*>(nullptr), 0u);
    ASSERT_NE(piCopie, nullptr);
    piCopie->AddRef();
    IExpEvaluable* piTrouve = nullptr;
    EXPECT_TRUE(AppelSlot<bool>(pi, 6, &piTrouve, &clTable, 0u));
    EXPECT_EQ(piTrouve, piCopie) << "the copy table maps the source to its copy";
    EXPECT_EQ(static_cast<CExpEvaluable*>(piCopie)->nGetMode(), 0) << "the mode is not copied";
    CAny clCopie;
    ASSERT_TRUE(piCopie->bEvalue(&clCopie));
    EXPECT_EQ(sEntier(clCopie), "5");
    piCopie->dwRelease();
    CHashTableBounce clAutre;
    InitTableCopieContexte(&clAutre);
    EXPECT_FALSE(pclEvaluable->bGetInterfaceHashReference(&piTrouve, &clAutre, 0));
    EXPECT_EQ(piTrouve, nullptr);
    AppelSlot<uint32_t>(pi, 2);  // dwRelease: the last reference
}

// The node views through their slots, one node of each kind, with the
// answers of the other kinds for each operation.
TEST_F(Evaluables, NodeViewsBySlot) {
    // A column t.v[2] written with its table, and a literal.
    auto* pclColonne = Garde(new COpColonne(CColonne(L"t", L"v", 2, CInfoToken(), CInfoToken()), &m_requete));
    COpLitteral* pclLitteral = Garde(Lit(Entier(42)));
    SVue col(CExpOpExpression::s_piVue(pclColonne));
    SVue lit(CExpOpExpression::s_piVue(pclLitteral));
    EXPECT_EQ(AppelSlot<int>(col.pi, 2), OPCOL);
    EXPECT_EQ(AppelSlot<IExpOpExpression*>(col.pi, 3), nullptr);
    EXPECT_TRUE(AppelSlot<bool>(col.pi, 9));
    EXPECT_EQ(sTexteVue(AppelSlot<const wchar_t*>(col.pi, 10)), L"t");
    EXPECT_EQ(sTexteVue(AppelSlot<const wchar_t*>(col.pi, 11)), L"v");
    EXPECT_EQ(AppelSlot<int>(col.pi, 31), 2);
    EXPECT_FALSE(AppelSlot<bool>(col.pi, 7));
    EXPECT_FALSE(AppelSlot<bool>(col.pi, 28));
    EXPECT_EQ(sTexteVue(AppelSlot<const wchar_t*>(lit.pi, 10)), L"");
    EXPECT_EQ(AppelSlot<int>(lit.pi, 31), -1);
    CAny cl;
    EXPECT_TRUE(AppelSlot<bool>(lit.pi, 12, &cl));
    EXPECT_EQ(sEntier(cl), "42");
    EXPECT_FALSE(AppelSlot<bool>(col.pi, 12, &cl));
    EXPECT_EQ(AppelSlot<int>(lit.pi, 33), 33) << "no LIKE";
    EXPECT_EQ(AppelSlot<wchar_t>(lit.pi, 35), L'\\');
    EXPECT_EQ(AppelSlot<int>(lit.pi, 44), -1);
    EXPECT_EQ(AppelSlot<int>(lit.pi, 45), -1);
    EXPECT_EQ(AppelSlot<int>(lit.pi, 48), -1);
    EXPECT_NE(sTexteVue(AppelSlot<const wchar_t*>(lit.pi, 30)).find(L"42"), std::wstring::npos);

    // A parameter.
    auto* pclParametre = Garde(new COpParametre(1, L"{p}", ePARAM_COMMENCE, nullptr));
    SVue par(CExpOpExpression::s_piVue(pclParametre));
    EXPECT_EQ(AppelSlot<int>(par.pi, 13), ePARAM_COMMENCE);
    EXPECT_EQ(sTexteVue(AppelSlot<const wchar_t*>(par.pi, 14)), L"{p}");
    EXPECT_EQ(AppelSlot<int>(lit.pi, 13), 0);

    // An operation: its operands, each asked twice gives two views.
    COpExpression* pclSomme = Garde(Op(OPPLUS, Lit(Entier(1)), Lit(Entier(2))));
    SVue som(pclSomme->piGetIExpOpExpression());
    EXPECT_TRUE(AppelSlot<bool>(som.pi, 6));
    EXPECT_FALSE(AppelSlot<bool>(som.pi, 5));
    SVue a(AppelSlot<IExpOpExpression*>(som.pi, 3));
    SVue b(AppelSlot<IExpOpExpression*>(som.pi, 3));
    ASSERT_NE(a.pi, nullptr);
    EXPECT_NE(a.pi, b.pi);
    EXPECT_EQ(AppelSlot<int>(a.pi, 2), OPLIT);
    unsigned nCurseur = 0;
    int nOperandes = 0;
    while (IExpOpExpression* p = AppelSlot<IExpOpExpression*>(som.pi, 37, &nCurseur)) {
        ++nOperandes;
        p->Release();
    }
    EXPECT_EQ(nOperandes, 2);

    // BETWEEN and NOT BETWEEN.
    auto* pclEntre = Garde(new COpBetween(ColV(), Lit(Entier(1)), Lit(Entier(9)), 1));
    SVue ent(CExpOpExpression::s_piVue(pclEntre));
    EXPECT_TRUE(AppelSlot<bool>(ent.pi, 21));
    EXPECT_TRUE(AppelSlot<bool>(ent.pi, 29));
    SVue mini(AppelSlot<IExpOpExpression*>(ent.pi, 22));
    SVue maxi(AppelSlot<IExpOpExpression*>(ent.pi, 23));
    ASSERT_NE(mini.pi, nullptr);
    ASSERT_NE(maxi.pi, nullptr);
    EXPECT_TRUE(mini.pi->bOPLIT_GetValeur(&cl));
    EXPECT_EQ(sEntier(cl), "1");
    EXPECT_TRUE(maxi.pi->bOPLIT_GetValeur(&cl));
    EXPECT_EQ(sEntier(cl), "9");
    EXPECT_EQ(AppelSlot<IExpOpExpression*>(lit.pi, 22), nullptr);

    // A language call's numbers.
    auto* pclAppel = Garde(new CKLFunction(L"f", nullptr, &m_requete));
    SVue app(CExpOpExpression::s_piVue(pclAppel));
    EXPECT_EQ(AppelSlot<int>(app.pi, 2), OPPROCEDUREKL);
    EXPECT_EQ(AppelSlot<int>(app.pi, 48), -1) << "not resolved";
}

// The LIKE forms, from the pattern text (an escaped final "%" is no
// wildcard) or a parameter pattern's kind.
TEST_F(Evaluables, LikeFormsBySlot) {
    struct SCas {
        const wchar_t* pszMotif;
        bool bCommence, bTermine, bContient;
    };
    for (const SCas& c : {SCas{L"abc%", true, false, false}, SCas{L"%abc", false, true, false},
                          SCas{L"%abc%", false, false, true}, SCas{L"abc", false, false, false},
                          SCas{L"%", false, false, true}, SCas{L"a%c", false, false, false},
                          SCas{L"", false, false, false}, SCas{L"abc!%", false, false, false},
                          SCas{L"%abc!%", false, true, false}, SCas{L"abc!!%", true, false, false}}) {
        auto* pclLike = Garde(new COpLike(ColV(), 1, c.pszMotif, L'!', &m_requete, 1));
        SVue v(CExpOpExpression::s_piVue(pclLike));
        EXPECT_EQ(AppelSlot<bool>(v.pi, 15), c.bCommence) << c.pszMotif;
        EXPECT_EQ(AppelSlot<bool>(v.pi, 16), c.bTermine) << c.pszMotif;
        EXPECT_EQ(AppelSlot<bool>(v.pi, 17), c.bContient) << c.pszMotif;
        EXPECT_FALSE(AppelSlot<bool>(v.pi, 18));
        EXPECT_EQ(AppelSlot<wchar_t>(v.pi, 35), L'!');
        EXPECT_EQ(AppelSlot<int>(v.pi, 33), OPLIKE);
        EXPECT_TRUE(AppelSlot<bool>(v.pi, 26));
        EXPECT_EQ(AppelSlot<IExpOpExpression*>(v.pi, 19), nullptr);
    }
    struct SCasParametre {
        ePARAMTYPE eType;
        bool bCommence, bTermine, bContient;
    };
    for (const SCasParametre& c : {SCasParametre{ePARAM_COMMENCE, true, false, false},
                                   SCasParametre{ePARAM_TERMINE, false, true, false},
                                   SCasParametre{ePARAM_CONTIENT, false, false, true},
                                   SCasParametre{ePARAM_NOMME, false, false, false}}) {
        auto* pclParametre = new COpParametre(1, L"{p}", c.eType, nullptr);
        auto* pclLike = Garde(new COpLike(ColV(), 0, pclParametre, L'\\', &m_requete, 0));
        SVue v(CExpOpExpression::s_piVue(pclLike));
        EXPECT_EQ(AppelSlot<bool>(v.pi, 15), c.bCommence) << c.eType;
        EXPECT_EQ(AppelSlot<bool>(v.pi, 16), c.bTermine) << c.eType;
        EXPECT_EQ(AppelSlot<bool>(v.pi, 17), c.bContient) << c.eType;
        EXPECT_TRUE(AppelSlot<bool>(v.pi, 18)) << "NOT LIKE";
        EXPECT_TRUE(AppelSlot<bool>(v.pi, 29));
        SVue p(AppelSlot<IExpOpExpression*>(v.pi, 19));
        ASSERT_NE(p.pi, nullptr);
        EXPECT_EQ(p.pi->eGetTypeExpression(), OPPARAM);
    }
}

// A sub-query comparison's view: its inner statement, its type and its
// operator.
TEST_F(Evaluables, SubQueryViewBySlot) {
    auto* pclInterne = new CRequeteSelect(0, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0, 1);
    pclInterne->AddRef();
    auto* pclComp = Garde(new COpSRCompAnyAll(Lit(Entier(3)), OPSUPERIEUR, 1, 0, pclInterne, &m_requete));
    SVue v(CExpOpExpression::s_piVue(pclComp));
    EXPECT_EQ(AppelSlot<int>(v.pi, 2), OPSOUSREQUETE);
    EXPECT_EQ(AppelSlot<ICommandeSql*>(v.pi, 43), static_cast<ICommandeSql*>(pclInterne));
    EXPECT_EQ(AppelSlot<int>(v.pi, 44), 2) << "ALL";
    EXPECT_EQ(AppelSlot<int>(v.pi, 47), OPSUPERIEUR);
    // A sub-query built by hand has no text of its own: it is described by
    // the text it writes.
    ISQLParserInformation* piDescription = AppelSlot<ISQLParserInformation*>(v.pi, 50);
    ASSERT_NE(piDescription, nullptr);
    EXPECT_EQ(piDescription->eGetType(), 1);
    piDescription->dwRelease();
    SVue vLitteral(CExpOpExpression::s_piVue(Lit(Entier(3))));
    EXPECT_EQ(AppelSlot<ISQLParserInformation*>(vLitteral.pi, 50), nullptr) << "not a sub-query";
    pclInterne->dwRelease();
}

// The columns a sub-query's own access cannot bind (a correlated column)
// take the main statement's items; the bound ones keep theirs, and the
// evaluable keeps its own access.
TEST_F(Evaluables, RemainingColumnsBindToTheMainStatement) {
    kvdb::CVueMemoireDB* pclPrincipale = pclVueEntiers(L"w", {1000});
    kvdb::CVueMemoireDB* pclPropre = pclVueEntiers(L"v", {7});
    CRequeteNoeuds clInterne;
    clInterne.m_piPrincipale = &m_requete;
    m_requete.m_piAcces = pclPrincipale;
    auto* pclV = new COpColonne(CColonne(L"v"), &clInterne);
    auto* pclW = new COpColonne(CColonne(L"w"), &clInterne);
    COpExpression* pclSomme = Garde(new COpExpression(OPPLUS, pclV, pclW, &clInterne));
    {
        CExpEvaluable clEvaluable(pclSomme, 0);
        clEvaluable.AddRef();
        clEvaluable.xInit(pclPropre);
        EXPECT_TRUE(pclV->bHasValeur());
        EXPECT_FALSE(pclW->bHasValeur()) << "w is no item of the sub-query's access";
        AppelSlot<void>(static_cast<IExpEvaluable*>(&clEvaluable), 20);
        EXPECT_TRUE(pclW->bHasValeur());
        EXPECT_EQ(clEvaluable.piGetDataAccess(), static_cast<IDataAccessSqlOp*>(pclPropre));
        CAny cl;
        ASSERT_TRUE(clEvaluable.bEvalue(&cl));
        EXPECT_EQ(sTexte(cl), L"1007");
        // Without a main statement's access nothing changes.
        m_requete.m_piAcces = nullptr;
        clEvaluable.vRemplitTabItemDataRestant();
        ASSERT_TRUE(clEvaluable.bEvalue(&cl));
        EXPECT_EQ(sTexte(cl), L"1007");
    }
    pclPropre->dwRelease();
    pclPrincipale->dwRelease();
}

// COUNT DISTINCT as the data layer asks it of a node view (position 39):
// the aggregate's option DISTINCT; never for a JSON aggregate, whose option
// 0 only says that no ON NULL clause was written; never for other nodes.
TEST_F(Evaluables, CountDistinctOfAggregateViews) {
    struct SCas {
        COpExpression* pcl;
        bool bAttendu;
    };
    const SCas tab[] = {
        {new CFonctionAgregat(static_cast<eOPEXPRESSION>(31), ColV(), eOPTIONSELECT_DISTINCT, &m_requete), true},
        {new CFonctionAgregat(static_cast<eOPEXPRESSION>(31), ColV(), eOPTIONSELECT_ALL, &m_requete), false},
        {new CFonctionAgregat(static_cast<eOPEXPRESSION>(28), ColV(), eOPTIONSELECT_DISTINCT, &m_requete), true},
        {new CFonctionAgregat(static_cast<eOPEXPRESSION>(31), nullptr, eOPTIONSELECT_ALL, &m_requete), false},
        {new CFonctionAgregat(static_cast<eOPEXPRESSION>(187), ColV(), nullptr, JSON_ON_NULL_AUCUN, &m_requete), false},
        {new CFonctionAgregat(static_cast<eOPEXPRESSION>(185), ColV(), ColV(), JSON_ON_NULL_AUCUN, &m_requete), false},
        {ColV(), false},
        {Lit(Entier(0)), false},
    };
    for (const SCas& c : tab) {
        Garde(c.pcl);
        SVue vue(CExpOpExpression::s_piVue(c.pcl));
        EXPECT_EQ(AppelSlot<bool>(vue.pi, 39), c.bAttendu) << c.pcl->eGetOp();
    }
}

// A computed column of a SELECT item, as the data layer reads one: prepared
// (a constant sub-tree folded), bound to the access, evaluated per record;
// it holds the item and the item's statement while it lives, and a copy
// holds a copy of the item.
TEST_F(Evaluables, ComputedColumnOfASelectItem) {
    kvdb::CVueMemoireDB* pclVue = pclVueEntiers(L"v", {7});
    COpExpression* pclExpression = Op(OPPLUS, ColV(), Op(OPPLUS, Lit(Entier(1)), Lit(Entier(2))));
    auto* pclItem = new CInfoSelect(CInfoSelect::eEXPRESSION, nullptr, pclExpression, L"calc", nullptr, nullptr, 0);
    pclItem->AddRef();
    const int nAvant = m_requete.m_nReferences;
    auto* pcl = new CColonneCalcule(pclVue, pclItem);
    pcl->AddRef();
    EXPECT_EQ(m_requete.m_nReferences, nAvant + 1);
    EXPECT_EQ(pcl->pclGetItem(), pclItem);
    EXPECT_EQ(pcl->piGetDataAccess(), static_cast<IDataAccessSqlOp*>(pclVue));
    ASSERT_NE(pcl->pclGetExpression(), nullptr);
    EXPECT_EQ(pcl->pclGetExpression()->pclGetOperande2()->eGetOp(), OPLIT) << "prepared";
    pcl->xInit();
    pclVue->xParseFirst(nullptr, 0);
    CAny cl;
    ASSERT_TRUE(pcl->bEvalue(&cl));
    EXPECT_EQ(sEntier(cl), "10");

    {
        // A copy (of a column without access: the memory view has no copy).
        auto* pclSansAcces = new CColonneCalcule(nullptr, pclItem);
        pclSansAcces->AddRef();
        CHashTableBounce table;
        InitTableCopieContexte(&table);
        auto* pclCopie = dynamic_cast<CColonneCalcule*>(
            static_cast<CExpEvaluable*>(pclSansAcces->vxpiCopyContext(&table, nullptr, 0)));
        EXPECT_NE(pclCopie, nullptr);
        if (pclCopie) {
            pclCopie->AddRef();
            EXPECT_NE(pclCopie->pclGetItem(), nullptr);
            EXPECT_NE(pclCopie->pclGetItem(), pclItem);
            EXPECT_EQ(sNormalise(pclCopie->pclGetExpression()), sNormalise(pclSansAcces->pclGetExpression()));
            pclCopie->dwRelease();
        }
        pclSansAcces->dwRelease();
    }

    // The item outlives its last owner's release while the column holds it.
    pclItem->dwRelease();
    EXPECT_EQ(pcl->pclGetItem()->pclGetExpression(), pclExpression);
    pcl->dwRelease();
    EXPECT_EQ(m_requete.m_nReferences, nAvant);
    pclVue->dwRelease();
}

// The views an INSERT value hands out (slots 0 and 1) and the evaluable form
// of a sort key's parameter (slot 6): each with one reference for the caller.
TEST_F(Evaluables, ClauseItemViewsBySlot) {
    COpExpression* pclValeur = Garde(Lit(Entier(42)));
    for (bool bDefaut : {false, true}) {
        SCOPED_TRACE(bDefaut);
        CInfoInsertion cl(bDefaut ? nullptr : pclValeur, nullptr);
        IInfoInsertion* pi = &cl;
        EXPECT_EQ(AppelSlot<IExpOpExpression*>(pi, 1), nullptr) << "no target column yet";
        cl.SetColonne(new CColonne(L"Nom"));
        SVue valeur(AppelSlot<IExpOpExpression*>(pi, 0));
        if (bDefaut) {
            EXPECT_EQ(valeur.pi, nullptr);
        } else {
            ASSERT_NE(valeur.pi, nullptr);
            EXPECT_EQ(AppelSlot<int>(valeur.pi, 2), OPLIT);
        }
        SVue colonne(AppelSlot<IExpOpExpression*>(pi, 1));
        ASSERT_NE(colonne.pi, nullptr);
        EXPECT_EQ(AppelSlot<int>(colonne.pi, 2), OPCOL);
        EXPECT_EQ(sTexteVue(AppelSlot<const wchar_t*>(colonne.pi, 11)), L"Nom");
    }

    auto* pclParametre = Garde(new COpParametre(1, L"{p}", ePARAM_NOMME, nullptr));
    struct SCas {
        COpExpression* pclExpression;  // null: the column number 1
        bool bEvaluable;
    } tab[] = {{pclParametre, true}, {pclValeur, false}, {nullptr, false}};
    for (const SCas& c : tab) {
        CInfoTri* pcl = c.pclExpression ? new CInfoTri(c.pclExpression, eTRI_ASCENDANT, nullptr)
                                        : new CInfoTri(1, eTRI_ASCENDANT, nullptr);
        pcl->AddRef();
        IInfoOrderBy* pi = pcl;
        IExpEvaluable* piParam = AppelSlot<IExpEvaluable*>(pi, 6);
        EXPECT_EQ(piParam != nullptr, c.bEvaluable);
        if (piParam) {
            EXPECT_EQ(piParam->dwGetRefCount(), 1u);
            piParam->dwRelease();
        }
        pcl->dwRelease();
    }
}
