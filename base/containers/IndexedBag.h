// A bag of values reached by a slot number that stays valid until the slot
// is deleted. Slots live in one array of 16-byte records (a state and a
// value); a slot in use has state -2, a free slot holds the number of the
// next free slot (-1 ends the chain). A deleted slot goes to the head of the
// free chain, so the next addition reuses it. The array grows by 5 slots.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <new>

template <typename T>
class CTIndexedBag {
public:
    enum : int32_t { eETAT_UTILISE = -2, eFIN_CHAINE = -1, ePAS = 5 };

    CTIndexedBag() = default;
    ~CTIndexedBag() { std::free(m_pSlots); }
    CTIndexedBag(const CTIndexedBag&) = delete;
    CTIndexedBag& operator=(const CTIndexedBag&) = delete;

    // Stores the value in the first free slot (or a new one); the slot
    // number, or -1 when memory cannot be had.
    int nAjoute(T v) {
        if (m_nLibre == eFIN_CHAINE && !_bAgrandit()) return -1;
        const int n = m_nLibre;
        m_nLibre = m_pSlots[n].nEtat;
        m_pSlots[n].nEtat = eETAT_UTILISE;
        m_pSlots[n].v = v;
        ++m_nUtilises;
        return n;
    }
    // Stores the value in slot n, growing the bag to reach it and taking the
    // slot off the free chain; false when the slot is in use or memory
    // cannot be had.
    bool bAjouteA(int n, T v) {
        if (n < 0) return false;
        while (n >= m_nTaille)
            if (!_bAgrandit()) return false;
        if (bUtilise(n)) return false;
        if (m_nLibre == n) {
            m_nLibre = m_pSlots[n].nEtat;
        } else {
            int i = m_nLibre;
            while (i != eFIN_CHAINE && m_pSlots[i].nEtat != n) i = m_pSlots[i].nEtat;
            if (i == eFIN_CHAINE) return false;
            m_pSlots[i].nEtat = m_pSlots[n].nEtat;
        }
        m_pSlots[n].nEtat = eETAT_UTILISE;
        m_pSlots[n].v = v;
        ++m_nUtilises;
        return true;
    }
    bool bUtilise(int n) const { return n >= 0 && n < m_nTaille && m_pSlots[n].nEtat == eETAT_UTILISE; }
    // The value of a slot in use (callers check bUtilise first).
    T Get(int n) const { return m_pSlots[n].v; }
    // Frees a slot in use and chains it at the head of the free slots.
    void Delete(int n) {
        if (!bUtilise(n)) return;
        m_pSlots[n].nEtat = m_nLibre;
        m_pSlots[n].v = T();
        m_nLibre = n;
        --m_nUtilises;
    }
    int nGetNbUtilise() const { return m_nUtilises; }
    int nGetTaille() const { return m_nTaille; }

private:
    struct STSlot {
        int32_t nEtat;
        T v;
    };
    bool _bAgrandit() {
        const int nNouvelle = m_nTaille + ePAS;
        auto* p = static_cast<STSlot*>(std::realloc(m_pSlots, sizeof(STSlot) * static_cast<size_t>(nNouvelle)));
        if (!p) return false;
        m_pSlots = p;
        // Chain the new slots in order, in front of the (empty) free chain.
        for (int i = m_nTaille; i < nNouvelle; ++i) {
            m_pSlots[i].nEtat = i + 1 < nNouvelle ? i + 1 : m_nLibre;
            m_pSlots[i].v = T();
        }
        m_nLibre = m_nTaille;
        m_nTaille = nNouvelle;
        return true;
    }

    STSlot* m_pSlots = nullptr;
    int m_nTaille = 0;
    int m_nLibre = eFIN_CHAINE;
    int m_nUtilises = 0;
};

template <typename T>
using CTIndexedBagPointer = CTIndexedBag<T>;
