// Callbacks driven against the stand-in virtual machine: the order of the
// calls they make is read from its spy journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/callbacks/Callback.h"
#include "base/errors/XError.h"
#include "base/testing/AnyTestOutils.h"
#include "base/values/Any.h"
#include "host/services/HostVM.h"

using kvhost::CHostParametre;
using kvhost::CHostVM;
using Lignes = std::vector<std::string>;

namespace {

// Fixture for the callback tests: one virtual machine holds two procedures, Liste, which records
// its parameters and answers ten times their number, and Invalide, which can be found but not
// called. The callbacks of a test are locals, so they are destroyed before TearDown compares the
// reference count, while vm, a member, is still alive.
class CallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the registrations and compared while vm still holds them, so registering
        // must not raise the count: what TearDown sees is the references taken by the test.
        m_nVivantes = CHostVM::s_nGetProceduresVivantes();
        vm.EnregistreProcedure(L"Liste", [this](const std::vector<CHostParametre>& params, CAny* pResultat) {
            recus = params;
            // A caller that wants no result passes null. Otherwise the type is set before the
            // value, and three parameters give 30.
            if (pResultat) {
                int32_t n = static_cast<int32_t>(params.size()) * 10;
                pResultat->__SetType(ANYTYPE_KLI4);
                pResultat->SetValue(&n);
            }
            return 1;
        });
        vm.EnregistreProcedure(L"Invalide", nullptr, false);
    }
    void TearDown() override {
        EXPECT_EQ(CHostVM::s_nGetProceduresVivantes(), m_nVivantes) << "procedure references unbalanced";
    }
    // The journal from the line after the procedure was found.
    Lignes Depuis(size_t n) const {
        // n is capped at the journal's size, so a journal shorter than expected gives an empty
        // list and a readable failure instead of an iterator past the end. With five lines and n =
        // 1, the last four remain.
        Lignes l = vm.Journal();
        return Lignes(l.begin() + static_cast<long>(std::min(n, l.size())), l.end());
    }

    CHostVM vm;
    std::vector<CHostParametre> recus;
    int m_nVivantes = 0;
};

TEST_F(CallbackTest, InitFindsTheProcedureAndAnswersItsValidity) {
    CCallback cb;
    CXErrorModule err;
    EXPECT_TRUE(cb.bInit(L"Liste", &vm, &err));
    ASSERT_NE(cb.piGetAppelMethode(), nullptr);
    // The journal is compared whole: one lookup, then one question about validity, and no release
    // since nothing was held before. The number after the colon goes with the operation, not with
    // its rank in time.
    EXPECT_EQ(vm.Journal(), (Lignes{"vm:0 piTrouveProcedure(Liste, null, ptr)", "proc Liste:2 bValide()"}));

    // A refused name keeps the procedure held before and asks nothing.
    IAppelMethode* piAvant = cb.piGetAppelMethode();
    // Emptied here so that the check below covers just the three refused calls.
    vm.EffaceJournal();
    EXPECT_FALSE(cb.bInit(L"", &vm, &err));
    EXPECT_FALSE(cb.bInit(nullptr, &vm, &err));
    EXPECT_FALSE(cb.bInit(L"Liste", nullptr, &err));
    EXPECT_EQ(cb.piGetAppelMethode(), piAvant);
    EXPECT_TRUE(vm.Journal().empty());

    // Found but not callable: stored, false.
    EXPECT_FALSE(cb.bInit(L"Invalide", &vm, &err));
    // The new procedure is looked up before the old one is released, and its validity is asked
    // last. The 0 in nRelease(0) is the count left: the callback held the sole reference to Liste.
    EXPECT_EQ(Depuis(0), (Lignes{"vm:0 piTrouveProcedure(Invalide, null, ptr)", "proc Liste:1 nRelease(0)",
                                 "proc Invalide:2 bValide()"}));

    // Unknown: the error is the virtual machine's; without an error object
    // of the caller a local one receives it.
    EXPECT_FALSE(cb.bInit(L"Absente", &vm, &err));
    // A failed lookup also drops Invalide, unlike a refused name, which leaves the held procedure
    // in place.
    EXPECT_EQ(cb.piGetAppelMethode(), nullptr);
    EXPECT_EQ(err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_PROCEDURE_INCONNUE));
    EXPECT_FALSE(cb.bInit(L"Absente", &vm, nullptr));
}

TEST_F(CallbackTest, AnExecutionPushesCallsAndHandsTheVirtualMachineBack) {
    CCallback cb;
    ASSERT_TRUE(cb.bInit(L"Liste", &vm, nullptr));
    vm.EffaceJournal();
    CAny res;
    // The first push is what obtains the virtual machine: piGetVMPourAppel comes once in the
    // journal, ahead of it, and the later pushes use the same one.
    EXPECT_TRUE(cb.bEmpileChaineX(L"noeud", nullptr));
    EXPECT_TRUE(cb.bEmpileEntier(7, nullptr));
    EXPECT_TRUE(cb.bEmpileChaineX_Cur(L"cur", nullptr));
    EXPECT_EQ(cb.nGetNbParametre(), 3);
    EXPECT_TRUE(cb.bExecute(&res, nullptr));
    // The order matters: the parameters are pushed, the call is prepared, the result is attached,
    // the procedure runs with the count 3, and the virtual machine is handed back last.
    EXPECT_EQ(vm.Journal(), (Lignes{"proc Liste:3 piGetVMPourAppel()", "vm:1 bEmpileChaine(noeud)",
                                    "vm:3 bEmpileEntier(7)", "vm:2 bEmpileChaine_Cur(cur)", "vm:8 PrepareAppel()",
                                    "vm:9 SetResultatAppel(ptr)", "proc Liste:4 bAppelle(3)",
                                    "vm:11 LibereVMPourAppel()"}));
    // The parameters arrive in the order of the pushes, the first pushed at index 0.
    ASSERT_EQ(recus.size(), 3u);
    EXPECT_EQ(recus[0].sTexte, L"noeud");
    EXPECT_EQ(recus[1].nEntier, 7);
    EXPECT_EQ(recus[2].eGenre, CHostParametre::CHAINE_CUR);
    int n = 0;
    EXPECT_EQ(res.nGetI4(&n), 0);
    EXPECT_EQ(n, 30);

    // The count went back to 0 and a fresh virtual machine is obtained.
    vm.EffaceJournal();
    EXPECT_EQ(cb.nGetNbParametre(), 0);
    // Without a push the execution obtains the virtual machine itself. With a null result there is
    // no SetResultatAppel line.
    EXPECT_TRUE(cb.bExecute(nullptr, nullptr));
    EXPECT_EQ(vm.Journal(), (Lignes{"proc Liste:3 piGetVMPourAppel()", "vm:8 PrepareAppel()",
                                    "proc Liste:4 bAppelle(0)", "vm:11 LibereVMPourAppel()"}));
    // The procedure overwrites recus at each call, so an empty list shows that none of the three
    // earlier parameters came back.
    EXPECT_TRUE(recus.empty());
}

TEST_F(CallbackTest, CancelDropsExactlyThePushedParameters) {
    CCallback cb;
    ASSERT_TRUE(cb.bInit(L"Liste", &vm, nullptr));
    EXPECT_TRUE(cb.bEmpileChaineX(L"a", nullptr));
    EXPECT_TRUE(cb.bEmpileEntier(2, nullptr));
    // A refused push is not counted.
    vm.SetRefuseEmpile(true);
    CXErrorModule err;
    EXPECT_FALSE(cb.bEmpileEntier(3, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_REFUS));
    vm.SetRefuseEmpile(false);
    // This count is what AnnuleExecution passes to DepileParametres. Had the refused push been
    // counted, three would be dropped where two were pushed.
    EXPECT_EQ(cb.nGetNbParametre(), 2);
    vm.EffaceJournal();
    cb.AnnuleExecution();
    EXPECT_EQ(vm.Journal(), (Lignes{"vm:10 DepileParametres(2)", "vm:11 LibereVMPourAppel()"}));
    // The virtual machine's own count is checked beside the callback's: both must return to 0.
    EXPECT_EQ(vm.nGetNbParametre(), 0);
    EXPECT_EQ(cb.nGetNbParametre(), 0);

    // Nothing pushed: nothing dropped; no virtual machine: nothing handed back.
    vm.EffaceJournal();
    cb.AnnuleExecution();
    EXPECT_TRUE(vm.Journal().empty());
}

TEST_F(CallbackTest, PushesOfNullValuesAndArrays) {
    CCallback cb;
    ASSERT_TRUE(cb.bInit(L"Liste", &vm, nullptr));
    vm.EffaceJournal();
    // A null array pushes nothing and does not obtain a virtual machine.
    EXPECT_TRUE(cb.bEmpileTableau(nullptr, nullptr));
    EXPECT_TRUE(vm.Journal().empty());
    EXPECT_EQ(cb.nGetNbParametre(), 0);
    // A null value goes as an empty value marked Null.
    EXPECT_TRUE(cb.bEmpileAny(nullptr, nullptr));
    // This pointer and piChamp below serve as recognisable non-null addresses. The test calls
    // nothing through them and just compares them with what the procedure receives.
    auto* piTableau = reinterpret_cast<IKLTableau*>(&cb);
    EXPECT_TRUE(cb.bEmpileTableau(piTableau, nullptr));
    auto* piChamp = reinterpret_cast<IObjetAPCode*>(&cb);
    EXPECT_TRUE(cb.bEmpileChamp(piChamp, nullptr));
    EXPECT_TRUE(cb.SetCallingObject(piChamp, nullptr));
    // Skips the first line, the piGetVMPourAppel caused by pushing the null value.
    EXPECT_EQ(Depuis(1), (Lignes{"vm:4 bEmpileAny(type 0x100)", "vm:6 bEmpileTableau(ptr)", "vm:5 bEmpileChamp(ptr)",
                                 "vm:7 bSetCallingObject(ptr)"}));
    // Three, although four calls reached the virtual machine: the calling object is not a
    // parameter, and counting it would make bAppelle announce one too many.
    EXPECT_EQ(cb.nGetNbParametre(), 3);
    EXPECT_TRUE(cb.bExecute(nullptr, nullptr));
    ASSERT_EQ(recus.size(), 3u);
    EXPECT_EQ(recus[0].eGenre, CHostParametre::ANY);
    EXPECT_EQ(recus[1].p, piTableau);
    EXPECT_EQ(recus[2].p, piChamp);
}

TEST_F(CallbackTest, WithoutProcedureOrVirtualMachineEverythingAnswersFalse) {
    // First case, no procedure: there is nothing to obtain a virtual machine from, so pushes and
    // execution fail even with no error object.
    CCallback vide;
    EXPECT_FALSE(vide.bEmpileEntier(1, nullptr));
    EXPECT_FALSE(vide.bExecute(nullptr, nullptr));
    EXPECT_FALSE(vide.SetCallingObject(nullptr, nullptr));
    EXPECT_EQ(vide.nGetNbParametre(), 0);

    CCallback cb;
    ASSERT_TRUE(cb.bInit(L"Liste", &vm, nullptr));
    // Second case: the procedure is found and valid, but no virtual machine is given for the call.
    // The failure shows at the first push, not in bInit.
    vm.SetSansVMPourAppel(true);
    CXErrorModule err;
    EXPECT_FALSE(cb.bEmpileEntier(1, &err));
    EXPECT_EQ(err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_REFUS));
    EXPECT_FALSE(cb.bExecute(nullptr, &err));
    EXPECT_EQ(cb.nGetNbParametre(), 0);
}

TEST_F(CallbackTest, DestructionReleasesTheProcedureAndTheVirtualMachine) {
    {
        CCallback cb;
        ASSERT_TRUE(cb.bInit(L"Liste", &vm, nullptr));
        EXPECT_TRUE(cb.bEmpileEntier(1, nullptr));
        vm.EffaceJournal();
    }
    // Destroying a callback with a call under way releases the procedure first, then hands back
    // the virtual machine. There is no DepileParametres line, unlike after AnnuleExecution.
    EXPECT_EQ(vm.Journal(), (Lignes{"proc Liste:1 nRelease(0)", "vm:11 LibereVMPourAppel()"}));
}

TEST_F(CallbackTest, ProcedureValuesAndMethodCallObjectsKeepTheirOwnReference) {
    // This reference belongs to the test, which gives it back on its last line. The callbacks
    // below must add and release their own.
    IAppelMethode* pi = vm.piTrouveProcedure(L"Liste", nullptr, nullptr);
    ASSERT_NE(pi, nullptr);
    auto* po = new CTestObjet();
    po->m_piAppel = pi;
    {
        CAny valeur;
        valeur.__SetType(ANYTYPE_KLPROCEDURE);
        valeur.SetValue(po);
        CCallback cb;
        EXPECT_TRUE(cb.bInitFromAny(valeur, nullptr));
        EXPECT_EQ(cb.piGetAppelMethode(), pi);
        // A value without a procedure replaces it by none.
        CAny autre;
        EXPECT_FALSE(cb.bInitFromAny(autre, nullptr));
        EXPECT_EQ(cb.piGetAppelMethode(), nullptr);
        EXPECT_TRUE(cb.bInitFromAny(valeur, nullptr));
    }
    // The block above ends first, so the value and the callback that used the object are destroyed
    // before the test gives it up.
    po->vRelease();

    {
        CCallbackFS fs;
        EXPECT_EQ(fs.piGetvmOrigineC(), nullptr);
        EXPECT_EQ(fs.bInitFromAppelMethode(nullptr), 0);
        EXPECT_EQ(fs.bInitFromAppelMethode(pi), 1);
        // The same object again: its own reference is not lost on the way.
        EXPECT_EQ(fs.bInitFromAppelMethode(pi), 1);
        EXPECT_EQ(fs.piGetvmOrigineC(), &vm);
        vm.EffaceJournal();
    }
    // One release leaves 1, the test's own reference: setting the same procedure twice added one
    // reference in all. No virtual machine is handed back, since nothing was pushed.
    EXPECT_EQ(vm.Journal(), (Lignes{"proc Liste:1 nRelease(1)"}));
    pi->nRelease();
}

TEST_F(CallbackTest, TheThreadFormRunsOnTheThreadVirtualMachine) {
    auto cb = std::make_unique<CCallbackThread>();
    // No thread virtual machine yet: nothing to push on.
    EXPECT_FALSE(cb->bEmpileEntier(1, nullptr));
    ASSERT_TRUE(cb->bInitThread(L"Liste", &vm, nullptr, static_cast<eCTE>(2)));
    ASSERT_NE(cb->piGetVMThread(), nullptr);
    EXPECT_EQ(cb->piGetVMThread(), vm.pGetVMThread());
    EXPECT_NE(cb->piGetAppelMethode(), nullptr);
    EXPECT_TRUE(cb->bEmpileChaineX(L"x", nullptr));
    EXPECT_TRUE(cb->bEmpileEntier(4, nullptr));
    EXPECT_TRUE(cb->bExecute(nullptr, nullptr));
    // The journal was not emptied, so it also shows that the push refused before bInitThread left
    // no trace. The 2 in piGetVMThread is the value given to bInitThread, and PrepareNouvelAppel
    // precedes the first push. The prefix vm.thread marks calls on the thread's virtual machine.
    EXPECT_EQ(vm.Journal(), (Lignes{"vm:14 piGetVMThread(2, Liste)", "vm.thread:12 PrepareNouvelAppel()",
                                    "vm.thread:1 bEmpileChaine(x)", "vm.thread:3 bEmpileEntier(4)",
                                    "vm.thread:8 PrepareAppel()", "proc Liste:4 bAppelle(2)",
                                    "vm.thread:11 LibereVMPourAppel()"}));
    EXPECT_EQ(recus.size(), 2u);
    EXPECT_EQ(vm.pGetVMThread()->nGetNbParametre(), 0);

    // A call in progress at destruction: the thread's virtual machine is
    // handed back once.
    EXPECT_TRUE(cb->bEmpileEntier(5, nullptr));
    vm.EffaceJournal();
    cb.reset();
    // The reverse of the plain callback: here the virtual machine is handed back before the
    // procedure is released.
    EXPECT_EQ(vm.Journal(), (Lignes{"vm.thread:11 LibereVMPourAppel()", "proc Liste:1 nRelease(0)"}));
}

TEST_F(CallbackTest, TheThreadFormWithoutAThreadVirtualMachineAnswersFalse) {
    vm.SetSansVMThread(true);
    CCallbackThread cb;
    CXErrorModule err;
    // The refusal comes from bInitThread itself, and the callback stays unusable: the push and the
    // execution below answer false too.
    EXPECT_FALSE(cb.bInitThread(L"Liste", &vm, &err, static_cast<eCTE>(0)));
    EXPECT_EQ(err.nGetUserErrorCode(), static_cast<unsigned>(kvhost::VMERR_REFUS));
    EXPECT_FALSE(cb.bInitThread(nullptr, &vm, &err, static_cast<eCTE>(0)));
    EXPECT_FALSE(cb.bEmpileEntier(1, nullptr));
    EXPECT_FALSE(cb.bExecute(nullptr, nullptr));
}

}  // namespace
