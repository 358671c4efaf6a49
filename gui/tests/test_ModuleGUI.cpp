// The GUI module loaded as the virtual machine loads it: the exports it
// answers through, its module object, the class factory's export, and one
// process loading, unloading and loading it again.
#include <dlfcn.h>

#include "base/abi/IKLLibrary.h"
#include "base/abi/VMServices.h"
#include "gui/composante/ObjFactory.h"
#include "host/driver/ModuleHost.h"
#include "host/tests/partage/ChargeModule.h"

namespace {

std::unique_ptr<kvhost::CModule> ChargeGUI() { return kvhosttest::ChargeModule(KV_GUIMOD_PATH); }

// The address of variable n, as the virtual machine asks for it.
void* pAdresseVariableGUI(IKLLibrary* pi, int n) {
    STKLAppel appel{};
    appel.nIndice = static_cast<uint32_t>(n);
    return pi->pRecupereAdresseVariable(&appel);
}

TEST(ModuleGUI, ModuleObjectThroughTheExports) {
    auto m = ChargeGUI();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Symbole<int (*)()>("CheckVersion")(), 25);
    EXPECT_EQ(m->nInfo(INFOCOMPO_MODULE, 0), 1);
    IKLLibrary* pi = m->Objet();
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->nGetVersion(), 8);
    EXPECT_EQ(pi->nGetCompatSince(), 2);
    EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 1);
    // The variables: 26 distinct addresses, none for 14, 15 and outside the table.
    std::set<void*> vus;
    for (int n = 0; n <= 27; ++n) {
        void* p = pAdresseVariableGUI(pi, n);
        if (n == 14 || n == 15) {
            EXPECT_EQ(p, nullptr) << n;
            continue;
        }
        ASSERT_NE(p, nullptr) << n;
        EXPECT_TRUE(vus.insert(p).second) << n;
    }
    EXPECT_EQ(pAdresseVariableGUI(pi, 28), nullptr);
    EXPECT_EQ(pAdresseVariableGUI(pi, -1), nullptr);
    // A text variable reads as the empty wide string.
    const wchar_t* psz = *static_cast<const wchar_t* const*>(pAdresseVariableGUI(pi, 1));
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(psz[0], L'\0');
    // Proxy 18 is the gate (test_GateGUI.cpp); the others come later.
    EXPECT_EQ(m->pQueryProxy(17), nullptr);
}

TEST(ModuleGUI, ClassFactoryExport) {
    auto m = ChargeGUI();
    ASSERT_TRUE(m);
    auto pfn = m->Symbole<IClassFactory* (*)()>("_Z16pclCreateFactoryv");
    ASSERT_NE(pfn, nullptr);
    IClassFactory* f = pfn();
    ASSERT_NE(f, nullptr);
    void* p = nullptr;
    const _GUID iidClassFactory = {0x00000001, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    EXPECT_EQ(f->QueryInterface(iidClassFactory, &p), 0);
    EXPECT_EQ(p, f);
    EXPECT_EQ(f->Release(), 1u);
    void* q = nullptr;
    EXPECT_EQ(f->CreateInstance(nullptr, iidClassFactory, &q), static_cast<int32_t>(0x80004002u));
    EXPECT_EQ(q, nullptr);
    EXPECT_EQ(f->Release(), 0u);
}

// Unloading runs the last stop; a second load starts the module again from
// nothing, with a module object of its own.
TEST(ModuleGUI, LoadUnloadLoad) {
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto m = ChargeGUI();
        ASSERT_TRUE(m);
        ASSERT_NE(m->Objet(), nullptr);
        int32_t* pn = static_cast<int32_t*>(pAdresseVariableGUI(m->Objet(), 25));
        ASSERT_NE(pn, nullptr);
        EXPECT_EQ(*pn, 0);  // what the first load wrote went with it
        *pn = 'Z';
        // A second start of the loaded module is counted, not run again.
        auto pfnInit = m->Symbole<int (*)(void*)>("bExternalInitLibrary");
        auto pfnTerm = m->Symbole<void (*)()>("ExternalTermLibrary");
        ASSERT_NE(pfnInit, nullptr);
        ASSERT_NE(pfnTerm, nullptr);
        EXPECT_EQ(pfnInit(m->hModule()), 1);
        pfnTerm();
        EXPECT_EQ(*pn, 'Z');
    }
}

}  // namespace
