// The groupware module loaded as the virtual machine loads it: its exports,
// its component descriptor, the module object and the proxies (one shared
// groupware interface, a new mobile interface each time), the
// backend-service mode (options 0x1080).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "base/abi/IEnumereElement.h"
#include "base/abi/IGPUMobile.h"
#include "base/abi/IGpwUtilisateur.h"
#include "base/abi/IKLLibrary.h"
#include "host/driver/ModuleHost.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/ChargeModule.h"

namespace {

std::unique_ptr<kvhost::CModule> ChargeGPU() { return kvhosttest::ChargeModule(KV_GPUMOD_PATH); }

TEST(ModuleGPU, ExportsAndDescriptor) {
    auto m = ChargeGPU();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Symbole<int (*)()>("CheckVersion")(), 25);
    EXPECT_NE(m->Symbole<void*>("DeclareProxy"), nullptr);
    EXPECT_NE(m->Symbole<void*>("bInitKLConvFromVM"), nullptr);
    EXPECT_EQ(m->Symbole<void*>("bInitKLCalcFromVM"), nullptr);
    struct SCas {
        unsigned nType;
        int64_t nAttendu;
    };
    for (const SCas& c : {SCas{0, 16}, SCas{1, 2}, SCas{2, 276}, SCas{3, 1}, SCas{32, 2}, SCas{6, 0}, SCas{7, 0},
                          SCas{34, 0}, SCas{14, 47}, SCas{16, 0}, SCas{22, 44}, SCas{24, 0}, SCas{26, 0},
                          SCas{18, 2}, SCas{20, 5}})
        EXPECT_EQ(m->nInfo(c.nType, 0), c.nAttendu) << c.nType;
    EXPECT_EQ(m->nInfo(33, 0), reinterpret_cast<int64_t>(m->Descripteur()));
    for (unsigned nType : {4u, 27u})
        for (int i = 0; i < 3; ++i) {
            const auto* psz = reinterpret_cast<const wchar_t*>(m->nInfo(nType, i));
            ASSERT_NE(psz, nullptr);
            EXPECT_STREQ(psz, L"");
        }
}

TEST(ModuleGPU, ModuleObjectAndProxies) {
    auto m = ChargeGPU();
    ASSERT_NE(m, nullptr);
    auto* a = static_cast<IKLLibrary*>(m->pQueryProxy(60));
    auto* b = static_cast<IKLLibrary*>(m->pQueryProxy(60));
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->nGetVersion(), 8);
    EXPECT_EQ(a->nGetCompatSince(), 2);
    EXPECT_EQ(a->nGetDllNum_OBSOLETE(), 2);
    // Outside backend-service mode the module object binds the interface.
    EXPECT_TRUE(a->bFinInitKLL());
    // Proxy 1 of the module object: a new element look-up each time.
    auto* e = static_cast<IEnumereElement*>(a->pQueryProxy(1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->nGetVersion(), 1);
    e->Release();
    auto* i1 = static_cast<IGpwUtilisateur*>(m->pQueryProxy(31));
    auto* i2 = static_cast<IGpwUtilisateur*>(m->pQueryProxy(31));
    ASSERT_NE(i1, nullptr);
    EXPECT_EQ(i1, i2);
    EXPECT_EQ(i1->nGetVersion(), 6);
    // The module object's reference and the two requests; AddRef answers
    // the count before the addition.
    EXPECT_EQ(i1->AddRef(), 3);
    EXPECT_EQ(i1->Release(), 3);
    auto* p1 = static_cast<IGPUMobile*>(m->pQueryProxy(32));
    auto* p2 = static_cast<IGPUMobile*>(m->pQueryProxy(32));
    ASSERT_NE(p1, nullptr);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(p1->nGetDllNum_OBSOLETE(), 2);
    EXPECT_EQ(p1->Release(), 0);
    EXPECT_EQ(p2->Release(), 0);
    // Each request a new object, deleted at its last release.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(static_cast<IGPUMobile*>(m->pQueryProxy(32))->Release(), 0);
    for (int n : {33, 30, 0, 1, -1}) EXPECT_EQ(m->pQueryProxy(n), nullptr) << n;
    i1->Release();
    i2->Release();
    a->Release();  // its reference on the interface goes with it
    // The last reference gone, the next request makes a new interface.
    auto* i3 = static_cast<IGpwUtilisateur*>(m->pQueryProxy(31));
    ASSERT_NE(i3, nullptr);
    EXPECT_EQ(i3->AddRef(), 1);
    i3->Release();
    EXPECT_EQ(i3->Release(), 0);
    b->Release();
}

TEST(ModuleGPU, BackendServiceMode) {
    kvhost::Settings().dwOptions = 0x1080;
    {
        auto m = ChargeGPU();
        ASSERT_NE(m, nullptr);
        auto* a = static_cast<IKLLibrary*>(m->pQueryProxy(60));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->bFinInitKLL());
        EXPECT_EQ(a->pQueryProxy(1), nullptr);
        a->Release();
    }
    for (uint32_t dw : {0x1000u, 0x80u}) {
        kvhost::Settings().dwOptions = dw;
        auto m = ChargeGPU();
        ASSERT_NE(m, nullptr);
        auto* a = static_cast<IKLLibrary*>(m->pQueryProxy(60));
        EXPECT_TRUE(a->bFinInitKLL()) << dw;
        a->Release();
    }
    kvhost::Settings().dwOptions = 0;
}

}  // namespace
