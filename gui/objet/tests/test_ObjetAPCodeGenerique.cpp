// Modules without the GUI reach a control's generic interfaces through the
// one-slot view of its language object (base/abi/IObjetAPCodeGenerique.h):
// the operation sits at the same slot in the GUI's interface.
#include <gtest/gtest.h>

#include "base/abi/IObjetAPCodeGenerique.h"
#include "base/abi/tests/AppelSlot.h"
#include "gui/objet/IObjetAPCode.h"

TEST(ObjetAPCodeGenerique, GenericInterfacesAtTheSlotModulesCall) {
    EXPECT_EQ(kvabitest::nSlotDe(&IObjetAPCode::vpiGetInterfaceGenerique),
              IObjetAPCodeGenerique::SLOT_INTERFACE_GENERIQUE);
    EXPECT_EQ(kvabitest::nSlotDe(&IObjetAPCodeGenerique::vpiGetInterfaceGenerique),
              IObjetAPCodeGenerique::SLOT_INTERFACE_GENERIQUE);
}

// The row sub-object, the family and the object identifier that a list
// source of a chart reads sit at the same slots in both.
TEST(ObjetAPCodeGenerique, LignesFamilleEtIdentifiantAuxMemesSlots) {
    using G = IObjetAPCodeGenerique;
    EXPECT_EQ(kvabitest::nSlotDe(&IObjetAPCode::PICreeSousObjetIndice), G::SLOT_SOUS_OBJET_INDICE);
    EXPECT_EQ(kvabitest::nSlotDe(&G::PICreeSousObjetIndice), G::SLOT_SOUS_OBJET_INDICE);
    EXPECT_EQ(kvabitest::nSlotDe(&IObjetAPCode::eGetFamille), G::SLOT_FAMILLE);
    EXPECT_EQ(kvabitest::nSlotDe(&G::eGetFamille), G::SLOT_FAMILLE);
    EXPECT_EQ(kvabitest::nSlotDe(&IObjetAPCode::nGetIDObjet), G::SLOT_ID_OBJET);
    EXPECT_EQ(kvabitest::nSlotDe(&G::nGetIDObjet), G::SLOT_ID_OBJET);
}
