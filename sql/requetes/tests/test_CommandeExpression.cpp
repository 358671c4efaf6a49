// The statement of a stand-alone expression: its single table over a data
// source (run time) or a file of the data description (edit time), the
// data-file columns it collects, its references on the host's descriptions
// and its copies; against counting fakes of the host's descriptions.
#include <gtest/gtest.h>

#include "base/abi/IAnalyse.h"
#include "base/abi/IDescriptionConnexion.h"
#include "base/abi/INQDataSourceDescription.h"
#include "base/containers/HashTableBounce.h"
#include "sql/expressions/OpExpression.h"
#include "sql/requetes/CommandeExpression.h"
#include "sql/requetes/InfoAccesNQ.h"
#include "sql/requetes/InfoFrom.h"
#include "sql/requetes/tests/DescriptionsFausses.h"
#include "sql/testing/FixtureServicesSQL.h"

namespace {

using kvsqltest::CFichierFaux;
using kvsqltest::CSourceFausse;

class CommandeExpression : public CFixtureServicesSQL {};

// Counts from zero and never deletes itself, so a test can keep it on the stack and read m_nRefs
// after the command is gone; zero then means that each AddRef had its Release.
class CConnexionFausse final : public IDescriptionConnexion {
public:
    int nGetTypeAcces() override { return ACCES_FICHIER; }
    bool bMemeServeur(IDescriptionConnexion*) override { return false; }
    void AddRef() override { ++m_nRefs; }
    void Release() override { --m_nRefs; }
    int m_nRefs = 0;
};

}  // namespace

TEST_F(CommandeExpression, UneTableSurLaSourceEtReferencesRendues) {
    CSourceFausse source;
    CConnexionFausse connexion;
    {
        // Made with new because the command is reference counted from zero: vAddRef brings it to
        // 1, and the vRelease that closes the block destroys it.
        auto* pcl = new CCommandeExpression(&connexion, &source, true);
        EXPECT_EQ(pcl->nGetRefCount(), 0);
        pcl->vAddRef();
        // The constructor alone has taken these references, one on each description; nothing else
        // has used them yet.
        EXPECT_EQ(source.m_nRefs, 1);
        EXPECT_EQ(connexion.m_nRefs, 1);
        EXPECT_EQ(pcl->vnGetNbTable(), 1);
        EXPECT_STREQ(pcl->vpszGetNomFrom(0), L"Client");
        EXPECT_STREQ(pcl->vpszGetAliasFrom(0), L"Client");
        EXPECT_EQ(pcl->vpszGetNomFrom(1), nullptr);
        // Lookups ignore case and answer the table's position, 0 here; an unknown name gives -2,
        // not the -1 that the SELECT column lookup below uses.
        EXPECT_EQ(pcl->vnNumTable(L"cLIENT"), 0);
        EXPECT_EQ(pcl->vnNumTableParNom(L"CLIENT"), 0);
        EXPECT_EQ(pcl->vnNumParAliasPuisNom(L"Autre"), -2);
        EXPECT_EQ(pcl->vpiGetConnexion(), &connexion);
        // One FROM item, whatever the number, named after the source.
        CInfoFrom* pclFrom = pcl->vpclGetTable(0);
        ASSERT_NE(pclFrom, nullptr);
        EXPECT_EQ(pcl->vpclGetTable(5), pclFrom);
        EXPECT_STREQ(pclFrom->pszAlias(), L"Client");
        // Neutral answers.
        EXPECT_EQ(pcl->eGetType(), 0);
        EXPECT_TRUE(pcl->vbModeExecution());
        EXPECT_TRUE(pcl->vbAvecVerifNQ());
        EXPECT_FALSE(pcl->vbExecuteOnNexquilServer());
        EXPECT_EQ(pcl->vnGetNumColonneSELECT(static_cast<const COpExpression*>(nullptr)), -1);
        EXPECT_EQ(pcl->vpclGetRequetePrincipale(), nullptr);
        EXPECT_EQ(pcl->vclGetCompatAnsiUnicode().nGetMode(), CCompatAnsiUnicode::Unicode.nGetMode());
        pcl->vRelease();
    }
    // Read after the block, once the command is destroyed: a count left at 1 would reveal a
    // reference its destructor failed to return.
    EXPECT_EQ(source.m_nRefs, 0);
    EXPECT_EQ(connexion.m_nRefs, 0);
}

TEST_F(CommandeExpression, SansDescriptionAucuneTable) {
    // Lives on the stack, so no reference is ever taken on it; a vAddRef and vRelease pair would
    // try to delete it.
    CCommandeExpression cl(nullptr, nullptr, false);
    EXPECT_EQ(cl.vnGetNbTable(), 0);
    EXPECT_EQ(cl.vpclGetTable(0), nullptr);
    EXPECT_EQ(cl.vpszGetNomFrom(0), nullptr);
    // Even the empty name must not match: with no table there is no position 0 to answer.
    EXPECT_EQ(cl.vnNumTable(L""), -2);
    EXPECT_EQ(cl.vpiGetConnexion(), nullptr);
}

TEST_F(CommandeExpression, ColonnesLuesUneFoisChacune) {
    CSourceFausse source;
    CCommandeExpression cl(nullptr, &source, false);
    const int a = cl.vnAjouteAccesNQ(L"Client", L"Nom", -1, 0);
    const int b = cl.vnAjouteAccesNQ(L"Client", L"Ville", -1, 1);
    // The same column in another case gets its first index back instead of a new entry, so three
    // calls leave two columns and index 2, asked for at the end, is out of range.
    EXPECT_EQ(cl.vnAjouteAccesNQ(L"Client", L"NOM", -1, 0), a);
    EXPECT_NE(a, b);
    EXPECT_EQ(cl.vnGetNbColonne(), 2);
    ASSERT_NE(cl.vpclGetAccesNQ(b), nullptr);
    EXPECT_STREQ(cl.vpclGetAccesNQ(b)->pszGetNomRubrique(), L"Ville");
    EXPECT_EQ(cl.vpclGetAccesNQ(b)->nGetTable(), 0);
    EXPECT_EQ(cl.vnNumTableAccesNQ(b), 0);
    EXPECT_EQ(cl.vpclGetAccesNQ(2), nullptr);
}

TEST_F(CommandeExpression, CopiePartageLaSourceSansConnexion) {
    CSourceFausse source;
    CConnexionFausse connexion;
    auto* pcl = new CCommandeExpression(&connexion, &source, true);
    pcl->vAddRef();
    pcl->vnAjouteAccesNQ(L"Client", L"Nom", -1, 0);
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    // The copy comes without a reference for the caller, hence the vAddRef below and a single
    // vRelease at the end.
    ICommandeForOp* piCopie = pcl->vxpiCopyContext(&table, nullptr, 0);
    ASSERT_NE(piCopie, nullptr);
    piCopie->vAddRef();
    auto* pclCopie = static_cast<CCommandeExpression*>(piCopie);
    EXPECT_EQ(pclCopie->vpiGetConnexion(), nullptr);
    EXPECT_EQ(pclCopie->piGetDescription(), &source);
    // One reference for the original and one for the copy; the connection isn't carried over, so
    // its count doesn't grow.
    EXPECT_EQ(source.m_nRefs, 2);
    EXPECT_TRUE(pclCopie->bGetFlag());
    EXPECT_EQ(pclCopie->vnGetNbColonne(), 1);
    // The collected columns are duplicated rather than shared, so each command can be destroyed
    // without touching the other's.
    EXPECT_NE(pclCopie->vpclGetAccesNQ(0), pcl->vpclGetAccesNQ(0));
    ICommandeForOp* piTrouve = nullptr;
    // The copy was recorded in the table under its original, so asking the original finds it. The
    // lookup adds no reference: the one vRelease of piCopie is enough for the source's count to
    // reach 0.
    EXPECT_TRUE(pcl->bGetInterfaceHashReference(&piTrouve, &table, 0));
    EXPECT_EQ(piTrouve, piCopie);
    CHashTableBounce tableVide;
    InitTableCopieContexte(&tableVide);
    EXPECT_FALSE(pclCopie->bGetInterfaceHashReference(&piTrouve, &tableVide, 0));
    // piTrouve still held piCopie from the lookup above, so null here shows that a failed lookup
    // clears the result.
    EXPECT_EQ(piTrouve, nullptr);
    piCopie->vRelease();
    pcl->vRelease();
    EXPECT_EQ(source.m_nRefs, 0);
    EXPECT_EQ(connexion.m_nRefs, 0);
}

TEST_F(CommandeExpression, EditionSurUnFichierDeLAnalyse) {
    // Must outlive the command, which keeps it without counting a reference.
    CFichierFaux fichier;
    auto* pcl = new CCommandeExpressionEdition(&fichier);
    pcl->vAddRef();
    EXPECT_EQ(pcl->vnGetNbTable(), 1);
    EXPECT_STREQ(pcl->vpszGetNomFrom(0), L"Commande");
    EXPECT_EQ(pcl->vnNumTable(L"COMMANDE"), 0);
    EXPECT_EQ(pcl->vnNumParAliasPuisNom(L"Client"), -2);
    // As with the run-time command, any table number gives the single FROM item, so 3 is answered
    // although vnGetNbTable says 1.
    ASSERT_NE(pcl->vpclGetTable(3), nullptr);
    EXPECT_STREQ(pcl->vpclGetTable(0)->pszNom(), L"Commande");
    EXPECT_EQ(pcl->vpiGetConnexion(), nullptr);
    // No reference is taken on the file description.
    EXPECT_EQ(fichier.m_nRefs, 0u);
    // Its copy is a plain expression command without the file.
    CHashTableBounce table;
    InitTableCopieContexte(&table);
    ICommandeForOp* piCopie = pcl->vxpiCopyContext(&table, nullptr, 0);
    ASSERT_NE(piCopie, nullptr);
    piCopie->vAddRef();
    EXPECT_EQ(piCopie->vnGetNbTable(), 0);
    piCopie->vRelease();
    pcl->vRelease();
}
