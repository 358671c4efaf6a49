// kv250sql64 loaded as the virtual machine loads it: its exports, its
// services by proxy number through the driver and the library shop.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "base/abi/ICommandeSql.h"
#include "base/abi/ISQLFilter.h"
#include "base/abi/VMServices.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostServices.h"

using kvhost::CModule;

namespace {

// Calls method n of an object through its virtual table: the object's first word points to the
// table, entry n is taken as a plain function, and the object goes first, where the platform's
// calling convention expects "this". Argument types are deduced from the call, not from the real
// method, so a caller must pass exactly the types that slot takes.
template <typename R = void, typename... A>
R AppelSlotModule(void* pi, int n, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[n])(pi, a...);
}

// Gets the names from nm's list of defined dynamic symbols. If the command cannot be started or
// prints nothing, the set comes back empty, and the comparison with the expected names then fails.
std::set<std::string> Exports(const char* pszChemin) {
    std::set<std::string> noms;
    const std::string cmd = std::string("nm -D --defined-only '") + pszChemin + "'";
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return noms;
    char ligne[512];
    while (std::fgets(ligne, sizeof ligne, f)) {
        char adresse[64], genre[8], nom[400];
        // Each width is one less than its buffer, leaving room for the closing zero. Only lines
        // with all three fields count: "0000000000001a20 T pQueryProxy" adds pQueryProxy.
        if (std::sscanf(ligne, "%63s %7s %399s", adresse, genre, nom) == 3) noms.insert(nom);
    }
    pclose(f);
    return noms;
}

TEST(ModuleSQLCharge, ExportsExactlyTheComponentFrameCompatibilityAndFromItems) {
    const std::set<std::string> attendu = {
        "CheckVersion", "bExternalInitLibrary", "ExternalTermLibrary", "pQueryProxy",
        "Execution", "bDLLCompatible", "CommandeComposante", "DLLRES_pLoadResourceModule",
        "DeclareProxy", "bInitKLConvFromVM", "bInitKLCalcFromVM",
        "Export_IInfoFrom_pszGetNom", "Export_IInfoFrom_pszGetAlias", "Export_IInfoFrom_stGetPosition",
        "Export_IInfoFrom_stGetPositionAlias", "Export_IInfoFrom_piGetSource",
    };
    // Equality of sets works both ways: an export too many fails the test just as a missing one
    // does.
    EXPECT_EQ(Exports(KV_SQLMOD_PATH), attendu);
}

// A FROM item as the virtual machine holds one: the exports reach it
// through its slots.
class CInfoFromTest final : public IInfoFrom {
public:
    // Counting is left empty because the test keeps the item on its stack; nothing may delete it.
    void vAddRef() override {}
    void vRelease() override {}
    const wchar_t* pszGetNom() override { return L"Client"; }
    const wchar_t* pszGetAlias() override { return L"c"; }
    tagRECT stGetPosition() override { return tagRECT{18, 0, 23, 0}; }
    ICommandeSql* piGetSource() override { return nullptr; }
    // Differs from the name's position (left 25 against 18), so a position export that calls the
    // wrong slot is noticed.
    tagRECT stGetPositionAlias() override { return tagRECT{25, 0, 25, 0}; }
};

TEST(ModuleSQLCharge, FromItemExportsCallTheItem) {
    std::string erreur;
    std::unique_ptr<CModule> m = CModule::Charge(KV_SQLMOD_PATH, erreur);
    ASSERT_TRUE(m) << erreur;
    using FTexte = const wchar_t* (*)(IInfoFrom*);
    using FPosition = void (*)(IInfoFrom*, tagRECT*);
    using FSource = ICommandeSql* (*)(IInfoFrom*);
    auto pfnNom = reinterpret_cast<FTexte>(dlsym(m->hModule(), "Export_IInfoFrom_pszGetNom"));
    auto pfnAlias = reinterpret_cast<FTexte>(dlsym(m->hModule(), "Export_IInfoFrom_pszGetAlias"));
    // The item returns its rectangle by value, but the export writes it through a pointer given by
    // the caller.
    auto pfnPosition = reinterpret_cast<FPosition>(dlsym(m->hModule(), "Export_IInfoFrom_stGetPosition"));
    auto pfnPositionAlias = reinterpret_cast<FPosition>(dlsym(m->hModule(), "Export_IInfoFrom_stGetPositionAlias"));
    auto pfnSource = reinterpret_cast<FSource>(dlsym(m->hModule(), "Export_IInfoFrom_piGetSource"));
    // dlsym gives null for an unknown name, so all five are checked before the first call.
    ASSERT_TRUE(pfnNom && pfnAlias && pfnPosition && pfnPositionAlias && pfnSource);
    CInfoFromTest item;
    EXPECT_STREQ(pfnNom(&item), L"Client");
    EXPECT_STREQ(pfnAlias(&item), L"c");
    tagRECT st{};
    pfnPosition(&item, &st);
    EXPECT_EQ(st.left, 18);
    EXPECT_EQ(st.right, 23);
    // st still holds 18 from the call before; reading 25 proves that this export wrote its own
    // answer.
    pfnPositionAlias(&item, &st);
    EXPECT_EQ(st.left, 25);
    EXPECT_EQ(pfnSource(&item), nullptr);
}

TEST(ModuleSQLCharge, LoadsWithoutDescriptorAndAnswersItsProxies) {
    std::string erreur;
    std::unique_ptr<CModule> m = CModule::Charge(KV_SQLMOD_PATH, erreur);
    ASSERT_TRUE(m) << erreur;
    EXPECT_NE(m->hModule(), nullptr);
    EXPECT_EQ(m->Descripteur(), nullptr);  // no InfoComposante
    EXPECT_EQ(m->Objet(), nullptr);        // proxy 60: no module object
    EXPECT_EQ(m->pQueryProxy(60), nullptr);

    struct Cas { int nProxy; int nVersion; } cas[] = {{30, 2}, {31, 1}, {32, 2}};
    for (const Cas& c : cas) {
        void* pi = m->pQueryProxy(c.nProxy);
        ASSERT_NE(pi, nullptr) << c.nProxy;
        EXPECT_EQ(AppelSlotModule<int>(pi, 0), c.nVersion);
        // 28 is also the number under which the library shop holds this module.
        EXPECT_EQ(AppelSlotModule<int>(pi, 2), 28);
        EXPECT_EQ(AppelSlotModule<int>(pi, 7), 1);  // AddRef counts nothing
        // Must stay the last call on pi. One Release is enough in spite of the AddRef above, and
        // the pointer is dead afterwards.
        AppelSlotModule(pi, 6);                      // the first Release deletes
    }

    void* piSauve = m->pQueryProxy(6);
    ASSERT_NE(piSauve, nullptr);
    AppelSlotModule(piSauve, 0);  // ISqlSauve: Release at slot 0

    using PFN_Compat = int (*)(unsigned, unsigned, unsigned*);
    auto compat = m->Symbole<PFN_Compat>("bDLLCompatible");
    ASSERT_NE(compat, nullptr);
    // Starts at a value no accepted call below gives, so that a write to n shows.
    unsigned n = 5;
    EXPECT_EQ(compat(7, 74, &n), 1);
    EXPECT_EQ(n, 74u);
    // One below the accepted 74 is refused: for 7 the second number matters.
    EXPECT_EQ(compat(7, 73, &n), 0);
    EXPECT_EQ(compat(49, 38, &n), 1);
    EXPECT_EQ(n, 38u);
    // Set back because the accepted call left 38 there. The refusal of 8 must then leave n
    // untouched.
    n = 5;
    EXPECT_EQ(compat(8, 99, &n), 0);
    EXPECT_EQ(n, 5u);
}

// The loaded module's filter manager hands out record filters and
// pass-through filters without a reference, its SQL manager pass-through
// filters with one: the filter area registered its makers when the module
// was loaded.
TEST(ModuleSQLCharge, FilterManagersOfTheLoadedModuleHandOutFilters) {
    std::string erreur;
    std::unique_ptr<CModule> m = CModule::Charge(KV_SQLMOD_PATH, erreur);
    ASSERT_TRUE(m) << erreur;
    void* piFiltres = m->pQueryProxy(31);
    ASSERT_NE(piFiltres, nullptr);
    // Slot 10 takes two pointers and slot 11 none, hence the two forms of call. The nulls are cast
    // to void* because a bare nullptr would deduce another argument type.
    for (int nSlot : {10, 11}) {
        auto* pi = nSlot == 10 ? AppelSlotModule<ISQLFilter*>(piFiltres, nSlot, static_cast<void*>(nullptr),
                                                               static_cast<void*>(nullptr))
                               : AppelSlotModule<ISQLFilter*>(piFiltres, nSlot);
        ASSERT_NE(pi, nullptr) << nSlot;
        // A count of 1 after AddRef means the filter arrived with 0; the dwRelease below brings it
        // back to 0.
        EXPECT_EQ(pi->AddRef(), 1u) << nSlot;
        EXPECT_EQ(AppelSlotModule<int>(pi, 28), 1) << nSlot;  // interface version
        EXPECT_EQ(pi->dwRelease(), 0u) << nSlot;
    }
    auto* piInfo = AppelSlotModule<ISQLParserInformation*>(piFiltres, 12);
    ASSERT_NE(piInfo, nullptr);
    EXPECT_EQ(piInfo->AddRef(), 1u);
    EXPECT_STREQ(AppelSlotModule<const wchar_t*>(piInfo, 5), L"");
    EXPECT_EQ(piInfo->dwRelease(), 0u);
    AppelSlotModule(piFiltres, 6);

    void* piSQL = m->pQueryProxy(32);
    ASSERT_NE(piSQL, nullptr);
    auto* piInfo2 = AppelSlotModule<ISQLParserInformation*>(piSQL, 11);
    ASSERT_NE(piInfo2, nullptr);
    // No AddRef first, unlike above: this one arrives holding a reference, so a single release
    // already reaches 0.
    EXPECT_EQ(piInfo2->dwRelease(), 0u);
    AppelSlotModule(piSQL, 6);
}

TEST(ModuleSQLCharge, LibraryShopAsksTheLoadedModuleForAnyProxy) {
    std::string erreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(28, KV_SQLMOD_PATH, erreur)) << erreur;
    ILibShop* piShop = kvhost::LibShop();
    void* pi = piShop->pQueryProxy(32, 28, L"", nullptr);
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(AppelSlotModule<int>(pi, 0), 2);
    // Released before the module is unloaded, since the code of its Release lives in that module.
    AppelSlotModule(pi, 6);
    EXPECT_NE(piShop->hGetLibrairie(28), nullptr);
    // The shop is shared by the whole process, so the module is taken out again; the null handle
    // below confirms it.
    kvhost::DechargeModuleBoutique(28);
    EXPECT_EQ(piShop->hGetLibrairie(28), nullptr);
}

}  // namespace
