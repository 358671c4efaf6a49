// The controller of the check box that edits a table column: a press on
// the cell presses its single option at once; the release and the keys
// are the check box's.
#pragma once

#include "gui/controles/ControleurChampInterrupteur_QT.h"

class CControleurChampInterrupteurTable_QT : public CControleurChampInterrupteur_QT {
public:
    using CControleurChampInterrupteur_QT::CControleurChampInterrupteur_QT;

    int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris& clInfo) override;
};
