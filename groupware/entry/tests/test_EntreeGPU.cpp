// The groupware module's frame: its 130 messages in three languages (and
// only those numbers among its own), the error table, the library blocks of
// its resource table as the virtual machine's openers read them, and the
// link to the embedded libraries, which a failed attempt leaves down.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/abi/BlocBibliothequeGPU.h"
#include "base/component/KLLComposante.h"
#include "base/component/ProxyDll.h"
#include "base/platform/PolitiqueModule.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/strings/Tstring.h"
#include "groupware/entry/CompoGPU.h"
#include "groupware/entry/ErreurModule2.h"
#include "groupware/entry/ModuleGPU.h"
#include "groupware/entry/PolitiqueGPU.h"
#include "host/tests/partage/FixtureServicesHote.h"

namespace {

class EntreeGPU : public CFixtureServicesHote {};

std::vector<unsigned> Messages() {
    std::vector<unsigned> v = {3309, 3310, 3311, 3312, 3570, 3571, 4846, 4935, 5126, 5150, 5160, 5628, 7272, 7273,
                               7277, 7495, 7496, 7534, 7745, 7746, 7843, 7844, 9215, 9774, 9778, 9780, 9801, 25852,
                               25947, 25948, 25949, 25962, 25963, 25966, 28117, 28118, 28227, 28248, 28259, 28307,
                               28323, 28324, 28407, 28408, 28545, 28555, 28567, 28867};
    for (unsigned n = 25025; n <= 25030; ++n) v.push_back(n);
    for (unsigned n = 25915; n <= 25920; ++n) v.push_back(n);
    for (unsigned n = 28001; n <= 28005; ++n) v.push_back(n);
    for (unsigned n = 28008; n <= 28011; ++n) v.push_back(n);
    for (unsigned n = 28123; n <= 28140; ++n) v.push_back(n);
    for (unsigned n = 28145; n <= 28179; ++n) v.push_back(n);
    for (unsigned n = 28296; n <= 28303; ++n) v.push_back(n);
    return v;
}

TEST_F(EntreeGPU, MessagesInThreeLanguages) {
    const std::vector<unsigned> v = Messages();
    ASSERT_EQ(v.size(), 130u);
    for (unsigned n : v) {
        std::set<std::wstring> textes;
        for (int nLangue : {12, 10, 9}) {
            CTString s;
            ASSERT_TRUE(DLLRES_bLoadString(&gstMyModuleInfo2, n, &s, nLangue)) << n << " " << nLangue;
            EXPECT_GT(s.nTaille(), 0) << n;
            textes.insert(s.pszGet());
        }
        // Each language has its own wording for the module's sentences.
        if (n == 7534 || n == 9215 || n == 28867) EXPECT_EQ(textes.size(), 3u) << n;
    }
    CTString s;
    EXPECT_FALSE(DLLRES_bLoadString(&gstMyModuleInfo2, 3308, &s, 12));
    // Every message the error table names is there.
    for (unsigned nCode = GPUERR_PREMIER; nCode <= GPUERR_DERNIER; ++nCode) EXPECT_GE(GPU_nNiveauErreur(nCode), 2u);
    EXPECT_EQ(GPU_nNiveauErreur(20009), 2u);
    EXPECT_EQ(GPU_nNiveauErreur(20012), 3u);
    EXPECT_EQ(GPU_nNiveauErreur(20014), 0u);
    for (int64_t i = 0; i < gstMyModuleInfo2.nNbErrorDef; ++i) {
        const STErrorDef& d = gstMyModuleInfo2.pstErrorDef[i];
        if (d.nMessage == 0) continue;
        EXPECT_TRUE(DLLRES_bLoadString(&gstMyModuleInfo2, d.nMessage, &s, 12)) << d.nCode;
        EXPECT_EQ(d.nDetailId, d.nCode);
    }
}

// Each number of the resource table gives exactly the block the openers
// accept for that number.
TEST_F(EntreeGPU, LibraryBlocks) {
    for (int n : {8117, 8118, 8119, 8120}) {
        int nTaille = 0;
        const void* p = KLL_pLoadResourceModule(&gstMyModuleInfo2, nTYPE_RESSOURCE_KVL, std::to_wstring(n).c_str(),
                                                &nTaille);
        ASSERT_NE(p, nullptr) << n;
        ASSERT_EQ(nTaille, 32);
        const STDescriptionBlocGPU* pst = pLitBlocBibliothequeGPU(p, static_cast<size_t>(nTaille), n);
        ASSERT_NE(pst, nullptr) << n;
        EXPECT_EQ(pst->nLangue, n >= 8119 ? 1 : 0);
        EXPECT_EQ(pst->nSaveur, n % 2 == 0 ? 1 : 0);
    }
    int nTaille = 0;
    EXPECT_EQ(KLL_pLoadResourceModule(&gstMyModuleInfo2, nTYPE_RESSOURCE_KVL, L"8121", &nTaille), nullptr);
    EXPECT_EQ(KLL_pLoadResourceModule(&gstMyModuleInfo2, nTYPE_RESSOURCE_BIN, L"8117", &nTaille), nullptr);
}

// Without the virtual machine's library the link stays down and the next
// call tries again from the start.
TEST_F(EntreeGPU, FailedLinkIsRetried) {
    CCompoGPU::ms_bInitLEOk = 0;
    EXPECT_FALSE(CCompoGPU::s_bInitLEOk());
    EXPECT_EQ(CCompoGPU::ms_bInitLEOk, 0);
    EXPECT_FALSE(CCompoGPU::s_bInitLEOk());
    EXPECT_EQ(CCompoGPU::ms_bInitLEOk, 0);
    // Outside backend-service mode nothing is opened.
    EXPECT_TRUE(CCompoGPU::__s_bChargeKVL());
}

// A library that cannot be loaded is error 20002 of this module, with the
// module's tag in the debug text.
TEST_F(EntreeGPU, LoadFailureIsTheModulesError) {
    const STPolitiqueModule stAvant = KV_stGetPolitiqueModule();
    KV_InstallePolitiqueModule(GPU_stGetPolitique());
    CProxyDll p{};
    _CXErrorModule2 e;
    EXPECT_FALSE(p.bLoad(L"kv250absent64.so", &e, L"/nulle/part", nullptr));
    EXPECT_EQ(e.nGetUserErrorCode(), GPUERR_CHARGEMENT);
    ASSERT_NE(e.pszGetDebugMessage(), nullptr);
    const std::wstring s = e.pszGetDebugMessage();
    EXPECT_NE(s.find(L"KVGPU"), std::wstring::npos);
    KV_InstallePolitiqueModule(stAvant);
}

}  // namespace
