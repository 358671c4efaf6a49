// The scatter and stock chart functions. Both kinds keep one series of the
// application as consecutive series of the series set: a scatter series n
// is the X values in series 2n-1 and the Y values in 2n; a stock series n
// is its four values in series 4n-3 to 4n.
#include <cstdint>
#include <limits>

#include "base/abi/IPaletteCouleurGraphe.h"
#include "base/abi/IVM.h"
#include "base/errors/XError.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"
#include "charts/series/Data.h"

namespace {

IPaletteCouleurGraphe* piPaletteSerie(Graphe& clGraphe) { return clGraphe.piGetPaletteCouleur(PROVENANCE_SERIE); }

// Underlying series k*n - r of the application's series n; a number the
// series set cannot hold becomes 0, which it refuses.
int nSousSerie(int nSerie, int k, int r) {
    const int64_t n = int64_t{k} * nSerie - r;
    return n < 1 || n > std::numeric_limits<int>::max() ? 0 : static_cast<int>(n);
}

// A refusal of the series set: the chart's pending 60004.
void RefusSerie(Graphe& clGraphe, bool bFait) {
    if (!bFait) clGraphe.SetErreur(GRF_CODE_SERIES);
}

// A new scatter series takes palette colour n-1 on its X series when the
// set held fewer than 2n series before the values were added; false when
// the series set refuses the colour.
bool bCouleurNouveauNuage(Graphe& clGraphe, int nSerie, bool bNouvelle) {
    if (!bNouvelle) return true;
    IPaletteCouleurGraphe* pi = piPaletteSerie(clGraphe);
    const uint32_t cr = pi ? pi->vcrGetCouleur(nSerie - 1) : 0;
    return clGraphe.clGetData().bSetCouleurSerie(pi, nSousSerie(nSerie, 2, 1), cr, clGraphe.eGetTypeGraphe());
}

bool bNouveauNuage(Graphe& clGraphe, int nSerie) {
    return int64_t{clGraphe.clGetData().nGetNbSlots()} < 2 * int64_t{nSerie};
}

}  // namespace

// ---- Scatter ----

void CGRF::_grNuageAjouteDonneeXY(Graphe& clGraphe, int nSerie, double dX, double dY) {
    if (nSerie == 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return;
    }
    const bool bNouvelle = bNouveauNuage(clGraphe, nSerie);
    CData& clData = clGraphe.clGetData();
    const int eType = clGraphe.eGetTypeGraphe();
    RefusSerie(clGraphe, clData.bAddValeur(piPaletteSerie(clGraphe), nSousSerie(nSerie, 2, 1), dX, eType));
    RefusSerie(clGraphe, clData.bAddValeur(piPaletteSerie(clGraphe), nSousSerie(nSerie, 2, 0), dY, eType));
    if (!bCouleurNouveauNuage(clGraphe, nSerie, bNouvelle)) RaiseError(&gstMyModuleInfo6, GRFERR_REFUS_SERIES);
}

void CGRF::_grNuageAjouteDonneeXY(Graphe& clGraphe, int nSerie, int nIndice, double dX, double dY) {
    if (nSerie == 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return;
    }
    const bool bNouvelle = bNouveauNuage(clGraphe, nSerie);
    CData& clData = clGraphe.clGetData();
    const int eType = clGraphe.eGetTypeGraphe();
    RefusSerie(clGraphe, clData.bSetValeur(piPaletteSerie(clGraphe), nSousSerie(nSerie, 2, 1), nIndice, dX, eType));
    RefusSerie(clGraphe, clData.bSetValeur(piPaletteSerie(clGraphe), nSousSerie(nSerie, 2, 0), nIndice, dY, eType));
    if (!bCouleurNouveauNuage(clGraphe, nSerie, bNouvelle)) RaiseError(&gstMyModuleInfo6, GRFERR_REFUS_SERIES);
}

double CGRF::_grNuageRecupereDonneeXY(Graphe& clGraphe, int nSerie, int nIndice, int eCoordonnee) {
    if (nSerie == 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return 0;
    }
    // Coordinate 2 is X; any other reads Y.
    const int n = nSousSerie(nSerie, 2, eCoordonnee == 2 ? 1 : 0);
    double d = 0;
    return n > 0 && clGraphe.bGetValeur(n, nIndice, &d) ? d : 0;
}

void CGRF::_grNuageCouleurSerie(Graphe& clGraphe, int nSerie, int nCouleur) {
    CData& clData = clGraphe.clGetData();
    const uint32_t cr = static_cast<uint32_t>(nCouleur);
    RefusSerie(clGraphe, clData.bSetCouleurSerie(piPaletteSerie(clGraphe), nSousSerie(nSerie, 2, 1), cr, clGraphe.eGetTypeGraphe()));
    RefusSerie(clGraphe, clData.bSetCouleurSerie(piPaletteSerie(clGraphe), nSousSerie(nSerie, 2, 0), cr, clGraphe.eGetTypeGraphe()));
}

void CGRF::_grNuageEtiquetteSerie(Graphe& clGraphe, int nSerie, const wchar_t* pszLabel) {
    RefusSerie(clGraphe, clGraphe.clGetData().bSetLabelSerie(piPaletteSerie(clGraphe), nSousSerie(nSerie, 2, 1), pszLabel,
                                                        clGraphe.eGetTypeGraphe()));
}

void CGRF::_grNuageReliePoint(Graphe& clGraphe, int bRelie) {
    clGraphe.clGetParamDemande().stDivers.bReliePoints = bRelie != 0 ? 1 : 0;
}

void CGRF::_grNuageReliePoint(Graphe& clGraphe, int nSerie, int bRelie) {
    // 1 linked, 2 not linked (0 would mean "as the chart").
    clGraphe.SetReliePoints(nSousSerie(nSerie, 2, 1), bRelie != 0 ? 1 : 2);
}

void CGRF::_grNuageTaillePoint(Graphe& clGraphe, int nTaille) { clGraphe.SetTaillePt(nTaille); }

// ---- Stock ----

void CGRF::_grBourseAjouteDonnee(Graphe& clGraphe, int nSerie, double d1, double d2, double d3, double d4) {
    if (nSerie == 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return;
    }
    CData& clData = clGraphe.clGetData();
    const int eType = clGraphe.eGetTypeGraphe();
    const double ad[4] = {d1, d2, d3, d4};
    for (int i = 0; i < 4; ++i)
        RefusSerie(clGraphe, clData.bAddValeur(piPaletteSerie(clGraphe), nSousSerie(nSerie, 4, 3 - i), ad[i], eType));
}

void CGRF::_grBourseAjouteDonnee(Graphe& clGraphe, int nSerie, int nCategorie, double d1, double d2, double d3,
                                 double d4) {
    if (nSerie == 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return;
    }
    CData& clData = clGraphe.clGetData();
    const int eType = clGraphe.eGetTypeGraphe();
    const double ad[4] = {d1, d2, d3, d4};
    for (int i = 0; i < 4; ++i)
        RefusSerie(clGraphe, clData.bSetValeur(piPaletteSerie(clGraphe), nSousSerie(nSerie, 4, 3 - i), nCategorie, ad[i], eType));
}

double CGRF::_grBourseRecupereDonnee(Graphe& clGraphe, int nSerie, int nCategorie, int eValeur) {
    if (nSerie == 0) {
        RaiseError(&gstMyModuleInfo6, GRFERR_PARAMETRE);
        return 0;
    }
    // 2, 3, 4: the first three values; anything else the fourth.
    const int r = eValeur == 2 ? 3 : eValeur == 3 ? 2 : eValeur == 4 ? 1 : 0;
    const int n = nSousSerie(nSerie, 4, r);
    double d = 0;
    return n > 0 && clGraphe.bGetValeur(n, nCategorie, &d) ? d : 0;
}
