// The view of the check box of a table column.
#include "gui/controles/VueChampInterrupteurTable.h"

#include "gui/controles/InterrupteurTable.h"
#include "gui/draw/InfoDessin.h"

CVueChampInterrupteurTable::CVueChampInterrupteurTable(CInterrupteurTable* pclInterrupteur)
    : CVueChampInterrupteur(pclInterrupteur) {}

// The cast gives null for a missing control or one of another type, which the paint below tests.
CInterrupteurTable* CVueChampInterrupteurTable::__pclGetInterrupteurTable() const {
    return dynamic_cast<CInterrupteurTable*>(_pclGetChamp());
}

void CVueChampInterrupteurTable::vDessinClientAt(const CInfoDessin& clDessin) {
    CInterrupteurTable* p = __pclGetInterrupteurTable();
    if (!p) return;
    const tagRECT r{0, 0, p->nGetLargeur(), p->nGetHauteur()};
    // RedrawCaseRect takes a non-const context, so the caller's own object is passed on, not a
    // copy.
    p->RedrawCaseRect(const_cast<CInfoDessin&>(clDessin), r, p->bIsGrayed());
}
