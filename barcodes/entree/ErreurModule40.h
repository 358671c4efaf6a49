// The error class of the bar-code module: an error object bound to module
// 40's information record (its error table and messages).
#pragma once
#include "barcodes/entree/ModuleBARC.h"
#include "base/errors/XError.h"
#include "base/runtime/MyModuleInfo.h"

class _CXErrorModule40 : public CXError {
public:
    _CXErrorModule40() : CXError(&gstMyModuleInfo40) {}
};
