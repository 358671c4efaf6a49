// The narrow bars of a drawing, painted once per pixel. A bar with no pixel
// inside its one-pixel outline (Graphe::bToutEnContour: at most two pixels
// across or along) is a solid block of its outline's colour; when many of
// them fall on the same pixel columns (thousands of categories on a few
// thousand pixels), each hides what it covers of the earlier ones. The bar
// drawer hands such bars here in painting order instead of painting them,
// and has them painted before anything else it paints and at its end: each
// bar is painted in its turn, cut down to the part of it that later bars
// leave showing, so that the picture is the one of every bar painted whole.
#pragma once
#include <cstdint>
#include <vector>

class Graphe;

class CBarresEtroites {
public:
    // A bar Graphe::bToutEnContour accepts, its corners ordered (pixels
    // from nGauche to nDroite and from nHaut to nBas, ends included), of
    // that plain colour.
    void Ajoute(int nGauche, int nHaut, int nDroite, int nBas, uint32_t crCouleur);
    bool bVide() const { return m_aBarres.empty(); }
    // Paints the bars added since the last call through the chart's painter
    // (Graphe::RemplitToutEnContour), in their order, each cut to what the
    // bars after it leave showing (not at all when they hide it whole), and
    // forgets them. The vectors keep their room for the next drawing.
    void Peint(Graphe& clGraphe);

private:
    struct STBarre {
        int32_t l, t, r, b;
        uint32_t cr;
        bool bCache;  // hidden whole by later bars
    };
    // Pixels known to be covered on one pixel line by the bars already seen
    // (walking backwards): an interval, empty when nDebut > nFin. It may be
    // less than all they cover (a bar apart from it is not added), which
    // only leaves more of an earlier bar painted, under the later ones.
    struct STCouvert {
        int64_t nDebut, nFin;
    };
    // The bar cut to what shows of it past the pixels covered on each of
    // its lines (columns from nPremiere when bColonnes, else rows), which
    // it then joins.
    static void _Decoupe(STBarre& st, bool bColonnes, std::vector<STCouvert>& aCouvert, int64_t nPremiere);

    std::vector<STBarre> m_aBarres;
    std::vector<STCouvert> m_aColonnes, m_aLignes;
};
