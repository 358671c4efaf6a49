// Column references resolved against the FROM items of a statement: the
// diagnostics of each refusal at its position, the array form, SELECT
// aliases and references to the main statement.
#include <gtest/gtest.h>

#include "sql/operandes/Colonne.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"

namespace {

class ResolutionColonnes : public CFixtureTablesSQL {
protected:
    // A column written alone or with its table, positions as if written at
    // column 7 of a text.
    static CColonne Colonne(const wchar_t* pszTable, const wchar_t* pszNom) {
        const int n = pszTable && *pszTable ? static_cast<int>(std::wcslen(pszTable)) + 1 : 0;
        return CColonne(pszTable, pszNom, -1, n ? CInfoToken(7, 7 + n - 2) : CInfoToken(),
                        CInfoToken(7 + n, 7 + n + static_cast<int>(std::wcslen(pszNom)) - 1));
    }
};

TEST_F(ResolutionColonnes, DiagnosticsAtTheirPositions) {
    struct Cas {
        const wchar_t* pszTexte;
        int nErreur;  // 0: the check passes
        int nDebut, nFin;
    } tab[] = {
        {L"SELECT Client.Nom FROM Client", 0, 0, 0},
        {L"SELECT c.Nom, Montant FROM Client c, Commande", 0, 0, 0},
        {L"SELECT IDCommande, Commande.IDClient FROM Client, Commande", 0, 0, 0},
        {L"SELECT IDClient FROM Client, Commande", 17, 7, 14},       // in both tables
        {L"SELECT X.Nom FROM Client", 11, 7, 7},                     // unknown table prefix
        {L"SELECT Client.Inconnu FROM Client", 10, 14, 20},          // not in its table
        {L"SELECT Nom, Inconnu FROM Client", 10, 12, 18},            // in no table
        {L"SELECT Nom FROM Inconnue", 9, 16, 23},                    // unknown table
        {L"SELECT Nom FROM Client c, (SELECT Montant FROM Commande) c", 3, 0, 0},  // one alias, two items
        {L"SELECT Nom[2] FROM Client", 30, 7, 9},                    // index past the dimension
        {L"SELECT Nom_3 FROM Client", 30, 7, 11},                    // the array form's refusal is kept
        {L"SELECT Nom_x, _1 FROM Client", 10, 7, 11},                // not tried as array elements
        {L"SELECT Nom_ FROM Client", 10, 7, 10},
        {L"SELECT c.Nom_1 FROM Client c", 0, 0, 0},                  // element 1 of Nom
        {L"SELECT dummy FROM dual", 0, 0, 0},                        // DUAL without a real table
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.pszTexte).c_str());
        PRequete p = Analyse(c.pszTexte);
        ASSERT_TRUE(p);
        const SVerif v = Verifie(p.get());
        EXPECT_EQ(v.bOk, c.nErreur == 0);
        EXPECT_EQ(v.nErreur, c.nErreur);
        if (c.nErreur) {
            EXPECT_EQ(v.stPosition.left, c.nDebut);
            EXPECT_EQ(v.stPosition.right, c.nFin);
        }
    }
}

// Without the warnings-as-errors option an unknown column is a warning and
// the check goes on.
TEST_F(ResolutionColonnes, WarningLetsTheCheckGoOn) {
    PRequete p = Analyse(L"SELECT Inconnu, Nom FROM Client");
    const SVerif v = Verifie(p.get(), 0, 0);
    EXPECT_TRUE(v.bOk);
    EXPECT_EQ(v.nErreur, 10);
    EXPECT_EQ(p->vnGetNbColonne(), 1);
}

TEST_F(ResolutionColonnes, ResolvedColumnsAndTheirAccesses) {
    PRequete p = Analyse(L"SELECT c.Nom, nom, Montant, Nom_1 FROM Client c, Commande");
    ASSERT_TRUE(Verifie(p.get()).bOk);
    CColonne* pcl0 = p->pclGetInfoSelect(0)->pclGetColonne();
    EXPECT_STREQ(pcl0->pszGetTable(), L"Client");  // the FROM item's table
    EXPECT_STREQ(pcl0->pszGetAlias(), L"c");
    EXPECT_EQ(pcl0->nGetNumTable(), 0);
    CColonne* pcl1 = p->pclGetInfoSelect(1)->pclGetColonne();
    EXPECT_STREQ(pcl1->pszGetTable(), L"Client");
    EXPECT_EQ(pcl1->nGetNumTable(), 0);  // the same access, whatever the case
    EXPECT_TRUE(pcl0->bMemeNomComplet(*pcl1));
    CColonne* pcl2 = p->pclGetInfoSelect(2)->pclGetColonne();
    EXPECT_STREQ(pcl2->pszGetAlias(), L"Commande");
    // Nom_1 is element 1 of Nom.
    CColonne* pcl3 = p->pclGetInfoSelect(3)->pclGetColonne();
    EXPECT_STREQ(pcl3->pszGetNom(), L"Nom");
    EXPECT_EQ(pcl3->nGetIndice(), 1);
    CXYString<wchar_t> s;
    pcl3->bGetSQL(&s);
    EXPECT_STREQ(s.pszGet(), L"Nom[1] ");
    // Two data-file columns: Nom (for Nom, nom and Nom[1]) and Montant.
    ASSERT_EQ(p->vnGetNbColonne(), 2);
    CInfoAccesNQ* pclAcces = p->vpclGetAccesNQ(1);
    EXPECT_STREQ(pclAcces->pszGetNomRubrique(), L"Montant");
    EXPECT_EQ(pclAcces->nGetTable(), 1);
    EXPECT_EQ(pclAcces->eGetTypeNQ(), 25);
    EXPECT_EQ(p->vpclGetAccesNQ(0)->eGetTypeNQ(), 2);
    // The column answers from its data-file column.
    EXPECT_EQ(pcl2->eGetTypeNQ(p.get()), 25);
    EXPECT_EQ(pcl0->nGetSize(p.get()), 30);
    EXPECT_EQ(CColonne(L"Nom").eGetTypeNQ(p.get()), 0);  // not checked
    EXPECT_EQ(p->vpclGetAccesNQ(0)->nGetTaillePhysique(), 30);
}

// Enumeration items are refused when the checker is asked to (76).
TEST_F(ResolutionColonnes, EnumerationItemRefusedOnRequest) {
    PRequete p = Analyse(L"SELECT Nom, Statut FROM Client");
    EXPECT_TRUE(Verifie(p.get()).bOk);
    PRequete q = Analyse(L"SELECT Nom, Statut FROM Client");
    const SVerif v = Verifie(q.get(), CCorrecteurSql::FLAG_REFUS_ENUMERATION);
    EXPECT_FALSE(v.bOk);
    EXPECT_EQ(v.nErreur, 76);
    EXPECT_EQ(v.stPosition.left, 12);
}

// Columns checked one by one against a statement: SELECT aliases (5, and 38
// where they are refused), a function item named in WHERE (23), a column
// whose SELECT item names a table absent from FROM (18), and references to
// the main statement.
TEST_F(ResolutionColonnes, AliasesFunctionsAndMainStatement) {
    CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());

    PRequete p = Analyse(L"SELECT Nom AS N, Ville FROM Client");
    ASSERT_TRUE(Verifie(p.get()).bOk);
    CColonne clAlias = Colonne(L"", L"N");
    EXPECT_TRUE(clAlias.bVerifie(&clCorrecteur, p.get(), 0, 0));
    EXPECT_TRUE(clAlias.bFlag(CColonne::FLAG_ALIAS_SELECT));
    CColonne clRefus = Colonne(L"", L"N");
    EXPECT_FALSE(clRefus.bVerifie(&clCorrecteur, p.get(), 1, 0));
    EXPECT_EQ(clErreur.nGetDerniereErreur(), 38);
    EXPECT_EQ(clErreur.stGetPosition().left, 7);
    clErreur.RAZ();

    p->AjouteFonctionSelect(nullptr, L"Total", nullptr);
    clCorrecteur.SetFlag(CCorrecteurSql::FLAG_WHERE, true);
    CColonne clTotal = Colonne(L"", L"Total");
    EXPECT_FALSE(clTotal.bVerifie(&clCorrecteur, p.get(), 0, 0));
    EXPECT_EQ(clErreur.nGetDerniereErreur(), 23);
    EXPECT_EQ(clErreur.stGetPosition().left, 7);
    EXPECT_EQ(clErreur.stGetPosition().right, 11);
    clCorrecteur.SetFlag(CCorrecteurSql::FLAG_WHERE, false);
    clErreur.RAZ();

    // An item of the SELECT list names Client, which is not in FROM.
    PRequete q = Analyse(L"SELECT Montant FROM Commande");
    q->AjouteColonneSelect(new CColonne(L"Client", L"Nom", -1, CInfoToken(), CInfoToken()), nullptr, nullptr,
                           nullptr, 0);
    CColonne clNom = Colonne(L"", L"Nom");
    EXPECT_FALSE(clNom.bVerifie(&clCorrecteur, q.get(), 0, 0));
    EXPECT_EQ(clErreur.nGetDerniereErreur(), 18);
    EXPECT_EQ(clErreur.stGetPosition().left, 7);
    clErreur.RAZ();

    // A sub-query reads the main statement's table: qualified or not, the
    // column is the main statement's and its access has no table number.
    PRequete principale = Analyse(L"SELECT Nom FROM Client");
    PRequete sous = Analyse(L"SELECT Montant FROM Commande");
    ASSERT_TRUE(Verifie(principale.get()).bOk);
    sous->SetRequetePrincipale(principale.get());
    for (const wchar_t* pszTable : {L"Client", L""}) {
        CColonne cl = Colonne(pszTable, L"Ville");
        EXPECT_TRUE(cl.bVerifie(&clCorrecteur, sous.get(), 0, 0)) << clErreur.nGetDerniereErreur();
        EXPECT_TRUE(cl.bFlag(CColonne::FLAG_REQUETE_PRINCIPALE));
        EXPECT_STREQ(cl.pszGetTable(), L"Client");
        EXPECT_EQ(sous->vpclGetAccesNQ(cl.nGetNumTable())->nGetTable(), -2);
    }
    EXPECT_EQ(sous->vnGetNbColonne(), 1);  // one access for the outer Ville
    // A FROM sub-query is no correlated one: its parent's tables stay out.
    sous->SetRequeteParente(principale.get());
    CColonne clParent = Colonne(L"Client", L"Ville");
    EXPECT_FALSE(clParent.bVerifie(&clCorrecteur, sous.get(), 0, 0));
    EXPECT_EQ(clErreur.nGetDerniereErreur(), 11);
}

// Positions of SELECT items and the data-file names they compare by.
TEST_F(ResolutionColonnes, SelectItemPositions) {
    PRequete p = Analyse(L"SELECT c.Nom, Ville AS Lieu, Montant FROM Client c, Commande");
    ASSERT_TRUE(Verifie(p.get()).bOk);
    CColonne clQualifiee(L"c", L"Nom", -1, CInfoToken(), CInfoToken());
    EXPECT_EQ(p->vnGetNumColonneSELECT(&clQualifiee), 0);  // the item of that column first
    CColonne clSeule(L"Lieu");
    EXPECT_EQ(p->vnGetNumColonneSELECT(&clSeule), 1);  // the alias, for a column written alone
    CColonne clAbsente(L"Inconnu");
    EXPECT_EQ(p->vnGetNumColonneSELECT(&clAbsente), -1);
    EXPECT_TRUE(p->vbIsAliasColonne(0));
    EXPECT_FALSE(p->vbIsAliasColonne(1));
    EXPECT_TRUE(p->bIsAlias(1));
    EXPECT_STREQ(p->vpszGetNomFromAlias(L"Nom", nullptr), L"Nom");
    EXPECT_STREQ(p->pszGetNomSelectOrigine(1), L"Ville");
}

// The run-time checker's own answers: descriptions looked up once, the
// DUAL session, array indexes, write restrictions.
TEST_F(ResolutionColonnes, CheckerAnswers) {
    CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
    EXPECT_TRUE(clCorrecteur.bGetDescriptionTable(L"Client", nullptr));
    clCorrecteur.FinDescriptionTable();
    EXPECT_TRUE(clCorrecteur.bGetDescriptionTable(L"CLIENT", nullptr));
    EXPECT_EQ(clCorrecteur.nGetNbDemandeDescription(), 1);  // the second from the cache
    EXPECT_FALSE(clCorrecteur.bGetDescriptionTable(L"Inconnue", nullptr));
    EXPECT_TRUE(clCorrecteur.bGetDescriptionTable(L"dual", nullptr));
    EXPECT_EQ(clCorrecteur.nGetNbColonne(), 1);
    wchar_t sz[257] = {};
    clCorrecteur.GetNomColonne(0, sz);
    EXPECT_STREQ(sz, L"dummy");

    EXPECT_TRUE(clCorrecteur.bIndiceColonneOk(L"Client", L"Nom", -1, nullptr));
    EXPECT_FALSE(clCorrecteur.bIndiceColonneOk(L"Client", L"Nom", 0, nullptr));
    EXPECT_TRUE(clCorrecteur.bIndiceColonneOk(L"Client", L"Nom", 1, nullptr));
    EXPECT_FALSE(clCorrecteur.bIndiceColonneOk(L"Client", L"Nom", 2, nullptr));

    EXPECT_TRUE(clCorrecteur._bCheckWritable(0, 0, 0, L"Client", L"Nom", tagRECT{}));
    EXPECT_FALSE(clCorrecteur._bCheckWritable(0, 0, 1, L"Client", L"Nom", tagRECT{3, 0, 5, 0}));
    EXPECT_EQ(clErreur.nGetDerniereErreur(), 82);
    EXPECT_EQ(clErreur.stGetPosition().left, 3);

    wchar_t szCrochet[] = L"[Ma table]";
    EXPECT_STREQ(CCorrecteurSql::ms_pszPurgeCrochet(szCrochet), L"Ma table");
    EXPECT_EQ(clCorrecteur.nGetTypeCorrecteur(), 1);
    EXPECT_FALSE(clCorrecteur.vbIsTypeEdit());
}

}  // namespace
