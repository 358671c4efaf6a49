// The nine-image decoration: an image drawn into a destination of any size
// by cutting it with four margins into nine parts (1 top-left, 2 top, 3
// top-right, 4 left, 5 centre, 6 right, 7 bottom-left, 8 bottom, 9
// bottom-right). Corners keep their size; edges and centre are tiled or
// stretched. The image may be a grid of states of which one cell is drawn.
// Frames, nine-image backgrounds of windows and images, and the button,
// progress-bar and scroll-bar looks use it; styles store its cutting in their
// records. CIDecor9Images is its interface aggregate for other modules.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/StyleImage.h"
#include "base/objects/Objet.h"
#include "base/platform/WinGDI.h"

class CDecor9Images;
class CFondDegrade;
class CInfoDessin;
class CKVBuffer;
class CTString;
class IImagePNT;
struct CRectangle2D;

// The decoration's interface, by slot; the destructors after the operations.
class IDecor9Images {
public:
    virtual void DestroyAgregat() = 0;                     // 0
    virtual void AddRef() = 0;                             // 1
    virtual int Release() = 0;                             // 2
    virtual CDecor9Images* pclGetObjet() = 0;              // 3
    virtual void SetZoneDecoupage(tagRECT stZone) = 0;     // 4
    virtual void GetZoneDecoupage(tagRECT* pstZone) = 0;   // 5
    virtual void SetLargeurRepete(int b) = 0;              // 6
    virtual void SetHauteurRepete(int b) = 0;              // 7
    virtual void SetCentreRepete(int b) = 0;               // 8
    virtual bool bGetLargeurRepete() = 0;                  // 9
    virtual bool bGetHauteurRepete() = 0;                  // 10
    virtual bool bGetCentreRepete() = 0;                   // 11
    virtual void SetTabbImageVisible(const int* pn) = 0;   // 12: nine flags
    virtual void GetTabbImageVisible(int* pn) = 0;         // 13: nine flags
    virtual ~IDecor9Images() = default;                    // 14, 15
};

class CDecor9Images : public CObjet {
public:
    static constexpr int NB_PARTIES = 9;
    // The corner mode at 96 dpi and when the margins are scaled.
    static constexpr eIMG_MODE MODE_COIN_NORMAL = IMG_MODE_NORMAL;
    static constexpr eIMG_MODE MODE_COIN_ETIRE = IMG_MODE_ETIRE;
    // Stretched with the high-quality bit.
    static constexpr eIMG_MODE MODE_ETIRE_QUALITE = static_cast<eIMG_MODE>(0x200003);
    // The background flag for a gradient-only drawing.
    static constexpr uint32_t COULEUR_TRANSPARENTE = 0xFF000000u;

    CDecor9Images();
    // The cutting, repeats, visibility, source rectangle and state columns
    // (operator=); the new decoration has its own image reference.
    CDecor9Images(const CDecor9Images& cl);
    // Copies margins, the three repeats, the nine visibility flags, the
    // source rectangle, the state columns and the current column, then
    // goes back to 96 dpi. Image, style, rows and colours are not copied.
    CDecor9Images& operator=(const CDecor9Images& cl);
    ~CDecor9Images() override;

    void CreateAgregat() override;

    // ---- Cutting ----
    // Margins from left, top, right and bottom (a negative value becomes 0);
    // the scaled margins take the same values (dpi and corner mode kept).
    void SetZoneDecoupage(const tagRECT& stZone);
    void GetZoneDecoupage(tagRECT* pstZone) const;
    void SetLargeurRepete(bool b) { m_bLargeurRepete = b; }
    void SetHauteurRepete(bool b) { m_bHauteurRepete = b; }
    void SetCentreRepete(bool b) { m_bCentreRepete = b; }
    bool bGetLargeurRepete() const { return m_bLargeurRepete != 0; }
    bool bGetHauteurRepete() const { return m_bHauteurRepete != 0; }
    bool bGetCentreRepete() const { return m_bCentreRepete != 0; }
    void SetTabbImageVisible(const int* pn);
    void GetTabbImageVisible(int* pn) const;
    // With a base image: left = width / columns, top = height, right =
    // bottom = 0 and only part 1 shown, so that the image is drawn once,
    // unscaled, at the top-left.
    void SetZoneDecoupageSimuleImageSimple();
    // Stores dpiX as the dpi (dpiY 0 means dpiX). At 96 (either value): the
    // scaled margins are the margins, corner mode 1. Otherwise the margins
    // scaled by MulDiv(margin, dpi, 96), corner mode 3, and the height and
    // centre repeats switched off unless left, right and bottom margins are
    // 0 with the width and height repeats both on.
    void ChangeTailleDestPourGrandePolice(int nDPIX, int nDPIY);
    // The scaled margins (left, top, right, bottom), the corner mode, the dpi.
    tagRECT stGetMargesDestination() const { return {m_nDestGauche, m_nDestHaut, m_nDestDroite, m_nDestBas}; }
    eIMG_MODE eGetModeCoin() const { return m_eModeCoin; }
    int nGetDPI() const { return m_nDPI; }

    // Null ignored.
    void CopieFrom(const CDecor9Images* pcl);
    // Equal margins, repeats and visibility flags; false for null.
    bool bEstEgalA(const CDecor9Images* pcl) const;

    // ---- Image and states ----
    // Releases the previous image, keeps one reference to the new one and
    // takes the SVG flag from its format name. The name is the caller's.
    void SetImageBase(IImagePNT* piImage, const wchar_t* pszNom);
    IImagePNT* pclGetImageBasePNT() const { return m_piImage; }
    IImagePNT** ppclGetImageBasePNT() { return &m_piImage; }
    bool bEstSVG() const { return m_bSVG; }
    // Columns of 0 or less become 1; the current row is kept within the rows.
    void SetModeMultiEtat(int nColonnes, int nColonne, int nLignes, int nLigne);
    int nGetNbColonne() const { return m_nNbColonne; }
    int nGetColonne() const { return m_nColonne; }
    int nGetNbLigne() const { return m_nNbLigne; }
    int nGetLigne() const { return m_nLigne; }
    // The cell to draw instead of the state grid; all zero for none.
    void SetRectSource(const tagRECT& st) { m_stRectSource = st; }
    const tagRECT& stGetRectSource() const { return m_stRectSource; }
    // Stretched parts are then not smoothed.
    void SetEtirementSimple(bool b) { m_bEtirementSimple = b; }
    CStyleImage& clGetStyle() { return m_clStyle; }
    void SetModeTransparence(eIMG_TRANSPARENCE e) { m_clStyle.SetModeTransparence(e); }
    // The image says it has transparent pixels, or the transparency mode is not 1.
    bool bPartieTransparente() const;
    CCouleur clGetCouleurFond() const { return m_clFond; }

    // ---- Geometry ----
    // Part 5 shown, or a margin at least nTaille.
    bool bZoneCentralAffichee(int nTaille) const;
    // left + right < w and top + bottom < h.
    bool bBordCompletementAffiche(int nLargeur, int nHauteur) const;
    // The rectangle less the scaled margins.
    tagRECT stGetRectCentre(const tagRECT& st) const;
    // A point of the decoration at the old size, at the new size: before the
    // left (top) margin it stays, from the old size less the right (bottom)
    // margin it moves with the size, in between it scales with the middle.
    void DeplacePoint(const tagPOINT& pt, tagPOINT* pptSortie, int nAncienneL, int nAncienneH, int nNouvelleL,
                      int nNouvelleH) const;
    // The rectangles a window repaints when the decoration changes size
    // (at most six, written into astZones); their number.
    int nGetZonesARedessiner(int nAncienneL, int nAncienneH, int nNouvelleL, int nNouvelleH,
                             tagRECT astZones[6]) const;
    // Asks the window to repaint (Invalidate with flag 512) what changes.
    template <class TFenetre>
    void GestionResize(TFenetre* pclFenetre, int nAncienneL, int nAncienneH, int nNouvelleL, int nNouvelleH) const {
        if (!pclFenetre) return;
        tagRECT ast[6];
        const int n = nGetZonesARedessiner(nAncienneL, nAncienneH, nNouvelleL, nNouvelleH, ast);
        for (int i = 0; i < n; ++i) pclFenetre->Invalidate(&ast[i], 512);
    }
    // Whether drawing would be slow: the centre of one cell is tiled and
    // small (at least 1 x 1, not exactly 1 x 1, under 8 pixels one way).
    // The message (when given) is message 10572 with its width and height.
    bool bTropLentADessiner(CTString* psMessage) const;
    // Black; there is no drawing cache.
    uint32_t nGetCouleurPixelCentral(int nEtat, CCouleur* pclCouleur) const;
    void SetCache(bool) {}

    // ---- Drawing ----
    // At the context's origin, when both sizes are positive.
    void Draw9Img(CInfoDessin& clInfo, int nLargeur, int nHauteur, CCouleur clFond);
    // At the point; nothing when a size is below 1. At 72 dpi the drawing is
    // clipped to the destination.
    void DrawAt(CInfoDessin& clInfo, const tagPOINT& pt, int nLargeur, int nHauteur, CCouleur clFond);
    // DrawAt with the transparent colour and the gradient (not owned) as background.
    void DrawAtAvecFondDegrade(CInfoDessin& clInfo, const tagPOINT& pt, int nLargeur, int nHauteur,
                               const CFondDegrade* pclDegrade);
    void Draw9ImgSansCache(CInfoDessin& clInfo, int nLargeur, int nHauteur, CCouleur clFond);

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CDecor9Images&);
    friend CKVBuffer& operator>>(CKVBuffer&, CDecor9Images&);
    void _CopieValeurs(const CDecor9Images& cl);
    // One part: source and destination (position and size), its mode.
    void _DessinImage(CInfoDessin& clInfo, int nPartie, CRectangle2D rSource, CRectangle2D rDest, eIMG_MODE eMode);
    void _DessinPartie(CInfoDessin& clInfo, const CRectangle2D& rSource, const CRectangle2D& rDest, eIMG_MODE eMode);
    void _DessinFond(CInfoDessin& clInfo, const CRectangle2D& rDest);
    eIMG_MODE _eModeFinal(eIMG_MODE eMode, const CRectangle2D& rSource) const;

    int32_t m_nGauche = 30;
    int32_t m_nDroite = 30;
    int32_t m_nHaut = 20;
    int32_t m_nBas = 50;
    int32_t m_bLargeurRepete = 1;
    int32_t m_bHauteurRepete = 1;
    int32_t m_bCentreRepete = 1;
    int32_t m_abVisible[NB_PARTIES] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    IImagePNT* m_piImage = nullptr;  // one reference
    bool m_bSVG = false;
    CStyleImageLocal m_clStyle;
    CCouleur m_clFond = CCouleur(COULEUR_INDEFINIE);
    const CFondDegrade* m_pclDegrade = nullptr;  // during DrawAtAvecFondDegrade only
    int32_t m_nDestGauche = 30;
    int32_t m_nDestDroite = 30;
    int32_t m_nDestHaut = 20;
    int32_t m_nDestBas = 50;
    eIMG_MODE m_eModeCoin = MODE_COIN_NORMAL;
    int32_t m_nDPI = 96;
    int32_t m_nNbColonne = 1;
    int32_t m_nColonne = 0;
    int32_t m_nNbLigne = 1;
    int32_t m_nLigne = 0;
    int32_t m_nOrigineX = 0;
    int32_t m_nOrigineY = 0;
    tagRECT m_stRectSource = {0, 0, 0, 0};
    bool m_bEtirementSimple = false;
    // During a drawing: the image takes the smoothing renderer.
    bool m_bRenduLisse = false;
};

// The decoration's aggregate: a back pointer, sharing the decoration's count.
class CIDecor9Images final : public IDecor9Images {
public:
    explicit CIDecor9Images(CDecor9Images* pcl) : m_pclDecor(pcl) {}
    void DestroyAgregat() override { delete this; }
    void AddRef() override { m_pclDecor->AddRef(); }
    int Release() override { return m_pclDecor->nRelease(); }
    CDecor9Images* pclGetObjet() override { return m_pclDecor; }
    void SetZoneDecoupage(tagRECT st) override { m_pclDecor->SetZoneDecoupage(st); }
    void GetZoneDecoupage(tagRECT* pst) override { m_pclDecor->GetZoneDecoupage(pst); }
    void SetLargeurRepete(int b) override { m_pclDecor->SetLargeurRepete(b != 0); }
    void SetHauteurRepete(int b) override { m_pclDecor->SetHauteurRepete(b != 0); }
    void SetCentreRepete(int b) override { m_pclDecor->SetCentreRepete(b != 0); }
    bool bGetLargeurRepete() override { return m_pclDecor->bGetLargeurRepete(); }
    bool bGetHauteurRepete() override { return m_pclDecor->bGetHauteurRepete(); }
    bool bGetCentreRepete() override { return m_pclDecor->bGetCentreRepete(); }
    void SetTabbImageVisible(const int* pn) override { m_pclDecor->SetTabbImageVisible(pn); }
    void GetTabbImageVisible(int* pn) override { m_pclDecor->GetTabbImageVisible(pn); }

private:
    CDecor9Images* m_pclDecor;
};

// The record: 17 words of 32 bits: the version (written as 701, not
// examined when read), the left, right, top and bottom margins, the width,
// height and centre repeats, the visibility of parts 1 to 9. Reading ends
// at 96 dpi. A record cut short throws error 10011 (module "KVOBJ") with the
// reader at the buffer's end and the decoration unchanged.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CDecor9Images& clDecor);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CDecor9Images& clDecor);
