// A control that holds controls (CChampConteneurChamp): at the same time a
// control (CChamp) and a container of controls (CConteneurChamp). The
// children live in the container part; the control part holds the window,
// the parent container, the sizes and the growth rates. This class joins
// the two: which control operations are passed on to the children, how the
// container grows with its parent and resizes its children, its optimal
// size from its children, how it is drawn as a value, and the default
// answers of the container side. Super-controls and internal windows derive
// from it.
//
// Where both bases carry an operation of the same name (the visibility and
// state questions, the name search, the casts), the one override here
// answers for both sides.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"

class CAny;
class CInfoDessin;
class COpGraphOnResize;

class CChampConteneurChamp : public CChamp, public CConteneurChamp {
public:
    CChampConteneurChamp() = default;
    // The children go first (mode 1: the windows and name tables are left
    // alone), while the control part is still whole.
    ~CChampConteneurChamp() override;

    // ==== Virtual operations this class introduces, in slot order ====
    // The control's visibility ignoring tabs.
    bool vbIsVisiblePourChangePlan() override { return bIsVisible_IgnoreOnglet(); }
    CChampConteneurChamp* pclCastToChampConteneurChamp() override { return this; }
    // Its container part.
    CConteneurChamp* vpclCastToConteneurChamps() override { return this; }
    // The control's system container.
    QWidget* vhGetParentPourClonage() override { return pGetSystemeConteneur(); }
    // The control's automatic text colour.
    uint32_t vclGetcouleurTexteAuto() override { return vclGetcouleurTexteAutoChamp(); }
    // Unless nFlags has 0x2 the child first takes this control's main
    // window; then the container adds it.
    void vAddChampEx(CChamp* pclChamp, unsigned nFlags) override;
    // The parent container moves the focus to the control after / before
    // this container; nothing without one.
    void DonneFocusApresLeDernier(int nCause) override;
    void DonneFocusAvantLePremier() override;
    // The parent's growth turned into this control's growth (zero without a
    // parent container).
    tagSIZE vstGetGrowAncrageConteneur(CFenPrincipale* pclFen) override;
    // The container's position in its parent plus its client offset, plus
    // the origin of its parent window.
    void vGetDecalageOnglet(int* pnX, int* pnY) override;
    // Appends each direct child.
    virtual void vGetListeChampsFilsDirect(CTTableauPtr<CChamp>& tabListe);
    // Renders the native widget with its children into the drawing
    // context's device at the rectangle's top-left corner.
    virtual void vRedrawRect(CInfoDessin& clDessin, const tagRECT& rc);
    // Registers each direct child in that container's lookup of all
    // descendants / removes each (and its own children) from it; nothing
    // for a null container.
    using CChamp::vAddFilsToTableRechAnyChild;
    using CChamp::vDelFilsToTableRechAnyChild;
    void vAddFilsToTableRechAnyChild(CConteneurChamp* pclConteneur) override;
    void vDelFilsToTableRechAnyChild(CConteneurChamp* pclConteneur, int nOptions) override;
    // The control's anchoring reference size; with nFlags bit 0x1 every
    // child's reference is set again from its current size.
    void SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) override;
    // The current size, or, with nFlags 0x2, the anchoring reference size
    // turned from outer to client size.
    virtual void _vGetTailleRefOptimale(tagSIZE* pst, unsigned nFlags);
    void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* /*pst*/) override {}
    // The control lies in an internal window.
    bool vbConteneurEstDansFenetreInterne() override { return bEstDansFenetreInterne(nullptr); }
    // The control's native window.
    virtual QWidget* vpGetParentCreationChamp() { return pGetFenetre(); }
    // Whether the control is updating its size to fit its content.
    bool vbInMajTailleSiAdapteAuContenu() override { return (byGetStatut3() & STATUT3_EN_ADAPTE_CONTENU) != 0; }
    void vSetDeltaTailleMinPourLayout(int /*nDeltaLargeur*/, int /*nDeltaHauteur*/) override {}

    // ==== Control operations overridden ====
    // The control takes the state, the container refreshes its children's
    // states and, when alive, every child redraws its frame.
    void SetState(FEN_ETAT eEtat) override;
    // The control resets its own value; unless nFlags has 0x4 every child
    // resets with the same flags. The answer is the control's own.
    bool vbResetValue(int nFlags) override;
    void vSetSize_AvecAncrageEx(int nLargeur, int nHauteur, unsigned nFlags) override;
    // Every child takes the window and is declared to it (withdrawn from the
    // previous one); then the control part takes it.
    void SetFenetrePrincipale(CFenPrincipale* pclFen) override;
    int nGetTotalNbSousChamp() override { return nGetNbChampTotal(); }
    CChamp* pclGetSousChamp(int i) override { return pclGetChampProfondeur(i); }
    // Only for a container in a plane: the control's handling, then, in an
    // internal window or for types 40 and 43, every child's.
    void onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre) override;
    // The control's answers, not the container's.
    bool bIsVisible() override { return CChamp::bIsVisible(); }
    bool bIsGrayed() override { return CChamp::bIsGrayed(); }
    bool bIsEnabled() override { return CChamp::bIsEnabled(); }
    bool bIsReadOnly() override { return CChamp::bIsReadOnly(); }
    // The control's machine (its container's, else the window's).
    IVM* piGetVM() override { return CChamp::piGetVM(); }
    // The control's, then every child's.
    void InvalidateAllNCDirect() override;
    // The container's children forget the controls over the container; then
    // the container's own lists are emptied.
    void RAZListeSuperposition() override;
    void vOnChangeVoletActif(int bAffiche) override;
    // The first child in tab order takes the focus; false without one.
    bool bSetFocus(int nCause, CChamp** ppclPrecedent) override;
    // The parent's growth (dx, dy) turned into this control's growth.
    void vGetGrowChampFromGrowParent(int nDx, int nDy, const STParamAncrage* pstParam, STGrowAncrage* pstOut) override;
    void vDeferAutoRedim(STParamAncrage& stParam) override;
    // The control's tab stop and a first child in tab order.
    bool vbTabStop(int nMode) override;
    bool _vbTabStopSelonEtat() override { return false; }
    // Whether the container holds the control directly.
    using CChamp::vbPossedeChamp;
    virtual bool vbPossedeChamp(CChamp* pclChamp) { return bChampDansConteneur(pclChamp); }
    // On a snapshot: each child deletes its own children, then leaves.
    void vDeleteAllChildExec() override;
    // Each child followed by its own descendants (depth first).
    void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tabListe) override {
        ChampGetListeTousLesChampsFils(tabListe);
    }
    void vDiscardFontCacheOnCreeExe() override;
    // True when the control itself fits its content; else, with the
    // child's mode, for the first child that fits its content in a mode the
    // container says needs anchoring.
    bool vbEstAdapteAuContenu(int* pnMode) override;
    // The control part, then the container's controls.
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // Message handlers of the edit and static colours: 0.
    int onCtlColorEdit() { return 0; }
    int onCtlColorStatic() { return 0; }

    // ==== Container side ====
    CFenCommun* pclGetFenCommunForThis() override { return this; }
    CConteneurChamp* pclGetConteneurParent() override { return pclGetConteneur(); }
    CConteneurChamp* vpclGetConteneurFils() override { return this; }
    CChamp* pclGetChampFromPosClient(int /*nX*/, int /*nY*/) { return nullptr; }

    // ==== Geometry ====
    // A parent growth turned into this control's growth: the splitters'
    // adjustment first, then rate × growth / 1000 on each axis the
    // auto-resize flags grow (0x8 width, 0x2 height), truncated toward zero.
    tagSIZE stGetGrowChampFromGrowParent(int nGrowLargeur, int nGrowHauteur);
    // The children follow a size change of (dw, dh).
    void _MAJTailleChampsAncreOnResize(int dw, int dh, unsigned nFlags);
    // Defers the resize of every child by the growth (dw, dh).
    void _DeferAutoRedimChild(int dw, int dh, COpGraphOnResize* pclOperations, int nOptionAncrage, unsigned nFlags);
    // The optimal size from the children: the container grows by what its
    // most demanding child needs, scaled back by that child's growth rate.
    // False (pst as _vGetTailleRefOptimale gives it) when no child answered.
    bool bGetTailleOptimaleSousChamp(tagSIZE* pst, const tagSIZE& stLimite, unsigned nFlags);
    // While bGetTailleOptimaleSousChamp runs.
    bool bEnCalculTailleOptimale() const { return m_bEnCalculTailleOptimale; }

    // ==== Drawing ====
    // Drawn in a row of a looper or table: every descendant enters looper
    // drawing, the container takes the value and redraws the rectangle,
    // every descendant leaves looper drawing.
    void DrawValueRect(CInfoDessin& clDessin, const CAny& clValeur, const tagRECT& rc);

private:
    // A snapshot of the direct children (the container may change while
    // they run).
    void _ListeFilsDirects(CTTableauPtr<CChamp>& tab) const { ChampGetListeChampsFilsDirect(tab); }

    // The control's flag for an optimal-size computation in progress (the
    // computation asks the children, which may ask back).
    bool m_bEnCalculTailleOptimale = false;
};
