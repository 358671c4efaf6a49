// A set of addresses in one array (open addressing, linear probing, at most
// half full; a removal moves the entries that follow back): adding an
// address makes no allocation of its own. The window's declared controls by
// address. Not for use outside gui/champ.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvchamp {

class CEnsemblePointeurs {
public:
    size_t size() const { return m_nNb; }
    bool bContient(const void* p) const { return p && !m_tab.empty() && m_tab[_nPlace(p)] == p; }
    // False when the address is there already (or null).
    bool bAjoute(const void* p) {
        if (!p) return false;
        if ((m_nNb + 1) * 2 > m_tab.size()) _Agrandit();
        const void*& c = m_tab[_nPlace(p)];
        if (c == p) return false;
        c = p;
        ++m_nNb;
        return true;
    }
    void Supprime(const void* p) {
        if (!p || m_tab.empty()) return;
        size_t i = _nPlace(p);
        if (m_tab[i] != p) return;
        m_tab[i] = nullptr;
        --m_nNb;
        const size_t m = m_tab.size() - 1;
        for (size_t j = (i + 1) & m; m_tab[j]; j = (j + 1) & m) {
            const size_t k = _nHache(m_tab[j]) & m;
            // The entry moves back unless its own place lies after the
            // freed one and up to it (cyclically).
            if (i <= j ? (k <= i || k > j) : (k <= i && k > j)) {
                m_tab[i] = m_tab[j];
                m_tab[j] = nullptr;
                i = j;
            }
        }
    }
    // Emptied; the room stays.
    void Vide() {
        for (const void*& c : m_tab) c = nullptr;
        m_nNb = 0;
    }
    template <class It>
    void Refait(It itDebut, It itFin) {
        Vide();
        for (; itDebut != itFin; ++itDebut) bAjoute(*itDebut);
    }

private:
    static size_t _nHache(const void* p) {
        const uint64_t v = reinterpret_cast<uintptr_t>(p);
        return static_cast<size_t>((v >> 4) * 0x9E3779B97F4A7C15ull >> 20);
    }
    // The place of the address, or the free place that ends its probe.
    size_t _nPlace(const void* p) const {
        const size_t m = m_tab.size() - 1;
        size_t i = _nHache(p) & m;
        while (m_tab[i] && m_tab[i] != p) i = (i + 1) & m;
        return i;
    }
    void _Agrandit() {
        std::vector<const void*> ancien(m_tab.empty() ? 64 : m_tab.size() * 2, nullptr);
        ancien.swap(m_tab);
        m_nNb = 0;
        for (const void* p : ancien)
            if (p) bAjoute(p);
    }
    std::vector<const void*> m_tab;
    size_t m_nNb = 0;
};

}  // namespace kvchamp
