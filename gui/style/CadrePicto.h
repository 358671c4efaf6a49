// Pictogram frames: a frame with a small image inside that follows the
// state of what it draws (the calendar button of edit controls). The image
// is loaded on first drawing through the control the frame belongs to (by
// name, or from this module's resources by number), cut into up to five
// state images when it is a strip of squares, and drawn in the frame's
// inner rectangle less the margins: pressed one pixel down and right,
// disabled greyed when it has no state image of its own.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/habillage/Cadre.h"

class CInfoDessin;
class CKVBuffer;
class IImagePNT;

class CCadrePicto : public CCadre {
public:
    // Style 6, background the system 3D button colour; no image, image
    // style mode 2 (centred), no margins.
    CCadrePicto();
    // The frame, the image name, image style, margins, resource and effect
    // colour; the image is loaded again by the copy on its first drawing.
    CCadrePicto(const CCadrePicto& cl);
    CCadrePicto& operator=(const CCadrePicto& cl);
    ~CCadrePicto() override;

    // Nothing when the name is unchanged; else stores it, and the image is
    // loaded again on the next drawing without effect colour.
    void SetImagePicto(const wchar_t* pszNom);
    const wchar_t* pszGetImagePicto() const { return m_sImage.pszGet() ? m_sImage.pszGet() : L""; }
    // Resource number of this module (kind 1: an "RT_IIMAGE" resource, else
    // a "__RT_BITMAP__" one) tinted with the colour when it is set. Nothing
    // when resource and colour are unchanged.
    void SetImagePictoDansRes(int nRessource, int nType, CCouleur clEffet);
    // Margins in product units around the image.
    void SetMarges(const tagRECT& r) { m_rMarges = r; }
    const tagRECT& rGetMarges() const { return m_rMarges; }
    // (left + right, top + bottom), each in pixels.
    tagSIZE stGetTailleMarge() const;
    CStyleImage& clGetStyleImage() { return m_clStyleImage; }
    IImagePNT* piGetImage() const { return m_piImage; }

    // States: 0 normal, 1 pressed (style 2, or 21 for a style-17 frame),
    // 2 disabled, 4 hovered (style 22 for a style-17 frame). Loads the
    // image when not loaded yet, draws the frame, then the state's image.
    void DessinCadreSelonEtat(const CInfoDessin& clInfo, int nEtat);

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CCadrePicto&);
    friend CKVBuffer& operator>>(CKVBuffer&, CCadrePicto&);
    void _CopieChamps(const CCadrePicto& cl);
    void _LibereImage();
    bool _bChargeImagePicto();
    bool _bChargeImagePictoDanResource();
    // Cuts the image into width / height states when that lies in 1..5.
    void _DecoupeEtats();

    CTString m_sImage;
    IImagePNT* m_piImage = nullptr;  // one reference held
    CStyleImage m_clStyleImage;
    int32_t m_bCharge = 0;
    int32_t m_nRessource = 0;
    int32_t m_bRessourceIImage = 0;
    CCouleur m_clEffet;
    tagRECT m_rMarges{0, 0, 0, 0};
};

// The frame's record; a version word (130, not examined when reading), a
// size word from itself to the end, the image name. Margins, resource and
// colours are not stored. A record cut short or whose size disagrees throws
// the module's error 10011.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadrePicto& clCadre);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CCadrePicto& clCadre);
