/*
 * Turns the dates or durations of a chart's categories into millisecond positions along the X
 * axis, then chooses time levels, graduations and label texts for them. bInitEchelle comes first:
 * it sets the type, the label mode and the extent that the other methods read, and
 * CalculeNiveauMinMax then derives the levels used by the steps and sub-levels. Positions of dates
 * count from the earliest date, while positions of durations are the durations themselves. For
 * real-time charts, SauveAnciennesBornes records the end reached, from which the bounds then slide
 * towards the new end during an animation.
 */
#include "charts/model/EchelleTemporelle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "base/abi/IPeintre.h"
#include "base/masks/Masque.h"
#include "base/masks/MasqueDateHeure.h"
#include "base/masks/MasqueDuree.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "charts/axes/Axe.h"
#include "charts/model/Graphe.h"
#include "charts/model/Graphe2DAvecAxe.h"
#include "charts/series/SerieCategories.h"

namespace kvgrf_echelle {

// The date and time layouts of label modes 2 and 3 (the language's formats
// in the mask syntax of the date masks).
const wchar_t* const kFormatDate = L"JJ/MM/AAAA";
const wchar_t* const kFormatHeure = L"HH:mm:SS";

// False, with nMs untouched, for a zero date word or a month or day out of range. The time of day
// is reduced modulo one day, so a time word of 86400001 counts as 1 ms.
bool bDateEnMs(const CDateTimeBase& cl, int64_t& nMs) {
    if (cl.m_dwDate == 0) return false;
    kvgrftemps::STDateHeure st;
    st.nAnnee = cl.nGetAnnee();
    st.nMois = cl.nGetMois();
    st.nJour = cl.nGetJour();
    if (st.nMois < 1 || st.nMois > 12 || st.nJour < 1 || st.nJour > 31) return false;
    nMs = kvgrftemps::nVersMs(st) + (cl.m_dwHeure % 86400000u);
    return true;
}

// Packs the day in the low byte, the month in the next and the year in the upper 16 bits: 5 March
// 2017 gives 5 + 3 x 256 + 2017 x 65536 = 132186885.
CDateTimeBase clDepuisMs(int64_t nMs) {
    const kvgrftemps::STDateHeure st = kvgrftemps::stDepuisMs(nMs);
    CDateTimeBase cl{};
    // The year has 16 bits in the packed word; a larger one would lose its upper bits in the
    // shift.
    const int nAnnee = std::clamp(st.nAnnee, 1, 65535);
    cl.m_dwDate =
        static_cast<uint32_t>(st.nJour) | static_cast<uint32_t>(st.nMois) << 8 | static_cast<uint32_t>(nAnnee) << 16;
    // Milliseconds since midnight: 01:02:03.004 gives ((1 x 60 + 2) x 60 + 3) x 1000 + 4 =
    // 3723004.
    cl.m_dwHeure =
        static_cast<uint32_t>(((int64_t{st.nHeure} * 60 + st.nMinute) * 60 + st.nSeconde) * 1000 + st.nMilli);
    return cl;
}

// The 17 digits "AAAAMMJJHHmmSSCCC" of a date-time.
std::wstring sChiffres(int64_t nMs) {
    const kvgrftemps::STDateHeure st = kvgrftemps::stDepuisMs(nMs);
    wchar_t sz[32];
    // The year is clamped to four digits because the text is read by position: a fifth digit or a
    // sign would shift all the fields after it.
    std::swprintf(sz, 32, L"%04d%02d%02d%02d%02d%02d%03d", std::clamp(st.nAnnee, 0, 9999), st.nMois, st.nJour,
                  st.nHeure, st.nMinute, st.nSeconde, st.nMilli);
    return sz;
}

// May be null; the callers here test it before use.
CSerieCategories* pclCategories(const Graphe& g) { return g.clGetData().pclGetCategories(); }

// The type of the categories' source, or 0 when the chart has no categories.
int nTypeSource(const Graphe& g) {
    CSerieCategories* p = pclCategories(g);
    return p ? p->wGetTypeSource() : 0;
}

// A position given as a double, as whole milliseconds within 64 bits.
int64_t nMsDepuisDouble(double d) {
    // Not a number becomes 0: converting it to an integer is undefined.
    if (!(d == d)) return 0;
    // Values near or past the 64-bit limits are brought to half the range, not to its end, which
    // leaves room to add a start date afterwards without overflow. Other values lose their
    // fraction, towards zero.
    if (d >= 9.2e18) return INT64_MAX / 2;
    if (d <= -9.2e18) return INT64_MIN / 2;
    return static_cast<int64_t>(d);
}

// Null when the chart is not a 2D chart with axes; callers test the result.
const CGraphe2DAvecAxe* pcl2D(const Graphe& g) { return g.vpclCastToGraphe2DAvecAxe(); }

// a - b within 64 bits (durations may reach either end of the range).
int64_t nEcart(int64_t a, int64_t b) {
    int64_t r = 0;
    // On overflow the result sticks to the end of the range on the side of the true difference,
    // instead of wrapping to the opposite sign.
    if (__builtin_sub_overflow(a, b, &r)) return a > b ? INT64_MAX : INT64_MIN;
    return r;
}

// The graduations of one time level of dates: a graduation is kept where
// the level's unit changes from the previous kept one.
class CIterateurGraduationTemporelle : public CImplInterfaceAddRefRelease<IIterateurGraduation, CAddRefRelease> {
public:
    // Walks the graduation indices nPremier to nDernier, both included. The chart is borrowed, not
    // owned, and is read at each step, so it must outlive the iterator.
    CIterateurGraduationTemporelle(int eNiveau, int64_t nDebut, const CGraphe2DAvecAxe* pclGraphe, int32_t nPremier,
                                   int32_t nDernier)
        : m_eNiveau(eNiveau),
          m_nDebut(nDebut),
          m_pclGraphe(pclGraphe),
          m_nPremier(nPremier),
          m_nDernier(nDernier),
          m_nCourant(nPremier) {}
    ~CIterateurGraduationTemporelle() override = default;
    void vBegin() override { m_nCourant = m_nPremier; }
    bool vbIteratorValid() const override { return m_nCourant >= m_nPremier && m_nCourant <= m_nDernier; }
    int32_t vnIteratorGetValue() const override { return m_nCourant; }
    // Moves on until the level's unit differs from that of the current graduation. At a day level,
    // with graduations every 6 hours from midnight, it goes from index 0 to 4. When no change is
    // left it stops one past the last index, which makes the iterator invalid.
    void vIteratorNext() override {
        if (!vbIteratorValid()) return;
        // A reference of -1 switches the comparison off: the loop then advances by a single
        // graduation.
        const int nRef = nChiffre(m_nCourant);
        do {
            if (m_nCourant == INT32_MAX) {
                m_nDernier = INT32_MAX - 1;  // ends the walk instead of wrapping
                return;
            }
            ++m_nCourant;
        } while (m_nCourant <= m_nDernier && nRef != -1 && nChiffre(m_nCourant) == nRef);
    }

private:
    int nChiffre(int32_t i) const {
        // The axis gives a position relative to the first date; the start is added back to get the
        // absolute time whose unit is compared.
        return kvgrftemps::nChiffreNiveau(m_nDebut + nMsDepuisDouble(m_pclGraphe->dGradX(i)), m_eNiveau);
    }
    int m_eNiveau;
    int64_t m_nDebut;
    const CGraphe2DAvecAxe* m_pclGraphe;
    int32_t m_nPremier;
    int32_t m_nDernier;
    int32_t m_nCourant;
};

}  // namespace kvgrf_echelle

// ---- Range ----

bool CEchelleTemporelle::s_bTempsReel(const Graphe& g) {
    // Real time needs both a time scale and a positive window length in the parameters.
    return g.bEchelleTemporelle() && g.clGetParamDessin().stDivers.nDureeTempsReel > 0;
}

// Scans the categories for their smallest and largest value and fixes the type, label mode and
// extent. False, with the type left at TYPE_AUCUN, when the chart has no time labels, no
// categories or no category with a usable value.
bool CEchelleTemporelle::bInitEchelle(const Graphe& g) {
    m_eType = TYPE_AUCUN;
    if (!g.bEchelleTemporelle()) return false;
    const bool bDuree = g.bLabelDuree();
    if (!bDuree && !g.bLabelDateHeure()) return false;
    CSerieCategories* pclCat = kvgrf_echelle::pclCategories(g);
    if (pclCat == nullptr) return false;
    m_eModeLibelle = g.clGetParamDessin().stDivers.n376 == 1 ? LIBELLE_DEPUIS_FIN : LIBELLE_NORMAL;
    // With a single level, a source of dates only or times only gets its own fixed layout, which
    // replaces the mode chosen just above, even the one counting from the end.
    if (g.nGetNbNiveauEchelleTemporelle() == 1) {
        const int t = kvgrf_echelle::nTypeSource(g);
        if (t == 128 || t == 24)
            m_eModeLibelle = LIBELLE_DATE;
        else if (t == 129 || t == 25)
            m_eModeLibelle = LIBELLE_HEURE;
    }
    const int nMin = g.nGetMinCategorie(), nMax = g.nGetMaxCategorie();
    bool bUne = false;
    int64_t nA = 0, nB = 0;
    // The counter has 64 bits so that the loop still ends when the last category is the largest
    // int.
    for (int64_t c = nMin; c <= nMax; ++c) {
        int64_t v = 0;
        if (bDuree) {
            CDureeBase d{};
            // Categories without a value are skipped, so they do not pull the range towards zero.
            if (!pclCat->bGetDureeCategorie(static_cast<int>(c), &d)) continue;
            v = d.m_llDuree;
        } else {
            CDateTimeBase dt{};
            if (!pclCat->bGetDateCategorie(static_cast<int>(c), &dt) || !kvgrf_echelle::bDateEnMs(dt, v)) continue;
        }
        // The first usable value sets both ends; starting from the initial zeros would wrongly
        // include 0 in the range.
        nA = bUne ? std::min(nA, v) : v;
        nB = bUne ? std::max(nB, v) : v;
        bUne = true;
    }
    if (!bUne) return false;
    if (bDuree) {
        m_nDebutDuree = nA;
        m_nFinDuree = nB;
        m_eType = TYPE_DUREES;
    } else {
        m_nDebut = nA;
        m_nFin = nB;
        m_eType = TYPE_DATES;
    }
    // The shown range: the user (or real-time) bounds when given.
    double dMin = 0, dMax = 0;
    // Asked only now because both calls depend on the type and, for dates, on m_nDebut, which have
    // just been set.
    const bool bMin = bOrigineXMin(g, dMin), bMax = bOrigineXMax(g, dMax);
    // Same units as the bounds: durations as they are, dates as an offset from the earliest one.
    // Each given bound then replaces its end, so dates covering 0 to 10000 with a minimum of 4000
    // give an extent of 6000 ms.
    int64_t a = bDuree ? m_nDebutDuree : 0;
    int64_t b = bDuree ? m_nFinDuree : m_nFin - m_nDebut;
    if (bMin) a = kvgrf_echelle::nMsDepuisDouble(dMin);
    if (bMax) b = kvgrf_echelle::nMsDepuisDouble(dMax);
    m_nEtendue = kvgrf_echelle::nEcart(b, a);
    return true;
}

// Dates start at 0 by construction, since their positions are counted from the earliest one.
double CEchelleTemporelle::dGetXTempsDebut() const {
    if (m_eType == TYPE_DUREES) return static_cast<double>(m_nDebutDuree);
    return 0;
}

double CEchelleTemporelle::dGetXTempsFin() const {
    if (m_eType == TYPE_DUREES) return static_cast<double>(m_nFinDuree);
    if (m_eType == TYPE_DATES) return static_cast<double>(m_nFin - m_nDebut);
    return 0;
}

// False, with dPosition untouched, when the category has no usable value or the scale has no type.
bool CEchelleTemporelle::bGetXTemps(const Graphe& g, int nCategorie, double& dPosition) const {
    CSerieCategories* pclCat = kvgrf_echelle::pclCategories(g);
    if (pclCat == nullptr) return false;
    if (m_eType == TYPE_DATES) {
        CDateTimeBase dt{};
        int64_t v = 0;
        if (!pclCat->bGetDateCategorie(nCategorie, &dt) || !kvgrf_echelle::bDateEnMs(dt, v)) return false;
        dPosition = static_cast<double>(v - m_nDebut);
        return true;
    }
    if (m_eType == TYPE_DUREES) {
        CDureeBase d{};
        if (!pclCat->bGetDureeCategorie(nCategorie, &d)) return false;
        dPosition = static_cast<double>(d.m_llDuree);
        return true;
    }
    return false;
}

// Gives -1 for a category without a position; bGetXTemps reports that case separately from the
// value.
double CEchelleTemporelle::dGetXTemps(const Graphe& g, int nCategorie) const {
    double d = -1;
    return bGetXTemps(g, nCategorie, d) ? d : -1;
}

// Searches the categories in index order and returns the first one within the tolerance, not the
// nearest: with positions 100 and 104, a search for 103 with tolerance 5 finds the one at 100.
// Gives -1 when none matches.
int CEchelleTemporelle::nGetCategorie(const Graphe& g, double dPosition, double dTolerance) const {
    if (m_eType == TYPE_AUCUN) return -1;
    const int nMin = g.nGetMinCategorie(), nMax = g.nGetMaxCategorie();
    for (int64_t c = nMin; c <= nMax; ++c) {
        double d = 0;
        if (bGetXTemps(g, static_cast<int>(c), d) && std::fabs(d - dPosition) <= dTolerance) return static_cast<int>(c);
    }
    return -1;
}

// An unusable date gives 0, which is also the position of the earliest date.
double CEchelleTemporelle::dTempsToX(const CDateTimeBase& cl) const {
    int64_t v = 0;
    return kvgrf_echelle::bDateEnMs(cl, v) ? static_cast<double>(v - m_nDebut) : 0;
}
double CEchelleTemporelle::dTempsToX(const CDureeBase& cl) const { return static_cast<double>(cl.m_llDuree); }
CDureeBase CEchelleTemporelle::dXToDuree(double x) const {
    CDureeBase d{};
    d.m_llDuree = kvgrf_echelle::nMsDepuisDouble(x);
    return d;
}
// Inverse of dTempsToX for dates, to the whole millisecond: the fraction of the position is
// dropped before the start is added back.
CDateTimeBase CEchelleTemporelle::dXToDateTime(double x) const {
    return kvgrf_echelle::clDepuisMs(m_nDebut + kvgrf_echelle::nMsDepuisDouble(x));
}

// ---- Levels ----

double CEchelleTemporelle::_dCalculeTailleUniteGraduationPixel(const Graphe& g, int eNiveau) const {
    // Milliseconds per unit times pixels per millisecond. The result keeps the sign of the axis
    // scale, hence the absolute values taken by the callers, and is 0 without a 2D chart.
    const CGraphe2DAvecAxe* p = kvgrf_echelle::pcl2D(g);
    const double dEchelle = p ? p->clGetAxe(1).dEchelle : 0;
    return static_cast<double>(kvgrftemps::s_nGetNbMsParUniteGraduation(eNiveau)) * dEchelle;
}

// Room in pixels that one label of the level needs along the axis, margins included. Without a
// painter nothing is measured and only the margins count.
int CEchelleTemporelle::_nCalculeTailleGradMinimumNiveauPixel(const Graphe& g, int eNiveau) const {
    const CGraphe2DAvecAxe* p = kvgrf_echelle::pcl2D(g);
    if (p == nullptr) return 0;
    // The largest text of the level, measured with the labels font.
    int w = 0, h = 0;
    IPeintre* piPeintre = g.piGetPeintre();
    if (piPeintre != nullptr) {
        IPolice* piPolice = const_cast<Graphe&>(g).piCreePoliceGraphe(
            &g.clGetParamDessin().astPolices[GRF_POLICE_LIBELLES].stLogFont, 1);
        auto mesure = [&](double dPosition) {
            CTString s;
            _GetTexteGraduationNiveau(g, &s, dPosition, eNiveau);
            if (s.pszGet() == nullptr) return;
            tagSIZE sz{0, 0};
            Graphe::GetTextSize(piPeintre, piPolice, s.pszGet(), &sz);
            w = std::max<int>(w, sz.cx);
            h = std::max<int>(h, sz.cy);
        };
        // One sample text is enough for durations and for levels up to the hour. Dates at higher
        // levels may show names of varying width, so they are sampled below.
        if (m_eType == TYPE_DUREES || eNiveau <= kvgrftemps::NIVEAU_HEURE) {
            mesure(0);
        } else {
            // Seven consecutive days in each of the twelve months cover every weekday and every
            // month name, 84 texts in all.
            for (int m = 1; m <= 12; ++m)
                for (int j = 1; j <= 7; ++j) {
                    kvgrftemps::STDateHeure st;
                    st.nAnnee = 2017;
                    st.nMois = m;
                    st.nJour = j;
                    // The start is subtracted because the text function takes a position and adds
                    // the start back.
                    mesure(static_cast<double>(kvgrftemps::nVersMs(st) - m_nDebut));
                }
        }
        // The font was created for this measurement and is released once the last text is
        // measured.
        if (piPolice) piPolice->Release();
    }
    const int m = p->nGetMargeTexteGraduation();
    // For a 30 x 12 text and a margin of 2, a is 30 + 4 + 1 = 35 along the text and b is 12 + 4 =
    // 16 across it.
    const int a = w + 2 * m + 1, b = h + 2 * m;
    // In the date and time modes the preferred graduation size decides: if a label does not fit
    // lengthwise, its height is what must fit.
    if (m_eModeLibelle == LIBELLE_DATE || m_eModeLibelle == LIBELLE_HEURE)
        return p->nGetPreferredSizeGradXPixel() < a ? b : a;
    return p->bAxeXHorizontal() ? a : b;
}

// Starts from the level suggested by the extent, then lets the refinement weigh each level by how
// many of its units one label covers: a 40 pixel label over 10 pixel units gives 4. Needs the
// extent and mode set by bInitEchelle.
int CEchelleTemporelle::_eDetermineNiveauMin(const Graphe& g) const {
    const int e = kvgrftemps::eNiveauDepuisEtendue(static_cast<double>(m_nEtendue), m_eModeLibelle);
    const int eMax = std::clamp(g.clGetParamDessin().stDivers.n368, 0, 6);
    return kvgrftemps::eRaffineNiveau(e, eMax, [&](int eNiveau) {
        const double t = _nCalculeTailleGradMinimumNiveauPixel(g, eNiveau);
        const double u = _dCalculeTailleUniteGraduationPixel(g, eNiveau);
        return std::fabs(t / u);
    });
}

// Must run after bInitEchelle and before the steps, graduations and sub-levels, which all read
// m_eNiveauMin or m_eNiveauMax.
void CEchelleTemporelle::CalculeNiveauMinMax(const Graphe& g) {
    m_eNiveauMin = _eDetermineNiveauMin(g);
    m_eNiveauMax = std::clamp(g.clGetParamDessin().stDivers.n368, 0, 6);
    const int t = kvgrf_echelle::nTypeSource(g);
    // Times of day have nothing to show above the hour level.
    if ((t == 25 || t == 129) && m_eNiveauMax > kvgrftemps::NIVEAU_HEURE) m_eNiveauMax = kvgrftemps::NIVEAU_HEURE;
    // Comes after the cap, so the maximum is never below the minimum, even if that lifts it past
    // the limits just applied.
    if (m_eNiveauMax < m_eNiveauMin) m_eNiveauMax = m_eNiveauMin;
    m_nNbNiveau = std::clamp(g.nGetNbNiveauEchelleTemporelle(), 1, 7);
}

// Smallest step, in milliseconds, whose width in pixels is strictly greater than a label. If the
// table held 1, 2 and 5, with 12 pixels per unit and a 40 pixel label, 12 and 24 would fail and 60
// would pass, giving 5 units.
double CEchelleTemporelle::dCalculePasGraduationMin(const Graphe& g) const {
    int nb = 0;
    const int32_t* pn = kvgrftemps::pnGetTabPas(m_eNiveauMin, &nb);
    const double t = _nCalculeTailleGradMinimumNiveauPixel(g, m_eNiveauMin);
    const double u = _dCalculeTailleUniteGraduationPixel(g, m_eNiveauMin);
    // The largest step of the table stays in force when none is wide enough.
    int32_t e = pn[nb - 1];
    for (int i = 0; i < nb; ++i)
        if (t < std::fabs(pn[i] * u)) {
            e = pn[i];
            break;
        }
    return static_cast<double>(e) * static_cast<double>(kvgrftemps::s_nGetNbMsParUniteGraduation(m_eNiveauMin));
}

// Position of graduation i for dates, lined up on calendar boundaries. Index 1 must be asked
// before the higher ones, since it stores the first aligned graduation they are counted from.
// False when this alignment does not apply or the axis step is not positive and finite.
bool CEchelleTemporelle::bGetValeurGraduation(const Graphe& g, int i, double& dPosition) const {
    if (m_eModeLibelle == LIBELLE_DATE || m_eModeLibelle == LIBELLE_HEURE || m_eType != TYPE_DATES ||
        m_eNiveauMin == kvgrftemps::NIVEAU_ANNEE)
        return false;
    const CGraphe2DAvecAxe* p = kvgrf_echelle::pcl2D(g);
    if (p == nullptr) return false;
    const CAxe& clAxe = p->clGetAxe(1);
    const double d = clAxe.dPas;
    if (!(d > 0) || !std::isfinite(d)) return false;
    if (i == 0) {
        dPosition = std::ceil(clAxe.dMin);
        return true;
    }
    if (i == 1) {
        const int64_t t = m_nDebut + kvgrf_echelle::nMsDepuisDouble(clAxe.dMin);
        // The boundary belongs to the level just above the finest one, or to the highest level
        // allowed if that is lower.
        const int64_t b = kvgrftemps::nPremiereGraduationNiveauApres(t, std::min(m_eNiveauMax, m_eNiveauMin + 1));
        // Back from the boundary by whole steps, the last point not before t.
        const double k = std::floor((static_cast<double>(b) - static_cast<double>(t)) / d);
        // With the boundary 25 ms after t and a step of 10, k is 2 and the point falls 5 ms after
        // t; the following ones at 15 and 25 then land exactly on the boundary.
        const double dPoint = static_cast<double>(b) - k * d;
        m_dPremiereGraduation = dPoint - static_cast<double>(m_nDebut);
        dPosition = m_dPremiereGraduation;
        return true;
    }
    dPosition = std::ceil(m_dPremiereGraduation) + static_cast<double>(i - 1) * d;
    return true;
}

// Adds one sub-level to the X axis for each level above the finest, up to the number asked for.
// The axis must already have its first and last graduations, which set the range of each iterator.
void CEchelleTemporelle::AjouteSousNiveau(Graphe& g) {
    if (m_nNbNiveau <= 1 || m_eModeLibelle == LIBELLE_DATE || m_eModeLibelle == LIBELLE_HEURE) return;
    CGraphe2DAvecAxe* p = g.vpclCastToGraphe2DAvecAxe();
    if (p == nullptr || m_eType == TYPE_AUCUN) return;
    CAxe& clAxe = p->clGetAxeNoConst(1);
    for (int i = 1; i < m_nNbNiveau; ++i) {
        const int n = m_eNiveauMin + i;
        // Levels rise with i, so once one passes the maximum the rest would too.
        if (n > m_eNiveauMax) break;
        IIterateurGraduation* pi = nullptr;
        if (m_eType == TYPE_DUREES) {
            // Ratio of the two units in milliseconds; the lower limit of 1 prevents a division by
            // zero.
            const int64_t nInc = kvgrftemps::s_nGetNbMsParUniteGraduation(n) /
                                 std::max<int64_t>(1, kvgrftemps::s_nGetNbMsParUniteGraduation(m_eNiveauMin));
            pi = new CIterateurGraduationSimple(clAxe.nPremiereGraduation, clAxe.nDerniereGraduation,
                                                static_cast<int32_t>(std::min<int64_t>(nInc, INT32_MAX)));
        } else {
            pi = new kvgrf_echelle::CIterateurGraduationTemporelle(n, m_nDebut, p, clAxe.nPremiereGraduation,
                                                                   clAxe.nDerniereGraduation);
        }
        clAxe.AddNiveau(CSousAxe(pi, -1));
        // The local reference is given up only after the sub-axis has been handed to the axis; pi
        // must not be used past this point.
        pi->vRelease();
    }
}

// ---- Texts ----

CTString CEchelleTemporelle::_sGetMasqueGraduationNiveau(const Graphe& g, int eNiveau) const {
    if (m_eModeLibelle == LIBELLE_DATE) return CTString(kvgrf_echelle::kFormatDate);
    if (m_eModeLibelle == LIBELLE_HEURE) return CTString(kvgrf_echelle::kFormatHeure);
    // The text set in the parameters for this level wins; a null or empty one falls back to the
    // level's default mask.
    const wchar_t* psz = g.clGetParamDessin().pszGetTexte(Graphe::s_ePropTextePourNiveauEchelleTemporelle(eNiveau));
    std::wstring s = psz && *psz ? psz : kvgrftemps::pszGetMasqueDefaut(eNiveau);
    // Each carriage return and line feed pair becomes one space. The search restarts from the
    // beginning but ends, since the replacement contains no such pair.
    if (s.find(L'\n') != std::wstring::npos)
        for (size_t k; (k = s.find(L"\r\n")) != std::wstring::npos;) s.replace(k, 2, L" ");
    return CTString(s.c_str());
}

namespace kvgrf_echelle {
// A formatting failure empties the text rather than leaving the previous one in it.
void FormateDuree(int64_t nMs, const std::wstring& sMasque, CTString* ps) {
    CDureeBase d{};
    d.m_llDuree = nMs;
    CXYString<wchar_t> s;
    if (nDureeVersChaine(&d, &s, sMasque.c_str()) == 0 && s.pszGet())
        ps->Set(s.pszGet());
    else
        ps->Vide();
}
void FormateDate(int64_t nMs, const wchar_t* pszMasque, CTString* ps) {
    // This second mask describes the digits built by sChiffres: the two must keep the same fields
    // in the same order.
    std::unique_ptr<CMasqueDateHeure> p(CMasque::pclGetNewMasqueDate(pszMasque, L"AAAAMMJJHHmmSSCCC"));
    // Emptied before the test, so a mask that cannot be created leaves an empty text.
    ps->Vide();
    if (!p) return;
    const std::wstring s = sChiffres(nMs);
    p->Formate(s.c_str(), ps, nullptr);
}
}  // namespace kvgrf_echelle

// Formats a position with the mask of an absolute level. Dates are normally written as dates;
// counting from the end, they become the time left before the last date: over a 10000 ms range,
// position 4000 is written as a duration of 6000 ms.
void CEchelleTemporelle::_GetTexteGraduationNiveau(const Graphe& g, CTString* ps, double dPosition, int eNiveau) const {
    if (ps == nullptr) return;
    const CTString sLu = _sGetMasqueGraduationNiveau(g, eNiveau);
    std::wstring sMasque = sLu.pszGet() ? sLu.pszGet() : L"";
    const int64_t x = kvgrf_echelle::nMsDepuisDouble(dPosition);
    if (m_eType == TYPE_DATES) {
        if (m_eModeLibelle == LIBELLE_NORMAL) return kvgrf_echelle::FormateDate(m_nDebut + x, sMasque.c_str(), ps);
        // Minutes are written "mm" in date masks, but this text is formatted as a duration, so a
        // lone "mm" is switched to "MM".
        if (eNiveau == kvgrftemps::NIVEAU_MINUTE && sMasque == L"mm") sMasque = L"MM";
        return kvgrf_echelle::FormateDuree(m_nFin - (m_nDebut + x), sMasque, ps);
    }
    if (m_eType == TYPE_DUREES) {
        if (eNiveau == kvgrftemps::NIVEAU_MINUTE && sMasque == L"mm") sMasque = L"MM";
        // Positions of durations are the durations themselves.
        return kvgrf_echelle::FormateDuree(m_eModeLibelle == LIBELLE_NORMAL ? x : kvgrf_echelle::nEcart(m_nFinDuree, x),
                                           sMasque, ps);
    }
    ps->Vide();
}

// Here the level is relative to the finest one shown: with m_eNiveauMin at 2, level 1 means
// absolute level 3. The date and time modes ignore the level and use their fixed layouts.
void CEchelleTemporelle::GetTexteGraduation(const Graphe& g, CTString* ps, double dPosition, int nNiveau) const {
    if (ps == nullptr) return;
    const int64_t x = kvgrf_echelle::nMsDepuisDouble(dPosition);
    if (m_eModeLibelle == LIBELLE_DATE || m_eModeLibelle == LIBELLE_HEURE) {
        const int64_t nDate = m_eType == TYPE_DATES ? m_nDebut + x : x;
        return kvgrf_echelle::FormateDate(
            nDate, m_eModeLibelle == LIBELLE_DATE ? kvgrf_echelle::kFormatDate : kvgrf_echelle::kFormatHeure, ps);
    }
    _GetTexteGraduationNiveau(g, ps, dPosition, std::clamp(nNiveau + m_eNiveauMin, 0, 6));
}

// The date and time modes follow the orientation computed by the caller; otherwise the chart's
// parameter decides.
bool CEchelleTemporelle::bGraduationsHorizontales(const Graphe& g, int bCalcule) const {
    if (m_eModeLibelle == LIBELLE_DATE || m_eModeLibelle == LIBELLE_HEURE) return bCalcule != 0;
    return g.clGetParamDessin().stDivers.bHorizontalCategorie == 1;
}

// ---- Real time ----

bool CEchelleTemporelle::_bOrigineXMaxUser(const Graphe& g, double& d) const {
    // A bound given as a date or duration takes precedence over the numeric one. A date is
    // converted relative to m_nDebut, so bInitEchelle must have set it; the numeric bound is
    // already a position and is ignored if not finite.
    const CParamGraphe& p = g.clGetParamDessin();
    if (m_eType == TYPE_DUREES) {
        CDureeBase cl{};
        if (p.bGetOrigineXMaxTemporelle(&cl)) {
            d = static_cast<double>(cl.m_llDuree);
            return true;
        }
    } else if (m_eType == TYPE_DATES) {
        CDateTime cl{};
        int64_t v = 0;
        if (p.bGetOrigineXMaxTemporelle(&cl) && kvgrf_echelle::bDateEnMs(cl, v)) {
            d = static_cast<double>(v - m_nDebut);
            return true;
        }
    }
    if (p.stAxes.bMaxXDefini && std::isfinite(p.stAxes.dMaxX)) {
        d = p.stAxes.dMaxX;
        return true;
    }
    return false;
}

// Same order of precedence as for the maximum. d is untouched when no bound is defined.
bool CEchelleTemporelle::_bOrigineXMinUser(const Graphe& g, double& d) const {
    const CParamGraphe& p = g.clGetParamDessin();
    if (m_eType == TYPE_DUREES) {
        CDureeBase cl{};
        if (p.bGetOrigineXMinTemporelle(&cl)) {
            d = static_cast<double>(cl.m_llDuree);
            return true;
        }
    } else if (m_eType == TYPE_DATES) {
        CDateTime cl{};
        int64_t v = 0;
        if (p.bGetOrigineXMinTemporelle(&cl) && kvgrf_echelle::bDateEnMs(cl, v)) {
            d = static_cast<double>(v - m_nDebut);
            return true;
        }
    }
    if (p.stAxes.bMinXDefini && std::isfinite(p.stAxes.dMinX)) {
        d = p.stAxes.dMinX;
        return true;
    }
    return false;
}

// Tells whether the real-time window may drive the bounds. It may while nothing has been saved, or
// no maximum is defined, or the defined maximum still equals the saved end of the data; any other
// maximum takes over from the window.
bool CEchelleTemporelle::bAutoriseModifBorneGrapheTempsReel(const Graphe& g) const {
    if (!s_bTempsReel(g)) return false;
    if (!m_bSauve) return true;
    const CParamGraphe& p = g.clGetParamDessin();
    double x = 0;
    if (p.stAxes.bMaxXDefini) {
        x = p.stAxes.dMaxX;
    } else if (m_eType == TYPE_DUREES) {
        CDureeBase cl{};
        if (!p.bGetOrigineXMaxTemporelle(&cl)) return true;
        x = static_cast<double>(cl.m_llDuree);
    } else {
        CDateTime cl{};
        int64_t v = 0;
        if (!p.bGetOrigineXMaxTemporelle(&cl) || !kvgrf_echelle::bDateEnMs(cl, v)) return true;
        x = static_cast<double>(v - m_nDebut);
    }
    return std::fabs(x - m_dFinSauvee) < 1e-6;
}

// Moves the end from the saved one to the new one in proportion to the animation step: from 10000
// to 14000, step 1 of 4 gives 11000. Without a running animation or a saved end, and for dates
// labelled from the end, the new end applies at once.
int64_t CEchelleTemporelle::_nCalculeFinAnim(const Graphe& g, int64_t nFin, int64_t nFinSauvee, bool bDates) const {
    const int s = g.nGetEtapeAnimCourante(), n = g.nGetNbEtapeAnim();
    if (s == -1 || n <= 0 || !m_bSauve || (bDates && m_eModeLibelle == LIBELLE_DEPUIS_FIN)) return nFin;
    const double dDelta = (static_cast<double>(nFin) - static_cast<double>(nFinSauvee)) / 1000.0 * s / n * 1000.0;
    int64_t r = 0;
    // If the sum does not fit in 64 bits, the final end is used.
    if (__builtin_add_overflow(nFinSauvee, kvgrf_echelle::nMsDepuisDouble(dDelta), &r)) return nFin;
    return r;
}

// The real-time end comes first, animated if need be; otherwise the user's maximum. False when
// neither exists.
bool CEchelleTemporelle::bOrigineXMax(const Graphe& g, double& dMax) const {
    const int64_t nIntervalle = g.clGetParamDessin().stDivers.nDureeTempsReel;
    if (m_eType != TYPE_AUCUN && nIntervalle > 0 && bAutoriseModifBorneGrapheTempsReel(g)) {
        if (m_eType == TYPE_DUREES)
            dMax = static_cast<double>(_nCalculeFinAnim(g, m_nFinDuree, m_nFinDureeSauvee, false));
        else
            dMax = static_cast<double>(_nCalculeFinAnim(g, m_nFin, m_nFinSauvee, true) - m_nDebut);
        return true;
    }
    return _bOrigineXMaxUser(g, dMax);
}

// In real time the minimum follows the maximum at a fixed distance, so the window keeps its width
// during the animation: a maximum of 14000 with a 10000 ms window gives 4000.
bool CEchelleTemporelle::bOrigineXMin(const Graphe& g, double& dMin) const {
    const int64_t nIntervalle = g.clGetParamDessin().stDivers.nDureeTempsReel;
    if (m_eType != TYPE_AUCUN && nIntervalle > 0 && bAutoriseModifBorneGrapheTempsReel(g)) {
        double dMax = 0;
        // The result need not be tested: the conditions just checked are those under which
        // bOrigineXMax fills dMax.
        bOrigineXMax(g, dMax);
        dMin = dMax - static_cast<double>(nIntervalle);
        return true;
    }
    return _bOrigineXMinUser(g, dMin);
}

// Uses the user's bounds only, never the sliding window; both are required, otherwise cl is left
// untouched.
bool CEchelleTemporelle::bGetIntervalleTempsReelUser(const Graphe& g, CDureeBase& cl) const {
    double a = 0, b = 0;
    if (!_bOrigineXMinUser(g, a) || !_bOrigineXMaxUser(g, b)) return false;
    cl.m_llDuree = kvgrf_echelle::nMsDepuisDouble(b - a);
    return true;
}

void CEchelleTemporelle::SauveAnciennesBornes(const Graphe& g) {
    // Cleared before the bounds are read: while it is set, bOrigineXMax would compare with the
    // previous saved end and animate from it.
    m_bSauve = 0;
    double x = 0;
    if (!bOrigineXMax(g, x)) return;
    m_bSauve = 1;
    // The end is kept in both forms, and the scale's type later decides which is read. The date
    // form is absolute, so it stays valid if the earliest date, and with it every position,
    // changes.
    m_nFinSauvee = m_nDebut + kvgrf_echelle::nMsDepuisDouble(x);
    m_nFinDureeSauvee = kvgrf_echelle::nMsDepuisDouble(x);
    // This is the end of the data, not the displayed maximum: bAutoriseModifBorneGrapheTempsReel
    // compares the defined maximum with it.
    m_dFinSauvee = dGetXTempsFin();
}
