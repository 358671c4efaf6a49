// The combo box (control type 14): a closed value with a drop-down button
// and, for an editable combo, an edit part over it. This is the part of the
// model its view and controller read: the rows (texts), the selected row,
// the drawing states (drop-down button pressed, list open, edit part), the
// value kept while the combo is drawn inside a looper row, and its style
// (CStyleCombo). The rows, properties, events and record of the combo come
// with the rest of its model.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/gdi/Couleur.h"
#include "base/platform/WinGDI.h"
#include "gui/champ/Champ.h"

class CChampListe;
class CInfoDessin;
class CStyleCombo;
class CStyleLigne;
class CVueChampCombo;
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

class CChampCombo : public CChamp {
public:
    CChampCombo();
    ~CChampCombo() override;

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

    // ---- Rows and selection ----
    // The rows' texts, in order.
    void SetLignes(std::vector<std::wstring> vLignes);
    int nComboOccurrence() const { return static_cast<int>(m_vLignes.size()); }
    // The selected row (-1 when none).
    int nComboSelect() const { return m_nSelection; }
    // Selects a row; -1 (or any row out of range) clears the selection.
    void ComboSelect(int nIndice);
    // The current element (the selected row); false when none is selected.
    bool bGetElementCourant(STElementCombo* pstElement) const;
    // The text an element shows (its element-to-text operation).
    virtual std::wstring GetStrFromElemListe(const STElementCombo& stElement) const { return stElement.sTexte; }
    // The display text of a value: the row whose text is the value's text;
    // false when no row holds it.
    virtual bool bGetValAffLigneFromValeur(const CAny& clValeur, std::wstring* psTexte) const;
    // The combo's list in optimised mode (its rows drawn from a browsed
    // source as they come).
    bool bModeComboOptimise() const { return m_bModeOptimise != 0; }
    void SetModeComboOptimise(int b) { m_bModeOptimise = b ? 1 : 0; }

    // ---- Drawing states ----
    bool bAvecSaisie() const { return m_bAvecSaisie != 0; }
    void SetAvecSaisie(int b) { m_bAvecSaisie = b ? 1 : 0; }
    // The value comes from the edit part (an editable combo whose text is
    // the value).
    bool bValeurDepuisSaisie() const { return m_bAvecSaisie != 0 && m_bValeurDepuisSaisie != 0; }
    void SetValeurDepuisSaisie(int b) { m_bValeurDepuisSaisie = b ? 1 : 0; }
    // The drop-down button is held down by the mouse.
    bool bDropDrownCliqued() const { return m_bDropDownClique != 0; }
    void SetDropDownClique(int b) { m_bDropDownClique = b ? 1 : 0; }
    // The drop-down list is open (never while drawn inside a looper row).
    bool bComboOuverte() { return m_bOuverte != 0 && !bInDessinZR(); }
    void SetComboOuverte(int b) { m_bOuverte = b ? 1 : 0; }
    // The drop-down button's rectangle (in the control's outer coordinates,
    // where the non-client pass draws it): the right part of the combo
    // frame's inner rectangle, as wide as the system scroll bar.
    virtual void GetDropDownRect(tagRECT* prc);
    // The client area: the control base's, less the combo frame's border
    // and the drop-down button (unless the look hides it).
    void vReduitDesDimentionsDuCadre(tagRECT* prc) override;
    void vReduitDesDimentionsDuCadreEx(const CInfoDessin& clDessin, tagRECT* prc, int nOptions) override;
    // Whether the look hides the drop-down button, and whether the value is
    // drawn inside a one-pixel margin.
    bool bBoutonDDCache() const { return m_bBoutonCache != 0; }
    void SetBoutonDDCache(int b) { m_bBoutonCache = b ? 1 : 0; }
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
    virtual CSaisie* CreeChampDeSaisie() { return nullptr; }
    virtual void _GestionCreationFenetreDD() {}
    virtual void UpdateChampSaisie() {}
    // The user may resize the drop-down list (it keeps a size grip).
    virtual bool vbListeRedimensionnableParUser() { return false; }
    virtual void onModifTailleListeByUser() {}
    virtual void OnKeyDownMVC_Cb(const CInfoEveClavier&) {}
    // A popup child window of the combo is open.
    virtual bool vbPopupFilleOuverte() { return bComboOuverte(); }
    virtual void DerouleCombo(int) { SetComboOuverte(1); }
    virtual bool vbIsValidIndice(int nIndice, int) { return nIndice >= 0 && nIndice < nComboOccurrence(); }
    // ---- end of the controller's block ----

private:
    std::vector<std::wstring> m_vLignes;
    int32_t m_nSelection = -1;
    int32_t m_bModeOptimise = 0;
    int32_t m_bAvecSaisie = 0;
    int32_t m_bValeurDepuisSaisie = 1;
    int32_t m_bDropDownClique = 0;
    int32_t m_bOuverte = 0;
    int32_t m_bBoutonCache = 0;
    int32_t m_bMarge = 0;
    CAny m_clValeurZR;
    CChampListe* m_pclListe = nullptr;  // counted
};
