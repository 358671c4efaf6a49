// The connection's modes over a recording engine context: which files of a
// directory are declared (data files only, under their base names; a file
// that needs a password skipped with its diagnostic), the server's version
// and its two listings, the logical names of a server's files, and the
// transactions autocommit, commit and rollback drive.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/abi/tests/ContexteNeutre.h"
#include "odbc/connexion/ODBCDatabaseConnection.h"

namespace {

// Records the engine calls the connection makes as lines of text, so that a test can compare their
// order and arguments in one go. Its answers are fixed, apart from sVersion, which tests set, and
// nErreur, which each local file declaration overwrites.
class CContexteEssai final : public kvabitest::CContexteNeutre {
public:
    std::vector<std::wstring> journal;
    std::wstring sVersion = L"17.0";
    int nErreur = 0;
    static wchar_t* pszCopie(const std::wstring& s) {
        // Allocated with new[] because the receiver gives the text back through vLibereTexte,
        // which uses delete[].
        auto* p = new wchar_t[s.size() + 1];
        std::wmemcpy(p, s.c_str(), s.size() + 1);
        return p;
    }
    void vLibereTexte(wchar_t* p) override { delete[] p; }
    int vnGetLastErrorCode() override { return nErreur; }
    bool vbHSetRepertoire(const wchar_t* f, const wchar_t* r) override {
        journal.push_back(std::wstring(L"rep ") + f + L" " + r);
        return true;
    }
    // The error code stays until the next local declaration; vnGetLastErrorCode and
    // vbHErreurMotDePasse read it from there.
    bool vbHDeclareFichier(const wchar_t* a, const wchar_t* c, const wchar_t*) override {
        journal.push_back(std::wstring(L"declare ") + a + L" " + c);
        // The file "Secret" needs a password.
        nErreur = std::wstring(a) == L"Secret" ? 70021 : 0;
        return nErreur == 0;
    }
    // The comma operator: *pb receives the comparison, then the function returns true, meaning
    // that the question was answered, not that a password is missing.
    bool vbHErreurMotDePasse(int* pb) override { return *pb = nErreur == 70021, true; }
    // Unnamed arguments stay out of the journal, so the user and password the tests give are not
    // compared.
    bool vbOuvreConnexion(const wchar_t* n, const wchar_t*, const wchar_t*, const wchar_t* s, const wchar_t*,
                          const wchar_t* p, int a, const wchar_t* x, uint32_t, uint32_t) override {
        journal.push_back(std::wstring(L"connexion ") + n + L" " + s + L" " + p + L" " + std::to_wstring(a) + L" " + x);
        return true;
    }
    bool vbHInfoServeur(wchar_t** pp, const wchar_t*, int n) override {
        *pp = pszCopie(n == 2 ? sVersion : L"compta\tachats");
        return true;
    }
    // Two selectors give two separate lists, the first with two names separated by CR LF; another
    // selector gives an empty text, not a failure.
    bool vbHListeFichierConnexion(wchar_t** pp, const wchar_t*, int n) override {
        *pp = pszCopie(n == 256 ? L"clients\r\nsous/factures" : n == 2097152 ? L"archives" : L"");
        return true;
    }
    bool vbHDeclareFichierConnexion(const wchar_t* c, const wchar_t* f, const wchar_t* x) override {
        journal.push_back(std::wstring(L"declare ") + f + L" " + c + L" " + x);
        return true;
    }
    bool vbHTransactionDebut(const wchar_t* j, const wchar_t*, unsigned) override {
        journal.push_back(std::wstring(L"debut ") + (j ? j : L"(serveur)"));
        return true;
    }
    bool vbHTransactionFin(unsigned) override { return journal.push_back(L"fin"), true; }
    bool vbHTransactionAnnule(unsigned) override { return journal.push_back(L"annule"), true; }
};

std::wstring sLarge(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// A data file's header as the engine stand-in writes it.
std::string sEntete(const std::string& sTable) {
    // The three words fill the first 12 bytes, the next 8 stay zero, and the table name starts at
    // offset 20.
    std::string s(20, '\0');
    const uint32_t a[3] = {0x0041545Au, 20u, 0x70001u};
    std::memcpy(s.data(), a, sizeof a);
    return s + sTable + "\n";
}

class ODBCDatabaseConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* psz = std::getenv("TEST_TMPDIR");
        m_sDossier = std::string(psz ? psz : "/tmp") + "/ODBCDatabaseConnection";
        // An interrupted run may have left files, which would add tables to the lists compared
        // here.
        std::filesystem::remove_all(m_sDossier);
        std::filesystem::create_directories(m_sDossier);
        // Hands over the recording context directly: the tests call the __bConnect functions
        // without going through the loader.
        m_cl.Contexte().Init(&m_ctx);
    }
    void TearDown() override { std::filesystem::remove_all(m_sDossier); }
    void Ecrit(const std::string& sNom, const std::string& s) {
        std::ofstream(m_sDossier + "/" + sNom, std::ios::binary) << s;
    }
    std::string m_sDossier;
    // Declared before m_cl, hence destroyed after it: the context outlives the connection that was
    // given it.
    CContexteEssai m_ctx;
    CODBCDatabaseConnection m_cl;
};

TEST_F(ODBCDatabaseConnectionTest, DirectoryModeDeclaresOnlyDataFiles) {
    Ecrit("Ville.fic", sEntete("Ville"));
    // Written second and with an uppercase extension, yet expected first: tables follow the order
    // of their names, and the extension's case does not matter.
    Ecrit("Pays.FIC", sEntete("Pays"));
    Ecrit("notes.txt", "pas un fichier de données");
    // Right extension, but 3 bytes against the 20-byte header that sEntete writes: not declared.
    Ecrit("abime.fic", "ZTA");
    const std::wstring w = sLarge(m_sDossier);
    ASSERT_TRUE(m_cl.__bConnectNQClassicSansKVD(w.c_str()));
    ASSERT_EQ(m_cl.Tables().size(), 2u);
    EXPECT_EQ(m_cl.Tables()[0].sNom, L"Pays");
    EXPECT_EQ(m_cl.Tables()[1].sNom, L"Ville");
    EXPECT_EQ(m_cl.Tables()[0].eType, STDescriptionTable::TABLE_FICHIER);
    EXPECT_EQ(m_ctx.journal, (std::vector<std::wstring>{L"rep * " + w, L"declare Pays " + w + L"/Pays.FIC",
                                                         L"declare Ville " + w + L"/Ville.fic"}));
    EXPECT_EQ(m_cl.BasesDonnees(), std::vector<std::wstring>{w});
    EXPECT_EQ(m_cl.sGetRepertoireDonnees(), w);
    EXPECT_FALSE(m_cl.bFichierIgnore());
    EXPECT_EQ(m_cl.eGetTypeForTable(L"VILLE"), STDescriptionTable::TABLE_FICHIER);
}

TEST_F(ODBCDatabaseConnectionTest, FileNeedingAPasswordIsSkippedWithItsDiagnostic) {
    Ecrit("Secret.fic", sEntete("Secret"));
    Ecrit("Ville.fic", sEntete("Ville"));
    // One refused file does not fail the connection. Secret comes before Ville, so the later
    // successful declaration, which resets the error code, must not wipe the flag or the
    // diagnostic.
    ASSERT_TRUE(m_cl.__bConnectNQClassicSansKVD(sLarge(m_sDossier).c_str()));
    ASSERT_EQ(m_cl.Tables().size(), 1u);
    EXPECT_EQ(m_cl.Tables()[0].sNom, L"Ville");
    EXPECT_TRUE(m_cl.bFichierIgnore());
    EXPECT_EQ(m_cl.m_clErreur.sGetEtat(), L"08001");
}

TEST_F(ODBCDatabaseConnectionTest, MissingOrEmptyDirectoryIsNamed) {
    for (const std::string& s : {m_sDossier + "/absent", m_sDossier}) {
        EXPECT_FALSE(m_cl.__bConnectNQClassicSansKVD(sLarge(s).c_str()));
        EXPECT_EQ(m_cl.m_clErreur.sGetEtat(), L"08001");
        EXPECT_NE(m_cl.m_clErreur.sGetMessage().find(sLarge(s)), std::wstring::npos);
    }
}

TEST_F(ODBCDatabaseConnectionTest, ServerVersionListingsAndLogicalNames) {
    m_ctx.sVersion = L"16.0.1";
    // Version 16 is refused with a message that names 17, but the version read is kept.
    EXPECT_FALSE(m_cl.__bConnectNQCS(L"srv", L"4900", L"compta", L"u", L"p"));
    EXPECT_EQ(m_cl.m_clErreur.sGetEtat(), L"08001");
    EXPECT_NE(m_cl.m_clErreur.sGetMessage().find(L"17"), std::wstring::npos);
    EXPECT_EQ(m_cl.nGetVersionServeur(), 16);
    // Texts without a plain major number are refused too; "17x.0" shows that leading digits are
    // not enough.
    for (const wchar_t* psz : {L"", L"abc", L"17x.0"}) {
        m_ctx.sVersion = psz;
        EXPECT_FALSE(m_cl.__bConnectNQCS(L"srv", L"", L"compta", L"u", L"p")) << psz;
    }
    m_ctx.sVersion = L"17.0";
    m_ctx.journal.clear();
    ASSERT_TRUE(m_cl.__bConnectNQCS(L"srv", L"4900", L"compta", L"u", L"p"));
    // Host and port are joined with a colon. Names of the first list are declared as they come;
    // the one from the second list also appears with ".fic" added.
    EXPECT_EQ(m_ctx.journal, (std::vector<std::wstring>{
                                 L"connexion compta srv:4900 KorvanClientServeurNQ 3 DB_EXIST",
                                 L"declare clients clients compta", L"declare sous/factures sous/factures compta",
                                 L"declare archives archives.fic compta"}));
    ASSERT_EQ(m_cl.Tables().size(), 3u);
    EXPECT_EQ(m_cl.Tables()[2].eType, STDescriptionTable::TABLE_SERVEUR);
    EXPECT_EQ(m_cl.BasesDonnees(), (std::vector<std::wstring>{L"compta", L"achats"}));
    EXPECT_EQ(m_cl.sGetRepertoireDonnees(), L"compta");
    // Folders are kept, backslashes become slashes and only the final ".fic" goes: "a\b.c.fic"
    // gives "a/b.c".
    struct {
        const wchar_t* pszFichier;
        const wchar_t* pszLogique;
    } noms[] = {{L"dir/sub/file.fic", L"dir/sub/file"}, {L"file.fic", L"file"}, {L"file", L"file"},
                {L"a\\b.c.fic", L"a/b.c"}, {L"", L""}};
    for (const auto& n : noms) {
        std::wstring s;
        CODBCDatabaseConnection::s_ConstruitNomLogiqueCS(n.pszFichier, &s);
        EXPECT_EQ(s, n.pszLogique) << n.pszFichier;
    }
}

TEST_F(ODBCDatabaseConnectionTest, AutocommitCommitAndRollback) {
    Ecrit("Ville.fic", sEntete("Ville"));
    const std::wstring w = sLarge(m_sDossier);
    ASSERT_TRUE(m_cl.__bConnectNQClassicSansKVD(w.c_str()));
    m_ctx.journal.clear();
    // Autocommit on: nothing reaches the engine.
    EXPECT_TRUE(m_cl.bCommitTransaction());
    EXPECT_TRUE(m_cl.bRollbackTransaction());
    EXPECT_TRUE(m_ctx.journal.empty());
    // Turning autocommit off opens a transaction at once. While it stays off, a commit or a
    // rollback ends the current one and opens the next, so the two calls below record fin, debut,
    // annule, debut.
    m_cl.SetAutoCommit(0);
    EXPECT_TRUE(m_cl.bCommitTransaction());
    EXPECT_TRUE(m_cl.bRollbackTransaction());
    m_cl.SetAutoCommit(0);  // already off: no new transaction
    m_cl.SetAutoCommit(1);  // on: the open transaction is committed
    m_cl.SetAutoCommit(1);  // already on: nothing
    const std::wstring sJournal = L"debut " + w + L"/transaction.trs";
    // Three transactions, ended by the commit, by the rollback and by the return to autocommit,
    // which opens no other.
    EXPECT_EQ(m_ctx.journal, (std::vector<std::wstring>{sJournal, L"fin", sJournal, L"annule", sJournal, L"fin"}));
}

}  // namespace
