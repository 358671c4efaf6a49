// The error class of the connectors module: an error object bound to module
// 60's information record (its error table and messages), optionally set to
// a user error at once.
#pragma once
#include <cstdarg>

#include "base/errors/XError.h"
#include "connectors/entry/ModuleGGL.h"

class _CXErrorModule60 : public CXError {
public:
    _CXErrorModule60() : CXError(&gstMyModuleInfo60) {}
    // Set to user error nCode with printf-style arguments.
    explicit _CXErrorModule60(unsigned nCode, ...) : CXError(&gstMyModuleInfo60) {
        va_list args;
        va_start(args, nCode);
        SetUserErrorList(&gstMyModuleInfo60, nCode, &args);
        va_end(args);
    }
};
