// The result of a SELECT run locally over the engine's files, as the query
// manager hands it back: the statement's own access chain, copied into a
// snapshot when it must be sorted, made distinct or cut to a partial
// result, and wrapped in a sorted view whose sort list is ORDER BY, filled
// at once or on its first read.
#pragma once
#include <cstdint>
#include <functional>

#include "base/strings/kldstr.h"

class CCorrecteurSqlNQExec;
class CRequeteSelect;
class IDataAccess;

class CResultatSelect {
public:
    // Option bits of the execution.
    static constexpr int OPTION_TELEMETRIE = 0x01;
    static constexpr int OPTION_REMPLIT = 0x02;
    static constexpr int OPTION_SANS_EXECUTION = 0x08;

    // One reference for the caller; null when the statement gives no
    // access. The UNION parts' accesses are the caller's to build first.
    // The engine's refusals are thrown as the module's errors; the sort
    // list is freed on every way out.
    // With the older optimizer, a statement split into an implicit union
    // runs again through pfnRelance (the query manager's dispatcher) with
    // the option it is given, and that result is answered.
    // MIN or MAX of a key is read as one record in key order
    // (OptimiseMinMax) when the result is filled here, so that a result
    // left empty is seen: the statement as written then answers its one
    // row (bMinMax false: no such rewrite).
    static IDataAccess* xpiGetTableAccessQueryNQSelect(const wchar_t* pszNom, const CXYString<wchar_t>& sTexte,
                                                       uint32_t dwFlags, CCorrecteurSqlNQExec* pclCorrecteur,
                                                       CRequeteSelect* pclSelect, int nOption,
                                                       const std::function<IDataAccess*(int)>* pfnRelance = nullptr,
                                                       bool bMinMax = true);

    // The snapshot's view mode from the flags: 0 without 0x4000, else 2 with
    // 0x8000, else 3 with bit 31, else 1.
    static int s_nModeSnapshot(uint32_t dwFlags);
};
