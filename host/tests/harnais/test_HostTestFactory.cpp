// The stand-in test player called through the positions of ITestFactory,
// as the GUI module calls the one installed in its application object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/abi/ITestFactory.h"
#include "base/errors/XError.h"
#include "host/services/HostErreur.h"
#include "host/services/HostTestFactory.h"
#include "host/services/HostVM.h"

using namespace kvhost;

namespace {

// Calls a CHostTestFactory by position in its function table and checks both what it answers and
// what it records. AppelSlotTest fetches the entry, and bRepondSlot wraps entry 0, the message box
// question. The first test uses up a queue of prepared answers; the second goes through entries 1
// to 6. Both compare the ordered text log returned by Notices().
template <typename R, typename... A>
R AppelSlotTest(ITestFactory* pi, int n, A... a) {
    // The object starts with the address of its table, so n counts virtual functions in
    // declaration order. The cast removes type checking: R and A must match the entry's real
    // signature.
    void** vt = *reinterpret_cast<void***>(pi);
    return reinterpret_cast<R (*)(ITestFactory*, A...)>(vt[n])(pi, a...);
}

// Gives 1 when a queued answer was written to *pn, 0 when the box must be shown.
int bRepondSlot(ITestFactory* pi, int nType, IVM* piVM, void* pProprietaire, int* pn) {
    return AppelSlotTest<int, int, IVM*, void*, int*>(pi, 0, nType, piVM, pProprietaire, pn);
}

TEST(HostTestFactory, MessageBoxesAreAnsweredFromTheQueueInOrder) {
    CHostTestFactory player;
    CHostVM vm;
    void* const pFen = reinterpret_cast<void*>(0x3000);
    player.AjouteReponse(2);
    player.AjouteSansReponse();
    player.AjouteErreur(777, L"Arrêt demandé.", 5);
    player.AjouteReponse(0);
    int n = -9;
    EXPECT_EQ(bRepondSlot(&player, 0x24, &vm, pFen, &n), 1);
    EXPECT_EQ(n, 2);
    // Back to -9, so that an output left untouched can be told from an answer.
    n = -9;
    EXPECT_EQ(bRepondSlot(&player, -1, &vm, nullptr, &n), 0);  // the box shows
    EXPECT_EQ(n, -9);
    try {
        bRepondSlot(&player, -2, nullptr, pFen, &n);
        ADD_FAILURE() << "no error thrown";
    } catch (const CXError& e) {
        EXPECT_EQ(nErreurU32(&e, ERR_OFS_NIVEAU), 3u);
        EXPECT_EQ(nErreurU32(&e, ERR_OFS_CODE), 777u);
        EXPECT_EQ(sErreurTexte(&e, ERR_OFS_MSG_UTILISATEUR), L"Arrêt demandé.");
    }
    EXPECT_EQ(n, 5);  // the answer handed back with the error
    EXPECT_EQ(bRepondSlot(&player, 0x10, &vm, nullptr, &n), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(bRepondSlot(&player, 0x10, &vm, nullptr, &n), 0);  // the queue is empty
    // Types are logged in decimal (0x24 gives 36), including for the call that throws and the one
    // on an empty queue.
    EXPECT_EQ(player.Notices(), (std::vector<std::string>{"messagebox 36 vm owner", "messagebox -1 vm null",
                                                          "messagebox -2 null owner", "messagebox 16 vm null",
                                                          "messagebox 16 vm null"}));
}

TEST(HostTestFactory, NoticesAreRecordedInOrder) {
    CHostTestFactory player;
    void* const pFen = reinterpret_cast<void*>(0x3000);
    void* const piFen = reinterpret_cast<void*>(0x4000);
    AppelSlotTest<void, void*, int>(&player, 1, pFen, 6);
    EXPECT_EQ((AppelSlotTest<int>(&player, 2)), 0);
    player.SetSansRestauration(true);
    EXPECT_EQ((AppelSlotTest<int>(&player, 2)), 1);
    AppelSlotTest<void, int, const wchar_t*>(&player, 4, 0x7FFF, L"OPT_Quitter");
    AppelSlotTest<void, const wchar_t*>(&player, 5, L"FEN_Accueil");
    AppelSlotTest<void, void*>(&player, 3, piFen);
    EXPECT_EQ(player.Notices(), (std::vector<std::string>{"ouverte 6", "sansrestauration", "sansrestauration",
                                                          "option 32767 OPT_Quitter", "utilisee FEN_Accueil",
                                                          "fermee"}));
    // Entries 1 and 3 both add their pointer here, in call order.
    EXPECT_EQ(player.Fenetres(), (std::vector<void*>{pFen, piFen}));
    // Efface also resets the flag, so entry 2 answers 0 again.
    player.Efface();
    EXPECT_TRUE(player.Notices().empty());
    EXPECT_EQ((AppelSlotTest<int>(&player, 2)), 0);
    // The activation query (slot 6): off unless the test plays.
    EXPECT_EQ((AppelSlotTest<int>(&player, 6)), 0);
    player.SetActif(true);
    EXPECT_EQ((AppelSlotTest<int>(&player, 6)), 1);
}

}  // namespace
