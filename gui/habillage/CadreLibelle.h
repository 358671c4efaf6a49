// Caption frames: a frame with a caption. The frame is drawn in part of an
// outer rectangle and the caption's text is laid out in a zone placed above,
// below, beside, on or inside the frame. Every style record holds one as
// its control's main frame, so every control that shows a caption lays it
// out and draws it through here. CCadreLibelleAvecSurcharge adds override
// flags (which attributes of a set override another caption frame), with
// which a day's look is merged into a private copy of a style;
// CCadreLibelleLocal is the temporary copy a static text view shrinks.
// CICadreLibelle and CICadreLibelleAvecSurcharge are the aggregates (a back
// pointer, sharing the object's count).
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle.h"
#include "base/platform/WinGDI.h"
#include "gui/draw/Police.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/Libelle.h"

class CFenCommun;
class CFenPrincipale;
class CInfoDessin;
class CKVBuffer;
class CSimpleBuffer;
class CCadreLibelle;
class CCadreLibelleAvecSurcharge;
struct CLogFont96;

// Where the caption goes.
enum EPOSLIBELLE : int32_t {
    POSLIB_EXTERIEUR = 0,         // outside, above or below (by the vertical alignment)
    POSLIB_EXTERIEUR_COTE = 1,    // outside, beside (by the horizontal alignment)
    POSLIB_A_CHEVAL = 2,          // on the frame line
    POSLIB_INTERIEUR = 3,         // inside
    POSLIB_INTERIEUR_COTE = 4,    // inside, beside
};

// A margin record of the older layout, made by _MigreMarge21.
struct STMargeCadreLib {
    tagRECT rMarge1;
    tagRECT rMarge2;
};

// Override flags of CCadreLibelleAvecSurcharge.
enum : uint32_t {
    SURCHARGE_NOM_POLICE = 0x1,
    SURCHARGE_GRAS = 0x2,
    SURCHARGE_ITALIQUE = 0x4,
    SURCHARGE_SOULIGNE = 0x8,
    SURCHARGE_BARRE = 0x10,
    SURCHARGE_TAILLE_POLICE = 0x20,
    SURCHARGE_CADRE = 0x80,           // the frame, the target's background colour kept
    SURCHARGE_VALIGN = 0x100,
    SURCHARGE_HALIGN = 0x200,
    SURCHARGE_FOND_DERIVE = 0x10000,  // derived from the colours, never stored by the setters
    SURCHARGE_TEXTE_DERIVE = 0x20000, // derived from the colours, never stored by the setters
    SURCHARGE_DERIVEES = 0x30000,
    SURCHARGE_FOND = 0x10000000,
};

// The older layout's margins: the first rectangle 0, the second the given
// one; the position is not used.
void _MigreMarge21(const tagRECT& r, EPOSLIBELLE ePos, STMargeCadreLib* pst);

// The shared slots of both caption-frame interfaces: the frame's slots,
// then the caption frame's own. Declared once so that both interfaces keep
// the same order.
#define KV_SLOTS_ICADRELIBELLE                                                                         \
    virtual void DestroyAgregat() = 0;                                              /* 0 */            \
    virtual void AddRef() = 0;                                                      /* 1 */            \
    virtual int Release() = 0;                                                      /* 2 */            \
    virtual CCadre* pclGetObjet() = 0;                                              /* 3 */            \
    virtual void SetStyle(STYLE_CADRE e) = 0;                                       /* 4 */            \
    virtual STYLE_CADRE eGetStyle() = 0;                                            /* 5 */            \
    virtual void SetEpaisseur(int n) = 0;                                           /* 6 */            \
    virtual void SetCouleurFond(CCouleur cl) = 0;                                   /* 7 */            \
    virtual void SetCouleur(CCouleur cl) = 0;                                       /* 8 */            \
    virtual void SetCouleur(CCouleur clClair, CCouleur clFonce) = 0;                /* 9 */            \
    virtual void GetCouleurs(CCouleur* pclClair, CCouleur* pclFonce, CCouleur* pclFond) = 0; /* 10 */  \
    virtual void GetReductionCadre(const tagRECT& r, tagRECT* pr) = 0;              /* 11 */           \
    virtual int nEpaisseurCadre() = 0;                                              /* 12 */           \
    virtual void SetHauteurDiametreArrondi(int n) = 0;                              /* 13 */           \
    virtual void SetLargeurDiametreArrondi(int n) = 0;                              /* 14 */           \
    virtual int nGetHauteurDiametreArrondi() = 0;                                   /* 15 */           \
    virtual int nGetLargeurDiametreArrondi() = 0;                                   /* 16 */           \
    virtual void SetImage(const wchar_t* pszNom) = 0;                               /* 17 */           \
    virtual const wchar_t* pszGetImage() = 0;                                       /* 18 */           \
    virtual IDecor9Images* PIGet9Images() = 0;                                      /* 19 */           \
    virtual int nGetNbEtat9Images() = 0;                                            /* 20 */           \
    virtual void SetNbEtat9Images(int n) = 0;                                       /* 21 */           \
    virtual void SetFondDegrade(int b) = 0;                                         /* 22 */           \
    virtual int bGetFondDegrade() = 0;                                              /* 23 */           \
    virtual IFondDegrade* piGetFondDegrade() = 0;                                   /* 24 */           \
    virtual void* piGetStyleCadrePRN() = 0;                                         /* 25 */           \
    virtual eTYPETRAIT eGetTypeTrait() = 0;                                         /* 26 */           \
    virtual void SetTypeTrait(eTYPETRAIT e) = 0;                                    /* 27 */           \
    virtual void SetHauteurRayonArrondi(double d) = 0;                              /* 28 */           \
    virtual void SetLargeurRayonArrondi(double d) = 0;                              /* 29 */           \
    virtual double nGetHauteurRayonArrondi() = 0;                                   /* 30 */           \
    virtual double nGetLargeurRayonArrondi() = 0;                                   /* 31 */           \
    virtual void CopieFromICadre(ICadre* pi) = 0;                                   /* 32 */           \
    virtual void _CADL2_RESERVED8() = 0;                                            /* 33 */           \
    virtual void _CADL2_RESERVED9() = 0;                                            /* 34 */           \
    virtual void _CADL2_RESERVED10() = 0;                                           /* 35 */           \
    virtual void _CADL2_RESERVED11() = 0;                                           /* 36 */           \
    virtual void _CADL2_RESERVED12() = 0;                                           /* 37 */           \
    virtual void _CADL2_RESERVED13() = 0;                                           /* 38 */           \
    virtual void SetPresenceLibelle(int b) = 0;                                     /* 39 */           \
    virtual int bGetPresenceLibelle() = 0;                                          /* 40 */           \
    virtual void SetCouleurLibelle(CCouleur cl) = 0;                                /* 41 */           \
    virtual CCouleur clGetCouleurLibelle() = 0;                                     /* 42 */           \
    virtual void SetCouleurFondLibelle(CCouleur cl) = 0;                            /* 43 */           \
    virtual CCouleur clGetCouleurFondLibelle() = 0;                                 /* 44 */           \
    virtual void SetAlignLibelle(EVAlign eV, EHAlign eH) = 0;                       /* 45 */           \
    virtual EVAlign eGetVAlignLibelle() = 0;                                        /* 46 */           \
    virtual EHAlign eGetHAlignLibelle() = 0;                                        /* 47 */           \
    virtual void SetPosLibelle(EPOSLIBELLE e) = 0;                                  /* 48 */           \
    virtual EPOSLIBELLE eGetPosLibelle() = 0;                                       /* 49 */           \
    virtual void SetPoliceLibelle(const tagLOGFONTW* pst) = 0;                      /* 50 */           \
    virtual void GetPoliceLibelle(tagLOGFONTW* pst) = 0;                            /* 51 */           \
    virtual void GetNeededSizeEdition(void* hDC, const wchar_t* pszTexte, tagSIZE* pst) = 0; /* 52 */  \
    virtual void SetLargeurTexte(int n) = 0;                                        /* 53 */           \
    virtual int nGetLargeurTexte() = 0;                                             /* 54 */           \
    virtual void SetMultiligne(bool b) = 0;                                         /* 55 */           \
    virtual bool bGetMultiligne() = 0;                                              /* 56 */           \
    virtual void GetReductionCadreInterne(tagRECT* pr) = 0;                         /* 57 */           \
    virtual void SetReductionCadreInterne(const tagRECT& r) = 0;                    /* 58 */           \
    virtual void SetGereEtCommercial(bool b) = 0;                                   /* 59 */           \
    virtual bool bGetGereEtCommercial() = 0;                                        /* 60 */           \
    virtual ILibelle* PIGetLibelle() = 0;                                           /* 61 */           \
    virtual void SetRectPourEdition(tagRECT* pr) = 0;                               /* 62 */           \
    virtual void GetRectLibellePourEdition(tagRECT* pr) = 0;                        /* 63 */           \
    virtual void GetPoliceLibelleEd_Substitue(tagLOGFONTW* pst) = 0;                /* 64 */           \
    virtual void GetMargeLibelle(tagRECT* pr) = 0;                                  /* 65 */           \
    virtual void SetMargeLibelle(const tagRECT& r) = 0;                             /* 66 */           \
    virtual void _CADL_RESERVED5() = 0;                                             /* 67 */           \
    virtual void _CADL_RESERVED6() = 0;                                             /* 68 */           \
    virtual void _CADL_RESERVED7() = 0;                                             /* 69 */           \
    virtual void _CADL_RESERVED8() = 0;                                             /* 70 */           \
    virtual void _CADL_RESERVED9() = 0;                                             /* 71 */           \
    virtual void _CADL_RESERVED10() = 0;                                            /* 72 */

// The caption frame's interface; destructors after the operations (73, 74).
class ICadreLibelle {
public:
    KV_SLOTS_ICADRELIBELLE
    virtual ~ICadreLibelle() = default;
};

// The interface of a caption frame with overrides: the caption frame's
// slots, then its own (73 to 77), then the destructors (78, 79).
class ICadreLibelleAvecSurcharge {
public:
    KV_SLOTS_ICADRELIBELLE
    virtual void SetSurcharge(uint32_t dwBits, int bActive) = 0;  // 73
    virtual bool bGetSurcharge(uint32_t dwBits) = 0;              // 74
    virtual bool bToBuffer(CSimpleBuffer* pclBuffer) = 0;         // 75
    virtual bool bFromBuffer(const CSimpleBuffer* pclBuffer) = 0; // 76
    virtual void Reset() = 0;                                     // 77
    virtual ~ICadreLibelleAvecSurcharge() = default;
};

class CCadreLibelle : public CCadre {
public:
    // Style 1, thickness 1; the caption on the font context.
    explicit CCadreLibelle(IContextePolice* piContexte = nullptr);
    CCadreLibelle(const CCadreLibelle& cl);
    CCadreLibelle& operator=(const CCadreLibelle& cl);
    ~CCadreLibelle() override;

    // ---- Virtual operations of the frame, replaced ----
    void CreateAgregat() override;
    // The frame's own reduction of r, less the inner reduction, less the
    // caption's space (see UpdateRects).
    void GetReductionCadre(const tagRECT& r, tagRECT* pr) const override;
    // The caption font's context.
    IContextePolice* vpiGetContextePolice() const override { return m_piContextePolice; }
    using CCadre::SetRect;
    // The outer rectangle; the frame's rectangle and the caption zone follow.
    void SetRect(const tagRECT& r) override;
    // The outer rectangle.
    const CRectangle& stGetRect() const override { return m_rExterieur; }
    // The content rectangle of the outer rectangle.
    void GetInternalRect(tagRECT* pr) const override { GetReductionCadre(m_rExterieur, pr); }
    CCadreLibelle* vpclCastToCadreLibelle() override { return this; }

    // ---- Virtual operations added, in slot order ----
    using CCadre::Draw;
    // The frame, then the caption's text in its zone (greyed when asked).
    // The drawing context is the caller's painting surface: its painter may
    // be made on the way.
    virtual void Draw(const CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise);
    virtual bool vbEstCCadreLibelleLocal() const { return false; }
    // Counts the text's lines, sets an unset line height, measures the
    // text's width, and updates the rectangles when any of it changed.
    virtual void _vUpdateParamLibelleBeforeDraw(const CInfoDessin& clInfo, const wchar_t* pszTexte);

    // ---- Caption ----
    CLibelle& clGetLibelle() { return m_clLibelle; }
    const CLibelle& clGetLibelle() const { return m_clLibelle; }
    // Replaces the caption font's context.
    void SetContextePolice(IContextePolice* pi);
    void SetPresenceLibelle(int b);
    bool bGetPresenceLibelle() const { return m_bPresenceLibelle != 0; }
    void SetPosLibelle(EPOSLIBELLE e);
    EPOSLIBELLE eGetPosLibelle() const { return m_ePosLibelle; }
    // Through the caption's SetAlign (-1 keeps a component).
    void SetAlignLibelle(EVAlign eV, EHAlign eH);
    void SetPoliceLibelle(const tagLOGFONTW& st);
    void SetPoliceLibelle96(const CLogFont96& st);
    void GetPoliceLibelle(tagLOGFONTW* pst) const { m_clLibelle.GetPoliceLibelle(pst); }
    // The line height back to 12 pixels (the caption frame does not measure
    // its font for its layout).
    void UpdateHauteurTexte() { m_nHauteurLigne = nHAUTEUR_LIGNE_DEFAUT; }
    int nGetHauteurLigne() const { return m_nHauteurLigne; }
    int nGetNbLigne() const { return m_nNbLigne; }
    // Line height x line count, 12 pixels a line while the height is unset.
    int nGetHauteurTexte() const;
    int nGetLargeurTexteMesuree() const { return m_nLargeurTexteMesuree; }

    // ---- Margins and reductions (product units; the Api/Ecr forms in pixels) ----
    void SetMargeLibelle(const tagRECT& r) { m_rMargeLibelle = r; }
    void GetMargeLibelle(tagRECT* pr) const {
        if (pr) *pr = m_rMargeLibelle;
    }
    tagRECT stGetMargeLibelleApi() const;
    void SetReductionCadreInterne(const tagRECT& r) { m_rReductionInterne = r; }
    void GetReductionCadreInterne(tagRECT* pr) const {
        if (pr) *pr = m_rReductionInterne;
    }
    tagRECT stGetReduitCadreIntEcr() const;
    // True when the four caption margins are 0.
    bool bReductionCadreInterneIsNULL() const;
    void SetLargeurTexte(int n) { m_nLargeurTexte = n; }
    int nGetLargeurTexte() const { return m_nLargeurTexte; }
    int nGetLargeurTexteReservedApi() const { return nConvertKVVersAPI(m_nLargeurTexte); }
    void SetExclusionClipping(bool b) { m_bExclusionClipping = b; }
    bool bGetExclusionClipping() const { return m_bExclusionClipping != 0; }
    // Pixels added to the top of an inside, top-aligned caption zone.
    void SetDecalageHaut(int n) { m_nDecalageHaut = n; }
    int nGetDecalageHaut() const { return m_nDecalageHaut; }

    // The caption-width property of the owning control: positions 0 and 2
    // ignore it (0); 1 takes it as the text width; 4 as the text width plus
    // the inner reduction's left; the others as the inner reduction's left.
    void SetProp_LargeurCadre(int v);
    int nGetProp_LargeurCadre() const;
    // MulDiv(v, 96, nConvertKVVersAPI(96)).
    int nConvertAPIVersKV(int v) const;

    // ---- Layout ----
    // Places the frame's rectangle and the caption zone in the outer rectangle.
    void UpdateRects();
    // The caption zone, after UpdateRects.
    void GetRectLibellePourEdition(tagRECT* pr);
    void SetRectPourEdition(tagRECT* pr) {
        if (pr) SetRect(*pr);
    }
    // The outer width (height) minus the caption zone's, at least 0.
    int nGetMargeLargeurLibelle();
    int nGetMargeHauteurLibelle();
    // With flag 256 the caption's GetNeededSizePeintre (mode 0); otherwise
    // GetNeededSizeExPeintre in mode 2 at width 0. Either output may be null.
    void GetNeededSizeCadreAvecFlag(const CInfoDessin& clInfo, const wchar_t* pszTexte, unsigned nFlag, int* pnLargeur,
                                    int* pnHauteur);
    // The caption's width of the text (flags 1, or 0 for style 25), kept as
    // the measured text width.
    int UpdateLargeurTexte(const CInfoDessin& clInfo, const wchar_t* pszTexte);

    // ---- Drawing ----
    void DrawCadreEtLib(const CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise) {
        Draw(clInfo, pszTexte, bGrise);
    }
    void DrawLibelleSansCadre(const CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise) {
        DrawLibelleSansCadreEx(clInfo, pszTexte, bGrise ? 1u : 0u, nullptr);
    }
    // Flags: bit 0 greyed, bit 1 the layout is already prepared, bit 2
    // through the graphic-string path in the window.
    void DrawLibelleSansCadreEx(const CInfoDessin& clInfo, const wchar_t* pszTexte, unsigned nFlags,
                                CFenPrincipale* pclFen);
    // A text without escape character: Draw; otherwise the frame, then the
    // text as a graphic string.
    void DessinGestChaineGraph(const CInfoDessin& clInfo, const wchar_t* pszTexte, int bGrise, CFenPrincipale* pclFen,
                               unsigned nFlags);
    // The frame's look for the state (greyed when the state is 2), the style put back.
    void DessinCadreEtLibSelonEtat(const CInfoDessin& clInfo, const wchar_t* pszTexte, int nEtat);

    // ---- Copies ----
    using CCadre::CopieFrom;
    // The frame and everything of the caption frame.
    void CopieFrom(const CCadreLibelle* pcl);

    // ---- Record ----
    // Reads a caption-frame record: the frame record, then a tag of 602 to
    // 701 (any other word is the first field of a version-601 record), the
    // caption (font migrated by eFlag; *pnDemiKM as the caption reader
    // gives it) and the caption frame's fields. A record cut short throws
    // the module's error 10011 with the reader at the buffer's end.
    void DeserialiseCadreLibelle(CKVBuffer& clBuffer, EFlagMigre20 eFlag, int* pnDemiKM = nullptr);

    static constexpr int nHAUTEUR_LIGNE_DEFAUT = 12;
    // Units kept free on each side of a caption on the frame line.
    static constexpr int gnRetraitCadreACheval = 2;

protected:
    friend CKVBuffer& operator<<(CKVBuffer&, const CCadreLibelle&);
    void _CopieChamps(const CCadreLibelle& cl);
    // The record at nDebut taken again from the last one read when its
    // bytes are the same (true, the reader after it); false leaves the
    // reader at nDebut and the frame as it was.
    bool _bRepriseLue(CKVBuffer& clBuffer, size_t nDebut, EFlagMigre20 eFlag, int* pnDemiKM);
    // Keeps the record just read from nDebut when its reading depended on
    // its bytes alone.
    void _MemoriseLu(const CKVBuffer& clBuffer, size_t nDebut, size_t nDebutLibelle, size_t nFinLibelle,
                     uint32_t nVersion, EFlagMigre20 eFlag, int nDemiKM);
    void _DetruitAgregat();

    int32_t m_bPresenceLibelle = 1;
    CLibelle m_clLibelle;
    EPOSLIBELLE m_ePosLibelle = POSLIB_EXTERIEUR;
    CRectangle m_rMargeLibelle{0, 0, 0, 0};
    CRectangle m_rReductionInterne{0, 0, 0, 0};
    int32_t m_nLargeurTexte = 0;
    int32_t m_nHauteurLigne = -1;
    int32_t m_nNbLigne = 1;
    CRectangle m_rExterieur{0, 0, 0, 0};
    int32_t m_bExclusionClipping = 0;
    int32_t m_nDecalageHaut = 0;
    int32_t m_nLargeurTexteMesuree = 0;
    IContextePolice* m_piContextePolice = nullptr;  // not owned
};

// A caption frame with override flags. A private copy (made for one
// control by spclGetCopieStyleJour) is destroyed by its last release; any
// other is a member of its owner and is never destroyed by its release.
class CCadreLibelleAvecSurcharge : public CCadreLibelle {
public:
    // The caption's text colour and the frame's background transparent.
    explicit CCadreLibelleAvecSurcharge(IContextePolice* piContexte = nullptr);
    // Copies take the caption frame and the flags; a copy is never a
    // private one (which its last release would destroy) by itself.
    CCadreLibelleAvecSurcharge(const CCadreLibelleAvecSurcharge& cl)
        : CCadreLibelle(cl), m_dwSurcharge(cl.m_dwSurcharge) {}
    CCadreLibelleAvecSurcharge& operator=(const CCadreLibelleAvecSurcharge& cl) {
        CopieFrom(&cl);
        return *this;
    }
    ~CCadreLibelleAvecSurcharge() override;

    void CreateAgregat() override;
    int nRelease() override;

    // Stores the flags without the derived bits 0x30000.
    void SetSurchargeEnBloc(uint32_t dw) { m_dwSurcharge = dw & ~uint32_t(SURCHARGE_DERIVEES); }
    // Sets or clears the bits, the derived bits excepted.
    void SetSurcharge(uint32_t dwBits, int bActive);
    // The stored flags with 0x10000 set when the frame's background is a
    // real colour or a gradient, and 0x20000 when the caption's text colour
    // is a real colour.
    uint32_t nGetSurcharge() const;
    bool bGetSurcharge(uint32_t dwBits) const { return (nGetSurcharge() & dwBits) != 0; }
    // Flags 0, gradient off, frame background and caption text transparent.
    void Reset();
    bool bEstCopiePrivee() const { return m_bCopiePrivee != 0; }
    void SetCopiePrivee(bool b) { m_bCopiePrivee = b; }

    using CCadreLibelle::CopieFrom;
    // The caption frame and the override flags.
    void CopieFrom(const CCadreLibelleAvecSurcharge* pcl);

    // The record in its coded form in a simple buffer; false when writing
    // raised an error.
    bool bToBuffer(CSimpleBuffer* pclBuffer) const;
    // Reads the record (migration mode 1) from the bytes; an error passes.
    bool bFromBuffer(const CSimpleBuffer* pclBuffer);

    // Reads the record: the tag (not examined), the size word, the caption
    // frame and the flags; a non-zero size is checked.
    void DeserialiseCadreLibelleAvecSurcharge(CKVBuffer& clBuffer, EFlagMigre20 eFlag);

    // Merges the overrides into the target, in the flags' order.
    static void sFusionDansCadreLibelle(CCadreLibelle* pclCible, const CCadreLibelleAvecSurcharge& clSurcharge);
    // Null without control; the base when it is a private copy already;
    // else a new private copy of the base attached to the control.
    static CCadreLibelleAvecSurcharge* spclGetCopieStyleJour(CCadreLibelleAvecSurcharge* pclBase,
                                                              CFenCommun* pclChamp);
    // The base when the overrides have no flag; else a private copy with
    // the overrides merged (the base when no copy can be made: no control).
    static CCadreLibelleAvecSurcharge* spclFusionStyleJour(CCadreLibelleAvecSurcharge* pclBase,
                                                            const CCadreLibelleAvecSurcharge& clSurcharge,
                                                            CFenCommun* pclChamp);
    // The same, with one more reference when the answer is not a private
    // copy: the caller always owns one reference.
    static CCadreLibelleAvecSurcharge* spclFusionStyleJour_AddRef(CCadreLibelleAvecSurcharge* pclBase,
                                                                   const CCadreLibelleAvecSurcharge& clSurcharge,
                                                                   CFenCommun* pclChamp);

    static constexpr uint32_t nTAG_SURCHARGE = 13204;

protected:
    friend CKVBuffer& operator<<(CKVBuffer&, const CCadreLibelleAvecSurcharge&);

    uint32_t m_dwSurcharge = 0;
    int32_t m_bCopiePrivee = 0;
};

// The temporary copy of a caption frame that a static text view shrinks.
class CCadreLibelleLocal : public CCadreLibelle {
public:
    explicit CCadreLibelleLocal(IContextePolice* piContexte = nullptr) : CCadreLibelle(piContexte) {}
    explicit CCadreLibelleLocal(const CCadreLibelle& cl) : CCadreLibelle(cl) {}
    bool vbEstCCadreLibelleLocal() const override { return true; }
};

// The shared slots of the aggregates, forwarding to the object: the frame's,
// then the caption frame's.
template <class I, class O>
class CICadreLibelleBase : public CICadreBase<I, O> {
public:
    using CICadreBase<I, O>::CICadreBase;
    using CICadreBase<I, O>::m_pclObjet;
    void SetPresenceLibelle(int b) override { m_pclObjet->SetPresenceLibelle(b); }
    int bGetPresenceLibelle() override { return m_pclObjet->bGetPresenceLibelle(); }
    void SetCouleurLibelle(CCouleur cl) override { m_pclObjet->clGetLibelle().SetCouleur(cl); }
    CCouleur clGetCouleurLibelle() override { return m_pclObjet->clGetLibelle().clGetCouleur(); }
    void SetCouleurFondLibelle(CCouleur cl) override { m_pclObjet->clGetLibelle().SetCouleurFond(cl); }
    CCouleur clGetCouleurFondLibelle() override { return m_pclObjet->clGetLibelle().clGetCouleurFond(); }
    void SetAlignLibelle(EVAlign eV, EHAlign eH) override { m_pclObjet->SetAlignLibelle(eV, eH); }
    EVAlign eGetVAlignLibelle() override { return m_pclObjet->clGetLibelle().eGetVAlign(); }
    EHAlign eGetHAlignLibelle() override { return m_pclObjet->clGetLibelle().eGetHAlign(); }
    void SetPosLibelle(EPOSLIBELLE e) override { m_pclObjet->SetPosLibelle(e); }
    EPOSLIBELLE eGetPosLibelle() override { return m_pclObjet->eGetPosLibelle(); }
    void SetPoliceLibelle(const tagLOGFONTW* pst) override {
        if (pst) m_pclObjet->SetPoliceLibelle(*pst);
    }
    void GetPoliceLibelle(tagLOGFONTW* pst) override { m_pclObjet->GetPoliceLibelle(pst); }
    void GetNeededSizeEdition(void*, const wchar_t*, tagSIZE*) override {}
    void SetLargeurTexte(int n) override { m_pclObjet->SetLargeurTexte(n); }
    int nGetLargeurTexte() override { return m_pclObjet->nGetLargeurTexte(); }
    void SetMultiligne(bool b) override { m_pclObjet->clGetLibelle().SetMultiligne(b); }
    bool bGetMultiligne() override { return m_pclObjet->clGetLibelle().bGetMultiligne(); }
    void GetReductionCadreInterne(tagRECT* pr) override { m_pclObjet->GetReductionCadreInterne(pr); }
    void SetReductionCadreInterne(const tagRECT& r) override { m_pclObjet->SetReductionCadreInterne(r); }
    void SetGereEtCommercial(bool b) override { m_pclObjet->clGetLibelle().SetGereEtCommercial(b); }
    bool bGetGereEtCommercial() override { return m_pclObjet->clGetLibelle().bGetGereEtCommercial(); }
    ILibelle* PIGetLibelle() override { return m_pclObjet->clGetLibelle().piGetAgregat(); }
    void SetRectPourEdition(tagRECT* pr) override { m_pclObjet->SetRectPourEdition(pr); }
    void GetRectLibellePourEdition(tagRECT* pr) override { m_pclObjet->GetRectLibellePourEdition(pr); }
    void GetPoliceLibelleEd_Substitue(tagLOGFONTW*) override {}
    void GetMargeLibelle(tagRECT* pr) override { m_pclObjet->GetMargeLibelle(pr); }
    void SetMargeLibelle(const tagRECT& r) override { m_pclObjet->SetMargeLibelle(r); }
    void _CADL_RESERVED5() override {}
    void _CADL_RESERVED6() override {}
    void _CADL_RESERVED7() override {}
    void _CADL_RESERVED8() override {}
    void _CADL_RESERVED9() override {}
    void _CADL_RESERVED10() override {}

};

class CICadreLibelle final : public CICadreLibelleBase<ICadreLibelle, CCadreLibelle> {
public:
    using CICadreLibelleBase::CICadreLibelleBase;
};

class CICadreLibelleAvecSurcharge final
    : public CICadreLibelleBase<ICadreLibelleAvecSurcharge, CCadreLibelleAvecSurcharge> {
public:
    using CICadreLibelleBase::CICadreLibelleBase;
    void SetSurcharge(uint32_t dwBits, int bActive) override { m_pclObjet->SetSurcharge(dwBits, bActive); }
    bool bGetSurcharge(uint32_t dwBits) override { return m_pclObjet->bGetSurcharge(dwBits); }
    bool bToBuffer(CSimpleBuffer* pcl) override { return m_pclObjet->bToBuffer(pcl); }
    bool bFromBuffer(const CSimpleBuffer* pcl) override { return m_pclObjet->bFromBuffer(pcl); }
    void Reset() override { m_pclObjet->Reset(); }
};

// The caption-frame record: the frame record, tag 605, caption present,
// the caption record, the position, the inner reduction (left, top, right,
// bottom), the text width, -1, a size word (from itself to the end) and the
// caption margins, 32-bit each. operator>> reads with migration mode 1.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadreLibelle& cl);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CCadreLibelle& cl);
// Tag 13204, a size word (from itself to the end), the caption-frame
// record and the override flags.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadreLibelleAvecSurcharge& cl);
