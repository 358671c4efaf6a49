// The chart module's interfaces by position: every operation at the slot
// chosen for it.
#include <gtest/gtest.h>

#include "base/abi/IGraphe.h"
#include "base/abi/tests/AppelSlot.h"

using kvabitest::nSlotDe;
using kvabitest::sEcarts;

// No fake is needed here. A position can be taken from the address of a member of an abstract
// interface, so nothing is created and nothing is called. What the operations do is outside this
// check; it holds their order in place.
TEST(IGraphe, GateFactoryAndSeriesAtTheirSlots) {
    // Numbers repeat because each interface has its own table starting at 0. The same name may
    // also sit at different positions: dwReleaseGrf is 4 in IGrf and 5 in ISerie, which is why
    // some labels carry the interface. The address of a member is taken without a cast, so giving
    // one of these names an overload would make the expression ambiguous and stop the build.
    EXPECT_EQ(sEcarts({
                  {"piGetGrfVM", 0, nSlotDe(&IGrfGate::piGetGrfVM)},
                  {"piGetGrfEdition", 1, nSlotDe(&IGrfGate::piGetGrfEdition)},
                  {"Release", 2, nSlotDe(&IGrfGate::Release)},
                  {"piCreeGraphe", 0, nSlotDe(&IGrf::piCreeGraphe)},
                  {"LibereGraphe", 1, nSlotDe(&IGrf::LibereGraphe)},
                  {"IGrf::piCreeSerie", 2, nSlotDe(&IGrf::piCreeSerie)},
                  {"piCreeSerieEtiquettesCategories", 3, nSlotDe(&IGrf::piCreeSerieEtiquettesCategories)},
                  {"IGrf::dwReleaseGrf", 4, nSlotDe(&IGrf::dwReleaseGrf)},
                  {"nSerialise", 0, nSlotDe(&ISerie::nSerialise)},
                  {"LibereBufferSerialise", 1, nSlotDe(&ISerie::LibereBufferSerialise)},
                  {"pcszGetSerieLabel", 2, nSlotDe(&ISerie::pcszGetSerieLabel)},
                  {"SetSerieLabel", 3, nSlotDe(&ISerie::SetSerieLabel)},
                  {"eGetTypeSerie", 4, nSlotDe(&ISerie::eGetTypeSerie)},
                  {"ISerie::dwReleaseGrf", 5, nSlotDe(&ISerie::dwReleaseGrf)},
                  {"vActiveZoomHorizontal", 0, nSlotDe(&IGrapheListener::vActiveZoomHorizontal)},
                  {"vRestaureZoomInitial", 4, nSlotDe(&IGrapheListener::vRestaureZoomInitial)},
                  {"vbGetFacteurConversion", 0, nSlotDe(&ISupportDessinGraphe::vbGetFacteurConversion)},
                  {"dwReleaseSupport", 2, nSlotDe(&ISupportDessinGraphe::dwReleaseSupport)},
                  {"piGetGrapheControle", 0, nSlotDe(&IControleGraphe::piGetGrapheControle)},
              }),
              "");
}

// The chart's table is checked at chosen points, not entry by entry, and the last one, 51, means
// that it holds at least 52 entries. A new operation belongs after the existing ones if callers
// that use fixed positions are to keep working.
TEST(IGraphe, ChartOperationsAtTheirSlots) {
    // Each listed entry also watches the gap before it. Between bGetPolice at 5 and bSetAxes at 8
    // lie two unlisted positions; one more virtual there would move bSetAxes to 9 and shift the
    // entries after it by one too. A failure at several rows therefore usually has a single cause,
    // just before the first of them.
    EXPECT_EQ(sEcarts({
                  {"AddRefGrf", 0, nSlotDe(&IGraphe::AddRefGrf)},
                  {"dwReleaseGrf", 1, nSlotDe(&IGraphe::dwReleaseGrf)},
                  {"nGetVersion", 2, nSlotDe(&IGraphe::nGetVersion)},
                  {"pcszGetTexte", 3, nSlotDe(&IGraphe::pcszGetTexte)},
                  {"bSetTexte", 4, nSlotDe(&IGraphe::bSetTexte)},
                  {"bGetPolice", 5, nSlotDe(&IGraphe::bGetPolice)},
                  {"bSetAxes", 8, nSlotDe(&IGraphe::bSetAxes)},
                  {"bGetDivers", 9, nSlotDe(&IGraphe::bGetDivers)},
                  {"bSet3D", 12, nSlotDe(&IGraphe::bSet3D)},
                  {"bGetEtatComplements", 13, nSlotDe(&IGraphe::bGetEtatComplements)},
                  {"nGetNumSeries", 15, nSlotDe(&IGraphe::nGetNumSeries)},
                  {"bAjouteSerie", 17, nSlotDe(&IGraphe::bAjouteSerie)},
                  {"piCreeSerie", 19, nSlotDe(&IGraphe::piCreeSerie)},
                  {"SetSerieEtiquettesCategories", 21, nSlotDe(&IGraphe::SetSerieEtiquettesCategories)},
                  {"piGetSupportDessin", 24, nSlotDe(&IGraphe::piGetSupportDessin)},
                  {"SetVMetNQ", 28, nSlotDe(&IGraphe::SetVMetNQ)},
                  {"SetOrigine", 32, nSlotDe(&IGraphe::SetOrigine)},
                  {"GetOrigineZ", 35, nSlotDe(&IGraphe::GetOrigineZ)},
                  {"nYToScreen", 39, nSlotDe(&IGraphe::nYToScreen)},
                  {"GetRectTitre", 43, nSlotDe(&IGraphe::GetRectTitre)},
                  {"GetRectGraphe", 45, nSlotDe(&IGraphe::GetRectGraphe)},
                  {"bTypeZoomable", 46, nSlotDe(&IGraphe::bTypeZoomable)},
                  {"vpiDonneeGraphePourChemin", 49, nSlotDe(&IGraphe::vpiDonneeGraphePourChemin)},
                  {"pclCastToGrapheImpl", 50, nSlotDe(&IGraphe::pclCastToGrapheImpl)},
                  {"bLienFort", 51, nSlotDe(&IGraphe::bLienFort)},
              }),
              "");
}
