// The painter's drawing interfaces: the painter `IPeintre` that controls,
// charts and bar codes draw through, its fonts `IPolice` and its drawing
// surface `ISurfacePNT`. A painter is made by the painter's main object
// IMainPnt (IImagePNT.h: off-screen, on a device context, on a Qt paint
// device). The drawing records it takes are declared in base/gdi/
// (Stylo.h, Brosse.h, FormatTexte.h, Path.h, Matrice.h, StyleImage.h,
// DescGlyphe.h, Rectangle2D.h).
//
// Tables are used by position. IPeintre's first block (slots 0-45) is the
// order the GUI's controls draw through, and it holds for them. The last
// block (46-53) came from the chart drawing's list of painter operations,
// which names no slots of its own (its operations that the controls also
// use sit in the first block): disc sector, image of the surface, face
// lookup, transformation product, text outlines, off-screen bracketing.
// The same for IPolice: slots 0-4 are the controls', 5 and 6 (reading the
// scale, metrics on a surface) came from the chart drawing.
#pragma once
#include <cstdint>

struct CPoint2D;
struct CPointF;
struct CSize2D;
struct CRectangle2D;
struct CStylo;
struct CBrosseDegrade;
struct CFormatTexte;
struct tagLOGFONTW;
class CBrosse;
class CBrosseGenerique;
class CPath;
class CMatrice;
class CStyleImage;
class CDescGlyphe;
class IImagePNT;
class IPeintre;

// What a drawing operation answers.
enum ERetourPNT : int {
    PNT_OK = 0,
    PNT_NON_SUPPORTE = 1,  // the painter does not do this operation
    PNT_ERREUR = 2,        // bad argument, or the drawing failed
};

// Clipping modes.
enum EModeClip : int { CLIP_REMPLACE = 0, CLIP_EXCLUT = 1, CLIP_INTERSECTE = 2 };

// A font of the painter (counted).
class IPolice {
public:
    // 0, 1: take and give back one reference; return the new count.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // 2, 3: the description. A negative height is the character height in
    // pixels; the escapement (tenths of a degree) is the rotation.
    virtual void SetLogFontIPolice(const tagLOGFONTW* pstLogFont) = 0;
    virtual void GetLogFontIPolice(tagLOGFONTW* pstLogFont) = 0;
    // 4, 5: the scale (resolution / 96) applied to the sizes.
    virtual void SetEchelleDPIIPolice(double dEchelle) = 0;
    virtual double dGetEchelleDPIIPolice() = 0;
    // 6: metrics on a painter's surface: height and internal leading in pixels.
    virtual bool bGetMetriques(IPeintre* piPeintre, int* pnHauteur, int* pnInterligneInterne) = 0;

protected:
    ~IPolice() = default;
};

// The surface a painter draws on (counted).
class ISurfacePNT {
public:
    // 0: the drawing scale.
    virtual double dGetEchelleDessin() = 0;
    // 1: gives back one reference; returns the new count.
    virtual uint32_t Release() = 0;
    // 2: the native object (the QImage or the device context), without a reference.
    virtual void* piGetNatif() = 0;
    // 3: a new image holding a copy of the surface's content, with one
    // reference for the caller; null when the surface has none.
    virtual IImagePNT* piGetImage() = 0;
    // ---- The drawing scale ----
    // 4 (placed once, after 3): sets the drawing scale the surface answers
    // (slot 0) for its painter; a scale not above 0 is ignored.
    virtual void SetEchelleDessin(double dEchelle) {}

protected:
    ~ISurfacePNT() = default;
};

// A painter (counted). Coordinates are integer pixels unless CPointF is
// named. Pens and brushes given as null draw no outline / no fill.
class IPeintre {
public:
    // 0, 1
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // 2: null hands the device over; the surface takes it back.
    virtual int SetSurfaceActive(ISurfacePNT* piSurface) = 0;
    // 3-13: lines and shapes.
    virtual int DessineLigne(const CStylo* pStylo, const CPoint2D& a, const CPoint2D& b) = 0;
    virtual int DessineContourRectangle(const CStylo* pStylo, const CRectangle2D& r) = 0;
    virtual int RemplitRectangle(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) = 0;
    virtual int RemplitRectangleDegrade(const CBrosseDegrade* pBrosse, const CRectangle2D& r) = 0;
    virtual int DessineContourPolygone(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) = 0;
    virtual int RemplitPolygone(const CBrosse* pBrosse, const CStylo* pStylo, const CPoint2D* pPoints, int nNb) = 0;
    // Three points, three colours (CCouleur values), an opacity.
    virtual int RemplitTriangleDegrade(const CPoint2D* pPoints, const uint32_t* pCouleurs, uint8_t nOpacite) = 0;
    virtual int DessineContourEllipse(const CStylo* pStylo, const CRectangle2D& r) = 0;
    virtual int RemplitEllipse(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) = 0;
    // Arc of the ellipse in the box, counter-clockwise from the direction of
    // the start point to the direction of the end point.
    virtual int DessineArc(const CStylo* pStylo, const CRectangle2D& rBoite, const CPoint2D& ptDebut,
                           const CPoint2D& ptFin) = 0;
    // Pie wedge between the directions of two points.
    virtual int RemplitPortion(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                               const CPoint2D& ptDebut, const CPoint2D& ptFin) = 0;
    // 14, 15: text in a rectangle; one line from a start point (top left).
    virtual int DessineTexte(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                             const CRectangle2D& r) = 0;
    virtual int DessineTexteAuPoint(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                                    const CPoint2D& pt) = 0;
    // 16-18: clipping (EModeClip); 19, 20: push and pop clipping and transformation.
    virtual int ClipRectangle(const CRectangle2D& r, int nMode) = 0;
    virtual int ClipPolygone(const CPoint2D* pPoints, int nNb, int nMode) = 0;
    virtual int ClipEllipse(const CRectangle2D& r, int nMode) = 0;
    virtual int SauveEtat() = 0;
    virtual int RestaureEtat() = 0;
    // 21: width and height of a one-line text.
    virtual int MesureTexte(IPolice* piPolice, const wchar_t* pszTexte, CSize2D* pTaille) = 0;
    // 22: the drawing surface (counted), or null.
    virtual ISurfacePNT* piGetSurface() = 0;
    // 23: a new font (counted).
    virtual IPolice* piCreeIPolice() = 0;
    // 24-27
    virtual int DessinePixel(const CStylo* pStylo, const CPoint2D& pt) = 0;
    virtual int RemplitCorde(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                             const CPoint2D& ptDebut, const CPoint2D& ptFin) = 0;
    virtual int DessineContourRectangleArrondi(const CStylo* pStylo, const CRectangle2D& r, int nCoin) = 0;
    virtual int RemplitRectangleArrondi(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r,
                                        int nCoin) = 0;
    // 28-30: images.
    virtual int DessineImage(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rDest) = 0;
    virtual int DessineImagePartie(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rSource,
                                   const CRectangle2D& rDest) = 0;
    virtual int DessineImagePartieVisible(IImagePNT* piImage, const CStyleImage* pStyle,
                                          const CRectangle2D& rSource, const CRectangle2D& rDest,
                                          const CRectangle2D& rVisible) = 0;
    // 31, 32: set the painter's current brush and pen.
    virtual int SelectionneBrosse(const CBrosse* pBrosse) = 0;
    virtual int SelectionneStylo(const CStylo* pStylo) = 0;
    // 33-35: paths and the transformation (replaced).
    virtual int DessineContourPath(const CStylo* pStylo, const CPath* pPath) = 0;
    virtual int RemplitPath(const CBrosseGenerique* pBrosse, const CPath* pPath) = 0;
    virtual int SetTransformation(const CMatrice* pMatrice) = 0;
    // 36: size of a text laid out in the rectangle with the format.
    virtual int MesureTexteFormate(IPolice* piPolice, const CFormatTexte* pFormat, const CRectangle2D& r,
                                   const wchar_t* pszTexte, CSize2D* pTaille, int nReserve) = 0;
    // 37
    virtual int DessinePolyligne(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) = 0;
    // 38: the RGB of a colour (theme colours resolved).
    virtual uint32_t crResoutCouleur(uint32_t nCouleur) = 0;
    // 39: the opacity (0-255) of the surface's pixel.
    virtual int nGetOpacitePixel(const CPoint2D& pt) = 0;
    // 40, 41
    virtual int SelectionnePolice(IPolice* piPolice) = 0;
    virtual int ClipPath(const CPath* pPath, int nMode) = 0;
    // 42, 43
    virtual int DessineGlyphes(IPolice* piPolice, const CDescGlyphe* pGlyphes, const CPointF& ptOrigine,
                               int nReserve) = 0;
    virtual int CopieSurface(ISurfacePNT* piSource, const CRectangle2D& rSource, const CRectangle2D& rDest,
                             const void* pParametres, int nReserve, int nOpacite) = 0;
    // 44, 45: bracket a drawing sequence (they nest).
    virtual int OuvreDessin() = 0;
    virtual int FermeDessin() = 0;

    // Chart and bar-code drawing only.
    // 46: disc sector (centre, radius, angles in radians) filled with a
    // gradient brush, outlined with the pen or not.
    virtual int RemplitSecteurDegrade(const CBrosseGenerique* pBrosse, const CStylo* pStylo, const CPointF& ptCentre,
                                      double dRayon, double dDebut, double dFin) = 0;
    // 47: a new image of the surface's content (counted), or null.
    virtual IImagePNT* piGetImageSurface() = 0;
    // 48: whether a face of that exact name is installed.
    virtual bool bPoliceExiste(const wchar_t* pszNom) = 0;
    // 49: the current transformation times the matrix: the matrix applies
    // to coordinates first, then what was set before.
    virtual int MultiplieTransformation(const CMatrice* pMatrice) = 0;
    // 50: the outline of a one-line text (its origin at the left end of the
    // baseline: glyphs rise above y = 0) and its size.
    virtual int CalculePathTexte(IPolice* piPolice, const wchar_t* pszTexte, CPath* pPath, double* pdLargeur,
                                 double* pdHauteur) = 0;
    // 51: fills a text outline moved to a position.
    virtual int RemplitPathTexte(const CPath* pPath, const CPointF& ptPosition, const CBrosseGenerique* pBrosse) = 0;
    // 52, 53: begin and end drawing on an off-screen painter.
    virtual int DebuteDessinHorsEcran() = 0;
    virtual int TermineDessinHorsEcran() = 0;

protected:
    ~IPeintre() = default;
};
