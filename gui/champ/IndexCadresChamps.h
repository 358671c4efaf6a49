// The frames of a container's direct children taken once, sorted on each
// axis, for questions of the form "which children may meet this band": a
// splitter placed among n controls looks only at those across its band
// instead of walking every child and asking each for its frame. Valid only
// while no child moves, grows or joins the container: the container makes
// one where nothing but splitters' own questions runs (the deferred set up
// at the end of its children's creation, the splitters' step before the
// anchoring), and a splitter that moves drops it. The set up's index is kept
// for the first anchoring, which checks it against the children first.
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
    // The two groups a splitter asks about: the splitters (type 28), which
    // stop one another, and the children that may join a splitter's lists
    // (neither a splitter nor of type 22). Each is sorted apart, so that a
    // question about one group never walks the other.
    enum EGroupe { GROUPE_SPLITTERS = 0, GROUPE_LISTES = 1 };

    explicit CIndexCadresChamps(const CConteneurChamp& clConteneur);

    // A number of its own, never given to another index: what a splitter
    // works out from this index can be kept with it and read again while
    // the same index serves.
    uint64_t nGetSerie() const { return m_nSerie; }
    // True while the container's children are still those taken, in the
    // same order, each with the same type and frame (as the constructor
    // reads them): the index can serve again without being made anew.
    bool bToujoursValide(const CConteneurChamp& clConteneur) const;

    // The children of the lists' group whose extent may meet the band
    // [nDebut, nFin] across the vertical axis (bEnY: rows between two
    // heights) or the horizontal one, in creation order. A superset: the
    // caller applies its own test to each; a child outside never meets the
    // band.
    void Candidats(bool bEnY, int nDebut, int nFin, std::vector<CChamp*>& tabSortie) const;
    // The children of a group in the order of their start on one axis
    // (position on it), from 0 to nGetNb(groupe) - 1; the first place whose
    // start is at least v; the group's largest extent on the axis.
    size_t nGetNb(EGroupe eGroupe) const { return m_aGroupes[eGroupe].tabMembres.size(); }
    const STCadre& clParDebut(EGroupe eGroupe, bool bEnY, size_t i) const {
        return m_aGroupes[eGroupe].aAxes[bEnY ? 1 : 0].tabParDebut[i];
    }
    size_t nPremierDebutDes(EGroupe eGroupe, bool bEnY, int64_t v) const;
    int64_t nEtendueMax(EGroupe eGroupe, bool bEnY) const {
        return m_aGroupes[eGroupe].aAxes[bEnY ? 1 : 0].nEtendueMax;
    }

private:
    struct STAxe {
        // The group's entries, copied in the order of their start on the
        // axis (read end to end by the walks), and their starts alone (for
        // the search of a place).
        std::vector<STCadre> tabParDebut;
        std::vector<int64_t> tabDebuts;
        int64_t nEtendueMax = 0;  // the largest extent on the axis
    };
    struct STGroupe {
        std::vector<int> tabMembres;  // the group's entries in creation order
        STAxe aAxes[2];               // 0: x, 1: y
    };
    void _TrieAxe(STGroupe& g, bool bEnY);
    static STCadre s_stLit(CChamp* p, int nOrdre);
    uint64_t m_nSerie;
    std::vector<STCadre> m_tabCadres;  // creation order
    STGroupe m_aGroupes[2];
    mutable std::vector<uint64_t> m_tabMarques;  // Candidats' work: one bit per child
};
