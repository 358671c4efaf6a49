#include "base/objects/TableauAnyLocal.h"

CTableauAnyLocal::CTableauAnyLocal(int nNombre) : m_nNombre(nNombre > 0 ? nNombre : 0) {
    // An array new keeps its element count in front of the values, which is
    // how delete[] knows how many to destroy.
    if (m_nNombre > NB_LOCAL) m_pclTas = new CAny[static_cast<size_t>(m_nNombre - NB_LOCAL)];
}

CTableauAnyLocal::~CTableauAnyLocal() {
    // delete[] destroys from the last value to the first; the local array
    // member is then destroyed the same way.
    delete[] m_pclTas;
}

CAny* CTableauAnyLocal::pclGet(int i) {
    if (i < 0 || i >= m_nNombre) return nullptr;
    return i < NB_LOCAL ? &m_aclLocal[i] : &m_pclTas[i - NB_LOCAL];
}
