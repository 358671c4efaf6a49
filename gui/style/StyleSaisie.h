// The edit style and the token style. CStyleSaisie is the style of an edit
// control and the base of the combo-box style: after the base style it
// holds the font, frame and background of the input area, the look of its
// scroll bars, an optional cue-text caption, the picture button drawn inside
// the edit (the calendar button of date edits) and an optional token style.
// CStyleJeton is the look of the tokens an edit control can show: a rounded
// caption frame with a delete-cross image. The edit record follows the base
// style record (version 3 written, or 5 when a token style or the caption as
// cue text must travel; 0 to 5 read, a larger first word starts the oldest
// form).
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/draw/Police.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/CadrePicto.h"
#include "gui/style/Style.h"
#include "gui/style/StyleAscenseur.h"

class CFenCommun;
class CKVBuffer;
class IImagePNT;

class CStyleJeton : public CCadreLibelle {
public:
    static constexpr int32_t nVERSION = 2;
    // The colour word of the record that is written unset and dropped.
    static constexpr uint32_t nCOULEUR_NON_DEFINIE = 0xFBADC0DE;

    // The caption frame on the font context, with the token defaults.
    explicit CStyleJeton(IContextePolice* piContexte = nullptr);
    CStyleJeton(const CStyleJeton&) = delete;
    CStyleJeton& operator=(const CStyleJeton&) = delete;
    // Releases the cross image.
    ~CStyleJeton() override;

    // Frame style 27 with anti-aliased rounding 8 x 8, background and edges
    // 0xFF8000, a white caption inside beside, automatic selection background.
    void InitAuStyleParDefaut();
    // Frame style, rounding width, the three frame colours, selection
    // background and cross image name as a freshly built token style on the
    // same font context has them.
    bool bEstStyleParDefaut() const;
    // The caption frame, selection background, image name, state count and
    // both margin sets.
    void CopieFromJ(const CStyleJeton& cl);

    // ---- Binding and image ----
    // Binds the frame (SetChampUserPNT(control, no image, flags)) and loads
    // the cross image.
    void InitChampUser(CFenCommun* pclChamp, unsigned nFlags);
    // Releases the loaded cross image; with a name, loads it through the
    // control (the frames' image-loading hook).
    void ChargeImageJeton(CFenCommun* pclChamp);
    IImagePNT* piGetImageCroix() const { return m_piImageCroix; }

    // ---- Settings ----
    const wchar_t* pszGetNomImageCroix() const { return m_sImageCroix.pszGet() ? m_sImageCroix.pszGet() : L""; }
    void SetNomImageCroix(const wchar_t* pszNom) { m_sImageCroix = pszNom ? pszNom : L""; }
    int nGetNbEtatImageCroix() const { return m_nNbEtatCroix; }
    void SetNbEtatImageCroix(int n) { m_nNbEtatCroix = n; }
    CCouleur clGetCouleurFondSelection() const { return m_clFondSelection; }
    void SetCouleurFondSelection(CCouleur cl) { m_clFondSelection = cl; }
    // Margins in product units (left, top, right, bottom).
    const tagRECT& rGetMargeExterne() const { return m_rMargeExterne; }
    const tagRECT& rGetMargeInterne() const { return m_rMargeInterne; }
    void SetMargeExterne(const tagRECT& r) { m_rMargeExterne = r; }
    void SetMargeInterne(const tagRECT& r) { m_rMargeInterne = r; }
    // The outer or inner margins in pixels, through the caption frame's font
    // context (unchanged without one).
    tagRECT stGetReduitCadreExterne() const;
    tagRECT stGetReduitCadreInterne() const;

    // The token record: i32 version 2, u32 tail size (from itself to the
    // end, patched), the caption-frame record, an unset colour word (read and
    // dropped), the cross image name, i32 cross state count, the selection
    // background (from version 2). Any version is read. The caption frame is
    // read through the style when one is given (the record's font-unit mode),
    // else with migration flag 1. A record cut short or a tail overrun:
    // 10011 with the reader at the buffer's end.
    void Ecrit(CKVBuffer& clBuffer) const;
    void Lit(CKVBuffer& clBuffer, CStyle* pclStyle);

private:
    CTString m_sImageCroix;
    int32_t m_nNbEtatCroix = 1;
    tagRECT m_rMargeExterne{2, 1, 2, 1};
    tagRECT m_rMargeInterne{6, 4, 6, 4};
    IImagePNT* m_piImageCroix = nullptr;  // one reference held
    CCouleur m_clFondSelection = CCouleur::Automatique;
};

CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleJeton& clJeton);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleJeton& clJeton);

class CStyleSaisie : public CStyle {
public:
    static constexpr uint32_t nVERSION = 3;
    // Written when the caption as cue text is set or a token style that is
    // not the default one exists.
    static constexpr uint32_t nVERSION_JETON = 5;
    static constexpr uint32_t nVERSION_MAX_LU = 5;
    // The image resource of the picture button (the calendar glyph).
    static constexpr int nRESSOURCE_PICTO = 6831;

    // The input font on the font context in the text colour, the input
    // frame in style 5 on a transparent background, the window background
    // colour, the scroll-bar style on the font context, the picture button;
    // the caption frame in style 1 with its caption outside beside, centred
    // vertically and on the left, clipped out.
    explicit CStyleSaisie(IContextePolice* piContexte = nullptr);
    CStyleSaisie(const CStyleSaisie&) = delete;
    CStyleSaisie& operator=(const CStyleSaisie&) = delete;
    // The token style is deleted, the cue-text caption released.
    ~CStyleSaisie() override;

    // ---- Virtual operations of the base, replaced ----
    // The base binding, the scroll-bar style's Init, then the token style's
    // binding and image when there is one.
    void Init(CFenCommun* pclChamp) override;
    // The caption frame's top offset becomes the input frame's thickness in
    // pixels + 1; the caption frame gets r, the input frame its inner rectangle.
    void SetRectCadre(const tagRECT& r) override;
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count without its object size, plus the edit style's unless
    // bit 0 of the flags is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;
    // The base's frames, input frame, scroll-bar frames, picture button, token frame.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;
    // The cue-text caption when there is one.
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) override;
    // The input font.
    void _vVisitePoliceHorsLibelle(IVisiteurPolice* piVisiteur) override;

    // ---- Input area ----
    virtual void SetCouleurFondSaisie(CCouleur cl) { m_clFondSaisie = cl; }
    CCouleur clGetCouleurFondSaisie() const { return m_clFondSaisie; }
    // The input font as a LOGFONTW (its 96-dpi form).
    void GetPoliceSaisie(tagLOGFONTW* pst) const;
    CPolice& clGetPoliceSaisie() { return m_clPoliceSaisie; }
    const CPolice& clGetPoliceSaisie() const { return m_clPoliceSaisie; }
    CCadre& clGetCadreSaisie() { return m_clCadreSaisie; }
    const CCadre& clGetCadreSaisie() const { return m_clCadreSaisie; }
    CStyleAscenseur& clGetStyleAscenseur() { return m_clStyleAscenseur; }
    const CStyleAscenseur& clGetStyleAscenseur() const { return m_clStyleAscenseur; }
    void SetRetraitGaucheSaisie(uint32_t n) { m_nRetraitGauche = n; }
    uint32_t nGetRetraitGaucheSaisie() const { return m_nRetraitGauche; }
    // ---- Right indent and cue-text colour (kept with the style, not in its record) ----
    // The right indent in product units.
    void SetRetraitDroitSaisie(uint32_t n) { m_nRetraitDroit = n; }
    uint32_t nGetRetraitDroitSaisie() const { return m_nRetraitDroit; }
    // The cue-text colour: set (the cue-text caption made when absent and
    // given the colour) or removed; the caption's colour while set, dark
    // grey otherwise.
    void SetCouleurTexteConseil(CCouleur cl);
    void SupprimeCouleurTexteConseil() { m_bCouleurTexteConseil = 0; }
    bool bCouleurTexteConseilDefinie() const { return m_bCouleurTexteConseil != 0; }
    CCouleur clGetCouleurTexteConseil() const;
    // ---- end of right indent and cue-text colour ----

    // ---- Cue text ----
    // Stores the flag; nonzero creates the cue-text caption when absent.
    void SetPersonnaliseTexteConseil(int b);
    int bGetPersonnaliseTexteConseil() const { return m_bTexteConseilPerso; }
    // Null unless the custom cue text is on; then the caption (created when
    // absent), its interface with one reference.
    ILibelle* piGetStyleTexteConseil();
    // The cue-text caption as it is (null when none was made).
    CLibelle* pclGetLibelleTexteConseil() const { return m_pclLibelleConseil; }
    void SetLibelleCommeTexteConseil(int b) { m_bLibelleCommeConseil = b; }
    int bGetLibelleCommeTexteConseil() const { return m_bLibelleCommeConseil; }

    // ---- Picture button ----
    // A resource image of this module tinted with the input font's colour.
    void SetIdBitmap(int nId, int nType);
    const wchar_t* pszGetNomImagePictoBtnCalendrier() const { return m_clCadrePicto.pszGetImagePicto(); }
    void SetNomImagePictoBtnCalendrier(const wchar_t* pszNom) { m_clCadrePicto.SetImagePicto(pszNom); }
    // The picture button's interface with one reference.
    ICadre* PIGetCadreBtnCalendrier();
    CCadrePicto& clGetCadrePicto() { return m_clCadrePicto; }
    const CCadrePicto& clGetCadrePicto() const { return m_clCadrePicto; }
    void GetMargePictoDroite(tagRECT* pr) const;
    void SetMargePicotDroite(const tagRECT& r) { m_clCadrePicto.SetMarges(r); }

    // ---- Tokens ----
    // The token style, created when absent.
    CStyleJeton* pclGetStyleJeton();
    // The token style as it is (null when none).
    CStyleJeton* pclGetStyleJetonSiExiste() const { return m_pclJeton; }
    // The token frame's interface with one reference (the token style created when absent).
    ICadreLibelle* PIGetCadreJeton();
    // Empty, 1 and automatic without token style; the setters create it.
    const wchar_t* pszGetNomImageCroixJeton() const;
    void SetNomImageCroixJeton(const wchar_t* pszNom);
    int nGetNbEtatmageCroixJeton() const;
    void SetNbEtatmageCroixJeton(int n);
    void SetCouleurFondSelectionJeton(CCouleur cl);
    CCouleur GetCouleurFondSelectionJeton() const;

    // A copy through a buffer: the other style written, then read back here.
    void CopieFrom(const CStyleSaisie& cl);
    // A copy of the whole style (fonts, frames, the cue-text caption, the
    // picture button and the token style as they are; the scroll-bar style
    // through its record), bound to the same control.
    CStyle* _vpclCopie() const override;

protected:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleSaisie&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleSaisie&);
    CLibelle* _pclCreeLibelleTexteConseil();
    void _SupprimeJeton();
    CStyleSaisie(const CStyleSaisie& cl, STCopie);

    CPolice m_clPoliceSaisie;
    CCadre m_clCadreSaisie;
    CCouleur m_clFondSaisie = CCouleur::SysFondFenetre;
    CStyleAscenseur m_clStyleAscenseur;
    int32_t m_bTexteConseilPerso = 0;
    CLibelle* m_pclLibelleConseil = nullptr;  // a CLibelleNew, one reference held
    uint32_t m_nRetraitGauche = 0;
    [[maybe_unused]] uint32_t m_nReserve = 0;
    CCadrePicto m_clCadrePicto;
    CStyleJeton* m_pclJeton = nullptr;  // owned
    int32_t m_bLibelleCommeConseil = 0;
    // ---- Right indent and cue-text colour ----
    uint32_t m_nRetraitDroit = 0;
    int32_t m_bCouleurTexteConseil = 0;
    // ---- end of right indent and cue-text colour ----
};

// The edit record: the base record, then u32 version (3, or 5 with a token
// style that is not the default one or the caption as cue text), the input
// font, the input frame, the input background, the scroll-bar style record,
// u32 tail size (from itself to the end, patched), u32 custom cue text and
// then the cue-text caption when set, u32 left indent, the picture button
// record; version 5 adds u32 token style present, the token record when
// present, u32 caption as cue text.
//
// Reading: a first word above 5 is not a version: the input font, frame
// and background are read from it on, and nothing more. Otherwise the font,
// frame, background and scroll-bar style; from 1 the tail size and the cue
// text; from 2 the left indent; from 3 the picture button (its background
// then transparent); from 4 the token style; from 5 the caption as cue text
// (0 otherwise). Any token style held before is deleted; the picture
// button's frame style becomes 1. A record cut short or a tail overrun:
// 10011 with the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleSaisie& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleSaisie& clStyle);
