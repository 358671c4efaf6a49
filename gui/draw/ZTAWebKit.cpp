/*
 * Adapts the drawing interface of a web rendering engine to the native painter, path and font
 * objects. Each drawing call converts its colours and pen styles, truncates float coordinates to
 * whole pixels or hands them to a path, adds the painter's origin where it applies, and forwards
 * to IPeintre. The painter, path and font wrappers reach each other's native objects through
 * static cast functions, which answer null for an object of another class. The painter holds
 * references on what it wraps and keeps its own stack of colours and thickness beside the native
 * saved states.
 */
#include "gui/draw/ZTAWebKit.h"

#include <cstring>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/DescGlyphe.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/StyleImage.h"
#include "base/gdi/Stylo.h"

namespace ZTAWebKit {

namespace {

// Stands for no colour. Real colours from s_clCouleur have a zero top byte, so opaque black, which
// becomes 0, is not confused with it.
constexpr uint32_t kTRANSPARENT = 0xFF000000u;

bool bSansCouleur(CCouleur cl) { return cl.nGetValeur() == kTRANSPARENT || cl.nGetValeur() == 0xFFFFFFFFu; }
bool bStyloVisible(const CStylo& s) { return !bSansCouleur(s.clCouleur) && s.eType != STYLO_AUCUN; }
uint8_t nAlpha(uint32_t nCouleur) { return uint8_t(nCouleur >> 24); }

CStylo Stylo(int nStyle, int nLargeur, uint32_t nCouleur) {
    return CStylo(ETypeStylo(CZTAPainter::s_nTypeStylo(nStyle)), nLargeur, CZTAPainter::s_clCouleur(nCouleur));
}

}  // namespace

// 0 leaves fonts as they are; another value is put in lfQuality while glyphs are drawn, for all
// painters since it is static.
uint8_t CZTAPainter::ms_bForceFontQuality = 0;

// Turns 0xAARRGGBB into 0x00BBGGRR: 0xFF102030 becomes 0x00302010. An alpha of 0 gives the
// transparent value. Any other alpha is dropped here, so callers that need partial opacity pass
// nAlpha to the brush themselves.
CCouleur CZTAPainter::s_clCouleur(uint32_t n) {
    if (nAlpha(n) == 0) return CCouleur(kTRANSPARENT);
    return CCouleur(((n & 0xFFu) << 16) | (n & 0xFF00u) | ((n >> 16) & 0xFFu));
}

// Styles 0 to 3 are none, solid, dotted and dashed; a number outside that range draws solid.
int32_t CZTAPainter::s_nTypeStylo(int nStyle) {
    static const int32_t s_an[] = {STYLO_AUCUN, STYLO_PLEIN, STYLO_POINTILLE, STYLO_TIRET};
    return nStyle >= 0 && nStyle <= 3 ? s_an[nStyle] : STYLO_PLEIN;
}

CZTAPainter::CZTAPainter(IPeintre* piPeintre, INotifZTAPainter* piNotif, tagPOINT ptOrigine)
    : m_piPeintre(piPeintre), m_piNotif(piNotif), m_nOrigineX(ptOrigine.x), m_nOrigineY(ptOrigine.y) {
    // Both objects may be null: the drawing methods then do nothing, or skip the notification. The
    // references taken here are released by the destructor.
    if (m_piPeintre) m_piPeintre->AddRef();
    if (m_piNotif) m_piNotif->AddRef();
}

CZTAPainter::~CZTAPainter() {
    // The surface came from the painter, so it is released before it.
    if (m_piSurface) m_piSurface->Release();
    m_aEtats.clear();
    if (m_piNotif) m_piNotif->Release();
    if (m_piPeintre) m_piPeintre->Release();
}

// No reference is added: the result is valid as long as the wrapper holds its painter.
IPeintre* CZTAPainter::s_piCastToIPeintre(IZTAPainter* pi) {
    auto* p = dynamic_cast<CZTAPainter*>(pi);
    return p ? p->m_piPeintre : nullptr;
}

void CZTAPainter::vDrawGlyph(IZTAPolice* piPolice, const uint16_t* pnGlyphes, const float*,
                             const int32_t* pnPositions, int nNb, float x, float y, const wchar_t* pszTexte,
                             int nLongueur) {
    IPolice* piNatif = CZTAPolice::s_piCastToIPolice(piPolice);
    if (!m_piPeintre) return;
    tagLOGFONTW stAvant{};
    const bool bQualite = ms_bForceFontQuality && piNatif;
    if (bQualite) {
        // The quality is changed on the font object itself, so the previous logical font is saved
        // here and put back after drawing; otherwise the forced quality would stay on a font that
        // others may use.
        piNatif->GetLogFontIPolice(&stAvant);
        tagLOGFONTW st = stAvant;
        st.lfQuality = ms_bForceFontQuality;
        piNatif->SetLogFontIPolice(&st);
    }
    // The descriptor points to the caller's arrays. Glyphs are placed by the integer positions;
    // the float array is ignored.
    CDescGlyphe cl;
    cl.pnGlyphes = pnGlyphes;
    cl.pnPositions = pnPositions;
    cl.nNbGlyphes = nNb;
    cl.pszTexte = pszTexte;
    cl.nLongueurTexte = nLongueur;
    // Text takes the current fill colour, already converted.
    cl.clCouleur = m_clFond;
    m_piPeintre->DessineGlyphes(piNatif, &cl, CPointF(int(x) + m_nOrigineX, int(y) + m_nOrigineY), 0);
    if (bQualite) piNatif->SetLogFontIPolice(&stAvant);
}

void CZTAPainter::vDrawLineForText(float x, float y, float fLargeur, bool, uint32_t nCouleur, float fEpaisseur) {
    if (!m_piPeintre) return;
    int nLargeurStylo = 1;
    float fY = y;
    // The given y is the top of the line while the pen is centred on its path, so a thick line
    // moves down by half. With y = 10 and thickness 3, the pen is 3 wide at int(11.5) = 11. Up to
    // 1, the width is 1 and y is unchanged.
    if (fEpaisseur > 1) nLargeurStylo = int(fEpaisseur), fY = y + fEpaisseur / 2;
    const CStylo s(STYLO_PLEIN, nLargeurStylo, s_clCouleur(nCouleur));
    const int nY = int(fY) + m_nOrigineY;
    // The right end is truncated after the sum: x = 10.6 and a width of 5.6 end at 16, not at 10 +
    // 5 = 15.
    m_piPeintre->DessineLigne(&s, CPoint2D(int(x) + m_nOrigineX, nY), CPoint2D(int(x + fLargeur) + m_nOrigineX, nY));
}

void CZTAPainter::vDrawLine(float x1, float y1, float x2, float y2, int nStyle, float fEpaisseur, uint32_t nCouleur,
                            bool) {
    if (!m_piPeintre) return;
    const CStylo s = Stylo(nStyle, int(fEpaisseur), nCouleur);
    m_piPeintre->DessineLigne(&s, CPoint2D(int(x1) + m_nOrigineX, int(y1) + m_nOrigineY),
                              CPoint2D(int(x2) + m_nOrigineX, int(y2) + m_nOrigineY));
}

namespace {
CRectangle2D Rect(float x, float y, float w, float h, int32_t ox, int32_t oy) {
    return CRectangle2D(tagPOINT{int(x) + ox, int(y) + oy}, int(w), int(h));
}
}  // namespace

void CZTAPainter::vDrawRect(float x, float y, float w, float h, int nStyle, uint32_t nCouleurTrait, float,
                            uint32_t nCouleurFond) {
    if (!m_piPeintre) return;
    const CStylo s = Stylo(nStyle, 1, nCouleurTrait);
    const CCouleur clFond = s_clCouleur(nCouleurFond);
    const CRectangle2D r = Rect(x, y, w, h, m_nOrigineX, m_nOrigineY);
    if (bSansCouleur(clFond)) {
        m_piPeintre->DessineContourRectangle(&s, r);
    } else {
        const CBrosse b(clFond);
        // A null pen fills without an outline when the stroke has no colour or style 0.
        m_piPeintre->RemplitRectangle(&b, bStyloVisible(s) ? &s : nullptr, r);
    }
}

void CZTAPainter::vFillRect(float x, float y, float w, float h) {
    if (!m_piPeintre) return;
    const CBrosse b(m_clFond);
    m_piPeintre->RemplitRectangle(&b, nullptr, Rect(x, y, w, h, m_nOrigineX, m_nOrigineY));
}

void CZTAPainter::vFillRect(float x, float y, float w, float h, uint32_t nCouleur, int) {
    if (!m_piPeintre) return;
    // The alpha goes to the brush apart from the colour, since s_clCouleur drops it: 0x80102030
    // fills with 0x00302010 at opacity 128.
    const CBrosse b(s_clCouleur(nCouleur), nAlpha(nCouleur));
    m_piPeintre->RemplitRectangle(&b, nullptr, Rect(x, y, w, h, m_nOrigineX, m_nOrigineY));
}

void CZTAPainter::vDrawImage(IImagePNT* piImage, float sx, float sy, float sw, float sh, float dx, float dy,
                             float dw, float dh, int) {
    if (!m_piPeintre) return;
    // The notification comes before the drawing, so the receiver hears of the image first.
    if (m_piNotif) m_piNotif->vNotifieImage(piImage);
    CStyleImage clStyle;
    clStyle.SetMode(IMG_MODE_ETIRE);
    // The source is in the image's own coordinates: only the destination moves.
    m_piPeintre->DessineImagePartie(piImage, &clStyle, Rect(sx, sy, sw, sh, 0, 0),
                                    Rect(dx, dy, dw, dh, m_nOrigineX, m_nOrigineY));
}

void CZTAPainter::vDrawImagePattern(IImagePNT* piImage, float sx, float sy, float sw, float sh, float dx, float dy,
                                    float dw, float dh, float fEchelleX, float fEchelleY, int) {
    if (!m_piPeintre) return;
    CStyleImage clStyle;
    clStyle.SetMode(IMG_MODE_MOSAIQUE);
    // Here the destination is tiled rather than stretched, and the scales apply to the tile.
    clStyle.SetEchellePerso(fEchelleX, fEchelleY);
    m_piPeintre->DessineImagePartie(piImage, &clStyle, Rect(sx, sy, sw, sh, 0, 0),
                                    Rect(dx, dy, dw, dh, m_nOrigineX, m_nOrigineY));
}

// pdPoints holds x and y in turn, so it must have 2 x nNb values.
void CZTAPainter::vDrawConvexPolygon(int nNb, const double* pdPoints, bool, int nStyle, uint32_t nCouleurTrait,
                                     float, uint32_t nCouleurFond) {
    if (!m_piPeintre || nNb <= 0 || !pdPoints) return;
    const CStylo s = Stylo(nStyle, 1, nCouleurTrait);
    const CCouleur clFond = s_clCouleur(nCouleurFond);
    if (bSansCouleur(clFond) && !bStyloVisible(s)) return;
    // The points on the stack; a heap array only for large polygons.
    constexpr int kPointsSurPile = 32;
    CPoint2D aPile[kPointsSurPile];
    // Declared outside the test so that the array behind the pointer lives until the polygon is
    // drawn. 32 points stay on the stack; 33 go to the heap.
    std::vector<CPoint2D> aTas;
    CPoint2D* a = aPile;
    if (nNb > kPointsSurPile) {
        aTas.resize(static_cast<size_t>(nNb));
        a = aTas.data();
    }
    for (int i = 0; i < nNb; ++i)
        a[i] = CPoint2D(int(pdPoints[2 * i]) + m_nOrigineX, int(pdPoints[2 * i + 1]) + m_nOrigineY);
    if (bSansCouleur(clFond)) {
        m_piPeintre->DessineContourPolygone(&s, a, nNb);
    } else {
        const CBrosse b(clFond);
        m_piPeintre->RemplitPolygone(&b, bStyloVisible(s) ? &s : nullptr, a, nNb);
    }
}

void CZTAPainter::vDrawEllipse(float x, float y, float w, float h, int nStyle, uint32_t nCouleurTrait, float,
                               uint32_t nCouleurFond) {
    if (!m_piPeintre) return;
    const CStylo s = Stylo(nStyle, 1, nCouleurTrait);
    const CCouleur clFond = s_clCouleur(nCouleurFond);
    if (bSansCouleur(clFond) && !bStyloVisible(s)) return;
    const CRectangle2D r = Rect(x, y, w, h, m_nOrigineX, m_nOrigineY);
    if (bSansCouleur(clFond)) {
        m_piPeintre->DessineContourEllipse(&s, r);
    } else {
        const CBrosse b(clFond);
        m_piPeintre->RemplitEllipse(&b, bStyloVisible(s) ? &s : nullptr, r);
    }
}

void CZTAPainter::vClipPath(IZTAPath* piPath, int) {
    const CPath* p = CZTAPath::s_piCastToPathPNT(piPath);
    // Replaces the current clip, whereas vClipRect intersects with it.
    if (m_piPeintre && p) m_piPeintre->ClipPath(p, CLIP_REMPLACE);
}

void CZTAPainter::vDrawPath(IZTAPath* piPath, int, float fEpaisseur, int nStyle, uint32_t nCouleurTrait, int,
                            uint32_t nCouleurFond) {
    const CPath* p = CZTAPath::s_piCastToPathPNT(piPath);
    if (!m_piPeintre || !p) return;
    CStylo s = Stylo(nStyle, int(fEpaisseur), nCouleurTrait);
    // Restores the fraction lost in the integer width: a thickness of 1.5 is first 1, then 1.5.
    s.SetLargeurF(fEpaisseur);
    const CCouleur clFond = s_clCouleur(nCouleurFond);
    const CBrosseGenerique b(clFond, nAlpha(nCouleurFond));
    const bool bFond = !bSansCouleur(clFond), bTrait = bStyloVisible(s);
    if (!bFond && !bTrait) return;
    // A path keeps its own coordinates, so the origin is applied as a translation of the painter.
    // The state is saved first and restored after drawing, which keeps the shift from reaching
    // later calls.
    const bool bDecale = m_nOrigineX != 0 || m_nOrigineY != 0;
    if (bDecale) {
        m_piPeintre->SauveEtat();
        CMatrice m = CMatrice::clGetMatriceIdentite(3);
        m.clTranslation(m_nOrigineX, m_nOrigineY);
        m_piPeintre->SetTransformation(&m);
    }
    // Fill first, so that it does not cover the inner half of the outline.
    if (bFond) m_piPeintre->RemplitPath(&b, p);
    if (bTrait) m_piPeintre->DessineContourPath(&s, p);
    if (bDecale) m_piPeintre->RestaureEtat();
}

// Obtains the surface at the first call and keeps it until destruction, because the handle comes
// from it. A surface without a native handle is not asked again; a null surface is requested anew
// at the next call.
void* CZTAPainter::vhGetDC() {
    if (!m_hDC && m_piPeintre && !m_piSurface) {
        m_piSurface = m_piPeintre->piGetSurface();
        m_hDC = m_piSurface ? m_piSurface->piGetNatif() : nullptr;
    }
    return m_hDC;
}

// Saves the adapter's colours and thickness together with the native state; each call needs a
// matching vRestoreState to keep the two stacks level.
void CZTAPainter::vSaveState() {
    m_aEtats.push_back({m_clFond, m_clTrait, m_fEpaisseur});
    if (m_piPeintre) m_piPeintre->SauveEtat();
}

void CZTAPainter::vRestoreState() {
    if (m_piPeintre) m_piPeintre->RestaureEtat();
    // With nothing saved here, the colours and thickness stay as they are, although the native
    // restore has been sent.
    if (m_aEtats.empty()) return;
    const CEtat& e = m_aEtats.back();
    m_clFond = e.clFond, m_clTrait = e.clTrait, m_fEpaisseur = e.fEpaisseur;
    m_aEtats.pop_back();
}

void CZTAPainter::vClipRect(float x, float y, float w, float h) {
    if (m_piPeintre) m_piPeintre->ClipRectangle(Rect(x, y, w, h, m_nOrigineX, m_nOrigineY), CLIP_INTERSECTE);
}

// ---- Path ----

CPath* CZTAPath::s_piCastToPathPNT(IZTAPath* pi) {
    auto* p = dynamic_cast<CZTAPath*>(pi);
    return p ? &p->m_clPath : nullptr;
}

void CZTAPath::vAddRect(float x, float y, float w, float h) {
    // Rectangles are cut to whole pixels, while lines and curves keep their fractions. The current
    // point does not move.
    m_clPath.AjouteRectangle(CRectangle2D(tagPOINT{int(x), int(y)}, int(w), int(h)));
}

void CZTAPath::vAddLineTo(float x, float y) {
    // The native path wants both ends of a segment, so the current point is kept here and moved to
    // the new end after each line or curve.
    m_clPath.AjouteLigne(m_fX, m_fY, x, y);
    m_fX = x, m_fY = y;
}

void CZTAPath::vAddBezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    m_clPath.AjouteBezier(m_fX, m_fY, c1x, c1y, c2x, c2y, x, y);
    m_fX = x, m_fY = y;
}

void CZTAPath::vAddArc(float x, float y, float r, float fDebut, float fFin, bool bAntiHoraire) {
    m_clPath.AjouteArc(x, y, r, r, fDebut, bAntiHoraire ? fDebut - fFin : fFin - fDebut);
}

void CZTAPath::vGetCurrentPoint(float* px, float* py) {
    // Either pointer may be null when one coordinate is enough.
    if (px) *px = m_fX;
    if (py) *py = m_fY;
}

// ---- Font ----

CZTAPolice::~CZTAPolice() {
    if (m_piPolice) m_piPolice->Release();
}

IPolice* CZTAPolice::s_piCastToIPolice(IZTAPolice* pi) {
    auto* p = dynamic_cast<CZTAPolice*>(pi);
    return p ? p->m_piPolice : nullptr;
}

void CZTAPolice::vSetLogFont(const tagLOGFONTW& stLogFont) {
    if (m_piPolice) m_piPolice->SetLogFontIPolice(&stLogFont);
}

void CZTAPolice::vGetTextMetric(IZTAPainter* piPainter, tagTEXTMETRICW& st) {
    // Cleared first, so a missing font or a foreign painter yields all zeros. Otherwise height,
    // internal leading, italic and pitch are filled and the other fields stay 0.
    std::memset(&st, 0, sizeof st);
    IPeintre* piPeintre = CZTAPainter::s_piCastToIPeintre(piPainter);
    if (!m_piPolice || !piPeintre) return;
    int nHauteur = 0, nInterligne = 0;
    if (m_piPolice->bGetMetriques(piPeintre, &nHauteur, &nInterligne))
        st.tmHeight = nHauteur, st.tmInternalLeading = nInterligne;
    tagLOGFONTW stLog{};
    // Read even when the metrics fail, so the italic and pitch fields do not depend on them.
    m_piPolice->GetLogFontIPolice(&stLog);
    st.tmItalic = stLog.lfItalic;
    st.tmPitchAndFamily = stLog.lfPitchAndFamily;
}

// These three queries answer false and leave the caller's output untouched.
bool CZTAPolice::vbGetGlyphMetric(IZTAPainter*, uint16_t, STInfoGlyphe*) { return false; }
bool CZTAPolice::vbGetTabIndicesGlyph(IZTAPainter*, const wchar_t*, uint16_t*, int) { return false; }
bool CZTAPolice::vbGetTabPlacement(IZTAPainter*, const wchar_t*, int, int, int32_t*) { return false; }

}  // namespace ZTAWebKit
