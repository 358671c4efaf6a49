/*
 * Turns the code object's wide string into a MaxiCode symbol and paints it. vnGenereSequence
 * converts the string to UTF-8 and hands it to m_clMaxiCode, which keeps the resulting table of
 * module pairs; _vnDessineBarres later reads that table and draws a hexagon for each dark module,
 * then the rings. Sizing is separate: vnGetRectangleMin and _vnUpdateDimensions use the same
 * formula between the square's side and the hexagon unit, and have to change together.
 */
#include "barcodes/maxicode/CodeMaxiCode.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "barcodes/qr/CodeQRCode.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/text/CodePage.h"

namespace {
// The symbol's side in units of the hexagon radius.
constexpr double COTE_MAXI = 61.6;
}  // namespace

int CCodeMaxiCode::__nMaxiCodeErrToCBError(int nErreur) {
    BARC_SetMessageErreurModule(m_pclCodeBarre, nErreur);
    m_nErreurMaxiCode = nErreur;
    return nErreur;
}

int CCodeMaxiCode::vnGenereSequence() {
    m_bSequenceGeneree = 0;
    m_nErreurMaxiCode = 52;
    const wchar_t* psz = m_pszChaine ? m_pszChaine : L"";
    const int n = static_cast<int>(std::wcslen(psz));
    // The length is passed explicitly, so the count has no terminator in it. An empty string skips
    // both conversions.
    const int nUTF8 = n ? WideCharToMultiByte(65001, 0, psz, n, nullptr, 0, nullptr, nullptr) : 0;
    std::vector<unsigned char> v(static_cast<size_t>(nUTF8) + 1, 0);
    const int nOctets =
        nUTF8 > 0 ? WideCharToMultiByte(65001, 0, psz, n, reinterpret_cast<char*>(v.data()), nUTF8, nullptr, nullptr) : 0;
    if (const int e = m_clMaxiCode.Maxi_GenereMaxicode(v.data(), nOctets)) return __nMaxiCodeErrToCBError(e);
    m_bSequenceGeneree = 1;
    m_pclCodeBarre->SetMatrixDimensions(30, 33);
    return 0;
}

int CCodeMaxiCode::vnGetRectangleMin(int& nLargeur, int& nHauteur) {
    // The smallest square whose unit (_vnUpdateDimensions) reaches the
    // smallest module width: a smaller rectangle places nothing.
    const int nMin = _vnDimensionMinBarre();
    // With a minimum of 1 the search starts at 61. Sides 61 and 62 both give 61 / 61.6, truncated
    // to 0; 63 gives 62 / 61.6, truncated to 1, and is returned.
    int m = static_cast<int>(COTE_MAXI * nMin);
    while (static_cast<int>((m - static_cast<int>(m / COTE_MAXI)) / COTE_MAXI) < nMin) ++m;
    nLargeur = nHauteur = m;
    m_nErreurMaxiCode = 0;
    return 0;
}

int CCodeMaxiCode::_vnUpdateDimensions() {
    const int m = _nDimensionMin();
    // One is taken off for each whole unit: a side of 200 gives (200 - 3) / 61.6 = 3.198. The bar
    // width becomes 3, but the rectangle is sized with the fraction.
    const double q = (m - static_cast<int>(m / COTE_MAXI)) / COTE_MAXI;
    m_nLargeurBarre = static_cast<int>(q);
    if (const int nErreur = _nVerifMajLargeurBarre()) return nErreur;
    _MajDimRect(static_cast<int>(COTE_MAXI * std::max(static_cast<double>(m_nLargeurBarre), q)));
    return 0;
}

void CCodeMaxiCode::_Draw_HexagoneSommet(IPeintre* piPeintre, const tagRECT& rcCadre, long nTexte, double x, double y,
                                         double e) {
    // Two vertices point up and down at distance e; 0.87 approximates half the square root of 3.
    // Below 2 both offsets are held at 1, so rounding can't collapse the width.
    double h = 0.5 * e, f = 0.87 * e;
    if (e < 2)
        h = f = 1;
    else if (e < 3)
        f = h;
    const double sommets[6][2] = {{x, y + e}, {x - f, y + h}, {x - f, y - h}, {x, y - e}, {x + f, y - h}, {x + f, y + h}};
    CPoint2D points[6];
    for (int i = 0; i < 6; ++i) {
        tagPOINT pt = {static_cast<int>(std::lround(sommets[i][0])), static_cast<int>(std::lround(sommets[i][1]))};
        _CalcRelOriginPoint(&pt, rcCadre, nTexte);
        points[i] = CPoint2D(static_cast<int32_t>(pt.x), static_cast<int32_t>(pt.y));
    }
    const CBrosse clBrosse{CCouleur(m_pclCodeBarre->nGetCouleurBarre())};
    piPeintre->RemplitPolygone(&clBrosse, nullptr, points, 6);
}

void CCodeMaxiCode::_Draw_MaxiCodeRond(IPeintre* piPeintre, const tagRECT& rcCadre, long nTexte, double x, double y,
                                       double e) {
    CStylo clStylo(STYLO_PLEIN, static_cast<int>(std::lround(1.52 * e)), CCouleur(m_pclCodeBarre->nGetCouleurBarre()));
    clStylo.dLargeurF = 1.52 * e;
    // Near and far edges of each ring's box, in units of e from x and y. The three share the
    // midpoint 1.9175, and the radius grows by 3.04, twice the pen width, so gaps and rings are
    // equally wide.
    const double cercles[3][2] = {{0, 3.835}, {-3.04, 6.875}, {-6.08, 9.915}};
    for (const auto& c : cercles) {
        tagRECT rc = {static_cast<int>(std::lround(x + c[0] * e)), static_cast<int>(std::lround(y + c[0] * e)),
                      static_cast<int>(std::lround(x + c[1] * e)), static_cast<int>(std::lround(y + c[1] * e))};
        _CalcRelOriginRect(&rc, rcCadre, nTexte);
        piPeintre->DessineContourEllipse(&clStylo, CRectangle2D(rc));
    }
}

int CCodeMaxiCode::_vnDessineBarres(IPeintre* piPeintre, double dFacteur) {
    tagRECT rcCadre;
    long nTexte = 0;
    _PrepareRelOriginRect(rcCadre, nTexte, dFacteur);
    const double W = rcCadre.right - rcCadre.left, H = rcCadre.bottom - rcCadre.top;
    const double e = std::min(W, H) / COTE_MAXI;
    if (e < 0.5) return 0;
    const double ox = W * 0.5 - 29 * e, oy = H * 0.5 - 28 * e;
    for (int i = 0; i < 17; ++i)
        for (int j = 0; j < 30; ++j) {
            const int nType = m_clMaxiCode.nGetType_MatrixDraw(i, j);
            const double x = ox + 2.02 * e * j, y = oy + 3.46 * e * i;
            // A pair type is 1, plus 2 for a dark upper module, plus 1 for a dark lower one, so 4
            // draws both. The lower row sits half a column to the right.
            if (nType == 3 || nType == 4) _Draw_HexagoneSommet(piPeintre, rcCadre, nTexte, x, y, e);
            if (nType == 2 || nType == 4) _Draw_HexagoneSommet(piPeintre, rcCadre, nTexte, x + 1.01 * e, y + 1.73 * e, e);
        }
    _Draw_MaxiCodeRond(piPeintre, rcCadre, nTexte, ox + 26 * e, oy + 25.5 * e, e);
    return 0;
}
