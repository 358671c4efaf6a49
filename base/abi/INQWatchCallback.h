// The object the database engine calls back when a watched data file
// changes (engine context slots 720 and 721 start and stop a watch). The
// engine takes a reference for as long as it may call, and delivers each
// notice on a thread of its own choosing: the callback hands the work to
// its own thread when it needs one. Used by position:
//   0 vAddRef, 1 vRelease: the count (a release to zero destroys);
//   2 vbEqual: whether the other callback is this very object;
//   3 vOnEvent: a record of the file was added (1), modified (2) or
//     deleted (4); a deletion of record -1 means every record went;
//   4 vpclCastToOBJ: the GUI module's own object behind the callback (null
//     for callbacks that have none).
#pragma once
#include <cstdint>

class INQWatchCallback {
public:
    // Operation codes of a notice.
    static constexpr int OPERATION_AJOUT = 1;
    static constexpr int OPERATION_MODIF = 2;
    static constexpr int OPERATION_SUPPR = 4;
    // The record number of a deletion of every record.
    static constexpr int64_t ENREG_TOUS = -1;

    virtual void vAddRef() = 0;                                                              // 0
    virtual void vRelease() = 0;                                                             // 1
    virtual bool vbEqual(INQWatchCallback* piAutre) = 0;                                     // 2
    virtual void vOnEvent(const wchar_t* pszFichier, int64_t llNumEnr, int nOperation) = 0;  // 3
    virtual void* vpclCastToOBJ() = 0;                                                       // 4

protected:
    ~INQWatchCallback() = default;
};
