// A caption that also places and draws an image on one side of its text:
// the text and icon of each tab button. The image goes left, right, above
// or below the text; its picture count across (a strip of states) and its
// drawing mode come from the caption's own image style. What it asks of the
// window (image sizes in screen units, the large-font or zoom mode) comes
// through CImageEtLibelle::s_SetCrochets, installed by the controls.
#pragma once
#include <cstdint>

#include "base/gdi/StyleImage.h"
#include "base/platform/WinGDI.h"
#include "gui/habillage/Libelle.h"

class CFenCommun;
class CInfoDessin;
class IImagePNT;

class CImageEtLibelle : public CLibelle {
public:
    // Side of the text where the image goes.
    enum EPosImage : int32_t { POSIMG_GAUCHE = 0, POSIMG_DROITE = 1, POSIMG_HAUT = 2, POSIMG_BAS = 3 };
    // The drawing mode an SVG image, or any image in a window in large-font
    // or zoom mode, takes for its drawing.
    static constexpr uint32_t MODE_IMAGE_ADAPTE = 0x200006;

    // What the image-and-caption asks of a window; null entries (or no
    // hooks) answer the image's own size and no large-font mode.
    struct STCrochets {
        int (*pfnConvertTailleImageVersAPI)(CFenCommun* pclFen, IImagePNT* piImage, int nValeur);
        bool (*pfnGrandePoliceOuZoom)(CFenCommun* pclFen);
    };
    static void s_SetCrochets(const STCrochets* pst);

    // Image below the text, no minimum width, not at the edge, no gap.
    explicit CImageEtLibelle(IContextePolice* piContexte = nullptr);
    CImageEtLibelle(const CImageEtLibelle& cl) = default;
    CImageEtLibelle& operator=(const CImageEtLibelle& cl) = default;
    ~CImageEtLibelle() override = default;

    void SetPosImage(int32_t n) { m_nPosImage = n; }
    int32_t nGetPosImage() const { return m_nPosImage; }
    CStyleImage& clGetStyleImage() { return m_clStyleImage; }
    const CStyleImage& clGetStyleImage() const { return m_clStyleImage; }
    // Any negative width is stored as -1 (none).
    void SetLargeurMinEcr(int n) { m_nLargeurMinEcr = n < 0 ? -1 : n; }
    int nGetLargeurMinEcr() const { return m_nLargeurMinEcr; }
    void SetImageAuBord(bool b) { m_bImageAuBord = b ? 1 : 0; }
    bool bGetImageAuBord() const { return m_bImageAuBord != 0; }
    void SetEcart(int n) { m_nEcart = n; }
    int nGetEcart() const { return m_nEcart; }

    // The caption part and the image position of the other one.
    void CopiePourChangeGabarit(const CImageEtLibelle& cl);

    // (0, 0) without an image; else its size in screen units for the
    // window, the width divided by the picture count across when above 1;
    // an SVG image takes the font's one-line height for both.
    tagSIZE stGetTailleImage(IImagePNT* piImage, CFenCommun* pclFen);
    // The rectangle the text and the image take together in the zone,
    // aligned by the caption (0 x 0 for an unknown position).
    void GetNeededRect(const CInfoDessin& clInfo, const wchar_t* pszTexte, IImagePNT* piImage, CFenCommun* pclFen,
                       tagRECT* prResultat);
    // Draws the image (the picture of the state: greyed 3, flag A 5, flag
    // B 4 when the strip has them) and the text beside it. The image's
    // rectangle goes to prImage when given.
    void DrawEx(CInfoDessin& clInfo, const wchar_t* pszTexte, IImagePNT* piImage, int bGrise, int bFlagA, int bFlagB,
                CFenCommun* pclFen, tagRECT* prImage = nullptr);

private:
    tagSIZE _stTailleTexte(const CInfoDessin& clInfo, const wchar_t* pszTexte);

    int32_t m_nPosImage = POSIMG_BAS;
    CStyleImage m_clStyleImage;
    int32_t m_nLargeurMinEcr = 0;
    int32_t m_bImageAuBord = 0;
    int32_t m_nEcart = 0;
};
