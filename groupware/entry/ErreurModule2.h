// The error class of the groupware module: an error object bound to module
// 2's information record (its error table and messages), optionally set to
// a user error at once.
#pragma once
#include <cstdarg>

#include "base/errors/XError.h"
#include "groupware/entry/ModuleGPU.h"

class _CXErrorModule2 : public CXError {
public:
    _CXErrorModule2() : CXError(&gstMyModuleInfo2) {}
    // Set to user error nCode with printf-style arguments.
    explicit _CXErrorModule2(unsigned nCode, ...) : CXError(&gstMyModuleInfo2) {
        va_list args;
        va_start(args, nCode);
        SetUserErrorList(&gstMyModuleInfo2, nCode, &args);
        va_end(args);
    }
};
