// Captions: the unit of formatted text that controls measure and draw. A
// caption holds a font (whose colour is the text colour), a background
// colour, two alignments, a zone, the multi-line, word-wrap, ellipsis,
// indent and '&' settings and a shadow effect; it owns no text: every
// operation is handed the text to work on, and goes through the painter of
// a drawing context. CILibelle is its interface aggregate; CLibelleNew is a
// caption allocated on its own (a plain CLibelle is a member of its owner
// and is never destroyed by its own release).
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/objects/Objet.h"
#include "base/platform/WinGDI.h"
#include "base/values/Any.h"
#include "gui/draw/Police.h"

class CFenPrincipale;
class CInfoDessin;
class CKVBuffer;
class CLibelle;
struct CFormatTexte;
struct CLogFontEcran;

// Horizontal alignment of a caption.
enum EHAlign : int32_t { HALIGN_GAUCHE = 0, HALIGN_CENTRE = 1, HALIGN_DROITE = 2 };
// Vertical alignment of a caption.
enum EVAlign : int32_t { VALIGN_HAUT = 0, VALIGN_CENTRE = 1, VALIGN_BAS = 2 };
// Shadow effect: 0 none; 1 to 12 an offset copy (5 to 8 with a second
// colour on the other side); 13 a one-pixel outline.
using TYPE_OMBRE = int32_t;

// Places a box of the given size in the rectangle by the alignments:
// horizontal 1 centres, 2 aligns right, 0, -1 and 3 left, any other gives
// x = 0; vertical 0 and -1 top, 1 centre, 2 bottom, any other y = 0.
void CalculeRectAligne(const tagRECT& r, EHAlign eH, EVAlign eV, int nLargeur, int nHauteur, tagRECT* pResultat);

// The caption's interface, by slot; destructors after the operations.
class ILibelle {
public:
    virtual void DestroyAgregat() = 0;                                                           // 0
    virtual void AddRef() = 0;                                                                   // 1
    virtual int Release() = 0;                                                                   // 2
    virtual CLibelle* pclGetObjet() = 0;                                                         // 3
    // The native-handle forms: a drawing context is built on the handle.
    virtual void Draw(void* hDC, const wchar_t* pszTexte, int bGrise, tagRECT* prUtilise) = 0;  // 4
    virtual void DrawInternal(void* hDC, const wchar_t* pszTexte, tagRECT* pr, int bGrise) = 0;  // 5
    virtual void GetNeededSizeEdition(void* hDC, const wchar_t* pszTexte, tagSIZE* pst) = 0;     // 6: nothing
    virtual void GetNeededRect(void* hDC, const wchar_t* pszTexte, tagRECT* pr, unsigned dwFlags) = 0;  // 7
    virtual void SetZone(const tagRECT& r) = 0;                                                  // 8
    virtual const tagRECT* pstGetZone() = 0;                                                     // 9
    virtual void DecaleZoneLeft(int dx) = 0;                                                     // 10
    virtual void DecaleZone(int dx, int dy) = 0;                                                 // 11
    virtual void SetCouleur(CCouleur cl) = 0;                                                    // 12
    virtual CCouleur clGetCouleur() = 0;                                                         // 13
    virtual void SetCouleurFond(CCouleur cl) = 0;                                                // 14
    virtual CCouleur clGetCouleurFond() = 0;                                                     // 15
    virtual EVAlign eGetVAlign() = 0;                                                            // 16
    virtual EHAlign eGetHAlign() = 0;                                                            // 17
    virtual void SetAlign(EVAlign eV, EHAlign eH) = 0;                                           // 18
    virtual void SetRTFFlag(bool b) = 0;                                                         // 19: nothing
    virtual bool bGetRTFFlag() = 0;                                                              // 20: false
    virtual void SetPoliceLibelle(const tagLOGFONTW* pst) = 0;                                   // 21
    virtual void GetPoliceLibelle(tagLOGFONTW* pst) = 0;                                         // 22
    virtual void SetMultiligne(bool b) = 0;                                                      // 23
    virtual bool bGetMultiligne() = 0;                                                           // 24
    virtual void SetTypeOmbre(TYPE_OMBRE e) = 0;                                                 // 25
    virtual TYPE_OMBRE eGetTypeOmbre() = 0;                                                      // 26
    virtual void SetCouleurOmbre(CCouleur cl) = 0;                                               // 27
    virtual CCouleur eGetCouleurOmbre() = 0;                                                     // 28
    virtual void GetNeededSizeEx(void* hDC, const wchar_t* pszTexte, unsigned nMode, int nLargeur,
                                 tagSIZE* pst) = 0;                                              // 29
    virtual void GetPoliceLibelleEd_Substitue(tagLOGFONTW* pst) = 0;                             // 30: nothing
    virtual void SetPoliceLibelleAvecDPI_OBSOLETE(const tagLOGFONTW* pst, int nDPI) = 0;         // 31: nothing
    virtual ~ILibelle() = default;                                                               // 32, 33
};

class CLibelle : public CObjet {
public:
    // The defaults: transparent background, left and top, empty zone,
    // single-line with word wrap armed, no shadow (dark grey and black
    // shadow colours), '&' handled, text-format option 1.
    explicit CLibelle(IContextePolice* piContexte = nullptr);
    // A copy takes what CopieFrom takes; it is a new object (count 1).
    CLibelle(const CLibelle& cl);
    CLibelle& operator=(const CLibelle& cl);
    ~CLibelle() override;

    void CreateAgregat() override;
    // A member of its owner: takes one reference back, never destroys.
    int nRelease() override;
    // The aggregate, created first when there is none (no reference added).
    ILibelle* piGetAgregat();

    // Background colour, alignments, zone, font, multi-line, word wrap,
    // shadow type and colours, '&' handling, text-format option, ellipsis
    // mode, one-line height cache, indent and code page; not the reserved
    // words, the right-alignment block nor the value slot.
    void CopieFrom(const CLibelle& cl);
    // CopieFrom, the font copied by CPolice::CopieAvecFonteLogique.
    void CopieFromAvecFonteLogique(const CLibelle& cl);

    // ---- Font (its colour is the text colour)
    void SetPoliceLibelle(const CLogFont96& st);
    void SetPoliceLibelle(const tagLOGFONTW& st);
    void SetPoliceLibelleEcran(const CLogFontEcran& st);
    void GetPoliceLibelle(tagLOGFONTW* pst) const;
    // Drops the font's realised cache for the context; the one-line height
    // becomes -1 (measured again).
    void DiscardFontCache(IContextePolice* piContexte);
    CPolice& clGetPolice() { return m_clPolice; }
    const CPolice& clGetPolice() const { return m_clPolice; }
    CPolice* pclGetPolice() { return &m_clPolice; }
    void SetCouleur(CCouleur cl) { m_clPolice.SetCouleur(cl); }
    CCouleur clGetCouleur() const { return m_clPolice.clGetCouleur(); }
    void SetCouleurFond(CCouleur cl) { m_clCouleurFond = cl; }
    CCouleur clGetCouleurFond() const { return m_clCouleurFond; }
    // A font with a non-zero escapement.
    bool bPoliceInclinee() const { return m_clPolice.stGetLogFont().lfEscapement != 0; }

    // ---- Layout settings
    // Vertical first; -1 leaves that component as it is.
    void SetAlign(EVAlign eV, EHAlign eH);
    EHAlign eGetHAlign() const { return m_eHAlign; }
    EVAlign eGetVAlign() const { return m_eVAlign; }
    // The horizontal alignment as stored: no mirroring on this platform.
    EHAlign eGetHAlign_GestionAxeInserse() const { return m_eHAlign; }
    void SetZone(const tagRECT& r) { m_rZone = r; }
    const tagRECT* pstGetZone() const { return &m_rZone; }
    const tagRECT& rGetZone() const { return m_rZone; }
    // Adds dx to the zone's left edge only.
    void DecaleZoneLeft(int dx) { m_rZone.left += dx; }
    void DecaleZone(int dx, int dy);
    void SetMultiligne(bool b) { m_bMultiligne = b; }
    bool bGetMultiligne() const { return m_bMultiligne != 0; }
    // Long lines break at the zone width (multi-line only); the previous value.
    bool SetRetourALaLigne(bool b);
    bool bGetRetourALaLigne() const { return m_bRetourALaLigne != 0; }
    void SetGereEtCommercial(bool b) { m_bGereEtCommercial = b; }
    bool bGetGereEtCommercial() const { return m_bGereEtCommercial != 0; }
    void SetOptionFormatTexte(int32_t n) { m_nOptionFormat = n; }
    int32_t nGetOptionFormatTexte() const { return m_nOptionFormat; }
    // When set, a right-aligned multi-line text is laid out left-aligned.
    void SetBloqueAlignDroite(bool b) { m_bBloqueAlignDroite = b; }
    bool bGetBloqueAlignDroite() const { return m_bBloqueAlignDroite != 0; }
    // Copied into the text format when non-zero (0x4000, 0x8000, 0x40000 ...).
    void SetModeEllipse(uint32_t dw) { m_dwModeEllipse = dw; }
    uint32_t dwGetModeEllipse() const { return m_dwModeEllipse; }
    // Pixels kept free on the left of the zone (on the right when right-aligned).
    void SetIndentation(int n) { m_nIndentation = n; }
    int nGetIndentation() const { return m_nIndentation; }
    // Its own code page when non-zero, else the font context's, else 65001
    // when the module's forced code page is 65001, else 0.
    int nGetCodePage() const;
    void SetCodePage(int n) { m_nCodePage = n; }
    CAny& clGetValeur() { return m_clValeur; }

    // ---- Shadow
    void SetTypeOmbre(TYPE_OMBRE e) { m_eTypeOmbre = e; }
    TYPE_OMBRE eGetTypeOmbre() const { return m_eTypeOmbre; }
    void SetCouleurOmbre(CCouleur cl) { m_clCouleurOmbre = cl; }
    CCouleur clGetCouleurOmbre() const { return m_clCouleurOmbre; }
    void SetCouleurOmbre2(CCouleur cl) { m_clCouleurOmbre2 = cl; }
    CCouleur clGetCouleurOmbre2() const { return m_clCouleurOmbre2; }

    // ---- Kept for the interface: no effect here
    void SetRTFFlag(bool) {}
    bool bGetRTFFlag() const { return false; }
    void GetNeededSizeEdition(const CInfoDessin&, const wchar_t*, tagSIZE*) const {}
    void GetPoliceLibelleEd_Substitue(tagLOGFONTW*) const {}
    void SetPoliceLibelleAvecDPI_OBSOLETE(const tagLOGFONTW*, int) {}
    bool bSauveAuFormat21() const { return true; }

    // ---- Measuring
    // The text format of the caption: multi-line, word wrap, '&', the
    // horizontal alignment (centre; right only for a multi-line caption
    // without the right-alignment block), the option and the ellipsis mode;
    // vertical placement is always the caption's own (top).
    void GetFormatTexte(CFormatTexte* pFormat) const;
    // The rectangle (0, 0, width, height) the text needs, measured in a
    // 1000 x 1000 rectangle; flags bit 0: in the width and height of *pRect,
    // wrapped. Empty for an empty text or without a painter. False when no
    // measure could be made (no painter, no font, the painter failed).
    bool _GetNeededRect(const CInfoDessin& clInfo, const wchar_t* pszTexte, tagRECT* pRect, unsigned dwFlags = 0) const;
    // The height of one line ("A"), cached until the font changes; without
    // a context the module's scratch painter measures it.
    int nGetHauteur1LigneTexte(const CInfoDessin* pclInfo);
    // 0 for an empty text, 1 single-line or at width 0, else the lines of
    // the text wrapped at the width.
    int nGetNbLigneNeeded(const CInfoDessin& clInfo, const wchar_t* pszTexte, int nLargeur);
    // The size the text needs in the zone (minus the indent). Mode 1 may
    // answer the zone width and nHauteurDefaut without measuring; mode 2
    // measures without wrapping. Either output may be null.
    void GetNeededSizePeintre(const CInfoDessin& clInfo, const wchar_t* pszTexte, int* pnLargeur, int* pnHauteur,
                              unsigned nMode, int nHauteurDefaut);
    // Unconstrained, or (mode bit 0) wrapped at nLargeur when narrower or
    // the text holds a CR; rotated fonts give their turned box unless mode is 16.
    void GetNeededSizeExPeintre(const CInfoDessin& clInfo, const wchar_t* pszTexte, unsigned nMode, int nLargeur,
                                tagSIZE* pst);
    // Where a rotated caption's text starts; (0, 0) when not rotated.
    tagPOINT stGetOfferYTexteIncline(const CInfoDessin& clInfo, const wchar_t* pszTexte);
    // The rectangle the text takes in the zone, aligned. Flags 4 with an
    // escape character: measured as a graphic string in the window.
    void GetNeededRectPeintre(const CInfoDessin& clInfo, const wchar_t* pszTexte, tagRECT* pRect, unsigned dwFlags,
                              CFenPrincipale* pclFen);
    // The indent applied, then CalculeRectAligne by the caption's alignments.
    void CalcRectAffichage(const tagRECT& rZone, tagRECT* pResultat, int nLargeur, int nHauteur) const;

    // ---- Drawing (nothing without a painter or for an empty text)
    // The text aligned in the zone, clipped to it, greyed or in colour (with
    // its shadow); the rectangle used goes to prUtilise when given.
    void DrawPeintre(CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise, tagRECT* prUtilise = nullptr);
    void DrawPeintreAvecSupportChaineGraph(CInfoDessin& clInfo, const wchar_t* pszTexte, CFenPrincipale* pclFen,
                                           int bGrise);
    // The text in the given rectangle (null: 0, 0, 10000, 10000), greyed or in colour.
    void DrawInternalPeintre(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect, int bGrise);
    void DrawInternalPeintreAvecSupportChaineGraph(CInfoDessin& clInfo, const wchar_t* pszTexte, CFenPrincipale* pclFen,
                                                   const tagRECT* pRect, int bGrise);
    // As DrawInternalPeintre, with the shadow when not greyed.
    void DrawInternalScroll(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect, int bGrise);
    // Fills the zone grown by the margins with the background colour, then
    // draws the text (only its shadow drawing when it has one and is not greyed).
    void DrawWithBackGroundZone(CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise, const tagRECT& rMarges);

    // ---- Record
    // Reads a caption record (tag 601 to 605, or an older untagged one);
    // the font is migrated by eFlag; *pnDemiKM (may be null) receives the
    // font's half-unit flag (1 or 0) or -1 when the record has none. Throws
    // the module's error 10011 on a record cut short (reader at the end).
    void DeserialiseLibelle(CKVBuffer& clBuffer, EFlagMigre20 eFlag, int* pnDemiKM = nullptr);

    // ---- Module-wide settings the application provides
    // Whether greyed captions are drawn flat in one grey (else embossed);
    // the module's forced code page. Null: off, and none.
    struct STEnvironnementLibelle {
        bool (*pfnGrisagePlat)();
        uint32_t (*pfnCodePageForce)();
    };
    static void s_SetEnvironnement(const STEnvironnementLibelle* pst);

    // The fields a caption record of tag 603 or above sets besides its
    // font (the caption frame's reading takes them again from its last
    // record).
    struct STChampsLus {
        CCouleur clFond;
        EHAlign eHAlign;
        EVAlign eVAlign;
        int32_t bMultiligne;
        TYPE_OMBRE eTypeOmbre;
        CCouleur clOmbre, clOmbre2;
    };

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CLibelle&);
    friend class CCadreLibelle;
    // The fields as they stand, and set again as a record sets them.
    STChampsLus _stChampsLus() const {
        return {m_clCouleurFond, m_eHAlign, m_eVAlign, m_bMultiligne, m_eTypeOmbre, m_clCouleurOmbre, m_clCouleurOmbre2};
    }
    void _AppliqueChampsLus(const STChampsLus& st) {
        m_clCouleurFond = st.clFond;
        m_eHAlign = st.eHAlign;
        m_eVAlign = st.eVAlign;
        m_bMultiligne = st.bMultiligne;
        m_eTypeOmbre = st.eTypeOmbre;
        m_clCouleurOmbre = st.clOmbre;
        m_clCouleurOmbre2 = st.clOmbre2;
        m_nHauteur1Ligne = 0;
    }
    void _Copie(const CLibelle& cl);
    void _GetNeededSizeSansRotation(const CInfoDessin& clInfo, const wchar_t* pszTexte, int* pnLargeur, int* pnHauteur,
                                    unsigned nMode, int nHauteurDefaut);
    void _DrawStrGrayOrColor(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect, int bGrise);
    void _DrawInternalColor(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect, CCouleur cl);
    void _DrawInternalGrayed(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect);
    void _DrawInternalOmbre(CInfoDessin& clInfo, const wchar_t* pszTexte, const tagRECT* pRect);
    void _DrawPeintreRect(CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise, tagRECT rc, tagRECT* prUtilise,
                          int nDecaleDroite);

    CCouleur m_clCouleurFond;
    [[maybe_unused]] int32_t m_nReserve1 = 0;
    EHAlign m_eHAlign = HALIGN_GAUCHE;
    EVAlign m_eVAlign = VALIGN_HAUT;
    tagRECT m_rZone{};
    CPolice m_clPolice;
    int32_t m_bMultiligne = 0;
    int32_t m_bRetourALaLigne = 1;
    [[maybe_unused]] int32_t m_nReserve2 = 0;
    TYPE_OMBRE m_eTypeOmbre = 0;
    CCouleur m_clCouleurOmbre;
    CCouleur m_clCouleurOmbre2;
    int32_t m_bGereEtCommercial = 1;
    int32_t m_nOptionFormat = 1;
    int32_t m_bBloqueAlignDroite = 0;
    uint32_t m_dwModeEllipse = 0;
    int32_t m_nHauteur1Ligne = 0;  // cache; 0 or less: not measured
    int32_t m_nIndentation = 0;
    int32_t m_nCodePage = 0;
    [[maybe_unused]] int32_t m_anReserve[2] = {0, 0};
    CAny m_clValeur;
};

// A caption allocated on its own: its last release destroys it.
class CLibelleNew : public CLibelle {
public:
    using CLibelle::CLibelle;
    int nRelease() override;
};

// The caption's aggregate: a back pointer, sharing the caption's count.
// Every operation not listed in ILibelle forwards to the caption.
class CILibelle final : public ILibelle {
public:
    explicit CILibelle(CLibelle* pcl) : m_pclLibelle(pcl) {}
    void DestroyAgregat() override { delete this; }
    void AddRef() override { m_pclLibelle->AddRef(); }
    int Release() override { return m_pclLibelle->nRelease(); }
    CLibelle* pclGetObjet() override { return m_pclLibelle; }
    void Draw(void* hDC, const wchar_t* pszTexte, int bGrise, tagRECT* prUtilise) override;
    void DrawInternal(void* hDC, const wchar_t* pszTexte, tagRECT* pr, int bGrise) override;
    void GetNeededSizeEdition(void*, const wchar_t*, tagSIZE*) override {}
    void GetNeededRect(void* hDC, const wchar_t* pszTexte, tagRECT* pr, unsigned dwFlags) override;
    void SetZone(const tagRECT& r) override { m_pclLibelle->SetZone(r); }
    const tagRECT* pstGetZone() override { return m_pclLibelle->pstGetZone(); }
    void DecaleZoneLeft(int dx) override { m_pclLibelle->DecaleZoneLeft(dx); }
    void DecaleZone(int dx, int dy) override { m_pclLibelle->DecaleZone(dx, dy); }
    void SetCouleur(CCouleur cl) override { m_pclLibelle->SetCouleur(cl); }
    CCouleur clGetCouleur() override { return m_pclLibelle->clGetCouleur(); }
    void SetCouleurFond(CCouleur cl) override { m_pclLibelle->SetCouleurFond(cl); }
    CCouleur clGetCouleurFond() override { return m_pclLibelle->clGetCouleurFond(); }
    EVAlign eGetVAlign() override { return m_pclLibelle->eGetVAlign(); }
    EHAlign eGetHAlign() override { return m_pclLibelle->eGetHAlign(); }
    void SetAlign(EVAlign eV, EHAlign eH) override { m_pclLibelle->SetAlign(eV, eH); }
    void SetRTFFlag(bool) override {}
    bool bGetRTFFlag() override { return false; }
    void SetPoliceLibelle(const tagLOGFONTW* pst) override {
        if (pst) m_pclLibelle->SetPoliceLibelle(*pst);
    }
    void GetPoliceLibelle(tagLOGFONTW* pst) override { m_pclLibelle->GetPoliceLibelle(pst); }
    void SetMultiligne(bool b) override { m_pclLibelle->SetMultiligne(b); }
    bool bGetMultiligne() override { return m_pclLibelle->bGetMultiligne(); }
    void SetTypeOmbre(TYPE_OMBRE e) override { m_pclLibelle->SetTypeOmbre(e); }
    TYPE_OMBRE eGetTypeOmbre() override { return m_pclLibelle->eGetTypeOmbre(); }
    void SetCouleurOmbre(CCouleur cl) override { m_pclLibelle->SetCouleurOmbre(cl); }
    CCouleur eGetCouleurOmbre() override { return m_pclLibelle->clGetCouleurOmbre(); }
    void GetNeededSizeEx(void* hDC, const wchar_t* pszTexte, unsigned nMode, int nLargeur, tagSIZE* pst) override;
    void GetPoliceLibelleEd_Substitue(tagLOGFONTW*) override {}
    void SetPoliceLibelleAvecDPI_OBSOLETE(const tagLOGFONTW*, int) override {}

private:
    CLibelle* m_pclLibelle;
};

// The caption record: tag 603, background colour, a reserved word (0), the
// horizontal and vertical alignments, the font, multi-line, shadow type,
// shadow colours and the font's half-unit flag, 32-bit each. Word wrap,
// '&', ellipsis and indent are their owners' to store.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CLibelle& clLibelle);
