// The waterfall, multi-level pie and comparative chart functions. A
// multi-level pie addresses its portions by path (the category labels of
// series 1); the path syntax belongs to its drawer.
#include <cstdint>

#include "base/abi/IPaletteCouleurGraphe.h"
#include "base/strings/kldstr.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"
#include "charts/series/Data.h"

void CGRF::_grWaterfallTypeCategorie(Graphe& clGraphe, int nCategorie, int eTypeCategorie) {
    if (!clGraphe.clGetData().bSetTypeCategorieWaterfall(nCategorie, eTypeCategorie))
        clGraphe.SetErreur(GRF_CODE_SERIES);
}

void CGRF::_grWaterfallCouleur(Graphe& clGraphe, int eTypeCategorie, int nCouleur) {
    clGraphe.SetCouleurTypeCategorieWaterfall(eTypeCategorie, static_cast<unsigned int>(nCouleur));
}

void CGRF::_grSMNAjouteDonnee(Graphe& clGraphe, const wchar_t* pszChemin, double dValeur) {
    // A negative portion is drawn as its absolute value: the application is
    // warned, and the value is kept as given.
    if (dValeur < 0) clGraphe.LeveWarningExec(GRFWRN_VALEUR_NEGATIVE, 1);
    clGraphe.SetValeurPourLibelleCategorie(pszChemin, 1, dValeur);
}

void CGRF::_grSMNCouleurPortion(Graphe& clGraphe, const wchar_t* pszChemin, int nCouleur) {
    clGraphe.SetCouleurPourLibelleCategorie(pszChemin, 1, static_cast<uint32_t>(nCouleur));
}

double CGRF::_grSMNRecupereDonnee(Graphe& clGraphe, const wchar_t* pszChemin) {
    double d = 0;
    return clGraphe.vbGetValeurPourLibelleCategorie(pszChemin, 1, &d) ? d : 0;
}

CXYString<wchar_t> CGRF::_grSMNPortionRacine(Graphe& clGraphe, const wchar_t* pszChemin) {
    // The root drawn now, read before any change.
    const CTString sRacine = clGraphe.vcszRacineSunburst();
    if (pszChemin) {
        CTString& sDemandee = clGraphe.clGetParamDemande().sRacineSunburst;
        if (*pszChemin)
            sDemandee.Set(pszChemin);
        else
            sDemandee = CTString();
    }
    return sRacine.pszGet() ? CXYString<wchar_t>(sRacine.pszGet()) : CXYString<wchar_t>();
}

void CGRF::_grComparatifPositionSerie(Graphe& clGraphe, int nSerie, int ePosition) {
    clGraphe.SetErreur(GRF_PAS_D_ERREUR);
    if (!clGraphe.clGetData().bSetAxeSecondaireSerie(clGraphe.piGetPaletteCouleur(PROVENANCE_SERIE), nSerie,
                                                     ePosition == 2, clGraphe.eGetTypeGraphe()))
        clGraphe.SetErreur(GRF_CODE_SERIES);
}
