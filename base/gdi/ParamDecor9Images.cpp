/*
 * Cuts an image by four margins into a 3 x 3 grid, stores and reloads the record holding those
 * margins, and draws the grid into a rectangle. bDessine9Images scales the record's margins, has
 * C9Parties::Calcule fill the column and row edges, then asks rSource and rDest for each visible
 * part and passes the pair to the painter. Calcule must therefore run before either of them. Edges
 * stay in 64 bits until s_rEntre turns them into a rectangle, so extreme margins from a damaged
 * buffer cannot overflow on the way.
 */
#include "base/gdi/ParamDecor9Images.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/StyleImage.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/KVBufferMark.h"

namespace {

// Half the range, so that a position plus a size, both clamped here, still fits 32 bits:
// 1073741823 + 1073741823 = 2147483646.
int32_t nBorne9(int64_t n) { return static_cast<int32_t>(std::clamp<int64_t>(n, INT32_MIN / 2, INT32_MAX / 2)); }

// A margin scaled by a factor, truncated; a factor that is not a finite
// number leaves the margin as it is.
int64_t nMargeConvertie(int32_t n, double d) {
    const double v = n * d;
    // Infinity times a zero margin gives NaN, which is caught here as well. The clamp below comes
    // before the cast because converting an out-of-range double to an integer is undefined.
    if (!std::isfinite(v)) return n;
    return static_cast<int64_t>(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
}

}  // namespace

// ---- The cutting ----

CRectangle2D C9Parties::s_rEntre(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    CRectangle2D r;
    r.x = nBorne9(x0);
    r.y = nBorne9(y0);
    // Negative when the edges cross; the drawing loop relies on this to skip the part.
    r.cx = nBorne9(x1 - x0);
    r.cy = nBorne9(y1 - y0);
    return r;
}

void C9Parties::Calcule(int64_t nX, int64_t nY, int64_t nL, int64_t nH, const int64_t anMargesSource[4],
                        int64_t nLargeur, int64_t nHauteur, const int64_t anMargesDest[4]) {
    // A source 100 wide at 0 with margins 30 and 30 gives the edges 0, 30, 70, 100. Margins are
    // not checked against the size, so the two middle edges may cross.
    sx[0] = nX, sx[1] = nX + anMargesSource[0], sx[2] = nX + nL - anMargesSource[2], sx[3] = nX + nL;
    sy[0] = nY, sy[1] = nY + anMargesSource[1], sy[2] = nY + nH - anMargesSource[3], sy[3] = nY + nH;
    dx[0] = 0, dx[1] = anMargesDest[0], dx[2] = nLargeur - anMargesDest[2], dx[3] = nLargeur;
    dy[0] = 0, dy[1] = anMargesDest[1], dy[2] = nHauteur - anMargesDest[3], dy[3] = nHauteur;
}

void C9Parties::s_Modes(eIMG_MODE eCoin, int bLargeurRepete, int bHauteurRepete, int bCentreRepete,
                        eIMG_MODE aeModes[9]) {
    const auto e = [](int b) { return b ? IMG_MODE_MOSAIQUE : IMG_MODE_ETIRE; };
    const eIMG_MODE eL = e(bLargeurRepete), eH = e(bHauteurRepete);
    // Row by row: the horizontal edges are parts 1 and 7, the vertical ones 3 and 5, the centre 4.
    const eIMG_MODE a[9] = {eCoin, eL, eCoin, eH, e(bCentreRepete), eH, eCoin, eL, eCoin};
    for (int i = 0; i < 9; ++i) aeModes[i] = a[i];
}

CRectangle2D C9Parties::rSource(int n) const {
    const int c = n % 3, l = n / 3;
    return s_rEntre(sx[c], sy[l], sx[c + 1], sy[l + 1]);
}

CRectangle2D C9Parties::rDest(int n) const {
    const int c = n % 3, l = n / 3;
    // A destination 50 wide with margins 30 and 30 has the edges 0, 30, 20, 50. The right column
    // then starts at 30 and is 20 wide, so it does not cover the left one, while the centre gets
    // width -10.
    const int64_t x0 = c == 2 ? std::max(dx[2], dx[1]) : dx[c];
    const int64_t y0 = l == 2 ? std::max(dy[2], dy[1]) : dy[l];
    return s_rEntre(x0, y0, dx[c + 1], dy[l + 1]);
}

// ---- The record ----

CParamDecor9Images& CParamDecor9Images::operator=(const CParamDecor9Images& cl) {
    if (this == &cl) return *this;
    nGauche = cl.nGauche;
    nDroite = cl.nDroite;
    nHaut = cl.nHaut;
    nBas = cl.nBas;
    std::memcpy(anMode, cl.anMode, sizeof anMode);
    std::memcpy(abVisible, cl.abVisible, sizeof abVisible);
    return *this;
}

void CParamDecor9Images::CopieFrom(const CParamDecor9Images* pcl) {
    if (!pcl) return;
    *this = *pcl;
    // Written directly: the setters would ignore the value when this record's conversion mode is
    // not negative.
    m_dFacteurX = pcl->m_dFacteurX;
    m_dFacteurY = pcl->m_dFacteurY;
}

bool CParamDecor9Images::bEstEgalA(const CParamDecor9Images* pcl) const {
    if (!pcl) return false;
    // Flags compare by value, not by meaning: 1 and 2 both tile a part, yet make two records
    // differ.
    return nGauche == pcl->nGauche && nDroite == pcl->nDroite && nHaut == pcl->nHaut && nBas == pcl->nBas &&
           std::memcmp(anMode, pcl->anMode, sizeof anMode) == 0 &&
           std::memcmp(abVisible, pcl->abVisible, sizeof abVisible) == 0;
}

void CParamDecor9Images::GetZoneDecoupage(tagRECT* pst) const {
    // The record keeps left, right, top, bottom, while a RECT goes left, top, right, bottom. The
    // members hold margin widths here, not coordinates.
    if (pst) *pst = {nGauche, nHaut, nDroite, nBas};
}

void CParamDecor9Images::SetZoneDecoupage(tagRECT st) {
    nGauche = st.left;
    nHaut = st.top;
    nDroite = st.right;
    nBas = st.bottom;
}

void CParamDecor9Images::GetTabbImageVisible(int* pn) const {
    if (pn) std::memcpy(pn, abVisible, sizeof abVisible);
}

void CParamDecor9Images::SetTabbImageVisible(const int* pn) {
    if (pn) std::memcpy(abVisible, pn, sizeof abVisible);
}

void CParamDecor9Images::SetImageVisible(int nIndice, int nValeur) {
    if (nIndice >= 0 && nIndice < NB_PARTIES) abVisible[nIndice] = nValeur;
}

bool CParamDecor9Images::bToutesImageVisible() const {
    return std::all_of(std::begin(abVisible), std::end(abVisible), [](int32_t b) { return b != 0; });
}

bool CParamDecor9Images::bZoneCentralAffichee(int nTaille) const {
    return abVisible[PARTIE_CENTRE] != 0 || nGauche >= nTaille || nDroite >= nTaille || nHaut >= nTaille ||
           nBas >= nTaille;
}

bool CParamDecor9Images::bBordCompletementAffiche(int nLargeur, int nHauteur) const {
    // Strict, so margins of 30 and 30 in a width of 60 give false: nothing is left for the centre.
    return int64_t(nGauche) + nDroite < nLargeur && int64_t(nHaut) + nBas < nHauteur;
}

void CParamDecor9Images::SetZoneDecoupageSimuleImageSimple(IImagePNT* piImage, const CStyleImage& clStyle) {
    if (!piImage) return;
    // At least 1, which also keeps the division below from dividing by zero. An image 96 wide with
    // 4 states gives a left margin of 24, so part 0 is exactly the first state.
    const int nEtats = std::max(1, clStyle.nGetNbEtatX());
    nGauche = piImage->nGetLargeurImage() / nEtats;
    nHaut = piImage->nGetHauteurImage();
    nDroite = 0;
    nBas = 0;
    for (int32_t& b : abVisible) b = 0;
    abVisible[0] = 1;
}

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CParamDecor9Images& cl) {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << CParamDecor9Images::VERSION;
    // The reader picks these fields by position, so any change of order here must be matched
    // there.
    clBuffer << cl.nGauche << cl.nDroite << cl.nHaut << cl.nBas;
    for (int32_t n : cl.anMode) clBuffer << n;
    for (int32_t n : cl.abVisible) clBuffer << n;
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
    return clBuffer;
}

CKVBuffer& operator>>(CKVBuffer& clBuffer, CParamDecor9Images& cl) {
    size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer);
    const size_t nPos = clBuffer.nGetOffset();
    // A length below its own 4 bytes is damaged: the reader still moves
    // past the length, never back onto it.
    if (nFin < nPos) nFin = nPos;
    // The version and the sixteen fields, read whole from inside the
    // section before anything changes: a section cut short (or a length that
    // does not cover them) leaves the record as it was.
    int32_t an[17];
    // The subtraction is unsigned and relies on nFin having been raised to nPos above. The fields
    // take 17 x 4 = 68 bytes; a longer section is accepted and its surplus skipped by the end
    // mark.
    if (nFin - nPos >= sizeof an && clBuffer.Get(an, sizeof an)) {
        // an[0], the version, does not change the reading.
        cl.nGauche = an[1];
        cl.nDroite = an[2];
        cl.nHaut = an[3];
        cl.nBas = an[4];
        std::memcpy(cl.anMode, an + 5, sizeof cl.anMode);
        std::memcpy(cl.abVisible, an + 8, sizeof cl.abVisible);
    }
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
    return clBuffer;
}

// ---- Drawing ----

bool bDessine9Images(IPeintre* piPeintre, IImagePNT* piImage, const CStyleImage& clStyle,
                     const CParamDecor9Images& clParam, const CRectangle2D& rDest) {
    if (!piPeintre || !piImage || rDest.cx <= 0 || rDest.cy <= 0) return false;
    const int64_t nL = piImage->nGetLargeurImage(), nH = piImage->nGetHauteurImage();
    if (nL <= 0 || nH <= 0) return false;
    // Left, top, right, bottom, the order Calcule expects, not that of the record's fields.
    const int64_t anSource[4] = {clParam.nGauche, clParam.nHaut, clParam.nDroite, clParam.nBas};
    const double fx = clParam.dGetFacteurConversionX(), fy = clParam.dGetFacteurConversionY();
    const int64_t anDest[4] = {nMargeConvertie(clParam.nGauche, fx), nMargeConvertie(clParam.nHaut, fy),
                               nMargeConvertie(clParam.nDroite, fx), nMargeConvertie(clParam.nBas, fy)};
    C9Parties st;
    st.Calcule(0, 0, nL, nH, anSource, rDest.cx, rDest.cy, anDest);
    eIMG_MODE aeModes[CParamDecor9Images::NB_PARTIES];
    C9Parties::s_Modes(IMG_MODE_NORMAL, clParam.anMode[0], clParam.anMode[1], clParam.anMode[2], aeModes);
    for (int n = 0; n < CParamDecor9Images::NB_PARTIES; ++n) {
        if (!clParam.abVisible[n]) continue;
        const CRectangle2D rS = st.rSource(n);
        CRectangle2D rD = st.rDest(n);
        // Margins larger than the image end here: 40 wide with a right margin of 50 puts the right
        // column's start at -10, and it is left out.
        if (rS.cx <= 0 || rS.cy <= 0 || rD.cx <= 0 || rD.cy <= 0 || rS.x < 0 || rS.y < 0) continue;
        rD.x = nBorne9(int64_t(rD.x) + rDest.x);
        rD.y = nBorne9(int64_t(rD.y) + rDest.y);
        // A fresh copy for each part, so its mode reaches neither the caller's style nor the next
        // part.
        CStyleImageLocal clPartie(clStyle);
        clPartie.SetMode(aeModes[n]);
        piPeintre->DessineImagePartie(piImage, &clPartie, rS, rD);
    }
    // Also true when every part was hidden or skipped.
    return true;
}
