// Index hints of FROM tables as parsed (FORCE INDEX, FORCE KEY, FORCE), their
// SQL text, their check against the keys of the table, and the FROM list's
// sub-query and designation lookups.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include <vector>

#include "base/abi/ITableDesc.h"
#include "base/abi/ITableManager.h"
#include "base/errors/XError.h"
#include "sql/expressions/OpExpression.h"
#include "sql/requetes/CorrecteurSql.h"
#include "sql/requetes/Into.h"
#include "sql/requetes/TableHints.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

class TableHints : public CFixtureTablesSQL {};

// The run-time checker with the keys of the fixture: IDClient of Client and
// IDCommande of Commande.
class CCorrecteurCles : public CCorrecteurSqlNQExec {
public:
    using CCorrecteurSqlNQExec::CCorrecteurSqlNQExec;
    uint16_t wGetKeyType(const wchar_t* pszTable, const wchar_t* pszColonne) override {
        const bool bCle = (::wcscasecmp(pszTable, L"Client") == 0 && ::wcscasecmp(pszColonne, L"IDClient") == 0) ||
                          (::wcscasecmp(pszTable, L"Commande") == 0 && ::wcscasecmp(pszColonne, L"IDCommande") == 0);
        return bCle ? 0x1000 : 0;
    }
};

TEST_F(TableHints, ParsedHintsRegenerate) {
    struct Cas {
        const wchar_t* pszSQL;
        const wchar_t* pszFrom;
        const wchar_t* pszMeilleur;  // of the first item
    } tab[] = {
        {L"SELECT * FROM Client FORCE INDEX (IDClient)", L"Client FORCE INDEX (IDClient) ", L"IDClient"},
        {L"SELECT * FROM Client c FORCE KEY (k1, k2)", L"Client c FORCE INDEX (k1, k2) ", L"k1"},
        {L"SELECT * FROM Client FORCE (IDClient), Commande", L"Client FORCE INDEX (IDClient) , Commande ",
         L"IDClient"},
        {L"SELECT * FROM Client, Commande o FORCE INDEX (IDCommande)", L"Client , Commande o FORCE INDEX (IDCommande) ",
         L""},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszSQL)));
        PRequete p = Analyse(c.pszSQL);
        ASSERT_TRUE(p);
        CXYString<wchar_t> s;
        ASSERT_TRUE(p->clGetTableauFrom().bGetSQL(&s, CGetSqlFlags()));
        EXPECT_STREQ(s.pszGet(), c.pszFrom);
        CTableHints* pcl = p->clGetTableauFrom().pclGet(0)->pclGetHints();
        EXPECT_STREQ(pcl ? pcl->pszGetBestIndex() : L"", c.pszMeilleur);
        EXPECT_EQ(pcl != nullptr, *c.pszMeilleur != 0);
        if (pcl) EXPECT_TRUE(pcl->bForceIndex());
        // Parsing the text again gives the same text.
        std::wstring sSQL = L"SELECT * FROM ";
        sSQL += s.pszGet();
        PRequete p2 = Analyse(sSQL.c_str());
        ASSERT_TRUE(p2);
        CXYString<wchar_t> s2;
        ASSERT_TRUE(p2->clGetTableauFrom().bGetSQL(&s2, CGetSqlFlags()));
        EXPECT_STREQ(s2.pszGet(), c.pszFrom);
    }
}

// A hinted name that is no key of its table: error 86 (index, table) at the
// name; the hints before it passed.
TEST_F(TableHints, CheckAgainstTheKeys) {
    struct Cas {
        const wchar_t* pszSQL;
        bool bOk;
        int nColonne;
    } tab[] = {
        {L"SELECT * FROM Client FORCE INDEX (IDClient)", true, 0},
        {L"SELECT * FROM Client FORCE INDEX (IDClient, Nom)", false, 44},
        {L"SELECT * FROM Commande FORCE INDEX (IDClient)", false, 36},
        {L"SELECT * FROM Client c, Commande FORCE INDEX (IDCommande)", true, 0},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pszSQL)));
        PRequete p = Analyse(c.pszSQL);
        ASSERT_TRUE(p);
        CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, 0, nullptr, nullptr);
        CCorrecteurCles clCorrecteur(&clErreur, m_pGestionnaire.get());
        EXPECT_EQ(p->clGetTableauFrom().bVerifie(&clCorrecteur, p.get()), c.bOk);
        EXPECT_EQ(clErreur.nGetDerniereErreur(), c.bOk ? 0 : 86);
        if (!c.bOk) EXPECT_EQ(clErreur.stGetPosition().left, c.nColonne);
    }
}

TEST_F(TableHints, SubQueryAndDesignationLookups) {
    PRequete p = Analyse(L"SELECT * FROM Client c, Commande");
    PRequete pAutre = Analyse(L"SELECT * FROM Client, Commande");
    PRequete pSans = Analyse(L"SELECT * FROM Client k, Commande y");
    ASSERT_TRUE(p && pAutre && pSans);
    // Commande is a designation of both; Client is c in the first.
    EXPECT_TRUE(p->clGetTableauFrom().bConflitNomTable(pAutre->clGetTableauFrom()));
    EXPECT_FALSE(p->clGetTableauFrom().bConflitNomTable(pSans->clGetTableauFrom()));
    EXPECT_EQ(p->clGetTableauFrom().nNumRequete(pAutre.get()), -2);
    const int n = p->clGetTableauFrom().AjouteTable(pAutre.get(), L"s");
    EXPECT_EQ(p->clGetTableauFrom().nNumRequete(pAutre.get()), n);
    EXPECT_EQ(p->clGetTableauFrom().nNumRequete(nullptr), -2);
    p->clGetTableauFrom().Supprime(n);
}

}  // namespace

namespace {

// Table sets are 64 bits wide: 64 FROM tables check, a 65th is refused with
// diagnostic 101 at its name, whatever the error manager's options.
TEST_F(TableHints, AtMost64FromTables) {
    for (int nTables : {64, 65, 70}) {
        SCOPED_TRACE(nTables);
        std::wstring s = L"SELECT * FROM ";
        int nPosition65 = -1;
        for (int i = 0; i < nTables; ++i) {
            if (i) s += L", ";
            if (i == 64) nPosition65 = static_cast<int>(s.size());
            s += L"Client t" + std::to_wstring(i);
        }
        PRequete p = Analyse(s.c_str());
        ASSERT_TRUE(p);
        ASSERT_EQ(p->clGetTableauFrom().nGetNbElement(), nTables);
        const SVerif v = Verifie(p.get(), 0, 0);
        EXPECT_EQ(v.bOk, nTables <= 64);
        EXPECT_EQ(v.nErreur, nTables <= 64 ? 0 : 101);
        if (nTables > 64) EXPECT_EQ(v.stPosition.left, nPosition65);
    }
}

}  // namespace

namespace {

// The table number of a data-file access (past the end: the first one's),
// and the view names of a FROM item.
TEST_F(TableHints, AccessTableNumbersAndViewNames) {
    CTableauAccesNQ t;
    EXPECT_EQ(t.nNumFichierNQ(0), -1);
    EXPECT_EQ(t.nAjouteAccesNQ(1, L"Commande", L"Montant", -1), 0);
    EXPECT_EQ(t.nAjouteAccesNQ(0, L"Client", L"Nom", -1), 1);
    EXPECT_EQ(t.nNumFichierNQ(0), 1);
    EXPECT_EQ(t.nNumFichierNQ(1), 0);
    EXPECT_EQ(t.nNumFichierNQ(7), 1);
    t.Clear();
    EXPECT_EQ(t.nGetNbElement(), 0);

    PRequete p = Analyse(L"SELECT * FROM Client");
    ASSERT_TRUE(p);
    CTableauView& v = p->clGetTableauFrom().pclGet(0)->clGetVues();
    EXPECT_EQ(v.GetNbView(), 0);
    EXPECT_EQ(v.GetViewName(0), nullptr);
    v.AddView(L"VueClients");
    EXPECT_EQ(v.GetNbView(), 1);
    EXPECT_STREQ(v.GetViewName(0), L"VueClients");
}

}  // namespace

namespace {

TEST(Into, CopyRecordsThePair) {
    CInto cl;
    cl.AjouteInto();
    EXPECT_TRUE(cl.bSeul());
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    CInto* pclCopie = cl.vxpclCopyContext(nullptr, &table, nullptr, 0);
    ASSERT_NE(pclCopie, nullptr);
    void* p = nullptr;
    ASSERT_TRUE(table.bGetElement(&cl, &p, nullptr));
    EXPECT_EQ(p, pclCopie);
    delete pclCopie;
}

// Keys the planner may read a table through: any without hints, only a
// hinted one with hints; a hinted name the table does not know allows none.
TEST_F(TableHints, UsableKeys) {
    CXError clErreur(nullptr);
    ITableDesc* piDescription = m_pGestionnaire->vpiGetDescription(L"Client", &clErreur);
    ASSERT_NE(piDescription, nullptr);
    IItem* piCle = piDescription->piGetItem(L"IDClient");
    IItem* piNom = piDescription->piGetItem(L"Nom");
    ASSERT_NE(piCle, nullptr);
    ASSERT_NE(piNom, nullptr);
    struct Cas {
        std::vector<const wchar_t*> vIndex;
        IItem* piDemande;
        bool bUtilisable;
    };
    const Cas tab[] = {
        {{}, piCle, true},
        {{}, nullptr, true},
        {{L"idclient"}, piCle, true},
        {{L"Nom", L"IDClient"}, piCle, true},
        {{L"Nom"}, piCle, false},
        {{L"Inconnu"}, piCle, false},
        {{L"IDClient"}, nullptr, false},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.vIndex.size());
        auto* pcl = new CTableHints();
        pcl->AddRef();
        for (const wchar_t* psz : c.vIndex) pcl->AjouteForceIndex(psz, CInfoToken());
        EXPECT_EQ(pcl->bUsableKey(c.piDemande, piDescription), c.bUtilisable);
        // Asked again: the same answer from the names looked up once.
        EXPECT_EQ(pcl->bUsableKey(c.piDemande, nullptr), c.bUtilisable);
        pcl->dwRelease();
    }
    piDescription->vRelease();
}

}  // namespace
