// The view of a super-control on Qt. It draws nothing itself and Qt does
// not paint the widget either, so the super-control stays transparent over
// its window: its children are drawn by their own widgets and views. It
// keeps the control view's interface and non-client frame but ignores the
// model's notifications (a property change is never turned into an
// invalidation here).
#pragma once

#include "gui/champ/VueChamp_QT.h"

class CInfoDessin;
class CSuperChamp;

class CVueSuperChamp_QT : public CVueChamp_QT {
public:
    explicit CVueSuperChamp_QT(CSuperChamp* pclSuperChamp);

    void _vOnModifModele(eVUEMODIF, unsigned, long) override {}
    void _vOnModifPropModele(EPropriete, unsigned, long) override {}
    void _vOnModifPropSousElemModele(EPropriete, int, unsigned, long) override {}

    void vDessinClientAt(const CInfoDessin&) override {}
    bool vbAffichageQT() override { return false; }
};
