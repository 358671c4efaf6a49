// The drawing context that every drawing routine of a control receives: where
// to draw (a Qt paint device, a native device record or a painter handed in),
// which painter to use, by how much to move every coordinate (the control's
// offset in the surface being painted), which region is to be repainted and a
// few mode flags. It makes its painter lazily through the painter service
// "MainPnt" (base/abi/IImagePNT.h) and owns it; a painter handed in stays the
// caller's. It also holds the module's scratch painter, used to measure text
// and sizes outside any paint event. GUI thread only.
//
// The paint-event protocol that views follow:
//   CInfoDessin clInfo(pWidget, &pEvent->region());
//   IPeintre* pi = clInfo.piGetPeintreNoRef(nullptr);   // null: draw nothing
//   ... draw the non-client part (frame) ...
//   const int nJeton = clInfo.nSauveClipping();          // SauveEtat
//   clInfo.AjouterOffset(dxClient, dyClient);            // the view prepares the client part
//   clInfo.ClipIntersectRect(rClient);
//   ... draw the client part ...
//   clInfo.RestaureClipping(nJeton);                     // RestaureEtat
//   // the destructor releases the painter
#pragma once
#include <cstdint>

#include "base/gdi/Rectangle2D.h"

class CXError;
class ILibShop;
class IImage;
class IImagePNT;
class IMainPnt;
class IPeintre;
class IPolice;
class QPaintDevice;
class QRegion;

class CInfoDessin {
public:
    // Flag bits.
    static constexpr uint32_t FLAG_TRANSLUCIDE_DESSUS = 0x4;  // draw translucently over what lies beneath
    static constexpr uint32_t FLAG_FOND_CELLULE = 0x20;       // set by table columns on their cell-background copy

    // From a native device record (the painter service's device context):
    // everything else zero.
    explicit CInfoDessin(void* hDC = nullptr);
    CInfoDessin(void* hDC, const tagPOINT& ptOffset, uint32_t dwFlags);
    // The paint-event form: a device and the region to repaint (not owned;
    // null: everything); no painter yet.
    explicit CInfoDessin(QPaintDevice* pDevice, const QRegion* pRegion = nullptr);
    // A painter of the caller's, used as it is (not counted).
    explicit CInfoDessin(IPeintre* piPeintre);
    // A graphics context of another window system, its size and flags.
    CInfoDessin(void* pContexteGraphique, int nLargeur, int nHauteur, uint32_t dwFlags);
    // Takes the device, offset, flags, graphics context, size, text word and
    // external painter, and shares the owned painter with one more
    // reference; not the second handle, the region, the device flags nor
    // the invalidation rectangle.
    CInfoDessin(const CInfoDessin& clSource);
    CInfoDessin& operator=(const CInfoDessin& clSource);
    ~CInfoDessin() { LiberePeintre(); }

    void _InitMembre();
    // Releases the owned painter and forgets it.
    void LiberePeintre();

    // ---- Painter ----
    // The external painter, else the owned one; may be null.
    IPeintre* piGetPeintreNoRefNoCreation() const { return m_piPeintreExterne ? m_piPeintreExterne : m_piPeintre; }
    // The same, else makes the owned painter through the service: on the Qt
    // device (IMainPnt::piCreePeintreQt), else on the native device record
    // (piCreePeintrePeripherique), with the device flags. Null when the
    // service is missing (message 6198 in the error when one is given) or
    // there is nothing to draw on.
    IPeintre* piGetPeintreNoRef(CXError* pclErreur);
    // piGetPeintreNoRef with one more reference for the caller.
    IPeintre* piGetPeintre(CXError* pclErreur);
    // A new painter on an off-screen surface; the caller owns it.
    static IPeintre* piCreePeintreMemoire(const CSize2D& clTaille, int nTypePeripherique, uint32_t dwFlags,
                                          CXError* pclErreur);
    // An empty image object (the painter and the integer are not used).
    static IImagePNT* piCreeImagePNT(IPeintre* piPeintre, CXError* pclErreur, int nReserve);
    // An image object around a generic image.
    static IImagePNT* piCreeImagePNTFromIImage(IImage* piImage, CXError* pclErreur);
    static bool s_bEstPNTDisponible(CXError& clErreur);
    // The service's bGDIPlusDisponible; false without the service.
    static bool s_bGDIPlusActif(CXError* pclErreur);
    // A native font (counted), or null.
    static IPolice* s_piCreePolice(CXError* pclErreur);
    // A virtual drawing zone (counted), or null.
    static void* s_piCreeZoneDessinVirtuelle(CXError* pclErreur);
    // Factories of other platforms: null here.
    static IPeintre* s_piCreePeintreFenetre(void* hWnd, CXError* pclErreur);
    static IPeintre* s_piCreePeintreDC(void* hDC, const tagRECT* pRect, CXError* pclErreur);
    static IPeintre* s_piCreePeintreBitmap(void* pBitmap, CXError* pclErreur);
    static IImagePNT* s_piCreeImageBitmap(void* pBitmap, CXError* pclErreur);
    static void* s_piGetDessinateurCadre(CXError* pclErreur);
    // The application's library shop, or null before the module started.
    static ILibShop* __s_piGetLibShop();
    // The scratch painter: a 1 x 1 off-screen painter made on first call and
    // kept until s_DetruitPeintreTemp, which releases it, clears it and
    // forgets the cached library shop (the module's last stop), so that a
    // module loaded again never uses a pointer of the previous load.
    static IPeintre* s_piGetPeintreTemp();
    static void s_DetruitPeintreTemp();

    // ---- Offsets ----
    void AppliqueOffset(tagPOINT* p) const;
    void AppliqueOffset(CPointF* p) const;
    void AppliqueOffset(tagRECT* p) const;      // all four sides
    void AppliqueOffset(CRectF* p) const;       // position only
    void AppliqueOffset(CRectangle2D* p) const; // position only
    void AppliqueOffsetPolygon(CPoint2D* p, int nNb) const;
    void AppliqueOffsetX(int* p) const { *p += m_nOffsetX; }
    void AppliqueOffsetY(int* p) const { *p += m_nOffsetY; }
    void AppliqueOffsetInverse(tagRECT* p) const;
    void AjouterOffset(int dx, int dy) { m_nOffsetX += dx, m_nOffsetY += dy; }
    void InverserOffset() { m_nOffsetX = -m_nOffsetX, m_nOffsetY = -m_nOffsetY; }
    bool bOffsetPresent() const { return m_nOffsetX != 0 || m_nOffsetY != 0; }
    int nGetOffsetX() const { return m_nOffsetX; }
    int nGetOffsetY() const { return m_nOffsetY; }
    // Sets on the painter a translation by the offset.
    void AppliqueTranslationOffset(IPeintre* piPeintre) const;

    // ---- Clipping (rectangles moved by the offset; the painter made if needed) ----
    // SauveEtat: 1, or 0 without a painter. A token of 0 restores nothing.
    int nSauveClipping(int nReserve = 0);
    int nSauveClippingEtIntersectRect(const tagRECT* pRect, int nReserve = 0);
    int nSauveClippingEtIntersectRect(const tagRECT& stRect, int nReserve = 0) {
        return nSauveClippingEtIntersectRect(&stRect, nReserve);
    }
    int nSauveClippingEtExcludeRect(const tagRECT* pRect, int nReserve = 0);
    void ClipIntersectRect(const tagRECT* pRect);
    void ClipExcludeRect(const tagRECT* pRect);
    void RestaureClipping(int nJeton, int nReserve = 0);
    // True for a null rectangle or without a region; otherwise whether the
    // region meets the rectangle moved by the offset, right and bottom out.
    bool bRectVisible(const tagRECT* pRect) const;
    void GetClipBox(tagRECT*) const {}
    bool bDCAvecZoom() const { return false; }
    bool bDCAvecOffset() const { return false; }

    // ---- Drawing sequences ----
    void DemarreDessin();
    void TermineDessin();
    // Closes nothing on this platform: 0.
    static int s_nTermineDessinEnCours(IPeintre*) { return 0; }
    // Opens nNb sequences on the painter.
    static void s_RedemarreDessinEnCours(IPeintre* piPeintre, int nNb);
    // Copies the source painter's surface into the destination painter.
    static void s_ClonePeintre(IPeintre* piDestination, IPeintre* piSource, const CRectangle2D& rSource,
                               const CRectangle2D& rDestination);
    void SetRectInvalidation(const CRectF& r) { m_clRectInvalidation = r, m_bRectInvalidation = true; }
    bool bGetRectInvalidation(CRectF* p) const {
        if (m_bRectInvalidation && p) *p = m_clRectInvalidation;
        return m_bRectInvalidation;
    }

    // ---- Fields ----
    bool bModeTranslucideDessus() const { return (m_dwFlags & FLAG_TRANSLUCIDE_DESSUS) != 0; }
    uint32_t dwGetFlags() const { return m_dwFlags; }
    void SetFlags(uint32_t dw) { m_dwFlags = dw; }
    void* hGetDC() const { return m_hDC; }
    QPaintDevice* pGetDevice() const { return m_pDevice; }
    // Where widgets Qt paints are rendered: the context's device (null
    // for a painter without one, such as an off-screen memory painter).
    QPaintDevice* pGetDevicePourWidget();
    const QRegion* pGetRegion() const { return m_pRegion; }
    void SetRegion(const QRegion* p) { m_pRegion = p; }
    uint32_t dwGetFlagsPeripherique() const { return m_dwFlagsPeripherique; }
    void SetFlagsPeripherique(uint32_t dw) { m_dwFlagsPeripherique = dw; }
    IPeintre* piGetPeintreExterne() const { return m_piPeintreExterne; }
    // Read by the formatted-text drawing.
    int32_t m_nMotTexte = 0;

protected:
    void* m_hDC = nullptr;
    void* m_hDC2 = nullptr;
    int32_t m_nOffsetX = 0;
    int32_t m_nOffsetY = 0;
    uint32_t m_dwFlags = 0;
    QPaintDevice* m_pDevice = nullptr;
    void* m_pContexteGraphique = nullptr;
    int32_t m_nLargeur = 0;
    int32_t m_nHauteur = 0;
    const QRegion* m_pRegion = nullptr;
    uint32_t m_dwFlagsPeripherique = 0;
    IPeintre* m_piPeintre = nullptr;         // owned (counted)
    IPeintre* m_piPeintreExterne = nullptr;  // not counted; wins over the owned one
    double m_dReserve = 0;
    CRectF m_clRectInvalidation;
    bool m_bRectInvalidation = false;

private:
    void _Copie(const CInfoDessin& clSource);
    // The painter service, asked of the cached library shop; the caller
    // gives it back with ReleaseMainPnt. Null with 6198 when missing.
    static IMainPnt* _s_piGetMainPnt(CXError* pclErreur);
};

// A drawing context bound to the scratch painter, for measuring.
class CInfoDessinPourCalcTaille : public CInfoDessin {
public:
    CInfoDessinPourCalcTaille() { m_piPeintreExterne = s_piGetPeintreTemp(); }
};

// Bitmap handling of another platform: null here.
void* hDIBFromBitmap(void* hBitmap, void* pBits, void* hPalette);
void* hReducColor(void* hBitmap, int nCouleurs);
