// The file on disk behind the stream interface (CDiskFile): every module
// reads and writes its files through it, directly or inside a CXFile. It
// maps the stream modes onto Linux open flags, emulates the Windows sharing
// modes with record locks held by the open file (open-file-description
// locks, so two opens of one file conflict within a process as well), keeps
// the position itself and reports each failure into its error object with a
// message number. Whole-file helpers, file times and byte-order marks come
// with it, and the static path functions of the library (their definitions
// are in FSPath.cpp beside CFSPath).
//
// Paths are wide texts; a backslash is read as a slash; names reach the
// system in UTF-8 (on the stack up to 1024 bytes, see the Unix_ wrappers).
#pragma once
#include <cstdint>
#include <cstdio>

#include "base/files/FSPath.h"
#include "base/files/XStream.h"
#include "base/platform/Moveable.h"

class CKLBIN;
class CTString;
struct stat;
struct utimbuf;
struct statfs;
struct __dirstream;
struct _FILETIME;
struct _stXFINDDATA;

// A Windows system time without the day of the week; local time.
struct _stXFILETIME {
    uint16_t wYear;
    uint16_t wMonth;         // 1-12
    uint16_t wDay;           // 1-31
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};
static_assert(sizeof(_stXFILETIME) == 14);

// How a text file is encoded.
enum etxType : int {
    etxSANS_BOM = 0,   // no byte-order mark: the caller's code page
    etxUTF8 = 1,
    etxUTF16LE = 2,
    etxUTF16BE = 3,
};


class CDiskFile : public IXStream {
public:
    // errno value of a lock conflict: the region or file is locked by
    // another open. The error object gives it the text of EAGAIN.
    static constexpr int nERREUR_CONFLIT = static_cast<int>(0x80000000u);

    CDiskFile();
    CDiskFile(moveable_t<CDiskFile> clSource);
    CDiskFile& operator=(moveable_t<CDiskFile> clSource);

    // ---- Virtual operations, after those of the stream interface ----
    ~CDiskFile() override;
    bool bOpen(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
               int* pnCree) override;
    void Close() override;
    bool bReopen(eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag) override;
    using IXStream::bRead;
    using IXStream::bWrite;
    bool bWrite(const void* pData, uint32_t nTaille, uint32_t* pnEcrit) override;
    bool bRead(void* pCible, uint32_t nTaille, uint32_t* pnLu) override;
    bool bSeek(int64_t nOffset, eSEEK eOrigine) override;
    int64_t oGetSize() override;
    int64_t oGetSizeFast() override;
    bool bFlush() override;
    bool bSetSize(int64_t nTaille, eGROW eGrow) override;
    bool bIncreaseSize(int64_t nTaille) override;
    // The stream's line reading, with the same results, served from a
    // read-ahead block of the file (see DiskFile.cpp).
    bool bReadLine(char* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) override;
    bool bReadLine(wchar_t* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags) override;
    using IXStream::bExtract;
    bool bExtract(IXStream* piCible, int64_t n) override;
    bool bLockFile(int64_t nOffset, int64_t n) override;
    bool bUnlockFile(int64_t nOffset, int64_t n) override;
    bool bLock(int64_t nOffset, int64_t n) override;
    bool bUnlock(int64_t nOffset, int64_t n) override;
    const wchar_t* pszGetName() override;
    int64_t oGetOffset() override;
    bool bIsOpen() override;
    // Keeps a copy of the name (none for null); std::bad_alloc, no name
    // kept, when it cannot be copied.
    void vxSetNameForError(const wchar_t* pszNom) override;
    // The same answering false instead of throwing.
    bool vbSetNameForError(const wchar_t* pszNom);
    // Succeeds doing nothing, as vxSetNameForErrorW.
    bool vbSetNameForErrorW(const wchar_t* pszNom);
    eACCESS veGetAccess() override;
    bool bGetVFSFileName(CTString* psCible) override;
    bool bLockFileEx(bool bVerrouille, bool bExclusif) override;
    bool bExtendFile(int64_t nTaille) override;
    CDiskFile* vpclCastDiskFile() override;

    // The status of the open file itself (fstat of its descriptor): which
    // file it holds, whatever its path names now. False when not open.
    bool bStatOuvert(struct stat* pst) const;

    // Slots the disk file adds.
    // Writes nTaille bytes of this file from nOffset into a new file (removed
    // again when the copy fails).
    virtual bool bExtract(const wchar_t* pszCible, int64_t nOffset, int64_t nTaille);
    // Appends nTaille bytes of another file, from nOffset, to this one.
    virtual bool bExtractFromFile(const wchar_t* pszSource, int64_t nOffset, int64_t nTaille);
    // Always false on this platform.
    virtual bool bOpenW(const wchar_t* pszNom, eACCESS eAccess, eSHARE eShare, eCREATE eCreate, eFLAG eFlag,
                        int* pnCree);
    virtual bool bExtractW(const wchar_t* pszCible, int64_t nOffset, int64_t nTaille);
    virtual bool bExtractFromFileW(const wchar_t* pszSource, int64_t nOffset, int64_t nTaille);
    virtual const wchar_t* pwszGetName();
    virtual bool vbIsUNICODEFileName();
    virtual void vxSetNameForErrorW(const wchar_t* pszNom);
    virtual void m953EmptyMethodXStream();
    virtual void m954EmptyMethodXStream();
    virtual void m955EmptyMethodXStream();
    virtual void m956EmptyMethodXStream();
    virtual void m957EmptyMethodXStream();
    virtual void m958EmptyMethodXStream();
    virtual void m959EmptyMethodXStream();
    virtual void m960EmptyMethodXStream();

    // ---- Reads beyond 32 bits ----
    // Reads up to nTaille bytes in chunks; *pnLu (set to 0 first) counts
    // them. True at the end of the file or when the size is reached.
    bool bReadO(void* pCible, int64_t nTaille, int64_t* pnLu);
    bool bReadO(int64_t nOffset, void* pCible, int64_t nTaille, int64_t* pnLu);

    // A shared (read) lock on a region, whatever the access; as bLock.
    bool bLockShare(int64_t nOffset, int64_t n);

    // bOpen again while it fails on a lock conflict: with nModeCompte not 0
    // nLimite is the number of attempts (0: the most the bound allows), with
    // 0 a time in milliseconds (100 ms between attempts). An access of 0
    // becomes 2.
    bool bOpenReessais(const wchar_t* pszNom, int nModeCompte, uint32_t nLimite, eACCESS eAccess, eSHARE eShare,
                       eCREATE eCreate, eFLAG eFlag, int* pnCree);

    // ---- Throwing forms (see IXStream's): the file's own operations ----
    void xReadO(void* pCible, int64_t nTaille, int64_t* pnLu) { _xVerifie(bReadO(pCible, nTaille, pnLu)); }
    void xReadO(int64_t nOffset, void* pCible, int64_t nTaille, int64_t* pnLu) {
        _xVerifie(bReadO(nOffset, pCible, nTaille, pnLu));
    }
    void xOpenReessais(const wchar_t* pszNom, int nModeCompte, uint32_t nLimite, eACCESS eAccess, eSHARE eShare,
                       eCREATE eCreate, eFLAG eFlag, int* pnCree) {
        _xVerifie(bOpenReessais(pszNom, nModeCompte, nLimite, eAccess, eShare, eCreate, eFlag, pnCree));
    }
    void xExtract(const wchar_t* pszCible, int64_t nOffset, int64_t nTaille) {
        _xVerifie(bExtract(pszCible, nOffset, nTaille));
    }
    using IXStream::xExtract;
    void xExtractFromFile(const wchar_t* pszSource, int64_t nOffset, int64_t nTaille) {
        _xVerifie(bExtractFromFile(pszSource, nOffset, nTaille));
    }
    // Nothing to do on this platform.
    void xOpenW(const wchar_t*, eACCESS, eSHARE, eCREATE, eFLAG, int*) {}
    void xExtractW(const wchar_t*, int64_t, int64_t) {}
    void xExtractFromFileW(const wchar_t*, int64_t, int64_t) {}
    void xSizeBOM(int& nTailleBOM) { _xVerifie(bSizeBOM(nTailleBOM)); }
    static void xChargeTexteBOMFromBuffer(CXYString<wchar_t>& sTexte, const uint8_t* pby, int64_t n,
                                          unsigned int nCodePage, etxType* peType);
    static void xChargeTexteBOMFromIXStream(CXYString<wchar_t>& sTexte, IXStream* piStream, unsigned int nCodePage,
                                            etxType* peType);
    static void xChargeTexteBOM(CXYString<wchar_t>& sTexte, const wchar_t* pszPath, unsigned int nCodePage,
                                etxType* peType);
    static void xChargeFichier(CKLBIN& clData, const wchar_t* pszPath);
    static void xSauveFichier(const void* pData, int64_t nTaille, const wchar_t* pszPath);
    static void xSauveFichier(const CKLBIN& clData, const wchar_t* pszPath);
    static void xConcat(const wchar_t* pszDestination, const wchar_t* pszSource);
    static void xExtract(const wchar_t* pszDestination, const wchar_t* pszSource, int64_t nOffset, int64_t nTaille);
    static void _xsCopyUnix(const wchar_t* pszDestination, const wchar_t* pszSource);
    // Resolves the path (at most 260 characters and its terminator) in place.
    static void xGetFullPath(wchar_t* pszPath);

    // ---- Times (local records; each pointer may be null) ----
    bool bGetTime(_stXFILETIME* pstCreation, _stXFILETIME* pstAcces, _stXFILETIME* pstModification);
    // The creation time is not used.
    bool bSetTime(const _stXFILETIME* pstCreation, const _stXFILETIME* pstAcces,
                  const _stXFILETIME* pstModification);
    bool bSetTime(const _FILETIME* pstCreation, const _FILETIME* pstAcces, const _FILETIME* pstModification);
    // UTC file time to local record, and back.
    static bool bFileTimeToSystemTime(const _FILETIME* pstFileTime, _stXFILETIME* pstTime);
    static bool bSystemTimeToFileTime(const _stXFILETIME* pstTime, _FILETIME* pstFileTime);
    // b minus a on the first field that differs (positive: b is later); 0 when equal.
    static int nCompareSystemTime(const _stXFILETIME* a, const _stXFILETIME* b);
    static bool bSystemTimeToDosFileTime(const _stXFILETIME* pstTime, uint32_t* pnDos);
    static bool bDosFileTimeToSystemTime(uint32_t nDos, _stXFILETIME* pstTime);

    // ---- Byte-order marks and texts ----
    // FE FF (UTF-16 BE), FF FE (UTF-16 LE), EF BB BF (UTF-8); false and type 0 otherwise.
    static bool s_bCheckBOM(const uint8_t* pby, int64_t n, int& nTailleBOM, etxType& eType);
    bool bSizeBOM(int& nTailleBOM);
    // The decoded bytes replace the text's content; without a mark, valid
    // UTF-8 counts as UTF-8, anything else is read in nCodePage.
    static bool bChargeTexteBOMFromBuffer(CXYString<wchar_t>& sTexte, const uint8_t* pby, int64_t n,
                                          unsigned int nCodePage, etxType* peType);
    static bool bChargeTexteBOMFromIXStream(CXYString<wchar_t>& sTexte, IXStream* piStream, unsigned int nCodePage,
                                            etxType* peType);
    static bool bChargeTexteBOM(CXYString<wchar_t>& sTexte, const wchar_t* pszPath, unsigned int nCodePage,
                                etxType* peType);

    // ---- Whole files ----
    static bool bChargeFichier(CKLBIN& clData, const wchar_t* pszPath, CXError* pclErreur);
    // Writes a temporary file beside the target and renames it over the
    // target: a failed save leaves the old content in place.
    static bool bSauveFichier(const void* pData, int64_t nTaille, const wchar_t* pszPath, CXError* pclErreur);
    static bool bSauveFichier(const CKLBIN& clData, const wchar_t* pszPath, CXError* pclErreur);

    static bool bSystemSupportHugeFile(CXError*) { return true; }
    static bool sbIsBadNetworkFile(const wchar_t*) { return false; }

    // ---- Error helpers of the file functions ----
    // Null pclErreur: false. Otherwise clears it and, when !bOk, sets level 3
    // and the system error errno and returns true (the caller then adds its
    // message); false when bOk.
    static bool _bOnError(bool bOk, CXError* pclErreur);
    static void _OnMemoryError(CXError* pclErreur);

    // ---- System calls on paths (UTF-8 on the stack up to 1024 bytes) ----
    static int Unix_open(const wchar_t* pszPath, int nFlags);
    static int Unix_open(const wchar_t* pszPath, int nFlags, int nMode);
    static int Unix_ropen(const wchar_t* pszPath, int nFlags, int nMode);
    static FILE* Unix_fopen(const wchar_t* pszPath, const char* pszMode);
    static int __Unix_mkdir(const wchar_t* pszPath, int nMode);
    static int __Unix_rmdir(const wchar_t* pszPath);
    static int Unix_unlink(const wchar_t* pszPath);
    static int Unix_mkfifo(const wchar_t* pszPath, int nMode);
    static int __Unix_rename(const wchar_t* pszDe, const wchar_t* pszVers);
    static int Unix_stat(const wchar_t* pszPath, struct stat* pst, int* pnErreur);
    static int Unix_lstat(const wchar_t* pszPath, struct stat* pst);
    static int Unix_utime(const wchar_t* pszPath, const struct utimbuf* pst);
    static int Unix_chmod(const wchar_t* pszPath, int nMode);
    static int __Unix_chown(const wchar_t* pszPath, unsigned int nUid, unsigned int nGid);
    static int Unix_access(const wchar_t* pszPath, int nMode, int* pnErreur);
    static int __Unix_statfs(const wchar_t* pszPath, struct statfs* pst);
    static __dirstream* __Unix_opendir(const wchar_t* pszPath);
    static int Unix_chdir(const wchar_t* pszPath);
    // Runs a command line through the shell: never build it from outside input.
    static int Unix_system(const wchar_t* pszCommande);
    // The working directory into nTaille wide characters (read into nTaille bytes).
    static bool Unix_getcwd(wchar_t* pszCible, unsigned int nTaille);
    // HOME, else the user database's entry of the real user, into at most
    // nTaille characters; returns their count. With neither: "." and 0.
    static int Unix_gethomedir(wchar_t* pszCible, unsigned int nTaille);

    // ---- Path functions (FSPath.cpp) ----
    // "Converted": a backslash read as a slash. Buffer forms of 261
    // characters unless a capacity is given.
    static char* pszBackSlash2Slash(char* psz);
    static wchar_t* pszBackSlash2Slash(wchar_t* psz);
    static CTString& pszBackSlash2Slash(CTString& s);
    static CXYString<wchar_t>& pszBackSlash2Slash(CXYString<wchar_t>& s);
    static char* pszSlash2BackSlash(char* psz);
    static wchar_t* pszSlash2BackSlash(wchar_t* psz);
    static CTString& pszSlash2BackSlash(CTString& s);
    static CXYString<wchar_t>& pszSlash2BackSlash(CXYString<wchar_t>& s);
    // Converted, then "/" appended unless empty or ending with "/" (the
    // buffer forms need room for one more character).
    static void DirectoryWithEndSlash(char* psz);
    static void DirectoryWithEndSlash(wchar_t* psz);
    static void DirectoryWithEndSlash(CTString& s);
    static void DirectoryWithEndSlash(CXYString<wchar_t>& s);
    // Converted, then every trailing "/" removed (buffer) or one (strings).
    static void DirectoryWithoutEndSlash(wchar_t* psz);
    static void DirectoryWithoutEndSlash(CTString& s);
    static void DirectoryWithoutEndSlash(CXYString<wchar_t>& s);
    // Copy of pszSrc into pszDst (when pszSrc is given), converted, trailing
    // white space removed.
    static void StandardizeFileName(wchar_t* pszDst, const wchar_t* pszSrc);
    static void StandardizeFileName(CXYString<wchar_t>& s);
    static const wchar_t* pszGetPtrToFileName(const wchar_t* pszPath);
    static wchar_t* pszGetPtrToFileName(wchar_t* pszPath);
    static const wchar_t* pszGetPtrToExtension(const wchar_t* pszPath);
    static wchar_t* pszGetPtrToExtension(wchar_t* pszPath);
    // Outputs are buffers of 261 characters (null allowed); all come back
    // empty for a path above 260 characters.
    static void __SplitPath(const wchar_t* pszPath, wchar_t* pszDir, wchar_t* pszNom, wchar_t* pszExt);
    static void __SplitPath(const wchar_t* pszPath, wchar_t* pszDir, wchar_t* pszNomEtExt);
    // Into 261 characters; the empty text when more would be needed.
    static void MakePath(wchar_t* pszDst, const wchar_t* pszDir, const wchar_t* pszNom, const wchar_t* pszExt);
    static void ChangeExtension(wchar_t* pszPath, int nCapacite, const wchar_t* pszExt);
    static void ChangeExtension(CXYString<wchar_t>& sPath, const wchar_t* pszExt);
    static void DelExtension(wchar_t* pszPath);
    static void DelExtension(CXYString<wchar_t>& sPath);
    static void SimplifyPath(wchar_t* pszPath);
    static void _ReplaceDotInFullPathName(wchar_t* pszPath);
    // The length written (below nTaille), a size to retry with (at least
    // nTaille), or 0 on failure.
    static unsigned int GetFullPathName(const wchar_t* pszPath, unsigned int nTaille, wchar_t* pszDst,
                                        wchar_t** ppszFichier);
    static bool bGetFullPath(wchar_t* pszDst, unsigned int nTaille, const wchar_t* pszPath, unsigned int* pnRequis,
                             CXError* pclErreur);
    static bool bGetUNCName(wchar_t* pszDst, unsigned int nTaille, const wchar_t* pszPath, CXError* pclErreur);
    static bool bStandardizeExistingFileName(wchar_t* pszDst, unsigned int nTaille, const wchar_t* pszPath);
    static bool bGetLongPathName(wchar_t* pszDst, unsigned int nTaille, const wchar_t* pszPath);
    static bool bPathRelativePathTo(wchar_t* pszDst, const wchar_t* pszPath, const wchar_t* pszBase, int bStrict);
    static bool bRelativeToFullPath(wchar_t* pszDst, const wchar_t* pszRelatif, const wchar_t* pszBase, int nMode);
    static bool s_bRelativiseFichier(CTString* ps, const wchar_t* pszBase);
    static bool s_bRelativiseFichier(CXYString<wchar_t>* ps, const wchar_t* pszBase);
    static void s_DerelativiseFichier(CTString* ps, const wchar_t* pszBase);
    static void s_DerelativiseFichier(CXYString<wchar_t>* ps, const wchar_t* pszBase);
    static void PrefixeCurrentDirectory(wchar_t* pszPath);
    static bool bIsRelativePath(const wchar_t* pszPath);
    static bool bIsRelativeFileName(const wchar_t* pszPath);
    static bool bIsRelativeFileName_WIN32(const wchar_t* pszPath);
    static bool bUNCName(const wchar_t* pszPath);
    static bool bUNCNameA(const char* pszPath);
    static bool bValidName(const wchar_t* pszNom);
    static bool bValidFullName(const wchar_t* pszPath);
    static bool bIsAVirtualDirectory(const wchar_t* pszNom);
    static bool bIsSubDirectory(const wchar_t* pszDir, const wchar_t* pszPath);
    static bool bSameFileName(const wchar_t* a, const wchar_t* b);
    static bool bSameDirectoryName(const wchar_t* a, const wchar_t* b);
    static bool bSameDirectoryNameEx(const wchar_t* a, int bAComplet, const wchar_t* b, int bBComplet);
    static void GetHomeDir(CTString* ps);
    static bool bGetCurrentDirectory(CFSPath& clPath, CXError* pclErreur);
    static bool bGetCurrentDirectory(wchar_t* pszCible, CXError* pclErreur);

    // ---- Searches, walks and operations by name (FindFile.cpp, DiskFileNoms.cpp) ----
    // Every path is read with a backslash as a slash; two-path operations
    // take the destination first. Failures go into pclErreur (null allowed).

    // A search over the entries of a directory matching a wildcard pattern
    // (the text after the path's last slash). required: bits an entry must
    // all have; excluded: bits it must have none of. False, with the error
    // object cleared, when the directory does not exist.
    static bool bFindFirst(const wchar_t* pszPath, _stXFINDDATA* pstData, uint32_t nRequis, uint32_t nExclus,
                           CXError* pclErreur);
    // The next matching entry; false (and the search closed) at the end.
    static bool bFindNext(_stXFINDDATA* pstData, CXError* pclErreur);
    static bool bFindClose(_stXFINDDATA* pstData, CXError* pclErreur);
    // The whole name matches the whole pattern: "*" any run (empty included),
    // "?" one character, anything else itself with case significant.
    static bool _bFiltreFileName(const wchar_t* pszNom, const wchar_t* pszFiltre);

    // Called for each entry of a walk with its path; 0 stops the walk.
    using PFWALK = int (*)(const wchar_t* pszPath, void* pUser);
    // Entries of dir matching the pattern (directories too when
    // bInclureRepertoires), each directory's entries before its
    // subdirectories. Symbolic links to directories are not entered. False
    // only when the callback stopped the walk.
    static bool bDoOnFileTree(const wchar_t* pszDir, const wchar_t* pszFiltre, PFWALK pfn, void* pUser,
                              int bInclureRepertoires, int bRecursif);
    // The same, handing over directories only.
    static bool bDoOnDirectoryTree(const wchar_t* pszDir, const wchar_t* pszFiltre, PFWALK pfn, void* pUser,
                                   int bInclureRepertoires, int bRecursif);
    static int __bForceDeleteOnTree(const wchar_t* pszPath, void* pUser);
    static bool bForceDeleteOnFileTree(const wchar_t* pszDir, const wchar_t* pszFiltre, int bRecursif,
                                       CXError* pclErreur);
    // Empty a directory and keep it. A symbolic link inside the tree is
    // removed itself, never followed.
    static bool bPurgeTree(const wchar_t* pszDir, CXError* pclErreur);
    static bool bForcePurgeTree(const wchar_t* pszDir, CXError* pclErreur);
    // Empty it, then remove it.
    static bool bDeleteTree(const wchar_t* pszDir, CXError* pclErreur);
    static bool bForceDeleteTree(const wchar_t* pszDir, CXError* pclErreur);
    static bool bDeleteTreeEvenReadOnly(const wchar_t* pszDir, CXError* pclErreur);

    // Attribute word: stat mode (links followed) & 0xE1FF, plus
    // nATTRIBUT_CACHE when the last component begins with ".".
    static constexpr uint32_t nATTRIBUT_CACHE = 0x80000000u;
    static constexpr uint32_t nATTRIBUT_REPERTOIRE = 0x4000u;
    static bool bExist(const wchar_t* pszPath, int& nErreur, CXError* pclErreur);
    static bool bExist(const wchar_t* pszPath, CXError* pclErreur);
    static bool bIsAFile(const wchar_t* pszPath, CXError* pclErreur);
    static bool bIsADirectory(const wchar_t* pszPath, CXError* pclErreur);
    static bool bGetFileAttributes(const wchar_t* pszPath, int& nAttributs, int& nErreur, CXError* pclErreur);
    static bool bGetFileAttributes(int* pnAttributs, const wchar_t* pszPath, CXError* pclErreur);
    // Attributes, size and UTC modification file time from one stat (each output may be null).
    static bool __bGetFileAttributesAndSize(int& nAttributs, int64_t* poTaille, _FILETIME* pstModif,
                                            const wchar_t* pszPath, int& nErreur, CXError* pclErreur);
    static bool bGetFileStatus(const wchar_t* pszPath, struct stat* pst, CXError* pclErreur);
    // -1 when missing or not a regular file.
    static int64_t s_oGetSize(const wchar_t* pszPath, CXError* pclErreur);
    static bool bGetLastModificationTime(const wchar_t* pszPath, _stXFILETIME* pstTime, CXError* pclErreur);
    static bool bSetFileAttributesUnix(const wchar_t* pszPath, int nMode, CXError* pclErreur);
    // -1 or -2: read only (0444); any other word: 0666.
    static bool bSetFileAttributes(const wchar_t* pszPath, int nAttributs, CXError* pclErreur);
    static bool bSetFileOwnerUnix(const wchar_t* pszPath, unsigned int nUid, unsigned int nGid, CXError* pclErreur);
    static bool bSetFileOwnerAttributes(const wchar_t* pszPath, int nMode, unsigned int nUid, unsigned int nGid,
                                        CXError* pclErreur);
    static bool bDelete(const wchar_t* pszPath, CXError* pclErreur);
    static bool bForceDelete(const wchar_t* pszPath, CXError* pclErreur);
    static bool bDeleteDirectory(const wchar_t* pszPath, CXError* pclErreur);
    // mkdir -p (mode 0777 less the umask).
    static bool bCreateDirectory(const wchar_t* pszPath, CXError* pclErreur);
    static bool __bCreateDirectoryGetResultatSiExiste(unsigned int nMode);
    // Fails (EEXIST) when the new name exists.
    static bool bRename(const wchar_t* pszNouveau, const wchar_t* pszAncien, CXError* pclErreur);
    // Replaces the destination by the source: a rename, which replaces the
    // destination in one step; across file systems a copy beside the
    // destination renamed over it, then the source removed. The destination
    // is untouched until the source's content is in place.
    static bool bMove(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur);
    // Content only, in blocks of 4096 bytes; a file onto itself fails.
    static bool bCopy(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur);
    static bool bForceCopy(const wchar_t* pszDestination, const wchar_t* pszSource, CXError* pclErreur);
    static bool __bCopy(const wchar_t* pszDestination, const wchar_t* pszSource, int& nErreur, CXError* pclErreur);
    static bool _sbCopyUnix(const wchar_t* pszDestination, const wchar_t* pszSource);
    // Appends the source (which must exist) to the destination (created when
    // missing); a failure cuts the destination back to its old size.
    static bool bConcat(const wchar_t* pszDestination, const wchar_t* pszSource);
    // nTaille bytes of the source (which must exist) from nOffset into a new destination.
    static bool bExtract(const wchar_t* pszDestination, const wchar_t* pszSource, int64_t nOffset, int64_t nTaille);
    // Null path: the working directory. Either output may be null.
    static bool bGetDiskSpace(const wchar_t* pszPath, int64_t* poTotal, int64_t* poLibre, CXError* pclErreur);
    static bool bGetDiskFreeSpace(const wchar_t* pszPath, int64_t* poLibre, CXError* pclErreur);
    // The directory for temporary files (TMPDIR when it names a directory,
    // else the system's), ending with "/", into 261 characters.
    static bool bGetTempDirectory(wchar_t* pszCible, CXError* pclErreur);
    // A new empty file (0600) named dir/prefixXXXXXX (mkstemp), into 261 characters.
    static bool bGetTempName(wchar_t* pszCible, const wchar_t* pszDir, const wchar_t* pszPrefixe, CXError* pclErreur);
    static bool bGetTempName(wchar_t* pszCible, const wchar_t* pszPrefixe, CXError* pclErreur);

private:
    // Fills the error object after a failed member operation: level 3,
    // module, system error nErreur, the debug lines of the kind, then the
    // user message nMessage (0: none) and the name.
    enum eGENRE : int { GENRE_AUTRE = 0, GENRE_LECTURE = 1, GENRE_ECRITURE = 2 };
    void _Erreur(int nErreur, unsigned int nMessage, eGENRE eGenre = GENRE_AUTRE, int bExact = 0,
                 uint32_t nDemande = 0, uint32_t nObtenu = 0, int64_t nOffsetAvant = 0);
    const wchar_t* _pszNomErreur() const;
    // Record lock without waiting (or waiting); nType F_RDLCK / F_WRLCK / F_UNLCK.
    bool _bVerrou(int nType, int64_t nOffset, int64_t n, bool bAttend);
    // The read-ahead block of the line reader.
    template <typename T>
    bool _bReadLineBloc(T* pszCible, uint32_t nTaille, int* pnTronque, uint32_t nFlags);
    bool _bRemplitBloc(int64_t nOffset);
    void _LacheBloc() { m_nBlocTaille = 0; }
    // Puts the descriptor's own offset back at the position (see m_bFdDecale).
    bool _bCaleFd();

    CFSPath m_clPath;
    int32_t m_nFd = -1;
    int64_t m_nPosition = 0;
    int32_t m_nFlags = -1;
    wchar_t* m_pszNomErreur = nullptr;
    // The last open failed on a lock held elsewhere (not on a lock the
    // system could not take at all): only then is another attempt useful.
    bool m_bConflitReel = false;
    // Read-ahead block of bReadLine: m_nBlocTaille bytes of the file from
    // m_nBlocDebut (0: none), allocated on first use. Every operation of
    // this object that writes, changes the size or opens, closes or hands
    // over the descriptor drops it.
    uint8_t* m_pbyBloc = nullptr;
    int64_t m_nBlocDebut = 0;
    uint32_t m_nBlocTaille = 0;
    // Lines served from the block move m_nPosition only: the descriptor's
    // own offset stays behind until an operation that relies on it puts it
    // back (_bCaleFd).
    bool m_bFdDecale = false;
};
