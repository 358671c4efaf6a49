// The surface and heat-map functions. Both kinds keep every point in series
// 1, 2 and 3 (X, Y and the value), one point per category; their altitude
// colours and graduation labels are those of the requested parameters.
#include <cmath>
#include <cstdint>
#include <cwchar>

#include "base/abi/IPaletteCouleurGraphe.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "charts/entree/ModuleGRF.h"
#include "charts/model/Graphe.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"
#include "charts/series/Data.h"

namespace {

constexpr int kTYPE_SURFACE = 34;
constexpr int kTYPE_HEATMAP = 37;
constexpr int kTYPE_SURFACE_38 = 38;
// The product whose charts take surface points on any kind.
constexpr int kCODE_PRODUIT_SURFACE_LIBRE = 30;
// Not painted as a colour by _grHMCouleur, which takes it as the order to remove an altitude.
// Passed through an int parameter it arrives as -16777215, hence the cast to unsigned before the
// comparison.
constexpr unsigned int kCOULEUR_RETIRE = 0xFF000001;
constexpr const wchar_t* kVALEURS_VIDES = L"__grHMCouleurValeursVide__";

// True when either parameter block has the type: a type just requested is accepted before its
// first drawing, and the type last drawn is still accepted until the next one.
bool bTypeEst(const Graphe& clGraphe, int eType) {
    return clGraphe.clGetParamDessin().stDivers.eType == eType || clGraphe.clGetParamDemande().stDivers.eType == eType;
}

// Appends one point to series 1, 2, 3; a refusal is the pending 60004.
void AjoutePoint(Graphe& clGraphe, double dX, double dY, double dZ) {
    CData& clData = clGraphe.clGetData();
    IPaletteCouleurGraphe* pi = clGraphe.piGetPaletteCouleur(PROVENANCE_SERIE);
    const double ad[3] = {dX, dY, dZ};
    // Index i goes to series i + 1, so the order of ad is the storage order the reading functions
    // count on: X in 1, Y in 2, the value in 3.
    for (int i = 0; i < 3; ++i)
        if (!clData.bAddValeur(pi, i + 1, ad[i], clGraphe.eGetTypeGraphe())) clGraphe.SetErreur(GRF_CODE_SERIES);
}

}  // namespace

void CGRF::_grSurfaceAjouteDonnee(Graphe& clGraphe, double dX, double dY, double dZ) {
    const bool bPermis = CInformationDLL::ms_nCodeProduitReel == kCODE_PRODUIT_SURFACE_LIBRE ||
                         bTypeEst(clGraphe, kTYPE_SURFACE) || bTypeEst(clGraphe, kTYPE_HEATMAP) ||
                         bTypeEst(clGraphe, kTYPE_SURFACE_38);
    // The error is raised before any series is touched, so a refused call leaves the data as it
    // was.
    if (!bPermis) {
        RaiseError(&gstMyModuleInfo6, GRFERR_TYPE_SURFACE);
        return;
    }
    AjoutePoint(clGraphe, dX, dY, dZ);
}

double CGRF::_grSurfaceRecupereDonnee(Graphe& clGraphe, int nIndice, int eCoordonnee) {
    // Narrower than the test made when adding: only type 34 passes here, drawn or requested. Heat
    // maps are read by cell, through _grHMRecupereDonnee.
    if (!bTypeEst(clGraphe, kTYPE_SURFACE)) {
        RaiseError(&gstMyModuleInfo6, GRFERR_TYPE_SURFACE);
        return 0;
    }
    // Coordinate 0 is Y, 1 is X, any other the value.
    const int n = eCoordonnee == 0 ? 2 : eCoordonnee == 1 ? 1 : 3;
    double d = 0;
    // A missing point gives 0, which the caller cannot tell from a stored 0.
    return clGraphe.bGetValeur(n, nIndice, &d) ? d : 0;
}

void CGRF::_grSurfaceCouleurAltitude(Graphe& clGraphe, double dAltitude, int nCouleur) {
    clGraphe.clGetParamDemande().clCouleursAltitude.AddCouleurAltitude(dAltitude, static_cast<unsigned int>(nCouleur));
}

void CGRF::_grSurfaceSupprimeCouleurAltitude(Graphe& clGraphe) {
    clGraphe.clGetParamDemande().clCouleursAltitude.ClearCouleurAltitudes();
}

void CGRF::_grSurfaceSupprimeCouleurAltitude(Graphe& clGraphe, double dAltitude) {
    clGraphe.clGetParamDemande().clCouleursAltitude.SupprimeCouleurAltitude(dAltitude);
}

void CGRF::_grSurfaceQuadrillage(Graphe& clGraphe, int eGrille, int bActif) {
    // Grid 1, 0, 2: the three planes of the 3D frame, in the block's order.
    int32_t* an = clGraphe.clGetParamDemande().stAxes.anQuadrillage3D;
    // Numbers 0 and 1 are swapped between the caller and the array: grid 1 is an[0], grid 0 is
    // an[1]. Any other number changes nothing.
    switch (eGrille) {
        case 1: an[0] = bActif; break;
        case 0: an[1] = bActif; break;
        case 2: an[2] = bActif; break;
        default: break;
    }
}

void CGRF::_grSurfaceMaillage(Graphe& clGraphe, int bMaillage, int nCouleur) {
    STGrapheInfoDivers& st = clGraphe.clGetParamDemande().stDivers;
    st.anReserve272[1] = bMaillage;  // offset 276: the mesh is drawn
    // The colour is stored even when bMaillage is 0.
    st.cl280 = CCouleur(static_cast<unsigned int>(nCouleur));
}

void CGRF::_grSurfaceLibelleGraduation(Graphe& clGraphe, int eAxe, double dValeur, const wchar_t* pszLibelle) {
    clGraphe.clGetParamDemande().clLibellesGraduation.AjouteLibelleGraduation(eAxe, dValeur, pszLibelle);
}

void CGRF::_grSurfaceSupprimeLibelleGraduation(Graphe& clGraphe, int eAxe) {
    CLibelleGraduation& cl = clGraphe.clGetParamDemande().clLibellesGraduation;
    // Axis -1 is no axis number here: it selects the overload that takes no axis.
    if (eAxe == -1)
        cl.SupprimeLibelleGraduation();
    else
        cl.SupprimeLibelleGraduation(eAxe);
}

void CGRF::_grSurfaceSupprimeLibelleGraduation(Graphe& clGraphe, int eAxe, double dValeur) {
    clGraphe.clGetParamDemande().clLibellesGraduation.SupprimeLibelleGraduation(eAxe, dValeur);
}

void CGRF::_grHMAjouteDonnee(Graphe& clGraphe, int nX, int nY, double dValeur) {
    if (!bTypeEst(clGraphe, kTYPE_HEATMAP)) {
        RaiseError(&gstMyModuleInfo6, GRFERR_TYPE_SURFACE);
        return;
    }
    AjoutePoint(clGraphe, nX, nY, dValeur);
}

double CGRF::_grHMRecupereDonnee(Graphe& clGraphe, int nX, int nY) {
    const CData& clData = clGraphe.clGetData();
    // The latest point of a cell wins: categories are walked downwards.
    for (int64_t c = clData.nGetMaxCategorie(); c >= clData.nGetMinCategorie(); --c) {
        double dX = 0, dY = 0, dV = 0;
        const int nc = static_cast<int>(c);
        if (clData.bGetValeur(1, nc, &dX) && clData.bGetValeur(2, nc, &dY) && std::trunc(dX) == nX &&
            std::trunc(dY) == nY && clData.bGetValeur(3, nc, &dV))
            return dV;
    }
    return 0;
}

void CGRF::_grHMLibelleX(Graphe& clGraphe, int nIndice, const wchar_t* pszLibelle) {
    // Axis 1 is X and axis 0 is Y, the same numbering as the coordinates of
    // _grSurfaceRecupereDonnee.
    clGraphe.clGetParamDemande().clLibellesGraduation.AjouteLibelleGraduation(1, nIndice, pszLibelle);
}

void CGRF::_grHMLibelleY(Graphe& clGraphe, int nIndice, const wchar_t* pszLibelle) {
    clGraphe.clGetParamDemande().clLibellesGraduation.AjouteLibelleGraduation(0, nIndice, pszLibelle);
}

void CGRF::_grHMCouleur(Graphe& clGraphe, CAny* pclValeur, int nCouleur) {
    if (!pclValeur) return;
    CParamGraphe& clParam = clGraphe.clGetParamDemande();
    // The cast further down converts the value in place, so it works on a copy and the caller's
    // value keeps its type.
    CAny clCopie(*pclValeur);
    // Strings are compared with the keyword before the numeric cast. The match is exact, case
    // included; any other string goes on to the cast like the remaining types.
    if (clCopie.nGetTypeCode() == ANYTYPE_KLDSTRW) {
        CXYString<wchar_t> s;
        clCopie.__nFillString(s, nullptr);
        if (s.pszGet() && std::wcscmp(s.pszGet(), kVALEURS_VIDES) == 0) {
            clParam.stDivers.cl340 = CCouleur(static_cast<unsigned int>(nCouleur));
            return;
        }
    }
    double d = 0;
    // A value that is no number sets nothing.
    if (clCopie.__nCastTo(ANYTYPE_KLR8, nullptr, 1) >= 100 || clCopie.nGetREAL(&d) >= 100) return;
    if (static_cast<unsigned int>(nCouleur) == kCOULEUR_RETIRE)
        clParam.clCouleursAltitude.SupprimeCouleurAltitude(d);
    else
        clParam.clCouleursAltitude.AddCouleurAltitude(d, static_cast<unsigned int>(nCouleur));
}
