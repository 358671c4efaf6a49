/*
 * Keeps the two bounds of an interval, each an owned value with a flag saying whether the bound
 * itself is included; a null pointer means that bound has no value. Bounds are set either by deep
 * copy or by swapping contents with the caller's value. Copying through a context records each
 * source and its copy in a hash table, which later lookups use to find the copy already made.
 */
#include "sql/filter/Interval.h"
#include "sql/expressions/CopieContexte.h"

#include <memory>

#include "base/containers/HashTableBounce.h"
#include "base/values/Any.h"

namespace {
// A deep copy: a value of the same type, then its data.
CAny* pclCopieValeur(const CAny* pcl) {
    if (!pcl) return nullptr;
    auto p = std::make_unique<CAny>();
    pcl->Duplique(p.get());
    return p.release();
}
}  // namespace

CInterval::~CInterval() {
    delete m_pclValMin;
    delete m_pclValMax;
}

void CInterval::_Reset() {
    delete m_pclValMin;
    delete m_pclValMax;
    m_pclValMin = m_pclValMax = nullptr;
    m_bMinIn = m_bMaxIn = m_bActif = 0;
}

// The copy is made before the old bound is deleted, so passing the interval's own bound works and
// a failed copy leaves the old one in place.
void CInterval::SetValMin(const CAny* pclValeur, int bInclus) {
    CAny* p = pclCopieValeur(pclValeur);
    delete m_pclValMin;
    m_pclValMin = p;
    m_bMinIn = bInclus;
}

void CInterval::SetValMax(const CAny* pclValeur, int bInclus) {
    CAny* p = pclCopieValeur(pclValeur);
    delete m_pclValMax;
    m_pclValMax = p;
    m_bMaxIn = bInclus;
}

namespace {
// Swaps contents, not pointers: with a bound of 5 and a caller's value of 8, the bound becomes 8
// and the caller is left with 5. The caller keeps ownership of its object. A null value removes
// the bound.
void EchangeValeur(CAny*& pclBorne, CAny* pclValeur) {
    if (!pclValeur) {
        delete pclBorne;
        pclBorne = nullptr;
        return;
    }
    if (!pclBorne) pclBorne = new CAny;
    pclBorne->swap(*pclValeur);
}
}  // namespace

void CInterval::EchangeValMin(CAny* pclValeur, int bInclus) {
    EchangeValeur(m_pclValMin, pclValeur);
    m_bMinIn = bInclus;
}

void CInterval::EchangeValMax(CAny* pclValeur, int bInclus) {
    EchangeValeur(m_pclValMax, pclValeur);
    m_bMaxIn = bInclus;
}

void CInterval::vxCopyContext(CContext*, CInterval* pclSource, CHashTableBounce* pclTable, ICopyContextInfo*,
                              unsigned) {
    void* pCopie = nullptr;
    // Registration comes before the fields are copied and is skipped if the source already has an
    // entry. The table must not be null.
    if (!pclTable->bGetElement(static_cast<ISQLInterval*>(pclSource), &pCopie, nullptr))
        pclTable->xAddElement(static_cast<ISQLInterval*>(pclSource), static_cast<ISQLInterval*>(this));
    // A failure while copying a field stops the copy, which keeps what was
    // copied before it (the table already holds this interval).
    try {
        m_bMinIn = pclSource->m_bMinIn;
        m_bMaxIn = pclSource->m_bMaxIn;
        m_bActif = pclSource->m_bActif;
        SetValMin(pclSource->m_pclValMin, m_bMinIn);
        SetValMax(pclSource->m_pclValMax, m_bMaxIn);
    } catch (...) {
    }
}

CInterval* CInterval::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                       unsigned nOptions) {
    return pclRemplitCopie(_pclNouveau(), pclContexte, this, pclTable, piInfo, nOptions);
}

ISQLInterval* CInterval::vxpiCopyContext(CHashTableBounce* pclTable, ICopyContextInfo* piInfo, unsigned nOptions) {
    return vxpclCopyContext(nullptr, pclTable, piInfo, nOptions);
}

// Searches with the same ISQLInterval pointer that vxCopyContext registers; both casts must stay
// alike, since another base of the object could have a different address.
bool CInterval::bGetInterfaceHashReference(ISQLInterval** ppiCopie, CHashTableBounce* pclTable, unsigned) {
    return bCopieEnregistree(static_cast<ISQLInterval*>(this), ppiCopie, pclTable);
}
