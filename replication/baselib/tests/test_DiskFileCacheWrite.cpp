// The write cache: what stays in memory, what reaches the disk and when,
// and what a failed flush keeps. A flush failure is produced for real with
// the process's file-size limit (RLIMIT_FSIZE, SIGXFSZ ignored): writes
// past it stop short with EFBIG, and raising the limit again lets a later
// flush finish the job.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "base/errors/XError.h"
#include "replication/baselib/DiskFileCacheWrite.h"
#include "replication/baselib/tests/DossierRPL.h"

namespace {

class CacheEcritureTest : public CDossierRPLTest {
protected:
    bool Cree(CDiskFileCacheWrite& f, const std::string& sNom) {
        return f.bOpen(WChemin(sNom).c_str(), IXStream::eACCESS_READWRITE, IXStream::eSHARE_READLOCK,
                       IXStream::eCREATE_CREATE, IXStream::eFLAG_NONE, nullptr);
    }
    static std::string Motif(size_t n, unsigned nGraine) {
        std::string s(n, '\0');
        for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + nGraine * 7 + (i >> 8)) & 0xFF);
        return s;
    }
};

// The file-size limit of the process for one scope; SIGXFSZ ignored so that
// a write past it fails with EFBIG instead of ending the process.
class CLimiteTaille {
public:
    explicit CLimiteTaille(rlim_t n) {
        getrlimit(RLIMIT_FSIZE, &m_stAvant);
        m_pfnAvant = signal(SIGXFSZ, SIG_IGN);
        Fixe(n);
    }
    void Fixe(rlim_t n) {
        rlimit st = m_stAvant;
        st.rlim_cur = n;
        setrlimit(RLIMIT_FSIZE, &st);
    }
    void Leve() { setrlimit(RLIMIT_FSIZE, &m_stAvant); }
    ~CLimiteTaille() {
        Leve();
        signal(SIGXFSZ, m_pfnAvant);
    }

private:
    rlimit m_stAvant{};
    sighandler_t m_pfnAvant;
};

TEST_F(CacheEcritureTest, CapacityIsRaisedToTheSmallestCache) {
    struct {
        uint32_t nDemande, nObtenu;
    } const cas[] = {{0, 0}, {1, 16384}, {100, 16384}, {16383, 16384}, {16384, 16384}, {16385, 16385},
                     {1048576, 1048576}};
    for (const auto& c : cas) {
        CDiskFileCacheWrite f(c.nDemande);
        EXPECT_EQ(f.nGetCapaciteCache(), c.nObtenu) << c.nDemande;
    }
}

TEST_F(CacheEcritureTest, WritesStayInMemoryUntilTheCacheOverflows) {
    const std::string s = Motif(16385, 1);
    CDiskFileCacheWrite f(100);
    ASSERT_TRUE(Cree(f, "a"));
    uint32_t nEcrit = 0;
    ASSERT_TRUE(f.bWrite(s.data(), 10000, &nEcrit));
    EXPECT_EQ(nEcrit, 10000u);
    // Exactly filling the cache keeps it all in memory.
    ASSERT_TRUE(f.bWrite(s.data() + 10000, 6384, nullptr));
    EXPECT_EQ(Taille("a"), 0);
    EXPECT_EQ(f.nGetTailleEnAttente(), 16384u);
    // One more byte: the 16,384 held bytes go first, the new one is held.
    ASSERT_TRUE(f.bWrite(s.data() + 16384, 1, nullptr));
    EXPECT_EQ(Taille("a"), 16384);
    EXPECT_EQ(f.nGetTailleEnAttente(), 1u);
    f.Close();
    EXPECT_EQ(Lit("a"), s);
}

TEST_F(CacheEcritureTest, LargeWriteBypassesTheCacheAfterTheHeldBytes) {
    const std::string s = Motif(20010, 2);
    CDiskFileCacheWrite f(16384);
    ASSERT_TRUE(Cree(f, "a"));
    ASSERT_TRUE(f.bWrite(s.data(), 10, nullptr));
    uint32_t nEcrit = 0;
    ASSERT_TRUE(f.bWrite(s.data() + 10, 20000, &nEcrit));
    EXPECT_EQ(nEcrit, 20000u);
    EXPECT_EQ(f.nGetTailleEnAttente(), 0u);
    EXPECT_EQ(Taille("a"), 20010);
    EXPECT_EQ(Lit("a"), s);
}

TEST_F(CacheEcritureTest, WithoutCacheEveryWriteReachesTheFile) {
    CDiskFileCacheWrite f(0);
    ASSERT_TRUE(Cree(f, "a"));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(f.bWrite("xy", 2, nullptr));
        EXPECT_EQ(Taille("a"), 2 * i);
        EXPECT_EQ(f.nGetTailleEnAttente(), 0u);
    }
}

TEST_F(CacheEcritureTest, PositionAndSizeCountTheHeldBytes) {
    const std::string s = Motif(100, 3);
    CDiskFileCacheWrite f(16384);
    ASSERT_TRUE(Cree(f, "a"));
    ASSERT_TRUE(f.bWrite(s.data(), 100, nullptr));
    EXPECT_EQ(f.oGetOffset(), 100);
    EXPECT_EQ(Taille("a"), 100);
    ASSERT_TRUE(f.bWrite(s.data(), 50, nullptr));
    EXPECT_EQ(f.oGetSize(), 150);
    ASSERT_TRUE(f.bWrite(s.data(), 25, nullptr));
    EXPECT_EQ(f.oGetSizeFast(), 175);
    // Reading back goes through the flush too.
    ASSERT_TRUE(f.bWrite("Z", 1, nullptr));
    char c = 0;
    ASSERT_TRUE(f.bRead(175, &c, 1, nullptr));
    EXPECT_EQ(c, 'Z');
}

// Every operation but the sequential write first writes the held bytes out.
TEST_F(CacheEcritureTest, EveryOtherOperationFlushesFirst) {
    struct Cas {
        const char* pszNom;
        bool (*pfn)(CDiskFileCacheWrite&);
        long long nTailleApres;
    } const cas[] = {
        {"bFlush", [](CDiskFileCacheWrite& f) { return f.bFlush(); }, 10},
        {"bSeek", [](CDiskFileCacheWrite& f) { return f.bSeek(0, IXStream::eSEEK_BEGIN); }, 10},
        {"bRead", [](CDiskFileCacheWrite& f) { char c; return f.bRead(&c, 0, nullptr); }, 10},
        {"oGetSize", [](CDiskFileCacheWrite& f) { return f.oGetSize() == 10; }, 10},
        {"oGetSizeFast", [](CDiskFileCacheWrite& f) { return f.oGetSizeFast() == 10; }, 10},
        {"oGetOffset", [](CDiskFileCacheWrite& f) { return f.oGetOffset() == 10; }, 10},
        {"bSetSize", [](CDiskFileCacheWrite& f) { return f.bSetSize(4, IXStream::eGROW_ABSOLUTE); }, 4},
        {"bIncreaseSize", [](CDiskFileCacheWrite& f) { return f.bIncreaseSize(6); }, 16},
        {"bExtendFile", [](CDiskFileCacheWrite& f) { return f.bExtendFile(20); }, 20},
        {"bLockFileEx",
         [](CDiskFileCacheWrite& f) { return f.bLockFileEx(true, true) && f.bLockFileEx(false, true); }, 10},
        {"bReopen", [](CDiskFileCacheWrite& f) {
             return f.bReopen(IXStream::eACCESS_READWRITE, IXStream::eSHARE_READLOCK, IXStream::eCREATE_OPEN,
                              IXStream::eFLAG_NONE);
         }, 10},
    };
    for (const auto& c : cas) {
        CDiskFileCacheWrite f(16384);
        ASSERT_TRUE(Cree(f, "a"));
        ASSERT_TRUE(f.bWrite("0123456789", 10, nullptr));
        ASSERT_EQ(Taille("a"), 0) << c.pszNom;
        EXPECT_TRUE(c.pfn(f)) << c.pszNom;
        EXPECT_EQ(f.nGetTailleEnAttente(), 0u) << c.pszNom;
        EXPECT_EQ(Taille("a"), c.nTailleApres) << c.pszNom;
        EXPECT_EQ(Lit("a").substr(0, 4), "0123") << c.pszNom;
    }
}

TEST_F(CacheEcritureTest, SeekBackPatchesAHeaderAndLeavesTheRest) {
    const std::string s = Motif(5000, 4);
    CDiskFileCacheWrite f(16384);
    ASSERT_TRUE(Cree(f, "a"));
    ASSERT_TRUE(f.bWrite("....", 4, nullptr));
    ASSERT_TRUE(f.bWrite(s.data(), 5000, nullptr));
    ASSERT_TRUE(f.bSeek(0, IXStream::eSEEK_BEGIN));
    ASSERT_TRUE(f.bWrite("HEAD", 4, nullptr));
    // The positioned write of the base class, through the flushing seek.
    ASSERT_TRUE(f.bWrite(int64_t{2}, "ad", 2, nullptr));
    f.Close();
    EXPECT_FALSE(f.bIsOpen());
    EXPECT_EQ(Lit("a"), "HEad" + s);
}

TEST_F(CacheEcritureTest, OpeningAnotherFileWritesTheHeldBytesFirst) {
    CDiskFileCacheWrite f(16384);
    ASSERT_TRUE(Cree(f, "a"));
    ASSERT_TRUE(f.bWrite("premier", 7, nullptr));
    ASSERT_TRUE(Cree(f, "b"));
    EXPECT_EQ(Lit("a"), "premier");
    ASSERT_TRUE(f.bWrite("second", 6, nullptr));
    f.Close();
    EXPECT_EQ(Lit("b"), "second");
}

TEST_F(CacheEcritureTest, WriteToAClosedFileFails) {
    CDiskFileCacheWrite f(16384);
    EXPECT_FALSE(f.bWrite("x", 1, nullptr));
    EXPECT_EQ(f.nGetTailleEnAttente(), 0u);
    EXPECT_TRUE(f.pclGetXError()->bEstErreur());
}

TEST_F(CacheEcritureTest, FailedFlushKeepsTheFileOpenAndTheBytesForALaterFlush) {
    const std::string s = Motif(32768, 5);
    CDiskFileCacheWrite f(16384);
    ASSERT_TRUE(Cree(f, "a"));
    {
        CLimiteTaille clLimite(20000);
        ASSERT_TRUE(f.bWrite(s.data(), 16384, nullptr));
        // The first block fits below the limit; the second is held.
        ASSERT_TRUE(f.bWrite(s.data() + 16384, 16384, nullptr));
        EXPECT_EQ(Taille("a"), 16384);
        // Closing writes 3,616 bytes up to the limit, then fails: the file
        // stays open, the failure is in its error object, and only the bytes
        // that did not reach the disk are still held.
        f.Close();
        EXPECT_TRUE(f.bIsOpen());
        EXPECT_TRUE(f.pclGetXError()->bEstErreur());
        EXPECT_EQ(Taille("a"), 20000);
        EXPECT_EQ(f.nGetTailleEnAttente(), 32768u - 20000u);
        EXPECT_EQ(f.oGetOffset(), -1);
        // Another file is not opened over the unwritten bytes.
        EXPECT_FALSE(Cree(f, "b"));
        EXPECT_TRUE(f.bIsOpen());
        clLimite.Leve();
        ASSERT_TRUE(f.bFlush());
    }
    EXPECT_EQ(f.nGetTailleEnAttente(), 0u);
    f.Close();
    EXPECT_FALSE(f.bIsOpen());
    EXPECT_EQ(Lit("a"), s);
}

}  // namespace
