// A language value's text and a text value, as the edit control's files
// read and write them.
#pragma once
#include "base/strings/Tstring.h"
#include "base/text/STOCAW.h"
#include "base/values/Any.h"

namespace texte_valeur {

// The value's text, 8-bit texts read in the code page given (0: the
// module's); false (and "") for a value without text.
inline bool bTexteDe(const CAny& clValeur, CTString* ps, unsigned nCodePage = 0) {
    CAny clTravail(clValeur);
    STOCAW stOptions;
    stOptions.nCodePage = nCodePage;
    if (clTravail.nGetTypeCode() == ANYTYPE_VIDE ||
        clTravail.__nCastTo(ANYTYPE_KLPSTRW, nCodePage ? &stOptions : nullptr, 0) != 0) {
        ps->Set(L"");
        return false;
    }
    const wchar_t* psz = nullptr;
    if (clTravail.nGetPCWSTR(&psz) != 0 || !psz) psz = L"";
    ps->Set(psz);
    return true;
}

// A Unicode string value (null gives "").
inline void SetTexte(CAny* pcl, const wchar_t* psz) { pcl->SetPSTRX(psz ? psz : L""); }

}  // namespace texte_valeur
