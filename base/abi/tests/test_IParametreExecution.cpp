// The host's execution parameters by position: the six IStdVersion slots,
// then the thirteen operations in the host's order.
#include <gtest/gtest.h>

#include "base/abi/IParametreExecution.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::nSlotDe;
using kvabitest::sEcarts;

// Compares the slot each listed operation really has with the slot the host expects, without any
// object or call. nSlotDe takes the position from the member pointer, and sEcarts gathers the
// differences into one string, so the test passes when that string is empty. Adding, removing or
// moving a virtual method in the middle of the interface shifts the ones after it, and their rows
// then disagree.
TEST(IParametreExecution, OperationsAtTheHostsSlots) {
    using I = IParametreExecution;
    // Slots 3 and 4 have no row of their own, but losing either would move StdVersion_EmptySlot_3
    // from 5 to 4.
    EXPECT_EQ(sEcarts({
                  {"nGetVersion", 0, nSlotDe(&I::nGetVersion)},
                  {"nGetCompatSince", 1, nSlotDe(&I::nGetCompatSince)},
                  {"nGetDllNum_OBSOLETE", 2, nSlotDe(&I::nGetDllNum_OBSOLETE)},
                  {"StdVersion_EmptySlot_3", 5, nSlotDe(&I::StdVersion_EmptySlot_3)},
                  {"pszGetNomApplication", 6, nSlotDe(&I::pszGetNomApplication)},
                  {"pszGetNomPhysiqueComplet", 7, nSlotDe(&I::pszGetNomPhysiqueComplet)},
                  {"bDisponible", 8, nSlotDe(&I::bDisponible)},
                  {"nLitChaine", 9, nSlotDe(&I::nLitChaine)},
                  {"nLitChaineSection", 10, nSlotDe(&I::nLitChaineSection)},
                  {"nLitEntier", 11, nSlotDe(&I::nLitEntier)},
                  {"nLitEntierSection", 12, nSlotDe(&I::nLitEntierSection)},
                  {"pszGetCleCryptage", 13, nSlotDe(&I::pszGetCleCryptage)},
                  {"nLitChaineML", 14, nSlotDe(&I::nLitChaineML)},
                  {"nLitChaineSectionML", 15, nSlotDe(&I::nLitChaineSectionML)},
                  {"nLitEntierML", 16, nSlotDe(&I::nLitEntierML)},
                  {"nLitEntierSectionML", 17, nSlotDe(&I::nLitEntierSectionML)},
                  {"pszGetNomStandardApplication", 18, nSlotDe(&I::pszGetNomStandardApplication)},
              }),
              "");
}
