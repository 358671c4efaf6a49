// The operations the groupware's initialisation reaches by position: the
// machine's main object and its components, the engine manager's address
// parsing and its release, the machine's question 96 and element
// enumeration 244, and the engine context's connection description 216.
#include <gtest/gtest.h>

#include "base/abi/IMainVM.h"
#include "base/abi/INQContext.h"
#include "base/abi/IPasserellesExe.h"
#include "base/abi/IVM.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::AppelSlot;
using kvabitest::CJournalSlots;
using kvabitest::P;
using kvabitest::V;

namespace {

// Overrides slot 1 alone. Its journal is the one the main object writes to, so calls on either
// appear in a single sequence.
class CFakeComposante final : public IComposanteMainVM {
public:
    CJournalSlots& j;
    explicit CFakeComposante(CJournalSlots& jj) : j(jj) {}
    INQContextExtended* piGetContexteBase() override { return j.Note(1), nullptr; }
};

class CFakeMainVM final : public IMainVM {
public:
    CJournalSlots& j;
    // Held by value, so the pointer that slot 40 hands out stays valid as long as the main fake
    // does and nobody has to release it.
    CFakeComposante c;
    // The component is built from the parameter jj and not from the member j, so its construction
    // does not depend on the order of the members.
    explicit CFakeMainVM(CJournalSlots& jj) : j(jj), c(jj) {}
    IComposanteMainVM* piGetComposante(const wchar_t*) override { return j.Note(40), &c; }
    int bDemarre(STDemarrageVM*) override { return j.Note(37), 1; }
    int bEnregistreModule(uint32_t, const wchar_t*, int, void*) override { return j.Note(38), 1; }
    IVM* piGetIVM(int, int) override { return j.Note(51), nullptr; }
    ITelemetrieVM* piGetTelemetrie() override { return j.Note(53), nullptr; }
};

class CFakeManager final : public INQManager {
public:
    CJournalSlots& j;
    explicit CFakeManager(CJournalSlots& jj) : j(jj) {}
    int nGetVersion() override { return j.Note(0), 16; }
    void DisableDispatchUIMessage(int) override { j.Note(1); }
    // Notes the call and frees nothing, as the manager in the test is a local object.
    void Release() override { j.Note(2); }
    INQContextExtended* piCreeContexte(INQContextExtended*, int, IVM*, int, CXError*) override {
        return j.Note(3), nullptr;
    }
    void vLibere() override { j.Note(6); }
    // Writes two of the outputs and leaves the text pointers alone, so there is no text to free
    // afterwards. Both writes are guarded because the table below passes null for all outputs,
    // while the second call passes real addresses.
    void vParseURL(const wchar_t*, int* pbErreur, wchar_t**, wchar_t**, wchar_t**, uint16_t* pnPort, wchar_t**,
                   wchar_t**) override {
        j.Note(23);
        if (pbErreur) *pbErreur = 0;
        if (pnPort) *pnPort = 4900;
    }
    void vLibereTexte(wchar_t*) override { j.Note(24); }
};

TEST(IMainVM, MainObjectAndManagerSlots) {
    CJournalSlots j;
    CFakeMainVM m(j);
    CFakeManager g(j);
    // A null with a type. A bare nullptr has a type of its own, whereas the parse expects
    // wchar_t** in these places.
    static constexpr wchar_t** ppsz = nullptr;
    // The rows need not ascend; each carries its own number. The cast selects the interface whose
    // table is being counted.
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<IMainVM*>(&m), j,
                                       {KV_SLOT(40, P), KV_SLOT(37, static_cast<STDemarrageVM*>(nullptr)),
                                        KV_SLOT(38, 401u, P, 1, static_cast<void*>(nullptr)), KV_SLOT(51, 0, 2),
                                        KV_SLOT(53)}),
              "");
    // The component is tested through the member itself and not through the pointer returned at
    // 40, so a failure in one check does not spoil the other.
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<IComposanteMainVM*>(&m.c), j, {KV_SLOT(1)}), "");
    EXPECT_EQ(kvabitest::sVerifieSlots(static_cast<INQManager*>(&g), j,
                                       {KV_SLOT(6), KV_SLOT(24, static_cast<wchar_t*>(nullptr)),
                                        KV_SLOT(23, P, static_cast<int*>(nullptr), ppsz, ppsz, ppsz,
                                                static_cast<uint16_t*>(nullptr), ppsz, ppsz)}),
              "");
    // The parse's outputs come back through the raw slot.
    int bErreur = 1;
    // Both outputs start from values other than the expected ones, 1 against 0 for the error and 0
    // against 4900 for the port. A call that wrote nothing would fail.
    uint16_t nPort = 0;
    // The types are listed in full because the arguments include bare nulls. Counting the object
    // pointer, the error's address is the third argument and travels in a register, while the
    // port's address is the seventh and goes on the stack, so the two outputs cover both routes.
    AppelSlot<void, const wchar_t*, int*, wchar_t**, wchar_t**, wchar_t**, uint16_t*, wchar_t**, wchar_t**>(
        static_cast<INQManager*>(&g), 23, L"x://s", &bErreur, nullptr, nullptr, nullptr, &nPort, nullptr, nullptr);
    EXPECT_EQ(bErreur, 0);
    EXPECT_EQ(nPort, 4900);
}

TEST(IMainVM, MachineAndContextSlotsOfTheGroupware) {
    using namespace kvabitest;
    // Compared by member pointer only, without a fake for the machine. With 8-byte entries, slot
    // 264 lies 264 * 8 = 2112 bytes into the table, so one virtual added anywhere ahead of it is
    // enough to break a caller that uses the fixed position. The order of the rows has no meaning.
    const std::vector<STSlot> tab = {
        {"IVM::nQuestionVM", 96, nSlotDe(&IVM::nQuestionVM)},
        {"IVM::nNotifie", 109, nSlotDe(&IVM::nNotifie)},
        {"IVM::bEnumereElement", 244, nSlotDe(&IVM::bEnumereElement)},
        {"IVM::nNotifieErreur", 241, nSlotDe(&IVM::nNotifieErreur)},
        {"INQContextExtended::vbHDecritConnexion", 216, nSlotDe(&INQContextExtended::vbHDecritConnexion)},
        {"INQContextExtended::vpclGetLastError", 264, nSlotDe(&INQContextExtended::vpclGetLastError)},
    };
    EXPECT_EQ(sEcarts(tab), "");
}

}  // namespace
