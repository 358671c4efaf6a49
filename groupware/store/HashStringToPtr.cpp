/*
 * Keeps the key copies and the object references that sit behind a hash table of bare pointers. An
 * addition makes its copy and takes its reference before the insertion, so a refused insertion can
 * be undone in full. Both ways of removing give back the same pair: free for the key, vRelease for
 * a non-null object. A lookup changes neither.
 */
#include "groupware/store/HashStringToPtr.h"

#include <cstdlib>
#include <cwchar>

CHashStringToPtr::CHashStringToPtr() : m_clTable(7) {
    // The two functions must ignore the same differences: names that compare equal have to hash
    // alike, or a lookup would miss a stored entry.
    m_clTable.SetCmp(CHashTableBounce::nStringLogiqueCompare);
    m_clTable.SetHashVal(CHashTableBounce::dwStringLogiqueHashVal);
}

CHashStringToPtr::~CHashStringToPtr() { SupprimeTout(); }

bool CHashStringToPtr::bAjoute(const wchar_t* pszCle, IInterfaceAddRefRelease* p) {
    if (!pszCle) return false;
    auto* pszCopie = static_cast<wchar_t*>(std::malloc((std::wcslen(pszCle) + 1) * sizeof(wchar_t)));
    if (!pszCopie) return false;
    std::wcscpy(pszCopie, pszCle);
    if (p) p->vAddRef();
    if (m_clTable.bAddElement(pszCopie, p)) return true;
    if (p) p->vRelease();
    std::free(pszCopie);
    return false;
}

const wchar_t* CHashStringToPtr::pszCherche(const wchar_t* pszCle, IInterfaceAddRefRelease** pp) const {
    if (!pszCle) return nullptr;
    void* pValeur = nullptr;
    const void* pStockee = nullptr;
    if (!m_clTable.bGetElement(pszCle, &pValeur, &pStockee)) return nullptr;
    // The object is lent without a new reference: a caller that keeps it beyond the entry's
    // removal must call vAddRef itself.
    if (pp) *pp = static_cast<IInterfaceAddRefRelease*>(pValeur);
    return static_cast<const wchar_t*>(pStockee);
}

bool CHashStringToPtr::bSupprime(const wchar_t* pszCle) {
    if (!pszCle) return false;
    void* pValeur = nullptr;
    const void* pStockee = nullptr;
    // The entry is gone once found, even when the table could not shrink
    // afterwards (the answer is then false but the outputs are set).
    m_clTable.bDeleteElement(pszCle, &pValeur, &pStockee);
    if (!pStockee) return false;
    std::free(const_cast<void*>(pStockee));
    if (pValeur) static_cast<IInterfaceAddRefRelease*>(pValeur)->vRelease();
    return true;
}

void CHashStringToPtr::SupprimeTout() {
    uint32_t nPosition = 0;
    void* pValeur = nullptr;
    const void* pCle = nullptr;
    while (m_clTable.bParseTable(&nPosition, true, &pValeur, &pCle)) {
        std::free(const_cast<void*>(pCle));
        if (pValeur) static_cast<IInterfaceAddRefRelease*>(pValeur)->vRelease();
    }
}
