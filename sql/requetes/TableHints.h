// The index hints of one FROM table (FORCE INDEX, FORCE KEY, FORCE): the
// indexes the statement asks to read the table through, in the order
// written. The FROM item holds one reference and writes them after the table.
#pragma once
#include <vector>

#include "base/platform/KVUnknown.h"
#include "base/strings/kldstr.h"
#include "sql/analyse/InfoToken.h"
#include "sql/types/XCachedString.h"

class CCorrecteurSql;
class CInfoFrom;
class IItem;
class ITableDesc;

class CTableHints : public CKVUnknown {
public:
    struct CIndex {
        CXNomPartage sNom;
        CInfoToken clPosition;
    };

    CTableHints() = default;

    // Appends a hinted index name with its position.
    void AjouteForceIndex(const wchar_t* pszNom, const CInfoToken& clPosition);
    bool bForceIndex() const { return !m_tabIndex.empty(); }
    bool __bHasIndexHints() const { return !m_tabIndex.empty(); }
    // The first hinted name, or an empty text.
    const wchar_t* pszGetBestIndex() const { return m_tabIndex.empty() ? L"" : m_tabIndex.front().sNom.pszGet(); }
    int nGetNbIndex() const { return static_cast<int>(m_tabIndex.size()); }
    const CIndex& clGetIndex(int i) const { return m_tabIndex[static_cast<size_t>(i)]; }

    // Every hinted name must be a key of the item's table (key type above
    // 4095); the first that is not raises error 86 (index, table) at its
    // position and answers false.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CInfoFrom* pclFrom);
    // "FORCE INDEX (k1, k2) ", nothing without hints.
    bool bGetSQL(CXYString<wchar_t>* ps) const;
    // Whether the planner may read the table through a key: always without
    // hints; otherwise only through a hinted index. The hinted names are
    // looked up once in the table's description (the items it knows).
    bool bUsableKey(IItem* piCle, ITableDesc* piDescription);

private:
    std::vector<CIndex> m_tabIndex;
    // The names of the hinted items the description knows, filled once.
    std::vector<CXYString<wchar_t>> m_tabClesUtilisables;
    bool m_bClesCalculees = false;
};
