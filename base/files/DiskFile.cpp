// The disk file: opening with the stream modes, sharing through record locks
// held by the open file, reads and writes over the system's short transfers,
// sizes, locks, times, byte-order marks and whole files.
#include "base/files/DiskFile.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>
#include <dirent.h>
#include <pwd.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "base/dates/XTime.h"
#include "base/errors/XError.h"
#include "base/platform/WinApi.h"
#include "base/platform/XMalloc.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/SimpleBuffer.h"
#include "base/strings/KLBIN.h"
#include "base/text/CodePage.h"
#include "base/text/xEmulUnicode.h"

namespace {

// Linux moves at most this many bytes in one read or write.
constexpr size_t kMAX_TRANSFERT = 0x7FFFF000;

// A wide path in UTF-8 for one system call: on the stack up to 1024 bytes
// (terminator included), on the heap beyond.
class CCheminUTF8 {
public:
    // Null is taken as an empty path, which the path calls refuse with ENOENT. Check bOk before
    // psz(): when no heap block can be had, m_p is null and errno is ENOMEM.
    explicit CCheminUTF8(const wchar_t* psz) {
        if (psz == nullptr) psz = L"";
        const int n = nGetUTF8Len(psz);
        m_p = n <= int(sizeof(m_sz)) ? m_sz : static_cast<char*>(std::malloc(size_t(n)));
        if (m_p == nullptr) {
            errno = ENOMEM;
            return;
        }
        WideCharToMultiByte(65001, 0, psz, -1, m_p, n, nullptr, nullptr);
    }
    ~CCheminUTF8() {
        // m_p tells who owns the memory: m_sz is part of the object, anything else came from
        // malloc, or is null after a failure, which free accepts.
        if (m_p != m_sz) std::free(m_p);
    }
    CCheminUTF8(const CCheminUTF8&) = delete;
    CCheminUTF8& operator=(const CCheminUTF8&) = delete;
    bool bOk() const { return m_p != nullptr; }
    const char* psz() const { return m_p; }

private:
    char m_sz[1024];
    char* m_p;
};

// A UTF-8 text into at most nTaille wide characters (terminated); its count.
int nVersLarge(wchar_t* pszCible, unsigned int nTaille, const char* psz) {
    if (nTaille == 0) return 0;
    return UTF8ToWide(pszCible, nTaille, psz);
}

bool bConflit(int nErr) { return nErr == EAGAIN || nErr == EACCES || nErr == EDEADLK; }

std::wstring sSlashes(const wchar_t* psz) {
    std::wstring s(psz);
    for (wchar_t& c : s)
        if (c == L'\\') c = L'/';
    return s;
}

}  // namespace

// ===========================================================================
// System calls on paths
// ===========================================================================

#define KV_CHEMIN(var, path, fail) \
    CCheminUTF8 var(path);         \
    if (!var.bOk()) return fail

// Wrappers that use KV_CHEMIN return its last argument, without making the system call, when the
// conversion lacks memory. errno is then ENOMEM, so a caller handles it like any other failed
// call. The 0666 given here is reduced by the process umask.
int CDiskFile::Unix_open(const wchar_t* pszPath, int nFlags) { return Unix_ropen(pszPath, nFlags, 0666); }
int CDiskFile::Unix_open(const wchar_t* pszPath, int nFlags, int nMode) { return Unix_ropen(pszPath, nFlags, nMode); }
int CDiskFile::Unix_ropen(const wchar_t* pszPath, int nFlags, int nMode) {
    KV_CHEMIN(c, pszPath, -1);
    int fd;
    do fd = ::open(c.psz(), nFlags | O_LARGEFILE, nMode);
    while (fd < 0 && errno == EINTR);
    return fd;
}
FILE* CDiskFile::Unix_fopen(const wchar_t* pszPath, const char* pszMode) {
    KV_CHEMIN(c, pszPath, nullptr);
    return ::fopen64(c.psz(), pszMode);
}
int CDiskFile::__Unix_mkdir(const wchar_t* pszPath, int nMode) {
    KV_CHEMIN(c, pszPath, -1);
    return ::mkdir(c.psz(), mode_t(nMode));
}
int CDiskFile::__Unix_rmdir(const wchar_t* pszPath) {
    KV_CHEMIN(c, pszPath, -1);
    return ::rmdir(c.psz());
}
int CDiskFile::Unix_unlink(const wchar_t* pszPath) {
    KV_CHEMIN(c, pszPath, -1);
    return ::unlink(c.psz());
}
int CDiskFile::Unix_mkfifo(const wchar_t* pszPath, int nMode) {
    KV_CHEMIN(c, pszPath, -1);
    return ::mkfifo(c.psz(), mode_t(nMode));
}
int CDiskFile::__Unix_rename(const wchar_t* pszDe, const wchar_t* pszVers) {
    // Both names are converted before the call, so a lack of memory changes nothing on disk. An
    // existing target is replaced in one step, which bSauveFichier relies on.
    KV_CHEMIN(a, pszDe, -1);
    KV_CHEMIN(b, pszVers, -1);
    return ::rename(a.psz(), b.psz());
}
int CDiskFile::Unix_stat(const wchar_t* pszPath, struct stat* pst, int* pnErreur) {
    CCheminUTF8 c(pszPath);
    // KV_CHEMIN is not used here because a failed conversion must also reach *pnErreur, as ENOMEM.
    // On success *pnErreur is 0, while errno may still hold an older value.
    const int n = c.bOk() ? ::stat(c.psz(), pst) : -1;
    if (pnErreur) *pnErreur = n == 0 ? 0 : errno;
    return n;
}
int CDiskFile::Unix_lstat(const wchar_t* pszPath, struct stat* pst) {
    KV_CHEMIN(c, pszPath, -1);
    return ::lstat(c.psz(), pst);
}
int CDiskFile::Unix_utime(const wchar_t* pszPath, const struct utimbuf* pst) {
    KV_CHEMIN(c, pszPath, -1);
    return ::utime(c.psz(), pst);
}
int CDiskFile::Unix_chmod(const wchar_t* pszPath, int nMode) {
    KV_CHEMIN(c, pszPath, -1);
    return ::chmod(c.psz(), mode_t(nMode));
}
int CDiskFile::__Unix_chown(const wchar_t* pszPath, unsigned int nUid, unsigned int nGid) {
    KV_CHEMIN(c, pszPath, -1);
    return ::chown(c.psz(), nUid, nGid);
}
int CDiskFile::Unix_access(const wchar_t* pszPath, int nMode, int* pnErreur) {
    CCheminUTF8 c(pszPath);
    const int n = c.bOk() ? ::access(c.psz(), nMode) : -1;
    if (pnErreur) *pnErreur = n == 0 ? 0 : errno;
    return n;
}
int CDiskFile::__Unix_statfs(const wchar_t* pszPath, struct statfs* pst) {
    KV_CHEMIN(c, pszPath, -1);
    return ::statfs(c.psz(), pst);
}
__dirstream* CDiskFile::__Unix_opendir(const wchar_t* pszPath) {
    KV_CHEMIN(c, pszPath, nullptr);
    return ::opendir(c.psz());
}
int CDiskFile::Unix_chdir(const wchar_t* pszPath) {
    KV_CHEMIN(c, pszPath, -1);
    return ::chdir(c.psz());
}
int CDiskFile::Unix_system(const wchar_t* pszCommande) {
    KV_CHEMIN(c, pszCommande, -1);
    // The result is the wait status, not the exit code: a command that exits with 3 gives 768, to
    // be decoded with WEXITSTATUS. -1 is a failure to run it, or of the conversion.
    return ::system(c.psz());
}

bool CDiskFile::Unix_getcwd(wchar_t* pszCible, unsigned int nTaille) {
    if (pszCible == nullptr || nTaille == 0) {
        errno = ERANGE;
        return false;
    }
    char szPile[1024];
    std::vector<char> vTas;
    char* p = szPile;
    if (nTaille > sizeof(szPile)) {
        vTas.resize(nTaille);
        p = vTas.data();
    }
    // nTaille bounds the bytes here and the wide characters below. A UTF-8 text never has fewer
    // bytes than characters, so whatever getcwd accepts also fits the target. A longer path fails
    // with ERANGE from getcwd.
    if (::getcwd(p, nTaille) == nullptr) return false;
    nVersLarge(pszCible, nTaille, p);
    return true;
}

// Tries HOME, then the password entry of the real user id, then the current folder. Returns the
// number of characters written; 0 with "." in the target tells that no home was found.
int CDiskFile::Unix_gethomedir(wchar_t* pszCible, unsigned int nTaille) {
    const char* psz = std::getenv("HOME");
    std::string sPw;
    if (psz == nullptr) {
        struct passwd stPw;
        struct passwd* pstPw = nullptr;
        char szTampon[4096];
        // getpwuid_r also returns 0 when the user has no entry and then leaves pstPw null, so both
        // are tested. pw_dir points into szTampon, which ends with this block, hence the copy in
        // sPw.
        if (getpwuid_r(getuid(), &stPw, szTampon, sizeof(szTampon), &pstPw) == 0 && pstPw && pstPw->pw_dir) {
            sPw = pstPw->pw_dir;
            psz = sPw.c_str();
        }
    }
    if (psz == nullptr) {
        nVersLarge(pszCible, nTaille, ".");
        return 0;
    }
    return nVersLarge(pszCible, nTaille, psz);
}

// ===========================================================================
// Life cycle
// ===========================================================================

CDiskFile::CDiskFile() = default;

CDiskFile::CDiskFile(moveable_t<CDiskFile> clSource) : CDiskFile() { *this = clSource; }

CDiskFile& CDiskFile::operator=(moveable_t<CDiskFile> clSource) {
    CDiskFile& src = clSource.r;
    if (&src == this) return *this;
    m_clPath.Assign(src.m_clPath);
    // The exchange gives src the descriptor this object held, and src.Close() below closes it. The
    // path is copied, not exchanged, so src still names its former file.
    std::swap(m_nFd, src.m_nFd);
    std::swap(m_nPosition, src.m_nPosition);
    std::swap(m_nFlags, src.m_nFlags);
    std::swap(m_pszNomErreur, src.m_pszNomErreur);
    std::swap(m_pclErreur, src.m_pclErreur);
    std::swap(m_bConflitReel, src.m_bConflitReel);
    // The offset state goes with the descriptor; neither block describes
    // the file its object now holds.
    std::swap(m_bFdDecale, src.m_bFdDecale);
    _LacheBloc();
    src._LacheBloc();
    src.Close();
    // Close returns early when src received no descriptor and would then keep the exchanged name,
    // so it is freed here. After a full Close the pointer is already null.
    std::free(src.m_pszNomErreur);
    src.m_pszNomErreur = nullptr;
    return *this;
}

CDiskFile::~CDiskFile() {
    if (m_nFd != -1) Close();
    std::free(m_pszNomErreur);
    m_pszNomErreur = nullptr;
    std::free(m_pbyBloc);
    m_pbyBloc = nullptr;
}

void CDiskFile::Close() {
    _LacheBloc();
    if (m_nFd == -1) return;
    // Linux releases the descriptor even when close reports EINTR, so that counts as closed.
    // Calling close again could hit a descriptor that another thread has just been given under the
    // same number.
    if (::close(m_nFd) != 0 && errno != EINTR) return;
    // m_clPath stays, since bReopen opens the same path again after Close. The error name is
    // dropped, so later errors name the path until vbSetNameForError is called again.
    m_nFd = -1;
    m_bFdDecale = false;
    m_nFlags = -1;
    m_nPosition = 0;
    std::free(m_pszNomErreur);
    m_pszNomErreur = nullptr;
}

// ===========================================================================
// Errors
// ===========================================================================

const wchar_t* CDiskFile::_pszNomErreur() const { return m_pszNomErreur ? m_pszNomErreur : m_clPath.pszGet(); }

// Records one failure in m_pclErreur and leaves nErreur in errno. nMessage 0 adds no user text,
// which lets bLockFile put in its own with offset and length. nErreur 0 stands for a failure
// without a system error, such as an exact read cut short by the end of the file.
void CDiskFile::_Erreur(int nErreur, unsigned int nMessage, eGENRE eGenre, int bExact, uint32_t nDemande,
                        uint32_t nObtenu, int64_t nOffsetAvant) {
    const _stMyModuleInfo* pstInfo = KLL_pstGetMyModuleInfo();
    m_pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    m_pclErreur->InitModInfo(pstInfo, 1);
    m_pclErreur->SetSystemErrorParam(nErreur);
    // A descriptor shown with %p: handed over as a pointer-sized value.
    m_pclErreur->AddDebugMessagePrintf(L"##(IXStream)-Handle=<%p>##", reinterpret_cast<void*>(intptr_t(m_nFd)));
    if (eGenre == GENRE_LECTURE) {
        m_pclErreur->AddDebugMessagePrintf(L"##(IXStream)-bExact=<%d>##", bExact);
        m_pclErreur->AddDebugMessagePrintf(L"##(IXStream)-A lire=<%u>, lu=<%u>##", nDemande, nObtenu);
        m_pclErreur->AddDebugMessagePrintf(L"##(IXStream)-Offset=<%llu>##",
                                           static_cast<unsigned long long>(nOffsetAvant));
    } else if (eGenre == GENRE_ECRITURE) {
        m_pclErreur->AddDebugMessagePrintf(L"##(IXStream)-Access=<%x>##", m_nFlags);
    }
    if (nMessage != 0) m_pclErreur->AddUserMessageFirst(pstInfo, nMessage, _pszNomErreur());
    m_pclErreur->AddInfo(EIT_SRCFILE, _pszNomErreur());
    errno = nErreur;
}

// True means that an error was recorded, not that the operation worked: a success and a null
// pclErreur both answer false. errno is read first, before RAZ can change it.
bool CDiskFile::_bOnError(bool bOk, CXError* pclErreur) {
    if (pclErreur == nullptr) return false;
    const int nErr = errno;
    pclErreur->RAZ();
    if (bOk) return false;
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    pclErreur->SetSystemErrorParam(nErr);
    errno = nErr;
    return true;
}

void CDiskFile::_OnMemoryError(CXError* pclErreur) {
    if (pclErreur == nullptr) return;
    pclErreur->RAZ();
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    pclErreur->InitModInfo(KLL_pstGetMyModuleInfo(), 1);
    pclErreur->AddDebugMessageNoFormat(L"##MemoryException##");
}

// ===========================================================================
// Opening
// ===========================================================================

bool CDiskFile::bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
                      int* pnCree) {
    std::wstring sCopie;
    if (pszNom != nullptr && std::wcschr(pszNom, L'\\') != nullptr) {
        sCopie = sSlashes(pszNom);
        pszNom = sCopie.c_str();
    }
    m_pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    if (pnCree) *pnCree = 0;
    m_bConflitReel = false;
    _LacheBloc();
    // A second open would leak the first descriptor (and keep its lock).
    if (m_nFd != -1) Close();
    // A null or empty name keeps the path the object already has. bReopen passes the pointer of
    // m_clPath itself, and comparing the pointers avoids assigning the path from its own buffer.
    if (pszNom != nullptr && *pszNom != 0 && pszNom != m_clPath.pszGet()) m_clPath.AssignAbsolutePath(pszNom);

    const int nAcces = (eAccess == eACCESS_AUCUN) ? O_RDONLY : int(eAccess);
    // The values of eAccess and eCreate are used directly as open flags. O_NONBLOCK lets the open
    // of a FIFO for reading return at once instead of waiting for a writer; it has no effect on
    // regular files.
    int nFlags = nAcces | O_NONBLOCK | int(eCreate);
    if (int(eFlag) & 2) nFlags |= O_DSYNC;
    m_nFlags = nFlags;
    const wchar_t* pszPath = m_clPath.pszGet();

    bool bRepertoire = false;
    // For a folder the flags are replaced rather than added to, because Linux refuses to open one
    // for writing. If the path is not a folder, or the flag has another value, the normal open
    // follows.
    if (int(eFlag) == 0x10000) {
        struct stat st;
        if (Unix_stat(pszPath, &st, nullptr) == 0 && S_ISDIR(st.st_mode)) {
            bRepertoire = true;
            nFlags = O_DIRECTORY;
            m_nFlags = nFlags;
        }
    }

    int fd = -1;
    int nErr = 0;
    if (!bRepertoire && int(eCreate) == O_CREAT) {
        // In two steps, so that EEXIST tells that the file was there. The
        // creating step is exclusive: when another process creates the file
        // in between, it is opened as existing rather than reported created.
        for (int nEssai = 0; nEssai < 8 && fd < 0; ++nEssai) {
            // When the file is missing, this open gives ENOENT and the next one creates it. If
            // another process creates it between the two, the second open gets EEXIST and the next
            // round opens that file. The eight rounds bound the case where the file keeps
            // appearing and vanishing.
            fd = Unix_ropen(pszPath, (nFlags & ~O_CREAT) | O_CLOEXEC, 0666);
            if (fd >= 0) {
                // A success that still carries EEXIST: it goes to errno at the end of the method,
                // so the caller can tell an existing file from a new one.
                nErr = EEXIST;
                break;
            }
            fd = Unix_ropen(pszPath, nFlags | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                if (pnCree) *pnCree = 1;
                nErr = 0;
                break;
            }
            nErr = errno;
            if (nErr != EEXIST) break;
        }
    } else {
        fd = Unix_ropen(pszPath, nFlags | O_CLOEXEC, 0666);
        if (fd < 0) nErr = errno;
    }

    if (fd >= 0 && !bRepertoire) {
        // A directory opens as a file only with the directory flag: read as
        // a file it has no bytes, and its size reads as the largest offset.
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            fd = -1;
            nErr = EISDIR;
        }
    }

    if (fd >= 0 && !bRepertoire && eShare != eSHARE_NOLOCK) {
        // The whole file, as a lock of this open file: it conflicts with
        // other opens of this process too, and dies with the descriptor.
        struct flock stVerrou {};
        stVerrou.l_type = static_cast<short>(eShare == eSHARE_READLOCK ? F_RDLCK : F_WRLCK);
        // l_start and l_len stay 0, and a length of 0 reaches the end of the file however far it
        // grows.
        stVerrou.l_whence = SEEK_SET;
        if (int(eShare) != eSHARE_READLOCK && int(eShare) != eSHARE_WRITELOCK) stVerrou.l_type = short(eShare);
        if (::fcntl(fd, F_OFD_SETLK, &stVerrou) != 0) {
            // errno must be read before close can change it. Each failure here is reported as
            // nERREUR_CONFLIT, and m_bConflitReel keeps the difference between a lock held
            // elsewhere and, for example, EBADF for a write lock on a descriptor open for reading.
            // bOpenReessais tries again in the first case.
            m_bConflitReel = bConflit(errno);
            ::close(fd);
            fd = -1;
            nErr = nERREUR_CONFLIT;
        }
    }

    if (fd < 0) {
        // The file may have been created above and then refused at the lock, so the 1 set earlier
        // is taken back.
        if (pnCree) *pnCree = 0;
        unsigned int nMessage = 0;
        // The message depends on the create mode. A mode outside these three, such as O_CREAT with
        // O_EXCL from bSauveFichier, leaves nMessage at 0 and gets no user text.
        if (int(eCreate) == 0)
            nMessage = 28139;
        else if (int(eCreate) == 0x40)
            nMessage = 28002;
        else if (int(eCreate) == 0x240)
            nMessage = 28140;
        _Erreur(nErr, nMessage);
        return false;
    }
    m_nFd = fd;
    m_nPosition = 0;
    m_bFdDecale = false;
    if (int(eCreate) == 0x240 && pnCree) *pnCree = 1;
    errno = nErr;
    return true;
}

bool CDiskFile::bReopen(eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag) {
    Close();
    return bOpen(m_clPath.pszGet(), eAccess, eShare, eCreate, eFlag, nullptr);
}

bool CDiskFile::bOpenReessais(const wchar_t* pszNom, int nModeCompte, uint32_t nLimite, eACCESS eAccess,
                              eSHARE eShare, eCREATE eCreate, eFLAG eFlag, int* pnCree) {
    // Bound of the count mode's "no limit" (0).
    constexpr uint32_t kESSAIS_SANS_LIMITE = 1000;
    // The kernel grants a write lock on a descriptor open for writing and answers EBADF on a
    // read-only one, so a read access is widened here before the attempts.
    if (eAccess == eACCESS_READ) eAccess = eACCESS_READWRITE;
    const auto tDebut = std::chrono::steady_clock::now();
    const uint32_t nEssais = nLimite == 0 ? kESSAIS_SANS_LIMITE : nLimite;
    // nLimite is a number of attempts when nModeCompte is not 0, and milliseconds otherwise.
    // Counting with 3 makes three attempts. Timing with 250 makes attempts at about 0, 100, 200
    // and 300 ms and gives up after the last, if each open is quick. 0 means at most 1000 attempts
    // when counting, and a single attempt when timing.
    for (uint32_t nEssai = 1;; ++nEssai) {
        if (bOpen(pszNom, eAccess, eShare, eCreate, eFlag, pnCree)) return true;
        // Only a real conflict is worth another attempt.
        if (errno != nERREUR_CONFLIT || !m_bConflitReel) return false;
        if (nModeCompte != 0) {
            if (nEssai >= nEssais) return false;
            sched_yield();
        } else {
            const auto nEcoule = std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - tDebut)
                                     .count();
            if (nEcoule >= int64_t(nLimite)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        errno = nERREUR_CONFLIT;
    }
}

// ===========================================================================
// Reads and writes
// ===========================================================================

bool CDiskFile::bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) {
    m_pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    // bReadLine moves m_nPosition without moving the descriptor, so the two are brought together
    // before read uses the descriptor's own offset.
    if (!_bCaleFd()) return false;
    const int64_t nAvant = m_nPosition;
    size_t nLu = 0;
    int nErr = 0;
    while (nLu < nTaille) {
        const size_t nMorceau = std::min<size_t>(nTaille - nLu, kMAX_TRANSFERT);
        const ssize_t n = ::read(m_nFd, static_cast<char*>(pCible) + nLu, nMorceau);
        if (n < 0) {
            if (errno == EINTR) continue;
            nErr = errno;
            break;
        }
        if (n == 0) break;
        nLu += size_t(n);
    }
    // The descriptor moved by what was read, even before a failure.
    m_nPosition += int64_t(nLu);
    if (nErr != 0) {
        _Erreur(nErr, 28003, GENRE_LECTURE, pnLu == nullptr, nTaille, uint32_t(nLu), nAvant);
        return false;
    }
    // pnLu decides what a short read means. With 10 bytes left and 16 asked, a caller that gives
    // pnLu gets true and 10; one that passes null asked for an exact count and gets false with an
    // error. The position moves by 10 either way.
    if (pnLu) {
        *pnLu = uint32_t(nLu);
        return true;
    }
    if (nLu != nTaille) {
        _Erreur(0, 28003, GENRE_LECTURE, 1, nTaille, uint32_t(nLu), nAvant);
        return false;
    }
    return true;
}

bool CDiskFile::bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) {
    // Every write of this object comes here (the formatted texts, the
    // growths, the copies into itself): the line block would go stale.
    _LacheBloc();
    m_pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    if (!_bCaleFd()) return false;
    if (nTaille == 0) {
        if (pnEcrit) *pnEcrit = 0;
        return true;
    }
    size_t nEcrit = 0;
    int nErr = 0;
    while (nEcrit < nTaille) {
        const size_t nMorceau = std::min<size_t>(nTaille - nEcrit, kMAX_TRANSFERT);
        const ssize_t n = ::write(m_nFd, static_cast<const char*>(pData) + nEcrit, nMorceau);
        if (n < 0) {
            if (errno == EINTR) continue;
            nErr = errno;
            break;
        }
        if (n == 0) break;
        nEcrit += size_t(n);
    }
    // Bytes written before a failure stay in the file, so the position and *pnEcrit count them
    // too.
    m_nPosition += int64_t(nEcrit);
    if (pnEcrit) *pnEcrit = uint32_t(nEcrit);
    if (nEcrit != nTaille) {
        _Erreur(nErr, 28008, GENRE_ECRITURE);
        return false;
    }
    return true;
}

bool CDiskFile::bReadO(void* pCible, int64_t nTaille, int64_t* pnLu) {
    int64_t nLu = 0;
    if (pnLu) *pnLu = 0;
    while (nLu < nTaille) {
        // bRead counts in 32 bits, so 5 GiB, or 5368709120 bytes, is read as 4294967295 and then
        // 1073741825.
        const uint32_t nMorceau = uint32_t(std::min<int64_t>(nTaille - nLu, 0xFFFFFFFFll));
        uint32_t n = 0;
        // Passing &n makes the end of the file a short success rather than an error.
        if (!bRead(static_cast<char*>(pCible) + nLu, nMorceau, &n)) return false;
        nLu += n;
        if (pnLu) *pnLu = nLu;
        if (n < nMorceau) break;  // end of the file
    }
    return true;
}

bool CDiskFile::bReadO(int64_t nOffset, void* pCible, int64_t nTaille, int64_t* pnLu) {
    if (pnLu) *pnLu = 0;
    if (m_nPosition != nOffset && !bSeek(nOffset, eSEEK_BEGIN)) return false;
    return bReadO(pCible, nTaille, pnLu);
}

// ===========================================================================
// Line reading
// ===========================================================================
//
// The stream's generic line reader asks the file for 80 characters at a
// time and seeks back past what follows the line end: two or more system
// calls a line. The disk file serves the same reads from a block of the
// file read ahead with pread, and gives exactly the generic reader's
// results (text, truncation, return value, position, chunk by chunk: the
// line-end rules depend on where the 80-character chunks fall).
//
// The block holds what the file contained when it was read. It is dropped
// by every operation of this object that writes, changes the size, or
// opens, closes or hands over the descriptor; reads and seeks keep it. A
// chunk is served from it only when the chunk and the character after it
// lie inside; otherwise the block is read again from the chunk, so the end
// of the file is always taken from the file itself (lines appended by
// another writer are seen). Other reads still go to the descriptor.

namespace {

constexpr uint32_t kTAILLE_BLOC = 64 * 1024;

const char* pChercheCar(const char* p, char c, size_t n) { return static_cast<const char*>(std::memchr(p, c, n)); }
const wchar_t* pChercheCar(const wchar_t* p, wchar_t c, size_t n) { return std::wmemchr(p, c, n); }

}  // namespace

bool CDiskFile::bReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    return _bReadLineBloc(pszCible, nTaille, pnTronque, nFlags);
}
bool CDiskFile::bReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    return _bReadLineBloc(pszCible, nTaille, pnTronque, nFlags);
}

bool CDiskFile::_bCaleFd() {
    // To be called before anything that uses the descriptor's own offset: read, write or a seek
    // from the current position. pread and absolute seeks do not need it. The flag stays set when
    // the seek fails, so the next call tries again.
    if (!m_bFdDecale) return true;
    if (::lseek64(m_nFd, m_nPosition, SEEK_SET) < 0) {
        _Erreur(errno, 28005);
        return false;
    }
    m_bFdDecale = false;
    return true;
}

// False when the file cannot be read at nOffset with pread (closed, not
// open for reading, a pipe, a directory, a failure): the caller then leaves
// the line to the generic reader, which reports it as before.
bool CDiskFile::_bRemplitBloc(int64_t nOffset) {
    // Emptied first, so that a failure leaves a block that serves nothing instead of old bytes
    // under a wrong offset.
    m_nBlocTaille = 0;
    if (m_pbyBloc == nullptr) {
        m_pbyBloc = static_cast<uint8_t*>(std::malloc(kTAILLE_BLOC));
        if (m_pbyBloc == nullptr) return false;
    }
    size_t nLu = 0;
    // Reads on until the block is full or the file ends. _bReadLineBloc depends on this: a block
    // shorter than kTAILLE_BLOC proves that the end of the file was reached.
    while (nLu < kTAILLE_BLOC) {
        const ssize_t n = ::pread64(m_nFd, m_pbyBloc + nLu, kTAILLE_BLOC - nLu, nOffset + int64_t(nLu));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        nLu += size_t(n);
    }
    m_nBlocDebut = nOffset;
    m_nBlocTaille = uint32_t(nLu);
    return true;
}

// The generic reader's steps, on chunks that start at q (a file offset)
// and are read from the block; the position is set once, at the end.
template <typename T>
bool CDiskFile::_bReadLineBloc(T* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) {
    // Each turn looks for a line end in one chunk at q, appends the text before it to pszCible,
    // and either finishes through bFin or goes on to the next chunk. m_nPosition does not change
    // before bFin, so the fallback can start the line afresh.
    constexpr uint32_t nBLOC = 80;  // the generic reader's chunk
    constexpr int64_t nCAR = sizeof(T);
    constexpr int64_t nBESOIN = (nBLOC + 1) * nCAR;  // a chunk and the character after it
    if (pnTronque == nullptr || pszCible == nullptr || nTaille == 0) return false;
    if (m_nFd == -1) return IXStream::bReadLine(pszCible, nTaille, pnTronque, nFlags);
    pszCible[0] = 0;
    *pnTronque = 0;
    // As the generic reader: a one-character target could not advance.
    if (nTaille < 2) return false;
    m_pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    const bool bCRLFSeulement = (nFlags & nREADLINE_CRLF_SEULEMENT) != 0;
    const auto bFin = [this](int64_t nPosition, bool bOk) {
        // The new position is recorded without a seek; _bCaleFd moves the descriptor when another
        // operation needs it. A run of lines from one block thus costs no system call.
        if (nPosition != m_nPosition) {
            m_nPosition = nPosition;
            m_bFdDecale = true;
        }
        return bOk;
    };
    bool bFinFichier = false;  // the block, read during this call, reaches the end of the file
    uint32_t nLongueur = 0;
    for (int64_t q = m_nPosition;;) {
        const int64_t nFinBloc = m_nBlocDebut + m_nBlocTaille;
        // The distance from the block start must be a multiple of the character size, so that
        // aBloc is aligned for T. With char and a full block at 0, a chunk at 65455 is served, as
        // 65455 + 81 = 65536; one at 65456 makes the block be read again from there. Near the end
        // of the file a shorter chunk is accepted if this call has itself seen that end.
        const bool bServi = m_nBlocTaille != 0 && q >= m_nBlocDebut && (q - m_nBlocDebut) % nCAR == 0 &&
                            (q + nBESOIN <= nFinBloc || (bFinFichier && q <= nFinBloc));
        if (!bServi) {
            if (!_bRemplitBloc(q)) {
                // Nothing was moved yet: the generic reader takes the line
                // from its start.
                _LacheBloc();
                return IXStream::bReadLine(pszCible, nTaille, pnTronque, nFlags);
            }
            bFinFichier = m_nBlocTaille < kTAILLE_BLOC;
        }
        const T* aBloc = reinterpret_cast<const T*>(m_pbyBloc + (q - m_nBlocDebut));
        const int64_t nDispo = m_nBlocDebut + m_nBlocTaille - q;  // below nBESOIN: up to the end of the file
        const uint32_t nLu = uint32_t(std::min<int64_t>(nDispo, nBLOC * nCAR));
        // With wchar_t, 10 bytes left give 2 characters and 2 odd bytes; nAvance keeps all 10, so
        // the odd bytes are passed over with the last text.
        uint32_t nCars = nLu / uint32_t(nCAR);
        int64_t nAvance = nLu;
        // No whole character is left. If the last line had exactly 80 characters without a line
        // end, its text was taken in the previous turn and the answer is still true; the next call
        // finds nothing and returns false.
        if (nCars == 0) return bFin(q + nLu, nLongueur != 0);
        const bool bPlein = nCars == nBLOC;

        int64_t nFinLigne = -1;
        uint32_t nLongueurFin = 0;
        if (bCRLFSeulement) {
            for (uint32_t i = 0; nFinLigne < 0;) {
                // In this mode a lone CR or LF is ordinary text, so after a CR without LF the
                // search goes on behind it.
                const T* pCR = pChercheCar(aBloc + i, T(13), nCars - i);
                if (pCR == nullptr) break;
                i = uint32_t(pCR - aBloc);
                if (i + 1 < nCars) {
                    if (aBloc[i + 1] == 10) nFinLigne = i, nLongueurFin = 2;
                } else if (bPlein && nDispo >= nBESOIN && aBloc[nBLOC] == 10) {
                    // The CR closes a full chunk and LF follows it.
                    nAvance += nCAR;
                    nFinLigne = i, nLongueurFin = 2;
                }
                i++;
                if (i >= nCars) break;
            }
        } else if (const T* pCR = pChercheCar(aBloc, T(13), nCars)) {
            // The whole chunk is searched for a CR before LF is considered, so an LF standing
            // before a CR in the same chunk remains in the text. This order is part of matching
            // the generic reader.
            const uint32_t i = uint32_t(pCR - aBloc);
            if (i + 1 < nCars) {
                nFinLigne = i;
                nLongueurFin = aBloc[i + 1] == 10 ? 2 : 1;
            } else if (bPlein) {
                // The next chunk starts with this CR.
                nAvance -= nCAR;
                // Whether LF follows cannot be seen in this chunk. With a CR as the 80th
                // character, 79 are copied and q advances by 79, so the CR comes first in the next
                // chunk, where its successor can be tested.
                nCars--;
            } else {
                // The last character of the data: consumed with the line.
                nFinLigne = i;
                nLongueurFin = 1;
            }
        } else if (const T* pLF = pChercheCar(aBloc, T(10), nCars)) {
            nFinLigne = pLF - aBloc;
            nLongueurFin = 1;
        }

        const uint32_t nTexte = nFinLigne >= 0 ? uint32_t(nFinLigne) : nCars;
        // One slot is kept for the terminator: with nTaille 10, a line of 9 characters fits, while
        // one of 12 gives 9 characters, *pnTronque 1 and a position after the ninth, so the next
        // call continues inside the same line. The sum is made in 64 bits so that it cannot wrap.
        if (uint64_t(nLongueur) + nTexte >= nTaille) {
            const uint32_t nPris = nTaille - 1 - nLongueur;
            std::memcpy(pszCible + nLongueur, aBloc, nPris * sizeof(T));
            pszCible[nTaille - 1] = 0;
            *pnTronque = 1;
            return bFin(q + int64_t(nPris) * nCAR, true);
        }
        std::memcpy(pszCible + nLongueur, aBloc, nTexte * sizeof(T));
        nLongueur += nTexte;
        pszCible[nLongueur] = 0;
        if (nFinLigne >= 0) return bFin(q + (nFinLigne + nLongueurFin) * nCAR, true);
        // A chunk that is not full and has no line end is the last line of the file, and counts as
        // a valid line.
        if (!bPlein) return bFin(q + nAvance, true);
        q += nAvance;
    }
}

// ===========================================================================
// Positions and sizes
// ===========================================================================

bool CDiskFile::bSeek(int64_t nOffset, eSEEK eOrigine) {
    m_pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    // An offset from the current position needs the descriptor where m_nPosition says. From the
    // start or the end the old offset plays no part, so the extra seek is spared.
    if (eOrigine == eSEEK_CURRENT && !_bCaleFd()) return false;
    const off64_t n = ::lseek64(m_nFd, nOffset, int(eOrigine));
    if (n < 0) {
        _Erreur(errno, 28005);
        return false;
    }
    m_nPosition = n;
    m_bFdDecale = false;
    return true;
}

int64_t CDiskFile::oGetSize() {
    const off64_t nFin = ::lseek64(m_nFd, 0, SEEK_END);
    if (nFin < 0) return -1;
    if (::lseek64(m_nFd, m_nPosition, SEEK_SET) < 0) {
        m_bFdDecale = true;  // left at the end
        return -1;
    }
    m_bFdDecale = false;
    return nFin;
}

int64_t CDiskFile::oGetSizeFast() {
    // One seek less than oGetSize, at the price that the position stays at the end. Seek before
    // reading on.
    const off64_t nFin = ::lseek64(m_nFd, 0, SEEK_END);
    if (nFin < 0) return -1;
    m_nPosition = nFin;
    m_bFdDecale = false;
    return nFin;
}

bool CDiskFile::bFlush() {
    m_pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    if (::fsync(m_nFd) != 0) {
        _Erreur(errno, 28001);
        return false;
    }
    return true;
}

bool CDiskFile::bSetSize(int64_t nTaille, eGROW eGrow) {
    if (eGrow != eGROW_ABSOLUTE && eGrow != eGROW_RELATIVE) return false;
    // The seek works out the new size and puts it in m_nPosition, which the truncation then uses.
    // A file of 100 bytes with -30 and eGROW_RELATIVE seeks to 70 and is cut there. After the call
    // the position is at the new end.
    if (!bSeek(nTaille, eGrow == eGROW_ABSOLUTE ? eSEEK_BEGIN : eSEEK_END)) return false;
    _LacheBloc();
    if (::ftruncate64(m_nFd, m_nPosition) != 0) {
        _Erreur(errno, 28004);
        return false;
    }
    return true;
}

bool CDiskFile::bIncreaseSize(int64_t nTaille) {
    // Nothing to add: seeking before the end would rewrite the last byte.
    if (nTaille < 1) return true;
    // Adding 50 to a file of 100 bytes seeks to 149 and writes one zero byte there: the size
    // becomes 150, the gap reads as zeros, and the position ends at 150.
    if (!bSeek(nTaille - 1, eSEEK_END)) return false;
    const uint8_t byZero = 0;
    return bWrite(&byZero, 1, nullptr);
}

bool CDiskFile::bExtendFile(int64_t nTaille) {
    if (!bSetSize(nTaille, eGROW_ABSOLUTE)) return false;
    // Size 0: the file is now empty, which is what was asked.
    if (nTaille == 0) return true;
    const uint8_t byZero = 0;
    return IXStream::bWrite(nTaille - 1, &byZero, 1, nullptr);
}

// ===========================================================================
// Copies
// ===========================================================================

bool CDiskFile::bExtract(IXStream* piCible, int64_t n) {
    if (n < 0) {
        // A negative n asks for everything from the current position to the end of the file.
        const int64_t nTaille = oGetSize();
        if (nTaille < 0) return false;
        n = nTaille - m_nPosition;
    }
    if (n <= 0) return true;
    constexpr uint32_t kBLOC = 65536;
    uint8_t* pby = static_cast<uint8_t*>(std::malloc(kBLOC));
    if (pby == nullptr) return false;
    bool bOk = true;
    while (n > 0) {
        uint32_t nLu = 0;
        if (!bRead(pby, kBLOC, &nLu)) {
            bOk = false;
            break;
        }
        uint32_t nUtile = nLu;
        // Whole blocks are read even when less is wanted, and the surplus is given back by
        // seeking. For n = 70000 the second read may bring 65536 bytes where 4464 are wanted, so
        // it seeks back 61072; the position ends right after the last byte copied.
        if (int64_t(nLu) > n) {
            if (!bSeek(-(int64_t(nLu) - n), eSEEK_CURRENT)) {
                bOk = false;
                break;
            }
            nUtile = uint32_t(n);
        }
        if (nUtile > 0 && !piCible->bWrite(pby, nUtile, nullptr)) {
            bOk = false;
            break;
        }
        n -= nUtile;
        // A short read is the end of the file. The copy then ends as a success, even with fewer
        // than n bytes delivered.
        if (nLu < kBLOC) break;
    }
    std::free(pby);
    return bOk;
}

bool CDiskFile::bExtract(const wchar_t* pszCible, int64_t nOffset, int64_t nTaille) {
    if (!bSeek(nOffset, eSEEK_BEGIN)) return false;
    CDiskFile clCible;
    if (!clCible.bOpen(pszCible, eACCESS_WRITE, eSHARE_NOLOCK, eCREATE_CREATE, eFLAG_NONE, nullptr)) return false;
    if (!bExtract(&clCible, nTaille)) {
        clCible.Close();
        Unix_unlink(clCible.pszGetName());
        return false;
    }
    return true;
}

bool CDiskFile::bExtractFromFile(const wchar_t* pszSource, int64_t nOffset, int64_t nTaille) {
    // The data is appended: this object goes to its end, then the source does the copying with
    // this object as target. A negative nTaille takes the source from nOffset to its end.
    if (!bSeek(0, eSEEK_END)) return false;
    CDiskFile clSource;
    if (!clSource.bOpen(pszSource, eACCESS_READ, eSHARE_NOLOCK, eCREATE_OPEN, eFLAG_NONE, nullptr)) return false;
    if (!clSource.bSeek(nOffset, eSEEK_BEGIN)) return false;
    if (!clSource.bExtract(this, nTaille)) {
        clSource.Close();
        return false;
    }
    return true;
}

bool CDiskFile::bOpenW(const wchar_t*, eACCESS, eSHARE, eCREATE, eFLAG, int*) { return false; }
bool CDiskFile::bExtractW(const wchar_t*, int64_t, int64_t) { return false; }
bool CDiskFile::bExtractFromFileW(const wchar_t*, int64_t, int64_t) { return false; }
const wchar_t* CDiskFile::pwszGetName() { return pszGetName(); }
bool CDiskFile::vbIsUNICODEFileName() { return true; }
void CDiskFile::vxSetNameForErrorW(const wchar_t*) {}
void CDiskFile::m953EmptyMethodXStream() {}
void CDiskFile::m954EmptyMethodXStream() {}
void CDiskFile::m955EmptyMethodXStream() {}
void CDiskFile::m956EmptyMethodXStream() {}
void CDiskFile::m957EmptyMethodXStream() {}
void CDiskFile::m958EmptyMethodXStream() {}
void CDiskFile::m959EmptyMethodXStream() {}
void CDiskFile::m960EmptyMethodXStream() {}

// ===========================================================================
// Simple answers
// ===========================================================================

const wchar_t* CDiskFile::pszGetName() { return m_clPath.pszGet(); }
int64_t CDiskFile::oGetOffset() { return m_nPosition; }
bool CDiskFile::bIsOpen() { return m_nFd != -1; }
IXStream::eACCESS CDiskFile::veGetAccess() { return static_cast<eACCESS>(m_nFlags); }
bool CDiskFile::bGetVFSFileName(CTString*) { return false; }
CDiskFile* CDiskFile::vpclCastDiskFile() { return this; }

void CDiskFile::vxSetNameForError(const wchar_t* pszNom) {
    if (!vbSetNameForError(pszNom)) throw std::bad_alloc();
}

// The name given here replaces the path in error messages, and null goes back to the path. The
// text is copied, so the caller keeps its own. False means that no memory was had.
bool CDiskFile::vbSetNameForError(const wchar_t* pszNom) {
    std::free(m_pszNomErreur);
    m_pszNomErreur = nullptr;
    if (pszNom == nullptr) return true;
    const size_t nOctets = (std::wcslen(pszNom) + 1) * sizeof(wchar_t);
    auto* psz = static_cast<wchar_t*>(XMALLOC_pResize_(nullptr, nOctets));
    if (psz == nullptr) return false;
    std::memcpy(psz, pszNom, nOctets);
    m_pszNomErreur = psz;
    return true;
}

bool CDiskFile::vbSetNameForErrorW(const wchar_t*) { return true; }

// ===========================================================================
// Locks
// ===========================================================================

bool CDiskFile::_bVerrou(int nType, int64_t nOffset, int64_t n, bool bAttend) {
    // The braces also set l_pid to 0, which the F_OFD commands require. These locks belong to the
    // open file, like the one bOpen takes: on the same descriptor a new lock replaces the old one
    // over its range rather than conflicting with it.
    struct flock stVerrou {};
    stVerrou.l_type = static_cast<short>(nType);
    stVerrou.l_whence = SEEK_SET;
    stVerrou.l_start = nOffset;
    stVerrou.l_len = n;
    int nRes;
    do nRes = ::fcntl(m_nFd, bAttend ? F_OFD_SETLKW : F_OFD_SETLK, &stVerrou);
    while (nRes != 0 && bAttend && errno == EINTR);
    return nRes == 0;
}

bool CDiskFile::bLock(int64_t nOffset, int64_t n) {
    // The lock type follows the access, since the kernel refuses a write lock on a descriptor open
    // for reading only, and a read lock on one open for writing only.
    const int nAcces = m_nFlags & O_ACCMODE;
    const int nType = (nAcces == O_WRONLY || nAcces == O_RDWR) ? F_WRLCK : F_RDLCK;
    if (_bVerrou(nType, nOffset, n, false)) return true;
    if (bConflit(errno)) errno = nERREUR_CONFLIT;
    return false;
}

bool CDiskFile::bLockShare(int64_t nOffset, int64_t n) {
    if (_bVerrou(F_RDLCK, nOffset, n, false)) return true;
    if (bConflit(errno)) errno = nERREUR_CONFLIT;
    return false;
}

bool CDiskFile::bUnlock(int64_t nOffset, int64_t n) {
    if (_bVerrou(F_UNLCK, nOffset, n, false)) return true;
    errno = nERREUR_CONFLIT;
    return false;
}

bool CDiskFile::bLockFile(int64_t nOffset, int64_t n) {
    m_pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    if (bLock(nOffset, n)) return true;
    const int nErr = errno;
    // Message 0 leaves the user text to the next call, which adds the range. errno is restored at
    // the end because that call may change it.
    _Erreur(nErr, 0);
    m_pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28145, _pszNomErreur(), (long long)nOffset,
                                     (long long)n);
    errno = nErr;
    return false;
}

bool CDiskFile::bUnlockFile(int64_t nOffset, int64_t n) {
    m_pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    if (bUnlock(nOffset, n)) return true;
    const int nErr = errno;
    _Erreur(nErr, 0);
    m_pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28146, _pszNomErreur(), (long long)nOffset,
                                     (long long)n);
    errno = nErr;
    return false;
}

bool CDiskFile::bLockFileEx(bool bVerrouille, bool bExclusif) {
    m_pclErreur->SetErrorLevel(ERRORLEVEL_AUCUNE);
    if (!bVerrouille) {
        // Bytes 0 and 1 serve as an agreed lock between users of this method. A lock may cover
        // bytes that do not exist yet, so an empty file works too. Unlocking always answers true.
        _bVerrou(F_UNLCK, 0, 2, false);
        return true;
    }
    if (_bVerrou(bExclusif ? F_WRLCK : F_RDLCK, 0, 2, true)) return true;
    const int nErr = errno;
    _Erreur(nErr, 0);
    m_pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), 28145, _pszNomErreur(), 0LL, 1LL);
    errno = nErr;
    return false;
}

// ===========================================================================
// Times
// ===========================================================================

namespace {
void VersSystemTime(const _stXFILETIME* p, SYSTEMTIME* pst) {
    *pst = SYSTEMTIME{};
    pst->wYear = p->wYear;
    pst->wMonth = p->wMonth;
    pst->wDay = p->wDay;
    pst->wHour = p->wHour;
    pst->wMinute = p->wMinute;
    pst->wSecond = p->wSecond;
    pst->wMilliseconds = p->wMilliseconds;
}
void DepuisSystemTime(const SYSTEMTIME* pst, _stXFILETIME* p) {
    p->wYear = pst->wYear;
    p->wMonth = pst->wMonth;
    p->wDay = pst->wDay;
    p->wHour = pst->wHour;
    p->wMinute = pst->wMinute;
    p->wSecond = pst->wSecond;
    p->wMilliseconds = pst->wMilliseconds;
}
}  // namespace

bool CDiskFile::bFileTimeToSystemTime(const _FILETIME* pstFileTime, _stXFILETIME* pstTime) {
    SYSTEMTIME stUTC, stLocal;
    if (!FileTimeToSystemTime(pstFileTime, &stUTC)) return false;
    if (!bUTCVersLocal(&stUTC, &stLocal)) return false;
    DepuisSystemTime(&stLocal, pstTime);
    return true;
}

bool CDiskFile::bSystemTimeToFileTime(const _stXFILETIME* pstTime, _FILETIME* pstFileTime) {
    SYSTEMTIME stLocal, stUTC;
    VersSystemTime(pstTime, &stLocal);
    // The local fields alone do not tell which hour was meant when summer time ends and an hour
    // occurs twice.
    if (!bLocalVersUTC(&stLocal, &stUTC)) return false;
    return SystemTimeToFileTime(&stUTC, pstFileTime);
}

int CDiskFile::nCompareSystemTime(const _stXFILETIME* a, const _stXFILETIME* b) {
    const uint16_t aa[7] = {a->wYear, a->wMonth, a->wDay, a->wHour, a->wMinute, a->wSecond, a->wMilliseconds};
    const uint16_t ab[7] = {b->wYear, b->wMonth, b->wDay, b->wHour, b->wMinute, b->wSecond, b->wMilliseconds};
    // Fields run from year to millisecond, so the first one that differs decides. The sign is b
    // minus a: 2020 against 2023 gives 3, so a positive result means that a is the earlier.
    for (int i = 0; i < 7; ++i)
        if (aa[i] != ab[i]) return int(ab[i]) - int(aa[i]);
    return 0;
}

// Packs year, month, day, hour, minute and seconds in steps of two into 7, 4, 5, 5, 6 and 5 bits
// from the top. Year 2024, month 3, day 15 at 10:30:45 stores 44 for the year and 22 for the
// seconds, in all 0x586F53D6, and reads back as 10:30:44. Years 1980 to 2107 fit; milliseconds are
// lost.
bool CDiskFile::bSystemTimeToDosFileTime(const _stXFILETIME* p, uint32_t* pnDos) {
    *pnDos = (uint32_t(p->wYear - 1980) & 0x7F) << 25 | (uint32_t(p->wMonth) & 0xF) << 21 |
             (uint32_t(p->wDay) & 0x1F) << 16 | (uint32_t(p->wHour) & 0x1F) << 11 |
             (uint32_t(p->wMinute) & 0x3F) << 5 | (uint32_t(p->wSecond / 2) & 0x1F);
    return true;
}

bool CDiskFile::bDosFileTimeToSystemTime(uint32_t n, _stXFILETIME* p) {
    // Fields are unpacked without a check: 0 gives 1980 with month 0 and day 0, which is no real
    // date, and the answer is still true.
    p->wYear = uint16_t(1980 + (n >> 25));
    p->wMonth = uint16_t((n >> 21) & 0xF);
    p->wDay = uint16_t((n >> 16) & 0x1F);
    p->wHour = uint16_t((n >> 11) & 0x1F);
    p->wMinute = uint16_t((n >> 5) & 0x3F);
    p->wSecond = uint16_t((n & 0x1F) * 2);
    p->wMilliseconds = 0;
    return true;
}

bool CDiskFile::bGetTime(_stXFILETIME* pstCreation, _stXFILETIME* pstAcces, _stXFILETIME* pstModification) {
    FILETIME ftC, ftA, ftM;
    if (!GetFileTime(m_nFd, &ftC, &ftA, &ftM)) return false;
    // Each time may be declined with null. The outputs are filled in turn, so those before a
    // failed conversion are already written.
    if (pstCreation && !bFileTimeToSystemTime(&ftC, pstCreation)) return false;
    if (pstAcces && !bFileTimeToSystemTime(&ftA, pstAcces)) return false;
    if (pstModification && !bFileTimeToSystemTime(&ftM, pstModification)) return false;
    return true;
}

bool CDiskFile::bSetTime(const _stXFILETIME*, const _stXFILETIME* pstAcces, const _stXFILETIME* pstModification) {
    FILETIME ftA, ftM;
    // Both conversions come before the one call that changes the file, so a time that cannot be
    // converted leaves it untouched.
    if (pstAcces && !bSystemTimeToFileTime(pstAcces, &ftA)) return false;
    if (pstModification && !bSystemTimeToFileTime(pstModification, &ftM)) return false;
    return SetFileTime(m_clPath.pszGet(), nullptr, pstAcces ? &ftA : nullptr, pstModification ? &ftM : nullptr);
}

bool CDiskFile::bSetTime(const _FILETIME* pstCreation, const _FILETIME* pstAcces, const _FILETIME* pstModification) {
    return SetFileTime(m_clPath.pszGet(), pstCreation, pstAcces, pstModification);
}

// ===========================================================================
// Byte-order marks and texts
// ===========================================================================

bool CDiskFile::s_bCheckBOM(const uint8_t* pby, int64_t n, int& nTailleBOM, etxType& eType) {
    nTailleBOM = 0;
    eType = etxSANS_BOM;
    if (pby == nullptr) return false;
    // The length is tested before the bytes, so a buffer of 0 or 1 byte is not read past its end.
    if (n >= 2 && pby[0] == 0xFE && pby[1] == 0xFF) {
        eType = etxUTF16BE;
        nTailleBOM = 2;
    } else if (n >= 2 && pby[0] == 0xFF && pby[1] == 0xFE) {
        eType = etxUTF16LE;
        nTailleBOM = 2;
    } else if (n >= 3 && pby[0] == 0xEF && pby[1] == 0xBB && pby[2] == 0xBF) {
        eType = etxUTF8;
        nTailleBOM = 3;
    }
    return nTailleBOM != 0;
}

bool CDiskFile::bSizeBOM(int& nTailleBOM) {
    uint8_t aby[4];
    uint32_t nLu = 0;
    nTailleBOM = 0;
    if (!IXStream::bRead(0, aby, 4, &nLu)) return false;
    etxType eType;
    s_bCheckBOM(aby, nLu, nTailleBOM, eType);
    // True tells that the read worked; a file without a mark answers true with nTailleBOM 0.
    return true;
}

bool CDiskFile::bChargeTexteBOMFromBuffer(CXYString<wchar_t>& sTexte, const uint8_t* pby, int64_t n,
                                          unsigned int nCodePage, etxType* peType) {
    int nBOM = 0;
    etxType eType = etxSANS_BOM;
    // Without a mark the bytes themselves decide: if all of them are valid UTF-8, which plain
    // ASCII is too, the text is taken as UTF-8, otherwise nCodePage is used.
    if (!s_bCheckBOM(pby, n, nBOM, eType) && n > 0 && UTF8Valide(reinterpret_cast<const char*>(pby), long(n)))
        eType = etxUTF8;
    if (n - nBOM > INT_MAX) return false;
    std::vector<wchar_t> v;
    if (eType == etxUTF16BE || eType == etxUTF16LE) {
        const bool bInverse = eType == etxUTF16BE;
        const size_t nUnites = size_t(n - nBOM) / 2;
        std::vector<uint16_t> vUnites(nUnites);
        for (size_t i = 0; i < nUnites; ++i) {
            // Pairs counted from the first byte, mark included: the mark
            // takes one pair, so the units stay aligned on it.
            const uint8_t a = pby[nBOM + 2 * i], b = pby[nBOM + 2 * i + 1];
            // The bytes FE FF 00 41 and FF FE 41 00 both give the unit 0x0041.
            vUnites[i] = bInverse ? uint16_t(a << 8 | b) : uint16_t(b << 8 | a);
        }
        eType = etxUTF16LE;
        if (nUnites > 0) {
            v.resize(nUnites);
            const int k = UTF16ToWideChar(vUnites.data(), int(nUnites), v.data(), int(nUnites));
            v.resize(size_t(k > 0 ? k : 0));
        }
    } else if (n - nBOM > 0) {
        const unsigned int nPage = eType == etxUTF8 ? 65001 : nCodePage;
        const char* p = reinterpret_cast<const char*>(pby + nBOM);
        const int nOctets = int(n - nBOM);
        // The first pass has no target and gives the size; the second converts.
        const int nCar = MultiByteToWideChar(nPage, 0, p, nOctets, nullptr, 0);
        if (nCar > 0) {
            v.resize(size_t(nCar));
            const int k = MultiByteToWideChar(nPage, 0, p, nOctets, v.data(), nCar);
            v.resize(size_t(k > 0 ? k : 0));
        }
    }
    if (v.empty())
        sTexte = CXYString<wchar_t>();
    else
        sTexte.nAffecteConversion(v.data(), int(v.size()));
    if (peType) *peType = eType;
    return true;
}

bool CDiskFile::bChargeTexteBOMFromIXStream(CXYString<wchar_t>& sTexte, IXStream* piStream, unsigned int nCodePage,
                                            etxType* peType) {
    const int64_t nTaille = piStream->oGetSize();
    // An empty stream leaves sTexte and *peType as the caller set them; bChargeTexteBOM clears
    // both beforehand.
    if (nTaille == 0) return true;
    if (nTaille < 0) return false;
    CSimpleBuffer clTampon(static_cast<uint64_t>(nTaille));
    uint8_t* pby = static_cast<uint8_t*>(clTampon.pGetBuffer());
    if (pby == nullptr) return false;
    // Reads from the stream's current position for its whole size, so the stream must stand at its
    // start, as a newly opened file does. With no count asked for, a disk file that has become
    // shorter makes bRead fail.
    for (int64_t nFait = 0; nFait < nTaille;) {
        const uint32_t nMorceau = uint32_t(std::min<int64_t>(nTaille - nFait, 0x7FFFF000));
        if (!piStream->bRead(pby + nFait, nMorceau, nullptr)) return false;
        nFait += nMorceau;
    }
    return bChargeTexteBOMFromBuffer(sTexte, pby, nTaille, nCodePage, peType);
}

bool CDiskFile::bChargeTexteBOM(CXYString<wchar_t>& sTexte, const wchar_t* pszPath, unsigned int nCodePage,
                                etxType* peType) {
    sTexte = CXYString<wchar_t>();
    if (peType) *peType = etxSANS_BOM;
    CDiskFile clFichier;
    if (!clFichier.bOpen(pszPath, eACCESS_READ, eSHARE_NOLOCK, eCREATE_OPEN, eFLAG_NONE, nullptr)) return false;
    return bChargeTexteBOMFromIXStream(sTexte, &clFichier, nCodePage, peType);
}

// ===========================================================================
// Whole files
// ===========================================================================

bool CDiskFile::bChargeFichier(CKLBIN& clData, const wchar_t* pszPath, CXError* pclErreur) {
    CDiskFile clFichier;
    bool bOk = clFichier.bOpen(pszPath, eACCESS_READ, eSHARE_NOLOCK, eCREATE_OPEN, eFLAG_NONE, nullptr);
    if (bOk) {
        const int64_t nTaille = clFichier.oGetSize();
        if (nTaille < 0 || nTaille > 0x7FFFFEFF) {
            // The binary string holds at most 0x7FFFFEFF bytes.
            clFichier._Erreur(nTaille < 0 ? errno : EFBIG, 28003);
            bOk = false;
        } else if (clData.nSetSize(int(nTaille)) != 0) {
            // This error goes straight to pclErreur. Going on to the copy below would put
            // clFichier's error state, which holds no failure, in its place.
            _OnMemoryError(pclErreur);
            return false;
        } else if (nTaille > 0) {
            // Null asks for exactly nTaille bytes, so a file cut short after its size was taken is
            // an error rather than a short success.
            bOk = clFichier.bRead(clData.pGetBuffer(), uint32_t(nTaille), nullptr);
        }
    }
    if (!bOk && pclErreur) pclErreur->LightCopy(clFichier.pclGetXError());
    return bOk;
}

// Finds the real target, then takes one of two ways: a device or pipe is written directly, while a
// regular or new file is written under a temporary name and renamed.
bool CDiskFile::bSauveFichier(const void* pData, int64_t nTaille, const wchar_t* pszPath, CXError* pclErreur) {
    CDiskFile clCible;
    clCible.m_clPath.AssignAbsolutePath(pszPath ? sSlashes(pszPath).c_str() : L"");
    // A link is saved through: the file it names is replaced.
    CFSPath clReel(clCible.m_clPath);
    {
        CCheminUTF8 c(clReel.pszGet());
        // realpath gives null when the target does not exist yet; clReel then keeps the path asked
        // for.
        char* pReel = c.bOk() ? realpath(c.psz(), nullptr) : nullptr;
        if (pReel != nullptr) {
            clReel.AssignUTF8(pReel);
            std::free(pReel);
        }
    }
    // Another open holding the file locked still refuses the save, as when
    // the file itself was opened with an exclusive lock.
    struct stat stAncien;
    const bool bExiste = Unix_stat(clReel.pszGet(), &stAncien, nullptr) == 0;
    if (bExiste && !S_ISREG(stAncien.st_mode)) {
        // A device or a pipe is written in place, never replaced.
        bool bOk = clCible.bOpen(clReel.pszGet(), eACCESS_WRITE, eSHARE_WRITELOCK, eCREATE_CREATE, eFLAG_NONE,
                                 nullptr);
        const char* p = static_cast<const char*>(pData);
        for (int64_t nFait = 0; bOk && nFait < nTaille;) {
            const uint32_t nMorceau = uint32_t(std::min<int64_t>(nTaille - nFait, 0x40000000));
            bOk = clCible.bWrite(p + nFait, nMorceau, nullptr);
            nFait += nMorceau;
        }
        if (!bOk && pclErreur) pclErreur->LightCopy(clCible.pclGetXError());
        return bOk;
    }
    if (bExiste) {
        // eCREATE_OPEN leaves the old content in place until the rename. clCible keeps its lock to
        // the end of the method, so a second save that asks for the lock on the same file is
        // refused meanwhile.
        if (!clCible.bOpen(clReel.pszGet(), eACCESS_WRITE, eSHARE_WRITELOCK, eCREATE_OPEN, eFLAG_NONE, nullptr)) {
            if (pclErreur) pclErreur->LightCopy(clCible.pclGetXError());
            return false;
        }
    }

    // The new content goes to a temporary file in the same folder, renamed
    // over the target once complete.
    CDiskFile clTemp;
    // Open and write errors on the temporary file then name the file being saved.
    clTemp.vxSetNameForError(clReel.pszGet());
    CFSPath clNomTemp;
    bool bOuvert = false;
    for (int nEssai = 0; nEssai < 16 && !bOuvert; ++nEssai) {
        uint32_t nAlea = 0;
        if (getrandom(&nAlea, sizeof(nAlea), 0) != sizeof(nAlea)) nAlea = uint32_t(getpid()) * 2654435761u + nEssai;
        wchar_t szSuffixe[32];
        std::swprintf(szSuffixe, 32, L".kvtmp%08x", nAlea);
        // Staying in the same folder keeps both names on one file system; rename fails with EXDEV
        // across two.
        clNomTemp.Assign(clReel);
        clNomTemp.Append(szSuffixe);
        // O_EXCL refuses a name that is already taken, so no other file is overwritten. That
        // refusal is the one error worth another name.
        bOuvert = clTemp.bOpen(clNomTemp.pszGet(), eACCESS_WRITE, eSHARE_WRITELOCK,
                               static_cast<eCREATE>(O_CREAT | O_EXCL), eFLAG_NONE, nullptr);
        if (!bOuvert && clTemp.pclGetXError()->dwGetSystemErrorCode() != EEXIST) break;
    }
    bool bOk = bOuvert;
    // The renamed file takes the place of the old one, so it must carry the old permissions;
    // otherwise it would have those of a newly created file. A failure here does not stop the
    // save.
    if (bOk && bExiste) (void)::fchmod(clTemp.m_nFd, stAncien.st_mode & 07777);
    const char* p = static_cast<const char*>(pData);
    for (int64_t nFait = 0; bOk && nFait < nTaille;) {
        const uint32_t nMorceau = uint32_t(std::min<int64_t>(nTaille - nFait, 0x40000000));
        bOk = clTemp.bWrite(p + nFait, nMorceau, nullptr);
        nFait += nMorceau;
    }
    if (bOk) {
        clTemp.Close();
        // Readers that open the path get the whole old content or the whole new one. A program
        // that already had the old file open keeps reading the old one.
        if (__Unix_rename(clNomTemp.pszGet(), clReel.pszGet()) != 0) {
            clTemp._Erreur(errno, 28008);
            bOk = false;
        }
    }
    if (!bOk) {
        // Removed only if this call created it: a name that could not be opened may belong to
        // someone else.
        if (bOuvert) {
            const int nErr = errno;
            clTemp.Close();
            Unix_unlink(clNomTemp.pszGet());
            errno = nErr;
        }
        if (pclErreur) pclErreur->LightCopy(clTemp.pclGetXError());
    }
    return bOk;
}

bool CDiskFile::bSauveFichier(const CKLBIN& clData, const wchar_t* pszPath, CXError* pclErreur) {
    return bSauveFichier(clData.pGetData(), clData.nGetSize(), pszPath, pclErreur);
}

// Asks the descriptor, not the path, so the answer is about the file opened even if it has been
// renamed or deleted since.
bool CDiskFile::bStatOuvert(struct stat* pst) const { return m_nFd >= 0 && ::fstat(m_nFd, pst) == 0; }
