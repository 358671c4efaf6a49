/*
 * Holds the data of a chart: a table of counted value series, where a slot may be null, and one
 * labels series that also carries the settings of single points. Series numbers start at 1, while
 * a few methods take an index from 0; in some setters 0 means the whole chart and -1 the labels.
 * Setters create a missing series, getters answer a default. The chart's bounds widen as values
 * arrive and are rebuilt after a removal or at each bMAJDessin, which refreshes sources, then
 * computed series, then labels, and may finally sort the categories by time.
 */
#include "charts/series/Data.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>

#include "charts/model/BornesGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/model/Palette.h"
#include "charts/model/ParamGraphe.h"
#include "charts/series/Serie.h"
#include "charts/series/SerieCategories.h"
#include "charts/series/SerieParcours.h"

namespace {
// Shared empty text, so the text getters can return a lasting pointer when the series does not
// exist.
const wchar_t kVideData[] = L"";
}

// ---- Construction and emptying ----

CData::CData() : m_pclCategories(new CSerieCategories()) {
    // This object owns one reference to its labels series; the destructor, or whichever method
    // replaces the series, gives it back.
    m_pclCategories->AddRefGrf();
    __InitBornes();
}

CData::~CData() {
    Vide();
    m_pclCategories->dwReleaseGrf();
}

// Releases the value series but keeps the labels series. Each slot is set to null before its
// release, so the table does not hold a pointer to a series that may just have been destroyed.
void CData::Vide() {
    const int n = m_tabSeries.nGetNbElement();
    for (int i = 0; i < n; ++i) {
        CSerieValeurs* p = m_tabSeries[i];
        m_tabSeries[i] = nullptr;
        if (p) p->dwReleaseGrf();
    }
    m_tabSeries.SupprimeToutEtLibere();
    __InitBornes();
}

// The minima start at the greatest number and the maxima at the lowest, so the first value
// replaces both. Until then the minimum is above the maximum, which is how TrieSelonTemps
// recognises a chart without categories.
void CData::__InitBornes() {
    m_nMinCategorie = 2147483647;
    m_nMaxCategorie = -2147483647 - 1;
    m_dMinValeur = m_dMinPrincipal = m_dMinSecondaire = DBL_MAX;
    m_dMaxValeur = m_dMaxPrincipal = m_dMaxSecondaire = -DBL_MAX;
    m_nEpaisseurDefaut = 0;
    m_bToutEntier = 1;
    m_bAxeSecondaire = 0;
}

// Merges the bounds a series keeps for itself, without going through its values. The overall
// bounds cover both axes, and the pair of the series' own axis is widened as well.
void CData::__ElargitBornes(const CSerieValeurs& s) {
    m_nMinCategorie = std::min(m_nMinCategorie, s.nGetMinCategorieSerie());
    m_nMaxCategorie = std::max(m_nMaxCategorie, s.nGetMaxCategorieSerie());
    const double dMin = s.dGetMinValeurSerie(), dMax = s.dGetMaxValeurSerie();
    m_dMinValeur = std::min(m_dMinValeur, dMin);
    m_dMaxValeur = std::max(m_dMaxValeur, dMax);
    if (s.bGetAxeSecondaireSerie()) {
        m_dMinSecondaire = std::min(m_dMinSecondaire, dMin);
        m_dMaxSecondaire = std::max(m_dMaxSecondaire, dMax);
        m_bAxeSecondaire = 1;
    } else {
        m_dMinPrincipal = std::min(m_dMinPrincipal, dMin);
        m_dMaxPrincipal = std::max(m_dMaxPrincipal, dMax);
    }
    if (!s.bToutEntier()) m_bToutEntier = 0;
}

// Same merge for one value just written. It can only widen: replacing the largest value 9 by 3
// leaves the maximum at 9 here.
void CData::__ElargitBornes(const CSerieValeurs& s, int c, double d) {
    m_nMinCategorie = std::min(m_nMinCategorie, c);
    m_nMaxCategorie = std::max(m_nMaxCategorie, c);
    m_dMinValeur = std::min(m_dMinValeur, d);
    m_dMaxValeur = std::max(m_dMaxValeur, d);
    if (s.bGetAxeSecondaireSerie()) {
        m_dMinSecondaire = std::min(m_dMinSecondaire, d);
        m_dMaxSecondaire = std::max(m_dMaxSecondaire, d);
        m_bAxeSecondaire = 1;
    } else {
        m_dMinPrincipal = std::min(m_dMinPrincipal, d);
        m_dMaxPrincipal = std::max(m_dMaxPrincipal, d);
    }
    if (!s.bToutEntier()) m_bToutEntier = 0;
}

// Starting again from empty bounds is the way to narrow them, since both forms of __ElargitBornes
// only widen.
void CData::__CalculeBornes() {
    __InitBornes();
    const int n = m_tabSeries.nGetNbElement();
    for (int i = 0; i < n; ++i)
        if (const CSerieValeurs* p = m_tabSeries[i]) __ElargitBornes(*p);
}

// ---- Series ----

bool CData::__bNombreAdmis(int n) { return n >= 1 && static_cast<int64_t>(n) <= kvgrf::nBorneSlots(); }

CSerieValeurs* CData::__pclGetOrCreateSerie(IPaletteCouleurGraphe* piPalette, int n, int eType, bool bCree) {
    if (n < 1) return nullptr;
    // A number beyond the slot bound is refused before anything grows.
    if (!__bNombreAdmis(n)) return nullptr;
    // The table grows before bCree is tested: asking for series 5 in a table of 2 gives null
    // without creation but leaves 5 slots. bSetSerieSource relies on this to store its new series
    // directly at n - 1.
    if (n > m_tabSeries.nGetNbElement()) {
        CSerieValeurs* pNul = nullptr;
        if (!m_tabSeries.Etend(n - 1, &pNul, &pNul)) return nullptr;
    }
    CSerieValeurs* p = m_tabSeries[n - 1];
    if (p || !bCree) return p;
    // Without a palette the series receives 0xFFFFFFFF, which crGetCouleurSerie takes as no colour
    // of its own and replaces by the palette's when it is read.
    const uint32_t cr = piPalette ? piPalette->vcrGetCouleur(n - 1) : 0xFFFFFFFFu;
    p = new (std::nothrow) CSerieValeurs(cr, m_nEpaisseurDefaut, -2, 0, eType);
    if (!p) return nullptr;
    p->AddRefGrf();
    m_tabSeries[n - 1] = p;
    return p;
}

// Lookup by number from 1 without creation; null covers both a number outside the table and an
// empty slot, so callers test one thing.
CSerieValeurs* CData::__pclGetSerie(int n) const {
    if (n < 1 || n > m_tabSeries.nGetNbElement()) return nullptr;
    return m_tabSeries[n - 1];
}

CSerieValeurs* CData::pclGetSerie(int i) {
    if (i < 0 || i >= m_tabSeries.nGetNbElement()) return nullptr;
    CSerieValeurs* p = m_tabSeries[i];
    // The number is written again at each access because it can go stale: SupprimeSerie moves the
    // following series down, and CopieData can share one series between two tables.
    if (p) p->SetNumSerie(i);
    return p;
}

bool CData::bExisteSerie(int n) const { return __pclGetSerie(n) != nullptr; }

// Takes an index from 0, and a null series empties the slot. The chart's bounds are not touched
// here; they take the series in at the next bMAJDessin.
bool CData::bAjouteSerie(IPaletteCouleurGraphe*, int i, CSerieValeurs* pclSerie) {
    if (i < 0 || !__bNombreAdmis(i + 1)) return false;
    if (i >= m_tabSeries.nGetNbElement()) {
        CSerieValeurs* pNul = nullptr;
        if (!m_tabSeries.Etend(i, &pNul, &pNul)) return false;
    }
    CSerieValeurs* pAncienne = m_tabSeries[i];
    // The new reference is taken before the old one is given back, so putting a series again in
    // its own slot does not destroy it.
    if (pclSerie) pclSerie->AddRefGrf();
    m_tabSeries[i] = pclSerie;
    if (pAncienne) pAncienne->dwReleaseGrf();
    return true;
}

bool CData::bSetSerieSource(IPaletteCouleurGraphe* piPalette, int n, const stSERIESOURCEINFO* pstSource, int eType,
                            int* pnResultat) {
    int nResultat = GRF_CODE_AUCUN;
    // The code is needed below to decide whether the new series is kept, so a local slot replaces
    // a missing one.
    int* pn = pnResultat ? pnResultat : &nResultat;
    *pn = GRF_CODE_AUCUN;
    // A series that refuses its new source answers false; the code it set
    // (if any) says why.
    if (n == -1) return m_pclCategories->bChangeType(pstSource, pn);
    if (n < 1 || !__bNombreAdmis(n)) return false;
    // An existing series changes its source in place and stays in its slot, even when it refuses
    // the source.
    if (CSerieValeurs* p = __pclGetOrCreateSerie(piPalette, n, eType, false)) return p->bChangeType(pstSource, pn);
    const uint32_t cr = piPalette ? piPalette->vcrGetCouleur(n - 1) : 0xFFFFFFFFu;
    auto* p = new (std::nothrow) CSerieValeurs(cr, m_nEpaisseurDefaut, -1, 0, eType, pstSource, pn);
    if (!p) return false;
    p->AddRefGrf();
    // A new series whose constructor left a code is given up before it reaches the table, so the
    // slot stays null.
    if (*pn != GRF_CODE_AUCUN) {
        p->dwReleaseGrf();
        return false;
    }
    m_tabSeries[n - 1] = p;
    return true;
}

// The series after the removed one move down: series 4 becomes 3 when 3 goes, so numbers kept by a
// caller must be adjusted. An empty slot is removed too, but has no effect on the bounds.
void CData::SupprimeSerie(int n) {
    if (n < 1 || n > m_tabSeries.nGetNbElement()) return;
    CSerieValeurs* p = m_tabSeries[n - 1];
    m_tabSeries.Supprime(n - 1, 1);
    if (p) {
        p->dwReleaseGrf();
        __CalculeBornes();
    }
}

// First number holding a series of this kind, to be paired with nGetIndiceMaxSerie. With kinds 2,
// 5, 2, kind 2 gives 1 to 3, so the range can include series of another kind and a loop over it
// must still test each one.
int CData::nGetIndiceMinSerie(int eType) const {
    if (eType == -1) return 1;
    const int n = m_tabSeries.nGetNbElement();
    for (int i = 0; i < n; ++i)
        if (const CSerieValeurs* p = m_tabSeries[i]; p && p->eGetTypeSerieValeurs() == eType) return i + 1;
    return 1;
}

// Without a match the answers are 1 and the table size, that is the whole table. For an empty
// table this is 1 to 0, and a loop over it does not run.
int CData::nGetIndiceMaxSerie(int eType) const {
    const int n = m_tabSeries.nGetNbElement();
    if (eType == -1) return n;
    for (int i = n - 1; i >= 0; --i)
        if (const CSerieValeurs* p = m_tabSeries[i]; p && p->eGetTypeSerieValeurs() == eType) return i + 1;
    return n;
}

// ---- Values ----

bool CData::bSetValeur(IPaletteCouleurGraphe* piPalette, int n, int c, double d, int eType) {
    CSerieValeurs* p = __pclGetOrCreateSerie(piPalette, n, eType, true);
    if (!p || !p->bSetValeur(c, d)) return false;
    __ElargitBornes(*p, c, d);
    return true;
}

bool CData::bAddValeur(IPaletteCouleurGraphe* piPalette, int n, double d, int eType) {
    CSerieValeurs* p = __pclGetOrCreateSerie(piPalette, n, eType, true);
    if (!p || !p->bAddValeur(d)) return false;
    // The series chooses the category of an added value, so the value is merged with a category
    // the series already covers, and the next line brings in its last category.
    __ElargitBornes(*p, p->nGetMinCategorieSerie(), d);
    m_nMaxCategorie = std::max(m_nMaxCategorie, p->nGetMaxCategorieSerie());
    return true;
}

bool CData::bIncValeur(IPaletteCouleurGraphe* piPalette, int n, int c, double dDelta, int eType) {
    double d = 0;
    // A missing value counts as 0: adding 3 to an absent point writes 3. d is set again in case
    // the refused read changed it.
    if (!bGetValeur(n, c, &d)) d = 0;
    return bSetValeur(piPalette, n, c, d + dDelta, eType);
}

bool CData::bGetValeur(int n, int c, double* pd) const {
    const CSerieValeurs* p = __pclGetSerie(n);
    return p && p->bGetValeur(c, pd, nullptr);
}

bool CData::bGetAncienneValeur(int n, int c, double* pd) const {
    const CSerieValeurs* p = __pclGetSerie(n);
    return p && p->bGetAncienneValeur(c, pd, nullptr);
}

bool CData::bExisteValeur(int n, int c) const {
    CSerieValeurs* p = __pclGetSerie(n);
    return p && p->vbExisteValeur(c);
}

// 0 is answered for a missing series but can also be a true minimum; bExisteSerie tells the two
// apart.
double CData::dGetMinValeur(int n) const {
    const CSerieValeurs* p = __pclGetSerie(n);
    return p ? p->dGetMinValeurSerie() : 0;
}

double CData::dGetMaxValeur(int n) const {
    const CSerieValeurs* p = __pclGetSerie(n);
    return p ? p->dGetMaxValeurSerie() : 0;
}

int CData::nGetMaxCategorieSerie(int n) const {
    const CSerieValeurs* p = __pclGetSerie(n);
    return p ? p->nGetMaxCategorieSerie() : 0;
}

bool CData::bSerieExterne(int n) const {
    const CSerieValeurs* p = __pclGetSerie(n);
    return p && p->bGetExterne();
}

// The series is emptied but keeps its slot and its number. The chart's bounds are then rebuilt,
// since they may have rested on the values just removed.
bool CData::bVideSerie(IPaletteCouleurGraphe*, int n) {
    CSerieValeurs* p = __pclGetSerie(n);
    if (!p) return false;
    p->vVide(0);
    __CalculeBornes();
    return true;
}

void CData::SauveAnciennesValeurs() {
    const int n = m_tabSeries.nGetNbElement();
    for (int i = 0; i < n; ++i)
        if (CSerieValeurs* p = m_tabSeries[i]) p->SauveAnciennesValeurs();
}

// The mark goes to the series too: bMAJDessin raises the chart's flag again from any series still
// marked, so clearing the flag alone would not last.
void CData::SetDonneeModifiees(bool b) {
    m_bDonneeModifiee = b ? 1 : 0;
    const int n = m_tabSeries.nGetNbElement();
    for (int i = 0; i < n; ++i)
        if (CSerieValeurs* p = m_tabSeries[i]) p->SetValeursModifiees(b);
}

// ---- Per-series settings ----

uint32_t CData::crGetCouleurSerie(IPaletteCouleurGraphe* piPalette, int n, int nIndice) const {
    // The palette is required even for a series with a colour of its own: without one the answer
    // is COULEUR_AUCUNE.
    if (!piPalette) return COULEUR_AUCUNE;
    CSerieValeurs* p = __pclGetSerie(n);
    // The series' own colour comes first; 0xFFFFFFFF means it has none. The palette entry follows
    // nIndice, counted from 1, which may differ from the series number n.
    if (p && p->crGetColor() != 0xFFFFFFFFu) return p->crGetColor();
    return piPalette->vcrGetCouleur(nIndice - 1);
}

// A setter: the series got or created, then its setting.
#define CDATA_SETTER(nom, type, appel)                                                          \
    bool CData::nom(IPaletteCouleurGraphe* piPalette, int n, type v, int eType) {                \
        CSerieValeurs* p = __pclGetOrCreateSerie(piPalette, n, eType, true);                     \
        if (!p) return false;                                                                    \
        p->appel;                                                                                \
        return true;                                                                             \
    }
// Each of these creates the series when it is missing, so setting a label on series 4 is enough to
// make it exist. The opacity keeps its low 8 bits: 256 becomes 0 and -1 becomes 255.
CDATA_SETTER(bSetCouleurSerie, uint32_t, SetColor(v))
CDATA_SETTER(bSetTypePointSerie, int, SetTypePoint(v))
CDATA_SETTER(bSetAxeSecondaireSerie, bool, SetAxeSecondaire(v))
CDATA_SETTER(bSetTypeSerie, int, SetTypeSerie(v))
CDATA_SETTER(bSetOpaciteSerie, int, SetOpaciteSerie(v & 0xFF))
CDATA_SETTER(bSetLissageSerie, int, SetLissage(v))
CDATA_SETTER(bSetTaillePointSerie, int, SetTaillePoint(v))
CDATA_SETTER(bSetDessinValeursNullesSerie, int, SetDessinValeursNulles(v))
CDATA_SETTER(bSetTypeTraitSerie, int, SetTypeTrait(v))
CDATA_SETTER(bSetReliePointSerie, int, SetReliePoint(v))
CDATA_SETTER(bSetTypeProjectionXYSerie, int, SetTypeProjectionXY(v))
CDATA_SETTER(bSetTypeProjectionXZSerie, int, SetTypeProjectionXZ(v))
CDATA_SETTER(bSetTypeProjectionYZSerie, int, SetTypeProjectionYZ(v))
CDATA_SETTER(bSetNomImageSerie, const wchar_t*, SetNomImage(v))
CDATA_SETTER(bSetParam9ImagesSerie, const STParam9Images&, SetParam9Images(v))
CDATA_SETTER(bSetLabelSerie, const wchar_t*, SetSerieLabel(v))
#undef CDATA_SETTER

// A getter: the series' setting, or the default without series.
#define CDATA_GETTER(type, nom, appel, defaut)      \
    type CData::nom(int n) const {                  \
        CSerieValeurs* p = __pclGetSerie(n);        \
        return p ? p->appel : defaut;               \
    }
CDATA_GETTER(bool, bGetAxeSecondaireSerie, bGetAxeSecondaire() != 0, false)
CDATA_GETTER(int, eGetTypeSerie, eGetTypeSerie(), -1)
CDATA_GETTER(int, nGetOpaciteSerie, nGetOpaciteSerie(), -1)
CDATA_GETTER(int, eGetLissageSerie, eGetLissage(), -1)
CDATA_GETTER(int, nGetTaillePointSerie, nGetTaillePoint(), -1)
CDATA_GETTER(int, eGetDessinValeursNullesSerie, eGetDessinValeursNulles(), -1)
CDATA_GETTER(int, eGetTypeTraitSerie, eGetTypeTrait(), 0)
CDATA_GETTER(int, eGetReliePointSerie, eGetReliePoint(), 0)
CDATA_GETTER(int, eGetTypeProjectionXYSerie, eGetTypeProjectionXY(), 6)
CDATA_GETTER(int, eGetTypeProjectionXZSerie, eGetTypeProjectionXZ(), 6)
CDATA_GETTER(int, eGetTypeProjectionYZSerie, eGetTypeProjectionYZ(), 6)
CDATA_GETTER(const wchar_t*, pszGetNomImageSerie, pcszGetNomImage(), kVideData)
CDATA_GETTER(STParam9Images, stGetParam9ImagesSerie, stGetParam9Images(), STParam9Images())
CDATA_GETTER(const wchar_t*, pszGetLabelSerie, pcszGetSerieLabel(), kVideData)
#undef CDATA_GETTER

int CData::eGetTypePoint(int n, int c) const {
    // A point's own type wins over the series'. Here -2 means that the point has none, so a -1 set
    // on a point is a real setting and hides the type of the series.
    const int eParPoint = m_pclCategories->eGetTypePointCategorie(n, c);
    if (eParPoint != -2) return eParPoint;
    CSerieValeurs* p = __pclGetSerie(n);
    return p ? p->eGetTypePoint() : -1;
}

int CData::nGetTaillePoint(int n, int c) const {
    // For sizes the mark of an unset point is -1, not -2 as for types.
    const int nParPoint = m_pclCategories->nGetTaillePointCategorie(n, c);
    return nParPoint != -1 ? nParPoint : nGetTaillePointSerie(n);
}

bool CData::bSetComplementSerie(IPaletteCouleurGraphe* piPalette, int n, int eComplement, int eMode, int eType) {
    CSerieValeurs* p = __pclGetOrCreateSerie(piPalette, n, eType, true);
    if (!p) return false;
    p->SetComplement(eComplement, eMode);
    return true;
}

int CData::eGetComplementSerie(int n, int eComplement) const {
    CSerieValeurs* p = __pclGetSerie(n);
    return p ? p->eGetComplement(eComplement) : -1;
}

// Creates the series when needed, unlike the read-only form below, which gives null. The pointer
// leads into the series and must not be kept beyond its life.
CCouleurAltitude* CData::pclGetCouleurAltitudeSerieModif(IPaletteCouleurGraphe* piPalette, int n, int eType) {
    CSerieValeurs* p = __pclGetOrCreateSerie(piPalette, n, eType, true);
    return p ? &p->clGetCouleurAltitudeModif() : nullptr;
}

const CCouleurAltitude* CData::pclGetCouleurAltitudeSerie(int n) const {
    CSerieValeurs* p = __pclGetSerie(n);
    return p ? &p->clGetCouleurAltitude() : nullptr;
}

bool CData::bSetEpaisseurTraitSerie(IPaletteCouleurGraphe* piPalette, int n, int nEpaisseur, int eType) {
    // Number 0 sets the default for series created later and applies it to the whole table. Empty
    // slots are filled on the way: a table with series 1 and 3 gains a series 2.
    if (n == 0) {
        m_nEpaisseurDefaut = nEpaisseur;
        const int nb = m_tabSeries.nGetNbElement();
        for (int i = 1; i <= nb; ++i)
            if (CSerieValeurs* p = __pclGetOrCreateSerie(piPalette, i, eType, true)) p->SetEpaisseur(nEpaisseur);
        return true;
    }
    CSerieValeurs* p = __pclGetOrCreateSerie(piPalette, n, eType, true);
    if (!p) return false;
    p->SetEpaisseur(nEpaisseur);
    return true;
}

int CData::nGetEpaisseurTraitSerie(int n) const {
    CSerieValeurs* p = __pclGetSerie(n);
    return p ? p->nGetEpaisseur() : m_nEpaisseurDefaut;
}

bool CData::bSetRecalculAuto(IPaletteCouleurGraphe* piPalette, int n, bool b, int eType) {
    if (n == -1) {
        m_pclCategories->SetMajAuto(b);
        return true;
    }
    if (n == 0) {
        // Unlike the thickness, this setting leaves empty slots empty and is not remembered for
        // series created later.
        const int nb = m_tabSeries.nGetNbElement();
        for (int i = 0; i < nb; ++i)
            if (CSerieValeurs* p = m_tabSeries[i]) p->SetMajAuto(b);
        return true;
    }
    CSerieValeurs* p = __pclGetOrCreateSerie(piPalette, n, eType, true);
    if (!p) return false;
    p->SetMajAuto(b);
    return true;
}

bool CData::bGetRecalculAuto(int n) const {
    if (n == -1) return m_pclCategories->bGetMajAuto();
    CSerieValeurs* p = __pclGetSerie(n);
    return p && p->bGetMajAuto();
}

// ---- Per-point and per-category settings ----

bool CData::bSetTypePoint(int n, int c, int eType) { return m_pclCategories->bSetTypePointCategorie(n, c, eType); }
// Settings of single points live in the labels series, under the series number and the category.
// They need no value series to exist, and replacing the labels series replaces them as well.
bool CData::bSetTaillePoint(int n, int c, int nTaille) { return m_pclCategories->bSetTaillePointCategorie(n, c, nTaille); }
bool CData::bSetBulle(int n, int c, const wchar_t* psz) { return m_pclCategories->bSetBulleCategorie(n, c, psz); }
const wchar_t* CData::pszGetBulle(int n, int c) const { return m_pclCategories->pszGetBulleCategorie(n, c); }
bool CData::bSetCouleurCategorie(int c, uint32_t cr) { return m_pclCategories->bSetCouleurCategorie(c, cr); }
bool CData::bSetCouleurPoint(int n, int c, uint32_t cr) { return m_pclCategories->bSetCouleurPointCategorie(n, c, cr); }
bool CData::bSetCouleurBordurePoint(int n, int c, uint32_t cr) {
    return m_pclCategories->bSetCouleurBordurePointCategorie(n, c, cr);
}
uint32_t CData::crGetCouleurBordurePoint(int n, int c) const {
    return m_pclCategories->crGetCouleurBordurePointCategorie(n, c);
}
bool CData::bSetTypeCategorieWaterfall(int c, int eType) { return m_pclCategories->bSetTypeCategorieWaterfall(c, eType); }
int CData::nGetIndiceCategorie(const wchar_t* psz) const { return m_pclCategories->nGetIndiceCategorie(psz); }

uint32_t CData::crGetCouleurPoint(IPaletteCouleurGraphe* piPalette, int n, int c, bool bSansRepli, int nIndice) const {
    const uint32_t cr = m_pclCategories->crGetCouleurPointCategorie(n, c);
    // With bSansRepli the caller gets COULEUR_AUCUNE itself and can tell a point without its own
    // colour from one coloured like its series.
    if (cr == COULEUR_AUCUNE && !bSansRepli) return crGetCouleurSerie(piPalette, n, nIndice);
    return cr;
}

bool CData::bSetLabelCategorie(int c, const CAny& clValeur, const STInfoMasqueLangueGRF& stMasques) {
    // Drops a pending refresh of the labels, which would otherwise walk their source again after
    // this label was set by hand. A source on automatic refresh is marked again by bMAJDessin.
    m_pclCategories->pclGetParcours()->SetAMettreAJour(false);
    return m_pclCategories->bSetEtiquetteCategorie(c, clValeur, stMasques);
}

int CData::nGetOrCreateCategorieTemps(const CAny& clValeur, const STInfoMasqueLangueGRF& stMasques) {
    m_pclCategories->pclGetParcours()->SetAMettreAJour(false);
    return m_pclCategories->nGetOrCreateCategorieTemps(clValeur, stMasques);
}

void CData::SetSerieEtiquettesCategories(CSerieCategories* pclCategories) {
    // Null is refused because many methods use the labels series without a test. The series
    // already in place needs no change of references.
    if (!pclCategories || pclCategories == m_pclCategories) return;
    pclCategories->AddRefGrf();
    m_pclCategories->dwReleaseGrf();
    m_pclCategories = pclCategories;
}

// ---- Refresh ----

// Refreshes one walker, noting a walk that stopped at the slot bound.
bool CData::__bMajParcours(CSerieParcours* pclParcours, Graphe* pclGraphe, int nSerie) {
    // Cleared first, so that a stop left by an earlier walk is not counted for this one.
    pclParcours->RAZArretBorne();
    const bool b = pclParcours->_vbMAJValeurs(pclGraphe, nSerie);
    if (pclParcours->bArreteABorne()) m_bBorneAtteinte = 1;
    return b;
}

bool CData::__MajSerieValeur(Graphe* pclGraphe, CSerieValeurs* p, int i) {
    // An empty slot has nothing to refresh and counts as a success.
    if (!p) return true;
    bool b = true;
    if (p->pclGetParcours()->bAMettreAJour()) b = __bMajParcours(p->pclGetParcours(), pclGraphe, i + 1);
    // Done even when the series was up to date, because bMAJDessin has just emptied the chart's
    // bounds and needs the share of each series.
    __ElargitBornes(*p);
    if (p->bGetValeursModifiees()) m_bDonneeModifiee = 1;
    return b;
}

bool CData::bMAJDessin(Graphe* pclGraphe) {
    // The flag and the bounds restart from nothing, then automatic series are marked before any
    // walk begins. A failure is remembered in the result but does not stop the other series from
    // being refreshed.
    m_bBorneAtteinte = 0;
    __InitBornes();
    const int n = m_tabSeries.nGetNbElement();
    for (int i = 0; i < n; ++i)
        if (CSerieValeurs* p = m_tabSeries[i]; p && p->pclGetParcours()->bGetMajAuto())
            p->pclGetParcours()->SetAMettreAJour(true);
    if (m_pclCategories->pclGetParcours()->bGetMajAuto()) m_pclCategories->pclGetParcours()->SetAMettreAJour(true);

    // The parallel walk's failures count only for a chart that reads a
    // database: without one there is nothing to walk.
    bool bResultat = !pclGraphe || !pclGraphe->piGetContexteNQ() || bParcoursParallele(pclGraphe);
    // Computed series last, so that each sees its input refreshed.
    for (int i = 0; i < n; ++i) {
        CSerieValeurs* p = m_tabSeries[i];
        if (p && p->eGetSourceSerie() == 7) continue;
        if (!__MajSerieValeur(pclGraphe, p, i)) bResultat = false;
    }
    for (int i = 0; i < n; ++i) {
        CSerieValeurs* p = m_tabSeries[i];
        if (p && p->eGetSourceSerie() == 7 && !__MajSerieValeur(pclGraphe, p, i)) bResultat = false;
    }
    if (m_pclCategories->pclGetParcours()->bAMettreAJour() &&
        !__bMajParcours(m_pclCategories->pclGetParcours(), pclGraphe, -1))
        bResultat = false;

    // The sort comes last: it needs the bounds gathered by the loops above and the refreshed
    // labels. A time scale alone is not enough; there must be at least two time levels, or labels
    // that are dates with time or durations.
    if (pclGraphe && pclGraphe->bEchelleTemporelle()) {
        const int nNiveaux = pclGraphe->clGetParamDessin().stDivers.nNbNiveauTemps;
        const uint16_t w = m_pclCategories->wGetTypeSource();
        if (nNiveaux >= 2 || w == CSerieCategories::TYPE_LABEL_DATEHEURE || w == CSerieCategories::TYPE_LABEL_DUREE)
            TrieSelonTemps();
    }
    return bResultat;
}

// Refreshes one series on demand, as the mean calculator does for its source. A series already up
// to date answers true at once, and the chart's bounds are not widened here.
bool CData::bMAJDessinSerie(Graphe* pclGraphe, int n) {
    CSerieValeurs* p = __pclGetSerie(n);
    if (!p) return false;
    if (!p->pclGetParcours()->bAMettreAJour()) return true;
    return __bMajParcours(p->pclGetParcours(), pclGraphe, n);
}

bool CData::bMAJDonneesLabel(Graphe* pclGraphe) {
    if (!m_pclCategories) return false;
    if (!m_pclCategories->pclGetParcours()->bAMettreAJour()) return true;
    return __bMajParcours(m_pclCategories->pclGetParcours(), pclGraphe, -1);
}

// ---- Copy and external data ----

void CData::CopieData(IPaletteCouleurGraphe*, CData& clSource, bool bClone) {
    // Copying onto itself must stop here, since the next step empties the destination.
    if (&clSource == this) return;
    Vide();
    // Must follow Vide, which resets the default thickness to 0.
    m_nEpaisseurDefaut = clSource.m_nEpaisseurDefaut;
    const int n = clSource.m_tabSeries.nGetNbElement();
    if (n) {
        CSerieValeurs* pNul = nullptr;
        m_tabSeries.Etend(n - 1, &pNul, &pNul);
    }
    // The second limit matters when the table could not grow: the copy then stops at the slots
    // that exist.
    for (int i = 0; i < n && i < m_tabSeries.nGetNbElement(); ++i) {
        CSerieValeurs* p = clSource.m_tabSeries[i];
        if (!p) continue;
        if (bClone) {
            CSerieValeurs* pCopie = p->pclClone(false);
            pCopie->AddRefGrf();
            m_tabSeries[i] = pCopie;
        } else {
            // Without cloning, both tables hold the same series with one more reference, so a
            // change made through one is seen in the other.
            p->AddRefGrf();
            m_tabSeries[i] = p;
        }
    }
    if (bClone) {
        CSerieCategories* pCopie = clSource.m_pclCategories->pclClone(false);
        pCopie->AddRefGrf();
        m_pclCategories->dwReleaseGrf();
        m_pclCategories = pCopie;
    } else {
        // Without cloning, the two charts exchange their labels series, so the source is modified
        // and ends with the labels this one had. The references move with the pointers and their
        // counts do not change.
        std::swap(m_pclCategories, clSource.m_pclCategories);
    }
}

void CData::AppendExternalData(const CData& clSource, int eType, const CParamGraphe& clParam) {
    const int n = clSource.m_tabSeries.nGetNbElement();
    for (int i = 0; i < n; ++i) {
        const CSerieValeurs* p = clSource.m_tabSeries[i];
        // The source's own external series (of a chart superposed on it)
        // stay there: two charts superposed on each other never grow.
        if (!p || p->bGetExterne()) continue;
        if (!__bNombreAdmis(m_tabSeries.nGetNbElement() + 1)) return;
        CSerieValeurs* pCopie = p->pclClone(true);
        // A setting left at -1 follows the defaults of its chart. In the new chart those would
        // differ, so the copy receives the kind and the four complements given by the caller as
        // its own, with any value other than 0 stored as 1.
        if (pCopie->eGetTypeSerie() == -1) pCopie->SetTypeSerie(eType);
        for (int k = 0; k < 4; ++k)
            if (pCopie->eGetComplement(k) == -1) pCopie->SetComplement(k, clParam.anComplements[k] ? 1 : 0);
        pCopie->AddRefGrf();
        // When the table refuses the copy, the reference just taken is given back, which frees it.
        if (m_tabSeries.Ajoute(&pCopie) < 0) pCopie->dwReleaseGrf();
    }
}

void CData::ClearExternalData() {
    // Goes from the last to the first because SupprimeSerie moves the later series down. Going up
    // with external series at 2 and 3, removing 2 would bring the other to 2 and the next step
    // would miss it.
    for (int i = m_tabSeries.nGetNbElement() - 1; i >= 0; --i) {
        CSerieValeurs* p = m_tabSeries[i];
        if (p && p->bGetExterne()) SupprimeSerie(i + 1);
    }
}

// ---- Time sort ----

void CData::__EchangePositions(int p, int q, int nPremiere) {
    // Positions of the sort start at 1 and are turned into categories here: with a first category
    // of 5, position 3 is category 7. The labels and the values of each series are exchanged
    // together, so a value stays under its label.
    const int a = p + nPremiere - 1, b = q + nPremiere - 1;
    m_pclCategories->vEchangeCategorie(a, b);
    const int n = m_tabSeries.nGetNbElement();
    for (int i = 0; i < n; ++i)
        if (CSerieValeurs* s = m_tabSeries[i]) s->vEchangeCategorie(a, b);
}

// Sorts the categories by time with a heap sort, which works in place through exchanges alone, so
// no series has to be copied. Categories of equal time may change their relative order.
void CData::TrieSelonTemps() {
    const int nPremiere = m_nMinCategorie, nDerniere = m_nMaxCategorie;
    if (nDerniere < nPremiere) return;
    // Counted in 64 bits because the span between two int categories may not fit in an int. A span
    // beyond the slot bound is left unsorted.
    const int64_t nTotal = static_cast<int64_t>(nDerniere) - nPremiere + 1;
    if (nTotal > kvgrf::nBorneSlots()) return;
    int N = static_cast<int>(nTotal);
    auto avant = [&](int p, int q) {
        return m_pclCategories->nCompareCategorieTemps(p + nPremiere - 1, q + nPremiere - 1) < 0;
    };
    // Moves the category at position b down the heap until neither child is later than it. The
    // children of b are 2b and 2b + 1; the later one is chosen, if it lies within nFin, and takes
    // the parent's place.
    auto tamise = [&](int b, int nFin) {
        int64_t c = 2 * static_cast<int64_t>(b);
        while (c <= nFin) {
            if (c < nFin && avant(static_cast<int>(c), static_cast<int>(c + 1))) ++c;
            if (!avant(b, static_cast<int>(c))) break;
            __EchangePositions(b, static_cast<int>(c), nPremiere);
            b = static_cast<int>(c);
            c = 2 * c;
        }
    };
    // Builds the heap from the last position that has a child: for 5 categories, position 2 then
    // position 1. The latest category ends at position 1.
    for (int b = N / 2; b >= 1; --b) tamise(b, N);
    while (N > 1) {
        // Sends the latest remaining category to the end, then repairs the shortened heap. Times
        // 3, 1, 2 become 2, 1, 3, then 1, 2, 3, which is ascending order.
        __EchangePositions(N, 1, nPremiere);
        --N;
        tamise(1, N);
    }
}
