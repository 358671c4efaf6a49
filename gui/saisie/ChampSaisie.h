// The edit control (object type 2): one line (Qt line edit) or several
// lines (Qt text edit) of text typed by the user. This holds what its Qt
// view and controller work with: the password and multi-line settings,
// the Tab key kept in the edit, the caret tests, the combo box or table
// column the edit belongs to, and the input logic the controller hands
// every key to before Qt sees it (nGereKeyDown, nGereChar).
#pragma once
#include <cstdint>

#include "gui/champ/Champ.h"

class CInfoEveClavierSaisie;
class CInfoEveSouris;
class CVueChampSaisie_QT;
class ITableSaisie;

class CSaisie : public CChamp {
public:
    CSaisie() = default;

    uint32_t dwGetId() override { return 2; }
    int nGetIDObjet() override { return 2; }
    const wchar_t* pszGetClassName() { return L"EDIT"; }

    // ---- Settings ----
    bool bPassword() const { return m_bPassword != 0; }
    void SetPassword(bool b) { m_bPassword = b; }
    bool bMultiligne() const { return m_bMultiligne != 0; }
    void SetMultiligne(bool b) { m_bMultiligne = b; }
    // The language setting that keeps the Tab key in the edit.
    bool bGardeToucheTab() const { return m_bGardeTab != 0; }
    void SetGardeToucheTab(int b) { m_bGardeTab = b != 0; }

    // ---- Caret tests (on the editor widget; true without one) ----
    virtual bool bPremiereLigne();
    virtual bool bDerniereLigne();
    virtual bool bCaretEstALaFin();
    // The selected range; both 0 when the caret is at the start with
    // nothing selected (and without an editor).
    virtual void GetSelection(unsigned* pnDebut, unsigned* pnFin);

    // ---- Where the edit stands ----
    // The edit of a table column: gives the table.
    virtual bool bEstSaisieColTable(ITableSaisie** ppiTable);
    void SetTableColonne(ITableSaisie* pi) { m_piTable = pi; }
    // The edit part of a combo box: the combo (null otherwise).
    bool vbEstSaisieDeCombo() override { return m_pclCombo != nullptr; }
    CChamp* pclGetComboParent() const { return m_pclCombo; }
    void SetComboParent(CChamp* pcl) { m_pclCombo = pcl; }
    // The drop-down list of earlier entries is open.
    virtual bool bListeDDFaaSauveSaisieEstOuverte() { return false; }

    // ---- Input logic ----
    // A virtual key; 0 consumes it.
    virtual int nGereKeyDown(const CInfoEveClavierSaisie&) { return 1; }
    // A typed character (the code may be changed); 0 consumes it.
    virtual int nGereChar(CInfoEveClavierSaisie&) { return 1; }
    virtual void onPriseFocusMvc() {}
    virtual void onPerteFocusMvc() {}
    // A left click once the edit has the focus.
    virtual void onClicGauche(const CInfoEveSouris&) {}

    // ---- View and controller ----
    CVueBase* vpclCreateVue(int nType) override;
    CControleurBase* vpclCreateControleur(int nType) override;
    // A line edit, or a text edit for a multi-line edit; the view is told.
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    CVueChampSaisie_QT* pclGetVueSaisie() const;

private:
    ITableSaisie* m_piTable = nullptr;  // not owned
    CChamp* m_pclCombo = nullptr;       // not owned: the combo owns its edit part
    int32_t m_bPassword = 0;
    int32_t m_bMultiligne = 0;
    int32_t m_bGardeTab = 0;
};
