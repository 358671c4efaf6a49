// A pane (CVoletBase): one page of a control with panes, at once a named
// object of the language and a container of controls. It holds its
// caption and image name, its state and visibility (current and initial),
// the control with panes that holds it (its parent, not counted) and its
// index in that control's list, the anchoring reference rectangle of the
// pane area and the list of its controls that lie outside that area
// (external controls). Showing and hiding a pane shows and hides its
// controls; CVoletOnglet (VoletOnglet.h), the pane of the tab control,
// adds its record, its tab button's look and its support window.
//
// VoletBase.cpp holds the generic pane; the moves of controls listed on
// several panes (DeplaceChampMultiVoletSurActivation and the z-order
// renumbering) are in VoletBaseMembres.cpp.
#pragma once
#include <cstdint>
#include <vector>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

class CChamp;
class CChampAVoletBase;
class CVoletDynamique;
class IVisiteurTraduction;
class QWidget;

class CVoletBase : public CObjetAPCodeOBJ, public CConteneurChamp {
public:
    // Pane states take the values of the control states; 2 is hidden and
    // 3 is never stored.
    enum : int32_t { ETAT_ACTIF = 0, ETAT_GRISE = 1, ETAT_INVISIBLE = 2, ETAT_INTERDIT = 3, ETAT_LECTURE_SEULE = 4 };

    // A pane of pclParent (null: a pane in no control yet) at nIndice.
    CVoletBase(CChampAVoletBase* pclParent, int nIndice);
    ~CVoletBase() override;

    // ---- Overrides of the object with code ----
    // The parent's virtual machine; null without a parent.
    IVM* piGetVM() override;
    // The pane itself when it bears the name (modes other than 0 and 4),
    // then the container's search; with mode 2 and nothing found, the
    // parent's own search with mode 2.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) override;
    CVoletBase* vpclCastToVoletBase() override { return this; }
    // The container of the parent control; null without a parent.
    CConteneurChamp* pclGetConteneur() override;
    CConteneurChamp* vpclCastToConteneurChamps() override { return this; }
    // "%s[%d]": the parent's full name and index + 1.
    void GetNomComplet(CTString& sNom) override;
    // "%s[%d]": the parent's name and index + 1; an empty text without parent.
    void xGet_PropNom(CAny* pclResultat, const STProp* pstProp) override;
    // Shows or hides the pane (see the algorithm in VoletBase.cpp).
    void xSet_PropVisible(const CAny& clValeur, const STProp* pstProp) override;
    // The pane itself, as object kind 5.
    void vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) override;

    // ---- Operations added, in slot order ----
    // The pane's native window; none for a generic pane.
    virtual QWidget* hGetHwnd() { return nullptr; }
    // Creates the pane's screen objects in the parent widget at the
    // rectangle; a generic pane has none and answers false.
    virtual bool vbCreate(QWidget* pParent, const tagRECT& rc);
    // Container part: adds the control with the parent's window (unless
    // flag 2), removes it (see VoletOnglet for the external controls).
    void vAddChampEx(CChamp* pclChamp, unsigned nFlags) override;
    void vDelChampEx(CChamp* pclChamp, unsigned nFlags) override;
    // The focus before the first control: the last control of the pane
    // in tab order, or the parent control when the pane has none.
    void DonneFocusAvantLePremier() override;
    // The focus after the last control: the control after the parent in
    // the parent's container (the window's main container without one).
    void DonneFocusApresLeDernier(int nCause) override;
    CVoletBase* vpclGetVoletBase() override { return this; }
    bool vbConteneurEstDansFenetreInterne() override;
    QWidget* vhGetParentPourClonage() override { return hGetHwnd(); }
    // The parent's automatic text colour (0xFF000001 without parent).
    uint32_t vclGetcouleurTexteAuto() override;
    virtual void vTermSurOnDestroyOnglet() {}
    virtual void vSetChampAVoletParent(CChampAVoletBase* pclParent) { m_pclParent = pclParent; }
    virtual void vChangeLangueVolet() {}
    // The parent's answers (false / true / false / false without parent);
    // visible also needs the pane's own visible flag.
    bool bIsGrayed() override;
    bool bIsEnabled() override;
    bool bIsReadOnly() override;
    bool bIsVisible() override;
    // Inactive while being deactivated or when not the parent's active
    // pane.
    virtual bool vbVoletInactif(int nMode);
    bool vbVoletInactif() override { return vbVoletInactif(0); }
    virtual CVoletDynamique* vpclCastToVoletDynamique() { return nullptr; }
    virtual bool vbEstDetache() { return false; }
    virtual void* vpclGetFenLookDetache() { return nullptr; }
    virtual uint32_t vclGetCouleurFondSiDetache() { return 0xFF000000u; }
    virtual uint32_t vclGetCouleurFondNonTransparente() { return 0x00FFFFFFu; }
    // Shows (bAffiche 1) or hides the pane: its support window (the
    // widget vhGetParentPourClonage answers), every control below it told
    // vOnChangeVoletActif, and the widgets of the external controls shown
    // (when they report themselves visible) or hidden; their own visible
    // flags do not change.
    virtual void _Active(int bAffiche, int nOption);

    // ---- Names both bases carry ----
    void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* /*pst*/) override {}
    CFenPrincipale* vpclCastToFenPrincipale() override { return nullptr; }
    CChampConteneurChamp* pclCastToChampConteneurChamp() override { return nullptr; }
    CVoletOnglet* pclCastToVoletOnglet() override { return nullptr; }
    CChampFenetreInterne* vpclCastToFenetreInterne() override { return nullptr; }
    CChampTiroir* vpclCastToChampTiroir() override { return nullptr; }

    // ---- Other operations ----
    // The control with panes that holds the pane (not counted), or null.
    CChampAVoletBase* pclGetChampAVoletParent() const { return m_pclParent; }
    // The pane's position in its parent's list, from 0; the parent keeps
    // it in step with the list.
    int nGetIndice() const { return m_nIndice; }
    void SetIndice(int nIndice) { m_nIndice = nIndice; }

    const CTString& sGetLibelle() const { return m_sLibelle; }
    const wchar_t* pszGetLibelle() const { return m_sLibelle.pszGet(); }
    // Stores the caption as it is (the caption property does more).
    void SetLibelleDirect(const wchar_t* psz) { m_sLibelle = psz ? psz : L""; }
    const CTString& sGetImage() const { return m_sImage; }
    const CTString& sGetTexte2() const { return m_sTexte2; }
    int nGetEtat() const { return m_nEtat; }
    int nGetEtatInitial() const { return m_nEtatInitial; }
    bool bGetVisible() const { return m_bVisible != 0; }
    bool bGetVisibleInitial() const { return m_bVisibleInitial != 0; }
    // The flag alone, without showing or hiding anything.
    void SetVisibleDirect(bool b) { m_bVisible = b ? 1 : 0; }
    bool bEnDesactivation() const { return m_bDesactivation != 0; }

    // Ignored when equal to the current state or 3; otherwise stored, and
    // when the parent has a window it recomputes its geometry, repaints,
    // and the controls' states are brought up to date.
    void SetState(int nEtat);
    // _Active(1, 1); Desactive hides with the deactivating flag set.
    void Active();
    void Desactive();
    // The parent's active index is the pane's index.
    bool bEstVoletActif() const;
    // Makes the pane active through the parent when it is activable.
    void SetAsVoletActif(int nCause);

    // The anchoring reference rectangle of the pane area; flag 4 copies
    // only top and bottom, else flag 2 only left and right, else all.
    void SetRectRefAncrage(const tagRECT& rc, unsigned nFlags);
    void SetRectInitial(const tagRECT& rc) { m_rcRefAncrage = rc; }
    const tagRECT& rcGetRefAncrage() const { return m_rcRefAncrage; }

    // The controls of the pane that lie outside its area (not counted).
    int nGetNbChampExterne() const { return static_cast<int>(m_tabChampsExternes.size()); }
    CChamp* pclGetChampExterne(int i) const {
        return i >= 0 && i < nGetNbChampExterne() ? m_tabChampsExternes[static_cast<size_t>(i)] : nullptr;
    }
    bool bEstChampExterneListe(const CChamp* pclChamp) const;

    // Every control below the pane that lies in a plane and in the same
    // internal window as the parent is told of the plane change.
    void OnVoletChangePlanFenetre(int nAncien, int nNouveau, unsigned nFlags);

    // ---- pane membership (IA) ----
    // Moves of the controls listed on several panes when pane nIndice
    // becomes active: those outside the pane area at once, the others from
    // the bottom of the stack up, keeping their z-orders; then this pane
    // and pane nIndice are renumbered. The renumbering gives the direct
    // controls the z-orders 1, 2, 3 ... in their order, those without a
    // z-order last, equal ones in list order (VoletBaseMembres.cpp).
    void DeplaceChampMultiVoletSurActivation(int nIndice);
    void _ReforceZOrderChaqueChamp();
    // ---- end pane membership (IA) ----

protected:
    // The list of external controls (not counted).
    void _AjouteChampExterneListe(CChamp* pclChamp);
    void _RetireChampExterneListe(const CChamp* pclChamp);

    // In declared order.
    CTString m_sLibelle;
    CTString m_sImage;
    // Read and written with the caption's code page; not otherwise used.
    CTString m_sTexte2;
    int32_t m_nEtatInitial = 0;
    int32_t m_bVisibleInitial = 1;
    CChampAVoletBase* m_pclParent;  // not counted
    int32_t m_nIndice;
    std::vector<CChamp*> m_tabChampsExternes;  // not counted
    int32_t m_nEtat = 0;
    int32_t m_bVisible = 1;
    tagRECT m_rcRefAncrage{0, 0, 0, 0};
    int32_t m_bDesactivation = 0;
};
