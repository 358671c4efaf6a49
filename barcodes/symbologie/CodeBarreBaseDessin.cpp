// The symbology base's layout in the destination, module widths of matrix
// symbols, orientation of the symbol's own frame, the text band under the
// symbol with its font fitting, and the start of the read-back.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cwchar>

#include "barcodes/entree/InfoDessin.h"
#include "barcodes/symbologie/CodeBarreBase.h"
#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/errors/XError.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/FormatTexte.h"
#include "base/gdi/Matrice.h"
#include "base/gdi/Path.h"
#include "base/gdi/Rectangle2D.h"
#include "base/runtime/MyModuleInfo.h"

namespace {

// The text factor the measurement uses: the single-precision 6.92.
constexpr double FACTEUR_MESURE = static_cast<double>(6.92f);

// An automatic side is given as 0 and -1, an extent of -1 that no usable rectangle has. Callers
// test m_bCalculRectAuto first: without that flag the same values are a destination with no room.
bool s_bLargeurAuto(const tagRECT& rc) { return rc.left == 0 && rc.right == -1; }
bool s_bHauteurAuto(const tagRECT& rc) { return rc.top == 0 && rc.bottom == -1; }

// An off-screen painter of the painter module (memory kind 4), null when the
// painter module cannot be reached.
IPeintre* s_piCreePeintreMemoire(int nLargeur, int nHauteur) {
    // The painter is created for the caller, which has to call Release on it when it is not null.
    IMainPnt* piMain = CInfoDessin::__s_piGetMainPnt(nullptr);
    return piMain ? piMain->piCreePeintreHorsEcran(nLargeur, nHauteur, 4, 0) : nullptr;
}

}  // namespace

// ---- Layout ----

int CCodeBarreBase::nCalculateDimensions(const tagRECT& rc, unsigned int dwOptions) {
    // The order matters. _nSetRect stores the destination, _vnUpdateDimensions works on that
    // rectangle, measuring the text may lengthen it, and only then is the final size known for the
    // alignment.
    if (const int n = _nSetRect(rc)) return n;
    if (const int n = _vnUpdateDimensions()) return n;
    if (vnGetOptionsMask() & CB_OPT_TEXTE) {
        // The text may be longer than the symbol: measuring it can only
        // lengthen the symbol's rectangle. Its result is not needed.
        if (IPeintre* pi = s_piCreePeintreMemoire(1, 1)) {
            // While this flag is set, _DessineTexte lengthens m_rcCodeBarre instead of painting.
            // It has to go back to 0 before a real drawing, or no text would appear.
            m_bMesureTexte = 1;
            _nEcrireChaine(pi, FACTEUR_MESURE);
            m_bMesureTexte = 0;
            pi->Release();
        }
    }
    // In automatic mode the symbol is its own reference, so with the default vnGetLargeurDessin
    // and vnGetHauteurDessin both differences are 0 and the alignment bits move nothing.
    const tagRECT rcReference = m_bCalculRectAuto ? m_rcCodeBarre : rc;
    const int nDx = (rcReference.right - rcReference.left) - vnGetLargeurDessin();
    // A symbol 200 wide in a destination 300 wide has nDx = 100: centring moves it by 50, right
    // alignment by 100. Left needs no move, since the symbol already starts at the left edge.
    // Centre wins when both bits are set. If the text made the symbol wider than the destination,
    // nDx is negative and the move goes left.
    if (dwOptions & CB_OPT_ALIGNH_CENTRE) ShiftRectToRight(nDx / 2);
    else if (dwOptions & CB_OPT_ALIGNH_DROITE) ShiftRectToRight(nDx);
    const int nHauteurDessin = vnGetHauteurDessin();
    if (nHauteurDessin != -1) {
        const int nDy = (rcReference.bottom - rcReference.top) - nHauteurDessin;
        if (dwOptions & CB_OPT_ALIGNV_CENTRE) ShiftRectToBottom(nDy / 2);
        else if (dwOptions & CB_OPT_ALIGNV_BAS) ShiftRectToBottom(nDy);
    }
    return 0;
}

// The rectangle is stored before it is checked, so m_rcCodeBarre has changed even when
// CB_ERR_PLACE is returned. Each side must be longer than 0 or be automatic.
int CCodeBarreBase::_nSetRect(const tagRECT& rc) {
    m_rcCodeBarre = rc;
    const bool bHauteurOk = rc.bottom - rc.top > 0 || (m_bCalculRectAuto && s_bHauteurAuto(rc));
    const bool bLargeurOk = rc.right - rc.left > 0 || (m_bCalculRectAuto && s_bLargeurAuto(rc));
    if (bHauteurOk && bLargeurOk) return 0;
    m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_PLACE);
    return CB_ERR_PLACE;
}

// Gives the side that limits a square symbol: the shorter one, or the fixed one when the other is
// automatic. When both are automatic nothing limits it, and -1 tells _nMajDimensionMatriceCarre
// so.
int CCodeBarreBase::_nDimensionMin() {
    const int w = m_rcCodeBarre.right - m_rcCodeBarre.left;
    const int h = m_rcCodeBarre.bottom - m_rcCodeBarre.top;
    if (m_bCalculRectAuto) {
        const bool bL = s_bLargeurAuto(m_rcCodeBarre), bH = s_bHauteurAuto(m_rcCodeBarre);
        if (bL && bH) return -1;
        if (bL) return h;
        if (bH) return w;
    }
    return std::min(w, h);
}

// Checks the module width that the caller has just put in m_nLargeurBarre. Too small a width is
// raised to the minimum only when both sides are automatic; a single fixed side is a real limit,
// so the symbol is refused.
int CCodeBarreBase::_nVerifMajLargeurBarre() {
    const int nMin = _vnDimensionMinBarre();
    if (m_nLargeurBarre >= nMin) return 0;
    if (m_bCalculRectAuto && s_bLargeurAuto(m_rcCodeBarre) && s_bHauteurAuto(m_rcCodeBarre)) {
        m_nLargeurBarre = nMin;
        return 0;
    }
    m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_PLACE);
    return CB_ERR_PLACE;
}

// Only the right and bottom edges move. On an automatic side this replaces the -1 marker with a
// real edge, so the tests for automatic sides no longer hold afterwards.
void CCodeBarreBase::_MajDimRect(int n) {
    m_rcCodeBarre.right = m_rcCodeBarre.left + n;
    m_rcCodeBarre.bottom = m_rcCodeBarre.top + n;
}

// The quiet zone counts on both sides: n = 21 and nZone = 4 give t = 29. A 300 by 400 destination
// then gives 300 / 29 = 10 pixels a module and a square of 290, the 10 pixels left over being
// available for alignment. With both sides automatic, -1 / 29 is 0 and _nVerifMajLargeurBarre puts
// in the minimum width.
int CCodeBarreBase::_nMajDimensionMatriceCarre(int n, int nZone) {
    const int t = n + 2 * nZone;
    m_nLargeurBarre = t > 0 ? _nDimensionMin() / t : 0;
    if (const int nErreur = _nVerifMajLargeurBarre()) return nErreur;
    _MajDimRect(t * m_nLargeurBarre);
    return 0;
}

int CCodeBarreBase::_nMajDimensionMatriceRectangulaire(int cw, int ch) {
    const int w = m_rcCodeBarre.right - m_rcCodeBarre.left;
    const int h = m_rcCodeBarre.bottom - m_rcCodeBarre.top;
    const bool bLAuto = m_bCalculRectAuto && s_bLargeurAuto(m_rcCodeBarre);
    const bool bHAuto = m_bCalculRectAuto && s_bHauteurAuto(m_rcCodeBarre);
    // Modules across and down on the painter (a vertical symbol is turned).
    const int nTravers = m_bVertical ? ch : cw;
    const int nHaut = m_bVertical ? cw : ch;
    int nModule = 0;
    // A row width set on the object is used as it is or refused, never reduced to fit. The
    // products are made in 64 bits so that a large setting cannot overflow the comparison.
    if (const int m = m_pclCodeBarre->nGetRowWidth(); m > 0) {
        nModule = m;
        bool bTient;
        if (!m_bVertical) {
            bTient = (bLAuto || int64_t(cw) * m <= w) && (bHAuto || int64_t(ch) * m <= h);
        } else {
            // A vertical symbol must fit by its longer dimension on both sides. With cw = 40, ch =
            // 12 and m = 3, both the width and the height need 120 pixels, although the symbol
            // covers only 36 by 120.
            const int64_t nPlusGrand = int64_t(std::max(cw, ch)) * m;
            bTient = (bLAuto || nPlusGrand <= w) && (bHAuto || nPlusGrand <= h);
        }
        if (!bTient) {
            m_nLargeurBarre = 0;
            m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_PLACE);
            return CB_ERR_PLACE;
        }
    } else {
        const int M = _vnDimensionMinBarre();
        // Testing the counts first keeps the divisions below from dividing by zero. With two fixed
        // sides the module is the largest whole one that fits: 40 by 12 modules in 200 by 90 give
        // min(5, 7) = 5, so the symbol becomes 200 by 60. An automatic side sets no limit, and the
        // module then stays at M or below.
        if (nTravers <= 0 || nHaut <= 0) nModule = 0;
        else if (bLAuto && bHAuto) nModule = M;
        else if (bLAuto) nModule = std::min(M, h / nHaut);
        else if (bHAuto) nModule = std::min(M, w / nTravers);
        else nModule = std::min(w / nTravers, h / nHaut);
    }
    m_nLargeurBarre = nModule;
    // This also catches a destination with fewer pixels than modules, where the integer division
    // gives 0.
    if (nModule <= 0) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_PLACE);
        return CB_ERR_PLACE;
    }
    m_rcCodeBarre.right = m_rcCodeBarre.left + nTravers * nModule;
    m_rcCodeBarre.bottom = m_rcCodeBarre.top + nHaut * nModule;
    return 0;
}

// ---- Orientation ----

int CCodeBarreBase::_PrepareRelOriginRect(tagRECT& rcCadre, long& nHauteurTexte, double dFacteur) {
    // Builds the frame in which the symbol is described upright, with its origin at 0,0: a
    // vertical symbol has its width and height swapped. The text band is taken off the bottom, so
    // a 300 by 100 symbol with factor 5 leaves a frame of 300 by 80 and a text height of 20.
    const int w = m_rcCodeBarre.right - m_rcCodeBarre.left;
    const int h = m_rcCodeBarre.bottom - m_rcCodeBarre.top;
    rcCadre = m_bVertical ? tagRECT{0, 0, h, w} : tagRECT{0, 0, w, h};
    nHauteurTexte = 0;
    if (dFacteur != 0) {
        nHauteurTexte = _nGetHauteurPolice(dFacteur);
        rcCadre.bottom -= nHauteurTexte;
    }
    return 0;
}

// Turns a rectangle of the upright frame into painter coordinates. Here c is the text height; it
// is added only in the two flipped cases, where the band comes before the bars. In a 300 by 80
// frame with c = 20, the bar {0, 0, 10, 80} becomes {290, 20, 300, 100} when flipped, {0, 290, 80,
// 300} when vertical and {20, 0, 100, 10} when both. The symbol's own origin is added last.
void CCodeBarreBase::_CalcRelOriginRect(tagRECT* prc, const tagRECT& rcCadre, long c) {
    const tagRECT r = *prc;
    const long F = rcCadre.right, G = rcCadre.bottom;
    if (m_bVertical && m_bRetourne) *prc = {int(G - r.bottom + c), r.left, int(G - r.top + c), r.right};
    else if (m_bVertical) *prc = {r.top, int(F - r.right), r.bottom, int(F - r.left)};
    else if (m_bRetourne) *prc = {int(F - r.right), int(G - r.bottom + c), int(F - r.left), int(G - r.top + c)};
    prc->left += m_rcCodeBarre.left, prc->right += m_rcCodeBarre.left;
    prc->top += m_rcCodeBarre.top, prc->bottom += m_rcCodeBarre.top;
}

void CCodeBarreBase::_CalcRelOriginPoint(tagPOINT* ppt, const tagRECT& rcCadre, long c) {
    // The point travels as an empty rectangle. Its opposite edges are equal, so left and top are
    // right even when a turn swaps the edges.
    tagRECT rc = {ppt->x, ppt->y, ppt->x, ppt->y};
    _CalcRelOriginRect(&rc, rcCadre, c);
    ppt->x = rc.left;
    ppt->y = rc.top;
}

// The rectangle is taken by value, so the caller can go on using its upright coordinates after the
// call.
int CCodeBarreBase::_nDrawRelOriginRect(tagRECT rc, tagRECT rcCadre, long c, IPeintre* piPeintre) {
    _CalcRelOriginRect(&rc, rcCadre, c);
    const CBrosse clBrosse{CCouleur(m_pclCodeBarre->nGetCouleurBarre())};
    piPeintre->RemplitRectangle(&clBrosse, nullptr, CRectangle2D(rc));
    return 0;
}

// The three turns match the cases of _CalcRelOriginRect without the text height and the symbol's
// origin. In a 100 by 40 frame, {10, 0, 20, 40} becomes {0, 80, 40, 90} here, {80, 0, 90, 40} in
// _Rotate180 and {0, 10, 40, 20} in _Rotate270.
void CCodeBarreBase::_Rotate90(tagRECT rcCadre, tagRECT& r) {
    const tagRECT s = r;
    r = {s.top, rcCadre.right - s.right, s.bottom, rcCadre.right - s.left};
}

void CCodeBarreBase::_Rotate180(tagRECT rcCadre, tagRECT& r) {
    const tagRECT s = r;
    r = {rcCadre.right - s.right, rcCadre.bottom - s.bottom, rcCadre.right - s.left, rcCadre.bottom - s.top};
}

void CCodeBarreBase::_Rotate270(tagRECT rcCadre, tagRECT& r) {
    const tagRECT s = r;
    r = {rcCadre.bottom - s.bottom, s.left, rcCadre.bottom - s.top, s.right};
}

// ---- Text band ----

int CCodeBarreBase::_nGetHauteurPolice(double dFacteur) {
    // Written as a negation so that a NaN gives 0 too, along with zero and negative factors. The
    // band is a fraction of the extent across the text line: a symbol 200 high with factor 6.92
    // gets 28 pixels.
    if (!(dFacteur > 0)) return 0;
    const int nEtendue = m_bVertical ? m_rcCodeBarre.right - m_rcCodeBarre.left : m_rcCodeBarre.bottom - m_rcCodeBarre.top;
    return static_cast<int>(nEtendue / dFacteur);
}

int CCodeBarreBase::_vnGetHauteurMargePoliceBarre() {
    const int nEtendue = m_bVertical ? m_rcCodeBarre.right - m_rcCodeBarre.left : m_rcCodeBarre.bottom - m_rcCodeBarre.top;
    // One hundredth of the extent separates the text from the bars. The division is whole, so an
    // extent below 100 pixels has no margin.
    return nEtendue / 100;
}

int CCodeBarreBase::vnDessine(IPeintre* piPeintre, double dFacteur) {
    if (dFacteur != 0) {
        // A text error stops the drawing before any bar is painted. A factor other than 0 but
        // below 1, such as 0.5, ends here with CB_ERR_FACTEUR.
        if (const int n = _nEcrireChaine(piPeintre, dFacteur)) return n;
    }
    return _vnDessineBarres(piPeintre, dFacteur);
}

int CCodeBarreBase::_nEcrireChaine(IPeintre* piPeintre, double dFacteur) {
    if (dFacteur < 1) {
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_FACTEUR);
        return CB_ERR_FACTEUR;
    }
    const int nLongueur = m_bVertical ? m_rcCodeBarre.bottom - m_rcCodeBarre.top : m_rcCodeBarre.right - m_rcCodeBarre.left;
    int bHauteurVide = 0;
    // Cleared so that the value read after a failure does not come from some earlier call.
    errno = 0;
    IPolice* piPolice = _hCreateFont(piPeintre, dFacteur, &bHauteurVide, m_pszChaine, nLongueur);
    if (piPolice) {
        const int n = _vnEcrireChaine(piPeintre, piPolice, dFacteur);
        // The font belongs to this method: _vnEcrireChaine and its overrides use it but must not
        // release it.
        piPolice->Release();
        return n;
    }
    // A symbol too flat for a text is no error: the bars are still drawn, without the text.
    if (bHauteurVide) return 0;
    // Saved at once, because building the error object could change errno.
    const int nErrno = errno;
    CXError clErreur(&gstMyModuleInfo40);
    _vSetErrorPoliceCreationFailed(&clErreur);
    clErreur.SetSystemErrorParam(nErrno);
    // The user message without its header, the user code and the system error.
    const CTString sDump = clErreur.StringDump(static_cast<CXError::eXERROR_INFO>(0x400000E0u));
    m_pclCodeBarre->SetLastErrorMessage(sDump.pszGet());
    return CB_ERR_POLICE;
}

// Returns a font that the caller releases. Null has two meanings: with *pbHauteurVide at 1 there
// is no height to write in, with 0 the painter could not make the font.
IPolice* CCodeBarreBase::_hCreateFont(IPeintre* piPeintre, double dFacteur, int* pbHauteurVide,
                                      const wchar_t* pszExemple, int nLongueurMax) {
    *pbHauteurVide = 0;
    // S is the height left for the text and F the same height scaled by the font factor. With an
    // extent of 200 and factor 6.92, S is 28 - 2 = 26; a font factor of 0.8 makes F 20.
    const int S = _nGetHauteurPolice(dFacteur) - _vnGetHauteurMargePoliceBarre();
    const bool bChiffres = bChiffresUniquement();
    const int F = static_cast<int>(S * m_dFacteurPolice);
    if (F == 0) {
        *pbHauteurVide = 1;
        return nullptr;
    }
    // The face is looked for only while no name is set, and the choice then stays for later
    // drawings, whatever painter they use.
    if (m_sNomPolice.nTaille() == 0) {
        for (const wchar_t* psz : {L"OCR-B", L"OCR B", L"Arial"}) {
            if (piPeintre->bPoliceExiste(psz)) {
                m_sNomPolice = psz;
                break;
            }
        }
        if (m_sNomPolice.nTaille() == 0) m_sNomPolice = L"OCR-B";
    }
    tagLOGFONTW st;
    std::memset(&st, 0, sizeof st);
    // In a LOGFONT a negative height is that of the characters and a positive one that of the
    // whole cell, so a value made of digits only gets larger figures for the same number.
    st.lfHeight = bChiffres ? -F : F;
    // Angles are in tenths of a degree, counterclockwise: 900 makes the text climb and 2700 makes
    // it descend, in step with the turns of _CalcRelOriginRect.
    const int nAngle = m_bVertical ? (m_bRetourne ? 2700 : 900) : (m_bRetourne ? 1800 : 0);
    st.lfEscapement = nAngle;
    st.lfOrientation = nAngle;
    st.lfWeight = 400;
    // A longer name is cut to leave room for the final zero.
    const long nFace = std::min<long>(m_sNomPolice.nTaille(), LF_FACESIZE - 1);
    std::wmemcpy(st.lfFaceName, m_sNomPolice.pszGet(), static_cast<size_t>(nFace));
    st.lfFaceName[nFace] = 0;
    IPolice* piPolice = piPeintre->piCreeIPolice();
    if (!piPolice) return nullptr;
    piPolice->SetLogFontIPolice(&st);

    if (nLongueurMax > 0 && pszExemple && *pszExemple && S > 1) {
        CSizeF clTaille;
        _CalculeTailleTexte(piPeintre, piPolice, pszExemple, clTaille);
        // The fitting restarts from S, not from F. A text 400 wide for 200 allowed halves t from
        // 26 to 13, and it is measured again because widths do not follow the height exactly.
        // Width comes first; the height is checked only for values that are not digits only.
        int t = S;
        for (;;) {
            if (clTaille.cx > nLongueurMax) t = static_cast<int>(t / (clTaille.cx / nLongueurMax));
            else if (bChiffres) break;
            else if (clTaille.cy > S) t = static_cast<int>(t / (clTaille.cy / S));
            else break;
            // A LOGFONT height of 0 would ask for a default size, so the last font set is kept
            // instead.
            if (t <= 0) break;
            st.lfHeight = bChiffres ? -t : t;
            piPolice->SetLogFontIPolice(&st);
            _CalculeTailleTexte(piPeintre, piPolice, pszExemple, clTaille);
            if (t <= 1) break;
        }
    }
    return piPolice;
}

int CCodeBarreBase::_vnEcrireChaine(IPeintre* piPeintre, IPolice* piPolice, double dFacteur) {
    return _nTextOut(m_pszChaine, dFacteur, piPolice, piPeintre, m_rcCodeBarre, m_bVertical, m_bRetourne);
}

int CCodeBarreBase::_nTextOut(const wchar_t* pszTexte, double dFacteur, IPolice* piPolice, IPeintre* piPeintre,
                              tagRECT rc, int bVertical, int bRetourne) {
    const int h = _nGetHauteurPolice(dFacteur) - _vnGetHauteurMargePoliceBarre();
    CPoint2D pt;
    // The anchor is the corner where the text starts once turned. For {0, 0, 300, 200} and h = 26
    // it is (0, 174) upright, (274, 200) vertical, (300, 26) flipped and (26, 0) when both. The
    // text height itself comes from the members, not from rc and bVertical.
    if (bVertical && bRetourne) pt = CPoint2D(rc.left + h, rc.top);
    else if (bVertical) pt = CPoint2D(rc.right - h, rc.bottom);
    else if (bRetourne) pt = CPoint2D(rc.right, rc.top + h);
    else pt = CPoint2D(rc.left, rc.bottom - h);
    CFormatTexte clFormat(ALIGNH_GAUCHE, ALIGNV_HAUT);
    clFormat.clCouleur = CCouleur(m_pclCodeBarre->nGetCouleurBarre());
    _DessineTexte(piPeintre, piPolice, clFormat, pszTexte, pt);
    return 0;
}

void CCodeBarreBase::_DessineTexte(IPeintre* piPeintre, IPolice* piPolice, const CFormatTexte& clFormat,
                                   const wchar_t* pszTexte, const CPoint2D& pt) {
    CPath clPath;
    double w = 0, h = 0;
    if (piPeintre->CalculePathTexte(piPolice, pszTexte, &clPath, &w, &h) != PNT_OK) {
        // Without an outline the painter writes the text directly. During a measurement nothing is
        // painted and the rectangle stays as it was.
        if (!m_bMesureTexte) piPeintre->DessineTexteAuPoint(piPolice, &clFormat, pszTexte, pt);
        return;
    }
    if (m_bMesureTexte) {
        // Rounded up so that a fraction of a pixel is not cut off. The rectangle grows along the
        // text line, downwards for a vertical symbol, and the maximum keeps it from ever
        // shrinking.
        const int n = static_cast<int>(std::ceil(w));
        if (m_bVertical) m_rcCodeBarre.bottom = std::max(m_rcCodeBarre.bottom, m_rcCodeBarre.top + n);
        else m_rcCodeBarre.right = std::max(m_rcCodeBarre.right, m_rcCodeBarre.left + n);
        return;
    }
    int nHauteurMetrique = 0, nInterligne = 0;
    ISurfacePNT* piSurface = piPeintre->piGetSurface();
    piPolice->bGetMetriques(piPeintre, &nHauteurMetrique, &nInterligne);
    w /= m_dFacteurPolice;
    h /= m_dFacteurPolice;
    double x = pt.x, y = pt.y;
    if (clFormat.eAlignementH == 2) x -= w;
    else if (clFormat.eAlignementH == 1 || clFormat.eAlignementH == 3) x -= w / 2;
    const double a = std::fabs(static_cast<double>(static_cast<int>((nHauteurMetrique - nInterligne) / m_dFacteurPolice)));
    if (clFormat.eAlignementV == 2) y = y - h + a;
    else if (clFormat.eAlignementV == 1) y = y - h / 2 + a;
    else if (clFormat.eAlignementV != 3) y += a;
    tagLOGFONTW st;
    std::memset(&st, 0, sizeof st);
    piPolice->GetLogFontIPolice(&st);
    const bool bTourne = st.lfEscapement != 0;
    if (bTourne) {
        // The position above was worked out for level text, so the painter itself is turned around
        // pt. The state is saved first and restored after the fill; otherwise the bars that
        // vnDessine draws next would be turned too.
        piPeintre->SauveEtat();
        CMatrice clVers, clRotation, clRetour;
        clVers.clTranslation(pt.x, pt.y);
        // Converts tenths of a degree to radians with the sign reversed: 900 becomes minus half of
        // pi.
        clRotation.clRotation(-st.lfEscapement * 3.14159265359 / 1800);
        clRetour.clTranslation(-pt.x, -pt.y);
        const CMatrice clTotal = clVers * clRotation * clRetour;
        piPeintre->MultiplieTransformation(&clTotal);
    }
    CBrosseGenerique clBrosse(clFormat.clCouleur, 255);
    piPeintre->RemplitPathTexte(&clPath, CPointF(x, y), &clBrosse);
    if (bTourne) piPeintre->RestaureEtat();
    if (piSurface) piSurface->Release();
}

void CCodeBarreBase::_CalculeTailleTexte(IPeintre* piPeintre, IPolice* piPolice, const wchar_t* pszTexte,
                                         CSizeF& clTaille) {
    CSize2D cl;
    piPeintre->MesureTexte(piPolice, pszTexte, &cl);
    clTaille.cx = cl.cx;
    clTaille.cy = cl.cy;
}

// ---- Read-back ----

int CCodeBarreBase::_nPixel(const int* pnPixels, int x, int y) const {
    // Valid during a read-back only, when vnLire has set the rectangle to {0, 0, width, height}.
    // Pixels are stored row by row: in a picture 100 wide, x = 3 and y = 2 is element 203.
    const int w = m_rcCodeBarre.right, h = m_rcCodeBarre.bottom;
    if (!pnPixels || x < 0 || y < 0 || x >= w || y >= h) return -1;
    return pnPixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
}

int CCodeBarreBase::vnLire(CTString* psTexte, const int* pnPixels, int nHauteur, int nLargeur, int nMode) {
    // The picture must hold at least one pixel and stay within the painter's
    // limits, so that height x width neither overflows nor walks past the array.
    if (!pnPixels || nHauteur <= 0 || nLargeur <= 0 || nHauteur > CB_LECTURE_COTE_MAX ||
        nLargeur > CB_LECTURE_COTE_MAX || int64_t(nHauteur) * nLargeur > CB_LECTURE_PIXELS_MAX) {
        // An empty rectangle makes _nPixel answer -1 everywhere, so no size from an earlier
        // picture remains in use.
        m_rcCodeBarre = {0, 0, 0, 0};
        m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_LECTURE, m_pclCodeBarre->eGetTypeCodeBarre(), nHauteur, nLargeur, -1, -1, -1, -1);
        return CB_ERR_LECTURE;
    }
    // Reading replaces the layout rectangle, so the symbol has to be laid out again before it is
    // drawn.
    m_rcCodeBarre = {0, 0, nLargeur, nHauteur};
    tagRECT rcTrouve = {-1, -1, -1, -1};
    _nRetrieveDimension(&rcTrouve, pnPixels);
    int nModule = 0, nHauteurLigne = 0;
    // Each step uses what the earlier ones found, and the first result other than 0 ends the
    // reading. psTexte is only handed to the last step.
    if (const int n = _vnRetrieveLargeurBarre(&nModule, pnPixels, &rcTrouve)) return n;
    if (const int n = _vnRetrieveHauteurLigne(&nHauteurLigne, nModule, pnPixels, &rcTrouve)) return n;
    if (const int n = _vnInitMatrixDimensions(nModule, nHauteurLigne, &rcTrouve)) return n;
    if (const int n = _vnReadMatrix(nModule, nHauteurLigne, pnPixels, &rcTrouve)) return n;
    return _vnCommentReadMatrix(psTexte, nMode);
}

// The base cannot measure a module, so a symbology that reads pictures must override this. The
// message takes the picture size, then the top, bottom, left and right found.
int CCodeBarreBase::_vnRetrieveLargeurBarre(int*, const int*, tagRECT* prcTrouve) {
    m_pclCodeBarre->pszSetLastErrorMessage(CB_MSG_LECTURE, m_pclCodeBarre->eGetTypeCodeBarre(), m_rcCodeBarre.bottom,
                                           m_rcCodeBarre.right, prcTrouve->top, prcTrouve->bottom, prcTrouve->left,
                                           prcTrouve->right);
    return CB_ERR_LECTURE;
}

int CCodeBarreBase::_nRetrieveDimension(tagRECT* prcTrouve, const int* pnPixels) {
    const int w = m_rcCodeBarre.right, h = m_rcCodeBarre.bottom;
    m_nCouleurPixel = 0;
    prcTrouve->left = -1;
    if (h <= 0 || w <= 0 || !pnPixels) {
        prcTrouve->right = -1;
        return 0;
    }
    // The top left pixel is taken as the background. The first pixel that differs, row by row,
    // gives the symbol's colour, top and left; left is thus the column of that pixel, not the
    // smallest column used. In a picture of one colour left stays -1.
    const int nFond = _nPixel(pnPixels, 0, 0);
    bool bTrouve = false;
    for (int y = 0; y < h && !bTrouve; ++y) {
        for (int x = 0; x < w; ++x) {
            if (_nPixel(pnPixels, x, y) != nFond) {
                m_nCouleurPixel = _nPixel(pnPixels, x, y);
                prcTrouve->top = y;
                prcTrouve->left = x;
                bTrouve = true;
                break;
            }
        }
    }
    prcTrouve->right = -1;
    bTrouve = false;
    // The search from the end looks for the symbol's colour rather than for anything unlike the
    // background, so other shades are passed over. The bottom and right it stores are the position
    // of that last pixel, inside the symbol.
    for (int y = h - 1; y >= 0 && !bTrouve; --y) {
        for (int x = w - 1; x >= 0; --x) {
            if (_nPixel(pnPixels, x, y) == m_nCouleurPixel) {
                prcTrouve->bottom = y;
                prcTrouve->right = x;
                bTrouve = true;
                break;
            }
        }
    }
    if (prcTrouve->right == 0) {
        prcTrouve->right = w;
        prcTrouve->bottom = h;
    }
    return 0;
}
