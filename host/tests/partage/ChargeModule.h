// What the module tests share: loading a module as the virtual machine does
// (a failed load is reported with the loader's message), and reading a
// field of a record at a byte offset.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/driver/ModuleHost.h"

namespace kvhosttest {

inline std::unique_ptr<kvhost::CModule> ChargeModule(const char* pszChemin) {
    std::string sErreur;
    std::unique_ptr<kvhost::CModule> m = kvhost::CModule::Charge(pszChemin, sErreur);
    EXPECT_NE(m, nullptr) << sErreur;
    return m;
}

template <typename T>
T Lit(const void* p, size_t nOffset) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(p) + nOffset, sizeof v);
    return v;
}

}  // namespace kvhosttest
