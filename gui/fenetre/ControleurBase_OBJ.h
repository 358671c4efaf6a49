// The portable controller base: every event operation with its default
// answer (1: Qt's own handling runs and the event is accepted).
#pragma once
#include "base/gdi/Rectangle.h"
#include "gui/fenetre/ControleurBase.h"
#include "gui/fenetre/InfoEvenement.h"

class CControleurChampCalendrier_OBJ;

class CControleurBase_OBJ : public CControleurBase {
public:
    using CControleurBase::CControleurBase;

    CControleurBase_OBJ* vpclGetControleur_OBJ() override { return this; }

    // ---- Virtual operations added, in slot order ----
    // After the widget's geometry and visibility are set.
    virtual void vTraiteInitialisation() {}
    // From the dispatcher widget's destructor.
    virtual void vTraiteDestruction() {}
    virtual int veQuandPresseBoutonGaucheSouris(const CInfoEveSouris&) { return 1; }
    virtual int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris&) { return 1; }
    virtual int veQuandPresseBoutonDroitSouris(const CInfoEveSouris&) { return 1; }
    virtual int veQuandRelacheBoutonDroitSouris(const CInfoEveSouris&) { return 1; }
    virtual int veQuandPresseBoutonMilieuSouris(const CInfoEveSouris&) { return 1; }
    virtual int veQuandRelacheBoutonMilieuSouris(const CInfoEveSouris&) { return 1; }
    virtual int veQuandDeplacementSouris(const CInfoEveSouris&) { return 1; }
    virtual int veQuandDoubleClicBoutonGauche(const CInfoEveSouris&) { return 1; }
    virtual int veQuandDoubleClicBoutonDroit(const CInfoEveSouris&) { return 1; }
    virtual int veQuandDoubleClicBoutonMilieu(const CInfoEveSouris&) { return 1; }
    virtual int veQuandMouvementMolette(const CInfoEveMolette&) { return 1; }
    virtual int veQuandSortieSouris() { return 1; }
    virtual int veApresRelacheBoutonGaucheSouris() { return 1; }
    virtual int veQuandPresseBoutonClavier(const CInfoEveClavier&) { return 1; }
    virtual int veQuandRelacheBoutonClavier(const CInfoEveClavier&) { return 1; }
    virtual int veQuandEvenementTimer(const CInfoEveTimer&) { return 1; }
    virtual int veQuandRedimensionne(const CInfoEveDimension&) { return 1; }
    virtual int veQuandRepositionne(const CInfoEvePosition&) { return 1; }
    virtual int veQuandFermeture(const CInfoEvenement&) { return 1; }
    virtual int veQuandRecoitFocus(const CInfoEveFocus&) { return 1; }
    virtual int veQuandPerdFocus(const CInfoEveFocus&) { return 1; }
    virtual int veQuandGestePincement(const CInfoEvePincement&) { return 1; }
    virtual int veQuandGesteGlissement(const CInfoEveGlissement&) { return 1; }
    virtual int veQuandGesteBalayage(const CInfoEveBalayage&) { return 1; }
    virtual int veQuandAppuiLong(const CInfoEveSouris&) { return 1; }
    virtual bool vbWantMouseWheel() { return false; }
    virtual CControleurChampCalendrier_OBJ* vpclCastToCControleurChampCalendrier_OBJ() { return nullptr; }
    // Whether the wheel movement zooms the window (never in the base).
    virtual bool vbMouvementMolettePourZoomFen(const CInfoEveMolette&) { return false; }
    virtual tagPOINT vclGetOffsetScroll() { return tagPOINT{0, 0}; }

protected:
    // Hands the key record to the model's module object, which keeps the
    // keyboard state the language's keyboard functions read.
    void _InitGlobaleClavier(const CInfoEveClavier& clClavier);
};
