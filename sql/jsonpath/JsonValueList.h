// The list of items a JSON path execution yields: node pointers in chunks
// of 30, the first chunk inside the list itself so that short lists (the
// executor's temporaries above all) need no allocation. Further chunks come
// from the list's own 4096-byte blocks. The list owns no node.
#pragma once
#include <cstdint>

#include "sql/json/BlockAllocator.h"

struct CJsonNodeBase;

class CJsonValueList {
public:
    static constexpr int TAILLE_CHUNK = 30;

    // 30 items, then the next chunk.
    struct CChunk {
        const CJsonNodeBase* m_tabItems[TAILLE_CHUNK];
        CChunk* m_pclSuivant;
    };

    CJsonValueList() { m_clPremier.m_pclSuivant = nullptr; }
    CJsonValueList(const CJsonValueList&) = delete;
    CJsonValueList& operator=(const CJsonValueList&) = delete;

    // Count 0, the chunk blocks freed.
    void Reset();
    // Appends the item (a new chunk when the tail is full).
    void Add(const CJsonNodeBase* pcl);
    int32_t nGetNombre() const { return m_nNombre; }
    // The item at index i (0 <= i < count), walking the chunks.
    const CJsonNodeBase* pclGet(int32_t i) const;

    class CJsonValueListIterator IteratorBegin() const;

private:
    friend class CJsonValueListIterator;

    CChunk m_clPremier;
    CChunk* m_pclQueue = &m_clPremier;
    int32_t m_nNombre = 0;
    CBlockAllocator<4096, 8, CMallocAllocator> m_clBlocs;
};

// Walks a list in order: the current chunk and the index.
class CJsonValueListIterator {
public:
    explicit CJsonValueListIterator(const CJsonValueList& cl) : m_pclListe(&cl), m_pclChunk(&cl.m_clPremier) {}

    bool bFin() const { return m_nIndice >= m_pclListe->m_nNombre; }
    const CJsonNodeBase* pclGet() const { return m_pclChunk->m_tabItems[m_nIndice % CJsonValueList::TAILLE_CHUNK]; }
    int32_t nGetIndice() const { return m_nIndice; }
    // Index + 1; past a multiple of 30 the next chunk.
    void IteratorNext() {
        ++m_nIndice;
        if (m_nIndice % CJsonValueList::TAILLE_CHUNK == 0 && m_pclChunk->m_pclSuivant)
            m_pclChunk = m_pclChunk->m_pclSuivant;
    }

private:
    const CJsonValueList* m_pclListe;
    const CJsonValueList::CChunk* m_pclChunk;
    int32_t m_nIndice = 0;
};

inline CJsonValueListIterator CJsonValueList::IteratorBegin() const { return CJsonValueListIterator(*this); }
