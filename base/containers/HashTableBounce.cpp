/*
 * Maps untyped keys to untyped values in one array of elements that link to each other by number,
 * so the array can move in memory without breaking a link. An element is either in the doubly
 * linked chain of its bucket or in the free chain: an add moves it from the second to the first, a
 * deletion back. Growth and reduction take both arrays to another level of the prime table and end
 * in __RehashElement, which rebuilds the bucket chains. Keys and values are kept as bare pointers
 * and stay the caller's to release. The last functions hash wide texts in a mapped form, for keys
 * compared as logical names.
 */
#include "base/containers/HashTableBounce.h"

#include <cstdlib>
#include <cwchar>
#include <new>

#include "base/containers/HashBase.h"
#include "base/platform/XMalloc.h"
#include "base/text/STRLocale.h"

// Indexed by level, each count about twice the one before. The pool of the last level has
// 2147483645 elements, so no element number can ever equal kLIBRE.
const uint32_t g__ToutPretToutChaud[29] = {
    17u,        53u,        97u,        193u,       389u,        769u,        1543u,       3079u,
    6151u,      12289u,     24593u,     49157u,     98317u,     196613u,     393241u,     786433u,
    1572869u,   3145739u,   6291469u,   12582917u,  25165843u,   50331653u,   100663319u,  201326611u,
    402653189u, 805306457u, 1610612741u, 3221225473u, 4294967291u};

namespace {

constexpr uint32_t kNIVEAU_MAX = 28;

// Half as many elements as buckets, rounded down: level 0 has 17 buckets and 8 elements, level 1
// has 53 and 26. Even a full pool thus averages less than one element for two buckets.
uint32_t nPool(uint32_t nNiveau) { return g__ToutPretToutChaud[nNiveau] / 2; }

// Until the owner sets its own, keys are wide texts compared by code point
// and hashed with the plain sum.
int nCmpTexte(const void* a, const void* b) {
    return std::wcscmp(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
}
uint32_t dwHashTexte(const void* p) { return dwHashValT(static_cast<const wchar_t*>(p)); }

}  // namespace

// With 0 nothing is allocated and the first add creates the arrays. Any other count allocates at
// once and may throw std::bad_alloc.
CHashTableBounce::CHashTableBounce(uint32_t nNbAttendu) : m_pfCmp(nCmpTexte), m_pfHashVal(dwHashTexte) {
    if (nNbAttendu) __xInit(nNbAttendu, false);
}

CHashTableBounce::~CHashTableBounce() {
    std::free(m_pPool);
    std::free(m_pBuckets);
}

void CHashTableBounce::__ChaineLibres(uint32_t nDe, uint32_t nA) {
    // Elements nDe..nA become free, chained in increasing order, ahead of
    // the current free chain.
    for (uint32_t i = nDe; i <= nA; ++i) {
        _El(i).dwPrecedent = kLIBRE;
        // The last element of the range links to the old head, so free elements already chained
        // are not lost.
        _El(i).dwSuivant = i < nA ? i + 1 : m_nPremierLibre;
    }
    m_nPremierLibre = nDe;
}

CHashTableBounce::_stELEMENT* CHashTableBounce::__Init(uint32_t n, bool bReset) {
    // The arrays go before the new size is even checked, so a refusal further down leaves a valid
    // empty table at level 0.
    if (bReset) {
        m_nNbElement = 0;
        m_nNiveau = 0;
        std::free(m_pPool);
        std::free(m_pBuckets);
        m_pPool = nullptr;
        m_pBuckets = nullptr;
        m_nTaillePool = m_nNbBucket = m_nPremierLibre = 0;
    }
    // Requests beyond the largest level's pool are refused.
    if (n > nPool(kNIVEAU_MAX)) return nullptr;
    // The search starts at the current level, so without a reset the table never gets smaller
    // here. From level 0, a request for 7 stays there (pool of 8) and one for 9 goes to level 1
    // (pool of 26). The test above keeps the loop inside the prime table.
    uint32_t nNiveau = m_nNiveau;
    while (nPool(nNiveau) < n) ++nNiveau;
    const uint32_t nTaille = nPool(nNiveau);
    const uint32_t nBuckets = g__ToutPretToutChaud[nNiveau];
    void* pPool = XMALLOC_pResize_(m_pPool, sizeof(_stELEMENT) * static_cast<size_t>(nTaille));
    if (!pPool) return nullptr;
    m_pPool = static_cast<_stELEMENT*>(pPool);
    void* pBuckets = XMALLOC_pResize_(m_pBuckets, sizeof(uint32_t) * static_cast<size_t>(nBuckets));
    if (!pBuckets) {
        // No table without its buckets: the pool goes too.
        std::free(m_pPool);
        m_pPool = nullptr;
        m_nTaillePool = 0;
        m_nPremierLibre = 0;
        return nullptr;
    }
    m_pBuckets = static_cast<uint32_t*>(pBuckets);
    m_nNiveau = nNiveau;
    m_nTaillePool = nTaille;
    m_nPremierLibre = 0;
    // All elements become free but m_nNbElement is not touched, so a call without bReset is meant
    // for a table that holds nothing.
    __ChaineLibres(1, nTaille);
    m_nNbBucket = nBuckets;
    for (uint32_t i = 0; i < nBuckets; ++i) m_pBuckets[i] = 0;
    return m_pPool;
}

void CHashTableBounce::__xInit(uint32_t n, bool bReset) {
    if (!__Init(n, bReset)) throw std::bad_alloc();
}

bool CHashTableBounce::__bGrow() {
    // A table without arrays is at level 0, so asking for one element gives it the smallest pool,
    // 8 elements.
    if (!m_pPool) return __Init(1, false) != nullptr;
    if (m_nNiveau >= kNIVEAU_MAX) return false;
    const uint32_t nNiveau = m_nNiveau + 1;
    const uint32_t nTaille = nPool(nNiveau);
    // New buckets first (the old ones stay valid until the pool has grown):
    // a refusal at either step leaves the table as it was.
    auto* pBuckets = static_cast<uint32_t*>(
        XMALLOC_pResize_(nullptr, sizeof(uint32_t) * static_cast<size_t>(g__ToutPretToutChaud[nNiveau])));
    if (!pBuckets) return false;
    void* pPool = XMALLOC_pResize_(m_pPool, sizeof(_stELEMENT) * static_cast<size_t>(nTaille));
    if (!pPool) {
        std::free(pBuckets);
        return false;
    }
    m_pPool = static_cast<_stELEMENT*>(pPool);
    std::free(m_pBuckets);
    m_pBuckets = pBuckets;
    const uint32_t nAncien = m_nTaillePool;
    m_nTaillePool = nTaille;
    // Only the added elements are chained; the old ones keep their numbers and contents. A
    // position held by a walk therefore stays good across a growth.
    __ChaineLibres(nAncien + 1, nTaille);
    m_nNbBucket = g__ToutPretToutChaud[nNiveau];
    m_nNiveau = nNiveau;
    // The bucket of a key is its hash modulo the bucket count, so the new count puts the old
    // elements in other buckets.
    __RehashElement();
    return true;
}

void CHashTableBounce::__xGrow() {
    if (!__bGrow()) throw std::bad_alloc();
}

// Rebuilds the bucket chains from the keys alone. Of the old links it reads only the kLIBRE mark,
// so the others may be stale, as they are after __Compact. Elements are pushed at the head in
// increasing order, so in each bucket the highest number comes first.
void CHashTableBounce::__RehashElement() {
    for (uint32_t i = 0; i < m_nNbBucket; ++i) m_pBuckets[i] = 0;
    for (uint32_t n = 1; n <= m_nTaillePool; ++n) {
        _stELEMENT& e = _El(n);
        if (e.dwPrecedent == kLIBRE) continue;
        uint32_t b = m_pfHashVal(e.pCle) % m_nNbBucket;
        e.dwPrecedent = 0;
        e.dwSuivant = m_pBuckets[b];
        if (e.dwSuivant) _El(e.dwSuivant).dwPrecedent = n;
        m_pBuckets[b] = n;
    }
}

// Takes the head of the free chain and puts it at the head of its bucket. With equal keys, the one
// added last is therefore found first and hides the others until it is deleted. The key must stay
// readable as long as it is in the table, since rehashing and deletion hash it again.
void CHashTableBounce::xAddElement(const void* pCle, void* pValeur) {
    // This comes before the reference to the element is taken, because growing may move the pool.
    // Zero also stands for a table that has no arrays yet.
    if (!m_nPremierLibre) __xGrow();
    uint32_t n = m_nPremierLibre;
    _stELEMENT& e = _El(n);
    // The free chain and the bucket chain share dwSuivant, so the next free number must be read
    // before the field is overwritten below.
    m_nPremierLibre = e.dwSuivant;
    e.pCle = pCle;
    e.pValeur = pValeur;
    uint32_t b = m_pfHashVal(pCle) % m_nNbBucket;
    e.dwPrecedent = 0;
    e.dwSuivant = m_pBuckets[b];
    if (e.dwSuivant) _El(e.dwSuivant).dwPrecedent = n;
    m_pBuckets[b] = n;
    ++m_nNbElement;
}

uint32_t CHashTableBounce::__dwTrouve(const void* pCle) const {
    // Without buckets the modulo on the next line would divide by zero.
    if (!m_nNbElement || !m_nNbBucket) return 0;
    for (uint32_t n = m_pBuckets[m_pfHashVal(pCle) % m_nNbBucket]; n; n = _El(n).dwSuivant)
        if (m_pfCmp(_El(n).pCle, pCle) == 0) return n;
    return 0;
}

// The pointer leads into the pool: an add that grows the table or a deletion that shrinks it can
// make it invalid.
void** CHashTableBounce::pGetElement(const void* pCle) const {
    uint32_t n = __dwTrouve(pCle);
    return n ? &_El(n).pValeur : nullptr;
}

// Either output may be null, and neither is written when the key is absent. ppCle receives the
// stored key pointer, which may differ from the equal one passed in.
bool CHashTableBounce::bGetElement(const void* pCle, void** ppValeur, const void** ppCle) const {
    uint32_t n = __dwTrouve(pCle);
    if (!n) return false;
    if (ppValeur) *ppValeur = _El(n).pValeur;
    if (ppCle) *ppCle = _El(n).pCle;
    return true;
}

// Unlinks a used element and puts it at the head of the free chain, so the next add takes it. It
// may hash the key, so the key must not be released before. It never shrinks the table: that is
// left to the callers.
void CHashTableBounce::__DeleteFromHash(uint32_t n) {
    _stELEMENT& e = _El(n);
    if (e.dwPrecedent) {
        _El(e.dwPrecedent).dwSuivant = e.dwSuivant;
    } else {
        // The first of its bucket. A key replaced through bParseSetKey may no
        // longer hash to the bucket that holds it: then the bucket is sought.
        uint32_t b = m_pfHashVal(e.pCle) % m_nNbBucket;
        if (m_pBuckets[b] != n)
            for (b = 0; b < m_nNbBucket && m_pBuckets[b] != n; ++b) {
            }
        if (b < m_nNbBucket) m_pBuckets[b] = e.dwSuivant;
    }
    if (e.dwSuivant) _El(e.dwSuivant).dwPrecedent = e.dwPrecedent;
    e.dwPrecedent = kLIBRE;
    e.dwSuivant = m_nPremierLibre;
    m_nPremierLibre = n;
    --m_nNbElement;
}

bool CHashTableBounce::xbDeleteElement(const void* pCle, void** ppValeur, const void** ppCle) {
    uint32_t n = __dwTrouve(pCle);
    if (!n) return false;
    if (ppValeur) *ppValeur = _El(n).pValeur;
    if (ppCle) *ppCle = _El(n).pCle;
    __DeleteFromHash(n);
    // Shrinks when the count falls under half the pool of the level below. At level 1 the limit is
    // 17 / 4 = 4: with 3 elements left the table returns to a pool of 8, which leaves room before
    // it must grow again. The result is ignored, since the element is already removed.
    if (m_nProfondeur == 0 && m_nNiveau > 0 && m_nNbElement < g__ToutPretToutChaud[m_nNiveau - 1] / 4) __bReduce();
    return true;
}

bool CHashTableBounce::bDeleteElement(const void* pCle, void** ppValeur, const void** ppCle) {
    uint32_t n = __dwTrouve(pCle);
    if (!n) return false;
    if (ppValeur) *ppValeur = _El(n).pValeur;
    if (ppCle) *ppCle = _El(n).pCle;
    __DeleteFromHash(n);
    if (m_nProfondeur == 0 && m_nNiveau > 0 && m_nNbElement < g__ToutPretToutChaud[m_nNiveau - 1] / 4)
        return __bReduce();
    return true;
}

void CHashTableBounce::__xReduce() { __bReduce(); }

// Elements get new numbers here, which would mislead a walk; the delete methods check
// m_nProfondeur before calling, this method does not. The count must already fit the pool one
// level down, as their threshold ensures.
bool CHashTableBounce::__bReduce() {
    if (m_nNiveau == 0) return true;
    uint32_t k = m_nNiveau;
    uint32_t l = k - 1;
    // Deletions during walks can leave the table far too large, so several levels may go at once.
    // At level 3 with 23 elements, 23 is under 53 / 2 = 26, so level 1 is tried; level 0 holds
    // only 8, so the table stops at level 1.
    if (k >= 2 && m_nNbElement < g__ToutPretToutChaud[k - 2] / 2) {
        l = k - 2;
        while (l > 0 && nPool(l - 1) > m_nNbElement) --l;
    }
    uint32_t nTaille = nPool(l);
    // The elements must leave the tail before the blocks are cut, and m_nTaillePool must still
    // hold the old size, which bounds the scan in __Compact.
    __Compact(nTaille);
    // Shrinking a block keeps its contents; a refused shrink keeps the
    // larger block, which is still valid (the table is then smaller than
    // its blocks, and the answer false).
    bool bOk = true;
    if (void* p = XMALLOC_pResize_(m_pPool, sizeof(_stELEMENT) * nTaille)) m_pPool = static_cast<_stELEMENT*>(p);
    else bOk = false;
    m_nTaillePool = nTaille;
    if (void* p = XMALLOC_pResize_(m_pBuckets, sizeof(uint32_t) * g__ToutPretToutChaud[l]))
        m_pBuckets = static_cast<uint32_t*>(p);
    else bOk = false;
    m_nNbBucket = g__ToutPretToutChaud[l];
    m_nNiveau = l;
    __RehashElement();
    return bOk;
}

void CHashTableBounce::__Compact(uint32_t nNouvelleTaille) {
    // Each used element above the new size moves into the lowest free
    // element below it; the buckets are rebuilt afterwards.
    uint32_t nLibre = 1;
    for (uint32_t n = nNouvelleTaille + 1; n <= m_nTaillePool; ++n) {
        if (_El(n).dwPrecedent == kLIBRE) continue;
        while (nLibre <= nNouvelleTaille && _El(nLibre).dwPrecedent != kLIBRE) ++nLibre;
        if (nLibre > nNouvelleTaille) break;  // cannot happen when the count fits
        // The copied links are those of the old place and mean nothing here until __RehashElement
        // runs. With a new size of 8 and elements 3 and 20 in use, 20 moves to 1 and 3 stays.
        _El(nLibre) = _El(n);
        _El(n).dwPrecedent = kLIBRE;
        ++nLibre;
    }
    // The free chain: the free elements below the new size, highest first.
    m_nPremierLibre = 0;
    for (uint32_t n = 1; n <= nNouvelleTaille; ++n) {
        if (_El(n).dwPrecedent != kLIBRE) continue;
        _El(n).dwSuivant = m_nPremierLibre;
        m_nPremierLibre = n;
    }
}

// Visits the pool by increasing number, not through the chains, so deleting the element just
// returned does not disturb the walk. *pnPosition is the number of that element: with 2 and 5 in
// use, the calls give 2, then 5, then false.
bool CHashTableBounce::bParseTable(uint32_t* pnPosition, bool bSupprime, void** ppValeur, const void** ppCle) {
    if (*pnPosition == 0) ++m_nProfondeur;
    uint32_t n = *pnPosition + 1;
    while (n <= m_nTaillePool && _El(n).dwPrecedent == kLIBRE) ++n;
    if (n > m_nTaillePool) {
        // The end of the walk lowers the depth that its first call raised; on an empty table both
        // happen in the same call. Nothing shrinks here: a later deletion outside any walk does
        // it.
        if (m_nProfondeur) --m_nProfondeur;
        *pnPosition = m_nTaillePool;
        return false;
    }
    if (ppValeur) *ppValeur = _El(n).pValeur;
    if (ppCle) *ppCle = _El(n).pCle;
    if (bSupprime) __DeleteFromHash(n);
    *pnPosition = n;
    return true;
}

// Meant for a walk left early, once. After bParseTable has returned false the depth is already
// lowered, and a second decrement would count against another walk still under way.
void CHashTableBounce::StopParsing() {
    if (m_nProfondeur) --m_nProfondeur;
}

// Only the range is checked, so the position must be that of an element still in use.
bool CHashTableBounce::bParseSetElement(uint32_t nPosition, void* pValeur, void** ppAncien) {
    if (nPosition == 0 || nPosition > m_nTaillePool) return false;
    if (ppAncien) *ppAncien = _El(nPosition).pValeur;
    _El(nPosition).pValeur = pValeur;
    return true;
}

// The element stays in its present bucket. A new key equal to the old one is still found; one that
// belongs to another bucket is found only after the next rehash.
bool CHashTableBounce::bParseSetKey(uint32_t nPosition, const void* pCle, const void** ppAncien) {
    if (nPosition == 0 || nPosition > m_nTaillePool) return false;
    if (ppAncien) *ppAncien = _El(nPosition).pCle;
    _El(nPosition).pCle = pCle;
    return true;
}

void CHashTableBounce::xDeleteAll(uint32_t n) {
    // A table already empty keeps its arrays whatever n is. Otherwise 0 becomes 7, which gives the
    // smallest pool.
    if (m_nNbElement) __xInit(n ? n : 7, true);
}

bool CHashTableBounce::DeleteAll(uint32_t n) { return !m_nNbElement || __Init(n ? n : 7, true) != nullptr; }

bool CHashTableBounce::bAddElement(const void* pCle, void* pValeur) {
    // Growing first means xAddElement finds a free element and does not reach its own throwing
    // growth.
    if (!m_nPremierLibre && !__bGrow()) return false;
    xAddElement(pCle, pValeur);
    return true;
}

// ---- Logical names ----

int CHashTableBounce::nStringLogiqueCompare(const void* pCle1, const void* pCle2) {
    return STR_nCompareW(static_cast<const wchar_t*>(pCle1), static_cast<const wchar_t*>(pCle2), 3);
}

uint32_t CHashTableBounce::dwStringLogiqueHashVal(const void* pCle) {
    return CHashCompStringFlags<const wchar_t*, 3>()(static_cast<const wchar_t*>(pCle));
}

uint32_t __dwHashStringFlags(const wchar_t* psz, unsigned int nFlags) {
    uint32_t h = 5381;
    if (!psz || !*psz) return h;
    // Works on h by reference, so hashing a text in pieces gives the same result as hashing it
    // whole; the character-by-character path below relies on this. The sum wraps modulo 2^32. A
    // mapped form of "A" alone gives 5381 * 33 + 65 = 177638.
    auto hache = [&h](const wchar_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = h * 33 + static_cast<uint32_t>(p[i]);
    };
    const size_t nLongueur = std::wcslen(psz);
    if (nLongueur > static_cast<size_t>(INT32_MAX / 2)) {
        hache(psz, nLongueur);
        return h;
    }
    const int n = static_cast<int>(nLongueur);
    // The mapped form may be longer than the text: ask its length first.
    const int nBesoin = STR_nMapStringEx(nFlags, nullptr, 0, psz, n);
    if (nBesoin <= 0) {  // no locale service: the text as it stands
        hache(psz, nLongueur);
        return h;
    }
    wchar_t szLocal[256];
    wchar_t* p = szLocal;
    if (nBesoin > static_cast<int>(sizeof szLocal / sizeof *szLocal)) {
        p = static_cast<wchar_t*>(XMALLOC_pNew_(static_cast<size_t>(nBesoin) * sizeof(wchar_t)));
        if (!p) {
            // No room for the mapped form (a hash cannot fail): map one
            // character at a time, as the mapping of the whole text does.
            for (size_t i = 0; i < nLongueur; ++i) {
                wchar_t c[4] = {};
                const int k = STR_nMapCharEx(nFlags, c, psz[i]);
                hache(c, static_cast<size_t>(k > 0 && k <= 4 ? k : 0));
            }
            return h;
        }
    }
    const int nMappe = STR_nMapStringEx(nFlags, p, nBesoin, psz, n);
    // A returned length outside 1..nBesoin counts as zero characters, so nothing beyond the buffer
    // is read.
    hache(p, static_cast<size_t>(nMappe > 0 && nMappe <= nBesoin ? nMappe : 0));
    if (p != szLocal) XMALLOC_Del_(p);
    return h;
}
