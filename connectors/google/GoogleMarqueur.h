// The language type gglMarqueur: a marker of a static map (position, size,
// colour among the service's named colours, one label letter) and its
// style and location texts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "connectors/google/ObjetCarte.h"

class CCtxInfo;
class CXError;
class ITypeDescription;

class CGoogleMarqueur final : public CObjetCarte<CGoogleMarqueur> {
public:
    static inline ITypeDescription* ms_piType = nullptr;
    static constexpr uint32_t kCOULEUR_DEFAUT = 255;

    CGoogleMarqueur() = default;
    static CGoogleMarqueur* s_pclCreeObjet(CCtxInfo*, CXError*) { return new CGoogleMarqueur(); }

    CGoogleMarqueur& operator=(const CGoogleMarqueur& cl);
    void RAZObjet(CCtxInfo*, CXError*);

    // A colour of the table is kept with its name; another gives 600015
    // and changes nothing.
    void SetCouleur(CCtxInfo*, CXError* pclErreur, int nCouleur);
    // "tiny", "small", "mid" or "" (compared exactly); else 600016.
    static bool __bCheckTaille(const wchar_t* psz, CXError* pclErreur);
    // The size written when it passes the check.
    void SetTaille(const wchar_t* psz, CXError* pclErreur);
    // The name of a colour of the table, or null.
    static const wchar_t* s_pszNomCouleur(int nCouleur);

    // "size:%s|color:%s", then "|label:" and the letter in capitals for a
    // letter or digit on a normal or "mid" marker.
    const wchar_t* pszGetStyle();
    // "%lf,%lf": latitude and longitude.
    const wchar_t* pszGetCoordonnees();

    double m_dLatitude = 0;
    double m_dLongitude = 0;
    std::wstring m_sTaille;
    int32_t m_nCouleur = kCOULEUR_DEFAUT;
    char m_cLettre = 0;
    std::wstring m_sNomCouleur;

private:
    std::wstring m_sStyle;
    std::wstring m_sCoordonnees;
};
