/*
 * Cuts an image, or one cell of a grid of states, into nine parts and paints them into a
 * destination of another size. The setters and the record reader store margins, repeats and
 * visibility flags; ChangeTailleDestPourGrandePolice derives the destination margins from them, so
 * it has to run after the margins change. A drawing enters through Draw9Img or DrawAt and reaches
 * Draw9ImgSansCache, which computes the rectangles and modes, then _DessinImage, which sends each
 * part to the image painter or to the background. Origin, background colour, gradient and
 * smoothing pass between these steps in members, so one decoration carries one drawing at a time.
 */
#include "gui/habillage/Decor9Images.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/ParamDecor9Images.h"
#include "base/gdi/Rectangle2D.h"
#include "base/platform/WinApi.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/draw/FondDegrade.h"
#include "gui/draw/InfoDessin.h"
#include "gui/valeurs/ValeursOBJ.h"

// The helpers under a name of their own: the area is compiled in unity
// batches.
namespace kvdecor9 {

constexpr int32_t nVERSION_DECOR = 701;
// 17 words of 4 bytes, 68 in all; operator>> checks its array against this at compile time.
constexpr unsigned nTAILLE_ENREGISTREMENT = 17 * 4;
constexpr unsigned nMESSAGE_DESSIN_LENT = 10572;
// The module's error for a record cut short (gui/composante/ErreursOBJ.h).
constexpr unsigned nERREUR_TAILLE_BLOC = 10011;
// Stored margins are expressed at this dpi; other values scale relative to it.
constexpr int nDPI_ECRAN = 96;

// Parts by number (1 to 9) as indexes of the visibility flags.
constexpr int nPARTIE_HAUT = 2, nPARTIE_GAUCHE = 4, nPARTIE_CENTRE = 5, nPARTIE_DROITE = 6, nPARTIE_BAS = 8;

// Coordinates computed in 64 bits and brought back into what a rectangle
// can hold, so that margins from a record never overflow.
int32_t nBorne(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN / 2, INT32_MAX / 2)); }

// The sums are made in 32 bits: two values at nBorne's upper limit add up to 2147483646, which
// still fits.
tagRECT stDe(const CRectangle2D& r) { return {r.x, r.y, r.x + r.cx, r.y + r.cy}; }

// Two values mean that no background is painted: all bits set, and COULEUR_TRANSPARENTE, which the
// gradient drawing passes.
bool bSansCouleur(CCouleur cl) { return cl.nGetValeur() == 0xFFFFFFFFu || cl.nGetValeur() == 0xFF000000u; }

}  // namespace kvdecor9


// bPartieTransparente compares against this mode, so with it the answer depends on the image
// alone.
CDecor9Images::CDecor9Images() { m_clStyle.SetModeTransparence(IMG_TRANSPARENCE_ALPHA); }

// m_piImage keeps its null initialiser, so a copy draws nothing until SetImageBase is called on
// it.
CDecor9Images::CDecor9Images(const CDecor9Images& cl) : CObjet(cl) {
    m_clStyle.SetModeTransparence(IMG_TRANSPARENCE_ALPHA);
    _CopieValeurs(cl);
}

// Self-assignment returns before _CopieValeurs and therefore leaves the dpi and the scaled margins
// alone. The CObjet part of the target is not assigned.
CDecor9Images& CDecor9Images::operator=(const CDecor9Images& cl) {
    if (this != &cl) _CopieValeurs(cl);
    return *this;
}

// The aggregate holds a bare back pointer to this object, so it is destroyed along with it.
// DestroyAgregat makes it delete itself.
CDecor9Images::~CDecor9Images() {
    if (m_piImage) m_piImage->Release();
    if (auto* pi = static_cast<IDecor9Images*>(pGetAgregat())) pi->DestroyAgregat();
}

// Creates the aggregate once; later calls keep the existing one. It is stored as an IDecor9Images
// pointer, the type the destructor casts back to.
void CDecor9Images::CreateAgregat() {
    if (!pGetAgregat()) SetAgregat(static_cast<IDecor9Images*>(new CIDecor9Images(this)));
}

void CDecor9Images::_CopieValeurs(const CDecor9Images& cl) {
    m_nGauche = cl.m_nGauche;
    m_nDroite = cl.m_nDroite;
    m_nHaut = cl.m_nHaut;
    m_nBas = cl.m_nBas;
    m_bLargeurRepete = cl.m_bLargeurRepete;
    m_bHauteurRepete = cl.m_bHauteurRepete;
    m_bCentreRepete = cl.m_bCentreRepete;
    std::memcpy(m_abVisible, cl.m_abVisible, sizeof m_abVisible);
    m_stRectSource = cl.m_stRectSource;
    m_nNbColonne = cl.m_nNbColonne;
    m_nColonne = cl.m_nColonne;
    // Has to come after the margins, since it recomputes the destination margins from them. At 96
    // dpi it leaves the repeats as copied, including those that an earlier scaling switched off in
    // the source.
    ChangeTailleDestPourGrandePolice(kvdecor9::nDPI_ECRAN, kvdecor9::nDPI_ECRAN);
}

void CDecor9Images::CopieFrom(const CDecor9Images* pcl) {
    if (pcl) *this = *pcl;
}

bool CDecor9Images::bEstEgalA(const CDecor9Images* pcl) const {
    if (!pcl) return false;
    // Flags are compared as stored numbers, so 1 and 2, which both mean on, count as different.
    // Image, source rectangle, state grid and dpi take no part.
    return m_nGauche == pcl->m_nGauche && m_nDroite == pcl->m_nDroite && m_nHaut == pcl->m_nHaut &&
           m_nBas == pcl->m_nBas && m_bLargeurRepete == pcl->m_bLargeurRepete &&
           m_bHauteurRepete == pcl->m_bHauteurRepete && m_bCentreRepete == pcl->m_bCentreRepete &&
           std::memcmp(m_abVisible, pcl->m_abVisible, sizeof m_abVisible) == 0;
}

// ---- Cutting ----

void CDecor9Images::SetZoneDecoupage(const tagRECT& stZone) {
    // The rectangle is only a carrier for four margins, not a position: right and bottom are
    // distances from those edges.
    m_nGauche = std::max(stZone.left, 0);
    m_nHaut = std::max(stZone.top, 0);
    m_nDroite = std::max(stZone.right, 0);
    m_nBas = std::max(stZone.bottom, 0);
    // No scaling happens here: at another dpi, ChangeTailleDestPourGrandePolice must be called
    // again to get scaled margins.
    m_nDestGauche = m_nGauche;
    m_nDestDroite = m_nDroite;
    m_nDestHaut = m_nHaut;
    m_nDestBas = m_nBas;
}

void CDecor9Images::GetZoneDecoupage(tagRECT* pstZone) const {
    if (pstZone) *pstZone = {m_nGauche, m_nHaut, m_nDroite, m_nBas};
}

void CDecor9Images::SetTabbImageVisible(const int* pn) {
    // The caller's array must hold nine integers, part 1 first.
    if (pn) std::memcpy(m_abVisible, pn, sizeof m_abVisible);
}

void CDecor9Images::GetTabbImageVisible(int* pn) const {
    if (pn) std::memcpy(pn, m_abVisible, sizeof m_abVisible);
}

void CDecor9Images::SetZoneDecoupageSimuleImageSimple() {
    if (!m_piImage) return;
    // Needs the image and the column count set beforehand. An image 200 wide with 4 columns gives
    // a left margin of 50; the top margin is the whole image height, whatever the row count.
    SetZoneDecoupage({m_piImage->nGetLargeurImage() / std::max(m_nNbColonne, 1), m_piImage->nGetHauteurImage(), 0, 0});
    for (int i = 0; i < NB_PARTIES; ++i) m_abVisible[i] = i == 0;
}

// With the default margins 30, 30, 20 and 50, a dpi of 144 gives 45, 45, 30 and 75. Results are
// always computed from the stored margins, so repeated calls do not accumulate rounding.
void CDecor9Images::ChangeTailleDestPourGrandePolice(int nDPIX, int nDPIY) {
    m_nDPI = nDPIX;
    if (nDPIY == 0) nDPIY = nDPIX;
    if (nDPIX == kvdecor9::nDPI_ECRAN || nDPIY == kvdecor9::nDPI_ECRAN) {
        m_nDestGauche = m_nGauche;
        m_nDestDroite = m_nDroite;
        m_nDestHaut = m_nHaut;
        m_nDestBas = m_nBas;
        m_eModeCoin = MODE_COIN_NORMAL;
        return;
    }
    m_nDestGauche = MulDiv(m_nGauche, nDPIX, kvdecor9::nDPI_ECRAN);
    m_nDestDroite = MulDiv(m_nDroite, nDPIX, kvdecor9::nDPI_ECRAN);
    m_nDestHaut = MulDiv(m_nHaut, nDPIY, kvdecor9::nDPI_ECRAN);
    m_nDestBas = MulDiv(m_nBas, nDPIY, kvdecor9::nDPI_ECRAN);
    m_eModeCoin = MODE_COIN_ETIRE;
    // Scaled edges are stretched, except for a decoration that is only a
    // top band tiled both ways.
    if (!(m_nGauche == 0 && m_nDroite == 0 && m_nBas == 0 && m_bLargeurRepete && m_bHauteurRepete)) {
        // This overwrites the stored flags, so going back to 96 dpi does not turn the repeats on
        // again; the caller has to set them.
        m_bHauteurRepete = 0;
        m_bCentreRepete = 0;
    }
}

// ---- Image and states ----

void CDecor9Images::SetImageBase(IImagePNT* piImage, const wchar_t*) {
    // The new reference is taken before the old one is released, so that setting the same image
    // again cannot drop its last reference in between.
    if (piImage) piImage->AddRef();
    if (m_piImage) m_piImage->Release();
    m_piImage = piImage;
    // The flag makes _eModeFinal choose the quality stretch for every part.
    m_bSVG = bImageEstSVG(piImage);
}

void CDecor9Images::SetModeMultiEtat(int nColonnes, int nColonne, int nLignes, int nLigne) {
    m_nNbColonne = nColonnes <= 0 ? 1 : nColonnes;
    m_nColonne = nColonne;
    m_nNbLigne = nLignes;
    // With 3 rows, row 5 becomes 2. With 0 rows the inner minimum is negative and the result is 0;
    // the row count itself stays 0, and Draw9ImgSansCache then draws nothing. The column is stored
    // unchecked.
    m_nLigne = std::max(std::min(nLigne, nLignes - 1), 0);
}

bool CDecor9Images::bPartieTransparente() const {
    return (m_piImage && m_piImage->bAvecTransparence()) || m_clStyle.eGetModeTransparence() != IMG_TRANSPARENCE_ALPHA;
}

// ---- Geometry ----

bool CDecor9Images::bZoneCentralAffichee(int nTaille) const {
    // Compares the stored margins, not the ones scaled for the dpi.
    return m_abVisible[kvdecor9::nPARTIE_CENTRE - 1] || m_nGauche >= nTaille || m_nDroite >= nTaille || m_nHaut >= nTaille ||
           m_nBas >= nTaille;
}

bool CDecor9Images::bBordCompletementAffiche(int nLargeur, int nHauteur) const {
    // The comparison is strict, so at least one pixel of middle must remain: margins of 30 and 30
    // fail at a width of 60 and pass at 61.
    return int64_t(m_nGauche) + m_nDroite < nLargeur && int64_t(m_nHaut) + m_nBas < nHauteur;
}

tagRECT CDecor9Images::stGetRectCentre(const tagRECT& st) const {
    // The edges are not reordered: a width of 40 with margins of 30 and 30 gives left 30 and right
    // 10, so the result can be inverted.
    return {kvdecor9::nBorne(int64_t(st.left) + m_nDestGauche), kvdecor9::nBorne(int64_t(st.top) + m_nDestHaut),
            kvdecor9::nBorne(int64_t(st.right) - m_nDestDroite), kvdecor9::nBorne(int64_t(st.bottom) - m_nDestBas)};
}

namespace kvdecor9 {
// One coordinate: before the first margin it stays, from the old size less
// the second margin it moves with the size, in between it scales with the
// middle. The middle branch is reached only when the old middle is positive.
int32_t nDeplace(int32_t n, int32_t nMarge1, int32_t nMarge2, int32_t nAncienne, int32_t nNouvelle) {
    // With margins 30 and 30 and a size going from 100 to 200, 20 stays 20 and 80 becomes 180. 50
    // lies 20 into a middle of 40 that grows to 140, so it becomes 20 * 140 / 40 + 30 = 100.
    if (n < nMarge1) return n;
    if (int64_t(n) >= int64_t(nAncienne) - nMarge2) return nBorne(int64_t(n) + nNouvelle - nAncienne);
    const int64_t nAncienMilieu = int64_t(nAncienne) - nMarge1 - nMarge2;
    const int64_t nNouveauMilieu = int64_t(nNouvelle) - nMarge1 - nMarge2;
    // 128 bits: both factors may reach 2^33.
    const __int128 nDecalage = static_cast<__int128>(int64_t(n) - nMarge1) * nNouveauMilieu / nAncienMilieu;
    // Limited before the narrowing to 64 bits, with enough room left that adding the margin cannot
    // overflow.
    return nBorne(static_cast<int64_t>(std::clamp<__int128>(nDecalage, INT64_MIN / 4, INT64_MAX / 4)) + nMarge1);
}
}  // namespace kvdecor9

void CDecor9Images::DeplacePoint(const tagPOINT& pt, tagPOINT* pptSortie, int nAncienneL, int nAncienneH,
                                 int nNouvelleL, int nNouvelleH) const {
    if (!pptSortie) return;
    // Each axis is computed on its own and x is written before y is read, so pptSortie may point
    // to pt itself.
    pptSortie->x = kvdecor9::nDeplace(pt.x, m_nGauche, m_nDroite, nAncienneL, nNouvelleL);
    pptSortie->y = kvdecor9::nDeplace(pt.y, m_nHaut, m_nBas, nAncienneH, nNouvelleH);
}

int CDecor9Images::nGetZonesARedessiner(int nAncienneL, int nAncienneH, int nNouvelleL, int nNouvelleH,
                                        tagRECT astZones[6]) const {
    // Each axis adds at most three rectangles, hence the six places in astZones. An axis whose
    // size is unchanged adds none, and zones of the two axes may overlap.
    int n = 0;
    if (nAncienneL != nNouvelleL) {
        // The right margin's start at the smaller of the two widths: from 100 to 150 with a margin
        // of 30, everything from 70 on is repainted. nDebut moves back to the left margin for
        // parts that stretch, or to nS if that comes first.
        const int32_t nS = kvdecor9::nBorne(int64_t(std::min(nAncienneL, nNouvelleL)) - m_nDestDroite);
        const int32_t nDebut = std::min(nS, m_nDestGauche);
        // A stretched centre changes over its whole width, so one rectangle from the left margin
        // covers it together with the top and bottom bands.
        if (!m_bLargeurRepete && m_abVisible[kvdecor9::nPARTIE_CENTRE - 1]) {
            astZones[n++] = {nDebut, 0, nNouvelleL, nNouvelleH};
        } else {
            astZones[n++] = {nS, 0, nNouvelleL, nNouvelleH};
            if (!m_bLargeurRepete) {
                // With the centre hidden, only the stretched top and bottom bands change left of
                // nS.
                if (m_abVisible[kvdecor9::nPARTIE_HAUT - 1]) astZones[n++] = {nDebut, 0, nNouvelleL, m_nDestHaut};
                if (m_abVisible[kvdecor9::nPARTIE_BAS - 1])
                    astZones[n++] = {nDebut, kvdecor9::nBorne(int64_t(nNouvelleH) - m_nDestBas), nNouvelleL, nNouvelleH};
            }
        }
    }
    if (nAncienneH != nNouvelleH) {
        // The same reasoning for the height, with the bottom margin in place of the right one.
        const int32_t nS = kvdecor9::nBorne(int64_t(std::min(nAncienneH, nNouvelleH)) - m_nDestBas);
        const int32_t nDebut = std::min(nS, m_nDestHaut);
        if (!m_bHauteurRepete && m_abVisible[kvdecor9::nPARTIE_CENTRE - 1]) {
            astZones[n++] = {0, nDebut, nNouvelleL, nNouvelleH};
        } else {
            astZones[n++] = {0, nS, nNouvelleL, nNouvelleH};
            if (!m_bHauteurRepete) {
                // The side bands with the margins as stored.
                if (m_abVisible[kvdecor9::nPARTIE_GAUCHE - 1]) astZones[n++] = {0, nDebut, m_nGauche, nNouvelleH};
                if (m_abVisible[kvdecor9::nPARTIE_DROITE - 1])
                    astZones[n++] = {kvdecor9::nBorne(int64_t(nNouvelleL) - m_nDroite), nDebut, nNouvelleL, nNouvelleH};
            }
        }
    }
    return n;
}

bool CDecor9Images::bTropLentADessiner(CTString* psMessage) const {
    // The zero tests also protect the divisions by the row and column counts below.
    if (!m_bCentreRepete || !m_abVisible[kvdecor9::nPARTIE_CENTRE - 1] || !m_piImage || m_nNbLigne == 0 || m_nNbColonne == 0)
        return false;
    const bool bSource = m_stRectSource.left || m_stRectSource.top || m_stRectSource.right || m_stRectSource.bottom;
    const int64_t nCelluleL =
        bSource ? int64_t(m_stRectSource.right) - m_stRectSource.left : m_piImage->nGetLargeurImage() / m_nNbColonne;
    const int64_t nCelluleH =
        bSource ? int64_t(m_stRectSource.bottom) - m_stRectSource.top : m_piImage->nGetHauteurImage() / m_nNbLigne;
    // What remains of one cell inside the stored margins, that is, the tile used for the centre.
    const int64_t w = nCelluleL - m_nGauche - m_nDroite, h = nCelluleH - m_nHaut - m_nBas;
    // A 1 x 1 tile is not slow because _eModeFinal turns it into a stretch. A tile of 5 x 10 is
    // reported, since one side under 8 is enough.
    if (w < 1 || h < 1 || (w == 1 && h == 1) || (w >= 8 && h >= 8)) return false;
    if (psMessage) {
        CTString sFormat;
        // The loaded text serves as the format and receives the width and height as two int
        // values. If it cannot be loaded, the message is emptied and the result is still true.
        if (DLLRES_bLoadString(KLL_pstGetMyModuleInfo(), kvdecor9::nMESSAGE_DESSIN_LENT, &sFormat, 0) && sFormat.pszGet())
            psMessage->printf(sFormat.pszGet(), int(w), int(h));
        else
            psMessage->Vide();
    }
    return true;
}

uint32_t CDecor9Images::nGetCouleurPixelCentral(int, CCouleur* pclCouleur) const {
    if (pclCouleur) *pclCouleur = CCouleur::Noir;
    return CCouleur::Noir.nGetValeur();
}

// ---- Drawing ----

void CDecor9Images::Draw9Img(CInfoDessin& clInfo, int nLargeur, int nHauteur, CCouleur clFond) {
    if (nLargeur > 0 && nHauteur > 0) Draw9ImgSansCache(clInfo, nLargeur, nHauteur, clFond);
}

void CDecor9Images::DrawAt(CInfoDessin& clInfo, const tagPOINT& pt, int nLargeur, int nHauteur, CCouleur clFond) {
    if (nLargeur < 1 || nHauteur < 1) return;
    // _DessinImage adds this origin to each part. It is set back to 0 afterwards, otherwise a
    // later Draw9Img would be shifted.
    m_nOrigineX = pt.x;
    m_nOrigineY = pt.y;
    int nJeton = 0;
    // Clipping is saved only at this dpi; a token of 0 means there is nothing to restore.
    if (m_nDPI == 72) {
        const tagRECT st = kvdecor9::stDe(C9Parties::s_rEntre(pt.x, pt.y, int64_t(pt.x) + nLargeur, int64_t(pt.y) + nHauteur));
        nJeton = clInfo.nSauveClippingEtIntersectRect(&st);
    }
    Draw9ImgSansCache(clInfo, nLargeur, nHauteur, clFond);
    if (nJeton) clInfo.RestaureClipping(nJeton);
    m_nOrigineX = 0;
    m_nOrigineY = 0;
}

void CDecor9Images::DrawAtAvecFondDegrade(CInfoDessin& clInfo, const tagPOINT& pt, int nLargeur, int nHauteur,
                                          const CFondDegrade* pclDegrade) {
    m_pclDegrade = pclDegrade;
    // The colour alone would paint no background; _DessinFond looks at the gradient first.
    DrawAt(clInfo, pt, nLargeur, nHauteur, CCouleur(COULEUR_TRANSPARENTE));
    // The gradient belongs to the caller, so the pointer is not kept beyond the call.
    m_pclDegrade = nullptr;
}

void CDecor9Images::Draw9ImgSansCache(CInfoDessin& clInfo, int nLargeur, int nHauteur, CCouleur clFond) {
    // Counts of 0 or less stop here, before they are used as divisors.
    if (!m_piImage || m_nNbColonne <= 0 || m_nNbLigne <= 0) return;
    if (!clInfo.piGetPeintreNoRef(nullptr)) return;
    m_clFond = clFond;
    // Set for each drawing and read by _eModeFinal when the parts are painted.
    m_bRenduLisse = bImageDessineeParGdiPlus(m_piImage) && !m_bEtirementSimple;

    // The cell of the state grid, or the source rectangle.
    const int64_t nIL = m_piImage->nGetLargeurImage(), nIH = m_piImage->nGetHauteurImage();
    // The height of an animated GIF is not divided by the rows.
    int64_t nCH = _bEstGifAnimee(m_piImage, nullptr) ? nIH : nIH / m_nNbLigne;
    int64_t nCL, nOX, nOY;
    const bool bSource = m_stRectSource.left || m_stRectSource.top || m_stRectSource.right || m_stRectSource.bottom;
    if (!bSource) {
        // An image of 200 x 60 with 4 columns and 2 rows has cells of 50 x 30; column 2, row 1
        // starts at (100, 30).
        nCL = nIL / m_nNbColonne;
        nOX = nCL * m_nColonne;
        nOY = nCH * m_nLigne;
    } else {
        nCL = int64_t(m_stRectSource.right) - m_stRectSource.left;
        nCH = int64_t(m_stRectSource.bottom) - m_stRectSource.top;
        // The current column still shifts a source rectangle, by a column width of the whole
        // image: with 200 pixels and 4 columns, a left of 10 at column 2 becomes 110. The row has
        // no effect here.
        nOX = m_stRectSource.left + (nIL / m_nNbColonne) * m_nColonne;
        nOY = m_stRectSource.top;
    }

    // The margins in the image's pixels.
    const double dEchelle = m_piImage->dGetEchellePixel();
    const auto nSource = [dEchelle](int32_t n) {
        // Truncated; a scale the painter got wrong never overflows the conversion.
        const double d = n * dEchelle;
        // d == d is false only for NaN, in which case the margin is used unscaled. At a scale of
        // 1.5, a margin of 5 becomes 7.
        return d == d ? static_cast<int64_t>(std::clamp(d, double(INT32_MIN), double(INT32_MAX))) : int64_t(n);
    };
    // Both arrays go left, top, right, bottom. The source margins come from the stored ones and
    // the destination margins from the dpi-scaled ones, which is how a part can differ in size
    // between image and screen.
    const int64_t anSource[4] = {nSource(m_nGauche), nSource(m_nHaut), nSource(m_nDroite), nSource(m_nBas)};
    const int64_t anDest[4] = {m_nDestGauche, m_nDestHaut, m_nDestDroite, m_nDestBas};
    C9Parties stParties;
    stParties.Calcule(nOX, nOY, nCL, nCH, anSource, nLargeur, nHauteur, anDest);

    eIMG_MODE aeModes[NB_PARTIES];
    C9Parties::s_Modes(m_eModeCoin, m_bLargeurRepete, m_bHauteurRepete, m_bCentreRepete, aeModes);
    // The part arrays count from 0, while _DessinImage takes part numbers from 1.
    for (int n = 0; n < NB_PARTIES; ++n)
        _DessinImage(clInfo, n + 1, stParties.rSource(n), stParties.rDest(n), aeModes[n]);
}

void CDecor9Images::_DessinImage(CInfoDessin& clInfo, int nPartie, CRectangle2D rSource, CRectangle2D rDest,
                                 eIMG_MODE eMode) {
    if (rSource.x < 0) rSource.x = 0;
    if (rSource.y < 0) rSource.y = 0;
    if (rDest.cx <= 0 || rDest.cy <= 0) return;
    if (m_nOrigineX || m_nOrigineY) {
        rDest.x = kvdecor9::nBorne(int64_t(rDest.x) + m_nOrigineX);
        rDest.y = kvdecor9::nBorne(int64_t(rDest.y) + m_nOrigineY);
    }
    const tagRECT stDest = kvdecor9::stDe(rDest);
    // Tested after the origin is added but before the context's offset, which _DessinPartie and
    // _DessinFond apply to their own copies.
    if (!clInfo.bRectVisible(&stDest)) return;
    // A hidden part, or one without source pixels, still gets its background, so its area is not
    // left unpainted. Past this point both source sizes are positive.
    if (!m_abVisible[nPartie - 1] || rSource.cx <= 0 || rSource.cy <= 0) {
        _DessinFond(clInfo, rDest);
        return;
    }
    // An unscaled part smaller than its place leaves an uncovered strip, so the background goes
    // underneath first.
    if (eMode == IMG_MODE_NORMAL && (rSource.cx < rDest.cx || rSource.cy < rDest.cy)) _DessinFond(clInfo, rDest);

    // Away from 96 dpi an edge's thickness may differ between source and destination, so the edges
    // are tiled here, stretched across and repeated along.
    if (eMode == IMG_MODE_MOSAIQUE && m_nDPI != kvdecor9::nDPI_ECRAN) {
        if (nPartie == kvdecor9::nPARTIE_HAUT || nPartie == kvdecor9::nPARTIE_BAS) {
            // Tiles as wide as the source part, each stretched to the
            // destination's height, the last one cut.
            const int64_t nFin = int64_t(rDest.x) + rDest.cx;
            // Advances because the source width is at least 1 here. A source 40 wide over a
            // destination of 100 gives tiles of 40, 40 and 20; the source is cut to 20 as well, so
            // the last tile is not squeezed.
            for (int64_t x = rDest.x; x < nFin; x += rSource.cx) {
                const int32_t w = static_cast<int32_t>(std::min<int64_t>(rSource.cx, nFin - x));
                CRectangle2D rS = rSource, rD = rDest;
                rS.cx = w;
                rD.x = static_cast<int32_t>(x);
                rD.cx = w;
                _DessinPartie(clInfo, rS, rD, IMG_MODE_ETIRE);
            }
            return;
        }
        if (nPartie == kvdecor9::nPARTIE_GAUCHE || nPartie == kvdecor9::nPARTIE_DROITE) {
            const int64_t nFin = int64_t(rDest.y) + rDest.cy;
            // The same for the side edges, advancing by the source height and stretching across
            // the width.
            for (int64_t y = rDest.y; y < nFin; y += rSource.cy) {
                const int32_t h = static_cast<int32_t>(std::min<int64_t>(rSource.cy, nFin - y));
                CRectangle2D rS = rSource, rD = rDest;
                rS.cy = h;
                rD.y = static_cast<int32_t>(y);
                rD.cy = h;
                _DessinPartie(clInfo, rS, rD, IMG_MODE_ETIRE);
            }
            return;
        }
    }
    _DessinPartie(clInfo, rSource, rDest, eMode);
}

// Order matters: the quality conditions replace whatever mode came in, tiling and unscaled
// included, and the 1 x 1 test only sees a tiling that survived them.
eIMG_MODE CDecor9Images::_eModeFinal(eIMG_MODE eMode, const CRectangle2D& rSource) const {
    if (eMode == IMG_MODE_ETIRE && m_bRenduLisse) eMode = MODE_ETIRE_QUALITE;
    // By the dpi alone, 72 and 120 select the quality stretch, while 96 and 144 do not.
    const bool bQualite = (m_bRenduLisse && m_eModeCoin == MODE_COIN_ETIRE) || m_nDPI < kvdecor9::nDPI_ECRAN ||
                          (m_nDPI > kvdecor9::nDPI_ECRAN && m_nDPI != 144) || m_bSVG;
    if (bQualite) eMode = MODE_ETIRE_QUALITE;
    // A tile of one pixel is a single colour, so one stretch gives the same fill as repeating it.
    if (eMode == IMG_MODE_MOSAIQUE && rSource.cx == 1 && rSource.cy == 1) eMode = IMG_MODE_ETIRE;
    return eMode;
}

void CDecor9Images::_DessinPartie(CInfoDessin& clInfo, const CRectangle2D& rSource, const CRectangle2D& rDest,
                                  eIMG_MODE eMode) {
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    // The mode is set on a copy, so the decoration's own style keeps its mode from one part to the
    // next.
    CStyleImageLocal clStyle(m_clStyle);
    clStyle.SetMode(_eModeFinal(eMode, rSource));
    CRectangle2D r = rDest;
    // Applied to a copy just before painting; callers must pass rectangles without the offset, or
    // it would count twice.
    clInfo.AppliqueOffset(&r);
    piPeintre->DessineImagePartie(m_piImage, &clStyle, rSource, r);
}

void CDecor9Images::_DessinFond(CInfoDessin& clInfo, const CRectangle2D& rDest) {
    // The gradient takes precedence over the colour and receives the rectangle without the offset,
    // along with the context.
    if (m_pclDegrade) {
        m_pclDegrade->DrawRectDegrade(clInfo, kvdecor9::stDe(rDest));
        return;
    }
    if (kvdecor9::bSansCouleur(m_clFond)) return;
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (!piPeintre) return;
    CRectangle2D r = rDest;
    clInfo.AppliqueOffset(&r);
    const CBrosse clBrosse(m_clFond);
    piPeintre->RemplitRectangle(&clBrosse, nullptr, r);
}

// ---- Record ----

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CDecor9Images& clDecor) {
    // The order must match the indexes in operator>>; margins go left, right, top, bottom here,
    // unlike in tagRECT. Image, source rectangle, state grid and dpi are not written, so they do
    // not survive a round trip.
    const int32_t an[17] = {kvdecor9::nVERSION_DECOR,
                            clDecor.m_nGauche,
                            clDecor.m_nDroite,
                            clDecor.m_nHaut,
                            clDecor.m_nBas,
                            clDecor.m_bLargeurRepete,
                            clDecor.m_bHauteurRepete,
                            clDecor.m_bCentreRepete,
                            clDecor.m_abVisible[0],
                            clDecor.m_abVisible[1],
                            clDecor.m_abVisible[2],
                            clDecor.m_abVisible[3],
                            clDecor.m_abVisible[4],
                            clDecor.m_abVisible[5],
                            clDecor.m_abVisible[6],
                            clDecor.m_abVisible[7],
                            clDecor.m_abVisible[8]};
    for (int32_t n : an) clBuffer << n;
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CDecor9Images& clDecor) {
    // Read whole before anything changes: a record cut short leaves the
    // decoration as it was.
    int32_t an[17];
    static_assert(sizeof an == kvdecor9::nTAILLE_ENREGISTREMENT);
    if (!clBuffer.Get(an, sizeof an)) {
        // Read before the seek, because moving to the end would lose the number of bytes that were
        // left, which the error reports.
        const size_t nLu = clBuffer.nGetRemaining();
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw _CXErrorModule<1>(kvdecor9::nERREUR_TAILLE_BLOC, static_cast<int>(nLu), kvdecor9::nTAILLE_ENREGISTREMENT);
    }
    // an[0], the version, is not examined.
    clDecor.m_nGauche = an[1];
    clDecor.m_nDroite = an[2];
    clDecor.m_nHaut = an[3];
    clDecor.m_nBas = an[4];
    clDecor.m_bLargeurRepete = an[5];
    clDecor.m_bHauteurRepete = an[6];
    clDecor.m_bCentreRepete = an[7];
    // Words 8 to 16 are the nine flags, part 1 first.
    std::memcpy(clDecor.m_abVisible, an + 8, sizeof clDecor.m_abVisible);
    // Comes last because the destination margins are derived from the margins just read; at 96 dpi
    // the repeats from the record are kept.
    clDecor.ChangeTailleDestPourGrandePolice(kvdecor9::nDPI_ECRAN, kvdecor9::nDPI_ECRAN);
    return clBuffer;
}
