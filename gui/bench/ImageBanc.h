// The image control of the benchmarks: alive without a widget, its outer
// size and interior set by Interieur.
#pragma once
#include "gui/controles/ChampImage.h"

class CImageBanc : public CChampImage {
public:
    bool bVivant() override { return false; }
    void Interieur(int w, int h) {
        SetDimention_NoWindowCall(w, h);
        SetDimentionInt_NoWindowCall(w, h);
    }
};
