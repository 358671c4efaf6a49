// The chart language functions that move the visible part of a chart (its
// origin, for plain values or for a time scale), zoom it and answer what
// lies under a screen point or where a point is drawn. They run from the
// event code of chart controls as well as on charts made by name; the
// chart's listener (the control that follows its ranges) is told of a zoom.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/abi/IGraphe.h"
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "base/gdi/Rectangle2D.h"
#include "base/values/Any.h"
#include "charts/model/EchelleTemporelle.h"
#include "charts/model/Graphe.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/model/GrapheInfoXY.h"
#include "charts/model/ParamGraphe.h"
#include "charts/module/GRF.h"

CAny GRF_clEntier(int n) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLI4);
    cl.SetValue(&n);
    return cl;
}

CAny GRF_clBooleen(bool b) {
    CAny cl;
    cl.__SetType(ANYTYPE_KLBOOL);
    const int n = b ? 1 : 0;
    cl.SetValue(&n);
    return cl;
}

namespace {

// The drawing support's version from which it answers the conversion
// factor for a context.
constexpr int kVERSION_FACTEUR = 10;
// A display scale closer to 1 than this is taken as 1.
constexpr double kECART_ECHELLE = 0.0001;

uint16_t wTypeDe(const CAny* pcl) { return pcl ? static_cast<uint16_t>(pcl->wGetType() & ANY_MASQUE_SANS_FLAG) : 0; }

CDureeBase clDureeDe(const CAny& cl) {
    CDureeBase d{};
    std::memcpy(&d, cl.pbyGetValeur(), sizeof d);
    return d;
}

CDateTime clDateDe(const CAny& cl) {
    CDateTime d{};
    std::memcpy(static_cast<CDateTimeBase*>(&d), cl.pbyGetValeur(), sizeof(CDateTimeBase));
    return d;
}

// A start or end value as a real: a copy converted by the base library; a
// conversion below 100 counts, and one that gives no real reads 0. False
// when the conversion fails (or no value was given).
bool bVersReel(const CAny* pcl, double* pd) {
    if (!pcl) return false;
    CAny clCopie(*pcl);
    if (clCopie.__nCastTo(ANYTYPE_KLR8, nullptr, 0) >= 100) return false;
    *pd = 0;
    clCopie.nGetREAL(pd);
    return true;
}

// The scale between the application's coordinates and the drawing's
// pixels, as the chart's drawing support gives it; false (scale 1) without
// a support or when the support cannot tell.
bool bEchelleAffichage(const Graphe& clGraphe, double* pdX, double* pdY) {
    ISupportDessinGraphe* pi = clGraphe.piGetSupportDessin();
    if (!pi) return false;
    double x = 1, y = 1;
    const bool b = pi->vnGetVersion() >= kVERSION_FACTEUR ? pi->vbGetFacteurConversion(0, &x, &y)
                                                            : pi->vbGetFacteurConversion_OBSOLETE(&x, &y);
    if (!b) return false;
    *pdX = x;
    *pdY = y;
    return true;
}

// The position of a time on the chart's time scale: 0 unless the chart has
// axes and a time scale.
template <typename T>
double dPositionTemps(const Graphe& clGraphe, const T& clTemps) {
    const CGraphe2DAvecAxe* p = clGraphe.vpclCastToGraphe2DAvecAxe();
    if (!p || !p->bEchelleTemporelleActive()) return 0;
    return p->clGetEchelleTemporelle().dTempsToX(clTemps);
}

}  // namespace

// ---- Origin and zoom ----

void CGRF::__grOrigine(Graphe& clGraphe, CAny* pclDebut) {
    const uint16_t w = wTypeDe(pclDebut);
    if (w == ANYTYPE_KLDUREE) {
        clGraphe.clGetParamDemande().SetOrigineXTemporelle(clDureeDe(*pclDebut));
    } else if (w == ANYTYPE_KLDATETIME) {
        clGraphe.clGetParamDemande().SetOrigineXTemporelle(clDateDe(*pclDebut));
    } else {
        double d = 0;
        if (bVersReel(pclDebut, &d)) clGraphe.SetOrigine(d);
    }
}

bool CGRF::__bGrOrigine(Graphe& clGraphe, CAny* pclDebut, CAny* pclFin, int eAxe, double* pdDebut,
                        double* pdFin) {
    const uint16_t w = wTypeDe(pclDebut);
    // Times only when both values are of the same time type, on the category axis.
    if (eAxe == 1 && w == wTypeDe(pclFin) && (w == ANYTYPE_KLDUREE || w == ANYTYPE_KLDATETIME)) {
        if (w == ANYTYPE_KLDUREE) {
            const CDureeBase d1 = clDureeDe(*pclDebut), d2 = clDureeDe(*pclFin);
            clGraphe.clGetParamDemande().SetOrigineXTemporelle(d1, d2);
            *pdDebut = dPositionTemps(clGraphe, d1);
            *pdFin = dPositionTemps(clGraphe, d2);
        } else {
            const CDateTime d1 = clDateDe(*pclDebut), d2 = clDateDe(*pclFin);
            clGraphe.clGetParamDemande().SetOrigineXTemporelle(d1, d2);
            *pdDebut = dPositionTemps<CDateTimeBase>(clGraphe, d1);
            *pdFin = dPositionTemps<CDateTimeBase>(clGraphe, d2);
        }
        return true;
    }
    double d1 = 0, d2 = 0;
    if (!bVersReel(pclDebut, &d1) || !bVersReel(pclFin, &d2)) return false;
    clGraphe.SetOrigine(d1, d2, eAxe);
    *pdDebut = d1;
    *pdFin = d2;
    return true;
}

void CGRF::_grOrigine(Graphe& clGraphe, CAny* pclDebut) {
    __grOrigine(clGraphe, pclDebut);
    clGraphe.vResetBornesZoom();
}

void CGRF::_grOrigine(Graphe& clGraphe, CAny* pclDebut, CAny* pclFin, int eAxe) {
    double d1 = 0, d2 = 0;
    __bGrOrigine(clGraphe, pclDebut, pclFin, eAxe, &d1, &d2);
    clGraphe.vResetBornesZoom();
}

void CGRF::_grZoom(Graphe& clGraphe, CAny* pclDebut) {
    clGraphe.vSauveBornesZoom();
    __grOrigine(clGraphe, pclDebut);
    if (IGrapheListener* pi = clGraphe.piGetListener()) {
        double d1 = 0, d2 = 0;
        clGraphe.GetOrigineXReelle(&d1, &d2);
        pi->vUpdateZoomHorizontal(d1, d2);
    }
}

void CGRF::_grZoom(Graphe& clGraphe, CAny* pclDebut, CAny* pclFin, int eAxe) {
    clGraphe.vSauveBornesZoom();
    double d1 = 0, d2 = 0;
    // The control is shown only a range that was applied.
    if (!__bGrOrigine(clGraphe, pclDebut, pclFin, eAxe, &d1, &d2)) return;
    IGrapheListener* pi = clGraphe.piGetListener();
    if (!pi) return;
    if (eAxe == 1)
        pi->vUpdateZoomHorizontal(d1, d2);
    else if (eAxe == 0)
        pi->vUpdateZoomVertical(d1, d2);
}

// ---- Point information ----

CAny CGRF::_grInfoXY(Graphe& clGraphe, int eInfo, int x, int y) {
    CAny clResultat = GRF_clEntier(0);
    double fX = 1, fY = 1;
    if (bEchelleAffichage(clGraphe, &fX, &fY)) {
        x = static_cast<int>(std::floor(x * fX + 0.5));
        y = static_cast<int>(std::floor(y * fY + 0.5));
    }
    if (eInfo < 0) {
        double d = 0;
        const CGraphe2DAvecAxe* p = clGraphe.vpclCastToGraphe2DAvecAxe();
        if (!p || !p->vbCoordEcranVersGraphe(CPoint2D(x, y), eInfo, d)) d = 0;
        clResultat.__SetType(ANYTYPE_KLR8);
        clResultat.SetValue(&d);
    } else {
        clGraphe.clGetInfoXY().bGetInfoXY(x, y, eInfo, &clResultat, pclGetError());
    }
    return clResultat;
}

CAny CGRF::_grInfoXY(Graphe& clGraphe, int eInfo) {
    CAny clResultat = GRF_clEntier(0);
    clGraphe.clGetInfoXY().bGetInfoXYCourant(eInfo, &clResultat, pclGetError());
    return clResultat;
}

double CGRF::_grInfoX(Graphe& clGraphe, int x) { return clGraphe.vdScreenToX(x); }

CAny CGRF::_grInfoPoint(Graphe& clGraphe, int eInfo, int nSerie, int nCategorie) {
    CAny clResultat = GRF_clEntier(0);
    clGraphe.bGetInfoPointSerie(eInfo, 1, nSerie, nCategorie, &clResultat, pclGetError());
    // A pixel position of a drawing made at another scale, back in the
    // application's coordinates.
    double f = 1, fY = 1;
    const uint16_t w = wTypeDe(&clResultat);
    if (bEchelleAffichage(clGraphe, &f, &fY) && std::fabs(f - 1) > kECART_ECHELLE && f > 0 &&
        (w == ANYTYPE_KLI4 || w == ANYTYPE_KLBOOL)) {
        int n = 0;
        clResultat.nGetINT(&n);
        const double d = std::trunc(n / f);
        clResultat = GRF_clEntier(d >= INT32_MAX ? INT32_MAX : d <= INT32_MIN ? INT32_MIN : static_cast<int>(d));
    }
    return clResultat;
}
