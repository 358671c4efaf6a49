// Views of the catalogue replaced by their definitions, table names made
// physical and written back normalised, and the tables a statement reads.
#include <gtest/gtest.h>

#include <string>

#include "base/errors/XError.h"
#include "sql/module/ErreurSQL.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/JointureParser.h"
#include "sql/operandes/tests/ElementsTest.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

class VuesRequete : public CFixtureTablesSQL {
protected:
    void SetUp() override {
        CFixtureTablesSQL::SetUp();
        if (HasFatalFailure()) return;
        Vue(L"VLyon", L"SELECT Nom, Ville FROM Client WHERE Ville = 'Lyon'");
        Vue(L"VNoms", L"SELECT Nom FROM VLyon");
        Vue(L"VCassee", L"SELEC Nom FROM Client");
        Vue(L"VBoucle", L"SELECT Nom FROM VBoucle2");
        Vue(L"VBoucle2", L"SELECT Nom FROM VBoucle");
    }
    void Vue(const wchar_t* pszNom, const wchar_t* pszTexte) {
        kvdb::CBase::SVue v;
        v.sNom = pszNom;
        v.sTexte = pszTexte;
        std::string sErr;
        ASSERT_TRUE(m_pBase->bEcritVue(v, false, &sErr)) << sErr;
    }
    static std::wstring Vues(CInfoFrom* pcl) {
        std::wstring s;
        for (int i = 0; i < pcl->clGetVues().nGetNbElement(); ++i) s += std::wstring(pcl->clGetVues().pszGet(i)) + L";";
        return s;
    }
};

TEST_F(VuesRequete, ViewReplacedByItsDefinition) {
    PRequete p = Analyse(L"SELECT v.Nom, Montant FROM VLyon v, Commande");
    CMapVue map;
    CXError clErreur(&gstMyModuleInfo28);
    ASSERT_TRUE(p->vbReplaceView(m_pGestionnaire.get(), &map, &clErreur));
    // The view's item left FROM; its definition is a FROM sub-query under
    // the item's alias, marked as a view's query, its items carrying the
    // view's name.
    ASSERT_EQ(p->vnGetNbTable(), 1);
    EXPECT_STREQ(p->vpszGetNomFrom(0), L"Commande");
    ASSERT_EQ(p->clGetSousRequetesFrom().nGetNbElement(), 1);
    CCommandeSqlRub* pclVue = p->clGetSousRequetesFrom().pclGet(0);
    EXPECT_STREQ(pclVue->pszGetAliasSousRequete(), L"v");
    EXPECT_TRUE(pclVue->nGetFlagsRub() & CCommandeSqlRub::RUB_VUE);
    EXPECT_STREQ(pclVue->pszGetCodeSQLSousRequete(), L"SELECT Nom, Ville FROM Client WHERE Ville = 'Lyon'");
    ASSERT_EQ(pclVue->vnGetNbTable(), 1);
    EXPECT_STREQ(pclVue->vpszGetNomFrom(0), L"Client");
    EXPECT_EQ(Vues(pclVue->vpclGetTable(0)), L"VLyon;");
    EXPECT_STREQ(map.pszGet(L"V"), L"VLyon");
    // The statement then checks like one with its sub-query written in FROM:
    // v.Nom is the definition's column.
    const SVerif v = Verifie(p.get());
    ASSERT_TRUE(v.bOk) << v.nErreur;
    ASSERT_EQ(p->vnGetNbTable(), 2);
    EXPECT_EQ(p->vpclGetTable(1)->pclGetSousRequete(), pclVue);
    EXPECT_EQ(p->pclGetInfoSelect(0)->pclGetColonne()->nGetNumTable(), 0);
    EXPECT_STREQ(p->vpclGetAccesNQ(0)->pszGetNomFichier(), L"v");
    // The definition's column gives its type and size.
    EXPECT_EQ(p->vpclGetAccesNQ(0)->eGetTypeNQ(), 2);
    EXPECT_EQ(p->vpclGetAccesNQ(0)->nGetTaillePhysique(), 30);
    std::vector<CXYString<wchar_t>> tab;
    p->GetTableDependancy(tab);
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_STREQ(tab[0].pszGet(), L"Commande");
    EXPECT_STREQ(tab[1].pszGet(), L"Client");
}

TEST_F(VuesRequete, ViewsTwiceNestedUnknownAndRefused) {
    // Named twice: two definitions, two map entries.
    PRequete p = Analyse(L"SELECT a.Nom FROM VLyon a, VLyon b");
    CMapVue map;
    CXError clErreur(&gstMyModuleInfo28);
    ASSERT_TRUE(p->vbReplaceView(m_pGestionnaire.get(), &map, &clErreur));
    EXPECT_EQ(p->vnGetNbTable(), 0);
    EXPECT_EQ(p->clGetSousRequetesFrom().nGetNbElement(), 2);
    EXPECT_EQ(map.nGetNbElement(), 2);
    EXPECT_STREQ(map.pszGet(L"b"), L"VLyon");

    // A view over a view: the inner one is replaced inside the outer
    // definition; each definition's items carry the name of the view
    // they define.
    PRequete q = Analyse(L"SELECT Nom FROM VNoms");
    ASSERT_TRUE(q->vbReplaceView(m_pGestionnaire.get(), nullptr, &clErreur));
    CCommandeSqlRub* pclExterne = q->clGetSousRequetesFrom().pclGet(0);
    ASSERT_NE(pclExterne, nullptr);
    EXPECT_EQ(pclExterne->vnGetNbTable(), 0);
    CCommandeSqlRub* pclInterne = pclExterne->clGetSousRequetesFrom().pclGet(0);
    ASSERT_NE(pclInterne, nullptr);
    EXPECT_STREQ(pclInterne->pszGetAliasSousRequete(), L"VLyon");
    EXPECT_EQ(Vues(pclInterne->vpclGetTable(0)), L"VLyon;");
    EXPECT_TRUE(Verifie(q.get()).bOk);

    // A table the engine does not know stays for the check to report.
    PRequete r = Analyse(L"SELECT Nom FROM Inconnue");
    EXPECT_TRUE(r->vbReplaceView(m_pGestionnaire.get(), nullptr, &clErreur));
    EXPECT_STREQ(r->vpszGetNomFrom(0), L"Inconnue");
    EXPECT_EQ(clErreur.eGetErrorLevel(), ERRORLEVEL_AUCUNE);

    // A statement of no kind with views is left alone.
    CCommandeSqlWhere clFiltre(eREQUETE_AUCUNE, 1, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0, 0);
    clFiltre.nAjouteTable(L"VLyon", nullptr, nullptr, nullptr);
    EXPECT_TRUE(clFiltre.vbReplaceView(m_pGestionnaire.get(), nullptr, &clErreur));
    EXPECT_EQ(clFiltre.vnGetNbTable(), 1);

    // Views defined through one another are refused, not replaced without
    // end.
    PRequete b = Analyse(L"SELECT Nom FROM VBoucle");
    CXError clBoucle(&gstMyModuleInfo28);
    EXPECT_FALSE(b->vbReplaceView(m_pGestionnaire.get(), nullptr, &clBoucle));
    EXPECT_NE(clBoucle.eGetErrorLevel(), ERRORLEVEL_AUCUNE);

    // A definition that does not parse is thrown, naming the view.
    PRequete s = Analyse(L"SELECT Nom FROM VCassee");
    EXPECT_THROW(s->vbReplaceView(m_pGestionnaire.get(), nullptr, &clErreur), CXError);
}

TEST_F(VuesRequete, PhysicalAndNormalisedNames) {
    PRequete p = Analyse(L"SELECT Nom FROM client, commande k");
    p->ConvertTableToPhysicalName(m_pGestionnaire.get(), 1);
    EXPECT_STREQ(p->vpszGetNomFrom(0), L"Client");
    EXPECT_STREQ(p->vpszGetAliasFrom(0), L"client");  // the former name finds the item still
    EXPECT_STREQ(p->vpszGetNomFrom(1), L"Commande");
    EXPECT_STREQ(p->vpszGetAliasFrom(1), L"k");
    EXPECT_TRUE(Verifie(p.get()).bOk);

    // The items of a view's definition keep their names.
    PRequete v = Analyse(L"SELECT Nom FROM VLyon");
    CXError clErreur(&gstMyModuleInfo28);
    ASSERT_TRUE(v->vbReplaceView(m_pGestionnaire.get(), nullptr, &clErreur));
    v->ConvertTableToPhysicalName(m_pGestionnaire.get(), 1);
    EXPECT_STREQ(v->clGetSousRequetesFrom().pclGet(0)->vpszGetNomFrom(0), L"Client");

    // The engine's current names differ from these only by case: the text
    // stays as written.
    PRequete q = Analyse(L"SELECT k.Montant FROM client, commande k WHERE 1 = 1");
    CXYString<wchar_t> s(L"SELECT k.Montant FROM client, commande k WHERE 1 = 1");
    q->vNormalizeFrom(&s, m_pGestionnaire.get());
    EXPECT_STREQ(s.pszGet(), L"SELECT k.Montant FROM client, commande k WHERE 1 = 1");
    // A name replaced: alone when the item has an alias of its own, else
    // followed by the former name as its alias.
    struct Cas {
        const wchar_t* pszAvant;
        const wchar_t* pszApres;
    } tab[] = {
        {L"SELECT Nom FROM cust", L"SELECT Nom FROM CUSTOMER cust"},
        {L"SELECT Nom FROM cust c", L"SELECT Nom FROM CUSTOMER c"},
    };
    for (const Cas& c : tab) {
        PRequete r = Analyse(c.pszAvant);
        CInfoFrom* pcl = r->vpclGetTable(0);
        const bool bAlias = std::wcscmp(pcl->pszAlias(), pcl->pszNom()) != 0;
        CXYString<wchar_t> sTexte(c.pszAvant);
        r->__RemplaceNom(&sTexte, pcl, L"CUSTOMER", bAlias ? 1 : 0);
        EXPECT_STREQ(sTexte.pszGet(), c.pszApres);
    }
}

TEST_F(VuesRequete, QueriedFilesAndSubQueryParameters) {
    PRequete p = Analyse(L"SELECT s.Nom FROM (SELECT Nom FROM Client a, client b) s, Commande, commande c");
    p->InitTabFichierRequete(1);
    CTabFichierRequete& tab = p->clGetTabFichierRequete();
    // Each name once, ignoring case: the sub-query's tables through its
    // FROM list.
    ASSERT_EQ(tab.nGetNbElement(), 2);
    EXPECT_STREQ(tab[0]->pszGet(), L"Commande");
    EXPECT_STREQ(tab[1]->pszGet(), L"Client");
}

// The parameters of FROM sub-queries follow the statement's own; the
// gathering is not deduplicated, and only the own ones are the statement's
// to release.
TEST_F(VuesRequete, SubQueryParametersGathered) {
    PRequete p = Analyse(L"SELECT s.Nom FROM (SELECT Nom FROM Client WHERE Ville = {v}) s WHERE s.Nom = {n}");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->nGetNbParam(), 1);
    EXPECT_STREQ(p->pszGetNomParam(0), L"{n}");
    ASSERT_TRUE(Verifie(p.get()).bOk);
    ASSERT_EQ(p->nGetNbParam(), 2);
    EXPECT_STREQ(p->pszGetNomParam(1), L"{v}");
    EXPECT_EQ(p->nGetNbParamPropre(), 1);
    p->__RemplieParamSousRequetes();
    EXPECT_EQ(p->nGetNbParam(), 3);
    EXPECT_EQ(p->nGetNbParamPropre(), 1);
    EXPECT_EQ(p->pclGetParam(2), p->clGetSousRequetesFrom().pclGet(0)->pclGetParam(0));
}

// A view on a side of a join: the side becomes the view's definition, the
// tables after it move down; the check places the definition in the FROM
// list and the join is written over it.
TEST_F(VuesRequete, ViewInAJoin) {
    Vue(L"VClients", L"SELECT Nom, Ville FROM Client");
    PRequete p = Analyse(L"SELECT v.Nom, Montant FROM VClients v JOIN Commande m ON Montant, Client c");
    ASSERT_TRUE(p);
    CMapVue map;
    CXError clErreur(&gstMyModuleInfo28);
    ASSERT_TRUE(p->vbReplaceView(m_pGestionnaire.get(), &map, &clErreur));
    ASSERT_EQ(p->vnGetNbTable(), 2);  // Commande, Client
    const wchar_t* pszFrom = L"FROM (SELECT Nom , Ville FROM Client ) v INNER JOIN Commande m ON Montant , Client c";
    CXYString<wchar_t> sAvant;
    ASSERT_TRUE(p->vbGetSQL(&sAvant, 0));
    EXPECT_NE(kvsqltest::Compacte(sAvant.pszGet()).find(pszFrom), std::wstring::npos) << sAvant.pszGet();
    ASSERT_TRUE(Verifie(p.get()).bOk);
    // Commande is now FROM number 0, the view's definition number 2.
    auto* pclWhere = static_cast<CCommandeSqlWhere*>(p.get());
    ASSERT_EQ(pclWhere->tabGetJointures().size(), 1u);
    EXPECT_EQ(pclWhere->tabGetJointures()[0]->nGetTables(), (uint64_t{1} << 0) | (uint64_t{1} << 2));
    CXYString<wchar_t> sApres;
    ASSERT_TRUE(p->vbGetSQL(&sApres, 0));
    EXPECT_NE(kvsqltest::Compacte(sApres.pszGet()).find(pszFrom), std::wstring::npos) << sApres.pszGet();
}

}  // namespace
