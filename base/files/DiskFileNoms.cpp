// Operations on files and directories by name: existence and attributes,
// copies, renames, moves, deletions, concatenation and extraction, creation
// of directory chains, disk space and temporary names.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <string>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/files/detail/RapportNom.h"
#include "base/platform/WinApi.h"
#include "base/text/CodePage.h"
#include "base/text/xEmulUnicode.h"

using kvfichiers::kMAX_TEXTE;
using kvfichiers::RapporteEchec;
using kvfichiers::sConvertit;

namespace {

// The length -1 makes the conversion include the terminating zero, which the resize then cuts off.
// The buffer has at least one zero byte, so a text that can't be measured gives an empty string.
std::string sUTF8(const std::wstring& w) {
    const int n = nGetUTF8Len(w.c_str());
    std::string s(size_t(n > 0 ? n : 1), '\0');
    WideCharToMultiByte(65001, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    s.resize(std::strlen(s.c_str()));
    return s;
}

// Opens again when a signal interrupts the call. The descriptor is not inherited by executed
// programs, and nMode, reduced by the umask, counts only when O_CREAT makes a new file.
int nOuvre(const char* psz, int nFlags, int nMode = 0666) {
    int fd;
    do fd = ::open(psz, nFlags | O_CLOEXEC, nMode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t nLitBloc(int fd, void* p, size_t n) {
    ssize_t r;
    do r = ::read(fd, p, n);
    while (r < 0 && errno == EINTR);
    return r;
}

// The whole block written, over short writes.
bool bEcritExact(int fd, const char* p, size_t n) {
    // A write may accept only part of the block: if 1000 of 4096 bytes go out, p moves on by 1000
    // and the loop writes the other 3096. An interrupted write is repeated from the same place.
    while (n > 0) {
        const ssize_t r = ::write(fd, p, n);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += r;
        n -= size_t(r);
    }
    return true;
}

// Copies the content of one open file into another in blocks of nBloc
// bytes until a block comes back shorter.
bool bCopieContenu(int fdSource, int fdCible, size_t nBloc) {
    // nBloc must not exceed this buffer; the callers pass 4096 and 65536.
    char ab[65536];
    for (;;) {
        const ssize_t n = nLitBloc(fdSource, ab, nBloc);
        if (n < 0) return false;
        if (n > 0 && !bEcritExact(fdCible, ab, size_t(n))) return false;
        // With blocks of 4096, a file of 10000 bytes is read as 4096, 4096 and 1808, and the short
        // block ends the copy. A file of exactly 8192 needs a third read, which returns 0.
        // Negative results have already left above, so the cast is sound.
        if (size_t(n) < nBloc) return true;
    }
}

// Closes without disturbing errno.
void Ferme(int fd) {
    const int nErr = errno;
    ::close(fd);
    errno = nErr;
}

}  // namespace

// ===========================================================================
// Existence, attributes, sizes, times
// ===========================================================================

bool CDiskFile::bExist(const wchar_t* pszPath, int& nErreur, CXError*) {
    // The error object is not filled; the reason for a false answer comes back through nErreur
    // only.
    return Unix_access(sConvertit(pszPath).c_str(), F_OK, &nErreur) == 0;
}
bool CDiskFile::bExist(const wchar_t* pszPath, CXError* pclErreur) {
    int nErreur = 0;
    return bExist(pszPath, nErreur, pclErreur);
}

// False covers a missing path as well as one of another kind, so a false answer here does not mean
// that bIsADirectory is true.
bool CDiskFile::bIsAFile(const wchar_t* pszPath, CXError*) {
    struct stat st;
    return Unix_stat(sConvertit(pszPath).c_str(), &st, nullptr) == 0 && S_ISREG(st.st_mode);
}
bool CDiskFile::bIsADirectory(const wchar_t* pszPath, CXError*) {
    struct stat st;
    return Unix_stat(sConvertit(pszPath).c_str(), &st, nullptr) == 0 && S_ISDIR(st.st_mode);
}

bool CDiskFile::__bGetFileAttributesAndSize(int& nAttributs, int64_t* poTaille, _FILETIME* pstModif,
                                            const wchar_t* pszPath, int& nErreur, CXError* pclErreur) {
    const std::wstring s = sConvertit(pszPath);
    struct stat st;
    if (Unix_stat(s.c_str(), &st, &nErreur) != 0) {
        // nAttributs is not changed on this path, so the message shows whatever value the caller
        // passed in.
        RapporteEchec(pclErreur, nErreur, 28130, s.c_str(), nullptr, nAttributs, s.c_str());
        return false;
    }
    // Keeps the nine permission bits and the upper three bits of the file type, and drops the
    // set-id and sticky bits. A regular file with mode 04755 has st_mode 0x89ED and gives 0x81ED.
    uint32_t nMot = uint32_t(st.st_mode) & 0xE1FFu;
    const wchar_t* pszNom = pszGetPtrToFileName(s.c_str());
    // By Unix custom a name that starts with a dot is hidden; this is derived from the name, not
    // read from the file system.
    if (pszNom && pszNom[0] == L'.') nMot |= nATTRIBUT_CACHE;
    nAttributs = int(nMot);
    if (poTaille) *poTaille = int64_t(st.st_size);
    if (pstModif) TimeToFileTime(st.st_mtime, pstModif);
    return true;
}

bool CDiskFile::bGetFileAttributes(const wchar_t* pszPath, int& nAttributs, int& nErreur, CXError* pclErreur) {
    return __bGetFileAttributesAndSize(nAttributs, nullptr, nullptr, pszPath, nErreur, pclErreur);
}
bool CDiskFile::bGetFileAttributes(int* pnAttributs, const wchar_t* pszPath, CXError* pclErreur) {
    int nAttributs = 0, nErreur = 0;
    const bool b = __bGetFileAttributesAndSize(nAttributs, nullptr, nullptr, pszPath, nErreur, pclErreur);
    // Written on failure too, where it is still the 0 set above.
    if (pnAttributs) *pnAttributs = nAttributs;
    return b;
}

bool CDiskFile::bGetFileStatus(const wchar_t* pszPath, struct stat* pst, CXError* pclErreur) {
    const std::wstring s = sConvertit(pszPath);
    // A path that fails the existence test returns false without filling pclErreur. Only a stat
    // that fails after this test is reported, so callers can't count on an error object for a
    // missing file.
    if (!bExist(s.c_str(), nullptr)) return false;
    if (Unix_stat(s.c_str(), pst, nullptr) != 0) {
        RapporteEchec(pclErreur, errno, 28128, s.c_str(), nullptr, s.c_str());
        return false;
    }
    return true;
}

int64_t CDiskFile::s_oGetSize(const wchar_t* pszPath, CXError*) {
    struct stat st;
    // -1 stands for a missing path or anything but a regular file, which keeps 0 free for an empty
    // file.
    if (Unix_stat(sConvertit(pszPath).c_str(), &st, nullptr) != 0 || !S_ISREG(st.st_mode)) return -1;
    return int64_t(st.st_size);
}

bool CDiskFile::bGetLastModificationTime(const wchar_t* pszPath, _stXFILETIME* pstTime, CXError* pclErreur) {
    const std::wstring s = sConvertit(pszPath);
    struct stat st;
    if (!bGetFileStatus(s.c_str(), &st, pclErreur)) return false;
    // Times before 1970 are refused, even though localtime_r could convert them.
    if (st.st_mtime < 0) {
        RapporteEchec(pclErreur, errno, 28128, s.c_str(), nullptr, s.c_str());
        return false;
    }
    struct tm stTm;
    const time_t t = st.st_mtime;
    if (::localtime_r(&t, &stTm) == nullptr) {
        RapporteEchec(pclErreur, errno, 28129, s.c_str(), nullptr, s.c_str());
        return false;
    }
    // tm counts years from 1900 and months from 0, so January 2024 arrives as 124 and 0 and is
    // stored as 2024 and 1. The result is local time in whole seconds, and pstTime is written only
    // on success.
    pstTime->wYear = uint16_t(stTm.tm_year + 1900);
    pstTime->wMonth = uint16_t(stTm.tm_mon + 1);
    pstTime->wDay = uint16_t(stTm.tm_mday);
    pstTime->wHour = uint16_t(stTm.tm_hour);
    pstTime->wMinute = uint16_t(stTm.tm_min);
    pstTime->wSecond = uint16_t(stTm.tm_sec);
    pstTime->wMilliseconds = 0;
    return true;
}

bool CDiskFile::bSetFileAttributesUnix(const wchar_t* pszPath, int nMode, CXError* pclErreur) {
    const std::wstring s = sConvertit(pszPath);
    if (Unix_chmod(s.c_str(), nMode) != 0) {
        RapporteEchec(pclErreur, errno, 28130, s.c_str(), nullptr, nMode, s.c_str());
        return false;
    }
    return true;
}

bool CDiskFile::bSetFileAttributes(const wchar_t* pszPath, int nAttributs, CXError* pclErreur) {
    // Only the values -1 and -2 select read-only. Other values give read and write for everyone,
    // without looking at their bits. The whole mode is replaced, so execute permissions are lost.
    return bSetFileAttributesUnix(pszPath, (nAttributs == -1 || nAttributs == -2) ? 0444 : 0666, pclErreur);
}

bool CDiskFile::bSetFileOwnerUnix(const wchar_t* pszPath, unsigned int nUid, unsigned int nGid,
                                  CXError* pclErreur) {
    const std::wstring s = sConvertit(pszPath);
    if (__Unix_chown(s.c_str(), nUid, nGid) != 0) {
        RapporteEchec(pclErreur, errno, 25852, s.c_str(), nullptr, nUid, nGid, s.c_str());
        return false;
    }
    return true;
}

bool CDiskFile::bSetFileOwnerAttributes(const wchar_t* pszPath, int nMode, unsigned int nUid, unsigned int nGid,
                                        CXError* pclErreur) {
    // The owner goes first because chown may clear the set-id bits, which the mode then puts back.
    // If the mode fails, the new owner stays in place.
    return bSetFileOwnerUnix(pszPath, nUid, nGid, pclErreur) && bSetFileAttributesUnix(pszPath, nMode, pclErreur);
}

// ===========================================================================
// Deleting and creating
// ===========================================================================

bool CDiskFile::bDelete(const wchar_t* pszPath, CXError* pclErreur) {
    const std::wstring s = sConvertit(pszPath);
    if (Unix_unlink(s.c_str()) != 0) {
        RapporteEchec(pclErreur, errno, 28123, s.c_str(), nullptr, s.c_str());
        return false;
    }
    return true;
}

bool CDiskFile::bForceDelete(const wchar_t* pszPath, CXError*) {
    // Unlike bDelete, fills no error object; the cause is left in errno.
    return Unix_unlink(sConvertit(pszPath).c_str()) == 0;
}

bool CDiskFile::bDeleteDirectory(const wchar_t* pszPath, CXError* pclErreur) {
    const std::wstring s = sConvertit(pszPath);
    if (__Unix_rmdir(s.c_str()) != 0) {
        RapporteEchec(pclErreur, errno, 28127, s.c_str(), nullptr, s.c_str());
        return false;
    }
    return true;
}

bool CDiskFile::__bCreateDirectoryGetResultatSiExiste(unsigned int nMode) {
    // nMode is the st_mode of what already occupies the name. An existing directory counts as
    // created; anything else sets EEXIST for the caller's report.
    if (S_ISDIR(nMode)) return true;
    errno = EEXIST;
    return false;
}

namespace {

// Creates the directory s (no trailing separator) after its missing parents.
bool bCreeChaine(const std::wstring& s) {
    // Works from the deepest name upward by recursion. For /a/b/c where only /a exists, the call
    // for /a/b finds /a present and creates /a/b, then this call creates /a/b/c. Parents made
    // before a failure are not removed.
    struct stat st;
    if (CDiskFile::Unix_stat(s.c_str(), &st, nullptr) == 0)
        return CDiskFile::__bCreateDirectoryGetResultatSiExiste(st.st_mode);
    const size_t nSlash = s.rfind(L'/');
    // The recursion ends at a relative name without a separator, or when the only separator is the
    // leading one: /a has just the root above it.
    if (nSlash != std::wstring::npos && nSlash > 0 && !bCreeChaine(s.substr(0, nSlash))) return false;
    if (CDiskFile::__Unix_mkdir(s.c_str(), 0777) == 0) return true;
    // Created by someone else meanwhile: fine as long as it is a directory.
    if (errno == EEXIST && CDiskFile::Unix_stat(s.c_str(), &st, nullptr) == 0)
        return CDiskFile::__bCreateDirectoryGetResultatSiExiste(st.st_mode);
    return false;
}

}  // namespace

bool CDiskFile::bCreateDirectory(const wchar_t* pszPath, CXError* pclErreur) {
    // A null or empty path fails without a report, and errno is not set either.
    if (pszPath == nullptr || pszPath[0] == 0) return false;
    std::wstring s = sConvertit(pszPath);
    while (s.size() > 1 && s.back() == L'/') s.pop_back();
    if (!bCreeChaine(s)) {
        RapporteEchec(pclErreur, errno, 28126, s.c_str(), nullptr, s.c_str());
        return false;
    }
    return true;
}

// ===========================================================================
// Renaming, moving, copying
// ===========================================================================

bool CDiskFile::bRename(const wchar_t* pszNouveau, const wchar_t* pszAncien, CXError* pclErreur) {
    const std::wstring sNouveau = sConvertit(pszNouveau), sAncien = sConvertit(pszAncien);
    struct stat st;
    int nErr = 0;
    // rename would silently replace an existing target, so an occupied new name is refused with
    // EEXIST. lstat does not follow links, which means that a symbolic link pointing nowhere also
    // counts as occupied.
    if (Unix_lstat(sNouveau.c_str(), &st) == 0) {
        nErr = EEXIST;
    } else if (__Unix_rename(sAncien.c_str(), sNouveau.c_str()) != 0) {
        nErr = errno;
    }
    if (nErr == 0) return true;
    RapporteEchec(pclErreur, nErr, 28124, sAncien.c_str(), sNouveau.c_str(), sNouveau.c_str(), sAncien.c_str());
    return false;
}

bool CDiskFile::bMove(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur) {
    const std::wstring sDest = sConvertit(pszDestination), sSource = sConvertit(pszSource);
    // Moving a file onto itself succeeds at once, without testing that it exists.
    if (bSameFileName(sDest.c_str(), sSource.c_str())) return true;
    // rename replaces the destination in one step; a failed rename leaves
    // both files as they were.
    if (__Unix_rename(sSource.c_str(), sDest.c_str()) == 0) return true;
    // Saved now because later calls may change errno. Only EXDEV, a rename across file systems,
    // leads to the copy below; other codes go straight to the report.
    int nErr = errno;
    if (nErr == EXDEV) {
        // Another file system: the content goes into a new file beside the
        // destination, which then replaces it; the source goes last.
        struct stat st;
        if (Unix_stat(sSource.c_str(), &st, nullptr) != 0) {
            nErr = errno;
        } else if (!S_ISREG(st.st_mode)) {
            // Directories and special files are not copied across file systems; the caller gets
            // the original EXDEV.
            nErr = EXDEV;
        } else {
            // The temporary file must be in the destination's own directory, so that the final
            // rename stays within one file system. A bare name such as a.txt has no directory part
            // and uses ./ instead.
            CFSPath clDir(sDest.c_str());
            clDir.ExtractDirectory();
            if (clDir.bEstVide()) clDir.Assign(L"./");
            wchar_t szTemp[kMAX_TEXTE + 1];
            // This call also creates the empty file, which _sbCopyUnix then fills. From here on,
            // each failure must remove it, and must save errno before the unlink.
            if (!bGetTempName(szTemp, clDir, L".kvmove", nullptr)) {
                nErr = errno;
            } else if (!_sbCopyUnix(szTemp, sSource.c_str())) {
                nErr = errno;
                Unix_unlink(szTemp);
            } else {
                // The temporary file is created readable and writable by its owner alone, so the
                // source's permissions are applied before it takes the final name. A failure here
                // does not stop the move.
                Unix_chmod(szTemp, int(st.st_mode & 07777));
                if (__Unix_rename(szTemp, sDest.c_str()) != 0) {
                    nErr = errno;
                    Unix_unlink(szTemp);
                } else {
                    // The source is removed only once the destination is in place, so a failure in
                    // an earlier step leaves it intact.
                    Unix_unlink(sSource.c_str());
                    return true;
                }
            }
        }
    }
    RapporteEchec(pclErreur, nErr, 28124, sSource.c_str(), sDest.c_str(), sDest.c_str(), sSource.c_str());
    return false;
}

bool CDiskFile::_sbCopyUnix(const wchar_t* pszDestination, const wchar_t* pszSource) {
    const std::string sSource = sUTF8(sConvertit(pszSource)), sDest = sUTF8(sConvertit(pszDestination));
    // The source is opened first: if it is missing, the destination is neither created nor
    // emptied.
    const int fdSource = nOuvre(sSource.c_str(), O_RDONLY);
    if (fdSource < 0) return false;
    // O_TRUNC empties the destination at once, so the two names must not lead to the same file;
    // __bCopy checks this beforehand. After a failure the destination may hold part of the
    // content, which bMove handles by copying into a temporary file.
    const int fdDest = nOuvre(sDest.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    if (fdDest < 0) {
        Ferme(fdSource);
        return false;
    }
    bool bOk = bCopieContenu(fdSource, fdDest, 4096);
    Ferme(fdSource);
    // Some file systems report a failed write only on close, so its result counts. EINTR is no
    // failure here, as Linux has already released the descriptor by then.
    if (::close(fdDest) != 0 && errno != EINTR) bOk = false;
    return bOk;
}

bool CDiskFile::__bCopy(const wchar_t* pszDestination, const wchar_t* pszSource, int& nErreur,
                        CXError* pclErreur) {
    const std::wstring sDest = sConvertit(pszDestination), sSource = sConvertit(pszSource);
    bool bOk = false;
    if (sDest == sSource) {
        errno = EINVAL;
    } else {
        struct stat stD, stS;
        // Device and inode numbers together identify a file, which catches hard and symbolic links
        // that the name comparison misses. If either stat fails, usually because the destination
        // is new, the copy goes ahead.
        if (Unix_stat(sDest.c_str(), &stD, nullptr) == 0 && Unix_stat(sSource.c_str(), &stS, nullptr) == 0 &&
            stD.st_dev == stS.st_dev && stD.st_ino == stS.st_ino) {
            errno = EINVAL;  // one file under two names
        } else {
            bOk = _sbCopyUnix(sDest.c_str(), sSource.c_str());
        }
    }
    // Taken before RapporteEchec runs, as that call could change errno.
    nErreur = bOk ? 0 : errno;
    if (!bOk)
        RapporteEchec(pclErreur, nErreur, 28125, sSource.c_str(), sDest.c_str(), sDest.c_str(), sSource.c_str());
    return bOk;
}

bool CDiskFile::bCopy(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur) {
    int nErreur = 0;
    return __bCopy(pszDestination, pszSource, nErreur, pclErreur);
}
bool CDiskFile::bForceCopy(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur) {
    // Behaves exactly as bCopy, which already overwrites an existing destination.
    return bCopy(pszDestination, pszSource, pclErreur);
}

// ===========================================================================
// Concatenation and extraction
// ===========================================================================

bool CDiskFile::bConcat(const wchar_t* pszDestination, const wchar_t* pszSource) {
    const std::string sSource = sUTF8(sConvertit(pszSource)), sDest = sUTF8(sConvertit(pszDestination));
    // The source is only read: a missing one is a failure, never created.
    const int fdSource = nOuvre(sSource.c_str(), O_RDONLY);
    if (fdSource < 0) return false;
    // Without O_TRUNC the existing content stays, and a missing destination is created, which
    // turns the append into a plain copy.
    const int fdDest = nOuvre(sDest.c_str(), O_WRONLY | O_CREAT);
    if (fdDest < 0) {
        Ferme(fdSource);
        return false;
    }
    // Remembers the old size and moves to the end for the append. If 40 bytes reach a file of 100
    // before an error, the ftruncate below brings it back to 100. When the seek itself fails,
    // nothing was written and nothing is cut.
    const off_t oFin = ::lseek(fdDest, 0, SEEK_END);
    bool bOk = oFin >= 0 && bCopieContenu(fdSource, fdDest, 65536);
    if (!bOk && oFin >= 0) {
        const int nErr = errno;
        // Cut back to the old end: the destination keeps nothing of a failed append.
        const bool bCoupe = ::ftruncate(fdDest, oFin) == 0;
        (void)bCoupe;
        // Restores the cause of the failed append, which the truncation may have replaced.
        errno = nErr;
    }
    Ferme(fdSource);
    if (::close(fdDest) != 0 && errno != EINTR) bOk = false;
    return bOk;
}

bool CDiskFile::bExtract(const wchar_t* pszDestination, const wchar_t* pszSource, int64_t nOffset,
                         int64_t nTaille) {
    CDiskFile clSource;
    // Opened before the destination is touched, so an unreadable source leaves that as it was. The
    // member form of bExtract does the copying.
    if (!clSource.bOpen(sConvertit(pszSource).c_str(), eACCESS_READ, eSHARE_NOLOCK, eCREATE_OPEN, eFLAG_NONE,
                        nullptr))
        return false;
    return clSource.bExtract(sConvertit(pszDestination).c_str(), nOffset, nTaille);
}

// ===========================================================================
// Disk space
// ===========================================================================

bool CDiskFile::bGetDiskSpace(const wchar_t* pszPath, int64_t* poTotal, int64_t* poLibre, CXError* pclErreur) {
    std::wstring s;
    // A null path asks about the file system of the current directory.
    if (pszPath == nullptr) {
        wchar_t szCwd[PATH_MAX];
        if (!Unix_getcwd(szCwd, PATH_MAX)) {
            RapporteEchec(pclErreur, errno, 28138, nullptr, nullptr, L"");
            return false;
        }
        s = szCwd;
    } else {
        s = sConvertit(pszPath);
    }
    struct statfs st;
    if (__Unix_statfs(s.c_str(), &st) != 0) {
        RapporteEchec(pclErreur, errno, 28138, s.c_str(), nullptr, s.c_str());
        return false;
    }
    // Block counts are in fragment units (the block size when not given).
    const int64_t nBloc = st.f_frsize ? int64_t(st.f_frsize) : int64_t(st.f_bsize);
    // The factors are widened to 64 bits first: 4096 bytes times 2000000 blocks is 8192000000, too
    // much for 32 bits.
    if (poTotal) *poTotal = nBloc * int64_t(st.f_blocks);
    // f_bavail counts the blocks open to ordinary users. It leaves out those reserved for the
    // superuser, so this can be less than the total minus the space in use.
    if (poLibre) *poLibre = nBloc * int64_t(st.f_bavail);
    return true;
}

bool CDiskFile::bGetDiskFreeSpace(const wchar_t* pszPath, int64_t* poLibre, CXError* pclErreur) {
    return bGetDiskSpace(pszPath, nullptr, poLibre, pclErreur);
}

// ===========================================================================
// Temporary names
// ===========================================================================

bool CDiskFile::bGetTempDirectory(wchar_t* pszCible, CXError* pclErreur) {
    // The directory the system's temporary names go to: TMPDIR when it
    // names a directory, else /tmp. Nothing is created here, so no name is
    // reserved that another process could take first.
    std::string s;
    struct stat st;
    // secure_getenv returns null in a program running with raised privileges, which then uses /tmp
    // whatever its environment says.
    const char* pszEnv = ::secure_getenv("TMPDIR");
    if (pszEnv && *pszEnv && ::stat(pszEnv, &st) == 0 && S_ISDIR(st.st_mode)) {
        s = pszEnv;
    } else if (::stat("/tmp", &st) == 0 && S_ISDIR(st.st_mode)) {
        s = "/tmp";
    } else {
        pszCible[0] = 0;
        RapporteEchec(pclErreur, ENOENT, 28133, nullptr, nullptr);
        return false;
    }
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    // The result ends in exactly one separator, so callers can append a name directly: /var/tmp//
    // becomes /var/tmp/, and the root stays a single slash.
    if (s != "/") s += '/';
    // Paths reach the system in UTF-8: the name comes back the same way.
    wchar_t szLarge[PATH_MAX + 1];
    // Converted into a large local buffer first, so that a long TMPDIR is refused, not cut short.
    // pszCible needs room for kMAX_TEXTE characters and the terminator.
    const int n = UTF8ToWide(szLarge, PATH_MAX + 1, s.c_str());
    if (n <= 0 || n > kMAX_TEXTE) {
        pszCible[0] = 0;
        RapporteEchec(pclErreur, ENAMETOOLONG, 28133, nullptr, nullptr);
        return false;
    }
    std::wmemcpy(pszCible, szLarge, size_t(n) + 1);
    return true;
}

bool CDiskFile::bGetTempName(wchar_t* pszCible, const wchar_t* pszDir, const wchar_t* pszPrefixe,
                             CXError* pclErreur) {
    const std::wstring sDir = sConvertit(pszDir);
    const wchar_t* pszP = pszPrefixe ? pszPrefixe : L"";
    std::wstring sModele = sDir;
    if (sModele.empty() || sModele.back() != L'/') sModele += L'/';
    sModele += pszP;
    // mkostemp requires six X at the end of the template and replaces them with characters that
    // make the name unique.
    sModele += L"XXXXXX";
    // Stays as the reported cause when the template is too long and mkostemp is never called.
    int nErr = ENAMETOOLONG;
    if (sModele.size() <= size_t(kMAX_TEXTE)) {
        std::string s = sUTF8(sModele);
        // Creates the file as it picks the name, so no other process can take that name in
        // between. The empty file remains after the close, and the caller has to use or delete it.
        // The name is written into s itself, hence the non-const string.
        const int fd = ::mkostemp(s.data(), O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            // Fits the target, because the template's length was checked and the replaced
            // characters do not change it.
            UTF8ToWide(pszCible, kMAX_TEXTE + 1, s.c_str());
            return true;
        }
        nErr = errno;
    }
    // On failure the target is an empty string, never a half-built template.
    pszCible[0] = 0;
    RapporteEchec(pclErreur, nErr, 28134, nullptr, nullptr, sDir.c_str(), pszP);
    return false;
}

bool CDiskFile::bGetTempName(wchar_t* pszCible, const wchar_t* pszPrefixe, CXError* pclErreur) {
    wchar_t szDir[kMAX_TEXTE + 1];
    if (!bGetTempDirectory(szDir, pclErreur)) return false;
    // Looks again in case the directory disappeared after bGetTempDirectory found it, and then
    // tries to create it.
    if (!bIsADirectory(szDir, nullptr) && !bCreateDirectory(szDir, pclErreur)) return false;
    return bGetTempName(pszCible, szDir, pszPrefixe, pclErreur);
}

bool CFSPath::bGetTempDirectory(CXError* pclErreur) {
    wchar_t sz[kMAX_TEXTE + 1];
    if (!CDiskFile::bGetTempDirectory(sz, pclErreur)) return false;
    // Reached only on success, so a failure leaves the path object as it was.
    Assign(sz);
    return true;
}

bool CFSPath::bCreateTempPath(const wchar_t* pszPrefixe, CXError* pclErreur) {
    wchar_t sz[kMAX_TEXTE + 1];
    // Leaves an empty file on disk under the new name, not just a path, and removing it is up to
    // the caller.
    if (!CDiskFile::bGetTempName(sz, pszPrefixe, pclErreur)) return false;
    Assign(sz);
    return true;
}
