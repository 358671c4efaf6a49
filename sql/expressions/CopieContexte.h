#pragma once
// Shared steps of copying a node or filter into another statement context.

class CContext;
class ICopyContextInfo;

// Fills the fresh copy pcl from pclSource; when the copy throws, pcl is
// deleted and null is returned so the caller sees a failed copy.
template <class T, class S, class Table>
T* pclRemplitCopie(T* pcl, CContext* pclContexte, S* pclSource, Table* pclTable, ICopyContextInfo* piInfo,
                   unsigned nOptions) {
    try {
        pcl->vxCopyContext(pclContexte, pclSource, pclTable, piInfo, nOptions);
    } catch (...) {
        delete pcl;
        return nullptr;
    }
    return pcl;
}

// The copy already made of piSource in pclTable, through *ppiCopie when wanted.
template <class I, class Table>
bool bCopieEnregistree(I* piSource, I** ppiCopie, Table* pclTable) {
    void* pCopie = nullptr;
    if (!pclTable || !pclTable->bGetElement(piSource, &pCopie, nullptr)) return false;
    if (ppiCopie) *ppiCopie = static_cast<I*>(pCopie);
    return true;
}
