// The module's gate as the other modules reach it: the shop answers
// "ObjGate" with the module's own gate while the GUI module is loaded, and
// with the host's stand-in before and after; its object 0 is the module's
// application object.
#include <gtest/gtest.h>

#include "base/abi/IObjGate.h"
#include "host/driver/ModuleHost.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostObjGate.h"
#include "host/tests/partage/ChargeModule.h"

namespace {

IObjGate* piGateBoutique() {
    return static_cast<IObjGate*>(kvhost::Boutique()->pQueryProxy(OBJGATE_PROXY, OBJGATE_COMPOSANTE, OBJGATE_NOM, nullptr));
}

TEST(GateGUI, ShopAnswersTheModulesGateWhileItIsLoaded) {
    IObjGate* piStandIn = &kvhost::ObjGateHote();
    EXPECT_EQ(piGateBoutique(), piStandIn);
    {
        auto m = kvhosttest::ChargeModule(KV_GUIMOD_PATH);
        ASSERT_TRUE(m);
        IObjGate* pi = piGateBoutique();
        ASSERT_NE(pi, nullptr);
        EXPECT_NE(pi, piStandIn);
        EXPECT_STREQ(pi->pszGetModuleVersion(), L"25.0.462.18");
        EXPECT_EQ(pi->nGetNbProp(), 382);
        EXPECT_EQ(pi->bCheckVersion(L"kv250vm64.so", L"10.00Aj"), 0);
        EXPECT_EQ(pi->bCheckVersion(L"kv250barc64.so", L"1"), 1);
        // The names of the module's own tables, through the host's component
        // information.
        EXPECT_STREQ(pi->pszGetNomProp_OBSOLETE(1, 1), L"Valeur");
        EXPECT_STREQ(pi->pszGetNomProp_OBSOLETE(382, 1), L"");
        // Object 0: the module's application object, as other modules hold it.
        void* pObjet = nullptr;
        ASSERT_EQ(pi->bCree(0, &pObjet, nullptr), 1);
        auto* piApplication = static_cast<IObjetApplicationOBJ*>(pObjet);
        const int nRef = piApplication->AddRef();
        EXPECT_GE(nRef, 3) << "the module's, the gate hook's, ours and this one";
        piApplication->SablierVrai();
        piApplication->SablierFaux();
        EXPECT_EQ(piApplication->Release(), nRef - 1);
        piApplication->Release();
        pi->Release();
        // Each query gives a gate of its own.
        void* p1 = m->pQueryProxy(18);
        void* p2 = m->pQueryProxy(18);
        ASSERT_NE(p1, nullptr);
        EXPECT_NE(p1, p2);
        static_cast<IObjGate*>(p1)->Release();
        static_cast<IObjGate*>(p2)->Release();
    }
    EXPECT_EQ(piGateBoutique(), piStandIn);
}

}  // namespace
