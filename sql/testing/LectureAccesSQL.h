// What the SQL module's tests read back from a data access.
#pragma once
#include <string>
#include <vector>

#include "base/abi/IDataAccess.h"
#include "base/abi/ITableDesc.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

// The texts of one item over every row of the access, from the first; a
// value without text reads as "".
inline std::vector<std::wstring> tabLitItem(IDataAccess* pi, IItemData* piItem) {
    std::vector<std::wstring> tab;
    for (pi->xParseFirst(nullptr, 0); !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) {
        CAny v;
        piItem->bGetValeur(&v, 0, 0);
        CXYString<wchar_t> s;
        v.__nFillString(s, nullptr);
        tab.emplace_back(s.pszGet() ? s.pszGet() : L"");
    }
    return tab;
}
