// The fixture of the tests that reach the module's type stubs through its
// tables as the virtual machine does: a machine that records each value a
// stub hands back (with its result code), the class of a type by its name,
// and the reading and writing of a property through its getter, its setter
// or its forced setter.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/CtxInfo.h"
#include "base/abi/IVM.h"
#include "base/abi/KLLClasse.h"
#include "base/abi/KLLDescriptor.h"
#include "base/strings/kldstr.h"
#include "connectors/lang/TablesGGL.h"
#include "host/services/HostTableauKL.h"

namespace kvggl_essai {

struct STValeurStub {
    int nCode = 0;
    std::wstring sTexte;
    long long n = 0;
    double d = 0;
    void* p = nullptr;
};

class CVMStubs final : public IVM {
public:
    int nRenvoieValeurPropriete(void*, const void* pValeur, int nCode) override {
        STValeurStub v;
        v.nCode = nCode;
        switch (nCode & 0xFF) {
            case 0x01: case 0x08: v.n = *static_cast<const int*>(pValeur); break;
            case 0x09: case 0x1A: v.n = *static_cast<const long long*>(pValeur); break;
            case 0x0C: v.d = *static_cast<const double*>(pValeur); break;
            case 0x10: v.sTexte = static_cast<const CXYString<wchar_t>*>(pValeur)->pszGet() ?: L""; break;
            case 0x1E: case 0x6F: case 0x70: v.p = *static_cast<void* const*>(pValeur); break;
            default: break;
        }
        resultats.push_back(v);
        return 0;
    }
    IKLTableau* piNouveauTableau(int n) override { return kvhost::piCreeTableauKL(n); }
    std::vector<STValeurStub> resultats;
};

// The class whose type identifier holds the text, or null.
inline const STKLOClasse* pstClasseGGL(const char* pszNom) {
    for (int i = 0; i < gstTablesGGL60.nNbClasse; ++i) {
        const STKLOClasse* p = gstTablesGGL60.ppstClasses[i];
        if (std::strstr(p->pszTypeRef, pszNom)) return p;
    }
    return nullptr;
}

class CStubsEssai : public ::testing::Test {
protected:
    void SetUp() override { m_ctx.m_piVM = &m_vm; }
    // The property of that language name (its hash is the upper-case name's).
    const STKLProprieteClasse* pstPropriete(const STKLOClasse* c, const char* pszNom) {
        std::string sMajuscules(pszNom);
        for (char& ch : sMajuscules) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (uint32_t i = 0; i < c->nNbPropriete; ++i)
            if (c->pstProprietes[i].nHashNom == KLL_nHashNom(sMajuscules.c_str())) return &c->pstProprietes[i];
        return nullptr;
    }
    // The value the property's getter hands back.
    STValeurStub Lit(const STKLOClasse* c, void* pObjet, const char* pszNom) {
        const STKLProprieteClasse* p = pstPropriete(c, pszNom);
        EXPECT_NE(p, nullptr) << pszNom;
        m_vm.resultats.clear();
        if (!p) return {};
        const void* pfn = p->pfnGetter1 ? p->pfnGetter1 : p->pfnGetter2;
        reinterpret_cast<PFN_KLLGetterStub>(const_cast<void*>(pfn))(pObjet, &m_ctx, nullptr);
        return m_vm.resultats.empty() ? STValeurStub{} : m_vm.resultats.back();
    }
    // Through the setter, or the forced setter when there is none.
    void Ecrit(const STKLOClasse* c, void* pObjet, const char* pszNom, const void* pValeur) {
        const STKLProprieteClasse* p = pstPropriete(c, pszNom);
        ASSERT_NE(p, nullptr) << pszNom;
        const void* pfn = p->pfnSetter ? p->pfnSetter : p->pfnSetterDirect;
        ASSERT_NE(pfn, nullptr) << pszNom;
        unsigned char* pp[] = {static_cast<unsigned char*>(const_cast<void*>(pValeur))};
        reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(pfn))(pObjet, pp, &m_ctx, nullptr);
    }
    // The forced setter of a property that has no plain setter.
    void Force(const STKLOClasse* c, void* pObjet, const char* pszNom, const void* pValeur) {
        const STKLProprieteClasse* p = pstPropriete(c, pszNom);
        ASSERT_NE(p, nullptr) << pszNom;
        EXPECT_EQ(p->pfnSetter, nullptr) << pszNom;
        ASSERT_NE(p->pfnSetterDirect, nullptr) << pszNom;
        unsigned char* pp[] = {static_cast<unsigned char*>(const_cast<void*>(pValeur))};
        reinterpret_cast<PFN_KLLSetterStub>(const_cast<void*>(p->pfnSetterDirect))(pObjet, pp, &m_ctx, nullptr);
    }
    CVMStubs m_vm;
    CCtxInfo m_ctx;
};

}  // namespace kvggl_essai
