// The frames of a container's direct children taken once, sorted on each
// axis, for questions of the form "which children may meet this band": a
// splitter placed among n controls looks only at those across its band
// instead of walking every child. Valid only while no child moves, grows or
// joins the container: the container makes one for the deferred work at the
// end of its children's creation (CConteneurChamp::xCreateChamps), when
// nothing moves, and drops it straight after.
#pragma once

#include <cstdint>
#include <vector>

class CChamp;
class CConteneurChamp;

class CIndexCadresChamps {
public:
    // The children of the container in creation order, each frame the union
    // of its current and initial sizes from its position.
    explicit CIndexCadresChamps(const CConteneurChamp& clConteneur);

    // The children whose frame may meet the band [nDebut, nFin] across the
    // vertical axis (bEnY: rows between two heights) or the horizontal one
    // (columns between two widths), in creation order. A superset: the
    // caller applies its own test to each; a child outside never meets it.
    void Candidats(bool bEnY, int nDebut, int nFin, std::vector<CChamp*>& tabSortie) const;

private:
    struct STEntree {
        int64_t nDebutX, nFinX, nDebutY, nFinY;
    };
    struct STAxe {
        std::vector<int> tabParDebut;  // entries sorted by their start on the axis
        int64_t nEtendueMax = 0;       // the largest extent on the axis
    };
    void _TrieAxe(bool bEnY);
    std::vector<CChamp*> m_tabChamps;  // creation order
    std::vector<STEntree> m_tabEntrees;
    STAxe m_aAxes[2];  // 0: x, 1: y
};
