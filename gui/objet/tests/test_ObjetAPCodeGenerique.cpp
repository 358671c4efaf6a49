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
