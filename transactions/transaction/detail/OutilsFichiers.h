// What the transaction's files (the operation file, the value file, the
// files of the records) share: the pause before another attempt on a record
// that another process holds, the engine's mapping of physical names, and a
// value as text.
#pragma once
#include <cwchar>
#include <string>

#include "base/strings/kldstr.h"
#include "base/text/STRLocale.h"
#include "base/values/Any.h"

// Milliseconds between two attempts on a locked record.
inline constexpr int ATTENTE_BLOCAGE_MS = 10;

// Attempts in all where a wait must end: a lock file that fails for a
// reason other than another holder, and the write of an undo on a record
// that another process holds (which may hold it for as long as it likes).
inline constexpr int NB_ESSAIS_BORNES = 10;

// Lower case without accents, the engine's mapping of physical names.
inline std::wstring sMinusculeSansAccent(const std::wstring& s) {
    std::wstring r(s.size() + 1, L'\0');
    const int n = STR_nMapStringEx(0x102, r.data(), static_cast<int>(r.size()), s.c_str(), -1);
    r.resize(n > 0 ? wcsnlen(r.c_str(), r.size()) : 0);
    return r;
}

// The value's text; the empty text when it has none.
inline std::wstring sTexteAny(const CAny& a) {
    CXYString<wchar_t> s;
    if (a.__nFillString(s, nullptr) > 99) return {};
    return s.pszGet();
}
