#include "gui/controles/VueChampGraphe.h"

#include "gui/controles/ChampImage.h"

CVueChampGraphe::CVueChampGraphe(CChamp* pclChamp) : CVueChampImage(pclChamp) {}

void CVueChampGraphe::vDessinClientAt(const CInfoDessin& clDessin) {
    CChampImage* pclChamp = _pclGetChampImage();
    if (!pclChamp) return;
    CVueChampImage::vDessinClientAt(clDessin);
    // Nothing is drawn over the cached chart: the control of this system
    // uses no advanced tooltips.
    if (!pclChamp->vbBulleAvanceesGraphe()) return;
}
