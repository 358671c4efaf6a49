// The replication hooks handed to the database engine (proxy 181). The
// ranges of automatic identifiers of replicas live in the replica files, so
// the engine gets none through this hook, and no synchronisation is
// reported complete through it.
#pragma once
#include "base/abi/INQReplication.h"

class CNQReplication final : public INQReplication {
public:
    void Release() override { delete this; }
    // False; the bounds are left untouched.
    bool bGetPlageIDAuto(INQContextExtended* piContexte, const wchar_t* pszFichier, int64_t* pllMin, int64_t* pllMax,
                         CXError* pclErreur) const override;
    bool bSynchroComplete(INQContextExtended* piContexte, const wchar_t* pszFichier) const override;

private:
    ~CNQReplication() = default;
};
