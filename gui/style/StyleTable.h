// The table style: the look of a table control, and the base of the
// looper style. On top of the list style (rows, inner frame, scroll bars,
// left indent, selection and hover bands, row background) it holds the
// captions of even and odd rows, six options, the separator colours, the
// column-title frame (CadreTitreColonne: a caption frame with the title
// pictures' settings), the feature and drop-down button frames, the styles
// of gauge and check-box columns, the default break style, the plus
// pictures of breaks and detail rows, and the column margins. Its record
// starts with its own version (623 written, 602 to 704 read) before the
// list style record; a first word outside 600..1000 starts the old layout
// (base record only, then the version).
//
// CIStyleTable is its interface aggregate, a layer of one-line forwarders
// whose slot layout other modules share: IStyleListe's slots (the style's,
// then the list's) followed by the table's, the destructors last.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/CadreLibelle.h"
#include "gui/habillage/Libelle.h"
#include "gui/style/Style.h"
#include "gui/style/StyleInterrupteur.h"
#include "gui/style/StyleJauge.h"
#include "gui/style/StyleListe.h"

class CFenCommun;
class CInfoDessin;
class CKVBuffer;
class CStyleTable;
class IImagePNT;

// The column-title caption frame of a table style: the caption frame plus
// the sortable-symbol flag, the custom pictogram sheet's name, where the
// search, sortable and sorted pictograms sit, their common size, their
// margins and the title background colour. The alignments, margins and
// common size travel in an extra-information record of their own
// (SerialiseInfoSuppl14), which the table style writes at its place.
class CadreTitreColonne : public CCadreLibelle {
public:
    // The extra-information record: written 14024, read from 14022.
    static constexpr int32_t nVERSION_SUPPL = 14024;
    static constexpr int32_t nVERSION_SUPPL_MIN_LU = 14022;
    // A custom sheet of the wrong size: warning with the image name.
    static constexpr int nWARNING_PLANCHE_PICTO = 10730;
    // Built-in pictogram bitmaps of the module (type "__RT_BITMAP__").
    static constexpr int nRES_FLECHE_TRI = 6820;
    static constexpr int nRES_TRIABLE = 6821;
    static constexpr int nRES_RECHERCHE = 6823;
    static constexpr int nRES_FILTRE = 6824;
    static constexpr int nRES_MENU_CTX = 6829;

    explicit CadreTitreColonne(IContextePolice* piContexte = nullptr);
    CadreTitreColonne(const CadreTitreColonne& cl);
    CadreTitreColonne& operator=(const CadreTitreColonne& cl);
    ~CadreTitreColonne() override;

    // The caption frame and the title settings (everything).
    void CopieFromTitre(const CadreTitreColonne& cl);
    // The frame, the image name, the six alignments with the editor flag
    // and the pictogram margins; the common size and the title background
    // colour stay.
    using CCadreLibelle::CopieFrom;
    void CopieFrom(const CadreTitreColonne& cl);

    // Reloads the frame's image and forgets the pictogram sheet's check.
    void ReChargeImages();

    // ---- Title settings ----
    void SetDessinSymboleTriable(int b) { m_bDessinSymboleTriable = b ? 1 : 0; }
    int bGetDessinSymboleTriable() const { return m_bDessinSymboleTriable; }
    void SetImagePictoTitre(const wchar_t* psz) { m_sImagePicto = psz ? psz : L""; }
    const wchar_t* pszGetImagePictoTitre() const { return m_sImagePicto.pszGet() ? m_sImagePicto.pszGet() : L""; }
    // The pictograms' common size, in product units (0: each its own);
    // negative values are ignored.
    void SetTailleUniquePictoKV(int n) {
        if (n >= 0) m_nTaillePicto = n;
    }
    int nGetTailleUniquePictoKV() const { return m_nTaillePicto; }
    // The same in screen units, through the control the frame is bound to.
    int nGetTailleUniquePictoAPI() const { return nConvertKVVersAPI(m_nTaillePicto); }
    bool bToutImageMemeTaille() const { return m_nTaillePicto > 0; }
    // The editor's settings of the pictograms' alignments; once one is set,
    // SetHAlignPicto leaves them alone.
    void SetHALignTrie_Ed(EHAlign e) { m_eHAlignTrie = e, m_bAlignEditeur = 1; }
    void SetVALignTrie_Ed(EVAlign e) { m_eVAlignTrie = e, m_bAlignEditeur = 1; }
    void SetHALignTriable_Ed(EHAlign e) { m_eHAlignTriable = e, m_bAlignEditeur = 1; }
    void SetVALignTriable_Ed(EVAlign e) { m_eVAlignTriable = e, m_bAlignEditeur = 1; }
    void SetHALignRecherche_Ed(EHAlign e) { m_eHAlignRecherche = e, m_bAlignEditeur = 1; }
    void SetVALignRecherche_Ed(EVAlign e) { m_eVAlignRecherche = e, m_bAlignEditeur = 1; }
    bool bAlignPictoFixeParEditeur() const { return m_bAlignEditeur != 0; }
    // Unless the editor set the alignments: the sort arrow's and the
    // sortable pictogram's vertical alignments become a, the search
    // pictogram's b (multi-line titles move the pictograms).
    void SetHAlignPicto(int a, int b) {
        if (m_bAlignEditeur) return;
        m_eVAlignTrie = m_eVAlignTriable = static_cast<EVAlign>(a);
        m_eVAlignRecherche = static_cast<EVAlign>(b);
    }
    EHAlign eGetHALignTrie() const { return m_eHAlignTrie; }
    EVAlign eGetVALignTrie() const { return m_eVAlignTrie; }
    EHAlign eGetHALignTriable() const { return m_eHAlignTriable; }
    EVAlign eGetVALignTriable() const { return m_eVAlignTriable; }
    EHAlign eGetHALignRecherche() const { return m_eHAlignRecherche; }
    EVAlign eGetVALignRecherche() const { return m_eVAlignRecherche; }
    // The pictograms' margins (left, top, right, bottom), product units.
    void SetMargePicto(const tagRECT& r) { m_rMargePicto = r; }
    const tagRECT& rGetMargePicto() const { return m_rMargePicto; }
    // The title background colour (transparent by default): a set one is
    // answered, and a nine-image title is then filled with that one colour.
    void SetCouleurFondTitre(CCouleur cl) { m_clCouleurFondTitre = cl; }
    CCouleur clGetCouleurFondTitre() const { return m_clCouleurFondTitre; }
    bool _vbDessinFond1coulSur9mage(CCouleur* pcl) override;

    // ---- Pictogram sheet ----
    // What a custom sheet of that size gives: whether it fits (33 wide and
    // 42 or 53 high; 5n x 6n with a common size n; an SVG sheet: width x 6
    // = height x 5) and whether it holds the filter row (53 high, or any
    // fitting sheet with a common size or SVG).
    struct STPlanchePicto {
        bool bValide = false;
        bool bAvecFiltre = false;
    };
    static STPlanchePicto s_stVerifiePlanche(int nLargeur, int nHauteur, int nTailleUnique, bool bSVG);
    // Takes the custom sheet of that size: a sheet that does not fit raises
    // warning 10730 with the image name and the built-in images are used.
    // Answers whether the sheet is in use.
    bool bAppliquePlanchePicto(int nLargeur, int nHauteur, bool bSVG);
    bool bPlanchePersoUtilisee() const { return m_bPlanchePerso != 0; }
    bool bPlancheAvecFiltre() const { return m_bPlancheAvecFiltre != 0; }
    // The pictograms a title can show, and their cells.
    enum EPicto : int { PICTO_TRIABLE, PICTO_FLECHE1, PICTO_FLECHE2, PICTO_RECHERCHE, PICTO_MENU_CTX, PICTO_FILTRE };
    // The source rectangle of a pictogram (search and filter: state 1 to
    // 3) in the custom sheet of that size (a common size n in sheet
    // pixels: rows n high); false when that pictogram comes from a
    // built-in image (no custom sheet, or the filter without a filter row).
    bool bGetRectSourcePicto(EPicto e, int nEtat, int nLargeurPlanche, int nHauteurPlanche, bool bSVG,
                             tagRECT* pr) const;
    // The built-in bitmap of a pictogram.
    static int s_nResourcePicto(EPicto e);

    // ---- Pictogram images and places ----
    // The five images (counted, loaded on first use, kept until
    // ReChargeImages): each the custom sheet when one is in use (the
    // filter only when the sheet has a filter row), else its built-in
    // bitmap; a missing image stays null and the pictogram is left out.
    enum EImagePicto : int { IMG_FLECHE, IMG_TRIABLE, IMG_RECHERCHE, IMG_MENU_CTX, IMG_FILTRE, IMG_NB };
    IImagePNT* piGetImagePicto(EImagePicto e);
    // Gives an image (one reference taken; null clears): for tests and for
    // a caller that loaded it another way.
    void SetImagePicto(EImagePicto e, IImagePNT* pi);
    // Widths and heights (product-unit images as they are): the arrow 22
    // without an image, the common size when set, 22 with a custom sheet,
    // else the image width; the search pictogram 11 without an image, the
    // common size when set, else a third of the image width (its height)
    // divided by its scale factor.
    int nGetLargFlecheTri();
    int nGetLargPictoRecherche();
    int nGetHautPictoRecherche();
    int nGetLargPictoRechercheAPI() { return nConvertKVVersAPI(nGetLargPictoRecherche()); }
    int nGetHautPictoRechercheAPI() { return nConvertKVVersAPI(nGetHautPictoRecherche()); }
    // The search pictogram's and the sort arrow's rectangles in a title's
    // rectangle: inside the frame's reduction less the pictogram margins,
    // placed by their alignments; the arrow moves aside by the search
    // pictogram's width when both share their alignments.
    void GetRectIndicateurRecherche(const tagRECT& rcTitre, tagRECT* prc);
    void GetRectIndicateurTri(const tagRECT& rcTitre, tagRECT* prc);
    // The pictograms a title shows while its label is placed.
    struct STPictosTitre {
        bool bTriable = false;    // the sortable symbol shown (and loaded)
        bool bTrie = false;       // the sort arrow (a sorted column)
        bool bRecherche = false;  // a search state given
    };
    // The label's zone in a title: inside the frame's reduction R, each
    // pictogram shown keeps its width at the right of R (alignment 2) or
    // at its left; a centred label gives up left room to an overflow, a
    // label that fits keeps its aligned edge and the caption margins, one
    // that overflows takes what the pictograms leave. Centred pictograms
    // keep their height above (0) or below (2) the label when the text
    // does not fit between them. A title image moves the zone's left by
    // its width + 2. Text and image sizes in screen units.
    void _ReductionCadrePourImage(const tagRECT& rcTitre, const STPictosTitre& stPictos, int nLargeurTexte,
                                  int nHauteurTexte, int nLargeurImageTitre, tagRECT* prc);
    // The label's zone without pictograms: the reduction less the caption
    // margins.
    void GetRectLibelleTitreCol(const tagRECT& rcTitre, tagRECT* prc);
    // The context-menu pictogram of a title: the frame drawn with an empty
    // text, then the pictogram (its sheet cell, or the whole built-in
    // image) stretched over the frame's reduction; with large fonts or zoom
    // it is centred there at its size converted, drawn smooth. The state
    // and the table are the caller's (no state changes the picture).
    void DrawPictoMenuCtx(CInfoDessin& clInfo, int nEtat, void* pTable);
    // One column title in the frame's rectangle: the frame, the label in
    // the zone the pictograms leave (a column title colour other than
    // automatic, 0xFF000001, for this title only), then the pictograms:
    // the sortable one when shown and not sorted, the filter (search
    // states 17 to 19, state & 3) or the search pictogram when not greyed,
    // the sort arrow when sorted (ascending: the first direction). A title
    // image goes left of the label. Missing images are left out.
    void DrawTitreCol(CInfoDessin& clInfo, const wchar_t* pszTexte, IImagePNT* piImageTitre, bool bTrie,
                      bool bCroissant, bool bGrise, bool bTriableMontre, int nEtatRecherche, CCouleur clTitre);

    // The extra-information record, little-endian: i32 version (14024),
    // i32 size (from this field to the end; 0 = not checked), the search,
    // sortable and arrow vertical alignments, then their horizontal ones,
    // the editor flag, since 14023 the four pictogram margins, since 14024
    // the common pictogram size. Reading: below 14022 fails with 10014,
    // above 14024 reads like 14024 when the size covers the tail (a newer
    // writer's fields are skipped); fewer bytes read than announced skips
    // to the end, more or a buffer shorter than announced is 10011 with the
    // reader at the buffer's end. The title caption's background is then
    // transparent.
    void SerialiseInfoSuppl14(CKVBuffer& clBuffer) const;
    void DeserialiseInfoSuppl14(CKVBuffer& clBuffer);

private:
    void _CopieTitre(const CadreTitreColonne& cl);

    int32_t m_bDessinSymboleTriable = 1;
    CTString m_sImagePicto;
    EVAlign m_eVAlignRecherche = static_cast<EVAlign>(2);
    EHAlign m_eHAlignRecherche = static_cast<EHAlign>(2);
    EVAlign m_eVAlignTriable = static_cast<EVAlign>(0);
    EHAlign m_eHAlignTriable = static_cast<EHAlign>(0);
    EVAlign m_eVAlignTrie = static_cast<EVAlign>(0);
    EHAlign m_eHAlignTrie = static_cast<EHAlign>(0);
    int32_t m_nTaillePicto = 0;
    tagRECT m_rMargePicto{0, 0, 0, 0};
    int32_t m_bAlignEditeur = 0;
    void _LibereImagesPicto();
    void _ChargeImagesPicto();
    tagRECT _rcZonePicto(const tagRECT& rcTitre);
    static tagRECT s_rcPlace(const tagRECT& rcZone, int nL, int nH, EHAlign eH, EVAlign eV);

    IImagePNT* m_apiImage[IMG_NB] = {};
    int32_t m_bImagesChargees = 0;
    int32_t m_bPlanchePerso = 0;
    int32_t m_bPlancheAvecFiltre = 0;
    CCouleur m_clCouleurFondTitre = CCouleur::Transparent;
};

// The list style's interface: the style's slots (0 to 16, as IStyle), the
// list's (17 to 24) and sixteen reserved (25 to 40). The list style itself
// hands out a plain IStyle; this layout is the start of the table's.
class IStyleListe {
public:
    virtual void DestroyAgregat() = 0;                     // 0
    virtual void AddRef() = 0;                             // 1
    virtual int Release() = 0;                             // 2
    virtual CStyle* pclGetObjet() = 0;                     // 3
    virtual void SetName(const wchar_t* pszNom) = 0;       // 4
    virtual ICadreLibelle* PIGetCadre() = 0;               // 5
    virtual void SetUseXPTheme(int b) = 0;                 // 6
    virtual int bGetUseXPTheme() = 0;                      // 7
    virtual void* piGetTableEveAnimChampOB() = 0;          // 8
    virtual const wchar_t* pszGetName() = 0;               // 9
    virtual void SetCadreFocusPerso(int b) = 0;            // 10
    virtual int bGetCadreFocusPerso() = 0;                 // 11
    virtual ICadre* PIGetCadreFocus() = 0;                 // 12
    virtual void zz_RESERVED_STY_5() = 0;                  // 13
    virtual void zz_RESERVED_STY_6() = 0;                  // 14
    virtual void zz_RESERVED_STY_7() = 0;                  // 15
    virtual void zz_RESERVED_STY_8() = 0;                  // 16
    // The inner frame's interface with one reference.
    virtual ICadre* PIGetCadreInterne() = 0;               // 17
    // The row captions' interfaces (no reference added: members of the style).
    virtual ILibelle* piGetLibelleLigne() = 0;             // 18
    virtual ILibelle* piGetLibelleLigneSelect() = 0;       // 19
    // The scroll-bar style's interface with one reference.
    virtual IStyle* PIGetStyleAscenseur() = 0;             // 20
    virtual int nGetHauteurLigneListeOnly() = 0;           // 21
    virtual void SetHauteurLigneListeOnly(int h) = 0;      // 22
    virtual void SetRetraitGauche(int v) = 0;              // 23
    virtual int nGetRetraitGauche() = 0;                   // 24
    virtual void _RESERVED_STYLELISTE_0() = 0;             // 25
    virtual void _RESERVED_STYLELISTE_1() = 0;
    virtual void _RESERVED_STYLELISTE_2() = 0;
    virtual void _RESERVED_STYLELISTE_3() = 0;
    virtual void _RESERVED_STYLELISTE_4() = 0;
    virtual void _RESERVED_STYLELISTE_5() = 0;
    virtual void _RESERVED_STYLELISTE_6() = 0;
    virtual void _RESERVED_STYLELISTE_7() = 0;
    virtual void _RESERVED_STYLELISTE_8() = 0;
    virtual void _RESERVED_STYLELISTE_9() = 0;
    virtual void _RESERVED_STYLELISTE_10() = 0;
    virtual void _RESERVED_STYLELISTE_11() = 0;
    virtual void _RESERVED_STYLELISTE_12() = 0;
    virtual void _RESERVED_STYLELISTE_13() = 0;
    virtual void _RESERVED_STYLELISTE_14() = 0;
    virtual void _RESERVED_STYLELISTE_15() = 0;            // 40

protected:
    ~IStyleListe() = default;
};

// The table style's interface, by slot: IStyleListe's (0 to 40), the
// table's (41 to 105, nine reserved at the end), then the destructors (106,
// 107). "PI" answers carry one reference; "pi" answers are members of the
// style, borrowed.
class IStyleTable : public IStyleListe {
public:
    virtual void SetCouleurLigneTexte(CCouleur clPair, CCouleur clImpair) = 0;        // 41
    virtual void GetCouleurLigneTexte(CCouleur* pclPair, CCouleur* pclImpair) = 0;    // 42
    virtual void SetCouleurLigneFond(CCouleur clPair, CCouleur clImpair) = 0;         // 43
    virtual void GetCouleurLigneFond(CCouleur* pclPair, CCouleur* pclImpair) = 0;     // 44
    virtual void SetCouleurSepararteur(CCouleur cl1, CCouleur cl2) = 0;               // 45
    virtual void GetCouleurSepararteur(CCouleur* pcl1, CCouleur* pcl2) = 0;           // 46
    virtual void SetOption(int a, int b, int c, int d, int e, int f) = 0;             // 47
    virtual void GetOption(int* pa, int* pb, int* pc, int* pd, int* pe, int* pf) = 0; // 48
    virtual ICadreLibelle* PIGetCadreTitreColonne() = 0;                              // 49
    virtual void SetDessineLigneVide(int b) = 0;                                      // 50
    virtual int bGetDessineLigneVide() = 0;                                           // 51
    virtual ICadre* PIGetCadreBoutonFAG() = 0;                                        // 52
    virtual void SetCouleurFAG(CCouleur cl) = 0;                                      // 53
    virtual CCouleur clGetCouleurFAG() = 0;                                           // 54
    virtual void SetHauteurTitre1Ligne(int n) = 0;                                    // 55
    virtual int nGetHauteurTitre1Ligne() = 0;                                         // 56
    virtual void SetDessinSymboleTriable(int b) = 0;                                  // 57
    virtual int bGetDessinSymboleTriable() = 0;                                       // 58
    virtual void SetLargeurAscenceur(int n) = 0;                                      // 59
    virtual int nGetLargeurAscenceur() = 0;                                           // 60
    virtual void SetImagePictoTitre(const wchar_t* psz) = 0;                          // 61
    virtual const wchar_t* pszGetImagePictoTitre() = 0;                               // 62
    virtual ICadre* piGetBandeauSelection() = 0;                                      // 63
    virtual ICadre* piGetBandeauSurvol() = 0;                                         // 64
    virtual IStyle* piGetStyleColJauge() = 0;                                         // 65
    virtual IStyle* piGetStyleColInterrupteur() = 0;                                  // 66
    virtual ICadreLibelle* piGetStyleDefautRupture() = 0;                             // 67
    virtual ICadre* PIGetInterfaceBtnDD() = 0;                                        // 68
    virtual void SetCouleurBtnDD(CCouleur cl) = 0;                                    // 69
    virtual CCouleur clGetCouleursBtnDD() = 0;                                        // 70
    virtual void SetImageFondLigne(const wchar_t* psz) = 0;                           // 71
    virtual const wchar_t* pszGetImageFondLigne() = 0;                                // 72
    virtual void SetVALignPictoTitreRecherche(EVAlign e) = 0;                         // 73
    virtual EVAlign eGetVALignRechercheTitreRecherche() = 0;                          // 74
    virtual void SetHALignPictoTitreRecherche(EHAlign e) = 0;                         // 75
    virtual EHAlign eGetHALignRechercheTitreRecherche() = 0;                          // 76
    virtual void SetVALignPictoTitreTriable(EVAlign e) = 0;                           // 77
    virtual EVAlign eGetVALignRechercheTitreTriable() = 0;                            // 78
    virtual void SetHALignPictoTitreTriable(EHAlign e) = 0;                           // 79
    virtual EHAlign eGetHALignRechercheTriable() = 0;                                 // 80
    virtual void SetVALignPictoTitreTrie(EVAlign e) = 0;                              // 81
    virtual EVAlign eGetVALignRechercheTitreTrie() = 0;                               // 82
    virtual void SetHALignPictoTitreTrie(EHAlign e) = 0;                              // 83
    virtual EHAlign eGetHALignRechercheTrie() = 0;                                    // 84
    virtual void SetNomImagePlusRupture(const wchar_t* psz) = 0;                      // 85
    virtual const wchar_t* pszGetNomImagePlusRupture() = 0;                           // 86
    // Always null: no Gantt style in this module.
    virtual void* piGetStyleGantt() = 0;                                              // 87
    virtual ILibelle* piGetLibellePair() = 0;                                         // 88
    virtual ILibelle* piGetLibelleImpair() = 0;                                       // 89
    virtual ICadre* piGetCadeImageFondLigne() = 0;                                    // 90
    virtual void SetNomImagePlusDetailLigne(const wchar_t* psz) = 0;                  // 91
    virtual const wchar_t* pszGetNomImagePlusDetailLigne() = 0;                       // 92
    virtual void GetMargePictoTitreCol(tagRECT* pr) = 0;                              // 93
    virtual void SetMargePictoTitreCol(const tagRECT& r) = 0;                         // 94
    virtual void SetTailleImagePicto(int n) = 0;                                      // 95
    virtual int nGetTailleImagePicto() = 0;                                           // 96
    virtual void __RESERVED_STYLETABLE_12() = 0;                                      // 97
    virtual void __RESERVED_STYLETABLE_13() = 0;
    virtual void __RESERVED_STYLETABLE_14() = 0;
    virtual void __RESERVED_STYLETABLE_15() = 0;
    virtual void __RESERVED_STYLETABLE_16() = 0;
    virtual void __RESERVED_STYLETABLE_17() = 0;
    virtual void __RESERVED_STYLETABLE_18() = 0;
    virtual void __RESERVED_STYLETABLE_19() = 0;
    virtual void __RESERVED_STYLETABLE_20() = 0;                                      // 105
    virtual ~IStyleTable() = default;                                                 // 106, 107
};

class CStyleTable : public CStyleListe {
public:
    // What the table style asks of the control it is bound to: the window
    // part (or the table control, once it exists) installs it, since this
    // folder cannot see the control's class. Without it no control is a
    // table. The caller keeps the record alive.
    struct STCrochetsTable {
        // False when the control is not a table (type 102); else its
        // external-traversal position (-1: none runs) and the traversal
        // word stored after it.
        bool (*pfnEtatParcourtExterne)(CFenCommun*, int64_t* pnPosition, uint64_t* pnMot);
        // The table's current style (null: the style asking).
        CStyleTable* (*pfnStyleCourant)(CFenCommun*);
    };
    static void s_SetCrochetsTable(const STCrochetsTable* pst);
    static const STCrochetsTable* s_pstGetCrochetsTable();

    static constexpr uint32_t nVERSION = 623;
    static constexpr uint32_t nVERSION_MIN_LU = 602;
    static constexpr uint32_t nVERSION_MAX_LU = 704;
    // A first word in [nMOT_VERSION_MIN, nMOT_VERSION_MAX] is the table's
    // version with the list record after it; any other starts the old layout.
    static constexpr uint32_t nMOT_VERSION_MIN = 600;
    static constexpr uint32_t nMOT_VERSION_MAX = 1000;
    static constexpr int32_t nLARGEUR_ASCENSEUR_MAX = 1000;

    explicit CStyleTable(IContextePolice* piContexte = nullptr);
    CStyleTable(const CStyleTable&) = delete;
    CStyleTable& operator=(const CStyleTable&) = delete;
    // The aggregate first (it is a CIStyleTable), then the members.
    ~CStyleTable() override;

    // ---- Virtual operations of the list style, replaced ----
    // A CIStyleTable.
    void CreateAgregat() override;
    // The list style's binding, then the gauge and check-box column styles'.
    void Init(CFenCommun* pclChamp) override;
    // The list style's unbinding, then the gauge and check-box column
    // styles' (the gauge style forgets the control it kept).
    void vLibereChamp() override;
    void Serialize(CKVBuffer& clBuffer) const override;
    void DeSerialize(CKVBuffer& clBuffer) override;
    int vnGetTailleStylePourDump(unsigned nFlags) override;
    // The list's frames, column-title frame, feature button frame, the
    // gauge and check-box column styles' frames, default break style,
    // drop-down button frame.
    void vVisiteToutCadre(IVisiteurCadre* piVisiteur) override;
    // The column-title frame's images, then every frame's.
    void vRechargeImageStyle() override;
    // The list's captions, then the even-row and odd-row captions.
    void _vVisiteLibelleHorsCadre(IVisiteurLibelle* piVisiteur) override;
    // The list's, then the screen-unit value to the odd-row and even-row
    // captions' indent.
    void SetRetraitGauche(int v) override;
    // From the odd-row caption's indent, in product units.
    int nGetRetraitGauche() override;

    // ---- Row captions and colours ----
    CLibelle& clGetLibellePair() { return m_clLibellePair; }
    CLibelle& clGetLibelleImpair() { return m_clLibelleImpair; }
    const CLibelle& clGetLibellePair() const { return m_clLibellePair; }
    const CLibelle& clGetLibelleImpair() const { return m_clLibelleImpair; }
    void SetCouleurLigneTexte(CCouleur clPair, CCouleur clImpair);
    void GetCouleurLigneTexte(CCouleur* pclPair, CCouleur* pclImpair) const;
    void SetCouleurLigneFond(CCouleur clPair, CCouleur clImpair);
    void GetCouleurLigneFond(CCouleur* pclPair, CCouleur* pclImpair) const;
    void SetCouleurSepararteur(CCouleur cl1, CCouleur cl2) { m_clSeparateur1 = cl1, m_clSeparateur2 = cl2; }
    void GetCouleurSepararteur(CCouleur* pcl1, CCouleur* pcl2) const;

    // ---- Options ----
    // Stores the six; a bound list control is told its default row height
    // (screen units) as both old and new height.
    void SetOption(int a, int b, int c, int d, int e, int f);
    void GetOption(int* pa, int* pb, int* pc, int* pd, int* pe, int* pf) const;
    int nGetOption(int i) const { return m_anOption[i]; }

    // ---- Column titles ----
    // The column-title frame's interface with one reference. Bound to a
    // table running an external traversal of its rows (position not -1,
    // traversal word zero), a new caption frame copied from it instead,
    // whose caption background is the table's current style's column-title
    // background (the central pixel's colour for an image frame); the last
    // release destroys it.
    ICadreLibelle* PIGetCadreTitreColonne();
    CadreTitreColonne& clGetCadreTitreColonne() { return m_clCadreTitreColonne; }
    const CadreTitreColonne& clGetCadreTitreColonne() const { return m_clCadreTitreColonne; }
    void SetHauteurTitre1Ligne(int n) { m_nHauteurTitre1Ligne = n; }
    int nGetHauteurTitre1Ligne() const { return m_nHauteurTitre1Ligne; }
    // Column titles on several lines (set by the table, not in the record).
    void SetTitreMultilignes(bool b) { m_bTitreMultilignes = b; }
    bool bGetTitreMultilignes() const { return m_bTitreMultilignes != 0; }

    // ---- Other members ----
    void SetDessineLigneVide(int b) { m_bDessineLigneVide = b ? 1u : 0u; }
    int bGetDessineLigneVide() const { return static_cast<int>(m_bDessineLigneVide); }
    ICadre* PIGetCadreBoutonFAG() { return static_cast<ICadre*>(m_clCadreBoutonFAG.pIQueryInterface()); }
    CCadre& clGetCadreBoutonFAG() { return m_clCadreBoutonFAG; }
    void SetCouleurFAG(CCouleur cl) { m_clCouleurFAG = cl; }
    CCouleur clGetCouleurFAG() const { return m_clCouleurFAG; }
    // 0 is the default width.
    void SetLargeurAscenceur(int n) { m_nLargeurAscenseur = n; }
    int nGetLargeurAscenceur() const { return m_nLargeurAscenseur; }
    CStyleJauge& clGetStyleColJauge() { return m_clStyleColJauge; }
    CStyleInterrupteur& clGetStyleColInterrupteur() { return m_clStyleColInterrupteur; }
    CCadreLibelle& clGetStyleDefautRupture() { return m_clStyleDefautRupture; }
    ICadre* PIGetInterfaceBtnDD() { return static_cast<ICadre*>(m_clCadreBtnDD.pIQueryInterface()); }
    CCadre& clGetCadreBtnDD() { return m_clCadreBtnDD; }
    void SetCouleurBtnDD(CCouleur cl) { m_clCouleurBtnDD = cl; }
    CCouleur clGetCouleursBtnDD() const { return m_clCouleurBtnDD; }
    void SetNomImagePlusRupture(const wchar_t* psz) { m_sImagePlusRupture = psz ? psz : L""; }
    const wchar_t* pszGetNomImagePlusRupture() const { return pszTexte(m_sImagePlusRupture); }
    void SetNomImagePlusDetailLigne(const wchar_t* psz) { m_sImagePlusDetailLigne = psz ? psz : L""; }
    const wchar_t* pszGetNomImagePlusDetailLigne() const { return pszTexte(m_sImagePlusDetailLigne); }
    // The row background picture: the row background frame in style 24
    // (set to it when it is not) with that image.
    void SetImageFondLigne(const wchar_t* psz);
    // The row background frame's image when it is in style 24, else "".
    const wchar_t* pszGetImageFondLigne() const;
    // Values that only travel through the record.
    uint32_t nGetValeurStockee() const { return m_nValeurStockee; }
    const wchar_t* pszGetTexteStocke() const { return pszTexte(m_sTexteStocke); }
    // The column margins (left, top, right, bottom) a table copies.
    const int32_t* pnGetMargeColonne() const { return m_anMargeColonne; }
    void SetMargeColonne(int l, int t, int r, int b);
    // The default column margins 1, 0, 3, 0.
    void _InitMargeDefaut() { SetMargeColonne(1, 0, 3, 0); }
    void* piGetStyleGantt() const { return nullptr; }
    bool bSauveStyleGantt() const { return false; }

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CStyleTable&);
    friend CKVBuffer& operator>>(CKVBuffer&, CStyleTable&);
    static const wchar_t* pszTexte(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }

    CLibelle m_clLibellePair;
    CLibelle m_clLibelleImpair;
    int32_t m_anOption[6] = {1, 0, 1, 1, 1, 0};
    CCouleur m_clSeparateur1 = CCouleur::Noir;
    CCouleur m_clSeparateur2 = CCouleur::Noir;
    CadreTitreColonne m_clCadreTitreColonne;
    uint32_t m_nValeurStockee = 14;
    CTString m_sTexteStocke;
    CCadre m_clCadreBoutonFAG;
    CCouleur m_clCouleurFAG = CCouleur::Noir;
    uint32_t m_bDessineLigneVide = 0;
    int32_t m_nHauteurTitre1Ligne = 17;
    int32_t m_nLargeurAscenseur = 0;
    CStyleJauge m_clStyleColJauge;
    CStyleInterrupteur m_clStyleColInterrupteur;
    CCadreLibelle m_clStyleDefautRupture;
    CCadre m_clCadreBtnDD;
    CCouleur m_clCouleurBtnDD = CCouleur::SysTexte;
    CTString m_sImagePlusRupture;
    CTString m_sImagePlusDetailLigne;
    int32_t m_anMargeColonne[4] = {1, 0, 3, 0};
    int32_t m_bTitreMultilignes = 0;
};

// The table style's aggregate: the style's slots through CIStyleBase, then
// the list's and the table's, each a one-line forwarder; reserved slots do
// nothing. The picture settings act on the column-title frame.
class CIStyleTable : public CIStyleBase<IStyleTable, CStyleTable> {
public:
    using CIStyleBase::CIStyleBase;
    // ---- List ----
    ICadre* PIGetCadreInterne() override;
    ILibelle* piGetLibelleLigne() override { return m_pclObjet->clGetLibelleLigne().piGetAgregat(); }
    ILibelle* piGetLibelleLigneSelect() override { return m_pclObjet->clGetLibelleLigneSelect().piGetAgregat(); }
    IStyle* PIGetStyleAscenseur() override;
    int nGetHauteurLigneListeOnly() override { return m_pclObjet->nGetHauteurLigneListeOnly(); }
    void SetHauteurLigneListeOnly(int h) override { m_pclObjet->SetHauteurLigneListeOnly(h); }
    void SetRetraitGauche(int v) override { m_pclObjet->SetRetraitGauche(v); }
    int nGetRetraitGauche() override { return m_pclObjet->nGetRetraitGauche(); }
    void _RESERVED_STYLELISTE_0() override {}
    void _RESERVED_STYLELISTE_1() override {}
    void _RESERVED_STYLELISTE_2() override {}
    void _RESERVED_STYLELISTE_3() override {}
    void _RESERVED_STYLELISTE_4() override {}
    void _RESERVED_STYLELISTE_5() override {}
    void _RESERVED_STYLELISTE_6() override {}
    void _RESERVED_STYLELISTE_7() override {}
    void _RESERVED_STYLELISTE_8() override {}
    void _RESERVED_STYLELISTE_9() override {}
    void _RESERVED_STYLELISTE_10() override {}
    void _RESERVED_STYLELISTE_11() override {}
    void _RESERVED_STYLELISTE_12() override {}
    void _RESERVED_STYLELISTE_13() override {}
    void _RESERVED_STYLELISTE_14() override {}
    void _RESERVED_STYLELISTE_15() override {}
    // ---- Table ----
    void SetCouleurLigneTexte(CCouleur a, CCouleur b) override { m_pclObjet->SetCouleurLigneTexte(a, b); }
    void GetCouleurLigneTexte(CCouleur* pa, CCouleur* pb) override { m_pclObjet->GetCouleurLigneTexte(pa, pb); }
    void SetCouleurLigneFond(CCouleur a, CCouleur b) override { m_pclObjet->SetCouleurLigneFond(a, b); }
    void GetCouleurLigneFond(CCouleur* pa, CCouleur* pb) override { m_pclObjet->GetCouleurLigneFond(pa, pb); }
    void SetCouleurSepararteur(CCouleur a, CCouleur b) override { m_pclObjet->SetCouleurSepararteur(a, b); }
    void GetCouleurSepararteur(CCouleur* pa, CCouleur* pb) override { m_pclObjet->GetCouleurSepararteur(pa, pb); }
    void SetOption(int a, int b, int c, int d, int e, int f) override { m_pclObjet->SetOption(a, b, c, d, e, f); }
    void GetOption(int* pa, int* pb, int* pc, int* pd, int* pe, int* pf) override {
        m_pclObjet->GetOption(pa, pb, pc, pd, pe, pf);
    }
    ICadreLibelle* PIGetCadreTitreColonne() override { return m_pclObjet->PIGetCadreTitreColonne(); }
    void SetDessineLigneVide(int b) override { m_pclObjet->SetDessineLigneVide(b); }
    int bGetDessineLigneVide() override { return m_pclObjet->bGetDessineLigneVide(); }
    ICadre* PIGetCadreBoutonFAG() override { return m_pclObjet->PIGetCadreBoutonFAG(); }
    void SetCouleurFAG(CCouleur cl) override { m_pclObjet->SetCouleurFAG(cl); }
    CCouleur clGetCouleurFAG() override { return m_pclObjet->clGetCouleurFAG(); }
    void SetHauteurTitre1Ligne(int n) override { m_pclObjet->SetHauteurTitre1Ligne(n); }
    int nGetHauteurTitre1Ligne() override { return m_pclObjet->nGetHauteurTitre1Ligne(); }
    void SetDessinSymboleTriable(int b) override { titre().SetDessinSymboleTriable(b); }
    int bGetDessinSymboleTriable() override { return titre().bGetDessinSymboleTriable(); }
    void SetLargeurAscenceur(int n) override { m_pclObjet->SetLargeurAscenceur(n); }
    int nGetLargeurAscenceur() override { return m_pclObjet->nGetLargeurAscenceur(); }
    void SetImagePictoTitre(const wchar_t* psz) override { titre().SetImagePictoTitre(psz); }
    const wchar_t* pszGetImagePictoTitre() override { return titre().pszGetImagePictoTitre(); }
    ICadre* piGetBandeauSelection() override;
    ICadre* piGetBandeauSurvol() override;
    IStyle* piGetStyleColJauge() override;
    IStyle* piGetStyleColInterrupteur() override;
    ICadreLibelle* piGetStyleDefautRupture() override;
    ICadre* PIGetInterfaceBtnDD() override { return m_pclObjet->PIGetInterfaceBtnDD(); }
    void SetCouleurBtnDD(CCouleur cl) override { m_pclObjet->SetCouleurBtnDD(cl); }
    CCouleur clGetCouleursBtnDD() override { return m_pclObjet->clGetCouleursBtnDD(); }
    void SetImageFondLigne(const wchar_t* psz) override { m_pclObjet->SetImageFondLigne(psz); }
    const wchar_t* pszGetImageFondLigne() override { return m_pclObjet->pszGetImageFondLigne(); }
    void SetVALignPictoTitreRecherche(EVAlign e) override { titre().SetVALignRecherche_Ed(e); }
    EVAlign eGetVALignRechercheTitreRecherche() override { return titre().eGetVALignRecherche(); }
    void SetHALignPictoTitreRecherche(EHAlign e) override { titre().SetHALignRecherche_Ed(e); }
    EHAlign eGetHALignRechercheTitreRecherche() override { return titre().eGetHALignRecherche(); }
    void SetVALignPictoTitreTriable(EVAlign e) override { titre().SetVALignTriable_Ed(e); }
    EVAlign eGetVALignRechercheTitreTriable() override { return titre().eGetVALignTriable(); }
    void SetHALignPictoTitreTriable(EHAlign e) override { titre().SetHALignTriable_Ed(e); }
    EHAlign eGetHALignRechercheTriable() override { return titre().eGetHALignTriable(); }
    void SetVALignPictoTitreTrie(EVAlign e) override { titre().SetVALignTrie_Ed(e); }
    EVAlign eGetVALignRechercheTitreTrie() override { return titre().eGetVALignTrie(); }
    void SetHALignPictoTitreTrie(EHAlign e) override { titre().SetHALignTrie_Ed(e); }
    EHAlign eGetHALignRechercheTrie() override { return titre().eGetHALignTrie(); }
    void SetNomImagePlusRupture(const wchar_t* psz) override { m_pclObjet->SetNomImagePlusRupture(psz); }
    const wchar_t* pszGetNomImagePlusRupture() override { return m_pclObjet->pszGetNomImagePlusRupture(); }
    void* piGetStyleGantt() override { return nullptr; }
    ILibelle* piGetLibellePair() override { return m_pclObjet->clGetLibellePair().piGetAgregat(); }
    ILibelle* piGetLibelleImpair() override { return m_pclObjet->clGetLibelleImpair().piGetAgregat(); }
    ICadre* piGetCadeImageFondLigne() override;
    void SetNomImagePlusDetailLigne(const wchar_t* psz) override { m_pclObjet->SetNomImagePlusDetailLigne(psz); }
    const wchar_t* pszGetNomImagePlusDetailLigne() override { return m_pclObjet->pszGetNomImagePlusDetailLigne(); }
    void GetMargePictoTitreCol(tagRECT* pr) override {
        if (pr) *pr = titre().rGetMargePicto();
    }
    void SetMargePictoTitreCol(const tagRECT& r) override { titre().SetMargePicto(r); }
    void SetTailleImagePicto(int n) override { titre().SetTailleUniquePictoKV(n); }
    int nGetTailleImagePicto() override { return titre().nGetTailleUniquePictoKV(); }
    void __RESERVED_STYLETABLE_12() override {}
    void __RESERVED_STYLETABLE_13() override {}
    void __RESERVED_STYLETABLE_14() override {}
    void __RESERVED_STYLETABLE_15() override {}
    void __RESERVED_STYLETABLE_16() override {}
    void __RESERVED_STYLETABLE_17() override {}
    void __RESERVED_STYLETABLE_18() override {}
    void __RESERVED_STYLETABLE_19() override {}
    void __RESERVED_STYLETABLE_20() override {}

private:
    CadreTitreColonne& titre() { return m_pclObjet->clGetCadreTitreColonne(); }
};

// The record: u32 version 623, the list style record (which starts with
// the base record), the even-row and odd-row captions, option 1, option 2,
// first separator colour, option 3, second separator colour, options 4 and
// 5, the column-title caption frame, option 6, the stored value, the
// stored text, the draw-empty-rows flag, the feature button frame, the
// one-line title height, u32 tail size (from itself to the end, patched),
// the scroll-bar width, the selection and hover bands, the title picture
// name, the left indent, u32 size and the gauge column style record, u32
// size and the check-box column style record (each size from its own word
// to the end of that record), the default break style, the drop-down
// button frame and colour, the row background picture name, the
// column-title frame's additional record, the break plus picture, u32 0
// (no Gantt style), the row background frame, the detail-row plus picture,
// the four column margins.
//
// Reading: a first word outside 600..1000 starts the old layout (base
// record, then the version; the list part keeps its defaults). Versions
// below 602 fail with 10014, above 704 with 10084 ("KVOBJ"). Fields come
// from the version that added them (604 title height, 606 tail size, 607
// scroll-bar width, 608 bands, 609 title picture, 610 indent, 611 gauge
// style, 612 check-box style, 613 break style, 614 drop-down frame, 615 its
// colour, 616 row picture name (read, not used), 617 the additional record,
// 618 break plus picture, 619 Gantt flag (a Gantt style is read and
// dropped), 620 row background frame, 621 detail-row plus picture, 622
// margins). A scroll-bar width below 0 or above 1000 reads as 0. Up to 619
// the row background frame becomes a copy of the selection band without
// image; up to 621 the margins are the defaults. Then the even-row, odd-row
// and selected row captions get no ampersand handling, the column-title
// caption gets it, and the even-row and odd-row captions take the row
// caption's font, keeping their own text colours. A record cut short, a
// sized part overrun, or a nested style record that fails: the error with
// the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CStyleTable& clStyle);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CStyleTable& clStyle);
