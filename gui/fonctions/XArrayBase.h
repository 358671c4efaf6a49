// The values a native caller hands to a window opening (the external entry
// points): a plain growable array that the opening helpers read in order.
#pragma once
#include <cstddef>
#include <vector>

template <class T>
class CXArrayBase {
public:
    int nGetNbElement() const { return static_cast<int>(m_tab.size()); }
    T& operator[](int i) { return m_tab[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return m_tab[static_cast<size_t>(i)]; }
    void Ajoute(const T& v) { m_tab.push_back(v); }
    void Vide() { m_tab.clear(); }

private:
    std::vector<T> m_tab;
};
