// The charts module's external-language context: unbound at start, ended by
// the module's last stop, and the loader of the module's embedded library
// working on it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "base/resources/accesdllres.h"
#include "base/vmlink/KVLiaisonVM.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/module/ExportsGRF.h"
#include "charts/module/LangageExterneGRF.h"
#include "host/vm/VMExterne.h"

namespace {

void* ghVMEssai = nullptr;
void* hVMEssai() { return ghVMEssai; }

class CVMEssai : public IVMLangageExterne {
public:
    void vAddRef() override {}
    void vRelease() override {}
    void DonneContexte(STKLEContexte*) override {}
    int nDemarreContexte() override { return 0; }
    void TermineContexte(STKLEContexte*) override {}
};

TEST(LangageExterneGRF, ModuleContextStartsUnboundAndTheLastStopEndsIt) {
    EXPECT_EQ(CLangageExterne::eLIBRE, gclCtxLe6.nGetEtat());
    EXPECT_EQ(&gstMyModuleInfo6, gclCtxLe6.pGetInfoModule());
    EXPECT_EQ(&gclCtxLe6, CGestionKVL::s_pContexteModule);
    EXPECT_EQ(nullptr, CGestionKVL::m_hDll);

    // Without the machine library the loader stops at its first step.
    CVMEssai vm;
    CGestionKVL::ChargeKVL(&vm);
    EXPECT_FALSE(CGestionKVL::s_bKVLChargee());
    EXPECT_EQ(CLangageExterne::eLIBRE, gclCtxLe6.nGetEtat());

    ASSERT_EQ(0, nKVInitFromNameA(KV_VM_PATH, 0));
    ASSERT_EQ(0, gclCtxLe6.nKVInit(0, 1, L"KVGRF"));
    STKLEContexte* pCtx = gclCtxLe6.pGetContexte();
    ASSERT_EQ(1, bExternalInitLibrary(nullptr));
    ASSERT_EQ(1, bExternalInitLibrary(nullptr));
    ExternalTermLibrary();
    EXPECT_EQ(CLangageExterne::ePROPRE, gclCtxLe6.nGetEtat());
    kvhost::VideJournalKLE();
    ExternalTermLibrary();
    EXPECT_EQ(CLangageExterne::eLIBRE, gclCtxLe6.nGetEtat());
    const auto journal = kvhost::JournalKLE();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ("KLETerm", journal.front().sNom);
    EXPECT_NE(pCtx, pKVGetContexte());  // no longer the default context
    KVTerm();
    DLLRES_bInit(nullptr, 0);  // the resource access ended with the last stop
}

// The loader opens number 8022 with the module's information record into
// gclCtxLe6, once.
TEST(LangageExterneGRF, LoaderOpensTheModuleLibraryIntoTheModuleContext) {
    ASSERT_EQ(0, nKVInitFromNameA(KV_VM_PATH, 0));
    ghVMEssai = dlopen(KV_VM_PATH, RTLD_NOW);
    ASSERT_NE(nullptr, ghVMEssai);
    void* (*pfnAvant)() = CGestionKVL::s_pfnHandleVM;
    CGestionKVL::s_pfnHandleVM = &hVMEssai;
    CGestionKVL::s_Oublie();
    kvhost::VideJournalKLE();
    CVMEssai vm;
    CGestionKVL::ChargeKVL(&vm);
    EXPECT_TRUE(CGestionKVL::s_bKVLChargee());
    EXPECT_EQ(CLangageExterne::ePROPRE, gclCtxLe6.nGetEtat());
    const auto journal = kvhost::JournalKLE();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ("nKLEOuvreKVLResMyModule", journal.back().sNom);
    EXPECT_EQ(kvhost::sPointeurKLE(&gstMyModuleInfo6) + ",8022", journal.back().sArgs);
    EXPECT_EQ(gclCtxLe6.pGetContexte(), journal.back().pCtx);
    EXPECT_STREQ(L"KVGRF", KLELit<const wchar_t*>(gclCtxLe6.pGetContexte(), 26));

    CGestionKVL::s_pfnHandleVM = pfnAvant;
    CGestionKVL::s_Oublie();
    gclCtxLe6.KVTerm();
    KVTerm();
    dlclose(ghVMEssai);
}

}  // namespace
