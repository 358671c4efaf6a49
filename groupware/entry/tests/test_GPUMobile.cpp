// The mobile interface handed out as proxy 32: its operations through their
// raw slots, a thousand requests released leave no object alive, the
// callbacks' references given back with the object, and an initialisation
// that fails while the link to the libraries cannot be made.
#include <gtest/gtest.h>

#include "base/abi/IGPUMobile.h"
#include "base/abi/tests/AppelSlot.h"
#include "base/component/KLLComposante.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/GPUMobile.h"
#include "groupware/store/BaaSAppelKL.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

class GPUMobile : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        CBaaSAppelKL::ms_bInitLE = false;
        m_nVivants = CGPUMobile::s_nGetNbVivants();
    }
    void TearDown() override {
        EXPECT_EQ(CGPUMobile::s_nGetNbVivants(), m_nVivants);
        CBaaSAppelKL::ms_bInitLE = false;
        CFixtureServicesHote::TearDown();
    }
    int m_nVivants = 0;
};

// A callback that counts its references (kept on the stack: never
// destroyed by its release).
class CRappelEssai final : public ISimpleCallBack<int> {
public:
    int vAddRef() override { return ++m_nCompte; }
    int vRelease() override { return --m_nCompte; }
    void vCall(int) override { ++m_nAppels; }
    int m_nCompte = 1;
    int m_nAppels = 0;
};

TEST_F(GPUMobile, OperationsThroughTheirSlots) {
    void* pi = KLL_pQueryOtherProxy(32);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ((kvabitest::AppelSlot<int>(pi, 0)), 1);
    EXPECT_EQ((kvabitest::AppelSlot<int>(pi, 1)), 1);
    EXPECT_EQ((kvabitest::AppelSlot<int>(pi, 2)), 2);
    for (int n : {3, 4, 5}) kvabitest::AppelSlot<void>(pi, n);
    EXPECT_EQ((kvabitest::AppelSlot<int>(pi, 7)), 2);
    EXPECT_EQ((kvabitest::AppelSlot<int>(pi, 6)), 1);
    EXPECT_EQ((kvabitest::AppelSlot<void*, int>(pi, 8, 1)), nullptr);
    auto& tab = kvabitest::AppelSlot<CTTableauPtr_vRelease<ISimpleCallBack<int>>&>(pi, 9);
    EXPECT_EQ(&tab, &static_cast<IGPUMobile*>(pi)->vrclGetDelegate_OnValideConnexion());
    // Before the backend service is set up: every element allowed, nothing
    // enumerated, the answered element untouched.
    EXPECT_TRUE((kvabitest::AppelSlot<bool, const wchar_t*, const wchar_t*>(pi, 12, L"FEN.BTN", L"CFG")));
    const wchar_t* psz = L"avant";
    eGPW_ETAT e = GPW_ETAT_AUCUN;
    EXPECT_FALSE((kvabitest::AppelSlot<bool, const wchar_t**, eGPW_ETAT*, const wchar_t*, const wchar_t*>(
        pi, 11, &psz, &e, L"FEN", L"CFG")));
    EXPECT_STREQ(psz, L"avant");
    // The last reference deletes the object.
    EXPECT_EQ((kvabitest::AppelSlot<int>(pi, 6)), 0);
}

TEST_F(GPUMobile, AThousandRequestsLeaveNothingAlive) {
    for (int i = 0; i < 1000; ++i) {
        auto* pi = static_cast<IGPUMobile*>(KLL_pQueryOtherProxy(32));
        ASSERT_NE(pi, nullptr);
        ASSERT_EQ(CGPUMobile::s_nGetNbVivants(), m_nVivants + 1);
        ASSERT_EQ(pi->Release(), 0);
    }
}

TEST_F(GPUMobile, CallbacksReleasedWithTheObject) {
    auto* pi = static_cast<IGPUMobile*>(KLL_pQueryOtherProxy(32));
    ASSERT_NE(pi, nullptr);
    CRappelEssai a, b;
    auto& tab = pi->vrclGetDelegate_OnValideConnexion();
    tab.xAjoute(&a);
    tab.xAjoute(nullptr);
    tab.xAjoute(&b);
    b.vAddRef();
    EXPECT_EQ(pi->Release(), 0);
    EXPECT_EQ(a.m_nCompte, 0);
    EXPECT_EQ(b.m_nCompte, 1);
    // The module never calls them.
    EXPECT_EQ(a.m_nAppels + b.m_nAppels, 0);
}

// A connectors-style delegate that destroys itself at its last release: the
// object's end releases it through the shared interface, once.
TEST_F(GPUMobile, SelfDeletingCallbackReleasedOnce) {
    struct CRappelCompte final : ISimpleCallBack<int> {
        explicit CRappelCompte(int* pnDetruits) : m_pnDetruits(pnDetruits) {}
        int vAddRef() override { return ++m_nCompte; }
        int vRelease() override {
            const int n = --m_nCompte;
            if (n == 0) delete this;
            return n;
        }
        void vCall(int) override {}
        ~CRappelCompte() override { ++*m_pnDetruits; }
        int m_nCompte = 1;
        int* m_pnDetruits;
    };
    int nDetruits = 0;
    auto* pi = static_cast<IGPUMobile*>(KLL_pQueryOtherProxy(32));
    ASSERT_NE(pi, nullptr);
    for (int i = 0; i < 25; ++i) pi->vrclGetDelegate_OnValideConnexion().xAjoute(new CRappelCompte(&nDetruits));
    EXPECT_EQ(pi->vrclGetDelegate_OnValideConnexion().nGetNbElement(), 25);
    EXPECT_EQ(pi->Release(), 0);
    EXPECT_EQ(nDetruits, 25);
}

TEST_F(GPUMobile, InitFailsWhileTheLinkCannotBeMade) {
    // No virtual machine here: the link to the libraries cannot be made.
    const int nAvant = CCompoGPU::ms_bInitLEOk;
    CCompoGPU::ms_bInitLEOk = 0;
    auto* pi = static_cast<IGPUMobile*>(KLL_pQueryOtherProxy(32));
    ASSERT_NE(pi, nullptr);
    const STGPUBaaS st{0, L"a", L"b", L"c", L"d", 0, 0, 0, 0};
    EXPECT_FALSE((kvabitest::AppelSlot<bool, const STGPUBaaS*>(pi, 10, &st)));
    EXPECT_FALSE(CBaaSAppelKL::ms_bInitLE);
    EXPECT_TRUE(pi->vbAutoriseElement(L"FEN.BTN", L"CFG"));
    pi->Release();
    CCompoGPU::ms_bInitLEOk = nAvant;
}

}  // namespace
