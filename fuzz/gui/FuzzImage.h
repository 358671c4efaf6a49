// What the image control's fuzz targets share: the painter (FuzzPeintre.h)
// and an image control alive without a widget or a machine.
#pragma once
#include "fuzz/gui/FuzzPeintre.h"
#include "gui/controles/ChampImage.h"

namespace kvfuzzimage {

using kvfuzzpeintre::bPeintreDisponible;

class CImageFuzz : public CChampImage {
public:
    bool bVivant() override { return false; }
    IVM* piGetVM() override { return nullptr; }
    // The outer size and the interior, n pixels a side.
    void Taille(int n) {
        SetDimention_NoWindowCall(n, n);
        SetDimentionInt_NoWindowCall(n, n);
    }
};

}  // namespace kvfuzzimage
