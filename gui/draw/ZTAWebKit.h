// The adapters through which an HTML rendering engine draws with the
// module's painter: CZTAPainter (IZTAPainter on an IPeintre), CZTAPath
// (IZTAPath on a CPath) and CZTAPolice (IZTAPolice on a native IPolice).
// No control makes them; the engine does, and holds them by slot
// (IZTAWebKit.h). Colours 0xAARRGGBB become CCouleur values with red and
// blue exchanged (alpha 0: transparent); float coordinates are truncated and
// moved by the painter's origin offset.
#pragma once
#include <cstdint>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/gdi/Path.h"
#include "base/objects/AddRefRelease.h"
#include "gui/draw/IZTAWebKit.h"

class IPeintre;
class IPolice;
class ISurfacePNT;

namespace ZTAWebKit {

class CZTAPainter final : public CImplAddRefRelease<IZTAPainter> {
public:
    // Takes a reference on the painter and on the sink (may be null).
    CZTAPainter(IPeintre* piPeintre, INotifZTAPainter* piNotif, tagPOINT ptOrigine);

    int vnGetVersion_IZTAPainter() override { return 8; }
    // With ms_bForceFontQuality set, the font's quality byte is that value
    // for the call; the advances are not used.
    void vDrawGlyph(IZTAPolice* piPolice, const uint16_t* pnGlyphes, const float* pfAvances,
                    const int32_t* pnPositions, int nNb, float x, float y, const wchar_t* pszTexte,
                    int nLongueur) override;
    void vSetFillColor(uint32_t nCouleur) override { m_clFond = s_clCouleur(nCouleur); }
    void vSetStrokeColor(uint32_t nCouleur) override { m_clTrait = s_clCouleur(nCouleur); }
    void vSetStrokeThickness(float f) override { m_fEpaisseur = f; }
    void vDrawLineForText(float x, float y, float fLargeur, bool bImpression, uint32_t nCouleur,
                          float fEpaisseur) override;
    void vDrawLine(float x1, float y1, float x2, float y2, int nStyle, float fEpaisseur, uint32_t nCouleur,
                   bool bAntiCrenelage) override;
    void vDrawRect(float x, float y, float w, float h, int nStyle, uint32_t nCouleurTrait, float fEpaisseur,
                   uint32_t nCouleurFond) override;
    void vFillRect(float x, float y, float w, float h) override;
    void vFillRect(float x, float y, float w, float h, uint32_t nCouleur, int nOperation) override;
    void vDrawImage(IImagePNT* piImage, float sx, float sy, float sw, float sh, float dx, float dy, float dw,
                    float dh, int nOperation) override;
    void vDrawConvexPolygon(int nNb, const double* pdPoints, bool bAntiCrenelage, int nStyle,
                            uint32_t nCouleurTrait, float fEpaisseur, uint32_t nCouleurFond) override;
    void vDrawEllipse(float x, float y, float w, float h, int nStyle, uint32_t nCouleurTrait, float fEpaisseur,
                      uint32_t nCouleurFond) override;
    void vClipPath(IZTAPath* piPath, int nRegle) override;
    void vDrawPath(IZTAPath* piPath, int nRegle, float fEpaisseur, int nStyle, uint32_t nCouleurTrait,
                   int nJointure, uint32_t nCouleurFond) override;
    void vDrawImagePattern(IImagePNT* piImage, float sx, float sy, float sw, float sh, float dx, float dy,
                           float dw, float dh, float fEchelleX, float fEchelleY, int nOperation) override;
    // The painter surface's native object, asked once and kept.
    void* vhGetDC() override;
    void vSaveState() override;
    void vRestoreState() override;
    void vClipRect(float x, float y, float w, float h) override;

    // The painter inside (null for null).
    static IPeintre* s_piCastToIPeintre(IZTAPainter* pi);
    // 0xAARRGGBB to a colour: alpha 0 is transparent, else red and blue exchanged.
    static CCouleur s_clCouleur(uint32_t nCouleur);
    // Stroke style 0..3 (none, solid, dotted, dashed) to the pen type.
    static int32_t s_nTypeStylo(int nStyle);

    CCouleur clGetFond() const { return m_clFond; }
    CCouleur clGetTrait() const { return m_clTrait; }
    float fGetEpaisseur() const { return m_fEpaisseur; }
    size_t nGetNbEtats() const { return m_aEtats.size(); }

    // Forces the quality byte of glyph fonts (0 = off), module-wide.
    static uint8_t ms_bForceFontQuality;

private:
    ~CZTAPainter() override;

    struct CEtat {
        CCouleur clFond, clTrait;
        float fEpaisseur;
    };

    IPeintre* m_piPeintre;
    INotifZTAPainter* m_piNotif;
    void* m_hDC = nullptr;
    ISurfacePNT* m_piSurface = nullptr;  // the surface m_hDC came from, given back at destruction
    CCouleur m_clFond = CCouleur(0);
    CCouleur m_clTrait = CCouleur(0);
    float m_fEpaisseur = 1.0f;
    std::vector<CEtat> m_aEtats;
    int32_t m_nOrigineX;
    int32_t m_nOrigineY;
};

class CZTAPath final : public CImplAddRefRelease<IZTAPath> {
public:
    CZTAPath() = default;

    int vnGetVersion_IZTAPath() override { return 1; }
    void vAddRect(float x, float y, float w, float h) override;
    // A line from the current point, whose end becomes the current point.
    void vAddLineTo(float x, float y) override;
    // Only sets the current point.
    void vMoveTo(float x, float y) override { m_fX = x, m_fY = y; }
    void vTranslate(float, float) override {}
    bool vIsEmpty() override { return m_clPath.aeGetCommandes().empty(); }
    void vAddEllipse(float, float, float, float) override {}
    void vAddQuadCurveTo(float, float, float, float) override {}
    void vAddBezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) override;
    void vAddArcTo(float, float, float, float, float) override {}
    // An arc in the box (x, y, r, r) from the start angle over end - start
    // (start - end anticlockwise), the values passed as they are.
    void vAddArc(float x, float y, float r, float fDebut, float fFin, bool bAntiHoraire) override;
    void vCloseSubpath() override { m_clPath.FermePath(); }
    void vGetCurrentPoint(float* px, float* py) override;

    // The path inside (null for null).
    static CPath* s_piCastToPathPNT(IZTAPath* pi);

private:
    ~CZTAPath() override = default;
    CPath m_clPath;
    float m_fX = 0;
    float m_fY = 0;
};

class CZTAPolice final : public CImplAddRefRelease<IZTAPolice> {
public:
    // Takes over the caller's reference on the native font (may be null).
    explicit CZTAPolice(IPolice* piPolice) : m_piPolice(piPolice) {}

    int vnGetVersion_IZTAPolice() override { return 2; }
    void vSetLogFont(const tagLOGFONTW& stLogFont) override;
    // The height and internal leading the native font gives on the
    // painter's surface, its italic flag and pitch; other fields 0.
    void vGetTextMetric(IZTAPainter* piPainter, tagTEXTMETRICW& stMetriques) override;
    // The painter's native fonts answer no glyph boxes, indices or
    // placements: false.
    bool vbGetGlyphMetric(IZTAPainter* piPainter, uint16_t nGlyphe, STInfoGlyphe* pstInfo) override;
    bool vbGetTabIndicesGlyph(IZTAPainter* piPainter, const wchar_t* pszTexte, uint16_t* pnIndices,
                              int nNb) override;
    bool vbGetTabPlacement(IZTAPainter* piPainter, const wchar_t* pszTexte, int nLongueur, int nNb,
                           int32_t* pnPositions) override;

    // The native font (null for null).
    static IPolice* s_piCastToIPolice(IZTAPolice* pi);

private:
    ~CZTAPolice() override;
    IPolice* m_piPolice;
};

}  // namespace ZTAWebKit
