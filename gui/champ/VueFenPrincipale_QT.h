// The view of a main window on Qt: it paints what lies behind the window's
// controls (their own widgets draw them), after Qt's own painting of the
// window's widget: the background colour, the gradient, then the
// background image (a nine-image decoration, or the image with the
// window's background image style). It answers no view interface and
// ignores the model's notifications: a window's property change is never
// turned into an invalidation by its view.
#pragma once

#include "gui/fenetre/VueBase_QT.h"

class CFenPrincipale;
class QWidget;

class CVueFenPrincipale_QT : public CVueBase_QT {
public:
    explicit CVueFenPrincipale_QT(CFenPrincipale* pclFenetre);

    IVueChamp* vpiGetVueChamp() override { return nullptr; }
    bool vbUtilisePeintre() override { return true; }
    void _vOnModifModele(eVUEMODIF, unsigned, long) override {}
    void _vOnModifPropModele(EPropriete, unsigned, long) override {}
    void _vOnModifPropSousElemModele(EPropriete, int, unsigned, long) override {}

    void vDessinClientAt(const CInfoDessin& clDessin) override;
    bool vbAffichageQT() override { return true; }

private:
    // The window drawn, or null.
    CFenPrincipale* __pclGetFenPrincipale() const;
    // The window's Qt widget, or null while it has none.
    QWidget* __pclGetDialogQT() const;
};
