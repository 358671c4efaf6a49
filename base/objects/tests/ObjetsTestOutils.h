// What the object tests share: the host's global factory installed for the
// duration of a test, a language class of test, and the table position of a
// virtual operation read from its member pointer.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/objects/ObjetComposante.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostObjets.h"
#include "host/services/HostServices.h"

namespace kvobjetstest {

// Installs the host's global factory (or none) and restores the previous
// one, the factory's version and the stand-ins' settings afterwards.
class CFactoryHote {
public:
    explicit CFactoryHote(bool bAvecFactory = true)
        : m_piAncienne(CInformationDLL::ms_piGlobalFactory), m_nVersion(kvhost::Settings().nVersionFactory) {
        kvhost::Objets().Efface();
        CInformationDLL::ms_piGlobalFactory = bAvecFactory ? kvhost::GlobalFactory() : nullptr;
    }
    ~CFactoryHote() {
        CInformationDLL::ms_piGlobalFactory = m_piAncienne;
        kvhost::Settings().nVersionFactory = m_nVersion;
        kvhost::Objets().Efface();
    }

private:
    IGlobalFactory* m_piAncienne;
    int m_nVersion;
};

// A language class: counts its destructions, answers its own type.
class CObjetTest final : public CObjetComposante {
public:
    static inline ITypeDescription* const s_piType = reinterpret_cast<ITypeDescription*>(0x7100);
    explicit CObjetTest(int* pnDetruits = nullptr, int32_t nRef = 1) : CObjetComposante(nRef), m_pnDetruits(pnDetruits) {}
    ~CObjetTest() override {
        if (m_pnDetruits) ++*m_pnDetruits;
    }
    void* vpGetObjetC() override { return &m_nDonnee; }
    ITypeDescription* vpiGetTypeReel() override { return s_piType; }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante* piSource) override { m_piCopie = piSource; }
    size_t __vnGetTailleTotale() override { return sizeof *this; }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }

    int m_nDonnee = 42;
    IObjetComposante* m_piCopie = nullptr;

private:
    int* m_pnDetruits;
};

// A pointer as the stand-ins' journal writes it.
inline std::wstring Hex(const void* p) { return std::to_wstring(reinterpret_cast<intptr_t>(p)); }

// The position (from 0) of a virtual operation in its class's table, read
// from the member pointer (Itanium ABI: 1 + the byte offset in the table).
template <typename M>
size_t nSlot(M pm) {
    struct {
        uintptr_t ptr;
        ptrdiff_t adj;
    } r;
    static_assert(sizeof(M) == sizeof r);
    std::memcpy(&r, &pm, sizeof r);
    EXPECT_EQ(r.ptr & 1u, 1u) << "not a virtual operation";
    return (r.ptr - 1) / sizeof(void*);
}

// Entry n of the table of the (sub)object at p.
template <typename F>
F pfnSlot(const void* p, size_t n) {
    void* const* vt = *static_cast<void* const* const*>(p);
    return reinterpret_cast<F>(vt[n]);
}

}  // namespace kvobjetstest
