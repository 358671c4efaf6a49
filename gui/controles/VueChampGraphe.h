// The view of the chart control: it shows the chart's cached bitmap, built
// by the image view, and draws nothing over it (no advanced tooltips).
#pragma once

#include "gui/controles/VueChampImage.h"

// What a chart control asks of its view.
class IVueChampGraphe {
public:
    // The chart cache painter with one more reference, or null.
    virtual IPeintre* vpiGetCacheGraphe() = 0;

protected:
    ~IVueChampGraphe() = default;
};

class CVueChampGraphe : public CVueChampImage, public virtual IVueChampGraphe {
public:
    explicit CVueChampGraphe(CChamp* pclChamp);

    IVueChampGraphe* vpiGetVueChampGraphe() override { return this; }
    IVueChampImage* vpiGetVueChampImage() override { return this; }
    // The image view's cache, one more reference.
    IPeintre* vpiGetCacheGraphe() override { return CVueChampImage::vpiGetCacheGraphe(); }
    void _vApresDessinGraphe() override {}
    void vDessinClientAt(const CInfoDessin& clDessin) override;
};
