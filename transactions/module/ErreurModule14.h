// The error class of the transactions module: an error object bound to
// module 14's information record (its error table and messages). The
// transaction object's last error and the module's local errors are of it.
#pragma once
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"
#include "transactions/module/ModuleTRS.h"

class _CXErrorModule14 : public CXError {
public:
    _CXErrorModule14() : CXError(&gstMyModuleInfo14) {}
};
