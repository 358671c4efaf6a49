// The engine context's positions the ODBC driver's connections call, by raw
// slot: a database folder opened as the analysis and its tables placed
// (772, 773, 69), the server folder's connection, its version, databases,
// data files and logins (666, 775, 773, 768, 774), the isolation level
// (776).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/abi/tests/AppelSlot.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
using kvabitest::AppelSlot;

namespace {

// Fixture for both tests: it builds a database folder on disk first, so each context can start on
// a null base and reach the database by path through its slots.
class ContexteServeurTest : public CDossierClientTest {
protected:
    // A database of two tables at sDossier (kvdbload's form).
    void Charge(const std::string& sDossier) {
        SChargement ch;
        ch.sDossier = sDossier;
        ch.sSchema = "table Ville\nitem IDVille 25\nitem Nom 2 30\nkey IDVille unique\n"
                     "table Pays\nitem Code 2 3\nkey Code unique\n";
        std::string sErreur;
        // A fatal assertion leaves only this helper; the calling test goes on after a failed load.
        ASSERT_TRUE(pCharge(ch, &sErreur)) << sErreur;
    }
    std::wstring sListe(INQContext* pi, const wchar_t* pszConnexion, int nOptions) {
        wchar_t* psz = nullptr;
        EXPECT_TRUE(AppelSlot<bool>(pi, 773, &psz, pszConnexion, nOptions));
        // A null answer becomes "?", so a test expecting an empty list also checks that some text
        // was returned.
        std::wstring s = psz ? psz : L"?";
        pi->vLibereTexte(psz);
        return s;
    }
    // Widens byte by byte without decoding, so paths must stay plain ASCII.
    static std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }
};

TEST_F(ContexteServeurTest, AnalysisOfADatabaseFolder) {
    const std::string sBase = m_sDossier + "/villes";
    Charge(sBase);
    CContexteDB ctx(nullptr);
    INQContext* pi = &ctx;
    wchar_t* psz = nullptr;
    // No analysis yet, or a folder that holds no database: refused.
    EXPECT_FALSE(AppelSlot<bool>(pi, 773, &psz, static_cast<const wchar_t*>(nullptr), 256));
    EXPECT_FALSE(AppelSlot<bool>(pi, 772, sLarge(m_sDossier).c_str(), static_cast<const wchar_t*>(nullptr)));
    // Slot 46 gives the last error, so it must be read before another call fails.
    EXPECT_EQ(AppelSlot<int>(pi, 46), CContexteDB::nERREUR_INTROUVABLE);
    EXPECT_FALSE(AppelSlot<bool>(pi, 772, L"/nulle/part", static_cast<const wchar_t*>(nullptr)));
    ASSERT_TRUE(AppelSlot<bool>(pi, 772, sLarge(sBase).c_str(), static_cast<const wchar_t*>(nullptr)));
    // In name order, as the catalogue reports them.
    EXPECT_EQ(sListe(pi, nullptr, 256), L"Pays\r\nVille");
    EXPECT_EQ(sListe(pi, nullptr, 1024), L"");
    // Its tables placed in a directory that exists.
    EXPECT_TRUE(AppelSlot<bool>(pi, 27, L"ville", sLarge(sBase).c_str()));
    // The table is known here and the directory missing; the next call reverses the two, so each
    // condition is refused by itself.
    EXPECT_FALSE(AppelSlot<bool>(pi, 27, L"Ville", L"/nulle/part"));
    EXPECT_FALSE(AppelSlot<bool>(pi, 27, L"Inconnue", sLarge(sBase).c_str()));
}

TEST_F(ContexteServeurTest, ServerFolderVersionDatabasesFilesAndLogins) {
    const std::string sServeur = m_sDossier + "/serveur";
    std::filesystem::create_directories(sServeur + "/compta");
    // This folder stays empty, yet the database list below must name it: a subfolder counts
    // without holding tables.
    std::filesystem::create_directories(sServeur + "/achats");
    std::ofstream(sServeur + "/version.txt") << "17.0.3\r\n";
    std::ofstream(sServeur + "/utilisateurs.txt") << "admin=pw\n";
    Charge(sServeur + "/compta/.kvdb");
    // Ville and Pays are both in the schema, but only Ville gets a data file. The list below must
    // therefore be "Ville" alone, leaving out Pays and notes.txt.
    std::ofstream(sServeur + "/compta/Ville.fic", std::ios::binary) << sEnteteDonnees(L"Ville");
    std::ofstream(sServeur + "/compta/notes.txt") << "x";
    CContexteDB ctx(nullptr);
    INQContext* pi = &ctx;
    const std::wstring wServeur = sLarge(sServeur) + L":4900";
    // Only the database and the password vary, so a refusal comes from one of these two.
    auto bOuvre = [&](const wchar_t* pszBase, const wchar_t* pszMotDePasse) {
        return AppelSlot<bool>(pi, 666, L"compta", L"admin", pszMotDePasse, wServeur.c_str(), pszBase,
                               L"KorvanClientServeurNQ", 3, L"DB_EXIST", 0u, 0u);
    };
    // Starts at -1, which is neither expected answer, so a flag left unwritten shows.
    int bMotDePasse = -1;
    EXPECT_FALSE(bOuvre(L"compta", L"autre"));
    EXPECT_TRUE(AppelSlot<bool>(pi, 774, &bMotDePasse));
    EXPECT_EQ(bMotDePasse, 1);
    EXPECT_FALSE(bOuvre(L"absente", L"pw"));
    // The parent folder does exist, so this refusal concerns the name itself, not a missing
    // directory.
    EXPECT_FALSE(bOuvre(L"..", L"pw"));
    EXPECT_TRUE(AppelSlot<bool>(pi, 774, &bMotDePasse));
    // The flag follows the latest attempt: 1 after the wrong password, back to 0 once the password
    // is right and the database name is at fault.
    EXPECT_EQ(bMotDePasse, 0);
    ASSERT_TRUE(bOuvre(L"compta", L"pw"));
    wchar_t* psz = nullptr;
    // The connection is found whatever the case of its name, and the version comes back without
    // the file's line ending.
    ASSERT_TRUE(AppelSlot<bool>(pi, 775, &psz, L"COMPTA", 2));
    EXPECT_STREQ(psz, L"17.0.3");
    pi->vLibereTexte(psz);
    ASSERT_TRUE(AppelSlot<bool>(pi, 775, &psz, L"compta", 3));
    // Sorted by name although compta was created first, and separated by tabs where slot 773 uses
    // line breaks.
    EXPECT_STREQ(psz, L"achats\tcompta");
    pi->vLibereTexte(psz);
    EXPECT_FALSE(AppelSlot<bool>(pi, 775, &psz, L"autre", 2));
    // Its data files by their bare names, declared through the connection.
    EXPECT_EQ(sListe(pi, L"compta", 256), L"Ville");
    EXPECT_EQ(sListe(pi, L"compta", 2097152), L"");
    EXPECT_TRUE(AppelSlot<bool>(pi, 768, L"Ville", L"Ville", L"compta"));
    EXPECT_TRUE(AppelSlot<bool>(pi, 101, L"Ville", static_cast<const wchar_t*>(nullptr), 3));
    EXPECT_TRUE(AppelSlot<bool>(pi, 776, L"compta", 2));
    // Read from the context directly, to show that the level was stored and not merely accepted.
    EXPECT_EQ(ctx.nGetNiveauIsolation(), 2);
}

}  // namespace
