// The chart control (control type 33): an image control that shows a chart.
// The full control (its chart description, record and properties) is still
// to come; this class gives its type and its controller.
#pragma once

#include "gui/controles/ChampImage.h"

class CChampGraphe : public CChampImage {
public:
    uint32_t dwGetId() override { return 33; }
    int nGetIDObjet() override { return 33; }
    CChampGraphe* vpclCastToChampGraphe() override { return this; }
    CControleurBase* vpclCreateControleur(int nType) override;
};
