// The container of controls (CConteneurChamp): the children of every
// window, control that holds controls, tab pane, looper row template and
// looper break. It owns its children (one reference each) and keeps three
// orders over them: creation order (its list), stacking order (z-order, 1
// lowest, with a table whose entry i is the child of z-order i + 1) and
// keyboard order (tab order, with a snapshot built on demand); two name
// tables find the direct controls and every object below by standard name.
// It reads and writes the container stream, the part of a compiled window
// that carries the nested controls, and creates controls at run time.
//
// ConteneurChamp.cpp holds the children, the name tables, the enumeration,
// the stream and run-time creation; ConteneurChampOrdres.cpp the z-order,
// tab order, overlap lists, focus moves and the native widgets' orders.
#pragma once
#include <climits>
#include <cstdint>
#include <vector>

#include "base/containers/ListeDeBuffer.h"
#include "base/containers/Tableau.h"
#include "base/platform/WinGDI.h"
#include "gui/champ/HashTableNomStandard.h"
#include "gui/champ/MagasinGeometrie.h"

class CChamp;
class CChampConteneurChamp;
class CChampFenetreInterne;
class CChampTiroir;
class CChampZR;
class CCelluleLayout;
class CFenCommun;
class CFenPrincipale;
class CFenSupportChampZR;
class CIndexCadresChamps;
class CInfoCreationFen;
class CKVBuffer;
class CNomStandard;
class CObjetAPCodeOBJ;
class CRuptureZR;
class CSuperChamp;
class CTString;
class CVoletBase;
class CVoletOnglet;
class CXError;
class IObjetAPCodeOBJ;
class IVM;
class QWidget;
struct COptionsDeserializeObj;
struct COptionsSerializeObj;
struct STParamAncrage;
struct STParmChangeTaille;

// The four enumerations of the children of a container (0-based; null
// past the end).
class IEnumereChamp {
public:
    virtual int vnGetNbChampAEnumerer() = 0;
    virtual CObjetAPCodeOBJ* vpclEnumereChamp_ParOrdreDeCreation(int i) = 0;
    virtual CObjetAPCodeOBJ* vpclEnumereChamp_ParTabOrder(int i) = 0;
    virtual CObjetAPCodeOBJ* vpclEnumereChamp_ParZOrder(int i) = 0;

protected:
    ~IEnumereChamp() = default;
};

// Options of the container stream's writer: the mode (1 leaves names and
// identifiers out of the records) and whether the children are written.
struct COptionsSerializeConteneur {
    int32_t nMode = 0;
    int32_t bAvecFils = 1;
};
// Options of the container stream's reader: mode 1 forbids records.
struct COptionsDeserializeConteneur {
    int32_t nMode = 0;
};

// The supplementary record of a control created at run time, 32-bit
// signed words in this order; -1 leaves the input type, the with-input
// setting and the click handling as they are.
struct STInfoSupplCreationExec {
    int32_t nTypeSaisie = -1;
    int32_t nAvecSaisie = -1;
    int32_t nGestionClic = -1;
    int32_t nX = 0;
    int32_t nY = 0;
    int32_t nLargeur = 0;
    int32_t nHauteur = 0;
    int32_t bVisible = 1;
    int32_t bNePasAjouter = 0;
};

class CConteneurChamp;

// A snapshot of controls, each held while it lives, so that code run while
// walking it cannot free what is still to be visited: every control below
// a container at any depth, or the controls of a list.
class CChampsTenus {
public:
    explicit CChampsTenus(const CConteneurChamp& clConteneur);
    explicit CChampsTenus(const CTTableauPtr<CChamp>& tab);
    ~CChampsTenus();
    CChampsTenus(const CChampsTenus&) = delete;
    CChampsTenus& operator=(const CChampsTenus&) = delete;
    std::vector<CChamp*>::const_iterator begin() const { return m_tab.begin(); }
    std::vector<CChamp*>::const_iterator end() const { return m_tab.end(); }

private:
    void _Tiens(const CTTableauPtr<CChamp>& tab);
    std::vector<CChamp*> m_tab;
};

class CConteneurChamp : public IEnumereChamp {
public:
    // The stream's marker and the version written.
    static constexpr uint32_t MARQUEUR_FLUX = 0xB3F4F2A7u;
    static constexpr int32_t VERSION_FLUX = 1701;
    static constexpr int32_t VERSION_FLUX_SANS_TAILLE = 1700;
    // Record flags: drop a failing control; skip a type the platform does
    // not support; give the control the z-order zmax; do not register the
    // control by name; the control's own options take mode 1.
    enum : unsigned {
        DESERIAL_TOLERANT = 1,
        DESERIAL_IGNORE_NON_SUPPORTE = 2,
        DESERIAL_FORCE_ZORDER = 4,
        DESERIAL_SANS_NOM = 8,
        DESERIAL_MODE_1 = 64,
        // The record is a run-time copy (COptionsDeserializeObj::bCopie).
        DESERIAL_COPIE = 128,
    };
    // Smallest bytes of one record: from 1701 a size and a type id, before
    // only a type id. A count is bounded by the bytes left with these.
    static constexpr unsigned TAILLE_MIN_ENREGISTREMENT = 8;
    static constexpr unsigned TAILLE_MIN_ENREGISTREMENT_1700 = 4;

    CConteneurChamp();
    // Empties the table of all descendants, then the children (mode 1 when
    // the first child's window is being destroyed).
    virtual ~CConteneurChamp();
    CConteneurChamp(const CConteneurChamp&) = delete;
    CConteneurChamp& operator=(const CConteneurChamp&) = delete;

    // ---- Virtual operations, in slot order ----
    int vnGetNbChampAEnumerer() override;
    CObjetAPCodeOBJ* vpclEnumereChamp_ParOrdreDeCreation(int i) override;
    CObjetAPCodeOBJ* vpclEnumereChamp_ParTabOrder(int i) override;
    CObjetAPCodeOBJ* vpclEnumereChamp_ParZOrder(int i) override;
    // vAddChampEx(control, 8).
    virtual void AddChamp(CChamp* pclChamp);
    // vDelChampEx(control, 0).
    virtual void DelChamp(CChamp* pclChamp);
    // InitListeZOrderEx(1).
    virtual void InitListeZOrder();
    // Places the control in the tab order, appends it, gives it this
    // container and takes a reference, places it in the z-order, declares
    // it to its main window; flag 4 registers it in the name tables.
    virtual void vAddChampEx(CChamp* pclChamp, unsigned nFlags);
    // Takes the control out of the name tables (here and above), the tab
    // order and the z-order; flag 2 keeps it declared to its window. The
    // container's reference goes.
    virtual void vDelChampEx(CChamp* pclChamp, unsigned nFlags);
    // Hands a size change to the children: every child first hears of it
    // (vBeforeAutoResize), then each anchored child in creation order
    // computes its new rectangle (vDeferAutoRedim), held for the time of
    // its step. Event code run meanwhile may close children: one removed is
    // not visited any more, and the walk stops once a child is gone and the
    // container is empty (ConteneurChampAncrage.cpp).
    virtual void DeferChampsAutoRedim(STParamAncrage& stParam);
    // The object of a standard name for the language's name resolution
    // (kinds 0 to 4).
    virtual CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nGenre);
    virtual void DonneFocusAvantLePremier();
    virtual void DonneFocusApresLeDernier(int nCause);
    virtual bool bIsGrayed() { return false; }
    virtual bool bIsEnabled() { return true; }
    virtual bool bIsReadOnly() { return false; }
    virtual bool bIsVisible() = 0;
    virtual bool vbIsVisiblePourChangePlan() { return bIsVisible(); }
    virtual bool vbVoletInactif() { return false; }
    virtual CSuperChamp* vpclCastToSuperChamp() { return nullptr; }
    virtual CChampFenetreInterne* vpclCastToFenetreInterne() { return nullptr; }
    virtual CChampZR* vpclCastToZoneRepetee() { return nullptr; }
    virtual CFenSupportChampZR* vpclCastToFenSupportChampZR() { return nullptr; }
    virtual CRuptureZR* vpclCastTSRuptureZR() { return nullptr; }
    virtual IVM* piGetVM() { return nullptr; }
    virtual CChampConteneurChamp* pclCastToChampConteneurChamp() { return nullptr; }
    virtual bool vbGetNomCompletConteneur(CTString& /*sNom*/) { return false; }
    virtual CVoletOnglet* pclCastToVoletOnglet() { return nullptr; }
    virtual QWidget* vhGetParentPourClonage() { return nullptr; }
    virtual CChampZR* vpclGetZRSiRepeteParLigne() { return nullptr; }
    virtual CCelluleLayout* vpclCastToCCelluleLayout() { return nullptr; }
    virtual bool vbDansPanneauDetache() { return false; }
    virtual bool vbDansPanneau() { return false; }
    virtual CChampTiroir* vpclCastToChampTiroir() { return nullptr; }
    // Offset of a tab pane in its tab control; (0, 0) here.
    virtual void vGetDecalageOnglet(int* pnX, int* pnY);
    // The pane whose container part this is; null for any other container.
    virtual CVoletBase* vpclGetVoletBase() { return nullptr; }
    virtual CVoletOnglet* vpclGetVoletOnglet() { return nullptr; }
    virtual CFenPrincipale* vpclCastToFenPrincipale() { return nullptr; }
    virtual void vApresCreationChampExec(CChamp* /*pclChamp*/) {}
    virtual bool vbEstPourDessinVue() { return false; }
    // A child's repaint request, told before its widget is invalidated: a
    // looper's row template routes it to the rows showing that child.
    virtual void vonInvalidateChampFils(CChamp*, const tagRECT*, unsigned) {}
    virtual bool vbConteneurEstDansFenetreInterne() { return false; }
    virtual void vAppliqueOffsetRectCreation(tagRECT* /*prc*/) {}
    virtual void AddChampFinListeZOrder(CChamp* pclChamp);
    virtual void onChampChangeVisible(CChamp* /*pclChamp*/) {}
    virtual CChamp* _pclGetNextInTabOrder(int nTabOrder);
    virtual CChamp* _pclGetPrevInTabOrder(int nTabOrder);
    // Passes a registration up to the parent container (unless this
    // container answers to the object's name itself).
    virtual void vAddChampToTableRechAnyChild_ParentR(CObjetAPCodeOBJ* pclObjet);
    // The container that holds this one; null for a window.
    virtual CConteneurChamp* pclGetConteneurParent() { return nullptr; }
    // The window or control that owns this container.
    virtual CFenCommun* pclGetFenCommunForThis() { return nullptr; }
    // Flag 1 the direct children, else flag 2 all of them (depth first).
    virtual void vGetListeChampsFils(unsigned nFlags, CTTableauPtr<CChamp>& tabListe);
    virtual void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT* pst) = 0;
    virtual uint32_t vclGetcouleurTexteAuto() = 0;
    // The growth of the given window; none without a window.
    virtual tagSIZE vstGetGrowAncrageConteneur(CFenPrincipale* pclFen);
    virtual tagSIZE vstGetDecalageSC() { return tagSIZE{0, 0}; }
    // Whether this container fits a child of that content mode through its
    // own anchoring, and the fit itself (CChamp's size to content).
    virtual bool vbAdapteTailleNecesiiteAncrage(int /*nMode*/) { return false; }
    virtual bool vbAdapteTailleSelonContenuFils(CChamp* /*pclChamp*/, int /*nCause*/, STParmChangeTaille* /*pstParam*/) {
        return false;
    }
    virtual bool vbInMajTailleSiAdapteAuContenu() { return false; }
    virtual void vSetDeltaTailleMinPourLayout(int /*nDeltaLargeur*/, int /*nDeltaHauteur*/) {}
    virtual void _vForceTopMostInInitListeZOrder() {}

    // ---- Work deferred to the end of the children's creation ----
    // While xCreateChamps creates the children's widgets, a child whose set
    // up looks at its siblings (a splitter gathering the controls it moves)
    // asks for it to run once every child exists: true when recorded, and
    // its vInitApresCreationChamps then runs at the end of the creation,
    // while pclGetIndexCadres gives the children's frames (null otherwise).
    bool bDiffereApresCreation(CChamp* pclChamp);
    const CIndexCadresChamps* pclGetIndexCadres() const { return m_pclIndexCadres; }
    // The store of the children's geometry the overlap rebuild keeps
    // (MagasinGeometrie.h), and the counts it is checked against.
    CMagasinGeometrie& rclGetMagasinGeometrie() { return m_clMagasinGeometrie; }
    static CMagasinGeometrie::STCompteurs s_stCompteursMagasin();
    // A child is about to move: the frames index, if any, no longer holds.
    void OublieIndexCadres() { m_pclIndexCadres = nullptr; }

    // ---- Children ----
    int nGetNbChamp() const { return m_clListeChamps.nGetNbElement(); }
    // The i-th child in creation order, from 0; null outside.
    CChamp* pclGetChamp(int i) const;
    // The interface of the i-th child through its aggregate (one reference), or null.
    IObjetAPCodeOBJ* pICreateAndGetChamp(int i) const;
    bool bChampDansConteneur(const CChamp* pclChamp) const;
    bool bChampDansConteneurProfondeur(CChamp* pclChamp);
    bool bPossedeChampDeType(uint32_t nId) const;
    int nGetNbChampDeType(int nId) const;
    // Every control below, at any depth, counted depth first. The depth
    // order is kept in a flat array built on first need and rebuilt after
    // any container of the module changed its list, so that a walk by index
    // over every control of a window is linear.
    int nGetNbChampTotal() const;
    // A control's tab order or tab-stop flag changed (CChamp::_SetTabOrder,
    // SetTabStop, its record read).
    static void s_OrdreTabModifie() { ++s_nGenerationOrdresTab; }
    // A control's z-order changed (CChamp::_SetZOrder).
    static void s_ZOrderModifie() { ++s_nGenerationZOrder; }
    CChamp* pclGetChampProfondeur(int i) const;
    IObjetAPCodeOBJ* piGetChampProfondeur(int i) const;
    void ChampGetListeChampsFilsDirect(CTTableauPtr<CChamp>& tabListe) const;
    void ChampGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tabListe) const;
    // Moves the child to that place of the creation order.
    void ChangeOrdreCreation(CChamp* pclChamp, int nPosition);
    // Removes a control and everything below it.
    void DelChampRecursifEx(CChamp* pclChamp, unsigned nFlags);
    void DelChampRecursif(CChamp* pclChamp) { DelChampRecursifEx(pclChamp, 0); }
    // Releases every child; mode 1 leaves the windows and name tables alone.
    void _VideTout(int nMode);
    void SupprimeToutLesChamps();
    // The main window of the controls of this container, or null.
    CFenPrincipale* pclGetFenPrincipaleConteneur();

    // ---- Names ----
    CChamp* pclGetChampFromNomStandard(const CNomStandard& clNom) const;
    CChamp* pclGetChampFromName(const wchar_t* pszNom) const;
    void GetNomDispoChampType(const wchar_t* pszPrefixe, int nId, CTString& sResultat) const;
    void AddChampToTableRechAnyChild(CObjetAPCodeOBJ* pclObjet);
    void AddChampToTableRech_WithName(CObjetAPCodeOBJ* pclObjet, const wchar_t* pszNomStandard);
    void DelChampToTableRech_WithName(CObjetAPCodeOBJ* pclObjet, const wchar_t* pszNomStandard);
    void DelChampToTableRechAnyChild(CObjetAPCodeOBJ* pclObjet);
    void DelChampToTableRechAnyChild_WithName(CObjetAPCodeOBJ* pclObjet, const wchar_t* pszNomStandard);
    // Whether the new object has priority over the holder of a name.
    bool _bEstPrioritaireRechParNom(CObjetAPCodeOBJ* pclNouveau, CObjetAPCodeOBJ* pclDetenteur);
    const CTHashTableNomStandard<CObjetAPCodeOBJ*>& clGetTableRechAnyChild() const { return m_clTableRechAnyChild; }
    const CTHashTableNomStandard<CObjetAPCodeOBJ*>& clGetTableRechDirect() const { return m_clTableRechDirect; }

    // ---- Stream ----
    void SerializeConteneur(CKVBuffer& clBuffer, const COptionsSerializeConteneur& clOptions) const;
    void xDeserialiseConteneur(CKVBuffer& clBuffer, int bTolerant, const COptionsDeserializeConteneur& clOptions);
    CChamp* xpclDeserialiseUnChamp(CKVBuffer& clBuffer, unsigned nFlags, int nZMax);
    CChamp* xpclCreeChampPourDeserial(int nId, unsigned nFlags) const;
    // True when the control stays; false when the tolerant flag dropped it
    // (it is released then).
    bool AddChampDeserialise(CChamp* pclChamp, CKVBuffer& clBuffer, unsigned nFlags, int nZMax);

    // ---- Run-time creation ----
    CChamp* pclCreeunChampExec(int nId, const wchar_t* pszNom, const CInfoCreationFen& clInfo,
                               const STInfoSupplCreationExec* pstSuppl, CXError* pclErreur);
    void xCreateChamps(const CInfoCreationFen& clInfo, int bVisible);
    // The creation of controls by type id goes through the factory; a test
    // program may put its own creation function in its place (null puts
    // the factory back). It answers a new control with one reference, or
    // null when it makes none.
    using PFN_CREECHAMP = CChamp* (*)(int nId);
    static void s_SetCrochetCreeChamp(PFN_CREECHAMP pfn);

    // ---- Anchoring (ConteneurChampAncrage.cpp) ----
    // Flags of __AppliqueAncrageDirect and ChangeTailleRefAncrageFils.
    enum : unsigned {
        REFANCRAGE_REJOUE_SEUL = 0x1,       // replay the anchoring, leave the references as they are
        REFANCRAGE_AVEC_ZR_COLONNE = 0x2,   // include controls inside a looper or a container column
        REFANCRAGE_SANS_HORIZONTAL = 0x4,   // the horizontal anchoring and references stay
        REFANCRAGE_SANS_VERTICAL = 0x8,     // the vertical anchoring and references stay
        REFANCRAGE_SANS_REFERENCE = 0x20,   // the references are not written
        REFANCRAGE_GARDE_RECT = 0x800,      // every control goes back to its place and size
        REFANCRAGE_MODE_1 = 0x1000,         // the children's request in mode 1 (option 0x80)
    };
    // Options of MAJAncrageChamps: 0x80 gives the children's request mode 1.
    static constexpr unsigned MAJANCRAGE_MODE_1 = 0x80;

    // One child's anchoring step: nothing for a child without anchoring
    // flags unless bForce; otherwise vDeferAutoRedim when it is alive.
    void AppliqueAncrage1Champ(CChamp* pclChamp, STParamAncrage& stParam, int bForce);
    // Moves the children of the native widget by the container's growth:
    // the drawing operations of the resize belong to the first child's main
    // window; the moves are batched (deferred unless bMaintenant); options
    // 0x80 give mode 1; the children's options are nOptions when
    // bMaintenant, 2 otherwise. Nothing without children.
    void MAJAncrageChamps(QWidget* pWidget, int nDeltaLargeur, int nDeltaHauteur, int bMaintenant, unsigned nOptions);
    // Applies the growth at once from the children's current rectangles
    // (mode 2, options 0x201; flag 8 ignores the vertical anchoring, 4 the
    // horizontal one; 0x1000 gives mode 1 and option 0x80), the drawing
    // operations bound to the given window.
    void __AppliqueAncrageDirect(CFenPrincipale* pclFen, QWidget* pWidget, int nDeltaLargeur, int nDeltaHauteur,
                                 unsigned nFlags);
    // One dispatch of a growth to the children under one positioner (its
    // moves deferred or not), the drawing operations run after.
    void _AncreSousPositionneur(CFenPrincipale* pclFen, QWidget* pWidget, int nDeltaLargeur, int nDeltaHauteur,
                                int bDiffere, int nMode, unsigned nOptions);
    // The container's reference size changed by the growth: every
    // descendant (outside looper breaks, and outside loopers and container
    // columns unless flag 2) is anchored by it at once, then its anchoring
    // reference moves by what it moved. Flags REFANCRAGE_*.
    void ChangeTailleRefAncrageFils(CFenPrincipale* pclFen, QWidget* pWidget, int nDeltaLargeur, int nDeltaHauteur,
                                    unsigned nFlags);

    // ---- Other operations ----
    void SetModifieConteneur(int bModifie);
    bool bGetModifieConteneur() const;
    bool bChampAncreEnHauteurExiste() const;
    bool bChampAncreEnLargeurExiste() const;
    bool bChampAdapeAuContenuExiste() const;
    void UpdateEtatChamp() {}

    // ---- Orders, overlap and focus (ConteneurChampOrdres.cpp) ----
    int _nGetNbChampZOrder() const;
    int _nGetMaxZOrder() const;
    bool _bZOrderInUse(int nZOrder) const;
    CChamp* pclGetChampFromZOrder(int nZOrder) const;
    void _AddToZOrder(CChamp* pclChamp);
    void RemoveFromZOrder(CChamp* pclChamp, unsigned nFlags);
    void _DecaleZOrderBetween(CChamp* pclChamp, int nBas, int nHaut, int nDelta);
    void ChangeZOrderChamp(CChamp* pclChamp, int nZOrder);
    void _ResetTabZOrder();
    void _RepareZOrder();
    void _RepareZOrderSiChampIgnore();
    void InitListeZOrderEx(int bInitial);
    void ReInitListeZOrderEx(int bInitial);
    void UpdateListeZOrder(CChamp* pclChamp, int bInitial);
    void AjouteSuperpositionAuDessus(CChamp* pclChamp);
    bool _bChampSuperpose(CChamp* pclA, CChamp* pclB, int bInitial);
    // _bChampSuperpose's tests after the frames, for two controls whose
    // frames (widened by anchoring) are known to meet.
    static bool _sbChampSuperposeHorsCadres(CChamp* pclA, CChamp* pclB);
    bool _bChampSuperposeImmediat(CChamp* pclA, CChamp* pclB);
    void _CalcRectSelonAncragePourSuperposition(CChamp* pclChamp, CChamp* pclAutre, tagRECT* prc);
    void _InitTabTabOrder();
    CChamp* pclGetChamp_ParTabOrder(int i);
    bool _bInTabOrder(CChamp* pclChamp) const;
    int _nGetMaxTabOrder() const;
    static CChamp* _pclGetFirstInTabOrderList(const CTTableauPtr<CChamp>& tabListe);
    CChamp* pclGetFirstInTabOrder();
    CChamp* _pclGetLastInTabOrder();
    void _DecaleTabOrderAfter(int nApres, int nDelta);
    void AddToTabOrder(CChamp* pclChamp);
    void RemoveFromTabOrder(CChamp* pclChamp);
    void _RepareTabOrder();
    void DonneFocusSuivantCause(CChamp* pclChamp, int nCause);
    void DonneFocusSuivant(CChamp* pclChamp, int bParProgramme);
    void DonneFocusPrecedent(CChamp* pclChamp);
    void GetListeChampZOrderWIN32(CTTableauPtr<CChamp>& tabListe);
    void xDestroyChamp();
    void UpdateQTZOrder();
    // Stacks the widget of one control just made among its siblings'
    // (the others already in order) without restacking them all.
    void _PlaceQTZOrder(CChamp* pclNouveau);
    void MAJJZorderSysteme() { UpdateQTZOrder(); }
    void UpdateQTTabOrder();
    // The keyboard order of the whole window follows the tab order again,
    // once its widgets exist (a window still creating its controls sets it
    // when they all stand): after a control is made or moved in the order.
    void MAJOrdreTabulationQT();
    // The same once control is back in the event loop, for a control made
    // by the program (CFenPrincipale::DemandeOrdreTabulationQT).
    void MAJOrdreTabulationQTDifferee();
    // Three-way comparisons of two controls (qsort style).
    static int nCompareTabOrder(CChamp* const* ppA, CChamp* const* ppB);
    static int nCompareZOrderWIN32(CChamp* const* ppA, CChamp* const* ppB);
    static int nCompareZorderEtTopMostCallback(CChamp* const* ppA, CChamp* const* ppB);
    static int nCompareZOrderChamp(CChamp* const* ppA, CChamp* const* ppB);

protected:
    // vBeforeAutoResize to every child, each held for the time of the call.
    void _DispatchBeforeAutoResize(STParamAncrage& stParam);
    // The name a control or object is registered under; null when empty.
    static const wchar_t* _pszNomRech(CObjetAPCodeOBJ* pclObjet);
    // Whether this container answers to a name itself (a super-control or
    // a tab pane named so).
    bool _bConteneurRepondAuNom(CObjetAPCodeOBJ* pclObjet);
    // The entry of the control in the list: the list's cursor is left on it.
    bool _bVaSurChamp(const CChamp* pclChamp) const;

    // The depth order is out of date: some container's list changed.
    static void _s_ListeModifiee() { ++s_nGenerationListes; }
    // The module's count of changes to the lists of controls (GUI thread).
    static uint64_t _s_nGenerationListes() { return s_nGenerationListes; }
    const std::vector<CChamp*>& _tabProfondeur() const;
    // The direct children sorted by tab order (stable: creation order among
    // equal orders), valid while neither a list nor a tab order changed.
    // Each entry also keeps the control's tab-stop note (CChamp::
    // _nNoteTabStop, 0 not read yet), valid while the module's count of
    // state changes is m_nGenerationNotesTab: a walk step reads the array,
    // not the control.
    struct STOrdreTab {
        int n;
        uint8_t nNote;
        CChamp* pcl;
    };
    const std::vector<STOrdreTab>& _tabOrdreTab() const;
    // vbTabStop(0) of the entry's control, from its note where it has one.
    bool _bTabStopNote(STOrdreTab& st);
    // The first tab stop of the sorted children from that place, remembered.
    CChamp* _pclSuivantDepuis(size_t nPos);
    // The next tab stop after the control the last search answered (*pbConnu
    // set), without a search; *pbConnu cleared for any other control.
    CChamp* _pclGetNextApresConnu(const CChamp* pclChamp, bool* pbConnu);
    struct STSuivantConnu {
        const CChamp* pcl = nullptr;
        size_t nPos = 0;
        uint64_t nListes = 0;
        uint64_t nTab = 0;
    };
    STSuivantConnu m_stSuivantConnu;

    // In declared order.
    mutable CListeDeBuffer m_clListeChamps;          // CChamp*, creation order; counted
    // Every control below in depth order, valid while m_nGenerationProfondeur
    // is the module's count of list changes (GUI thread only).
    mutable std::vector<CChamp*> m_tabProfondeur;
    mutable uint64_t m_nGenerationProfondeur = 0;
    static uint64_t s_nGenerationListes;
    mutable std::vector<STOrdreTab> m_tabOrdreTab;
    // The same children sorted by address: whether a pointer (perhaps to a
    // control already freed) is a child, without reading through it.
    mutable std::vector<const CChamp*> m_tabParAdresse;
    mutable uint64_t m_nGenerationOrdreTabListes = 0;
    mutable uint64_t m_nGenerationOrdreTab = 0;
    uint64_t m_nGenerationNotesTab = 0;
    // The window's part of the notes (visible, in no inactive pane,
    // enabled), -1 not read: a window answers those from its own visible
    // flag and state, counted as its controls' are.
    int8_t m_nNoteConteneurTab = -1;
    static uint64_t s_nGenerationOrdresTab;
    static uint64_t s_nGenerationZOrder;
    // What the container knows of its children's orders without a walk,
    // each fact valid while the module's counts of list, tab-order and
    // z-order changes are the ones recorded with it: the highest tab order
    // of the children (tab stops or not), and that the z-order table is in
    // step (entry i the child of z-order i + 1, the values exactly 1..n).
    // Creating many controls one after the other then places each in both
    // orders without walking the others.
    struct STOrdresConnus {
        uint64_t nListesTab = 0;
        uint64_t nTab = 0;
        int32_t nMaxTab = INT32_MIN;
        uint64_t nListesZ = 0;
        uint64_t nZ = 0;
        // The highest tab order of the tab-stop children (-1 without one),
        // valid while the counts of list and tab-order changes (a child's
        // tab-stop flag counts as its tab order) are the ones recorded: a
        // control appended at the end of the tab order is numbered without
        // a walk.
        int32_t nMaxTabStop = -1;
        uint64_t nListesTS = 0;
        uint64_t nTabTS = 0;
    };
    STOrdresConnus m_stConnus;
    bool _bMaxTabStopConnu() const;
    void _NoteMaxTabStop(int32_t nMax);
    // _nGetMaxTabOrder, from what is known when it holds.
    int _nGetMaxTabOrderConnu();
    bool _bMaxTabConnu() const {
        return m_stConnus.nListesTab == s_nGenerationListes && m_stConnus.nTab == s_nGenerationOrdresTab;
    }
    void _NoteMaxTab(int32_t nMax) {
        m_stConnus.nMaxTab = nMax;
        m_stConnus.nListesTab = s_nGenerationListes;
        m_stConnus.nTab = s_nGenerationOrdresTab;
    }
    bool _bZOrderEnPhase() const {
        return m_stConnus.nListesZ == s_nGenerationListes && m_stConnus.nZ == s_nGenerationZOrder;
    }
    void _NoteZOrderEnPhase() {
        m_stConnus.nListesZ = s_nGenerationListes;
        m_stConnus.nZ = s_nGenerationZOrder;
    }
    // The table changed by other means than its upkeep above.
    void _OublieZOrderEnPhase() { m_stConnus.nListesZ = 0; }
    // _AddToZOrder for a control just appended to the list; bTableSuit: the
    // table was in step for the other children and nothing changed since.
    void _AddToZOrderEx(CChamp* pclChamp, bool bTableSuit);
    CTTableauPtr<CChamp> m_tabZOrder;                // entry i: the child of z-order i + 1
    CTTableauPtr<CChamp>* m_ptabTabOrder = nullptr;  // owned; null when absent
    CTHashTableNomStandard<CObjetAPCodeOBJ*> m_clTableRechAnyChild;
    CTHashTableNomStandard<CObjetAPCodeOBJ*> m_clTableRechDirect;
    // While a stream is read into the emptied container: the highest tab
    // order of its controls so far, so that each control appended to the
    // order is numbered without a walk over the others; TAB_MAX_INCONNU
    // otherwise (and after a control was dropped).
    static constexpr int32_t TAB_MAX_INCONNU = INT32_MIN;
    int32_t m_nMaxTabLecture = TAB_MAX_INCONNU;
    // During xCreateChamps: the children whose set up waits for the end of
    // the creation; then, while it runs, the frames of the children.
    std::vector<CChamp*>* m_ptabApresCreation = nullptr;
    const CIndexCadresChamps* m_pclIndexCadres = nullptr;
    CMagasinGeometrie m_clMagasinGeometrie;
    // The index the deferred set up made, kept for the splitters' first
    // anchoring, which takes it again when the children and their frames
    // are still those it holds, then frees it (owned; null otherwise).
    CIndexCadresChamps* m_pclIndexGarde = nullptr;
    void _LibereIndexGarde();
};
