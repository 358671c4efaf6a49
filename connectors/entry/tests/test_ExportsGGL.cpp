// The counted start and stop, in their order, and the proxies of the module.
#include <gtest/gtest.h>

#include "base/abi/VMServices.h"
#include "base/component/KLL.h"
#include "base/component/KLLComposante.h"
#include "base/objects/ObjetComposante.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/entry/ExportsGGL.h"
#include "connectors/entry/GglAuth.h"
#include "connectors/testing/ServicesEssaiGGL.h"
#include "host/driver/ModuleHost.h"
#include "host/services/HostServices.h"

namespace {

// What the stop's first step finds.
int gnNettoyages = 0;
bool gbExecutionPresente = false;
void NoteNettoyage() {
    ++gnNettoyages;
    gbExecutionPresente = CBaseExecutionDLL::s_pclGet() != nullptr;
}

TEST(ExportsGGL, CountedStartAndStopInOrder) {
    ASSERT_EQ(GGL_nNbInit(), 0);
    gnNettoyages = 0;
    gbExecutionPresente = false;
    GGL_SetNettoyageConnexions(NoteNettoyage);
    int nPoignee = 0;
    EXPECT_TRUE(bExternalInitLibrary(&nPoignee));
    EXPECT_EQ(CKLLibrary::m_ghInstance, &nPoignee);
    EXPECT_TRUE(bExternalInitLibrary(nullptr));  // counted only
    EXPECT_EQ(CKLLibrary::m_ghInstance, &nPoignee);
    EXPECT_EQ(GGL_nNbInit(), 2);
    // The execution object the virtual machine makes.
    STInfoExecution info{sizeof(STInfoExecution), kvhost::hGetVM(), 0, 0, kvhost::LibShop()};
    ASSERT_TRUE(CBaseExecutionDLL::s_nExecution(EXEC_INITIALISE, &info));
    ASSERT_NE(CBaseExecutionDLL::s_pclGet(), nullptr);

    ExternalTermLibrary();
    EXPECT_EQ(GGL_nNbInit(), 1);
    EXPECT_EQ(gnNettoyages, 0);
    EXPECT_NE(CBaseExecutionDLL::s_pclGet(), nullptr);
    // The last stop: the saved connections first, while the execution
    // object is there; then the execution object goes.
    ExternalTermLibrary();
    EXPECT_EQ(GGL_nNbInit(), 0);
    EXPECT_EQ(gnNettoyages, 1);
    EXPECT_TRUE(gbExecutionPresente);
    EXPECT_EQ(CBaseExecutionDLL::s_pclGet(), nullptr);
    // A stop without a start does nothing.
    ExternalTermLibrary();
    EXPECT_EQ(GGL_nNbInit(), 0);
    EXPECT_EQ(gnNettoyages, 1);
    GGL_SetNettoyageConnexions(nullptr);
}

TEST(ExportsGGL, Proxies) {
    auto* piA = static_cast<IGglAuth*>(KLL_pQueryOtherProxy(1));
    auto* piB = static_cast<IGglAuth*>(KLL_pQueryOtherProxy(1));
    ASSERT_NE(piA, nullptr);
    ASSERT_NE(piB, nullptr);
    EXPECT_NE(piA, piB);
    EXPECT_EQ(piA->nGetVersion(), 1);
    EXPECT_EQ(piA->nGetCompatSince(), 1);
    EXPECT_EQ(piA->nGetDllNum_OBSOLETE(), 60);
    EXPECT_EQ(piA->pQueryProxy(60), nullptr);
    EXPECT_EQ(piA->vpiAuthIdentifie(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(piA->vpiOpenIDLitIdentite(nullptr, nullptr), nullptr);
    // The identity folder registers the OpenID factories.
    IObjetComposante* piParams = piA->vpiCreeOpenIDParamsMOSA();
    ASSERT_NE(piParams, nullptr);
    EXPECT_EQ(piParams->vRelease(), 0);
    EXPECT_EQ(piA->AddRef(), 2);
    EXPECT_EQ(piA->Release(), 1);
    EXPECT_EQ(piA->Release(), 0);
    EXPECT_EQ(piB->Release(), 0);
    for (int n : {0, 2, 42, -1, 61}) EXPECT_EQ(KLL_pQueryOtherProxy(n), nullptr) << n;
}

}  // namespace
