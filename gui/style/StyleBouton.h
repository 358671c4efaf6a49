// The button style: the look of a button control. It holds the button frame
// (one frame and one caption per state, with the free placements of icon
// and caption per state, CadreBouton.h), the background image and image
// styles, the image placement per state, the stretch mode with its optional
// nine-image decoration and a few flags read by the button view. Its record
// does not begin with the base style record: it carries the style's name
// and XP-theme flag in its own layout (version 272 written; the oldest
// unversioned form and 256 to 513 read). CStyleBoutonAvecImage adds an
// image name and a state count, for the looper's gallery buttons.
//
// Buttons of one window read from equal style records share one style
// object (see "Sharing" below); a button changes its style only once it
// has a copy of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/strings/Tstring.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/CadreBouton.h"
#include "gui/style/Style.h"

class CDecor9Images;
class CFenCommun;
class CInfoPosLibreBtn;
class CKVBuffer;
class CStyleImage;
class CStyleImageNew;
class IDecor9Images;
class IInfoPosLibreBtn;

// How the button's background image is stretched: 3 draws it through the
// style's nine-image decoration; 1 and 2 through a decoration made when
// drawing (the button view's business); 0 stretched by its image style.
enum EModeEtirementBtn : int32_t {
    ETIREMENT_BTN_AUCUN = 0,
    ETIREMENT_BTN_1 = 1,
    ETIREMENT_BTN_2 = 2,
    ETIREMENT_BTN_9IMAGES = 3,
};

class CStyleBouton : public CStyle {
public:
    // The caption position that the button's SetTextPosition stores.
    enum POSITION : int32_t { POSITION_DEFAUT = 2 };

    // What the style tells the control it is bound to. The window part
    // installs it, since this folder cannot see the control's class; without
    // it nothing is told. The caller keeps the record alive.
    struct STCrochetsBouton {
        // The ribbon alignment of the style changed (the new value).
        void (*pfnAlignementRubanChange)(CFenCommun*, int);
    };
    static void s_SetCrochetsBouton(const STCrochetsBouton* pst);
    static const STCrochetsBouton* s_pstGetCrochetsBouton();

    static constexpr uint32_t nVERSION = 272;
    // A first word up to this one is the oldest form, read as this version.
    static constexpr uint32_t nVERSION_SANS_MOT = 255;
    // The highest version read (with its unknown tail skipped).
    static constexpr uint32_t nVERSION_MAX_LU = 513;
    // Per state, the record's seven-state numbering (states 4 to 6 unused).
    static constexpr int nNB_ETAT_ENREGISTREMENT = 7;

    // The button frame on the font context; the base caption frame without
    // caption, frame style 1.
    explicit CStyleBouton(IContextePolice* piContexte = nullptr);
    CStyleBouton(const CStyleBouton&) = delete;
    CStyleBouton& operator=(const CStyleBouton&) = delete;
    // The decoration and the two image styles are released; a style on
    // offer is withdrawn (a variant lets its parent go).
    ~CStyleBouton() override;

    // ---- Virtual operations of the base, replaced ----
    // Null: the button has no caption frame of the base.
    ICadreLibelle* PIGetCadre() override { return nullptr; }
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    // The base's count with flag 1, plus this object's size unless bit 0 is set.
    int vnGetTailleStylePourDump(unsigned nFlags) override;
    // The base's frames, then the four state frames.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;
    // The four state captions.
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) override;

    // ---- Button frame and image styles ----
    CCadreBouton& clGetCadreBouton() { return m_clCadreBouton; }
    const CCadreBouton& clGetCadreBouton() const { return m_clCadreBouton; }
    CStyleImage* pclGetStyleImageFond() const;
    CStyleImage* pclGetStyleImage() const;

    // ---- Flags and plain values ----
    POSITION eGetPositionTexte() const { return m_ePosition; }
    void SetPositionTexte(POSITION e) { m_ePosition = e; }
    int bGetAvecLibelle() const { return m_bAvecLibelle; }
    void SetAvecLibelle(int b) { m_bAvecLibelle = b; }
    int bGetMarqueDefaut() const { return m_bMarqueDefaut; }
    void SetMarqueDefaut(int b) { m_bMarqueDefaut = b; }
    int bGetRetraitMarqueDefaut() const { return m_bRetraitMarqueDefaut; }
    void SetRetraitMarqueDefaut(int b) { m_bRetraitMarqueDefaut = b; }
    int bGetImageACoteLibelle() const { return m_bImageACoteLibelle; }
    void SetImageACoteLibelle(int b) { m_bImageACoteLibelle = b; }
    int nGetEcartImageLibelle() const { return m_nEcartImageLibelle; }
    void SetEcartImageLibelle(int n) { m_nEcartImageLibelle = n; }
    int bGetPositionImageParEtat() const { return m_bPositionImageParEtat; }
    void SetPositionImageParEtat(int b) { m_bPositionImageParEtat = b; }
    // Values that only travel through the record.
    CCouleur clGetCouleur1() const { return m_clCouleur1; }
    void SetCouleur1(CCouleur cl) { m_clCouleur1 = cl; }
    CCouleur clGetCouleur2() const { return m_clCouleur2; }
    void SetCouleur2(CCouleur cl) { m_clCouleur2 = cl; }
    int nGetValeurStockee() const { return m_nValeurStockee; }
    void SetValeurStockee(int n) { m_nValeurStockee = n; }

    // ---- Stretch mode and decoration ----
    // Mode 3 makes the decoration when there is none.
    void SetModeEtirement(EModeEtirementBtn e);
    EModeEtirementBtn eGetModeEtirement() const { return m_eModeEtirement; }
    // The decoration (made when absent), without a new reference.
    IDecor9Images* piGet9Images();
    // The decoration or null, nothing made.
    CDecor9Images* pclGet9Images() const { return m_pclDecor; }
    // Cut margins 10, 8, 10, 8, width repeated only, transparency mode 2.
    void CreeDessinageur9ImagesSiInexistant();

    // ---- Captions of the four states ----
    // v in product units becomes the captions' indent in screen units
    // (through the bound control; unchanged without one).
    void SetRetraitGauche(int v);
    // The normal caption's indent, back in product units.
    int nGetRetraitGauche() const;
    void SetGereEtcommercial(int b);

    // ---- Image position per state (invalid states ignored) ----
    void SetPositionImage(EHAlign eH, EVAlign eV);
    void SetPositionImageEtat(int eEtat, EHAlign eH, EVAlign eV);
    void GetPositionImageEtat(int eEtat, EHAlign* peH, EVAlign* peV) const;

    // ---- Ribbon alignment ----
    // A change is told to the bound control (through the hook).
    void SetAlignementPourRuban(int n);
    int nGetAlignementPourRuban() const { return m_nAlignementRuban; }

    // ---- Free positioning of icon and caption ----
    // Nothing when unchanged; a non-zero value gives each state its two
    // placements (made when absent) with the default layout. 0 keeps them.
    void SetPositonnmentLibre(int b);
    int bGetPositionnementLibre() const { return m_bPositionnementLibre; }
    // The state's placements (both made when absent); null for an invalid state.
    IInfoPosLibreBtn* piGetPosLibreIcone(int eEtat);
    IInfoPosLibreBtn* piGetPosLibreLibelle(int eEtat);
    // Whether the normal state's icon placement exists and grows with the
    // button (anchoring flag 2 or 8).
    bool bAvecAncrageTailleSurIcone() const;

    // ---- Halo (none here) ----
    void SetLargeurHaloX(int) {}
    void SetLargeurHaloY(int) {}
    int nGetLargeurHaloX() const { return 0; }
    int nGetLargeurHaloY() const { return 0; }

    // The other style written into a fresh buffer and read back into this one.
    void CopieFrom(const CStyleBouton& cl);

    // ---- Sharing (see CStyle) ----
    // What a button's own record sets in its style after the style record:
    // the captions' ellipsis mode (when given), the background and image
    // state counts, the background's vertical count (used above 1).
    struct STVariante {
        int32_t bEllipse = 0;
        uint32_t dwEllipse = 0;
        int32_t nNbEtatFond = 0;
        int32_t nNbEtat = 0;
        int32_t nNbEtatFondY = 0;
        bool operator==(const STVariante&) const = default;
    };
    // The variant of this style that a button record's settings made, or
    // null (no new reference); a new one (CStyle::pclCreeVariante) for those
    // settings, which the caller then applies to it.
    CStyleBouton* pclChercheVariante(const STVariante& st) const;
    CStyleBouton* pclCreeVariante(const STVariante& st);
    // The style every new button on no font context starts with, before
    // its record is read: made once (on no font context, given the
    // initialisation's settings by pfnInit), held for good and always on
    // offer. No new reference.
    static CStyleBouton* s_pclModeleNeuf(void (*pfnInit)(CStyleBouton&));
    // A copy of the whole style (frames, captions, image styles and values
    // as they are, bound to the same control).
    CStyle* _vpclCopie() const override;

private:
    CStyleBouton(const CStyleBouton& cl, STCopie);

    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleBouton&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleBouton&);

    CCadreBouton m_clCadreBouton;
    CStyleImageNew* m_pclStyleImageFond;  // one reference
    CStyleImageNew* m_pclStyleImage;      // one reference
    POSITION m_ePosition = POSITION_DEFAUT;
    int32_t m_bAvecLibelle = 1;
    int32_t m_bMarqueDefaut = 1;
    CCouleur m_clCouleur1 = CCouleur::Noir;
    int32_t m_bRetraitMarqueDefaut = 1;
    EModeEtirementBtn m_eModeEtirement = ETIREMENT_BTN_AUCUN;
    CDecor9Images* m_pclDecor = nullptr;  // one reference, made on demand
    int32_t m_bImageACoteLibelle = 0;
    int32_t m_nEcartImageLibelle = 0;
    int32_t m_bPositionImageParEtat = 0;
    EHAlign m_aeHImage[NB_BOUTON_ETAT] = {HALIGN_GAUCHE, HALIGN_GAUCHE, HALIGN_GAUCHE, HALIGN_GAUCHE};
    EVAlign m_aeVImage[NB_BOUTON_ETAT] = {VALIGN_CENTRE, VALIGN_CENTRE, VALIGN_CENTRE, VALIGN_CENTRE};
    CCouleur m_clCouleur2 = CCouleur::Noir;
    int32_t m_nValeurStockee = 120;
    int32_t m_nAlignementRuban = 0;
    int32_t m_bPositionnementLibre = 0;
    // The settings of the button record this variant was made for.
    STVariante m_stVariante;
};

// The button style with an image name and a state count: the gallery
// buttons of the looper style, whose record carries the names and counts
// after the button style records.
class CStyleBoutonAvecImage : public CStyleBouton {
public:
    using CStyleBouton::CStyleBouton;

    void SetNomImage(const wchar_t* psz) { m_sNomImage = psz ? psz : L""; }
    const wchar_t* pszGetNomImage() const { return m_sNomImage.pszGet() ? m_sNomImage.pszGet() : L""; }
    CTString& sGetNomImage() { return m_sNomImage; }
    void SetNbEtat(int n) { m_nNbEtat = n; }
    int nGetNbEtat() const { return m_nNbEtat; }

private:
    CTString m_sNomImage;
    int32_t m_nNbEtat = 1;
};

// The record (32-bit words): version 272, 1, caption position, with
// caption, 1, the background image style and image style records, the
// default-button mark, the default-mark inset, the button frame record, the
// first stored colour, the flags (bit 0 XP theme, bit 1 stretch mode 2, bit
// 2 image beside caption), the tail size (from itself to the end,
// patched), image positioned by state, the normal state's horizontal and
// vertical image positions, 1 when the stretch mode is 2, six (h, v) pairs
// for states 1 to 6 (4 to 6 the normal state's), three words 0, the name,
// the stretch mode (and the decoration record when 3), the left indent in
// product units, the second stored colour, the stored value, the ribbon
// alignment, free positioning and, when set, for each of 7 states the icon
// then caption placement (states 4 to 6 the normal state's).
//
// Reading: a first word up to 255 is the oldest form (version 255, no word
// skipped after it); 514 and above (as an unsigned word) fail with 10084
// ("KVOBJ"). Each field is read from the version that added it; older
// layouts of states are mapped (CadreBouton.h, bEtat20Vers21). A record cut
// short or a tail overrun: 10011. After any error the reader is at the
// buffer's end, so that a record nesting this one stops there too.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleBouton& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleBouton& clStyle);
