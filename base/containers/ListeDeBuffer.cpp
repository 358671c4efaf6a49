/*
 * Keeps fixed-size elements in a doubly linked list, each node allocated in one block with its
 * element, and moves a cursor over it. The cursor is a node pointer and an index that must change
 * together: with no current node, index -1 means before the first and an index equal to the count
 * means past the last. A list either owns its nodes or, after CopieCurseur, only borrows those of
 * another list to hold a second cursor on them. ExtraitListe uses two such borrowed cursors to
 * mark a run of nodes and moves it to another list without copying any element.
 */
#include "base/containers/ListeDeBuffer.h"

#include <cstring>
#include <initializer_list>

#include "base/platform/XMalloc.h"

// A negative size becomes 0, so the size computed in Ajoute cannot wrap when converted to size_t.
CListeDeBuffer::CListeDeBuffer(int nTailleElement) : m_nTailleElement(nTailleElement < 0 ? 0 : nTailleElement) {}

CListeDeBuffer::~CListeDeBuffer() {
    if (m_bProprietaire) _LibereNoeuds();
}

void CListeDeBuffer::_LibereNoeuds() {
    for (CLinkedElement* p = m_pPremier; p;) {
        // The successor is read before the node that holds it is released.
        CLinkedElement* pSuivant = p->pSuivant;
        XMALLOC_Del_(p);
        p = pSuivant;
    }
}

// Only a list without nodes can become a copy, otherwise its own nodes would be lost. The copy
// does not follow later changes of the source and must not be used on nodes the source has
// deleted.
bool CListeDeBuffer::CopieCurseur(const CListeDeBuffer& source) {
    if (&source == this || m_pPremier) return false;
    m_pPremier = source.m_pPremier;
    m_pDernier = source.m_pDernier;
    m_pCourant = source.m_pCourant;
    m_nTailleElement = source.m_nTailleElement;
    m_nNbElement = source.m_nNbElement;
    m_nIndiceCourant = source.m_nIndiceCourant;
    m_bProprietaire = false;
    return true;
}

// Inserts at the cursor, which then stands on the new node. With A B C and the cursor on B, bAvant
// gives A X B C with index 1, and false gives A B X C with index 2. Without a current node bAvant
// has no effect: the new node goes first or last depending on the side the cursor is on. A
// borrowed list refuses.
void* CListeDeBuffer::Ajoute(const void* pElement, bool bAvant) {
    if (!m_bProprietaire) return nullptr;
    const size_t nTaille = static_cast<size_t>(m_nTailleElement);
    auto* pNoeud = static_cast<CLinkedElement*>(XXMALLOC_pNew_(sizeof(CLinkedElement) + nTaille));
    if (pElement)
        std::memcpy(pNoeud->pElement(), pElement, nTaille);
    else
        std::memset(pNoeud->pElement(), 0, nTaille);

    CLinkedElement* pAvant;  // the node that will precede the new one
    if (m_nNbElement == 0) {
        pAvant = nullptr;
        m_nIndiceCourant = 0;
    } else if (m_pCourant) {
        if (bAvant) {
            pAvant = m_pCourant->pPrecedent;  // the index stays, now the new node's
        } else {
            pAvant = m_pCourant;
            ++m_nIndiceCourant;
        }
    } else if (m_nIndiceCourant < 0) {
        pAvant = nullptr;
        m_nIndiceCourant = 0;
    } else {
        pAvant = m_pDernier;
        // The count is not yet incremented, so it is the index of the new last node.
        m_nIndiceCourant = m_nNbElement;
    }
    CLinkedElement* pApres = pAvant ? pAvant->pSuivant : m_pPremier;
    pNoeud->pPrecedent = pAvant;
    pNoeud->pSuivant = pApres;
    if (pAvant)
        pAvant->pSuivant = pNoeud;
    else
        m_pPremier = pNoeud;
    if (pApres)
        pApres->pPrecedent = pNoeud;
    else
        m_pDernier = pNoeud;
    m_pCourant = pNoeud;
    ++m_nNbElement;
    return pNoeud->pElement();
}

// Can step off the end, unlike pVaSuivant, which stays on the last node and returns null. With 3
// nodes and index 2, it gives null and index 3; VaPrecedent then comes back to the last node.
CListeDeBuffer::CLinkedElement* CListeDeBuffer::VaSuivant() {
    if (m_pCourant) {
        m_pCourant = m_pCourant->pSuivant;
        ++m_nIndiceCourant;
    } else if (m_nIndiceCourant < 0 && m_pPremier) {
        m_pCourant = m_pPremier;
        m_nIndiceCourant = 0;
    }
    return m_pCourant;
}

void CListeDeBuffer::VaPrecedent() {
    if (m_pCourant) {
        m_pCourant = m_pCourant->pPrecedent;
        --m_nIndiceCourant;
    } else if (m_nIndiceCourant >= m_nNbElement && m_pDernier) {
        // In an empty list neither branch applies, and the cursor stays where it is.
        m_pCourant = m_pDernier;
        m_nIndiceCourant = m_nNbElement - 1;
    }
}

void* CListeDeBuffer::pVaSuivant() {
    if (!m_pCourant || !m_pCourant->pSuivant) return nullptr;
    m_pCourant = m_pCourant->pSuivant;
    ++m_nIndiceCourant;
    return m_pCourant->pElement();
}

void* CListeDeBuffer::pVaPrecedent() {
    if (!m_pCourant || !m_pCourant->pPrecedent) return nullptr;
    m_pCourant = m_pCourant->pPrecedent;
    --m_nIndiceCourant;
    return m_pCourant->pElement();
}

// Chooses the shortest way to node i, ties going to the start, then to the end. With 10 nodes and
// the cursor on 6, node 2 is reached from the start (2 steps against 4 and 7), node 8 from the end
// (1 against 2) and node 5 from the cursor.
CListeDeBuffer::EDepartParcours CListeDeBuffer::s_eDepartParcours(int i, int nNbElement, int nIndiceCourant,
                                                                  bool bCurseurSurNoeud) {
    const int nDistanceFin = nNbElement - i - 1;
    if (!bCurseurSurNoeud) return nDistanceFin >= i ? eDEPART_DEBUT : eDEPART_FIN;
    const int nDistanceCourant = nIndiceCourant >= i ? nIndiceCourant - i : i - nIndiceCourant;
    if (nDistanceCourant >= i && nDistanceFin >= i) return eDEPART_DEBUT;
    if (nDistanceCourant >= nDistanceFin) return eDEPART_FIN;
    return eDEPART_COURANT;
}

void* CListeDeBuffer::pVaSurNumero(int i) {
    // An index out of range leaves the cursor in place.
    if (i < 0 || i >= m_nNbElement) return nullptr;
    CLinkedElement* p;
    switch (s_eDepartParcours(i, m_nNbElement, m_nIndiceCourant, m_pCourant != nullptr)) {
        case eDEPART_DEBUT:
            p = m_pPremier;
            for (int k = 0; k < i; ++k) p = p->pSuivant;
            break;
        case eDEPART_FIN:
            p = m_pDernier;
            for (int k = m_nNbElement - 1; k > i; --k) p = p->pPrecedent;
            break;
        default:
            p = m_pCourant;
            // At most one of these two loops runs, depending on the side of the target.
            for (int k = m_nIndiceCourant; k < i; ++k) p = p->pSuivant;
            for (int k = m_nIndiceCourant; k > i; --k) p = p->pPrecedent;
            break;
    }
    m_pCourant = p;
    m_nIndiceCourant = i;
    return p->pElement();
}

// Returns the count left, which is unchanged when nothing could be deleted. The cursor goes back
// one node, or to the new first node: deleting at B in A B C leads to A, then to C, then to no
// node and index -1. Repeated calls thus empty the list from any current node.
int CListeDeBuffer::SupprimeCourant() {
    if (!m_bProprietaire || !m_pCourant) return m_nNbElement;
    CLinkedElement* pNoeud = m_pCourant;
    CLinkedElement* pAvant = pNoeud->pPrecedent;
    CLinkedElement* pApres = pNoeud->pSuivant;
    if (pAvant)
        pAvant->pSuivant = pApres;
    else
        m_pPremier = pApres;
    if (pApres)
        pApres->pPrecedent = pAvant;
    else
        m_pDernier = pAvant;
    XMALLOC_Del_(pNoeud);
    --m_nNbElement;
    if (pAvant) {
        m_pCourant = pAvant;
        --m_nIndiceCourant;
    } else {
        m_pCourant = pApres;  // the new first node, index unchanged
        if (!pApres) m_nIndiceCourant = -1;
    }
    return m_nNbElement;
}

// A borrowed list only forgets the nodes, then becomes an empty list that owns what is added to
// it. Returns the former count.
int CListeDeBuffer::SupprimeTout() {
    const int nAncien = m_nNbElement;
    if (m_bProprietaire) _LibereNoeuds();
    m_pPremier = m_pDernier = m_pCourant = nullptr;
    m_nNbElement = 0;
    m_nIndiceCourant = -1;
    m_bProprietaire = true;
    return nAncien;
}

// Moves the nodes from the cursor of pclDe up to, but not including, that of pclA. With A B C D E
// and cursors on B and D, this list receives B C and source keeps A D E. All checks come before
// the first link is changed, so false leaves the four lists as they were.
bool CListeDeBuffer::ExtraitListe(CListeDeBuffer& source, CListeDeBuffer& pclDe, CListeDeBuffer& pclA) {
    if (!m_bProprietaire || m_pPremier || !source.m_bProprietaire || pclDe.m_bProprietaire ||
        pclA.m_bProprietaire || &source == this || source.m_nTailleElement != m_nTailleElement)
        return false;
    CLinkedElement* pDebut = pclDe.m_pCourant;
    CLinkedElement* pSuite = pclA.m_pCourant;  // first node after the run, null for the end
    if (!pDebut || pDebut == pSuite) return false;

    // The copies may be stale: find the run's place in source itself.
    int nDebut = 0;
    // Only addresses are compared here; pDebut is not read through until it has been met in
    // source.
    CLinkedElement* p = source.m_pPremier;
    while (p && p != pDebut) {
        p = p->pSuivant;
        ++nDebut;
    }
    if (!p) return false;
    int nNb = 0;
    CLinkedElement* pFin = nullptr;
    for (; p && p != pSuite; p = p->pSuivant) {
        pFin = p;
        ++nNb;
    }
    if (p != pSuite) return false;  // pclA's node is not after pclDe's

    CLinkedElement* pAvant = pDebut->pPrecedent;
    if (pAvant)
        pAvant->pSuivant = pSuite;
    else
        source.m_pPremier = pSuite;
    if (pSuite)
        pSuite->pPrecedent = pAvant;
    else
        source.m_pDernier = pAvant;
    pDebut->pPrecedent = nullptr;
    pFin->pSuivant = nullptr;

    // The old count is needed to recognise a cursor that stood past the end, which must follow the
    // new count; one before the first keeps -1.
    const int nAncienNb = source.m_nNbElement;
    source.m_nNbElement -= nNb;
    if (source.m_nNbElement == 0) {
        source.m_pCourant = nullptr;
        source.m_nIndiceCourant = -1;
    } else if (!source.m_pCourant) {
        if (source.m_nIndiceCourant >= nAncienNb) source.m_nIndiceCourant = source.m_nNbElement;
    } else if (source.m_nIndiceCourant >= nDebut + nNb) {
        // The cursor was after the run: in the example above, E goes from index 4 to 2.
        source.m_nIndiceCourant -= nNb;
    } else if (source.m_nIndiceCourant >= nDebut) {
        // The cursor was inside the run: it goes to the node now in its place.
        source.m_pCourant = pSuite;
        // If the run reached the end, pSuite is null and nDebut equals the new count, which is the
        // past-the-end position.
        source.m_nIndiceCourant = nDebut;
    }
    // Both copies take the new ends and count of source and stand just after the gap. Any other
    // copy of source is not updated.
    for (CListeDeBuffer* pCopie : {&pclDe, &pclA}) {
        pCopie->m_pPremier = source.m_pPremier;
        pCopie->m_pDernier = source.m_pDernier;
        pCopie->m_nNbElement = source.m_nNbElement;
        pCopie->m_pCourant = pSuite;
        pCopie->m_nIndiceCourant = source.m_nNbElement == 0 ? -1 : nDebut;
    }

    // The nodes keep their addresses, so element pointers obtained earlier stay good; from here on
    // this list releases them.
    m_pPremier = m_pCourant = pDebut;
    m_pDernier = pFin;
    m_nNbElement = nNb;
    m_nIndiceCourant = 0;
    return true;
}
