// A stack (`CBufferLIFO`) and a queue (`CBufferFIFO`) of fixed-size blocks.
// Each block lives in its own heap node (a next pointer, then the bytes) and
// is copied in and out as raw bytes. Running out of memory throws
// std::bad_alloc.
#pragma once
#include <cstdint>

// A node of the stack and of the queue (defined with them).
struct _STNoeudBuffer;

class CBufferLIFO {
public:
    explicit CBufferLIFO(int nTailleElement);
    ~CBufferLIFO();
    CBufferLIFO(const CBufferLIFO&) = delete;
    CBufferLIFO& operator=(const CBufferLIFO&) = delete;

    // Puts a copy of the element on top; answers the stored element.
    void* Push(const void* pElement);
    // Puts a zeroed element on top for the caller to fill; answers it.
    void* Push();
    // The top element, null when empty.
    void* Next() const;
    // The element i places below the top (0 is the top); null when i is not
    // below the count.
    void* GetAt(int i) const;
    // Copies the top element to the target (when given) and drops it; false
    // when empty.
    bool Pop(void* pCible);
    bool Pop();

    uint32_t nGetNbElement() const { return m_nNbElement; }

private:
    _STNoeudBuffer* m_pSommet = nullptr;
    int m_nTailleElement;
    uint32_t m_nNbElement = 0;
};
static_assert(sizeof(CBufferLIFO) == 16);

class CBufferFIFO {
public:
    explicit CBufferFIFO(int nTailleElement);
    ~CBufferFIFO();
    CBufferFIFO(const CBufferFIFO&) = delete;
    CBufferFIFO& operator=(const CBufferFIFO&) = delete;

    // Appends a copy of the element at the back; answers the front element.
    void* Push(const void* pElement);
    // Appends a zeroed element at the back and answers that new element, for
    // the caller to fill.
    void* Push();
    // The front element, null when empty.
    void* Next() const;
    // Copy the front element to the target (when given) and remove it; false
    // when empty.
    bool Pop(void* pCible);
    bool PopLast(void* pCible);
    bool Pop();

    uint32_t nGetNbElement() const { return m_nNbElement; }

private:
    void* _pAjoute(const void* pElement);

    _STNoeudBuffer* m_pPremier = nullptr;
    _STNoeudBuffer* m_pDernier = nullptr;
    int m_nTailleElement;
    uint32_t m_nNbElement = 0;
};
static_assert(sizeof(CBufferFIFO) == 24);
