// The clause items other than FROM items: SELECT items as they regenerate,
// INSERT values, UPDATE assignments (their text and the check that the
// assigned column is selected) and GRANT objects.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/InfoInsertion.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/InfoObjetGrant.h"
#include "sql/requetes/InfoSelect.h"
#include "sql/operandes/tests/ElementsTest.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

using kvsqltest::Compacte;
using kvsqltest::pclColonne;
using kvsqltest::pclEntier;

namespace {

// These tests parse short statements, or build clause items by hand, and compare the text the
// items regenerate with the expected text. The SELECT items built here are reference counted and
// end with dwRelease, while the INSERT, UPDATE and GRANT items live on the stack. The UPDATE check
// reads the SELECT list of a statement that was parsed and checked before it. The last test goes
// further: it binds an assignment to an open data access with bInit, then has bUpdate write into
// the record held by that access.
class ElementsClauses : public CFixtureTablesSQL {};

TEST_F(ElementsClauses, SelectItemsRegenerate) {
    struct Cas {
        const wchar_t* pszSQL;
        // One text per SELECT item, in list order. An alias is written with AS even when the
        // statement left the word out, and an alias equal to the column name is kept, so Nom AS
        // Nom comes back whole.
        std::vector<std::wstring> vAttendu;
    } tab[] = {
        {L"SELECT c.Nom, Ville AS V, IDClient FROM Client c", {L"c.Nom", L"Ville AS V", L"IDClient"}},
        {L"SELECT * FROM Client", {L"*"}},
        {L"SELECT c.*, Nom \"Le nom\" FROM Client c", {L"c.*", L"Nom AS \"Le nom\""}},
        {L"SELECT Nom AS Nom FROM Client", {L"Nom AS Nom"}},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszSQL)));
        PRequete p = Analyse(c.pszSQL);
        ASSERT_TRUE(p);
        CTableauSelect& t = p->clGetTableauSelect();
        // The loop below indexes vAttendu by item number, so a differing count has to stop the
        // test here.
        ASSERT_EQ(t.nGetNbElement(), static_cast<int>(c.vAttendu.size()));
        for (int i = 0; i < t.nGetNbElement(); ++i) {
            CXYString<wchar_t> s;
            ASSERT_TRUE(t.pclGet(i)->vbGetSQL(&s, 1, CGetSqlFlags()));
            EXPECT_EQ(Compacte(s.pszGet()), c.vAttendu[static_cast<size_t>(i)]);
            // Without the alias argument only the value is written.
            CXYString<wchar_t> sSans;
            ASSERT_TRUE(t.pclGet(i)->vbGetSQL(&sSans, 0, CGetSqlFlags()));
            EXPECT_EQ(Compacte(sSans.pszGet()).find(L" AS "), std::wstring::npos);
            // Plain columns and both star forms answer 47; the item built on an expression in the
            // next test answers 48.
            EXPECT_EQ(t.pclGet(i)->eGetOpExpression(), 47);
        }
    }
}

TEST_F(ElementsClauses, ExpressionItemAndRenaming) {
    CInfoToken clAlias(20, 23);
    // The column argument is null and the literal 5 takes the expression argument, so the item's
    // text starts from the literal.
    CInfoSelect* pcl = new CInfoSelect(CInfoSelect::eEXPRESSION, nullptr, pclEntier(5), L"cinq", nullptr, &clAlias, 0);
    pcl->AddRef();
    CXYString<wchar_t> s;
    ASSERT_TRUE(pcl->vbGetSQL(&s, 1, CGetSqlFlags()));
    EXPECT_EQ(Compacte(s.pszGet()), L"5 AS cinq");
    EXPECT_EQ(pcl->eGetOpExpression(), 48);
    EXPECT_TRUE(pcl->bVerifieGroupBy(nullptr));
    // The alias is stored as given and quoted only when SQL is written: the text has "un nom" in
    // quotes, while vpszGetNomAlias returns it bare.
    pcl->SetAlias(L"un nom");
    s = L"";
    ASSERT_TRUE(pcl->vbGetSQL(&s, 1, CGetSqlFlags()));
    EXPECT_EQ(Compacte(s.pszGet()), L"5 AS \"un nom\"");
    EXPECT_STREQ(pcl->vpszGetNomAlias(), L"un nom");
    pcl->dwRelease();
    // A column item renamed by the statement writes its new name.
    CInfoSelect* pclCol = new CInfoSelect(CInfoSelect::eCOLONNE, pclColonne(L"", L"Nom"), nullptr, L"Nom", nullptr,
                                          nullptr, 0);
    pclCol->AddRef();
    s = L"";
    ASSERT_TRUE(pclCol->vbGetSQL(&s, 1, CGetSqlFlags()));
    // The name passed here equals the column's and there is no alias token, and no AS is written.
    // Only after SetAlias changes the name to N does the text become Nom AS N.
    EXPECT_EQ(Compacte(s.pszGet()), L"Nom");
    pclCol->SetAlias(L"N");
    s = L"";
    ASSERT_TRUE(pclCol->vbGetSQL(&s, 1, CGetSqlFlags()));
    EXPECT_EQ(Compacte(s.pszGet()), L"Nom AS N");
    pclCol->dwRelease();
}

TEST_F(ElementsClauses, InsertValues) {
    CInfoToken cl(3, 4);
    // A null expression is how the item represents DEFAULT; pclGetExpression keeps answering null
    // for it.
    CInfoInsertion clDefaut(nullptr, &cl);
    CXYString<wchar_t> s;
    ASSERT_TRUE(clDefaut.bGetSQL(&s));
    EXPECT_STREQ(s.pszGet(), L"DEFAULT");
    EXPECT_TRUE(clDefaut.bVerifie(nullptr));
    EXPECT_EQ(clDefaut.pclGetExpression(), nullptr);

    COpExpression* pclExp = pclEntier(42);
    // The test's own reference keeps the literal alive after the item is destroyed, so that its
    // count can still be read.
    pclExp->AddRef();
    {
        CInfoInsertion clValeur(pclExp, &cl);
        // One reference is the test's and one the item's, which makes 2. The item gives its own up
        // at the end of the block, leaving 1.
        EXPECT_EQ(pclExp->dwGetRefCount(), 2u);
        clValeur.SetColonne(pclColonne(L"", L"Nom"));
        EXPECT_STREQ(clValeur.pclGetColonne()->pszGetNom(), L"Nom");
        s = L"";
        ASSERT_TRUE(clValeur.bGetSQL(&s));
        EXPECT_EQ(Compacte(s.pszGet()), L"42");
    }
    EXPECT_EQ(pclExp->dwGetRefCount(), 1u);
    pclExp->dwRelease();
}

// An assignment writes the bracketed full column name, " = " and the value;
// its check wants the column in the SELECT list of the statement (error 10 at
// the assignment's position otherwise).
TEST_F(ElementsClauses, UpdateAssignments) {
    CInfoToken clPosition(30, 40);
    CInfoAffectation cl(pclColonne(L"Client", L"Nom"), pclEntier(7), &clPosition);
    CXYString<wchar_t> s;
    ASSERT_TRUE(cl.bGetSQL(&s));
    EXPECT_EQ(Compacte(s.pszGet()), L"Client.Nom = 7");

    PRequete p = Analyse(L"SELECT IDClient, Nom FROM Client");
    ASSERT_TRUE(p);
    // The assignments below are checked against this statement, whose list holds IDClient and Nom:
    // Nom is found there and Ville is not, although Client has both.
    ASSERT_TRUE(Verifie(p.get()).bOk);
    struct Cas {
        const wchar_t* pszColonne;
        bool bOk;
        int nErreur;
    } tab[] = {{L"Nom", true, 0}, {L"Ville", false, 10}};
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszColonne)));
        // Warnings count as errors here, so the check stops at error 10.
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
        // The error object and the corrector are new for each row, so the expected 0 or 10 can
        // only come from that row's check.
        CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
        CInfoAffectation clAff(pclColonne(L"", c.pszColonne), pclEntier(1), &clPosition);
        EXPECT_EQ(clAff.bVerifie(&clCorrecteur, p.get()), c.bOk);
        EXPECT_EQ(clErreur.nGetDerniereErreur(), c.nErreur);
        if (c.nErreur) {
            EXPECT_EQ(clErreur.stGetPosition().left, 30);
            EXPECT_EQ(clErreur.stGetPosition().right, 40);
        }
    }
}

TEST_F(ElementsClauses, GrantObjects) {
    // A null name and an empty one both read back as an empty string, so a reader of pszGetNom
    // needs no null test for them.
    CInfoObjetGrant clVide(nullptr, CInfoToken());
    EXPECT_STREQ(clVide.pszGetNom(), L"");
    CInfoObjetGrant clVide2(L"", CInfoToken());
    EXPECT_STREQ(clVide2.pszGetNom(), L"");
    // The token takes start line, start column, end line, end column: (2, 10, 3, 15) gives top 2,
    // left 10, bottom 3 and right 15.
    CInfoObjetGrant cl(L"Client", CInfoToken(2, 10, 3, 15));
    const tagRECT st = cl.stGetPosition();
    EXPECT_EQ(st.left, 10);
    EXPECT_EQ(st.top, 2);
    EXPECT_EQ(st.right, 15);
    EXPECT_EQ(st.bottom, 3);
    CInfoObjetGrant clCopie(cl);
    // This compares addresses, not characters: the copy shares the name's storage.
    EXPECT_EQ(clCopie.pszGetNom(), cl.pszGetNom());  // the same buffer
    CInfoObjetGrant clAffecte = clVide;
    clAffecte = cl;
    EXPECT_STREQ(clAffecte.pszGetNom(), L"Client");
    EXPECT_EQ(clAffecte.stGetPosition().right, 15);
}

// An assignment bound to a data access writes its value into the record
// being written; without a record being written the item refuses it and
// the answer is false; an unknown column binds nothing.
TEST_F(ElementsClauses, AssignmentsWriteTheRecord) {
    std::string sErr;
    kvdb::CAccesDonneesDB* pAcces = kvdb::CAccesDonneesDB::pOuvre(m_pBase, L"Client", &sErr);
    ASSERT_TRUE(pAcces) << sErr;
    pAcces->xParseFirst(L"IDClient", 0);
    struct Cas {
        const wchar_t* pszColonne;
        int nValeur;
        bool bEcritureOuverte;
        bool bLie;
        bool bEcrit;
        // Index of the item in the record being written, used to read the value back. The unknown
        // column has -1, which is never used as an index.
        int nRubrique;
    };
    const Cas tab[] = {
        {L"Statut", 7, true, true, true, 3},
        {L"IDClient", 42, true, true, true, 0},
        {L"Statut", 8, false, true, false, 3},
        {L"Inconnue", 1, true, false, false, -1},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszColonne)) + std::to_string(c.nValeur));
        // The record a statement writes: Client's four items.
        if (c.bEcritureOuverte)
            pAcces->OuvreEcriture(std::vector<kvdb::SValeur>(4));
        else
            pAcces->FermeEcriture();
        CInfoAffectation cl(pclColonne(L"Client", c.pszColonne), pclEntier(c.nValeur), nullptr);
        EXPECT_FALSE(cl.bUpdate(nullptr));  // not bound yet
        // Binding and writing are separate steps. The third row binds Statut while no record is
        // being written, so bInit answers true and bUpdate still answers false.
        EXPECT_EQ(cl.bInit(pAcces), c.bLie);
        EXPECT_EQ(cl.bUpdate(nullptr), c.bEcrit);
        // Rows that wrote nothing stop here, before the index is converted to size_t, where -1
        // would become a huge value.
        if (!c.bEcrit) continue;
        CAny clLu;
        kvdb::ValeurVersAny(pAcces->Ecriture()[static_cast<size_t>(c.nRubrique)], &clLu);
        CXYString<wchar_t> sLu;
        clLu.__nFillString(sLu, nullptr);
        EXPECT_EQ(std::wstring(sLu.pszGet()), std::to_wstring(c.nValeur));
    }
    // The assignments bound to this access went out of scope with each turn of the loop, so none
    // is left holding it.
    pAcces->dwRelease();
}

}  // namespace
