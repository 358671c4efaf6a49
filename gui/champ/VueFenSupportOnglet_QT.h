// The view of a tab pane's support window on Qt. It draws nothing itself:
// Qt's own painting of the widget runs (and, the widget having no system
// background, leaves the tab control's pane frame visible). It answers no
// view interface and ignores the model's notifications.
#pragma once

#include "gui/fenetre/VueBase_QT.h"

class CFenSupportOnglet;

class CVueFenSupportOnglet_QT : public CVueBase_QT {
public:
    explicit CVueFenSupportOnglet_QT(CFenSupportOnglet* pclFenetre);

    IVueChamp* vpiGetVueChamp() override { return nullptr; }
    void _vOnModifModele(eVUEMODIF, unsigned, long) override {}
    void _vOnModifPropModele(EPropriete, unsigned, long) override {}
    void _vOnModifPropSousElemModele(EPropriete, int, unsigned, long) override {}

    void vDessinClientAt(const CInfoDessin&) override {}
    bool vbAffichageQT() override { return true; }
};
