// Nine-image drawing: an image cut by four margins into four corners, four
// edges and a centre, drawn into a rectangle of any size (corners at their
// size, edges and centre stretched or tiled). CParamDecor9Images is the
// parameter record of one such drawing as the painter reads it, storable in
// a serialisation buffer; C9Parties is the cutting of a source and a
// destination into the nine parts, shared by every nine-image drawing (the
// GUI's decorations and the charts' image bars); Dessine9Images draws one
// image through a painter with a parameter record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "base/platform/WinGDI.h"

class CKVBuffer;
class IImagePNT;
class IPeintre;

// The cutting of a source cell and a destination into 3 x 3 parts. Parts
// are numbered 0 to 8 row by row (0 the top-left corner, 4 the centre).
// Coordinates are kept in 64 bits, so margins read from a record never
// overflow; the rectangles are brought back within half the 32-bit range.
struct C9Parties {
    int64_t sx[4] = {};  // source column edges
    int64_t sy[4] = {};  // source row edges
    int64_t dx[4] = {};  // destination column edges (from 0)
    int64_t dy[4] = {};  // destination row edges (from 0)

    // The source cell at (nX, nY) of size (nL, nH) cut by the source margins
    // (left, top, right, bottom); the destination of size (nLargeur,
    // nHauteur) cut by the destination margins. A destination narrower or
    // lower than its margins starts its right column no earlier than the
    // left margin and its bottom row no higher than the top one.
    void Calcule(int64_t nX, int64_t nY, int64_t nL, int64_t nH, const int64_t anMargesSource[4], int64_t nLargeur,
                 int64_t nHauteur, const int64_t anMargesDest[4]);
    // The display mode of each part: the corners eCoin; the horizontal
    // edges, the vertical edges and the centre tiled when their repeat flag
    // is set, else stretched.
    static void s_Modes(eIMG_MODE eCoin, int bLargeurRepete, int bHauteurRepete, int bCentreRepete,
                        eIMG_MODE aeModes[9]);
    // The rectangle from (x0, y0) to (x1, y1), brought within half the 32-bit range.
    static CRectangle2D s_rEntre(int64_t x0, int64_t y0, int64_t x1, int64_t y1);
    // The source and destination rectangles of part n (0 to 8).
    CRectangle2D rSource(int n) const;
    CRectangle2D rDest(int n) const;
};

class CParamDecor9Images {
public:
    static constexpr int NB_PARTIES = 9;
    static constexpr int PARTIE_CENTRE = 4;
    static constexpr uint32_t VERSION = 1;

    CParamDecor9Images() = default;
    CParamDecor9Images(const CParamDecor9Images& cl) { *this = cl; }
    // Margins, modes and part flags; not the colour, the conversion mode or
    // the factors.
    CParamDecor9Images& operator=(const CParamDecor9Images& cl);
    // Margins, modes, part flags and the two conversion factors; null ignored.
    void CopieFrom(const CParamDecor9Images* pcl);
    // Equal margins, modes and part flags; false for null.
    bool bEstEgalA(const CParamDecor9Images* pcl) const;

    // The margins as a RECT (left, top, right, bottom).
    void GetZoneDecoupage(tagRECT* pst) const;
    void SetZoneDecoupage(tagRECT st);
    // The nine part flags.
    void GetTabbImageVisible(int* pn) const;
    void SetTabbImageVisible(const int* pn);
    // One part flag; an index outside 0-8 is ignored.
    void SetImageVisible(int nIndice, int nValeur);
    bool bToutesImageVisible() const;
    // The centre is shown, or one margin is at least nTaille.
    bool bZoneCentralAffichee(int nTaille) const;
    // left + right < nLargeur and top + bottom < nHauteur.
    bool bBordCompletementAffiche(int nLargeur, int nHauteur) const;
    // The factors while the conversion mode is negative, else 1.0.
    double dGetFacteurConversionX() const { return m_nModeConversion < 0 ? m_dFacteurX : 1.0; }
    double dGetFacteurConversionY() const { return m_nModeConversion < 0 ? m_dFacteurY : 1.0; }
    void SetFacteurConversionX(double d) {
        if (m_nModeConversion < 0) m_dFacteurX = d;
    }
    void SetFacteurConversionY(double d) {
        if (m_nModeConversion < 0) m_dFacteurY = d;
    }
    // One plain image: left = width / the style's states along X (at least
    // 1), top = height, right = bottom = 0, only the top-left part shown.
    // Null changes nothing.
    void SetZoneDecoupageSimuleImageSimple(IImagePNT* piImage, const CStyleImage& clStyle);

    // The fields, in the painter's order.
    int32_t nGauche = 30;
    int32_t nDroite = 30;
    int32_t nHaut = 20;
    int32_t nBas = 50;
    // Drawing modes of the horizontal edges, the vertical edges and the
    // centre: non-zero tiles the part, 0 stretches it.
    int32_t anMode[3] = {1, 1, 1};
    int32_t abVisible[NB_PARTIES] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    CCouleur clCouleur = CCouleur(0xFF000000u);
    int32_t m_nModeConversion = -1;
    double m_dFacteurX = 1.0;
    double m_dFacteurY = 1.0;
};
static_assert(offsetof(CParamDecor9Images, anMode) == 16);
static_assert(offsetof(CParamDecor9Images, abVisible) == 28);
static_assert(offsetof(CParamDecor9Images, clCouleur) == 64);
static_assert(offsetof(CParamDecor9Images, m_nModeConversion) == 68);
static_assert(offsetof(CParamDecor9Images, m_dFacteurX) == 72);
static_assert(offsetof(CParamDecor9Images, m_dFacteurY) == 80);
static_assert(sizeof(CParamDecor9Images) == 88);

// The stored form, in a marked section: version (1), the four margins, the
// three modes, the nine part flags, 32 bits each. The reader goes to the end
// of the section whatever it holds; a section too short for its fields
// leaves the record unchanged (the reader still ends at the section's end,
// and always past the section's length).
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CParamDecor9Images& cl);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CParamDecor9Images& cl);

// Draws the image cut by the record into the rectangle through the painter:
// source margins in image pixels, destination margins scaled by the
// conversion factors, hidden parts left out. False when there is nothing to
// draw with (no painter, no image, an empty image or rectangle).
bool bDessine9Images(IPeintre* piPeintre, IImagePNT* piImage, const CStyleImage& clStyle,
                     const CParamDecor9Images& clParam, const CRectangle2D& rDest);
