// The module's start and stop: the counted pair, the undoing of a start
// that fails at any step, the minimum versions and the fixed hooks.
#include <QtCore/QCoreApplication>

#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/application/Exe.h"
#include "gui/composante/ModuleOBJ.h"

namespace {

int hModuleFactice;

TEST(ModuleOBJ, CountedStartAndStop) {
    ASSERT_EQ(KLL_nNbInitLibrary(), 0);
    EXPECT_EQ(KLL_bExternalInitLibrary(&hModuleFactice), 1);
    EXPECT_EQ(ghGetModuleOBJ(), &hModuleFactice);
    EXPECT_EQ(CKLLibrary::m_ghInstance, &hModuleFactice);
    EXPECT_TRUE(bFabriqueMessagesOBJ());
    EXPECT_TRUE(DLLRES_bEstInitialise());
    EXPECT_EQ(KLL_bExternalInitLibrary(&hModuleFactice), 1);
    ASSERT_NE(CComposanteOBJ::s_pclGetApplicationQT(), nullptr);

    // The first stop leaves everything in place; the last one ends it,
    // the Qt application included.
    KLL_ExternalTermLibrary();
    EXPECT_EQ(KLL_nNbInitLibrary(), 1);
    EXPECT_TRUE(bFabriqueMessagesOBJ());
    EXPECT_NE(QCoreApplication::instance(), nullptr);
    KLL_ExternalTermLibrary();
    EXPECT_EQ(KLL_nNbInitLibrary(), 0);
    EXPECT_FALSE(bFabriqueMessagesOBJ());
    EXPECT_FALSE(DLLRES_bEstInitialise());
    EXPECT_EQ(ghGetModuleOBJ(), nullptr);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    KLL_ExternalTermLibrary();  // one stop too many changes nothing
    EXPECT_EQ(KLL_nNbInitLibrary(), 0);
}

// A step that fails answers 0 and leaves the module as it was, so that the
// count stays at zero and the next start runs the whole start again.
TEST(ModuleOBJ, FailedStartIsUndone) {
    for (int nEtape : {1, 2, 3, 4}) {
        SCOPED_TRACE(nEtape);
        OBJ_SimuleEchecDemarrage(nEtape);
        EXPECT_EQ(KLL_bExternalInitLibrary(&hModuleFactice), 0);
        OBJ_SimuleEchecDemarrage(0);
        EXPECT_EQ(KLL_nNbInitLibrary(), 0);
        EXPECT_EQ(gpclExe, nullptr);
        EXPECT_FALSE(bFabriqueMessagesOBJ());
        EXPECT_FALSE(DLLRES_bEstInitialise());
        EXPECT_EQ(ghGetModuleOBJ(), nullptr);

        EXPECT_EQ(KLL_bExternalInitLibrary(&hModuleFactice), 1);
        EXPECT_EQ(KLL_nNbInitLibrary(), 1);
        EXPECT_TRUE(bFabriqueMessagesOBJ());
        EXPECT_NE(gpclExe, nullptr);
        KLL_ExternalTermLibrary();
        EXPECT_EQ(KLL_nNbInitLibrary(), 0);
        EXPECT_EQ(gpclExe, nullptr);
    }
}

TEST(ModuleOBJ, MinimumVersionsByExactName) {
    EXPECT_STREQ(pszGetMinVersion(L"KVFEN64.dll"), L"10.00Ad");
    EXPECT_STREQ(pszGetMinVersion(L"kv250vm64.so"), L"10.00Ak");
    EXPECT_STREQ(pszGetMinVersion(L"BRELUNE64.dll"), L"9.00Ce");
    for (const wchar_t* psz : {L"kvfen64.dll", L"KV250VM64.SO", L"kv250xml64.so", L""})
        EXPECT_EQ(pszGetMinVersion(psz), nullptr);
    EXPECT_EQ(pszGetMinVersion(nullptr), nullptr);
}

TEST(ModuleOBJ, FixedAnswers) {
    EXPECT_EQ(KLL_nCheckVersion(), 25);
    EXPECT_EQ(gpfnGetAlphaBlend(nullptr), nullptr);
    ObjectCreated();
    ObjectDestroyed();
    // The module object comes from the descriptor's factory; proxy 18 is the
    // gate (its own tests: gui/gate/tests), no other proxy.
    IKLLibrary* pi = __KLL_COMPOSANTE_FACTORY_1();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 1);
    pi->Release();
    for (int n : {0, 17, 19, 47, 61}) EXPECT_EQ(KLL_pQueryOtherProxy(n), nullptr) << n;
}

}  // namespace
