/*
 * Attaches binary values to libxml2 nodes through one shared table keyed by node address, guarded
 * by a recursive mutex. Values follow a subtree when it is copied and must be removed when a node
 * is freed, since its address may be reused. An atomic count mirrors the table size after each
 * change.
 */
#include "xml/xop/XOPData.h"

CXOPData& CXOPData::rclGetInstance() {
    static CXOPData s_clInstance;
    return s_clInstance;
}

void CXOPData::SetData(xmlNodePtr pNoeud, const CKLBIN& clValeur) {
    std::lock_guard<std::recursive_mutex> verrou(m_Mutex);
    m_Table[pNoeud] = clValeur;
    m_nEntrees = m_Table.size();
}

// On false, clValeur is left untouched.
bool CXOPData::bGetData(xmlNodePtr pNoeud, CKLBIN& clValeur) {
    std::lock_guard<std::recursive_mutex> verrou(m_Mutex);
    if (m_Table.empty()) return false;
    auto it = m_Table.find(pNoeud);
    if (it == m_Table.end()) return false;
    clValeur = it->second;
    return true;
}

// The caller must hold the mutex.
void CXOPData::_CopyData(xmlNodePtr pDestination, xmlNodePtr pSource) {
    if (!pDestination || !pSource) return;
    auto it = m_Table.find(pSource);
    if (it != m_Table.end()) {
        CKLBIN clValeur = it->second;  // the table may rehash on insertion
        m_Table[pDestination] = clValeur;
        m_nEntrees = m_Table.size();
    }
    // Attributes and entity references keep no children of their own here.
    if (pSource->type == XML_ENTITY_REF_NODE || pDestination->type == XML_ENTITY_REF_NODE) return;
    // Children are paired by position, so both subtrees need the same shape; the walk stops at the
    // shorter list.
    for (xmlNodePtr s = pSource->children, d = pDestination->children; s && d; s = s->next, d = d->next)
        _CopyData(d, s);
}

void CXOPData::CopyData(xmlNodePtr pDestination, xmlNodePtr pSource) {
    std::lock_guard<std::recursive_mutex> verrou(m_Mutex);
    if (m_Table.empty()) return;
    _CopyData(pDestination, pSource);
}

void CXOPData::DeleteData(xmlNodePtr pNoeud) {
    // Nobody stores bytes for a node while it is being freed.
    if (m_nEntrees.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::recursive_mutex> verrou(m_Mutex);
    if (m_Table.empty()) return;
    m_Table.erase(pNoeud);
    // With 128 buckets, the rehash below runs once fewer than 32 entries remain.
    m_nEntrees = m_Table.size();
    // Let the table shrink once deletions left it sparse.
    if (m_Table.bucket_count() > 64 && m_Table.size() * 4 < m_Table.bucket_count()) m_Table.rehash(0);
}

void CXOPData::Term() {
    std::lock_guard<std::recursive_mutex> verrou(m_Mutex);
    // Swapping with an empty table also frees the buckets, which clear() may keep.
    std::unordered_map<xmlNodePtr, CKLBIN>().swap(m_Table);
    m_nEntrees = 0;
}

size_t CXOPData::nGetNbEntrees() {
    std::lock_guard<std::recursive_mutex> verrou(m_Mutex);
    return m_Table.size();
}
