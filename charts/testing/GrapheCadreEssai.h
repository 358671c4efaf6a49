// A chart kind for the tests of the layout and the drawing entry: its Draw
// lays the chart out and draws what every kind shares (the title and the
// legend) and no plot: the chart rectangle (adjusted), the title band, the
// legend, and the rest as the plot rectangle.
#pragma once
#include "charts/model/Graphe.h"

namespace kvgrf_essai {

class CGrapheCadreEssai : public Graphe {
public:
    // How many times Draw ran.
    int nNbDessins = 0;
    void Draw() override {
        ++nNbDessins;
        GetGrapheRect(&rcGetLibre(), 1);
        DessineTitre();
        _RenderLegende(&rcGetLibre());
        SetRectGrapheFinal(rcGetLibre());
    }
};

}  // namespace kvgrf_essai
