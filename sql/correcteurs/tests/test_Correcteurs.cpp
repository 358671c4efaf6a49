// The name checkers that answer from other sources than the engine's table
// manager: the edit-time checker over the project's data description
// (compared with the run-time checker on the same statements and tables),
// the expression checkers over one data source or one file, and the filter
// checker of a named table.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/abi/ITableDesc.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/strings/TStringArray.h"
#include "host/db/moteur/AnalyseDB.h"
#include "sql/correcteurs/CorrecteurExpression.h"
#include "sql/correcteurs/CorrecteurSqlNQEdit.h"
#include "sql/expressions/OpExpression.h"
#include "sql/expressions/ExpEvaluable.h"
#include "sql/requetes/CommandeExpression.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/RequeteManager.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

// Base for the tests of statements and filters: the inherited fixture gives the parser helper, the
// database and the table manager, and this layer adds the module's messages for the whole suite
// and a one-call check.
class Correcteurs : public CFixtureTablesSQL {
protected:
    // The diagnostics' texts come from the module's messages.
    static void SetUpTestSuite() { DLLRES_bInit(nullptr, 0); }
    static void TearDownTestSuite() { DLLRES_Term(); }

    // What one check leaves behind, copied out so that it outlives the error object. In nErreur, 0
    // stands for no diagnostic and -1 for a text that did not parse, in which case no checker was
    // ever made.
    struct SVerifie {
        bool bOk;
        int nErreur;
        tagRECT st;
    };
    // The check of a text's first statement under a checker made by f.
    template <typename F>
    SVerifie Verifie(const wchar_t* psz, F f) {
        PRequete p = Analyse(psz);
        EXPECT_TRUE(p) << "parse";
        // EXPECT_TRUE records the failure but lets the function go on, so this return is what
        // keeps the null request from being used below.
        if (!p) return SVerifie{false, -1, {}};
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
        // The checker is built here rather than by the caller because it needs the address of the
        // local error object. Being declared after cl, it is destroyed before it.
        auto pCorrecteur = f(&cl);
        const bool b = p->bVerification(pCorrecteur.get());
        return SVerifie{b, cl.nGetDerniereErreur(), cl.stGetPosition()};
    }
};

// The same statements over the same tables: the edit-time checker over the
// analysis of the database gives the run-time checker's answers, with the
// same diagnostics at the same positions.
TEST_F(Correcteurs, EditionCommeExecution) {
    // Opened on the same database that the fixture's table manager serves, so a difference between
    // the two checkers comes from their code and not from their data.
    kvdb::CAnalyseDB analyse(m_pBase);
    const wchar_t* tab[] = {
        L"SELECT Client.Nom FROM Client",
        L"SELECT c.Nom, Montant FROM Client c, Commande",
        L"SELECT * FROM Client, Commande",
        L"SELECT IDClient FROM Client, Commande",                  // 17: in both tables
        L"SELECT X.Nom FROM Client",                              // 11
        L"SELECT Client.Inconnu FROM Client",                     // 10 at the column
        L"SELECT Nom, Inconnu FROM Client",
        L"SELECT Nom FROM Inconnue",                              // 9 at the table
        L"SELECT Nom[2] FROM Client",                             // 30
        L"SELECT dummy FROM dual",
        L"SELECT s.Nom, Ville FROM (SELECT Nom, Ville FROM Client) s",
        L"SELECT s.Montant FROM (SELECT Nom FROM Client) s",      // 10: not among the sub-query's items
        L"SELECT Nom AS n FROM Client ORDER BY n",
        L"SELECT Ville, COUNT(*) FROM Client GROUP BY Ville",
        L"SELECT Nom FROM Client WHERE IDClient IN (SELECT IDClient FROM Commande WHERE Montant > 50)",
        L"SELECT Nom FROM Client c INNER JOIN Commande d ON c.IDClient = d.IDClient",
        L"SELECT Nom FROM Client c INNER JOIN Commande d ON c.IDClient = d.Inconnu",
        L"UPDATE Client SET Ville = 'Nice' WHERE Nom = 'Martin'",
        L"UPDATE Client SET Inconnu = 1",
        L"DELETE FROM Commande WHERE Montant < 50",
        L"INSERT INTO Commande (IDCommande, IDClient, Montant) VALUES (12, 2, 5)",
        L"INSERT INTO Commande (IDCommande, Inconnu) VALUES (12, 2)",
    };
    int nErreurs = 0;
    for (const wchar_t* psz : tab) {
        SCOPED_TRACE(testing::Message() << std::wstring(psz).c_str());
        // The reference answer comes first. Verifie parses the text anew on each call, so the
        // second checker starts from a request that the first one has not touched.
        const SVerifie e = Verifie(psz, [&](CSqlErreur* pcl) {
            return std::make_unique<CCorrecteurSqlNQExec>(pcl, m_pGestionnaire.get());
        });
        const SVerifie d = Verifie(psz, [&](CSqlErreur* pcl) {
            // CAnalyseDB can be passed as IAnalyse or as IGlobalAnalyse, and the checker can be
            // built from either; the cast picks the constructor under test.
            return std::make_unique<CCorrecteurSqlNQEdit>(pcl, static_cast<IAnalyse*>(&analyse));
        });
        EXPECT_EQ(d.bOk, e.bOk);
        EXPECT_EQ(d.nErreur, e.nErreur);
        EXPECT_EQ(d.st.left, e.st.left);
        EXPECT_EQ(d.st.right, e.st.right);
        // The comparison yields 0 or 1, so this counts refused statements by the run-time
        // checker's answer. Without the count, two checkers that accepted all 22 texts would pass
        // every comparison above.
        nErreurs += e.nErreur != 0;
    }
    EXPECT_GE(nErreurs, 8);  // the table holds refusals, not only passes
}

// Through the global analysis too; the edit-time checker is kind 2.
TEST_F(Correcteurs, EditionParAnalyseGlobale) {
    kvdb::CAnalyseDB analyse(m_pBase);
    CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
    // One checker serves the whole test, since the description calls further down depend on what
    // the previous call left in it.
    CCorrecteurSqlNQEdit clCorrecteur(&cl, static_cast<IGlobalAnalyse*>(&analyse));
    EXPECT_TRUE(clCorrecteur.vbIsTypeEdit());
    PRequete p = Analyse(L"SELECT * FROM Client WHERE Ville = 'Lyon'");
    ASSERT_TRUE(p->bVerification(&clCorrecteur)) << cl.nGetDerniereErreur();
    // The star stands for the file's items.
    CXYString<wchar_t> s;
    ASSERT_TRUE(p->bGetSQL(&s, CGetSqlFlags()));
    EXPECT_NE(std::wstring(s.pszGet()).find(L"Ville"), std::wstring::npos) << CWString_To_UTF8(s.pszGet()).pszGet();
    // The description session: a file, then DUAL, then nothing.
    ASSERT_TRUE(clCorrecteur.bGetDescriptionTable(L"commande", p.get()));
    // Column numbers start at 0: Commande has three columns, so number 2 below is the last one,
    // Montant. The table was asked for in lower case, so its name is matched without regard to
    // case.
    EXPECT_EQ(clCorrecteur.nGetNbColonne(), 3);
    wchar_t sz[257];
    clCorrecteur.GetNomColonne(2, sz);
    EXPECT_STREQ(sz, L"Montant");
    ASSERT_TRUE(clCorrecteur.bGetDescriptionTable(L"Dual", p.get()));
    EXPECT_EQ(clCorrecteur.nGetNbColonne(), 1);
    clCorrecteur.GetNomColonne(0, sz);
    EXPECT_STREQ(sz, L"dummy");
    EXPECT_FALSE(clCorrecteur.bGetDescriptionTable(L"Inconnue", p.get()));
    // A refused table empties the session: the count falls to 0 instead of staying at the 1 left
    // by DUAL.
    EXPECT_EQ(clCorrecteur.nGetNbColonne(), 0);
    // The key type of a unique ascending key.
    EXPECT_EQ(clCorrecteur.wGetKeyType(L"Client", L"IDClient"), 0x4800);
    // Nom is a column of the same table for which no key type is reported, so the answer is 0 and
    // not an error.
    EXPECT_EQ(clCorrecteur.wGetKeyType(L"Client", L"Nom"), 0);
}

TEST(CorrecteurEdition, TypeDeCle) {
    // In these rows the kind gives the high bits (3 gives 0xC000, 1 gives 0x4000, 2 gives 0x2000,
    // 9 gives nothing), attribute 0x8 turns 0x0800 into 0x0400, and attributes 0x1, 0x2 and 0x4
    // add 0x80, 0x40 and 0x20. Kind 2 with 0xF is thus 0x2000 + 0x0400 + 0xE0 = 0x24E0.
    struct {
        int nGenre;
        uint32_t dw;
        uint16_t w;
    } tab[] = {
        {3, 0x8, 0xC400}, {3, 0, 0xC800}, {1, 0x1, 0x4880}, {2, 0x7, 0x28E0}, {2, 0xF, 0x24E0}, {9, 0x2, 0x0840},
    };
    for (const auto& c : tab)
        EXPECT_EQ(CCorrecteurSqlNQEdit::s_wTypeCle(c.nGenre, c.dw), c.w) << c.nGenre << " " << c.dw;
}

// A file with three items and full-text indexes: two over the same items
// (Titre, Texte) and one over Titre alone.
class CRubriqueFausse final : public IRubriqueGenerique {
public:
    // The list v decides what the object is: empty makes a plain item, filled makes a full-text
    // key over the items at those positions. The key kind, the read-only flag and the full-text
    // flag are all derived from it, so they cannot disagree. Only the name's pointer is kept,
    // which suits the string literals used here.
    CRubriqueFausse(const wchar_t* psz, std::vector<int> v = {}) : m_psz(psz), m_v(std::move(v)) {}
    const wchar_t* vpszGetNom() override { return m_psz; }
    int vnGetType() override { return 2; }
    int vnGetTaille() override { return 50; }
    int vnGetDimension() override { return 1; }
    void vGetChiffres(int* a, int* b) override { *a = *b = 0; }
    int vnGetGenreCle() override { return m_v.empty() ? 0 : 2; }
    uint32_t vdwGetAttributs() override { return 0; }
    bool vbCleComposee() override { return false; }
    int vnGetNbComposante() override { return static_cast<int>(m_v.size()); }
    int vnGetComposante(int i) override { return i < static_cast<int>(m_v.size()) ? m_v[static_cast<size_t>(i)] : -1; }
    int vnGetObligatoire() override { return 0; }
    bool vbIndisponible() override { return false; }
    bool vbObsolete() override { return false; }
    bool vbLectureSeule() override { return !m_v.empty(); }
    bool vbEcritureInterdite(int) override { return false; }
    bool vbIndexTexte() override { return !m_v.empty(); }

private:
    const wchar_t* m_psz;
    std::vector<int> m_v;
};

// One object plays both the data description and its single file, Doc, so the test can watch the
// reference count of the file that the checker asks for.
class CDocumentsFaux final : public IFichierGenerique, public IAnalyse {
public:
    uint32_t vdwAddRef() override { return ++m_nRefs; }
    // Reaching 0 destroys nothing, because the test owns the object on its stack; the count is
    // there only to be read at the end.
    uint32_t vdwRelease() override { return --m_nRefs; }
    const wchar_t* vpszGetNom() override { return L"Doc"; }
    bool vbObsolete() override { return false; }
    int vnGetNbRubrique() override { return static_cast<int>(m_v.size()); }
    IRubriqueGenerique* vpiGetRubrique(int i) override {
        return i >= 0 && i < vnGetNbRubrique() ? &m_v[static_cast<size_t>(i)] : nullptr;
    }
    IRubriqueGenerique* vpiGetRubriqueParNom(const wchar_t* psz) override {
        const int i = vnGetIdRubrique(psz);
        return i < 0 ? nullptr : &m_v[static_cast<size_t>(i)];
    }
    // Plain items and keys sit in one list, so a key's name is found here too: Titre gives 0 and
    // ft3 gives 5. Case is ignored, and an unknown name gives -1, which the lookup by name turns
    // into null.
    int vnGetIdRubrique(const wchar_t* psz) override {
        for (size_t i = 0; i < m_v.size(); ++i)
            if (::wcscasecmp(m_v[i].vpszGetNom(), psz) == 0) return static_cast<int>(i);
        return -1;
    }
    int vnGetNbCle() override { return 3; }
    // Keys follow the three plain items in m_v, so key 0 is entry 3 (ft1) and key 2 is entry 5
    // (ft3). Adding an item before them means changing this offset and the count above.
    IRubriqueGenerique* vpiGetCle(int i) override { return i >= 0 && i < 3 ? &m_v[static_cast<size_t>(3 + i)] : nullptr; }
    IRubriqueGenerique* vpiGetIndexTexte(const wchar_t* psz) override {
        IRubriqueGenerique* pi = vpiGetRubriqueParNom(psz);
        // The name of a plain item such as Titre is found but refused here, so only the names of
        // full-text keys give a result.
        return pi && pi->vbIndexTexte() ? pi : nullptr;
    }
    IFichierGenerique* vpiGetFichier(const wchar_t* psz) override {
        if (::wcscasecmp(psz, L"Doc") != 0) return nullptr;
        // The caller receives a counted reference and owes one vdwRelease for it.
        vdwAddRef();
        return this;
    }
    bool vbFichierExiste(const wchar_t* psz) override { return ::wcscasecmp(psz, L"Doc") == 0; }

    // Order matters: the numbers in braces are positions in this same list, so {1, 0} means Texte
    // then Titre. ft1 and ft2 name the same pair in opposite orders, which makes the pair
    // ambiguous if order is ignored.
    std::vector<CRubriqueFausse> m_v{{L"Titre"}, {L"Texte"}, {L"Auteur"}, {L"ft1", {0, 1}}, {L"ft2", {1, 0}},
                                     {L"ft3", {0}}};
    uint32_t m_nRefs = 0;
};

TEST_F(Correcteurs, IndexTexteParRubriques) {
    CDocumentsFaux doc;
    // Each row gives the searched columns, the expected verdict, the diagnostic number and, on
    // success only, the index name that must come back.
    struct {
        std::vector<const wchar_t*> v;
        bool b;
        int nErreur;
        const wchar_t* pszIndex;
    } tab[] = {
        {{L"Titre"}, true, 0, L"ft3"},
        {{L"Texte", L"Titre"}, false, 72, nullptr},   // two keys over the same items
        {{L"Auteur", L"Titre"}, false, 87, nullptr},  // no key over these items
        {{L"Inconnu"}, false, 87, nullptr},
    };
    for (const auto& c : tab) {
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
        CCorrecteurSqlNQEdit clCorrecteur(&cl, static_cast<IAnalyse*>(&doc));
        CTStringArray tabRubriques;
        for (const wchar_t* psz : c.v) tabRubriques.xAjoute(psz);
        wchar_t sz[257] = L"";
        // The call gets no request and a fixed rectangle; the expectations look only at the
        // verdict, the error number and the index name.
        EXPECT_EQ(clCorrecteur.bRetrouveIndexFullText(nullptr, L"Doc", &tabRubriques, tagRECT{3, 0, 8, 0}, sz), c.b);
        EXPECT_EQ(cl.nGetDerniereErreur(), c.nErreur);
        if (c.pszIndex) EXPECT_STREQ(sz, c.pszIndex);
    }
    // The count runs over all four rows, so a refusal that returned without giving its reference
    // back would show here as well as a success.
    EXPECT_EQ(doc.m_nRefs, 0u);  // every file description given back
}

// ---- Stand-alone expressions ----

class CorrecteursExpression : public Correcteurs {
protected:
    // The diagnostic of checking a lone expression under the checker.
    int nVerifieExpression(const wchar_t* psz, CCorrecteurSql& clCorrecteur, CSqlErreur& cl,
                           INQDataSourceDescription* piSource) {
        CParserSql p(CXYString<wchar_t>(psz), &cl, 1);
        // The last argument is 1 here and 0 in the filter test; this test then reads a simple
        // expression from the parser, the other one a filter request.
        p.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 1);
        // A text that does not parse gives -1, which matches none of the numbers expected from a
        // check.
        if (!SectionCritique_bParse(&p) || !p.pclGetExpressionSimple()) return -1;
        // A lone expression has no statement around it, so a command carrying the data source is
        // made for it. The reference taken next keeps the command alive through the check.
        auto* pclCommande = new CCommandeExpression(nullptr, piSource, false);
        pclCommande->vAddRef();
        COpExpression* pcl = p.pclGetExpressionSimple();
        pcl->SetRequete(pclCommande);
        const bool b = pcl->bVerifie(&clCorrecteur, 0);
        // Detached before the release, so that the expression, which is not destroyed here, does
        // not keep a pointer to a command that may be gone.
        pcl->SetRequete(nullptr);
        pclCommande->vRelease();
        return b ? 0 : cl.nGetDerniereErreur();
    }
    // The engine's data source of a table (held by its description).
    INQDataSourceDescription* piSource(const wchar_t* pszTable) {
        CXError e(&gstMyModuleInfo28);
        // Meant for one call per test: the member holds a single description, and TearDown
        // releases just the one it holds.
        m_piDesc = m_pGestionnaire->vpiGetDescription(pszTable, &e);
        return m_piDesc ? m_piDesc->piGetDataSourceDescription() : nullptr;
    }
    void TearDown() override {
        // The source handed to the test belongs to this description, so it is given back only
        // after the test body, and before the base class takes down its tables.
        if (m_piDesc) m_piDesc->vRelease();
        Correcteurs::TearDown();
    }
    ITableDesc* m_piDesc = nullptr;
};

TEST_F(CorrecteursExpression, SurUneSource) {
    INQDataSourceDescription* pi = piSource(L"Commande");
    ASSERT_TRUE(pi);
    // An unknown bare name gives 78 here, an unknown table qualifier 11, and a column with no
    // source at all 77. The last row passes without a source because it names no column.
    struct {
        const wchar_t* psz;
        bool bSource;
        int nErreur;
    } tab[] = {
        {L"Montant * 2 > 100", true, 0},
        {L"Commande.Montant + IDClient", true, 0},
        {L"Montant + Inconnu", true, 78},
        {L"Client.Nom = 'x'", true, 11},  // no such table in the expression
        {L"Montant > 1", false, 77},      // no source to check against
        {L"1 + 2", false, 0},
    };
    for (const auto& c : tab) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.psz).c_str());
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
        // The checker and the command made for the expression receive the same source, or null
        // together.
        CCorrecteurExpression clCorrecteur(&cl, c.bSource ? pi : nullptr);
        EXPECT_EQ(nVerifieExpression(c.psz, clCorrecteur, cl, c.bSource ? pi : nullptr), c.nErreur);
    }
}

// Over a file of the data description: the same answers.
TEST_F(CorrecteursExpression, SurUnFichier) {
    kvdb::CAnalyseDB analyse(m_pBase);
    IFichierGenerique* piFichier = static_cast<IAnalyse&>(analyse).vpiGetFichier(L"Commande");
    ASSERT_TRUE(piFichier);
    INQDataSourceDescription* pi = piSource(L"Commande");
    // The third text writes the table in lower case, so the match of the qualifier is compared as
    // well.
    for (const wchar_t* psz : {L"Montant * 2 > 100", L"Montant + Inconnu", L"commande.IDClient = 3"}) {
        // Separate error objects keep the diagnostic of one checker from being read as the answer
        // of the other.
        CSqlErreur cl1(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
        CSqlErreur cl2(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
        CCorrecteurExpression clSource(&cl1, pi);
        CCorrecteurExpressionEdit clFichier(&cl2, piFichier);
        EXPECT_EQ(nVerifieExpression(psz, clFichier, cl2, pi), nVerifieExpression(psz, clSource, cl1, pi))
            << CWString_To_UTF8(psz).pszGet();
    }
    // Gives back the reference from vpiGetFichier; the checkers that used the file were local to
    // the loop and are gone by now.
    piFichier->vdwRelease();
}

// The query manager's stand-alone expression: checked against its source,
// errors as 56000002 with the internal location.
TEST_F(CorrecteursExpression, ParLeGestionnaireDeRequetes) {
    INQDataSourceDescription* pi = piSource(L"Commande");
    CRequeteManager clManager;
    CXError e(&gstMyModuleInfo28);
    IExpEvaluable* piExpression = clManager.vpiGetExpression(CXYString<wchar_t>(L"Montant * 2"), pi, nullptr,
                                                             nullptr, 0, &e);
    ASSERT_TRUE(piExpression) << CWString_To_UTF8(e.pszGetUserMessage() ? e.pszGetUserMessage() : L"").pszGet();
    piExpression->dwRelease();
    struct {
        const wchar_t* psz;
        // Both refusals carry the same user error code, so the location after the equals sign in
        // the debug message tells them apart: 1.25 for the text that does not parse, 1.27 for the
        // unknown name.
        const wchar_t* pszLieu;
    } tab[] = {{L"Montant +", L"1.25"}, {L"Inconnu * 2", L"1.27"}};
    for (const auto& c : tab) {
        CXError clErreur(&gstMyModuleInfo28);
        EXPECT_EQ(clManager.vpiGetExpression(CXYString<wchar_t>(c.psz), pi, nullptr, nullptr, 0, &clErreur), nullptr);
        EXPECT_EQ(clErreur.nGetUserErrorCode(), static_cast<unsigned>(SQLERR_EXPRESSION));
        const std::wstring sDebug(clErreur.pszGetDebugMessage() ? clErreur.pszGetDebugMessage() : L"");
        EXPECT_NE(sDebug.find(std::wstring(L"=") + c.pszLieu), std::wstring::npos)
            << CWString_To_UTF8(sDebug.c_str()).pszGet();
    }
}

// ---- The filter of a named table ----

TEST_F(Correcteurs, FiltreSurUneTable) {
    // The checker is made for Client in every row; pszTableFrom is the table given to the request,
    // and only the last row makes the two differ, which yields 22.
    struct {
        const wchar_t* pszCondition;
        const wchar_t* pszTableFrom;
        int nErreur;
        const wchar_t* pszColonne;
    } tab[] = {
        {L"Ville = 'Lyon' AND IDClient > 1", L"Client", 0, nullptr},
        {L"Client.Nom LIKE 'M%'", L"Client", 0, nullptr},
        {L"Inconnu = 1", L"Client", 10, L"Inconnu"},
        {L"Client.Montant = 1", L"Client", 10, L"Montant"},
        {L"Commande.Montant = 1", L"Commande", 22, nullptr},  // another table than the filtered one
    };
    for (const auto& c : tab) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.pszCondition).c_str());
        CSqlErreur cl(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
        CParserSql p(CXYString<wchar_t>(c.pszCondition), &cl, 1);
        p.SetParametresRequete(0, 0, eOPTIMIZER_NOUVEAU, 0, 0);
        ASSERT_TRUE(SectionCritique_bParse(&p));
        CCommandeSqlWhere* pcl = p.pclGetRequeteFiltre();
        ASSERT_TRUE(pcl);
        // A bare condition has no FROM clause, so its table is added by hand, and the manager set,
        // before the names can be checked.
        pcl->nAjouteTable(c.pszTableFrom, nullptr, nullptr, nullptr);
        pcl->vSetTableManager(m_pGestionnaire.get());
        CCorrecteurFiltreNQ clCorrecteur(&cl, m_pGestionnaire.get(), L"Client");
        EXPECT_EQ(pcl->bVerification(&clCorrecteur), c.nErreur == 0);
        EXPECT_EQ(cl.nGetDerniereErreur(), c.nErreur);
        // The refused column is recorded with its table.
        if (c.pszColonne) EXPECT_STREQ(cl.pszGetColonne(), c.pszColonne);
        // Releases the filter request obtained from the parser, once for each row.
        pcl->dwRelease();
    }
}

}  // namespace
