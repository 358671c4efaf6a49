// The query manager (proxy 30), through which the virtual machine runs SQL
// texts. This version carries its module-wide operations; the entry
// operations that parse and run statements answer null with the module's
// "not available" error.
#pragma once
#include "base/abi/IDataAccess.h"

class CRequeteManager final {
public:
    CRequeteManager() = default;
    ~CRequeteManager();
    CRequeteManager(const CRequeteManager&) = delete;
    CRequeteManager& operator=(const CRequeteManager&) = delete;

    // Appends the module's allocation report to the file (created when
    // missing): "## KV250SQL 25.0.480.1" and "## XAllocCount disabled", one a
    // line. A file that cannot be opened throws _CXErrorModule28 with the
    // path (message 28140) and the system error number.
    void vXAllocCountDump(const wchar_t* pszChemin);
    void vComptageInstance(void*) {}

    // Frees every sort item's name and empties the array.
    void __FreeTabSortItem();
    int nGetNbSortItem() const { return m_nNbTri; }

private:
    // The sort items of the local SELECT being built (16-byte elements).
    _stITEMNAMEORDERED* m_pstTri = nullptr;
    int m_nNbTri = 0;
};
