// The view of the tab control (CChampOnglet) on the Qt back end: the pane
// frame, then the tab buttons (every inactive one, then the active one that
// stands out over its neighbours), each with its background (the style's
// tab-button frame or the style's button image), its caption and icon and,
// for the active one, the focus mark. It also walks the buttons to find the
// one under a point, the rectangle of one of them or its caption rectangle.
//
// The background and caption of one button are drawn by two static routines
// that ask what they need through IInfoDrawBtnVolet and IInfoDrawTxtVolet,
// so that they do not depend on the tab control's class.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle.h"
#include "gui/champ/VueChamp_QT.h"
#include "gui/style/CadreBtnOnglet.h"

class CChampOnglet;
class CFenCommun;
class CInfoDessin;
class CImageEtLibelle;
class CStyleImage;
class CStyleOnglet;
class CVoletOnglet;
class IImagePNT;

// What the background of one button asks.
class IInfoDrawBtnVolet {
public:
    virtual int vnHauteurChamp() = 0;
    virtual int vnLargeurChamp() = 0;
    virtual int vnPosXMin() = 0;
    virtual EPosBouton veGetPosBouton() = 0;
    virtual bool vbDessinBoutonImage() = 0;
    virtual bool vbLookCE() = 0;
    virtual CCouleur vclGetPropCouleurFond() = 0;
    virtual void vDessineBoutonImage(const CInfoDessin& clDessin, const CRectangle& rc, int bActif, int bSurvol) = 0;

protected:
    ~IInfoDrawBtnVolet() = default;
};

// Ellipsis settings a truncated caption forces.
struct EllipseLibelle {
    uint32_t dwModeEllipse = 0;
};

// What the caption of one button asks.
class IInfoDrawTxtVolet {
public:
    virtual CCouleur vclGetPropCouleurTexte() = 0;
    virtual const wchar_t* vpszGetTexteBouton() = 0;
    // The rectangle to fill instead of drawing, or null.
    virtual tagRECT* vpstGetRectTxtOut() = 0;
    virtual bool vbEstGrise() = 0;
    virtual CFenCommun* vpclGetFenetre() = 0;
    virtual bool vbBoutonSurvol() = 0;
    virtual IImagePNT* vpiGetImageBoutonInt() = 0;
    virtual int vnGetLargeurDC() = 0;
    virtual void vDessinMarqueFocus(const CInfoDessin& clDessin, const tagRECT& rcBouton, const tagRECT& rcTexte) = 0;
    virtual bool vbForceEllipse(EllipseLibelle* pst) = 0;
    virtual bool vbForceGereEtCommercial(int* pn) = 0;

protected:
    ~IInfoDrawTxtVolet() = default;
};

// The layout of the button row the view draws from, in screen pixels.
struct STDispositionOnglet {
    EPosBouton ePos = POSBTN_HAUT;
    int nModeBouton = 0;            // effective mode: 1 three buttons, 2 no buttons
    int nGrow = 2;                  // how far the active button stands out (G)
    int nHauteurBouton = 0;         // button height across its line (D)
    int nNbLigne = 1;
    bool bDessinBoutonImage = false;
    bool bLookCE = false;
    bool bMode3Image = false;
    bool bEcartHauteurImage = false;  // image height differs from the button height
    int nDecalageVolet = 0;           // pane offset (P)
    int nPremierVisible = 0;          // first pane walked
    int nDernierVisible = 0;          // one past the last pane walked
    tagRECT rZoneBouton{0, 0, 0, 0};  // button zone at (0, 0), options 0
    tagRECT rCadreVolet{0, 0, 0, 0};  // pane frame, options 0
};

class CVueChampOnglet : public CVueChamp_QT {
public:
    // The action of a walk over the buttons.
    enum EActionParcourt : int {
        PARCOURT_DESSIN_ACTIF = 0,
        PARCOURT_DESSIN_INACTIFS = 1,
        PARCOURT_TROUVE_POINT = 2,
        PARCOURT_MESURE_TEXTE = 3,
        PARCOURT_RECT_BOUTON = 4,
    };
    // Option of one button's drawing: 1 the background only.
    enum EOptDessinBtn : int { OPTBTN_COMPLET = 0, OPTBTN_FOND_SEUL = 1 };

    // The control may be null: every operation then does nothing.
    explicit CVueChampOnglet(CChampOnglet* pclOnglet);
    ~CVueChampOnglet() override = default;

    // ---- Overrides of the view base ----
    void vDessinClientAt(const CInfoDessin& clDessin) override;
    bool vbAffichageQT() override { return false; }
    bool vbDessinAvecGDIPlus() override { return false; }
    // Double buffered when the style shows another look under the mouse.
    bool vbDoubleBuffer() override;

    // ---- Drawing ----
    virtual void DessinBoutons(const CInfoDessin& clDessin, int x, int y);
    virtual void vDessinCadrevolets(const CInfoDessin& clDessin);
    // One button; with prcSortie the caption rectangle is measured into it
    // and nothing is drawn.
    virtual void vDessineUnBouton(const CInfoDessin& clDessin, const CRectangle& rc, int nIndice, tagRECT* prcSortie,
                                  EOptDessinBtn eOption);
    virtual void _vDessinMarqueFocus(const CInfoDessin& clDessin, const tagRECT& rcBouton, const tagRECT& rcTexte);
    // 1 for the active button's image, 2 for the others'.
    virtual int _vnGetIndexBoutonImage(int bActif, int bSurvol);
    virtual void _vDessineFondUnBouton(const CInfoDessin& clDessin, const CRectangle& rc, CVoletOnglet* pclVolet,
                                       int bActif);
    virtual void _vGetRectzoneTexteBouton(const tagRECT& rcBouton, int nIndice, EPosBouton ePos, tagRECT* prc);

    // The pane frame in the given rectangle.
    void DessinCadrevoletsRect(const CInfoDessin& clDessin, const tagRECT& rc);

    // The walk over the buttons: the index found (action 2: the button under
    // (x, y); actions 3 and 4: button a), -1 otherwise. The zone lies at
    // (a, b) for the drawing actions; action 3 measures the caption of
    // button a into prc, action 4 gives its rectangle.
    int nParcourtBouton(const CInfoDessin& clDessin, int x, int y, EActionParcourt eAction, int a, int b,
                        tagRECT* prc);
    // The index of the button under the point (client coordinates), -1 for none.
    int nGetBoutonSousPoint(int x, int y);
    // The rectangle of button nIndice; false when it is not on screen.
    bool bGetRectBouton(int nIndice, tagRECT* prc);

    // The style's button image into the rectangle.
    void _DessineBoutonImage(const CInfoDessin& clDessin, const CRectangle& rc, int bActif, int bSurvol);
    void _DessineBoutonImageEx(const CInfoDessin& clDessin, IImagePNT* piImage, CStyleImage* pclStyleImage,
                               const CRectangle& rc, int bActif, int bSurvol);
    // Under large fonts or zoom: the current state's part of the image
    // (less 2G at its right and bottom) scaled into the button.
    void _GP_DessineBoutonImage(const CInfoDessin& clDessin, IImagePNT* piImage, CStyleImage* pclStyleImage,
                                const CRectangle& rc, int nGrow);

    // Place of a button on its line: bit 1 first, bit 2 last.
    static EPosSurLigne eGetPosBtnSurLigne(const CRectangle& rc, tagSIZE stChamp, EPosBouton ePos);

    // The background and the caption of one button.
    static void sDessineFondUnBouton(const CInfoDessin& clDessin, IInfoDrawBtnVolet* piInfo, CStyleOnglet* pclStyle,
                                     const CRectangle& rc, int bActif);
    static void sDessineTexteUnBouton(const CInfoDessin& clDessin, IInfoDrawTxtVolet* piInfo, CStyleOnglet* pclStyle,
                                      const tagRECT& rcBouton, const tagRECT& rcTexte, int bActif);

    // ---- Without effect ----
    void InitAnimationServiceFond() {}
    void TermAnimationServiceFond() {}
    bool bOnTimerAnim() { return false; }
    int nGetNbEtapeAnimationBoutonActif() { return 0; }
    void SetNbEtapeAnimationBoutonActif(int) {}
    void _DrawChildSansSupport() {}
    void DrawAllChildsVue() {}

    CChampOnglet* pclGetModeleOnglet() const;
    CStyleOnglet* pclGetStyleOnglet() const;

    // The layout of the button row as the control gives it.
    virtual void vLitDisposition(STDispositionOnglet* pst);

private:
    void _InflateRectBtnActif(const STDispositionOnglet& st, CRectangle* prc) const;
};
