// One bar of a chart with axes drawn from a series' image as a nine-part
// decoration: the image is loaded through the painter service, turned for
// horizontal or reversed bars (its margins turned with it), and drawn into
// the bar's rectangle by the nine-image drawing (base/gdi/ParamDecor9Images.h).
// The chart makes one per bar through its nine-image hook
// (CGraphe2DAvecAxe::s_pfnDessineBarre9Images) and falls back on a plain
// rectangle when the image cannot be drawn.
#pragma once
#include <cstdint>

#include "base/abi/Param9Images.h"
#include "base/gdi/Couleur.h"
#include "base/gdi/ParamDecor9Images.h"
#include "base/gdi/StyleImage.h"
#include "base/strings/Tstring.h"

class CGraphe2DAvecAxe;
class ILibShop;
class IImagePNT;
class IMainPnt;
class IPeintre;
class IVM;
struct CRectangle2D;

class CBarre9Image {
public:
    // Keeps the name, a copy of the parameters, the rotation (0, 90 or 270
    // degrees, clockwise), the shop and the painter service (not counted).
    CBarre9Image(ILibShop* piBoutique, IMainPnt* piMainPnt, const wchar_t* pszImage, const STParam9Images& stParam,
                 int nRotation);
    virtual ~CBarre9Image();
    CBarre9Image(const CBarre9Image&) = delete;
    CBarre9Image& operator=(const CBarre9Image&) = delete;

    // The virtual machine the chart runs for (null: none).
    void SetVM(IVM* piVM) { m_piVM = piVM; }

    // Draws the bar; false when the image cannot be had (nothing drawn).
    bool bDessine(IPeintre* piPeintre, const CRectangle2D& rRect, const CCouleur& clCouleur);

    // What the last drawing used.
    const CParamDecor9Images& clGetParamDessin() const { return m_clParam; }
    const CStyleImage& clGetStyle() const { return m_clStyle; }
    IImagePNT* piGetImageDessinee() const { return m_piImageDessinee; }
    bool bImageTournee() const { return m_bTournee; }

private:
    // The three steps of a drawing.
    bool __InitImageDepart();
    void __RotationImageDepart();
    void __ConfigureDecor9Images();
    // The style's transparency mode from the series' mode (0, 1, 2).
    void __AppliqueTransparence(bool bApresRotation);

    CTString m_sImage;
    STParam9Images m_stParam;
    int32_t m_nRotation;
    ILibShop* m_piBoutique;
    CStyleImageLocal m_clStyle;
    IMainPnt* m_piMainPnt;
    IImagePNT* m_piImageSource = nullptr;
    IImagePNT* m_piImageDessinee = nullptr;
    int32_t m_anRectSource[4] = {0, 0, 0, 0};
    CParamDecor9Images m_clParam;
    IVM* m_piVM = nullptr;
    bool m_bTournee = false;
};

// The chart's nine-image hook: a bar at (x, y) of size (cx, cy) from the
// named image, turned by nAngle degrees; false when it cannot be drawn.
bool bDessineBarre9Images(CGraphe2DAvecAxe* pclGraphe, const wchar_t* pszImage, const STParam9Images& stParam, int x,
                          int y, int cx, int cy, int nAngle, uint8_t nOpacite, const CCouleur& clCouleur);
