// The axis record of a chart with axes with its stack of graduation levels,
// and the graduation iterators. Level 0 is the axis's own regular
// graduation; level n >= 1 is sub-level n - 1, added by the time scale at
// each drawing.
#pragma once
#include <cstdint>
#include <vector>

#include "base/objects/AddRefRelease.h"

// A reference-counted iterator over graduation numbers.
class IIterateurGraduation {
public:
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual void vIteratorNext() = 0;
    virtual bool vbIteratorValid() const = 0;
    virtual int32_t vnIteratorGetValue() const = 0;
    virtual void vBegin() = 0;

protected:
    virtual ~IIterateurGraduation() = default;
};

// first, first + increment, ... while not beyond last. A step that would
// pass the largest 32-bit number, or an increment that is not positive,
// ends the walk instead of wrapping round or standing still.
class CIterateurGraduationSimple : public CImplInterfaceAddRefRelease<IIterateurGraduation, CAddRefRelease> {
public:
    CIterateurGraduationSimple(int32_t nPremier, int32_t nDernier, int32_t nIncrement)
        : m_nPremier(nPremier), m_nDernier(nDernier), m_nIncrement(nIncrement), m_nCourant(nPremier) {}
    ~CIterateurGraduationSimple() override = default;

    void vIteratorNext() override;
    bool vbIteratorValid() const override { return !m_bFini && m_nCourant <= m_nDernier; }
    int32_t vnIteratorGetValue() const override { return m_nCourant; }
    void vBegin() override {
        m_nCourant = m_nPremier;
        m_bFini = false;
    }

private:
    int32_t m_nPremier;
    int32_t m_nDernier;
    int32_t m_nIncrement;
    int32_t m_nCourant;
    bool m_bFini = false;
};

// One graduation level beyond level 0: its iterator (one counted reference,
// released when the record goes or is overwritten) and its size in pixels
// (-1 while not measured).
class CSousAxe {
public:
    CSousAxe() = default;
    // Takes one more reference on the iterator.
    CSousAxe(IIterateurGraduation* piIterateur, int32_t nTaille);
    CSousAxe(const CSousAxe& cl);
    CSousAxe& operator=(const CSousAxe& cl);
    ~CSousAxe();

    IIterateurGraduation* piGetIterateur() const { return m_piIterateur; }
    // Takes one more reference on the new iterator, releases the old one.
    void SetIterateur(IIterateurGraduation* piIterateur);
    int32_t nTaille = -1;

private:
    IIterateurGraduation* m_piIterateur = nullptr;
};

class CAxe {
public:
    CAxe() = default;
    CAxe(const CAxe&) = default;
    CAxe& operator=(const CAxe&) = default;
    virtual ~CAxe() = default;

    // Saves the range as zoom bounds unless bounds are already saved (either
    // one non-zero).
    void SauveBornesZoom();
    void SetBornesZoom(double dMin, double dMax) {
        dZoomMin = dMin;
        dZoomMax = dMax;
    }
    void ResetBornesZoom() { dZoomMin = dZoomMax = 0; }

    // Number of levels: sub-levels + 1.
    int nGetNbNiveau() const { return static_cast<int>(m_tabSousAxes.size()) + 1; }
    // level <= 0: the level-0 size; beyond the last level: -1.
    int nGetTailleNiveauAxe(int nNiveau) const;
    // Distance from the axis to the band of a level: 0 for level <= 0, -1
    // beyond the last level, else the sum of the positive sizes of levels 0
    // to level - 1.
    int nGetPositionNiveauPixel(int nNiveau) const;
    // level <= 0 sets the level-0 size; a level beyond the last is ignored.
    void SetTailleNiveauAxePixel(int nNiveau, int nTaille);
    // The record of sub-level level - 1; null for level <= 0 or beyond.
    CSousAxe* pclGetSousAxeNiveau(int nNiveau);
    // Appends a copy (one more reference on its iterator).
    void AddNiveau(const CSousAxe& clSousAxe) { m_tabSousAxes.push_back(clSousAxe); }
    // Level-0 size back to -1; every sub-level released and removed.
    void ClearSousNiveau();

    double dPas = 0;
    double dMin = 0;
    double dMax = 0;
    double dPosition = 0;  // crossing position, in the other axis's units
    int32_t nPremiereGraduation = 0;
    int32_t nDerniereGraduation = 0;
    double dOffset = 0;  // screen = value x scale + offset
    double dEchelle = 0;
    int32_t bLibellesHorizontaux = 1;
    double dZoomMin = 0;
    double dZoomMax = 0;
    int32_t nTailleNiveau0 = -1;

private:
    std::vector<CSousAxe> m_tabSousAxes;
};
