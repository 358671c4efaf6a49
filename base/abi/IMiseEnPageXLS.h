// The page setup of a spreadsheet document, as the spreadsheet export hands
// it to the module (with the print options of a table printed through the
// export). Counted: whoever keeps it takes a reference and drops it with
// vRelease. The page setup's own settings are the export's business; the
// module only passes it on, so only the counting slots are declared here.
#pragma once

class IMiseEnPageXLS {
public:
    // 0: one more reference; the new count.
    virtual int vAddRef() = 0;
    // 1: one reference less (the page setup is destroyed at 0); the new count.
    virtual int vRelease() = 0;

protected:
    ~IMiseEnPageXLS() = default;
};
