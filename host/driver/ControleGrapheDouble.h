// Stand-ins of the GUI objects module's chart control for the charts
// module's tests, which never load the GUI module: a control that hands the
// chart interface it was given (or none), and a chart interface that only
// counts, as one from another module would be (it has no chart of the
// charts module behind it).
#pragma once
#include <cstdint>

#include "base/abi/IGraphe.h"

namespace kvhost {

// Passed to a chart function's by-control syntax through
// CPilote::nGardeControle.
class CControleGrapheDouble final : public IControleGraphe {
public:
    explicit CControleGrapheDouble(IGraphe* piGraphe = nullptr) : m_piGraphe(piGraphe) {}
    IGraphe* piGetGrapheControle() override {
        ++m_nDemandes;
        return m_piGraphe;
    }
    void SetGraphe(IGraphe* piGraphe) { m_piGraphe = piGraphe; }
    // How many times a chart function asked for the interface.
    int nDemandes() const { return m_nDemandes; }

private:
    IGraphe* m_piGraphe;
    int m_nDemandes = 0;
};

// A counted chart interface with no chart object behind it.
class CGrapheSansObjet final : public IGraphe {
public:
    void AddRefGrf() override { ++m_nRef; }
    uint32_t dwReleaseGrf() override { return m_nRef > 0 ? --m_nRef : 0; }
    uint32_t nRef() const { return m_nRef; }

private:
    uint32_t m_nRef = 1;
};

}  // namespace kvhost
