// Colour bands by altitude (surface and heat-map colours): pairs of an
// altitude and a colour, kept sorted by altitude (equal altitudes may
// coexist, in the order they were added). The chart parameters hold the
// chart's bands; a series may hold its own.
#pragma once
#include <algorithm>
#include <vector>

class CCouleurAltitude {
public:
    struct STBande {
        double dAltitude;
        unsigned int nCouleur;
    };

    // Appends the band, then sorts by altitude (a stable sort: a band of an
    // altitude already present comes after the older ones).
    void AddCouleurAltitude(double dAltitude, unsigned int nCouleur) {
        m_tabBandes.push_back({dAltitude, nCouleur});
        std::stable_sort(m_tabBandes.begin(), m_tabBandes.end(),
                         [](const STBande& a, const STBande& b) { return a.dAltitude < b.dAltitude; });
    }
    // Removes the first band with exactly that altitude.
    void SupprimeCouleurAltitude(double dAltitude) {
        auto it = std::find_if(m_tabBandes.begin(), m_tabBandes.end(),
                               [dAltitude](const STBande& b) { return b.dAltitude == dAltitude; });
        if (it != m_tabBandes.end()) m_tabBandes.erase(it);
    }
    void ClearCouleurAltitudes() { m_tabBandes.clear(); }
    // Whether there are bands of one's own.
    bool bUtiliseCouleurAltitude() const { return !m_tabBandes.empty(); }
    const std::vector<STBande>& tabGetBandes() const { return m_tabBandes; }

private:
    std::vector<STBande> m_tabBandes;
};
