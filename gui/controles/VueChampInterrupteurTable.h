// The view of the check box of a table column: the product draws only the
// check mark of its single option, aligned in the cell.
#pragma once

#include "gui/controles/VueChampInterrupteur.h"

class CInterrupteurTable;

class CVueChampInterrupteurTable : public CVueChampInterrupteur {
public:
    explicit CVueChampInterrupteurTable(CInterrupteurTable* pclInterrupteur);

    // The check mark aligned in (0, 0, control width, control height).
    void vDessinClientAt(const CInfoDessin& clDessin) override;
    CInterrupteurTable* __pclGetInterrupteurTable() const;
};
