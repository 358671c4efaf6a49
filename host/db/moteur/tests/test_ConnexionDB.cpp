// Connections of the table manager as the SQL module asks them, by slot:
// the provider kind and version of a connection (slot 11) and the
// connection description of a table (slot 42, whose own operations are
// slots 0 to 3), kept through a context copy (slot 12); pass-through
// accesses over an SQLite file (slot 5), whose rows must be SQLite's own;
// execution on the server (slot 13) through an installed runner; the
// virtual machine of the engine context (slots 14, 669) and its integrity
// warnings.
#include "base/abi/IDescriptionConnexion.h"
#include "base/abi/INQContext.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;

namespace {

// A pass-through description that gives only its text (slot 7).
class CDescriptionTexte final : public ISQLParserInformation {
public:
    // Keeps the pointer, not a copy, so the text must outlive the description.
    explicit CDescriptionTexte(const wchar_t* psz) : m_psz(psz) {}
    void xInit(ITableManager*, const wchar_t*, const wchar_t*) override {}
    const wchar_t* pszGetCondition() override { return L""; }
    CTabValParser* pclGetTabValParser() override { return nullptr; }
    // Returns the text exactly as given, null included; the "no text" case further down relies on
    // this.
    const wchar_t* pszGetRequete() override { return m_psz; }
    int nGetNewWhereClausePos() override { return 0; }
    int nGetCurrentWhereClauseStart() override { return 0; }
    int nGetCurrentWhereClauseStop() override { return 0; }
    int nGetOrderByStart() override { return 0; }
    IEnumInfoRubrique* piGetEnumInfoRubrique() override { return nullptr; }
    int nGetCurrentHavingClauseStart() override { return 0; }
    int nGetCurrentHavingClauseStop() override { return 0; }
    CTabValParser* pclGetTabValParserHaving() override { return nullptr; }
    const wchar_t* pszGetConditionHaving() override { return L""; }
    IExpOpExpression* pclGetExpressionFiltre() override { return nullptr; }
    CTabValParser* pclGetTabValParserTable() override { return nullptr; }
    CTabValParser* pclGetTabValParserParametre() override { return nullptr; }
    int bDLLCompatible(unsigned, unsigned, unsigned*) override { return 1; }
    INAItemDescription* xpiGetNAItemDescription(IInfoRubrique*) override { return nullptr; }
    INAItemDescription* xpiGetNAItemDescription(const wchar_t*, const wchar_t*) override { return nullptr; }
    INQDataSourceDescription* xpiGetNADataSourceDescription(IInfoFrom*) override { return nullptr; }
    INQDataSourceDescription* xpiGetNADataSourceDescription(const wchar_t*) override { return nullptr; }
    int eGetType() override { return 1; }
    IExpOpExpression* pclGetExpressionHaving() override { return nullptr; }
    int nGetOrderByStop() override { return 0; }
    int nGetGroupByStart() override { return 0; }
    int nGetGroupByStop() override { return 0; }
    int nGetNewSelectClausePos() override { return 0; }
    const wchar_t* xpszGetPhysicalName(const wchar_t* psz) override { return psz; }
    // Writes an empty string into the caller's buffer, which must hold at least one character; the
    // physical name stays unset while the method above echoes the name it is given.
    void GetCurrentPhysicalName(const wchar_t*, wchar_t* psz) override { psz[0] = 0; }

private:
    const wchar_t* m_psz;
};

class ConnexionDB : public FixtureMoteurDB {
protected:
    // Both outputs start at -1, a value no test expects. A result of {0, 0} for an unknown name
    // therefore proves that slot 11 wrote the two integers and did not just leave them alone.
    static std::pair<int, int> Provider(ITableManager* pi, const wchar_t* pszConnexion) {
        int nType = -1, nVersion = -1;
        AppelSlot<void>(pi, 11, &nType, &nVersion, pszConnexion);
        return {nType, nVersion};
    }
    // The caller owns one reference on a non-null result and gives it back with Release below.
    // Null means the table has no description.
    static IDescriptionConnexion* Description(ITableManager* pi, const wchar_t* pszTable) {
        return AppelSlot<IDescriptionConnexion*>(pi, 42, pszTable);
    }
    static int nType(IDescriptionConnexion* pi) { return AppelSlot<int>(pi, 0); }
    static bool bMemeServeur(IDescriptionConnexion* a, IDescriptionConnexion* b) { return AppelSlot<bool>(a, 1, b); }
    static void Release(IDescriptionConnexion* pi) { AppelSlot<void>(pi, 3); }
    // The description lives on this function's stack and is gone when the access is returned, so
    // the rows read later must not depend on it. The casts pass each pointer with its interface
    // type, not as the derived class or as a bare nullptr.
    static IDataAccess* PassThrough(ITableManager* pi, const wchar_t* pszConnexion, const wchar_t* pszTexte) {
        CDescriptionTexte desc(pszTexte);
        return AppelSlot<IDataAccess*>(pi, 5, L"PT", pszConnexion, 0u, static_cast<ISQLParserInformation*>(&desc),
                                       static_cast<const IQueryExecution*>(nullptr));
    }
};

TEST_F(ConnexionDB, ProviderKindAndVersionOfEachConnection) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    struct Cas {
        const wchar_t* pszNom;
        int nProvider, nVersion;
    };
    const Cas tab[] = {{L"Ventes", 15, 3}, {L"Stock", 17, 4}, {L"Compta", 32, 9}, {L"Autre", 101, 1}};
    // The four connections are all declared before the first is asked, so a declaration that
    // overwrote an earlier one would show in the next loop.
    for (const Cas& c : tab) gestionnaire.DeclareConnexion(c.pszNom, {12, c.nProvider, c.nVersion, L"srv"});
    for (const Cas& c : tab) EXPECT_EQ(Provider(&gestionnaire, c.pszNom), std::make_pair(c.nProvider, c.nVersion));
    // Names ignore case; declaring again replaces; unknown and null names give 0 and 0.
    EXPECT_EQ(Provider(&gestionnaire, L"VENTES"), std::make_pair(15, 3));
    // Same name in another case, with version 2 in place of 3: the next check gets {15, 2} only if
    // this replaced the entry rather than adding a second one beside it.
    gestionnaire.DeclareConnexion(L"ventes", {12, 15, 2, L"srv"});
    EXPECT_EQ(Provider(&gestionnaire, L"Ventes"), std::make_pair(15, 2));
    EXPECT_EQ(Provider(&gestionnaire, L"Inconnue"), std::make_pair(0, 0));
    EXPECT_EQ(Provider(&gestionnaire, nullptr), std::make_pair(0, 0));
}

TEST_F(ConnexionDB, TableDescriptionsGiveAccessKindAndSameServer) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    // A and B name the same server in different case and C names another. The bMemeServeur checks
    // below rest on these three strings, as the other values are equal.
    gestionnaire.DeclareConnexion(L"A", {12, 0, 0, L"serveur1"});
    gestionnaire.DeclareConnexion(L"B", {12, 0, 0, L"SERVEUR1"});
    gestionnaire.DeclareConnexion(L"C", {12, 0, 0, L"serveur2"});
    ASSERT_TRUE(gestionnaire.bAssocieTable(L"TA", L"A"));
    ASSERT_TRUE(gestionnaire.bAssocieTable(L"TB", L"b"));
    ASSERT_TRUE(gestionnaire.bAssocieTable(L"TC", L"C"));
    // D is not declared, so the association must fail and leave no trace: TD serves below as the
    // table that is neither external nor described.
    EXPECT_FALSE(gestionnaire.bAssocieTable(L"TD", L"D"));
    // The first value is what differs in kind here: the tables of the connections declared with 12
    // are expected to report ACCES_SERVEUR, and the one declared with 1 to report ACCES_FICHIER.
    gestionnaire.DeclareConnexion(L"Fichiers", {1, 0, 0, L""});
    ASSERT_TRUE(gestionnaire.bAssocieTable(L"TF", L"Fichiers"));

    // Slot 15: only tables of a server connection are external.
    for (auto [psz, b] : {std::pair{L"TA", true}, {L"tc", true}, {L"TF", false}, {L"Client", false}, {L"TD", false}})
        EXPECT_EQ(AppelSlot<bool>(&gestionnaire, 15, psz), b) << psz;

    // A table of the database tied to no connection is reached directly;
    // an unknown table has no description.
    IDescriptionConnexion* piClient = Description(&gestionnaire, L"client");
    ASSERT_TRUE(piClient);
    EXPECT_EQ(nType(piClient), IDescriptionConnexion::ACCES_FICHIER);
    EXPECT_EQ(Description(&gestionnaire, L"TD"), nullptr);
    EXPECT_EQ(Description(&gestionnaire, nullptr), nullptr);

    IDescriptionConnexion* piA = Description(&gestionnaire, L"ta");
    IDescriptionConnexion* piB = Description(&gestionnaire, L"TB");
    IDescriptionConnexion* piC = Description(&gestionnaire, L"TC");
    ASSERT_TRUE(piA && piB && piC);
    EXPECT_EQ(nType(piA), IDescriptionConnexion::ACCES_SERVEUR);
    // Asked in both directions, since the answer must not depend on which description receives the
    // call.
    EXPECT_TRUE(bMemeServeur(piA, piB));
    EXPECT_TRUE(bMemeServeur(piB, piA));
    EXPECT_FALSE(bMemeServeur(piA, piC));
    EXPECT_FALSE(bMemeServeur(piA, piClient));
    // Sharing a server needs a server: a description with direct access answers false even when
    // compared with itself.
    EXPECT_FALSE(bMemeServeur(piClient, piClient));
    EXPECT_FALSE(bMemeServeur(piA, nullptr));
    IDescriptionConnexion* piF = Description(&gestionnaire, L"TF");
    ASSERT_TRUE(piF);
    EXPECT_EQ(nType(piF), IDescriptionConnexion::ACCES_FICHIER);
    Release(piF);

    // A reference taken through slot 2 keeps the description alive past
    // the caller's release (the sanitizer build sees a use after free).
    AppelSlot<void>(piA, 2);
    // piA has one reference from slot 42 and a second from slot 2. This call drops the first, the
    // loop below drops the last, so the count goes 1, 2, 1, 0 and nType in between still has a
    // live object.
    Release(piA);
    EXPECT_EQ(nType(piA), IDescriptionConnexion::ACCES_SERVEUR);
    for (IDescriptionConnexion* pi : {piA, piB, piC, piClient}) Release(pi);
}

TEST_F(ConnexionDB, ContextCopyKeepsTheConnections) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    gestionnaire.DeclareConnexion(L"Ventes", {12, 17, 5, L"srv"});
    ASSERT_TRUE(gestionnaire.bAssocieTable(L"Facture", L"Ventes"));
    // The two null arguments are cast so that they travel as pointers of the slot's parameter
    // types.
    auto* piCopie = AppelSlot<ITableManager*>(&gestionnaire, 12, static_cast<CHashTableBounce*>(nullptr),
                                              static_cast<ICopyContextInfo*>(nullptr), 0u);
    ASSERT_TRUE(piCopie);
    EXPECT_EQ(Provider(piCopie, L"Ventes"), std::make_pair(17, 5));
    IDescriptionConnexion* pi = Description(piCopie, L"Facture");
    ASSERT_TRUE(pi);
    EXPECT_EQ(nType(pi), IDescriptionConnexion::ACCES_SERVEUR);
    Release(pi);
    // The copy belongs to the caller. The cast back to the concrete class is unchecked and holds
    // only because slot 12 of this manager makes a copy of its own class. The description taken
    // from the copy is released first.
    delete static_cast<kvdb::CGestionnaireTablesDB*>(piCopie);
}

TEST_F(ConnexionDB, PassThroughGivesSQLiteRows) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    // The fifth value is the path of the SQLite file, which pass-through needs. The connection is
    // declared as "Lite" and asked as "lite" below.
    gestionnaire.DeclareConnexion(L"Lite", {12, 0, 0, L"lite", m_sDossier + "/oracle.sqlite"});
    struct Cas {
        const char* pszTexte;
        // Names to read from the access; they must match the result columns of the text, aliases
        // included (n, k, s in the second case).
        std::vector<const wchar_t*> tabColonnes;
    };
    const Cas tab[] = {
        // Texts with NULLs, reals and a non-ASCII name, in SQLite's order.
        {"SELECT IDClient, Nom, Ville, Solde FROM Client ORDER BY IDClient", {L"IDClient", L"Nom", L"Ville", L"Solde"}},
        {"SELECT c.Nom AS n, COUNT(o.IDCommande) AS k, SUM(o.Montant) AS s FROM Client c LEFT JOIN Commande o "
         "ON o.IDClient = c.IDClient GROUP BY c.IDClient ORDER BY k DESC, n;",
         {L"n", L"k", L"s"}},
        {"SELECT Produit FROM Commande WHERE Montant > 100", {L"Produit"}},
    };
    // The second text covers two edges: the LEFT JOIN gives a client without orders a count of 0
    // and a NULL sum, and its closing semicolon must be accepted although two statements are
    // refused below.
    for (const Cas& c : tab) {
        SCOPED_TRACE(c.pszTexte);
        std::wstring sTexte;
        // The text is kept in UTF-8 because tabSQLite takes it that way; slot 5 needs the wide
        // form.
        ASSERT_TRUE(kvdb::bDepuisUTF8(c.pszTexte, &sTexte));
        IDataAccess* pi = PassThrough(&gestionnaire, L"lite", sTexte.c_str());
        ASSERT_TRUE(pi);
        // Compares row by row in order, so a missing, extra or displaced row fails. The third text
        // has no ORDER BY and relies on SQLite giving the same order both times.
        EXPECT_EQ(tabLignes(pi, c.tabColonnes), tabSQLite(c.pszTexte));
        EXPECT_EQ(AppelSlot<uint32_t>(pi, 2), 0u);
    }
    // Refused: an unknown connection, a connection without SQLite file, a
    // text SQLite refuses, two statements, no text.
    gestionnaire.DeclareConnexion(L"Serveur", {12, 0, 0, L"srv"});
    // "Autre" is declared in another test only; this manager has its own list and does not know
    // it.
    EXPECT_EQ(PassThrough(&gestionnaire, L"Autre", L"SELECT 1"), nullptr);
    EXPECT_EQ(PassThrough(&gestionnaire, L"Serveur", L"SELECT 1"), nullptr);
    EXPECT_EQ(PassThrough(&gestionnaire, L"Lite", L"SELECT * FROM Absente"), nullptr);
    EXPECT_EQ(PassThrough(&gestionnaire, L"Lite", L"SELECT 1; DELETE FROM Client"), nullptr);
    EXPECT_EQ(PassThrough(&gestionnaire, L"Lite", nullptr), nullptr);
    // Still 8 clients: the refused pair of statements must not have run its DELETE.
    EXPECT_EQ(tabSQLite("SELECT COUNT(*) FROM Client"), std::vector<std::string>{"8"});
}

// A server runner standing for the module's query manager: it notes what
// it was given and opens the table named by the text, or fails.
struct SAppelServeur {
    // Copies rather than pointers, because the test reads them after the runner has returned.
    std::wstring sNom, sTexte;
    unsigned nFlags = 0;
    int nAppels = 0;
};
bool bExecuteFaux(void* pContexte, ITableManager* piGestionnaire, const wchar_t* pszNom, const wchar_t* pszTexte,
                  unsigned nFlags, IDataAccess** ppiAcces, std::string* psErreur) {
    // The context is the address handed to SetExecuteurServeur. The assignment below replaces the
    // whole record; its right side is built first, so the old count is read before being
    // overwritten. A null name becomes an empty string, but the text must not be null.
    auto* p = static_cast<SAppelServeur*>(pContexte);
    *p = {pszNom ? pszNom : L"", pszTexte, nFlags, p->nAppels + 1};
    *ppiAcces = piGestionnaire->vpiOuvreTable(pszTexte, nullptr, 0, 0, 0, 0, 0, nullptr);
    // The message is written on failure only, and the manager is expected to pass it on through
    // the CXError.
    if (!*ppiAcces) *psErreur = "unknown table on the server";
    return *ppiAcces != nullptr;
}

TEST_F(ConnexionDB, ServerExecutionRunsLocallyThroughTheRunner) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    // Slot 13 takes the flags before the text, whereas the runner receives the text first.
    auto Execute = [](ITableManager* pi, const wchar_t* pszTexte, unsigned nFlags, IDataAccess** ppi, CXError* pErr) {
        return AppelSlot<bool>(pi, 13, ppi, L"Q", nFlags, pszTexte, static_cast<ICommandeSql*>(nullptr), pErr);
    };
    // A non-null dummy that must never be dereferenced: finding null afterwards proves that a
    // failed call clears the output.
    IDataAccess* pi = reinterpret_cast<IDataAccess*>(1);
    CXError err(nullptr);
    EXPECT_FALSE(Execute(&gestionnaire, L"Client", 0, &pi, &err));  // no runner
    EXPECT_EQ(pi, nullptr);
    EXPECT_TRUE(err.pszGetSystemErrorMessage());

    SAppelServeur appel;
    // The manager receives a bare pointer to appel, so appel must exist for as long as statements
    // are executed, through a copy as well.
    gestionnaire.SetExecuteurServeur(bExecuteFaux, &appel);
    ASSERT_TRUE(Execute(&gestionnaire, L"Client", 0x11, &pi, &err));
    ASSERT_TRUE(pi);
    EXPECT_EQ(appel.sNom, L"Q");
    EXPECT_EQ(appel.sTexte, L"Client");
    // The manager adds one bit to the caller's flags before calling the runner: 0x11 arrives as
    // 0x08000011.
    EXPECT_EQ(appel.nFlags, 0x11u | 0x08000000u);
    EXPECT_EQ(tabLignes(pi, {L"IDClient"}).size(), 8u);
    EXPECT_EQ(AppelSlot<uint32_t>(pi, 2), 0u);

    // A new error object, so that the message left by the first failure cannot satisfy the check.
    CXError err2(nullptr);
    EXPECT_FALSE(Execute(&gestionnaire, L"Absente", 0, &pi, &err2));
    // pi still held the address of the access ended above; the failure must replace it with null.
    EXPECT_EQ(pi, nullptr);
    ASSERT_TRUE(err2.pszGetSystemErrorMessage());
    EXPECT_STREQ(err2.pszGetSystemErrorMessage(), L"unknown table on the server");

    // A context copy keeps the runner.
    auto* piCopie = AppelSlot<ITableManager*>(&gestionnaire, 12, static_cast<CHashTableBounce*>(nullptr),
                                              static_cast<ICopyContextInfo*>(nullptr), 0u);
    ASSERT_TRUE(Execute(piCopie, L"Commande", 0, &pi, &err));
    // Client, Absente and Commande make three calls; the attempt made before a runner was
    // installed does not count. The copy's call lands in the same record, so the context pointer
    // was carried over with the function.
    EXPECT_EQ(appel.nAppels, 3);
    // The access is ended before the manager that opened it is deleted.
    EXPECT_EQ(AppelSlot<uint32_t>(pi, 2), 0u);
    delete static_cast<kvdb::CGestionnaireTablesDB*>(piCopie);
}

// A virtual machine with integrity warnings on, counting those posted.
struct CVMFaux final : IVM {
    int nPostes = 0;
    int bAvertissementsIntegrite() override { return 1; }
    // Counts the warning without keeping its pointer, so the caller's error object may be a local.
    void PosteAvertissement(CXError*) override { ++nPostes; }
};

TEST_F(ConnexionDB, EngineContextGivesTheVirtualMachine) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    auto* piContexte = AppelSlot<INQContextExtended*>(&gestionnaire, 14);
    ASSERT_TRUE(piContexte);
    // Null until SetVM has been called.
    EXPECT_EQ(AppelSlot<IVM*>(piContexte, 669), nullptr);
    CVMFaux vm;
    gestionnaire.Contexte().SetVM(&vm);
    IVM* piVM = AppelSlot<IVM*>(piContexte, 669);
    // The same address is expected, not a wrapper, so the calls by slot number below reach the
    // overrides of CVMFaux.
    ASSERT_EQ(piVM, &vm);
    // Slot 331 must land on bAvertissementsIntegrite, which returns 1, and slot 332 below on
    // PosteAvertissement, which raises nPostes from 0 to 1. A shift in the interface's layout
    // would break these two checks.
    EXPECT_EQ(AppelSlot<int>(piVM, 331), 1);
    CXError avertissement(nullptr);
    AppelSlot<void>(piVM, 332, &avertissement);
    EXPECT_EQ(vm.nPostes, 1);
    // A context copy keeps it.
    auto* piCopie = AppelSlot<ITableManager*>(&gestionnaire, 12, static_cast<CHashTableBounce*>(nullptr),
                                              static_cast<ICopyContextInfo*>(nullptr), 0u);
    // Goes through the copy's own context, from its slot 14, and expects the original's machine:
    // the pointer is shared, and deleting the copy must leave vm alone, as it is a local of this
    // test.
    EXPECT_EQ(AppelSlot<IVM*>(AppelSlot<INQContextExtended*>(piCopie, 14), 669), &vm);
    delete static_cast<kvdb::CGestionnaireTablesDB*>(piCopie);
}

}  // namespace
