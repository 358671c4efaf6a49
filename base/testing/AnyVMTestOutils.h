// Shared pieces of the tests of value conversions and operators: a fixture
// that loads the stand-in virtual machine library (kv250vm64) and binds its
// value routines exactly as a module does, takes its string allocator and
// locale service as the module's own, checks that no string buffer outlives
// a test, and puts every binding back afterwards; builders and readers of
// values; counters slipped in front of the bound routines.
#pragma once
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/abi/VMServices.h"
#include "base/abi/VMValueServices.h"
#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/runtime/DLLExecution.h"
#include "base/testing/AnyEssai.h"
#include "base/testing/LiaisonsValeurs.h"
#include "base/values/Any.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"
#include "host/vm/HostValeurs.h"

class AnyVMTest : public ::testing::Test {
protected:
    // The stand-in virtual machine, loaded once for the whole run.
    static void* s_hVM() {
        static void* h = dlopen(KV_VM_PATH, RTLD_NOW | RTLD_LOCAL);
        return h;
    }
    static intptr_t s_nRequete(int nRequete) {
        using PFN = intptr_t (*)(int, intptr_t);
        auto pfn = reinterpret_cast<PFN>(dlsym(s_hVM(), "Execution"));
        return pfn ? pfn(VMEXEC_REQUEST, nRequete) : 0;
    }
    // The virtual machine's allocator and locale service.
    static CHostStrMemAlloc& Alloc() { return *reinterpret_cast<CHostStrMemAlloc*>(s_nRequete(VMREQ_STRMEMALLOC)); }
    static CHostInfoLocale& Locale() {
        return *static_cast<CHostInfoLocale*>(reinterpret_cast<IInfoLocale*>(s_nRequete(VMREQ_INFO_LOCALE)));
    }

    void SetUp() override {
        ASSERT_NE(s_hVM(), nullptr) << dlerror();
        // The process holds one set of host services: the tests link the same
        // virtual machine library they load.
        ASSERT_EQ(&Alloc(), &CHostStrMemAlloc::s_Instance()) << "two string allocators in the process";
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        m_piLocale = CInformationDLL::ms_piInfoLocale;
        CInformationModule::ms_piStrMemAlloc = &Alloc();
        CInformationDLL::ms_piInfoLocale = &Locale();
        Locale().SetCodePage(1252);
        ASSERT_EQ(KLL_bInitKLConvFromVM(s_hVM(), 2, 2), 1);
        ASSERT_EQ(KLL_bInitKLCalcFromVM(s_hVM(), 2, 2), 1);
        m_nVivants = Alloc().nGetNbBufferVivant();
    }
    void TearDown() override {
        EXPECT_EQ(Alloc().nGetNbBufferVivant(), m_nVivants) << "string buffers leaked or released twice";
        Locale().SetCodePage(1252);
        m_liaisons.Restaure();
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
        CInformationDLL::ms_piInfoLocale = m_piLocale;
    }

    // A routine of the virtual machine found by name (those the module binds
    // but never calls).
    template <typename PFN>
    static PFN pfnVM(const char* pszNom) {
        return reinterpret_cast<PFN>(dlsym(s_hVM(), pszNom));
    }

private:
    CLiaisonsValeurs m_liaisons;
    IStrMemAlloc* m_piAlloc = nullptr;
    IInfoLocale* m_piLocale = nullptr;
    long m_nVivants = 0;
};

// ---- Values ----

// The text of a text value (wide), or its bytes widened one by one (8-bit).
inline std::wstring sTexte(const CAny& a) {
    const wchar_t* pszW = nullptr;
    if (a.nGetPCWSTR(&pszW) == 0) return pszW ? pszW : L"";
    const char* pszA = nullptr;
    if (a.nGetPCASTR(&pszA) == 0 && pszA) {
        std::wstring s;
        for (const char* p = pszA; *p; ++p) s += static_cast<wchar_t>(static_cast<unsigned char>(*p));
        return s;
    }
    return L"<not a text>";
}

// A number value as a double (NaN for other values).
inline double dNombre(const CAny& a) {
    double d = 0;
    if (a.nGetREAL(&d) == 0) return d;
    int64_t n = 0;
    if (a.nGetINT_64(&n) == 0) return static_cast<double>(n);
    uint64_t u = 0;
    if (a.nGetBitField_64(u) == 0) return static_cast<double>(u);
    return NAN;
}

// ---- Counting shims in front of the bound routines ----

struct CCompteurs {
    static inline int nConv = 0, nFin = 0, nPredicat = 0;
    static inline PFN_ConvDepExt pfnConv = nullptr;
    static inline PFN_FinConv pfnFin = nullptr;
    static inline PFN_OpPredicat pfnPredicat = nullptr;

    static int Conv(const void* p, uint8_t t, void* r, uint16_t c, uint32_t o, const STOCAW* s) {
        ++nConv;
        return pfnConv(p, t, r, c, o, s);
    }
    static int Fin(void* r, int t) {
        ++nFin;
        return pfnFin(r, t);
    }
    static int Predicat(const void* a, uint16_t ta, const void* b, uint16_t tb, int* pn, uint32_t o, void* x) {
        ++nPredicat;
        return pfnPredicat(a, ta, b, tb, pn, o, x);
    }
    // Counts the conversion routine and its release.
    static void InstalleConversion() {
        nConv = nFin = 0;
        pfnConv = gpfnConvDepExt;
        pfnFin = gpfnFinConv;
        gpfnConvDepExt = Conv;
        gpfnFinConv = Fin;
    }
    // Counts one predicate routine.
    static void InstallePredicat(PFN_OpPredicat& slot) {
        nPredicat = 0;
        pfnPredicat = slot;
        slot = Predicat;
    }
};
