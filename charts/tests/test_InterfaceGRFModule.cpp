// The chart gate of the loaded module (proxy 42) and the by-control form of
// the chart functions over a real chart: a control holding the interface
// the run-time factory made reaches the same chart as the by-name form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/testing/ModuleGRFEssai.h"

namespace grfinterface_module {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;

CArgumentPilote TI(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
CArgumentPilote EI(int64_t n) { return CArgumentPilote::Entier(n); }
CArgumentPilote RI(double d) { return CArgumentPilote::Reel(d); }

class InterfaceGRFModule : public kvgrftest::CModuleGRFEssai {};

TEST_F(InterfaceGRFModule, GateOfTheLoadedModuleAnswers) {
    EXPECT_EQ(m_piGate->nGetVersion(), 1);
    EXPECT_EQ(m_piGrf->nGetVersion(), 3);
    EXPECT_TRUE(m_piGrf->bValide());
    // A module object of another kind is no chart module.
    EXPECT_EQ(m_piGate->piGetGrfLibrary(nullptr), nullptr);
}

TEST_F(InterfaceGRFModule, ByControlFormReachesTheFactorysChart) {
    IGraphe* pi = m_piGrf->piCreeGraphe(L"Ventes", 2);
    ASSERT_NE(pi, nullptr);
    kvhost::CControleGrapheDouble clControle(pi);
    const CArgumentPilote c = CArgumentPilote::Objet(m_pilote->nGardeControle(&clControle));
    // Written through the control, read by name, and the other way round.
    ASSERT_EQ(nErreur("grAjouteDonnee", {c, EI(1), EI(2), RI(4.5)}), 0u);
    ASSERT_EQ(nErreur("grRecupereDonnee", {TI(L"Ventes"), EI(1), EI(2)}), 0u);
    EXPECT_DOUBLE_EQ(m_res.dReel, 4.5);
    ASSERT_EQ(nErreur("grAjouteDonnee", {TI(L"Ventes"), EI(2), RI(7)}), 0u);
    ASSERT_EQ(nErreur("grRecupereDonnee", {c, EI(2), EI(1)}), 0u);
    EXPECT_DOUBLE_EQ(m_res.dReel, 7.0);
    EXPECT_EQ(pi->nGetNumSeries(), 2);
    ASSERT_EQ(nErreur("grExiste", {c}), 0u);
    EXPECT_EQ(m_res.nEntier, 1);
    // The chart is the control's (strong link): emptied, not deleted.
    ASSERT_EQ(nErreur("grSupprimeTout", {TI(L"Ventes")}), 0u);
    EXPECT_TRUE(pi->bValide());
    EXPECT_EQ(pi->nGetNumSeries(), 0);
    EXPECT_GT(clControle.nDemandes(), 0);
    // The control gives its chart back: the registry loses it, and the
    // by-name form no longer finds it.
    m_piGrf->LibereGraphe(pi);
    EXPECT_EQ(nErreur("grAjouteDonnee", {TI(L"Ventes"), EI(1), RI(1)}), 60006u);
}

}  // namespace grfinterface_module
