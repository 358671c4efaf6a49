// The XML module loaded as the virtual machine loads it, for the module
// tests (test_ModuleXML.cpp, test_ModuleXMLFils.cpp).
#pragma once
#include <memory>

#include "host/driver/ModuleHost.h"
#include "host/tests/partage/ChargeModule.h"

namespace kvxmltest {

inline std::unique_ptr<kvhost::CModule> ChargeXML() { return kvhosttest::ChargeModule(KV_XMLMOD_PATH); }

}  // namespace kvxmltest
