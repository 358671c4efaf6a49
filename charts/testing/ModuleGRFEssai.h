// The charts module loaded as the virtual machine loads it, for the tests of
// charts/tests: the module and the driver of its language objects, the chart
// gate (proxy 42) with the run-time factory, and a chart-control double.
// A test makes its charts by name (grCree through the driver) or with the
// factory (pclCreeGrapheControle: the control double then holds the chart,
// which the fixture gives back at the end). nErreur calls a function and
// answers the error it raised, its result left in m_res.
#pragma once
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

namespace kvgrftest {

class CModuleGRFEssai : public ::testing::Test {
protected:
    using PFN_Query = void* (*)(int);

    void SetUp() override {
        m_module = kvhosttest::ChargeModule(KV_GRFMOD_PATH);
        ASSERT_NE(m_module, nullptr);
        m_pilote = std::make_unique<kvhost::CPilote>(*m_module);
        auto pfnQuery = m_module->Symbole<PFN_Query>("pQueryProxy");
        ASSERT_NE(pfnQuery, nullptr);
        m_piGate = static_cast<IGrfGate*>(pfnQuery(42));
        ASSERT_NE(m_piGate, nullptr);
        m_piGrf = m_piGate->piGetGrfLibrary(m_module->Objet());
        ASSERT_NE(m_piGrf, nullptr);
    }
    void TearDown() override {
        if (m_piGraphe) m_piGrf->LibereGraphe(m_piGraphe);
        m_piGraphe = nullptr;
        if (m_piGrf) m_piGrf->dwReleaseGrf();
        if (m_piGate) m_piGate->Release();
        m_pilote.reset();
        m_module.reset();
    }
    // A chart of the run-time factory, held by the control double.
    void CreeGrapheControle(const wchar_t* pszNom, int eType) {
        m_piGraphe = m_piGrf->piCreeGraphe(pszNom, eType);
        ASSERT_NE(m_piGraphe, nullptr);
        m_clControle.SetGraphe(m_piGraphe);
    }
    // The control double as an argument of a by-control syntax.
    kvhost::CArgumentPilote Controle() {
        return kvhost::CArgumentPilote::Objet(m_pilote->nGardeControle(&m_clControle));
    }
    // The error a call raised (0: none); the result stays in m_res. A call
    // the driver refused without an error is a failure of the test.
    unsigned nErreur(const char* pszFonction, const std::vector<kvhost::CArgumentPilote>& args) {
        m_res = kvhost::CResultatPilote();
        std::string sErreur;
        const bool b = m_pilote->bAppelle(pszFonction, args, m_res, sErreur);
        if (!b && !m_res.bErreur()) ADD_FAILURE() << pszFonction << ": " << sErreur;
        return m_res.bErreur() ? m_res.nErreurCode : 0u;
    }

    std::unique_ptr<kvhost::CModule> m_module;
    std::unique_ptr<kvhost::CPilote> m_pilote;
    IGrfGate* m_piGate = nullptr;
    IGrf* m_piGrf = nullptr;
    IGraphe* m_piGraphe = nullptr;
    kvhost::CControleGrapheDouble m_clControle;
    kvhost::CResultatPilote m_res;
};

}  // namespace kvgrftest
