// The print options of a table printed through the spreadsheet export:
// they carry the export's page setup to the printing. Counted: the object
// starts with a count of 1 and destroys itself at 0.
#pragma once

#include "base/objects/AddRefRelease.h"

class IMiseEnPageXLS;
class IOptionImpressionImage;
class IOptionImpressionDocPagine;

// The options a print receives, by slot; each kind of print answers the
// cast to its own options and null to the others.
class IOptionImpression {
public:
    virtual int vAddRef() = 0;                                                // 0
    virtual int vRelease() = 0;                                               // 1
    virtual int vnGetVersion() = 0;                                           // 2
    virtual IOptionImpressionImage* vpiCastToIOptionImpressionImage() = 0;    // 3
    virtual IOptionImpressionDocPagine* vpiCastToIOptionImpressionDocPagine() = 0;  // 4
    // The spreadsheet page setup (no reference added), or null.
    virtual IMiseEnPageXLS* vpiGetMiseEnPageXLS() = 0;  // 5
    virtual ~IOptionImpression() = default;             // 6
};

class COptionImpressionXLS final : public CImplInterfaceAddRefRelease<IOptionImpression, CAddRefRelease> {
public:
    static constexpr int VERSION = 2;

    // Takes a reference on the page setup when one is given.
    explicit COptionImpressionXLS(IMiseEnPageXLS* piMiseEnPage);
    COptionImpressionXLS(const COptionImpressionXLS&) = delete;
    COptionImpressionXLS& operator=(const COptionImpressionXLS&) = delete;

    int vnGetVersion() override { return VERSION; }
    IOptionImpressionImage* vpiCastToIOptionImpressionImage() override { return nullptr; }
    IOptionImpressionDocPagine* vpiCastToIOptionImpressionDocPagine() override { return nullptr; }
    IMiseEnPageXLS* vpiGetMiseEnPageXLS() override { return m_piMiseEnPage; }

private:
    // Releases the page setup.
    ~COptionImpressionXLS() override;

    IMiseEnPageXLS* m_piMiseEnPage = nullptr;  // one reference, may be null
};
