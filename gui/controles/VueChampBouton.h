// The view of a push button (CBouton) on the Qt back end: its background (a
// frame drawn by the button style, or a background image, plain or cut in
// nine parts), its image (plain, greyed, one picture of a multi-state strip,
// a graphic-string image, or the animation by state), its caption, and the
// layout rectangles that the button asks for through IVueChampBouton. It
// also draws the "Sign in with Apple" button: own logo, colours by style and
// the caption in the window's language. The look is read from the button
// style at each layout and paint, never stored here.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/gdi/Rectangle.h"
#include "base/serial/SimpleBuffer.h"
#include "gui/champ/VueChamp_QT.h"
#include "gui/fenetre/IVueChamp.h"
#include "gui/style/CadreBouton.h"

class CBouton;
class CDecor9Images;
class CFenPrincipale;
class CInfoDessin;
class CStyleBouton;
class CStyleImage;
class CTString;
class IImagePNT;
class CVueChampBouton;

// The portable face of the button view, answered by vpclGetVueChampBouton_OBJ.
class CVueChampBouton_OBJ {
public:
    virtual CVueChampBouton* vpclGetVueChampBouton() = 0;

protected:
    ~CVueChampBouton_OBJ() = default;
};

// Hands bytes that the caller owns to an image loader without copying them:
// the caller sets the data pointer and the length; SetSize does nothing and
// the destructor forgets the bytes before the base would free them.
class CSimpleBufferConveyorForSimpleBuffer : public CSimpleBuffer {
public:
    CSimpleBufferConveyorForSimpleBuffer() = default;
    CSimpleBufferConveyorForSimpleBuffer(const void* pData, uint64_t nTaille) { SetEmprunt(pData, nTaille); }
    ~CSimpleBufferConveyorForSimpleBuffer() override;
    CSimpleBufferConveyorForSimpleBuffer(const CSimpleBufferConveyorForSimpleBuffer&) = delete;
    CSimpleBufferConveyorForSimpleBuffer& operator=(const CSimpleBufferConveyorForSimpleBuffer&) = delete;

    void SetEmprunt(const void* pData, uint64_t nTaille);
    void SetSize(uint64_t) override {}
};

class CVueChampBouton : public CVueChamp_QT, public virtual IVueChampBouton, public CVueChampBouton_OBJ {
public:
    // The button may be null: the view then draws nothing.
    explicit CVueChampBouton(CBouton* pclBouton);
    // Releases the sign-in logo.
    ~CVueChampBouton() override;
    CVueChampBouton(const CVueChampBouton&) = delete;
    CVueChampBouton& operator=(const CVueChampBouton&) = delete;

    // ---- Casts and back-end answers ----
    IVueChamp* vpiGetVueChamp() override { return static_cast<CVueChamp_QT*>(this); }
    IVueChampBouton* vpiGetVueChampBouton() override { return this; }
    CVueChampBouton_OBJ* vpclGetVueChampBouton_OBJ() override { return this; }
    CVueChampBouton* vpclGetVueChampBouton() override { return this; }
    bool vbDoubleBuffer() override { return true; }
    bool vbAffichageQT() override { return false; }

    // ---- Drawing ----
    // The sign-in drawing alone for a sign-in button; else the background,
    // the image and the caption. Nothing without a button.
    void vDessinClientAt(const CInfoDessin& clDessin) override;
    // The base caption frame at the button's client rectangle, then the
    // control's frame drawing.
    void vDessinNonClient(const CInfoDessin& clDessin) override;

    // ---- IVueChampBouton ----
    CRectangle vclGetZoneCur() override { return m_rZoneCur; }
    CRectangle vclGetCadreLib() override { return m_rCadreLib; }
    void vUpdateGeometry(int nLargeur, int nHauteur) override;
    CRectangle vclGetCadreImageLib() override { return m_rCadreImageLib; }
    // The client rectangle less 3 pixels at the top and the bottom: the
    // smaller of its width and height, never below 0.
    int vnGetDimMaxImageLibelle() override;
    // The caption box of the displayed caption in the rectangle for the
    // state, stored and given to the style as every state's caption zone.
    void vUpdateLibelleBoxRectEtEtat(tagRECT rc, BOUTON_ETAT eEtat) override;
    // The same for the client rectangle and the button's drawing state.
    void vUpdateLibelleBox() override;
    CRectangle vclGetCadreZoneDD() override { return m_rCadreZoneDD; }
    bool vbLibelleCourantTropGrand() override { return false; }
    // The sign-in logo is made again on the next drawing.
    void onChangeTheme() override;
    bool bLibelleTropGrand(const wchar_t*, int) { return false; }

    // ---- Layout ----
    // Where the image goes for the rectangle and the caption (free
    // positions, or the image size placed by the caption's alignments); the
    // caption rectangle used goes to prcLib when given.
    void _GetCadreImageLibFromRectEx(const tagRECT& rc, const wchar_t* pszLibelle, tagRECT* prcSortie,
                                     tagRECT* prcLib, EHAlign eHAlign);
    // The caption box in the rectangle for the state.
    void _GetLibelleBoxRectEx(const tagRECT& rc, const wchar_t* pszLibelle, BOUTON_ETAT eEtat, tagRECT* prcSortie);
    // The caption placed in the rectangle by its alignments.
    void _GetRectLibelle(const tagRECT& rc, EHAlign eHAlign, const wchar_t* pszLibelle, tagRECT* prcSortie);
    // The display caption followed by the automatic action's text.
    void _GetLibelleAffiche(CTString* ps);

    // ---- Pieces of the drawing ----
    void _DessinFondBtn(const CInfoDessin& clDessin);
    void _DrawBitmapFond(const CInfoDessin& clDessin);
    void _DrawBitmapFondDirect(const CInfoDessin& clDessin, IImagePNT* piImage);
    void _DrawBitmapLib(const CInfoDessin& clDessin);
    void _DessinLibelleBtn(const CInfoDessin& clDessin);
    void _DessineAppleSignIn(const CInfoDessin& clDessin);
    // The logo, made on first use for the sign-in style (no new reference).
    IImagePNT* _piGetAppleSignInLogo(const CInfoDessin& clDessin, int eStyle);

    // ---- Shared helpers ----
    // The image cut in nine parts into the rectangle, one cell of the image
    // style's state grid; a decoration is made from the image size when none
    // is given. The decoration, the cache and the name are the caller's.
    static void sDessineBoutonImage9Etat(const CInfoDessin& clDessin, IImagePNT* piImage, CStyleImage* pclStyle,
                                         const tagRECT& rc, int nDPI, const CDecor9Images* pclDecor,
                                         const wchar_t* pszNom, void* pCache, bool bCentrage);
    // The image greyed into the destination, clipped.
    static void sDessinImageGrise(const CInfoDessin& clDessin, IImagePNT* piImage, const CStyleImage* pclStyle,
                                  const tagRECT& rcDest, const tagRECT& rcClip);
    // The caption of the sign-in button for a language number (the
    // preference lists tried when the table has none).
    static const wchar_t* s_pszGetLibelleAppleSignIn(int nLangue);
    // The built-in logo documents: style 2 (white logo on black) or the
    // other (black logo on white).
    static const char* s_pszGetSVGLogoAppleSignIn(int eStyle, size_t* pnTaille);

private:
    CBouton* _pclGetBouton() const;
    CStyleBouton* _pclGetStyle() const;
    tagRECT _rcClient() const;
    // The style may be shared by buttons of other sizes: the frames'
    // rectangle and the captions' zone of this button's last layout, kept
    // here, are put back into it before it draws.
    void _RemetZonesDansStyle();

    // The model the view was made for (its model never changes), kept as
    // a button so that each layout and paint need no cast.
    CBouton* const m_pclBouton;
    CRectangle m_rZoneCur{0, 0, 0, 0};
    CRectangle m_rCadreBtn{0, 0, 0, 0};  // the state frames' rectangle
    CRectangle m_rCadreLib{0, 0, 0, 0};
    CRectangle m_rCadreImageLib{0, 0, 0, 0};
    CRectangle m_rCadreZoneDD{0, 0, 0, 0};
    IImagePNT* m_piLogoAppleSignIn = nullptr;  // one reference
    int m_eStyleLogo = -1;
};
