// The table's controller: the list box's, with the header and border zones
// outside the client area (sort, resize and move of columns, the header's
// context menu), the table's right button in the data area, the timer of a
// table filled by a query, the turned display, the table's own keys, and
// the user's resizing and sorting of columns.
#pragma once

#include "gui/listes/ControleurChampListe_QT.h"

class CChampTable;

class CControleurChampTable_QT : public CControleurChampListe_QT {
public:
    explicit CControleurChampTable_QT(CChampTable* pclTable);

    // The list's initialisation does not run for a table.
    void vTraiteInitialisation() override {}
    void vPreInitialisation() override;
    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandDeplacementSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
    int veQuandPresseBoutonDroitSouris(const CInfoEveSouris& clInfo) override;
    int veQuandRelacheBoutonDroitSouris(const CInfoEveSouris& clInfo) override;
    int veQuandEvenementTimer(const CInfoEveTimer& clInfo) override;
    int veQuandScrollVertical(int nCode) override;
    int veQuandScrollHorizontal(int nCode) override;
    int veQuandPresseBoutonClavier(const CInfoEveClavier& clInfo) override;

    // The user resized a column (creation order) by dragging its right
    // edge to that position (the table computes the width from it): the
    // table's client height loses (or gains back) the horizontal scroll
    // bar's height when the bar's need changed. Nothing for a column
    // outside the table's.
    int eOnKVResizeColTable(int nPos, int nColonne);
    // The user sorted on a column (counted from 1 here).
    int eOnKVTriColTable(int nColonne, int nOrdre);

protected:
    // The table, or null when the model is none or not a table.
    CChampTable* _pclGetTable() const;
};
