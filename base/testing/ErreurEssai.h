// The user error code a call raises as a CXError, 0 when it raises none.
#pragma once
#include "base/errors/XError.h"

namespace kvtest {

template <class F>
unsigned nErreur(F&& f) {
    try {
        f();
    } catch (const CXError& e) {
        return e.nGetUserErrorCode();
    }
    return 0;
}

}  // namespace kvtest
