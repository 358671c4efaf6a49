// What the bar-code fuzz targets share: the module's services handed to the
// base library (string allocator, locale), a bar-code object's settings
// part, and a symbology that only takes values and pictures.
#pragma once
#include <cstdlib>

#include "barcodes/symbologie/CodeBarreBase.h"
#include "barcodes/symbologie/ReglagesCodeBarre.h"
#include "fuzz/FuzzServices.h"

namespace fuzzbarc {

inline void Verifie(bool b) {
    if (!b) abort();
}

class CReglagesFuzz final : public CReglagesCodeBarre {
public:
    const wchar_t* pszErreur() const { return m_sLastErrorMessage.pszGet(); }
    void SetNiveau(int n) { m_nErrorCorrectionLevel = n; }
};

class CSymbologieFuzz final : public CCodeBarreBase {
public:
    explicit CSymbologieFuzz(CReglagesCodeBarre* p, bool bFormatage = false) : CCodeBarreBase(p), m_bFormatage(bFormatage) {}
    unsigned int vnGetOptionsMask() override { return 0xFFFFFFFFu; }
    bool vbCaractereFormatage(int c) override { return m_bFormatage && (c == ' ' || c == '-'); }
    int vnGenereSequence() override { return 0; }
    int vnGetRectangleMin(int& w, int& h) override {
        w = h = 0;
        return 0;
    }
    int _vnUpdateDimensions() override { return 0; }
    int _vnDessineBarres(IPeintre*, double) override { return 0; }

private:
    bool m_bFormatage;
};

}  // namespace fuzzbarc

// The painter module, which the targets that draw load, keeps its Qt
// application (screens, platform plugin) and fontconfig its blocks for the
// life of the process. Weak: the targets share one fuzz program.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libQt5Gui.so\nleak:libQt5Core.so\nleak:libqoffscreen.so\n";
}
