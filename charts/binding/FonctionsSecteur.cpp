// The pie and donut functions: start angle, slice explosions (by portion
// number, by category label, or the default of every slice) and the size of
// the donut's hole.
#include <cstdint>

#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"
#include "charts/series/Data.h"

void CGRF::_grSecteurAngleDepart(Graphe& clGraphe, int nDegres) {
    // The angle is kept to 16 bits, as the stored settings always did.
    clGraphe.clGetParamDemande().SetAngle(static_cast<int16_t>(nDegres));
}

void CGRF::_grSecteurPartExcentree(Graphe& clGraphe, int nExcentrage) {
    clGraphe.clGetParamDemande().stDivers.nExcentrageDefaut = nExcentrage;
}

void CGRF::_grSecteurPartExcentree(Graphe& clGraphe, int nPortion, int nExcentrage) {
    clGraphe.SetExcentrage(nPortion, nExcentrage);
}

void CGRF::_grSecteurPartExcentree(Graphe& clGraphe, const wchar_t* pszCategorie, int nExcentrage) {
    CData& clData = clGraphe.clGetData();
    clData.bMAJDessin(&clGraphe);
    clGraphe.SignaleArretBorne();
    int c = clData.nGetIndiceCategorie(pszCategorie);
    if (c < 0) {
        // A category the pie does not have yet: created with value 0.
        clGraphe.SetValeurPourLibelleCategorie(pszCategorie, 1, 0);
        c = clData.nGetIndiceCategorie(pszCategorie);
    }
    // Still absent (refused): a negative portion changes nothing.
    clGraphe.SetExcentrage(c, nExcentrage);
}

void CGRF::_grDonutPourcentageTrou(Graphe& clGraphe, int nPourcentage) {
    clGraphe.clGetParamDemande().stDivers.n184 = nPourcentage;
}
