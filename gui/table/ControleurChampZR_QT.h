// The looper's controller: the table's, with the row presses and releases
// handed to the looper's row handling. A press on a row that was not
// selected sets that row's controls up only then, so they never saw the
// press: the release delivers a synthetic release to the row's control
// under the mouse (a button of the row still gets its click).
#pragma once

#include "gui/table/ControleurChampTable_QT.h"

class CChampZoneRepeteeObj;

class CControleurChampZR_QT : public CControleurChampTable_QT {
public:
    explicit CControleurChampZR_QT(CChampZoneRepeteeObj* pclZR);

    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    // The looper follows the mouse without a button: its template controls
    // get their hover entries and exits from it.
    void vTraiteInitialisation() override;

    // Set by a press on a row that was not selected, until the release.
    bool bClicSurLigneNonSelectionnee() const { return m_bLigneNonSelectionnee != 0; }

private:
    CChampZoneRepeteeObj* _pclGetZR() const;

    int32_t m_bLigneNonSelectionnee = 0;
};
