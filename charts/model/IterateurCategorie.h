// The walk over the categories that the drawers draw: a counted iterator
// (count 1 at creation) handed out by Graphe::DemarreParcoursCategorie. The
// simple iterator goes one category at a time from first to last, or back;
// the down-sampling iterators of long category ranges come later under the
// same interface.
#pragma once
#include <cstdint>

#include "base/objects/AddRefRelease.h"

class Graphe;

class IIterateurCategorie {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual ~IIterateurCategorie() = default;
    virtual void vIteratorNext() = 0;
    virtual bool vbIteratorValid() const = 0;
    virtual int32_t vnIteratorGetValue() const = 0;
    // The value of a series at the current category; false when none.
    virtual bool vbGetSeriesValue(int nSerie, double& dValeur) const = 0;
    // Sets the direction and restarts at last (reversed) or first.
    virtual void vReverse(int bInverse) = 0;
    // The range of categories merged into the current one; false when the
    // iterator merges none.
    virtual bool vbGetCategorieRange(int& nPremiere, int& nDerniere) const = 0;
};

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
