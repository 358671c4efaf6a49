// Event code of the virtual machine stand-in: "code exists" (337), the
// compiled code with its predefined action word (338) and the run (339),
// called by raw position with the exact signatures a module uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostErreur.h"
#include "host/services/HostNQContext.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

using namespace kvhost;

namespace {

template <typename R, typename... A>
R AppelSlotCode(IVM* pi, int n, A... a) {
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<R (*)(IVM*, A...)>(vt[n])(pi, a...);
}

int bCodeExisteSlot(IVM* pi, uint64_t n, int e) { return AppelSlotCode<int, uint64_t, int, void*>(pi, 337, n, e, nullptr); }
int bExecuteSlot(IVM* pi, uint64_t n, int e, CXError* pclErreur, int nParametre = 0, void* piTraitement = nullptr) {
    return AppelSlotCode<int, uint64_t, int, void*, CXError*, int, int>(pi, 339, n, e, piTraitement, pclErreur,
                                                                         nParametre, 0);
}

constexpr uint64_t kFEN = 0x4B56000000000100;
constexpr uint64_t kBTN = 0x4B56000000000102;

TEST(HostCodeEvenement, RegisteredCodeAnswersExistsActionAndRun) {
    CHostVM vm;
    CXErrorModule clErreur;
    std::vector<CHostExecutionCode> vus;
    vm.EnregistreCodeIdentite(kBTN, 18, [&](CHostExecutionCode& c) {
        vus.push_back(c);
        return 1;
    }, 10);
    vm.EnregistreCodeIdentite(kFEN, 2, [](CHostExecutionCode&) { return 0; });

    EXPECT_EQ(bCodeExisteSlot(&vm, kBTN, 18), 1);
    EXPECT_EQ(bCodeExisteSlot(&vm, kBTN, 0x10000 | 18), 1);  // the event is 16 bits
    EXPECT_EQ(bCodeExisteSlot(&vm, kBTN, 17), 0);
    EXPECT_EQ(bCodeExisteSlot(&vm, kFEN + 1, 2), 0);

    // The compiled code: the action word when one was given, else empty;
    // null for no code.
    uint32_t nTaille = 99;
    const void* p = AppelSlotCode<const void*, uint64_t, int, uint32_t*>(&vm, 338, kBTN, 18, &nTaille);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(nTaille, 4u);
    uint32_t nAction = 0;
    std::memcpy(&nAction, p, 4);
    EXPECT_EQ(nAction, 10u);
    p = AppelSlotCode<const void*, uint64_t, int, uint32_t*>(&vm, 338, kFEN, 2, &nTaille);
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(nTaille, 0u);
    EXPECT_EQ((AppelSlotCode<const void*, uint64_t, int, uint32_t*>(&vm, 338, kFEN, 3, &nTaille)), nullptr);
    EXPECT_EQ(nTaille, 0u);

    // The run hands the callback its context; the value given by slot 9
    // before the run is the run's own return value, for that run only.
    CAny* const pValeur = reinterpret_cast<CAny*>(0x1000);
    void* const piTraitement = reinterpret_cast<void*>(0x2000);
    AppelSlotCode<void, CAny*>(&vm, 9, pValeur);
    EXPECT_EQ(bExecuteSlot(&vm, kBTN, 18, &clErreur, 2, piTraitement), 1);
    EXPECT_EQ(bExecuteSlot(&vm, kBTN, 18, &clErreur), 1);
    ASSERT_EQ(vus.size(), 2u);
    EXPECT_EQ(vus[0].pVM, &vm);
    EXPECT_EQ(vus[0].nIdentite, kBTN);
    EXPECT_EQ(vus[0].nEvenement, 18);
    EXPECT_EQ(vus[0].nParametre, 2);
    EXPECT_EQ(vus[0].piTraitement, piTraitement);
    EXPECT_EQ(vus[0].pResultat, pValeur);
    EXPECT_EQ(vus[0].pclErreur, &clErreur);
    EXPECT_EQ(vus[1].pResultat, nullptr);
    // The callback's answer is the run's; no code runs nothing.
    EXPECT_EQ(bExecuteSlot(&vm, kFEN, 2, &clErreur), 0);
    EXPECT_EQ(bExecuteSlot(&vm, kFEN, 34, &clErreur), 0);
    EXPECT_EQ(nErreurU32(&clErreur, ERR_OFS_NIVEAU), 1u);

    const std::vector<std::string> attendu = {
        "vm:337 bCodeExiste(0x4b56000000000102, 18)", "vm:337 bCodeExiste(0x4b56000000000102, 18)",
        "vm:337 bCodeExiste(0x4b56000000000102, 17)", "vm:337 bCodeExiste(0x4b56000000000101, 2)",
        "vm:338 pGetCode(0x4b56000000000102, 18)",    "vm:338 pGetCode(0x4b56000000000100, 2)",
        "vm:338 pGetCode(0x4b56000000000100, 3)",     "vm:9 SetResultatAppel(ptr)",
        "vm:339 bExecuteCode(0x4b56000000000102, 18, 2)", "vm:339 bExecuteCode(0x4b56000000000102, 18, 0)",
        "vm:339 bExecuteCode(0x4b56000000000100, 2, 0)",  "vm:339 bExecuteCode(0x4b56000000000100, 34, 0)",
    };
    EXPECT_EQ(vm.Journal(), attendu);
}

TEST(HostCodeEvenement, CodeSetsTheReturnValueAndRaisesIntoTheCallersError) {
    // The test's value code allocates its texts where the host does.
    if (!CInformationModule::ms_piStrMemAlloc) CInformationModule::ms_piStrMemAlloc = &StrMemAlloc();
    CHostVM vm;
    vm.EnregistreCodeIdentite(kBTN, 18, [](CHostExecutionCode& c) {
        // The test's own value code fills the return value.
        c.pResultat->__SetType(ANYTYPE_KLDSTRW, 0);
        c.pResultat->SetValueFromUNICODE(L"rendu", 5 * sizeof(wchar_t));
        c.LeveErreur(4321, L"Refus du code de clic.");
        return 1;
    });
    CAny clValeur;
    CXErrorModule clErreur;
    AppelSlotCode<void, CAny*>(&vm, 9, &clValeur);
    EXPECT_EQ(bExecuteSlot(&vm, kBTN, 18, &clErreur), 1);
    CHostResultat r;
    ASSERT_TRUE(bLitValeurModule(&clValeur, 31, r));
    EXPECT_EQ(r.sTexte, L"rendu");
    EXPECT_EQ(nErreurU32(&clErreur, ERR_OFS_NIVEAU), 3u);
    EXPECT_EQ(nErreurU32(&clErreur, ERR_OFS_CODE), 4321u);
    EXPECT_EQ(sErreurTexte(&clErreur, ERR_OFS_MSG_UTILISATEUR), L"Refus du code de clic.");
}

TEST(HostCodeEvenement, CodeCallsModulesThroughTheDriverAndRunsNestedCode) {
    std::string err;
    auto m = CModule::Charge(KV_TESTMOD_PATH, err);
    ASSERT_TRUE(m) << err;
    CPilote pilote(*m);
    CHostVM vm;
    int64_t nSomme = 0;
    // The window's closing code runs the button's click code, which calls
    // the module: each runs while the other's call is still open.
    vm.EnregistreCodeIdentite(kBTN, 18, [&](CHostExecutionCode& c) {
        CResultatPilote r;
        std::string e;
        EXPECT_TRUE(pilote.bAppelle("Addition", {CArgumentPilote::Entier(40), CArgumentPilote::Entier(2)}, r, e)) << e;
        nSomme = r.nEntier;
        return 1;
    });
    vm.EnregistreCodeIdentite(kFEN, 2, [&](CHostExecutionCode& c) {
        return bExecuteSlot(c.pVM, kBTN, 18, c.pclErreur) + 1;
    });
    CXErrorModule clErreur;
    EXPECT_EQ(bExecuteSlot(&vm, kFEN, 2, &clErreur), 2);
    EXPECT_EQ(nSomme, 42);
    EXPECT_EQ(vm.Journal(), (std::vector<std::string>{"vm:339 bExecuteCode(0x4b56000000000100, 2, 0)",
                                                      "vm:339 bExecuteCode(0x4b56000000000102, 18, 0)"}));
}

TEST(HostCodeEvenement, WhatOpeningAndRunningCodeTellTheMachineIsKept) {
    CHostVM vm;
    IVM* pi = &vm;
    // A window's code context answers as its application machine.
    IVM* piFen = vm.piCreeContexteFenetre(pi, 1, kFEN, nullptr);
    ASSERT_NE(piFen, nullptr);
    EXPECT_EQ(AppelSlotCode<int>(piFen, 371), 0);
    vm.SetOuvertureRefusee(true);
    EXPECT_EQ(AppelSlotCode<int>(piFen, 371), 1);

    EXPECT_EQ(AppelSlotCode<IObjetContexteVM*>(piFen, 372), nullptr);
    CHostNQContext clContexte;
    vm.SetObjetContexteCourant(2, &clContexte);
    IObjetContexteVM* piObjet = AppelSlotCode<IObjetContexteVM*>(piFen, 372);
    ASSERT_NE(piObjet, nullptr);
    EXPECT_EQ(piObjet->nGetGenre(), 2);
    EXPECT_EQ(piObjet->piGetContexte(), &clContexte);
    vm.SetObjetContexteCourant(-1);
    EXPECT_EQ(AppelSlotCode<IObjetContexteVM*>(pi, 372), nullptr);

    // The code run sees the object it runs for; start and end nest.
    auto* piCible = reinterpret_cast<IObjetAPCode*>(0x5150);
    std::vector<IObjetAPCode*> vus;
    vm.EnregistreCodeIdentite(kBTN, 18, [&](CHostExecutionCode& c) {
        vus.push_back(c.piObjetCode);
        AppelSlotCode<void>(c.pVM, 373);
        AppelSlotCode<void>(c.pVM, 374);
        return 1;
    });
    AppelSlotCode<void>(piFen, 373);
    AppelSlotCode<void, IObjetAPCode*>(piFen, 375, piCible);
    CXErrorModule clErreur;
    EXPECT_EQ(bExecuteSlot(piFen, kBTN, 18, &clErreur), 1);
    AppelSlotCode<void, IObjetAPCode*>(piFen, 375, nullptr);
    AppelSlotCode<void>(piFen, 374);
    EXPECT_EQ(vus, std::vector<IObjetAPCode*>{piCible});
    CHostVM::SSuiviCode suivi = vm.SuiviCode();
    EXPECT_EQ(suivi.nDebuts, 2);
    EXPECT_EQ(suivi.nFins, 2);
    EXPECT_EQ(suivi.nProfondeur, 0);
    EXPECT_EQ(suivi.nProfondeurMax, 2);
    EXPECT_EQ(suivi.objets, (std::vector<IObjetAPCode*>{piCible, nullptr}));
    EXPECT_EQ(suivi.piObjet, nullptr);

    // Thread contexts: given and ended, or refused with the error.
    void* p = AppelSlotCode<void*, CXError*>(pi, 377, &clErreur);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(vm.SuiviCode().nContextesThread, 1);
    AppelSlotCode<void, void*>(pi, 378, p);
    EXPECT_EQ(vm.SuiviCode().nContextesThread, 0);
    vm.SetRefuseContexteThread(true, 77, L"refused");
    EXPECT_EQ((AppelSlotCode<void*, CXError*>(pi, 377, &clErreur)), nullptr);
    EXPECT_EQ(nErreurU32(&clErreur, ERR_OFS_CODE), 77u);

    AppelSlotCode<void, const wchar_t*>(piFen, 379, L"FEN_Suivante");
    EXPECT_EQ(vm.SuiviCode().fenetresUtilisees, std::vector<std::wstring>{L"FEN_Suivante"});
    const auto j = vm.Journal();
    EXPECT_NE(std::find(j.begin(), j.end(), "vm.fen0:375 SetObjetCode(ptr)"), j.end());
}

TEST(HostCodeEvenement, CodeIsRegisteredByFullNameFromTheSideTable) {
    std::string err;
    ASSERT_TRUE(bChargeElementsCompiles(KV_FIXTURE_ELEMENTS, err)) << err;
    CHostVM vm;
    int nAppels = 0;
    auto pfn = [&](CHostExecutionCode&) { return ++nAppels; };
    EXPECT_TRUE(vm.EnregistreCode(L"fen_saisie.btn_ok", 18, pfn));
    EXPECT_FALSE(vm.EnregistreCode(L"FEN_Saisie.BTN_OK", 17, pfn));   // no code declared for it
    EXPECT_FALSE(vm.EnregistreCode(L"FEN_Saisie.BTN_Absent", 18, pfn));
    EXPECT_EQ(bCodeExisteSlot(&vm, kBTN, 18), 1);
    EXPECT_EQ(bCodeExisteSlot(&vm, kBTN, 17), 0);
    CXErrorModule clErreur;
    EXPECT_EQ(bExecuteSlot(&vm, kBTN, 18, &clErreur), 1);
    vm.EffaceCodes();
    EXPECT_EQ(bCodeExisteSlot(&vm, kBTN, 18), 0);
    EffaceElementsCompiles();
}

}  // namespace
