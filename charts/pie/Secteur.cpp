// The flat pie, donut and half pie: geometry, the painting of the slices
// with their relief, and the chart operations of this kind (Secteur.h).
// Value labels, hit tests, tooltips and legend items are in
// SecteurValeurs.cpp.
#include "charts/pie/Secteur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/abi/IPeintre.h"
#include "base/gdi/Brosse.h"
#include "base/gdi/Rectangle2D.h"
#include "base/gdi/Stylo.h"
#include "base/runtime/DLLExecution.h"
#include "charts/draw/OutilsDessin.h"
#include "charts/model/OutilsGraphe.h"
#include "charts/model/PixelGraphe.h"

namespace kvs = kvsecteur;

namespace {

constexpr uint32_t kSECTEUR_COULEUR_NON_DEFINIE = 0xFBADC0DE;
// Module options that let the emulated compact mode paint the slices.
constexpr uint32_t kSECTEUR_OPTIONS_COMPACT = 0x9080;

// A sum of pixels kept within the pixel bound.
int32_t nPixelSommeSecteur(int64_t n) {
    const int64_t b = kvgrf::nBornePixel();
    return static_cast<int32_t>(n > b ? b : n < -b ? -b : n);
}

// v truncated toward zero within 32 bits; not a number gives 0.
int32_t nTronqueSecteur(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Two angles that are the same direction (to within rounding).
bool bMemeDirectionSecteur(double a, double b) {
    const double d = dModulo2PI(a - b);
    return d < 1e-9 || d > kvs::TOUR - 1e-9;
}

bool bRectVideSecteur(const tagRECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

// The bottom of the disc (a direction pi modulo a full turn) at or after a.
double dBasApresSecteur(double a) {
    if (!std::isfinite(a)) return kvs::PI;
    return kvs::PI + kvs::TOUR * std::ceil((a - kvs::PI) / kvs::TOUR);
}

}  // namespace

CSecteur::CSecteur(int nTrouDefaut, int bDemiSecteur) : m_nTrouDefaut(nTrouDefaut), m_bDemiSecteur(bDemiSecteur) {}

CSecteur::~CSecteur() = default;

// ---- Settings of one drawing ----

bool CSecteur::bContourClair() const { return clGetParamDessin().stDivers.bCarreLegendeClair != 0; }
int CSecteur::nEpaisseur() const { return std::clamp(nGetEpaisseurTraitSerie(1), 0, 1 << 16); }
uint8_t CSecteur::nOpacite() const { return static_cast<uint8_t>(std::clamp(nGetOpaciteSerie(1), 0, 255)); }
uint32_t CSecteur::crContour() const { return clGetParamDessin().stDivers.aclCouleurs[6].nGetValeur(); }

CStylo CSecteur::clStyloSecteur(int nLargeur, uint32_t crCouleur) const {
    // Every pen carries the chart's rendering flag and line cap.
    CStylo cl(STYLO_PLEIN, nLargeur, CCouleur(crCouleur));
    cl.nRendu = clGetParamDessin().nRenduStylo;
    cl.eTerminaison = clGetParamDessin().eTerminaisonTrait;
    return cl;
}

// ---- Virtual operations ----

double CSecteur::vdGetAngle() const {
    const double a = Graphe::vdGetAngle();
    return bDemiSecteur() ? a + kvs::TROIS_QUARTS : a;
}

int CSecteur::vnGetExcentrage(int nCategorie) const {
    const int n = Graphe::vnGetExcentrage(nCategorie);
    if (n > 0) return n;
    const int t = nEpaisseur();
    if (bContourClair() && t >= 2) return t;
    return n;
}

uint32_t CSecteur::_vcrGetCouleurSerie(int nCategorie) const {
    const uint32_t cr = crGetCouleurPoint(1, nCategorie, true);
    if (cr != kSECTEUR_COULEUR_NON_DEFINIE) return cr;
    IPaletteCouleurGraphe* piPalette = const_cast<CSecteur*>(this)->piGetPaletteCouleur(PROVENANCE_DESSIN);
    return clGetData().crGetCouleurSerie(piPalette, nCategorie, nCategorie);
}

uint32_t CSecteur::__crGetCouleurCategorieSecteur(int nCategorie) const {
    const uint32_t cr = crGetCouleurPoint(1, nCategorie, true);
    return cr != kSECTEUR_COULEUR_NON_DEFINIE ? cr : _vcrGetCouleurSerie(nCategorie);
}

bool CSecteur::_vCalculeValeurAnim(int nSerie, int nCategorie, double* pdValeur) const {
    return pdValeur && clGetData().bGetValeur(nSerie, nCategorie, pdValeur);
}

bool CSecteur::_vbGetInfoPointSerieX(int, int, CAny*) { return false; }
bool CSecteur::_vbGetInfoPointSerieY(int, int, CAny*, int) { return false; }

// ---- Angles and points ----

bool CSecteur::bAnimSecteur() const {
    return nGetNbEtapeAnim() > 0 && nGetEtapeAnimCourante() != -1 && nGetProfondeur() == 0;
}

double CSecteur::dGetAnglePourValeur(double dValeur, int nSansAnimation) const {
    if (!(m_dTotal > 0) || !std::isfinite(m_dTotal)) return 0;
    double a = std::fabs(dValeur) / m_dTotal * (bDemiSecteur() ? kvs::PI : kvs::TOUR);
    if (nSansAnimation == 0 && bAnimSecteur()) a *= static_cast<double>(nGetEtapeAnimCourante()) / nGetNbEtapeAnim();
    return a;
}

CPoint2D CSecteur::stAngleToScreen(double dAngle, int nExtra, int nRayon) const {
    const double R = static_cast<double>(nRayon != -1 ? nRayon : m_nRayon) + nExtra;
    const int64_t dx = kvgrf::nPixelDepuisDouble(R * std::sin(dAngle));
    const int64_t dy = kvgrf::nPixelDepuisDouble(R * std::cos(dAngle));
    return CPoint2D(nPixelSommeSecteur(m_nCentreX + dx), nPixelSommeSecteur(m_nCentreY - dy));
}

// ---- Layout ----

// A slice's value: series 1 has one there and it is a finite number (a value
// that is not a number, or an infinite one, counts as missing: it would make
// every angle undefined).
static bool bValeurSecteur(const CSecteur& cl, int c, double* pd) {
    double v = 0;
    if (!cl.bGetValeur(1, c, &v) || !std::isfinite(v)) return false;
    *pd = v;
    return true;
}

void CSecteur::CalculeSomme() {
    m_dTotal = 0;
    const int nMax = nGetMaxCategorie();
    for (int64_t c = nGetMinCategorie(); c <= nMax; ++c) {
        double v = 0;
        if (bValeurSecteur(*this, static_cast<int>(c), &v)) m_dTotal += std::fabs(v);
    }
    // Finite values can still add up beyond the range of doubles.
    if (!std::isfinite(m_dTotal)) m_dTotal = 0;
}

void CSecteur::CalculeDisque(tagRECT rc) {
    int64_t l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    if (m_nTrouDefaut == 0) {
        const int d = nGetProfondeur();
        t += d;
        r -= d;
    }
    if (bContourClair()) {
        const int e = nEpaisseur();
        l += e, t += e, r -= e, b -= e;
    }
    const int64_t nRayon = std::min((b - t) / 2, (r - l) / 2);
    m_nRayon = nPixelSommeSecteur(nRayon);
    m_nCentreX = nPixelSommeSecteur((l + r) / 2);
    m_nCentreY = nPixelSommeSecteur((t + b) / 2);
    if (bDemiSecteur()) {
        const double a = dModulo2PI(vdGetAngle());
        const int64_t w = r - l, h = b - t;
        if (std::fabs(a) < 0.01) m_nCentreX = nPixelSommeSecteur(l + w / 4);
        if (std::fabs(a - kvs::DEMI_PI) < 0.01) m_nCentreY = nPixelSommeSecteur(t + h / 4);
        if (std::fabs(a - kvs::PI) < 0.01) m_nCentreX = nPixelSommeSecteur(r - w / 4);
        if (std::fabs(a - kvs::TROIS_QUARTS) < 0.01) m_nCentreY = nPixelSommeSecteur(b - h / 4);
    }
}

void CSecteur::CalculeTrou() {
    m_nRayonTrou = 0;
    if (m_nTrouDefaut == 0) return;
    const int nPourcentage = clGetParamDessin().stDivers.n184;
    const int p = nPourcentage >= 1 ? nPourcentage : m_nTrouDefaut;
    // A percentage beyond 100 would hide the whole disc: the hole stops at its edge.
    m_nRayonTrou = std::clamp(nTronqueSecteur(p / 100.0 * m_nRayon), 0, std::max(0, m_nRayon));
}

// ---- Drawing ----

void CSecteur::Draw() {
    const CParamGraphe& p = clGetParamDessin();
    if (nGetProfondeur() != 0) LeveWarningExec(kvs::WRN_RELIEF, 0);
    if (p.stDivers.n208) LeveWarningExec(kvs::WRN_LABELS_AUTOUR, 0);
    if (p.stDivers.n212) LeveWarningExec(kvs::WRN_LABELS_CHEVAUCHES, 0);

    IPeintre* pi = piGetPeintre();
    tagRECT& rc = rcGetLibre();
    GetGrapheRect(&rc, 1);
    if (bRectVideSecteur(rc)) return;
    if (pi) pi->SauveEtat();
    const bool bApres = p.stDivers.bDispositionManuelle != 0;
    const auto Fin = [&]() {
        if (pi) pi->RestaureEtat();
    };
    if (!bApres) {
        DessineTitre();
        if (bRectVideSecteur(rc)) return Fin();
        _RenderLegende(&rc);
    }
    SetRectGrapheFinal(rc);
    if (bRectVideSecteur(rc)) return Fin();

    CalculeSomme();
    if (m_dTotal == 0) return Fin();
    CalculeDisque(rc);
    CalculeTrou();
    AjusteValeur();
    // The hole keeps its share of the radius the labels left.
    CalculeTrou();
    if (m_nRayon < 1) return Fin();

    DessineDonnee();
    if (bApres) {
        DessineTitre();
        _RenderLegende(&rc);
    }
    if (bGetComplement(-1, 2) || bGetComplement(-1, 0) || bGetComplement(-1, 1)) DessineValeur();
    Fin();
}

void CSecteur::DessineDonnee() {
    // The emulated compact mode paints the slices only for the platforms
    // that render them (none is known here) or with the module options.
    if (pnGetMetriques() == ms_tabMetriquesCompact) {
        if ((CInformationDLL::ms_dwOptions & kSECTEUR_OPTIONS_COMPACT) == 0) return;
    }
    __DessineDonneeNormal();
}

void CSecteur::__DessineDonneeNormal() {
    struct SPart {
        int nCategorie;
        double dAngle;  // the slice's angle
    };
    std::vector<SPart> tab;
    const int nMax = nGetMaxCategorie();
    for (int64_t c = nGetMinCategorie(); c <= nMax; ++c) {
        double v = 0;
        if (bValeurSecteur(*this, static_cast<int>(c), &v)) tab.push_back({static_cast<int>(c), v});
    }
    const int n = static_cast<int>(tab.size());
    if (n == 0) return;
    for (SPart& s : tab) s.dAngle = dGetAnglePourValeur(s.dAngle, 0);
    const auto Peint = [&](int i, int nMode, double dDebut, double dFin, bool bMilieuDonne, double dMilieu,
                           bool bMilieuEntier) {
        const int c = tab[static_cast<size_t>(i)].nCategorie;
        DessinePart(nMode, dDebut, dFin, vnGetExcentrage(c), __crGetCouleurCategorieSecteur(c), bMilieuDonne, dMilieu,
                    bMilieuEntier);
    };
    const double a = vdGetAngle();
    if (bAnimSecteur()) {
        double s = a;
        for (int i = 0; i < n; ++i) {
            const double e = s + tab[static_cast<size_t>(i)].dAngle;
            Peint(i, 2, s, e, false, 0, false);
            s = e;
        }
        return;
    }
    // The front slice (under five eighths of a turn) and the back one (under
    // one eighth), with their start angles.
    int iF = -1, iB = -1;
    double dDebutF = a;
    {
        double s = a;
        for (int i = 0; i < n; ++i) {
            const double e = s + tab[static_cast<size_t>(i)].dAngle;
            if (iF < 0 && bAngleEntre(kvs::CINQ_HUITIEMES, s, e)) iF = i, dDebutF = s;
            if (iB < 0 && bAngleEntre(kvs::HUITIEME, s, e)) iB = i;
            s = e;
        }
        if (iB < 0) iB = n - 1;
    }
    const bool bFTrouve = iF >= 0;
    if (!bFTrouve) iF = 0, dDebutF = a;
    const bool bDemi = bDemiSecteur();
    const auto Suivant = [n](int i) { return i + 1 < n ? i + 1 : 0; };
    const auto Precedent = [n](int i) { return i > 0 ? i - 1 : n - 1; };

    // How the back slice is painted last: 2 whole, 1 its piece from the
    // start to the bottom, 0 nothing more.
    int nModeDernier = 2;
    // The forward run starts at iAvant (angle dAvant); the backward run at
    // the slice before iArriere, ending at dArriere.
    int iAvant = iF, iArriere = iF;
    double dAvant = dDebutF;
    double dArriere = bFTrouve || !bDemi ? dDebutF : dDebutF + kvs::PI;
    bool bAvant = true;
    if (iF == iB) {
        const double dDebutS = dDebutF, dFinS = dDebutF + tab[static_cast<size_t>(iF)].dAngle;
        if (!bDemi) {
            const int iN = Suivant(iF);
            if (iN != iF) {
                // Split at the bottom: the piece after it now, the piece
                // before it last; both move along the whole slice's middle.
                // A slice that starts past the bottom and does not reach it
                // again has no piece before it: it is painted whole now.
                if (dBasApresSecteur(dDebutS) < dFinS) {
                    Peint(iF, 0, dDebutS, dFinS, true, dModulo2PI((dDebutS + dFinS) / 2), false);
                    nModeDernier = 1;
                } else {
                    Peint(iF, 2, dDebutS, dFinS, false, 0, false);
                    nModeDernier = 0;
                }
                // The next slice takes the front slice's place.
                iAvant = iArriere = iN;
                dAvant = dArriere = dFinS;
            }
        } else {
            Peint(iF, 2, dDebutS, dFinS, false, 0, false);
            bAvant = false;
            nModeDernier = 0;
        }
    }
    // Forward from the front slice, clockwise, up to the back one.
    if (bAvant) {
        double s = dAvant;
        for (int i = iAvant, k = 0; i != iB && k < n; i = Suivant(i), ++k) {
            const double e = s + tab[static_cast<size_t>(i)].dAngle;
            Peint(i, 2, s, e, false, 0, false);
            s = e;
        }
    }
    // Backward from the slice before the front one, counter-clockwise, up
    // to the back one, each ending where the last one painted starts.
    double dFin = dArriere;
    for (int i = Precedent(iArriere), k = 0; i != iB && k < n; i = Precedent(i), ++k) {
        const double s = dFin - tab[static_cast<size_t>(i)].dAngle;
        Peint(i, 2, s, dFin, false, 0, false);
        dFin = s;
    }
    // The back slice last.
    if (nModeDernier == 2) {
        const double e = bDemi && bFTrouve ? dFin + kvs::PI : dFin;
        Peint(iB, 2, e - tab[static_cast<size_t>(iB)].dAngle, e, false, 0, false);
    } else if (nModeDernier == 1) {
        Peint(iB, 1, dDebutF, dDebutF + tab[static_cast<size_t>(iB)].dAngle, false, 0, true);
    }
}

void CSecteur::DessinePart(int nMode, double dDebut, double dFin, int nExcentrage, uint32_t crCouleur,
                           bool bMilieuDonne, double dMilieu, bool bMilieuSecteurEntier) {
    IPeintre* pi = piGetPeintre();
    if (!pi || !std::isfinite(dDebut) || !std::isfinite(dFin)) return;
    const int d = nGetProfondeur();
    const bool bSansTrou = m_nRayonTrou == 0;
    // 1. The pieces of a slice split at the bottom of the disc.
    const double dBas = dBasApresSecteur(dDebut);
    double e = dFin;
    if (nMode == 1) e = d != 0 && bSansTrou ? dBas + kvs::DEGRE : dBas;
    if (nMode == 0) dDebut = dBas - kvs::DEGRE;
    // 2. A slice of the whole disc is painted over 359 degrees.
    const double a0 = vdGetAngle();
    if (bMemeDirectionSecteur(dDebut, e) && dDebut != e && (dDebut == 0 || dDebut == a0 || e == 0 || e == a0))
        dDebut += kvs::DEGRE;
    // 3. The explosion moves the centre for this slice.
    const int32_t nCentreX = m_nCentreX, nCentreY = m_nCentreY;
    if (nExcentrage != 0) {
        double dDirection = bMilieuDonne ? dMilieu : (dDebut + e) / 2;
        if (!bMilieuDonne && nMode == 1 && bMilieuSecteurEntier) dDirection = (dDebut + dFin) / 2;
        m_nCentreX =
            nPixelSommeSecteur(int64_t{m_nCentreX} + kvgrf::nPixelDepuisDouble(nExcentrage * std::sin(dDirection)));
        m_nCentreY =
            nPixelSommeSecteur(int64_t{m_nCentreY} - kvgrf::nPixelDepuisDouble(nExcentrage * std::cos(dDirection)));
    }
    const auto Restaure = [&]() {
        m_nCentreX = nCentreX;
        m_nCentreY = nCentreY;
    };
    // 4. The corners of the slice.
    const CPoint2D p1 = stAngleToScreen(dDebut, 0, -1);
    const CPoint2D p2 = stAngleToScreen(e, 0, -1);
    if (p1 == p2 && e - dDebut < kvs::PI) return Restaure();
    const bool bTourComplet = bMemeDirectionSecteur(dDebut, e);
    // 5. The relief behind the slice.
    if (d != 0 && bSansTrou) DessineArriereP(nMode, crCouleur, dDebut, e, p1, p2);
    // 6. The hole is kept out of the face.
    const int32_t h = m_nRayonTrou;
    if (h != 0) {
        pi->SauveEtat();
        const CRectangle2D rTrou = kvgrfdessin::clRectTaille(int64_t{m_nCentreX} - h, int64_t{m_nCentreY} - h,
                                                             2 * int64_t{h} + 2, 2 * int64_t{h} + 2);
        pi->ClipEllipse(rTrou, CLIP_EXCLUT);
    }
    // 7. The face.
    DessinePartFace(nMode, dDebut, nOpacite() == 255 ? dFin : e, crCouleur);
    // 8. The sides of the relief.
    if (d != 0 && !(p1 == p2) && !bTourComplet && bSansTrou) {
        const uint32_t crPlein = crPlusFonce(crCouleur);
        const uint32_t crStylo = bContourClair() ? crPlusClair(crCouleur) : crContour();
        const double s = dModulo2PI(dDebut), f = dModulo2PI(e);
        bool bFin = false;
        if (nMode != 0 && s > kvs::HUITIEME && s < kvs::CINQ_HUITIEMES) {
            DessineLigneRelief(p1.x, p1.y, m_nCentreX, m_nCentreY, CCouleur(crPlein), CCouleur(crStylo), nOpacite());
            bFin = nMode == 1;
        }
        if (!bFin && nMode != 1 && (f < kvs::HUITIEME || f > kvs::CINQ_HUITIEMES))
            DessineLigneRelief(p2.x, p2.y, m_nCentreX, m_nCentreY, CCouleur(crPlein), CCouleur(crStylo), nOpacite());
    }
    // 9. The edge of the hole, over the pen's width at both ends.
    if (h != 0) {
        pi->RestaureEtat();
        const int t = nEpaisseur();
        const double dRapport = std::min(1.0, static_cast<double>(t / 2) / h);
        const double dd = std::fabs(std::asin(dRapport));
        CStylo clStylo = clStyloSecteur(t, bContourClair() ? crPlusClair(crCouleur) : crContour());
        const CRectangle2D rTrou =
            kvgrfdessin::clRectTaille(int64_t{m_nCentreX} - h, int64_t{m_nCentreY} - h, 2 * int64_t{h}, 2 * int64_t{h});
        pi->DessineArc(&clStylo, rTrou, stAngleToScreen(e + dd, 0, h), stAngleToScreen(dDebut - dd, 0, h));
    }
    Restaure();
}

void CSecteur::DessinePartFace(int nMode, double dDebut, double dFin, uint32_t crCouleur) {
    IPeintre* pi = piGetPeintre();
    if (!pi) return;
    const uint8_t o = nOpacite();
    CStylo clStylo = clStyloSecteur(1, crContour());
    if ((o == 255 && nMode == 0) || bContourClair()) {
        clStylo.nLargeur = nEpaisseur();
        clStylo.dLargeurF = clStylo.nLargeur;
        clStylo.clCouleur = CCouleur(bContourClair() ? crPlusClair(crCouleur) : crCouleur);
    }
    const int32_t R = m_nRayon;
    if (clGetParamDessin().stDivers.bDegrade) {
        CBrosseGenerique clBrosse(CBrosseGenerique::COORD_ABSOLUES, CPointF(m_nCentreX, m_nCentreY), R);
        clBrosse.nRendu = clGetParamDessin().nRenduStylo;
        clBrosse.AjouteControle(0, CCouleur(crPlusClair(crPlusClair(crCouleur))), o);
        clBrosse.AjouteControle(1, CCouleur(crCouleur), o);
        // The painter counts angles counter-clockwise from the 3 o'clock
        // direction: the slice from dDebut to dFin clockwise from the top is
        // the sector from pi/2 - dFin to pi/2 - dDebut.
        pi->RemplitSecteurDegrade(&clBrosse, &clStylo, CPointF(m_nCentreX, m_nCentreY), R, kvs::DEMI_PI - dFin,
                                  kvs::DEMI_PI - dDebut);
    } else {
        const CBrosse clBrosse(CCouleur(crCouleur), o);
        const CRectangle2D rDisque =
            kvgrfdessin::clRectTaille(int64_t{m_nCentreX} - R, int64_t{m_nCentreY} - R, 2 * int64_t{R}, 2 * int64_t{R});
        pi->RemplitPortion(&clBrosse, &clStylo, rDisque, stAngleToScreen(dFin, 0, -1), stAngleToScreen(dDebut, 0, -1));
    }
}

void CSecteur::DessineArriereP(int nMode, uint32_t crCouleur, double dDebut, double dFin, const CPoint2D& p1,
                               const CPoint2D& p2) {
    IPeintre* pi = piGetPeintre();
    if (!pi) return;
    const int d = nGetProfondeur();
    const uint8_t o = nOpacite();
    const auto Decale = [d](const CPoint2D& pt) {
        return CPoint2D(nPixelSommeSecteur(int64_t{pt.x} + d), nPixelSommeSecteur(int64_t{pt.y} - d));
    };
    // 1. The back face.
    CStylo clStylo = clStyloSecteur(1, crContour());
    if (bContourClair()) {
        clStylo.nLargeur = nEpaisseur();
        clStylo.dLargeurF = clStylo.nLargeur;
        clStylo.clCouleur = CCouleur(crPlusClair(crCouleur));
    }
    const int32_t R = m_nRayon;
    const CRectangle2D rDos = kvgrfdessin::clRectTaille(int64_t{m_nCentreX} - R + d, int64_t{m_nCentreY} - R - d,
                                                        2 * int64_t{R}, 2 * int64_t{R});
    const CBrosse clBrosse(CCouleur(crPlusClair(crCouleur)), o);
    pi->RemplitPortion(&clBrosse, &clStylo, rDos, Decale(p2), Decale(p1));
    // 2. The curved side between the silhouette directions inside the slice.
    std::vector<CPoint2D> tab{p1};
    const double dPremier = kvs::PI * std::ceil((dDebut - kvs::SILHOUETTE) / kvs::PI) + kvs::SILHOUETTE;
    for (int k = 0; k < 3 && tab.size() < 3; ++k) {
        const double a = dPremier + k * kvs::PI;
        if (a > dDebut && a < dFin) tab.push_back(stAngleToScreen(a, 0, -1));
    }
    tab.push_back(p2);
    if (o == 255) {
        const CCouleur cl(crPlusClair(crCouleur));
        for (size_t i = 0; i + 1 < tab.size(); ++i)
            DessineLigneRelief(tab[i].x, tab[i].y, tab[i + 1].x, tab[i + 1].y, cl, cl, 255);
    }
    // 3. The vertical edges.
    for (size_t i = 0; i < tab.size(); ++i) {
        if ((nMode == 0 && i == 0) || (nMode == 1 && i != 0)) continue;
        pi->DessineLigne(&clStylo, tab[i], Decale(tab[i]));
    }
    // 4. The outer arc of the back face.
    pi->DessineArc(&clStylo, rDos, Decale(p2), Decale(p1));
}
