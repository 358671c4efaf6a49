// Aggregate columns of a statement: generated names, the search of an
// aggregate by operator and argument, the enumeration of all result
// columns, and the termination of a statement with its FROM sub-queries.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"
#include "sql/requetes/ColonneAgregat.h"

namespace {

class ColonnesAgregat : public CFixtureTablesSQL {
protected:
    static COpColonne* Argument(const wchar_t* pszNom, int nIndice = -1) {
        auto* pcl = new COpColonne(new CColonne(L"", pszNom, nIndice, CInfoToken(), CInfoToken()), nullptr);
        pcl->AddRef();
        return pcl;
    }
};

TEST_F(ColonnesAgregat, NamesSearchAndEnumeration) {
    COpColonne* pclMontant = Argument(L"Montant");
    COpColonne* pclAutre = Argument(L"Montant");
    COpColonne* pclTableau = Argument(L"Nom", 2);
    auto* pclSomme = new CColonneAgregat(OPPLUS, pclMontant, nullptr, L"Total");
    auto* pclCompte = new CColonneAgregat(OPMOINS, nullptr, nullptr, nullptr);
    auto* pclNom = new CColonneAgregat(OPPLUS, pclTableau, nullptr, nullptr);

    // Generated names begin with a line break, then the address.
    wchar_t sz[64];
    std::swprintf(sz, 64, L"\r\nCOLONNEAGREGAT%p", static_cast<void*>(pclCompte));
    EXPECT_STREQ(pclCompte->pszGetNomRubrique(), sz);
    EXPECT_STREQ(pclSomme->pszGetNomRubrique(), L"Total");
    std::swprintf(sz, 64, L"Montant_%p", static_cast<void*>(pclSomme->pclGetArgument()));
    EXPECT_STREQ(pclSomme->pszGetAliasColInterne(), sz);
    std::swprintf(sz, 64, L"Nom_2_%p", static_cast<void*>(pclNom->pclGetArgument()));
    EXPECT_STREQ(pclNom->pclGetArgument()->pszGetNomRubrique(), sz);
    EXPECT_EQ(pclNom->nGetIndice(), 2);
    EXPECT_EQ(pclCompte->nGetIndice(), -1);
    EXPECT_EQ(pclCompte->eGetTypeNQ(nullptr), 5);  // no argument
    EXPECT_EQ(pclSomme->pclGetArgument()->eGetTypeRubrique(), 0);  // a plain column
    EXPECT_EQ(pclSomme->piGetColonneAgregat(), pclSomme);

    PRequete p = Analyse(L"SELECT Nom, Ville FROM Client");
    p->vxAjouteColonneAgregat(pclSomme);
    p->vxAjouteColonneAgregat(pclCompte);
    // By operator and argument, the argument equal or the same node.
    EXPECT_EQ(p->vpclRechercheColonneAgregat(OPPLUS, pclMontant, nullptr), pclSomme);
    EXPECT_EQ(p->vpclRechercheColonneAgregat(OPPLUS, pclAutre, nullptr), pclSomme);
    EXPECT_EQ(p->vpclRechercheColonneAgregat(OPMOINS, pclMontant, nullptr), nullptr);
    EXPECT_EQ(p->vpclRechercheColonneAgregat(OPMOINS, nullptr, nullptr), pclCompte);

    // An aggregate function without argument between two columns: all
    // result columns are the two columns.
    PRequete q = Analyse(L"SELECT Nom FROM Client");
    q->vxAjouteColonneAgregat(pclCompte);
    q->AjouteFonctionSelect(nullptr, pclCompte->pszGetNomRubrique(), nullptr);
    q->AjouteColonneSelect(new CColonne(L"Ville"), nullptr, nullptr, nullptr, 0);
    unsigned n = 0;
    std::vector<std::wstring> v;
    while (IInfoRubrique* pi = q->piEnumRubriqueAll(n)) v.push_back(pi->pszGetNomRubrique());
    EXPECT_EQ(v, (std::vector<std::wstring>{L"Nom", L"Ville"}));

    p.reset();
    q.reset();
    delete pclNom;
    pclMontant->dwRelease();
    pclAutre->dwRelease();
    pclTableau->dwRelease();
}

// Names past the short form kept inside the column: a given name of 100
// characters kept whole (and by a copy), one of 300 cut at 256, and a
// generated name over a long column name cut at 256 as swprintf cuts it.
TEST_F(ColonnesAgregat, LongNames) {
    const std::wstring s100(100, L'a'), s300(300, L'b'), s250(250, L'c');
    auto* pcl100 = new CColonneAgregat(OPPLUS, nullptr, nullptr, s100.c_str());
    auto* pcl300 = new CColonneAgregat(OPPLUS, nullptr, nullptr, s300.c_str());
    EXPECT_EQ(std::wstring(pcl100->pszGetNomRubrique()), s100);
    EXPECT_EQ(std::wstring(pcl300->pszGetNomRubrique()), s300.substr(0, 256));
    CInfoRubrique* pclCopie = pcl100->vxpclCopyContextAlt(nullptr, nullptr, 0);
    EXPECT_EQ(std::wstring(pclCopie->pszGetNomRubrique()), s100);

    COpColonne* pclLong = Argument(s250.c_str(), 12);
    auto* pclGenere = new CColonneAgregat(OPPLUS, pclLong, nullptr, nullptr);
    wchar_t sz[512];
    std::swprintf(sz, 512, L"%ls_12_%p", s250.c_str(), static_cast<void*>(pclGenere->pclGetArgument()));
    EXPECT_EQ(std::wstring(pclGenere->pclGetArgument()->pszGetNomRubrique()), std::wstring(sz).substr(0, 256));

    delete pcl100;
    delete pcl300;
    delete pclCopie;
    delete pclGenere;
    pclLong->dwRelease();
}

TEST_F(ColonnesAgregat, TerminationAndDuplication) {
    PRequete p = Analyse(L"SELECT s.Nom FROM (SELECT Nom FROM Client) s");
    ASSERT_TRUE(Verifie(p.get()).bOk);
    CCommandeSqlRub* pclSous = p->clGetSousRequetesFrom().pclGet(0);
    ASSERT_NE(pclSous, nullptr);
    pclSous->AddRef();
    EXPECT_EQ(pclSous->vpclGetRequetePrincipale(), nullptr);  // a parent, not a main statement
    EXPECT_EQ(pclSous->vpclGetRequetePrincipaleOuParente(), static_cast<ICommandeForOp*>(p.get()));
    // The sub-query terminated alone leaves its parent whole.
    pclSous->vTerm(1);
    EXPECT_EQ(p->clGetSousRequetesFrom().nGetNbElement(), 1);
    p->vTerm(1);
    EXPECT_EQ(p->clGetSousRequetesFrom().nGetNbElement(), 0);
    p->vTerm(1);  // a second time: nothing
    EXPECT_EQ(pclSous->dwGetRefCount(), 1u);
    pclSous->dwRelease();

    // A duplicate has the same FROM, SELECT and data-file lists.
    PRequete q = Analyse(L"SELECT c.Nom, Montant FROM Client c, Commande");
    ASSERT_TRUE(Verifie(q.get()).bOk);
    PRequete d(new CRequeteSelect(1, CCompatAnsiUnicode(), eOPTIMIZER_NOUVEAU, 0, 0));
    d->AddRef();
    d->xDuplique(q.get(), 0);
    ASSERT_EQ(d->vnGetNbTable(), 2);
    EXPECT_STREQ(d->vpszGetAliasFrom(0), L"c");
    EXPECT_EQ(d->vnGetNbColonneSELECT(), 2);
    EXPECT_EQ(d->vnGetNbColonne(), 2);
    EXPECT_STREQ(d->vpclGetAccesNQ(1)->pszGetNomRubrique(), L"Montant");
}

}  // namespace
