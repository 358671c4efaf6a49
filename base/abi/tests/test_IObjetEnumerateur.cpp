// The enumerators of the dynamic object model, the collection a table
// writes back into, and the machine's slot that finds a source by name:
// each operation at its slot.
#include <gtest/gtest.h>

#include "base/abi/IObjetEnumerateur.h"
#include "base/abi/IVM.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::nSlotDe;

TEST(IObjetEnumerateur, Slots) {
    namespace S = ObjetEnumerateurSimpleSlot;
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurSimple::vnGetVersionIObjetEnumerateurSimple), S::Version);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurSimple::veGetPremier), S::Premier);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurSimple::veGetSuivant), S::Suivant);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurSimple::veGetCourant), S::Courant);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurSimple::vnGetFiltreAutorise), S::FiltreAutorise);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurSimple::vpiPoseFiltre), S::PoseFiltre);
    namespace D = ObjetEnumerateurDoubleSlot;
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDouble::veGetDernier), D::Dernier);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDouble::veGetCourant), D::Courant);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDouble::vnGetFiltreAutorise), D::FiltreAutorise);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDouble::vpiPoseFiltre), D::PoseFiltre);
    namespace I = ObjetEnumerateurDoubleIDSlot;
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDoubleID::veGetPrecedent), I::Precedent);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDoubleID::vnSauvePosition), I::SauvePosition);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDoubleID::veRetourPosition), I::RetourPosition);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDoubleID::vLiberePosition), I::LiberePosition);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDoubleID::vnGetFiltreAutorise), I::FiltreAutorise);
    EXPECT_EQ(nSlotDe(&IObjetEnumerateurDoubleID::vpiPoseFiltre), I::PoseFiltre);
    namespace M = ObjetCollectionPourTableAvecModificationSlot;
    EXPECT_EQ(nSlotDe(&IObjetCollectionPourTableAvecModification::veCreeNouvelElement), M::CreeNouvelElement);
    EXPECT_EQ(nSlotDe(&IObjetCollectionPourTableAvecModification::veSupprimeElement), M::SupprimeElement);
    // The source by name, then the value arguments, close the machine's table.
    EXPECT_EQ(nSlotDe(&IVM::piGetObjetSourceParNom), 405);
    EXPECT_EQ(nSlotDe(&IVM::bEmpileArgumentAny), 406);
    // The trace closes it.
    EXPECT_EQ(nSlotDe(&IVM::piGetTrace), 407);
    // Then the variables by name.
    EXPECT_EQ(nSlotDe(&IVM::piGetVariableParNom), 408);
    EXPECT_EQ(IVM::SLOT_DERNIER, 409);
}
