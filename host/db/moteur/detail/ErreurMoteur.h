// The engine interfaces report a refused request by throwing the error with
// its system message.
#pragma once
#include "base/errors/XError.h"

namespace kvdb {

[[noreturn]] inline void xErreurMoteur(const wchar_t* psz) {
    CXError e(nullptr);
    e.SetSystemErrorMessage(psz);
    throw e;
}

}  // namespace kvdb
