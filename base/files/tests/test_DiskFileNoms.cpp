// Operations on files by name: copies, renames, moves (across file systems
// too), concatenation, extraction, directory chains, attributes and times,
// disk space against python3's os.statvfs, temporary names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/testing/FuseauHoraire.h"
#include "base/testing/PeerTool.h"
#include "base/files/tests/DossierTemp.h"

namespace {

// Each test names its files by short names such as "src": Chemin turns them into the narrow paths
// that std::filesystem and POSIX calls take, WChemin into the wide ones CDiskFile takes. Expected
// results are read back with Lit and Existe or with plain stat, not with the method under test.
class DiskFileNomsTest : public CDossierTempTest {};

// A content longer than several 4096-byte blocks, and one block exactly.
std::string Motif(size_t n) {
    // Byte i is (i * 131 + 7) % 251, so the text starts 7, 138, 18 and repeats after 251 bytes.
    // 4096 is 16 * 251 + 80, so each block starts at another phase than the one before: a block
    // written twice, skipped or out of place changes the content.
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = char((i * 131 + 7) % 251);
    return s;
}

// Destination comes first and source second in the calls, as in the rename, move, concatenation
// and extraction tests below. A row with nMessage 0 also requires that a successful copy records
// no error in e.
TEST_F(DiskFileNomsTest, Copy) {
    struct SCas {
        const char* pszNom;
        std::string sSource;     // content of "src" (empty name: no source)
        bool bSourceExiste;
        // The older content is 20000 bytes, more than the 12305 of the longest source here, so a
        // copy that failed to cut the destination would leave old bytes behind the new ones.
        bool bDestExiste;        // "dst" holds older, longer content
        const char* pszDest;     // the destination name
        bool bAttendu;
        unsigned int nMessage;
    };
    const std::vector<SCas> cas = {
        {"empty", "", true, false, "dst", true, 0},
        {"one block", Motif(4096), true, false, "dst", true, 0},
        {"blocks and a tail", Motif(3 * 4096 + 17), true, true, "dst", true, 0},
        {"over a longer file", "short", true, true, "dst", true, 0},
        {"missing source", "", false, false, "dst", false, 28125},
        {"onto itself", "same", true, false, "src", false, 28125},
        {"onto itself, other spelling", "same", true, false, "./src", false, 28125},
        {"into a missing directory", "x", true, false, "none/dst", false, 28125},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        // std::filesystem::remove returns false for an absent file and does not throw, so both
        // names can be cleared before each row, whatever the previous row left.
        std::filesystem::remove(Chemin("src"));
        std::filesystem::remove(Chemin("dst"));
        if (c.bSourceExiste) Ecrit("src", c.sSource);
        if (c.bDestExiste) Ecrit("dst", Motif(20000));
        CXError e(nullptr);
        EXPECT_EQ(CDiskFile::bCopy(WChemin(c.pszDest).c_str(), WChemin("src").c_str(), &e), c.bAttendu);
        EXPECT_EQ(e.nGetErrorId(0), c.nMessage);
        if (c.bAttendu) EXPECT_EQ(Lit(c.pszDest), c.sSource);
        // This matters most for the two "onto itself" rows: opening the destination for truncation
        // before noticing that both names lead to one file would empty it, and "same" would be
        // lost.
        if (c.bSourceExiste) EXPECT_EQ(Lit("src"), c.sSource) << "the source is intact";
        if (!c.bAttendu) {
            // A refused copy must carry both file names in its error. The pointer is received as
            // const void*, hence the cast, and what it points to is not compared.
            const wchar_t* psz = nullptr;
            EXPECT_TRUE(e.bGetInfo(EIT_SRCFILE, reinterpret_cast<const void**>(&psz)));
            EXPECT_TRUE(e.bGetInfo(EIT_DSTFILE, reinterpret_cast<const void**>(&psz)));
        }
    }
    int nErr = 0;
    Ecrit("a", "x");
    // This overload hands back the errno itself. "a" exists as the destination, so ENOENT can come
    // from nothing but the missing source.
    EXPECT_FALSE(CDiskFile::__bCopy(WChemin("a").c_str(), WChemin("missing").c_str(), nErr, nullptr));
    EXPECT_EQ(nErr, ENOENT);
}

// The two operations differ on an existing target: rename refuses with EEXIST and leaves "old" in
// it, move replaces it. On a missing directory both fail with ENOENT, and the source must still
// hold "new".
TEST_F(DiskFileNomsTest, RenameAndMove) {
    enum eOp { RENAME, MOVE };
    struct SCas {
        const char* pszNom;
        eOp eOperation;
        bool bDestExiste;
        const char* pszDest;
        bool bAttendu;
        int nErrno;
    };
    const std::vector<SCas> cas = {
        {"rename to a new name", RENAME, false, "dst", true, 0},
        {"rename onto an existing name", RENAME, true, "dst", false, EEXIST},
        {"rename into a missing directory", RENAME, false, "none/dst", false, ENOENT},
        {"move to a new name", MOVE, false, "dst", true, 0},
        {"move onto an existing name", MOVE, true, "dst", true, 0},
        {"move into a missing directory keeps the source", MOVE, false, "none/dst", false, ENOENT},
        {"move onto itself", MOVE, false, "src", true, 0},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        std::filesystem::remove(Chemin("src"));
        std::filesystem::remove(Chemin("dst"));
        Ecrit("src", "new");
        if (c.bDestExiste) Ecrit("dst", "old");
        CXError e(nullptr);
        // Both wide strings are named variables because the raw pointers from c_str() must stay
        // valid through the call in either branch below.
        const std::wstring d = WChemin(c.pszDest), s = WChemin("src");
        const bool b = c.eOperation == RENAME ? CDiskFile::bRename(d.c_str(), s.c_str(), &e)
                                              : CDiskFile::bMove(d.c_str(), s.c_str(), &e);
        EXPECT_EQ(b, c.bAttendu);
        if (c.bAttendu) {
            EXPECT_EQ(Lit(c.pszDest), "new");
            // The source must be gone after a success, except in the row that moves "src" onto
            // itself, where the same name is also the destination.
            EXPECT_EQ(Existe("src"), std::string(c.pszDest) == "src");
            EXPECT_FALSE(e.bEstErreur());
        } else {
            // Rename and move share one message number; the cause is told apart by the system code
            // checked next.
            EXPECT_EQ(e.nGetErrorId(0), 28124u);
            EXPECT_EQ(e.dwGetSystemErrorCode(), c.nErrno);
            EXPECT_EQ(Lit("src"), "new");
            if (c.bDestExiste) EXPECT_EQ(Lit("dst"), "old") << "a failed rename leaves the target";
        }
    }
}

// rename(2) cannot cross file systems and fails with EXDEV, so a move between them has to copy the
// bytes and then delete the source. The test checks what a plain rename would have kept for free:
// content, mode and no leftovers.
TEST_F(DiskFileNomsTest, MoveAcrossFileSystems) {
    struct stat a, b;
    // The order of the conditions counts: a.st_dev and b.st_dev are read after both stat calls
    // have succeeded, since the structures hold nothing before that.
    if (stat("/dev/shm", &b) != 0 || stat(m_sDir.c_str(), &a) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    // mkdtemp writes the chosen letters over the six X, so the template has to be a writable array
    // and not a pointer to a literal.
    char szModele[] = "/dev/shm/kvmoveXXXXXX";
    ASSERT_NE(mkdtemp(szModele), nullptr);
    const std::string sAutre = szModele;
    const std::string sDest = sAutre + "/dst";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes it;
    // the old target is complete on disk before the move replaces it.
    std::ofstream(sDest) << "old";
    Ecrit("src", Motif(10000));
    // Under the usual umask 022 a new file would get 0644. Finding 0640 at the destination
    // therefore shows that the mode was carried over with the content.
    ASSERT_EQ(chmod(Chemin("src").c_str(), 0640), 0);
    EXPECT_TRUE(CDiskFile::bMove(Large(sDest).c_str(), WChemin("src").c_str(), nullptr));
    EXPECT_FALSE(Existe("src"));
    std::ifstream f(sDest, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), Motif(10000));
    struct stat st;
    ASSERT_EQ(stat(sDest.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Nothing left beside the destination but the destination.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sAutre), {}), 1);

    // A directory cannot be copied across: both sides stay as they were.
    Ecrit("dir/f", "x");
    // For a directory the EXDEV of the failed rename must reach the caller, and the 10000-byte
    // file from the first move must still stand at the destination.
    CXError e(nullptr);
    EXPECT_FALSE(CDiskFile::bMove(Large(sDest).c_str(), WChemin("dir").c_str(), &e));
    EXPECT_EQ(e.dwGetSystemErrorCode(), EXDEV);
    EXPECT_TRUE(Existe("dir/f"));
    EXPECT_EQ(std::filesystem::file_size(sDest), 10000u);
    // This directory lies outside m_sDir, so the test deletes it itself.
    std::filesystem::remove_all(sAutre);
}

// In the table a null pointer means that the file is not created, while "" creates an empty one.
// The two must not be mixed up: an empty source succeeds, a missing one fails.
TEST_F(DiskFileNomsTest, Concat) {
    struct SCas {
        const char* pszNom;
        const char* pszDest;    // null: no destination file
        const char* pszSource;  // null: no source file
        bool bAttendu;
        const char* pszResultat;  // the destination afterwards (null: absent)
    };
    const std::vector<SCas> cas = {
        {"append", "head-", "tail", true, "head-tail"},
        {"missing destination", nullptr, "tail", true, "tail"},
        {"empty source", "head", "", true, "head"},
        {"missing source: not created, destination unchanged", "head", nullptr, false, "head"},
        {"both missing", nullptr, nullptr, false, nullptr},
    };
    for (const SCas& c : cas) {
        SCOPED_TRACE(c.pszNom);
        std::filesystem::remove(Chemin("src"));
        std::filesystem::remove(Chemin("dst"));
        if (c.pszDest) Ecrit("dst", c.pszDest);
        if (c.pszSource) Ecrit("src", c.pszSource);
        EXPECT_EQ(CDiskFile::bConcat(WChemin("dst").c_str(), WChemin("src").c_str()), c.bAttendu);
        // Opening a missing source with a mode that creates it would leave an empty "src" behind;
        // this check catches that on the failing rows.
        EXPECT_EQ(Existe("src"), c.pszSource != nullptr);
        EXPECT_EQ(Existe("dst"), c.pszResultat != nullptr);
        if (c.pszResultat) EXPECT_EQ(Lit("dst"), c.pszResultat);
    }
    // Several 64 KiB blocks.
    Ecrit("dst", "<");
    // 200000 bytes are three full blocks of 65536 plus a tail of 3392, so both the loop and its
    // last short read are exercised. The "<" in front shifts the whole text by one byte in the
    // destination.
    Ecrit("src", Motif(200000));
    EXPECT_TRUE(CDiskFile::bConcat(WChemin("dst").c_str(), WChemin("src").c_str()));
    EXPECT_EQ(Lit("dst"), "<" + Motif(200000));
}

TEST_F(DiskFileNomsTest, ExtractByName) {
    Ecrit("src", "0123456789");
    // The last two arguments are the offset and the length: from "0123456789", 3 and 4 give bytes
    // 3 to 6, "3456".
    EXPECT_TRUE(CDiskFile::bExtract(WChemin("dst").c_str(), WChemin("src").c_str(), 3, 4));
    EXPECT_EQ(Lit("dst"), "3456");
    EXPECT_FALSE(CDiskFile::bExtract(WChemin("dst2").c_str(), WChemin("missing").c_str(), 0, 1));
    EXPECT_FALSE(Existe("missing")) << "the source is only read";
    // A failed extraction must not leave an empty destination file.
    EXPECT_FALSE(Existe("dst2"));
}

TEST_F(DiskFileNomsTest, CreateAndDeleteDirectories) {
    Ecrit("base/keep", "");
    // Three levels are missing under "base", and the doubled slash at the end must not count as
    // one more empty name.
    EXPECT_TRUE(CDiskFile::bCreateDirectory(WChemin("base/a/b/c//").c_str(), nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(Chemin("base/a/b/c")));
    // Backslashes are accepted as separators: this names the same directory as above, and finding
    // it already there counts as success.
    EXPECT_TRUE(CDiskFile::bCreateDirectory(WChemin("base\\a\\b\\c").c_str(), nullptr)) << "existing: fine";

    CXError e(nullptr);
    EXPECT_FALSE(CDiskFile::bCreateDirectory(WChemin("base/keep").c_str(), &e));
    EXPECT_EQ(e.dwGetSystemErrorCode(), EEXIST);
    EXPECT_EQ(e.nGetErrorId(0), 28126u);
    // Here a plain file stands in the middle of the chain. mkdir(2) on the whole path would say
    // ENOTDIR; the expected EEXIST is the answer for the component "keep" itself.
    EXPECT_FALSE(CDiskFile::bCreateDirectory(WChemin("base/keep/x/y").c_str(), &e));
    EXPECT_EQ(e.dwGetSystemErrorCode(), EEXIST);
    // The error object still holds the previous failure, so it is cleared first; otherwise
    // bEstErreur below would prove nothing about the empty name, which is refused without
    // recording an error.
    e.RAZ();
    EXPECT_FALSE(CDiskFile::bCreateDirectory(L"", &e));
    EXPECT_FALSE(e.bEstErreur());

    // "base/a" still contains "b". Deletion takes one empty directory and does not descend, which
    // is why removing the innermost "c" succeeds right after.
    EXPECT_FALSE(CDiskFile::bDeleteDirectory(WChemin("base/a").c_str(), &e));
    EXPECT_EQ(e.nGetErrorId(0), 28127u);
    EXPECT_TRUE(CDiskFile::bDeleteDirectory(WChemin("base/a/b/c").c_str(), &e));
    EXPECT_FALSE(Existe("base/a/b/c"));

    EXPECT_FALSE(CDiskFile::bDelete(WChemin("base/none").c_str(), &e));
    // The object was not cleared since error 28127, so this also shows that the newest failure is
    // the one found at index 0.
    EXPECT_EQ(e.nGetErrorId(0), 28123u);
    EXPECT_EQ(e.dwGetSystemErrorCode(), ENOENT);
    EXPECT_FALSE(CDiskFile::bForceDelete(WChemin("base/none").c_str(), nullptr));
    EXPECT_TRUE(CDiskFile::bDelete(WChemin("base/keep").c_str(), &e));
}

TEST_F(DiskFileNomsTest, KindsAttributesSizesTimes) {
    Ecrit("f", "12345");
    Ecrit(".h", "");
    ASSERT_EQ(symlink(Chemin("f").c_str(), Chemin("lf").c_str()), 0);
    ASSERT_EQ(chmod(Chemin("f").c_str(), 0640), 0);

    EXPECT_TRUE(CDiskFile::bExist(WChemin("f").c_str(), nullptr));
    int nErr = 0;
    EXPECT_FALSE(CDiskFile::bExist(WChemin("none").c_str(), nErr, nullptr));
    EXPECT_EQ(nErr, ENOENT);
    // The link "lf" counts as a file because its target "f" is one: the kind is judged after
    // following the link.
    EXPECT_TRUE(CDiskFile::bIsAFile(WChemin("lf").c_str(), nullptr));
    EXPECT_FALSE(CDiskFile::bIsAFile(Large(m_sDir).c_str(), nullptr));
    EXPECT_TRUE(CDiskFile::bIsADirectory(Large(m_sDir).c_str(), nullptr));
    EXPECT_EQ(CDiskFile::s_oGetSize(WChemin("f").c_str(), nullptr), 5);
    // A directory and a missing path both give -1, so a caller cannot tell them apart from the
    // size alone.
    EXPECT_EQ(CDiskFile::s_oGetSize(Large(m_sDir).c_str(), nullptr), -1);
    EXPECT_EQ(CDiskFile::s_oGetSize(WChemin("none").c_str(), nullptr), -1);

    int nAttr = 0;
    EXPECT_TRUE(CDiskFile::bGetFileAttributes(&nAttr, WChemin("f").c_str(), nullptr));
    // The attributes are the st_mode bits: 0x8000 marks a regular file and 0640 is 0x1A0, together
    // 0x81A0.
    EXPECT_EQ(nAttr, 0x8000 | 0640);
    EXPECT_TRUE(CDiskFile::bGetFileAttributes(&nAttr, WChemin(".h").c_str(), nullptr));
    // A name starting with a dot gets the top bit on top of its mode. That bit is the sign of an
    // int, hence the unsigned cast before masking.
    EXPECT_EQ(uint32_t(nAttr) & 0x80000000u, 0x80000000u);
    EXPECT_TRUE(CDiskFile::bGetFileAttributes(&nAttr, Large(m_sDir).c_str(), nullptr));
    EXPECT_EQ(nAttr & 0xF000, 0x4000);
    CXError e(nullptr);
    EXPECT_FALSE(CDiskFile::bGetFileAttributes(&nAttr, WChemin("none").c_str(), &e));
    EXPECT_EQ(e.nGetErrorId(0), 28130u);

    // The argument is not a Unix mode. -1 leaves the file read-only at 0444, and 0x20, which would
    // be 0040 as a mode, gives 0666. bSetFileAttributesUnix and bSetFileOwnerAttributes do take a
    // mode.
    EXPECT_TRUE(CDiskFile::bSetFileAttributes(WChemin("f").c_str(), -1, nullptr));
    struct stat st;
    ASSERT_EQ(stat(Chemin("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_TRUE(CDiskFile::bSetFileAttributes(WChemin("f").c_str(), 0x20, nullptr));
    ASSERT_EQ(stat(Chemin("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666u);
    EXPECT_FALSE(CDiskFile::bSetFileAttributesUnix(WChemin("none").c_str(), 0600, &e));
    EXPECT_EQ(e.nGetErrorId(0), 28130u);
    // The process's own user and group are passed because giving a file to someone else needs
    // privileges the test may not have.
    EXPECT_TRUE(CDiskFile::bSetFileOwnerAttributes(WChemin("f").c_str(), 0600, getuid(), getgid(), nullptr));
    ASSERT_EQ(stat(Chemin("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    e.RAZ();
    EXPECT_FALSE(CDiskFile::bGetFileStatus(WChemin("none").c_str(), &st, &e));
    EXPECT_FALSE(e.bEstErreur()) << "a missing path is no error";

    // 2021-03-04 05:06:07 UTC, read in two zones.
    struct utimbuf stT = {1614834367, 1614834367};
    ASSERT_EQ(utime(Chemin("f").c_str(), &stT), 0);
    // Tokyo is nine hours ahead of UTC with no summer time, so 05 becomes 14 on the same day. The
    // zone object lives for one pass of the loop, which keeps each reading in its own zone.
    for (auto [pszTZ, nHeure] : {std::pair{"UTC", 5}, std::pair{"Asia/Tokyo", 14}}) {
        CFuseauHoraireTest tz(pszTZ);
        _stXFILETIME t{};
        ASSERT_TRUE(CDiskFile::bGetLastModificationTime(WChemin("f").c_str(), &t, nullptr));
        EXPECT_EQ(t.wYear, 2021);
        EXPECT_EQ(t.wMonth, 3);
        EXPECT_EQ(t.wDay, 4);
        EXPECT_EQ(t.wHour, nHeure) << pszTZ;
        EXPECT_EQ(t.wMinute, 6);
        EXPECT_EQ(t.wSecond, 7);
        // utime stores whole seconds, so no milliseconds can appear.
        EXPECT_EQ(t.wMilliseconds, 0);
    }
}

TEST_F(DiskFileNomsTest, DiskSpaceAgreesWithStatvfs) {
    int64_t nTotal = 0, nLibre = 0;
    ASSERT_TRUE(CDiskFile::bGetDiskSpace(Large(m_sDir).c_str(), &nTotal, &nLibre, nullptr));
    std::vector<std::string> mots;
    // The peer multiplies by f_frsize, the unit of the block counts, and takes f_bavail, the space
    // open to unprivileged users, not f_bfree. nLibre has to follow the same definition.
    ASSERT_TRUE(bPeerPythonMots("import os, sys\n"
                                "s = os.statvfs(sys.argv[1])\n"
                                "print(s.f_frsize * s.f_blocks, s.f_frsize * s.f_bavail)\n",
                                m_sDir, mots));
    ASSERT_EQ(mots.size(), 2u);
    EXPECT_EQ(nTotal, std::stoll(mots[0]));
    // Other processes write meanwhile: the free space agrees within 256 MB.
    EXPECT_NEAR(double(nLibre), double(std::stoll(mots[1])), 256.0 * 1024 * 1024);
    int64_t nLibre2 = 0;
    EXPECT_TRUE(CDiskFile::bGetDiskFreeSpace(nullptr, &nLibre2, nullptr)) << "the working directory";
    EXPECT_GT(nLibre2, 0);
    CXError e(nullptr);
    // Both outputs are null here: the call is made for its error alone.
    EXPECT_FALSE(CDiskFile::bGetDiskSpace(WChemin("none").c_str(), nullptr, nullptr, &e));
    EXPECT_EQ(e.nGetErrorId(0), 28138u);
}

// Sets TMPDIR for one test and puts back what was there.
class CTmpDirTest {
public:
    // A null argument removes TMPDIR for the test. The old value is copied into m_sAncien before
    // setenv, since the pointer from getenv may no longer be valid once the environment changes.
    explicit CTmpDirTest(const char* psz) {
        const char* p = getenv("TMPDIR");
        m_bAvait = p != nullptr;
        if (p) m_sAncien = p;
        if (psz) setenv("TMPDIR", psz, 1);
        else unsetenv("TMPDIR");
    }
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so later
    // tests find their own TMPDIR again.
    ~CTmpDirTest() {
        if (m_bAvait) setenv("TMPDIR", m_sAncien.c_str(), 1);
        else unsetenv("TMPDIR");
    }

private:
    // Tells a variable that was unset from one set to an empty text; m_sAncien is empty in both
    // cases.
    bool m_bAvait = false;
    std::string m_sAncien;
};

TEST_F(DiskFileNomsTest, TemporaryNames) {
    wchar_t sz[261];
    {
        // Two slashes are added on purpose: the directory must come back with exactly one at its
        // end.
        CTmpDirTest t((m_sDir + "//").c_str());
        ASSERT_TRUE(CDiskFile::bGetTempDirectory(sz, nullptr));
        EXPECT_EQ(std::wstring(sz), Large(m_sDir + "/"));
        CFSPath p;
        ASSERT_TRUE(p.bGetTempDirectory(nullptr));
        EXPECT_EQ(std::wstring(p.pszGet()), Large(m_sDir + "/"));
        ASSERT_TRUE(p.bCreateTempPath(L"kvp", nullptr));
        // rfind with position 0 can match at the very start and nowhere else, so a result of 0
        // means "starts with".
        EXPECT_EQ(std::wstring(p.pszGet()).rfind(Large(m_sDir + "/kvp"), 0), 0u);
        // The path is more than a free name: the file has already been created.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(p.GetStringUTF8().pszGet())));
    }
    {
        // TMPDIR names something that does not exist, so the answer must fall back to /tmp/.
        CTmpDirTest t(Chemin("not-a-dir").c_str());
        ASSERT_TRUE(CDiskFile::bGetTempDirectory(sz, nullptr));
        EXPECT_STREQ(sz, L"/tmp/");
    }
    std::vector<std::wstring> noms;
    // The first file stays on disk while the second name is requested with the same prefix, and
    // the two must differ.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(CDiskFile::bGetTempName(sz, Large(m_sDir).c_str(), L"pre", nullptr));
        noms.emplace_back(sz);
        const std::wstring w = sz;
        EXPECT_EQ(w.rfind(Large(m_sDir + "/pre"), 0), 0u);
        // Directory, one slash, the three letters of "pre" and six generated characters: a
        // 16-character directory gives 26.
        EXPECT_EQ(w.size(), m_sDir.size() + 1 + 3 + 6);
        struct stat st;
        ASSERT_EQ(stat(std::string(w.begin(), w.end()).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_NE(noms[0], noms[1]);

    CXError e(nullptr);
    EXPECT_FALSE(CDiskFile::bGetTempName(sz, WChemin("none").c_str(), L"pre", &e));
    EXPECT_EQ(e.nGetErrorId(0), 28134u);
    EXPECT_EQ(e.dwGetSystemErrorCode(), ENOENT);
    // 300 letters exceed both the 261 elements of sz and the 255 bytes Linux allows for a file
    // name.
    const std::wstring sLong(300, L'p');
    EXPECT_FALSE(CDiskFile::bGetTempName(sz, Large(m_sDir).c_str(), sLong.c_str(), &e));
    EXPECT_EQ(e.dwGetSystemErrorCode(), ENAMETOOLONG);
}

}  // namespace
