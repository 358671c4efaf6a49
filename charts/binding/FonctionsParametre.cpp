// grParametre: one chart setting read or written by number. Writes go to
// the requested parameters (taken into account at the next drawing) unless
// the setting says otherwise; reads come from the drawing parameters (the
// copy made at the last drawing) unless it says otherwise. Neither raises.
#include <cstdint>

#include "base/abi/IGraphe.h"
#include "base/values/Any.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"

namespace {

// A boolean setting takes integers (types 4 and 8) and booleans as they
// are; any other value gives the setting's default.
int32_t nBooleen(const CAny* pclValeur, int32_t nDefaut) {
    if (!pclValeur) return nDefaut;
    switch (pclValeur->nGetTypeCode()) {
        case ANYTYPE_KLBOOL:
        case ANYTYPE_KLUI4:
        case ANYTYPE_KLI4: {
            int64_t ll = 0;
            if (pclValeur->nGetINT_64(&ll) >= 100) return nDefaut;
            return static_cast<int32_t>(ll);
        }
        default:
            return nDefaut;
    }
}

// An integer setting: the value's integer conversion, 0 when it has none.
int32_t nEntier(const CAny* pclValeur) {
    int n = 0;
    if (!pclValeur || pclValeur->nGetINT(&n) >= 100) return 0;
    return n;
}

// A real setting: only a real is taken, anything else gives 0.
double dReel(const CAny* pclValeur) {
    double d = 0;
    if (!pclValeur || pclValeur->nGetTypeCode() != ANYTYPE_KLR8 || pclValeur->nGetREAL(&d) >= 100) return 0;
    return d;
}

CAny clBooleen(bool b) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLBOOL);
    const int n = b ? 1 : 0;
    cl.SetValue(&n);
    return cl;
}

CAny clEntier(int32_t n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    const int v = n;
    cl.SetValue(&v);
    return cl;
}

CAny clReel(double d) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLR8);
    cl.SetValue(&d);
    return cl;
}

// Numbers of the seven reals of the 3D pie view.
constexpr int kPREMIER_REEL_VUE3D = 7;
constexpr int kDERNIER_REEL_VUE3D = 13;

// The drawing support's version, 0 without a support.
int nVersionSupport(ISupportDessinGraphe* piSupport) { return piSupport ? piSupport->vnGetVersion() : 0; }

}  // namespace

void CGRF::_grParametre(Graphe& clGraphe, int nParametre, CAny* pclValeur) {
    CParamGraphe& clParam = clGraphe.clGetParamDemande();
    STGrapheInfoAxes& stAxes = clParam.stAxes;
    STGrapheInfoDivers& stDivers = clParam.stDivers;
    if (nParametre >= kPREMIER_REEL_VUE3D && nParametre <= kDERNIER_REEL_VUE3D) {
        clParam.adVue3D[nParametre - kPREMIER_REEL_VUE3D] = dReel(pclValeur);
        return;
    }
    switch (nParametre) {
        case 0: stAxes.bPasXAuto = nBooleen(pclValeur, 1); break;
        case 1: stAxes.bPasYAuto = nBooleen(pclValeur, 1); break;
        case 2: stDivers.bTraitPlein = nBooleen(pclValeur, 0); break;
        case 3: stDivers.n208 = nBooleen(pclValeur, 0); break;
        case 4: stDivers.n212 = nEntier(pclValeur); break;
        case 5: stAxes.eOrientationLibellesX = nEntier(pclValeur); break;
        case 6: stAxes.eOrientationLibellesY = nEntier(pclValeur); break;
        case 15: {
            // The palette kind holds at once, without waiting for a drawing.
            const int32_t n = nEntier(pclValeur);
            stDivers.ePalette = n;
            clGraphe.clGetParamDessin().stDivers.ePalette = n;
            break;
        }
        case 16: stDivers.nExcentrageDefaut = nEntier(pclValeur); break;
        case 17: stDivers.n252 = nBooleen(pclValeur, 0); break;
        case 18: stDivers.n264 = nEntier(pclValeur); break;
        // The setting says "simple smoothing": the stored word is its negation.
        case 19: stDivers.bLissageAvance = nBooleen(pclValeur, 1) == 0 ? 1 : 0; break;
        case 21: clParam.bSunburstInteractif = nBooleen(pclValeur, 0); break;
        case 22: clParam.eSunburstOrientationTexte = nBooleen(pclValeur, 0); break;
        case 23: clParam.nSunburstNiveauMax = nEntier(pclValeur); break;
        case 24: clParam.clCouleursAltitude.SetAlgoPalier(nEntier(pclValeur)); break;
        case 25: stDivers.n348 = nBooleen(pclValeur, 0); break;
        case 26: stDivers.n352 = nBooleen(pclValeur, 0); break;
        case 27: clParam.eSunburstComplement = nEntier(pclValeur); break;
        case 28: stDivers.eProjection3D = nEntier(pclValeur); break;
        case 29: stAxes.bQuadrillageHorizontal = nBooleen(pclValeur, 0); break;
        case 30: stAxes.bQuadrillageVertical = nBooleen(pclValeur, 0); break;
        // The range-slider spaces belong to the control that follows the
        // chart; without one nothing is kept.
        case 31:
            if (IGrapheListener* pi = clGraphe.piGetListener()) pi->vActiveZoomHorizontal(nEntier(pclValeur) != 0);
            break;
        case 32:
            if (IGrapheListener* pi = clGraphe.piGetListener()) pi->vActiveZoomVertical(nEntier(pclValeur) != 0);
            break;
        case 33:
            if (IGrapheListener* pi = clGraphe.piGetListener()) pi->vRestaureZoomInitial();
            clGraphe.ResetOrigine(1);
            clGraphe.ResetOrigine(0);
            clGraphe.vResetBornesZoom();
            break;
        case 34:
            // A legend placed by position is no longer laid out by hand.
            stDivers.bDispositionManuelle = 0;
            clGraphe.SetPosLegende(nEntier(pclValeur));
            break;
        case 35: {
            ISupportDessinGraphe* piSupport = clGraphe.piGetSupportDessin();
            if (nVersionSupport(piSupport) > 4) piSupport->vActiveAnim(nEntier(pclValeur) != 0);
            break;
        }
        case 36: stDivers.bDegrade = nBooleen(pclValeur, 0); break;
        case 37: stDivers.bLissage = nBooleen(pclValeur, 0); break;
        case 38: {
            ISupportDessinGraphe* piSupport = clGraphe.piGetSupportDessin();
            if (nVersionSupport(piSupport) > 7) piSupport->vActiveOption(0, nEntier(pclValeur) != 0);
            break;
        }
        case 39: stDivers.bHorizontalCategorie = nBooleen(pclValeur, 0); break;
        case 40: stDivers.eAgregationBarres = nEntier(pclValeur); break;
        case 43: clParam.bEchantillonnage = nBooleen(pclValeur, 0); break;
        default: break;  // 14, 20, 41, 42 and unknown numbers: nothing to write
    }
}

CAny CGRF::_grParametre(Graphe& clGraphe, int nParametre) {
    const CParamGraphe& clDessin = clGraphe.clGetParamDessin();
    const STGrapheInfoAxes& stAxes = clDessin.stAxes;
    const STGrapheInfoDivers& stDivers = clDessin.stDivers;
    if (nParametre >= kPREMIER_REEL_VUE3D && nParametre <= kDERNIER_REEL_VUE3D)
        return clReel(clDessin.adVue3D[nParametre - kPREMIER_REEL_VUE3D]);
    switch (nParametre) {
        case 0: return clBooleen(stAxes.dPasX == 0);
        case 1: return clBooleen(stAxes.dPasY == 0);
        case 2: return clBooleen(stDivers.bTraitPlein != 0);
        case 3: return clBooleen(stDivers.n208 != 0);
        case 4: return clEntier(stDivers.n212);
        case 5: return clEntier(stAxes.eOrientationLibellesX);
        case 6: return clEntier(stAxes.eOrientationLibellesY);
        case 15: return clEntier(clGraphe.clGetParamDemande().stDivers.ePalette);
        case 16: return clEntier(stDivers.nExcentrageDefaut);
        case 17: return clBooleen(stDivers.n252 != 0);
        case 18: return clEntier(stDivers.n264);
        case 19: return clBooleen(clGraphe.bGetAdvancedSpline(-1));
        case 20: return clReel(clGraphe.vdGetPasXReel() == 0 ? 1 : 0);
        case 21: return clBooleen(clDessin.bSunburstInteractif != 0);
        case 22: return clBooleen(clDessin.eSunburstOrientationTexte != 0);
        case 23: return clEntier(clDessin.nSunburstNiveauMax);
        case 24: return clEntier(clGraphe.clGetCouleurAltitude(-1).veGetAlgoPalier());
        case 25: return clBooleen(stDivers.n348 != 0);
        case 26: return clBooleen(stDivers.n352 != 0);
        case 27: return clEntier(clDessin.eSunburstComplement);
        case 28: return clEntier(stDivers.eProjection3D);
        case 29: return clBooleen(stAxes.bQuadrillageHorizontal != 0);
        case 30: return clBooleen(stAxes.bQuadrillageVertical != 0);
        // Written as a space, read back as whether there is one.
        case 31: return clBooleen(clGraphe.nGetEspaceRangeSliderHorizontal() != 0);
        case 32: return clBooleen(clGraphe.nGetEspaceRangeSliderVertical() != 0);
        case 33: return CAny();
        case 34: return clEntier(stDivers.ePosLegende);
        case 35: {
            ISupportDessinGraphe* piSupport = clGraphe.piGetSupportDessin();
            return clBooleen(nVersionSupport(piSupport) > 4 && piSupport->vbGereAnim());
        }
        case 36: return clBooleen(stDivers.bDegrade != 0);
        case 37: return clBooleen(clGraphe.bGetSpline(-1));
        case 38: {
            ISupportDessinGraphe* piSupport = clGraphe.piGetSupportDessin();
            return clBooleen(nVersionSupport(piSupport) > 7 && piSupport->vbOptionActive(0));
        }
        case 39: return clBooleen(stDivers.bHorizontalCategorie != 0);
        case 40: return clEntier(stDivers.eAgregationBarres);
        case 41: return CAny();
        case 42: return clBooleen(clGraphe.bEstComposite());
        case 43: return clBooleen(clDessin.bEchantillonnage != 0);
        default: return clEntier(0);
    }
}
