// The calendar control (control type 47): one month shown as a grid of 6
// weeks of 7 days (42 cells); the user picks one day, several days or a
// period, moves month by month (or year by year in its month-choice mode);
// today, public holidays, week-end columns and days outside the allowed
// range are marked. The language reaches per-day objects (CJourCalendrier)
// by indexing the control with a date.
//
// Dates are CDateCalendrier values (YYYYMMDD, empty when unset); weekdays
// are 0 Sunday .. 6 Saturday throughout.
//
// Bodies: ChampCalendrier.cpp (life, grid, selection, navigation, day
// objects, language), ChampCalendrierValeurs.cpp (values, bounds,
// properties, persistence, colours), ChampCalendrierEnregistrement.cpp (the
// record).
#pragma once
#include <cstdint>

#include "base/containers/THashTable.h"
#include "base/containers/Tableau.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/controles/DateCalendrier.h"
#include "gui/controles/IVueChampCalendrier.h"

class CJourCalendrier;
class CStyleCalendrier;
class CTableauJourFeries;
class IInfoLangue;

class CChampCalendrier : public CChamp {
public:
    // ---- Options (SetOptionsCalendrier / bGetOptionsCalendrier) ----
    static constexpr uint32_t OPT_MULTISELECTION = 0x1;   // several days
    static constexpr uint32_t OPT_BOUTON_AUJOURDHUI = 0x2;
    static constexpr uint32_t OPT_AUTRE_MOIS_DATE = 0x8;  // other-month cells carry their date
    static constexpr uint32_t OPT_AUTRE_MOIS_JOUR = 0x10; // other-month cells look up their day object
    static constexpr uint32_t OPT_AUTRE_MOIS_VIDE = 0x20; // other-month cells left blank
    static constexpr uint32_t OPT_PERIODE = 0x40;         // one continuous range
    static constexpr uint32_t OPTIONS_DEFAUT = 0x2 | 0x8;

    // ---- Day states (stINFOJOUR::dwEtat) ----
    static constexpr uint32_t ETAT_LIGNE_PAIRE = 0x1;
    static constexpr uint32_t ETAT_LIGNE_IMPAIRE = 0x2;
    static constexpr uint32_t ETAT_AUTRE_MOIS = 0x4;
    static constexpr uint32_t ETAT_HORS_BORNE = 0x8;
    static constexpr uint32_t ETAT_DIMANCHE = 0x10;
    static constexpr uint32_t ETAT_SAMEDI = 0x20;
    static constexpr uint32_t ETAT_AUJOURDHUI = 0x40;
    static constexpr uint32_t ETAT_SELECTIONNE = 0x80;
    static constexpr uint32_t ETAT_FERIE = 0x100;
    static constexpr uint32_t ETAT_ENFONCE = 0x200;
    static constexpr uint32_t ETAT_FOCUS = 0x400;
    static constexpr uint32_t ETAT_SURVOLE = 0x800;
    static constexpr uint32_t ETAT_NON_OUVRABLE = 0x2000;

    // ---- Record ----
    static constexpr uint32_t VERSION_ECRITE = 13005;

    // ---- Fixed numbers ----
    static constexpr int ID_TYPE = 47;
    static constexpr int ID_NOM_TYPE = 25590;
    static constexpr int ID_LIBELLE_AUJOURDHUI = 25589;  // Today caption when none
    static constexpr int ID_CHAINE_TRADUIRE_AUJOURDHUI = 20002;
    static constexpr int NB_CELLULE = 42;
    // Errors: a calendar indexed by what is no date; a bound that is no date.
    static constexpr unsigned ERR_INDICE_DATE = 10405;
    static constexpr unsigned ERR_BORNE_INVALIDE = 10406;
    static constexpr int NB_BUCKET_JOURS = 43;
    static constexpr uint32_t DELAI_AUJOURDHUI_MS = 10000;
    // Bit of the module options word that silences the month-change codes.
    static constexpr uint32_t OPTION_DLL_SANS_CODE_MOIS = 4;

    // Display modes of the grid.
    enum eMODEAFFICHAGE : int32_t { MODE_JOURS = 0, MODE_MOIS = 1 };

    // Selection causes (the controller's): 1, 2, 3, 7 and 10 are user actions.
    static constexpr int CAUSE_PROGRAMME = 6;

    // The state of one grid cell.
    struct stINFOJOUR {
        uint32_t dwEtat;
        int32_t nJour;               // day of its month, -1 for none
        CJourCalendrier* pclJour;    // borrowed, may be null
        CDateCalendrier clDate;      // empty when the cell cannot be picked
    };

    CChampCalendrier();
    // Declared as a child of the parent control.
    explicit CChampCalendrier(CChamp* pclParent);
    // Releases every day object and the language.
    ~CChampCalendrier() override;

    // The factory's creation of a type-47 control (no parent), one reference.
    static int32_t hResCreateInstance(void** ppObjet);

    // ---- Identity and fixed answers ----
    uint32_t dwGetId() override { return ID_TYPE; }
    int nGetIDObjet() override { return ID_TYPE; }
    int _nvGetNomTypeID() override { return ID_NOM_TYPE; }
    int eGetFamille() override { return 1; }
    bool vbAccepteCopieFormulaire() override { return true; }
    // Sub-objects are reached by value: the control indexed by a date.
    int veGetOperationSousObjet() override { return 3; }
    virtual bool vbDessinSelectionAvecAlpha() { return false; }
    virtual const wchar_t* vpszGetFormatMaskDateLongue() { return L"JJJJ"; }
    virtual const wchar_t* vpszGetFormatMaskDateCourte() { return L"JJJ"; }
    virtual bool _vbEstJourOuvrable(int /*nJourSemaine*/) { return true; }
    virtual bool _vbEsTJourSemaineAvecLookDimanche(int nJourSemaine) { return nJourSemaine == 0; }
    virtual bool _vbEsTJourSemaineAvecLookSamedi(int nJourSemaine) { return nJourSemaine == 6; }
    // Event codes 14, 120, 118, 124, 149, ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;

    // ---- Creation ----
    void CreateAgregat() override;
    int hResCreateStyle() override;
    CStyleCalendrier* pclGetStyleCalendrier() const;
    // The view of kind 3 (CVueChampCalendrier_OBJ); nothing for another kind.
    CVueBase* vpclCreateVue(int nType) override;
    // The controller of kind 3 (CControleurChampCalendrier_OBJ); nothing for another kind.
    CControleurBase* vpclCreateControleur(int nType) override;
    // The widget (popup flags when asked, mouse tracking on).
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // vInitSurOnCreate(0), then the base's step.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;
    // Takes the virtual machine's language and computes the column letters.
    virtual void vInitSurOnCreate(int nOption);

    // ---- The view's interface (null without a calendar view) ----
    IVueChampCalendrier* piGetVueCalendrier() const;

    // ---- Queries of the view and the controller ----
    // The displayed month, or the row month while drawn as a looper row.
    virtual CDateCalendrier vclGetMoisCourant();
    // First cell of the grid: its date and its day (1 - offset, <= 0 for the
    // previous month).
    void Get1erJourAffiche(CDateCalendrier* pclDate, int* pnJour);
    // The index of the displayed month's first day in the grid (1..7).
    int nGetOffset1erJour();
    int nGetNumColFromJourSemaine(int nJourSemaine) const;
    static int snDecaleJourDeLaSemaine(int a, int b);
    // Fills the 42 cells; answers 6 (rows).
    int nGetEtatJourMoisComplet(stINFOJOUR* ptabInfo);
    stINFOJOUR stGetEtatJour(const CDateCalendrier& clDate);
    // Today, refreshed from the clock at most every 10 s.
    CDateCalendrier clGetAujourdHui();
    bool bDateEstDansLesBornes(const CDateCalendrier& clDate) const;
    bool bMoisEstHorsBorne(const CDateCalendrier& clDate) const;
    virtual bool vbBoutonEstGrise(int nZone);
    virtual bool vbEstJourSelectionne(const CDateCalendrier& clDate);
    virtual bool vbEstJourSelectionneStr(const wchar_t* psz);
    virtual bool vbEstJourEnfonce(const CDateCalendrier& clDate);
    virtual bool vbEstJourFocus(const CDateCalendrier& clDate);
    virtual bool vbEstJourSurvole(const CDateCalendrier& clDate);
    bool bMultiSelectionAutorisee() const;
    bool bJourVisible(const CDateCalendrier& clDate);
    int nGetSelectionOccurrence() const;
    // n < 1: the selected date; 1..count: the n-th additional date; else "".
    const wchar_t* pszGetSelection(int n) const;
    // The n-th (from 0) selected day in ascending order.
    bool bGetSelectionParOrdreDePosition(int n, CDateCalendrier* pclDate) const;
    bool bSelectionEstPeriode() const;
    void _GetMinMaxSelection(CDateCalendrier* pclMin, CDateCalendrier* pclMax) const;
    const CDateCalendrier* pclGetDateCourante() const { return &m_clDateCourante; }
    const CDateCalendrier& clGetBorneMin() const { return m_clBorneMin; }
    const CDateCalendrier& clGetBorneMax() const { return m_clBorneMax; }
    int nGetNbSelectionSupplementaire() const { return m_tabSelection.nGetNbElement(); }
    // The Today caption, or the resource text 25589 when empty.
    const wchar_t* pszGetLibelleAujourdhui();
    // The calendar's language, or null. Borrowed, as the window part's answer
    // it replaces (masks take their own reference): AddRef to keep it.
    IInfoLangue* vpiGetInfoLangue() override;
    // The label font of the style's day frame.
    CPolice* vpclGetGetPolice() override;
    void vSetFont(const CLogFont96& stLogFont, uint32_t clCouleur) override;
    // The date formatted with a date mask in the window's language.
    void FormateDate(const CDateCalendrier& clDate, const wchar_t* pszMasque, CTString* psSortie);
    // The header text of a column (0..6); nothing for another column.
    void GetJourDeLaSemaineSur1Char(int nColonne, CTString* psSortie);
    // The letter of column 0..6 (0 for another column).
    wchar_t cGetLettreColonne(int nColonne) const;

    // ---- Operations of the controller and of the language functions ----
    void OnJourSuivant() { _OnJourDecalage(1); }
    void OnJourPrecedent() { _OnJourDecalage(-1); }
    void OnSemaineSuivant() { _OnJourDecalage(7); }
    void OnSemainePrecedente() { _OnJourDecalage(-7); }
    void OnMoisSuivant();
    void OnMoisPrecedent();
    void OnMoisChoixOuvre();
    void OnMoisChoixFerme();
    void OnMoisChoix(const CDateCalendrier& clMois);
    void _JourSelectionne(const CDateCalendrier& clDate, int nCause, int nCauseMois);
    void _JourSelectionnePlusMulti(const CDateCalendrier& clDate, int nCause, int nCauseMois);
    void _JourDeselectionne(const CDateCalendrier& clDate, int nCause, int nCauseMois);
    void SelectionneMultiIntervale(const CDateCalendrier& clDate, int nCauseMois, int nCause);
    void OnJourSelectionneMulti(const CDateCalendrier& clDate, int nCauseMois);
    void OnJourSelectionneMultiIntervale(const CDateCalendrier& clDate, int nCauseMois, int nCause) {
        SelectionneMultiIntervale(clDate, nCauseMois, nCause);
    }
    void JourSelectPlus(const wchar_t* psz);
    void JourSelectMoins(const wchar_t* psz);
    void OnJourAujourdhui();
    // 1: Enter, Space, a click released where pressed, a double click;
    // 2: Escape, a click outside (the selection is emptied).
    void FermeSiPopup(int nComment);
    void SetMoisCourant(const wchar_t* psz);
    void SetDansPopup(int b) { m_bDansPopup = b; }
    bool bDansPopup() const { return m_bDansPopup != 0; }
    void SetOptionsCalendrier(uint32_t dwBits, bool bActive);
    bool bGetOptionsCalendrier(uint32_t dwBits) const { return (m_dwOptions & dwBits) == dwBits; }
    uint32_t dwGetOptionsCalendrier() const { return m_dwOptions; }
    // Clamped into 0..6; letters recomputed, view refreshed.
    virtual void SetNum1erJourAffiche(int nJour);
    int nGetNum1erJourAffiche() const { return m_nPremierJourSemaine; }
    // Replaces the counted language (null allowed) and recomputes the letters.
    void SetInfoLangue_OBJ(IInfoLangue* piLangue);
    // Nothing at run time.
    void SetJourEnCoursEdition(const wchar_t*) {}
    void SetMoisEnCoursEdition(const wchar_t*) {}
    void SetBorneMinMaxEdition(const wchar_t*, const wchar_t*) {}
    eMODEAFFICHAGE eGetModeAffichage() const { return m_eModeAffichage; }
    bool bChangementMoisEnCours() const { return m_bGardeChangementMois != 0; }
    void SetMoisLigne(const CDateCalendrier& cl) { m_clMoisLigne = cl; }

    // ---- Plain texts (the aggregate's setters do not recompute letters) ----
    const wchar_t* pszGetFormatAffichageMois() const { return pszTexte(m_sFormatTitre); }
    void SetFormatAffichageMois(const wchar_t* psz) { m_sFormatTitre = psz ? psz : L""; }
    // The text as given; it becomes the column letters only when it has
    // exactly 7 characters.
    const wchar_t* pszGetLettreJoursSemaine() const { return pszTexte(m_sLettresJours); }
    void SetLettreJoursSemaine(const wchar_t* psz) { m_sLettresJours = psz ? psz : L""; }
    const wchar_t* pszGetLibelleAujourdhuiStocke() const { return pszTexte(m_sLibelleAujourdhui); }
    void SetLibelleAujourdhui(const wchar_t* psz) { m_sLibelleAujourdhui = psz ? psz : L""; }
    const wchar_t* pszGetImage() const { return pszTexte(m_sImage); }
    const wchar_t* pszGetFormatMemorise() const { return pszTexte(m_sFormatMemorise); }
    // Recomputes the 7 column letters (language, first day of week).
    void CalculLettreJoursSemaine();

    // ---- Day objects ----
    // Finds or creates the day object of a valid date (null otherwise).
    CJourCalendrier* _pclGetCreateJour(const CDateCalendrier& clDate);
    CJourCalendrier* _pclGetJour(const CDateCalendrier& clDate) const;
    int nGetNbJours() const { return m_tabJours.nGetNbElement(); }
    // A day object changed: the view is told when the day is displayed.
    void OnModifPropJour(int nPropriete, CJourCalendrier* pclJour, intptr_t nValeur);
    // Releases every day object and empties the table; bDetache also cuts
    // the objects the language still holds from the calendar.
    void __VideTableJours(bool bDetache = false);
    // The day object of the date given as index, with a new reference;
    // 10405 and null for a date that does not read.
    CObjetAPCode* piGetSousObjetValeur(const CAny& clValeur, CXError* pclErreur) override;

    // ---- Reset and language ----
    bool vbResetValue(int nCause) override;
    void vChangeLangueChamp(CChamp* pclAvant, CChamp* pclApres, eLANGUE eAvant, eLANGUE eApres) override;
    void vVisiteChaineATraduire(IVisiteurTraduction* piVisiteur) override;
    void _vCalcCheckSumConfiguration(CTString& sCheckSum) override;

    // ---- Values and properties (ChampCalendrierValeurs.cpp) ----
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeur(CAny* pclResultat, const STProp* pstProp) override;
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void xSet_PropBorneMin(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMin(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropBorneMax(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropBorneMax(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropImage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropImage(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMultiSelection(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMultiSelection(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropDoubleClic(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropDoubleClic(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFormatMemorise(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFormatMemorise(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropDateDebut(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropDateDebut(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropDateFin(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropDateFin(const CAny& clValeur, const STProp* pstProp) override;
    void xSet_PropNum1erJourDeLaSemaine(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropNum1erJourDeLaSemaine(CAny* pclResultat, const STProp* pstProp) override;
    uint32_t vclGetPropCouleur() override;
    void vSetPropCouleur(uint32_t nCouleur) override;
    uint32_t vclGetPropCouleurFond() override;
    void vSetPropCouleurFond(uint32_t nCouleur) override;
    // A language value into a date (possibly empty); false when it is none.
    bool _bSetDateCalendrier(const CAny& clValeur, CDateCalendrier* pclDate);
    // A date as a language value (a date, the formatted text, or "").
    void _GetDateCalendrier(const CDateCalendrier& clDate, CAny* pclValeur, bool bAnsi);
    // Two dates separated by a TAB select the period; true when handled.
    bool _bSetValDebutFinFromAnyStrTab(const CAny& clValeur);
    // The persisted value and its restore.
    void _vGetValeurPourPersistance(CAny* pclValeur) override;
    void _vSetValeurPourPersistance(const CAny& clValeur) override;
    // The value kept between runs (the control base's persistence).
    void vSauveValeurPersistante() override { _SauveValeurPersistante(); }
    void vRestaureValeurPersistante() override { _bRestaureValeurPersistante(); }

    // ---- Record (ChampCalendrierEnregistrement.cpp) ----
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // The calendar's own part, after the control base's.
    void SerialiseCalendrier(CKVBuffer& clBuffer);
    void xDeserialiseCalendrier(CKVBuffer& clBuffer);

    // ---- Corrections ----
    bool __bCorrigeValeur();
    bool __bCorrigeMoisCourant();

    // ---- Host seams ----
    // The millisecond tick used by the today cache (tests install a clock).
    using PFN_TICK = uint32_t (*)();
    static void s_SetTick(PFN_TICK pfn);
    // The application's public holidays (null when there is none).
    static CTableauJourFeries* s_pclGetJoursFeries();

private:
    // The hash table of day objects keyed by their date text.
    struct STEntreeJour {
        CDateCalendrier clDate;
        CJourCalendrier* pclJour;  // one reference
    };
    class CTableJours final : public CTHashTable<STEntreeJour*, const wchar_t*> {
    public:
        explicit CTableJours(int n) : CTHashTable<STEntreeJour*, const wchar_t*>(n) {}
        uint32_t dwVHashVal(const wchar_t* psz) const override;
        bool bCleEgales(const wchar_t* pszStockee, const wchar_t* psz) const override;
    };

    static const wchar_t* pszTexte(const CTString& s) { return s.pszGet() ? s.pszGet() : L""; }
    void _InitChamp();
    void _OnJourDecalage(int nJours);
    void _PostJourSelectionne(const CDateCalendrier& clDate, int nCause, int nCauseMois, int nOperation);
    void _RendDateVisible(const CDateCalendrier& clDate, int nCauseMois);
    void __OnMoisChoix(int nCause, const CDateCalendrier& clAvant, const CDateCalendrier& clApres);
    bool _bBoutonEstGrise_EnModeAffichageMois(int nZone);
    void _OnModifValeurByUser();
    int _nIndexDate(const CDateCalendrier& clDate, const CDateCalendrier& clPremier, int nOffset) const;
    // The date of a text value, or false (10406 is raised by the bound setters).
    bool _bSetBorne(const CAny& clValeur, CDateCalendrier* pclBorne, int nPropriete);
    void _SupprimeSelection(const CDateCalendrier& clDate);
    void _RafraichitVue();
    // Applies the comma list of a persisted value.
    void _RestaureListe(const wchar_t* psz);

    uint32_t m_dwOptions = OPTIONS_DEFAUT;
    CDateCalendrier m_clBorneMin{L""};
    CDateCalendrier m_clBorneMax{L""};
    CTString m_sFormatTitre;
    CTString m_sLettresJours;
    CTString m_sLibelleAujourdhui;
    CDateCalendrier m_clDateCourante;
    CTTableau<CDateCalendrier> m_tabSelection{32};
    CTableJours m_tabJours{NB_BUCKET_JOURS};
    CDateCalendrier m_clMoisAffiche;  // set to the current month, day 01
    CDateCalendrier m_clAujourdhui{L""};
    uint32_t m_dwTickAujourdhui = 0;
    int32_t m_bDansPopup = 0;
    eMODEAFFICHAGE m_eModeAffichage = MODE_JOURS;
    IInfoLangue* m_piInfoLangue = nullptr;  // one reference
    wchar_t m_szLettreColonne[7] = {};
    CTString m_sImage;
    int32_t m_nPremierJourSemaine = 1;
    CTString m_sFormatMemorise;
    CDateCalendrier m_clMoisLigne{L""};
    int32_t m_bGardeChangementMois = 0;
    CTString m_sLibelleResource;  // resource caption handed out
};
