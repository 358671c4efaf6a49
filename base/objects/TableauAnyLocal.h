// A local array of values: the first 128 live in the array itself (no
// allocation for the usual sizes), the others in one heap array allocated
// with the array and freed with it.
#pragma once
#include <cstddef>

#include "base/values/Any.h"

class CTableauAnyLocal {
public:
    static constexpr int NB_LOCAL = 128;

    // nNombre empty values (a negative count gives none).
    explicit CTableauAnyLocal(int nNombre);
    CTableauAnyLocal(const CTableauAnyLocal&) = delete;
    CTableauAnyLocal& operator=(const CTableauAnyLocal&) = delete;
    // The heap values from the last to the first, then the local ones from
    // the last to the first.
    ~CTableauAnyLocal();

    int nGetNombre() const { return m_nNombre; }
    // Value i, 0 <= i < nGetNombre(); null outside.
    CAny* pclGet(int i);
    CAny& operator[](int i) { return *pclGet(i); }

private:
    // Only the values asked for are made in place (a short array
    // no longer builds and destroys all 128 values) ----
    CAny* _pclLocal() { return reinterpret_cast<CAny*>(m_abyLocal); }
    alignas(CAny) unsigned char m_abyLocal[NB_LOCAL * sizeof(CAny)];
    CAny* m_pclTas = nullptr;  // values NB_LOCAL and above
    int m_nNombre = 0;
};
