// What the drawers read of each series, with the chart-wide setting of the
// drawing parameters for a series that has none of its own; the series
// counts and positions the drawers and the legend walk by; the few setters
// that only forward to the series set.
#include <cmath>
#include <cstdint>

#include "base/runtime/DLLExecution.h"
#include "charts/model/Graphe.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"

namespace {
// Product codes under which the advanced smoothing is never used.
constexpr int CODE_PRODUIT_SANS_LISSAGE_AVANCE_1 = 6;
constexpr int CODE_PRODUIT_SANS_LISSAGE_AVANCE_2 = 30;
// Kinds whose marker type -2 (not set) draws the first marker.
constexpr int TYPE_NUAGE_POINTS = 5;
// Line type (ETypeStylo) of a solid line.
constexpr int TRAIT_PLEIN = 0;
// The first active version whose time scale has several levels.
constexpr uint32_t VERSION_NIVEAUX_TEMPS = 23;

bool bCategoriesPresentes(const CData& cl) { return cl.nGetMinCategorie() <= cl.nGetMaxCategorie(); }

// A size times a zoom factor, truncated, within the 32-bit range.
int nTronqueZoom(double v) {
    const double d = std::trunc(v);
    if (!(d > INT32_MIN)) return d < 0 ? INT32_MIN : 0;
    return d >= INT32_MAX ? INT32_MAX : static_cast<int>(d);
}
}  // namespace

// ---- Per-series readings ----

int Graphe::eGetTypeSerie(int nSerie) const {
    const int eTypeDessin = m_clParamDessin.stDivers.eType;
    // The sample series of an empty chart at edit time are all of the drawn kind.
    if (m_bModeEdition && !bCategoriesPresentes(m_clData)) return eTypeDessin;
    const int e = m_clData.eGetTypeSerie(nSerie);
    return e == -1 ? eTypeDessin : e;
}

int Graphe::eGetTypePoint(int nSerie, int nCategorie) const {
    int e;
    if (nCategorie == -1) {
        CSerieValeurs* p = m_clData.__pclGetSerie(nSerie);
        e = p ? p->eGetTypePoint() : -1;
    } else {
        e = m_clData.eGetTypePoint(nSerie, nCategorie);
    }
    if (e == -2) {
        const int eChart = m_clParamDessin.stDivers.eType;
        const int eSerie = eGetTypeSerie(nSerie);
        if (eChart == TYPE_NUAGE_POINTS || eChart == GRF_NUAGE_3D || eSerie == TYPE_NUAGE_POINTS ||
            eSerie == GRF_NUAGE_3D)
            return 0;
    }
    return e;
}

int Graphe::nGetOpaciteSerie(int nSerie) const {
    const int n = m_clData.nGetOpaciteSerie(nSerie);
    return n < 0 ? m_clParamDessin.stDivers.nOpaciteDefaut : (n > 255 ? 255 : n);
}

int Graphe::eGetDessinValeurNulle(int nSerie) const {
    const int e = m_clData.eGetDessinValeursNullesSerie(nSerie);
    return e == -1 ? m_clParamDessin.stDivers.eDessinValeurNulle : e;
}

bool Graphe::bGetSpline(int nSerie) const {
    const int e = m_clData.eGetLissageSerie(nSerie);
    if (e == -1) return m_clParamDessin.stDivers.bLissage != 0;
    return e == 1;
}

bool Graphe::bGetAdvancedSpline(int nSerie) const {
    const int nCode = CInformationDLL::ms_nCodeProduitExecution;
    if (nCode == CODE_PRODUIT_SANS_LISSAGE_AVANCE_1 || nCode == CODE_PRODUIT_SANS_LISSAGE_AVANCE_2) return false;
    if (m_clData.bExisteSerie(nSerie) && m_clData.eGetTypeTraitSerie(nSerie) != TRAIT_PLEIN) return true;
    return m_clParamDessin.stDivers.bLissageAvance != 0;
}

bool Graphe::bGetReliePoints(int nSerie) const {
    const int e = m_clData.eGetReliePointSerie(nSerie);
    if (e == 0) return m_clParamDessin.stDivers.bReliePoints != 0;
    return e == 1;
}

int Graphe::nGetTaillePt(int nSerie, int nCategorie) const {
    int n = nCategorie == -1 ? m_clData.nGetTaillePointSerie(nSerie) : m_clData.nGetTaillePoint(nSerie, nCategorie);
    if (n <= 0) n = m_clParamDessin.stDivers.nTaillePt;
    return nTronqueZoom(n * m_clParamDessin.dFacteurZoomX);
}

int Graphe::eGetTypeTraitSerie(int nSerie) const { return m_clData.eGetTypeTraitSerie(nSerie); }

int Graphe::eGetStyleStylo(int nSerie) const {
    // The series' line type is the pen's style; values the pen does not know
    // pass through to the painter.
    return m_clData.eGetTypeTraitSerie(nSerie);
}

int Graphe::eGetTypeProjectionXYSerie(int nSerie) const { return m_clData.eGetTypeProjectionXYSerie(nSerie); }
int Graphe::eGetTypeProjectionXZSerie(int nSerie) const { return m_clData.eGetTypeProjectionXZSerie(nSerie); }
int Graphe::eGetTypeProjectionYZSerie(int nSerie) const { return m_clData.eGetTypeProjectionYZSerie(nSerie); }

bool Graphe::bGetComplement(int nSerie, int eComplement) const {
    if (eComplement < 0 || eComplement >= GRF_NB_COMPLEMENTS) return false;
    const int e = m_clData.eGetComplementSerie(nSerie, eComplement);
    if (e == 0) return false;
    if (e == 1) return true;
    return m_clParamDessin.anComplements[eComplement] != 0;
}

const CCouleurAltitude& Graphe::clGetCouleurAltitude(int nSerie) const {
    const CCouleurAltitude* p = m_clData.pclGetCouleurAltitudeSerie(nSerie);
    if (p && p->bUtiliseCouleurAltitude()) return *p;
    return m_clParamDessin.clCouleursAltitude;
}

uint32_t Graphe::_vcrGetCouleurSerie(int nSerie) const {
    // The default palettes are made on first use and kept: logically const.
    IPaletteCouleurGraphe* piPalette = const_cast<Graphe*>(this)->piGetPaletteCouleur(PROVENANCE_DESSIN);
    int nIndice = nSerie;
    if (m_piPalettePerso) {
        // A custom palette colours the drawn series in order, holes skipped.
        const int nPosition = nGetNumSerieVirtuel(nSerie);
        if (nPosition > 0) nIndice = nPosition;
    }
    return m_clData.crGetCouleurSerie(piPalette, nSerie, nIndice);
}

// ---- Setters forwarded to the series set ----

void Graphe::SetReliePoints(int nSerie, int eRelie) {
    if (!m_clData.bSetReliePointSerie(piGetPaletteCouleur(PROVENANCE_SERIE), nSerie, eRelie, eGetTypeGraphe()))
        SetErreur(GRF_CODE_SERIES);
}

void Graphe::SetTypeProjectionXYSerie(int nSerie, int eTrait) {
    if (!m_clData.bSetTypeProjectionXYSerie(piGetPaletteCouleur(PROVENANCE_SERIE), nSerie, eTrait, eGetTypeGraphe()))
        SetErreur(GRF_CODE_SERIES);
}

void Graphe::SetTypeProjectionXZSerie(int nSerie, int eTrait) {
    if (!m_clData.bSetTypeProjectionXZSerie(piGetPaletteCouleur(PROVENANCE_SERIE), nSerie, eTrait, eGetTypeGraphe()))
        SetErreur(GRF_CODE_SERIES);
}

void Graphe::SetTypeProjectionYZSerie(int nSerie, int eTrait) {
    if (!m_clData.bSetTypeProjectionYZSerie(piGetPaletteCouleur(PROVENANCE_SERIE), nSerie, eTrait, eGetTypeGraphe()))
        SetErreur(GRF_CODE_SERIES);
}

CCouleurAltitude* Graphe::pclGetCouleurAltitudeSeriePourModif(int nSerie) {
    CCouleurAltitude* p =
        m_clData.pclGetCouleurAltitudeSerieModif(piGetPaletteCouleur(PROVENANCE_SERIE), nSerie, eGetTypeGraphe());
    if (!p) SetErreur(GRF_CODE_SERIES);
    return p;
}

// ---- Series counts and positions ----

int Graphe::nMinSerie(int eType) const { return m_clData.nGetIndiceMinSerie(eType); }

int Graphe::nMaxSerie(int eType) const {
    // An empty chart at edit time shows four sample series.
    if (m_bModeEdition && !bCategoriesPresentes(m_clData) && nNbReelSerie() == 0) return 4;
    return m_clData.nGetIndiceMaxSerie(eType);
}

int Graphe::nNbSerie(int eType) const {
    if (eType != -1 && vbEstMultiType()) {
        int nb = 0;
        const int nSlots = m_clData.nGetNbSlots();
        for (int n = 1; n <= nSlots; ++n)
            if (m_clData.bExisteSerie(n) && m_clData.eGetTypeSerie(n) == eType) ++nb;
        return nb;
    }
    const int64_t ll = int64_t{nMaxSerie(eType)} - nMinSerie(eType) + 1;
    return ll < 0 ? 0 : static_cast<int>(ll);
}

int Graphe::nNbReelSerie() const {
    int nb = 0;
    const int nSlots = m_clData.nGetNbSlots();
    for (int n = 1; n <= nSlots; ++n)
        if (m_clData.bExisteSerie(n)) ++nb;
    return nb;
}

int Graphe::nGetNumSerieVirtuel(int nSerie) const {
    if (nSerie < 1 || nSerie > m_clData.nGetNbSlots() || !m_clData.bExisteSerie(nSerie)) return 0;
    int nPosition = 0;
    for (int n = 1; n <= nSerie; ++n)
        if (m_clData.bExisteSerie(n)) ++nPosition;
    return nPosition;
}

int Graphe::nGetNumSerieReel(int nPosition) const {
    if (nPosition < 1) return -1;
    int nVu = 0;
    const int nSlots = m_clData.nGetNbSlots();
    for (int n = 1; n <= nSlots; ++n)
        if (m_clData.bExisteSerie(n) && ++nVu == nPosition) return n;
    return -1;
}

bool Graphe::bEstComposite() const {
    if (!vbEstMultiType()) return false;
    int ePremier = -1;
    const int nSlots = m_clData.nGetNbSlots();
    for (int n = 1; n <= nSlots; ++n) {
        if (!m_clData.bExisteSerie(n)) continue;
        const int e = m_clData.eGetTypeSerie(n);
        if (e == -1) continue;
        if (ePremier == -1)
            ePremier = e;
        else if (e != ePremier)
            return true;
    }
    return false;
}

int Graphe::eGetAxeSecondaire() const {
    const int eType = m_clParamDessin.stDivers.eType;
    const bool bTypeAdmis = eType == 1 || eType == 2 || eType == 24 || eType == 27 || eType == 40 || vbEstMultiType();
    if (!bTypeAdmis) return 0;
    bool bSecondaire = false;
    const int nSlots = m_clData.nGetNbSlots();
    for (int n = 1; n <= nSlots && !bSecondaire; ++n)
        bSecondaire = m_clData.bExisteSerie(n) && m_clData.bGetAxeSecondaireSerie(n);
    if (!bSecondaire) return 0;
    const int eModeStocke = m_clParamDessin.stDivers.eModeAxeSecondaire;
    return eType == 40 && eModeStocke != 0 ? eModeStocke : 1;
}

// ---- Previous values and the kinds of the category labels ----

bool Graphe::bGetAncienneValeur(int nSerie, int nCategorie, double* pdValeur) const {
    return pdValeur && m_clData.bGetAncienneValeur(nSerie, nCategorie, pdValeur);
}

bool Graphe::bLabelDateHeure() const {
    CSerieCategories* p = m_clData.pclGetCategories();
    if (!p) return false;
    switch (p->wGetTypeSource()) {
    case 24:
    case 25:
    case 26:
    case 128:
    case 129: return true;
    default: return false;
    }
}

bool Graphe::bLabelDuree() const {
    CSerieCategories* p = m_clData.pclGetCategories();
    return p && p->wGetTypeSource() == 27;
}

int Graphe::nGetNbNiveauEchelleTemporelle() const {
    if (CInformationDLL::ms_dwVersionActive < VERSION_NIVEAUX_TEMPS) return 1;
    return m_clParamDessin.stDivers.nNbNiveauTemps;
}
