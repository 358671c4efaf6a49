// Internal to the statements and the areas above them (requetes, operandes,
// correcteurs): the comparison of table, column and alias names.
#pragma once
#include <cwchar>
#include <cwctype>

namespace requetes_detail {

// Two names equal without regard to case (towlower of each character, as
// wcscasecmp); a null name is the empty one. A statement's check compares
// every column with every SELECT name: equal characters, and two ASCII
// characters apart even once folded, are settled without the locale's
// tables.
inline bool bEgal(const wchar_t* a, const wchar_t* b) {
    if (!a) a = L"";
    if (!b) b = L"";
    for (;; ++a, ++b) {
        const wchar_t x = *a, y = *b;
        if (x == y) {
            if (!x) return true;
            continue;
        }
        if (static_cast<unsigned>(x) < 0x80 && static_cast<unsigned>(y) < 0x80 && (x | 0x20) != (y | 0x20)) return false;
        if (std::towlower(static_cast<wint_t>(x)) != std::towlower(static_cast<wint_t>(y))) return false;
    }
}

}  // namespace requetes_detail
