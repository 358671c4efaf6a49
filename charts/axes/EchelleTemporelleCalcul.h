// The computations of a time axis that need no chart: time levels and their
// units, the step tables, the default graduation masks, the first level
// boundary after a date, the level a span of time starts at, and the
// calendar arithmetic on dates held as milliseconds.
//
// Dates here are milliseconds since 0001-01-01 00:00:00.000 of the
// proleptic Gregorian calendar (no time zone, no leap seconds).
#pragma once
#include <cstdint>

namespace kvgrftemps {

// Time levels (ENiveauAxeTemporel).
enum ENiveauAxeTemporel : int {
    NIVEAU_MS = 0,
    NIVEAU_SECONDE = 1,
    NIVEAU_MINUTE = 2,
    NIVEAU_HEURE = 3,
    NIVEAU_JOUR = 4,
    NIVEAU_MOIS = 5,
    NIVEAU_ANNEE = 6,
};

// Milliseconds per unit of a level: 1000, 60000, 3600000, 86400000,
// 2678400000 (31 days), 31622400000 (366 days); 1 for level 0 and any other.
int64_t s_nGetNbMsParUniteGraduation(int eNiveau);

// The step table of a level (multiples of its unit, increasing), with its
// count; the millisecond table for a level outside 0..6.
const int32_t* pnGetTabPas(int eNiveau, int* pnNb);

// The default graduation mask of a level: "CCC", "SS", "mm", "HHh", "JJ",
// "MMMM", "AAAA"; "CCC" outside 0..6.
const wchar_t* pszGetMasqueDefaut(int eNiveau);

// A broken-down date-time.
struct STDateHeure {
    int32_t nAnnee = 1;
    int32_t nMois = 1;
    int32_t nJour = 1;
    int32_t nHeure = 0;
    int32_t nMinute = 0;
    int32_t nSeconde = 0;
    int32_t nMilli = 0;
};
// Milliseconds of a date-time (fields assumed valid; years 1 to 9999 and
// beyond are handled the same way).
int64_t nVersMs(const STDateHeure& st);
STDateHeure stDepuisMs(int64_t nMs);
bool bBissextile(int nAnnee);
int nJoursDansMois(int nMois, int nAnnee);

// The first boundary of a level after a date: level 1 clears the
// milliseconds and adds one second; 2 clears down to the seconds and adds a
// minute; 3 down to the minutes and adds an hour; 4 clears the time and
// adds a day; 5 also sets day 1 and adds a month; 6 also sets month 1 and
// adds a year; level 0 (and any other) leaves the date.
int64_t nPremiereGraduationNiveauApres(int64_t nMs, int eNiveau);

// The unit of a date that the graduations of a level follow: level 0 the
// millisecond within the second, 1 the second within the minute, 2 the
// minute within the hour, 3 the hour of the day, 4 the day of the month, 5
// the month, 6 the year; -1 for any other level.
int nChiffreNiveau(int64_t nMs, int eNiveau);

// The level a span of milliseconds starts at before refinement: from
// 1000 ms seconds while below 300 s, minutes while below 360 min, hours
// while below 360 h, days below 330 days, months below 10950 days, else
// years; below 1000 ms level 0. Label mode 2 (date-only categories) lifts
// levels 0 to 3 to days; label mode 3 (time-only) lifts level 0 to seconds.
int eNiveauDepuisEtendue(double dEtendueMs, int eModeLibelle);

// The refinement of the starting level. r(level) is the number of units a
// text of the level needs (|text size / pixels per unit|). The level goes
// up while r is not below the level's threshold (500, 30, 30, 15, 15, 6 for
// levels 0 to 5; the largest entry of each step table, the hour level
// taking the day's 15 since it is not below a later threshold); level 6
// becomes min(maximum level, 6) and is final.
template <class F>
int eRaffineNiveau(int eNiveau, int eNiveauMax, F&& fnUnites) {
    static constexpr double s_adSeuils[6] = {500, 30, 30, 12, 15, 6};
    for (int nTour = 0; nTour < 8; ++nTour) {
        if (eNiveau >= NIVEAU_ANNEE) return eNiveauMax < NIVEAU_ANNEE ? eNiveauMax : NIVEAU_ANNEE;
        if (eNiveau < 0) eNiveau = 0;
        const double r = fnUnites(eNiveau);
        bool bMonte = true;
        for (int k = eNiveau; k <= 5; ++k)
            if (r < s_adSeuils[k]) {
                bMonte = false;
                break;
            }
        if (!bMonte) return eNiveau;
        ++eNiveau;
    }
    return eNiveau;
}

}  // namespace kvgrftemps
