// A doubly linked list of fixed-size elements with a cursor: the current
// node and its index are kept, so walking and indexed access near the
// cursor cost no walk from the start. Elements are copied as raw bytes; each
// node is one heap block (links, then the element). Running out of memory
// throws std::bad_alloc.
//
// The cursor is either on a node (index 0 to count - 1) or off the list:
// past the end (index = count) or before the start (index -1, also the
// index of an empty list).
#pragma once
#include <cstddef>

class CListeDeBuffer {
public:
    struct CLinkedElement {
        CLinkedElement* pSuivant;
        CLinkedElement* pPrecedent;
        // The element's bytes follow.
        unsigned char* pElement() { return reinterpret_cast<unsigned char*>(this + 1); }
    };

    explicit CListeDeBuffer(int nTailleElement);
    ~CListeDeBuffer();
    CListeDeBuffer(const CListeDeBuffer&) = delete;
    CListeDeBuffer& operator=(const CListeDeBuffer&) = delete;

    // Makes this empty list a cursor copy of source: it sees source's nodes
    // and walks them with its own cursor (starting where source's is),
    // leaving source's cursor alone. A cursor copy owns nothing and cannot
    // add or remove nodes; it goes stale when source changes other than
    // through ExtraitListe. False when this list is not empty.
    bool CopieCurseur(const CListeDeBuffer& source);
    bool bEstCopieCurseur() const { return !m_bProprietaire; }

    // Adds a copy of the element (zero bytes for null) after the current
    // node, or in front of it when bAvant, and makes it current; answers the
    // new element. With the cursor off the list the node goes at the end (at
    // the start when the cursor is before the start). Null on a cursor copy.
    void* Ajoute(const void* pElement, bool bAvant);

    void* pCourant() const { return m_pCourant ? m_pCourant->pElement() : nullptr; }
    static void* pGetElem(CLinkedElement* pNoeud) { return pNoeud ? pNoeud->pElement() : nullptr; }

    // Move the cursor one node on / back, off the list at either end (the
    // index still changes by one). From off the list, the cursor comes back
    // onto the nearest node when it moves towards the list and otherwise
    // stays where it is. VaSuivant answers the new node.
    CLinkedElement* VaSuivant();
    void VaPrecedent();
    // Move only when there is a next / previous node and answer its
    // element; otherwise null, the cursor staying put.
    void* pVaSuivant();
    void* pVaPrecedent();

    // Puts the cursor on node i and answers its element; null, cursor
    // unchanged, for an index outside the list.
    void* pVaSurNumero(int i);

    // Where pVaSurNumero starts its walk to node i: from the first node when
    // both the distance from the current index and the distance from the end
    // are at least i; else from the last node when the distance from the
    // current index is at least the distance from the end; else from the
    // current node (only when the cursor is on a node).
    enum EDepartParcours { eDEPART_DEBUT, eDEPART_FIN, eDEPART_COURANT };
    static EDepartParcours s_eDepartParcours(int i, int nNbElement, int nIndiceCourant, bool bCurseurSurNoeud);

    // Removes the current node; the previous node becomes current, or the
    // new first node when the first was removed. Answers the new count
    // (nothing happens with the cursor off the list or on a cursor copy).
    int SupprimeCourant();
    // Frees every node; answers the former count. A cursor copy only lets
    // go of the nodes.
    int SupprimeTout();

    // Moves the run of source's nodes from pclDe's cursor up to, not
    // including, pclA's cursor (to the end when pclA is off the list past
    // the end) into this empty list, cursor on its first node. pclDe and
    // pclA are cursor copies of source; source and both copies are brought
    // up to date (after the call both copies stand on the node that follows
    // the run). False, nothing moved, when this list is not empty, when
    // pclDe's cursor is off the list or equals pclA's, or when the cursors
    // are not a run of source in that order.
    bool ExtraitListe(CListeDeBuffer& source, CListeDeBuffer& pclDe, CListeDeBuffer& pclA);

    int nGetNbElement() const { return m_nNbElement; }
    int nGetIndiceCourant() const { return m_nIndiceCourant; }
    int nGetTailleElement() const { return m_nTailleElement; }
    CLinkedElement* pclGetPremier() const { return m_pPremier; }
    CLinkedElement* pclGetDernier() const { return m_pDernier; }
    CLinkedElement* pclGetCourant() const { return m_pCourant; }

private:
    void _LibereNoeuds();

    CLinkedElement* m_pPremier = nullptr;
    CLinkedElement* m_pDernier = nullptr;
    CLinkedElement* m_pCourant = nullptr;
    int m_nTailleElement;
    int m_nNbElement = 0;
    int m_nIndiceCourant = -1;
    // False for a cursor copy (held in the padding after the index).
    bool m_bProprietaire = true;
};
static_assert(sizeof(CListeDeBuffer::CLinkedElement) == 16);
static_assert(offsetof(CListeDeBuffer::CLinkedElement, pPrecedent) == 8);
static_assert(sizeof(CListeDeBuffer) == 40);
