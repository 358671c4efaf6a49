// The error class of the charts module: an error object bound to module 6's
// information record (its error table and messages), optionally set to a
// user error at once.
#pragma once
#include <cstdarg>

#include "base/errors/XError.h"
#include "charts/entree/ModuleGRF.h"

class _CXErrorModule6 : public CXError {
public:
    _CXErrorModule6() : CXError(&gstMyModuleInfo6) {}
    // Set to user error nCode with printf-style arguments.
    explicit _CXErrorModule6(unsigned nCode, ...) : CXError(&gstMyModuleInfo6) {
        va_list args;
        va_start(args, nCode);
        SetUserErrorList(&gstMyModuleInfo6, nCode, &args);
        va_end(args);
    }
};
