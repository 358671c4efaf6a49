// Values of the GUI tests: an integer, a boolean or a text as the language
// hands it to a property, and a value read back as a text.
#pragma once

#include <string>

#include "base/values/Any.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace kvvaleursessai {

inline CAny Entier(int n) {
    CAny a;
    SetCAnyEntier(&a, n);
    return a;
}
inline CAny Booleen(bool b) {
    CAny a;
    SetCAnyBooleen(&a, b);
    return a;
}
inline CAny Texte(const wchar_t* psz) {
    CAny a;
    SetCAnyTexte(&a, psz);
    return a;
}
// The value's text after the usual conversion; empty when it has none.
inline std::wstring sTexte(const CAny& a) {
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(a, &clTravail, &nOk);
    return psz ? psz : L"";
}

}  // namespace kvvaleursessai
