// The colour palette a chart takes its series' default colours from: the
// GUI hands its control style's palette to the chart module, and the chart
// module makes its own default palettes. The slot order is a calling
// contract between the two modules.
#pragma once

class IPaletteCouleurGraphe {
public:
    static constexpr int VERSION = 1;
    virtual int vAddRef() = 0;                      // slot 0
    virtual int vRelease() = 0;                     // slot 1
    virtual ~IPaletteCouleurGraphe() = default;     // slots 2 and 3
    virtual int vnGetVersion() { return VERSION; }  // slot 4
    // The colour (0x00BBGGRR) of an index in the palette's series.
    virtual unsigned int vcrGetCouleur(long nIndice) = 0;  // slot 5
};
