// The looper (control type 30): a table whose rows each carry a copy of a
// set of controls, shown on support windows. This holds what the looper's
// view, its controller and its support windows work with: the background
// colour behind the rows, the row being drawn and the view.
#pragma once
#include <cstdint>

#include "gui/champ/ConteneurChamp.h"
#include "gui/controles/AvisModifSaisie.h"
#include "gui/listes/LayoutManagerListe.h"
#include "gui/listes/LayoutManagerMultiCol.h"
#include "gui/table/ChampTable.h"

class CAttributZR;
class CFenSupportChampZR;

class CConteneurChamp;
class CVueChampTable;

// The looper answers the layouts' questions about its cells and, for the
// layout with breaks, about its elements and breaks.
// A user's change in a template control reaches it as a change notice.
class CChampZoneRepeteeObj : public CChampTable,
                             public ILayoutDataProviderZR,
                             public ILayoutDataProviderZRRupture,
                             public IAvisModifSaisie {
public:
    // No colour of its own: the support windows take the window's.
    static constexpr uint32_t COULEUR_AUCUNE = 0xFF000000u;

    CChampZoneRepeteeObj();
    ~CChampZoneRepeteeObj() override;
    static int32_t hResCreateInstance(void** ppObjet);

    uint32_t dwGetId() override { return 30; }
    int nGetIDObjet() override { return 30; }
    int hResCreateStyle() override;

    // The background colour behind the rows, and behind one row (the
    // looper's own colour unless the row has one).
    virtual uint32_t clGetCoulFondFenSupport() { return m_clCouleurFondSupport; }
    virtual uint32_t clGetCoulFondFenSupportAt(long nLigne, int nOption);
    void SetCoulFondFenSupport(uint32_t cl) { m_clCouleurFondSupport = cl; }
    void SetCoulFondFenSupportLigne(long nLigne, uint32_t cl);

    // The looper's table view, or null (while it has no view).
    virtual CVueChampTable* pclGetVueZR() { return pclGetVueTable(); }
    // The row whose controls are being drawn or hosted (-1 none).
    long nGetLigneEnCoursDessin() const { return m_nLigneEnCours; }
    void SetLigneEnCoursDessin(long n) { m_nLigneEnCours = n; }
    // The container of the row controls: the row template.
    virtual CConteneurChamp* pclGetConteneurZR() { return &m_clModele; }
    // One internal window per row.
    virtual bool b1FIParLigne() { return false; }

    // Added for the controllers: the Qt controller of this control (defined
    // with the controller).
    CControleurBase* vpclCreateControleur(int nType) override;
    // ---- The mouse over the rows (ChampZoneRepeteeObj_Souris.cpp) ----
    // Rows are painted, not live: the looper finds the template control
    // under the mouse, emulates its hover enter and leave, routes clicks to
    // it and replays them to its real widget when input starts; it resizes
    // row heights and element widths by dragging, and draws a lasso.
    // Every handler holds the looper and its window while event code runs.
    //
    // The template control under a client point (null outside the elements
    // or while a row is being applied), *pptChamp the point relative to
    // that control's client area ((-1, -1) without a control), *pnGenre 0.
    // Option 2: controls outside the breaks only.
    CChamp* pclGetChampZRFromPos(int x, int y, int* pnGenre, tagPOINT* pptChamp, unsigned nOptions);
    virtual CChamp* pclGetChampZRFromPos(int x, int y) { return pclGetChampZRFromPos(x, y, nullptr, nullptr, 2); }
    // The hit test among every visible control of the looper (template,
    // then breaks) in a visible plane, the point in cell coordinates: the
    // first hit kept unless a later one lies inside it or is above it in
    // the same container.
    CChamp* _spclGetChampFromPos(tagPOINT pt, unsigned nOptions, int* pnGenre, tagPOINT* pptChamp);
    // -1 outside the client area, else the list's element.
    long nElemFromPos(int x, int y) override;
    // Also beyond the last element with extend set (element width known).
    long _nElemFromPosVirtual(int x, int y, int nEtendre) override;

    // Hover: the row and the template control under the mouse, each leave
    // and enter run with the forced value row set to the row concerned.
    void __EmulationSurvolDesChampsDeLaLigne(int x, int y);
    void vOnDeplacementSouris(int bBoutonEnfonce, const CInfoEveSouris& clInfo, ESystemeCoordonneesListe eSysteme) override;
    void vOnMouseLeave() override;
    CChamp* pclGetChampSurvolZR() const { return m_clChampSurvol.p; }
    int64_t nGetLigneSurvolZR() const { return m_nLigneSurvolZR; }

    // Left button down and up; the right button up (*pbTraite set when the
    // control under the mouse takes context menus inside rows).
    virtual void onDebutClicGaucheZR(const CInfoEveSouris& clInfo, ESystemeCoordonneesListe eSysteme);
    bool _bPreGestionClicSurZR(const CInfoEveSouris& clInfo, ESystemeCoordonneesListe eSysteme);
    virtual void onFinClicGaucheZR(const CInfoEveSouris& clInfo);
    void onFinClicDroitZR(const CInfoEveSouris& clInfo, int* pbTraite);
    // A click on a row (-1 none) and possibly one of its controls (also the
    // tap that ends a finger scroll); 0 when the click is refused, the row
    // no longer exists or the looper went away.
    virtual int _bGestionClicSurZR(long nLigne, CChamp* pclChamp, const CInfoEveSouris& clInfo) {
        return _bGestionClicSurZR(nLigne, pclChamp, 0, clInfo);
    }
    int _bGestionClicSurZR(long nLigne, CChamp* pclChamp, int nGenre, const CInfoEveSouris& clInfo);
    // The click replayed to the control's widget (a press, synchronously).
    void _GestionSaisieZROnClicEntreeSaisie(CChamp* pclChamp, int nGenre, int x, int y);
    // Row selection by a click on one of its controls.
    bool bSelectionLigneSurClicChamp(int64_t nLigne, bool bAvaitFocus, CChamp* pclChamp);
    virtual bool vbSelectionLigneSurClicChamp(int64_t nLigne, CChamp* pclChamp);
    bool vbSelectionLigneSurClicChamp(CChamp* pclChamp) override;
    bool _bClicSurChampSaisissable(int64_t nLigne, CChamp* pclChamp);
    bool bOkExecuterCodeSelAndroidIos(CChamp* pclChamp);
    // An enabled image control with click code, an enabled button.
    static bool _sbImageAvecClic(CChamp* pclChamp);
    static bool _sbBoutonActif(CChamp* pclChamp);
    // Double click on an element other than the automatic empty row.
    void vGestionCodeDoublelClik(int x, int y);
    void vGestionCodeDoublelClik() override;

    // Element-width and row-height resizing: a band of 7 pixels on the
    // right edge of each visible element (the bottom edge in rotated mode).
    bool _bZoneResizLargeurElemZR(int x, int y, int64_t* pnLigne);
    void _onMouseMove_ResizLargeurElemZR(int x, int y);
    bool bFAARedimLargeurElemZR();
    bool vbFAARedimHauteur() override;
    // Escape during a width drag gives the element its width back.
    bool GereKeyDownAvantAncetre(const CInfoEveClavier& clInfo) override;
    // A looper has no search by typing.
    long nGestionRechAutoClavier(wchar_t) override { return -1; }
    bool _bAnnuleRedimLargeurElemZR();
    static constexpr int LARGEUR_MIN_ELEM_ZR = 4;
    static constexpr int DEMI_ZONE_REDIM_ZR = 3;
    static constexpr int ETAT_SURVOL_BORD_ELEM_ZR = 13, ETAT_REDIM_ELEM_ZR = 14, ETAT_DRAG_TABLE_ZR = 26;
    // The lasso (started on a click outside the elements).
    bool bLassoActifZR() const { return m_bLassoActifZR != 0; }

    // Range selection: rectangles of columns in a multi-column looper.
    void _vSelectRange(long nPremier, long nDernier, unsigned nOptions) override;
    void _SelectMultiColRange(long nPremier, long nDernier, int nCol1, int nCol2, unsigned nOptions);
    void ListeSelectionneTout(unsigned nOptions) override;

private:
    struct CChampTenuZR {
        CChamp* p = nullptr;
        ~CChampTenuZR() { Set(nullptr); }
        void Set(CChamp* pcl);
    };
    CChampTenuZR m_clChampSurvol;  // the hovered control, one reference held
    int64_t m_nLigneSurvolZR = -1;
    int64_t m_nLigneRedimLargeur = -1;
    tagPOINT m_ptDebutRedimLargeur{0, 0};
    int32_t m_nLargeurDebutRedim = 0;
    int32_t m_bLassoActifZR = 0;
    tagPOINT m_ptDernierClicZR{-1, -1};
    long m_nPremierLassoZR = -1, m_nDernierLassoZR = -1;
    bool m_bLassoLineaireZR = false;
    void _LassoSelectionneZR(long nCarre);
    bool _bLigneExiste(int64_t nLigne) { return nLigne >= 0 && nLigne < nGetNbElement(); }

public:

    // ---- Attributes (ChampZoneRepeteeObj_ObjEtPage.cpp) ----
    // Every column of a looper is an attribute.
    CColonneDeTable* _vpclNewColonneDeTable(const wchar_t* pszNom, int nType) override;
    // A non-automatic attribute of that name (null when it cannot be made).
    CAttributZR* AjouteAttribut(const wchar_t* pszNom);
    using CChampTable::_pclCreeAttribut;
    CAttributZR* _pclCreeAttribut(const wchar_t* pszNom, bool bAuto, int* pnIndice);
    CAttributBase* vpclAjouteAttributRuptureOuZR(const wchar_t* pszNom, int* pnIndice) override;
    // Attributes by number in creation order: "" / nothing / null for a
    // number that names no attribute.
    const wchar_t* pszGetNomAttribut(int n);
    void ChangeNomAttribut(int n, const wchar_t* pszNom);
    CAttributBase* pclGetAttribut(int n);
    void EchangeAttribut(int a, int b);
    // Binds attribute n to the control of that name and the property; a
    // null name removes the binding (and the property stays).
    void SetChampAssocieAttribut(int n, const wchar_t* pszNomChamp, int nPropriete);
    // The bound control's name ("" when none) and, when asked, the property
    // (-100 for an invalid number).
    const wchar_t* pszGetChampAssocieAttribut(int n, int* pnPropriete);
    // Exported attributes: bound property, bit 4 cleared, equal to 1. The
    // k-th one's interface comes with one reference for the caller.
    static bool sbEstAttributExporte(const CAttributBase* pclAttribut);
    int nGetNbAttributExport(int nOption);
    void* PIGetAttributExport(int k, int nOption);
    int _vnRechercheAttributLieARubrique(const wchar_t* pszRubrique) override;

    // Automatic attributes for the controls of the rows.
    // Asks the target for an attribute bound to the control and property and
    // creates one only when it finds none; *pnIndice starts at -1 and takes
    // the attribute's number (found or created).
    static CAttributBase* s_pclCreeAttributPourChampEtProprieteSiEnexistant(IBaseAttribut* piCible, CChamp* pclChamp,
                                                                          int nPropriete, int* pnIndice);
    static bool _sbIlFautCreerUnAttributAutoSurChamp(CChamp* pclChamp);
    static bool _s_bChampDansSuperChampAvecAttributSurValeur(IBaseAttribut* piCible, CChamp* pclChamp);
    static bool _sbEstBoutonOnOff(CChamp* pclChamp);
    static void sCreeAttributsPourUnChamp(IBaseAttribut* piCible, CChamp* pclChamp);
    void _CreeAttributPourSaisie();
    void onModifLiaisonFichierChamp(CChamp* pclChamp);
    CAttributZR* _pclCreeAttributPourChampZR(CChamp* pclChamp, int nPropriete, int* pnIndice);

    // Row stepping (multi-column loopers step by the number of columns).
    bool bMultiColonneZR() override { return nGetNbColonneListe() > 1; }
    bool bMultiColonneZRAvecRuputure() override { return nGetNbColonneListe() >= 2 && nGetNbRupture() >= 1; }
    int64_t _vnGetNumLigneSuivanteDirect(int64_t nLigne, int nOption);
    int64_t _vnGetNumLignePrecedenteDirect(int64_t nLigne, int nOption);
    int64_t _vnGetNumLigneSuivanteDirect(int64_t nLigne) override { return _vnGetNumLigneSuivanteDirect(nLigne, 1); }
    int64_t _vnGetNumLignePrecedenteDirect(int64_t nLigne) override { return _vnGetNumLignePrecedenteDirect(nLigne, 1); }
    bool _vbHauteurLigneDiverse() override;

    // Editability.
    static bool _bEstSaisissable(CChamp* pclChamp, int nOption);
    bool _bAucunChampEnSaisie(int64_t nLigne, int nOption);
    bool bSaisieAutoriseeZR(int64_t nLigne, int nOption);
    bool _vbSaisieAuto() override;

    // Content change of a row, and the browse hooks that show a row in the
    // controls.
    void _vonModifContenuLigne(long nLigne, int nColonne, unsigned nOptions) override;
    void _vParcourtExterne_Term() override;
    // The browse position set (-1: none); a row pushes its attributes.
    virtual void _vSetPosParcourtExterne(int64_t nLigne);
    // The attributes of the row into their bound controls (nAttribut -1:
    // all of them).
    void _AttributVersPropChamp(int64_t nLigne, int nAttribut, unsigned nOptions);
    // Whether a control of the rows has entered edit.
    bool bEnSaisieZR() const { return m_bEnSaisieZR; }
    void SetEnSaisieZR(bool b) { m_bEnSaisieZR = b; }
    // Facets of the looper's row handling answering their defaults until
    // they come: the row's height following its content, the search cache,
    // the background load, the row that carries a break attribute.
    virtual bool _bGestAdapteTailleSelonContenuAt(int64_t) { return false; }
    virtual void _GestCacheRechercheOnModifContenuLigne(int64_t) {}
    virtual void _InitChargementEnTacheDeFond(int64_t) {}
    virtual int64_t _nGetNumLignesSiAttRupture_onModif(int64_t nLigne, int) { return nLigne; }
    virtual bool vbEnTransfert() { return false; }

private:
    bool m_bEnSaisieZR = false;
    bool m_bInModifContenuLigne = false;
    bool m_bInAffectValDansPropChamp = false;
    bool m_bInPCodeAffichageZR = false;

public:

    // The width of a row's cell in screen units: the width set for the row
    // (a row the looper does not have is ignored), else the looper's width.
    void SetLargeurCelluleRZ(int64_t nLigne, int nLargeur);
    int _nGetLargeurCelluleRZ(int64_t nLigne, int nOption);
    // Swiping on a row (kept per row index).
    void SetBalayageActifSurLigne(int64_t nLigne, bool bActif);
    bool bGetBalayageActifSurLigne(int64_t nLigne) const;
    // The looper's row object (CLigneZoneRepetee).
    CObjetAPCode* _vpiNewObjetIndice(int64_t nLigne) override;

private:
    std::vector<int64_t> m_tabBalayageActif;

public:

    // ---- Multi-column loopers with breaks (ChampZoneRepeteeObj_MultiCol.cpp) ----
    // With several columns and breaks, elements sit side by side in
    // multi-rows; a break header only starts a multi-row, a footer closes
    // one, and a collapsed break shows its head (and the footers of the
    // outer breaks ending with it) in place of its elements.
    //
    // The walk: elements from llPremier while below llFin (bounded by the
    // element count), rows hidden or collapsed without height skipped; each
    // element's record goes to the visitor. pstPrecedent, when given, is the
    // record of the element whose multi-row closed just before llPremier:
    // the walk goes on below it. False when the visitor stopped it.
    bool _bVisiteElement_RuptureMultiCol(int64_t llPremier, const STInfoElemZRRMC* pstPrecedent, int64_t llFin,
                                         IVisiteurZRRuptMC& clVisiteur);
    // Whether a break triggers at the element on that side; *pnHauteur the
    // heights of the triggered parts shown, up to the first break collapsed
    // there (its header counted, its footer not).
    bool _bUneRuptureDeclancheMC(int64_t nLigne, bool bHaut, int* pnHauteur);
    // The elements a collapsed break hides after its first element (0 for
    // an element that does not open a collapsed group), bounded by llFin.
    int64_t _nGetNbLigneReplieRuptMax(int64_t nLigne, int64_t llFin);
    // The element that opens the multi-row holding the element.
    long nGetNumElem1erColZRMCAvecRuputure(long nLigne) override;
    int64_t _nGetNumElem1erColZRMC(int64_t nLigne);
    bool vbEst1erColZRMCAvecRuputure(long nLigne) override;
    // The first element a change of a break value in the row can move: the
    // one opening the multi-row of the row before (the layout's record when
    // it keeps one), the row itself for other loopers.
    int64_t _nGetDebutModifRuptureMC(int64_t nLigne);
    // The total-height cache kept right after an element is added.
    bool _vbMajCacheHauteurTotaleApresAjoutZRMultiCol(long nLigne, int nTotalAvant) override;
    int64_t nGetPremierElemMultiLigneOuverte() const { return m_nPremierElemMultiLigneOuverte; }
    void SetPremierElemMultiLigneOuverte(int64_t n) { m_nPremierElemMultiLigneOuverte = n; }
    // The first element to show so that the element is the last one
    // visible; *pnDecalage the pixels the first is cut by (pixel scrolling).
    int64_t _nGetPosPourVisibleDernierMRAvecRupture(int64_t nLigne, int* pnDecalage);
    // Elements a height shows from a first one (by multi-rows with several
    // columns).
    long _vnCalculMaxAffichable(int nHauteur, long nDebut, bool* pbDernierPartiel) override;
    // Width: the widest data; height: the bottom of the last element placed.
    bool vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) override;
    // A break spans the client width.
    int vnGetLargeurRuptureLayout() { return nGetLargeurZoneClient(); }

    // The layout with breaks' questions.
    int64_t vllGetNbElementLayout() override { return llListeOccurrence(); }
    bool vbVisiteElementRuptureMultiCol(int64_t llPremier, const STInfoElemZRRMC* pstPrecedent, int64_t llFin,
                                        IVisiteurZRRuptMC& clVisiteur) override {
        return _bVisiteElement_RuptureMultiCol(llPremier, pstPrecedent, llFin, clVisiteur);
    }
    int vnGetNbColonneTableLayout() override { return nGetNbColonneListe(); }
    int vnGetLargeurZRLayout() override { return nGetLargeurZoneClient(); }

private:
    int64_t m_nPremierElemMultiLigneOuverte = -1;
    // The element keeps its break parts once collapsing is applied:
    // without its header shown no header, and no footer unless its body
    // is; with the header shown and the body not, no footer.
    void _AppliqueRepliMC(int64_t nLigne, bool* pbHaut, bool* pbBas);

public:

    // ---- The looper's record (ChampZoneRepeteeObjEnregistrement.cpp) ----
    // Written at 1018, read from 1001 to 1100. It follows the table's
    // record and the row template's container record.
    static constexpr int32_t VERSION_ZR = 1018;
    static constexpr int32_t VERSION_ZR_MIN = 1001;
    static constexpr int32_t VERSION_ZR_MAX = 1100;
    // What a 1002 record carries after its reserved fields and nothing reads.
    static constexpr size_t TAILLE_RESERVE_1002 = 24;
    // The table's record, the looper's, then the template's container.
    using CChampTable::_vDeserialize;
    using CChampTable::_vSerialize;
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    void SerialiseZR(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions);
    void xDeserialiseZR(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    // The anchoring mode older records imply from their two legacy flags.
    static int32_t _eMigre23VersModeAncrageColZR(bool bAdapteNbColonne, bool bLargeurFixe) {
        return bAdapteNbColonne ? 1 : bLargeurFixe ? 2 : 0;
    }

    int32_t nGetHauteurLigneZR() const { return m_nHauteurLigneZR; }
    void SetHauteurLigneZR(int32_t n) { m_nHauteurLigneZR = n; }
    // The record's own access to the initial column width (no live effect).
    int32_t nGetLargeurColonneInitialeBrute() const { return m_nLargeurColonneInitiale; }
    void SetLargeurColonneInitialeBrute(int32_t n) { m_nLargeurColonneInitiale = m_nLargeurColonneInitialeCopie = n; }
    int32_t nGetLargeurColonneInitialeCopie() const { return m_nLargeurColonneInitialeCopie; }
    bool bGetRefSansAscenceurV() const { return m_bRefSansAscenceurV != 0; }
    void SetRefSansAscenceurV(bool b) { m_bRefSansAscenceurV = b; }
    bool bGetCodeSelectionSurClicChamp() const { return m_bCodeSelectionSurClicChamp != 0; }
    void SetCodeSelectionSurClicChamp(bool b) { m_bCodeSelectionSurClicChamp = b; }
    int32_t nGetLargeurCelluleRef() const { return m_nLargeurCelluleRef; }
    void SetLargeurCelluleRef(int32_t n) { m_nLargeurCelluleRef = n; }
    bool bGetUserRedimLargeurElement() const { return m_bUserRedimLargeurElement != 0; }
    void SetUserRedimLargeurElement(bool b) { m_bUserRedimLargeurElement = b; }
    bool bGetScrollDernierDeuxFois() const { return m_bScrollDernierDeuxFois != 0; }
    void SetScrollDernierDeuxFois(bool b) { m_bScrollDernierDeuxFois = b; }
    int32_t nGetModeRechercheZR() const { return m_nModeRecherche; }
    void SetModeRechercheZR(int32_t n) { m_nModeRecherche = n; }
    int32_t nGetOptionGalerie() const { return m_nOptionGalerie; }
    void SetOptionGalerie(int32_t n) { m_nOptionGalerie = n; }
    const CTString& sGetChampGalerie() const { return m_sChampGalerie; }
    void SetChampGalerie(const wchar_t* psz) { m_sChampGalerie = CTString(psz ? psz : L""); }
    int32_t eGetModeAncrageColonne() const { return m_eModeAncrageColonne; }
    void SetModeAncrageColonne(int32_t n) { m_eModeAncrageColonne = n; }
    bool bGetEnrouleAutoRupture() const { return m_bFaaEnrouleRupture != 0; }
    void SetEnrouleAutoRupture(bool b) { m_bFaaEnrouleRupture = b; }
    // Kept as read and written back; nothing here gives them a meaning.
    int32_t nGetOptionConservee(int n) const { return n >= 0 && n < 3 ? m_anOptionConservee[n] : 0; }
    void SetOptionConservee(int n, int32_t v) {
        if (n >= 0 && n < 3) m_anOptionConservee[n] = v;
    }
    const CTString& sGetTexteTableConserve() const { return m_sTexteTableConserve; }
    void SetTexteTableConserve(const wchar_t* psz) { m_sTexteTableConserve = CTString(psz ? psz : L""); }
    // The legacy flags of the last record read (older records derive the
    // anchoring mode from them).
    bool bGetLargeurFixeLue() const { return m_bLargeurFixeLue != 0; }
    bool bGetAdapteNbColonneLue() const { return m_bAdapteNbColonneLue != 0; }

    // ---- Attributes by index, name and property ----
    int nGetNbAttribut() { return nGetNbColonneEtAttribut(); }
    int nGetNbAttributExec() { return nGetNbColonneEtAttribut(); }
    int nGetNbAttributAutomatique();
    // The first attribute of that name, -1 when none.
    int nGetAttributFromName(const wchar_t* pszNom);
    // Bound property and control of an attribute: -1 / null for an index
    // that names none.
    int eGetPropAssocieAttribut(int n);
    CChamp* pclGetChampAssocieAttribut(int n);
    // Some attribute bound to the property (with or without a control), and
    // some attribute with a control bound to it.
    bool bAttributSurPropExiste(int nPropriete);
    bool _bAttributExisteSurProp(int nPropriete);

    // ---- The focused row control ----
    // The last template control that had focus, held by one reference until
    // the rows are all deleted, that control is removed, or the looper goes.
    void vSetFocusChampZR(CChamp* pclChamp, int nCause) override;
    CChamp* vpclGetChampFocusZR() override { return m_pclChampFocusZR; }
    // A template control leaves: forgotten when it is the focused one.
    void OublieChampFocusZR(CChamp* pclChamp);
    void ListeSupprimeTout() override;

    // ---- Answers to the row controls, cell writing (ChampZoneRepeteeObj_IZR.cpp) ----
    // The looper itself, whatever the cast.
    CChampZoneRepeteeObj* vpclCastToZoneRepetee() override { return this; }
    void* pclCastToZoneRepetee() override { return this; }
    virtual CChamp* vpclCastToChamp() { return this; }
    CChampTable& vrclGetChampTable() override { return *this; }
    IZROuColConteneur* vpiGetIZROuConteneur() override { return this; }
    bool vbDansZROUZML() override { return true; }
    bool vbIsKorvanCtrl() override { return true; }
    // Its columns of rows are the looper's own (bMultiColonneZR).
    bool bMultiColonne() override { return false; }
    // Controls are never made per row: 2, and nothing else is kept.
    static constexpr int CREE_CHAMP_JAMAIS = 2;
    int eGetCreeChampAChaqueLigne() const { return CREE_CHAMP_JAMAIS; }
    void SetCreeChampAChaqueLigne(int) {}
    // Features a looper does not have here: off, and their setters inert.
    bool vbCreeToutInstanceLigneVisible() override { return false; }
    bool _bModeGalerie() override { return false; }
    int eGetOptionBalayage() const { return 0; }
    void SetOptionBalayage(int) {}
    int veOptionBalayage() override { return 0; }
    bool bGetUserLargeurInitialeFIl() const { return false; }
    void SetUserLargeurInitialeFIl(bool) {}
    bool bGetExecPCodeBalayageSurValidation() const { return false; }
    void SetExecPCodeBalayageSurValidation(bool) {}
    bool bDessinTitreColonneActif() override { return false; }
    bool vbBoutonFlecheAGauche() override { return false; }
    bool vbEstChampPrincipal() override { return false; }
    bool vbDessinFondGraphe() override { return false; }
    void* vonContextMenuChampZR() override { return nullptr; }
    // No control instances per row: nothing to visit.
    void vVisiteToutChamp1IntanceParLigneAt(int64_t) override {}
    // The looper's own container, name and planes.
    CConteneurChamp* vpclGetConteneur() override { return pclGetConteneur(); }
    const wchar_t* vpszGetNom() override { return pszGetName(); }
    CPlanDuChamp& vclGetPlanZR() override { return rclGetPlans(); }
    // A control whose container is the row template.
    bool vbEstFilsDirect(CChamp* pclChamp) override;
    // Every column and attribute.
    int vnGetNbColonnePourKL() override { return nGetNbColonneEtAttribut(); }
    // A row always counts as changed; a looper row has no columns to hit.
    bool bLigneModifie(int64_t) override { return true; }
    int _vnNumColFromPosInLine(int, int, int64_t) override { return -1; }
    // Nothing to do for a looper.
    void AjusteStyle() override {}
    void vOnExplorerAccepte() override {}
    void vonModifChampOnChangeAgencement(CChamp*) override {}
    void _GestionHauteurLigneAuto(int64_t, unsigned, int) override {}
    void _vApresListeAffiche() override {}
    void _vApresScroll() override {}
    void vOnPreDeplaceChamp(int, int) override {}
    // The breaks travel in the looper's own record.
    void vSerialiseRuptureDansTable(CKVBuffer&, const COptionsSerializeObj&) const override {}
    void vDeserialiseRuptureDansTable(CKVBuffer&, const COptionsDeserializeObj&) override {}
    // The events the looper declares, each table ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;
    // The list's move of the focus row, then (for a row) every attribute of
    // the new row into the template while the controls are being moved onto
    // that row.
    void DonneFocusElement(long nLigne, unsigned nFlags) override;
    // Every attribute of the row into the template.
    void _vMemoireVersChampOuColonne(int64_t nLigne, int) override;
    // The cell for reading (break values included).
    const CAny* vpclGetCellValueConst(int nCol, int64_t nLigne) override { return pclGetCellValueConst(nCol, nLigne, true); }
    // Writing a cell: nothing at all when the table refuses the cell. The
    // direct form only assigns. The full form then, for the attribute a
    // break groups on, drops the remembered break answers (kept when the
    // row is the last one and nothing remembered depends on it), lays the
    // rows out again from that row and refreshes the support rectangles;
    // finally it tells that the row's content changed.
    void vSetPropValeurCelluleDirect(int nCol, int64_t nLigne, const CAny& clValeur) override;
    void SetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) override;
    void vSetPropValeurCellule(int nCol, int64_t nLigne, const CAny& clValeur) override;
    // The attribute is one a break groups on.
    bool _bEstAttributRuptureZR(int nCol);
    // Every attribute of the row into the template, in the applying order,
    // a control that has not the bound property passed over: showing a row
    // never stops at one binding the control cannot take.
    void _AppliqueLigneAuModele(int64_t nLigne);

    // ---- The row template ----
    // The controls every row shows. A control leaving it is forgotten as the
    // focused row control first, however it leaves (event code deleting it
    // included), so the looper never holds a control its template dropped.
    class CModeleZR : public CConteneurChamp {
    public:
        explicit CModeleZR(CChampZoneRepeteeObj* pclZR) : m_pclZR(pclZR) {}
        // Through the looper (read controls included).
        void vAddChampEx(CChamp* pclChamp, unsigned nFlags) override;
        void vDelChampEx(CChamp* pclChamp, unsigned nFlags) override;
        // The container's own add, for the looper's.
        void _AjouteAuModele(CChamp* pclChamp, unsigned nFlags) { CConteneurChamp::vAddChampEx(pclChamp, nFlags); }
        // Tab past the template's ends goes on in the next or previous row.
        void DonneFocusApresLeDernier(int nCause) override { m_pclZR->DonneFocusApresLeDernier(nCause); }
        void DonneFocusAvantLePremier() override { m_pclZR->DonneFocusAvantLePremier(); }
        bool bIsVisible() override;
        // A template control's repaint goes to the rows showing it.
        void vonInvalidateChampFils(CChamp* pclChamp, const tagRECT* prc, unsigned nFlags) override {
            m_pclZR->vonInvalidateChamp(pclChamp, prc, nFlags);
        }
        void vConvertPointClientConteneurVersClientConteneurParent(tagPOINT*) override {}
        uint32_t vclGetcouleurTexteAuto() override;
        CFenCommun* pclGetFenCommunForThis() override;
        CConteneurChamp* pclGetConteneurParent() override;
        // The template grows as the looper's current cell.
        tagSIZE vstGetGrowAncrageConteneur(CFenPrincipale*) override { return m_pclZR->stGetGrowAncrageConteneurZR(); }

    private:
        CChampZoneRepeteeObj* m_pclZR;
    };
    CConteneurChamp& rclGetModele() { return m_clModele; }
    // Gives the control the looper's main window and the looper as parent
    // and adds it to the template; in edit mode a named control is also
    // found by name. Null: nothing.
    void vAddChampEx(CChamp* pclChamp, unsigned nFlags);
    // Forgets the focused row control when it is this one, then removes it
    // from the template (the template's reference goes).
    void vDelChampEx(CChamp* pclChamp, unsigned nFlags);
    // Every control of the looper: the template's (at any depth), then the
    // break blocks'.
    void vGetListeTousLesChampsFils(CTTableauPtr<CChamp>& tabListe) override;

    // ---- State and visibility of the controls for one row ----
    // What _SetEtatEtVisibleChampSelonLigne recorded for the restore.
    struct STSauveEtatVisibleZR {
        int64_t nLigne = -1;
    };
    // Records the row; for a row other than -1 marks every control of the
    // looper as drawn inside a row and, when an attribute with a control is
    // bound to the state, the visibility or the plane, applies those three
    // properties of the row.
    void _SetEtatEtVisibleChampSelonLigne(int64_t nLigne, STSauveEtatVisibleZR& stSauve);
    // The same three properties of the recorded row, applied while the mark
    // is set, then the mark cleared; nothing for row -1.
    void _RestaureEtatEtVisibleChampSelonLigne(const STSauveEtatVisibleZR& stSauve);

    // ---- Applying a row to the template ----
    // The row's values into the bound properties of the template controls:
    // every property (-1) or one; nFiltre bit 0 only controls inside a
    // break, bit 1 only outside, bit 0x10 only controls adapting their size
    // to their content; pclChamp null for every control. The input type,
    // content, maximum, remembered format and mask go before the rest
    // whatever the attributes' order.
    void _AttributVersPropChamp(int64_t nLigne, int nPropriete, int nFiltre, CFenSupportChampZR* pclSupport,
                                CChamp* pclChamp);
    // The entries' order: rank of the property, then attribute index.
    struct STInfoMAJAttChamp {
        int nAttribut;
        int nPropriete;
        CChamp* pclChamp;
    };
    static int nRangPropriete(int nPropriete);
    static int nCompareInfoMAJAttChamp(const STInfoMAJAttChamp& a, const STInfoMAJAttChamp& b);
    bool vbInAttributVersPropChampZR() const { return m_bAppliqueAttributs; }
    // A row is empty when every value bound to the value of an input control
    // reads as an empty string (a missing value: empty).
    bool bLigneVide(int64_t nLigne) override;

    // ---- Cell sizes, columns and anchoring (ChampZoneRepeteeObj_Tailles.cpp) ----
    // A row height set in rotated mode on a looper with columns or a fixed
    // width (the column width is set anyway).
    static constexpr int WARNING_HAUTEUR_LIGNE_ROTATION = 10796;
    // Column anchoring modes: 0 fixed count, width follows; 1 count
    // follows, width fixed; 2 both fixed; 3 count follows, the leftover
    // spread over the columns; 4 count follows, centred; 5 width fixed,
    // count unchanged, centred.
    int _eModeAncrageColonneZR() const { return m_eModeAncrageColonne; }
    bool vbAdapteNbColonne() override;
    bool bLargeurColonneFixe() override;
    bool bLayoutCentre() const { return m_eModeAncrageColonne == 4 || m_eModeAncrageColonne == 5; }
    int vnGetMargePourCentrageAlign() override { return m_nMargeCentrage; }
    // Set once a row has its own cell width, and never cleared.
    bool _bLargeurElementDiverses() const { return m_bLargeurElementDiverses != 0; }

    // Row heights: the looper's row height (design units) is the default.
    int vnHauteurDefautLigneNoCache() override;
    // In a multi-column looper without breaks, a row after the first of its
    // multi-row has that first row's height.
    int nHauteurLigne(int64_t nLigne, unsigned nFlags = 0);
    int nHauteurLigneSansRupture(int64_t nLigne, unsigned nFlags = 0) override;
    int vnGetHauteurLigneLayout(int64_t nLigne);

    // What the layouts ask.
    int vnGetLargeurLigneLayout() override;
    int vnGetNbColonneFixeLayout() override { return nGetNbColonneListe(); }
    int vnGetNbLigneFixeLayout() { return nGetNbColonneListe(); }
    int _vnGetNbCellParLigne() override { return nGetNbColonneListe(); }
    bool vbToutLigneMemeTailleLayout(CSizeF* pstTaille);
    STParamLayoutMCV vstGetParamLayoutMCV() override;
    STTailleCellLayout vstGetTailleCellLayout(int64_t llLigne) override;
    // One column: rows stacked (side by side in rotated mode); several
    // columns: cells of various widths, of one size, or of various heights
    // (columns of various widths in rotated mode).
    CLayoutManager_Base* _vpclCreeLayout() override;

    // Cell widths, screen units.
    int _nGetLargeurDefautCelluleRZ();
    int _nGetSigmaLargeurCell(int64_t nLigne);
    void vSetLargeurCellule(int nLargeur) override;
    int _vnLargeurBandeau(int64_t nLigne, int* pnDecalage) override;
    int nGetLargeurMaxData();
    // The initial column width (design units), the row height in rotated mode.
    int nGetLargeurColonneInitiale() const;
    // The design-time change of the initial column width (the row height in
    // rotated mode); a live looper takes it as its element width at once.
    void SetLargeurColonneInitiale(int nLargeur);
    // The horizontal data width recomputed (never below what the client
    // width and the scroll position show).
    void UpdateHScrollParams();

    // How much the cell grows from its reference.
    void vGetGrowAncrageCellCourante(CChamp* pclChamp, int* pnDx, int* pnDy) override;
    tagSIZE stGetGrowAncrageConteneurZR();
    void _vGetGrowAncrageAt(int64_t nLigne, tagSIZE* pstGrow);
    int _nGetHauteurDefautFenSupport() { return nHauteurDefautLigne(0); }
    int _nGetHauteurFenSupportAtLine(int64_t nLigne);

    // Properties.
    void xGet_PropNombreColonne(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropNombreColonne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropHauteurLigne(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropHauteurLigne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropLargeurColonne(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropLargeurColonne(const CAny& clValeur, const STProp* pstProp) override;

    // Design-time and run-time changes.
    void SetNbColonneZR(int nColonnes);
    void vSetNombreColonne(int nColonnes) override;
    void _SetPropHauteurLigne(int nHauteur);
    void _SetPropLargeurColonne(int nLargeur);
    void _UpdateLargeurOuNombreColonne(int bForce) override;
    // The count a width gives; answers the leftover width (at least 0).
    int _SetNbColonneSelonLargeurZR(int nDisponible);
    void _vOnLargeurElementChanged(int nDifference) override;

    // The support window and the anchored template controls on a cell.
    // Kinds: 0 plain, 1 click, 2 input refresh, 3 gallery, 4 deferred
    // resize; parameters 0x20 only in rotated mode, 0x10 only in normal mode.
    void _TailleCelluleVersAncrangeChamps(int64_t nLigne, int nGenre, unsigned nParametres);
    void _MAJAncrageChamps(int nDx, int nDy, int nHauteurClient, int bMaintenant);
    int _InitLArgeurElementRefAncrage(int nLargeur, int nHauteur);
    void SetTailleRefAncrage(int nLargeur, int nHauteur, unsigned nFlags) override;
    // ---- Orientation, row heights, deferred resize, scroll bars ----
    // The table's change, then the reference cell width from the row height
    // and the support window sized (and referenced) on it.
    void _vSetVertical(bool bVertical) override;
    // The table's change of one row's height, flagged meanwhile; in a
    // multi-column looper flag bit 0 repaints the whole looper.
    void _vSetHauteurLigne(int64_t nLigne, int nHauteur, unsigned nFlags) override;
    bool bInChangeHauteurLigne() const { return m_bInChangeHauteurLigne != 0; }
    // With a support window: the control's own deferral, then the cell of
    // row 0 re-anchored as a deferred resize.
    void vDeferAutoRedim(STParamAncrage& stParam) override;
    // Whether the cells' widths need a bar across the data for a client of
    // that width: the data width (stored when widths vary, else the fixed
    // computation; only varying widths count when the width is free)
    // against the width, in design units.
    bool _bAscenceurPourColNeededZR(int nLargeur);
    bool _vbAscenceurHReallyNeeded(int nLargeur) override;
    bool _vbAscenceurVReallyNeeded(int nHauteur) override;
    bool _vbAscenceurHNeeded(int nLargeur) override;
    bool _vbAscenceurVNeeded(int nHauteur) override;
    // Not greyed and the bar of the data axis really needed.
    bool vbWantMouseWheel() override;
    // The list's move to the end; with the scroll-to-last-twice option the
    // move is made again when the end still lies beyond the position.
    void AscenceurVaDernier(int nMode, bool bSiPasALaFin, bool bLectureArriere);
    // The looper, its support window and every template control; on
    // unlocking (not with option 4) the frame is refreshed when it is
    // narrower than the vertical bar that is needed.
    void SetLockWindowUpdate(int bVerrouille, int nOptions) override;
    // Every template control with an automatic resize flag takes its
    // widget's rectangle as its size and position (the widget stays put).
    void _AffectePositionWin32VersMembres();
    // Multi-column loopers with breaks (or adapting their count with breaks)
    // having a break control anchored in width, with a support window.
    bool _bAncrageRuptureNecessaire();
    // The break controls re-anchored across by the breaks' growth from
    // their reference width (they span the looper, not one cell; last
    // block first; a break keeps its height, so only the width counts).
    void _AppliqueAncrageRupture();

private:
    // The layouts' list face: the list's own answers, the looper's for the
    // cell sizes and the columns.
    class CFournisseurLayoutZR final : public ILayoutDataProviderListe {
    public:
        explicit CFournisseurLayoutZR(CChampZoneRepeteeObj& cl) : m_clZR(cl) {}
        void SetBase(ILayoutDataProviderListe* pi) { m_piBase = pi; }
        int64_t vllGetNbLigneLayout() override;
        bool vbToutLigneMemeTailleLayout(CSizeF* pstTaille) override { return m_clZR.vbToutLigneMemeTailleLayout(pstTaille); }
        int vnGetHauteurLigneLayout(int64_t llLigne) override { return m_clZR.vnGetHauteurLigneLayout(llLigne); }
        int vnGetHauteurDefautLigneLayout() override { return m_clZR.nHauteurDefautLigne(1); }
        int vnGetLargeurLigneLayout() override { return m_clZR.vnGetLargeurLigneLayout(); }
        int vnGetNbColonneFixeLayout() override { return m_clZR.vnGetNbColonneFixeLayout(); }
        int vnGetNbLigneFixeLayout() override { return m_clZR.vnGetNbLigneFixeLayout(); }
        bool vbGetTailleRuptureLayout(int64_t llLigne, int* pnHaut, int* pnBas) override;
        int vnGetMargePourCentrageAlign() override { return m_clZR.vnGetMargePourCentrageAlign(); }
        STPlageLayout vstGetPlageLayout(int nOption) override;
        int64_t vnGetNumLigneVisibleSuivanteLayout(int64_t llLigne, unsigned nFlags) override;
        bool vbCacheLayoutValide() override;
        bool vbAvecBasDeRuptureLayout() override;

    private:
        CChampZoneRepeteeObj& m_clZR;
        ILayoutDataProviderListe* m_piBase = nullptr;  // the list's, not owned
    };
    CFournisseurLayoutZR m_clFournisseurZR{*this};
    int32_t m_bLargeurElementDiverses = 0;
    int32_t m_nMargeCentrage = 0;
    int32_t m_bInChangeNbColonne = 0;
    int32_t m_bInChangeHauteurLigne = 0;
    int32_t m_nLargeurMaxDataZR = 0;
    // The list's layout face, from a layout the list builds.
    ILayoutDataProviderListe* _piFournisseurListe();

public:

    // ---- Names, template upkeep and life (ChampZoneRepeteeObj_Vie.cpp) ----
    // The template control an attribute's control name designates: for an
    // indexed name ("NOM[2]") first a template control answering to that
    // very name, then the template's name table, then every control of the
    // looper (template, then breaks) in list order; null when none.
    CChamp* pclGetChampPourAttribut(const wchar_t* pszNom) override;
    // Names seen from the looper. Kind 2: the template (its table of every
    // control below), each break block, an attribute, then the looper's own
    // lookup (itself, its container, its window). Other kinds: the looper
    // itself (kinds other than 0 and 4), an attribute, the template, the
    // break blocks.
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;
    // The template's controls before the table's break search.
    CObjetAPCodeOBJ* pclGetChampFromNameDansRuptures(const wchar_t* pszNom) override;
    // The attributes, every template control and the controls of both parts
    // of every break, into or out of the container's name search table.
    using CChampTable::vAddFilsToTableRechAnyChild;
    using CChampTable::vDelFilsToTableRechAnyChild;
    void vAddFilsToTableRechAnyChild(CConteneurChamp* pclConteneur) override;
    void vDelFilsToTableRechAnyChild(CConteneurChamp* pclConteneur, int nOptions) override;
    // Removes every template control (the focused row control goes with
    // the one it is).
    void vDeleteAllChildExec() override;
    // The window of every template control and break control, each leaving
    // the window it had for the new one, then the looper's own.
    void SetFenetrePrincipale(CFenPrincipale* pclFen) override;
    // At window creation: element width, the list part, the support window
    // (parked out of sight), input and break attributes, the widgets of the
    // template and break controls; 20 empty rows in a window loaded for
    // translation. A looper without a widget yet gets no widgets below it.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    void vTermSurOnDestroy() override;
    void vNotifieDetruit() override;
    void _vOnLiveData() override;
    // Position, selection and collapsed breaks saved at closing; nothing is
    // read back at opening (the table's initialisation does it).
    void vSauveConfigurationEnFermeture() override;
    void vRestaureConfigurationOuverture() override {}
    // The one support window, whatever the row (null before creation).
    CFenSupportChampZR* pclGetFenSupportAt(int64_t) const { return m_clSupportZR.p; }
    // The row whose values the support window's widgets show (-1: parked).
    int64_t nGetLigneSupport() const { return m_nLigneSupport; }
    // Where the support window waits when no row is in input.
    static constexpr int POSITION_SUPPORT_PARQUE = -4000;
    // Rows a window loaded for translation shows.
    static constexpr int NB_LIGNES_VIDES_TRADUCTION = 20;

    // ---- The row as text and the default context menu (ChampZoneRepeteeObj_Export.cpp) ----
    // One row as one line of text for copies, exports and printing: the
    // values of the attributes bound to the value of the looper's controls
    // (template, then breaks, in list order), one tab between two texts.
    // Flag 1 reads the cells without loading them, 2 takes the displayed
    // texts (invisible and image controls left out), 4 strips the inline
    // markup, 8 uses the list's own line. Empty without a virtual machine or
    // module object, and for a row the looper does not have.
    void _vGetLineInString(long nLigne, CTString* psTexte, unsigned nFlags) override;
    // The text a control shows for a stored value: an edit control formats
    // it with its mask, a check box gives "X" (non-zero) or " ", an image
    // "", a combo box its own displayed text, any other control the value's
    // text read in the control's code page. Null control: the value's text.
    static void GetValeurAffFromMem(CChamp* pclChamp, const CAny& clValeur, CTString* psTexte);
    // The same for a control given by its language interface, into a
    // counted string or a plain one; false when an argument is missing.
    bool bGetValeurAffFromMem_DSTR(IChamp* piChamp, const CAny* pclValeur, CXYString<wchar_t>* psTexte);
    bool bGetValeurAffFromMem_OBSOLETE(IChamp* piChamp, const CAny* pclValeur, CTString* psTexte);
    // The table's automatic context menu setting.
    bool _vbMenuCtxParDefautExiste() override { return bGetMenuCtxAuto(); }
    // Copy the selection, copy the cell (its text as the caption's
    // argument), copy everything and, with breaks, remembering their state;
    // each only when its automatic feature is on.
    void _vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) override;
    // Features, captions and images of the menu's options.
    static constexpr int FAA_COPIER_SELECTION_ZR = 31901;
    static constexpr int FAA_COPIER_CELLULE_ZR = 31924;
    static constexpr int FAA_COPIER_TOUT_ZR = 31911;
    static constexpr unsigned TXT_COPIER_LIGNE_ZR = 4101;
    static constexpr unsigned TXT_COPIER_LIGNES_ZR = 4166;
    static constexpr unsigned TXT_COPIER_ELEMENT_ZR = 4634;
    static constexpr unsigned TXT_COPIER_ELEMENTS_ZR = 4635;
    static constexpr unsigned TXT_COPIER_CELLULE_ZR = 4102;
    static constexpr unsigned TXT_COPIER_TOUT_ZR = 2639;
    static constexpr unsigned TXT_MEMORISE_ETAT_RUPTURE_ZR = 8181;
    static constexpr int IMG_COPIER_SELECTION_ZR = 6838;
    static constexpr int IMG_COPIER_TOUT_ZR = 6841;

    // ---- The support window over the row in input, scrolling and repaints (ChampZoneRepeteeObj_Support.cpp) ----
    // Places the support window over the row (its display rectangle without
    // breaks, moved by the client zone's offset), repaints it, and shows or
    // hides each template widget whose visibility differs from its control's.
    void _DeplaceChampZRSurElement(int64_t nLigne);
    // Parks it: over row 0 in edit mode, else out of sight; no row is under it.
    void _DeplaceChampZRAuLoin();
    // Places it by the input state: over the current row while in input (the
    // row's attributes applied first when bApplique), else parked.
    void _vMAjColonneEnSaisieInternal(bool bApplique) override;
    // The template dressed with the current row (else the first selected
    // one, else row 0 in edit mode).
    void vAttributEtAncrageLigneEnCoursVersPropChamp() override;
    // Shows or hides the widgets of the visible template controls.
    void _SetVisibleWinChampZR(bool bMontre);
    // Scrolling: the support window parked, then brought back over the row.
    void ScrollHorizontal(int nDx, int nX) override;
    void vScrollVertical(int nDelta, unsigned nFlags) override;
    bool _bScrollVSupporteApiScrollWindow();
    void vExecutePCodeScrolling() override;
    // Rows or cells moved: the support window follows the row it is over.
    void _vSetRectToutSupportChaqueLigne() override;
    // Display rectangles: a row without its breaks; the input zone is the
    // current row's. A row that is not displayed gives an empty rectangle.
    void GetRectAffichageSansRupture(int64_t nLigne, tagRECT* prc) override;
    void _GetRectZonDeSaisie(tagRECT* prc);
    tagPOINT vstGetPosLigne(int64_t nLigne) override;
    // Repaints: one row (with the template controls and the support window
    // when it is the row in input).
    void InvalidateElement(long nLigne, unsigned nFlags) override;
    // A template control's repaint request, routed to the looper's areas.
    bool vonInvalidateChamp(CChamp* pclChamp, const tagRECT* prc, unsigned nFlags) override;
    bool _sonInvalidateChampDansZR(CConteneurChamp* pclConteneur, CChamp* pclChamp, const tagRECT* prc,
                                   unsigned nFlags);
    // The three routes: the whole looper; a rectangle of the template in
    // every displayed row; the control in the current row.
    void vInvalidateAllOnModiChamp(CChamp* pclChamp) override;
    void vInvalidateRectChampTouteLigne(const tagRECT* prc, unsigned nFlags);
    void vInvalidateRectChampTouteLigne(CChamp* pclChamp) override { CChampTable::vInvalidateRectChampTouteLigne(pclChamp); }
    void vInvalidateChampAtLigneCourante(CChamp* pclChamp, const tagRECT* prc, unsigned nFlags);
    void vInvalidateChampAtLigneCourante(CChamp* pclChamp) override { vInvalidateChampAtLigneCourante(pclChamp, nullptr, 4); }
    // Moves a rectangle by the position of the control's enclosing
    // super-control, when it has one.
    void vConvertRectClientParentChampToCell(CChamp* pclChamp, tagRECT* prc);
    // The vertical bar's parameters refreshed after a plane change.
    void onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) override;
    // Repaint flags as the looper reads them.
    static constexpr unsigned REPEINT_ZR_LIGNE_COURANTE = 0x4 | 0x10 | 0x40;
    static constexpr unsigned REPEINT_ZR_VALEUR = 0x20;
    static constexpr unsigned REPEINT_ZR_IGNORE_A = 0x810008, REPEINT_ZR_IGNORE_B = 0x800, REPEINT_ZR_IGNORE_C = 0x180;
    static constexpr unsigned REPEINT_ZR_TOUT = 0x400;
    static constexpr unsigned REPEINT_ZR_DEJA_ROUTE = 0x1000;

private:
    int32_t m_bInvalidateElementZR = 0;  // the row in input being repainted

public:

    // ---- Drawing the rows (VueChampZR.cpp) ----
    // Views of kinds 1, 3, 5 and 7 are the looper's view (CVueChampZR).
    CVueBase* vpclCreateVue(int nType) override;
    // No text colour in progress.
    static constexpr uint32_t COULEUR_TEXTE_AUCUNE = 0xFBADC0DEu;
    // The label drawer of a row: the alternating one (even rows the first,
    // odd rows the second); a row drawn selected (not with option bit 0,
    // not in user action 5, not the automatic empty row) the selection
    // drawer. Null without a style.
    CLibelle* _pclLibelleDrawerAtLigne(int64_t nLigne, unsigned nOption);
    // Row colours: the background to paint (option 1: the style's special
    // colour), a greyed looper showing the 3D-button colour for the
    // window-background system colour; the text colour (black without a
    // drawer).
    uint32_t _clGetCoulFondDessin(int64_t nLigne, unsigned nOption);
    uint32_t _clGetCoulTexteDessin(int64_t nLigne);
    // Text colours for the captions drawn inside rows: the one in progress
    // (none: 0xFBADC0DE) with the system text colour turned into none.
    uint32_t vclGetCouleurDessinTexteEnCours() override;
    uint32_t vclGetcouleurTexteAuto() { return vclGetCouleurDessinTexteEnCours(); }
    uint32_t vclGetcouleurTexteAutoChamp() override { return vclGetCouleurDessinTexteEnCours(); }
    uint32_t vclGetCouleurDessinTexteSaisie() override;
    uint32_t vclGetCouleurDessinTexteSaisieAt(int64_t nLigne) override;
    uint32_t clGetCouleurTexteEnCours() const { return m_clCouleurTexteEnCours; }
    void SetCouleurTexteEnCours(uint32_t cl) { m_clCouleurTexteEnCours = cl; }
    // The state of the row being drawn, for the controls drawing themselves.
    bool vbDessinLigneEnCoursDeSurvol() override;
    bool vbDessinChampEnCoursDeSurvol(CChamp* pclChamp) override;
    bool vbDessinLigneEnCoursEstGrise() override;
    bool vbDessinLigneEnCoursDeSaisie() override;
    // Backgrounds: transparent when the style is; a client with a row
    // drawer without background, or without background colour of its own,
    // is transparent and double-buffered.
    uint32_t _vclGetBackGroundColor() override;
    bool vbClientTransparent() override;
    bool bDoubleBuffer() override;
    int _nvClipClientNonTransparent(void*) override { return 0; }
    void _ClipChampFils() {}
    // The template controls drawn for the row being drawn, each at its
    // frame when that frame is visible; the break controls of a part.
    void _DessineLesChamps(CInfoDessin& clDessin);
    void _vDessineLesChampsRupture(CInfoDessin& clDessin, CRuptureZR* pclPartie, tagPOINT ptOrigine) override;
    // One control drawn by its own view into a copy of the context moved to
    // its frame (flag 0x20000); a control with no view of its own gets one
    // for the drawing. False when nothing could draw it.
    static bool DessineunChampAt(CChamp* pclChamp, CInfoDessin& clDessin, const tagRECT& rcCadre);
    // Around a client paint: every control marked as drawn inside a row, the
    // focused row control's widget kept; after it the current row applied
    // again and the mark removed.
    struct STSauveParamRedrawZR {
        CChamp* pclChampFocus = nullptr;
        QWidget* pWidgetFocus = nullptr;
    };
    void _sSauveParamChampAvantRedraw(CConteneurChamp* pclConteneur, STSauveParamRedrawZR& stSauve);
    void _sRestaureParamChampApresRedraw(CConteneurChamp* pclConteneur, STSauveParamRedrawZR& stSauve);
    static void sSetFlagInDessinZRListeChamp(CTTableauPtr<CChamp>& tab, bool bDans);
    // The background colours of the two row drawers: the first argument
    // goes to the odd rows' drawer, the second to the even rows'.
    void SetCouleurLignes_OBOSLETE(uint32_t clImpair, uint32_t clPair);
    void GetCouleurLignes_OBSOLETE(uint32_t* pclImpair, uint32_t* pclPair);

private:
    uint32_t m_clCouleurTexteEnCours = COULEUR_TEXTE_AUCUNE;

public:

    // ---- Input, focus and edits (ChampZoneRepeteeObj_Saisie.cpp) ----
    // Every step below holds the looper and its window while it runs: event
    // code may close the window, and a step whose looper or window went
    // refuses without touching either again.
    //
    // Entering input on the current row. By program with a control: refused
    // while the table blocks input, accepted at once inside this very step.
    // By the user: the record reread when asked, then the row-entry code.
    // With the first focusable control (cause 6); by the user with it,
    // refused on a row flagged 0x780.
    bool bPassageEnSaisieZR(CChamp* pclChamp, int nCause);
    bool bPassageEnSaisieByUserZR(CChamp* pclChamp, int nCause);
    bool vbPassageEnSaisie() override;
    bool vbPassageEnSaisieByUser(int nCause) override;
    bool vbPassageEnSaisieIZR(CChamp* pclChamp, int nCause) override;
    // The looper receives the focus (nType a focus cause; option 1 asks the
    // list first, 2 gives no row control the focus, 4 ignores the row's
    // flags); guarded against re-entry. _vbAccepteEntree is option 1.
    bool bAccepteEntreeEx(int nType, unsigned nOptions);
    bool _vbAccepteEntree(int nCause) override;
    // The looper is about to lose the focus (nothing asked when the focus
    // stays inside it).
    bool _vbAccepteSortie() override;
    // Leaving a row control, and the row when the target row differs
    // (target -1: the looper is left). The short form leaves from the
    // current row and the focused row control.
    bool bSaisiePerteDeFocusZR(int64_t nLigneCible, CChamp* pclCible, int nOption);
    bool bSaisiePerteDeFocusZR(int64_t nLigne, CChamp* pclChamp, int64_t nLigneCible, CChamp* pclCible,
                               int nOption);
    // Leaving one control: its own acceptance; outside memory data, with
    // bCopie, its value goes to the browsed file.
    bool _bSortieDeChampZR(int64_t nLigne, CChamp* pclChamp, bool bCopie);
    void _CopieValeurChampZRVersFichier(int64_t nLigne, CChamp* pclChamp);
    // Tab past the last / before the first control of the row: the next
    // (previous) row where a control takes the focus, else out of the
    // looper. The template's ends send Tab here.
    void DonneFocusApresLeDernier(int nCause);
    void DonneFocusAvantLePremier();
    // Leaves the looper for the next (previous) control of its container.
    void _SaisieVaEnDehorsZR(bool bSuivant);
    // The next (previous) row from a row where some control takes the
    // focus, -1 when none.
    int64_t _nGetNextLigneValidePourSaisie(int64_t nLigne);
    int64_t _nGetPrevLigneValidePourSaisie(int64_t nLigne);
    // No control of the looper takes the focus in that row (the row's state
    // and visibility applied for the test, the current row's put back).
    bool _bAucunChampPrendFocus(int64_t nLigne);
    // Row controls may take the focus in that row: not read-only, some
    // control takes it, user action mode 3, 4 or 5.
    bool bDonneFocusChampAutorisee(int64_t nLigne);
    // A user move of the current row: the control and row left first (in
    // input, without option 1), the move, event 33, then the row-entry code.
    bool _vbUserModification(PFNActionSelection pfnAction, long nLigne, unsigned nFlags) override;
    // Keys of a multi-column looper (turned in rotated mode); a looper of
    // one column or where the user may not select hands them to the table.
    void vOnKeyDownMVC(const CInfoEveClavier& clInfo) override;
    // A row control's property changed by code / by the user: written back
    // into the row's attribute (a toggling button's pressed state, 132, in
    // place of the property); property 1 for the one-argument forms.
    void vonModifChampZR(CChamp* pclChamp) override { vonModifChampZR(pclChamp, 1); }
    void vonModifChampZR(CChamp* pclChamp, int nPropriete);
    void vonModifChampZRByUser(CChamp* pclChamp) override { vonModifChampZRByUser(pclChamp, 1); }
    void vonModifChampZRByUser(CChamp* pclChamp, int nPropriete);
    void vonModifSaisieByUser(CChamp* pclChamp) override { vonModifChampZRByUser(pclChamp, 1); }
    void onModifSaisieByUser(CChamp* pclChamp) { vonModifChampZRByUser(pclChamp, 1); }
    using CChampTable::onModifListeByUser;
    void onModifListeByUser(CChamp* pclChamp, int) { vonModifChampZRByUser(pclChamp, 1); }
    // The control's property into the cell (attribute, row), only when the
    // cell is writable; a property the control lacks writes an empty value.
    void _UpdateValSaisieVersZR(CChamp* pclChamp, int nAttribut, int64_t nLigne, int nPropriete);
    // The focused row control: the reference kept; the focus given (in
    // input: the row shown unless bGardePosition, the window's focus
    // control, the widget's focus); the first focusable control of the row.
    void SetChampFocus(CChamp* pclChamp) { CChampZoneRepeteeObj::vSetFocusChampZR(pclChamp, 0); }
    void _DonneFocusChampZR(CChamp* pclChamp, bool bGardePosition);
    CChamp* pclGetChampFocusZRVivant();
    CChamp* pclGetFirstChampSaisissableZR();
    // The looper's widget has the focus, or in input a row control's.
    bool bIHaveFocus() override;
    // The current row becomes -1.
    void ResetPosFocus() { CChampTable::DonneFocusElement(-1, 0); }
    // Whether a control lies inside the looper (the looper itself included).
    bool _bChampDansZR(CChamp* pclChamp);

private:
    int32_t m_bInPassageEnSaisieZR = 0;
    int32_t m_bInAccepteEntreeZR = 0;
    int32_t m_bSortieEnCoursZR = 0;
    bool _bPassageEnSaisieZRInterne(CChamp* pclChamp, int nCause);
    bool _bModifChampZRIgnore(CChamp* pclChamp);

public:

private:
    // The support window, released (its widget and the widgets of the
    // template controls with it) when the looper terminates or goes.
    struct CSupportZR {
        CFenSupportChampZR* p = nullptr;
        ~CSupportZR() { Libere(); }
        void Libere();
    };
    CSupportZR m_clSupportZR;
    int64_t m_nLigneSupport = 0;
    void _CreeFenSupport();

private:
    // _AttributVersPropChamp over a set of properties (nNbPropriete 0: all).
    void _AttributVersPropChampSelon(int64_t nLigne, const int* pnPropriete, int nNbPropriete, int nFiltre,
                                     CChamp* pclChamp);
    void _MarqueDessinZR(int bDansZR);

    uint32_t m_clCouleurFondSupport = COULEUR_AUCUNE;
    long m_nLigneEnCours = -1;
    std::vector<uint32_t> m_tabCouleurLigne;  // COULEUR_AUCUNE where unset

    // The looper's own settings (record fields), screen units unless said.
    int32_t m_nHauteurLigneZR = 64;  // design units
    int32_t m_nLargeurColonneInitiale = 0;  // design units
    int32_t m_nLargeurColonneInitialeCopie = 0;
    int32_t m_bRefSansAscenceurV = 0;
    int32_t m_bCodeSelectionSurClicChamp = 0;
    int32_t m_nLargeurCelluleRef = 0;
    int32_t m_bUserRedimLargeurElement = 0;
    int32_t m_bScrollDernierDeuxFois = 0;
    int32_t m_nModeRecherche = 2;
    int32_t m_eModeAncrageColonne = 0;
    int32_t m_nOptionGalerie = 0;
    CTString m_sChampGalerie;
    int32_t m_anOptionConservee[3] = {0, 0, 0};
    CTString m_sTexteTableConserve;
    int32_t m_bLargeurFixeLue = 0;
    int32_t m_bAdapteNbColonneLue = 0;
    bool m_bAppliqueAttributs = false;
    CChamp* m_pclChampFocusZR = nullptr;  // one reference held
    // The looper's interface aggregate.
public:
    // The looper hands out a looper aggregate (CIChampZoneRepeteeObj).
    void CreateAgregat() override;
    // Settings the looper keeps for its interface and reads nowhere else.
    int32_t eGetDeplacementAuto() const { return m_eDeplacementAuto; }
    void SetDeplacementAuto(int32_t e) { m_eDeplacementAuto = e; }
    bool bGetContenuDifferentParLigneFI() const { return m_bContenuDifferentParLigneFI != 0; }
    void SetContenuDifferentParLigneFI(bool b) { m_bContenuDifferentParLigneFI = b; }
    int32_t eGetModeDechargement1FIParLigne() const { return m_eModeDechargement1FIParLigne; }
    void SetModeDechargement1FIParLigne(int32_t e) { m_eModeDechargement1FIParLigne = e; }
    bool bGetPopupAutoDansGalerie() const { return m_bPopupAutoDansGalerie != 0; }
    void SetPopupAutoDansGalerie(bool b) { m_bPopupAutoDansGalerie = b; }
    const CTString& sGetFIBalayageSurLigne() const { return m_sFIBalayageSurLigne; }
    void SetFIBalayageSurLigne(const wchar_t* psz) { m_sFIBalayageSurLigne = CTString(psz ? psz : L""); }

private:
    int32_t m_eDeplacementAuto = 0;
    int32_t m_bContenuDifferentParLigneFI = 0;
    int32_t m_eModeDechargement1FIParLigne = 0;
    int32_t m_bPopupAutoDansGalerie = 0;
    CTString m_sFIBalayageSurLigne;
    // Last: emptied in the destructor while the rest is whole.
    CModeleZR m_clModele{this};
};
