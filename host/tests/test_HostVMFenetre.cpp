// The stand-in machine's code contexts of windows, reached through raw slot
// indexes as a module compiled elsewhere calls them: a context asked with
// the caller, mode, code handle and call record; the window attached and
// detached (a refusal with its error); the notices; the persistence store
// and its blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"
#include "base/abi/tests/AppelSlot.h"
class CXError;
#include "host/services/HostVM.h"

namespace {

using kvabitest::AppelSlot;

TEST(HostVMFenetre, WindowContextsThroughRawSlots) {
    kvhost::CHostVM vm("vm");
    vm.SetLangueCourante(5);
    STKLAppel stAppel{};
    int nObjet = 0;
    IVM* piCtx = AppelSlot<IVM*>(&vm, 360, static_cast<IVM*>(&vm), 2, uint64_t{0xC0DE}, &stAppel);
    ASSERT_NE(piCtx, nullptr);
    EXPECT_EQ(AppelSlot<int>(piCtx, 361, static_cast<void*>(&nObjet), static_cast<CXError*>(nullptr)), 1);
    // The context answers the application's language.
    EXPECT_EQ(AppelSlot<int>(piCtx, 17), 5);
    for (int n : {364, 365, 367, 368, 369}) AppelSlot<void>(piCtx, n);
    AppelSlot<void>(piCtx, 366, static_cast<void*>(&nObjet));
    AppelSlot<void>(piCtx, 362, 13);
    EXPECT_EQ(AppelSlot<int>(piCtx, 361, static_cast<void*>(nullptr), static_cast<CXError*>(nullptr)), 1);
    AppelSlot<void>(piCtx, 363);

    const auto contextes = vm.ContextesFenetre();
    ASSERT_EQ(contextes.size(), 1u);
    const auto& c = contextes[0];
    EXPECT_EQ(c.piAppelant, &vm);
    EXPECT_EQ(c.nMode, 2);
    EXPECT_EQ(c.nHandleCode, 0xC0DEu);
    EXPECT_EQ(c.pstAppel, &stAppel);
    EXPECT_TRUE(c.bAttache);
    EXPECT_EQ(c.pObjet, nullptr);
    EXPECT_EQ(c.notices, std::vector<int>{13});
    EXPECT_TRUE(c.bLibere);
    EXPECT_EQ(vm.nGetNbContextesVivants(), 0);
    const std::vector<std::string> attendu = {
        "vm:360 piCreeContexteFenetre(ptr, 2, 0xc0de, ptr)", "vm.fen0:361 bAttacheObjet(ptr, null)",
        "vm.fen0:17 nGetLangueCourante()",  "vm.fen0:364 DebutBoucleModale()",
        "vm.fen0:365 FinBoucleModale()",     "vm.fen0:367 DebutAppel()",
        "vm.fen0:368 FinAppel()",            "vm.fen0:369 VideCache()",
        "vm.fen0:366 NotifieApresInit(ptr)", "vm.fen0:362 NotifieFin(13)",
        "vm.fen0:361 bAttacheObjet(null, null)", "vm.fen0:363 LibereContexte()"};
    EXPECT_EQ(vm.Journal(), attendu);
}

TEST(HostVMFenetre, RefusalsAreScriptedOnTheApplicationMachine) {
    kvhost::CHostVM vm("vm");
    IVM* piCtx = vm.piCreeContexteFenetre(&vm, 1, 0, nullptr);
    // A child window's context, asked of the first one.
    IVM* piFille = AppelSlot<IVM*>(piCtx, 360, piCtx, 1, uint64_t{7}, static_cast<STKLAppel*>(nullptr));
    ASSERT_NE(piFille, nullptr);
    vm.SetRefuseAttache(true, 4242, L"refused");
    // The error it fills reaches the window (the GUI module's tests read it).
    int nObjet = 0;
    EXPECT_EQ(AppelSlot<int>(piFille, 361, static_cast<void*>(&nObjet), static_cast<CXError*>(nullptr)), 0);
    // Detaching is never refused.
    EXPECT_EQ(piFille->bAttacheObjet(nullptr, nullptr), 1);
    vm.SetRefuseContexte(true);
    EXPECT_EQ(AppelSlot<IVM*>(piCtx, 360, piCtx, 1, uint64_t{8}, static_cast<STKLAppel*>(nullptr)), nullptr);
    EXPECT_EQ(vm.ContextesFenetre().size(), 2u);
    EXPECT_EQ(vm.nGetNbContextesVivants(), 2);
}

TEST(HostVMFenetre, PersistenceStoreBlocks) {
    kvhost::CHostVM vm("vm");
    IVM* piCtx = vm.piCreeContexteFenetre(&vm, 1, 0, nullptr);
    auto* piStock = AppelSlot<IStockPersistanceVM*>(piCtx, 370);
    ASSERT_NE(piStock, nullptr);
    EXPECT_EQ(piStock, vm.piGetStockPersistance());  // the application's store
    AppelSlot<void>(piStock, 0, L"FEN_A", uint32_t{0x30005}, L"FEN_A");
    AppelSlot<void>(piStock, 1);
    AppelSlot<void>(piStock, 0, L"FEN_B", uint32_t{0x30004}, L"chemin");
    const auto blocs = vm.BlocsPersistance();
    ASSERT_EQ(blocs.size(), 2u);
    EXPECT_EQ(blocs[0].sNom, L"FEN_A");
    EXPECT_EQ(blocs[0].nValeur, 0x30005u);
    EXPECT_TRUE(blocs[0].bFerme);
    EXPECT_EQ(blocs[1].sChemin, L"chemin");
    EXPECT_FALSE(blocs[1].bFerme);
    vm.SetSansStockPersistance(true);
    EXPECT_EQ(AppelSlot<IStockPersistanceVM*>(piCtx, 370), nullptr);
}

// A long run forgets what it made: nothing while a context (a child
// window's, a sub-context made by a window's context) is alive, everything
// but the open blocks once every context was given back.
TEST(HostVMFenetre, ContextsForgottenOnceAllGivenBack) {
    kvhost::CHostVM vm("vm");
    IVM* piCtx = vm.piCreeContexteFenetre(&vm, 1, 0, nullptr);
    IVM* piFille = AppelSlot<IVM*>(piCtx, 360, piCtx, 1, uint64_t{7}, static_cast<STKLAppel*>(nullptr));
    IVM* piSous = AppelSlot<IVM*>(piFille, 383, piFille, 0, static_cast<void*>(nullptr));
    ASSERT_TRUE(piFille && piSous);
    auto* piStock = vm.piGetStockPersistance();
    piStock->OuvreBloc(L"FEN_A", 1, L"FEN_A");
    piStock->FermeBloc();
    piStock->OuvreBloc(L"FEN_B", 2, L"FEN_B");
    AppelSlot<void>(piCtx, 363);
    AppelSlot<void>(piFille, 363);
    EXPECT_FALSE(vm.bOublieContextesRendus());
    EXPECT_EQ(vm.ContextesFenetre().size(), 3u);
    AppelSlot<void>(piSous, 363);
    EXPECT_TRUE(vm.bOublieContextesRendus());
    EXPECT_TRUE(vm.ContextesFenetre().empty());
    ASSERT_EQ(vm.BlocsPersistance().size(), 1u);
    EXPECT_EQ(vm.BlocsPersistance()[0].sNom, L"FEN_B");
    // The next context is recorded from the start again.
    IVM* piApres = vm.piCreeContexteFenetre(&vm, 2, 0, nullptr);
    ASSERT_NE(piApres, nullptr);
    EXPECT_EQ(vm.ContextesFenetre().size(), 1u);
    EXPECT_EQ(vm.nGetNbContextesVivants(), 1);
}

}  // namespace
