// The attachment store of XOP binary parts: one store for the whole module
// mapping a libxml2 node to the binary bytes that travel with it as a
// separate MTOM part. Every operation takes the store's recursive mutex for
// its whole duration. The store holds one reference on each stored buffer
// and does not watch the nodes itself: the module's node-deregistration hook
// removes the entry of every node libxml2 frees, so that a node allocated
// later at the same address never finds stale bytes.
#pragma once
#include <libxml/tree.h>

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "base/strings/KLBIN.h"

class CXOPData {
public:
    static CXOPData& rclGetInstance();

    // Stores clValeur for pNoeud, replacing an earlier value.
    void SetData(xmlNodePtr pNoeud, const CKLBIN& clValeur);
    // True and clValeur set (the buffer shared) when the node has a value.
    bool bGetData(xmlNodePtr pNoeud, CKLBIN& clValeur);
    // Copies the attachments of a subtree: the source's value onto the
    // destination, then the children paired by position, depth first.
    // Nodes without a value leave the destination's value untouched.
    void CopyData(xmlNodePtr pDestination, xmlNodePtr pSource);
    // Removes the node's entry only (its descendants keep theirs).
    void DeleteData(xmlNodePtr pNoeud);
    // Drops every value; the store stays usable.
    void Term();
    // Number of entries.
    size_t nGetNbEntrees();

private:
    CXOPData() = default;
    void _CopyData(xmlNodePtr pDestination, xmlNodePtr pSource);

    std::recursive_mutex m_Mutex;
    std::unordered_map<xmlNodePtr, CKLBIN> m_Table;
    // The number of entries, read without the mutex by DeleteData so that
    // freeing nodes costs nothing while the store is empty.
    std::atomic<size_t> m_nEntrees{0};
};
