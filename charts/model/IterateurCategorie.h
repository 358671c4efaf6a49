// The walk over the categories that the drawers draw: a counted iterator
// (count 1 at creation) handed out by Graphe::DemarreParcoursCategorie. The
// simple iterator goes one category at a time from first to last, or back;
// the down-sampler's iterator over samples (charts/axes/EchantilloneurGraphe.h)
// has the same interface.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"

class Graphe;

// ---- The interface moved to the axes area, where the sampler's iterator implements it too ----
#include "charts/axes/IIterateurCategorie.h"

class CIterateurCategorieSimple : public CImplInterfaceAddRefRelease<IIterateurCategorie, CAddRefRelease> {
public:
    CIterateurCategorieSimple(const Graphe* pclGraphe, int32_t nPremiere, int32_t nDerniere)
        : m_nCourante(nPremiere), m_nPremiere(nPremiere), m_nDerniere(nDerniere), m_pclGraphe(pclGraphe) {}
    ~CIterateurCategorieSimple() override = default;
    void vIteratorNext() override;
    bool vbIteratorValid() const override {
        return m_bInverse ? m_nCourante >= m_nPremiere : m_nCourante <= m_nDerniere;
    }
    int32_t vnIteratorGetValue() const override { return m_nCourante; }
    bool vbGetSeriesValue(int nSerie, double& dValeur) const override;
    void vReverse(int bInverse) override;
    bool vbGetCategorieRange(int&, int&) const override { return false; }

private:
    int32_t m_nCourante;
    int32_t m_nPremiere;
    int32_t m_nDerniere;
    bool m_bInverse = false;
    const Graphe* m_pclGraphe;
};
