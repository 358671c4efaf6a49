// Shared by the operations on files by name: the longest text they take, the
// converted copy of a path and the report of a failure into the caller's
// error object.
#pragma once
#include <cerrno>
#include <string>

#include "base/errors/XError.h"
#include "base/files/DiskFile.h"
#include "base/runtime/MyModuleInfo.h"

namespace kvfichiers {

// The longest path or name taken or given back, terminator not counted.
inline constexpr int kMAX_TEXTE = 260;

// The path with every backslash read as a slash (null: empty).
inline std::wstring sConvertit(const wchar_t* psz) {
    std::wstring s(psz ? psz : L"");
    for (wchar_t& c : s)
        if (c == L'\\') c = L'/';
    return s;
}

// System error nErr, level 3, the module's record, message nMessage with its
// arguments, then the source and destination fields (null: none). errno
// keeps nErr for the caller.
template <typename... A>
void RapporteEchec(CXError* pclErreur, int nErr, unsigned int nMessage, const wchar_t* pszSource,
                   const wchar_t* pszDestination, A... args) {
    errno = nErr;
    if (pclErreur != nullptr && CDiskFile::_bOnError(false, pclErreur)) {
        pclErreur->InitModInfo(KLL_pstGetMyModuleInfo(), 1);
        pclErreur->AddUserMessageFirst(KLL_pstGetMyModuleInfo(), nMessage, args...);
        if (pszSource) pclErreur->AddInfo(EIT_SRCFILE, pszSource);
        if (pszDestination) pclErreur->AddInfo(EIT_DSTFILE, pszDestination);
    }
    errno = nErr;
}

}  // namespace kvfichiers
