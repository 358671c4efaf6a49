// Processes and threads of the system layer.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/platform/WinApi.h"
#include "base/platform/detail/LigneCommande.h"

TEST(WinApiProcess, CommandLineIsCutAsWindowsQuotesSay) {
    struct {
        const wchar_t* pszLigne;
        std::vector<std::string> aMots;
    } const aCas[] = {
        {L"prog \"two words\" a\\\"b", {"prog", "two words", "a\\\"b"}},
        {L"  a\t\tb  ", {"a", "b"}},
        {L"", {}},
        {L"\"\" x", {"x"}},                            // empty words are dropped
        {L"\"abc  \"", {"abc"}},                       // trailing spaces cut
        {L"x\"a b\"y", {"xa by"}},                     // a stretch inside a word
        {L"\"a\"\"b\"", {"a\"\"b"}},                   // first and last quotes go
        {L"\"open stretch", {"\"open stretch"}},       // unclosed: kept whole
        {L"\"a\" \"b c", {"a", "\"b c"}},
        {L"\\\"x y", {"\\\"x", "y"}},                  // escaped quote opens nothing
        {L"caf\u00e9 \U0001F600", {"caf\xc3\xa9", "\xf0\x9f\x98\x80"}},
    };
    for (const auto& c : aCas) EXPECT_EQ(kvsys::DecoupeLigneCommande(c.pszLigne), c.aMots) << c.pszLigne;
}

TEST(WinApiProcess, ProgramsAreFoundInPath) {
    EXPECT_EQ(kvsys::sChercheProgramme("./x"), "./x");
    const std::string sTrue = kvsys::sChercheProgramme("true");
    ASSERT_FALSE(sTrue.empty());
    EXPECT_EQ(access(sTrue.c_str(), X_OK), 0);
    EXPECT_EQ(kvsys::sChercheProgramme("kv-no-such-program-here"), "");
}

TEST(WinApiProcess, ExitStatusesOfTrueAndFalse) {
    struct {
        const wchar_t* pszApplication;
        const wchar_t* pszLigne;
        bool bResultat;
        int nCode;
    } const aCas[] = {
        {L"/bin/true", nullptr, true, 0},
        {L"/bin/false", nullptr, true, 1},
        {nullptr, L"true", true, 0},                       // found in PATH
        {nullptr, L"false", true, 1},
        {nullptr, L"kv-no-such-program-here", false, 255},  // could not start
        {nullptr, L"/bin/sh -c \"exit 7\"", true, 7},
    };
    for (const auto& c : aCas) {
        int nPid = 0;
        int bEnCours = -1;
        int nCode = -1;
        EXPECT_EQ(CreateProcess(c.pszApplication, c.pszLigne, &nPid, 1, &bEnCours, &nCode), c.bResultat)
            << (c.pszLigne ? c.pszLigne : c.pszApplication);
        EXPECT_GT(nPid, 0);
        EXPECT_EQ(bEnCours, 0);
        EXPECT_EQ(nCode, c.nCode);
    }
}

TEST(WinApiProcess, NonExecutableApplicationFailsWithoutForking) {
    int nPid = 12345;
    EXPECT_FALSE(CreateProcess(L"/etc/passwd", L"x", &nPid, 1, nullptr, nullptr));
    EXPECT_FALSE(CreateProcess(L"/no/such/file", nullptr, &nPid, 0, nullptr, nullptr));
    EXPECT_EQ(nPid, 12345);
}

TEST(WinApiProcess, ArgumentsReachTheProgramUnchanged) {
    char szDossier[] = "/tmp/kvprocXXXXXX";
    ASSERT_NE(mkdtemp(szDossier), nullptr);
    const std::string sScript = std::string(szDossier) + "/argv.py";
    const std::string sSortie = std::string(szDossier) + "/argv.txt";
    {
        std::ofstream f(sScript);
        f << "import sys\nopen(sys.argv[1], 'w').write('|'.join(sys.argv[2:]))\n";
    }
    // Shell characters are plain text here: nothing goes through a shell.
    const std::string sLigne = sScript + " " + sSortie + " \"two words\" a\\\"b $(id) ;x";
    const std::wstring wLigne(sLigne.begin(), sLigne.end());
    int nPid = 0, nCode = -1;
    ASSERT_TRUE(CreateProcess(L"/usr/bin/python3", wLigne.c_str(), &nPid, 0, nullptr, nullptr));
    ASSERT_GE(WaitPid(nPid, 10000, &nCode), 0);
    EXPECT_EQ(nCode, 0);
    std::ifstream f(sSortie);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str(), "two words|a\\\"b|$(id)|;x");
    unlink(sScript.c_str());
    unlink(sSortie.c_str());
    rmdir(szDossier);
}

TEST(WinApiProcess, WaitPidPollsUntilTheTimeout) {
    int nPid = 0;
    int bEnCours = 0;
    // The child outlives the one-second wait of CreateProcess.
    EXPECT_TRUE(CreateProcess(L"/bin/sleep", L"30", &nPid, 1, &bEnCours, nullptr));
    EXPECT_EQ(bEnCours, 1);
    int nStatus = -1;
    EXPECT_EQ(WaitPid(nPid, 0, &nStatus), 0);
    EXPECT_EQ(nStatus, -1);  // untouched while running
    EXPECT_TRUE(TerminateProcess(nPid, 0));
    EXPECT_FALSE(TerminateProcess(0, 0));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitPid(nPid, 5000, &nStatus), nPid);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(3));
    EXPECT_EQ(WaitPid(nPid, 0, &nStatus), -1);  // already reaped
}

namespace {
std::atomic<int> s_nAppels{0};
unsigned int nThreadEx(void* p) {
    s_nAppels += *static_cast<int*>(p);
    return 42;
}
void ThreadSimple(void* p) { static_cast<std::atomic<int>*>(p)->store(1); }
}  // namespace

TEST(WinApiProcess, ThreadsStartAndReturn) {
    int nPas = 3;
    unsigned long nId = 0;
    HANDLE h = CreateThread(nullptr, 256 * 1024, nThreadEx, &nPas, 0, &nId);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(nId, reinterpret_cast<unsigned long>(h));
    void* pRetour = nullptr;
    ASSERT_EQ(pthread_join(reinterpret_cast<pthread_t>(h), &pRetour), 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(pRetour), 42u);
    HANDLE h2 = _beginthreadex(nullptr, 0, nThreadEx, &nPas, 0, nullptr);
    ASSERT_NE(h2, nullptr);
    pthread_join(reinterpret_cast<pthread_t>(h2), nullptr);
    EXPECT_EQ(s_nAppels.load(), 6);
    // A stack below the minimum is refused.
    EXPECT_EQ(CreateThread(nullptr, 16, nThreadEx, &nPas, 0, nullptr), nullptr);

    std::atomic<int> nFait{0};
    EXPECT_NE(_beginthread(ThreadSimple, 0, &nFait), static_cast<uintptr_t>(-1));
    for (int i = 0; i < 500 && nFait.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(nFait.load(), 1);
    errno = 0;
    EXPECT_EQ(_beginthread(ThreadSimple, 16, &nFait), static_cast<uintptr_t>(-1));
    EXPECT_EQ(errno, EINVAL);

    HANDLE hMoi = reinterpret_cast<HANDLE>(pthread_self());
    EXPECT_TRUE(SetThreadPriority(hMoi, 0));
    errno = 0;
    EXPECT_FALSE(SetThreadPriority(hMoi, 50));  // the ordinary policy has only 0
    EXPECT_EQ(errno, EINVAL);
}
