// The replication hooks of the database engine (proxy 181 of the
// replication module, module 18): the engine asks the replication module
// for a data file's range of automatic identifiers and whether its
// synchronisation is complete.
#pragma once
#include <cstdint>

class CXError;
class INQContextExtended;

class INQReplication {
public:
    static constexpr int kPROXY = 181;
    static constexpr int kCOMPOSANTE = 18;

    // 0: gives the object back (deletes it).
    virtual void Release() = 0;
    // 1: the range of automatic identifiers of a data file into
    // *pllMin and *pllMax; false when the module gives none.
    virtual bool bGetPlageIDAuto(INQContextExtended* piContexte, const wchar_t* pszFichier, int64_t* pllMin,
                                 int64_t* pllMax, CXError* pclErreur) const = 0;
    // 2: whether the synchronisation of a data file is complete.
    virtual bool bSynchroComplete(INQContextExtended* piContexte, const wchar_t* pszFichier) const = 0;

protected:
    ~INQReplication() = default;
};
