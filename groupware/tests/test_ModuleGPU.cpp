// The groupware module loaded as the virtual machine loads it: its exports,
// its component descriptor, the module object and the proxies (one shared
// groupware interface, a new mobile interface each time), the
// backend-service mode (options 0x1080).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "base/abi/IKLLibrary.h"
#include "host/driver/ModuleHost.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/ChargeModule.h"

namespace {

// The shells' first two slots: add and drop a reference, giving the count.
struct IEssaiCompte {
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
};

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
                          SCas{34, 0}, SCas{14, 0}, SCas{16, 0}, SCas{22, 0}, SCas{24, 0}, SCas{26, 0}})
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
    EXPECT_EQ(a->pQueryProxy(1), nullptr);
    auto* i1 = static_cast<IEssaiCompte*>(m->pQueryProxy(31));
    auto* i2 = static_cast<IEssaiCompte*>(m->pQueryProxy(31));
    ASSERT_NE(i1, nullptr);
    EXPECT_EQ(i1, i2);
    // The module object's reference and the two requests.
    EXPECT_EQ(i1->vAddRef(), 4);
    EXPECT_EQ(i1->vRelease(), 3);
    auto* p1 = static_cast<IEssaiCompte*>(m->pQueryProxy(32));
    auto* p2 = static_cast<IEssaiCompte*>(m->pQueryProxy(32));
    ASSERT_NE(p1, nullptr);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(p1->vRelease(), 0);
    EXPECT_EQ(p2->vRelease(), 0);
    for (int n : {33, 30, 0, 1, -1}) EXPECT_EQ(m->pQueryProxy(n), nullptr) << n;
    i1->vRelease();
    i2->vRelease();
    a->Release();  // its reference on the interface goes with it
    // The last reference gone, the next request makes a new interface.
    auto* i3 = static_cast<IEssaiCompte*>(m->pQueryProxy(31));
    ASSERT_NE(i3, nullptr);
    EXPECT_EQ(i3->vAddRef(), 2);
    i3->vRelease();
    i3->vRelease();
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
