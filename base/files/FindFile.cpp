// Directory searches (a wildcard pattern over one directory), walks over a
// tree with a callback, and the emptying and removal of whole trees.
#include "base/files/FindFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>

#include "base/errors/XError.h"
#include "base/files/detail/RapportNom.h"
#include "base/platform/WinApi.h"
#include "base/text/CodePage.h"
#include "base/text/xEmulUnicode.h"

using kvfichiers::kMAX_TEXTE;
using kvfichiers::RapporteEchec;
using kvfichiers::sConvertit;

namespace {

// Copies at most 260 characters and the terminator.
void CopieTexte(wchar_t* pszCible, const wchar_t* psz, size_t n) {
    // The cut at 260 matches the 261-place arrays passed as targets: a 300-character source leaves
    // 260 characters and the zero at index 260. The length is given rather than measured, so a
    // piece from the middle of a longer text can be copied without its own terminator.
    if (n > size_t(kMAX_TEXTE)) n = kMAX_TEXTE;
    std::wmemcpy(pszCible, psz, n);
    pszCible[n] = 0;
}

// True when the path names a symbolic link (not followed).
bool bEstLien(const wchar_t* pszPath) {
    // A path whose status cannot be read counts as not being a link. The walk then tries to search
    // it, and a search that cannot open simply yields no entries.
    struct stat st;
    return CDiskFile::Unix_lstat(pszPath, &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

// ===========================================================================
// Searches
// ===========================================================================

bool CDiskFile::_bFiltreFileName(const wchar_t* pszNom, const wchar_t* pszFiltre) {
    // Matches without recursion and with case respected: it remembers only the latest star and, on
    // a mismatch, lets that star swallow one more character. Null texts count as empty, and an
    // empty pattern matches only an empty name.
    const wchar_t* n = pszNom ? pszNom : L"";
    const wchar_t* p = pszFiltre ? pszFiltre : L"";
    // Where the last "*" was seen, and the name position it was tried at: a
    // mismatch lets that star take one more character.
    const wchar_t* pEtoile = nullptr;
    // Example: name "abcbd", pattern "a*bd". After "a" the star is noted with the name at index 1.
    // "b" matches, then "c" fails against "d", so the retry starts at index 2, fails at once, and
    // starts again at index 3, where "bd" fits and the name ends.
    const wchar_t* nReprise = nullptr;
    while (*n) {
        // The star is tested before the literal comparison, so a "*" in the pattern stays a
        // wildcard even when the name itself holds that character.
        if (*p == L'*') {
            while (*p == L'*') ++p;
            // Nothing follows the star, so whatever is left of the name is accepted.
            if (*p == 0) return true;
            pEtoile = p;
            nReprise = n;
        } else if (*p != 0 && (*p == L'?' || *p == *n)) {
            ++p;
            ++n;
        } else if (pEtoile) {
            // Going back to the latest star alone is enough: the parts before it already matched
            // as early in the name as possible, so giving an earlier star more text could not
            // help.
            p = pEtoile;
            n = ++nReprise;
        } else {
            return false;
        }
    }
    while (*p == L'*') ++p;
    // The name is used up; only stars may remain in the pattern, as they can stand for nothing. A
    // leftover "?" or letter fails, so "ab?" does not match "ab".
    return *p == 0;
}

// Splits the path at its last "/" into directory and pattern, opens the directory, then lets
// bFindNext look for the first entry that passes. False with a cleared error means nothing was
// found or the directory does not exist; other opening failures leave message 28135. The record
// must hold no open search on entry, because its handle is overwritten without being closed.
bool CDiskFile::bFindFirst(const wchar_t* pszPath, _stXFINDDATA* pstData, uint32_t nRequis, uint32_t nExclus,
                           CXError* pclErreur) {
    pstData->nAttributsRequis = nRequis;
    pstData->nAttributsExclus = nExclus;
    // Set before the early returns, so that a refused path leaves a record which bFindClose and
    // bFindNext accept as closed.
    pstData->pDir = nullptr;
    const std::wstring s = sConvertit(pszPath);
    const size_t nSlash = s.rfind(L'/');
    if (nSlash != std::wstring::npos) {
        if (nSlash + 1 > size_t(kMAX_TEXTE) || s.size() - nSlash - 1 > size_t(kMAX_TEXTE)) {
            // Neither part fits the record.
            RapporteEchec(pclErreur, ENAMETOOLONG, 28135, nullptr, nullptr);
            return false;
        }
        CopieTexte(pstData->szRepertoire, s.c_str(), nSlash + 1);
        CopieTexte(pstData->szFiltre, s.c_str() + nSlash + 1, s.size() - nSlash - 1);
    } else {
        if (s.size() > size_t(kMAX_TEXTE)) {
            RapporteEchec(pclErreur, ENAMETOOLONG, 28135, nullptr, nullptr);
            return false;
        }
        // With no slash the whole text is the pattern and the working directory is searched. It
        // may come without a final separator; the CFSPath built in bFindNext puts one in where
        // needed.
        if (!Unix_getcwd(pstData->szRepertoire, kMAX_TEXTE + 1)) {
            if (pclErreur) pclErreur->RAZ();
            return false;
        }
        CopieTexte(pstData->szFiltre, s.c_str(), s.size());
    }
    pstData->pDir = __Unix_opendir(pstData->szRepertoire);
    if (pstData->pDir == nullptr) {
        if (errno == ENOENT) {
            if (pclErreur) pclErreur->RAZ();
        } else {
            RapporteEchec(pclErreur, errno, 28135, nullptr, nullptr);
        }
        return false;
    }
    return bFindNext(pstData, pclErreur);
}

// Reads on until an entry passes name, pattern, status and attribute tests, and only then fills
// the record's entry fields. At the end of the directory it closes the search itself, so a further
// call returns false at once.
bool CDiskFile::bFindNext(_stXFINDDATA* pstData, CXError* pclErreur) {
    if (pstData->pDir == nullptr) return false;
    for (;;) {
        // readdir returns null both at the end and on failure, and leaves errno alone at the end.
        // Clearing it first keeps an older error from being taken for one of this call.
        errno = 0;
        const dirent* pstEntree = ::readdir(pstData->pDir);
        if (pstEntree == nullptr) {
            const int nErr = errno;
            if (nErr == EBADF) {
                bFindClose(pstData, nullptr);
                RapporteEchec(pclErreur, nErr, 28136, nullptr, nullptr);
            } else {
                // Any errno but EBADF is treated like the normal end. The error is cleared before
                // closing, so that what the caller finds afterwards can only come from bFindClose.
                if (pclErreur) pclErreur->RAZ();
                bFindClose(pstData, pclErreur);
            }
            return false;
        }
        wchar_t szNom[kMAX_TEXTE + 1];
        UTF8ToWide(szNom, kMAX_TEXTE + 1, pstEntree->d_name);
        // Names and filters first: an entry the search would skip anyway
        // leaves no status error behind.
        if (bIsAVirtualDirectory(szNom) || !_bFiltreFileName(szNom, pstData->szFiltre)) continue;
        const CFSPath clComplet(pstData->szRepertoire, szNom);
        int nAttributs = 0;
        int64_t oTaille = 0;
        FILETIME stModif{};
        int nErr = 0;
        // An entry whose status cannot be read, for instance because it was deleted since readdir,
        // is passed over and the search goes on.
        if (!__bGetFileAttributesAndSize(nAttributs, &oTaille, &stModif, clComplet, nErr, pclErreur)) continue;
        const uint32_t nMot = uint32_t(nAttributs);
        // Required bits must all be present: with 3 required, an entry having only bit 1 gives 1,
        // not 3, and is skipped. Zero requires nothing. For the excluded mask one common bit is
        // enough to drop the entry.
        if ((nMot & pstData->nAttributsRequis) != pstData->nAttributsRequis) continue;
        if ((nMot & pstData->nAttributsExclus) != 0) continue;
        CopieTexte(pstData->szNom, szNom, std::wcslen(szNom));
        pstData->nAttributs = nMot;
        pstData->oTaille = oTaille;
        std::memset(&pstData->stModification, 0, sizeof(pstData->stModification));
        std::memset(&pstData->stSecondeDate, 0, sizeof(pstData->stSecondeDate));
        bFileTimeToSystemTime(&stModif, &pstData->stModification);
        return true;
    }
}

// May be called repeatedly: a record without an open directory gives true.
bool CDiskFile::bFindClose(_stXFINDDATA* pstData, CXError* pclErreur) {
    if (pstData->pDir == nullptr) return true;
    DIR* pDir = pstData->pDir;
    // Forgotten before closedir, so a failed close is not tried a second time on a handle that is
    // no longer valid.
    pstData->pDir = nullptr;
    if (::closedir(pDir) != 0) {
        RapporteEchec(pclErreur, errno, 28137, nullptr, nullptr);
        return false;
    }
    return true;
}

// The zeroed record has a null pDir, which lets the destructor run on an object that never
// searched.
CFindFile::CFindFile() { std::memset(&m_stData, 0, sizeof(m_stData)); }
CFindFile::~CFindFile() { CDiskFile::bFindClose(&m_stData, nullptr); }

bool CFindFile::bFindFirst(const wchar_t* pszPath, uint32_t nRequis, uint32_t nExclus, CXError* pclErreur) {
    return CDiskFile::bFindFirst(pszPath, &m_stData, nRequis, nExclus, pclErreur);
}
bool CFindFile::bFindNext(CXError* pclErreur) { return CDiskFile::bFindNext(&m_stData, pclErreur); }
bool CFindFile::bFindClose(CXError* pclErreur) { return CDiskFile::bFindClose(&m_stData, pclErreur); }

void CFindFile::TransfertTo(CFindFile& clCible) {
    // Without this test a transfer onto itself would close the running search and then wipe the
    // record.
    if (&clCible == this) return;
    CDiskFile::bFindClose(&clCible.m_stData, nullptr);
    // The directory handle moves with the bytes. Zeroing the source afterwards leaves a single
    // owner; otherwise both destructors would close the same handle.
    std::memcpy(&clCible.m_stData, &m_stData, sizeof(m_stData));
    std::memset(&m_stData, 0, sizeof(m_stData));
}

// ===========================================================================
// Walks
// ===========================================================================

namespace {

// Works in two passes per directory: first the callback gets the entries that match the filter,
// then the subdirectories are entered. A directory is therefore reported before its contents. The
// result is false only when the callback returned 0; a directory that cannot be searched just adds
// nothing.
bool bParcours(const wchar_t* pszDir, const wchar_t* pszFiltre, CDiskFile::PFWALK pfn, void* pUser,
               int bInclureRepertoires, int bRecursif, bool bRepertoiresSeuls) {
    {
        CFSPath clRecherche(pszDir);
        clRecherche.AppendWithDirectorySeparator(pszFiltre ? pszFiltre : L"");
        const uint32_t nRequis = bRepertoiresSeuls ? CDiskFile::nATTRIBUT_REPERTOIRE : 0;
        const uint32_t nExclus = bInclureRepertoires ? 0 : CDiskFile::nATTRIBUT_REPERTOIRE;
        CFindFile clRecherche1;
        if (clRecherche1.bFindFirst(clRecherche, nRequis, nExclus, nullptr)) {
            do {
                CFSPath clEntree;
                clEntree.MakePath(pszDir, clRecherche1.m_stData.szNom, nullptr);
                // A zero from the callback ends the whole walk, since each recursion level hands
                // the false on to its caller. The CFindFile destructors close the searches left
                // open.
                if (pfn(clEntree, pUser) == 0) return false;
            } while (clRecherche1.bFindNext(nullptr));
        }
    }
    if (bRecursif == 0) return true;
    CFSPath clSous(pszDir);
    // The second pass uses "*" and not the caller's filter: with "*.txt" a directory "src" is not
    // reported, yet "src/a.txt" must still be found.
    clSous.AppendWithDirectorySeparator(L"*");
    CFindFile clRecherche2;
    if (clRecherche2.bFindFirst(clSous, CDiskFile::nATTRIBUT_REPERTOIRE, 0, nullptr)) {
        // A continue in this loop goes to the condition at its foot, so the search still advances
        // past a skipped link.
        do {
            CFSPath clEntree;
            clEntree.MakePath(pszDir, clRecherche2.m_stData.szNom, nullptr);
            // A link to a directory may lead out of the tree (or round it
            // in a loop): it is listed, never entered.
            if (bEstLien(clEntree)) continue;
            if (!bParcours(clEntree, pszFiltre, pfn, pUser, bInclureRepertoires, bRecursif, bRepertoiresSeuls))
                return false;
        } while (clRecherche2.bFindNext(nullptr));
    }
    return true;
}

}  // namespace

bool CDiskFile::bDoOnFileTree(const wchar_t* pszDir, const wchar_t* pszFiltre, PFWALK pfn, void* pUser,
                              int bInclureRepertoires, int bRecursif) {
    return bParcours(pszDir, pszFiltre, pfn, pUser, bInclureRepertoires, bRecursif, false);
}

bool CDiskFile::bDoOnDirectoryTree(const wchar_t* pszDir, const wchar_t* pszFiltre, PFWALK pfn, void* pUser,
                                   int bInclureRepertoires, int bRecursif) {
    // bInclureRepertoires counts here too: with 0 the directory bit is both required and excluded,
    // so no entry reaches the callback.
    return bParcours(pszDir, pszFiltre, pfn, pUser, bInclureRepertoires, bRecursif, true);
}

int CDiskFile::__bForceDeleteOnTree(const wchar_t* pszPath, void*) {
    // The outcome is dropped and 1 returned, so that one file that cannot be deleted does not stop
    // the walk for the others.
    bForceDelete(pszPath, nullptr);
    return 1;
}

bool CDiskFile::bForceDeleteOnFileTree(const wchar_t* pszDir, const wchar_t* pszFiltre, int bRecursif, CXError*) {
    return bDoOnFileTree(pszDir, pszFiltre, __bForceDeleteOnTree, nullptr, 0, bRecursif);
}

// ===========================================================================
// Emptying and removing trees
// ===========================================================================
//
// The tree is walked through directory descriptors (openat, fstatat without
// following links, unlinkat): a symbolic link inside the tree is removed as
// a link, and a directory swapped for a link while the walk runs is never
// entered, so nothing outside the tree can be reached.

namespace {

std::wstring sLarge(const std::string& s) {
    // One place per byte suffices, as a UTF-8 character takes at least one byte.
    std::wstring w(s.size() + 1, L'\0');
    const int n = UTF8ToWide(w.data(), w.size(), s.c_str());
    w.resize(size_t(n > 0 ? n : 0));
    return w;
}

// Empties the directory open on fdDir (taken over); sChemin names it in
// messages.
bool bVideRepertoire(int fdDir, const std::string& sChemin, CXError* pclErreur) {
    // On success the stream owns the descriptor and closedir releases both; on failure it still
    // belongs to this function and has to be closed by hand.
    DIR* pDir = ::fdopendir(fdDir);
    if (pDir == nullptr) {
        ::close(fdDir);
        return true;  // cannot be searched: counts as empty
    }
    const int fd = ::dirfd(pDir);
    bool bOk = true;
    for (;;) {
        const dirent* pstEntree = ::readdir(pDir);
        if (pstEntree == nullptr) break;
        const char* pszNom = pstEntree->d_name;
        if (std::strcmp(pszNom, ".") == 0 || std::strcmp(pszNom, "..") == 0) continue;
        // This joined path serves messages and the next level's messages only. The system calls
        // use the bare name relative to fd.
        std::string sEntree = sChemin;
        if (sEntree.empty() || sEntree.back() != '/') sEntree += '/';
        sEntree += pszNom;
        struct stat st;
        if (::fstatat(fd, pszNom, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
        if (S_ISDIR(st.st_mode)) {
            // A directory that cannot be opened is no failure yet: the removal below still
            // succeeds if it is empty, and reports the error if not.
            const int fdSous = ::openat(fd, pszNom, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The inner call has closed fdSous and already filled pclErreur, so the loop stops
            // without writing a second message over it.
            if (fdSous >= 0 && !bVideRepertoire(fdSous, sEntree, pclErreur)) {
                bOk = false;
                break;
            }
            // AT_REMOVEDIR takes empty directories only, hence the descent first.
            if (::unlinkat(fd, pszNom, AT_REMOVEDIR) != 0) {
                const std::wstring w = sLarge(sEntree);
                RapporteEchec(pclErreur, errno, 28127, w.c_str(), nullptr, w.c_str());
                bOk = false;
                break;
            }
        } else if (::unlinkat(fd, pszNom, 0) != 0) {
            const std::wstring w = sLarge(sEntree);
            RapporteEchec(pclErreur, errno, 28123, w.c_str(), nullptr, w.c_str());
            bOk = false;
            break;
        }
    }
    ::closedir(pDir);
    return bOk;
}

bool bPurge(const wchar_t* pszDir, CXError* pclErreur) {
    // The strings built here and during the descent may run out of memory; that becomes
    // _OnMemoryError and a false result instead of an exception in the caller.
    try {
        const std::wstring s = sConvertit(pszDir);
        const int n = nGetUTF8Len(s.c_str());
        // At least one byte is reserved, so the strlen that trims the text to its real length
        // finds a zero even when nothing was converted.
        std::string sUtf8(size_t(n > 0 ? n : 1), '\0');
        WideCharToMultiByte(65001, 0, s.c_str(), -1, sUtf8.data(), n, nullptr, nullptr);
        sUtf8.resize(std::strlen(sUtf8.c_str()));
        if (pclErreur) pclErreur->RAZ();
        // The named directory itself may be a link: the caller chose it.
        const int fd = ::open(sUtf8.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return true;  // cannot be searched: counts as empty
        return bVideRepertoire(fd, sUtf8, pclErreur);
    } catch (const std::bad_alloc&) {
        CDiskFile::_OnMemoryError(pclErreur);
        return false;
    }
}

}  // namespace

bool CDiskFile::bPurgeTree(const wchar_t* pszDir, CXError* pclErreur) { return bPurge(pszDir, pclErreur); }
bool CDiskFile::bForcePurgeTree(const wchar_t* pszDir, CXError* pclErreur) { return bPurge(pszDir, pclErreur); }

bool CDiskFile::bDeleteTree(const wchar_t* pszDir, CXError* pclErreur) {
    // The directory itself goes only once emptied. One that could not be opened passes as empty,
    // and bDeleteDirectory then decides the result.
    return bPurge(pszDir, pclErreur) && bDeleteDirectory(pszDir, pclErreur);
}
bool CDiskFile::bForceDeleteTree(const wchar_t* pszDir, CXError* pclErreur) { return bDeleteTree(pszDir, pclErreur); }

bool CDiskFile::bDeleteTreeEvenReadOnly(const wchar_t* pszDir, CXError* pclErreur) {
    CFSPath clDir(pszDir);
    clDir.WithDirectorySeparator();
    // This first pass deletes files only, and its result is ignored: whatever is left is met again
    // by bDeleteTree, which reports the failure.
    bDoOnFileTree(clDir, L"*", __bForceDeleteOnTree, nullptr, 0, 1);
    return bDeleteTree(pszDir, pclErreur);
}
