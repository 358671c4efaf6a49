// The raster back end: draws with QPainter on a QImage of its own (an
// off-screen painter, ARGB32 premultiplied), on a caller's QImage (a device
// context) or on a Qt paint device. Antialiasing is on only when a record's
// rendering flag asks for it, so that bar codes stay crisp.
#pragma once
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "host/paint/PeintreBase.h"

namespace kvpnt {

class CPeintreRaster final : public CPeintreBase {
public:
    // An off-screen painter on a new image of the size, filled transparent.
    CPeintreRaster(int nLargeur, int nHauteur);
    // A painter on a device that stays the caller's.
    explicit CPeintreRaster(QPaintDevice* pDevice);

    ERendu eGetRendu() const override { return RENDU_RASTER; }
    void* pGetNatif() override { return m_pDevice; }
    // The image drawn on, or null for another kind of device.
    QImage* pGetImage() { return m_pImage; }

    int SetSurfaceActive(ISurfacePNT* piSurface) override;
    int DessineLigne(const CStylo* pStylo, const CPoint2D& a, const CPoint2D& b) override;
    int DessineContourRectangle(const CStylo* pStylo, const CRectangle2D& r) override;
    int RemplitRectangle(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) override;
    int RemplitRectangleDegrade(const CBrosseDegrade* pBrosse, const CRectangle2D& r) override;
    int DessineContourPolygone(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) override;
    int RemplitPolygone(const CBrosse* pBrosse, const CStylo* pStylo, const CPoint2D* pPoints, int nNb) override;
    // Gouraud shading: each pixel whose centre lies in the triangle takes the
    // three vertex colours weighted by its barycentric coordinates, at the
    // opacity; drawn through the painter (clipping and transformation apply).
    // Centres on an edge follow the top-left rule: a mesh has no seams.
    int RemplitTriangleDegrade(const CPoint2D* pPoints, const uint32_t* pCouleurs, uint8_t nOpacite) override;
    int DessineContourEllipse(const CStylo* pStylo, const CRectangle2D& r) override;
    int RemplitEllipse(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r) override;
    int DessineArc(const CStylo* pStylo, const CRectangle2D& rBoite, const CPoint2D& ptDebut,
                   const CPoint2D& ptFin) override;
    int RemplitPortion(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                       const CPoint2D& ptDebut, const CPoint2D& ptFin) override;
    int DessineTexte(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                     const CRectangle2D& r) override;
    int DessineTexteAuPoint(IPolice* piPolice, const CFormatTexte* pFormat, const wchar_t* pszTexte,
                            const CPoint2D& pt) override;
    int ClipRectangle(const CRectangle2D& r, int nMode) override;
    int ClipPolygone(const CPoint2D* pPoints, int nNb, int nMode) override;
    int ClipEllipse(const CRectangle2D& r, int nMode) override;
    int SauveEtat() override;
    int RestaureEtat() override;
    int MesureTexte(IPolice* piPolice, const wchar_t* pszTexte, CSize2D* pTaille) override;
    IPolice* piCreeIPolice() override;
    int DessinePixel(const CStylo* pStylo, const CPoint2D& pt) override;
    int RemplitCorde(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& rBoite,
                     const CPoint2D& ptDebut, const CPoint2D& ptFin) override;
    int DessineContourRectangleArrondi(const CStylo* pStylo, const CRectangle2D& r, int nCoin) override;
    int RemplitRectangleArrondi(const CBrosse* pBrosse, const CStylo* pStylo, const CRectangle2D& r,
                                int nCoin) override;
    int DessineImage(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rDest) override;
    int DessineImagePartie(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rSource,
                           const CRectangle2D& rDest) override;
    int DessineImagePartieVisible(IImagePNT* piImage, const CStyleImage* pStyle, const CRectangle2D& rSource,
                                  const CRectangle2D& rDest, const CRectangle2D& rVisible) override;
    int SelectionneBrosse(const CBrosse* pBrosse) override;
    int SelectionneStylo(const CStylo* pStylo) override;
    int DessineContourPath(const CStylo* pStylo, const CPath* pPath) override;
    int RemplitPath(const CBrosseGenerique* pBrosse, const CPath* pPath) override;
    int SetTransformation(const CMatrice* pMatrice) override;
    int MesureTexteFormate(IPolice* piPolice, const CFormatTexte* pFormat, const CRectangle2D& r,
                           const wchar_t* pszTexte, CSize2D* pTaille, int nReserve) override;
    int DessinePolyligne(const CStylo* pStylo, const CPoint2D* pPoints, int nNb) override;
    uint32_t crResoutCouleur(uint32_t nCouleur) override;
    int nGetOpacitePixel(const CPoint2D& pt) override;
    int SelectionnePolice(IPolice* piPolice) override;
    int ClipPath(const CPath* pPath, int nMode) override;
    int DessineGlyphes(IPolice*, const CDescGlyphe*, const CPointF&, int) override { return PNT_NON_SUPPORTE; }
    // The surface's image from the source rectangle into the target
    // rectangle (scaled smoothly when their sizes differ) at the opacity.
    // The record (null: mode 0) is int32 values, its size in bytes first
    // (at least 8), then the mode: 0 the source's pixels replace the
    // target's, 1 they are drawn over them; what follows is not read.
    int CopieSurface(ISurfacePNT* piSource, const CRectangle2D& rSource, const CRectangle2D& rDest,
                     const void* pParametres, int nReserve, int nOpacite) override;
    int RemplitSecteurDegrade(const CBrosseGenerique* pBrosse, const CStylo* pStylo, const CPointF& ptCentre,
                              double dRayon, double dDebut, double dFin) override;
    IImagePNT* piGetImageSurface() override;
    bool bPoliceExiste(const wchar_t* pszNom) override;
    int MultiplieTransformation(const CMatrice* pMatrice) override;
    int CalculePathTexte(IPolice* piPolice, const wchar_t* pszTexte, CPath* pPath, double* pdLargeur,
                         double* pdHauteur) override;
    int RemplitPathTexte(const CPath* pPath, const CPointF& ptPosition, const CBrosseGenerique* pBrosse) override;
    int DebuteDessinHorsEcran() override;
    int TermineDessinHorsEcran() override;

private:
    ~CPeintreRaster() override;
    // The painter, begun on the device when it was not; null when it cannot paint.
    QPainter* pPainter();
    // Pen, brush and antialiasing of one drawing call.
    QPainter* pPrepare(const QPen& pen, const QBrush& brush, bool bLisse);
    int ClipParPath(const QPainterPath& path, int nMode);
    int DessineTexteDans(IPolice* piPolice, const QRectF& r, int nFlags, const QColor& couleur, const wchar_t* psz);

    QImage m_image;             // an off-screen painter's own image
    QImage* m_pImage = nullptr; // the image drawn on, if the device is one
    QPaintDevice* m_pDevice = nullptr;
    QPainter m_painter;
};

}  // namespace kvpnt
