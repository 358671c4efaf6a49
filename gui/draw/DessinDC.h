// A drawing surface: what the application language's drawing functions and
// the graphic-string interpreter draw through. It keeps a current pen, brush
// and font and an origin offset, and turns each drawing request into calls of
// a painter (IPeintre). A subclass says whether a drawing is in progress, which
// painter to draw with (prepared with the current pen, brush and font) and
// what to do after each request.
//
// Colour arguments are CCouleur values with three special ones:
// COULEUR_INDEFINIE (0xFBADC0DE) takes the current pen or brush; 0xFF000000
// and 0xFFFFFFFF draw no line (or fill nothing).
#pragma once
#include <cstdint>

#include "base/gdi/Brosse.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"

class IPeintre;
class IPolice;
struct tagLOGFONTW;
struct tagPOINT;
struct tagRECT;

class CDessinDC {
public:
    // Drawing mode 13: the plain copy of the pen.
    static constexpr int MODE_COPIE = 13;
    // The mode bit that turns the alternate drawing on.
    static constexpr int MODE_ALTERNE = 0x100;
    // Width and height of the rectangle a text is drawn in.
    static constexpr int TAILLE_RECT_TEXTE = 8000;

    CDessinDC();
    CDessinDC(const CDessinDC&) = delete;
    CDessinDC& operator=(const CDessinDC&) = delete;
    // Releases the current font.
    virtual ~CDessinDC();

    // ---- What a surface says of itself (slot order)
    // Whether a drawing is in progress.
    virtual bool bDessinEnCours() = 0;
    // The painter to draw with, the current pen, brush and font selected on
    // it; null when there is none (the request then does nothing). Not counted.
    virtual IPeintre* vpiGetPeintre() = 0;
    // Whether the target has an alpha layer.
    virtual bool vbAvecCoucheAlpha() { return false; }
    // Called after each drawing request that drew.
    virtual void _vFinDeTrace() = 0;

    // ---- Drawing requests (coordinates in the target's units, shifted by
    // the origin offset)
    void Ligne(int x1, int y1, int x2, int y2, CCouleur clCouleur, int nLargeur);
    // nValeur is the pixel's value of other platforms; unused here.
    void Point(int x, int y, CCouleur clCouleur, int nValeur = 0);
    void Arc(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, CCouleur clCouleur);
    // Corner (x1, y1), width x2 - x1, height y2 - y1.
    void Rectangle(int x1, int y1, int x2, int y2, CCouleur clFond, CCouleur clBord);
    void Ellipse(int x1, int y1, int x2, int y2, CCouleur clFond, CCouleur clBord);
    void Corde(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, CCouleur clFond, CCouleur clBord);
    void Portion(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, CCouleur clFond, CCouleur clBord);
    // The points are shifted by the origin offset in place.
    void Polygone(int nNb, CPoint2D* pPoints, CCouleur clFond, CCouleur clBord);
    void RectangleDegrade(int x1, int y1, int x2, int y2, const CBrosseDegrade& clDegrade);
    // The text up to its first line feed (a CR before it dropped too), from
    // (x, y) in an 8000 x 8000 rectangle; with bMnemonique '&' marks the
    // underlined letter.
    void AfficheTexte(int x, int y, const wchar_t* pszTexte, CCouleur clCouleur, bool bMnemonique = false);
    // Flood fill is not available on this platform: does nothing.
    void Remplissage(int x, int y, CCouleur clCouleur, CCouleur clBord);

    // ---- Current pen, brush and font
    // Creates a font on the painter from the description and makes it the
    // current font (the previous one released). Nothing without a painter.
    void SetPoliceCourante(const tagLOGFONTW& stLogFont);
    void SetStyloCourant(const CStylo& clStylo);
    void SetBrosseCourante(const CBrosse& clBrosse);
    const CStylo& clGetStyloCourant() const { return m_clStyloCourant; }
    const CBrosse& clGetBrosseCourante() const { return m_clBrosseCourante; }
    IPolice* piGetPoliceCourante() const { return m_piPoliceCourante; }
    int nGetModeDessin() const { return m_nModeDessin; }
    bool bGetModeAlterne() const { return m_bModeAlterne != 0; }
    int nGetLargeurStyloDefaut() const { return m_nLargeurStyloDefaut; }
    void SetLargeurStyloDefaut(int n) { m_nLargeurStyloDefaut = n; }

    // ---- Origin offset
    void SetOffset(int x, int y) { m_nOffsetX = x, m_nOffsetY = y; }
    void AjouteOffset(int dx, int dy) { m_nOffsetX += dx, m_nOffsetY += dy; }
    int nGetOffsetX() const { return m_nOffsetX; }
    int nGetOffsetY() const { return m_nOffsetY; }

    // The pen of a request: the current pen for COULEUR_INDEFINIE, a solid
    // pen of that width and colour for a real colour and a non-zero width,
    // else a pen of style 6 (no line). The first two end with style 2 and
    // carry the alternate flag.
    CStylo clStyloDepuis(CCouleur clCouleur, int nLargeur) const;
    // The brush of a request: the current brush for COULEUR_INDEFINIE, type 3
    // (nothing filled) for no colour, else a solid brush of the colour.
    CBrosse clBrosseDepuis(CCouleur clCouleur) const;

protected:
    void _AppliqueOffset(int* px, int* py) const { *px += m_nOffsetX, *py += m_nOffsetY; }
    void _AppliqueOffset(CPoint2D* p) const { p->x += m_nOffsetX, p->y += m_nOffsetY; }
    void _AppliqueOffset(CRectangle2D* p) const { p->x += m_nOffsetX, p->y += m_nOffsetY; }
    void _AppliqueOffset(tagRECT* p) const;
    // The rectangle (x1, y1)-(x2, y2) as corner and size, shifted.
    CRectangle2D _rcDepuis(int x1, int y1, int x2, int y2) const;
    // A chord or a pie: the painter's call with the request's brush, pen of
    // the default width, box and shifted start and end points.
    using PFN_SECTEUR = int (IPeintre::*)(const CBrosse*, const CStylo*, const CRectangle2D&, const CPoint2D&,
                                          const CPoint2D&);
    void _RemplitSecteur(PFN_SECTEUR pfn, int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye,
                         CCouleur clFond, CCouleur clBord);
    // Selects the current pen, brush and font on the painter (for the
    // subclasses' vpiGetPeintre).
    void _SelectionneCourants(IPeintre* piPeintre) const;
    // Replaces the current font with a counted one (taken, not AddRef'ed).
    void _PrendPolice(IPolice* piPolice);

    int m_nModeDessin = MODE_COPIE;
    int m_nLargeurStyloDefaut = 1;
    CStylo m_clStyloCourant;
    CBrosse m_clBrosseCourante;
    IPolice* m_piPoliceCourante = nullptr;  // counted
    // Set by the mode change of the image control's surface; copied into the
    // pens of drawing requests (their rendering flag).
    int m_bModeAlterne = 0;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
};
