// The engine context's positions the groupware's stores call, by raw slot:
// the connection description (457 and its slots 7 to 26) and the opening
// (666) with an error left for slot 46, the description an application
// makes (216), and the file preparation over the
// pattern "*" (27, 32, 68, 96, 103, 215, 575).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/abi/tests/AppelSlot.h"
#include "host/db/ContexteDB.h"
#include "host/db/tests/DossierDB.h"

using namespace kvdb;
using kvabitest::AppelSlot;

namespace {

// Drives a context built without a database through its raw slots and checks what each call leaves
// behind for a later one. A connection described or opened by name is read back through 457 or the
// list of open connections, a failure leaves its code for slot 46, and the groupware settings and
// connection statements land in logs compared whole at the end. Each test has its own context,
// while the served servers are declared through static calls and outlive it. The folder and the
// path of the client file come from the fixture.
class ContexteConnexionsTest : public CDossierClientTest {};

TEST_F(ContexteConnexionsTest, DescribedConnectionAndItsOpening) {
    CContexteDB ctx(nullptr);
    INQContext* pi = &ctx;
    // A name nobody has described gives null.
    EXPECT_EQ(AppelSlot<void*>(pi, 457, L"CNX"), nullptr);
    CContexteDB::CConnexionDB c;
    c.sNom = L"Cnx";
    c.sUtilisateur = L"admin";
    c.sMotDePasse = L"pw";
    c.sServeur = L"srv:4900";
    c.sBase = L"compta";
    c.sProvider = L"KorvanClientServeurNQ";
    c.sInfosEtendues = L"ext";
    c.nAcces = 3;
    c.nOptions = 0x10;
    c.nOptionsPlus = 0x20;
    ctx.DecritConnexion(c);
    // The name is matched without regard to case: described as "Cnx", found as "cnx".
    void* pd = AppelSlot<void*>(pi, 457, L"cnx");
    ASSERT_NE(pd, nullptr);
    // Each text is different, so two slots answering for each other would show up; the slot number
    // is printed on failure.
    const struct {
        int nSlot;
        const wchar_t* pszTexte;
    } textes[] = {{7, L"admin"}, {8, L"pw"}, {9, L"srv:4900"}, {14, L"KorvanClientServeurNQ"}, {17, L"ext"},
                  {21, L"compta"}};
    for (const auto& t : textes) EXPECT_EQ(std::wstring(AppelSlot<const wchar_t*>(pd, t.nSlot)), t.pszTexte) << t.nSlot;
    EXPECT_EQ(AppelSlot<int>(pd, 11), 3);
    // The two option words come from separate slots, 19 and 26, and hold different bits so that
    // one cannot pass for the other.
    EXPECT_EQ(AppelSlot<uint32_t>(pd, 19), 0x10u);
    EXPECT_EQ(AppelSlot<uint32_t>(pd, 26), 0x20u);

    EXPECT_TRUE((AppelSlot<bool>(pi, 666, L"Cnx", L"admin", L"pw", L"srv:4900", L"compta", L"KorvanClientServeurNQ",
                                 3, L"ext", 0x10u, 0x20u)));
    ASSERT_EQ(ctx.ConnexionsOuvertes().size(), 1u);
    // An open connection is listed as name, user, server and database; the password and the
    // provider do not appear.
    EXPECT_EQ(ctx.ConnexionsOuvertes()[0], L"Cnx,admin,srv:4900,compta");
    // The code set here makes the next opening fail, and slot 46 then reports that same 70500.
    ctx.SetErreurConnexion(70500);
    EXPECT_FALSE((AppelSlot<bool>(pi, 666, L"Cnx", L"admin", L"pw", L"srv", L"compta", L"", 3, L"", 0u, 0u)));
    EXPECT_EQ(AppelSlot<int>(pi, 46), 70500);
    EXPECT_FALSE((AppelSlot<bool>(pi, 666, L"", L"", L"", L"", L"", L"", 0, L"", 0u, 0u)));
}

// A connection the application describes (216): kept as a declared one,
// read back through 457; a refusal leaves its error for slot 46.
TEST_F(ContexteConnexionsTest, ConnectionDescribedBySlot216) {
    CContexteDB ctx(nullptr);
    INQContext* pi = &ctx;
    // Slot 216 takes the values of 666 in the same order, but only one option word, so nine
    // arguments instead of ten.
    EXPECT_TRUE((AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                           const wchar_t*, int, const wchar_t*, uint32_t>(pi, 216, L"App", L"u", L"p", L"srv",
                                                                          L"base", L"prov", 3, L"ext", 0x10u)));
    void* pd = AppelSlot<void*>(pi, 457, L"APP");
    ASSERT_NE(pd, nullptr);
    EXPECT_EQ(std::wstring(AppelSlot<const wchar_t*>(pd, 9)), L"srv");
    EXPECT_EQ(std::wstring(AppelSlot<const wchar_t*>(pd, 21)), L"base");
    EXPECT_EQ(AppelSlot<int>(pd, 11), 3);
    ctx.SetErreurDescription(70501);
    EXPECT_FALSE((AppelSlot<bool, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                            const wchar_t*, int, const wchar_t*, uint32_t>(pi, 216, L"App2", L"", L"", L"", L"", L"",
                                                                           0, L"", 0u)));
    EXPECT_EQ(AppelSlot<int>(pi, 46), 70501);
    // The refused description is not kept: its name stays unknown to 457.
    EXPECT_EQ(AppelSlot<void*>(pi, 457, L"App2"), nullptr);
}

TEST_F(ContexteConnexionsTest, FilePreparationOverThePattern) {
    CContexteDB ctx(nullptr);
    INQContext* pi = &ctx;
    // No file declared: the pattern has nothing to do.
    EXPECT_TRUE((AppelSlot<bool>(pi, 27, L"*", L"/tmp")));
    EXPECT_TRUE((AppelSlot<bool>(pi, 32, L"*", L"")));
    // The file is declared but not yet created, so slot 27 can still change the directory where 32
    // will make it.
    ASSERT_TRUE(ctx.bDeclareFichierDonnees(L"CLIENT", m_sChemin, TableClientDB(false)));
    const std::string sAutre = m_sDossier + "/autre";
    std::filesystem::create_directory(sAutre);
    // The path is widened byte by byte, which holds for ASCII paths only. The temporary string
    // lives until the end of the full expression, so its pointer stays valid during the call.
    EXPECT_TRUE((AppelSlot<bool>(pi, 27, L"*", std::wstring(sAutre.begin(), sAutre.end()).c_str())));
    // An empty directory is refused and the one set before stays, as the file created below in
    // "autre" shows.
    EXPECT_FALSE((AppelSlot<bool>(pi, 27, L"*", L"")));
    EXPECT_TRUE((AppelSlot<bool>(pi, 103, L"*", L"secret")));
    ASSERT_NE(ctx.psGetMotDePasse(L"CLIENT"), nullptr);
    EXPECT_EQ(*ctx.psGetMotDePasse(L"CLIENT"), L"secret");
    // An unknown name fails, whereas the pattern "*" succeeded above even with no file declared.
    EXPECT_FALSE((AppelSlot<bool>(pi, 103, L"INCONNU", L"x")));
    // Created in the new directory.
    EXPECT_TRUE((AppelSlot<bool>(pi, 32, L"*", L"secret")));
    EXPECT_TRUE(std::filesystem::exists(sAutre + "/client.fic"));

    // Starting from -1 shows that the slot really writes the 0 expected next.
    int n = -1;
    EXPECT_TRUE((AppelSlot<bool>(pi, 68, &n, 0, 0, 0)));
    EXPECT_EQ(n, 0);
    // Slot 96 gives back the value that was in force and stores the new one: setting 1020 returns
    // 0, then setting 7 returns 1020.
    EXPECT_TRUE((AppelSlot<bool>(pi, 96, &n, L"*", 1031, 1020)));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE((AppelSlot<bool>(pi, 96, &n, L"*", 1031, 7)));
    EXPECT_EQ(n, 1020);
    EXPECT_TRUE((AppelSlot<bool>(pi, 215, L"*", L"Cnx")));
    EXPECT_TRUE((AppelSlot<bool>(pi, 575, L"*", 66, 0, 0, 0)));
    // The log keeps the calls in order as the slot number, a colon and the arguments, without the
    // output pointer. The calls to 27, 32 and 103 are not in it.
    EXPECT_EQ(ctx.ParametresGroupware(),
              (std::vector<std::wstring>{L"68:0,0,0", L"96:*,1031,1020", L"96:*,1031,7", L"215:*,Cnx",
                                         L"575:*,66,0,0,0"}));
}

// A database server the stand-in serves: a connection opened on it (666)
// opens its database's folder; a file associated with the connection (215)
// lives there, its directory (27) inside the database; what would leave
// the folder is refused. Statements on an AS/400 connection are recorded
// (770), a table made twice refused; a connection opened nowhere refuses
// a statement.
TEST_F(ContexteConnexionsTest, ServedDatabaseServerAndAS400Statements) {
    const std::string sServeur = m_sDossier + "/serveur";
    CContexteDB::DeclareServeur(L"srv:4900", sServeur);
    // Withdraws the server even when a failed ASSERT leaves the test early. Otherwise later tests
    // in the process that open "srv:4900" would find it served. Being declared before the context,
    // it is destroyed after it.
    struct SRetrait {
        ~SRetrait() { CContexteDB::RetireServeur(L"srv:4900"); }
    } clRetrait;
    CContexteDB ctx(nullptr);
    INQContext* pi = &ctx;
    auto bOuvre = [&](const wchar_t* pszNom, const wchar_t* pszServeur, const wchar_t* pszBase, const wchar_t* pszProv) {
        return AppelSlot<bool>(pi, 666, pszNom, L"u", L"p", pszServeur, pszBase, pszProv, 3, L"", 0u, 0u);
    };
    // The database name would climb out of the server's folder, so the opening fails with the file
    // error. The server is declared in lower case and asked for here in upper case.
    EXPECT_FALSE(bOuvre(L"Mauvaise", L"SRV:4900", L"../hors", L"KorvanClientServeurNQ"));
    EXPECT_EQ(AppelSlot<int>(pi, 46), CContexteDB::nERREUR_FICHIER);
    ASSERT_TRUE(bOuvre(L"Cnx", L"SRV:4900", L"compta", L"KorvanClientServeurNQ"));
    // The test never makes this folder itself; the opening does.
    EXPECT_TRUE(std::filesystem::is_directory(sServeur + "/compta"));
    ASSERT_TRUE(ctx.bDeclareFichierDonnees(L"CLIENT", m_sChemin, TableClientDB(false)));
    ASSERT_TRUE((AppelSlot<bool>(pi, 215, L"CLIENT", L"cnx")));
    // From compta, "gpw/../../x" goes down one level and up two, ending in serveur/x, outside the
    // database.
    EXPECT_FALSE((AppelSlot<bool>(pi, 27, L"CLIENT", L"gpw/../../x")));
    // A backslash counts as a separator and the leading dot is dropped, giving compta/gpw.
    ASSERT_TRUE((AppelSlot<bool>(pi, 27, L"CLIENT", L".\\gpw")));
    ASSERT_TRUE((AppelSlot<bool>(pi, 32, L"CLIENT", L"")));
    EXPECT_TRUE(std::filesystem::exists(sServeur + "/compta/gpw/client.fic"));
    // Once associated with the connection, the file is no longer created at the path it was
    // declared with.
    EXPECT_FALSE(std::filesystem::exists(m_sChemin));

    // The tables made are the process's: a database of this test's own.
    const std::string sBase = m_sDossier.substr(m_sDossier.rfind('/') + 1);
    // This server was never declared, yet the opening succeeds; the database takes the last
    // component of the test folder's path as its name.
    ASSERT_TRUE(bOuvre(L"As", L"as400.ailleurs", std::wstring(sBase.begin(), sBase.end()).c_str(), L"KorvanAS400"));
    const wchar_t* pszTable = L"CREATE TABLE T_ESSAI_CNX (A INTEGER);";
    EXPECT_TRUE((AppelSlot<bool>(pi, 770, L"AS400", L"as", 4, pszTable)));
    EXPECT_TRUE((AppelSlot<bool>(pi, 770, L"AS400", L"AS", 4, L"CREATE INDEX I1 ON T_ESSAI_CNX (A);")));
    // "as", "AS" and "As" all reach the one connection, so the table made by the first statement
    // already exists here.
    EXPECT_FALSE((AppelSlot<bool>(pi, 770, L"AS400", L"As", 4, pszTable)));
    EXPECT_EQ(AppelSlot<int>(pi, 46), CContexteDB::nERREUR_REQUETE);
    // An entry holds the connection name as the caller spelled it, the number and the statement.
    // The refused second creation is recorded too.
    EXPECT_EQ(ctx.RequetesConnexion(),
              (std::vector<std::wstring>{std::wstring(L"as|4|") + pszTable, L"AS|4|CREATE INDEX I1 ON T_ESSAI_CNX (A);",
                                         std::wstring(L"As|4|") + pszTable}));
    // No connection of this name was opened, so even a plain SELECT gets the request error.
    EXPECT_FALSE((AppelSlot<bool>(pi, 770, L"R", L"Aucune", 0, L"SELECT 1")));
    EXPECT_EQ(AppelSlot<int>(pi, 46), CContexteDB::nERREUR_REQUETE);
}

}  // namespace
