// Directory searches (wildcards against python3's fnmatch.fnmatchcase,
// filters, hidden names, the search's end), walks over a tree, and the
// deletion of trees holding links that point out of them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/files/FindFile.h"
#include "base/testing/PeerTool.h"
#include "base/files/tests/DossierTemp.h"

namespace {

// Search tests that only need the set of names go through Trouves; those that check a record, an
// open search or a transfer drive a CFindFile themselves.
class FindFileTest : public CDossierTempTest {
protected:
    // Names a search returns, in a set (the system's order is not fixed).
    std::set<std::string> Trouves(const std::string& sPattern, uint32_t nRequis = 0, uint32_t nExclus = 0) {
        std::set<std::string> noms;
        CFindFile f;
        const std::wstring w = WChemin(sPattern);
        // A successful call leaves the entry in m_stData, and the next call writes over it, so the
        // name has to be copied inside the loop. When bFindFirst finds nothing the loop body never
        // runs and the empty set is returned.
        for (bool b = f.bFindFirst(w.c_str(), nRequis, nExclus, nullptr); b; b = f.bFindNext(nullptr)) {
            const std::wstring n = f.m_stData.szNom;
            // Narrows one wchar_t to one char, which keeps the name intact only while the test
            // names are ASCII.
            noms.insert(std::string(n.begin(), n.end()));
        }
        // No bFindClose is called here: the failing bFindFirst or bFindNext must itself have
        // released the directory, also when nothing matched.
        EXPECT_EQ(f.m_stData.pDir, nullptr) << "a search that reached its end is closed";
        return noms;
    }
};

// The table carries no expected answers: python3 gives them for the same pairs. The hard ones
// force a star to be tried again. In "feee" against "f*ee" the star first takes nothing, "ee"
// matches too early and an "e" is left over; the star must then take one "e" for the pattern to
// end with the name.
TEST(FiltreFileName, AgreesWithPythonFnmatchcase) {
    // name, pattern: the cases of the contract and the tricky backtracking ones.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"a.txt", "*.txt"},   {"a.txt.bak", "*.txt"}, {"noext", "*.*"},     {"a.b", "*.*"},
        {"a.c", "a?c"},       {"ab", "a?c"},          {"feee", "f*ee"},     {"aaa", "*aa"},
        {"ABC", "abc"},       {"abc", "abc"},         {".hidden", "*"},     {"", "*"},
        {"", ""},             {"x", ""},              {"", "?"},            {"abc", "a**c"},
        {"abc", "***"},       {"mississippi", "*ss*ss*"}, {"mississippi", "m*iss?pp*"},
        {"abcabd", "*ab?"},   {"aXbXc", "a*b*c*"},    {"ab", "a*b*c"},      {"x.tar.gz", "*.gz"},
        {"x.tar.gz", "*.tar"}, {"??", "??"},          {"a", "??"},          {"aaab", "a*a*b"},
    };
    std::string sEntree;
    // One pair a line, name and pattern parted by a tab, so no case may hold a tab or a line feed.
    // The pair of two empty strings still sends a line, made of the tab alone.
    for (const auto& [n, p] : cas) sEntree += n + "\t" + p + "\n";
    std::string out;
    // The input ends with a line feed, so split leaves an empty last element, which the [:-1]
    // drops; unpacking it into n and p would raise.
    ASSERT_TRUE(bPeerPythonEntree("import sys, fnmatch\n"
                                  "for l in sys.stdin.read().split('\\n')[:-1]:\n"
                                  "    n, p = l.split('\\t')\n"
                                  "    print(int(fnmatch.fnmatchcase(n, p)))\n",
                                  sEntree, out));
    const std::vector<std::string> attendus = Mots(out);
    // Answers are matched to cases by index alone, so a missing or extra line must stop the test
    // here.
    ASSERT_EQ(attendus.size(), cas.size());
    for (size_t i = 0; i < cas.size(); ++i) {
        const std::wstring n(cas[i].first.begin(), cas[i].first.end());
        const std::wstring p(cas[i].second.begin(), cas[i].second.end());
        EXPECT_EQ(CDiskFile::_bFiltreFileName(n.c_str(), p.c_str()), attendus[i] == "1")
            << "'" << cas[i].first << "' against '" << cas[i].second << "'";
    }
}

TEST_F(FindFileTest, PatternsAndAttributeFilters) {
    // Each name separates two rules: "a.txt.bak" shows that the whole name must match, "B.TXT"
    // that case counts, "noext" that "*.*" wants a real dot, ".hidden" that a leading dot needs no
    // special pattern.
    for (const char* n : {"a.txt", "a.txt.bak", "noext", ".hidden", "B.TXT"}) Ecrit(n, "x");
    ASSERT_TRUE(std::filesystem::create_directory(Chemin("sub.d")));

    EXPECT_EQ(Trouves("*.txt"), (std::set<std::string>{"a.txt"}));
    EXPECT_EQ(Trouves("*.*"), (std::set<std::string>{"a.txt", "a.txt.bak", ".hidden", "B.TXT", "sub.d"}));
    // The directory's own "." and ".." would match "*" as well; the exact set shows that they are
    // not returned.
    EXPECT_EQ(Trouves("*"), (std::set<std::string>{"a.txt", "a.txt.bak", "noext", ".hidden", "B.TXT", "sub.d"}));
    // 0x4000 is the directory bit of st_mode. As a required bit it keeps "sub.d" alone; as an
    // excluded bit, just below, it leaves the files.
    EXPECT_EQ(Trouves("*", 0x4000), (std::set<std::string>{"sub.d"}));
    EXPECT_EQ(Trouves("*", 0, 0x4000), (std::set<std::string>{"a.txt", "a.txt.bak", "noext", ".hidden", "B.TXT"}));
    // The top bit is not part of st_mode: the search sets it for a name that begins with a dot.
    EXPECT_EQ(Trouves("*", 0x80000000u), (std::set<std::string>{".hidden"}));
    EXPECT_TRUE(Trouves("nothing*").empty());
}

TEST_F(FindFileTest, RecordOfAnEntry) {
    // The parent directory is hidden and the file is not, so the two can be told apart in the
    // attributes.
    Ecrit("d/.cache/plain", "12345");
    Ecrit("d/.cache/.dot", "");
    struct stat st;
    // The permissions depend on the process's umask, so the expected mode is read from the file
    // instead of being written down.
    ASSERT_EQ(stat(Chemin("d/.cache/plain").c_str(), &st), 0);

    // A backslash in the searched path is read as a slash.
    std::wstring w = WChemin("d/.cache/p*");
    // Turns every separator of the path, those of the temporary directory included. The record
    // must still give the directory with slashes.
    std::replace(w.begin(), w.end(), L'/', L'\\');
    CFindFile f;
    ASSERT_TRUE(f.bFindFirst(w.c_str(), 0, 0, nullptr));
    EXPECT_STREQ(f.m_stData.szNom, L"plain");
    // The path is cut after its last separator: the directory keeps that separator and the filter
    // is what follows it.
    EXPECT_STREQ(f.m_stData.szFiltre, L"p*");
    EXPECT_EQ(std::wstring(f.m_stData.szRepertoire), WChemin("d/.cache/"));
    // Not hidden: only the entry's own name counts, not its directory's.
    EXPECT_EQ(f.m_stData.nAttributs, uint32_t(st.st_mode) & 0xE1FF);
    EXPECT_EQ(f.m_stData.oTaille, 5);
    EXPECT_GE(f.m_stData.stModification.wYear, 2020);
    EXPECT_EQ(f.m_stData.stSecondeDate.wYear, 0);
    // There is one match, so this call reaches the end and closes the search; the bFindClose that
    // follows meets a closed one.
    EXPECT_FALSE(f.bFindNext(nullptr));
    EXPECT_TRUE(f.bFindClose(nullptr)) << "closing a closed search";

    ASSERT_TRUE(f.bFindFirst(WChemin("d/.cache/.d*").c_str(), 0, 0, nullptr));
    EXPECT_EQ(f.m_stData.nAttributs & 0x80000000u, 0x80000000u);
    // The low sixteen bits set the hidden bit aside. The permissions are those of "plain", since
    // the same helper created both files under the same umask; 0x8000 marks a regular file.
    EXPECT_EQ(f.m_stData.nAttributs & 0xFFFF, 0x8000u | (uint32_t(st.st_mode) & 0777));
    EXPECT_TRUE(f.bFindClose(nullptr));
    EXPECT_EQ(f.m_stData.pDir, nullptr);
}

TEST_F(FindFileTest, MissingDirectoryAndWorkingDirectory) {
    CXError e(nullptr);
    e.SetErrorLevel(ERRORLEVEL_FATALE);  // left over from before: must be cleared
    CFindFile f;
    // A directory that does not exist gives the same answer as one without a match: false and no
    // error. The caller cannot tell them apart from e, which comes back cleared of the level set
    // above.
    EXPECT_FALSE(f.bFindFirst(WChemin("missing/*").c_str(), 0, 0, &e));
    EXPECT_FALSE(e.bEstErreur());

    // Without a slash, the working directory is searched.
    Ecrit("here.kvw", "");
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the results are checked. A failed check then cannot leave later tests in the temporary
    // directory.
    char szAvant[4096];
    ASSERT_NE(getcwd(szAvant, sizeof(szAvant)), nullptr);
    ASSERT_EQ(chdir(m_sDir.c_str()), 0);
    const bool b = f.bFindFirst(L"*.kvw", 0, 0, nullptr);
    // Copied before bFindClose, so that the check does not depend on what closing does to the
    // record.
    const std::wstring sRep = f.m_stData.szRepertoire;
    f.bFindClose(nullptr);
    ASSERT_EQ(chdir(szAvant), 0);
    EXPECT_TRUE(b);
    EXPECT_EQ(sRep, Large(m_sDir));
}

TEST_F(FindFileTest, TransfertToHandsTheOpenSearchOver) {
    for (const char* n : {"1", "2", "3"}) Ecrit(n, "");
    CFindFile a, b;
    ASSERT_TRUE(b.bFindFirst(WChemin("*").c_str(), 0, 0, nullptr));  // replaced by a's search
    ASSERT_TRUE(a.bFindFirst(WChemin("*").c_str(), 0, 0, nullptr));
    // The first name has to be taken before the transfer: b goes on from the entry after it and
    // does not return it again.
    std::set<std::wstring> noms = {a.m_stData.szNom};
    // Afterwards a is as good as never opened: no directory, an empty name, and a bFindNext that
    // fails instead of advancing the search b now holds.
    a.TransfertTo(b);
    EXPECT_EQ(a.m_stData.pDir, nullptr);
    EXPECT_EQ(a.m_stData.szNom[0], 0);
    EXPECT_FALSE(a.bFindNext(nullptr));
    while (b.bFindNext(nullptr)) noms.insert(b.m_stData.szNom);
    EXPECT_EQ(noms, (std::set<std::wstring>{L"1", L"2", L"3"}));
}

// ---- Walks ----

struct SJournal {
    // In the order of the calls, which lets a test check the order of the walk as well as its
    // content.
    std::vector<std::string> chemins;
    // Counted from 1; the default is a count no walk reaches, so it never stops.
    size_t nArret = SIZE_MAX;  // stop at this call
};
// Callback handed to the walks; p is the SJournal given along with it. A nonzero result continues,
// 0 stops. The path is recorded before the count is compared, so the path that causes the stop is
// in the journal too.
int Note(const wchar_t* psz, void* p) {
    auto* j = static_cast<SJournal*>(p);
    const std::wstring w = psz;
    j->chemins.emplace_back(w.begin(), w.end());
    return j->chemins.size() == j->nArret ? 0 : 1;
}

TEST_F(FindFileTest, WalksHandEachDirectoryOverBeforeItsSubdirectories) {
    Ecrit("t/a.txt", "");
    Ecrit("t/b.bin", "");
    Ecrit("t/s/c.txt", "");
    Ecrit("t/s/u/d.txt", "");
    Ecrit("outside/e.txt", "");
    // If the walk followed this link, "outside/e.txt" would match "*.txt" and add a fourth path to
    // the first journal.
    ASSERT_EQ(symlink(Chemin("outside").c_str(), Chemin("t/s/link").c_str()), 0);
    const std::string t = Chemin("t");

    SJournal j;
    EXPECT_TRUE(CDiskFile::bDoOnFileTree(Large(t).c_str(), L"*.txt", Note, &j, 0, 1));
    ASSERT_EQ(j.chemins.size(), 3u) << "the link to a directory is not entered";
    // The order can be checked path by path because each directory holds a single ".txt" file: the
    // levels fix it, not the system's listing.
    EXPECT_EQ(j.chemins[0], t + "/a.txt");
    EXPECT_EQ(j.chemins[1], t + "/s/c.txt");
    EXPECT_EQ(j.chemins[2], t + "/s/u/d.txt");

    SJournal nr;
    // With the last argument 0 the walk stays in the top directory. The two files there may come
    // in either order, hence the comparison of sets.
    EXPECT_TRUE(CDiskFile::bDoOnFileTree(Large(t).c_str(), L"*", Note, &nr, 0, 0));
    EXPECT_EQ(std::set<std::string>(nr.chemins.begin(), nr.chemins.end()),
              (std::set<std::string>{t + "/a.txt", t + "/b.bin"}));

    SJournal dirs;
    // The link to a directory is handed over as a directory, though the walk does not go into it.
    EXPECT_TRUE(CDiskFile::bDoOnDirectoryTree(Large(t).c_str(), L"*", Note, &dirs, 1, 1));
    EXPECT_EQ(std::set<std::string>(dirs.chemins.begin(), dirs.chemins.end()),
              (std::set<std::string>{t + "/s", t + "/s/u", t + "/s/link"}));
    SJournal aucun;
    EXPECT_TRUE(CDiskFile::bDoOnDirectoryTree(Large(t).c_str(), L"*", Note, &aucun, 0, 1));
    EXPECT_TRUE(aucun.chemins.empty());

    SJournal stop;
    stop.nArret = 1;
    // A stop asked for by the callback makes the walk return false; which of the two files came
    // first is left open, so the count alone is checked.
    EXPECT_FALSE(CDiskFile::bDoOnFileTree(Large(t).c_str(), L"*", Note, &stop, 1, 1));
    EXPECT_EQ(stop.chemins.size(), 1u);
    SJournal stopBas;  // stopping deep down stops the whole walk
    stopBas.nArret = 2;
    // The second match is "t/s/c.txt", one level down. The stop must pass up through the calling
    // level, and "t/s/u/d.txt" must not be reached.
    EXPECT_FALSE(CDiskFile::bDoOnFileTree(Large(t).c_str(), L"*.txt", Note, &stopBas, 0, 1));
    EXPECT_EQ(stopBas.chemins.size(), 2u);

    SJournal manque;
    // A missing root is an empty tree: success, without one call.
    EXPECT_TRUE(CDiskFile::bDoOnFileTree(WChemin("none").c_str(), L"*", Note, &manque, 1, 1));
    EXPECT_TRUE(manque.chemins.empty());
}

// ---- Trees ----

TEST_F(FindFileTest, TreeDeletionNeverLeavesTheTree) {
    // The same tree is built anew for each of the four deletions, since each of them destroys it.
    for (int nCas = 0; nCas < 4; ++nCas) {
        SCOPED_TRACE(nCas);
        Ecrit("outside/keep.txt", "precious");
        Ecrit("outside/deep/keep2.txt", "precious");
        Ecrit("t/f.txt", "1");
        Ecrit("t/.h", "1");
        Ecrit("t/s/u/g.txt", "1");
        // On POSIX systems removing a file needs write permission on its directory, not on the
        // file, so the plain deletions get through this one as well.
        ASSERT_EQ(chmod(Chemin("t/s/u/g.txt").c_str(), 0444), 0);
        // Three links, each with its own trap: following the first would empty "outside",
        // following the second would hit "keep.txt", and the third has no target, so it can only
        // be handled as a link.
        ASSERT_EQ(symlink(Chemin("outside").c_str(), Chemin("t/s/linkdir").c_str()), 0);
        ASSERT_EQ(symlink(Chemin("outside/keep.txt").c_str(), Chemin("t/linkfile").c_str()), 0);
        ASSERT_EQ(symlink(Chemin("nowhere").c_str(), Chemin("t/dangling").c_str()), 0);
        const std::wstring t = WChemin("t");
        CXError e(nullptr);
        bool b = false;
        switch (nCas) {
            case 0: b = CDiskFile::bDeleteTree(t.c_str(), &e); break;
            case 1: b = CDiskFile::bForceDeleteTree(t.c_str(), &e); break;
            case 2: b = CDiskFile::bDeleteTreeEvenReadOnly(t.c_str(), &e); break;
            case 3: b = CDiskFile::bPurgeTree(t.c_str(), &e); break;
        }
        EXPECT_TRUE(b);
        EXPECT_FALSE(e.bEstErreur());
        // The purge empties the tree but keeps its root; the other three remove the root too.
        EXPECT_EQ(Existe("t"), nCas == 3);
        if (nCas == 3) EXPECT_TRUE(std::filesystem::is_empty(Chemin("t")));
        EXPECT_EQ(Lit("outside/keep.txt"), "precious");
        EXPECT_EQ(Lit("outside/deep/keep2.txt"), "precious");
        // Removes what a failed pass may have left. Remaining links would make the next symlink
        // calls fail with EEXIST. A path already gone is no error for remove_all.
        std::filesystem::remove_all(Chemin("t"));
    }
}

TEST_F(FindFileTest, TreeDeletionFailureIsReported) {
    // A regular file cannot be searched (it counts as an empty tree) and
    // its removal as a directory fails.
    Ecrit("plain", "keep");
    CXError e(nullptr);
    EXPECT_FALSE(CDiskFile::bDeleteTree(WChemin("plain").c_str(), &e));
    EXPECT_EQ(e.nGetErrorId(0), 28127u);
    // The system's own code is kept beside the error identifier, so the caller can tell why the
    // removal failed.
    EXPECT_EQ(e.dwGetSystemErrorCode(), ENOTDIR);
    EXPECT_EQ(Lit("plain"), "keep");
    // A missing directory: nothing to empty, nothing to remove.
    EXPECT_TRUE(CDiskFile::bPurgeTree(WChemin("none").c_str(), &e));
    EXPECT_FALSE(e.bEstErreur());
    // Unlike the purge, this deletion also removes the root, and that step fails on a directory
    // that is not there.
    EXPECT_FALSE(CDiskFile::bDeleteTree(WChemin("none").c_str(), &e));
    EXPECT_EQ(e.dwGetSystemErrorCode(), ENOENT);
}

TEST_F(FindFileTest, ForceDeleteOnFileTreeDeletesMatchingFilesOnly) {
    Ecrit("t/a.tmp", "");
    Ecrit("t/a.txt", "");
    Ecrit("t/s/b.tmp", "");
    // With 0 the files directly in "t" are deleted and the subdirectory is left alone; with 1,
    // further down, the same call reaches "t/s".
    EXPECT_TRUE(CDiskFile::bForceDeleteOnFileTree(WChemin("t").c_str(), L"*.tmp", 0, nullptr));
    EXPECT_FALSE(Existe("t/a.tmp"));
    EXPECT_TRUE(Existe("t/s/b.tmp"));
    EXPECT_TRUE(CDiskFile::bForceDeleteOnFileTree(WChemin("t").c_str(), L"*.tmp", 1, nullptr));
    EXPECT_FALSE(Existe("t/s/b.tmp"));
    EXPECT_TRUE(Existe("t/a.txt"));
    // "t/s" is empty by now and must stay: directories are not removed along with their files.
    EXPECT_TRUE(Existe("t/s"));
}

}  // namespace
