// The tooltip record a chart fills for the chart control when the mouse
// rests on it (IGraphe::bGetInfoTooltip). The caller sets the version first;
// the chart fills only the fields of that version and older ones. The texts
// are the base library's counted strings, the chart writing them through
// its own copy of the library into strings the caller owns (null: the text
// is not wanted).
#pragma once
#include <cstdint>

class CTString;

struct STInfoBulleGraphe {
    uint32_t nVersion = 4;
    CTString* psTexte = nullptr;   // the tooltip text
    int32_t nSerie = -1;           // the series under the point, -1 none
    int32_t nCategorie = -1;       // the category under the point, -1 none
    uint32_t crCouleur = 0xFBADC0DE;
    // From version 2: the point's type and size (series of points).
    int32_t eTypePoint = -1;
    int32_t nTaillePoint = -1;
    // From version 3: the tooltip of the whole category.
    CTString* psTexteCategorie = nullptr;
    // From version 4: the point's border colour.
    uint32_t crCouleurBordure = 0xFBADC0DE;
};
