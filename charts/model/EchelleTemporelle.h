// The time scale of the category axis of a 2D chart with axes. When the
// categories are dates or durations the category axis is a time axis:
// category positions are milliseconds (for dates the time elapsed since the
// earliest category, for durations the duration itself), graduations fall
// on whole time units (milliseconds up to years), texts are formatted per
// time level, and extra graduation levels can be stacked under the axis
// (days under hours, for example). In real time the shown range is a window
// of fixed length whose end follows the data; the end moves with the
// drawing support's animation steps (the chart's current step), never with
// a timer of its own.
#pragma once
#include <cstdint>

#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"
#include "charts/axes/EchelleTemporelleCalcul.h"

class Graphe;
class CTString;

class CEchelleTemporelle {
public:
    // Kinds of scale.
    enum : int32_t { TYPE_AUCUN = 0, TYPE_DATES = 1, TYPE_DUREES = 2 };
    // Label modes: 0 normal, 1 texts count down from the end, 2 date-only
    // categories, 3 time-only categories.
    enum : int32_t { LIBELLE_NORMAL = 0, LIBELLE_DEPUIS_FIN = 1, LIBELLE_DATE = 2, LIBELLE_HEURE = 3 };

    CEchelleTemporelle() = default;
    virtual ~CEchelleTemporelle() = default;

    // (Re)computes kind, label mode, range and span; false when the chart
    // has no time scale (kind 0) or no category has a date or duration.
    bool bInitEchelle(const Graphe& clGraphe);
    int eGetType() const { return m_eType; }
    int eGetModeLibelle() const { return m_eModeLibelle; }
    // Length of the shown range in milliseconds.
    int64_t nGetEtendue() const { return m_nEtendue; }
    int eGetNiveauMin() const { return m_eNiveauMin; }
    int eGetNiveauMax() const { return m_eNiveauMax; }
    int nGetNbNiveau() const { return m_nNbNiveau; }

    // Positions (milliseconds) of the start and end: dates 0 and the span
    // from start to end; durations the smallest and largest durations; 0
    // without kind.
    double dGetXTempsDebut() const;
    double dGetXTempsFin() const;
    // Position of a category; -1 when it has no date or duration, or without
    // kind.
    double dGetXTemps(const Graphe& clGraphe, int nCategorie) const;
    // The first category whose position is within the tolerance of the
    // given one; -1 when none.
    int nGetCategorie(const Graphe& clGraphe, double dPosition, double dTolerance) const;
    // The position of a category; false when it has no date or duration (a
    // negative duration has a negative position, which dGetXTemps cannot
    // tell from "none").
    bool bGetXTemps(const Graphe& clGraphe, int nCategorie, double& dPosition) const;
    // The chart's time scale runs in real time: a time scale with a
    // real-time interval (miscellaneous block offset 380) above 0.
    static bool s_bTempsReel(const Graphe& clGraphe);
    double dTempsToX(const CDateTimeBase& cl) const;
    double dTempsToX(const CDureeBase& cl) const;
    CDureeBase dXToDuree(double x) const;
    CDateTimeBase dXToDateTime(double x) const;

    // Minimum level from the span and the text sizes, maximum level from the
    // chart's setting (3 at most for time-only sources, never below the
    // minimum).
    void CalculeNiveauMinMax(const Graphe& clGraphe);
    // The smallest graduation step in milliseconds that leaves room for a
    // text of the minimum level.
    double dCalculePasGraduationMin(const Graphe& clGraphe) const;
    // Position of time graduation i (asked in increasing order of i); false
    // when the scale does not align graduations itself.
    bool bGetValeurGraduation(const Graphe& clGraphe, int i, double& dPosition) const;
    // Adds the extra graduation levels to the category axis.
    void AjouteSousNiveau(Graphe& clGraphe);
    // The text of a graduation at a position, at a level counted from the
    // minimum level.
    void GetTexteGraduation(const Graphe& clGraphe, CTString* psTexte, double dPosition, int nNiveau) const;
    // Label modes 2 and 3: the computed orientation; otherwise horizontal
    // exactly when the category axis is horizontal.
    bool bGraduationsHorizontales(const Graphe& clGraphe, int bCalcule) const;

    // ---- Real time ----
    bool bOrigineXMin(const Graphe& clGraphe, double& dMin) const;
    bool bOrigineXMax(const Graphe& clGraphe, double& dMax) const;
    bool bAutoriseModifBorneGrapheTempsReel(const Graphe& clGraphe) const;
    bool bGetIntervalleTempsReelUser(const Graphe& clGraphe, CDureeBase& clIntervalle) const;
    void SauveAnciennesBornes(const Graphe& clGraphe);
    bool bAnciennesBornesSauvees() const { return m_bSauve != 0; }

    // ---- Pieces the tests reach ----
    // The level a span gives before and after refinement.
    int _eDetermineNiveauMin(const Graphe& clGraphe) const;
    // The text of a level (0..6) at a position, with the level's mask.
    void _GetTexteGraduationNiveau(const Graphe& clGraphe, CTString* psTexte, double dPosition, int eNiveau) const;
    // The mask of a level: the chart's text for the level, else the default.
    CTString _sGetMasqueGraduationNiveau(const Graphe& clGraphe, int eNiveau) const;
    // Start and end as milliseconds since 0001-01-01 (dates).
    int64_t nGetDebutMs() const { return m_nDebut; }
    int64_t nGetFinMs() const { return m_nFin; }

private:
    int _nCalculeTailleGradMinimumNiveauPixel(const Graphe& clGraphe, int eNiveau) const;
    double _dCalculeTailleUniteGraduationPixel(const Graphe& clGraphe, int eNiveau) const;
    bool _bOrigineXMaxUser(const Graphe& clGraphe, double& d) const;
    bool _bOrigineXMinUser(const Graphe& clGraphe, double& d) const;
    int64_t _nCalculeFinAnim(const Graphe& clGraphe, int64_t nFin, int64_t nFinSauvee, bool bDates) const;

    int32_t m_eType = TYPE_AUCUN;
    int32_t m_eModeLibelle = LIBELLE_NORMAL;
    int64_t m_nDebut = 0;  // dates: milliseconds since 0001-01-01
    int64_t m_nFin = 0;
    int64_t m_nDebutDuree = 0;  // durations: milliseconds
    int64_t m_nFinDuree = 0;
    int64_t m_nEtendue = 0;
    int32_t m_eNiveauMin = 0;
    int32_t m_eNiveauMax = 6;
    int32_t m_nNbNiveau = 1;
    int64_t m_nFinSauvee = 0;
    int64_t m_nFinDureeSauvee = 0;
    double m_dFinSauvee = 0;
    int32_t m_bSauve = 0;
    mutable double m_dPremiereGraduation = 0;
};
