/*
 * Appends through a tail pointer and reads by index by walking the chunk links.
 */
#include "sql/jsonpath/JsonValueList.h"

void CJsonValueList::Reset() {
    m_nNombre = 0;
    // The tail must leave the chunks freed below, or the next Add would write into them.
    m_pclQueue = &m_clPremier;
    m_clPremier.m_pclSuivant = nullptr;
    m_clBlocs.LibereTout();
}

void CJsonValueList::Add(const CJsonNodeBase* pcl) {
    const int32_t nSlot = m_nNombre % TAILLE_CHUNK;
    // Item 30 opens a second chunk; item 0 also has slot 0 but uses the built-in one.
    if (nSlot == 0 && m_nNombre > 0) {
        auto* pclChunk = static_cast<CChunk*>(m_clBlocs.Allocate(sizeof(CChunk)));
        pclChunk->m_pclSuivant = nullptr;
        m_pclQueue->m_pclSuivant = pclChunk;
        m_pclQueue = pclChunk;
    }
    m_pclQueue->m_tabItems[nSlot] = pcl;
    ++m_nNombre;
}

const CJsonNodeBase* CJsonValueList::pclGet(int32_t i) const {
    if (i < 0 || i >= m_nNombre) return nullptr;
    const CChunk* p = &m_clPremier;
    for (int32_t n = i / TAILLE_CHUNK; n > 0; --n) p = p->m_pclSuivant;
    return p->m_tabItems[i % TAILLE_CHUNK];
}
