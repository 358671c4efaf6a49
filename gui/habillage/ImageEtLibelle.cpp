/*
 * Measures and paints a text together with a picture on one of its four sides, as one block
 * aligned in the caption's zone. GetNeededRect adds the image's size to the text's and has the
 * base class align the total; DrawEx starts from that same rectangle, cuts it into an image part
 * and a text part, then aligns each content in its own part. The image style is a member of the
 * caption, so DrawEx changes its mode and picture for one draw and puts them back.
 */
#include "gui/habillage/ImageEtLibelle.h"

#include <algorithm>
#include <cwchar>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "base/gdi/Rectangle2D.h"
#include "gui/draw/InfoDessin.h"

namespace {

// Shared by all these captions and null until the controls install it, so each use tests it first.
const CImageEtLibelle::STCrochets* gpstCrochetsImageEtLibelle = nullptr;

bool bVideIEL(const wchar_t* psz) { return !psz || !*psz; }

// An exact, case-sensitive match; no image or no format name counts as not SVG.
bool bImageSVG(IImagePNT* piImage) {
    const wchar_t* psz = piImage ? piImage->pszGetFormat() : nullptr;
    return psz && std::wcscmp(psz, L"SVG") == 0;
}

int nConvertitImage(CFenCommun* pclFen, IImagePNT* piImage, int nValeur) {
    if (gpstCrochetsImageEtLibelle && gpstCrochetsImageEtLibelle->pfnConvertTailleImageVersAPI)
        return gpstCrochetsImageEtLibelle->pfnConvertTailleImageVersAPI(pclFen, piImage, nValeur);
    return nValeur;
}

// A null window answers false without the hook being called.
bool bGrandePoliceOuZoom(CFenCommun* pclFen) {
    return pclFen && gpstCrochetsImageEtLibelle && gpstCrochetsImageEtLibelle->pfnGrandePoliceOuZoom &&
           gpstCrochetsImageEtLibelle->pfnGrandePoliceOuZoom(pclFen);
}

}  // namespace

// The pointer alone is kept, so the record must outlive its use here; null takes the hooks away.
void CImageEtLibelle::s_SetCrochets(const STCrochets* pst) { gpstCrochetsImageEtLibelle = pst; }

CImageEtLibelle::CImageEtLibelle(IContextePolice* piContexte) : CLibelle(piContexte) {}

// The image style, minimum width, edge setting and gap of this caption stay as they were.
void CImageEtLibelle::CopiePourChangeGabarit(const CImageEtLibelle& cl) {
    if (&cl == this) return;
    CopieFrom(cl);
    m_nPosImage = cl.m_nPosImage;
}

tagSIZE CImageEtLibelle::stGetTailleImage(IImagePNT* piImage, CFenCommun* pclFen) {
    if (!piImage) return {0, 0};
    if (bImageSVG(piImage)) {
        // The null context makes the caption measure with the scratch painter, unless its line
        // height is already known.
        const int n = nGetHauteur1LigneTexte(nullptr);
        return {n, n};
    }
    int w = nConvertitImage(pclFen, piImage, piImage->nGetLargeurImage());
    const int h = nConvertitImage(pclFen, piImage, piImage->nGetHauteurImage());
    const int nNb = m_clStyleImage.nGetNbEtatX();
    // The strip is converted as a whole, then divided, and the remainder is dropped: 83 units for
    // 5 pictures give 16.
    if (nNb > 1) w /= nNb;
    return {w, h};
}

tagSIZE CImageEtLibelle::_stTailleTexte(const CInfoDessin& clInfo, const wchar_t* pszTexte) {
    tagSIZE st{0, 0};
    if (!bVideIEL(pszTexte)) GetNeededSizeExPeintre(clInfo, pszTexte, 0, 0, &st);
    return st;
}

void CImageEtLibelle::GetNeededRect(const CInfoDessin& clInfo, const wchar_t* pszTexte, IImagePNT* piImage,
                                    CFenCommun* pclFen, tagRECT* prResultat) {
    if (!prResultat) return;
    const tagSIZE stTexte = _stTailleTexte(clInfo, pszTexte);
    const tagSIZE stImage = stGetTailleImage(piImage, pclFen);
    int w = 0, h = 0;
    switch (m_nPosImage) {
        case POSIMG_GAUCHE:
        case POSIMG_DROITE:
            // A minimum width of -1 loses to any image width. With an image of 16, a minimum of
            // 24, a text of 50 and a gap of 4, the block is 24 + 50 + 4 = 78 wide.
            w = std::max(m_nLargeurMinEcr, static_cast<int>(stImage.cx)) + stTexte.cx + m_nEcart;
            h = std::max(stTexte.cy, stImage.cy);
            break;
        case POSIMG_HAUT:
        case POSIMG_BAS:
            // Stacked, the block is as wide as its wider part; neither the gap nor the minimum
            // width counts here.
            w = std::max(stTexte.cx, stImage.cx);
            h = stImage.cy + stTexte.cy;
            break;
        default:
            break;
    }
    CalcRectAffichage(rGetZone(), prResultat, w, h);
}

void CImageEtLibelle::DrawEx(CInfoDessin& clInfo, const wchar_t* pszTexte, IImagePNT* piImage, int bGrise, int bFlagA,
                             int bFlagB, CFenCommun* pclFen, tagRECT* prImage) {
    tagRECT rBesoin{};
    GetNeededRect(clInfo, pszTexte, piImage, pclFen, &rBesoin);
    tagRECT rImage = rBesoin, rTexte = rBesoin;
    const tagRECT& rZone = rGetZone();
    const tagSIZE stImage = stGetTailleImage(piImage, pclFen);
    const int iw = stImage.cx, ih = stImage.cy;
    const int nNb = piImage ? m_clStyleImage.nGetNbEtatX() : 1;

    tagSIZE stTexte{0, 0};
    if (!bVideIEL(pszTexte)) {
        stTexte = _stTailleTexte(clInfo, pszTexte);
        // A caption that cuts its text (ellipsis) keeps it within the zone.
        if (dwGetModeEllipse() != 0) {
            int nMax = rZone.right - rZone.left;
            if (m_nPosImage == POSIMG_GAUCHE || m_nPosImage == POSIMG_DROITE) nMax -= iw;
            stTexte.cx = std::max(0, std::min(static_cast<int>(stTexte.cx), nMax));
        }
    }

    switch (m_nPosImage) {
        case POSIMG_GAUCHE:
            if (m_bImageAuBord) {
                // At the edge, only the horizontal sides come from the zone; top and bottom stay
                // those of the aligned block.
                rImage.left = rZone.left;
                rImage.right = rZone.left + iw;
                rTexte.left = rImage.right + m_nEcart;
                rTexte.right = rZone.right;
            } else {
                rImage.right = rImage.left + std::max(iw, m_nLargeurMinEcr);
                rTexte.left = rImage.right;
            }
            break;
        case POSIMG_DROITE:
            if (m_bImageAuBord) {
                rImage.right = rZone.right;
                rImage.left = rZone.right - iw;
                rTexte.right = rImage.left - m_nEcart;
                rTexte.left = rZone.left;
            } else {
                rImage.left = rImage.right - std::max(iw, m_nLargeurMinEcr);
                rTexte.right = rImage.left;
            }
            break;
        case POSIMG_HAUT:
            rImage.bottom = rImage.top + ih;
            rTexte.top = rImage.bottom;
            break;
        case POSIMG_BAS:
            rImage.top = rImage.bottom - ih;
            rTexte.bottom = rImage.top;
            break;
        default:
            break;
    }

    tagRECT rDessinImage{0, 0, 0, 0};
    IPeintre* piPeintre = clInfo.piGetPeintreNoRef(nullptr);
    if (piImage) {
        // The mode is put back after the draw, because the style outlives it and callers can reach
        // it through clGetStyleImage.
        const eIMG_MODE eModeAvant = m_clStyleImage.eGetMode();
        if (bImageSVG(piImage) || bGrandePoliceOuZoom(pclFen))
            m_clStyleImage.SetMode(static_cast<eIMG_MODE>(MODE_IMAGE_ADAPTE));
        CalcRectAffichage(rImage, &rDessinImage, iw, ih);
        // The picture of the state; 0 keeps the current one, -1 draws nothing.
        int nImage = 0;
        // Grey wins over flag A, and A over B. A greyed strip of fewer than 3 pictures keeps its
        // current picture, unless piGetIImage returns something: then no image is drawn.
        if (bGrise) {
            if (nNb >= 3) nImage = 3;
            else if (piImage->piGetIImage()) nImage = -1;
        } else if (bFlagA && nNb >= 5) {
            nImage = 5;
        } else if (bFlagB && nNb >= 4) {
            nImage = 4;
        }
        if (nImage >= 0 && piPeintre) {
            const int nAvant = nImage > 0 ? m_clStyleImage.nSetCurrentImage(nImage) : 0;
            // The offset is applied to a copy, so the rectangle handed back through prImage stays
            // in the caption's own coordinates.
            tagRECT rc = rDessinImage;
            clInfo.AppliqueOffset(&rc);
            piPeintre->DessineImage(piImage, &m_clStyleImage, CRectangle2D(rc.left, rc.top, rc.right, rc.bottom));
            if (nImage > 0) m_clStyleImage.nSetCurrentImage(nAvant);
        }
        m_clStyleImage.SetMode(eModeAvant);
    }

    if (!bVideIEL(pszTexte)) {
        tagRECT rt{};
        CalcRectAffichage(rTexte, &rt, stTexte.cx, stTexte.cy);
        // Greyed text is drawn one pixel wider (its embossed copy) when that still fits.
        if (bGrise && rt.right + 1 <= rZone.right) ++rt.right;
        // This goes straight to the plain or greyed drawing, so a caption's shadow is not drawn
        // here.
        DrawInternalPeintre(clInfo, pszTexte, &rt, bGrise);
    }
    // Filled even when the picture was skipped; without an image it is all zeros.
    if (prImage) *prImage = rDessinImage;
}
