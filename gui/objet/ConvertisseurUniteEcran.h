// The screen-unit converters that objects with code hand out
// (vpiGetConvertisseurUniteEcran, base/abi/IConvertisseurUniteEcran.h).
// The base object's converts nothing (factor 1.0, every value back as
// given). The GUI module's objects hand out one bound to the object, which
// converts through the unit conversions of the window part that owns the
// object. Product units are screen pixels at 96 dots per inch here, so both
// directions give back their input; the chain is followed all the same, so
// that a window with another unit system converts correctly.
#pragma once

#include "base/abi/IConvertisseurUniteEcran.h"
#include "base/objects/AddRefRelease.h"

class CFenCommun;
class CObjetAPCodeOBJ;
class IObjetAPCodeOBJ;

// The converter of CObjetAPCode: no window to convert through.
class CConvertisseurUniteEcranNonDispo final
    : public CImplInterfaceAddRefRelease<IConvertisseurUniteEcran, CAddRefRelease> {
public:
    // Count 1: the caller's reference.
    CConvertisseurUniteEcranNonDispo() = default;

    int vnVersion_IConversionUniteEcran() override { return 0; }
    double vdGetFacteurGrandePolice(const wchar_t*) override { return 1.0; }
    int vnGetCoordonneeEditeurVersEcran(int nValeur) override { return nValeur; }
    int vnGetCoordonneeEcranVersEditeur(int nValeur) override { return nValeur; }
};

// The converter of CObjetAPCodeOBJ. Without a window part, a module object
// or an owner, a value comes back unchanged.
class CConvertisseurUniteEcranOBJ final
    : public CImplInterfaceAddRefRelease<IConvertisseurUniteEcran, CAddRefRelease> {
public:
    // Count 1. The object is not referenced: the converter must not
    // outlive it.
    explicit CConvertisseurUniteEcranOBJ(CObjetAPCodeOBJ* pclObjet) : m_pclObjet(pclObjet) {}

    int vnVersion_IConversionUniteEcran() override { return 0; }
    double vdGetFacteurGrandePolice(const wchar_t*) override { return 1.0; }
    // The owner's nConvertAPIVersPX(nConvertKVVersAPI(value)).
    int vnGetCoordonneeEditeurVersEcran(int nValeur) override;
    // The owner's nConvertAPIVersKV(nConvertPXVersAPI(value)).
    int vnGetCoordonneeEcranVersEditeur(int nValeur) override;

    CObjetAPCodeOBJ* pclGetObjet() const { return m_pclObjet; }

    // What the window part gives the converter, since the object model
    // cannot see its class (installed with its other hooks; null removes
    // them, and every value then comes back unchanged). The caller keeps
    // the record alive.
    struct STCrochets {
        // The module object of the window part, or null.
        void* (*pfnComposante)(CFenCommun* pclFen);
        // The window part that owns the object, handed the object's
        // interface, or null.
        CFenCommun* (*pfnProprietaire)(CFenCommun* pclFen, CObjetAPCodeOBJ* pclObjet, IObjetAPCodeOBJ* piObjet);
        // The owner's two chains of conversions.
        int (*pfnEditeurVersEcran)(CFenCommun* pclFen, int nValeur);
        int (*pfnEcranVersEditeur)(CFenCommun* pclFen, int nValeur);
    };
    static void s_SetCrochets(const STCrochets* pst);

private:
    // Converts through the owner with pfn, or answers the value unchanged.
    int _nConvertitParProprietaire(int nValeur, int (*STCrochets::*pfn)(CFenCommun*, int));

    CObjetAPCodeOBJ* m_pclObjet;
};
