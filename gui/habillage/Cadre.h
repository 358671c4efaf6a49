// Frames: the border and background drawn around or behind a control, a
// caption or a cell. One of 33 styles drawn from a light and a dark edge
// colour, a background colour or a gradient, rounded corners, or a
// nine-image decoration whose image may hold several states. A frame knows
// its rectangle and answers the inner rectangle its border leaves free.
// Styles store frames; the caption frame extends it; button frames derive
// from it. CICadre is its interface aggregate (back pointer, shares the
// frame's count). A frame is a member of its owner: its release never
// destroys it.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/gdi/Rectangle.h"
#include "base/objects/Objet.h"
#include "base/strings/Tstring.h"

class CCadre;
class CCadreLibelle;
class CDecor9Images;
class CFenCommun;
class CFondDegrade;
class CInfoDessin;
class CKVBuffer;
class IContextePolice;
class IDecor9Images;
class IFondDegrade;
class IImagePNT;

enum STYLE_CADRE : int32_t {
    CADRE_AUCUN = 0,
    CADRE_FOND = 1,
    CADRE_LIGNE = 2,
    CADRE_3D_RELIEF = 3,
    CADRE_3D_ENFONCE = 4,
    CADRE_SURVOL = 17,
    CADRE_SURVOL_ENFONCE = 21,
    CADRE_SURVOL_SURVOLE = 22,
    CADRE_ARRONDI = 23,
    CADRE_9IMAGES = 24,
    CADRE_LIGNE_MILIEU = 25,
    CADRE_ARRONDI_2 = 27,
    CADRE_SPECIAL = 30,
    CADRE_MAX = 32,
};

// Line kinds of a frame's outline; only 1 is set here.
using eTYPETRAIT = int32_t;
// Arrow directions: 0 up, 1 left, 2 down, 3 right.
using EORIENTATION = int32_t;

// The frame's interface, by slot; destructors after the operations.
class ICadre {
public:
    virtual void DestroyAgregat() = 0;                                            // 0
    virtual void AddRef() = 0;                                                    // 1
    virtual int Release() = 0;                                                    // 2
    virtual CCadre* pclGetObjet() = 0;                                            // 3
    virtual void SetStyle(STYLE_CADRE e) = 0;                                     // 4
    virtual STYLE_CADRE eGetStyle() = 0;                                          // 5
    virtual void SetEpaisseur(int n) = 0;                                         // 6
    virtual void SetCouleurFond(CCouleur cl) = 0;                                 // 7
    virtual void SetCouleur(CCouleur cl) = 0;                                     // 8
    virtual void SetCouleur(CCouleur clClair, CCouleur clFonce) = 0;              // 9
    virtual void GetCouleurs(CCouleur* pclClair, CCouleur* pclFonce, CCouleur* pclFond) = 0;  // 10
    virtual void GetReductionCadre(const tagRECT& r, tagRECT* pr) = 0;            // 11
    virtual int nEpaisseurCadre() = 0;                                            // 12
    virtual void SetHauteurDiametreArrondi(int n) = 0;                            // 13
    virtual void SetLargeurDiametreArrondi(int n) = 0;                            // 14
    virtual int nGetHauteurDiametreArrondi() = 0;                                 // 15
    virtual int nGetLargeurDiametreArrondi() = 0;                                 // 16
    virtual void SetImage(const wchar_t* pszNom) = 0;                             // 17
    virtual const wchar_t* pszGetImage() = 0;                                     // 18
    virtual IDecor9Images* PIGet9Images() = 0;                                    // 19
    virtual int nGetNbEtat9Images() = 0;                                          // 20
    virtual void SetNbEtat9Images(int n) = 0;                                     // 21
    virtual void SetFondDegrade(int b) = 0;                                       // 22
    virtual int bGetFondDegrade() = 0;                                            // 23
    virtual IFondDegrade* piGetFondDegrade() = 0;                                 // 24
    virtual void* piGetStyleCadrePRN() = 0;                                       // 25
    virtual eTYPETRAIT eGetTypeTrait() = 0;                                       // 26
    virtual void SetTypeTrait(eTYPETRAIT e) = 0;                                  // 27
    virtual void SetHauteurRayonArrondi(double d) = 0;                            // 28
    virtual void SetLargeurRayonArrondi(double d) = 0;                            // 29
    virtual double nGetHauteurRayonArrondi() = 0;                                 // 30
    virtual double nGetLargeurRayonArrondi() = 0;                                 // 31
    virtual void CopieFromICadre(ICadre* pi) = 0;                                 // 32
    virtual void _CADL2_RESERVED8() = 0;                                          // 33
    virtual void _CADL2_RESERVED9() = 0;                                          // 34
    virtual void _CADL2_RESERVED10() = 0;                                         // 35
    virtual void _CADL2_RESERVED11() = 0;                                         // 36
    virtual void _CADL2_RESERVED12() = 0;                                         // 37
    virtual void _CADL2_RESERVED13() = 0;                                         // 38
    virtual ~ICadre() = default;                                                  // 39, 40
};

class CCadre : public CObjet {
public:
    // What a frame asks of the control it belongs to (its user): the
    // window part installs these hooks, since this folder cannot see its
    // class. Without them a frame has no font context, no user is alive, no
    // image loads and no warning is raised. The caller keeps the record alive.
    struct STCrochetsUtilisateur {
        IContextePolice* (*pfnContextePolice)(CFenCommun*);
        bool (*pfnVivant)(CFenCommun*);
        // ChargeImagePNT(name, image out, size, 0, -1): true with a counted image.
        bool (*pfnChargeImagePNT)(CFenCommun*, const wchar_t* pszNom, IImagePNT** ppiImage, const tagSIZE& stTaille,
                                  int n1, int n2);
        // A run-time warning of that number with its formatted message.
        void (*pfnLeveWarning)(CFenCommun*, int nWarning, const wchar_t* pszMessage);
        // The user's logical resolution (vnGetDeviceCapsLogPixels(nUsage)); null: 96.
        int (*pfnDeviceCapsLogPixels)(CFenCommun*, int nUsage);
    };
    static void s_SetCrochetsUtilisateur(const STCrochetsUtilisateur* pst);
    // The hooks installed, or null.
    static const STCrochetsUtilisateur* s_pstGetCrochetsUtilisateur();

    // The style and thickness as they are (without SetStyle's adjustments).
    explicit CCadre(STYLE_CADRE eStyle = CADRE_AUCUN, int nEpaisseur = 0);
    CCadre(const CCadre& cl);
    // Not to itself; see CopieFrom.
    CCadre& operator=(const CCadre& cl);
    ~CCadre() override;

    // A member of its owner: the count goes down but never below the
    // owner's own reference, and the frame is never destroyed here.
    int nRelease() override;
    void CreateAgregat() override;

    // ---- Virtual operations, in slot order after those of CObjet ----
    // The inner rectangle: r less the border in pixels (see the style table).
    virtual void GetReductionCadre(const tagRECT& r, tagRECT* pr) const;
    // The user's font context; null without user.
    virtual IContextePolice* vpiGetContextePolice() const;
    virtual void SetRect(const tagRECT& r) { m_rRect = r; }
    virtual void SetRect(int l, int t, int r, int b) { m_rRect.SetRect(l, t, r, b); }
    virtual const CRectangle& stGetRect() const { return m_rRect; }
    virtual void GetInternalRect(tagRECT* pr) const { GetReductionCadre(m_rRect, pr); }
    virtual void Draw(const CInfoDessin& clInfo);
    virtual CCadreLibelle* vpclCastToCadreLibelle() { return nullptr; }
    // A single background colour to fill over the nine-image: none here.
    virtual bool _vbDessinFond1coulSur9mage(CCouleur*) { return false; }
    // Styles 5, 6, 9 and 10.
    virtual bool _bQuadrichrome() const;

    // ---- Style and colours ----
    // Stores the style, resets the line type to 1 and adjusts the thickness
    // (style 24 also gets its drawer).
    void SetStyle(STYLE_CADRE e);
    STYLE_CADRE eGetStyle() const { return m_eStyle; }
    void SetEpaisseur(int n) { m_nEpaisseur = n; }
    int nGetEpaisseur() const { return m_nEpaisseur; }
    void SetCouleurFond(CCouleur cl) { m_clFond = cl; }
    CCouleur clGetCouleurFond() const { return m_clFond; }
    // The light colour; the dark one derived from it.
    void SetCouleur(CCouleur cl);
    void SetCouleurs(CCouleur clClair, CCouleur clFonce) { m_clClair = clClair, m_clFonce = clFonce; }
    void GetCouleurs(CCouleur* pclClair, CCouleur* pclFonce, CCouleur* pclFond) const;
    void SetOpacite(uint8_t n) { m_nOpacite = n; }
    uint8_t nGetOpacite() const { return m_nOpacite; }
    void SetLargeurDiametreArrondi(int n) { m_nLargeurArrondi = n; }
    void SetHauteurDiametreArrondi(int n) { m_nHauteurArrondi = n; }
    void SetDiametreArrondiXY(int nX, int nY) { m_nLargeurArrondi = nX, m_nHauteurArrondi = nY; }
    int nGetLargeurDiametreArrondi() const { return m_nLargeurArrondi; }
    int nGetHauteurDiametreArrondi() const { return m_nHauteurArrondi; }
    void SetTypeTrait(eTYPETRAIT e) { m_eTypeTrait = e; }
    eTYPETRAIT eGetTypeTrait() const { return m_eTypeTrait; }
    void SetArrondiAvecAntiAlias(bool b) { m_bArrondiAntiAlias = b; }
    bool bArrondiAvecAntiAlias() const { return m_bArrondiAntiAlias != 0; }

    // ---- Nine-image frame ----
    // Does nothing: the count comes from the record.
    void SetNbEtat9Images(int) {}
    int nGetNbEtat9Images() const { return m_nNbEtat; }
    // With a drawer: the background colour and the centre-colour flag.
    void SetCouleurFondCentre9Image(CCouleur cl);
    const wchar_t* pszGetImage() const { return m_sImage.pszGet() ? m_sImage.pszGet() : L""; }
    // Nothing when the name equals the current one ignoring case; else
    // stores it and, with a living user, sets the nine-image mode up.
    void SetImage(const wchar_t* pszNom);
    void RechargeImageCadre();
    // Selects state column n of the drawer, or 0 when n is not below the count.
    void SetNumEtat(int n);
    bool bImageEnEchec() const { return m_bImageEchec != 0; }
    CDecor9Images* pclGet9Images() const { return m_pclDecor; }
    IDecor9Images* PIGet9Images() const;
    // For style 24: the part of r that a resize in that direction leaves unchanged.
    void GetPartie9ImageValideOnRedim(tagRECT* pr, bool bHorizontal, bool bVertical) const;

    // ---- Gradient ----
    void SetFondDegrade(int b);
    bool bGetFondDegrade() const { return m_bDegrade != 0; }
    CFondDegrade* pclGetFondDegrade() const { return m_pclDegrade; }
    IFondDegrade* piGetFondDegrade() const;

    // ---- User ----
    // Stores the user and, with a user and noInit other than 1, sets up the
    // nine-image mode with that image.
    void SetChampUserPNT(CFenCommun* pclUser, IImagePNT* piImage, unsigned nNoInit);
    CFenCommun* pclGetUser() const { return m_pclUser; }

    // ---- Sizes ----
    // The thickness the style gives (see the style table).
    int nEpaisseurCadre() const;
    // Product units to pixels through the user's font context.
    int nConvertKVVersAPI(int n) const;
    int nConvertAPIVersKV(int n) const;
    int nEpaisseurCadreAPI() const;
    int nGetLargeurDiametreArrondiAPI() const { return nConvertKVVersAPI(m_nLargeurArrondi); }
    int nGetHauteurDiametreArrondiAPI() const { return nConvertKVVersAPI(m_nHauteurArrondi); }

    // ---- Style predicates ----
    bool bSembleEnfonce() const;
    bool bArrondi() const;
    bool bChangeAuSurvol() const;
    bool bChangeSurFocus() const;
    bool bCouleurFondUniforme() const;
    bool bCentreTransparent() const;
    bool bDessinRectInterneComplexe() const;
    bool bAffichageCompletSurRect(const tagRECT& r) const;
    bool bPartieTransparente() const { return false; }
    bool bEmuleMobile() const { return false; }
    bool bCadrePrnArrondi() const { return false; }
    int nClipSiRectArrondi() const { return 0; }
    bool _bSupportCadreArrondiTransparent() const { return false; }
    void* piGetStyleCadrePRN() const { return nullptr; }

    // ---- Copies ----
    void CopieFrom(const CCadre* pcl, int nReserve = 0);
    void CopieFromSansFond(const CCadre* pcl);
    void CopieFromICadre(ICadre* pi);

    // ---- Drawing ----
    void DrawSansFond(const CInfoDessin& clInfo);
    void DrawFond(const CInfoDessin& clInfo);
    void _DrawFondRect(const CInfoDessin& clInfo, const tagRECT& r);
    // The state's look: see ModifieTypeEtNumImageSelonEtat, then Draw, then
    // the style back.
    void DessinCadreSelonEtat(const CInfoDessin& clInfo, int nEtat);
    // State 4 hovered, 1 pressed: styles 17, 3, 6 and 14 change; a
    // nine-image frame selects the state's column.
    void ModifieTypeEtNumImageSelonEtat(int nEtat);
    void DrawArrowColor(const CInfoDessin& clInfo, EORIENTATION eOrientation, int nMarge, CCouleur cl, bool bEnfonce);
    void DrawArrowThinColor(const CInfoDessin& clInfo, EORIENTATION eOrientation, int nMarge, CCouleur cl,
                            unsigned nFlags);

    // ---- Margin rectangles ----
    static void sSauveMarge(CKVBuffer& clBuffer, const tagRECT& r);
    static void sChargeMarge(CKVBuffer& clBuffer, tagRECT& r);
    static void sAppliqueMargeRect(const tagRECT& rMarges, IContextePolice* piContexte, tagRECT* pr);

protected:
    void _DrawCoin(const CInfoDessin& clInfo, int x1, int y1, int x2, int y2, CCouleur cl, int nCote);
    void _Draw3DBox(const CInfoDessin& clInfo, CCouleur clTL, CCouleur clBR);
    void _Draw4PartBox(const CInfoDessin& clInfo, const tagRECT& r, CCouleur clTLExt, CCouleur clTLInt,
                       CCouleur clBRExt, CCouleur clBRInt);
    void _Draw8PartBox(const CInfoDessin& clInfo, CCouleur c1, CCouleur c2, CCouleur c3, CCouleur c4);
    void _DrawBoxArrondi(const CInfoDessin& clInfo, CCouleur clBord);
    void _DrawLigne(const CInfoDessin& clInfo, int x1, int y1, int x2, int y2, CCouleur cl, int nLargeur);
    void _DrawMode9Image(const CInfoDessin& clInfo);
    bool _bChargeImage();
    void _InitMode9ImagePNT(IImagePNT* piImage);
    void _CreeDecor();

    // The record into c, field by field as the reader meets them; throws on a refused record.
    static void _LitEnregistrement(CKVBuffer& clBuffer, CCadre& c);
    friend CKVBuffer& operator<<(CKVBuffer&, const CCadre&);
    friend CKVBuffer& operator>>(CKVBuffer&, CCadre&);

public:
    // The fields a frame record of version 610 or above without nine images
    // or gradient sets (the corner sizes only for a rounded style), as they
    // stand, and set again as that record sets them: a record taken again
    // from the last one read (operator>>, the caption frame's reading).
    struct STChampsLus {
        STYLE_CADRE eStyle{};
        CCouleur clFond, clClair, clFonce;
        int32_t nEpaisseur = 0;
        bool bArrondi = false;
        int32_t nLargeurArrondi = 0, nHauteurArrondi = 0;
        eTYPETRAIT eTypeTrait{};
    };
    STChampsLus _stChampsLus() const;
    void _AppliqueChampsLus(const STChampsLus& st);

protected:

    STYLE_CADRE m_eStyle;
    CCouleur m_clFond = CCouleur::Transparent;
    CCouleur m_clClair = CCouleur::Sys3DClair;
    CCouleur m_clFonce = CCouleur::Sys3DFonce;
    int32_t m_nEpaisseur;
    int32_t m_nLargeurArrondi = 4;
    int32_t m_nHauteurArrondi = 4;
    int32_t m_nReserve = 0;
    CTString m_sImage;
    CDecor9Images* m_pclDecor = nullptr;  // owned
    int32_t m_bImageEchec = 0;
    int32_t m_nNbEtat = 4;
    int32_t m_bDegrade = 0;
    CFondDegrade* m_pclDegrade = nullptr;  // owned
    eTYPETRAIT m_eTypeTrait = 1;
    CRectangle m_rRect{0, 0, 0, 0};
    CFenCommun* m_pclUser = nullptr;  // not owned
    uint8_t m_nOpacite = 255;
    int32_t m_bSansFond = 0;
    int32_t m_bArrondiAntiAlias = 0;
    uint8_t m_bCouleurCentre = 0;
};

// The frame slots of an aggregate over a frame, or over a class derived
// from it whose aggregate adds its own slots after them (the caption
// frames'): a back pointer, sharing the object's count.
template <class I, class O>
class CICadreBase : public I {
public:
    explicit CICadreBase(O* pcl) : m_pclObjet(pcl) {}
    void DestroyAgregat() override { delete this; }
    void AddRef() override { m_pclObjet->AddRef(); }
    int Release() override { return m_pclObjet->nRelease(); }
    CCadre* pclGetObjet() override { return m_pclObjet; }
    void SetStyle(STYLE_CADRE e) override { m_pclObjet->SetStyle(e); }
    STYLE_CADRE eGetStyle() override { return m_pclObjet->eGetStyle(); }
    void SetEpaisseur(int n) override { m_pclObjet->SetEpaisseur(n); }
    void SetCouleurFond(CCouleur cl) override { m_pclObjet->SetCouleurFond(cl); }
    void SetCouleur(CCouleur cl) override { m_pclObjet->SetCouleur(cl); }
    // Both colours as they are.
    void SetCouleur(CCouleur clClair, CCouleur clFonce) override { m_pclObjet->SetCouleurs(clClair, clFonce); }
    void GetCouleurs(CCouleur* a, CCouleur* b, CCouleur* c) override { m_pclObjet->GetCouleurs(a, b, c); }
    void GetReductionCadre(const tagRECT& r, tagRECT* pr) override { m_pclObjet->GetReductionCadre(r, pr); }
    int nEpaisseurCadre() override { return m_pclObjet->nEpaisseurCadre(); }
    void SetHauteurDiametreArrondi(int n) override { m_pclObjet->SetHauteurDiametreArrondi(n); }
    void SetLargeurDiametreArrondi(int n) override { m_pclObjet->SetLargeurDiametreArrondi(n); }
    int nGetHauteurDiametreArrondi() override { return m_pclObjet->nGetHauteurDiametreArrondi(); }
    int nGetLargeurDiametreArrondi() override { return m_pclObjet->nGetLargeurDiametreArrondi(); }
    void SetImage(const wchar_t* psz) override { m_pclObjet->SetImage(psz); }
    const wchar_t* pszGetImage() override { return m_pclObjet->pszGetImage(); }
    IDecor9Images* PIGet9Images() override { return m_pclObjet->PIGet9Images(); }
    int nGetNbEtat9Images() override { return m_pclObjet->nGetNbEtat9Images(); }
    void SetNbEtat9Images(int) override {}
    void SetFondDegrade(int b) override { m_pclObjet->SetFondDegrade(b); }
    int bGetFondDegrade() override { return m_pclObjet->bGetFondDegrade(); }
    IFondDegrade* piGetFondDegrade() override { return m_pclObjet->piGetFondDegrade(); }
    void* piGetStyleCadrePRN() override { return nullptr; }
    eTYPETRAIT eGetTypeTrait() override { return m_pclObjet->eGetTypeTrait(); }
    void SetTypeTrait(eTYPETRAIT e) override { m_pclObjet->SetTypeTrait(e); }
    // A radius is stored as the integer part of twice itself; read back as half the diameter.
    void SetHauteurRayonArrondi(double d) override { m_pclObjet->SetHauteurDiametreArrondi(static_cast<int>(d * 2)); }
    void SetLargeurRayonArrondi(double d) override { m_pclObjet->SetLargeurDiametreArrondi(static_cast<int>(d * 2)); }
    double nGetHauteurRayonArrondi() override { return m_pclObjet->nGetHauteurDiametreArrondi() * 0.5; }
    double nGetLargeurRayonArrondi() override { return m_pclObjet->nGetLargeurDiametreArrondi() * 0.5; }
    void CopieFromICadre(ICadre* pi) override { m_pclObjet->CopieFromICadre(pi); }
    void _CADL2_RESERVED8() override {}
    void _CADL2_RESERVED9() override {}
    void _CADL2_RESERVED10() override {}
    void _CADL2_RESERVED11() override {}
    void _CADL2_RESERVED12() override {}
    void _CADL2_RESERVED13() override {}

protected:
    O* m_pclObjet;
};

// The frame's aggregate.
class CICadre final : public CICadreBase<ICadre, CCadre> {
public:
    using CICadreBase::CICadreBase;
};

// The record: tag 610, style, background, light and dark colours,
// thickness, the rounding diameters for the rounded styles, a size word
// (from itself to the end), the image name, nine-image record and state
// count for style 24, the gradient flag and record, for style 30 an empty
// block (length 0), and the line type. Tags 600 to 701 are read; a first
// word of 16 or less is the style of an untagged record (version 600).
// Below 600: error 10014, above 701: 10084 (tag "KVOBJ"); a record cut
// short: 10011 with the reader at the buffer's end.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadre& clCadre);
CKVBuffer& operator>>(CKVBuffer& clBuffer, CCadre& clCadre);
