// The language type gglCoordonnée: a latitude and a longitude, in degrees,
// as a static map request takes them. A point set through the language
// raises its set flag; one built directly from two numbers does not.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "connectors/google/ObjetCarte.h"

class CCtxInfo;
class CXError;
class ITypeDescription;

class CGooglePoint final : public CObjetCarte<CGooglePoint> {
public:
    static inline ITypeDescription* ms_piType = nullptr;

    CGooglePoint() = default;
    CGooglePoint(double dLatitude, double dLongitude) : m_dLatitude(dLatitude), m_dLongitude(dLongitude) {}
    static CGooglePoint* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CGooglePoint(); }

    CGooglePoint& operator=(const CGooglePoint& cl);
    void RAZObjet(CCtxInfo*, CXError*);

    // "%f,%f": latitude and longitude with six decimals.
    const wchar_t* pszTexte();

    double m_dLatitude = 0;
    double m_dLongitude = 0;
    int32_t m_nDefini = 0;

private:
    std::wstring m_sTexte;
};
