// What the module object's tests share: the host's locale service and
// string allocator as the module's, a module object, and readers of the
// error the last call raised.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "base/abi/IGraphe.h"
#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "charts/model/Graphe.h"
#include "charts/module/GRF.h"
#include "host/tests/partage/FixtureServicesHote.h"

// A chart control's interface over a chart, as the chart gate would give
// one: the chart behind it and whether its creator owns the registration.
class CGrapheInterfaceEssai final : public IGraphe {
public:
    explicit CGrapheInterfaceEssai(Graphe* pclGraphe = nullptr, bool bFort = false)
        : m_pclGraphe(pclGraphe), m_bFort(bFort) {}
    void AddRefGrf() override { ++m_nRef; }
    uint32_t dwReleaseGrf() override { return --m_nRef; }
    Graphe* pclCastToGrapheImpl() override { return m_pclGraphe; }
    bool bLienFort() override { return m_bFort; }
    // Links the chart to this interface both ways.
    void Lie(Graphe* pclGraphe) {
        m_pclGraphe = pclGraphe;
        if (pclGraphe) pclGraphe->SetInterface(this);
    }

private:
    Graphe* m_pclGraphe;
    bool m_bFort;
    uint32_t m_nRef = 1;
};

class CFixtureGRF : public CFixtureServicesHote {
protected:
    void SetUp() override {
        CFixtureServicesHote::SetUp();
        DLLRES_bInit(nullptr, 0);
        m_pGRF = std::make_unique<CGRF>();
        RecompteBuffers();
    }
    void TearDown() override {
        m_pGRF.reset();
        CFixtureServicesHote::TearDown();
    }
    CGRF& grf() { return *m_pGRF; }
    // The user error code the calls raised since the last reading (0: none),
    // then cleared.
    unsigned nErreur() {
        CXError* e = m_pGRF->pclGetError();
        const unsigned n = e->bEstErreur() ? e->nGetUserErrorCode() : 0;
        m_pGRF->RAZError();
        return n;
    }

    std::unique_ptr<CGRF> m_pGRF;
};
