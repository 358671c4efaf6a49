#include "base/objects/Objet.h"

void CObjet::XAssertValid() const {}

void* CObjet::pIQueryInterface() {
    if (!m_pAgregat) CreateAgregat();
    AddRef();
    return m_pAgregat;
}

void CObjet::AddRef() { __atomic_add_fetch(&m_nRefCount, 1, __ATOMIC_RELAXED); }

int CObjet::nRelease() {
    int32_t n = __atomic_sub_fetch(&m_nRefCount, 1, __ATOMIC_ACQ_REL);
    if (n == 0) delete this;
    return n;
}

void CObjet::CreateAgregat() {}
