/*
 * Hashes strings and keeps key and value pointers in chained buckets, chosen by dwVHashVal modulo
 * the bucket count. Ajoute, bRecherche and bSupprime work at the current size, except that Ajoute
 * creates the first buckets; the DYN forms also resize, before an add or after a removal. A resize
 * hashes every stored key again, so a key must stay alive, with an unchanged hash, as long as its
 * entry is in the table.
 */
#include "base/containers/HashBase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <new>

#include "base/platform/XMath.h"
#include "base/text/STRCP1252.h"

namespace {

// One C.UTF-8 locale object for the whole process, so that the folding of
// the case-blind hashes never depends on the locale set by setlocale.
locale_t LocaleHash() {
    static const locale_t s_loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        // The fallback still ignores setlocale, but folds ASCII letters only.
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return s_loc;
}

wchar_t cMajuscule(wchar_t c) { return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(c), LocaleHash())); }

}  // namespace

// Order does not count: "ab" and "ba" both give 97 + 98 = 195.
uint32_t dwHashValT(const wchar_t* s) {
    uint32_t h = 0;
    if (s)
        for (; *s; ++s) h += static_cast<uint32_t>(*s);
    return h;
}

uint32_t dwHashValTA(const char* s) {
    uint32_t h = 0;
    // The signed step matters from 0x80 up: byte 0xE9 adds -23, so 'A' followed by 0xE9 gives 65 -
    // 23 = 42.
    if (s)
        for (; *s; ++s) h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*s)));
    return h;
}

uint32_t dwHashValTi(const wchar_t* s) {
    uint32_t h = 0;
    if (s)
        for (; *s; ++s) h += static_cast<uint32_t>(cMajuscule(*s));
    return h;
}

uint32_t dwHashValTiA(const char* s) {
    uint32_t h = 0;
    if (!s) return h;
    for (; *s; ++s) {
        // The byte's character in code page 1252, folded, and back to its
        // byte when the upper-case form has one (else the byte stays).
        unsigned char b = static_cast<unsigned char>(*s);
        // With the UTF-8 folding, 0xE9 (é) becomes 0xC9 and adds -55, the same as É.
        unsigned char m = b;
        wchar_t u = cMajuscule(STR_FromCP1252(b));
        unsigned char r;
        if (STR_bIsCp1252(u, &r) && r != 0) m = r;
        h += static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(m)));
    }
    return h;
}

// Raw storage, so that each bucket can be constructed with the entry size; it must go back through
// _LibereBuckets with the same n, which runs the destructors by hand.
CListeDeBuffer* CHashBase::_pxCreeBuckets(int n) {
    auto* p = static_cast<CListeDeBuffer*>(::operator new(sizeof(CListeDeBuffer) * static_cast<size_t>(n)));
    for (int i = 0; i < n; ++i) new (p + i) CListeDeBuffer(static_cast<int>(sizeof(STEntree)));
    return p;
}

void CHashBase::_LibereBuckets(CListeDeBuffer* p, int n) {
    if (!p) return;
    for (int i = 0; i < n; ++i) p[i].~CListeDeBuffer();
    ::operator delete(p);
}

CHashBase::CHashBase(int nNbBucket) {
    if (nNbBucket > 0) {
        m_pBuckets = _pxCreeBuckets(nNbBucket);
        m_nNbBucket = nNbBucket;
    }
}

// Frees the buckets and their entries only; the keys and values pointed to stay with the caller.
CHashBase::~CHashBase() { _LibereBuckets(m_pBuckets, m_nNbBucket); }

void CHashBase::Ajoute(const void* pCle, void* pValeur) {
    // Without buckets the modulo below would divide by zero.
    if (m_nNbBucket <= 0) RedimensionneTable(43);
    STEntree e{pCle, pValeur};
    m_pBuckets[dwVHashVal(pCle) % static_cast<uint32_t>(m_nNbBucket)].Ajoute(&e, true);
    ++m_nNbElement;
}

// With the default factor 3, 43 buckets grow at 129 entries: 86 is raised to the next prime, 89.
// An empty table without buckets passes the test as 0 < 0 is false, and starts at 2, so AjouteDYN
// never reaches the 43 of Ajoute.
void CHashBase::_RedimentionneTablePlus() {
    if (static_cast<int64_t>(m_nNbElement) < static_cast<int64_t>(m_nNbBucket) * m_nFacteurHaut) return;
    unsigned long n = static_cast<unsigned long>(m_nNbBucket) * 2;
    if (n < 2) n = 2;
    while (!CXMath::bEstPremier(n)) ++n;
    RedimensionneTable(static_cast<int>(n));
}

void CHashBase::AjouteDYN(const void* pCle, void* pValeur) {
    _RedimentionneTablePlus();
    Ajoute(pCle, pValeur);
}

bool CHashBase::bRecherche(const void* pCle, void** ppValeur, const void** ppCle) {
    if (m_nNbBucket <= 0) return false;
    CListeDeBuffer& l = m_pBuckets[dwVHashVal(pCle) % static_cast<uint32_t>(m_nNbBucket)];
    for (void* p = l.pVaSurNumero(0); p; p = l.pVaSuivant()) {
        auto* e = static_cast<STEntree*>(p);
        if (bCleEgales(e->pCle, pCle)) {
            if (ppValeur) *ppValeur = e->pValeur;
            if (ppCle) *ppCle = e->pCle;
            return true;
        }
    }
    return false;
}

// Walks the nodes directly instead of using the list's cursor, which therefore stays where it was.
bool CHashBase::bRechercheConst(const void* pCle, void** ppValeur, const void** ppCle) const {
    if (m_nNbBucket <= 0) return false;
    const CListeDeBuffer& l = m_pBuckets[dwVHashVal(pCle) % static_cast<uint32_t>(m_nNbBucket)];
    for (auto* n = l.pclGetPremier(); n; n = n->pSuivant) {
        auto* e = reinterpret_cast<STEntree*>(n->pElement());
        if (bCleEgales(e->pCle, pCle)) {
            if (ppValeur) *ppValeur = e->pValeur;
            if (ppCle) *ppCle = e->pCle;
            return true;
        }
    }
    return false;
}

bool CHashBase::bSupprime(const void* pCle) {
    if (!bRecherche(pCle, nullptr, nullptr)) return false;
    // The search has just left this bucket's cursor on the matching entry. Only that one goes; an
    // equal key added twice keeps its other entry.
    m_pBuckets[dwVHashVal(pCle) % static_cast<uint32_t>(m_nNbBucket)].SupprimeCourant();
    --m_nNbElement;
    return true;
}

// With the default factor 1, 89 buckets holding 88 entries shrink to 47, the first prime from 44
// up.
void CHashBase::_RedimentionneTableMoins() {
    if (static_cast<int64_t>(m_nNbElement) >= static_cast<int64_t>(m_nNbBucket) * m_nFacteurBas) return;
    unsigned long n = static_cast<unsigned long>(m_nNbBucket) / 2;
    while (!CXMath::bEstPremier(n)) ++n;
    // The floor also stops the shrinking: at 43 buckets the resize is asked for the same size and
    // does nothing.
    if (n < 43) n = 43;
    RedimensionneTable(static_cast<int>(n));
}

bool CHashBase::bSupprimeDYN(const void* pCle) {
    if (!bSupprime(pCle)) return false;
    _RedimentionneTableMoins();
    return true;
}

void CHashBase::SupprimeTout() {
    for (int i = 0; i < m_nNbBucket; ++i) m_pBuckets[i].SupprimeTout();
    m_nNbElement = 0;
}

// Empties the table step by step when the caller starts *pnBucket at 0 and passes it back each
// time. A stored null value looks like the end; *pnBucket equal to the bucket count tells the real
// end. *ppCle is not written then.
void CHashBase::SupprimeCourant(int* pnBucket, void** ppValeur, const void** ppCle) {
    for (int i = *pnBucket; i < m_nNbBucket; ++i) {
        CListeDeBuffer& l = m_pBuckets[i];
        if (l.nGetNbElement() == 0) continue;
        *pnBucket = i;
        auto* e = static_cast<STEntree*>(l.pVaSurNumero(0));
        *ppValeur = e->pValeur;
        if (ppCle) *ppCle = e->pCle;
        l.SupprimeCourant();
        --m_nNbElement;
        return;
    }
    *pnBucket = m_nNbBucket;
    *ppValeur = nullptr;
}

void CHashBase::RedimensionneTable(int n) {
    if (n <= 0 || n == m_nNbBucket) return;
    CListeDeBuffer* pNew = _pxCreeBuckets(n);
    // Entries are moved straight from the old lists into the new ones.
    for (int i = 0; i < m_nNbBucket; ++i) {
        CListeDeBuffer& l = m_pBuckets[i];
        while (l.nGetNbElement() > 0) {
            auto* e = static_cast<STEntree*>(l.pVaSurNumero(0));
            STEntree c = *e;
            try {
                pNew[dwVHashVal(c.pCle) % static_cast<uint32_t>(n)].Ajoute(&c, true);
            } catch (...) {
                _LibereBuckets(pNew, n);
                throw;
            }
            // Dropped only once the new list has its copy; this also makes the next entry number 0
            // and ends the loop.
            l.SupprimeCourant();
        }
    }
    _LibereBuckets(m_pBuckets, m_nNbBucket);
    m_pBuckets = pNew;
    m_nNbBucket = n;
}
