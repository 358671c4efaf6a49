// The looper (control type 30): a table whose rows each carry a copy of a
// set of controls, shown on support windows. This holds what the looper's
// view, its controller and its support windows work with: the background
// colour behind the rows, the row being drawn and the view.
#pragma once
#include <cstdint>

#include "gui/table/ChampTable.h"

class CConteneurChamp;
class CVueChampTable;

class CChampZoneRepeteeObj : public CChampTable {
public:
    // No colour of its own: the support windows take the window's.
    static constexpr uint32_t COULEUR_AUCUNE = 0xFF000000u;

    CChampZoneRepeteeObj();
    ~CChampZoneRepeteeObj() override;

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
    // The container of the row controls (null until the looper has one).
    virtual CConteneurChamp* pclGetConteneurZR() { return nullptr; }
    // One internal window per row.
    virtual bool b1FIParLigne() { return false; }

    // ---- Finger scrolling ----
    // A tap that ended a finger scroll, handled as a click on the row and on
    // the row's control under the point (may be null); 0 ends the release
    // there. The looper's row handling overrides it; this one lets the
    // release go on.
    virtual int _bGestionClicSurZR(long, CChamp*, const CInfoEveSouris&) { return 1; }

    // Added for the controllers: the Qt controller of this control (defined
    // with the controller).
    CControleurBase* vpclCreateControleur(int nType) override;
    // ---- Added for the looper's controller: the row clicks it hands over
    // (defaults until the looper's logic lands) ----
    virtual void onDebutClicGaucheZR(const CInfoEveSouris& clInfo, ESystemeCoordonneesListe) { onClicGauche(clInfo); }
    virtual void onFinClicGaucheZR(const CInfoEveSouris&) {}
    // The control of a row under a client point, or null.
    virtual CChamp* pclGetChampZRFromPos(int, int) { return nullptr; }
    // ---- end of the controller's block ----

private:
    uint32_t m_clCouleurFondSupport = COULEUR_AUCUNE;
    long m_nLigneEnCours = -1;
    std::vector<uint32_t> m_tabCouleurLigne;  // COULEUR_AUCUNE where unset
};
