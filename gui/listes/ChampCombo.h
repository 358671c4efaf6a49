// The combo box (control type 14): a closed value with a drop-down button
// and, for an editable combo, an edit part over it. This is the part of the
// model its view and controller read: the rows (texts), the selected row,
// the drawing states (drop-down button pressed, list open, edit part), the
// value kept while the combo is drawn inside a looper row, and its style
// (CStyleCombo). It owns its list part (a list control that knows its combo)
// holding the elements, and, once editable, its edit part (an edit control
// that asks the combo before accepting entry and exit).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "gui/champ/Champ.h"
#include "gui/saisie/ComboDeSaisie.h"

class CChampListe;
class CInfoDessin;
class CStyleCombo;
class CStyleLigne;
class CVueChampCombo;
class CKVBuffer;
class CMenu;
class INiveauPile;
struct COptionsDeserializeObj;
struct COptionsSerializeObj;
// Added for the combo's controller.
class CChampListe;
class CInfoEveClavier;
class CSaisie;

// One element of the combo's list as its row drawing takes it: its text
// (the element's data) and its own line style (null: the list's default).
struct STElementCombo {
    std::wstring sTexte;
    CStyleLigne* pclStyleLigne = nullptr;  // not owned
};

class CChampCombo : public CChamp, public IComboDeSaisie {
public:
    CChampCombo();
    ~CChampCombo() override;
    // The factory's creator for type 14.
    static int32_t hResCreateInstance(void** ppObjet);
    // The common control, then the list part (the combo's width as initial
    // width, 0 as height) with the combo's list sub-style.
    int hResInit() override;

    // ---- Identity ----
    uint32_t dwGetId() override { return 14; }
    int nGetIDObjet() override { return 14; }
    int eGetFamille() override { return 1; }
    // A CStyleCombo on the control's font context.
    int hResCreateStyle() override;
    CStyleCombo* pclGetStyleCombo() const;
    // The combo's view (CVueChampCombo) for kinds 1, 3, 5 and 7.
    CVueBase* vpclCreateVue(int nType) override;
    // A plain dispatcher widget.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // Added for the controllers: the Qt controller of this control (defined
    // with the controller).
    CControleurBase* vpclCreateControleur(int nType) override;
    // ---- Run-time creation ----
    // The with-input setting of a combo made by the language (10001 with
    // an edit part, 10002 without); -1 keeps the editable default.
    void vSetInfoSupplCreationExec(const STInfoSupplCreationExec& stInfo) override;
    // ---- end of run-time creation ----

    // ---- Elements and selection (the elements live in the list part) ----
    // Replaces the elements by these texts (the selection is cleared when
    // it falls outside them).
    void SetLignes(std::vector<std::wstring> vLignes);
    int nComboOccurrence() const;
    // The selected position (-1 when none).
    int nComboSelect() const { return static_cast<int>(m_llSelection); }
    // Selects an element (the list follows, then the value and the edit
    // part); -1, or an index outside the elements, clears the selection.
    void ComboSelect(long nIndice);
    // The list deselects everything and the value becomes empty (editable)
    // or -1; errors are ignored.
    void ComboSelectMoins();
    // The language's list operations on a combo.
    long xnComboAjoute(const wchar_t* pszTexte, uint32_t dwOptions);
    void ComboAjoute(const wchar_t* pszTexte);
    long xComboInsere(const wchar_t* pszTexte, long nIndice);
    void ComboModifie(long nIndice, const wchar_t* pszTexte);
    // -1 deletes the selected element; a negative index otherwise does nothing.
    void ComboSupprime(long nIndice);
    void ComboSupprimeTout();
    long nComboCherche(const CAny& clValeur, unsigned nOptions, long nDebut);
    void vComboDeplace(long nDe, long nVers, bool bGardeVisible);
    void vComboEchange(long nA, long nB, bool bGardeVisible);
    bool bAucunElementSelectionne() const { return !bValeurDepuisSaisie() && m_llSelection == -1; }
    // The selected position and the current element taken from the list's
    // value position; the edit part takes the list's displayed value.
    void RecupValeurListe();
    // The list follows the edit part's displayed text.
    void _SaisieVersListe();
    // Some element text given to the combo carries a graphic-string link value.
    bool bAvecLiensGraphiques() const { return m_bChaineGraphiquegLien != 0; }
    bool bValeurEstElement() const { return m_bValeurEstElement != 0; }
    void SetValeurEstElement(int b) { m_bValeurEstElement = b ? 1 : 0; }
    // The current element (the selected row); false when none is selected.
    bool bGetElementCourant(STElementCombo* pstElement) const;
    // The text an element shows (its element-to-text operation).
    virtual std::wstring GetStrFromElemListe(const STElementCombo& stElement) const { return stElement.sTexte; }
    // The display text of a value: the row whose text is the value's text;
    // false when no row holds it.
    virtual bool bGetValAffLigneFromValeur(const CAny& clValeur, std::wstring* psTexte) const;
    // The optimised mode is the list part's (ChampComboListe.cpp)
    // The combo's list in optimised mode: bound to a data file and not
    // browsed yet, the combo's value held by the list part (or the mode
    // forced by SetModeComboOptimise).
    bool bModeComboOptimise();
    void SetModeComboOptimise(int b) { m_bModeOptimise = b ? 1 : 0; }
    // The list part leaves that mode before its lines are needed (opening,
    // keys, searches, deletions, the count): it browses its file and
    // selects the held value.
    void _SortListeDuModeOptimise();

    // ---- Drawing states ----
    bool bAvecSaisie() const { return m_bAvecSaisie != 0; }
    // Sets the editable flag; making the combo editable creates its edit part.
    void SetAvecSaisie(int b);
    // The value comes from the edit part: an editable combo whose list holds
    // its elements in memory or has no stored data item.
    bool bValeurDepuisSaisie() const;
    // The combo's value is the selected element's text: the flag is set, the
    // combo is not editable and the list's value is the element index.
    bool _bValeurEstComboCrochetCombo() const;
    // The drop-down button is held down by the mouse.
    bool bDropDrownCliqued() const { return m_bDropDownClique != 0; }
    void SetDropDownClique(int b) { m_bDropDownClique = b ? 1 : 0; }
    // The drop-down list is open (never while drawn inside a looper row).
    bool bComboOuverte() { return m_bOuverte != 0 && !bInDessinZR(); }
    void SetComboOuverte(int b) { m_bOuverte = b ? 1 : 0; }
    // The drop-down button's rectangle (in the control's outer coordinates,
    // where the non-client pass draws it): the right part of the combo
    // frame's inner rectangle, as wide as the drop-down button width.
    virtual void GetDropDownRect(tagRECT* prc);
    // The client area: the control base's, less the combo frame's border
    // and the drop-down button (unless the look hides it).
    void vReduitDesDimentionsDuCadre(tagRECT* prc) override;
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) override;
    // Whether the look hides the drop-down button, and whether the value is
    // drawn inside a one-pixel margin.
    bool bBoutonDDCache() const { return m_bBoutonCache != 0; }
    void SetBoutonDDCache(int b) { m_bBoutonCache = b ? 1 : 0; }
    // The drop-down button's width, which table cells paint at the cell's size
    int nGetLargeurBoutonDD() const { return m_nLargeurBoutonDD; }
    bool bAvecMarge() const { return m_bMarge != 0; }
    void SetAvecMarge(int b) { m_bMarge = b ? 1 : 0; }
    // The background of the row being edited in the table whose column this
    // combo is the control of, when that table is in edit mode; none (-1)
    // otherwise.
    virtual CCouleur vclGetCouleurFondLigneEnSaisieTable() { return CCouleur::Transparent; }

    // ---- Drawing inside a looper row ----
    // While the flag is set, the value assigned is kept (not selected) and
    // is what the view draws for that row.
    void SetInDessinZR(int bDansZR) override;
    const CAny& clGetValeurDessinZR() const { return m_clValeurZR; }
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;

    // ---- Value, properties and events ----
    void xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) override;
    void _clGetPropValeur(CAny* pclResultat);
    // Pushes the value; NULL when NULL-if-empty is set and it is empty.
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    bool vbValeurEstNULLNQ() override;
    bool bNullSiVide() const { return m_bNullSiVide != 0; }
    // The default value: the common one when set, else the edit part's when
    // editable, else an empty string for a list bound to a file with a
    // stored item, else -1.
    void GetDefaultValue(CAny* pclValeur);
    bool vbResetValue(int nCause) override;
    void xGet_PropType(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropOption(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropOption(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAvecSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAvecSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropNullSiVide(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropNullSiVide(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropCurseur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCurseur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFinCurseur(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFinCurseur(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropTexteSelectionne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTexteSelectionne(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEllipse(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropEllipse(CAny* pclResultat, const STProp* pstProp) override;
    // Answered by the list part (Contenu and TypeRemplissage then take the
    // value again from the list, unless it comes from the edit part).
    void xSet_PropMemoire(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMemoire(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTriee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTriee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropOptionTri(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropOptionTri(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropContenuInitial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropContenuInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropContenu(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropContenu(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTypeRemplissage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTypeRemplissage(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropVide(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropValeurAffichee(CAny* pclResultat, const STProp* pstProp) override;
    int vnGetProp_Occurrence() override { return nComboOccurrence(); }
    // The event codes the combo runs.
    static constexpr int EVE_MODIFICATION = 17;
    static constexpr int EVE_SELECTION_LIGNE = 33;
    static constexpr int EVE_NOUVELLE_VALEUR = 175;
    // Entering and leaving: the combo's own checks, and those its edit part
    // asks (cause 1: asked by the edit part).
    bool _vbAccepteEntree(int nCause) override;
    bool _vbAccepteSortie() override;
    bool bAccepteEntreeFromSaisie(int nCause) override;
    bool bAccepteSortieEx(unsigned nCause) override;
    void vVideHistoriqueDepuisSaisie() override;
    // The user changed the edit text (event 17) or chose a line (event 33).
    void onModifSaisieByUser() override;
    void onModifListeByUser() override;
    void _PostModifListeByUser();
    // The window is told of a user's change (when both are alive, outside
    // a table).
    void _NotifieFenetre();

    // ---- Its list ----
    // The list inside the combo (its drop-down list, pclGetListeCombo
    // below), made by the combo's controller; null before. One reference
    // held, released on replacement and at destruction.
    void SetListeCombo(CChampListe* pclListe);

    // ---- Row drawing ----
    // Draws one row while the combo has no list view to draw it: its text
    // at (x, y) over w x h with the display state (bit 0 selected, bit 1
    // focused, bit 2 greyed) in the line style's row caption (the selected
    // one when selected); the background is left to the caller.
    virtual bool vbAfficheLigneListe(CInfoDessin& clDessin, int nIndice, const wchar_t* pszTexte, int x, int y, int w,
                                     int h, unsigned nEtat, CStyleLigne& clStyleLigne);

    // ---- Added for the combo's controller: what it hands over and the
    // parts it builds (defaults until the rest of the combo lands) ----
    // The combo's drop-down list (owned by the combo), or null.
    virtual CChampListe* pclGetListeCombo() { return m_pclListe; }
    // Creates the edit part's control (not its widget); null when none.
    virtual CSaisie* CreeChampDeSaisie();
    virtual void _GestionCreationFenetreDD() {}
    virtual void UpdateChampSaisie();  // (ChampComboSaisieAssistee.cpp)
    // The user may resize the drop-down list (it keeps a size grip).
    virtual bool vbListeRedimensionnableParUser() { return m_bDDRedimensionnable != 0; }
    virtual void onModifTailleListeByUser() {
        if (!m_bRedimParProgramme) _NoteTailleListeParUser();
    }
    // The combo is sizing its list itself (not a user's resize).
    bool bRedimParProgramme() const { return m_bRedimParProgramme != 0; }
    // The combo's keys (ChampComboClavier.cpp).
    virtual void OnKeyDownMVC_Cb(const CInfoEveClavier& clInfo);
    // A popup child window of the combo is open.
    virtual bool vbPopupFilleOuverte() { return bPopupFilleOuverte(); }
    // Opens the drop-down list (1 keyboard, 2 click, 4 the language's
    // ComboOuvre, which runs no opening code).
    virtual void DerouleCombo(int nRaison);
    virtual bool vbIsValidIndice(int nIndice, int) { return nIndice >= 0 && nIndice < nComboOccurrence(); }
    // ---- end of the controller's block ----

    // ---- Stream record and persistence ----
    // The combo's record after the control base's part, at version 14; read
    // from 2 to 103. Outside mode 1 it holds its list part and, when
    // editable, its edit part, each as a control record after its type id.
    static constexpr uint32_t VERSION_COMBO_ECRITE = 14;
    static constexpr uint32_t VERSION_COMBO_MIN = 2;
    static constexpr uint32_t VERSION_COMBO_MAX = 103;
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    void SerialiseCombo(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions);
    void xDeserialiseCombo(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions);
    // The list part as a control record (type id, then the list's record).
    void _vSerialiseListe(CKVBuffer& clBuffer);
    void _vDeserialiseListe(CKVBuffer& clBuffer);
    // Whether the record carries masks: the list part's input type, else the
    // input mask's value (a number other than 0, or a non-empty text).
    bool bEstcomboFormate();
    // The edit part (created on demand: it lives as long as the combo).
    CSaisie* pclGetPartieSaisie() const { return m_stPartieSaisie.p; }
    CSaisie* pclCreePartieSaisie();
    // The list part, created when the combo has none yet.
    CChampListe* pclCreePartieListe();
    // The input history: entries separated by a line feed, newest first.
    static int _nChercherStrDansListeSaisieSuccesives(const std::wstring& s, const std::wstring& sHistorique);
    static void _SupprimeDansListeSaisieSuccesives(std::wstring* psHistorique, int k);
    static void _InsereDansListeSaisieSuccesives(const std::wstring& s, std::wstring* psHistorique);
    static void AddStrInListStrRC(const std::wstring& s, std::wstring* psHistorique) {
        _InsereDansListeSaisieSuccesives(s, psHistorique);
    }
    bool bListeSaisieSuccesivesEstVide() const { return m_sHistorique.empty(); }
    const std::wstring& sGetHistorique() const { return m_sHistorique; }
    // A "TailleDD" text ("width,height"): false unless both parts are whole
    // numbers above 0.
    static bool sbLitTailleDD(const wchar_t* psz, int* pnLargeur, int* pnHauteur);
    // Applies a "TailleDD" text as the user's size of the drop-down list
    // (a malformed one changes nothing).
    bool bAppliqueTailleDD(const wchar_t* psz);
    bool bTailleUserConnue() const { return m_bTailleUserConnue != 0; }
    int nGetLargeurUser() const { return m_nLargeurUser; }
    int nGetHauteurUser() const { return m_nHauteurUser; }
    // The configuration check sum: the base one, plus the place of the
    // combo and the initial size of its list when the drop-down size is kept.
    static int32_t snCheckSumConfiguration(int32_t nBase, bool bTailleDDEnConfig, int32_t x, int32_t y,
                                           int32_t nLargeurListe, int32_t nHauteurListe);
    void _vCalcCheckSumConfiguration(CTString& sCheckSum) override;
    // The drop-down size kept in the configuration ("TailleDD"): saved on
    // closing (flag bit 1 set: not saved) when the user resized the list,
    // read on opening.
    void vSauveConfigurationEnFermeture() override { vSauveConfigurationEnFermetureEx(0); }
    void vSauveConfigurationEnFermetureEx(unsigned nFlags);
    void vRestaureConfigurationOuverture() override;
    // The user resized the drop-down list: its current size becomes the
    // user's size.
    void _NoteTailleListeParUser();
    // The remember-history setting ("MemoriserHistoriqueSaisie").
    void vInitFaaMemoriser() override;
    void _SauveFaaMemoriserHistoriqueSaisie();
    void _CMD_ChangeFlagMemoriserHistoriqueSaisie();
    bool bMemoriserHistorique() const { return m_bMemoriserHistorique != 0; }
    // The input history held in the list: an editable combo, not of type
    // 70, without drop-down window, whose list is not read directly from
    // its file; then the remember-history flag.
    bool vbFaaSauveSaisieDansListe() override;
    // Leaving with a typed text: a new text becomes the list's first element
    // and the history's first entry (true); a text already in both moves
    // to the front (false); also used by edit controls with their own list.
    static bool sbFaaSauveSaisieGestionSortie(CSaisie* pclSaisie, CChampListe* pclListe, std::wstring* psHistorique);
    // Reads the kept history and inserts its entries in the list, in order.
    static void sFaaSauveSaisieGestionRestaure(CChamp* pclChamp, CChampListe* pclListe, std::wstring* psHistorique,
                                               int32_t* pbModifie);
    void _FaaSauveSaisieGestionSortie();
    void _FaaSauveSaisieGestionRestaure();
    void _FaaSauveSaisieGestionSaveOnClose();
    bool bHistoriqueModifie() const { return m_bHistoriqueModifie != 0; }
    // The value kept between runs ("Val" and its displayed text "ValAff"):
    // saved on closing, restored on opening unless the displayed text it
    // gives differs from the saved one (then the former value comes back).
    void vSauveValeurPersistante() override;
    void vRestaureValeurPersistante() override;
    void _SauveValeurPersistanteCb();
    bool _bRestaureValeurPersistanteCb();

protected:
    int32_t m_nLargeurBoutonDD = 15;
    int32_t m_bSaisieAssistee = 1;
    int32_t m_bGardeLargeurListe = 0;
    int32_t m_bNullSiVide = 0;
    CTString m_sNomFenetreDD;
    int32_t m_bDDRedimensionnable = 1;
    int32_t m_bTailleDDEnConfig = 1;
    int32_t m_bMemoriserHistorique = 0;
    int32_t m_bValeurEstElement = 0;
    int32_t m_nReserve18 = 0;
    int32_t m_bNatif = 0;
    CTString m_sTexteIndicatif;
    int32_t m_nReserve2 = 0;
    CAny m_clMasqueSaisie;
    CTString m_sMasqueAffichage;
    std::wstring m_sHistorique;
    int32_t m_bHistoriqueModifie = 0;
    int32_t m_bTailleUserConnue = 0, m_nLargeurUser = 0, m_nHauteurUser = 0;
    int32_t m_bDDRedimParUser = 0;  // during this run
    // The edit part, one reference held (released by the holder's end).
    struct STPartieSaisie {
        CSaisie* p = nullptr;
        STPartieSaisie() = default;
        STPartieSaisie(const STPartieSaisie&) = delete;
        STPartieSaisie& operator=(const STPartieSaisie&) = delete;
        ~STPartieSaisie();
    } m_stPartieSaisie;
    // ---- end of the stream record and persistence ----

public:
    // ---- Drop-down list and keyboard ----
    // The drop-down list's width: the combo's inner frame width, widened to
    // the user's width when known, else to the list's initial width when
    // the list keeps its width.
    int nGetLargeurListeDD();
    // What the drop-down list's height is computed from.
    struct STHauteurDD {
        int nHauteurInitiale = 0;   // the list part's initial height (0: automatic)
        int nCadre = 0;             // the list widget's frame thickness
        int nHauteurLigneDefaut = 0;
        int nHauteurEcran = 0, nHauteurCombo = 0;
        bool bTailleUser = false;
        int nHauteurUser = 0;
        bool bOptimise = false;
        long nLignes = 0;
        int64_t llHauteurLignes = 0;  // the cumulated height of the lines
        int nHauteurUneLigne = 0;     // the height of one line, for an empty list
    };
    // The height: the initial one, else the smaller of 25 default lines
    // and half the room the screen leaves beside the combo; the user's when
    // known; then no taller than the lines (one line for an empty list),
    // except in optimised mode.
    static int snCalcHauteurDD(const STHauteurDD& st);
    // The same from the list part and the screen that holds the combo.
    int _nCalcHauteurElemListe();
    // The room rule: the list opens at y, under the combo whose top is
    // yHaut; when it fits neither under nor over the combo on that screen,
    // its height shrinks to what is left under the combo. Answers the height.
    static int snAjusteHauteurDD(const tagRECT& rcEcran, int yHaut, int y, int h);
    // The height of the screen that holds the control's widget (the
    // primary screen when it has none yet).
    static int snGetHauteurEcranPourChp(CChamp* pclChamp);
    // A popup child of the combo is open; opening it during the opening
    // code is remembered.
    void SetPopupFilleOuverte(int b) override;
    // The opening (116) and closing (117) codes, run holding a reference;
    // false when the combo went away. The closing code runs for the
    // closing reasons 1 to 4, 6 and 8 only.
    static constexpr int EVE_OUVERTURE_COMBO = 116;
    static constexpr int EVE_FERMETURE_COMBO = 117;
    static bool sbRaisonAvecCodeFermeture(int nRaison);
    bool _bExecuteCodeOuvertureCombo();
    bool _bExecuteCodeFermetureCombo(int nRaison);
    // Runs an event code holding a reference; false when the combo went away.
    bool _bExecuteCodeTenu(int nEvenement);
    // The edit text saved while the list is open or navigated (editable
    // combos only), given back as a user change when it differs.
    void SauveValSaisie();
    void RestaureValSaisie();
    bool bValSaisieSauvee() const { return m_bValSaisieSauvee != 0; }
    bool bPopupOuverteEnOuverture() const { return m_bPopupOuverteEnOuverture != 0; }

    // Opening and closing (ChampComboClavier.cpp). The closing reasons: 3
    // Escape, 4 Enter, 7 the language's ComboFerme; others come from the
    // callers of vbFermeSiComboOuverte.
    static constexpr int OUVRE_CLAVIER = 1, OUVRE_CLIC = 2, OUVRE_PROGRAMME = 4;
    static constexpr int FERME_ECHAP = 3, FERME_ENTREE = 4, FERME_PROGRAMME = 7;
    // Closes the list when it is shown (the closing code runs for the
    // reasons above); nothing while the combo is not alive.
    void FermeCombo(int nRaison);
    // Closes the list when shown; answers whether it was.
    bool vbFermeSiComboOuverte(int nRaison) override;
    // The language's ComboOuvre and ComboFerme.
    void ComboOuvre() { DerouleCombo(OUVRE_PROGRAMME); }
    void ComboFerme() { FermeCombo(FERME_PROGRAMME); }
    // Shows (under the combo, at the list part's size) or hides the list
    // widget; answers 0.
    long _lShowDropDown(int bAfficher);
    // The list's size and place: the width and height rules, the user's
    // preferred size, then the room on the screen holding the combo.
    void UpdateChampListe();
    // Where a drop-down of w x *ph opens under a control (or at a given
    // screen point): its screen x and y, the height shrunk when it fits
    // neither under nor over the control; *pbDessus is false (it opens
    // under the control).
    static void sCalcPosOuvertureDD(CChamp* pclChamp, int w, int* ph, int* px, int* py, const tagPOINT* pptPoint,
                                    int* pbDessus);
    void _CalcPosOuvertureDD(int w, int* ph, int* px, int* py, int* pbDessus) {
        sCalcPosOuvertureDD(this, w, ph, px, py, nullptr, pbDessus);
    }
    // The combo frame's rectangle on the screen.
    void GetRectPourFenPopUp(tagRECT* prc);
    // The drop-down button held down (repaints the non-client part).
    void SetDropDownCliqued(int b);
    bool _bGetDroppedState() { return bComboOuverte(); }
    // The focused widget is the combo's own or its edit part's.
    bool bIHaveFocus() override;
    // The widget is the combo's, or one of its list or edit part's.
    bool vbOwnHwnd(QWidget* pWidget) override;
    using CChamp::vbOwnHwnd;
    // The event codes the combo runs (14, 35, 15, 16, 17, 33) and the
    // optional ones (116, 117, 152, 153, 175).
    const int32_t* pclGetTablePcodeUtilise() override;
    const int32_t* _vpclGetTablePcodeOptionnelUtilise() override;
    bool vbResultatTlmPossible() override { return true; }
    // The list part's step; a list read directly from its data file then
    // runs the combo's event 35.
    void InitApresPCodeInit() override;
    static constexpr int EVE_INIT_FICHIER = 35;
    // The list part the combo makes: a list whose drop-down reports and
    // closes through the combo.
    virtual CChampListe* _vCreeListe();
    // A line chosen in the list (1 by a key, 2 by a click that closed it).
    void onModifListeByUser(CChampListe* pclListe, int nRaison);

    // ---- Forwarded properties, masks, automatic menu and table helpers ----
    // (ChampComboProprietes.cpp) The list part answers these (defined with
    // its other accessors in ChampComboValeurs.cpp); setters that change the
    // look repaint the combo.
    void xSet_PropHauteurLigne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropHauteurLigne(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFichierParcouru(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFichierParcouru(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRubriqueParcourue(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRubriqueParcourue(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRubriqueAffichee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRubriqueAffichee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRubriqueMemorisee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRubriqueMemorisee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropParcourtAuto(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropParcourtAuto(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropGereEtCommercial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropGereEtCommercial(CAny* pclResultat, const STProp* pstProp) override;
    // Filtre: an empty text without list part; a closed combo takes its
    // value again from the list.
    void xSet_PropFiltre(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFiltre(CAny* pclResultat, const STProp* pstProp) override;
    // The combo's own look, the list and, when editable, the edit part.
    void vSetPropCouleur(uint32_t nCouleur) override;
    void vSetPropCouleurFond(uint32_t nCouleur) override;
    void xSet_PropRetraitGauche(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRetraitGauche(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageV(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageV(CAny* pclResultat, const STProp* pstProp) override;
    // CadrageH: both parts.
    void xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropUnicode(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropUnicode(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMenuContextuel(const CAny& clValeur, const STProp* pstProp) override;
    // The edit part's (its empty value without one).
    void xSet_PropVideSiZero(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropVideSiZero(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTexteConseil(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTexteConseil(CAny* pclResultat, const STProp* pstProp) override;
    // Taille makes the edit part (a closed combo only in edition mode).
    void xSet_PropTaille(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTaille(CAny* pclResultat, const STProp* pstProp) override;
    // Input type, stored format and masks: kept by the combo, given to both
    // parts.
    void xSet_PropTypeSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTypeSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFormatMemorise(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFormatMemorise(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMasqueSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMasqueSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMasqueAffichage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMasqueAffichage(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropValeurMemorisee(CAny* pclResultat, const STProp* pstProp) override;
    // The display mask applied to the list part and, when editable, to the
    // edit part.
    void _SetMasqueAffichageSurChamp(const wchar_t* pszMasque);
    // The masks of a record read: the list's input type and the kept input
    // mask given to both parts, the display mask applied (or all cleared).
    void _AppliqueMasquesLus(bool bFormate);

    // Automatic menu: remember the value, input history, sorting.
    // (Remembering the value and sorting are the list's commands.)
    static constexpr int CMD_MEMORISER_HISTORIQUE = 31939;
    static constexpr int CMD_SOUS_MENU_MEMORISER = 31946;
    static constexpr int CMD_VIDER_HISTORIQUE = 31927;
    bool _vbMenuCtxParDefautExiste() override;
    void _vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) override;
    bool vbGestionMenuCtxAuto(int nIdOption) override;
    // The list part is a plain list allowing sorting, without drop-down
    // window.
    bool bFaaTrierPossible();
    bool _bFaaSauveHistoriqueSaisiePossible();
    // Sorts the elements and selects the kept value again.
    void _CMD_TrierCombo();
    // Empties the input history and deletes its entries from the elements.
    void VideListeSaisieSuccesive();

    // A value as text (empty when it has none).
    static std::wstring ssTexteValeur(const CAny& clValeur);
    // Helpers of tables and loopers.
    bool bEstComboTable();
    bool bGetAccesDirect() const;
    bool bAccesFichierDirectOuCache() const;
    // The displayed text of a value: the edit part's formatting, else the
    // line whose stored value it is.
    void GetValeurAffFromMem(const CAny& clValeur, CTString* psTexte);
    void RecupValAffListeFichier(const CAny& clValeur, CTString* psTexte) { GetValeurAffFromMem(clValeur, psTexte); }
    // The displayed text of a value taken as an index from 1, or searched
    // among the stored values; unchanged when nothing is found.
    void RecupValAffListeAvecgLien(const CAny& clValeur, CTString* psTexte);
    // ---- end of forwarded properties, masks, automatic menu and table helpers ----

protected:
    // Navigation keys: the list sized and placed when not shown, the edit
    // text saved, the list's position on the selection, then the key.
    void _NavigueListe(const CInfoEveClavier& clInfo);
    int32_t m_bPopupOuverteEnOuverture = 0;
    int32_t m_bLargeurLigneAFaire = 1;
    int32_t m_bFermetureEnCours = 0;
    int32_t m_bRedimParProgramme = 0;
    int32_t m_bValSaisieSauvee = 0;
    std::wstring m_sValSaisieSauvee;
    // ---- end of the drop-down list and keyboard ----

public:
    // ---- Assisted input ----
    // (ChampComboSaisieAssistee.cpp.) Typing in the edit part completes from
    // the elements; the edit part's place in the frame; the drop-down
    // window named in place of the list.
    // After a typed character changed the edit text, assisted input on.
    void _GestionSaisieAssitee();
    // The typed text follows the edit text, keeping the user's letter case
    // before the selection start minus 1.
    void _UpdateSaisieUtilisateur(const wchar_t* pszNouveau, const wchar_t* pszAncien);
    static void s_UpdateSaisieUtilisateur(std::wstring* psTape, const wchar_t* pszTexte, long nAvant);
    // The list positioned on the text: the line found, -1 when none.
    long _nvRechercheListeEtPositionne(const wchar_t* pszTexte);
    // A character of 0 to 255 the single-byte classification calls upper-case.
    static bool _bConcientMAJUSCULE(const wchar_t* pszTexte);
    const std::wstring& sGetSaisieUtilisateur() const { return m_sSaisieUtilisateur; }
    // The drop-down window (never opened in place of the list here).
    const wchar_t* pszGetNomFenetreDD() const;
    void SetNomFenetreDD(const wchar_t* pszNom);
    bool bUseFenAsDropDown() const { return m_sNomFenetreDD.nTaille() > 0; }
    void _FermeFenetreDD();
    bool _DestroyAndRecreate() { return bVivant(); }
    bool bSaisieAssistee() const { return m_bSaisieAssistee != 0; }
    void SetSaisieAssistee(bool b) { m_bSaisieAssistee = b ? 1 : 0; }

protected:
    std::wstring m_sSaisieUtilisateur;
    // ---- end of assisted input ----

private:
    // Frees and clears the current value element.
    void _RAZ_m_stValCombo() { m_stValCombo = STElementCombo{}; }
    // Runs an event code holding a reference; false when the combo died.
    bool _bExecuteEvenement(int nEvenement);
    bool _bPcodeNouvelleValeurAExecuter();
    int64_t m_llSelection = -1;
    STElementCombo m_stValCombo;
    int32_t m_bChaineGraphiquegLien = 0;
    int32_t m_bModeOptimise = 0;
    int32_t m_bAvecSaisie = 1;  // editable unless a record or the program says not
    int32_t m_bEntreeEnCours = 0;
    int32_t m_bInPcodeDeModif = 0;
    int32_t m_bDropDownClique = 0;
    int32_t m_bOuverte = 0;
    int32_t m_bBoutonCache = 0;
    int32_t m_bMarge = 0;
    CAny m_clValeurZR;
    CChampListe* m_pclListe = nullptr;  // counted
};
