// Overwrites a text's characters in place before freeing it, so that no
// copy of a secret (a password, a code) is left in freed memory.
#pragma once
#include "base/strings/Tstring.h"

inline void EffaceTexte(CTString& s) {
    if (const wchar_t* psz = s.pszGet()) {
        volatile wchar_t* p = const_cast<wchar_t*>(psz);
        for (; *p; ++p) *p = L'\0';
    }
    s.Vide();
}
