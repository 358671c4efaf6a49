// Column operands of parsed statements once checked and prepared: the names
// resolved, the table and column sets the planner reads, a select-list alias
// followed to its item (a constant one replaced by its value), the "(+)"
// mark, and the columns a lone expression's command collects.
#include <gtest/gtest.h>

#include "base/abi/INQDataSourceDescription.h"
#include "sql/expressions/FichiersArbre.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/JointureParser.h"
#include "sql/operandes/OpColonne.h"
#include "sql/operandes/OpLitteral.h"
#include "sql/operandes/tests/FixtureTablesSQL.h"
#include "sql/requetes/CommandeExpression.h"
#include "sql/requetes/InfoAccesNQ.h"
#include "sql/requetes/InfoSelect.h"

namespace {

class PreparationColonnes : public CFixtureTablesSQL {
protected:
    // The checked statement's WHERE prepared in place.
    static COpExpression* pclWherePrepare(CCommandeSqlRub* pcl) {
        auto* pclWhere = static_cast<CCommandeSqlWhere*>(pcl);
        pclWhere->InitAnalyseFiltre();
        return pclWhere->pclGetWhere();
    }
    // The numbers of the tables of a node, as a bit mask.
    static uint64_t Tables(const COpExpression* pcl) { return pcl ? pcl->qwGetTables() : ~uint64_t{0}; }
    static std::wstring NomColonne(CCommandeSqlRub* pcl, int n) {
        CInfoAccesNQ* pclAcces = pcl->vpclGetAccesNQ(n);
        return pclAcces ? pclAcces->pszGetNomRubrique() : L"<none>";
    }
};

// WHERE and ON columns carry their tables and columns once prepared, so the
// planner sees real conditions; each comparison holds the union of its sides.
TEST_F(PreparationColonnes, ConditionsWhereEtOnPortentLeursEnsembles) {
    PRequete p = Analyse(
        L"SELECT Nom FROM Client c JOIN Commande m ON c.IDClient = m.IDClient WHERE Ville = 'Lyon' AND m.Montant > 10");
    ASSERT_TRUE(p);
    ASSERT_TRUE(Verifie(p.get()).bOk);

    COpExpression* pclWhere = pclWherePrepare(p.get());
    ASSERT_NE(pclWhere, nullptr);
    ASSERT_EQ(pclWhere->eGetOp(), OPAND);
    EXPECT_EQ(Tables(pclWhere), 3u);
    const COpExpression* pclVille = pclWhere->pclGetOperande1();
    const COpExpression* pclMontant = pclWhere->pclGetOperande2();
    EXPECT_EQ(Tables(pclVille), 1u);
    EXPECT_EQ(Tables(pclVille->pclGetOperande1()), 1u);
    EXPECT_EQ(Tables(pclMontant), 2u);
    // One column each, and the statement's column behind it.
    ASSERT_EQ(pclVille->nGetNbUseColonne(), 1);
    EXPECT_EQ(NomColonne(p.get(), pclVille->nGetColonneUse(0)), L"Ville");
    ASSERT_EQ(pclMontant->nGetNbUseColonne(), 1);
    EXPECT_EQ(NomColonne(p.get(), pclMontant->nGetColonneUse(0)), L"Montant");
    EXPECT_EQ(pclWhere->nGetNbUseColonne(), 2);
    // The unqualified column took its table's alias from the check.
    const auto* pclColVille = static_cast<const COpColonne*>(pclVille->pclGetOperande1());
    EXPECT_STREQ(pclColVille->clGetColonne().pszGetAlias(), L"c");

    CJointureParser* pclJointure = static_cast<CCommandeSqlWhere*>(p.get())->tabGetJointures()[0];
    pclJointure->Analyse(m_pGestionnaire.get());
    const COpExpression* pclOn = pclJointure->pclGetCondition();
    ASSERT_NE(pclOn, nullptr);
    EXPECT_EQ(Tables(pclOn), 3u);
    EXPECT_EQ(Tables(pclOn->pclGetOperande1()), 1u);
    EXPECT_EQ(Tables(pclOn->pclGetOperande2()), 2u);
    EXPECT_EQ(pclOn->nGetNbUseColonne(), 2);
    EXPECT_FALSE(pclOn->bColonneEnCommun(pclWhere));
}

// Names that resolve to nothing, or to two tables, stop the check with the
// column's own diagnostic; a good name in the same place passes.
TEST_F(PreparationColonnes, NomsRefusesParLaVerification) {
    struct Cas {
        const wchar_t* psz;
        bool bOk;
    };
    const Cas tab[] = {
        {L"SELECT Nom FROM Client WHERE Ville = 'Lyon'", true},
        {L"SELECT Nom FROM Client WHERE Inconnue = 1", false},
        {L"SELECT Nom FROM Client WHERE x.Ville = 'Lyon'", false},
        {L"SELECT Nom FROM Client WHERE Client.Inconnue = 1", false},
        {L"SELECT c.Nom FROM Client c, Commande m WHERE IDClient = 1", false},
        {L"SELECT c.Nom FROM Client c, Commande m WHERE m.IDClient = 1", true},
        {L"SELECT Nom FROM Client c JOIN Commande m ON c.IDClient = m.Inconnue", false},
    };
    for (const Cas& c : tab) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.psz)));
        PRequete p = Analyse(c.psz);
        ASSERT_TRUE(p);
        const SVerif v = Verifie(p.get());
        EXPECT_EQ(v.bOk, c.bOk);
        if (!c.bOk) EXPECT_NE(v.nErreur, 0);
    }
}

// A WHERE column naming a select alias: the alias of a constant becomes the
// constant; the alias of an expression becomes a copy of that expression
// (its tables read), and the item's expression is prepared once.
TEST_F(PreparationColonnes, AliasDeLaListeSelect) {
    {
        PRequete p = Analyse(L"SELECT 2 AS deux, Nom FROM Client WHERE Statut = deux");
        ASSERT_TRUE(p);
        ASSERT_TRUE(Verifie(p.get()).bOk);
        // The check typed the alias as its item.
        const COpExpression* pclDeux = static_cast<CCommandeSqlWhere*>(p.get())->pclGetWhere()->pclGetOperande2();
        ASSERT_EQ(pclDeux->eGetOp(), OPCOL);
        EXPECT_NE(pclDeux->eGetTypeNQ(), NQTYPE_AUCUN);
        EXPECT_EQ(pclDeux->eGetTypeNQ(), p->vpclGetInfoSelect(0)->pclGetExpression()->eGetTypeNQ());
        COpExpression* pclWhere = pclWherePrepare(p.get());
        ASSERT_NE(pclWhere, nullptr);
        ASSERT_NE(pclWhere->pclGetOperande2(), nullptr);
        EXPECT_EQ(pclWhere->pclGetOperande2()->eGetOp(), OPLIT);
        EXPECT_EQ(pclWhere->pclGetOperande2(), p->vpclGetInfoSelect(0)->pclGetExpression());
        EXPECT_EQ(Tables(pclWhere), 1u);
    }
    {
        PRequete p = Analyse(L"SELECT IDClient + 1 AS suivant, Nom FROM Client WHERE suivant > 2");
        ASSERT_TRUE(p);
        ASSERT_TRUE(Verifie(p.get()).bOk);
        const COpExpression* pclSuivant = static_cast<CCommandeSqlWhere*>(p.get())->pclGetWhere()->pclGetOperande1();
        EXPECT_NE(pclSuivant->eGetTypeNQ(), NQTYPE_AUCUN);
        EXPECT_EQ(pclSuivant->eGetTypeNQ(), p->vpclGetInfoSelect(0)->pclGetExpression()->eGetTypeNQ());
        CInfoSelect* pclItem = p->vpclGetInfoSelect(0);
        COpExpression* pclWhere = pclWherePrepare(p.get());
        ASSERT_NE(pclWhere, nullptr);
        const COpExpression* pclAlias = pclWhere->pclGetOperande1();
        ASSERT_NE(pclAlias, nullptr);
        EXPECT_NE(pclAlias->eGetOp(), OPCOL);
        EXPECT_NE(pclAlias, pclItem->pclGetExpression());
        EXPECT_EQ(pclAlias->eGetOp(), pclItem->pclGetExpression()->eGetOp());
        EXPECT_EQ(Tables(pclAlias), 1u);
        EXPECT_EQ(Tables(pclWhere), 1u);
        EXPECT_TRUE(pclItem->bPrepare());
        // Only table 0 read: the alias reads no other table.
        CFixedBitSet<64u> clTables;
        clTables.SetBit(0);
        COpColonne* pclAutre = nullptr;
        EXPECT_TRUE(const_cast<COpExpression*>(pclAlias)->vbUseOnlyTable(clTables, &pclAutre));
        EXPECT_TRUE(pclWhere->vbUseOnlyTable(clTables, &pclAutre));
        EXPECT_FALSE(pclWhere->vbUseOnlyTable(CFixedBitSet<64u>(), &pclAutre));
    }
}

// A column naming a select item, put in the item's place: a column item
// renames the node, an expression item gives a duplicate when asked.
TEST_F(PreparationColonnes, RemplacementParLItemSelect) {
    PRequete p = Analyse(L"SELECT Nom AS n, IDClient + 1 AS suivant FROM Client");
    ASSERT_TRUE(p);
    ASSERT_TRUE(Verifie(p.get()).bOk);
    const auto colonne = [&](const wchar_t* pszNom) {
        auto* pcl = new COpColonne(CColonne(pszNom), p.get());
        pcl->AddRef();
        return pcl;
    };
    COpColonne* pclN = colonne(L"n");
    EXPECT_EQ(pclN->xpclDupliqueSelect(1, 0), pclN);
    EXPECT_STREQ(pclN->clGetColonne().pszGetNom(), L"Nom");
    COpColonne* pclSuivant = colonne(L"SUIVANT");
    COpExpression* pclCopie = pclSuivant->xpclDupliqueSelect(1, 0);
    ASSERT_NE(pclCopie, nullptr);
    pclCopie->AddRef();
    EXPECT_EQ(pclCopie->eGetOp(), OPPLUS);
    EXPECT_NE(pclCopie, p->vpclGetInfoSelect(1)->pclGetExpression());
    pclCopie->dwRelease();
    EXPECT_EQ(pclSuivant->xpclDupliqueSelect(0, 0), nullptr);
    EXPECT_EQ(pclSuivant->xpclDupliqueSelect(0, 1), nullptr);
    COpColonne* pclVille = colonne(L"Ville");
    EXPECT_EQ(pclVille->xpclDupliqueSelect(1, 0), nullptr);
    for (COpColonne* pcl : {pclN, pclSuivant, pclVille}) pcl->dwRelease();
}

// "(+)" written after a column marks it as the optional side of an outer
// join; the planner marks the columns of a table the same way.
TEST_F(PreparationColonnes, MarqueDeJointureExterne) {
    PRequete p = Analyse(L"SELECT c.Nom FROM Client c, Commande m WHERE c.IDClient = m.IDClient(+) AND m.Montant > 1");
    ASSERT_TRUE(p);
    ASSERT_TRUE(Verifie(p.get()).bOk);
    COpExpression* pclWhere = static_cast<CCommandeSqlWhere*>(p.get())->pclGetWhere();
    ASSERT_EQ(pclWhere->eGetOp(), OPAND);
    auto* pclC = static_cast<COpColonne*>(pclWhere->pclGetOperande1()->pclGetOperande1());
    auto* pclM = static_cast<COpColonne*>(pclWhere->pclGetOperande1()->pclGetOperande2());
    auto* pclMontant = static_cast<COpColonne*>(pclWhere->pclGetOperande2()->pclGetOperande1());
    EXPECT_FALSE(pclC->clGetColonne().bFlag(CColonne::FLAG_JOINTURE_EXTERNE));
    EXPECT_TRUE(pclM->clGetColonne().bFlag(CColonne::FLAG_JOINTURE_EXTERNE));
    EXPECT_FALSE(pclMontant->clGetColonne().bFlag(CColonne::FLAG_JOINTURE_EXTERNE));
    CXYString<wchar_t> s;
    pclM->vxNormalize(&s, nullptr);
    EXPECT_STREQ(s.pszGet(), L" [m].[IDClient](+) ");

    // By table number: only the columns of table 1 ("m", by alias, then name).
    pclWhere->SetJoinPlus(p.get(), 0);
    EXPECT_TRUE(pclC->clGetColonne().bFlag(CColonne::FLAG_JOINTURE_EXTERNE));
    EXPECT_FALSE(pclMontant->clGetColonne().bFlag(CColonne::FLAG_JOINTURE_EXTERNE));
    pclMontant->SetJoinPlus(nullptr, 1);
    EXPECT_FALSE(pclMontant->clGetColonne().bFlag(CColonne::FLAG_JOINTURE_EXTERNE));
    CFixedBitSet<64u> clTables;
    pclMontant->SetJoinPlus(p.get(), clTables);
    EXPECT_FALSE(pclMontant->clGetColonne().bFlag(CColonne::FLAG_JOINTURE_EXTERNE));
    clTables.SetBit(1);
    pclMontant->SetJoinPlus(p.get(), clTables);
    EXPECT_TRUE(pclMontant->clGetColonne().bFlag(CColonne::FLAG_JOINTURE_EXTERNE));
}

// The same file read twice in one tree (names compared without case, and
// only with the same from-main-query mark).
TEST_F(PreparationColonnes, MemeFichierDansLArbre) {
    const auto colonne = [](const wchar_t* pszTable, const wchar_t* pszNom) {
        auto* pcl = new COpColonne(CColonne(pszTable, pszNom, -1, CInfoToken(), CInfoToken()), nullptr);
        return pcl;
    };
    auto* pclEt = new COpExpression(OPEGAL, colonne(L"Client", L"Nom"), colonne(L"Commande", L"Montant"), nullptr);
    pclEt->AddRef();
    CFichiersArbre clFichiers;
    EXPECT_FALSE(pclEt->vbMemeFichierDansArbre(&clFichiers));
    EXPECT_EQ(clFichiers.nGetNb(), 2);
    auto* pclDeux = new COpExpression(OPEGAL, pclEt, colonne(L"CLIENT", L"Ville"), nullptr);
    pclDeux->AddRef();
    CFichiersArbre clAutres;
    EXPECT_TRUE(pclDeux->vbMemeFichierDansArbre(&clAutres));
    // A column of the main query is another reading of the file.
    auto* pclPrincipale = colonne(L"Client", L"Ville");
    pclPrincipale->AddRef();
    pclPrincipale->clGetColonne().SetFlag(CColonne::FLAG_REQUETE_PRINCIPALE, true);
    EXPECT_FALSE(pclPrincipale->vbMemeFichierDansArbre(&clFichiers));
    EXPECT_TRUE(pclPrincipale->vbMemeFichierDansArbre(&clFichiers));
    // A column without a file adds nothing.
    auto* pclSansFichier = colonne(L"", L"x");
    pclSansFichier->AddRef();
    EXPECT_FALSE(pclSansFichier->vbMemeFichierDansArbre(&clFichiers));
    EXPECT_EQ(clFichiers.nGetNb(), 3);
    pclSansFichier->dwRelease();
    pclPrincipale->dwRelease();
    pclDeux->dwRelease();
    pclEt->dwRelease();
}

class CSourceColonnes final : public INQDataSourceDescription {
public:
    const wchar_t* vpszGetNom() override { return L"Client"; }
    void vAddRef() override {}
    void vRelease() override {}
    const wchar_t* vpszGetIdentifiant() override { return L""; }
    bool vbSetOption84(int) override { return true; }
    const wchar_t* vpszGetExtension() override { return L""; }
};

// A lone expression's command lists the columns the expression reads, once
// each, and its nodes carry them once prepared.
TEST_F(PreparationColonnes, CommandeDUneExpressionSeuleListeSesColonnes) {
    CSourceColonnes source;
    auto* pclCommande = new CCommandeExpression(nullptr, &source, false);
    pclCommande->vAddRef();
    const auto colonne = [&](const wchar_t* pszTable, const wchar_t* pszNom) {
        return new COpColonne(CColonne(pszTable, pszNom, -1, CInfoToken(), CInfoToken()), pclCommande);
    };
    CAny clLyon;
    clLyon.__SetType(ANYTYPE_KLPSTRW);
    clLyon.SetValueFromUNICODE(L"Lyon");
    auto* pclOu = new COpExpression(
        OPOR, new COpExpression(OPEGAL, colonne(L"", L"Ville"), new COpLitteral(clLyon, 0, 0, pclCommande), pclCommande),
        new COpExpression(OPEGAL, colonne(L"Client", L"Nom"), colonne(L"", L"VILLE"), pclCommande), pclCommande);
    pclOu->AddRef();
    CSqlErreur clErreur(TabErreurSql, NB_ERREUR_SQL, CGestionErreur::OPTION_WARNING_ERREUR, nullptr, nullptr);
    CCorrecteurSqlNQExec clCorrecteur(&clErreur, m_pGestionnaire.get());
    ASSERT_TRUE(pclOu->bVerifie(&clCorrecteur, 0)) << clErreur.nGetDerniereErreur();
    ASSERT_EQ(pclCommande->vnGetNbColonne(), 2);
    EXPECT_STREQ(pclCommande->vpclGetAccesNQ(0)->pszGetNomRubrique(), L"Ville");
    EXPECT_STREQ(pclCommande->vpclGetAccesNQ(1)->pszGetNomRubrique(), L"Nom");
    pclOu->InitAnalyse(0, nullptr);
    EXPECT_EQ(Tables(pclOu), 1u);
    EXPECT_EQ(pclOu->nGetNbUseColonne(), 2);
    EXPECT_EQ(pclOu->pclGetOperande1()->nGetNbUseColonne(), 1);
    // The check typed the columns from the data file.
    EXPECT_EQ(pclOu->pclGetOperande2()->pclGetOperande1()->eGetTypeNQ(), NQTYPE_TEXTE);

    // A name the source does not have is refused.
    auto* pclInconnue = colonne(L"", L"Inconnue");
    pclInconnue->AddRef();
    EXPECT_FALSE(pclInconnue->bVerifie(&clCorrecteur, 0));
    EXPECT_NE(clErreur.nGetDerniereErreur(), 0);
    pclInconnue->dwRelease();
    pclOu->dwRelease();
    pclCommande->vRelease();
}

}  // namespace
