// kv250trs64 loaded as the virtual machine loads it: its exports, its proxy
// declarations, and the transaction object of proxy 141 called through raw
// slot indexes, as the database engine calls it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "base/errors/XError.h"
#include "base/abi/INQTransaction.h"
#include "base/testing/ExportsModule.h"
#include "host/db/ContexteDB.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"

using kvhost::CModule;

namespace {

template <typename R = void, typename... A>
R AppelSlot(void* pi, int n, A... a) {
    using PFN = R (*)(void*, A...);
    return reinterpret_cast<PFN>((*reinterpret_cast<void***>(pi))[n])(pi, a...);
}

std::unique_ptr<CModule> Charge() {
    std::string erreur;
    std::unique_ptr<CModule> m = CModule::Charge(KV_TRSMOD_PATH, erreur);
    EXPECT_TRUE(m) << erreur;
    return m;
}

TEST(ModuleTRSCharge, ExportsWithoutDescriptorNorOperators) {
    const std::set<std::string> attendu = {
        "CheckVersion", "bExternalInitLibrary", "ExternalTermLibrary", "pQueryProxy", "Execution",
        "CommandeComposante", "DeclareProxy", "DLLRES_pLoadResourceModule", "bInitKLConvFromVM",
    };
    EXPECT_EQ(kvtest::ExportsModule(KV_TRSMOD_PATH), attendu);
}

TEST(ModuleTRSCharge, LoadsAndDeclaresItsProxies) {
    auto m = Charge();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Descripteur(), nullptr);
    EXPECT_EQ(m->Objet(), nullptr);
    EXPECT_EQ(m->Symbole<int (*)()>("CheckVersion")(), 25);
    auto pfnDeclare = m->Symbole<int (*)(uint64_t*, uint16_t*, uint64_t*, uint16_t*)>("DeclareProxy");
    ASSERT_NE(pfnDeclare, nullptr);
    uint64_t a = 0, c = 0;
    uint16_t b = 0, d = 0;
    pfnDeclare(&a, &b, &c, &d);
    ASSERT_EQ(b, 1);
    ASSERT_EQ(d, 1);
    const auto* pe = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(a));
    EXPECT_EQ(pe[0], 141u);
    const auto* pi = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(c));
    EXPECT_EQ(pi[0], 7u);
    EXPECT_EQ(pi[1], 72u);
    // Counted initialisation: every call answers true.
    auto pfnInit = m->Symbole<int (*)(void*)>("bExternalInitLibrary");
    auto pfnTerm = m->Symbole<void (*)()>("ExternalTermLibrary");
    EXPECT_EQ(pfnInit(m->hModule()), 1);
    pfnTerm();
}

TEST(ModuleTRSCharge, EachProxy141IsANewTransactionObject) {
    auto m = Charge();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->pQueryProxy(60), nullptr);
    EXPECT_EQ(m->pQueryProxy(142), nullptr);
    void* p1 = m->pQueryProxy(141);
    void* p2 = m->pQueryProxy(141);
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(AppelSlot<int>(p1, 0), 4);
    EXPECT_EQ(AppelSlot<int>(p1, 1), 4);
    EXPECT_EQ(AppelSlot<int>(p1, 2), 14);
    AppelSlot(p1, 3);  // empty slots
    AppelSlot(p1, 5);

    // Ending while idle: 140003 in the object's last error (slot 17).
    EXPECT_EQ(AppelSlot<int>(p1, 8, 0u), 0);
    auto* pe = AppelSlot<CXError*>(p1, 17);
    ASSERT_NE(pe, nullptr);
    EXPECT_EQ(pe->nGetUserErrorCode(), 140003u);
    EXPECT_EQ(AppelSlot<int>(p1, 9, 0u), 0);
    EXPECT_EQ(AppelSlot<CXError*>(p1, 17)->nGetUserErrorCode(), 140003u);

    // Management switched off (slot 10): a begin (slot 7) is refused with
    // 140002; the other object is untouched.
    EXPECT_EQ(AppelSlot<int>(p1, 10, 0), 1);
    EXPECT_EQ(AppelSlot<int>(p1, 7, static_cast<void*>(nullptr), static_cast<const wchar_t*>(nullptr),
                             static_cast<const wchar_t*>(nullptr), 0u),
              0);
    EXPECT_EQ(AppelSlot<CXError*>(p1, 17)->nGetUserErrorCode(), 140002u);
    EXPECT_EQ(AppelSlot<int>(p1, 19, L"CLIENT"), 0);  // nothing is managed with the switch off
    EXPECT_EQ(AppelSlot<int>(p2, 19, L"CLIENT"), 1);  // an empty list manages every file
    EXPECT_EQ(AppelSlot<int>(p2, 19, L""), 0);

    // The hooks with no transaction under way answer true.
    EXPECT_EQ(AppelSlot<int>(p2, 11, 0, L"CLIENT", int64_t{1}, 0u), 1);
    EXPECT_EQ(AppelSlot<int>(p2, 12), 1);
    EXPECT_EQ(AppelSlot<int>(p2, 13), 1);
    EXPECT_EQ(AppelSlot<int>(p2, 20, L"CLIENT", int64_t{1}), 0);
    EXPECT_EQ(AppelSlot<int>(p2, 24), 1);

    AppelSlot(p1, 6);  // Release
    AppelSlot(p2, 6);
}

}  // namespace

namespace {

// The engine stand-in's transaction driver reaches the module through the
// library shop, as the engine asks for proxy 141.
TEST(ModuleTRSCharge, TheStandInsDriverAsksTheShopForTheTransactionObject) {
    std::string erreur;
    ASSERT_TRUE(kvhost::bChargeModuleBoutique(14, KV_TRSMOD_PATH, erreur)) << erreur;
    {
        kvdb::CContexteDB contexte(nullptr);
        contexte.SetLibShop(kvhost::Boutique());
        // A begin with nothing recorded, then its end; a second end finds
        // no transaction (140003 in the object's last error).
        char sz[] = "/tmp/kvtrscXXXXXX";
        const std::string sDossier = ::mkdtemp(sz);
        const std::wstring wJournal = std::wstring(sDossier.begin(), sDossier.end()) + L"/journal";
        EXPECT_TRUE(contexte.bHTransactionDebut(wJournal.c_str(), L"", 0));
        INQTransaction* pi = contexte.piGetTransaction();
        ASSERT_NE(pi, nullptr);
        EXPECT_EQ(pi->nGetDllNum_OBSOLETE(), 14);
        EXPECT_TRUE(contexte.bHTransactionFin(0));
        EXPECT_FALSE(contexte.bHTransactionFin(0));
        EXPECT_EQ(pi->pclGetLastError()->nGetUserErrorCode(), 140003u);
        std::filesystem::remove_all(sDossier);
    }
    kvhost::DechargeModuleBoutique(14);
}

}  // namespace
