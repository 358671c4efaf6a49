// The frames of a container's direct children taken once, sorted on each
// axis, for questions of the form "which children may meet this band": a
// splitter placed among n controls looks only at those across its band
// instead of walking every child and asking each for its frame. Valid only
// while no child moves, grows or joins the container: the container makes
// one where nothing but splitters' own questions runs (the deferred set up
// at the end of its children's creation, the splitters' step before the
// anchoring), and a splitter that moves drops it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CChamp;
class CConteneurChamp;

class CIndexCadresChamps {
public:
    // A child as taken: its place in creation order, its type, its frame
    // (position and current size) and its extent on each axis (the union of
    // its current and initial sizes).
    struct STCadre {
        CChamp* pcl;
        int nOrdre;
        uint32_t nId;
        int x, y, nLargeur, nHauteur;
        int64_t nDebutX, nFinX, nDebutY, nFinY;
    };

    explicit CIndexCadresChamps(const CConteneurChamp& clConteneur);

    // The children whose extent may meet the band [nDebut, nFin] across the
    // vertical axis (bEnY: rows between two heights) or the horizontal one,
    // in creation order, leaving out those of the types nIdSauf1 and
    // nIdSauf2 (0: none). A superset: the caller applies its own test to
    // each; a child outside never meets the band.
    void Candidats(bool bEnY, int nDebut, int nFin, std::vector<CChamp*>& tabSortie, uint32_t nIdSauf1 = 0,
                   uint32_t nIdSauf2 = 0) const;
    // The same children given to fn (const STCadre&) in no particular order.
    template <class F>
    void PourChaqueDansBande(bool bEnY, int nDebut, int nFin, F&& fn) const {
        const STAxe& a = m_aAxes[bEnY ? 1 : 0];
        for (size_t i = _nPremierDansBande(bEnY, nDebut); i < a.tabParDebut.size(); ++i) {
            const STCadre& e = m_tabCadres[static_cast<size_t>(a.tabParDebut[i])];
            if ((bEnY ? e.nDebutY : e.nDebutX) > nFin) break;
            if ((bEnY ? e.nFinY : e.nFinX) >= nDebut) fn(e);
        }
    }

    // The children in the order of their start on one axis (position on it),
    // from 0 to nGetNb() - 1; the first place whose start is at least v;
    // the largest extent on the axis.
    size_t nGetNb() const { return m_tabCadres.size(); }
    const STCadre& clParDebut(bool bEnY, size_t i) const {
        return m_tabCadres[static_cast<size_t>(m_aAxes[bEnY ? 1 : 0].tabParDebut[i])];
    }
    size_t nPremierDebutDes(bool bEnY, int64_t v) const;
    int64_t nEtendueMax(bool bEnY) const { return m_aAxes[bEnY ? 1 : 0].nEtendueMax; }

private:
    struct STAxe {
        std::vector<int> tabParDebut;  // entries sorted by their start on the axis
        int64_t nEtendueMax = 0;       // the largest extent on the axis
    };
    void _TrieAxe(bool bEnY);
    // The first place in the axis's order that may meet a band from nDebut:
    // an extent ends at most the largest extent after its start.
    size_t _nPremierDansBande(bool bEnY, int nDebut) const;
    std::vector<STCadre> m_tabCadres;  // creation order
    STAxe m_aAxes[2];                  // 0: x, 1: y
    mutable std::vector<uint64_t> m_tabMarques;  // Candidats' work: one bit per child
};
