// Directory searches: the search record _stXFINDDATA that the static search
// functions of CDiskFile fill, and CFindFile, which owns one record.
#pragma once
#include <cstdint>

#include "base/files/DiskFile.h"

class CXError;

// One search over a directory. Callers read the current entry's fields
// straight from the record. Texts are wide and zero-terminated (at most
// 260 characters).
struct _stXFINDDATA {
    __dirstream* pDir;                 // the open directory; null when no search is open
    wchar_t szFiltre[261];             // the wildcard pattern
    wchar_t szRepertoire[261];         // the searched directory
    uint32_t nAttributsRequis;         // bits an entry must all have
    uint32_t nAttributsExclus;         // bits an entry must have none of
    wchar_t szNom[261];                // the current entry's name (without its directory)
    uint32_t nAttributs;               // its attribute word
    int64_t oTaille;                   // its size in bytes
    _stXFILETIME stModification;       // its local modification time
    _stXFILETIME stSecondeDate;        // not filled on this platform (zero)
};

class CFindFile {
public:
    CFindFile();
    ~CFindFile();
    CFindFile(const CFindFile&) = delete;
    CFindFile& operator=(const CFindFile&) = delete;

    bool bFindFirst(const wchar_t* pszPath, uint32_t nRequis, uint32_t nExclus, CXError* pclErreur);
    bool bFindNext(CXError* pclErreur);
    bool bFindClose(CXError* pclErreur);
    // Closes the target's search, hands this object's whole state over to
    // it and leaves this object as constructed.
    void TransfertTo(CFindFile& clCible);

    _stXFINDDATA m_stData;
};
