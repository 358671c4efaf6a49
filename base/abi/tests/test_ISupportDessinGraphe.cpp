// The drawing support of a chart, the image object's support slot and the
// one slot of a control's language object that the chart module calls: each
// operation at the slot chosen for it.
#include <gtest/gtest.h>

#include "base/abi/IGraphe.h"
#include "base/abi/IImageKL.h"
#include "base/abi/IObjetAPCodeGenerique.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::nSlotDe;
using kvabitest::sEcarts;

// Compares declared positions with expected ones for three interfaces in a single table, without
// creating an object. nSlotDe gives the slot of each member pointer, and sEcarts returns an empty
// string when no row differs. Each interface has its own slot table, so a number may occur twice:
// 6 is vNotifieDetache on the drawing support and vpiGetSupportDessinGraphe on the image. Most
// expected numbers are written out here, while those of the language object come from constants
// that its interface declares.
TEST(ISupportDessinGraphe, OperationsAtTheirSlots) {
    using S = ISupportDessinGraphe;
    // The first column is only a label and has to be kept in step by hand, whereas renaming a
    // method stops the member pointer from compiling. Rows of the other interfaces carry the
    // interface name in their label. For IObjetAPCodeGenerique the check is that each SLOT_
    // constant agrees with the real position of its method: moving the method without changing the
    // constant, or the reverse, fails.
    EXPECT_EQ(sEcarts({
                  {"AddRefSupport", 1, nSlotDe(&S::AddRefSupport)},
                  {"vnGetVersion", 3, nSlotDe(&S::vnGetVersion)},
                  {"vpszGetRacinePersistance", 4, nSlotDe(&S::vpszGetRacinePersistance)},
                  {"vSetInterfaceGraphe", 5, nSlotDe(&S::vSetInterfaceGraphe)},
                  {"vNotifieDetache", 6, nSlotDe(&S::vNotifieDetache)},
                  {"vpiGetPeintreGraphe", 7, nSlotDe(&S::vpiGetPeintreGraphe)},
                  {"vLiberePeintreGraphe", 8, nSlotDe(&S::vLiberePeintreGraphe)},
                  {"vInvalidate", 9, nSlotDe(&S::vInvalidate)},
                  {"vbGetOffsetDessin", 10, nSlotDe(&S::vbGetOffsetDessin)},
                  {"vbGetTailleDessin", 11, nSlotDe(&S::vbGetTailleDessin)},
                  {"vbGetFacteurConversion_OBSOLETE", 12, nSlotDe(&S::vbGetFacteurConversion_OBSOLETE)},
                  {"vbIgnoreCategorieDansBulle", 13, nSlotDe(&S::vbIgnoreCategorieDansBulle)},
                  {"vDessinTermine", 14, nSlotDe(&S::vDessinTermine)},
                  {"vbGereAnim", 15, nSlotDe(&S::vbGereAnim)},
                  {"vLanceAnim", 16, nSlotDe(&S::vLanceAnim)},
                  {"vActiveAnim", 17, nSlotDe(&S::vActiveAnim)},
                  {"vbOptionActive", 18, nSlotDe(&S::vbOptionActive)},
                  {"vActiveOption", 19, nSlotDe(&S::vActiveOption)},
                  {"vEffaceDessin", 20, nSlotDe(&S::vEffaceDessin)},
                  {"vNotifieModif", 21, nSlotDe(&S::vNotifieModif)},
                  {"vbSupporteClipping", 22, nSlotDe(&S::vbSupporteClipping)},
                  {"vbSupporteDegrade", 23, nSlotDe(&S::vbSupporteDegrade)},
                  {"vbSupporteRangeSliders", 24, nSlotDe(&S::vbSupporteRangeSliders)},
                  {"veGetTypeFacteurConversion", 25, nSlotDe(&S::veGetTypeFacteurConversion)},
                  {"vdFacteurPolice", 26, nSlotDe(&S::vdFacteurPolice)},
                  {"vhGetWndFenPrincipale", 27, nSlotDe(&S::vhGetWndFenPrincipale)},
                  {"IImageKL::vpiGetSupportDessinGraphe", 6, nSlotDe(&IImageKL::vpiGetSupportDessinGraphe)},
                  {"IObjetAPCodeGenerique::vpiGetInterfaceGenerique", IObjetAPCodeGenerique::SLOT_INTERFACE_GENERIQUE,
                   nSlotDe(&IObjetAPCodeGenerique::vpiGetInterfaceGenerique)},
                  {"IObjetAPCodeGenerique::PICreeSousObjetIndice", IObjetAPCodeGenerique::SLOT_SOUS_OBJET_INDICE,
                   nSlotDe(&IObjetAPCodeGenerique::PICreeSousObjetIndice)},
                  {"IObjetAPCodeGenerique::eGetFamille", IObjetAPCodeGenerique::SLOT_FAMILLE,
                   nSlotDe(&IObjetAPCodeGenerique::eGetFamille)},
                  {"IObjetAPCodeGenerique::nGetIDObjet", IObjetAPCodeGenerique::SLOT_ID_OBJET,
                   nSlotDe(&IObjetAPCodeGenerique::nGetIDObjet)},
              }),
              "");
}
