// A context whose common operations do nothing: no references counted, no
// error, no connection, no memo. A test's context overrides what it checks.
#pragma once

#include <cstdint>

#include "base/abi/INQContext.h"

namespace kvabitest {

class CContexteNeutre : public INQContextExtended {
public:
    uint32_t vdwRelease() override { return 0; }
    uint32_t vdwAddRef() override { return 0; }
    void vLibereTexte(wchar_t*) override {}
    int vnGetLastErrorCode() override { return 0; }
    CXError* vpclGetLastError() override { return nullptr; }
    INQDescriptionConnexion* vpiGetDescriptionConnexion(const wchar_t*) override { return nullptr; }
    bool vbOuvreConnexion(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                          int, const wchar_t*, uint32_t, uint32_t) override {
        return false;
    }
    bool vbLitMemo(const wchar_t*, const wchar_t*, const uint8_t**, uint32_t*) override { return false; }
    bool vbEcritMemo(const wchar_t*, const wchar_t*, const void*, uint32_t) override { return false; }
};

}  // namespace kvabitest
