// The chart gate of the loaded module (proxy 42) and the by-control form of
// the chart functions over a real chart: a control holding the interface
// the run-time factory made reaches the same chart as the by-name form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/abi/IGraphe.h"
#include "base/abi/IKLLibrary.h"
#include "host/driver/ControleGrapheDouble.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/Pilote.h"
#include "host/tests/partage/ChargeModule.h"

namespace grfinterface_module {

using kvhost::CArgumentPilote;
using kvhost::CPilote;
using kvhost::CResultatPilote;
using PFN_Query = void* (*)(int);

CArgumentPilote TI(const wchar_t* psz) { return CArgumentPilote::Texte(psz); }
CArgumentPilote EI(int64_t n) { return CArgumentPilote::Entier(n); }
CArgumentPilote RI(double d) { return CArgumentPilote::Reel(d); }

class InterfaceGRFModule : public ::testing::Test {
protected:
    void SetUp() override {
        m_module = kvhosttest::ChargeModule(KV_GRFMOD_PATH);
        ASSERT_NE(m_module, nullptr);
        m_pilote = std::make_unique<CPilote>(*m_module);
        auto pfnQuery = m_module->Symbole<PFN_Query>("pQueryProxy");
        ASSERT_NE(pfnQuery, nullptr);
        m_piGate = static_cast<IGrfGate*>(pfnQuery(42));
        ASSERT_NE(m_piGate, nullptr);
        m_piGrf = m_piGate->piGetGrfLibrary(m_module->Objet());
        ASSERT_NE(m_piGrf, nullptr);
    }
    void TearDown() override {
        if (m_piGrf) m_piGrf->dwReleaseGrf();
        if (m_piGate) m_piGate->Release();
        m_pilote.reset();
        m_module.reset();
    }
    unsigned nErreur(const char* pszFonction, const std::vector<CArgumentPilote>& args) {
        m_res = CResultatPilote();
        std::string sErreur;
        const bool b = m_pilote->bAppelle(pszFonction, args, m_res, sErreur);
        if (!b && !m_res.bErreur()) ADD_FAILURE() << pszFonction << ": " << sErreur;
        return m_res.bErreur() ? m_res.nErreurCode : 0u;
    }

    std::unique_ptr<kvhost::CModule> m_module;
    std::unique_ptr<CPilote> m_pilote;
    IGrfGate* m_piGate = nullptr;
    IGrf* m_piGrf = nullptr;
    CResultatPilote m_res;
};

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
