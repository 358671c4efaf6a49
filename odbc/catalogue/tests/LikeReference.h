// The LIKE pattern read the obvious way, as the oracle of the catalogue's
// matcher (its tests and its fuzz target): at each "%", every split of the
// rest of the name. Exponential: for short texts only.
#pragma once
#include <string>

inline bool bLikeReference(const std::wstring& t, size_t i, const std::wstring& p, size_t j) {
    if (j == p.size()) return i == t.size();
    if (p[j] == L'%') {
        while (j + 1 < p.size() && p[j + 1] == L'%') ++j;
        for (size_t k = i; k <= t.size(); ++k)
            if (bLikeReference(t, k, p, j + 1)) return true;
        return false;
    }
    if (i == t.size()) return false;
    if (p[j] == L'\\' && j + 1 < p.size() && (p[j + 1] == L'_' || p[j + 1] == L'%' || p[j + 1] == L'\\'))
        return p[j + 1] == t[i] && bLikeReference(t, i + 1, p, j + 2);
    return (p[j] == L'_' || p[j] == t[i]) && bLikeReference(t, i + 1, p, j + 1);
}
