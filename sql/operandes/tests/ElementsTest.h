// Small builders shared by the clause-item tests: a column named as the
// parser would name it (token positions from column 7, after "SELECT "), an
// integer literal, and a text with its blanks and line breaks run together.
#pragma once
#include <cwchar>
#include <string>

#include "sql/analyse/InfoToken.h"
#include "sql/expressions/OpExpression.h"
#include "sql/operandes/Colonne.h"
#include "sql/operandes/OpLitteral.h"

namespace kvsqltest {

inline CColonne* pclColonne(const wchar_t* pszTable, const wchar_t* pszNom) {
    const int n = pszTable && *pszTable ? static_cast<int>(std::wcslen(pszTable)) + 1 : 0;
    return new CColonne(pszTable, pszNom, -1, n ? CInfoToken(7, 7 + n - 2) : CInfoToken(),
                        CInfoToken(7 + n, 7 + n + static_cast<int>(std::wcslen(pszNom)) - 1));
}

inline COpExpression* pclEntier(int n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    cl.SetValue(&n);
    return new COpLitteral(cl, 0, 1, nullptr);
}

// Blanks, tabs and line breaks run together into one blank and trimmed: the
// writers put one blank on each side of their tokens and break long texts.
inline std::wstring Compacte(const wchar_t* psz) {
    std::wstring s;
    for (const wchar_t* p = psz; p && *p; ++p) {
        const wchar_t c = (*p == L'\r' || *p == L'\n' || *p == L'\t') ? L' ' : *p;
        if (c == L' ' && (s.empty() || s.back() == L' ')) continue;
        s += c;
    }
    while (!s.empty() && s.back() == L' ') s.pop_back();
    return s;
}

}  // namespace kvsqltest
