// The engine stand-in's stored functions, called by slot: the access a
// statement tree gets from the utility object, the binding by name, the
// description's type, the run with the virtual machine and the arguments,
// copies into another context and the counting.
#include <gtest/gtest.h>

#include <string>

#include "base/abi/IVM.h"
#include "base/containers/HashTableBounce.h"
#include "base/errors/XError.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/testing/TestSupport.h"
#include "base/values/Any.h"
#include "host/db/moteur/NQUtilDB.h"

using namespace kvdb;
using kvabitest::AppelSlot;

namespace {

class CVMTest final : public IVM {};

class StoredProcDB : public CFixtureServices {
protected:
    void SetUp() override {
        CFixtureServices::SetUp();
        // SOMME(a, b): the sum of two integer values; a column argument is
        // counted as 100.
        m_util.EnregistreFonctionStockee(L"Somme", ANYTYPE_KLI4,
                                         [this](IVM* piVM, int n, const STArgumentProcedure* p, CAny* r) {
                                             m_piVMVue = piVM;
                                             int nTotal = 0;
                                             for (int i = 0; i < n; ++i) {
                                                 int v = 100;
                                                 if (p[i].nGenre == 0)
                                                     static_cast<const CAny*>(p[i].pValeur)->nGetINT(&v);
                                                 nTotal += v;
                                             }
                                             r->__SetType(ANYTYPE_KLI4);
                                             r->SetValue(&nTotal);
                                         });
    }
    static CAny Entier(int n) {
        CAny cl;
        cl.__SetType(ANYTYPE_KLI4);
        cl.SetValue(&n);
        return cl;
    }
    // Slot 3 of the access: the binding of a name.
    static bool bLie(ISQLStoredProc* pi, const wchar_t* pszNom, ISQLProcedure** ppiP, ISQLProcedureDescription** ppiD,
                     int32_t* pn) {
        return AppelSlot<bool>(pi, 3, static_cast<const wchar_t*>(L"base"), static_cast<const wchar_t*>(L"dbo"), pszNom,
                          ppiP, ppiD, pn);
    }
    CNQUtilDB m_util;
    CVMTest m_vm;
    IVM* m_piVMVue = nullptr;
};

}  // namespace

TEST_F(StoredProcDB, BindAndRunBySlot) {
    // INQUtil slot 17: a new access with one reference.
    auto* piAcces = AppelSlot<ISQLStoredProc*>(static_cast<INQUtil*>(&m_util), 17);
    ASSERT_NE(piAcces, nullptr);
    ISQLProcedure* piP = nullptr;
    ISQLProcedureDescription* piD = nullptr;
    int32_t n = -1;
    EXPECT_FALSE(bLie(piAcces, L"Inconnue", &piP, &piD, &n));
    EXPECT_EQ(piP, nullptr);
    EXPECT_EQ(piD, nullptr);
    ASSERT_TRUE(bLie(piAcces, L"SOMME", &piP, &piD, &n));  // case ignored
    ASSERT_NE(piP, nullptr);
    ASSERT_NE(piD, nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(AppelSlot<uint16_t>(piD, 4), ANYTYPE_KLI4);

    // Slot 4 of the procedure: the run, with values and a column.
    CAny a = Entier(2), b = Entier(40), r;
    int nColonne = 0;
    const STArgumentProcedure tab[] = {{0, &a}, {0, &b}, {1, &nColonne}};
    AppelSlot<void>(piP, 4, static_cast<IVM*>(&m_vm), n, piD, 3, tab, &r);
    int v = 0;
    r.nGetINT(&v);
    EXPECT_EQ(v, 142);
    EXPECT_EQ(m_piVMVue, &m_vm);
    // No virtual machine, or an index the registry never gave: the engine's error.
    EXPECT_THROW(AppelSlot<void>(piP, 4, static_cast<IVM*>(nullptr), n, piD, 3, tab, &r), CXError);
    EXPECT_THROW(AppelSlot<void>(piP, 4, static_cast<IVM*>(&m_vm), 7, piD, 3, tab, &r), CXError);

    // Slot 2: copies recorded in the table (keyed by address, as statement
    // copies key it), holding no reference yet.
    CHashTableBounce table;
    table.SetCmp([](const void* p1, const void* p2) { return p1 == p2 ? 0 : 1; });
    table.SetHashVal([](const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p) >> 4); });
    auto* piAccesCopie = AppelSlot<ISQLStoredProc*>(piAcces, 2, &table, static_cast<ICopyContextInfo*>(nullptr), 0u);
    auto* piPCopie = AppelSlot<ISQLProcedure*>(piP, 2, &table, static_cast<ICopyContextInfo*>(nullptr), 0u);
    auto* piDCopie = AppelSlot<ISQLProcedureDescription*>(piD, 2, &table, static_cast<ICopyContextInfo*>(nullptr), 0u);
    void* pCopie = nullptr;
    ASSERT_TRUE(table.bGetElement(static_cast<ISQLProcedure*>(piP), &pCopie, nullptr));
    EXPECT_EQ(pCopie, piPCopie);
    EXPECT_EQ(AppelSlot<uint16_t>(piDCopie, 4), ANYTYPE_KLI4);
    AppelSlot<void>(piPCopie, 0);
    AppelSlot<void>(piPCopie, 4, static_cast<IVM*>(&m_vm), n, piDCopie, 2, tab, &r);
    r.nGetINT(&v);
    EXPECT_EQ(v, 42);
    // A function registered later is found by every access of the utility.
    m_util.EnregistreFonctionStockee(L"Zero", ANYTYPE_KLI4, [](IVM*, int, const STArgumentProcedure*, CAny* pr) {
        int z = 0;
        pr->__SetType(ANYTYPE_KLI4);
        pr->SetValue(&z);
    });
    AppelSlot<void>(piAccesCopie, 0);
    ISQLProcedure* piP2 = nullptr;
    ISQLProcedureDescription* piD2 = nullptr;
    ASSERT_TRUE(bLie(piAccesCopie, L"zero", &piP2, &piD2, &n));
    EXPECT_EQ(n, 1);
    // Slot 1 releases (the last release frees, which the address sanitizer checks).
    for (void* p : {static_cast<void*>(piP2), static_cast<void*>(piD2), static_cast<void*>(piAccesCopie),
                    static_cast<void*>(piPCopie), static_cast<void*>(piP), static_cast<void*>(piD),
                    static_cast<void*>(piAcces)})
        AppelSlot<void>(p, 1);
    AppelSlot<void>(piDCopie, 0);
    AppelSlot<void>(piDCopie, 1);
}

TEST_F(StoredProcDB, VirtualMachineGivenByTheProgram) {
    CXError e(nullptr);
    EXPECT_EQ(AppelSlot<IVM*>(static_cast<INQUtil*>(&m_util), 10, &e), nullptr);
    m_util.SetVM(&m_vm);
    EXPECT_EQ(AppelSlot<IVM*>(static_cast<INQUtil*>(&m_util), 10, &e), &m_vm);
}
