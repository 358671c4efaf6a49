// Connections of the table manager as the SQL module asks them, by slot:
// the provider kind and version of a connection (slot 11) and the
// connection description of a table (slot 42, whose own operations are
// slots 0 to 3), kept through a context copy (slot 12).
#include "base/abi/IDescriptionConnexion.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/tests/FixtureMoteurDB.h"

using namespace kvdbtest;

namespace {

using CConnexion = kvdb::CGestionnaireTablesDB::SConnexion;

class ConnexionDB : public FixtureMoteurDB {
protected:
    static std::pair<int, int> Provider(ITableManager* pi, const wchar_t* pszConnexion) {
        int nType = -1, nVersion = -1;
        AppelSlot<void>(pi, 11, &nType, &nVersion, pszConnexion);
        return {nType, nVersion};
    }
    static IDescriptionConnexion* Description(ITableManager* pi, const wchar_t* pszTable) {
        return AppelSlot<IDescriptionConnexion*>(pi, 42, pszTable);
    }
    static int nType(IDescriptionConnexion* pi) { return AppelSlot<int>(pi, 0); }
    static bool bMemeServeur(IDescriptionConnexion* a, IDescriptionConnexion* b) { return AppelSlot<bool>(a, 1, b); }
    static void Release(IDescriptionConnexion* pi) { AppelSlot<void>(pi, 3); }
};

TEST_F(ConnexionDB, ProviderKindAndVersionOfEachConnection) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    struct Cas {
        const wchar_t* pszNom;
        int nProvider, nVersion;
    };
    const Cas tab[] = {{L"Ventes", 15, 3}, {L"Stock", 17, 4}, {L"Compta", 32, 9}, {L"Autre", 101, 1}};
    for (const Cas& c : tab) gestionnaire.DeclareConnexion(c.pszNom, {12, c.nProvider, c.nVersion, L"srv"});
    for (const Cas& c : tab) EXPECT_EQ(Provider(&gestionnaire, c.pszNom), std::make_pair(c.nProvider, c.nVersion));
    // Names ignore case; declaring again replaces; unknown and null names give 0 and 0.
    EXPECT_EQ(Provider(&gestionnaire, L"VENTES"), std::make_pair(15, 3));
    gestionnaire.DeclareConnexion(L"ventes", {12, 15, 2, L"srv"});
    EXPECT_EQ(Provider(&gestionnaire, L"Ventes"), std::make_pair(15, 2));
    EXPECT_EQ(Provider(&gestionnaire, L"Inconnue"), std::make_pair(0, 0));
    EXPECT_EQ(Provider(&gestionnaire, nullptr), std::make_pair(0, 0));
}

TEST_F(ConnexionDB, TableDescriptionsGiveAccessKindAndSameServer) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    gestionnaire.DeclareConnexion(L"A", {12, 0, 0, L"serveur1"});
    gestionnaire.DeclareConnexion(L"B", {12, 0, 0, L"SERVEUR1"});
    gestionnaire.DeclareConnexion(L"C", {12, 0, 0, L"serveur2"});
    ASSERT_TRUE(gestionnaire.bAssocieTable(L"TA", L"A"));
    ASSERT_TRUE(gestionnaire.bAssocieTable(L"TB", L"b"));
    ASSERT_TRUE(gestionnaire.bAssocieTable(L"TC", L"C"));
    EXPECT_FALSE(gestionnaire.bAssocieTable(L"TD", L"D"));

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
    EXPECT_TRUE(bMemeServeur(piA, piB));
    EXPECT_TRUE(bMemeServeur(piB, piA));
    EXPECT_FALSE(bMemeServeur(piA, piC));
    EXPECT_FALSE(bMemeServeur(piA, piClient));
    EXPECT_FALSE(bMemeServeur(piClient, piClient));
    EXPECT_FALSE(bMemeServeur(piA, nullptr));

    // A reference taken through slot 2 keeps the description alive past
    // the caller's release (the sanitizer build sees a use after free).
    AppelSlot<void>(piA, 2);
    Release(piA);
    EXPECT_EQ(nType(piA), IDescriptionConnexion::ACCES_SERVEUR);
    for (IDescriptionConnexion* pi : {piA, piB, piC, piClient}) Release(pi);
}

TEST_F(ConnexionDB, ContextCopyKeepsTheConnections) {
    kvdb::CGestionnaireTablesDB gestionnaire(m_pBase);
    gestionnaire.DeclareConnexion(L"Ventes", {12, 17, 5, L"srv"});
    ASSERT_TRUE(gestionnaire.bAssocieTable(L"Facture", L"Ventes"));
    auto* piCopie = AppelSlot<ITableManager*>(&gestionnaire, 12, static_cast<CHashTableBounce*>(nullptr),
                                              static_cast<ICopyContextInfo*>(nullptr), 0u);
    ASSERT_TRUE(piCopie);
    EXPECT_EQ(Provider(piCopie, L"Ventes"), std::make_pair(17, 5));
    IDescriptionConnexion* pi = Description(piCopie, L"Facture");
    ASSERT_TRUE(pi);
    EXPECT_EQ(nType(pi), IDescriptionConnexion::ACCES_SERVEUR);
    Release(pi);
    delete static_cast<kvdb::CGestionnaireTablesDB*>(piCopie);
}

}  // namespace
