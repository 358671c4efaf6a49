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
#include <vector>

#include "base/platform/WinGDI.h"
#include "base/strings/Tstring.h"
#include "gui/champ/Champ.h"

class CChampCombo;
class CInfoEveClavier;
class CInfoEveSouris;
class CMasque;
class CSaisie;
class CStyleLigne;
class CStyleListe;

// A row as the list gives it: its text and its line style (null for the
// style's default one).
struct STValLigne {
    CTString sTexte;
    CStyleLigne* pclStyleLigne = nullptr;  // not owned
    // Set by a measuring pass of the view: 1 the text fits the element
    // width, 2 it does not; 0 after a real drawing.
    int32_t nMarqueLargeur = 0;
};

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
    // Flag of a row: disabled (drawn greyed, not selectable).
    static constexpr uint32_t LIGNE_DESACTIVEE = 0x80;

    CChampListe();
    ~CChampListe() override;

    uint32_t dwGetId() override { return 7; }
    int nGetIDObjet() override { return 7; }
    const wchar_t* pszGetClassName() { return L"LISTBOX"; }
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
    virtual CMasque* vpclCreeMasqueAffichage() { return nullptr; }

    // The list style (null when the control's style is of another kind).
    CStyleListe* pclGetStyleListe();

    // ---- Rows ----
    long nListeOccurrence() const { return static_cast<long>(m_tabLignes.size()); }
    // The row's value, null outside the rows.
    STValLigne* pstGetValLigne(long nLigne);
    uint32_t dwGetLigneFlags(long nLigne) const;
    void SetLigneFlags(long nLigne, uint32_t dwFlags);
    // Appends a row; its index.
    long xnListeAjoute(const CTString& sTexte, CStyleLigne* pclStyleLigne = nullptr);
    // Removes a row (the view is told); false outside the rows.
    bool ListeSupprime(long nLigne);
    void ListeSupprimeTout();
    bool bDerniereLigne(long nLigne) const { return nLigne >= 0 && nLigne == nListeOccurrence() - 1; }

    // ---- Selection ----
    virtual bool bIsSelected(long nLigne) const;
    // How the row is drawn: selected, unless the list draws no selection.
    virtual bool bIsSelectedForPaint(long nLigne) const { return bIsSelected(nLigne); }
    // Selects the row (alone unless multi-selection); -1 clears.
    void ListeSelect(long nLigne);
    bool bMultiSelection() const { return m_bMultiSelection != 0; }
    void SetMultiSelection(bool b) { m_bMultiSelection = b; }

    // ---- Geometry of the rows ----
    // The width a row is drawn on, in screen units.
    virtual int nGetLargeurElementAPI();
    void SetLargeurElement(int n) { m_nLargeurElement = n; }
    // The default row height in screen units (the style's row height).
    virtual int nHauteurDefautLigne();
    int nGetDecalageHorizontal() const { return m_nDecalageH; }
    // Clamped to 0 .. content width - element width.
    void SetDecalageHorizontal(int nDecalage);
    int nGetLargeurContenu() const { return m_nLargeurContenu; }
    void SetLargeurContenu(int n) { m_nLargeurContenu = n; }
    // The left indent in screen units.
    virtual int nGetRetraitGauche();
    void SetRetraitGauche(int n) { m_nRetraitGauche = n; }
    // Tab columns: whether rows are cut at tabs, and the width of each
    // column (0 past the last one given).
    bool bAvecTabulation() const { return m_bTabulation != 0; }
    void SetTabulation(bool b) { m_bTabulation = b; }
    int nGetLargeurTabulation(int i) const;
    void SetLargeursTabulation(std::vector<int> tab) { m_tabLargeurTab = std::move(tab); }
    virtual bool bMultiColonne() { return false; }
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
    virtual void AscenceurVaPrecedent(int) { SetPosPremierVisible(m_nPremierVisible - 1); }
    virtual void AscenceurVaSuivant(int) { SetPosPremierVisible(m_nPremierVisible + 1); }
    virtual void AscenceurVaPageUp(int) { SetPosPremierVisible(m_nPremierVisible - nGetNbLignesVisibles()); }
    virtual void AscenceurVaPageDown(int) { SetPosPremierVisible(m_nPremierVisible + nGetNbLignesVisibles()); }
    // Vertical scrolling by scroll code (0 line up, 1 line down, 2 page up,
    // 3 page down, 4/5 thumb position in nPos, 6 top, 7 bottom).
    virtual void _onScrollData(int nCode, unsigned long nPos);
    virtual void _onHScrollMulticolonne(int, unsigned long) {}
    virtual void _SimuleOperationHScroll(int bDroite);
    virtual void UpdateGeometryAscenceurV() {}
    virtual void UpdateGeometryAscenceurH() {}
    virtual void _RepositionneAscenceurV() {}
    virtual void _vRedrawScrollbarData() { Invalidate(nullptr, 0); }
    virtual int _nGetPosTrackerH(unsigned long) { return m_nDecalageH; }
    virtual void onMouseLeaveAscenceur() {}

    // ---- Invalidation ----
    void InvalidateFromElement(long nLigne);
    void InvalidateElement(long nLigne, unsigned nFlags);
    // The client rectangle of a row in the default layout (empty when not shown).
    tagRECT rcGetRectLigne(long nLigne);

    // ---- Reactions the controller hands over ----
    virtual void onClicGauche(const CInfoEveSouris&) {}
    virtual bool _vbGestionSelectionSurClic(const CInfoEveSouris&, int) { return false; }
    virtual void onDebutClicGaucheDropDownCb(const CInfoEveSouris&) {}
    virtual void onFinClicGaucheDropDownCb(const CInfoEveSouris&) {}
    virtual void vOnDeplacementSouris(int, const CInfoEveSouris&, ESystemeCoordonneesListe) {}
    virtual void vOnKeyDownMVC(const CInfoEveClavier&) {}
    virtual void SetSelectionEnCoursFaux(unsigned) {}
    virtual void RAZRectSelection() {}
    virtual void DrawLasso(unsigned) {}
    virtual void SetTailleUserDD(int, int) {}

    // ---- Drop-down use ----
    // Whether the list is the drop-down list of a combo box / an edit
    // control; gives that control.
    virtual bool bEstDDCombo(CChampCombo** ppclCombo = nullptr);
    virtual bool bEstDDSaisie(CSaisie** ppclSaisie = nullptr);
    void SetComboParent(CChampCombo* pcl) { m_pclComboParent = pcl; }
    bool bEstListeFormate() const { return m_bFormate != 0; }
    void SetListeFormate(bool b) { m_bFormate = b; }
    virtual bool vbModeRotation90() { return false; }

    // ---- Client area ----
    int nGetLargeurZoneClient();
    int nGetHauteurZoneClient();

protected:
    bool _vbAscenceurVNeeded(int nHauteurInt) override;
    bool _vbAscenceurHNeeded(int nLargeurInt) override;
    // The row height used by the default layout (screen units, at least 1).
    int _nHauteurLigneLayout();

    struct STLigne {
        STValLigne stVal;
        uint32_t dwFlags = 0;
        int32_t bSelection = 0;
    };
    std::vector<STLigne> m_tabLignes;
    std::vector<int> m_tabLargeurTab;
    CChampCombo* m_pclComboParent = nullptr;  // not owned
    long m_nPremierVisible = 0;
    int32_t m_nLargeurElement = -1;  // -1: the client width
    int32_t m_nDecalageH = 0;
    int32_t m_nLargeurContenu = 0;
    int32_t m_nRetraitGauche = 0;
    int32_t m_nAlignH = 0;
    int32_t m_bTabulation = 0;
    int32_t m_bLignesTransparentes = 0;
    int32_t m_bMultiSelection = 0;
    int32_t m_bFormate = 0;
};
