// The support window of a looper (CChampZoneRepeteeObj): it carries the
// live controls of a looper row and paints what lies behind them: the
// support colour (the looper's, a row's own, else its window's background,
// else white) and the row's hover or selection band. Its Qt view,
// CVueFenSupportChampZR_QT, fills that colour and draws the selection band
// of the row the looper is on.
#pragma once
#include <cstdint>

#include "gui/fenetre/VueBase_QT.h"
#include "gui/table/FenSupportBase.h"

class CChampZoneRepeteeObj;
class CConteneurChamp;
class CInfoDessin;

class CFenSupportChampZR : public CFenSupportBase {
public:
    // Option of _RedrawSupport: the hover band instead of the selection band.
    static constexpr int OPTION_SURVOL = 2;

    explicit CFenSupportChampZR(CChampZoneRepeteeObj* pclZR);
    // The widget first, then the view and the controller.
    ~CFenSupportChampZR() override;

    // ---- Overrides and additions, in slot order ----
    // The looper's container of row controls.
    CConteneurChamp* pclGetConteneur() override;
    virtual void _vOnEveryMessage() {}
    uint32_t _vclGetBackGroundColor() override;
    // The support window's Qt view and controller, for kind 3 only.
    CVueBase* vpclCreateVue(int nType) override;
    CControleurBase* vpclCreateControleur(int nType) override;
    // A dispatcher widget on the creation parent, registered with the
    // controller (a pop-up when the record asks for it).
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override;
    // The looper, or null once it let the window go.
    virtual CChampZoneRepeteeObj* pclGetZRParent();
    virtual void _RedrawFondSansBandeau() {}
    // The band of the row the looper is drawing: from the top (less the
    // row's break header when the looper has breaks), as high as the
    // client area (as wide when the looper is rotated); with option 2 the
    // hover band, else the selection band when the row is drawn selected.
    virtual void _RedrawSupport(CInfoDessin& clDessin, int nA, int nOption);
    virtual void Redraw(CInfoDessin& clDessin, int nA, int nB);
    // -1: the support of no particular row.
    virtual long vnGetLigneDansZR() { return -1; }
    virtual int veGetTypeSupport() { return 0; }
    virtual CFenSupportChampZR* vpclCastToFenSupportChampZR() { return this; }

    bool bEraseBackground(const CInfoDessin&) override { return true; }
    bool bDoubleBuffer() override { return false; }
    bool vbNCTransparent() override { return false; }
};

// The view of a looper's support window on Qt: the support colour over the
// whole window, then the selection band of the looper's current row.
class CVueFenSupportChampZR_QT : public CVueBase_QT {
public:
    explicit CVueFenSupportChampZR_QT(CFenSupportChampZR* pclFenetre);

    IVueChamp* vpiGetVueChamp() override { return nullptr; }
    bool vbUtilisePeintre() override { return true; }
    void _vOnModifModele(eVUEMODIF, unsigned, long) override {}
    void _vOnModifPropModele(EPropriete, unsigned, long) override {}
    void _vOnModifPropSousElemModele(EPropriete, int, unsigned, long) override {}

    void vDessinClientAt(const CInfoDessin& clDessin) override;
    bool vbAffichageQT() override { return false; }
};
