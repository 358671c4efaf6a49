// A database folder whose data file was cut short (a full disk, a copy
// stopped half way): the session and the kvsql command refuse it with the
// engine's message naming the file, and end by themselves.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/db/BaseDB.h"
#include "host/kvsql/SessionSQL.h"

namespace {

namespace fs = std::filesystem;

// Builds a valid base, halves its data file, then opens it twice: inside the test process through
// the session, and in a child process through the command, whose exit status can be examined.
TEST(BaseCoupeeSQL, ACutDataFileIsRefusedBySessionAndCommandNamingIt) {
    char sz[] = "/tmp/kvsqlcXXXXXX";
    ASSERT_TRUE(::mkdtemp(sz));
    // Both messages are searched for this path as text, so symbolic links are resolved first.
    const std::string sDossier = fs::canonical(sz).string();
    {
        // The inner scope releases the writer and this handle on the base before the file is cut.
        std::string sErr;
        auto p = kvdb::CBase::Cree(sDossier, "table T\nitem ID 25\nitem Nom 2 200\nkey ID unique\n", &sErr);
        ASSERT_TRUE(p) << sErr;
        kvdb::CEcriture e(p);
        for (int i = 1; i <= 1000; ++i)
            ASSERT_TRUE(e.bAjoute(0, {kvdb::SValeur::Entier(i),
                                      kvdb::SValeur::Texte(kvdb::EGenre::Texte8, std::wstring(150, L'n'))}));
        ASSERT_TRUE(e.bValide()) << e.sErreur();
    }
    const std::string sDonnees = sDossier + "/data.mdb";
    fs::resize_file(sDonnees, fs::file_size(sDonnees) / 2);

    std::string sErr;
    EXPECT_FALSE(kvhost::CSessionSQL::Ouvre(KV_SQLMOD_PATH, sDossier, sErr));
    EXPECT_NE(sErr.find(sDonnees), std::string::npos) << sErr;

    const std::string sCommande =
        std::string(KV_KVSQL_PATH) + " " + KV_SQLMOD_PATH + " " + sDossier + " 'SELECT ID FROM T' 2>&1";
    std::string sSortie;
    FILE* pf = ::popen(sCommande.c_str(), "r");
    ASSERT_TRUE(pf);
    char szLigne[512];
    while (std::fgets(szLigne, sizeof szLigne, pf)) sSortie += szLigne;
    // pclose returns a wait status, not an exit code: WEXITSTATUS means something only once
    // WIFEXITED holds.
    const int nStatut = ::pclose(pf);
    ASSERT_TRUE(WIFEXITED(nStatut)) << "killed by signal " << WTERMSIG(nStatut) << ": " << sSortie;
    EXPECT_EQ(WEXITSTATUS(nStatut), 2) << sSortie;
    // rfind from position 0 is a prefix test; with stderr merged in, nothing may be printed before
    // the message.
    EXPECT_EQ(sSortie.rfind("kvsql: damaged database in ", 0), 0u) << sSortie;
    EXPECT_NE(sSortie.find(sDonnees + ": the file is cut short"), std::string::npos) << sSortie;
    fs::remove_all(sDossier);
}

}  // namespace
