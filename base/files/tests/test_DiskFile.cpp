// The disk file: open modes, sharing and locks within one process and
// against a second one (python3 fcntl.lockf), exact and counted transfers,
// sizes, copies, byte-order marks against iconv, whole files (large sparse
// files, an interrupted save) and times.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/platform/WinApi.h"
#include "base/platform/XMalloc.h"
#include "base/strings/KLBIN.h"
#include "base/testing/PeerTool.h"
#include "base/testing/TestSupport.h"

namespace {

using S = IXStream;

// Drives CDiskFile on real files in a folder made for each test, and checks each step from outside
// too: the return value against errno, the object's error record, and the bytes read back through
// std::ifstream. Locks are tried between several objects of this process and against python3
// children, because the two cases follow different system rules. Expected encodings, DOS dates and
// timestamps come from iconv and python3, so a mistake made the same way in both directions cannot
// cancel out. Errors must be read before the next call on the same object, since a later success
// clears them.
std::wstring WDisk(const std::string& s) { return std::wstring(s.begin(), s.end()); }

class DiskFileTest : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        char szModele[] = "/tmp/kvdiskXXXXXX";
        ASSERT_NE(mkdtemp(szModele), nullptr);
        m_sDir = szModele;
    }
    void TearDown() override {
        // This form of remove_all throws when the folder cannot be deleted, so a failed removal
        // does not go unnoticed.
        std::filesystem::remove_all(m_sDir);
        CFixtureServices::TearDown();
    }
    std::string Chemin(const char* pszNom) const { return m_sDir + "/" + pszNom; }
    std::wstring WChemin(const char* pszNom) const { return WDisk(Chemin(pszNom)); }
    void Ecrit(const char* pszNom, const std::string& s) const { std::ofstream(Chemin(pszNom), std::ios::binary) << s; }
    std::string Lit(const char* pszNom) const {
        std::ifstream f(Chemin(pszNom), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string m_sDir;
};

// Opens with share none, read and write, existing.
bool OuvreRW(CDiskFile& f, const std::wstring& s, S::eSHARE e = S::eSHARE_NOLOCK) {
    // eCREATE_OPEN does not create, so the file must have been laid out before this is called.
    return f.bOpen(s.c_str(), S::eACCESS_READWRITE, e, S::eCREATE_OPEN, S::eFLAG_NONE, nullptr);
}

TEST_F(DiskFileTest, OpenCreationModes) {
    CDiskFile f;
    // Starts at -1 so that the 0 expected below proves the failing open wrote its answer.
    int nCree = -1;
    EXPECT_FALSE(f.bOpen(WChemin("absent").c_str(), S::eACCESS_READ, S::eSHARE_NOLOCK, S::eCREATE_OPEN,
                         S::eFLAG_NONE, &nCree));
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(nCree, 0);
    EXPECT_EQ(f.pclGetXError()->dwGetSystemErrorCode(), ENOENT);
    EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), 28139u);
    const void* pInfo = nullptr;
    ASSERT_TRUE(f.pclGetXError()->bGetInfo(EIT_SRCFILE, &pInfo));
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(pInfo)), WChemin("absent"));
    EXPECT_NE(std::wstring(f.pclGetXError()->pszGetDebugMessage()).find(L"##(IXStream)-Handle=<"),
              std::wstring::npos);

    // Open or create: created once, then found (errno EEXIST). Backslashes read as slashes.
    std::wstring sBack = WChemin("f");
    // Turns every separator, the leading one included. Without the conversion inside bOpen the
    // whole text would be one relative file name, and the file would not appear in the test
    // folder.
    for (auto& c : sBack)
        if (c == L'/') c = L'\\';
    EXPECT_TRUE(f.bOpen(sBack.c_str(), S::eACCESS_WRITE, S::eSHARE_NOLOCK, S::eCREATE_OPEN_ALWAYS,
                        S::eFLAG_NONE, &nCree));
    EXPECT_EQ(nCree, 1);
    EXPECT_EQ(std::wstring(f.pszGetName()), WChemin("f"));
    EXPECT_TRUE(f.bWrite("hello", 5, nullptr));
    f.Close();
    EXPECT_FALSE(f.bIsOpen());
    EXPECT_EQ(std::wstring(f.pszGetName()), WChemin("f"));  // the path survives Close
    EXPECT_TRUE(f.bOpen(WChemin("f").c_str(), S::eACCESS_READ, S::eSHARE_NOLOCK, S::eCREATE_OPEN_ALWAYS,
                        S::eFLAG_NONE, &nCree));
    EXPECT_EQ(nCree, 0);
    // errno carries information on a successful call here: it tells that the file was already
    // there. It has to be read before anything else can change it.
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(f.oGetSize(), 5);

    // Create: reported created even when it existed, and emptied.
    EXPECT_TRUE(f.bOpen(WChemin("f").c_str(), S::eACCESS_WRITE, S::eSHARE_NOLOCK, S::eCREATE_CREATE,
                        S::eFLAG_NONE, &nCree));
    EXPECT_EQ(nCree, 1);
    EXPECT_EQ(f.oGetSize(), 0);
    // The comparison is exact, so one more flag passed to the system open changes the result.
    // O_TRUNC is what brought the five bytes of "hello" down to 0.
    EXPECT_EQ(f.veGetAccess(), O_WRONLY | O_NONBLOCK | O_CREAT | O_TRUNC);

    // A directory, with the flag that allows it.
    EXPECT_TRUE(f.bOpen(WDisk(m_sDir).c_str(), S::eACCESS_READWRITE, S::eSHARE_WRITELOCK, S::eCREATE_OPEN,
                        S::eFLAG_DIRECTORY, nullptr));
    // The read and write access asked for is dropped: O_DIRECTORY alone means read-only, as Linux
    // refuses to open a directory for writing.
    EXPECT_EQ(f.veGetAccess(), O_DIRECTORY);
}

TEST_F(DiskFileTest, SharingConflictsWithinOneProcess) {
    Ecrit("p", "0123456789");
    const std::wstring s = WChemin("p");
    CDiskFile a, b, c;
    ASSERT_TRUE(OuvreRW(a, s, S::eSHARE_WRITELOCK));
    // Deny all: read-lock and write-lock opens of this process are refused too.
    for (S::eSHARE e : {S::eSHARE_READLOCK, S::eSHARE_WRITELOCK}) {
        // Classic fcntl locks belong to the process and do not conflict between two descriptors of
        // it, so they alone could not produce this refusal.
        EXPECT_FALSE(OuvreRW(b, s, e));
        EXPECT_EQ(errno, CDiskFile::nERREUR_CONFLIT);
        EXPECT_EQ(b.pclGetXError()->dwGetSystemErrorCode(), CDiskFile::nERREUR_CONFLIT);
    }
    // An open without lock, closed again, does not drop the first open's lock.
    ASSERT_TRUE(OuvreRW(b, s));
    // Under the classic fcntl rules, closing any descriptor of a file drops all the locks the
    // process has on it. The refusal of c just after shows that a's lock outlives this close.
    b.Close();
    EXPECT_FALSE(OuvreRW(c, s, S::eSHARE_READLOCK));
    a.Close();
    EXPECT_TRUE(OuvreRW(b, s, S::eSHARE_READLOCK));
    EXPECT_TRUE(OuvreRW(c, s, S::eSHARE_READLOCK));  // shared read locks agree

    // A read lock needs read access.
    CDiskFile w;
    // b and c still hold read locks, which would agree with another one, so the refusal comes from
    // the access mode. It is reported with the same code as a real conflict.
    EXPECT_FALSE(w.bOpen(s.c_str(), S::eACCESS_WRITE, S::eSHARE_READLOCK, S::eCREATE_OPEN, S::eFLAG_NONE, nullptr));
    EXPECT_EQ(errno, CDiskFile::nERREUR_CONFLIT);
}

// A python3 child holding fcntl.lockf on the file until its input closes.
class CVerrouPython {
public:
    CVerrouPython(const std::string& sFichier, const std::string& sMarque, bool bExclusif) {
        // The child opens with 'r+' because an exclusive lockf needs a writable descriptor. It
        // creates the marker file after the lock is granted, then blocks reading its input. Both
        // paths sit between single quotes in the shell command, so they must not contain one.
        const std::string sCmd = std::string("/usr/bin/python3 -c \"import fcntl,sys\n"
                                             "f=open(sys.argv[1],'r+')\n"
                                             "fcntl.lockf(f,") +
                                 (bExclusif ? "fcntl.LOCK_EX" : "fcntl.LOCK_SH") +
                                 ")\nopen(sys.argv[2],'w').close()\nsys.stdin.read()\" '" + sFichier + "' '" +
                                 sMarque + "'";
        m_p = popen(sCmd.c_str(), "w");
        // Waits for the marker at most 500 times 10 ms, about 5 seconds, then returns without an
        // error. The marker must not exist beforehand, and the caller has to check that it is
        // there before relying on the lock.
        for (int i = 0; i < 500 && access(sMarque.c_str(), F_OK) != 0; ++i) usleep(10000);
    }
    ~CVerrouPython() {
        // pclose closes the child's input, which ends its read, and waits for it to exit; the exit
        // releases the lock.
        if (m_p) pclose(m_p);
    }

private:
    FILE* m_p;
};

// What a second process gets when it asks for a lock without waiting.
std::string EssaiPython(const std::string& sFichier, bool bExclusif) {
    std::string out;
    // LOCK_NB makes lockf raise OSError at once instead of waiting. A granted lock goes away when
    // the child exits, so a trial leaves nothing behind for the next one.
    bPeerCommande(std::string("/usr/bin/python3 -c \"import fcntl,sys\nf=open(sys.argv[1],'r+')\ntry:\n"
                              " fcntl.lockf(f,") +
                      (bExclusif ? "fcntl.LOCK_EX" : "fcntl.LOCK_SH") +
                      "|fcntl.LOCK_NB)\n print('granted')\nexcept OSError:\n print('refused')\" '" + sFichier + "'",
                  out);
    // Keeps the first line. If the command printed nothing the result is empty, which equals
    // neither "granted" nor "refused", so a python3 that cannot run fails the test.
    return out.substr(0, out.find('\n'));
}

TEST_F(DiskFileTest, SharingAndLocksAgainstSecondProcess) {
    Ecrit("q", "abcdef");
    const std::wstring s = WChemin("q");
    {
        // The inner scope closes a before the child below asks for its exclusive lock on the same
        // file.
        CDiskFile a;
        ASSERT_TRUE(OuvreRW(a, s, S::eSHARE_WRITELOCK));
        EXPECT_EQ(EssaiPython(Chemin("q"), false), "refused");
        a.Close();
        ASSERT_TRUE(OuvreRW(a, s, S::eSHARE_READLOCK));
        EXPECT_EQ(EssaiPython(Chemin("q"), false), "granted");
        EXPECT_EQ(EssaiPython(Chemin("q"), true), "refused");
        a.Close();
        EXPECT_EQ(EssaiPython(Chemin("q"), true), "granted");
        // Region locks.
        ASSERT_TRUE(OuvreRW(a, s));
        // The child asks for the whole file, as lockf without a length runs from offset 0 to the
        // end. Two locked bytes out of six are therefore enough to refuse it.
        EXPECT_TRUE(a.bLock(0, 2));
        EXPECT_EQ(EssaiPython(Chemin("q"), false), "refused");
        EXPECT_TRUE(a.bUnlock(0, 2));
        EXPECT_EQ(EssaiPython(Chemin("q"), true), "granted");
    }
    // The other process holds the lock: opens with a lock are refused.
    CVerrouPython clTient(Chemin("q"), Chemin("marque"), true);
    ASSERT_EQ(access(Chemin("marque").c_str(), F_OK), 0);
    CDiskFile b;
    EXPECT_FALSE(OuvreRW(b, s, S::eSHARE_READLOCK));
    EXPECT_EQ(errno, CDiskFile::nERREUR_CONFLIT);
    // An open without lock asks the system for none, so the child's lock does not stop it. The
    // conflict shows up later, when b asks for byte 3, which lies in the child's range.
    EXPECT_TRUE(OuvreRW(b, s));
    EXPECT_FALSE(b.bLockShare(3, 1));
    EXPECT_EQ(errno, CDiskFile::nERREUR_CONFLIT);
}

TEST_F(DiskFileTest, RegionLocks) {
    Ecrit("r", "0123456789");
    const std::wstring s = WChemin("r");
    CDiskFile a, b;
    ASSERT_TRUE(OuvreRW(a, s));
    ASSERT_TRUE(OuvreRW(b, s));
    // Arguments are offset and length. a holds bytes 0 to 9, so b is refused 5 to 14 but gets 10
    // to 14, although the file ends at byte 9: a range past the end can be locked. The request (9,
    // 3) covers 9 to 11 and fails on byte 9 alone.
    EXPECT_TRUE(a.bLock(0, 10));
    EXPECT_FALSE(b.bLock(5, 10));
    EXPECT_EQ(errno, CDiskFile::nERREUR_CONFLIT);
    EXPECT_TRUE(b.bLock(10, 5));
    EXPECT_FALSE(b.bLockFile(9, 3));
    EXPECT_EQ(b.pclGetXError()->nGetErrorId(0), 28145u);
    EXPECT_NE(std::wstring(b.pclGetXError()->pszGetUserMessage()).find(L"r"), std::wstring::npos);
    b.vxSetNameForError(L"logical name");
    EXPECT_FALSE(b.bLockFile(9, 3));
    const void* pInfo = nullptr;
    ASSERT_TRUE(b.pclGetXError()->bGetInfo(EIT_SRCFILE, &pInfo));
    EXPECT_STREQ(static_cast<const wchar_t*>(pInfo), L"logical name");
    // The non-throwing forms: without memory for the copy, false and no name
    // kept (errors name the path again), through the stream interface too.
    for (IXStream* pi : {static_cast<IXStream*>(nullptr), static_cast<IXStream*>(&b)}) {
        // Makes the next allocation fail, which is the copy of the name. The count goes back to 0
        // straight after the call so that the following steps can allocate again.
        XMALLOC_EchoueProchains(1);
        EXPECT_FALSE(pi ? pi->vbSetNameForError(L"other") : b.vbSetNameForError(L"other"));
        XMALLOC_EchoueProchains(0);
        EXPECT_FALSE(b.bLockFile(9, 3));
        ASSERT_TRUE(b.pclGetXError()->bGetInfo(EIT_SRCFILE, &pInfo));
        EXPECT_NE(std::wstring(static_cast<const wchar_t*>(pInfo)).find(s), std::wstring::npos);
        // Puts the name back, so the second round again starts with a name to lose and the checks
        // after the loop find it.
        EXPECT_TRUE(pi ? pi->vbSetNameForError(L"logical name") : b.vbSetNameForError(L"logical name"));
    }
    // Returns true yet changes nothing: the next error still carries the name set before.
    EXPECT_TRUE(b.vbSetNameForErrorW(L"ignored"));
    EXPECT_FALSE(b.bLockFile(9, 3));
    ASSERT_TRUE(b.pclGetXError()->bGetInfo(EIT_SRCFILE, &pInfo));
    EXPECT_STREQ(static_cast<const wchar_t*>(pInfo), L"logical name");
    EXPECT_TRUE(a.bUnlock(0, 10));
    // Succeeds once a has let go of byte 9, even though b already holds 10 and 11 itself: an
    // object's own locks do not stand in its way. The success also clears the error left by the
    // earlier refusals.
    EXPECT_TRUE(b.bLockFile(9, 3));
    EXPECT_FALSE(b.pclGetXError()->bEstErreur());

    // The whole file through its first two bytes.
    b.Close();
    ASSERT_TRUE(OuvreRW(b, s));
    // Locks bytes 0 and 1, so b is refused byte 1 and gets byte 2. It keeps out those who use the
    // same convention or touch these two bytes, not a lock placed further on. The first argument
    // false releases it.
    EXPECT_TRUE(a.bLockFileEx(true, true));
    EXPECT_FALSE(b.bLock(1, 1));
    EXPECT_TRUE(b.bLock(2, 1));
    EXPECT_TRUE(a.bLockFileEx(false, true));
    EXPECT_TRUE(b.bLock(0, 2));
}

TEST_F(DiskFileTest, RetriesOnlyOnRealConflicts) {
    Ecrit("t", "x");
    const std::wstring s = WChemin("t");
    CDiskFile a, b;
    ASSERT_TRUE(OuvreRW(a, s, S::eSHARE_WRITELOCK));
    using std::chrono::steady_clock;
    // steady_clock is not moved by adjustments of the system time, which could otherwise distort
    // the measured wait.
    auto t0 = steady_clock::now();
    EXPECT_FALSE(b.bOpenReessais(s.c_str(), 0, 300, S::eACCESS_READWRITE, S::eSHARE_WRITELOCK, S::eCREATE_OPEN,
                                 S::eFLAG_NONE, nullptr));
    EXPECT_EQ(errno, CDiskFile::nERREUR_CONFLIT);
    EXPECT_GE(steady_clock::now() - t0, std::chrono::milliseconds(300));
    EXPECT_FALSE(b.bOpenReessais(s.c_str(), 1, 1, S::eACCESS_READWRITE, S::eSHARE_WRITELOCK, S::eCREATE_OPEN,
                                 S::eFLAG_NONE, nullptr));
    EXPECT_FALSE(b.bOpenReessais(s.c_str(), 1, 0, S::eACCESS_READWRITE, S::eSHARE_WRITELOCK, S::eCREATE_OPEN,
                                 S::eFLAG_NONE, nullptr));  // bounded
    a.Close();
    // A lock that can never be taken (read lock on a write-only open) is not retried.
    t0 = steady_clock::now();
    EXPECT_FALSE(b.bOpenReessais(s.c_str(), 0, 5000, S::eACCESS_WRITE, S::eSHARE_READLOCK, S::eCREATE_OPEN,
                                 S::eFLAG_NONE, nullptr));
    EXPECT_EQ(errno, CDiskFile::nERREUR_CONFLIT);
    // The errno is the same as for a lock held by someone else, so the elapsed time is what tells
    // the two cases apart. Retrying would take up to 5000 ms; the 1000 ms limit leaves room for a
    // slow machine.
    EXPECT_LT(steady_clock::now() - t0, std::chrono::milliseconds(1000));
    // Access 0 becomes read and write.
    EXPECT_TRUE(b.bOpenReessais(s.c_str(), 1, 3, S::eACCESS_READ, S::eSHARE_WRITELOCK, S::eCREATE_OPEN,
                                S::eFLAG_NONE, nullptr));
    // O_ACCMODE masks out the other open flags, such as O_NONBLOCK. An exclusive fcntl lock needs
    // a descriptor open for writing, which the widened access provides.
    EXPECT_EQ(b.veGetAccess() & O_ACCMODE, O_RDWR);
}

TEST_F(DiskFileTest, ExactAndCountedTransfers) {
    Ecrit("d", "abcdef");
    CDiskFile f;
    ASSERT_TRUE(OuvreRW(f, WChemin("d")));
    char buf[16] = {};
    uint32_t n = 99;
    EXPECT_TRUE(f.bRead(buf, 4, nullptr));
    EXPECT_EQ(f.oGetOffset(), 4);
    // A null count asks for the exact size. Only "ef" is left, so the call fails, but it has
    // consumed those two bytes: the next read starts at 6 and finds nothing. The system error is 0
    // because reaching the end is not a system failure, and the offset in the message is the one
    // before the read.
    EXPECT_FALSE(f.bRead(buf, 4, nullptr));  // exact, 2 left
    EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), 28003u);
    EXPECT_EQ(f.pclGetXError()->dwGetSystemErrorCode(), 0);
    const std::wstring sDebug = f.pclGetXError()->pszGetDebugMessage();
    EXPECT_NE(sDebug.find(L"##(IXStream)-A lire=<4>, lu=<2>##"), std::wstring::npos);
    EXPECT_NE(sDebug.find(L"##(IXStream)-Offset=<4>##"), std::wstring::npos);
    EXPECT_NE(sDebug.find(L"##(IXStream)-bExact=<1>##"), std::wstring::npos);
    // With a count pointer a short read is a success, here with 0 bytes at the end of the file,
    // and the previous error is cleared.
    EXPECT_TRUE(f.bRead(buf, 4, &n));
    EXPECT_EQ(n, 0u);
    EXPECT_FALSE(f.pclGetXError()->bEstErreur());
    // The int64_t cast selects the overload that takes an offset. These forms move the file
    // position: after two bytes written at 6, both size and position are 8.
    EXPECT_TRUE(f.bRead(int64_t(1), buf, 3, &n));
    EXPECT_EQ(std::string(buf, 3), "bcd");
    EXPECT_TRUE(f.bWrite(int64_t(6), "gh", 2, &n));
    EXPECT_EQ(f.oGetSize(), 8);
    EXPECT_EQ(f.oGetOffset(), 8);
    // Seeking past the end is allowed and does not enlarge the file: 8 + 3 gives 11. From there
    // -100 would lead to -89, which is refused.
    EXPECT_TRUE(f.bSeek(3, S::eSEEK_END));
    EXPECT_EQ(f.oGetOffset(), 11);
    EXPECT_FALSE(f.bSeek(-100, S::eSEEK_CURRENT));
    EXPECT_EQ(f.pclGetXError()->nGetErrorId(0), 28005u);
    // Unlike oGetSize, this leaves the position at the end: it goes from 11 to 8. A caller that
    // needs its position must save it first.
    EXPECT_EQ(f.oGetSizeFast(), 8);
    EXPECT_EQ(f.oGetOffset(), 8);

    // A write to a read-only open fails with its message and the open flags.
    CDiskFile r;
    ASSERT_TRUE(r.bOpen(WChemin("d").c_str(), S::eACCESS_READ, S::eSHARE_NOLOCK, S::eCREATE_OPEN, S::eFLAG_NONE,
                        nullptr));
    EXPECT_FALSE(r.bWrite("x", 1, &n));
    EXPECT_EQ(r.pclGetXError()->nGetErrorId(0), 28008u);
    EXPECT_EQ(r.pclGetXError()->dwGetSystemErrorCode(), EBADF);
    // The flags are printed in hexadecimal: on Linux O_NONBLOCK is 0x800 and O_RDONLY adds 0.
    EXPECT_NE(std::wstring(r.pclGetXError()->pszGetDebugMessage()).find(L"##(IXStream)-Access=<800>##"),
              std::wstring::npos);
    // Nothing to write: no system call, even on a closed file.
    CDiskFile ferme;
    n = 7;
    EXPECT_TRUE(ferme.bWrite("x", 0, &n));
    EXPECT_EQ(n, 0u);
}

TEST_F(DiskFileTest, SizesAndCopies) {
    Ecrit("s", "0123456789");
    CDiskFile f;
    ASSERT_TRUE(OuvreRW(f, WChemin("s")));
    // An unknown growth mode is refused before the size is touched.
    EXPECT_FALSE(f.bSetSize(3, static_cast<S::eGROW>(5)));
    EXPECT_EQ(f.oGetSize(), 10);
    // 10 - 2 gives 8, and the position moves from 0 to the new end.
    EXPECT_TRUE(f.bSetSize(-2, S::eGROW_RELATIVE));
    EXPECT_EQ(f.oGetSize(), 8);
    EXPECT_EQ(f.oGetOffset(), 8);
    EXPECT_TRUE(f.bIncreaseSize(4));
    EXPECT_EQ(f.oGetSize(), 12);
    EXPECT_TRUE(f.bIncreaseSize(0));
    EXPECT_EQ(f.oGetSize(), 12);
    // The length is passed explicitly, since a string built from the literal alone would stop at
    // the first zero byte. The four added bytes read as zeros.
    EXPECT_EQ(Lit("s"), std::string("01234567\0\0\0\0", 12));
    EXPECT_TRUE(f.bExtendFile(20));
    EXPECT_EQ(f.oGetSize(), 20);
    EXPECT_TRUE(f.bExtendFile(0));  // emptied, and said so
    EXPECT_EQ(f.oGetSize(), 0);

    Ecrit("src", "abcdefghij");
    CDiskFile src, dst;
    ASSERT_TRUE(OuvreRW(src, WChemin("src")));
    ASSERT_TRUE(dst.bOpen(WChemin("dst").c_str(), S::eACCESS_READWRITE, S::eSHARE_NOLOCK, S::eCREATE_CREATE,
                          S::eFLAG_NONE, nullptr));
    // Copies start at the source's position and advance it: three bytes from 2 give "cde" and
    // position 5. Asking for 100 then copies the five left and succeeds, and asking for 0 adds
    // nothing, so dst holds "cdefghij".
    ASSERT_TRUE(src.bSeek(2, S::eSEEK_BEGIN));
    EXPECT_TRUE(src.bExtract(&dst, 3));
    EXPECT_EQ(src.oGetOffset(), 5);
    EXPECT_TRUE(src.bExtract(&dst, 100));  // up to the end
    EXPECT_TRUE(src.bExtract(static_cast<IXStream*>(&dst), int64_t(0)));
    EXPECT_EQ(Lit("dst"), "cdefghij");
    EXPECT_TRUE(src.bExtract(WChemin("part").c_str(), 1, 4));
    EXPECT_EQ(Lit("part"), "bcde");
    // A length of -1 means up to the end: from offset 8 that is "ij", added at dst's current
    // position.
    EXPECT_TRUE(dst.bExtractFromFile(WChemin("src").c_str(), 8, -1));
    EXPECT_EQ(Lit("dst"), "cdefghijij");
    EXPECT_FALSE(dst.bExtractFromFile(WChemin("absent").c_str(), 0, 1));
}

TEST_F(DiskFileTest, LargeSparseFileReadsWhole) {
    // More than one system call can move, and more than 2 GiB.
    const int64_t nTaille = 0x80000000ll + 16;
    const std::string sNom = Chemin("sparse");
    {
        int fd = open(sNom.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        // ftruncate sets the size without writing data, so disk space goes only to the blocks
        // holding the two marks. They sit at the very start and end to show that the pieces were
        // joined at the right places.
        ASSERT_EQ(ftruncate(fd, nTaille), 0);
        ASSERT_EQ(pwrite(fd, "END!", 4, nTaille - 4), 4);
        ASSERT_EQ(pwrite(fd, "BEG!", 4, 0), 4);
        close(fd);
    }
    CDiskFile f;
    ASSERT_TRUE(f.bOpen(WDisk(sNom).c_str(), S::eACCESS_READ, S::eSHARE_NOLOCK, S::eCREATE_OPEN, S::eFLAG_NONE,
                        nullptr));
    EXPECT_EQ(f.oGetSize(), nTaille);
    std::unique_ptr<char[]> p(new char[size_t(nTaille)]);
    int64_t nLu = 0;
    // Asks for 100 bytes more than the file has, so the count must come from the end of the file
    // and not from the request. One Linux read moves at most 0x7ffff000 bytes, so this takes
    // several. The buffer holds exactly nTaille bytes.
    ASSERT_TRUE(f.bReadO(p.get(), nTaille + 100, &nLu));
    EXPECT_EQ(nLu, nTaille);
    EXPECT_EQ(std::string(p.get(), 4), "BEG!");
    EXPECT_EQ(std::string(p.get() + nTaille - 4, 4), "END!");
    EXPECT_EQ(f.oGetOffset(), nTaille);
    // A binary string cannot hold it: a clear failure, not a cut load.
    CKLBIN clData;
    CXError clErreur(nullptr);
    EXPECT_FALSE(CDiskFile::bChargeFichier(clData, WDisk(sNom).c_str(), &clErreur));
    EXPECT_EQ(clErreur.dwGetSystemErrorCode(), EFBIG);
}

TEST_F(DiskFileTest, WholeFileLoadAndSave) {
    const std::wstring s = WChemin("w");
    CXError clErreur(nullptr);
    EXPECT_TRUE(CDiskFile::bSauveFichier("payload", 7, s.c_str(), &clErreur));
    EXPECT_EQ(Lit("w"), "payload");
    CKLBIN clData;
    EXPECT_TRUE(CDiskFile::bChargeFichier(clData, s.c_str(), &clErreur));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(clData.pGetData()), size_t(clData.nGetSize())), "payload");
    // An empty binary string still replaces the file: "payload" is gone and the file remains with
    // size 0.
    EXPECT_TRUE(CDiskFile::bSauveFichier(CKLBIN(), s.c_str(), &clErreur));
    EXPECT_EQ(Lit("w"), "");
    EXPECT_FALSE(CDiskFile::bChargeFichier(clData, WChemin("absent").c_str(), &clErreur));
    EXPECT_EQ(clErreur.dwGetSystemErrorCode(), ENOENT);
    EXPECT_EQ(clErreur.nGetErrorId(0), 28139u);

    // The file's mode is kept; only the target name is left in the folder.
    Ecrit("m", "old");
    // Sets the mode explicitly, because the one given at creation depends on the umask.
    chmod(Chemin("m").c_str(), 0640);
    EXPECT_TRUE(CDiskFile::bSauveFichier("new", 3, WChemin("m").c_str(), nullptr));
    struct stat st;
    ASSERT_EQ(stat(Chemin("m").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The two entries are w and m; a leftover working file would make three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_sDir), {}), 2);

    // Another open holding the file locked refuses the save.
    CDiskFile a;
    ASSERT_TRUE(OuvreRW(a, WChemin("m"), S::eSHARE_READLOCK));
    EXPECT_FALSE(CDiskFile::bSauveFichier("xx", 2, WChemin("m").c_str(), &clErreur));
    EXPECT_EQ(clErreur.dwGetSystemErrorCode(), CDiskFile::nERREUR_CONFLIT);
    EXPECT_EQ(Lit("m"), "new");
}

TEST_F(DiskFileTest, InterruptedSaveKeepsOldContent) {
    Ecrit("keep", "old content");
    // The write stops at the file-size limit half way through.
    struct rlimit stAvant;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &stAvant), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with an error that the save can report.
    auto pfnAvant = signal(SIGXFSZ, SIG_IGN);
    struct rlimit stPetit = stAvant;
    // Lowers the soft limit alone, so the old value can be restored without privileges. 4096 of
    // the 10000 bytes fit.
    stPetit.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &stPetit), 0);
    const std::string sGros(10000, 'n');
    CXError clErreur(nullptr);
    const bool bOk = CDiskFile::bSauveFichier(sGros.data(), int64_t(sGros.size()), WChemin("keep").c_str(), &clErreur);
    // The limit and the signal handler are put back before any check, because the limit covers the
    // whole process, a test log written to a file included.
    setrlimit(RLIMIT_FSIZE, &stAvant);
    signal(SIGXFSZ, pfnAvant);
    EXPECT_FALSE(bOk);
    EXPECT_EQ(clErreur.nGetErrorId(0), 28008u);
    EXPECT_EQ(Lit("keep"), "old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_sDir), {}), 1);  // no temporary file left
}

TEST_F(DiskFileTest, ByteOrderMarks) {
    struct {
        std::vector<uint8_t> bytes;
        int size;
        etxType type;
    } cases[] = {
        {{0xEF, 0xBB}, 0, etxSANS_BOM},
        {{0xEF, 0xBB, 0xBF}, 3, etxUTF8},
        {{0xFF, 0xFE, 0, 0}, 2, etxUTF16LE},  // a UTF-32 mark reads as UTF-16
        {{0xFE, 0xFF}, 2, etxUTF16BE},
        {{0xFE}, 0, etxSANS_BOM},
    };
    for (const auto& c : cases) {
        // Both outputs start with values that differ from the expected "no mark" answers, so the
        // cases returning false prove that they are written as well.
        int n = -1;
        etxType e = etxUTF8;
        EXPECT_EQ(CDiskFile::s_bCheckBOM(c.bytes.data(), int64_t(c.bytes.size()), n, e), c.size != 0);
        EXPECT_EQ(n, c.size);
        EXPECT_EQ(e, c.type);
    }

    // Texts made by iconv.
    const std::wstring sAttendu = L"\u00c9t\u00e9 \u2603 \U0001D11E fin\r\n";
    // The musical sign U+1D11E takes four bytes here and a surrogate pair in UTF-16, so both
    // decoders must join several units into one wide character. The CR LF must come through
    // unchanged.
    const std::string sUtf8 = "\xc3\x89t\xc3\xa9 \xe2\x98\x83 \xf0\x9d\x84\x9e fin\r\n";
    Ecrit("u8", sUtf8);
    std::string out;
    const std::string sSrc = Chemin("u8");
    ASSERT_TRUE(bPeerCommande("iconv -f UTF-8 -t UTF-16 '" + sSrc + "' > '" + Chemin("u16") + "'", out));
    // iconv writes no mark for UTF-16BE, so printf adds it: octal 376 377 is FE FF. For plain
    // UTF-16 iconv writes the mark itself.
    ASSERT_TRUE(bPeerCommande("(printf '\\376\\377'; iconv -f UTF-8 -t UTF-16BE '" + sSrc + "') > '" +
                                  Chemin("u16be") + "'",
                              out));
    ASSERT_TRUE(bPeerCommande("(printf '\\357\\273\\277'; cat '" + sSrc + "') > '" + Chemin("u8bom") + "'", out));
    // Octal 351 is E9, "é" in code page 1252. Alone at the end of the text it is not valid UTF-8,
    // which leads the loader to the caller's code page.
    ASSERT_TRUE(bPeerCommande("printf 'caf\\351' > '" + Chemin("cp") + "'", out));
    struct {
        const char* file;
        std::wstring text;
        etxType type;
    } textes[] = {
        {"u16", sAttendu, etxUTF16LE},
        {"u16be", sAttendu, etxUTF16LE},  // swapped, then reported as little endian
        {"u8bom", sAttendu, etxUTF8},
        {"u8", sAttendu, etxUTF8},        // no mark, valid UTF-8
        {"cp", L"caf\u00e9", etxSANS_BOM},  // no mark, read in the caller's code page
    };
    for (const auto& t : textes) {
        SCOPED_TRACE(t.file);
        WStr s(L"before");
        // No case expects etxUTF16BE, so a type left unwritten would show.
        etxType e = etxUTF16BE;
        ASSERT_TRUE(CDiskFile::bChargeTexteBOM(s, WChemin(t.file).c_str(), 1252, &e));
        EXPECT_EQ(Txt(s), t.text);
        EXPECT_EQ(e, t.type);
    }
    CDiskFile f;
    ASSERT_TRUE(OuvreRW(f, WChemin("u16be")));
    int nBOM = 0;
    EXPECT_TRUE(f.bSizeBOM(nBOM));
    EXPECT_EQ(nBOM, 2);

    // An empty file: the stream form leaves the text, the path form empties it.
    Ecrit("vide", "");
    CDiskFile v;
    ASSERT_TRUE(OuvreRW(v, WChemin("vide")));
    WStr s(L"kept");
    EXPECT_TRUE(CDiskFile::bChargeTexteBOMFromIXStream(s, &v, 1252, nullptr));
    EXPECT_EQ(Txt(s), L"kept");
    EXPECT_TRUE(CDiskFile::bChargeTexteBOM(s, WChemin("vide").c_str(), 1252, nullptr));
    EXPECT_EQ(Txt(s), L"");
    EXPECT_FALSE(CDiskFile::bChargeTexteBOM(s, WChemin("absent").c_str(), 1252, nullptr));
    // A directory is not a text file (its size would read as the largest offset).
    EXPECT_FALSE(CDiskFile::bChargeTexteBOM(s, WChemin("").c_str(), 1252, nullptr));
}

TEST_F(DiskFileTest, TimesAndDosConversions) {
    // DOS date and time, checked against python3's datetime.
    _stXFILETIME st = {2021, 3, 4, 5, 6, 8, 500};
    uint32_t nDos = 0;
    // The year counts from 1980 and the seconds are stored in halves: 41, month 3, day 4, 5 h, 6
    // min and 8 / 2 = 4 pack into 1382295748. On the way back the 500 ms are lost; an odd second
    // would come back one lower.
    EXPECT_TRUE(CDiskFile::bSystemTimeToDosFileTime(&st, &nDos));
    std::vector<std::string> mots;
    ASSERT_TRUE(bPeerPythonMots("import datetime\nd=datetime.datetime(2021,3,4,5,6,8)\n"
                                "print(((d.year-1980)<<25)|(d.month<<21)|(d.day<<16)|(d.hour<<11)|(d.minute<<5)|(d.second//2))",
                                "", mots));
    EXPECT_EQ(std::to_string(nDos), mots.at(0));
    _stXFILETIME r{};
    EXPECT_TRUE(CDiskFile::bDosFileTimeToSystemTime(nDos, &r));
    EXPECT_EQ(r.wYear, 2021);
    EXPECT_EQ(r.wSecond, 8);
    EXPECT_EQ(r.wMilliseconds, 0);

    _stXFILETIME a = {2020, 1, 1, 0, 0, 0, 0}, b = {2021, 1, 1, 0, 0, 0, 0};
    // The sign is the reverse of strcmp: 1 means that the second time is the later one.
    EXPECT_EQ(CDiskFile::nCompareSystemTime(&a, &b), 1);
    EXPECT_EQ(CDiskFile::nCompareSystemTime(&b, &a), -1);
    EXPECT_EQ(CDiskFile::nCompareSystemTime(&a, &a), 0);

    // Set then read back the modification time (local time, here UTC).
    Ecrit("t", "x");
    CDiskFile f;
    ASSERT_TRUE(OuvreRW(f, WChemin("t")));
    _stXFILETIME stMod = {2019, 7, 14, 12, 34, 56, 0};
    EXPECT_TRUE(f.bSetTime(nullptr, nullptr, &stMod));
    _stXFILETIME stLu{};
    EXPECT_TRUE(f.bGetTime(nullptr, nullptr, &stLu));
    EXPECT_EQ(CDiskFile::nCompareSystemTime(&stMod, &stLu), 0);
    struct stat stat0;
    // Reads the time without the class, since a zone shift made alike by bSetTime and bGetTime
    // would cancel out above. The expected value is 1563107696, which holds as long as local time
    // is UTC.
    ASSERT_EQ(stat(Chemin("t").c_str(), &stat0), 0);
    ASSERT_TRUE(bPeerPythonMots("import datetime\nprint(int(datetime.datetime(2019,7,14,12,34,56,"
                                "tzinfo=datetime.timezone.utc).timestamp()))",
                                "", mots));
    EXPECT_EQ(std::to_string(stat0.st_mtime), mots.at(0));
}

TEST_F(DiskFileTest, MoveTakesTheOpenFile) {
    Ecrit("mv", "abc");
    CDiskFile a;
    ASSERT_TRUE(OuvreRW(a, WChemin("mv"), S::eSHARE_WRITELOCK));
    ASSERT_TRUE(a.bSeek(1, S::eSEEK_BEGIN));
    CDiskFile b;
    // The wrapper marks a as the source to take from. The position 1 set before goes along, so the
    // next byte read is 'b'.
    b = moveable_t<CDiskFile>{a};
    EXPECT_FALSE(a.bIsOpen());
    EXPECT_TRUE(b.bIsOpen());
    EXPECT_EQ(b.oGetOffset(), 1);
    char c = 0;
    EXPECT_TRUE(b.bRead(&c, 1, nullptr));
    EXPECT_EQ(c, 'b');
    EXPECT_EQ(b.vpclCastDiskFile(), &b);
    // The lock went with it.
    CDiskFile d;
    EXPECT_FALSE(OuvreRW(d, WChemin("mv"), S::eSHARE_READLOCK));
}

}  // namespace
