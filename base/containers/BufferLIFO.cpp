/*
 * Stores fixed-size elements in singly linked heap nodes, for a stack linked from its top and a
 * queue linked from front to back. Both build nodes with pNouveauNoeud and free what is left with
 * LibereChaine. Nodes never move, so a pointer to a stored element holds until that element is
 * popped or its container destroyed.
 */
#include "base/containers/BufferLIFO.h"

#include <cstddef>
#include <cstring>

#include "base/platform/XMalloc.h"

struct _STNoeudBuffer {
    _STNoeudBuffer* pSuivant;
    // The element's bytes follow.
    unsigned char* pElement() { return reinterpret_cast<unsigned char*>(this + 1); }
};
static_assert(sizeof(_STNoeudBuffer) == 8);

namespace {

// A null source gives a zeroed element. Callers build the node before touching their links, so an
// allocation that throws leaves the container as it was.
_STNoeudBuffer* pNouveauNoeud(const void* pElement, int nTaille) {
    auto* p = static_cast<_STNoeudBuffer*>(XXMALLOC_pNew_(sizeof(_STNoeudBuffer) + static_cast<size_t>(nTaille)));
    p->pSuivant = nullptr;
    if (pElement)
        std::memcpy(p->pElement(), pElement, static_cast<size_t>(nTaille));
    else
        std::memset(p->pElement(), 0, static_cast<size_t>(nTaille));
    return p;
}

void LibereChaine(_STNoeudBuffer* p) {
    while (p) {
        // Read before the node is freed, since the link lives inside it.
        _STNoeudBuffer* pSuivant = p->pSuivant;
        XMALLOC_Del_(p);
        p = pSuivant;
    }
}
}  // namespace

// ---- stack ----

CBufferLIFO::CBufferLIFO(int nTailleElement) : m_nTailleElement(nTailleElement < 0 ? 0 : nTailleElement) {}

CBufferLIFO::~CBufferLIFO() {
    LibereChaine(m_pSommet);
}

void* CBufferLIFO::Push(const void* pElement) {
    _STNoeudBuffer* p = pNouveauNoeud(pElement, m_nTailleElement);
    p->pSuivant = m_pSommet;
    m_pSommet = p;
    ++m_nNbElement;
    return p->pElement();
}

void* CBufferLIFO::Push() {
    return Push(nullptr);
}

void* CBufferLIFO::Next() const {
    return m_pSommet ? m_pSommet->pElement() : nullptr;
}

void* CBufferLIFO::GetAt(int i) const {
    // The negative test comes first: cast to unsigned, -1 would be a huge index. After pushing A,
    // B and C, index 0 gives C and index 2 gives A.
    if (i < 0 || static_cast<uint32_t>(i) >= m_nNbElement) return nullptr;
    _STNoeudBuffer* p = m_pSommet;
    for (; i > 0; --i) p = p->pSuivant;
    return p->pElement();
}

bool CBufferLIFO::Pop(void* pCible) {
    if (!m_pSommet) return false;
    _STNoeudBuffer* p = m_pSommet;
    if (pCible) std::memcpy(pCible, p->pElement(), static_cast<size_t>(m_nTailleElement));
    m_pSommet = p->pSuivant;
    XMALLOC_Del_(p);
    --m_nNbElement;
    return true;
}

bool CBufferLIFO::Pop() {
    return Pop(nullptr);
}

// ---- queue ----

CBufferFIFO::CBufferFIFO(int nTailleElement) : m_nTailleElement(nTailleElement < 0 ? 0 : nTailleElement) {}

CBufferFIFO::~CBufferFIFO() {
    LibereChaine(m_pPremier);
}

void* CBufferFIFO::_pAjoute(const void* pElement) {
    _STNoeudBuffer* p = pNouveauNoeud(pElement, m_nTailleElement);
    if (m_pDernier)
        m_pDernier->pSuivant = p;
    else
        m_pPremier = p;
    m_pDernier = p;
    ++m_nNbElement;
    return p->pElement();
}

void* CBufferFIFO::Push(const void* pElement) {
    _pAjoute(pElement);
    // Pushing A then B answers A's bytes both times; only the form without argument answers the
    // new element.
    return m_pPremier->pElement();
}

void* CBufferFIFO::Push() {
    return _pAjoute(nullptr);
}

void* CBufferFIFO::Next() const {
    return m_pPremier ? m_pPremier->pElement() : nullptr;
}

bool CBufferFIFO::Pop(void* pCible) {
    if (!m_pPremier) return false;
    _STNoeudBuffer* p = m_pPremier;
    if (pCible) std::memcpy(pCible, p->pElement(), static_cast<size_t>(m_nTailleElement));
    m_pPremier = p->pSuivant;
    // The last node is gone too; without this reset the next _pAjoute would write its link into
    // freed memory.
    if (!m_pPremier) m_pDernier = nullptr;
    XMALLOC_Del_(p);
    --m_nNbElement;
    return true;
}

// Takes the front element, exactly as Pop does.
bool CBufferFIFO::PopLast(void* pCible) {
    return Pop(pCible);
}

bool CBufferFIFO::Pop() {
    return Pop(nullptr);
}
