// The 3D scatter functions. A 3D scatter series n is its X, Y and Z values
// in series 3n-2, 3n-1 and 3n; its own settings (colour, points, links,
// altitude colours, projections) live on series 3n-2.
#include <cstdint>
#include <limits>

#include "base/abi/IPaletteCouleurGraphe.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"
#include "charts/series/Data.h"

namespace {

// Series 3n - r of the application's 3D series n; a number the series set
// cannot hold becomes 0, which it refuses.
int nSerie3D(int nSerie, int r) {
    const int64_t n = 3 * int64_t{nSerie} - r;
    return n < 1 || n > std::numeric_limits<int>::max() ? 0 : static_cast<int>(n);
}

constexpr uint32_t kPOINT_SANS_COULEUR = 0xFBADC0DE;
constexpr int kPOINT_SANS_TYPE = -2;

}  // namespace

void CGRF::_grNuage3DAjouteDonnee(Graphe& clGraphe, int nSerie, double dX, double dY, double dZ, int nCouleurPoint,
                                  int eTypePoint) {
    CData& clData = clGraphe.clGetData();
    IPaletteCouleurGraphe* piPal = clGraphe.piGetPaletteCouleur(PROVENANCE_SERIE);
    const int eType = clGraphe.eGetTypeGraphe();
    const int nX = nSerie3D(nSerie, 2);
    const bool bNouvelle = int64_t{clData.nGetNbSlots()} <= 3 * int64_t{nSerie} - 2;
    const double ad[3] = {dX, dY, dZ};
    for (int i = 0; i < 3; ++i)
        if (!clData.bAddValeur(piPal, nSerie3D(nSerie, 2 - i), ad[i], eType)) clGraphe.SetErreur(GRF_CODE_SERIES);
    if (bNouvelle) {
        const uint32_t cr = piPal ? piPal->vcrGetCouleur(static_cast<long>(3 * int64_t{nSerie} - 3)) : 0;
        if (!clData.bSetCouleurSerie(piPal, nX, cr, eType)) RaiseError(&gstMyModuleInfo6, GRFERR_REFUS_SERIES);
    }
    // A refusal of the values is raised now: the point settings would go
    // to a point that does not exist.
    if (clGraphe.nGetErreur() != GRF_PAS_D_ERREUR) {
        const int nCode = clGraphe.nGetErreur();
        clGraphe.SetErreur(GRF_PAS_D_ERREUR);
        RaiseError(&gstMyModuleInfo6, nCode);
        return;
    }
    const int c = clData.nGetMaxCategorieSerie(nX);
    if (static_cast<uint32_t>(nCouleurPoint) != kPOINT_SANS_COULEUR &&
        !clData.bSetCouleurPoint(nX, c, static_cast<uint32_t>(nCouleurPoint)))
        clGraphe.SetErreur(GRF_CODE_SERIES);
    if (eTypePoint != kPOINT_SANS_TYPE && !clData.bSetTypePoint(nX, c, eTypePoint)) clGraphe.SetErreur(GRF_CODE_SERIES);
}

void CGRF::_grNuage3DCouleurAltitude(Graphe& clGraphe, int nSerie, int nCouleur, double dAltitude) {
    if (CCouleurAltitude* pcl = clGraphe.pclGetCouleurAltitudeSeriePourModif(nSerie3D(nSerie, 2)))
        pcl->AddCouleurAltitude(dAltitude, static_cast<unsigned int>(nCouleur));
}

void CGRF::_grNuage3DSupprimeCouleurAltitude(Graphe& clGraphe, int nSerie) {
    if (CCouleurAltitude* pcl = clGraphe.pclGetCouleurAltitudeSeriePourModif(nSerie3D(nSerie, 2)))
        pcl->ClearCouleurAltitudes();
}

void CGRF::_grNuage3DSupprimeCouleurAltitude(Graphe& clGraphe, int nSerie, double dAltitude) {
    if (CCouleurAltitude* pcl = clGraphe.pclGetCouleurAltitudeSeriePourModif(nSerie3D(nSerie, 2)))
        pcl->SupprimeCouleurAltitude(dAltitude);
}

void CGRF::_grNuage3DReliePoint(Graphe& clGraphe, int nSerie, int eStyle) {
    const int nX = nSerie3D(nSerie, 2);
    if (eStyle == 0) {
        clGraphe.SetReliePoints(nX, 2);
        return;
    }
    clGraphe.SetReliePoints(nX, 1);
    // Styles 2, 3, 4 are the line types 1, 2, 3; any other a solid line.
    const int eTrait = eStyle >= 2 && eStyle <= 4 ? eStyle - 1 : 0;
    clGraphe.clGetData().bSetTypeTraitSerie(clGraphe.piGetPaletteCouleur(PROVENANCE_SERIE), nX, eTrait,
                                            clGraphe.eGetTypeGraphe());
}

void CGRF::_grNuage3DProjection(Graphe& clGraphe, int nSerie, int ePlan, int eStyle) {
    // Styles 0 to 4 are the pens "none", solid, dashed, dotted, dash-dot.
    static constexpr int kaStylo[5] = {6, 0, 1, 2, 3};
    const int eStylo = eStyle >= 0 && eStyle <= 4 ? kaStylo[eStyle] : 0;
    const int nX = nSerie3D(nSerie, 2);
    switch (ePlan) {
        case 0: clGraphe.SetTypeProjectionXYSerie(nX, eStylo); break;
        case 1: clGraphe.SetTypeProjectionXZSerie(nX, eStylo); break;
        case 2: clGraphe.SetTypeProjectionYZSerie(nX, eStylo); break;
        default: break;
    }
}
