// What the groupware tests that call the embedded libraries share: the
// stand-in machine loaded once per test program (KV_VM_PATH, given by the
// test's CMake target) with the module's external-language link made to it,
// and a fresh temporary folder per test.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "base/vmlink/LangageExterne.h"
#include "groupware/entry/CompoGPU.h"

// Loads the stand-in machine once and links the module's context to it;
// true when both are in place. The link is marked made for the module.
inline bool bMachineEssaiGPU() {
    static void* hVM = [] {
        void* h = dlopen(KV_VM_PATH, RTLD_NOW);
        if (h && CLangageExterne::nKVInitDirect(h) == 0) gclCtxLe2.nKVInit(0, 1, L"KVGPU");
        return h;
    }();
    if (hVM == nullptr || gclCtxLe2.pGetContexte() == nullptr) return false;
    CCompoGPU::ms_bInitLEOk = 1;
    return true;
}

// A new folder under /tmp named after the prefix; empty on failure.
inline std::string sRepertoireEssaiGPU(const char* pszPrefixe) {
    std::string s = std::string("/tmp/") + pszPrefixe + "-XXXXXX";
    return ::mkdtemp(s.data()) ? s : std::string();
}
