// The progress bar (control type 10). The full control (its range, value,
// look and record) is still to come; this class gives its type, its widget
// and its controller.
#pragma once

#include "gui/champ/Champ.h"

class CChampJauge : public CChamp {
public:
    uint32_t dwGetId() override { return 10; }
    int nGetIDObjet() override { return 10; }
    int eGetFamille() override { return 1; }
    CChampJauge* vpclCastToChampJauge() override { return this; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // The controller is built from the control itself (type 3 only).
    CControleurBase* vpclCreateControleur(int nType) override;
};
