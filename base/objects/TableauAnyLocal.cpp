#include "base/objects/TableauAnyLocal.h"

#include <algorithm>
#include <new>

CTableauAnyLocal::CTableauAnyLocal(int nNombre) : m_nNombre(nNombre > 0 ? nNombre : 0) {
    // An array new keeps its element count in front of the values, which is
    // how delete[] knows how many to destroy.
    if (m_nNombre > NB_LOCAL) m_pclTas = new CAny[static_cast<size_t>(m_nNombre - NB_LOCAL)];
    // The local values made in place, as many as asked for.
    const int nLocal = std::min(m_nNombre, NB_LOCAL);
    for (int i = 0; i < nLocal; ++i) new (&_pclLocal()[i]) CAny();
}

CTableauAnyLocal::~CTableauAnyLocal() {
    // delete[] destroys from the last value to the first; the local values
    // are then destroyed the same way.
    delete[] m_pclTas;
    for (int i = std::min(m_nNombre, NB_LOCAL) - 1; i >= 0; --i) _pclLocal()[i].~CAny();
}

CAny* CTableauAnyLocal::pclGet(int i) {
    if (i < 0 || i >= m_nNombre) return nullptr;
    return i < NB_LOCAL ? &_pclLocal()[i] : &m_pclTas[i - NB_LOCAL];
}
