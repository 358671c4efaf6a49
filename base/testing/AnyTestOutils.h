// Shared pieces of the value tests: a fixture that connects the module to the
// stand-in host's allocator and locale and to a small decimal factory of its
// own (TestDecimal.h), and checks that no string buffer or decimal object
// outlives a test; a counted object of the dynamic object model.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/abi/IObjetBase.h"
#include "base/abi/VMValueServices.h"
#include "base/component/KVExtern.h"
#include "base/runtime/DLLExecution.h"
#include "base/testing/TestDecimal.h"
#include "base/values/Any.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostStrMemAlloc.h"

// The value as a text, read without conversion; "<105>" when it has none.
inline std::wstring TexteW(const CAny& a) {
    const wchar_t* p = nullptr;
    return a.nGetPCWSTR(&p) == 0 ? std::wstring(p) : std::wstring(L"<105>");
}
inline std::string TexteA(const CAny& a) {
    const char* p = nullptr;
    return a.nGetPCASTR(&p) == 0 ? std::string(p) : std::string("<105>");
}

// A counted object; it records its destruction.
class CTestObjet final : public IObjetBase {
public:
    explicit CTestObjet(int* pnDetruits = nullptr) : m_pnDetruits(pnDetruits) {}
    int vAddRef() override { return ++m_nRef; }
    int vRelease() override {
        int n = --m_nRef;
        if (n == 0) {
            if (m_pnDetruits) ++*m_pnDetruits;
            delete this;
        }
        return n;
    }
    IAppelMethode* vpiGetIAppelMethode() override { return m_piAppel; }

    int m_nRef = 1;
    int* m_pnDetruits;
    IAppelMethode* m_piAppel = nullptr;

private:
    ~CTestObjet() = default;
};

class AnyTest : public ::testing::Test {
protected:
    static CHostStrMemAlloc& Alloc() { return CHostStrMemAlloc::s_Instance(); }
    static CHostInfoLocale& Locale() {
        static CHostInfoLocale locale;
        return locale;
    }

    void SetUp() override {
        m_piAlloc = CInformationModule::ms_piStrMemAlloc;
        m_piLocale = CInformationDLL::ms_piInfoLocale;
        m_piFactory = gpiVMFactory;
        CInformationModule::ms_piStrMemAlloc = &Alloc();
        CInformationDLL::ms_piInfoLocale = &Locale();
        Locale().SetCodePage(1252);
        gpiVMFactory = &m_clFactory;
        m_nVivants = Alloc().nGetNbBufferVivant();
    }
    void TearDown() override {
        EXPECT_EQ(Alloc().nGetNbBufferVivant(), m_nVivants) << "string buffers leaked or released twice";
        EXPECT_EQ(m_clFactory.nVivants(), 0) << "decimal objects leaked or released twice";
        CInformationModule::ms_piStrMemAlloc = m_piAlloc;
        CInformationDLL::ms_piInfoLocale = m_piLocale;
        gpiVMFactory = m_piFactory;
    }

    CTestFactory m_clFactory;

private:
    IStrMemAlloc* m_piAlloc = nullptr;
    IInfoLocale* m_piLocale = nullptr;
    IVMFactory* m_piFactory = nullptr;
    long m_nVivants = 0;
};

// Raw reads of the record at a byte offset.
template <typename T>
inline T LitBrut(const CAny& a, size_t nDecalage) {
    T v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&a) + nDecalage, sizeof v);
    return v;
}
