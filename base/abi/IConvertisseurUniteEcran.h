// The screen-unit converter that an object with code hands out
// (vpiGetConvertisseurUniteEcran) to code outside the window classes, above
// all the interfaces that controls give other modules: a coordinate from the
// window editor's units (product units) to screen pixels and back, and the
// large-font factor. Counted: the caller holds the reference it was given and
// drops it with vRelease. Values are signed 32-bit integers.
// The slot order is fixed; there is no destructor slot.
#pragma once

class IConvertisseurUniteEcran {
public:
    // 0: one more reference; the new count.
    virtual int vAddRef() = 0;
    // 1: one reference less; the converter is deleted when the count
    // reaches 0. The new count.
    virtual int vRelease() = 0;
    // 2: the same through a constant pointer.
    virtual int vRelease() const { return const_cast<IConvertisseurUniteEcran*>(this)->vRelease(); }
    // 3: the interface's version, 0.
    virtual int vnVersion_IConversionUniteEcran() = 0;
    // 4: the large-font factor of a font (its name; may be null).
    virtual double vdGetFacteurGrandePolice(const wchar_t* pszPolice) = 0;
    // 5: product units to screen pixels.
    virtual int vnGetCoordonneeEditeurVersEcran(int nValeur) = 0;
    // 6: screen pixels to product units.
    virtual int vnGetCoordonneeEcranVersEditeur(int nValeur) = 0;

protected:
    ~IConvertisseurUniteEcran() = default;
};
