// A container's compact geometry store: what the overlap pass reads of each
// child (its frame, its anchoring flags, the attributes the pair test asks)
// and what it made of them (each child's partners below and above), one
// small record per child in z-order, so that rebuilding the overlap lists
// of a container whose children moved reads each child's frame once and
// does not go through the children's lists again.
//
// It is a cache, never a second source of truth: the frames, flags and
// attributes are read again from the controls at every rebuild; what the
// store keeps across rebuilds is the lists it made, valid while the
// module's counts of changes to the lists of controls, to the z-orders and
// to any overlap list (its cursor included) are the ones noted with it.
// Every writer of an overlap list counts itself (CListeDeCChampAvecRef), so
// a list changed by any other path makes the store fall back to the full
// check of the children's lists.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "base/platform/WinGDI.h"

class CChamp;

class CMagasinGeometrie {
public:
    // One child as the pair test sees it.
    struct STFils {
        tagRECT rc;
        uint32_t wAncrage;
        uint8_t nAttributs;
        uint8_t bInitial;
        bool operator==(const STFils& o) const {
            return rc.left == o.rc.left && rc.top == o.rc.top && rc.right == o.rc.right && rc.bottom == o.rc.bottom &&
                   wAncrage == o.wAncrage && nAttributs == o.nAttributs && bInitial == o.bInitial;
        }
    };
    // The counts the store was made at.
    struct STCompteurs {
        uint64_t nListes = 0, nZOrder = 0, nSuperposition = 0;
        bool operator==(const STCompteurs& o) const {
            return nListes == o.nListes && nZOrder == o.nZOrder && nSuperposition == o.nSuperposition;
        }
    };

    // Whether the store describes these children (entry i of the z-order
    // table) with their lists as it made them, at these counts.
    bool bValide(CChamp* const* ppChamps, int n, const STCompteurs& st) const {
        return m_bValide && st == m_stCompteurs && static_cast<int>(m_vChamps.size()) == n &&
               (n == 0 || std::memcmp(m_vChamps.data(), ppChamps, sizeof(CChamp*) * static_cast<size_t>(n)) == 0);
    }
    void Invalide() { m_bValide = false; }

    // The children, their records and their partners (child i: below from
    // vDebut[i], vNbDessous[i] of them, then above up to vDebut[i + 1]).
    std::vector<CChamp*> m_vChamps;
    std::vector<STFils> m_vFils;
    std::vector<int> m_vDebut, m_vNbDessous;
    std::vector<CChamp*> m_vPartenaires;
    // The same pairs as entries (i < j), ascending.
    std::vector<std::pair<int, int>> m_vPaires;
    STCompteurs m_stCompteurs;
    bool m_bValide = false;
    // Whether every pair the records give depends on the records alone (no
    // anchored child, none in a plane): the same records then give the same
    // lists, and a rebuild that reads the same records changes nothing.
    bool m_bSelonFichesSeules = false;

    // Child i's run of partners equals that one.
    bool bMemesPartenaires(int i, const int* pnDebut, const int* pnNbDessous, CChamp* const* ppPartenaires) const {
        const auto k = static_cast<size_t>(i);
        const int n = m_vDebut[k + 1] - m_vDebut[k];
        if (n != pnDebut[k + 1] - pnDebut[k] || m_vNbDessous[k] != pnNbDessous[k]) return false;
        return n == 0 || std::memcmp(m_vPartenaires.data() + m_vDebut[k], ppPartenaires + pnDebut[k],
                                     sizeof(CChamp*) * static_cast<size_t>(n)) == 0;
    }
};
