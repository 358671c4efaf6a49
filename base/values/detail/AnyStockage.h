// Helpers of the value holders: typed reads and writes of a value's storage
// (always through memcpy: the record's storage has no alignment of its own),
// a counted string or binary value borrowed from the storage for the length
// of an operation, and the area a routine of the virtual machine writes a
// raw value into.
#pragma once
#include <cstring>
#include <utility>

#include "base/strings/KLBIN.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"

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

// The handle at the start of a value's storage, held in a real string or
// binary value (TChaine) while an operation works on it and written back
// afterwards (also when the operation throws).
template <typename TChaine>
class CEmprunt {
    using TPointeur = decltype(std::declval<TChaine&>().pDetache());

public:
    explicit CEmprunt(CAny* pAny) : m_pAny(pAny) { m_s.Attache(Lit<TPointeur>(pAny)); }
    CEmprunt(const CEmprunt&) = delete;
    CEmprunt& operator=(const CEmprunt&) = delete;
    ~CEmprunt() { Ecrit<TPointeur>(m_pAny, m_s.pDetache()); }

    TChaine& operator*() { return m_s; }
    TChaine* operator->() { return &m_s; }

private:
    CAny* m_pAny;
    TChaine m_s;
};

template <typename T>
using CChaineEmpruntee = CEmprunt<CXYString<T>>;
using CBinaireEmprunte = CEmprunt<CKLBIN>;

// A raw result of an operator or conversion routine: the storage of a value
// of the result type.
struct CZoneResultat {
    alignas(8) unsigned char aby[CAny::TAILLE_VALEUR] = {};
};

}  // namespace any_detail
