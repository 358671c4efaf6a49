// The table (control type 9): a list whose rows are cut into columns, with
// optional breaks (groups of rows under a header and above a footer) and an
// optional rotated display. This holds what its Qt view, its controller and
// the looper's support windows work with; the columns and the cell edit
// come with the rest of the table.
#pragma once
#include <cstdint>

#include "gui/listes/ChampListe.h"

class CVueChampTable;

// ---- Added for the table's controller (the header and border zones) ----
// A zone of the header or border outside the client area (0: none).
using ENCZone = int32_t;
// The column and row of a zone, and a third value of the zone.
struct STPosLoupe {
    int32_t nColonne = -1;
    long nLigne = -1;
    int32_t nValeur = 0;
};
// ---- end of the controller's block ----

class CChampTable : public CChampListe {
public:
    CChampTable();
    ~CChampTable() override;

    uint32_t dwGetId() override { return 9; }
    int nGetIDObjet() override { return 9; }
    int hResCreateStyle() override;
    // The table view for kind 3.
    CVueBase* vpclCreateVue(int nType) override;
    // Added for the controllers: the Qt controller of this control (defined
    // with the controller).
    CControleurBase* vpclCreateControleur(int nType) override;

    // Whether the table has breaks, and the total height (screen units) of
    // the visible break headers above a row (0 without breaks).
    virtual bool vbAvecRupture() { return m_bAvecRupture != 0; }
    void SetAvecRupture(bool b) { m_bAvecRupture = b; }
    virtual int _nGetHauteurRuptureHaut(long nLigne);
    void SetHauteurRuptureHaut(int n) { m_nHauteurRuptureHaut = n; }
    // Shown turned by 90 degrees (rows run left to right).
    bool vbModeRotation90() override { return m_bRotation90 != 0; }
    void SetModeRotation90(bool b) { m_bRotation90 = b; }

    // The table's view while it has one, else null.
    CVueChampTable* pclGetVueTable();

    // ---- Added for the table's controller: what it hands over; the
    // defaults do nothing until the table's logic lands ----
    virtual void InitEnCreationAvantLe1erMessage() {}
    virtual ENCZone veGetZoneFromPosNCExt(int, int, STPosLoupe* pstPos) {
        if (pstPos) *pstPos = STPosLoupe{};
        return 0;
    }
    virtual bool vbOnDebutClicZoneNC(ENCZone, STPosLoupe, tagPOINT, const CInfoEveSouris&) { return false; }
    virtual bool bOnDeplacementSourisZoneNC(ENCZone, STPosLoupe, tagPOINT, unsigned long, long) { return false; }
    virtual bool vbOnFinClicDroitZoneNC(ENCZone, STPosLoupe, tagPOINT) { return false; }
    virtual void OnDebutClicTable(const CInfoEveSouris& clInfo, ESystemeCoordonneesListe) { onClicGauche(clInfo); }
    // Sets *pbTraite when the table handled the release.
    virtual void OnFinClicTable(const CInfoEveSouris&, int* pbTraite) { *pbTraite = 0; }
    virtual void OnLButtonUpScrollDoigt(const CInfoEveSouris&) {}
    // The user-action state (0 none, 2 a header action under way).
    virtual int eActionUser() { return m_eActionUser; }
    virtual void ChangeEtatAction(int eEtat) { m_eActionUser = eEtat; }
    // The width of the row headers (screen units).
    virtual int nGetLargeurEnteteLigne() { return 0; }
    // The timer of a table filled by a query (-1 none) and its tick.
    virtual int nGetIdTimerLectureSql() { return -1; }
    virtual void _OnReadEnregSqlTable() {}
    virtual void __Rot90_onVScroll(unsigned long nCode, long) { _onScrollData(static_cast<int>(nCode), 0); }
    virtual bool bModeRecherche() { return false; }
    virtual void _DesactiveModeRecherche() {}
    virtual void GereKeyDownAvantAncetre(const CInfoEveClavier& clInfo) { vOnKeyDownMVC(clInfo); }
    virtual int nGetNbColonne() { return 0; }
    virtual void OnResizeColTableFromUser(int, int) {}
    virtual void OnTrieColTableFromUser(int, int) {}
    // The client height the table lays its rows in.
    int nGetHauteurClientTable() const { return m_nHauteurClient; }
    void SetHauteurClientTable(int n) { m_nHauteurClient = n; }
    // ---- end of the controller's block ----

private:
    int32_t m_eActionUser = 0;  // added for the table's controller
    int32_t m_bAvecRupture = 0;
    int32_t m_nHauteurRuptureHaut = 0;
    int32_t m_bRotation90 = 0;
};
