// The engine interfaces report a refused request by throwing the error with
// its system message.
#pragma once
#include <string>

#include "base/errors/XError.h"
#include "host/db/TypesDB.h"

namespace kvdb {

[[noreturn]] inline void xErreurMoteur(const wchar_t* psz) {
    CXError e(nullptr);
    e.SetSystemErrorMessage(psz);
    throw e;
}

// A refusal reported into the caller's error object: the engine's text is
// the user message (what the SQL module shows at the clause it raises the
// error on) and the system message. Always false.
inline bool bRefusDescriptionDB(CXError* pclErreur, const std::wstring& sTexte) {
    if (!pclErreur) return false;
    pclErreur->SetErrorLevel(ERRORLEVEL_FATALE);
    pclErreur->AddUserMessageNoFormat(sTexte.c_str());
    pclErreur->SetSystemErrorMessage(sTexte.c_str());
    return false;
}

// An engine text (UTF-8) as a wide text.
inline std::wstring sLargeErreurDB(const std::string& s) {
    std::wstring w;
    if (!bDepuisUTF8(s, &w)) w.assign(s.begin(), s.end());
    return w;
}

}  // namespace kvdb
