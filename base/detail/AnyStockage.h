// Helpers of the value holders: typed reads and writes of a value's storage
// (always through memcpy: the record's storage has no alignment of its own)
// and a counted string borrowed from the storage for the length of an
// operation.
#pragma once
#include <cstring>

#include "Any.h"
#include "kldstr.h"

namespace any_detail {

template <typename T>
inline T Lit(const CAny* p, size_t nDecalage = 0) {
    T v;
    std::memcpy(&v, p->pbyGetValeur() + nDecalage, sizeof v);
    return v;
}

template <typename T>
inline void Ecrit(CAny* p, const T& v, size_t nDecalage = 0) {
    std::memcpy(p->pbyGetValeur() + nDecalage, &v, sizeof v);
}

// The string handle at the start of a value's storage, held in a real
// CXYString while an operation works on it and written back afterwards
// (also when the operation throws).
template <typename T>
class CChaineEmpruntee {
public:
    explicit CChaineEmpruntee(CAny* pAny) : m_pAny(pAny) { m_s.Attache(Lit<T*>(pAny)); }
    CChaineEmpruntee(const CChaineEmpruntee&) = delete;
    CChaineEmpruntee& operator=(const CChaineEmpruntee&) = delete;
    ~CChaineEmpruntee() { Ecrit<T*>(m_pAny, m_s.pDetache()); }

    CXYString<T>& operator*() { return m_s; }
    CXYString<T>* operator->() { return &m_s; }

private:
    CAny* m_pAny;
    CXYString<T> m_s;
};

}  // namespace any_detail
