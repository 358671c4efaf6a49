// The control base (CChamp), the part every control of a window shares.
// Its primary base is the window-common object on Qt (CFenCommunQT). What
// it holds so far is what the container of controls manages on each child:
// tab stop and tab-order number, z-order and the two overlap lists, the
// container, the main window and the direct parent, the anchoring flags and
// rates, the plane and pane memberships, and the hooks that the stream
// reader and the run-time creation call. The rest of the control base
// (record, properties, focus codes, scroll bars) completes this same class.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "base/platform/WinGDI.h"
#include "gui/champ/PlanDuChamp.h"
#include "gui/champ/VoletlDuChamp.h"
#include "gui/fenetre/FenCommunQT.h"

class CChampSplitter;
class CConteneurChamp;
class CFenPrincipale;
class CInfoCreationFen;
struct STInfoSupplCreationExec;
struct STParamAncrage;

class CChamp : public CFenCommunQT {
public:
    // Default anchoring rate, in thousandths.
    static constexpr int32_t TAUX_ANCRAGE_DEFAUT = 1000;
    // Tab-order numbers: append at the end when placed; not placed.
    static constexpr int32_t TAB_ORDER_A_LA_FIN = -1;
    static constexpr int32_t NON_PLACE = -2;

    CChamp() = default;
    // Empties both overlap lists (their references go).
    ~CChamp() override;

    // ---- Identity ----
    // The control's type id (the factory's kind number); the control's own
    // type by default.
    virtual uint32_t dwGetId() { return static_cast<uint32_t>(nGetIDObjet()); }
    // The type id written first in the control's record.
    virtual uint32_t dwGetIdSerial() { return dwGetId(); }
    CChamp* pclCastToChamp() override { return this; }
    CChamp* vpclGetChamp() override { return this; }
    // A control class that shows something says which widget; the base
    // makes none.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override {
        return nullptr;
    }

    // ---- Tab order ----
    bool bGetTabStop() const { return m_bTabStop != 0; }
    void SetTabStop(bool b) { m_bTabStop = b ? 1 : 0; }
    // Whether the control takes part in the tab order; the mode is the
    // caller's purpose (0 placing, 1 sorting). The tab-stop flag here.
    virtual bool vbTabStop(int /*nMode*/) { return m_bTabStop != 0; }
    // From 0; -1 append when placed, -2 not placed.
    int nGetTabOrder() const { return m_nTabOrder; }
    void SetTabOrderDirect(int n) { m_nTabOrder = n; }

    // ---- Z-order ----
    // The control's place in its container's stacking order, from 1; 0 to
    // be placed, -2 not placed.
    int nGetZOrder() override { return m_nZOrder; }
    // Stores the z-order as it is, without reordering anything.
    void SetZOrderDirect(int nZOrder) { m_nZOrder = nZOrder; }
    // Stores the z-order; with bit 1 of nFlags the control's overlap lists
    // are to be rebuilt, which the control base does once it rebuilds them
    // itself (the container rebuilds them after its own updates).
    void _SetZOrderInternal(int nZOrder, int /*nFlags*/) { m_nZOrder = nZOrder; }
    int nGetZOrderInitial() const { return m_nZOrderInitial; }
    virtual bool vbTopMost() { return false; }
    // Takes mouse events before the other controls.
    virtual bool vbPrioritaireEveSouris() { return false; }
    // Called by the container when the control leaves its z-order.
    virtual void vOnRemoveFromZOrder() {}

    // ---- Overlap lists ----
    // Records an overlap with another control: nothing at equal z-orders; a
    // lower one goes into the list below (ascending z-order), a higher one
    // is appended to the list above. Each list holds one reference per entry.
    void AddChampListeSuperposition(CChamp* pclAutre);
    // Removes the other from the list above (bDessus) or below; true when
    // it was there.
    bool bSupprimeChampListeSuperposition(CChamp* pclAutre, int bDessus);
    bool bALienSuperposition(CChamp* pclAutre, int bDessus) const;
    bool bDansListeSuperpositionSup(CChamp* pclAutre) const { return bALienSuperposition(pclAutre, 1); }
    // Empties both lists.
    void RAZListeSuperposition();
    // Takes this control out of the lists of the controls it lists.
    void RemoveRefExterneListesSuperposition();
    // The same for the listed controls whose container is not this one's.
    void RemoveRefExterneListesSuperpositionSiConteneurDifferent();
    int nGetNbChampDessous() const { return m_tabDessous.nGetNbElement(); }
    int nGetNbChampDessus() const { return m_tabDessus.nGetNbElement(); }
    CChamp* pclGetChampDessous(int i) const;
    CChamp* pclGetChampDessus(int i) const;
    // Puts the other in the list above (bDessus) or below whatever the
    // z-orders, once (one reference); nothing when it is listed there.
    void AjouteChampListeSuperpositionDirect(CChamp* pclAutre, int bDessus);

    // ---- Container, window, parent ----
    // A non-null container is stored; for null the control first leaves
    // the overlap lists of the controls it lists and empties its own. The
    // pane membership follows the container in both cases.
    void SetConteneur(CConteneurChamp* pclConteneur);
    // Stores without side effects.
    void SetConteneurDirect(CConteneurChamp* pclConteneur) { m_pclConteneur = pclConteneur; }
    CConteneurChamp* pclGetConteneur() override { return m_pclConteneur; }
    CFenPrincipale* pclGetFenPrincipale() override { return m_pclFenPrincipale; }
    void SetFenetrePrincipale(CFenPrincipale* pclFen) { m_pclFenPrincipale = pclFen; }
    // The control that owns this one (the table of a column, the looper of
    // a cell), not counted.
    CChamp* pclGetChampParent() const { return m_pclChampParent; }
    void SetChampParentDirect(CChamp* pclParent) { m_pclChampParent = pclParent; }
    // The number of controls below this one at any depth, and the i-th of
    // them in depth-first order; none for a control that holds none.
    virtual int nGetTotalNbSousChamp() { return 0; }
    virtual CChamp* pclGetSousChamp(int /*i*/) { return nullptr; }
    // The main window seen as an object with code, or null.
    CObjetAPCodeOBJ* vpclGetParentKL() override;
    // Appends every control below this one, at any depth; nothing for a
    // control that holds none.
    virtual void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& /*tabListe*/) {}
    // The container part of a control that holds controls; null for others.
    virtual CConteneurChamp* vpclGetConteneurFils() { return nullptr; }
    // A control that holds controls registers or removes its descendants in
    // a container's name tables.
    using CObjetAPCodeOBJ::vAddFilsToTableRechAnyChild;
    using CObjetAPCodeOBJ::vDelFilsToTableRechAnyChild;
    virtual void vAddFilsToTableRechAnyChild(CConteneurChamp* /*pclConteneur*/) {}
    virtual void vDelFilsToTableRechAnyChild(CConteneurChamp* /*pclConteneur*/, int /*nOptions*/) {}

    // ---- Planes, panes, splitters, tool bars ----
    CPlanDuChamp& rclGetPlans() { return m_clPlans; }
    CVoletlDuChamp& rclGetVolets() { return m_clVolets; }
    // The two controls can never be shown together.
    bool bChampDansPlanDifferent(CChamp* pclAutre);
    // Whether the control is shown in the window's plane now; every control
    // is until windows change planes.
    bool _bEstDansUnPlanVisible() { return true; }
    // Whether the control sits in a floating tool bar; none yet.
    virtual bool bDansBarreOutilFlottante() { return false; }
    // The splitter control attached on that side (vertical: 1 right / 0
    // left, else 1 below / 0 above); none yet.
    virtual CChamp* pclGetSplitter(int /*bVertical*/, int /*nCote*/) { return nullptr; }
    // Offset of the control's tab pane in its tab control.
    int vnGetDecalageXOnglet() { return _vnGetDecalageXOnglet(); }
    int vnGetDecalageYOnglet() { return _vnGetDecalageYOnglet(); }

    // ---- Anchoring ----
    // 1 moves down, 2 height follows, 4 moves right, 8 width follows.
    virtual unsigned wGetFlagAutoResize() { return m_wFlagAncrage; }
    void SetFlagAutoResize(unsigned w) { m_wFlagAncrage = static_cast<uint16_t>(w); }
    int nGetTauxAncrageDroite() const { return m_nTauxAncrageDroite; }
    int nGetTauxAncrageLargeur() const { return m_nTauxAncrageLargeur; }
    int nGetTauxAncrageBas() const { return m_nTauxAncrageBas; }
    int nGetTauxAncrageHauteur() const { return m_nTauxAncrageHauteur; }
    void SetTauxAncrage(int nDroite, int nLargeur, int nBas, int nHauteur) {
        m_nTauxAncrageDroite = nDroite;
        m_nTauxAncrageLargeur = nLargeur;
        m_nTauxAncrageBas = nBas;
        m_nTauxAncrageHauteur = nHauteur;
    }
    virtual void vBeforeAutoResize(STParamAncrage& /*stParam*/) {}
    virtual void vDeferAutoRedim(STParamAncrage& /*stParam*/) {}

    // ---- Focus ----
    // Gives the focus to the control; false when refused (*ppclRefus then
    // names the control that refused, when given). Until the focus codes
    // come, the control becomes its window's current focus control.
    virtual bool bSetFocus(int nCause, CChamp** ppclRefus);

    // ---- Stream ----
    // Whether the control is written into its container's stream.
    virtual bool vbSerialize() { return true; }
    // The control's description: its serial type id first unless the
    // options' mode is 1, then the window-common record.
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    using CFenCommun::_vDeserialize;
    using CFenCommun::_vSerialize;

    // ---- Creation by the program ----
    bool bGetCreeParProgramme() const { return m_bCreeParProgramme != 0; }
    void SetCreeParProgramme(bool b) { m_bCreeParProgramme = b ? 1 : 0; }
    virtual void vSetInfoSupplCreationExec(const STInfoSupplCreationExec& /*stInfo*/) {}
    virtual void vInitOnFctKLChampCree() {}
    virtual void vInitOnFctKLChampCree_ApresCreate(const CInfoCreationFen& /*clInfo*/) {}
    virtual void vDiscardFontCache() {}

    // ---- State ----
    void SetVisibleInitialDirect(bool b) {
        m_bVisibleInitial = b ? 1 : 0;
        m_bVisible = m_bVisibleInitial;
    }
    // Whether the control sizes itself to its content; none here.
    virtual bool vbEstAdapteAuContenu(int /*nOptions*/) { return false; }
    bool bGetModifie() const { return (m_byFlags & FLAG_MODIFIE) != 0; }
    // True without a window or when the window is in edit mode.
    bool bModeEdition() override;

private:
    // A list of overlapping controls, one reference per entry.
    static void _VideListe(CTTableauPtr<CChamp>& tab);
    static bool _bRetire(CTTableauPtr<CChamp>& tab, CChamp* pcl);

    int32_t m_bTabStop = 1;
    int32_t m_nTabOrder = TAB_ORDER_A_LA_FIN;
    int32_t m_nZOrder = 0;
    int32_t m_nZOrderInitial = 0;
    CPlanDuChamp m_clPlans;
    uint16_t m_wFlagAncrage = 0;
    int32_t m_nTauxAncrageDroite = TAUX_ANCRAGE_DEFAUT;
    int32_t m_nTauxAncrageLargeur = TAUX_ANCRAGE_DEFAUT;
    int32_t m_nTauxAncrageBas = TAUX_ANCRAGE_DEFAUT;
    int32_t m_nTauxAncrageHauteur = TAUX_ANCRAGE_DEFAUT;
    CFenPrincipale* m_pclFenPrincipale = nullptr;  // not counted
    CChamp* m_pclChampParent = nullptr;            // not counted
    CConteneurChamp* m_pclConteneur = nullptr;     // not counted
    CTTableauPtr<CChamp> m_tabDessous{8};          // ascending z-order; counted
    CTTableauPtr<CChamp> m_tabDessus{8};           // in order of addition; counted
    CVoletlDuChamp m_clVolets;
    int32_t m_bCreeParProgramme = 0;
};
