// Query results, grouping and aggregates against SQLite (and python3's
// statistics for the deviations) on the same rows; HAVING, DISTINCT, empty
// input, errors of computed columns.
#include <algorithm>
#include <cstdio>

#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;

namespace groupe {

// Each test gets its own manager built on the fixture's base. The helpers turn a result and
// SQLite's answer into the same form, one string per row, so that a test can compare the two lists
// directly.
class VueGroupeeDB : public FixtureMoteurDB {
protected:
    void SetUp() override {
        FixtureMoteurDB::SetUp();
        m_pGestionnaire = std::make_unique<kvdb::CGestionnaireTablesDB>(m_pBase);
    }
    // The manager is built after the base's SetUp and goes before its TearDown, so it never
    // outlasts the m_pBase it was given.
    void TearDown() override {
        m_pGestionnaire.reset();
        FixtureMoteurDB::TearDown();
    }
    // Every row of an access, the visible columns in order.
    static std::vector<std::string> tabToutes(IDataAccess* pi, const std::vector<const wchar_t*>& tabNoms,
                                              bool bTrie = true) {
        std::vector<std::string> r;
        pi->xParseFirst(nullptr, 0);
        while (!pi->bGetHEnDehors()) {
            std::string s;
            // The separator goes before each column but the first, so values a, b and c give
            // "a|b|c". The names must therefore come in the order of the columns in the SQL
            // compared with.
            for (size_t i = 0; i < tabNoms.size(); ++i) s += (i ? "|" : "") + sValeur(ValeurDe(pi, nullptr, tabNoms[i]));
            r.push_back(s);
            pi->xParseNext(nullptr, 0, 0);
        }
        // A GROUP BY without ORDER BY promises no row order, so both sides are sorted. The sort is
        // on text ("10" comes before "2"), which does no harm as tabOracle sorts the same way;
        // bTrie must be the same in both calls.
        if (bTrie) std::sort(r.begin(), r.end());
        return r;
    }
    std::vector<std::string> tabOracle(const std::string& sSQL, bool bTrie = true) {
        auto r = tabSQLite(sSQL);
        if (bTrie) std::sort(r.begin(), r.end());
        return r;
    }
    // A result through the execute operation (slot 22).
    IDataAccess* pExecute(CFausseEnum* pe, IDataAccess* piSource, bool bGroupe) {
        // The request lasts only for this call. The description and its items belong to the test,
        // which keeps them alive while it reads the result.
        CFausseRequete q;
        q.pEnum = pe;
        IDataAccess* pr = nullptr;
        CXError e(nullptr);
        bool b = AppelSlot<bool>(m_pGestionnaire.get(), 22, &pr, static_cast<ICommandeSql*>(&q), L"R",
                                 L"", 0u, piSource, bGroupe ? 1 : 0, &e);
        // An ASSERT cannot be used in a function that returns a value, so a failure is only
        // recorded here and the caller checks the pointer before reading.
        EXPECT_TRUE(b);
        if (pr) m_tabAcces.push_back(pr);
        return pr;
    }
    // The lambda keeps the pointer and not the text, so the name must outlive it; the tests pass
    // literals. The value is read at each call, from the row the access is then on.
    static std::function<CAny(IDataAccess*)> Col(const wchar_t* psz) {
        return [psz](IDataAccess* pi) { return ValeurDe(pi, nullptr, psz); };
    }
    static std::unique_ptr<CFausseRubrique> Agr(const wchar_t* pszAlias, int nOp, int nType,
                                                std::function<CAny(IDataAccess*)> fn, int nOption = 1) {
        auto p = std::make_unique<CFausseRubrique>(L"", pszAlias, nType);
        p->sAlias = pszAlias;
        p->nOp = nOp;
        p->fnCalcul = std::move(fn);
        p->nOption = nOption;
        return p;
    }
    std::unique_ptr<kvdb::CGestionnaireTablesDB> m_pGestionnaire;
};

}  // namespace groupe
using namespace groupe;

TEST_F(VueGroupeeDB, AggregatesPerGroupGiveSQLitesValues) {
    CFausseRubrique rClient(L"Commande", L"IDClient", 25);
    // Operation 31 is tried in three forms: with no function it counts rows, with one it counts
    // the values that are not NULL, and with option 0 in place of the default 1 it counts distinct
    // values.
    auto rNb = Agr(L"nb", 31, 5, nullptr);
    auto rNbMontant = Agr(L"nbm", 31, 5, Col(L"Montant"));
    auto rNbProduits = Agr(L"nbp", 31, 5, Col(L"Produit"), 0);
    auto rSomme = Agr(L"somme", 28, 7, Col(L"Montant"));
    auto rMoyenne = Agr(L"moyenne", 27, 7, Col(L"Montant"));
    auto rMin = Agr(L"premier", 29, 2, Col(L"Produit"));
    auto rMax = Agr(L"plusgrand", 30, 7, Col(L"Montant"));
    auto rListe = Agr(L"liste", 136, 29, Col(L"Produit"));
    rListe->fnArg2 = [](IDataAccess*) { return Texte(L";"); };
    // The comma makes nGetREAL fill d before the comparison reads it. A NULL amount stays NULL and
    // is left out; amounts 1 and 3 give 0 and 1, so the group gives 0, as MIN(Montant > 2) does in
    // the SQL.
    auto rTous = Agr(L"tous", 156, 37, [](IDataAccess* pi) {
        CAny v = ValeurDe(pi, nullptr, L"Montant");
        double d = 0;
        return v.bIsNull() ? Nul() : (v.nGetREAL(&d), Entier(d > 2));
    });
    auto rObjet = Agr(L"objet", 185, 48, Col(L"Produit"));
    rObjet->fnArg2 = Col(L"IDCommande");
    auto rTableau = Agr(L"tableau", 187, 48, Col(L"IDCommande"));
    CFausseEnum e;
    // The description holds plain pointers; the unique_ptrs above keep the ownership.
    e.tabRubriques = {&rClient, rNb.get(), rNbMontant.get(), rNbProduits.get(), rSomme.get(), rMoyenne.get(),
                      rMin.get(), rMax.get(), rListe.get(), rTous.get(), rObjet.get(), rTableau.get()};
    e.tabGroupe = {&rClient};
    IDataAccess* pr = pExecute(&e, pTable(L"Commande"), true);
    ASSERT_TRUE(pr);
    // Sorting the lines does not reorder what is inside a list or a JSON text, so those columns
    // match only if both sides take a group's rows in the same order.
    EXPECT_EQ(tabToutes(pr, {L"IDClient", L"nb", L"nbm", L"nbp", L"somme", L"moyenne", L"premier", L"plusgrand",
                             L"liste", L"tous", L"objet", L"tableau"}),
              tabOracle("SELECT IDClient, COUNT(*), COUNT(Montant), COUNT(DISTINCT Produit), SUM(Montant), AVG(Montant), "
                        "MIN(Produit), MAX(Montant), group_concat(Produit, ';'), MIN(Montant > 2), "
                        "json_group_object(Produit, IDCommande), json_group_array(IDCommande) "
                        "FROM Commande GROUP BY IDClient"));

    // The module's chain: slot 3 over the execute operation's grouped
    // result groups nothing again.
    IDataAccess* pChaine = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 3, L"G", pr,
                                                   static_cast<IEnumInfoRubrique*>(&e), 0);
    ASSERT_TRUE(pChaine);
    m_tabAcces.push_back(pChaine);
    // The source already has one row per client, so a second grouping would show as nb equal to 1
    // everywhere.
    EXPECT_EQ(tabToutes(pChaine, {L"IDClient", L"nb", L"somme"}),
              tabOracle("SELECT IDClient, COUNT(*), SUM(Montant) FROM Commande GROUP BY IDClient"));

    // The same through slot 3 (grouping view) over the table.
    IDataAccess* pg = AppelSlot<IDataAccess*>(m_pGestionnaire.get(), 3, L"G", static_cast<IDataAccess*>(pTable(L"Commande")),
                                              static_cast<IEnumInfoRubrique*>(&e), 0);
    ASSERT_TRUE(pg);
    m_tabAcces.push_back(pg);
    EXPECT_EQ(tabToutes(pg, {L"IDClient", L"nb"}), tabOracle("SELECT IDClient, COUNT(*) FROM Commande GROUP BY IDClient"));
}

// SQLite has no built-in deviation or variance, hence the script, which reads the same rows from
// the oracle's database.
TEST_F(VueGroupeeDB, DeviationsAndVariancesAgainstPythonStatistics) {
    CFausseRubrique rClient(L"Commande", L"IDClient", 25);
    std::vector<std::unique_ptr<CFausseRubrique>> tab;
    const wchar_t* kaNoms[] = {L"sd", L"sdpop", L"sdsamp", L"var", L"varpop", L"varsamp"};
    CFausseEnum e;
    e.tabRubriques = {&rClient};
    e.tabGroupe = {&rClient};
    for (int i = 0; i < 6; ++i) {
        // The names follow the operation numbers: sd is 137, sdpop 138, and so on up to varsamp at
        // 142. Changing the order of kaNoms would compare the wrong columns.
        tab.push_back(Agr(kaNoms[i], 137 + i, 7, Col(L"Montant")));
        e.tabRubriques.push_back(tab.back().get());
    }
    IDataAccess* pr = pExecute(&e, pTable(L"Commande"), true);
    ASSERT_TRUE(pr);
    // Plain and "samp" forms are both the sample formula: amounts 2 and 4 give a variance of 2,
    // and 1 for the population. A single amount gives NULL for the sample and 0 for the
    // population; none gives NULL for both. IS, unlike =, also finds the rows of the NULL client.
    std::string sScript =
        "import sqlite3, statistics\n"
        "db = sqlite3.connect('" + m_sDossier + "/oracle.sqlite')\n"
        "def f(x): return 'NULL' if x is None else '%.6g' % x\n"
        "for (k,) in db.execute('SELECT DISTINCT IDClient FROM Commande'):\n"
        "  v = [r[0] for r in db.execute('SELECT Montant FROM Commande WHERE IDClient IS ? AND Montant IS NOT NULL', (k,))]\n"
        "  s = statistics.stdev(v) if len(v) > 1 else None\n"
        "  p = statistics.pstdev(v) if v else None\n"
        "  vs = statistics.variance(v) if len(v) > 1 else None\n"
        "  vp = statistics.pvariance(v) if v else None\n"
        "  print('|'.join(['NULL' if k is None else str(k), f(s), f(p), f(s), f(vs), f(vp), f(vs)]))\n";
    std::string sFichier = m_sDossier + "/ecarts.py";
    FILE* pf = std::fopen(sFichier.c_str(), "w");
    ASSERT_TRUE(pf);
    std::fputs(sScript.c_str(), pf);
    // Closing writes out what is still buffered, so python3 reads the whole script.
    std::fclose(pf);
    FILE* pp = ::popen(("/usr/bin/python3 " + sFichier).c_str(), "r");
    ASSERT_TRUE(pp);
    std::vector<std::string> attendu;
    char sz[512];
    while (std::fgets(sz, sizeof sz, pp)) {
        std::string s = sz;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        attendu.push_back(s);
    }
    // A script that stopped halfway would leave a shorter list; its exit status tells that apart
    // from a wrong result.
    EXPECT_EQ(::pclose(pp), 0);
    std::sort(attendu.begin(), attendu.end());
    // Without this, two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(attendu.empty());
    EXPECT_EQ(tabToutes(pr, {L"IDClient", L"sd", L"sdpop", L"sdsamp", L"var", L"varpop", L"varsamp"}), attendu);
}

TEST_F(VueGroupeeDB, JsonOnNullHavingDistinctAndEmptyInput) {
    // JSON_ARRAYAGG is ABSENT ON NULL unless NULL ON NULL (2) is said.
    CFausseRubrique rProduit(L"Commande", L"Produit", 2);
    auto rAbsent = Agr(L"absent", 187, 48, Col(L"IDClient"));
    auto rDefaut = Agr(L"defaut", 187, 48, Col(L"IDClient"));
    auto rNul = Agr(L"nul", 187, 48, Col(L"IDClient"));
    rAbsent->nJSONOnNull = 1;
    rNul->nJSONOnNull = 2;
    auto rNb = Agr(L"nb", 31, 5, nullptr);
    CFausseEnum e;
    e.tabRubriques = {&rProduit, rAbsent.get(), rDefaut.get(), rNul.get(), rNb.get()};
    e.tabGroupe = {&rProduit};
    IDataAccess* pr = pExecute(&e, pTable(L"Commande"), true);
    ASSERT_TRUE(pr);
    EXPECT_EQ(tabToutes(pr, {L"Produit", L"absent", L"defaut", L"nul"}),
              tabOracle("SELECT Produit, json_group_array(IDClient) FILTER (WHERE IDClient IS NOT NULL), "
                        "json_group_array(IDClient) FILTER (WHERE IDClient IS NOT NULL), json_group_array(IDClient) "
                        "FROM Commande GROUP BY Produit"));
    // HAVING on the result's own items.
    auto* h = new CFauxEvaluable([pr] {
        // n stays 0 if the count cannot be read, which drops the group.
        int64_t n = 0;
        ValeurDe(pr, nullptr, L"nb").nGetINT_64(&n);
        return Entier(n > 3);
    });
    AppelSlot<void>(pr, 32, static_cast<IExpEvaluable*>(h));
    h->dwRelease();
    // The result was already filled and read above, so it is executed again for the condition to
    // apply.
    AppelSlot<void>(pr, 46, static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(tabToutes(pr, {L"Produit", L"nb"}),
              tabOracle("SELECT Produit, COUNT(*) FROM Commande GROUP BY Produit HAVING COUNT(*) > 3"));

    // DISTINCT from the description; folded texts are told apart as the
    // item's key folds them (Ville has no folding).
    CFausseRubrique rVille(L"Client", L"Ville", 39);
    CFausseEnum d;
    d.tabRubriques = {&rVille};
    d.bDistinctDemande = true;
    IDataAccess* pd = pExecute(&d, pTable(L"Client"), false);
    ASSERT_TRUE(pd);
    EXPECT_EQ(tabToutes(pd, {L"Ville"}), tabOracle("SELECT DISTINCT Ville FROM Client"));

    // Aggregates over no row: one row, COUNT 0, the others NULL.
    kvdb::CAccesDonneesDB* pVide = pTable(L"Commande");
    auto* pf = new CFauxFiltre();
    pf->bAucun = true;
    // The filter is set before the result is made, so the aggregates never see a row.
    AppelSlot<void>(pVide, 8, static_cast<ISQLFilter*>(pf), 1, 1);
    pf->dwRelease();
    auto rSomme = Agr(L"somme", 28, 7, Col(L"Montant"));
    auto rListe = Agr(L"liste", 136, 29, Col(L"Produit"));
    CFausseEnum v;
    // There is no tabGroupe and bGroupe is false: the aggregates alone make the whole input one
    // group, even an empty one.
    v.tabRubriques = {rNb.get(), rSomme.get(), rListe.get()};
    IDataAccess* pv = pExecute(&v, pVide, false);
    ASSERT_TRUE(pv);
    EXPECT_EQ(tabToutes(pv, {L"nb", L"somme", L"liste"}),
              tabOracle("SELECT COUNT(*), SUM(Montant), group_concat(Produit) FROM Commande WHERE 0"));
}

TEST_F(VueGroupeeDB, ProjectionComputedInvisibleAndCorrelatedColumns) {
    CFausseRubrique rID(L"Client", L"IDClient", 25), rNom(L"Client", L"Nom", 2), rDouble(L"", L"Double", 7),
        rVille(L"Client", L"Ville", 39);
    rDouble.sAlias = L"Double";
    // A NULL balance gives NULL, as Solde * 2 does in SQL; otherwise the inner lambda, called at
    // once, builds a real value from twice d.
    rDouble.fnCalcul = [](IDataAccess* pi) {
        CAny v = ValeurDe(pi, nullptr, L"Solde");
        double d = 0;
        return v.bIsNull() ? Nul() : (v.nGetREAL(&d), [](double x) {
            CAny a;
            a.__SetType(ANYTYPE_KLR8);
            a.SetValue(&x);
            return a;
        }(d * 2));
    };
    // Invisible does not mean absent: the column is still filled and can be read by its name.
    rVille.bInvisible = true;
    CFausseEnum e;
    e.tabRubriques = {&rID, &rNom, &rDouble, &rVille};
    IDataAccess* pr = pExecute(&e, pTable(L"Client"), false);
    ASSERT_TRUE(pr);
    EXPECT_EQ(tabToutes(pr, {L"IDClient", L"Nom", L"Double", L"Ville"}),
              tabOracle("SELECT IDClient, Nom, Solde * 2, Ville FROM Client"));
    // The computed column bound what it reads before the fill.
    EXPECT_EQ(rDouble.nCalculsCrees, 1);
    EXPECT_GE(rDouble.nRemplissages, 1);

    // A column the source does not have: refused with the error.
    CFausseRubrique rInconnue(L"Client", L"Inconnue");
    CFausseEnum m;
    m.tabRubriques = {&rInconnue};
    // pExecute expects success, so the refusal is tested by calling the slot directly; the pointer
    // must come back null.
    CFausseRequete q;
    q.pEnum = &m;
    IDataAccess* pNul = nullptr;
    CXError err(nullptr);
    EXPECT_FALSE(AppelSlot<bool>(m_pGestionnaire.get(), 22, &pNul, static_cast<ICommandeSql*>(&q), L"R", L"", 0u,
                                 static_cast<IDataAccess*>(pTable(L"Client")), 0, &err));
    EXPECT_EQ(pNul, nullptr);

    // A computed column that throws: the error reaches the reader.
    CFausseRubrique rErreur(L"", L"Erreur", 7);
    // The return type has to be written out: a body that only throws would be deduced as void,
    // which does not fit fnCalcul.
    rErreur.fnCalcul = [](IDataAccess*) -> CAny { xLeve(L"overflow"); };
    CFausseEnum f;
    f.tabRubriques = {&rID, &rErreur};
    IDataAccess* pf = pExecute(&f, pTable(L"Client"), false);
    ASSERT_TRUE(pf);
    // Making the result succeeds, since no row has been computed yet; the error comes with the
    // first read.
    EXPECT_THROW(pf->xParseFirst(nullptr, 0), CXError);
}
