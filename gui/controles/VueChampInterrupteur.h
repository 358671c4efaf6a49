// The views of the check box and of the radio buttons on the Qt back end:
// the product draws (vbAffichageQT 0). CVueChampInterrupteur paints every
// option through the option's own drawing, with the user check image or the
// built-in check strip; CVueChampInterrupteurTable, the view of the check
// box of a table column (VueChampInterrupteurTable.h), draws only the
// aligned check mark of its option.
#pragma once

#include "gui/champ/VueChamp_QT.h"

class CInfoDessin;
class CInterrupteur;

class CVueChampInterrupteur : public CVueChamp_QT {
public:
    explicit CVueChampInterrupteur(CInterrupteur* pclInterrupteur);

    bool vbAffichageQT() override { return false; }
    // The base's frame.
    void vDessinNonClient(const CInfoDessin& clDessin) override;
    // Every option in order (nothing without a check-box style).
    void vDessinClientAt(const CInfoDessin& clDessin) override;

    // The control behind the view, or null.
    CInterrupteur* __pclGetInterrupteur() const;
};
