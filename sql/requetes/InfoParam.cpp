/*
 * Builds and copies the named parameters of a statement. Copying a list copies its parameters or
 * reuses copies found in the table, but the value and sub-query of a parameter are only redirected
 * to copies already recorded there. Those objects must therefore be copied first if the new
 * parameter is to point at them.
 */
#include "sql/requetes/InfoParam.h"

#include <cwchar>
#include <memory>

#include "base/containers/HashTableBounce.h"

namespace {

// What the copy table maps p to, else p itself.
template <class T>
T* pclDansTable(T* p, CHashTableBounce* pclTable) {
    void* pCopie = nullptr;
    // An object with no recorded copy stays shared with the source.
    if (p && pclTable && pclTable->bGetElement(p, &pCopie, nullptr)) return static_cast<T*>(pCopie);
    return p;
}

}  // namespace

CInfoParam::CInfoParam(const wchar_t* pszNom, int nValeur, CRequeteSelect* pclSousRequete)
    : m_nValeur(nValeur), m_pclSousRequete(pclSousRequete) {
    size_t n = pszNom ? std::wcslen(pszNom) : 0;
    // Longer names are cut, which leaves room for the final zero in a buffer of TAILLE_NOM_MAX + 1
    // characters.
    if (n > TAILLE_NOM_MAX) n = TAILLE_NOM_MAX;
    if (n) std::wmemcpy(m_szNom, pszNom, n);
    m_szNom[n] = 0;
}

void CInfoParam::vxCopyContext(CContext*, CInfoParam* pclSource, CHashTableBounce* pclTable, ICopyContextInfo*,
                               unsigned) {
    if (pclTable && !pclTable->bGetElement(pclSource, nullptr, nullptr)) pclTable->xAddElement(pclSource, this);
    std::wmemcpy(m_szNom, pclSource->m_szNom, TAILLE_NOM_MAX + 1);
    m_nValeur = pclSource->m_nValeur;
    m_pclValeur = pclDansTable(pclSource->m_pclValeur, pclTable);
    m_pclSousRequete = pclDansTable(pclSource->m_pclSousRequete, pclTable);
}

CInfoParam* CInfoParam::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                         unsigned nOptions) {
    auto pcl = std::make_unique<CInfoParam>();
    try {
        pcl->vxCopyContext(pclContexte, this, pclTable, piInfo, nOptions);
    } catch (...) {
        // The copy keeps what was filled in.
    }
    // Ownership passes to the caller; CTableauParam deletes the elements it holds.
    return pcl.release();
}

CTableauParam::~CTableauParam() {
    for (int i = 0; i < nGetNbElement(); ++i) delete (*this)[i];
}

void CTableauParam::vxCopyContext(CContext* pclContexte, CTableauParam* pclSource, CHashTableBounce* pclTable,
                                  ICopyContextInfo* piInfo, unsigned nOptions) {
    try {
        // A null element is inserted as null, so positions stay those of the source.
        for (int i = 0; i < pclSource->nGetNbElement(); ++i) {
            CInfoParam* pclElement = (*pclSource)[i];
            CInfoParam* pclCopie = nullptr;
            void* pCopie = nullptr;
            if (pclElement && pclTable && pclTable->bGetElement(pclElement, &pCopie, nullptr))
                pclCopie = static_cast<CInfoParam*>(pCopie);
            else if (pclElement)
                pclCopie = pclElement->vxpclCopyContext(pclContexte, pclTable, piInfo, nOptions);
            // Guards only a copy made here, deleting it if xInsere refuses it or throws. A copy
            // from the table equals pCopie and is left alone.
            std::unique_ptr<CInfoParam> pGarde(pclCopie != pCopie ? pclCopie : nullptr);
            if (xInsere(pclCopie, i)) pGarde.release();
        }
    } catch (...) {
        // The elements copied so far stay.
    }
}
