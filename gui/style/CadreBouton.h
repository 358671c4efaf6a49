// Button frames: one frame and one caption for each of the four button
// states (normal, hovered, pressed, the window's default button), kept by
// the button style and drawn by the button view. Each state frame also
// carries the free positions of the icon and of the caption for its state
// (InfoPosLibreBtn.h). CICadreBouton is the aggregate (a back pointer,
// sharing the frame's count); the button frame is a member of its style:
// its release never destroys it.
#pragma once
#include <cstdint>

#include "base/gdi/Couleur.h"
#include "base/objects/Objet.h"
#include "base/platform/WinGDI.h"
#include "gui/habillage/Cadre.h"
#include "gui/habillage/Libelle.h"

class CCadreBouton;
class CFenCommun;
class CInfoDessin;
class CInfoPosLibreBtn;
class CKVBuffer;
class CStyle;
class ICadre;
class IContextePolice;
class ILibelle;

// Button states.
enum BOUTON_ETAT : int32_t {
    BOUTON_NORMAL = 0,
    BOUTON_SURVOL = 1,   // hovered
    BOUTON_ENFONCE = 2,  // pressed
    BOUTON_DEFAUT = 3,   // the look of the window's default button
};
constexpr int NB_BOUTON_ETAT = 4;

// True for the states 0 to 3.
inline bool bBoutonEtatEstvalide(int e) { return e >= 0 && e < NB_BOUTON_ETAT; }
// The state of the older seven-state numbering: 0 -> 0, 2 -> 1, 4 -> 2 (true);
// 5 -> 3 (false); any other -> 0 (false).
bool bEtat20Vers21(int nAncien, BOUTON_ETAT* peNouveau);

// The frame of one button state, with the state's free positions of the
// icon and the caption (owned, null until made).
class CCadre1EtatBtn : public CCadre {
public:
    CCadre1EtatBtn() : CCadre(CADRE_FOND, 1) {}
    // Copies the frame and the free positions.
    CCadre1EtatBtn(const CCadre1EtatBtn& cl);
    CCadre1EtatBtn& operator=(const CCadre1EtatBtn& cl);
    ~CCadre1EtatBtn() override;

    // CCadre::CopieFrom(other, 1): the frame only.
    void CopieFrom(const CCadre1EtatBtn* pcl) { CCadre::CopieFrom(pcl, 1); }
    // Drops its own positions; when the other has an icon position, makes
    // both and copies both from the other's.
    void CopieIPLNFrom(const CCadre1EtatBtn* pcl);
    // Makes both positions when absent.
    void CreeIPLN();
    CInfoPosLibreBtn* pclGetPosLibreIcone() const { return m_pclPosIcone; }
    CInfoPosLibreBtn* pclGetPosLibreLibelle() const { return m_pclPosLibelle; }

private:
    CInfoPosLibreBtn* m_pclPosIcone = nullptr;    // owned
    CInfoPosLibreBtn* m_pclPosLibelle = nullptr;  // owned
};

// The button frame's interface, by slot; destructors after the operations.
class ICadreBouton {
public:
    virtual void DestroyAgregat() = 0;                                     // 0
    virtual void AddRef() = 0;                                             // 1
    virtual int Release() = 0;                                             // 2
    virtual CCadreBouton* pclGetObjet() = 0;                               // 3
    // The state frame's interface, without a new reference; null for an invalid state.
    virtual ICadre* piGetCadreEtat(BOUTON_ETAT e) = 0;                     // 4
    virtual void SetStyle(STYLE_CADRE e) = 0;                              // 5
    virtual void SetEpaisseur(int n) = 0;                                  // 6
    virtual void SetCouleurFond(CCouleur cl) = 0;                          // 7
    virtual void SetCouleur(CCouleur cl) = 0;                              // 8
    virtual void SetCouleur(CCouleur clClair, CCouleur clFonce) = 0;       // 9
    virtual void GetReductionCadre(const tagRECT& r, tagRECT* pr) = 0;     // 10
    // The state caption's interface, without a new reference; null for an invalid state.
    virtual ILibelle* piGetLibelleEtat(BOUTON_ETAT e) = 0;                 // 11
    virtual void SetCouleurLibelle(CCouleur cl) = 0;                       // 12
    virtual void SetCouleurFondLibelle(CCouleur cl) = 0;                   // 13
    virtual void SetAlign(EVAlign eV, EHAlign eH) = 0;                     // 14
    virtual void SetPoliceLibelle(const tagLOGFONTW* pst) = 0;             // 15
    virtual void SetMultiligne(bool b) = 0;                                // 16
    virtual bool bGetMultiligne() = 0;                                     // 17
    virtual void SetStyle_OBSOLETE(int n) = 0;                             // 18: nothing
    virtual ~ICadreBouton() = default;                                     // 19, 20
};

class CCadreBouton : public CObjet {
public:
    // Frames of styles 6, 6, 4, 6 (thickness 1, anti-aliased rounding);
    // captions on the font context, centred both ways, '&' marking the hot
    // letter, a right-aligned multi-line text laid out left.
    explicit CCadreBouton(IContextePolice* piContexte = nullptr);
    CCadreBouton(const CCadreBouton& cl);
    CCadreBouton& operator=(const CCadreBouton& cl);
    ~CCadreBouton() override;

    // ---- Virtual operations, in slot order after those of CObjet ----
    // Counts; a member of its style: never below the style's reference,
    // never destroyed here.
    void AddRef() override;
    int nRelease() override;
    void CreateAgregat() override;
    // State 0's.
    virtual void GetReductionCadre(const tagRECT& r, tagRECT* pr) const;

    // ---- Frames (all four states) ----
    // Style 17 then gives the hovered state 22, the pressed 21 and the default look 17.
    void SetStyle(STYLE_CADRE e);
    void SetEpaisseur(int n);
    void SetCouleurFond(CCouleur cl);
    // The light colour of each frame, its dark one derived.
    void SetCouleur(CCouleur cl);
    // Both edge colours as they are.
    void SetCouleur(CCouleur clClair, CCouleur clFonce);
    void SetRect(const tagRECT& r);
    // The rounding diameters 2 x rx and 2 x ry.
    void SetRayonArrondi(int nRx, int nRy);
    // Each frame with a gradient derives its colours from the base.
    void SetTouteCouleurSurBaseSiDegrade(CCouleur clBase);

    // ---- Captions (all four states) ----
    void SetCouleurLibelle(CCouleur cl);
    void SetCouleurFondLibelle(CCouleur cl);
    void SetAlign(EVAlign eV, EHAlign eH);
    void SetPoliceLibelle(const tagLOGFONTW& st);
    // The resolution is not used.
    void SetPoliceLibelleDPI(const tagLOGFONTW& st, int nDPI);
    void SetEllipse(uint32_t dwMode);
    void SetMultiligne(bool b);
    // State 0's.
    bool bGetMultiligne() const { return m_aclLibelle[0].bGetMultiligne(); }
    // Each caption takes the zone, moved by (1, 1) when its state's frame looks sunken.
    void SetZoneLibelle(const tagRECT& r);
    void SetResolutionPolice(int) {}

    // ---- Access ----
    // The state's frame; state 0's for an invalid state.
    CCadre1EtatBtn& clGetCadreEtat(int e) { return m_aclCadre[bBoutonEtatEstvalide(e) ? e : 0]; }
    const CCadre1EtatBtn& clGetCadreEtat(int e) const { return m_aclCadre[bBoutonEtatEstvalide(e) ? e : 0]; }
    // Null for an invalid state.
    CLibelle* pclGetLibelle(int e) { return bBoutonEtatEstvalide(e) ? &m_aclLibelle[e] : nullptr; }
    const CLibelle* pclGetLibelleConst(int e) const { return bBoutonEtatEstvalide(e) ? &m_aclLibelle[e] : nullptr; }
    // Without a new reference; null for an invalid state.
    ICadre* piGetCadreEtat(int e);
    ILibelle* piGetLibelleEtat(int e);
    // The caption's text colour; black for an invalid state.
    CCouleur clGetCoulLibelle(int e) const;
    const CRectangle& stGetRect() const { return m_aclCadre[0].stGetRect(); }

    // ---- Drawing (nothing for an invalid state) ----
    void DrawCadre(const CInfoDessin& clInfo, int e);
    // The text with the state's caption (greyed when bGrise), the rectangle used to prUtilise.
    void DrawLibelle(CInfoDessin& clInfo, int e, const wchar_t* pszTexte, int bGrise, tagRECT* prUtilise);

    // ---- Copies ----
    // Flags & 9 equal to 8: each frame copied whole when its style equals
    // the other's, else only its background and edge colours; captions not
    // copied. Otherwise frames copied whole and captions copied keeping
    // their own font context, alignments and ellipsis mode.
    void CopyFromPourGabarit(const CCadreBouton& cl, CFenCommun* pclChamp, unsigned nFlags);

    // ---- Record ----
    // Style versions above 271: four frame-and-caption pairs in state order;
    // up to 271: seven pairs in the older state order (states 1, 3, 5 and 6
    // dropped), state 3 then a copy of state 0. Captions are read through
    // the style's readers, which carry its font-unit mode. Throws on a
    // refused or short record (the frame and caption readers' errors).
    void DeserialiseCadreBtn(CKVBuffer& clBuffer, int nVersionStyle, CStyle& clStyle);

private:
    friend CKVBuffer& operator<<(CKVBuffer&, const CCadreBouton&);

    CCadre1EtatBtn m_aclCadre[NB_BOUTON_ETAT];
    CLibelle m_aclLibelle[NB_BOUTON_ETAT];
};

// The button frame's aggregate; each slot forwards to the operation of the same name.
class CICadreBouton final : public ICadreBouton {
public:
    explicit CICadreBouton(CCadreBouton* pcl) : m_pclObjet(pcl) {}
    void DestroyAgregat() override { delete this; }
    void AddRef() override { m_pclObjet->AddRef(); }
    int Release() override { return m_pclObjet->nRelease(); }
    CCadreBouton* pclGetObjet() override { return m_pclObjet; }
    ICadre* piGetCadreEtat(BOUTON_ETAT e) override { return m_pclObjet->piGetCadreEtat(e); }
    void SetStyle(STYLE_CADRE e) override { m_pclObjet->SetStyle(e); }
    void SetEpaisseur(int n) override { m_pclObjet->SetEpaisseur(n); }
    void SetCouleurFond(CCouleur cl) override { m_pclObjet->SetCouleurFond(cl); }
    void SetCouleur(CCouleur cl) override { m_pclObjet->SetCouleur(cl); }
    void SetCouleur(CCouleur clClair, CCouleur clFonce) override { m_pclObjet->SetCouleur(clClair, clFonce); }
    void GetReductionCadre(const tagRECT& r, tagRECT* pr) override { m_pclObjet->GetReductionCadre(r, pr); }
    ILibelle* piGetLibelleEtat(BOUTON_ETAT e) override { return m_pclObjet->piGetLibelleEtat(e); }
    void SetCouleurLibelle(CCouleur cl) override { m_pclObjet->SetCouleurLibelle(cl); }
    void SetCouleurFondLibelle(CCouleur cl) override { m_pclObjet->SetCouleurFondLibelle(cl); }
    void SetAlign(EVAlign eV, EHAlign eH) override { m_pclObjet->SetAlign(eV, eH); }
    void SetPoliceLibelle(const tagLOGFONTW* pst) override {
        if (pst) m_pclObjet->SetPoliceLibelle(*pst);
    }
    void SetMultiligne(bool b) override { m_pclObjet->SetMultiligne(b); }
    bool bGetMultiligne() override { return m_pclObjet->bGetMultiligne(); }
    void SetStyle_OBSOLETE(int) override {}

private:
    CCadreBouton* m_pclObjet;
};

// For states 0 to 3 in order, the frame's record then the caption's.
CKVBuffer& operator<<(CKVBuffer& clBuffer, const CCadreBouton& clCadre);
