// The statements that write as the parser builds them (rows, column lists,
// assignments, transaction actions), their text, and their parameter pass.
#include <gtest/gtest.h>

#include <string>

#include "base/containers/HashTableBounce.h"
#include "base/values/Any.h"
#include "sql/analyse/ParserSql.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpParametre.h"
#include "sql/operandes/TableauAffectation.h"
#include "sql/operandes/TableauInsertion.h"
#include "sql/requetes/RequetesEcriture.h"
#include "sql/testing/CorrecteurSansTable.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

class RequetesEcriture : public CFixtureServicesSQL {
protected:
    // Parses one statement; the parser keeps it alive.
    CCommandeSql* pclParse(const wchar_t* psz) {
        m_pErreurs = std::make_unique<CSqlErreur>(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        m_pParser = std::make_unique<CParserSql>(CXYString<wchar_t>(psz), m_pErreurs.get(), 1);
        if (!SectionCritique_bParse(m_pParser.get()) || m_pParser->nGetNbRequete() != 1) return nullptr;
        return m_pParser->pclGetRequete(0);
    }
    void TearDown() override {
        m_pParser.reset();
        m_pErreurs.reset();
        CFixtureServicesSQL::TearDown();
    }
    static std::wstring sTexte(CCommandeSql* pcl) {
        CXYString<wchar_t> s;
        EXPECT_TRUE(pcl->bGetSQL(&s, CGetSqlFlags(0)));
        return s.pszGet() ? s.pszGet() : L"";
    }
    std::unique_ptr<CSqlErreur> m_pErreurs;
    std::unique_ptr<CParserSql> m_pParser;
};

TEST_F(RequetesEcriture, InsertRowsDefaultAndTarget) {
    const wchar_t* psz = L"INSERT INTO dbo.T VALUES (1, DEFAULT), (2, 3)";
    auto* pcl = dynamic_cast<CRequeteInsert*>(pclParse(psz));
    ASSERT_NE(pcl, nullptr);
    CTableauInsertion& cl = pcl->clGetValeurs();
    ASSERT_EQ(cl.nGetNbElement(), 4);
    EXPECT_NE(cl[0]->pclGetExpression(), nullptr);
    EXPECT_EQ(cl[1]->pclGetExpression(), nullptr);
    EXPECT_EQ(cl.nGetForme(), CTableauInsertion::eFORME_REGULIERE);
    EXPECT_EQ(cl.nNbListeInsert(), 2);
    // The target is the table name after its owner, recorded as written.
    ASSERT_EQ(pcl->clGetTableauFrom().nGetNbElement(), 1);
    EXPECT_STREQ(pcl->clGetTableauFrom().pclGet(0)->pszGetNom(), L"T");
    EXPECT_EQ(pcl->clGetPositionCible().stGetPosition().left, static_cast<int>(std::wstring(psz).find(L"T VALUES")));
    EXPECT_EQ(pcl->pclGetSource(), nullptr);
    EXPECT_EQ(cl.clGetPosition().stGetPosition().left, static_cast<int>(std::wstring(psz).find(L"VALUES")));
}

TEST_F(RequetesEcriture, RowShapes) {
    struct {
        const wchar_t* psz;
        int eForme;
        int nLignes;
    } tCas[] = {
        {L"INSERT INTO T (a, b) VALUES (1, 2), (3, 4), (5, 6)", CTableauInsertion::eFORME_REGULIERE, 3},
        {L"INSERT INTO T (a, b) VALUES (1, 2), (3)", CTableauInsertion::eFORME_IRREGULIERE, 1},
        {L"INSERT INTO T (a, b) VALUES (1), (2, 3)", CTableauInsertion::eFORME_IRREGULIERE, 3},
    };
    for (const auto& c : tCas) {
        auto* pcl = dynamic_cast<CRequeteInsert*>(pclParse(c.psz));
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->clGetValeurs().nGetForme(), c.eForme);
        EXPECT_EQ(pcl->clGetValeurs().nNbListeInsert(), c.nLignes);
        EXPECT_EQ(pcl->clGetTableauSelect().nGetNbElement(), 2);
    }
}

TEST_F(RequetesEcriture, InsertSelectHasItsColumnsAndSource) {
    auto* pcl = dynamic_cast<CRequeteInsert*>(pclParse(L"INSERT INTO T (a, b) SELECT x, y FROM U WHERE x > 1"));
    ASSERT_NE(pcl, nullptr);
    ASSERT_EQ(pcl->clGetTableauSelect().nGetNbElement(), 2);
    EXPECT_STREQ(pcl->pszGetNomSelectOrigine(0), L"a");
    EXPECT_STREQ(pcl->pszGetNomSelectOrigine(1), L"b");
    ASSERT_NE(pcl->pclGetSource(), nullptr);
    EXPECT_EQ(pcl->pclGetSource()->eGetType(), eREQUETE_SELECT);
    EXPECT_EQ(pcl->clGetValeurs().nGetNbElement(), 0);
    // The text is the INSERT part then the source's own text.
    const std::wstring s = sTexte(pcl);
    EXPECT_EQ(s.rfind(L"INSERT INTO T ( a, b) SELECT", 0), 0u) << testing::PrintToString(s);
    EXPECT_EQ(s.find(L"VALUES"), std::wstring::npos);
}

TEST_F(RequetesEcriture, UpdateAssignmentsInOrder) {
    auto* pcl = dynamic_cast<CRequeteUpdate*>(pclParse(L"UPDATE T SET a = a + 1, b = 'x' WHERE c = 2"));
    ASSERT_NE(pcl, nullptr);
    CTableauAffectation& cl = pcl->clGetAffectations();
    ASSERT_EQ(cl.nGetNbElement(), 2);
    EXPECT_STREQ(cl[0]->pclGetColonne()->pszGetNom(), L"a");
    EXPECT_STREQ(cl[1]->pclGetColonne()->pszGetNom(), L"b");
    EXPECT_EQ(pcl->clGetTableauSelect().nGetNbElement(), 2);
    EXPECT_TRUE(cl.bValeurRubriqueDefinie(L"B"));
    EXPECT_FALSE(cl.bValeurRubriqueDefinie(L"c"));
    EXPECT_NE(pcl->pclGetWhere(), nullptr);
}

TEST_F(RequetesEcriture, TextsOfTheStatements) {
    // Literals are written as markers before the check: the structure is
    // what is compared.
    struct {
        const wchar_t* psz;
        const wchar_t* pszDebut;
        const wchar_t* pszContient;
    } tCas[] = {
        {L"INSERT INTO T (a, b) VALUES (1, 2), (3, DEFAULT)", L"INSERT INTO T ( a, b) VALUES (", L") , ( "},
        {L"INSERT INTO T (a, b) VALUES (1, DEFAULT)", L"INSERT INTO T ( a, b) VALUES (", L", DEFAULT) "},
        {L"DELETE FROM T WHERE a = 1", L"DELETE \r\nFROM T", L"\r\nWHERE ("},
        {L"DELETE FROM T", L"DELETE \r\nFROM T", L""},
        {L"UPDATE T SET a = 2 WHERE b = 1", L"UPDATE T \r\nSET a = ", L"\r\nWHERE ("},
    };
    for (const auto& c : tCas) {
        CCommandeSql* pcl = pclParse(c.psz);
        ASSERT_NE(pcl, nullptr);
        const std::wstring s = sTexte(pcl);
        EXPECT_EQ(s.rfind(c.pszDebut, 0), 0u) << testing::PrintToString(s);
        EXPECT_NE(s.find(c.pszContient), std::wstring::npos) << testing::PrintToString(s);
    }
}

TEST_F(RequetesEcriture, DuplicatesWriteTheSameText) {
    for (const wchar_t* psz : {L"INSERT INTO T (a, b) VALUES (1, 2), (3, 4)", L"UPDATE T SET a = a * 2 WHERE b = 1",
                               L"DELETE FROM T WHERE a > 3"}) {
        CCommandeSql* pcl = pclParse(psz);
        ASSERT_NE(pcl, nullptr);
        CCommandeSql* pclCopie = nullptr;
        if (auto* p = dynamic_cast<CRequeteInsert*>(pcl)) pclCopie = p->xpclGetDuplicate();
        if (auto* p = dynamic_cast<CRequeteUpdate*>(pcl)) pclCopie = p->xpclGetDuplicate();
        if (auto* p = dynamic_cast<CRequeteDelete*>(pcl)) pclCopie = p->xpclGetDuplicate();
        ASSERT_NE(pclCopie, nullptr);
        EXPECT_EQ(sTexte(pclCopie), sTexte(pcl));
        pclCopie->dwRelease();
        // A context copy keeps the rows and assignments too (a copy without
        // them would write nothing, or rewrite records unchanged).
        CHashTableBounce table;
        InitTableCopieContexte(&table);
        CCommandeSql* pclContexte = pcl->vxpclCopyContext(nullptr, &table, nullptr, 0);
        ASSERT_NE(pclContexte, nullptr);
        EXPECT_EQ(sTexte(pclContexte), sTexte(pcl));
        pclContexte->AddRef();
        pclContexte->dwRelease();
    }
}

TEST_F(RequetesEcriture, TransactionActions) {
    struct {
        const wchar_t* psz;
        int nAction;
        int nIsolation;
        int nNombre;
    } tCas[] = {
        {L"BEGIN", CRequeteTransaction::eDEBUT, 4, 0},
        {L"BEGIN WORK", CRequeteTransaction::eDEBUT, 4, 0},
        {L"START TRANSACTION", CRequeteTransaction::eDEBUT, 4, 0},
        {L"START TRANSACTION ISOLATION LEVEL SERIALIZABLE", CRequeteTransaction::eDEBUT, 3, 0},
        {L"START TRANSACTION ISOLATION LEVEL READ UNCOMMITTED", CRequeteTransaction::eDEBUT, 0, 0},
        {L"SET ISOLATION LEVEL REPEATABLE READ", CRequeteTransaction::eISOLATION, 2, 0},
        {L"SET ISOLATION LEVEL READ COMMITTED", CRequeteTransaction::eISOLATION, 1, 0},
        {L"COMMIT", CRequeteTransaction::eVALIDE, 4, 0},
        {L"COMMIT WORK AND CHAIN", CRequeteTransaction::eVALIDE, 4, 1},
        {L"ROLLBACK TRANSACTION", CRequeteTransaction::eANNULE, 4, 0},
        {L"ROLLBACK AND CHAIN", CRequeteTransaction::eANNULE, 4, 1},
    };
    for (const auto& c : tCas) {
        auto* pcl = dynamic_cast<CRequeteTransaction*>(pclParse(c.psz));
        ASSERT_NE(pcl, nullptr);
        EXPECT_EQ(pcl->nGetAction(), c.nAction);
        EXPECT_EQ(pcl->nGetIsolation(), c.nIsolation);
        EXPECT_EQ(pcl->nGetNombre(), c.nNombre);
    }
    // A statement whose action was never set runs nothing, without a table
    // manager and without error.
    CRequeteTransaction cl(0, CCompatAnsiUnicode(0, 0), eOPTIMIZER_NOUVEAU, 0);
    EXPECT_NO_THROW(cl.xExecute());
}

// Parameters without value: the INSERT column they left without any value
// goes (never the last column); an UPDATE entry goes, and none left is
// error 89 at the start of the WHERE clause.
TEST_F(RequetesEcriture, ParametersWithoutValue) {
    CAny clUn;
    clUn.__SetType(ANYTYPE_KLI4);
    const int nUn = 1;
    clUn.SetValue(&nUn);
    {
        auto* pcl = dynamic_cast<CRequeteInsert*>(pclParse(L"INSERT INTO T (a, b) VALUES ({p1}, {p2})"));
        ASSERT_NE(pcl, nullptr);
        CParameterValueSet clValeurs;
        clValeurs.AjouteValeurNom(L"p1", &clUn);
        EXPECT_TRUE(pcl->bRemplaceParamArbre(clValeurs, m_pErreurs.get()));
        ASSERT_EQ(pcl->clGetTableauSelect().nGetNbElement(), 1);
        EXPECT_STREQ(pcl->pszGetNomSelectOrigine(0), L"a");
        EXPECT_EQ(pcl->clGetValeurs().nGetNbElement(), 1);
        EXPECT_EQ(pcl->clGetValeurs().nGetLongueurLigne(), 1);
    }
    {
        auto* pcl = dynamic_cast<CRequeteInsert*>(pclParse(L"INSERT INTO T (a, b) VALUES ({p1}, {p2})"));
        ASSERT_NE(pcl, nullptr);
        CParameterValueSet clValeurs;
        EXPECT_TRUE(pcl->bRemplaceParamArbre(clValeurs, m_pErreurs.get()));
        ASSERT_EQ(pcl->clGetTableauSelect().nGetNbElement(), 1);
        EXPECT_STREQ(pcl->pszGetNomSelectOrigine(0), L"a");
        EXPECT_EQ(pcl->clGetValeurs()[0]->pclGetExpression(), nullptr);
    }
    {
        auto* pcl = dynamic_cast<CRequeteUpdate*>(pclParse(L"UPDATE T SET a = {p}, b = 2 WHERE k = 1"));
        ASSERT_NE(pcl, nullptr);
        CParameterValueSet clValeurs;
        EXPECT_TRUE(pcl->bRemplaceParamArbre(clValeurs, m_pErreurs.get()));
        ASSERT_EQ(pcl->clGetAffectations().nGetNbElement(), 1);
        EXPECT_STREQ(pcl->clGetAffectations()[0]->pclGetColonne()->pszGetNom(), L"b");
    }
    {
        const wchar_t* psz = L"UPDATE T SET a = {p} WHERE k = 1";
        auto* pcl = dynamic_cast<CRequeteUpdate*>(pclParse(psz));
        ASSERT_NE(pcl, nullptr);
        CParameterValueSet clValeurs;
        EXPECT_FALSE(pcl->bRemplaceParamArbre(clValeurs, m_pErreurs.get()));
        EXPECT_EQ(m_pErreurs->nGetDerniereErreur(), 89);
        EXPECT_EQ(m_pErreurs->stGetPosition().right, static_cast<int>(std::wstring(psz).find(L"WHERE")));
    }
}

// An INSERT without column list whose target the check cannot describe has
// no column to spread its values over: error 28 at VALUES, no division.
TEST_F(RequetesEcriture, InsertWithoutColumnsIsRefused) {
    const wchar_t* psz = L"INSERT INTO T VALUES (1, 2)";
    auto* pcl = dynamic_cast<CRequeteInsert*>(pclParse(psz));
    ASSERT_NE(pcl, nullptr);
    CCorrecteurSansTable clCorrecteur(m_pErreurs.get());
    EXPECT_FALSE(pcl->bVerification(&clCorrecteur));
    EXPECT_EQ(m_pErreurs->nGetDerniereErreur(), 28);
    EXPECT_EQ(m_pErreurs->stGetPosition().left, static_cast<int>(std::wstring(psz).find(L"VALUES")));
}

// A column assigned twice (case and accents aside, same array index) is
// error 27 at the second assignment; two indexes of one array are two
// columns.
TEST_F(RequetesEcriture, ColumnAssignedTwice) {
    struct {
        const wchar_t* psz;
        const wchar_t* pszSecond;  // the second assignment, null when accepted
    } tCas[] = {
        {L"UPDATE T SET a = 1, A = 2", L"A = 2"},
        {L"UPDATE T SET \u00e9t\u00e9 = 1, b = 2, ETE = 3", L"ETE = 3"},
        {L"UPDATE T SET c[1] = 1, c[2] = 2", nullptr},
        {L"UPDATE T SET a = 1, b = 2", nullptr},
    };
    for (const auto& c : tCas) {
        auto* pcl = dynamic_cast<CRequeteUpdate*>(pclParse(c.psz));
        ASSERT_NE(pcl, nullptr);
        CCorrecteurSansTable clCorrecteur(m_pErreurs.get());
        const bool b = pcl->clGetAffectations().bVerifie(&clCorrecteur, pcl);
        EXPECT_EQ(b, c.pszSecond == nullptr) << testing::PrintToString(std::wstring(c.psz));
        if (!c.pszSecond) continue;
        EXPECT_EQ(m_pErreurs->nGetDerniereErreur(), 27);
        EXPECT_EQ(m_pErreurs->stGetPosition().left, static_cast<int>(std::wstring(c.psz).find(c.pszSecond)));
    }
}

}  // namespace
