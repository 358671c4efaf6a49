// Colour scales by altitude (surface, 3D scatter and heat-map colours):
// keys of an altitude and a colour, kept sorted by altitude (equal
// altitudes may coexist, in the order they were added), and the colour of
// any altitude: a linear gradient between the two keys around it, or the
// upper or the lower key's colour. The chart parameters hold the chart's
// scale; a series may hold its own.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

class ICouleurAltitude {
public:
    struct STInfoCouleurAltitude {
        double dAltitude;
        unsigned int clCouleur;
    };
    virtual ~ICouleurAltitude() = default;
    virtual int vnGetVersion() const { return 0; }
    virtual long vnGetNbCouleurs() const = 0;
    // Key i (below the count; any other index gives altitude 0, colour 0).
    virtual void vGetCouleurAt(long i, STInfoCouleurAltitude& st) const = 0;
    virtual int veGetAlgoPalier() const = 0;
};

class CCouleurAltitude : public ICouleurAltitude {
public:
    // How an altitude between two keys is coloured.
    enum : int32_t { PALIER_DEGRADE = 0, PALIER_SUPERIEUR = 1, PALIER_INFERIEUR = 2 };
    using STBande = STInfoCouleurAltitude;

    CCouleurAltitude() = default;
    // Copies the keys in their order and the algorithm.
    CCouleurAltitude(const CCouleurAltitude&) = default;
    // Copies the keys, sorts them, copies the algorithm.
    CCouleurAltitude& operator=(const CCouleurAltitude& o) {
        if (this != &o) {
            m_tabBandes = o.m_tabBandes;
            Trie();
            m_eAlgoPalier = o.m_eAlgoPalier;
        }
        return *this;
    }
    ~CCouleurAltitude() override = default;

    // Appends the key, then sorts by altitude (a stable sort: a key of an
    // altitude already present comes after the older ones).
    void AddCouleurAltitude(double dAltitude, unsigned int nCouleur) {
        m_tabBandes.push_back({dAltitude, nCouleur});
        Trie();
    }
    // Removes the first key with exactly that altitude.
    void SupprimeCouleurAltitude(double dAltitude) {
        auto it = std::find_if(m_tabBandes.begin(), m_tabBandes.end(),
                               [dAltitude](const STBande& b) { return b.dAltitude == dAltitude; });
        if (it != m_tabBandes.end()) m_tabBandes.erase(it);
    }
    void ClearCouleurAltitudes() { std::vector<STBande>().swap(m_tabBandes); }
    // Whether there is at least one key.
    bool bUtiliseCouleurAltitude() const { return !m_tabBandes.empty(); }
    const std::vector<STBande>& tabGetBandes() const { return m_tabBandes; }

    // The colour of an altitude; false (nCouleur untouched) only without keys.
    bool bGetCouleurAltitude(double x, unsigned int& nCouleur) const {
        if (m_tabBandes.empty()) return false;
        const STBande& k0 = m_tabBandes.front();
        if (!(x > k0.dAltitude)) {
            // Below the first key, on it, or not a number.
            nCouleur = k0.clCouleur;
            return true;
        }
        for (size_t i = 0; i + 1 < m_tabBandes.size(); ++i) {
            const STBande& a = m_tabBandes[i];
            const STBande& b = m_tabBandes[i + 1];
            if (x == a.dAltitude) {
                nCouleur = a.clCouleur;
                return true;
            }
            if (x > a.dAltitude && x < b.dAltitude) {
                nCouleur = nEntre(x, a, b);
                return true;
            }
        }
        nCouleur = m_tabBandes.back().clCouleur;
        return true;
    }
    // Every altitude becomes (altitude + b) x a; the keys keep their order.
    void AppliqueTransformationAltitude(double a, double b) {
        for (STBande& k : m_tabBandes) k.dAltitude = (k.dAltitude + b) * a;
    }

    long vnGetNbCouleurs() const override { return static_cast<long>(m_tabBandes.size()); }
    void vGetCouleurAt(long i, STInfoCouleurAltitude& st) const override {
        st = i >= 0 && i < vnGetNbCouleurs() ? m_tabBandes[size_t(i)] : STInfoCouleurAltitude{0, 0};
    }
    int veGetAlgoPalier() const override { return m_eAlgoPalier; }
    // How altitudes between two keys are coloured (PALIER_...); stored as given.
    void SetAlgoPalier(int eAlgo) { m_eAlgoPalier = eAlgo; }

    static int __nCompareInfoCouleurAltitude(const STInfoCouleurAltitude* a, const STInfoCouleurAltitude* b) {
        return a->dAltitude < b->dAltitude ? -1 : a->dAltitude > b->dAltitude ? 1 : 0;
    }

    int32_t m_eAlgoPalier = PALIER_DEGRADE;

private:
    void Trie() {
        std::stable_sort(m_tabBandes.begin(), m_tabBandes.end(),
                         [](const STBande& a, const STBande& b) { return a.dAltitude < b.dAltitude; });
    }
    unsigned int nEntre(double x, const STBande& a, const STBande& b) const {
        if (m_eAlgoPalier == PALIER_SUPERIEUR) return b.clCouleur;
        if (m_eAlgoPalier == PALIER_INFERIEUR) return a.clCouleur;
        double t = b.dAltitude == a.dAltitude ? 0 : (x - a.dAltitude) / (b.dAltitude - a.dAltitude);
        // Keys far apart (infinite altitudes) give no number: the lower colour.
        if (!std::isfinite(t)) t = 0;
        unsigned int n = 0;
        for (int d = 0; d < 24; d += 8) {
            const double v = t * ((b.clCouleur >> d) & 0xFF) + (1 - t) * ((a.clCouleur >> d) & 0xFF);
            n |= (static_cast<unsigned int>(std::trunc(v)) & 0xFF) << d;
        }
        return n;
    }

    std::vector<STBande> m_tabBandes;
};
