// The control with panes (CChampAVoletBase), base of the tab control: an
// ordered list of panes (CVoletBase, each a container of controls), of
// which at most one is active. It keeps the list and its numbering (every
// pane holds its own index and a back reference to this control), says
// which pane may be activated, moves the activation to the next or the
// previous activable pane, answers hot letters, the focus and the tab stop,
// walks over the controls of all panes, and passes naming, translation,
// planes, DPI changes and anchoring reference sizes on to the panes.
//
// Which pane is shown, where the pane frame lies and which kind of pane is
// created belong to the derived control. Those operations answer neutral
// values here (no pane created, the whole control as the pane frame, the
// activation only recorded), so that a control that does not lay out tabs
// yet still works.
//
// The list owns one reference on each pane. Every access by index is
// checked against the list itself, so that an index outside it never
// reaches the array, whatever a derived control did with the count.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/platform/WinGDI.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"

class CInfoDessin;
class CSimpleBuffer;
class CVoletBase;
class IVoletBase;

class CChampAVoletBase : public CChamp, public IEnumereChamp {
public:
    // Options of the pane-frame rectangle, read by the derived control: the
    // style's vertical margin, less the pane frame's border, not clamped,
    // from the anchoring reference size instead of the current size.
    enum OptionGRCV : unsigned {
        GRCV_MARGE_VERTICALE = 1,
        GRCV_MOINS_BORDURE = 2,
        GRCV_SANS_LIMITE = 4,
        GRCV_TAILLE_REF = 8,
    };
    // Passed through to the derived control's pane creation; always 0 here.
    enum EOtionCree : int { CREE_DEFAUT = 0 };
    // Removal flag: run the modification event when the active pane had to change.
    static constexpr int SUPPRIME_AVEC_MODIF = 4;
    // The modification event of the control.
    static constexpr int EVT_MODIFICATION = 17;

    CChampAVoletBase();
    // Releases every pane.
    ~CChampAVoletBase() override;
    CChampAVoletBase(const CChampAVoletBase&) = delete;
    CChampAVoletBase& operator=(const CChampAVoletBase&) = delete;

    // ==== Control operations overridden ====
    // Every pane is told first, then the control base.
    void vTermSurOnDestroy() override;
    // The control's caches, then those of every control of every pane.
    void InvalideCacheDpi() override;
    // The controls of all panes, pane after pane (depth first in each).
    int nGetTotalNbSousChamp() override;
    CChamp* pclGetSousChamp(int i) override;
    // After the base: when the control is visible in the new plane (or in
    // no plane, or in an internal window) and visible apart from tabs,
    // every pane brings its controls' states up to date and passes the
    // change on.
    void onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) override;
    // The control itself (modes other than 0 and 4), then the panes (each:
    // its own search, then the pane itself); mode 2 searches the panes with
    // mode 1 and then asks the control's container with mode 2.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) override;
    // A pane answering the key becomes active (focus first when the control
    // takes it), then the modification event runs; without one the base.
    void vExecActionLettreAppel(unsigned nTouche) override;
    // The control's own hot letter, or a pane answering the key.
    bool vbEstLettreAppel(unsigned nTouche) override;
    // The control itself when it is a tab stop (or nCause 2), else the
    // first control of the active pane in tab order; false without one.
    bool bSetFocus(int nCause, CChamp** ppclPrecedent) override;
    // Visible and enabled, and either a tab stop itself or (mode other
    // than 1) the active pane has a first control in tab order.
    bool vbTabStop(int nMode) override;
    bool _vbTabStopSelonEtat() override { return false; }
    // Whether one pane holds the control directly.
    using CChamp::vbPossedeChamp;
    virtual bool vbPossedeChamp(CChamp* pclChamp);
    // Each pane's controls leave their pane.
    void vDeleteAllChildExec() override;
    // Each pane's controls, each followed by its own descendants.
    void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tabListe) override;
    // After the base, each pane's caption follows the new language where
    // the program did not change it, and each pane is told.
    void vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) override;
    // The control's own texts, then every pane.
    void vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) override;
    // Pane n - 1 for 1 <= n <= number of panes; else error 10015.
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override;
    // Each pane's direct controls in / out of that container's table of
    // descendants (their own children follow through the container).
    void vAddFilsToTableRechAnyChild(CConteneurChamp* pclConteneur) override;
    void vDelFilsToTableRechAnyChild(CConteneurChamp* pclConteneur, int nOptions) override;
    // The base stores the size; with flag 1 the panes' controls take the
    // difference; every pane takes the pane frame at that size as its
    // anchoring reference rectangle (flags 2 and 4 as the pane reads them).
    void SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) override;
    CChampAVoletBase* vpclCastToChampAVoletBase() override { return this; }

    // ==== Operations added, in slot order ====
    // The number of panes, whatever the argument.
    virtual int vnGetNbVoletEx(unsigned /*nOption*/) { return m_nNbVolet; }
    // The pane whose tab lies under the point (client coordinates), -1 for none.
    virtual int vnGetNumvoletFromPos(int /*nX*/, int /*nY*/) { return -1; }
    // Makes pane nIndice active; here the index is only recorded (for a
    // valid index).
    virtual void vSetVoletActif(int nIndice, int nCause);
    // The pane frame; here the whole control (at its reference size with
    // option 8).
    virtual void vGetRectCadreVolet(tagRECT* prc, unsigned nOptions);
    virtual void vGetRectCadreVoletFromRect(const tagRECT& rcChamp, tagRECT* prc, unsigned nOptions);
    virtual void vUpdateLargeurBouton() {}
    virtual void vUpdateNbVoletVisible() {}
    // A new pane of the derived kind, not yet in the list, with one
    // reference; none here.
    virtual CVoletBase* vpclCreeVolet(EOtionCree /*eOption*/) { return nullptr; }
    virtual bool vbEstVoletMDI() { return false; }
    // The panes themselves, in every order.
    int vnGetNbChampAEnumerer() override { return vnGetNbVoletEx(1); }
    CObjetAPCodeOBJ* vpclEnumereChamp_ParOrdreDeCreation(int i) override;
    CObjetAPCodeOBJ* vpclEnumereChamp_ParTabOrder(int i) override { return vpclEnumereChamp_ParOrdreDeCreation(i); }
    CObjetAPCodeOBJ* vpclEnumereChamp_ParZOrder(int i) override { return vpclEnumereChamp_ParOrdreDeCreation(i); }
    // Draws the pane frame; nothing drawn here.
    virtual bool vbDessinCadrevolets(const CInfoDessin& /*clDessin*/) { return false; }
    // The control's modification event (17).
    virtual bool _bExecuteCodeModif();
    // A click on the tab of pane nIndice; here the pane becomes active.
    virtual void onChangeVoletActifParClic(int nIndice);
    virtual bool vbVoletDetachable() { return false; }

    // ==== The pane list ====
    int nGetNumVoletActif() const { return m_nNumVoletActif; }
    bool bEstNumVoletValide(int nIndice) const { return nIndice >= 0 && nIndice < m_nNbVolet; }
    // Pane nIndice, null outside the list.
    CVoletBase* pclGetVoletBase(int nIndice) const;
    // The active pane, null when none is.
    CVoletBase* pclGetVoletBaseActif() const { return pclGetVoletBase(m_nNumVoletActif); }
    // The index of the pane in the list, -1 when absent.
    int nGetNumVoletFromPtr(const CVoletBase* pclVolet) const;
    // The interface of pane nIndice with one more reference (the caller
    // releases it), null for an invalid index.
    IVoletBase* pIGetVolet(int nIndice);
    // A new pane (not added) through its interface, which holds its only reference.
    IVoletBase* pICreeVolet();
    // A new pane with that caption appended; null when none could be created.
    CVoletBase* AjouteVolet(const wchar_t* pszLibelle);
    // Appends / inserts the pane behind the interface; the list takes one
    // more reference. False for a pane already in a list.
    bool AjouteVolet(IVoletBase* piVolet);
    CVoletBase* InsereVolet(const wchar_t* pszLibelle, int nIndice);
    bool InsereVolet(IVoletBase* piVolet, int nIndice);
    // The primitive forms: the list takes the caller's reference (on
    // success only); bDepuisEditeur leaves the descendants' names and
    // initialisation events alone.
    bool _AjouteVolet(CVoletBase* pclVolet, unsigned bDepuisEditeur);
    // Before nIndice: a negative index counts as 0, one at or past the
    // count appends.
    bool _InsereVolet(CVoletBase* pclVolet, int nIndice, unsigned bDepuisEditeur);
    // Swaps two panes; the active index follows its pane.
    void EchangeVolet(int a, int b);
    void SupprimeVolet(int nIndice) { _SupprimeVoletOpt(nIndice, 1); }
    // Removes pane nIndice; with flag 4, when the active pane had to change,
    // the modification event runs first and may refuse the removal.
    void _SupprimeVoletOpt(int nIndice, int nFlags);
    // Releases every pane; no pane is active.
    void SupprimeToutVolet();

    // ==== Activation ====
    // The pane exists, is visible, not detached and enabled (state 0).
    bool bEstActivable(int nIndice) const;
    int _nGetNbVoletActivable() const;
    // The first activable pane after the active one (no wrapping), -1 for none.
    int nGetNumVoletActivableSuivant() const;
    // The last activable pane before the active one, -1 for none.
    int nGetNumVoletActivablePrecedent() const;
    // The first activable pane at or after nDepuis, -1 for none.
    int nGet1erActivable(int nDepuis) const;
    // The next activable pane becomes active (flag 1: not past the last
    // pane); false when there is none.
    bool VaVoletSuivant(int nFlags);
    // The previous activable pane becomes active, wrapping; nothing when
    // there is none.
    void VaVoletPrecedent();

    // ==== Keyboard ====
    // The first pane, neither hidden (2) nor read-only (4), whose caption's
    // hot letter is the key; -1 for none (and for a key of 0).
    int _nGetVoletFromKeyCode(unsigned nTouche) const;

    // ==== Other ====
    int nGetFlagChargeImageVolet() const { return 1; }
    // The control's record, in its coded form, into the caller's buffer.
    void Serialise(CSimpleBuffer* pclSortie, int nOption);
    // After a pane joined the list of a live control: names of its
    // controls, its window, the geometry, its controls' initialisation.
    void _PostAjoutOIuInsertionVolet(CVoletBase* pclVolet, unsigned bDepuisEditeur);
    // The modification by the user: false when the window died meanwhile,
    // else the modification event's answer.
    bool _bOnModificationByUser();
    // The tab under a point, for the controller; a derived control may
    // answer it directly.
    virtual int nGetNumvoletFromPos(int nX, int nY) { return vnGetNumvoletFromPos(nX, nY); }
    // Pane nIndice becomes active: the controls listed on several panes
    // move to it from every other pane (from it too in editor mode);
    // nothing when the panes are detachable.
    void _DeplaceChampMultiVoletSurActivation(int nIndice);

protected:
    // The pane behind an interface, null when none.
    static CVoletBase* _spclVoletDe(IVoletBase* piVolet);
    // Whether the pane already belongs to this list or to its parent's.
    bool _bVoletDejaListe(CVoletBase* pclVolet) const;
    int _nGetNbVoletListe() const { return m_tabVolet.nGetNbElement(); }
    // Each pane takes its position as its index; the count follows the list.
    void _RenumeroteDepuis(int nDebut);
    // The pane's direct controls out of the control's container's table of
    // descendants (before the pane leaves, so that no name outlives it).
    void _RetireNomsVolet(CVoletBase* pclVolet);

    // In declared order.
    CTTableauPtr<CVoletBase> m_tabVolet;  // one reference each
    int32_t m_nNbVolet = 0;
    int32_t m_nNumVoletActif = -1;
};
