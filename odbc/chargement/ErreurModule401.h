// The driver's error class: an error object bound to module 401's
// information record (its error table and messages).
#pragma once
#include <cstdarg>

#include "base/errors/XError.h"
#include "odbc/chargement/ModuleNQO.h"

class _CXErrorModule401 : public CXError {
public:
    _CXErrorModule401() : CXError(&gstMyModuleInfo401) {}
    // Sets user error nCode of the driver with its message's arguments.
    _CXErrorModule401(unsigned int nCode, ...) : CXError(&gstMyModuleInfo401) {
        va_list args;
        va_start(args, nCode);
        SetUserErrorList(&gstMyModuleInfo401, nCode, &args);
        va_end(args);
    }
};
