// The list box (control type 7, class "LISTBOX"): rows of text, each with
// its own flags, selection and optional line style, shown one under the
// other. This holds what its Qt view and controller work with: the rows,
// the selection, the geometry of the row area (element width, default row
// height, horizontal offset, tab columns) and the row-level reactions of
// the controller (clicks, keys, scroll codes). The row layout is visited
// through IVisiteurLayoutListe: the default layout stacks the rows from
// the first visible one with the default row height.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/HSurveille.h"
#include "gui/listes/CacheHauteurListe.h"
#include "gui/listes/CalcLigneVisibleDansScrollView.h"
#include "gui/listes/SCrollViewListe.h"

class CChampCombo;
class CGestionEuro;
class CLienNQ;
class INQContextExtended;
class CInfoEveClavier;
class CInfoEveSouris;
class CMasque;
class CMenu;
class CSaisie;
class CStyleLigne;
class CStyleListe;
class CXError;
class CTelemetrieObj;
class IScrollable;
class IVM;
class INiveauPile;
class IVueChampListe;
struct STProp;

// ETypeAccessDonnees (how the lines are held) lives in a small
// header the list's interface shares
#include "gui/listes/TypesAccesListe.h"

// The record of one line, packed.
#pragma pack(push, 1)
struct STElemListe {
    // Bits of the flags.
    static constexpr uint32_t SELECTIONNE = 0x1;
    static constexpr uint32_t MASQUEE = 0x200;
    static constexpr uint32_t REPLIEE = 0x400;
    // The other row bits the shared row logic reads: the display code has
    // not run yet, the break footer's display code has run, greyed, a
    // state of the table's own that also makes the row not displayable,
    // first and last row of a collapsed group, a row kept outside the
    // grouping (the mark of a row added with the add flag 0x1000).
    static constexpr uint32_t AFFICHAGE_A_EXECUTER = 0x20;
    static constexpr uint32_t BAS_RUPTURE_AFFICHE = 0x40;
    static constexpr uint32_t GRISEE = 0x80;
    static constexpr uint32_t ETAT_TABLE = 0x100;
    static constexpr uint32_t PREMIERE_GROUPE_REPLIE = 0x1000;
    static constexpr uint32_t DERNIERE_GROUPE_REPLIE = 0x2000;
    static constexpr uint32_t HORS_GROUPEMENT = 0x4000;
    // Collapsed (any of the three collapse bits), hidden or collapsed, not
    // displayable (hidden, collapsed, greyed or the table's state: the user
    // can neither see nor select such a row).
    static constexpr uint32_t MASQUE_REPLIEE = 0x3400;
    static constexpr uint32_t MASQUE_INVISIBLE_OU_REPLIEE = 0x600;
    static constexpr uint32_t NON_AFFICHABLE = 0x780;

    // A list box's text (zero-terminated, owned, from the module allocator);
    // tables and loopers put their row data here.
    void* pData = nullptr;
    // The line's own style, made on first need and owned (null: the style's).
    CStyleLigne* pclStyleLigne = nullptr;
    // Position of the line's record in the data file (-1 none).
    int32_t nPosFichier = -1;
    uint32_t dwFlags = 0;
    // Position of the line in an object source (-1 none).
    int64_t llPosObjet = -1;
    // Not used by the list: its view keeps there the mark of a measuring
    // pass (1 the text fits the element width, 2 it does not; 0 after a
    // real drawing).
    int32_t nMarqueLargeur = 0;

    void Init() { *this = STElemListe{}; }
    const wchar_t* pszTexte() const { return static_cast<const wchar_t*>(pData); }
};
#pragma pack(pop)
static_assert(sizeof(STElemListe) == 36, "a line record is 36 bytes");

// A range of rows, first and last included.
struct STPlageLigne {
    long nPremier = 0;
    long nDernier = -1;
};

// Where the coordinates of rows are expressed.
enum ESystemeCoordonneesListe : int32_t { SCL_CLIENT = 0, SCL_LAYOUT = 1 };

// What the list's layout hands to its visitor for each row it places.
class IVisiteurLayoutListe {
public:
    virtual void vVisiteLigne(long nLigne, const tagRECT& rcLigne) = 0;

protected:
    ~IVisiteurLayoutListe() = default;
};

class CChampListe : public CChamp {
public:
    CChampListe();
    ~CChampListe() override;

    // The object factory's creation (type 7).
    static int32_t hResCreateInstance(void** ppObjet);
    // Once: the control base, then a default line height of at least 1.
    int hResInit() override;
    // The caption copy, the initial content, then the control base.
    int InitSurOnCreate(int* pnResultat, unsigned long dwParam, long lParam) override;

    uint32_t dwGetId() override { return 7; }
    int nGetIDObjet() override { return 7; }
    const wchar_t* pszGetClassName() { return m_pclComboParent ? L"ComboLBox" : L"LISTBOX"; }
    CChampListe* vpclCastToListe() override { return this; }
    int eGetFamille() override { return 1; }
    // A list style on the control's font context.
    int hResCreateStyle() override;
    // A plain dispatcher widget.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // The list view for kind 3 (given the display mask of a formatted list).
    CVueBase* vpclCreateVue(int nType) override;
    // Added for the controllers: the Qt controller of this control (defined
    // with the controller).
    CControleurBase* vpclCreateControleur(int nType) override;
    // The display mask a formatted list gives its view (null: none).
    // (ChampListeAffichage.cpp)
    virtual CMasque* vpclCreeMasqueAffichage();

    // The list style (null when the control's style is of another kind).
    CStyleListe* pclGetStyleListe();

    // ---- Lines ----
    // Indices are 0-based; -1 means none.
    ETypeAccessDonnees eGetModeAccesDonnees() const { return m_eModeAcces; }
    // Rows read through the direct-access cache
    // Mode 1 over a data file or query. A language-object source (":name")
    // keeps its stored mode 1 (eGetModeAccesDonnees, bGetAccesDirect) while
    // its lines live in the line array like mode 3.
    bool bAccesDirect() const { return m_eModeAcces == TAD_ACCES_DIRECT && !bAccesMosa(); }
    virtual long nListeOccurrence() const { return static_cast<long>(m_llNbLigne); }
    // The count, plus the special user line when it is on in direct access.
    virtual long llListeOccurrence() const;
    virtual bool bEstVide() const { return llListeOccurrence() == 0; }
    // The line's text, null outside the lines.
    virtual const wchar_t* pGetLigne(long nLigne);
    const wchar_t* pszGetTxtLigne(long nLigne) { return pGetLigne(nLigne); }
    // The line's record (the special user line gives the control's spare
    // record), null outside the lines.
    virtual STElemListe* pstGetValLigne(long nLigne);
    // The array record itself, without the special-line and browse rules.
    virtual const STElemListe* pstGetValLigne(long nLigne) const;
    uint32_t dwGetLigneFlags(long nLigne) const;
    // The flags of the line's record as pstGetValLigne gives it (direct
    // access and the user line before the records included); 0 for -1 or no record.
    uint32_t _dwGetLigneFlags(long nLigne) const;
    // Virtual: a table makes its totals stale when a row is hidden or shown.
    virtual void SetLigneFlags(long nLigne, uint32_t dwFlags);
    // Recounts the lines and brings the display up to date.
    void UpdateListeOccurrence(unsigned nFlags);
    // Recount against a remembered count and size
    // The count recomputed; the scroll parameters follow it from the count
    // and the data-axis size the caller remembered before changing the
    // lines (also when the count is unchanged, with bForce).
    // UpdateListeOccurrence is this call with the layout's own count and the
    // present size. _dTailleLignes: that size now (0 without a layout).
    void _UpdateListeOccurrence(unsigned nFlags, long nAncien, double dAncienneTaille, bool bForce = false);
    double _dTailleLignes() const;
    // The name of the browsed file's first item (empty when the context
    // has no such file): the item a line shows without a displayed item.
    std::wstring _sPremiereRubrique(INQContextExtended* piContexte) const;

    // ---- Special user line ----
    void SetUseValSpecialUser(bool bActif, const wchar_t* pszAffiche, const wchar_t* pszMemorise);
    bool bGetUseValSpecialUser() const { return m_bValSpecialUser != 0; }
    virtual bool bUseValSpecialUser() const { return m_bValSpecialUser != 0; }

    // ---- Values ----
    void SetActivegLien(bool b) { m_bActivegLien = b; }
    bool bGetActivegLien() const { return m_bActivegLien != 0; }
    void SetListeMemValeurEstgLien(bool b) { m_bValeurEstgLien = b; }
    bool bGetListeMemValeurEstgLien() const { return m_bValeurEstgLien != 0; }
    long nGetLigneFocus() const { return m_llLigneFocus; }
    void SetLigneFocus(long n) { m_llLigneFocus = n; }
    // The line that holds the value: browse position, forced current line,
    // first selected line, focus line; -1 when none.
    long nGetValeurPosition() const;
    // The same, -1 for a line past the count.
    long nGetSafeValeurPosition() const;
    // Makes the line the value's line (-1 clears the selection).
    void SetValeurPosition(long nLigne);
    bool bLaValeurEstLIndice() const;
    // The displayed text of a line; *pbGraphique tells whether markup was met.
    void GetValeurAfficheeLigne(long nLigne, CTString* psTexte, unsigned nOptionStrip, bool* pbGraphique = nullptr);
    // The stored value held in a line's text.
    void _GetValeurMemLigneFromVal(const wchar_t* pszTexte, CAny* pclValeur, bool bIgnoreLien, unsigned nOptionStrip);
    void _GetValeurStrMemLigneFromVal(const wchar_t* pszTexte, CTString* psValeur, bool bIgnoreLien,
                                      unsigned nOptionStrip);
    // One line's value: displayed, or stored.
    virtual void GetPropValeurLigne(long nLigne, CAny* pclValeur, bool bAffichee, unsigned nOptionStrip);
    // The value when no line holds it.
    void GetValeurEnDehors(CAny* pclValeur) const;
    // The value of the list at a line, and the list's value.
    void GetValeurAtLine(long nLigne, CAny* pclValeur, int nOption);
    void GetValeurListe(CAny* pclValeur);
    void GetValeurAfficheeListe(CAny* pclValeur);
    void SetValeurListe(const CAny& clValeur);
    // The line of a value, -1 when none (*pbAuDela: past the count).
    long nGetNumLigneFromValeur(const CAny& clValeur, bool* pbAuDela);
    bool bGetValAffLigneFromValeur(const CAny& clValeur, CTString* psTexte);

    // The size of the control's state for a diagnostic dump (bit 0 of the
    // flags: without the object itself).
    int vnGetTaillePourDump(unsigned nFlags) override;
    // The size a line's data takes.
    virtual int _vnGetTailleLigneDataPourDump(const STElemListe& stElem);

    // ---- Settings of the list ----
    void SetModeParcourtNQManuel(bool b) { m_bModeParcourtNQManuel = b; }
    bool bGetModeParcourtNQManuel() const { return m_bModeParcourtNQManuel != 0; }
    void SetMaxNbEnrgMemSourceFichier(int n) { m_nMaxNbEnrgMemSourceFichier = n; }
    int nGetMaxNbEnrgMemSourceFichier() const { return m_nMaxNbEnrgMemSourceFichier < 0 ? 0 : m_nMaxNbEnrgMemSourceFichier; }
    void SetDeplaceDansFichierSurAscenceur(bool b) { m_bDeplaceDansFichierSurAscenceur = b; }
    bool bGetDeplaceDansFichierSurAscenceur() const { return m_bDeplaceDansFichierSurAscenceur != 0; }
    void SetBulleAuto(bool b) { m_bBulleAuto = b; }
    bool bGetBulleAuto() const { return m_bBulleAuto != 0; }
    void SetAvecScrollRapide(bool b) { m_bAvecScrollRapide = b; }
    void SetAvecIndexAlphabetique(bool b) { m_bAvecIndexAlphabetique = b; }
    void SetDeplacementAuPixel(bool b) { m_bDeplacementAuPixel = b; }
    bool bGetDeplacementAuPixel() const { return m_bDeplacementAuPixel != 0; }
    void SetScrollAuDoigt(bool b) { m_bScrollAuDoigt = b; }
    void AutoriseMasquageActionBar(bool b) { m_bAutoriseMasquageActionBar = b; }
    int nGetNbColonneListe() const { return m_nNbColonne; }
    // Interface aggregate, settings it reads, the two binding targets
    // The list's interface is a CIChampListe (CIChampListe.cpp), which
    // reaches the list's own operations and settings.
    void CreateAgregat() override;
    template <class> friend class CIChampListeT;
    bool bGetMultiSelection() const { return m_bMultiSelection != 0; }
    bool bGetScrollAuDoigt() const { return m_bScrollAuDoigt != 0; }
    bool bGetAvecScrollRapide() const { return m_bAvecScrollRapide != 0; }
    bool bGetAvecIndexAlphabetique() const { return m_bAvecIndexAlphabetique != 0; }
    // The programmed browse by step (ETypeParcourt of IChampListe.h: 0
    // first, 1 next, 2 previous, 3 end, 4 next total line); false when the
    // step cannot be taken. (CIChampListe.cpp)
    bool bParcourtExterne(int eType);
    bool _bParcourtExterne_LitPrecedent();
    // The destination a binding to a dynamic-object source fills (access
    // mode 3); null: the list's own. A table answers its own.
    virtual class IDestRemplissage* vpiGetDestRemplissageMosa() { return nullptr; }
    // ---- The destination of a data-file browse (null: the list's own) ----
    virtual class IDestRemplissage* vpiGetDestRemplissageFichier() { return nullptr; }
    // The targets the list's binding to an item of a language object uses
    // (0 the displayed item, 1 the stored one), without reference: the
    // binding sets their owner to the list, then binds them. Made on first
    // use. (gui/listes/ObjetCibleAggregat.h; ObjetCibleAggregat.cpp)
    class CObjetCibleAggregat* pclGetCibleAggregat(int n) const;

private:
    // Made on first use, released when the list goes.
    struct SLacheCibles {
        void operator()(class CCiblesAggregatListe* pcl) const;
    };
    static CCiblesAggregatListe* _pclCreeCiblesAggregat();
    mutable std::unique_ptr<CCiblesAggregatListe, SLacheCibles> m_pclCiblesAggregat;

public:
    void SetUsedBySaisie(CSaisie* pcl) { m_pclSaisieParent = pcl; }
    // The data binding's texts: browsed file, browsed, displayed and stored items.
    void SetLiaison(const wchar_t* pszFichier, const wchar_t* pszParcourue, const wchar_t* pszAffichee,
                    const wchar_t* pszMemorisee) {
        m_sFichierParcouru.Set(pszFichier);
        m_sRubriqueParcourue.Set(pszParcourue);
        m_sRubriqueAffichee.Set(pszAffichee);
        m_sRubriqueMemorisee.Set(pszMemorisee);
    }
    const CTString& sGetRubriqueMemorisee() const { return m_sRubriqueMemorisee; }
    // A line that stands for the current line (-1 cancels).
    void SetForceNumLigneCourante(long nLigne);

    // ---- Language indices ----
    // In permissive error mode an index below 0 becomes -1 and one at or past
    // the count the largest index; true then. The line objects made for
    // such an index answer empty or -1.
    bool bIndicePermissifNormalise(long* pnIndice) const;
    // Shared list logic (extended with the tables): whether a line is valid
    // for an operation, the error set otherwise.
    virtual bool vbIsValidIndice(long nLigne, int nOperation, CXError* pclErreur = nullptr);

    // ---- Properties ----
    void vxGetPropIPile_Valeur(INiveauPile* piNiveau) override;
    void GetPropValeurAtLine_IPIle(long nLigne, INiveauPile* piNiveau, int nOption);
    void xSet_PropValeur(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropValeurAffichee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropMemoire(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMemoire(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTypeRemplissage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTypeRemplissage(CAny* pclResultat, const STProp* pstProp) override;
    void xGet_PropVide(CAny* pclResultat, const STProp* pstProp) override;
    int vnGetProp_Occurrence() override { return static_cast<int>(llListeOccurrence()); }
    void xSet_PropContenu(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropContenu(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropContenuInitial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropContenuInitial(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTriee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTriee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropOptionTri(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropOptionTri(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropTypeSaisie(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropTypeSaisie(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFormatMemorise(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFormatMemorise(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropAutoriseMasquageActionBar(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropAutoriseMasquageActionBar(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropOption(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropOption(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropLibelle(const CAny& clValeur, const STProp* pstProp) override;
    const CTString& sGetContenuInitial() const { return m_sContenuInitial; }
    bool bTriee() const { return m_bTriee != 0; }
    int nGetOptionTri() const { return m_nOptionTri; }
    int nGetTypeSaisie() const { return m_eTypeSaisie; }

    // ---- Line operations (add flags 0x1 display, 0x2 bulk, 0x1000 mark,
    // 0x4000 whole table row) ----
    // The new line's index; -1 for a table outside a row add or in direct access.
    virtual long xnListeAjoute(const wchar_t* pszTexte, uint32_t dwFlags = 1);
    // The whole-row add: a line for a list box, a row for a table or looper.
    long xnListeAjoute(const CTString& sTexte, uint32_t dwFlags = 0x4001) {
        return xnListeAjoute(sTexte.pszGet(), dwFlags);
    }
    // The whole-row add of a control other than a list box (xnListeAjoute
    // with 0x4000 dispatches here). Derived: override to add a row of its own
    // data (the table: its row add); this body stores the text as the row.
    virtual long _vxnAjouteLigneTable(const wchar_t* pszTexte, uint32_t dwFlags);
    // 0 when memory runs out.
    long ListeAjoute(const wchar_t* pszTexte);
    long ListeAjouteEx(const wchar_t* pszTexte, long* pnIndice);
    // The entry points below store a TEXT as a row's data. A derived control
    // whose rows hold something else (a table's cell arrays) must override
    // each of them with its own row operation (the table: xnTableInsere_55,
    // xnTableModifie_55, its own multi-line insertion) and never reach these
    // bodies, which hand a text copy to the row.
    //
    // Inserts a line at nIndice (clamped to 0..count); -1 in direct access.
    // Derived: override to insert a row of its own data at that place.
    virtual long xListeInsere(const wchar_t* pszTexte, long nIndice);
    // One line per segment of the text cut at LF (CR LF taken as LF), added at
    // the end (nIndice -1) or inserted from nIndice; the number of segments.
    // Derived: override to add or insert its own rows (it may call its own
    // xListeInsere override: this body goes through the virtual ones).
    virtual long _xvnInsereMultigneRC(const wchar_t* pszTexte, long nIndice, long* pnPremier);
    // Replaces a line's text; nothing outside the lines.
    // Derived: override to replace the row's data through its own row change.
    virtual void ListeModifie(long nIndice, const wchar_t* pszTexte);
    void ListeModifieNL(long nIndice, const wchar_t* pszTexte) { ListeModifie(nIndice, pszTexte); }
    // Removes a line (the view is told); false outside the lines.
    bool ListeSupprime(long nLigne);
    // Shared list logic: deleting one line.
    bool ListeSupprimeNL(long nLigne, unsigned nFlags);
    virtual void ListeSupprimeTout();
    void ListeDeplace(long nDe, long nVers, bool bGardeVisible);
    void ListeEchange(long nA, long nB, bool bGardeVisible);
    // "tdSuivant", "tdPrecedent", "tdPremier", "tdDernier", "tdPageSuivante",
    // "tdPagePrecedente"; another text gives the line itself.
    long nGetIndexDestination(long nLigne, const wchar_t* pszDestination);
    bool bDerniereLigne(long nLigne) const { return nLigne >= 0 && nLigne == nListeOccurrence() - 1; }

    // ---- Whole content ----
    void _InitAvecContenu(const wchar_t* pszTexte, uint32_t dwFlags);
    // Text flags: 0x10 raw texts; else values (0x2 displayed, 0x4 without markup).
    // ---- Virtual, a table writes its rows of cells ----
    virtual void _PutAllLinesInString(CTString* psTexte, unsigned nFlags);
    virtual void _vGetLineInString(long nLigne, CTString* psTexte, unsigned nFlags);

    // ---- Sorting (flags 0x1 ascending, 0x2 repaint, 0x4 leave the combo box) ----
    void ListeTrieEx(unsigned nFlags, int nOption);
    void ListeTrie() { ListeTrieEx(1, -1); }
    virtual int vnCompareLigne(long nA, long nB, int nColonne);
    int _nGetOptionTri() const;
    int nGetOptionTriEnCours() const { return m_nOptionTriEnCours; }
    bool bListeEstTriee();
    // The automatic "sort" command (feature 32020) of a memory list not sorted.
    bool bFaaTrierPossible();
    void _CMD_TrierListe() { ListeTrieEx(3, -1); }
    // Compares two texts under a sort option (-1, 0 or 1).
    int nCompareTextes(const wchar_t* a, const wchar_t* b, int nOption);
    // Shared list logic (extended with the tables): the sort callbacks.
    static int TRI_nCompareLigne(void* pContexte, int64_t a, int64_t b);
    static void TRI_EchangeLigne(void* pContexte, int64_t a, int64_t b);
    // Exchanges two records keeping selection and focus on their lines.
    virtual void _vEchangeLignes(long a, long b);

    // ---- Searching (flags 0x1 exact, 0x2 trim, 0x4 displayed text, 0x8
    // no binary search, 0x10 strict) ----
    long nListeCherche(const CAny& clValeur, unsigned nFlags, long nDebut);
    long nListeCherche(const wchar_t* pszTexte, unsigned nFlags, long nDebut);
    long _nListeChercheMemoire(const wchar_t* pszTexte, unsigned nFlags, long nDebut);
    long _nListeChercheMemDichotomique(const wchar_t* pszTexte, unsigned nFlags, long nDebut, bool bPourInsertion);
    long vnCherchePourSaisieUser(const wchar_t* pszTexte, unsigned nFlags, long nDebut);
    void vGetValAtLinePourSaisieUser(long nLigne, CTString* psTexte);
    long nPositionneParRecherche(const wchar_t* pszTexte, unsigned nFlags);
    long nGestionRechAutoClavier(wchar_t c);
    // The clock of the incremental search (milliseconds); tests put their own.
    using PFNHorloge = uint64_t (*)();
    static PFNHorloge SetHorlogeRecherche(PFNHorloge pfn);

    // ---- Shared list logic (extended with the tables and loopers) ----
    // Next or previous line meeting the walking flags (bits 2 or 4: skip the
    // lines the user cannot see); -1 when none.
    virtual long _vnGetNumLigneVisibleSuivante(long nLigne, unsigned nFlags);
    virtual long _vnGetNumLigneVisiblePrecedente(long nLigne, unsigned nFlags);
    // A programmed browse over the lines: first, next (false at the end), end.
    bool _bParcourtExterne_LitPremier();
    virtual bool _vbParcourtExterne_LitSuivant();
    virtual void _vParcourtExterne_Term();
    long nGetPosParcours() const { return m_llPosParcours; }
    // The direct-access object (data files come with the data binding).
    CAccesDirect& rclGetAccesDirect() { return m_clAccesDirect; }
    // Direct access bound to a data file
    friend class CAccesDirect;
    friend class CDestRemplissageListe;
    // (ChampListeParcours.cpp) Nothing for the same mode; else the lines
    // deselected, a memory copy of a file emptied, the direct access reset.
    void SetModeAccesDonnees(ETypeAccessDonnees e);
    // Binds the list in direct access to its browsed file on the context
    // (the cache then sized to the visible rows); false with the error.
    bool bInitAccesDirect(INQContextExtended* piContexte, unsigned nOptionsLecture, CXError* pclErreur);
    // A row's data made from the values read for one record (a list box: the
    // text of the first value, from the module allocator); the caller owns it.
    virtual void* _vpMakeDataAccesDirect(const CAny* pclValeurs, int nNbValeur);
    // Whether two rows' data are equal (a list box never says so; a table
    // compares its cells). A reread row equal to the shown one is dropped.
    virtual bool vbDataFichierEgale(const void* pA, const void* pB);
    // The cache count for the visible rows (partly visible ones included)
    // from the first visible row: less the list's extra first row when it
    // shows at the top, at least 1 when the list has rows.
    virtual int _vnCalculeNbElementCache(int nVisibles, long nPremierVisible);
    // Sizes the direct-access cache to the visible rows (0 empties it).
    bool _bUpdateTailleCache(unsigned nOptions);
    // Sizes the cache and moves its window to the first visible row (the
    // list's extra first row stands before the file's rows); a fatal engine
    // error met meanwhile is raised on the control.
    void _SynchroniseCacheAccesDirect();
    // Ends the direct access (the browse ended, an embedded query released,
    // the cached rows freed). The list's destructor calls it; a derived
    // control whose rows hold data of its own calls it first in its own
    // destructor, so that its own code frees them.
    void TermineAccesDirect();
    // The context of an editing list: its browse reads at most 4000 records.
    void SetNQContextEdition(INQContextExtended* piContexte);
    // The list's known row count (-1 when the data file is to be asked).
    int64_t llGetNbLigneConnue() const { return m_llNbLignePreset; }
    void SetNbLigneConnue(int64_t ll) { m_llNbLignePreset = ll; }
    void SetParcoursCroissant(bool b) { m_nSensParcours = b ? 1 : 0; }

private:
    int32_t m_bSynchroAccesDirectEnCours = 0;

public:
    // The list's reactions to the watch of its file (ChampListeSurveille.cpp)
    // A shown record modified elsewhere: its row read again.
    virtual void vonEventHSurveille_Modif(int64_t llLigne);
    // A shown record deleted elsewhere: its row removed.
    virtual void vonEventHSurveille_Suppr(int64_t llLigne);
    // Every record deleted: the list empty.
    virtual void vonEventHSurveille_SupprTout();
    // A record not shown deleted: the counts asked again.
    virtual void vonEventHSurveille_SupprLigneInconnue();
    // A record added: inserted at the information's row, which takes its
    // position over.
    virtual void vonEventHSurveille_Ajout(STInfoPosAjout& stInfo);
    // ---- A record added before the rows the list holds ----
    // The window and its saved rows move one row down (a table also keeps
    // its shown records and current row, ChampTableFichierEcriture.cpp).
    virtual void vonEventHSurveille_AjoutAvantLignes();
    // Whether the list shows its rows in an item's order (direct access:
    // the browse item), and that order.
    virtual bool vbRecupInfoSiTriee(STInfoTriSurveille* pstTri);
    // Where the added record (the file's current record, clValeur its sort
    // value) goes: the row between its neighbours in the sort order, status
    // STATUT_NON_MONTRE when that row lies outside what the list holds.
    virtual void vCherchePosInsertionHsurvelle(const STInfoTriSurveille& stTri, const CAny& clValeur,
                                               STInfoPosAjout* pstInfo);

    // Following the file's current record, searching the file, the optimised combo mode
    // (ChampListePositionnement.cpp) Redisplays the list from the file's
    // current record (mode 2: ListeAffiche_FromNQPosition_ModeMemoire).
    void ListeAffiche_FromNQPosition();
    void ListeAffiche_FromNQPosition_ModeMemoire(int bEnDehors);
    // After the application modified the file's current record.
    void ListeAffiche_MAJApresModifEnregCourant();
    // The line whose item holds the value (mode 1: the list moves there); -1.
    long nRechercheLigneDansFichier(const CAny& clValeur, const wchar_t* pszRubrique, unsigned nFlags);
    // The line whose stored value is the value (flag 0x100: the file's
    // position is not saved); -1.
    long _nGetNumLigneFromValeurRubrique(const CAny& clValeur, unsigned nFlags);
    long _nRechercheLigneDansSourceMosa(const CAny& clValeur, unsigned nFlags);
    // The line of the file's current record, -1 when none.
    long nGetCurrentPosFromNQPos();
    // Mode 1 out of step with the file: the browse restarted, true.
    bool _bTraiteDephasageNQ();
    // Gives the focus to a line of a list in direct access (flag 0x100: a
    // vanished record gives warning 10642 and a restart).
    virtual void _vDonnePosFocusCacheFichier(long nLigne, unsigned nFlags);
    // The drop-down list of a combo bound to a data file, not browsed yet:
    // the combo's value is held here and the file is not read.
    bool bModeComboOptimise();
    // Browses the file and selects the held value (before any operation
    // that needs the lines).
    void SortDuModeComboOptimise();
    void SetValeursComboOptimise(const CAny& clMemorisee, const CAny& clAffichee) {
        m_clValMemCombo = clMemorisee;
        m_clValAffCombo = clAffichee;
    }
    const CAny& clGetValMemOptimise() const { return m_clValMemCombo; }
    const CAny& clGetValAffOptimise() const { return m_clValAffCombo; }
    void xGet_PropValeurMemorisee(CAny* pclResultat, const STProp* pstProp) override;
    // Whether the control hands its filter to the database (a table does).
    void SetUseHFiltrePositionnement(bool b) { m_bUseHFiltreListe = b ? 1 : 0; }
    // The engine's indicator about the browsed file's current record (1
    // unless it sets one); false when the call failed.
    virtual bool _vbIndicateurEnregCourant(int* pnIndicateur);
    // Restarts the browse (the flags of RazParcourtFichier) on the
    // control's context, else on the one the direct access was bound to.
    bool _bRazParcourtPositionnement(unsigned nFlags, CXError* pclErreur = nullptr);

private:
    int32_t m_bUseHFiltreListe = 0;

public:

    // Access modes, restarting the browse, item reads, lines from records
    // (ChampListeParcours.cpp)
    bool bGetAccesDirect() const { return eGetModeAccesDonnees() == TAD_ACCES_DIRECT; }
    // Mode 1 for a non-zero argument, else 0, then the lines recounted.
    void SetAccesDirect(int bAccesDirect);
    // The memory record limit when positive, else the reader's 100000.
    int vnGetMaxNbEnregALire() const;
    // Restarts the browse of the data file (flags: 1 repaint at once, 2 no
    // first line selected, 8 query re-executed, 16 current record kept,
    // 32 focus option 4, 0x180 message 10612). *pbFinInitLancee: 1 when the
    // end-of-initialisation event ran. False on failure (error in pclErreur
    // when given, else handed to the binding error handler).
    virtual bool RazParcourtFichier(unsigned nFlags, CXError* pclErreur = nullptr, int* pbFinInitLancee = nullptr);
    bool _bRazParcourtFichierI(unsigned nFlags, INQContextExtended* piContexte, CXError* pclErreur,
                               int* pbFinInitLancee);
    // Before a restart on an editing context.
    virtual void _vOnLiveData() {}
    // Event 35 (end of initialisation).
    void ExecutePCodeFinInit();
    bool bFinInitAtteinte() const { return m_bFinInitAtteinte != 0; }
    bool bParcourtEnTacheDeFondEnCours() const { return m_clAccesDirect.bParcourtArrierePlanEnCours(); }
    // The caption while a background browse counts: "%s (%d)".
    void _UpdateLibelleSurParcourt(bool bEnCours, bool bRepeint);
    // False (error 10463) when the record of the first visible line is gone.
    bool _bVerifieSourceNQToujourValide(CXError* pclErreur);
    // The cached total height to grow after adding line nIndice (-1 when
    // not valid or when the sum would pass 32 bits).
    int nTotalHauteurCumulable(long nIndice, int nTotalAvant);
    // A window's initialisation: a list of modes 1 to 3 starts its browse
    // (an optimised combo box's list only takes a temporary context).
    void InitApresPCodeInit() override;
    // Flag 16 of a restart: the cached rows read again around the file's
    // current record (direct access on a data file). Call it once the file's
    // position is back on the record to keep.
    bool _bRelitAutourEnregCourant();
    // Binds the direct access (re-execute: flag 8) and, on a data file in
    // direct access, reads the first screen; a fatal engine error met reading
    // it ends the binding (copied into pclErreur, else into pclFatale).
    bool _bInitAccesDirectPremierEcran(unsigned nFlags, unsigned nOptionsLecture, INQContextExtended* piContexte,
                                       CXError* pclErreur, CXError* pclFatale = nullptr);
    // The growth step of the line array.
    size_t nGetPasCroissance() const { return m_nPasCroissance; }

    // (ChampListeRubriques.cpp) Items of the current record. Flags: 1 through
    // the record, 2 the null indicator read too. "NAME[n]" reads element n;
    // a bad index or an unknown item gives warning 10603 and false.
    bool _bLitValeurRubrique(CAny* pValeur, INQContextExtended* piContexte, const wchar_t* pszRubrique, int nFlags);
    bool LitData(CAny* pValeur, INQContextExtended* piContexte, int bParEnreg, int nReserve);
    bool _bLitValeurRubriqueStr(CTString* psTexte, INQContextExtended* piContexte, const wchar_t* pszRubrique,
                                int bParEnreg);
    // The line data of a read value (module allocator; the caller owns it).
    wchar_t* pMakeData(CAny* pValeur);
    bool _bEstCleComposee(INQContextExtended* piContexte, const wchar_t* pszRubrique);
    bool _bRubriqueNumerique(const wchar_t* pszFichier, const wchar_t* pszRubrique);
    // Adds the current record as a line (stored item: ESC K around it).
    virtual bool _vxAjouteEnregCourantFichier(INQContextExtended* piContexte, int bEnregComplet);
    // The memory lines filled from a data file (10039 thrown without context).
    void xFichierVersTableMem(const wchar_t* pszFichier, int nNombre, unsigned nFlags, INQContextExtended* piContexte);
    // The record number shown in a line (0 outside direct access or unknown)
    // and the first line showing a record number (-1).
    int64_t oGetNumEnr(long nLigne);
    long nGetNumLigneFromHNumEnr(int64_t llNumEnr);
    bool bFaaFiltreContient() { return false; }
    void _InitSaisieFiltre() {}
    int _vnGetTailleLigneDataPourDump(long nLigne);

private:
    // ---- The memory filling from a file goes through the data-source fill (ChampListeSource.cpp) ----
    int32_t m_bFinInitAtteinte = 0;
    int32_t m_bFinInitEnCours = 0;
    int32_t m_bLibelleParcoursEnCours = 0;
    size_t m_nPasCroissance = 128;

public:

    // The displayed-value cache and the linked-value search
    // (ChampListeValeursLiees.cpp) The displayed text of a stored value in
    // modes 1 and 2: from the cache, else searched in the data file and
    // recorded (the text, or the absence of any record).
    bool _bGetValAffLigneFromValeurCache(const CAny& clValeur, CTString* psTexte);
    // The displayed text of a stored value found in the data file.
    bool _bGetValAffLigneFromValeurFichier(const CAny& clValeur, CTString* psTexte);
    // Reads the result item of the first record whose search item equals
    // the value (the file's position saved and restored); the value itself
    // when both items are the same.
    bool _bRechercheValeurLiee(const wchar_t* pszRubRecherche, const CAny& clValeur, const wchar_t* pszRubResultat,
                               CAny* pclResultat);
    // Empties the displayed-value cache: after a restart of the browse, a
    // repaint from the file and a repositioning on the file's record.
    void ViderCacheValAff();
    // The cache, null until first used.
    class CCacheMem2Aff* pclGetCacheValAff() const { return m_pclCacheValAff.get(); }

private:
    struct STLibereCacheValAff {
        void operator()(CCacheMem2Aff* pcl) const;
    };
    std::unique_ptr<CCacheMem2Aff, STLibereCacheValAff> m_pclCacheValAff;
    // The context the linked values are searched in.
    INQContextExtended* _piContexteValeursLiees();

public:

    // ---- Shared row logic ----
    // (ChampListe_ObjEtPage.cpp) The row logic the list box, the table and
    // the looper share: row flags, hidden and collapsed rows and the
    // displayable row numbers, index validation, the selection rules of
    // every access mode, deletion with the selection put back, the sort
    // callbacks and the defaults of the hooks that tables and loopers
    // override.

    // What an index is validated for (vbIsValidIndice): only the default
    // and the selection report errors; the focus put back after a deletion
    // and source 3 never complete a background read; the focus put back and
    // source 4 never fetch a row from outside the direct-access window.
    enum eOPERATION_SOURCE : int32_t {
        OPS_DEFAUT = 0,
        OPS_SELECTION = 1,
        OPS_RESTAURE_FOCUS = 2,
        OPS_SANS_LECTURE = 3,
        OPS_SANS_HORS_CACHE = 4,
    };
    // Filled before a deletion, read after it.
    struct STInfoSauveSelection {
        int32_t bSelectionnee = 0;
        int32_t bFocus = 0;
        int64_t llFocusARestaurer = -1;
        // Selected rows once the deleted row was deselected.
        int32_t nNbSelection = 0;
    };
    // What the sort callbacks are given: the list, the key columns, a
    // direction per key (0 descending: the comparison is negated), the key
    // count, and the comparison through the links instead of the plain one.
    struct STContexteTriListe {
        CChampListe* pclListe = nullptr;
        const int32_t* ptabColonne = nullptr;
        const int32_t* ptabCroissant = nullptr;
        int32_t nNbCle = 0;
        int32_t bCompareLien = 0;
    };

    // Mode 3, or a browsed source named ":..." outside memory mode.
    bool bAccesMosa() const;
    // The row flags are read once a row's visibility changed (never off
    // again until the list is emptied).
    bool bFlagsLigneActifs() const { return m_bFlagsLigneActifs != 0; }
    void ActiveFlagsLigne() { m_bFlagsLigneActifs = 1; }
    // Counts with the total rows (a list has none).
    virtual long vnListeOccurrenceAvecTotaux() { return llListeOccurrence(); }
    virtual long nListeOccurrenceAvecTotauxEtRacourci() { return llListeOccurrence(); }
    // The element count of the memory array.
    long nGetNbElement() const { return static_cast<long>(m_tabElem.size()); }

    // Hidden and collapsed rows. The first two answer false unless the list
    // has hidden or collapsed rows (vbAvecLigneInvisibleOuRepliee); the
    // others read the flags once they are in use.
    bool bLigneEstInvisible(long nLigne);
    bool bLigneEstInvisibleOuRepliee(long nLigne);
    // Hidden with no height, or collapsed with no height (the first and
    // last rows of a collapsed group keep a collapsed height).
    bool bLigneEstInvisibleOuEntierementRepliee(long nLigne);
    // Collapsed (0x3400); the outputs tell the group's first and last row.
    bool bLigneEstRepliee(long nLigne, bool* pbPremierGroupe = nullptr, bool* pbDernierGroupe = nullptr);
    virtual bool _vbLigneEstInvisibleOuRepliee(long nLigne, const STElemListe& stElem);
    // Hidden or collapsed rows in [first, end), up to the first row without record.
    long _nGetNbLigneInvisibleOuReplie(long nPremier, long nFin);
    // The row of a displayable number (0-based), the row count when fewer
    // rows are displayable.
    long _nGetNumLigneInterneFromNumLigneVisible(long nVisible);
    // How many rows a page of the client height holds from a row.
    long _nGetNbLigneAffichableSansInvisibleOuReplie(long nPremier);
    // 0 while the flags are not in use, else the first row not hidden (-1: none).
    long _nGet1erLigneVisible_SelonPropVisible();
    // Steps of the displayable walk from first until end.
    long nCalculNbLigneVisibleDansIntervalle(long nPremier, long nFin);
    // The row a scroll position stands for.
    virtual long _vnGetPosListeFromAscenceurData(long nPosition);
    // After the table changed a row's hidden or collapsed state.
    virtual void vonChangeVisibiliteLigne(long nLigne);
    // Options: 0x10 a partly visible row counts; 2 the row's rectangle lies
    // wholly in the visible zone (with a layout and a scroll view).
    virtual bool vbIsLigneVisible(long nLigne, unsigned nOptions);

    // Background reading of a data file (the data sources bring it): whether
    // one runs, and one step of it (true while there is more to read).
    // The direct access's background count or memory-mode copy
    virtual bool vbLectureTacheDeFondEnCours() { return m_clAccesDirect.bParcourtArrierePlanEnCours(); }
    // (ChampListeParcours.cpp)
    virtual bool bLectureEnTacheDeFond();
    // Reads on until row n exists (n <= 0: to the end); not re-entered.
    void FiniCalculOccurrence(long nLigne);
    // In a data-access mode while the background browse runs: reads on until
    // the heights of the lines that arrived reach nMax (or the browse ends);
    // not re-entered, nor run from inside a browse step.
    void FiniCalculOccurrenceMaxHauteur(int nMax);

    // Selection (see ChampListeSelection.cpp for ranges and the user's forms).
    void ListeSelectOuSelectPlus(long nLigne);
    // Deletes every selected row (an automatic-entry row is only
    // deselected); bReselect selects the row where the last one was.
    void ListeSupprimeAllSelected(bool bReselect);
    void ListeSelectRetourPosition(long nLigne);
    virtual void vOnRetourPositionAtLigne(long) {}

    // Deletion: focus and selection after a row was removed (option 8: the
    // selection is left as it is), and saved / put back around a deletion.
    void _SynchroFocusEtSelectionApresSuppression(long nLigne, unsigned nOptions);
    void _SauveInfoSelectionAvantSuppression(long nLigne, STInfoSauveSelection* pstInfo);
    void _RestoreInfoSelectionApresSuppression(const STInfoSauveSelection& stInfo);
    virtual void _vListeSupprimeRecursifSiBesoin(long nLigne) { ListeSupprimeNL(nLigne, 0); }
    // The cache's release when the direct-access window cache is active,
    // else LibereElement.
    void LibereElementCache(STElemListe& stElem, unsigned nFlags);
    // Data block, file position, a new copy of the line style, flags.
    void CopieElement(const STElemListe& stSource, STElemListe& stCible);
    // A copy of a row's data block (a list box: its text; null stays null).
    virtual void* _vpCopieElementData(const void* pData);
    void _LibereStyleDansElement(STElemListe& stElem);

    // Sort callbacks over a STContexteTriListe (the quicksort's).
    virtual int nCompareLigneCbGLien(long nA, long nB, int nColonne) { return vnCompareLigne(nA, nB, nColonne); }
    // After two rows were exchanged: collapse bits stay with their places
    // in a list with breaks; the focus follows its row.
    virtual void vApresEchangeLigne(long nA, long nB);

    // Bringing a row into view. Options: 1 always to the top; 2 the
    // visibility test's option 1 (its row-range test, which counts a row
    // partly shown at the bottom as shown when there is a layout); 4 the
    // pixel offset reset and the row's rectangle tested wholly inside the
    // visible zone.
    virtual void vMontreElement(long nLigne, unsigned nOptions);
    void MontreElemFocus();
    long _nCalculIndiceLigneApresInsertion(long nLigne);
    long _nCalculIndiceLigneApresAjout();
    // No row keeps drawn images of its text in this build: nothing to drop.
    void FlushCacheImage() {}
    // The row's own style, made from the list's row style on first need.
    CStyleLigne* pclGetOrCreateStyleLigne(long nLigne);
    // The size of every row (and the totals when they lie in the client area).
    tagSIZE clGetTailleTotaleElement();
    STPlageLigne _stGetPlageVisibleAvecData();
    STPlageLigne _stGetPlageCacheAccesDirect() { return STPlageLigne{}; }
    // A row's content changed (option 1: redraw it when visible).
    virtual void _vonModifContenuLigne(long nLigne, int nColonne, unsigned nOptions);

    // ---- Hooks the tables and loopers override ----
    int _nvGetNomTypeID() override { return 746; }
    bool vbResultatTlmPossible() override { return true; }
    virtual bool vbLigneDansParentDerouleR(long) { return true; }
    virtual bool vbTriDansOrdreRupture() { return true; }
    // The list's own column filters test a record's values (1 keeps it)
    virtual int vnTestFiltreUser(const CAny* pclValeurs, int nNbValeur) {
        (void)pclValeurs;
        (void)nNbValeur;
        return 1;
    }
    virtual bool _vbExecutePCodeAffichage(long) { return true; }
    virtual bool _vbEstLigneValidePourSupprParBalayage(long) { return true; }
    virtual bool _vbIgnoreLargeurChaineGraph() { return true; }
    virtual int vnGetNbCAnyAAllouerParEnreg() { return 1; }
    virtual int vnGetNbColonneFixeLayout() { return 1; }
    virtual long _vnCalculIndiceLigneApresAjoutFichier(int) { return -1; }
    virtual bool vbEnSaisie() { return false; }
    virtual bool vbEst1erColZRMCAvecRuputure(long) { return false; }
    virtual bool bMultiColonneZR() { return false; }
    virtual bool bMultiColonneZRAvecRuputure() { return false; }
    virtual bool _vbMajCacheHauteurTotaleApresAjoutZRMultiCol() { return false; }
    // A row that stands for a row still to be added / the automatic-entry row.
    virtual bool vbLigneVirtuelle(long) { return false; }
    virtual bool vbLigneSaisieAuto(long) { return false; }
    virtual int vnGetActionAutoriseeSource() { return 0; }
    virtual bool vbAvecRupture() { return false; }
    virtual bool vbAvecRuptureRepliee() { return false; }
    virtual int vnGetHauteurLigneRepliee(long) { return 0; }
    virtual int vnGetHauteurLigneInvisible(long) { return 0; }
    virtual bool vbAvecLigneInvisibleOuRepliee() { return false; }
    virtual bool vbFiltrageUser() { return false; }
    virtual bool vbFiltrageUserSurColonneCalculee() { return false; }
    virtual bool _vbSaisieAuto() { return false; }
    virtual bool _vbParcourtExterne_LitTotalSuivant() { return false; }
    virtual void* _vpSauveTri() { return nullptr; }
    virtual int veOptionBalayage() { return 0; }
    virtual bool bGetTotauxARecalculer() { return false; }
    virtual bool vbAvecHSurveille() { return false; }
    virtual int vnGetModeSurveille() { return 0; }
    virtual bool _bAvecColGantt() { return false; }
    virtual int _vnGetNbCellParLigne() { return 0; }
    virtual bool _bModeGalerie() { return false; }
    virtual bool _vbSuppressionAutoLigne() { return false; }
    virtual int vnGetSommmeHauteurTotaux() { return 0; }
    virtual bool bTotauxDansZoneCliente() { return false; }
    // VbDataFichierEgale is declared with the direct access (two rows' data)
    virtual void* vpiCastToRemplissageHierarchique() { return nullptr; }
    virtual int vnGetMargePourCentrageAlign() { return 0; }
    virtual bool vbAvecBasDeRuptureLayout() { return false; }
    // Break parts shown on a row, for the row layouts (a list has none)
    virtual bool vbGetTailleRuptureLayout(long, int* pnHaut, int* pnBas) {
        *pnHaut = *pnBas = 0;
        return false;
    }
    // A row's extent for the row layouts (0 for a row their walk skips)
    virtual int _vnGetHauteurLigneLayout(long nLigne) { return nHauteurLigne(nLigne); }
    virtual long nGetNumElem1erColZRMCAvecRuputure(long nLigne) { return nLigne; }
    virtual int _nvPositionValideH(int x) { return x; }
    virtual int vnGetLargeurLigneLayout() { return nGetLargeur(); }
    virtual int vnGetLargeurPageAscenceurH() { return nGetLargeur(); }
    virtual int vnGetHauteurDefautLigneLayout() { return nHauteurDefautLigne(); }
    virtual bool vbSourceMosa() { return m_eModeAcces == TAD_SOURCE_OBJET; }
    virtual bool vbParcourCroissant() { return m_nSensParcours != 0; }
    bool vbAutoriseMasquageActionBar() override { return m_bAutoriseMasquageActionBar != 0; }
    virtual bool vbEstDropDown() { return bEstDDCombo() || bEstDDSaisie(); }
    // The data link and its context, the localisation handed to the data
    // context with a read, the code page for masks: the control's.
    virtual CLienNQ* vpclGetLienNQ() { return &rclGetLienNQ(); }
    virtual INQContextExtended* vpclGetNQContext() { return pclGetNQContext(); }
    virtual void* vpiGetLocalisation() { return _piGetLocalisation(); }
    virtual uint32_t vnGetCodePagePourMasque() { return dwGetCodePage(); }
    // No currency handling in a list.
    virtual bool vbEuro() { return false; }
    virtual CGestionEuro* vpclGetEuro() { return nullptr; }
    // The mask generator the display mask was built from.
    virtual void vSetMasqueGenerator(const CAny& clValeur) { m_clMasqueGenerateur = clValeur; }
    const CAny& clGetMasqueGenerateur() const { return m_clMasqueGenerateur; }
    // The list's own sort of rows copied in memory (the item, ascending)
    virtual void vTriMemSurRubSiRupture(const wchar_t* /*pszRubrique*/, bool /*bCroissant*/) {}
    // The list's sort option for rows sorted by the item (-1: it has none,
    // the rows keep the database's order). A sorted list answers its own.
    virtual int vnGetOptionTriPourRub(const wchar_t* pszRubrique);
    // Sorts the rows by themselves, ascending or not (rows copied from a
    // data file in memory mode).
    virtual void vTriMemSurRub(const wchar_t* pszRubrique, bool bCroissant);
    virtual void vAjouteAttributPourRubSiInexistant() {}
    virtual void vInvalideCacheNbLigneVisibleAvantPremier() {}
    virtual void vCelluleDeselectionneTout() {}
    virtual void vColonneDeselectionneTout() {}
    virtual void _vScrollSiRuptureToujoursVisibleMasqueLigne(long) {}
    virtual void _vSupprimeLienFusionY(long) {}
    virtual void _vRedimentionneElement() {}
    // A direct-access element record resized after the list resized its records
    virtual void _vRedimentionneElementAccesDirect(STElemListe&, int /*nAncien*/, int /*nNouveau*/) {}
    virtual void _vRestaureTri(void* /*pSauve*/) {}
    virtual void _vonPreModifContenuLigne(long, int, unsigned) {}
    virtual void _vVideCacheTableCherche(int, long) {}
    virtual void vSetEtatChargement(int) {}
    virtual void vMajEtatChargementOnChangeOccurrence() {}
    virtual void vCherchePosInsertionHsurvelle() {}
    virtual void _MajSaisieRechercheEd() {}
    virtual void _vSetRectToutSupportChaqueLigne() {}
    virtual void _LibereLigneVirtuelle() {}
    virtual void _vInvalideTotaux() {}
    virtual void _vFermeColonneCombo() {}
    virtual void _vApresScroll() {}
    virtual void _vApresListeAffiche() {}
    virtual void vExecutePCodeScrolling() {}
    virtual void vSetLargeurCellule(int) {}
    virtual void _vMajFlagApresAjouteLigne(long) {}
    virtual void vonChangeHauteurLigneDefaut(int, int) {}
    virtual void onChangeHauteurLigne(long) {}

protected:
    CAny m_clMasqueGenerateur;
    int32_t m_bFlagsLigneActifs = 0;
    // Set while FiniCalculOccurrence reads.
    int32_t m_bDansFiniCalculOccurrence = 0;

public:
    // ---- end of shared row logic ----

    // ---- Selection ----
    // (ChampListeSelection.cpp) The selection list holds the selected lines
    // in the order they were selected; in the memory modes bit 0 of each
    // selected line's record agrees with it.
    // Selection primitives of the memory modes (shared list logic: the
    // tables, loopers and direct access complete them).
    virtual bool bIsSelected(long nLigne) const;
    void ListeSelectNL(long nLigne);
    void ListeSelectPlusNL(long nLigne);
    void ListeSelectMoinsNL(long nLigne);
    void ListeDeselectionneTout();
    virtual void ListeSelectionneTout(unsigned nFlagsPlage);
    // The n-th selected line in selection order / in line order; -1 past
    // the selection.
    long nListeSelectNL(long n) const;
    long nListeSelectParOrdreDePosition(long n) const;
    long nGetNbSelection() const { return static_cast<long>(m_tabSelection.size()); }
    virtual long nListeSelect(long n) { return nListeSelectNL(n); }
    // -1 clears the selection.
    void ListeSelect(long nLigne) {
        if (nLigne == -1)
            ListeDeselectionneTout();
        else
            ListeSelectNL(nLigne);
    }
    void ListeSelectPlus(long nLigne) { ListeSelectPlusNL(nLigne); }
    void ListeSelectMoins(long nLigne) { ListeSelectMoinsNL(nLigne); }
    void ToggleSelectState(long nLigne);
    // Never for the drop-down list of a combo box or of an edit control.
    virtual bool bMultiSelection();
    void SetMultiSelection(bool b) { m_bMultiSelection = b; }
    // The text and background colours of the selected rows' caption; a
    // colour 0xFBADC0DE leaves that one as it was. Repaints when alive.
    void ChangeCouleurSelection(uint32_t clTexte, uint32_t clFond);
    bool bMultiSelectionSansCtrl() const { return m_bMultiSelectionSansCtrl != 0; }
    void SetMultiSelectionSansCtrl(bool b) { m_bMultiSelectionSansCtrl = b; }
    virtual bool vbSelectionAutorisee() { return true; }
    // The selected lines in selection order.
    const std::vector<int64_t>& tabGetSelection() const { return m_tabSelection; }
    // The user's selections: nothing for a line the user cannot select
    // (flags 0x780); focus given with cause 274 (alone) or 2 (added).
    void _ListeSelectNLUser(long nLigne);
    virtual void ListeSelectAndSetFocus_User(long nLigne);
    void ListeSelectPlusAndSetFocus(long nLigne);
    // Gives the focus line (the view repaints both lines).
    // (A looper then shows the new row in its template.)
    virtual void DonneFocusElement(long nLigne, unsigned nFlags);
    // Ranges (range flags 0x40: skip lines with flag 0x80; 0x80: visible
    // lines only).
    virtual void _vSelectRange(long nDe, long nA, unsigned nFlagsPlage);
    void SelectRangeTo(long nLigne, unsigned nFlagsPlage);
    void _SelectRangeToUser(long nLigne) { SelectRangeTo(nLigne, 0xC0); }
    void SelectPlusFromLastToUser(long nLigne);
    bool bSelectionPlageEnCours() const { return m_bSelectionPlageEnCours != 0; }
    // The lasso over the lines first to last (the mouse handling computes
    // them from its rectangle); the square form keeps the columns between
    // theirs in a multi-column list.
    void LVSelectRangeTo(long nPremier, long nDernier);
    void LVSelectRangeToCarre(long nPremier, long nDernier);
    void RAZRectSelection() { m_llPremierLasso = m_llDernierLasso = -1; }
    // Selecting all on a user command (asks above 500 lines of a data file).
    void _ListeSelectionneToutUser(long nLigne);
    bool bMessageBoxOBJ_OuiNon(IVM* piVM, const wchar_t* pszTexte);
    // A selection action run as a user modification (flags 0x10 not by the
    // user for the window, 0x40 no telemetry); false when the selection
    // code destroyed the control.
    using PFNActionSelection = void (CChampListe::*)(long);
    virtual bool _vbUserModification(PFNActionSelection pfnAction, long nLigne, unsigned nFlags);
    void _TlmOnbUserModification(CTelemetrieObj& clTelemetrie, long nLigne, unsigned nFlags);
    // Runs the selection code (event 33); false when the control did not
    // survive it.
    virtual bool _vbExecuteCodeSelection();
    // Focus entry and exit.
    bool _vbAccepteEntree(int nCause) override;
    virtual bool _vbSelectionneLigneEnEntree(int nCause);
    bool bSelectionUserAutorisee();
    bool _vbAccepteSortie() override;
    // Mobile-style selection: a pressed line shows as pressed until released.
    virtual bool vbSelectionEnModeAndroidIos();
    // -1 unset, else 0 or 1.
    int nGetSelectionCommeAndroidIos() const { return m_nSelectionAndroidIos; }
    void SetSelectionCommeAndroidIos(int n) { m_nSelectionAndroidIos = n ? 1 : 0; }
    bool bGetSelectionCommeAndroidIos();
    bool _bGetValDefautSelCommeAndroidIos();
    void SetSelectionEnCoursVrai(long nLigne);
    void SetSelectionEnCoursFaux(unsigned nFlags);
    void _SetSelectionEnCours(bool b);
    bool bSelectionEnCours() const { return m_bSelectionEnCours != 0; }
    long nGetLigneSelectionEnCours() const { return static_cast<long>(m_llLigneSelectionEnCours); }
    virtual bool bIsSelectedForPaint(long nLigne) const;
    // The selected lines in line order, separated by CR LF; the copy puts
    // them on the clipboard (displayed values without markup).
    // ---- Virtual, a table writes its rows of cells ----
    virtual void _PutAllSelectedInString(CTString* psTexte, unsigned nFlags);
    void _CopyAllSelected();
    void xSet_PropMultiSelection(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMultiSelection(CAny* pclResultat, const STProp* pstProp) override;

    // ---- Stream record and persistence ----
    // (ChampListeEnregistrement.cpp, ChampListePersistance.cpp)
    static constexpr uint32_t VERSION_LISTE_ECRITE = 624;
    static constexpr uint32_t VERSION_LISTE_MIN = 602;
    static constexpr uint32_t VERSION_LISTE_MAX = 711;
    void _vSerialize(CKVBuffer& clBuffer, const COptionsSerializeObj& clOptions) override;
    void _vDeserialize(CKVBuffer& clBuffer, const COptionsDeserializeObj& clOptions) override;
    using CChamp::_vDeserialize;
    using CChamp::_vSerialize;
    // The list's own part, after the control base's.
    void SerialiseListe(CKVBuffer& clBuffer);
    void xDeserialiseListe(CKVBuffer& clBuffer);
    // The filter's stored value: type, size, then a stored string for the
    // text types or the raw bytes.
    static void s_EcritValeurFiltre(CKVBuffer& clBuffer, const CAny& clValeur);
    static void s_xLitValeurFiltre(CKVBuffer& clBuffer, CAny* pclValeur, size_t nDebutEnregistrement);
    // The filter handed to the browse of the data file.
    // (ChampListeRubriques.cpp) Kept, and handed to the direct access (an
    // empty text as no filter).
    void _SetFiltre(const CAny& clFiltre);
    const CAny& clGetFiltre() const { return m_clFiltre; }
    uint32_t nGetVersionLue() const { return m_nVersionListeLue; }
    void _vGetValeurPourPersistance(CAny* pclValeur) override;
    void _vSetValeurPourPersistance(const CAny& clValeur) override;
    void vSauveValeurPersistante() override;
    void vRestaureValeurPersistante() override;
    bool _vbMarquePersistanceOK() override;
    void _vCalcCheckSumConfiguration(CTString& sCheckSum) override;

    // ---- Display mask, line objects and 8-bit texts ----
    // (ChampListeAffichage.cpp, LigneListe.h) A formatted list shows its
    // lines through a display mask that the edit control's mask code
    // builds; the view owns the mask.
    // The drop-down list of a combo box that is a table column.
    bool _bEstDDComboDansColonne();
    const CAny& clGetMasqueAffichage() const { return m_clMasqueAffichage; }
    // The type (7 taken as 1; above 5 and the current type ignored) with
    // its default display mask.
    void _SetTypeLibFormate(const CAny& clValeur);
    // Copies the mask, creates the view and controller, then builds the
    // view's mask; false when the mask code refuses it (pclErreur set).
    // Mode 1: the record reader's call.
    bool _bInitMasqueAffichage(const CAny& clMasque, CXError* pclErreur, int nMode);
    // Builds the view's mask from the display mask (nothing without view).
    bool _bChangeMasqueLibFormate(CXError* pclErreur);
    void xSet_PropMasqueAffichage(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropMasqueAffichage(CAny* pclResultat, const STProp* pstProp) override;
    // The ampersand handling of line texts, in both states of the style.
    void xSet_PropGereEtCommercial(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropGereEtCommercial(CAny* pclResultat, const STProp* pstProp) override;
    // The control base's, then the visible-line calculator and the layout;
    // display made active again on a shown list recomputes its scroll bars.
    void xSet_PropAffichageActif(const CAny& clValeur, const STProp* pstProp) override;
    // The control works in ANSI compatibility: not Unicode, and the
    // machine's strings are 8-bit.
    bool _bCompatAnsiListe();
    // The displayed text as a value: 8-bit when the machine's strings are
    // (the control's code page when markup was removed, else the locale's).
    void GetValeurAnyAfficheeLigne(long nLigne, CAny* pclValeur, unsigned nOptionStrip);
    // The language object of line n (1-based): made for a normalised
    // permissive index, else only for one vbIsValidIndice accepts. One
    // reference goes to the caller.
    CObjetAPCode* PICreeSousObjetIndice(int nIndice, CXError* pclErreur) override;
    // The language name of the owning combo box or edit control, else the list's.
    const wchar_t* pszGetNomKL();
    // Double click: the double-click code runs for a line under the point
    // (the no-point form: the line the press found).
    void vGestionCodeDoublelClik() override;
    void vGestionCodeDoublelClik(int nX, int nY);
    // ---- end of display mask, line objects and 8-bit texts ----
    // ---- Display mask taken from the combo box ----
    // (ChampListeAffichage.cpp) The mask the lines are shown with: the
    // list's own display mask, or, when that is empty in a combo box's
    // list, the combo box's input mask. It is never kept as the list's own
    // (its record and MasqueAffichage give only what it was given).
    CAny clGetMasqueAffichageMontre();
    // The list's own type or display mask formats it: what its record
    // writes (bEstListeFormate also counts the combo box's mask).
    bool bEstListeFormatePropre() const;
    // The owning combo box's input mask changed: the view's mask is built
    // again (nothing without view).
    void MasqueSaisieComboChange() { _bChangeMasqueLibFormate(nullptr); }
    // ---- end of display mask taken from the combo box ----
    // ---- Display mask built once ----
    // Set while a mask change makes the view: the change builds the mask
    // itself (reporting a refusal), so the new view does not.
    bool m_bVueSansMasque = false;
    // ---- end of display mask built once ----
    // ---- Line count caught up before drawing ----
    // Lines added without notice (bulk adds, single adds) reach the
    // scroll view and the calculator here; the drawing calls it, and so
    // does bSynchroniseLayout. False without layout or scroll view.
    bool bRattrapeNombreLignes();
    // ---- end of line count caught up before drawing ----
    // ---- Housekeeping and other operations ----
    // (ChampListeEntretien.cpp)
    // The event codes a list box carries (33 a line selected, 35 the end
    // of initialisation), ended by -1.
    const int32_t* pclGetTablePcodeUtilise() override;
    // Nothing without a virtual machine or in edit mode; 10463, 10164 and
    // 75041 as an information box with their message; any other as an
    // error of the binding under the list's language name.
    void vShowRuntimeErrorUser(CXError* pclErreur) override;
    // The control base's background; a drop-down list whose style has none
    // (-1 or 0xFF000000) takes its main window's.
    uint32_t _vclGetBackGroundColor() override;
    // The style's selected-text colour.
    uint32_t clGetGouleurTexteSelection();
    // 8 (integer) for a memory list or when the value is the index, else
    // the type of the current value.
    uint16_t klGetTypeKL();
    // The style goes to the scroll bars; the cached heights are forgotten.
    void onModifStyle() override;
    // The control and both scroll bars.
    void SetFenetrePrincipale(CFenPrincipale* pclFen) override;
    // False for an empty or multi-column list; else the largest line width
    // and the height of all lines (the layout's size rounded up when the
    // list has one; a list box keeps the largest line width as its width).
    bool vbGetTailleOptimale(tagSIZE* pstOptimale, tagSIZE stLimite, unsigned nFlags) override;
    // Whether all lines fit within a size (width and height both not larger).
    bool _bTouteLignesEntreDans(const tagSIZE& stTaille);
    // Around a looper's redraw: the visible zone's position and the
    // horizontal offset are kept (the offset set to 0), then put back.
    void vSauveParamAvantRedrawZR() override;
    void vRestaureParamApresRedrawZR() override;
    // No help message for a drop-down list.
    void _vAfficheMessageAide() override;
    // A non-empty export error as an information box over the main window
    // (only with a virtual machine).
    void __AfficheErreurKLExport(const wchar_t* pszTexte);
    // The list opens no document after an export.
    void _GestionOuvertureDocApresExport(const wchar_t* /*pszFichier*/) {}
    // The value the owning combo box sets: the user line's stored
    // value, an empty value (no line then), else SetValeurListe with the
    // focus line brought into view.
    void SetValeurListeFromCombo(const CAny& clValeur);

private:
    // The size of all lines in pixels (a list box: its widest line's width).
    tagSIZE _stGetTailleTouteLignes();
    STPointD m_stPosSauveeZR;
    int32_t m_nDecalageSauveZR = 0;
    int32_t m_bParamSauveZR = 0;
    // Set while a binding error is handed to the control base, which shows
    // it through vShowRuntimeErrorUser again.
    int32_t m_bErreurLiaisonEnCours = 0;

public:
    // ---- end of housekeeping and other operations ----

    // ---- Geometry of the rows ----
    // The width a row is drawn on, in screen units.
    virtual int nGetLargeurElementAPI();
    void SetLargeurElement(int n) { m_nLargeurElement = n; }
    // The default row height in screen units (the style's row height).
    virtual int nHauteurDefautLigne();
    int nGetDecalageHorizontal() const { return m_nDecalageH; }
    // Clamped to 0 .. content width - element width; scrolls the shown
    // lines (ChampListeClavier.cpp).
    // A table moves its offset right of its fixed columns
    virtual void SetDecalageHorizontal(int nDecalage);
    int nGetLargeurContenu() const { return m_nLargeurContenu; }
    void SetLargeurContenu(int n) { m_nLargeurContenu = n; }
    // Whether rows are cut at tabs (the stops: _nGetLargeurTabulation).
    bool bAvecTabulation() const { return m_bTabulation != 0; }
    void SetTabulation(bool b) { m_bTabulation = b; }
    virtual bool bMultiColonne() { return m_nNbColonne > 1; }
    // Horizontal alignment of the rows (0 left, 1 centre, 2 right) and the
    // transparent-rows option.
    int nGetAlignementHLignes() const { return m_nAlignH; }
    void SetAlignementHLignes(int n) { m_nAlignH = n; }
    bool bLignesTransparentes() const { return m_bLignesTransparentes != 0; }
    void SetLignesTransparentes(bool b) { m_bLignesTransparentes = b; }

    // The first visible row and its setter (clamped to the rows).
    long nGetPosPremierVisible() const { return m_nPremierVisible; }
    void SetPosPremierVisible(long n);
    // The rows the client area shows, at least partly.
    long nGetNbLignesVisibles();
    // The whole range of rows.
    STPlageLigne stGetPlagePoutTouteLigne() const { return {0, nListeOccurrence() - 1}; }
    // Visits the rows of the range that the layout places, in order.
    virtual void ParcourtLayout(const STPlageLigne& stPlage, IVisiteurLayoutListe& clVisiteur);
    // Whether the layout gives client coordinates already.
    virtual bool bLayoutEnCoordonneesClient() { return true; }
    virtual void ConvertRectLayoutToClient(tagRECT* prc) { (void)prc; }
    // The row under a client point, -1 when none.
    virtual long nElemFromPos(int nX, int nY);

    // ---- Scroll bars ----
    bool vbAscenceurHNeeded() { return _vbAscenceurHNeeded(nGetLargeurZoneClient()); }
    bool vbAscenceurVNeeded() { return _vbAscenceurVNeeded(nGetHauteurZoneClient()); }
    // The list ends with a blank area under its last row.
    bool bAvecLigneVideEntierementAlaFin();
    bool bDebutDeListe() const { return m_nPremierVisible <= 0; }
    // One line or one page (ChampListeDefilement.cpp: over the scroll view
    // when the list has one, else over the stacked rows).
    virtual void AscenceurVaPrecedent(int nCode);
    virtual void AscenceurVaSuivant(int nCode);
    virtual void AscenceurVaPageUp(int nCode);
    virtual void AscenceurVaPageDown(int nCode);
    // The data scroll bar's actions (0 line up, 1 line down, 2 page up,
    // 3 page down, 4 thumb let go, 5 thumb tracked, 6 top, 7 bottom, 8 end
    // of scroll; mirrored for a right-to-left horizontal data axis), in
    // ChampListeAscenseurData.cpp.
    virtual void _onScrollData(int nCode, unsigned long nPos);
    // Windows scroll codes on the columns of a multi-column list.
    virtual void _onHScrollMulticolonne(int nCode, unsigned long nPos);
    virtual void _SimuleOperationHScroll(int bDroite);
    // The scroll bars placed, sized and given their range and thumb
    // (ChampListeDefilement.cpp).
    virtual void UpdateGeometryAscenceurV();
    virtual void UpdateGeometryAscenceurH();
    virtual void _RepositionneAscenceurV();
    // Repaints the data axis' scroll bar (ChampListeDefilement.cpp).
    virtual void _vRedrawScrollbarData();
    virtual int _nGetPosTrackerH(unsigned long nPos);
    virtual void onMouseLeaveAscenceur() {}

    // ---- Invalidation ----
    void InvalidateFromElement(long nLigne);
    // Virtual: the selection and focus moves repaint through the list's
    // form, and the table and looper repaint more (the looper the row's
    // widgets too).
    virtual void InvalidateElement(long nLigne, unsigned nFlags);
    // The client rectangle of a row in the default layout (empty when not shown).
    tagRECT rcGetRectLigne(long nLigne);

    // ---- Reactions the controller hands over ----
    // (declared with the keyboard and mouse below)

    // ---- Drop-down use ----
    // Whether the list is the drop-down list of a combo box / an edit
    // control; gives that control.
    virtual bool bEstDDCombo(CChampCombo** ppclCombo = nullptr);
    virtual bool bEstDDSaisie(CSaisie** ppclSaisie = nullptr);
    void SetComboParent(CChampCombo* pcl) { m_pclComboParent = pcl; }
    // ---- Combo box's list part ----
    // Takes the combo style's list sub-style as its style (one reference).
    void SetStyleDeCombo(CStyleListe* pclStyle);
    // (ChampListeAffichage.cpp)
    bool bEstListeFormate() const;
    virtual bool vbModeRotation90() { return false; }

    // ---- Client area ----
    int nGetLargeurZoneClient();
    int nGetHauteurZoneClient();

protected:
    bool _vbAscenceurVNeeded(int nHauteurInt) override;
    bool _vbAscenceurHNeeded(int nLargeurInt) override;
    // The row height used by the default layout (screen units, at least 1).
    int _nHauteurLigneLayout();

    // The record array of the memory modes grows by this many records, and
    // by the second step once it holds more than 2000 lines.
    static constexpr size_t PAS_CROISSANCE = 128;
    static constexpr size_t PAS_CROISSANCE_GRAND = 2048;
    static constexpr size_t SEUIL_GRAND = 2000;
    // Reserves room for one more record by the growth steps.
    void _ReserveUneLigne();
    // Frees what a record owns (style, data, positions) and clears it.
    void LibereElement(STElemListe& stElem, unsigned nFlags);
    // Frees a line's data (a list box's text). Every data block handed to the
    // *Data functions below is freed through it, on failure too.
    // Derived: override when its rows hold another kind of data.
    virtual void _vLibereData(void* pData, unsigned nFlags);
    // Frees every record (the storage too when asked).
    void _LibereToutElements(bool bLibereStockage, bool bVideCache);
    // Count, selection, focus and scroll state back to an empty list.
    void _ResetParamListe();
    // The selection list and the focus line follow the lines from nIndice
    // on, moved down by a line inserted there.
    void _DecaleIndicesApresInsertion(long nIndice);
    // Store a data block the caller hands over (a text copy for a list box,
    // the derived control's own data otherwise); on any failure the block is
    // freed through _vLibereData, never leaked nor freed as a text.
    struct CGardeData;
    long _xnListeAjouteData(wchar_t* pszCopie, uint32_t dwFlags);
    long xnListeInsereData(wchar_t* pszCopie, long nIndice, unsigned nFlags);
    void _ListeModifieData(long nIndice, wchar_t* pszCopie, unsigned nFlags);
    // Whether a text holds graphic-string markup (an escape character).
    static bool _sbAvecMarques(const wchar_t* psz);
    // The list's view, or null.
    IVueChampListe* _piVueListe();
    // The text without its graphic-string markup.
    void _SupprimeMarques(const wchar_t* pszTexte, CTString* psSortie, unsigned nOption);
    static void _SetEntier(CAny* pclValeur, int64_t n);
    // The value's text (empty when it has none).
    static void _sTexteDe(const CAny& clValeur, CTString* psTexte);
    uint32_t dwGetIdConst() const { return const_cast<CChampListe*>(this)->dwGetId(); }
    // Tells the view that the lines changed from a line on.
    void _AnnonceChangement(long nLigne);

    // ---- Lines ----
    std::vector<STElemListe> m_tabElem;
    int64_t m_llNbLigne = 0;
    int64_t m_llNbLignePreset = -1;  // -1: ask the data file
    ETypeAccessDonnees m_eModeAcces = TAD_MEMOIRE;
    CAccesDirect m_clAccesDirect;
    CTString m_sContenuInitial;
    int32_t m_bValSpecialUser = 0;
    CTString m_sValAffSpecialUser;
    CTString m_sValMemSpecialUser;
    STElemListe m_stElemSpecial;  // the special user line's spare record
    // ---- Data binding ----
    CTString m_sFichierParcouru, m_sRubriqueParcourue, m_sRubriqueAffichee, m_sRubriqueMemorisee;
    CTString m_sRubriqueParcourueLue;  // the browsed item as read from the stream
    int32_t m_nSensParcours = 1;       // 1 ascending, 0 descending
    int32_t m_bModeParcourtNQManuel = 0;
    int32_t m_nMaxNbEnrgMemSourceFichier = 0;
    int32_t m_bDeplaceDansFichierSurAscenceur = 0;
    // ---- Values ----
    static constexpr uint32_t VU_LIEN_VIDE = 0x1;
    static constexpr uint32_t VU_CADRAGE_DROITE = 0x2;
    static constexpr uint32_t VU_IMAGE = 0x4;
    int32_t m_bActivegLien = 1;
    int32_t m_bValeurEstgLien = 0;
    uint32_t m_dwVus = 0;
    int64_t m_llForceNumLigneCourante = -1;
    int32_t m_bForceNumLigneCourante = 0;
    int64_t m_llPosParcours = -1;
    int64_t m_llLigneFocus = -1;
    CAny m_clValMemCombo, m_clValAffCombo;  // held in the optimised combo mode
    // ---- Selection ----
    int32_t m_bMultiSelectionSansCtrl = 0;
    int32_t m_nSelectionAndroidIos = -1;
    std::vector<int64_t> m_tabSelection;
    // ---- Sorting ----
    int32_t m_bTriee = 0;
    int32_t m_nOptionTri = -1;
    int32_t m_nOptionTriEnCours = -1;
    // ---- Format ----
    int32_t m_eTypeSaisie = 0;
    CAny m_clMasqueAffichage;
    int32_t m_nParamMasque = 0;
    CTString m_sFormatMemorise;
    // ---- Display ----
    int32_t m_bBulleAuto = 1;
    int32_t m_eCreeAscenceurV = 1, m_eCreeAscenceurH = 1;
    int32_t m_nNbColonne = 1;
    int32_t m_bAvecScrollRapide = 0, m_bAvecIndexAlphabetique = 0;
    int32_t m_bDeplacementAuPixel = 1;
    int32_t m_bScrollAuDoigt = 0;
    int32_t m_bAutoriseMasquageActionBar = 1;
    int32_t m_nParamLayoutFichier = 0;
    int32_t m_nParamFlux = 1;
    // ---- Owner ----
    CSaisie* m_pclSaisieParent = nullptr;  // not owned
    int32_t m_bReconstruction = 0;
    CTString m_sCopieLibelle;
    // ---- Incremental search ----
    CTString m_sPrefixeRecherche, m_sTouchesTapees;
    uint64_t m_nHeureDerniereTouche = 0;
    CChampCombo* m_pclComboParent = nullptr;  // not owned
    long m_nPremierVisible = 0;
    int32_t m_nLargeurElement = -1;  // -1: the client width
    int32_t m_nDecalageH = 0;
    int32_t m_nLargeurContenu = 0;
    int32_t m_nAlignH = 0;
    int32_t m_bTabulation = 0;
    int32_t m_bLignesTransparentes = 0;
    int32_t m_bMultiSelection = 0;
    // ---- Selection state (ChampListeSelection.cpp) ----
    // Sets or clears a line's selection bit (memory modes) and tells the view.
    void _MarqueSelection(long nLigne, bool bSelectionne);
    void _SelectionneLasso(long nPremier, long nDernier, bool bCarre);
    int32_t m_bSelectionEnCours = 0;
    int64_t m_llLigneSelectionEnCours = -1;
    int32_t m_bSelectionPlageEnCours = 0;
    int64_t m_llPremierLasso = -1, m_llDernierLasso = -1;
    // ---- Record (ChampListeEnregistrement.cpp) ----
    CAny m_clFiltre;
    uint32_t m_nVersionListeLue = 0;
    // ---- Layout and vertical scrolling ----
    // (ChampListeDisposition.cpp) The layout that places the lines, the
    // scroll view that holds the visible zone, and the visible-line
    // calculator over both.
public:
    static constexpr int WARNING_HAUTEUR_LIGNE = 10620;
    CCalcLigneVisibleDansScrollView& clGetCalcLigneVisible() { return m_clCalcLigneVisible; }
    CLayoutManager_Base* pclGetLayout() const { return m_pclLayout.p; }
    CSCrollViewListe* pclGetScrollView() const { return m_pclScrollView.p; }
    // A multi-column list gets columns filled downward, any other one lines
    // stacked downward.
    virtual CLayoutManager_Base* _vpclCreeLayout();
    void _InitLayout();
    void _InitScrollView();
    // Sizes the scroll view from the client area and the lines, and tells
    // the calculator.
    void _UpdateSCrollView(const STModifChamp& stModif);
    // Lines of their own height (the variable-heights flag).
    virtual bool _vbHauteurLigneDiverse() { return m_bHauteurLigneDiverse != 0 || vbAvecLigneInvisibleOuRepliee(); }
    void SetHauteurLigneDiverse(bool b) { m_bHauteurLigneDiverse = b; }
    // A line's height: its own style's when lines have their own height,
    // else the default (also for a negative line).
    int nHauteurLigne(long nLigne, unsigned nFlags = 0);
    // Stored in the style; the cached default is forgotten.
    void vSetHauteurDefautLigne(int nHauteur);
    int nHauteurDefautLigneCache();
    // How many lines a height shows from a line; whether the last is partial.
    virtual long _vnCalculMaxAffichable(int nHauteur, long nDebut, bool* pbDernierPartiel);
    // The heights of lines start, start + columns ...; max once exceeded.
    int64_t nGetCumulHauteurLigne(int64_t llNombre, int64_t llDebut, int64_t llMax);
    // Heights of lines from .. to (-1: the end); option 1 or 2 measures line by line.
    int64_t _nGetSigmaHauteurLignesFromTo(int64_t llDe, int64_t llA, int nOption);
    // All lines (-1, through the height cache) or up to a line.
    int64_t _nGetSigmaHauteurLignes(int64_t llJusqua);
    int64_t _nGetSigmaHauteurLignesAvecMax(int64_t llMax);
    // 1000 lines, or 262140 / default height with lines of their own height.
    int64_t _nvGetLimitMaxScrollAuPixelPrecis();
    // The line at a pixel along the data axis, with the pixels into it.
    int64_t _nGetNumLigneFromPosPixel(int64_t llPixel, int64_t* pllDecalage);
    CCacheHauteurListe& clGetCacheHauteur() { return m_clCacheHauteur; }
    // Lines the calculator counts visible (0 for an empty list).
    long nGetNbVisibleMemePartiel();
    // Option 2: the last fully visible line, else the last partly visible.
    long nGetNumLigneDernierVisible(int nOption);
    bool bDernierVisibleEnEntier() { return !m_clCalcLigneVisible.bDernierVisiblePartiel(); }
    bool _bLigneVisibleEnEntier(long nLigne);
    bool _bLigneEstApresLeDernierVisible(long nLigne) {
        return nLigne > m_clCalcLigneVisible.nGetPosDernierVisibleMemePartiel();
    }
    // 0 past stop 79 or for an empty list.
    int _nGetLargeurTabulation(int i);
    void _SetLargeurTabulation(int i, int nLargeur) {
        if (i >= 0 && i < 80) m_tabTabulation[i] = nLargeur;
    }
    // Properties of the lines' look.
    void xSet_PropHauteurLigne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropHauteurLigne(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropEllipse(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropEllipse(CAny* pclResultat, const STProp* pstProp) override;

    // Vertical scrolling over the scroll view. Data-file positions answer as
    // memory lists do: the position is the scroll view's.
    bool _bSetPosScrollData(double dPosition, int nCode);
    void _SetPosScrollDataLigne(long nLigne, unsigned nFlags);
    // The visible zone's position on the data axis (0 without scroll view).
    double dGetPosPremierVisiblePixel();
    // The part of the first visible line hidden above the zone.
    int _nGetDecalagePremierVisible();
    // A line step (codes 2 and 3: wheel steps, which keep tall lines from
    // jumping by their whole height) and the page steps.
    int _nGetNbPixelPourAscenceurVaSuivantPrecedent(int nDirection, int nCode);
    int _nGetNbPixelPourAscenceurVaPageDown();
    int _nGetNbPixelPourAscenceurVaPageUp();
    bool _bAscenceurVaSuivantI(int nIgnore, int nCode);
    bool _bAscenceurVaPrecedentI(int nCode);
    bool _bAscenceurVaPageDownI(int nCode);
    bool _bAscenceurVaPageUpI(int nCode);
    // Scrolls so that the line's row is the first (alive lists only).
    void AscenceurVaposAbsolue(long nLigne);
    // The band a vertical scroll moves and the band it uncovers.
    void _vGetRectScrollVertical(int nDelta, tagRECT* prcDeplace, tagRECT* prcDecouvert);
    // Whether that many visible lines need a vertical scroll bar.
    bool _bAscenceurVNeeded(long nVisibles, bool bExact);
    // The lines a move to a position would scroll by.
    int64_t _nCalculDeplacementFromScroll(const STInfoPosSCroll& stInfo);
    // A change of the lines handed to the layout (kind 2 lines added at the
    // end, 6 the layout kind changed; flag 0x40000 the layout only).
    void _UpdateLayout(int eType, long nLigne, unsigned nFlags);
    // Every row placed anew (count or default height changed)
    // Tells the layout (kind 3), forgets the summed height, refreshes the
    // scroll view when asked and redraws by the layout's answer.
    int _LignesReplacees(bool bAvecScrollView);
    // The line under a layout point, -1 when none.
    long nElemFromPosLayout(const STPointD& pt);
    // A visible line's rectangle in client coordinates (flag 0x40 even when
    // not visible, 0x200 left in layout coordinates); all zero otherwise.
    void GetRectAffichage(long nLigne, tagRECT* prc, unsigned nFlags);
    // The last scroll position on the data axis (on a line boundary when an
    // empty zone under the last line is accepted).
    double _dGetPosFinDansLayout();
    bool _bAccepteZoneVideSousDerniereLigne();
    // Rows of a multi-column list: client height / height of line 0, at least 1.
    int _nGetNbElemParColonne();

    // Geometry: the scroll view and the layout made before the window, the
    // captions' zone, the columns and the visible lines refreshed on a
    // size change (the changes in pixels), the scroll bars then.
    void vPreCreate() override;
    void UpdateGeometry(int nDeltaLargeur, int nDeltaHauteur) override;
    // Refreshes the layout (flags 0x8000 as lines added at the end, 0x10000
    // without it, 0x200 stop before the scroll bars) and tells whether the
    // visible lines changed; *pbStop set when nothing more is to be done.
    bool _UdpateElementVisible(unsigned nFlags, bool* pbStop, int eType, long nLigne);
    // Columns of a multi-column list: a count above 1 for a list that has
    // columns already; a new column mode recreates the window.
    virtual void vSetNombreColonne(int n);
    void SetNbColonneListe(int n);
    virtual bool vbAdapteNbColonne() { return false; }
    virtual bool bLargeurColonneFixe() { return false; }
    virtual void _UpdateLargeurOuNombreColonne(int bForce);
    virtual void _vOnLargeurElementChanged(int nDifference);
    void SetLargeurElementAPI(int n) { m_nLargeurElement = n <= 0 ? 1 : n; }
    // Widths of line texts (the left indent and the style's extra width
    // included; -1 for a centred or right-aligned graphic string), the
    // largest one kept as the horizontal range.
    int nCalculeLargeurTexte(const wchar_t* pszTexte);
    void _MAJLargeurMaxLigne(long nLigne);
    void MAJCompleteLargeurMaxLigne();
    // Tab stops from line 0's fields, each field's characters times the
    // width of "E".
    void _InitLargeurTabulation();
    // The style's indent in pixels (1 for a face without left bearing when
    // none is given); the indent a caption gets.
    int _nGetRetraitGauche();
    int nGetRetraitGaucheAPI();
    // After a width change: what a new width changes is repainted.
    virtual void _vInvalidateElemOnResizeH(int nDeltaLargeur);
    void _InvalidateElemFocusOnResizeH(int nDeltaLargeur);
    // The line count and the first row of the stacked rows brought onto
    // the calculator and the scroll view (when the first row is set, as a
    // move; silently on request); nothing while the zone is moving (the
    // move sets the row). False without layout or scroll view.
    bool bSynchroniseLayout(bool bPendantDessin = true);
    // More answers on the visible lines: the last one visible whole, the
    // lines the zone can show, whether a line is the partial last one,
    // and the same for a zone that would start on a given line.
    long vnGetNumLigneDernierVisibleSansTotaux() {
        return static_cast<long>(m_clCalcLigneVisible.nGetPosDernierVisibleEntierment());
    }
    long nGetNbMaxLigneAffichable() { return static_cast<long>(m_clCalcLigneVisible.nGetNbAffichablePartiel()); }
    bool bEstDernierVisiblePartiel(long nLigne) {
        return m_clCalcLigneVisible.bDernierVisiblePartiel() &&
               nLigne == m_clCalcLigneVisible.nGetPosDernierVisibleMemePartiel();
    }
    long _nGetNumLigneDernierVisible(long nDebut, bool bSansBorne);
    long _nGetNbMaxAffichableAt(long nDebut);
    // The default height in product units.
    int nHauteurDefautLigne96() { return nConvertAPIVersKV(nHauteurDefautLigneCache()); }
    // A line above the first visible one too.
    void GetRectAffichageLigneAvant1erVisible(long nLigne, tagRECT* prc) { GetRectAffichage(nLigne, prc, 0x40); }
    // Client and layout coordinates differ by the visible zone's position.
    STPointD _clGetOffsetClientToLayout();
    STPointD ConvertPointClientToLayout(const tagPOINT& pt);
    int nGetPosCourantePixel() { return static_cast<int>(dGetPosPremierVisiblePixel()); }
    void xSet_PropNombreColonne(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropNombreColonne(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRetraitGauche(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRetraitGauche(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageH(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageH(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropCadrageV(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropCadrageV(CAny* pclResultat, const STProp* pstProp) override;

private:
    // The faces the layout and the calculator ask.
    class CFournisseurLayout final : public ILayoutDataProviderListe, public IPourCalcLigneVisible, public IDelegueScroll {
    public:
        explicit CFournisseurLayout(CChampListe& cl) : m_clListe(cl) {}
        int64_t vllGetNbLigneLayout() override;
        int vnGetHauteurLigneLayout(int64_t llLigne) override;
        bool vbToutLigneMemeTailleLayout(STTailleD* pstTaille) override;
        // The row layouts' other questions
        int64_t vnGetNumLigneVisibleSuivanteLayout(int64_t llLigne, unsigned nFlags) override;
        bool vbCacheLayoutValide() override;
        bool vbAvecBasDeRuptureLayout() override;
        int vnGetHauteurDefautLigneLayout() override;
        int vnGetMargePourCentrageAlign() override;
        int vnGetNbColonneFixeLayout() override { return m_clListe.vnGetNbColonneFixeLayout(); }
        bool vbGetTailleRuptureLayout(int64_t llLigne, int* pnHaut, int* pnBas) override {
            return m_clListe.vbGetTailleRuptureLayout(static_cast<long>(llLigne), pnHaut, pnBas);
        }
        int vnGetNbLigneFixeLayout() override;
        int vnGetLargeurLigneLayout() override;
        STRectD vclGetRectZoneVisible() override;
        bool vbOnScrollChangePos_Avant(STInfoPosSCroll& stInfo, STDataPourDelegue& stData) override;
        void vOnScrollChangePos_Apres(const STInfoPosSCroll& stInfo, const STDataPourDelegue& stData) override;
        void vOnScrollChangePos_Termine() override {}
        void vOnScrollEnButee(uint32_t, int32_t) override {}
        void vOnScrollChangeTailleZone(const STModifChamp& stModif) override;

    private:
        CChampListe& m_clListe;
    };
    CFournisseurLayout m_clFournisseurLayout{*this};
    CCalcLigneVisibleDansScrollView m_clCalcLigneVisible;
    CPtrCompteListe<CLayoutManager_Base> m_pclLayout;
    CPtrCompteListe<CSCrollViewListe> m_pclScrollView;
    CCacheHauteurListe m_clCacheHauteur;
    int32_t m_nHauteurDefautCache = -1;
    int32_t m_bHauteurLigneDiverse = 0;
    int32_t m_tabTabulation[80] = {};
    // ---- end of layout and vertical scrolling ----

    // ---- Scrolling and scroll bars ----
    // (ChampListeDefilement.cpp) Scrolling to a line, to the ends and by
    // several lines; the scroll bars' need, place, range and thumb; the
    // wheel over tall lines and the finger; the empty space under the last
    // line taken back; the automatic scrolling of a drag past an edge; the
    // columns of a multi-column list; a drop-down list's grip and edges.
public:
    // Creation conditions of a scroll bar.
    static constexpr int32_t CREE_ASC_TOUJOURS = 0;
    static constexpr int32_t CREE_ASC_SI_BESOIN = 1;
    static constexpr int32_t CREE_ASC_JAMAIS = 2;
    void AscenceurVaposAbsoluePixel(double dPixel, int nCode) { _bSetPosScrollData(dPixel, nCode); }
    // The line's start plus the offset becomes the zone's position.
    void AscenceurVaposAbsolueAvecDecalagePixel(long nLigne, int nDecalage);
    void _AscenceurVaposAbsolueDirect(long nLigne) { _SetPosScrollDataLigne(nLigne, 0); }
    // |n| steps down (stopping at the first that fails) or up, repainted once.
    void _AscenceurDeplace(long nLignes);
    void AscenceurVaPremier();
    // The mode argument is not read.
    void AscenceurVaDernier(int nMode, bool bSiPasALaFin, bool bLectureArriere);
    // The zone at the start / at the end of the lines.
    bool bAscenceurDataToutAuDebut();
    bool bFinDeListe();
    void _SetPosPremierVisibleAbsolu(long nLigne, int nMode, unsigned nFlags);
    void _SetPosPremierVisibleRelatif(long nDelta, unsigned nFlags);
    // Scrolls so that the line is the first visible one (ChampListe_ObjEtPage.cpp).
    void ListePosition(long nLigne);
    void ListeUpdatePosition(long nLigne, unsigned nFlags);
    void ListeAffiche_Position(long nLigne);
    // A memory list repaints; a data list rereads its visible part
    // (ChampListeAscenseurData.cpp).
    void ListeAffiche_PartieVisible();
    // The first line that shows the line at the bottom (flags 0x10 fill
    // from the end, 8 keep an empty zone's line), with the pixels of it
    // above the zone.
    long _nGetPosPourVisibleDernier(long nLigne, unsigned nFlags, int* pnDecalage);
    void _ForceDerniereLigneEntreVisibleEntierement(long nLigne, int nCode);
    // Scrolls so that the line ends the zone.
    void _MontreEnBas(long nLigne);
    // Lines up the zone on its first visible line.
    void _RAZDecalageData(int nCode);
    // A finger's pixel delta on the data axis (flag 0x1: inertia).
    bool _bScrollDataAuDoigt(int nDelta, unsigned nFlags);

    // Scroll bars: need, conditions, place, range and thumb.
    bool _vbAscenceurVReallyNeeded(int nHauteurInt) override { return _bAscenceurDataReallyNeeded(nHauteurInt); }
    bool _vbAscenceurHReallyNeeded(int nLargeurInt) override;
    bool _bAscenceurDataReallyNeeded(int nTaille);
    bool _bForceAscenceurV();
    bool _bForceAscenceurH() const { return m_eCreeAscenceurH == CREE_ASC_TOUJOURS; }
    void SetConditionCreationAscenceur(int eCondition, bool bVertical);
    int GetConditionCreationAscenceur(bool bVertical) const { return bVertical ? m_eCreeAscenceurV : m_eCreeAscenceurH; }
    int veSetVisibleAscenceurXXX(int nQuoi, int nValeur) override;
    int nGetHauteurMinSansAscenceurV();
    // The data axis' total and visible sizes (0 without scroll view).
    void _GetRangeAscenceurData(int* pnTotal, int* pnPage);
    // Pixels of the data axis in the bar's units: past 2147483647 lines a
    // unit is 100000 pixels; clamped to 32 bits.
    int _nPixelsVersUniteBarre(double dPixels);
    void vGetRangeAscenceurV(int* pnTotal, int* pnPage) { _GetRangeAscenceurData(pnTotal, pnPage); }
    // A table in vertical mode swaps what its bars move through
    virtual void _UpdateRangeAscenceurV();
    virtual void _UpdateRangeAscenceurH();
    void _UpdateParamsAscenceurV();
    virtual void _RepositionneAscenceurH();
    // The thumb in pixels (scaled up past 2147483647 lines).
    int64_t _nGetPosTrackerV(unsigned long nPos);
    bool _bChangeValeurVScrollChangeVue(const STInfoPosSCroll& stInfo);
    bool _bChangeRangeVScrollChangeVue(double dAncienneTaille, double dNouvelleTaille);
    // After the line count changed (flag 0x10000 lines added at the end):
    // the scroll view and the bars follow, the non-client area repainted
    // when a bar came or went.
    void __vUpdateParamsOnChangeOccurrence(unsigned nFlags, long nAncien, long nNouveau, double dAncienneTaille);
    // Shown again in a plane: the data bar's parameters when scrolled.
    void onChangePlanFenetre(int nPlanAvant, int nPlanApres, unsigned nFlags, void** ppReserve) override;
    // A drop-down list without vertical bar leaves the grip's room.
    void _vGetRectHScrollbar(tagRECT* prc) override;
    static int nNbScrollPages() { return 1; }
    void SetAscenceurARebond(bool) {}
    static bool bGetAscenceurARebond() { return false; }
    // A resizable drop-down's grip (12 units) and its non-client zones: 7
    // the grip, 9 the bottom frame, 2 and 1 the bars, else 0.
    int nGeTailleGipDD_API();
    int eGetZoneFromPointNC(const tagPOINT& pt);

    // Repaint by moving the window's pixels: the client zone's pixels moved
    // by (dx, dy) and the uncovered band repainted (client rectangles).
    // The table repaints instead in vertical mode
    virtual void vScrollVertical(int nDelta, unsigned nFlags);
    void _DeplacePixelsClient(int nDx, int nDy, const tagRECT& rcZone, const tagRECT& rcDecouvert, unsigned nFlags);
    // A client rectangle in the widget's coordinates.
    tagRECT _rcClientVersWidget(const tagRECT& rc);
    // Repaints a client rectangle of the list (null: the whole control).
    void Invalidate(const tagRECT* prc, unsigned nFlags) override;
    bool _bScrollVerticalAvecApiOk();

    // Wheel and finger.
    bool vbScrollAuDoigtActif() override { return m_bScrollAuDoigt != 0; }
    void xSet_PropScrollAuDoigt(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropScrollAuDoigt(CAny* pclResultat, const STProp* pstProp) override;
    bool _bDeplacementAuPixel(int nAction);
    // Off for a table in vertical mode
    virtual bool vbElementsTresHautWheel();
    void vAscensceurDeplWheelElemTresHaut(bool bHaut);
    // One wheel step up or down (codes 3 and 2), tall lines kept whole.
    void _PasMolette(bool bHaut);
    // The finger's face of the list (the touch scroller serves it).
    IScrollable* piGetScrollableListe();

    // The empty space under the last line taken back.
    // A table resizing a row never scrolls here
    virtual bool _vbScrollSiLignesVidesEnBasParam(long nExtra);
    bool _bScrollSiLignesVidesEnBas(int nOption);
    // A drag held past the top or the bottom: one line, the selection to it.
    void vOnTimerScrollingAuto(bool bHaut, bool bSansSelection);
    void _GestionDebutFinScrollingAuto() {}

    // Columns of a multi-column list.
    void __AscenceurHVaColonne(bool bAvant);
    void _AscenceurHVaColonneSuivante() { __AscenceurHVaColonne(true); }
    void _AscenceurHVaColonnePrecedente() { __AscenceurHVaColonne(false); }
    void _AscenceurHVaPositionFromUser(int nPosition);

private:
    class CScrollableListe;
    struct LacheScrollable {
        void operator()(CScrollableListe* p) const;
    };
    std::unique_ptr<CScrollableListe, LacheScrollable> m_pclScrollable;
    int32_t m_bDansVaPremier = 0;
    int32_t m_bDansBesoinV = 0;
    // ---- end of scrolling and scroll bars ----
protected:
    // ---- Keyboard, mouse, focus movement and horizontal scrolling ----
    // (ChampListeClavier.cpp)
public:
    // Keys: Escape, Space, pages, ends, arrows and Ctrl+A; the controller
    // hands typed characters to the incremental search.
    virtual void vOnKeyDownMVC(const CInfoEveClavier& clInfo);
    // No extra operation keys in a list.
    virtual bool _bKeyOperarationListe(int, unsigned) { return false; }
    // Clicks: the left one (when the user may select), the selection it
    // makes (false when the window went away), the multi-selection form,
    // the right one (true: nothing more to do).
    virtual void onClicGauche(const CInfoEveSouris& clInfo);
    virtual bool _vbGestionSelectionSurClic(const CInfoEveSouris& clInfo, int bSansMulti);
    bool _MLGestionSelectionSurClic(long nLigne, const CInfoEveSouris& clInfo);
    bool bSelectionneElementSurClicDroit(const CInfoEveSouris& clInfo);
    // Pointer moves: hover, then the drag selection.
    virtual void vOnDeplacementSouris(int bBoutonEnfonce, const CInfoEveSouris& clInfo, ESystemeCoordonneesListe eSysteme);
    // Hover (lines that refuse the focus count as none).
    virtual bool vbEffetSurvolElem() { return false; }
    void __SetPosSurvol(long nLigne);
    void _vSetElementSurvolFromXY(int nX, int nY) { __SetPosSurvol(nElemFromPos(nX, nY)); }
    void _SetElementSurvolEnDehors() { __SetPosSurvol(-1); }
    long nGetLigneSurvol() const { return static_cast<long>(m_llLigneSurvol); }
    bool _vbGardeCaptureSurvolEnDehors() { return bSelectionEnCours() || bEstDDCombo(); }
    long nGetLigneCliquee() const { return static_cast<long>(m_llLigneCliquee); }
    bool bGetDragSelectionne() const { return m_bDragSelectionne != 0; }
    // The lasso rectangle (client coordinates) and its drawn copy; kinds 0
    // and 2 draw it, 1 clears it (multi-selection lists only).
    virtual void DrawLasso(unsigned nType);
    void SetRectLasso(const tagRECT& rc) { m_rcLasso = rc; }
    const tagRECT& rcGetRectLasso() const { return m_rcLasso; }
    bool bLassoDessine() const { return m_bLassoDessine != 0; }
    void _CalculeFirstLastElemFromRect(long* pnPremier, long* pnDernier);
    // The line at a point, searching the nearest line with option 1.
    virtual long _nElemFromPosVirtual(int nX, int nY, int nOption);
    // The double-click action, when the user may select.
    void _ExecCodeBoutonDoubleClic() override;
    // Property DoubleClic: the control base's double-click setting.
    void xSet_PropDoubleClic(const CAny& clValeur, const STProp*) override { _SetPropDoubleClic(clValeur); }
    void xGet_PropDoubleClic(CAny* pclResultat, const STProp*) override { _clGetPropDoubleClic(pclResultat); }

    // Focus moves (flags: 0x1 scrolled, 0x2 even on the same line, 0x10 by
    // the user, 0x20/0x40/0x80 line-search flags 1/2/4, 0x200 the selection
    // follows). Each does nothing on an empty list.
    void FocusVaSuivant(unsigned nFlags, int nCode);
    void FocusVaPrecedent(unsigned nFlags);
    void FocusVaPageUp(unsigned nFlags);
    void FocusVaPageDown(unsigned nFlags);
    void FocusVaPremier(unsigned nFlags);
    void FocusVaDernier(unsigned nFlags);
    void FocusVaColonneX(bool bAvant);
    // The user's forms (the argument is read by the column move only).
    void _FocusVaSuivantUser(long);
    void _FocusVaPrecedentUser(long);
    void _FocusVaPageUpUser(long);
    void _FocusVaPageDownUser(long);
    void _FocusVaPremierUser(long);
    void _FocusVaDernierUser(long);
    void _FocusVaColonneXUser(long nDirection);
    // A multi-column looper's moves: one line (1 back, else forward), or
    // count lines (negative: back).
    void _ZRMCFocusVaLigne(long nDirection);
    void _ZRMCFocusDeplaceMultiUser(long nNombre);
    void __SelectionApresDeplacementFocusUser();
    static unsigned _nCalcFlagPourFocusVaXXXUser() { return 208; }
    // Whether a user operation is a keyboard focus move.
    static bool _bActionClavier(PFNActionSelection pfn);
    void SetFocusSansSelect_User(long nLigne);
    // Scrolls one line at a time so that a line shows whole (a no-op
    // outside the lines); the focus line's form.
    void _MontreLigneEnEntier(long nLigne);
    void _MontreLigneFocus() { _MontreLigneEnEntier(static_cast<long>(m_llLigneFocus)); }
    // The last line the client area shows whole, from the rows the layout
    // places (-1 for an empty list).
    long nGetDernierEntierementVisible();

    // Drop-down use: closing (1 click outside, 2 click in the list, 3
    // Escape), the owner told of a user's change, the user's size.
    void _FermeDropDown(int nRaison);
    // The owner of a drop-down list is told of a user's change (1 a key, 2
    // a click that closes the list).
    virtual void _vSignaleModifProprietaireDD(int nCause);
    // Closes the owner's drop-down (hides the popup by default).
    virtual void _vFermeProprietaireDD(int nRaison);
    virtual void onDebutClicGaucheDropDownCb(const CInfoEveSouris& clInfo);
    virtual void onFinClicGaucheDropDownCb(const CInfoEveSouris& clInfo);
    void SetFermetureParClic(bool b) { m_bFermetureParClic = b; }
    virtual void SetTailleUserDD(int nLargeur, int nHauteur) {
        m_nLargeurUserDD = nLargeur;
        m_nHauteurUserDD = nHauteur;
    }
    bool bGetSizeDDPrefUser(tagSIZE* pstTaille);
    bool _bEstDDComboAvecResize();
    bool _bEstDDSaisieAvecResize() { return bEstDDSaisie(); }
    void SetModeDessusComboDD(int n) { m_nModeDessusComboDD = n; }
    bool bEnModeRedimDD() const { return false; }
    int eGetZoneOrigineDD() const { return 0; }
    void AfficheAsDropDown() {}

    // Horizontal scrolling of a single-column list: the offset moves the
    // window's pixels by less than a page (the uncovered band and the focus
    // line repainted), repaints everything past a page, and always when a
    // right-aligned line or translucency forbids moving pixels.
    // A table scrolls right of its fixed columns and repaints its titles
    virtual void ScrollHorizontal(int nDelta, int nOrigine);
    void ScrollHorizontal(int nDelta, int nOrigine, int nHaut, int nBas);
    bool _bScrollHorizontalOkParScrollWindow();
    void _InvalidateElemFocusScrollH();
    static int nInverseScrollCodeHR2L(int nCode) { return nCode; }
    // The layout change in progress is noted for the horizontal scroll.
    void vSetInChangeAgencement(bool bEnCours) override {
        CChamp::vSetInChangeAgencement(bEnCours);
        m_bEnChangeAgencement = bEnCours;
    }

    // The automatic context menu (not for a drop-down list, nor inside a
    // looper or a table column): copy the selection, copy all, remember the
    // value, sort.
    static constexpr int CMD_COPIER_SELECTION = 31901;
    static constexpr int CMD_COPIER_TOUT = 31911;
    static constexpr int CMD_MEMORISER_VALEUR = 31938;
    static constexpr int CMD_TRIER = 32020;
    bool _vbMenuCtxParDefautExiste() override;
    void _vAjouteOptionMenuCtxParDefaut(CMenu* pclMenu) override;
    bool vbGestionMenuCtxAuto(int nIdOption) override;
    // Bit 0x2: the copy entries may be enabled.
    void SetPermissionCopie(uint32_t n) { m_nPermissionCopie = n; }
    // Every line on the clipboard.
    void _CopyAll();

    // Lines move: every remembered index follows.
    static long sIncrementApresDeplacement(long nDe, long nVers, long nIndice);
    static long sMAJIntApresEchange(long nA, long nB, long nIndice);
    void __MAJMembresNumLigneApresDeplacement(long nDe, long nVers);
    void __MAJMembresNumLigneApresEchange(long nA, long nB);
    void __MAJAscenceurApresDeplacementOuEchange(long nLigne, int nMarque);
    // The selected indices after a line was inserted at / removed from a
    // line, or after every line moved by a delta.
    void _ScrollDownSelected(long nLigne);
    void _ScrollUpSelected(long nLigne);
    void _ScrollAllSelected(long nDelta);

protected:
    // A user's focus move with the user flags, then the selection.
    void _DeplaceFocusUser(void (CChampListe::*pfnDeplace)(unsigned));
    void _AligneSurFocusApresMonteeUser();
    // Every remembered line index through one of the two rules above.
    void _MAJLignesRetenues(long (*pfnSuit)(long, long, long), long nA, long nB);
    int64_t m_llLigneSurvol = -1;
    int64_t m_llLigneCliquee = -1;
    int32_t m_bDragSelectionne = 1;
    int32_t m_bFermetureParClic = 0;
    int32_t m_nModeDessusComboDD = 0;
    int32_t m_nLargeurUserDD = 0, m_nHauteurUserDD = 0;
    tagRECT m_rcLasso{0, 0, 0, 0};
    tagRECT m_rcLassoDessine{0, 0, 0, 0};
    int32_t m_bLassoDessine = 0;
    int32_t m_bEnChangeAgencement = 0;
    uint32_t m_nPermissionCopie = 2;
    // Two further lines the list remembers for its own use.
    int64_t m_llLigneMemo1 = -1, m_llLigneMemo2 = -1;
    // ---- end of keyboard, mouse, focus movement and horizontal scrolling ----

    // Data scroll bar, row cache sizing and large files
    // (ChampListeAscenseurData.cpp) The data scroll bar's actions, the thumb
    // as a pixel and a line over a 32-bit range, the row cache kept to the
    // visible rows, the drag to the end of a large file, the visible part
    // reread from the file.
public:
    // The thumb of the data scroll bar: its units, its pixel on the data
    // axis, the line there.
    struct STPosScrollData {
        int32_t nPouce = 0;
        double dPixel = 0;
        int64_t llLigne = 0;
    };
    // What a prepared move in direct access hands back: the first visible
    // line's pixel, or where to move instead (answer 2).
    struct STActionScroll {
        double dPosition = 0;
    };
    // Answers of _ePrepareMouvementAscenceurData.
    static constexpr int MVT_ANNULE = 0, MVT_CONTINUE = 1, MVT_POSITION = 2;
    // The data axis is vertical unless the list has several columns of
    // lines or is turned by 90 degrees.
    bool _bAscenceurDataAxeY() { return !bMultiColonne() && !vbModeRotation90(); }
    virtual bool _vbAscenceurDataNeeded() { return bAscenceurVNeeded(); }
    // The visible zone's position on the data axis in the bar's units.
    virtual int _vnGetPosAscenceurData();
    void _RepositionneAscenceurData();
    void _RepositionneAscenceurDataApresChangePos(const STInfoPosSCroll& stInfo);
    void _vInvalidateScrollbarData();
    virtual void _vUpdateParamsAscenceurData();
    // The thumb of a scroll message and what it points at (all 0 without
    // a layout); the conversion itself from a thumb position.
    STPosScrollData _stGetPosScrollData(unsigned long nParam);
    STPosScrollData _stGetPosScrollDataDepuisPouce(int32_t nPouce);
    // The bar counts in units of 100000 pixels when the data axis' pixels
    // (or the lines) pass 32 bits; a bar unit back to pixels.
    bool _bBarreAEchelle();
    double _dUniteBarreVersPixels(int32_t nUnites);
    // The file row of the cache for a line: one less past line 0 with the
    // extra first line, never below 0.
    int64_t _llLigneFichierDe(int64_t llLigne) {
        return std::max<int64_t>(0, llLigne - (bUseValSpecialUser() && llLigne > 0 ? 1 : 0));
    }
    // The first visible line set when the row cache already follows it.
    void _SetPosPremierVisibleSansCache(long nLigne);
    // 0 cancel, 1 go on, 2 go to pstAction->dPosition.
    int _ePrepareMouvementAscenceurData(long nDelta, int nRaison, STActionScroll* pstAction);
    void _OnScrollChangeApresGrosfichier(const STInfoPosSCroll& stInfo, const STDataPourDelegue& stData);
    bool _bPositionEstALaFinGrosFichier(long nLigne);
    virtual bool _vbLitFichierDansPosPourVisibleDernier();
    // Lines whose height follows their content (a table's; a list has none).
    virtual bool _vbHauteurLigneAutoData() { return false; }
    bool _UdpateElementVisible_Fichier(unsigned nFlags, int* pbRelance, int = 0, int = 0);
    void _SynchronisePositionCache();
    bool _bCachePertUnElementSiDeplace(int nDelta, int* pnPerdus);
    void _ListeAfficheFichier_PartieVisible();
    bool _GestionEnregAjouteTableAfficheCourant();
    void _ListeAfficheMemSourceFichier_PartieVisible();
    bool vbCacheLayoutValide() { return !bAccesDirect(); }
    void _vMAjCacheHauteurTotaleApresAjoutLigne(long nLigne, int nTotalAvant);
    virtual bool _vbMajCacheHauteurTotaleApresAjoutZRMultiCol(long, int) { return false; }
    virtual int vnHauteurDefautLigneNoCache();
    // The drop-down row height of a table, for a combo column's list
    // A table answers it for the combo one of its columns holds; -1 otherwise.
    virtual int nGetHauteurLigneComboDD(const CChamp*) { return -1; }
    // The automatic tooltip while the thumb is dragged.
    virtual void _vLanceAffichageBulleAutoOnScroll(long nLigne, int nOption);
    virtual long _vnGetPosBulle(long nLigne);
    virtual long _vnGetNbElmentBulle();
    virtual void _vUpdateTexteBulleAuto(long) {}
    int64_t llGetLigneBulle() const { return m_llLigneBulle; }
    // A list offers no swipe gesture.
    virtual bool vbAvecGestureBalayage(class IDestBalayage** ppiDest) {
        if (ppiDest) *ppiDest = nullptr;
        return false;
    }

protected:
    int64_t m_llLigneBulle = -1;
    // Hidden lines counted once per thumb drag
    // The hidden or folded lines before a line, from a list of them taken
    // at the first tracking message of a drag (dropped when the drag ends
    // or the line count changes); walked line by line outside a drag.
    long _nLignesCacheesAvant(long nLigne);
    std::vector<int64_t> m_tabLignesCacheesBulle;
    int64_t m_llNbLignesBulle = -1;
    int64_t m_llParcourusBulle = 0;
    int32_t m_bSuiviPouce = 0;

    // ---- Data sources of the list (ChampListeSource.cpp) ----
    // Rows delivered by the direct access, the deferred display code, the
    // application's loop over the rows, the memory lines filled from a file
    // or a query, the browse properties, the reset of the value and the
    // dynamic-object sources.
public:
    // Adds (nLigne -1) or inserts a memory row holding the data (handed
    // over) and its positions; the row's number. The display code of a
    // visible row runs at once.
    long nListeAjouteOuInsereDataFromAccesDirect(void* pData, int32_t hPosNQ, int64_t llPosMosa, long nLigne);
    virtual long vnListeAjouteDataFromAccesDirect(void* pData, int32_t hPosNQ, int64_t llPosMosa) {
        return nListeAjouteOuInsereDataFromAccesDirect(pData, hPosNQ, llPosMosa, -1);
    }
    // Replaces a row's data (handed over; freed when the row has none).
    virtual void vListeModifieDataFromAccesDirect(long nLigne, void* pData);
    // A row's saved file / object position (false without the row).
    bool bGetPosNQElement(long nLigne, int32_t* phPosition);
    bool bGetPosMosaElement(long nLigne, int64_t* pllPosition);
    // The cache count for the visible rows, and whether the direct
    // access's window follows the visible rows.
    int _nCalculeNbElementCache();
    bool _bCacheSynchroAvecListe();
    // The direct access's saved focus row counted as the list counts (the
    // special user row first); a focus past the rows moved onto the last.
    long _nGetPosFocusSavedAccesDirect();
    void _ForcePosFocusIntoValidPosition();
    // The rows of an operation on all rows (option 0 the visible rows with
    // data, 1 all rows or the cache window in direct access, 2 all rows, 3
    // the cache window, 4 the displayable rows from the first visible;
    // 0x400: never empty in edit mode), first and last included.
    STPlageLigne stGetPlagePoutTouteLigne(unsigned nOption);

    // Deferred display code (event 21).
    static constexpr int EVE_AFFICHAGE_LIGNE_LISTE = 21;
    void SetPCodeAffStillToExec(long nLigne, bool b);
    bool bPCodeAffStillToExec(long nLigne);
    void ListeAffiche_Memoire();
    bool _bExecuteToutLesPCodesDAffichageDeLigne(unsigned nOptions);
    bool _bExecuteToutLesPCodesDAffichageDeLigneRange(long nPremier, long nFin, unsigned nOptions);
    bool bPCodeAffAExecuter() const { return m_bPCodeAffAExecuter != 0; }

    // The application's loop over the rows: the trace's event, the steps
    // of every mode, nested loops.
    void _EnvoieEvenementTraceParcours(int nEvenement);
    size_t nGetProfondeurParcours() const { return m_tabPileParcours.size(); }

    // Filling the memory lines from a data file or a query.
    void _xInitPourRemplissageMemParFic(INQContextExtended* piContexte, const wchar_t* pszNom, bool bRequete);
    void _RemplirTableMemAvecFichier(INQContextExtended* piContexte, int nMax, unsigned nOptions);
    bool _bAjouteEnregFichier(INQContextExtended* piContexte, int nMax, bool bDepuisPremier, bool bRequete);
    bool xAjouteEnregFichier(const wchar_t* pszFichier, const wchar_t* pszAffichee, const wchar_t* pszParcourue,
                             const wchar_t* pszMemorisee);
    // The displayed item from the source's description (a list: its first
    // item's name; a table builds its columns from it).
    virtual void _vxInitRubAffPourRemplissageMemParFic(class INQDataSourceDescription* piDescription);

    // Browse properties.
    void xSet_PropFichierParcouru(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFichierParcouru(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRubriqueParcourue(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRubriqueParcourue(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRubriqueAffichee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRubriqueAffichee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropRubriqueMemorisee(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropRubriqueMemorisee(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropFiltre(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropFiltre(CAny* pclResultat, const STProp* pstProp) override;
    void xSet_PropParcourtAuto(const CAny& clValeur, const STProp* pstProp) override;
    void xGet_PropParcourtAuto(CAny* pclResultat, const STProp* pstProp) override;
    virtual void _vSetFichierParcourt(const wchar_t* pszNom);
    virtual void _vCorrigeApresMAJFichierParcours(const wchar_t* pszAncien, const wchar_t* pszNouveau);
    void _xRazParcourtFichierSurSetPropFichierParcouru(unsigned nOptions);
    // The browse key and direction (options 0x10 the filter item too, 0x20
    // even when unchanged, 0x40 / 0x80 / 0x100 the restart's flags); false
    // with the error when the restart failed.
    virtual bool _vbChangeCleParcourt(const wchar_t* pszRubrique, bool bCroissant, unsigned nOptions,
                                      CXError* pclErreur);
    const wchar_t* vpszGetNomFichierParcourt() const {
        return m_sNomSubstitutRequete.nTaille() != 0 ? m_sNomSubstitutRequete.pszGet() : m_sFichierParcouru.pszGet();
    }
    const wchar_t* pszNomRubFiltre() const {
        return m_sRubriqueFiltre.nTaille() != 0 ? m_sRubriqueFiltre.pszGet() : m_sRubriqueParcourue.pszGet();
    }
    void _SetRubParcourt(const wchar_t* pszRubrique) {
        m_sRubriqueParcourue.Set(pszRubrique ? pszRubrique : L"");
        m_sRubriqueFiltre.Set(pszRubrique ? pszRubrique : L"");
    }
    const CTString& sGetFichierParcouru() const { return m_sFichierParcouru; }
    const CTString& sGetRubriqueParcourue() const { return m_sRubriqueParcourue; }
    const CTString& sGetRubriqueAffichee() const { return m_sRubriqueAffichee; }
    const CTString& sGetNomSubstitutRequete() const { return m_sNomSubstitutRequete; }
    bool bSansParcoursAuto() const { return m_bSansParcoursAuto != 0; }
    // The application's compiled query of the browsed name, prepared; null
    // when the name is none.
    class IDescriptionRequeteKL* piPrepareSiNomSourceDeDonneesEstReqKL();
    const wchar_t* pszGetNomSource() override { return m_sFichierParcouru.pszGet(); }

    // Reset of the value (option 1: the initial content again).
    bool vbResetValue(int nOptions) override;

    // Dynamic-object sources.
    bool vbLienMosaSimple();
    bool bSourceMosaAvecRubMemorisee();
    bool vbSauveObjetMosaParLignePreferable();
    bool vbSauveObjetMosaParLigneImperatif() { return false; }
    bool bLigneMemSourceMosanSansLien(long nLigne);
    bool bLigneMemSourceFichierSansLienFichier(long nLigne);

protected:
    int32_t m_bPCodeAffAExecuter = 0;
    int32_t m_bPCodeAffEnCours = 0;
    int64_t m_llPosNQParcours = -1;
    std::vector<std::pair<int64_t, int64_t>> m_tabPileParcours;
    CTString m_sNomSubstitutRequete;
    CTString m_sRubriqueFiltre;
    int32_t m_bSansParcoursAuto = 0;

    // ---- Bindings of dynamic-object sources (ChampListeSource.cpp) ----
public:
    // Binds the display link to (source, displayed item) and, when a
    // memorised item is set, the memorised link to (source, memorised
    // item); false with the error at the first failure.
    virtual bool vbInitAvantRemplissageMosa(IObjetBase* piSource, CXError* pclErreur);
    // Both links unbound; the rows recounted and redrawn.
    virtual void vTermApresRemplissageMosa();
    // The displayed member read from the element into the first value
    // (true without reading when the link is not simple).
    virtual bool vbLitDataMosa_Simple(CAny* pclValeurs, int nNbValeur, IObjetBase* piObjet, CXError* pclErreur);
    // A link that is not simple: the element copied into the row's object
    // through the display link, then the memorised value read.
    virtual bool vbLitDataMosa_Avance(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur);
    // The row written back into the element through the display link.
    virtual bool vbEcritDataMosa(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur);
    // The memorised member kept in the row's line style (nothing to do
    // without memorised item or when rows keep their elements).
    bool _bLitDataMosaRubMeme(int64_t llLigne, IObjetBase* piObjet, CXError* pclErreur);
    // A row that keeps its element writes itself into it.
    bool _bAffecteObjetSauveLigneMosa(int64_t llLigne, CXError* pclErreur);
    // The row's memorised value: read from its element when rows keep
    // theirs, else the one kept in its line style; false without one.
    bool bGetPropValeurMemoriseMosa(int64_t llLigne, CAny* pclValeur, int nOption);
    // The element the filter code is looking at (one reference; null).
    IObjetBase* piGetObjetCourantMosa() override;
    bool bLienMosaAfficheLie() const { return m_bLienMosaAfficheLie != 0; }
    bool bLienMosaMemoriseLie() const { return m_bLienMosaMemoriseLie != 0; }
    const class CLienGeneralise* pclGetLienMosaAffiche() const { return m_pclLienMosaAffiche.get(); }
    const class CLienGeneralise* pclGetLienMosaMemorise() const { return m_pclLienMosaMemorise.get(); }

    struct STLibereLienMosa {
        void operator()(class CLienGeneralise* p) const;
    };

protected:
    // Made on the first binding and kept (a renamed source moves them);
    // bound between the start and the end of a fill or a write.
    std::unique_ptr<class CLienGeneralise, STLibereLienMosa> m_pclLienMosaAffiche;
    std::unique_ptr<class CLienGeneralise, STLibereLienMosa> m_pclLienMosaMemorise;
    int32_t m_bLienMosaAfficheLie = 0;
    int32_t m_bLienMosaMemoriseLie = 0;
};
