// The error class of the replication module: an error object bound to
// module 18's information record (its error table and messages), optionally
// set to a user error at once. Nothing else of its own.
#pragma once
#include <cstdarg>

#include "base/errors/XError.h"
#include "replication/entry/ModuleRPL.h"

class _CXErrorModule18 : public CXError {
public:
    _CXErrorModule18() : CXError(&gstMyModuleInfo18) {}
    // Set to user error nCode with printf-style arguments.
    explicit _CXErrorModule18(unsigned nCode, ...) : CXError(&gstMyModuleInfo18) {
        va_list args;
        va_start(args, nCode);
        SetUserErrorList(&gstMyModuleInfo18, nCode, &args);
        va_end(args);
    }
};
