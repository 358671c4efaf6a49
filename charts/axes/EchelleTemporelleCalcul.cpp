/*
 * Converts between calendar dates and milliseconds, and answers per-level questions for a time
 * axis. Both conversions go through a whole day number plus a time of day, so nVersMs and
 * stDepuisMs undo each other for valid dates away from the ends of the 64-bit range. The boundary
 * function splits a date, changes its fields and joins it again, while the digit function only
 * splits and reads. Nothing is stored besides constant tables, so calls may come in any order.
 */
#include "charts/axes/EchelleTemporelleCalcul.h"

#include <cstdint>

namespace kvgrftemps {

namespace {
constexpr int64_t MS_JOUR = 86400000;

const int32_t s_anTabPasMs[] = {1, 5, 10, 50, 100, 500};
const int32_t s_anTabPasS[] = {1, 5, 10, 30};
const int32_t s_anTabPasMin[] = {1, 5, 10, 15, 30};
const int32_t s_anTabPasHour[] = {1, 3, 6, 12};
const int32_t s_anTabPasDay[] = {1, 3, 5, 7, 15};
const int32_t s_anTabPasMonth[] = {1, 3, 4, 6};
const int32_t s_anTabPasYear[] = {1, 5, 10, 100, 500, 1000, 10000, 100000, 1000000};

// Days from 0001-01-01 of a proleptic Gregorian date (the civil-days
// algorithm on years shifted to start in March).
int64_t nJoursDepuisCivil(int64_t a, int64_t m, int64_t j) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of the shifted year, where it disturbs no other month. 0001-01-01 becomes year 0,
    // day 306, and the closing offset of -306 brings it to day 0.
    a -= m <= 2;
    // Rounds down for negative years so that ae stays within 0 to 399: year -1 gives era -1 and ae
    // 399, where a plain division would give era 0 and ae -1.
    const int64_t ere = (a >= 0 ? a : a - 399) / 400;
    const int64_t ae = a - ere * 400;
    const int64_t jda = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
    const int64_t jde = ae * 365 + ae / 4 - ae / 100 + jda;
    return ere * 146097 + jde - 719468 - (-719162);  // 0001-01-01 is day -719162 from 1970-01-01
}

void CivilDepuisJours(int64_t z, int32_t& a, int32_t& m, int32_t& j) {
    z += -719162 + 719468;
    const int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t jde = z - ere * 146097;
    // Takes the leap days out before dividing by 365. The last term counts only on the final day
    // of a 400-year cycle: 146096 - 100 + 4 = 146000 would give year 400, and 1 less gives the
    // right 399.
    const int64_t ae = (jde - jde / 1460 + jde / 36524 - jde / 146096) / 365;
    const int64_t jda = jde - (365 * ae + ae / 4 - ae / 100);
    const int64_t mp = (5 * jda + 2) / 153;
    j = static_cast<int32_t>(jda - (153 * mp + 2) / 5 + 1);
    m = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
    // Reads the m assigned just above, so the order matters: January and February go back to the
    // following civil year.
    a = static_cast<int32_t>(ae + ere * 400 + (m <= 2));
}

// Rounds towards minus infinity. The truncation of / would put -1 ms on day 0 instead of day -1.
int64_t nDivBas(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

// The month and year units are the longest lengths, not those of a given date, so adding them does
// not land on calendar boundaries; nPremiereGraduationNiveauApres goes through the date fields
// instead.
int64_t s_nGetNbMsParUniteGraduation(int eNiveau) {
    switch (eNiveau) {
        case NIVEAU_SECONDE:
            return 1000;
        case NIVEAU_MINUTE:
            return 60000;
        case NIVEAU_HEURE:
            return 3600000;
        case NIVEAU_JOUR:
            return 86400000;
        case NIVEAU_MOIS:
            return 2678400000LL;
        case NIVEAU_ANNEE:
            return 31622400000LL;
        default:
            return 1;
    }
}

const int32_t* pnGetTabPas(int eNiveau, int* pnNb) {
    const int32_t* p = s_anTabPasMs;
    // The counts are written by hand and must follow the table sizes: one too large sends a caller
    // past the end of the table.
    int n = 6;
    switch (eNiveau) {
        case NIVEAU_SECONDE:
            p = s_anTabPasS, n = 4;
            break;
        case NIVEAU_MINUTE:
            p = s_anTabPasMin, n = 5;
            break;
        case NIVEAU_HEURE:
            p = s_anTabPasHour, n = 4;
            break;
        case NIVEAU_JOUR:
            p = s_anTabPasDay, n = 5;
            break;
        case NIVEAU_MOIS:
            p = s_anTabPasMonth, n = 4;
            break;
        case NIVEAU_ANNEE:
            p = s_anTabPasYear, n = 9;
            break;
        default:
            break;
    }
    if (pnNb) *pnNb = n;
    return p;
}

const wchar_t* pszGetMasqueDefaut(int eNiveau) {
    switch (eNiveau) {
        case NIVEAU_SECONDE:
            return L"SS";
        case NIVEAU_MINUTE:
            return L"mm";
        case NIVEAU_HEURE:
            return L"HHh";
        case NIVEAU_JOUR:
            return L"JJ";
        case NIVEAU_MOIS:
            return L"MMMM";
        case NIVEAU_ANNEE:
            return L"AAAA";
        default:
            return L"CCC";
    }
}

bool bBissextile(int nAnnee) { return (nAnnee % 4 == 0 && nAnnee % 100 != 0) || nAnnee % 400 == 0; }

int nJoursDansMois(int nMois, int nAnnee) {
    static const int s_an[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Also keeps the index into s_an within 0 to 11.
    if (nMois < 1 || nMois > 12) return 0;
    return nMois == 2 && bBissextile(nAnnee) ? 29 : s_an[nMois - 1];
}

int64_t nVersMs(const STDateHeure& st) {
    // Saturated at the ends of the 64-bit range (dates some 292 million
    // years away).
    int64_t n = 0;
    const int64_t nHeure =
        int64_t{st.nHeure} * 3600000 + int64_t{st.nMinute} * 60000 + int64_t{st.nSeconde} * 1000 + st.nMilli;
    if (__builtin_mul_overflow(nJoursDepuisCivil(st.nAnnee, st.nMois, st.nJour), MS_JOUR, &n) ||
        __builtin_add_overflow(n, nHeure, &n))
        return st.nAnnee < 1 ? INT64_MIN : INT64_MAX;
    return n;
}

// Works before year 1 too: -1 ms splits into day -1 and 86399999 ms, that is 23:59:59.999 on 31
// December of year 0.
STDateHeure stDepuisMs(int64_t nMs) {
    STDateHeure st;
    const int64_t nJours = nDivBas(nMs, MS_JOUR);
    int64_t r = nMs % MS_JOUR;  // the time of day, 0 to a day less 1 ms
    if (r < 0) r += MS_JOUR;
    CivilDepuisJours(nJours, st.nAnnee, st.nMois, st.nJour);
    st.nHeure = static_cast<int32_t>(r / 3600000);
    r %= 3600000;
    st.nMinute = static_cast<int32_t>(r / 60000);
    r %= 60000;
    st.nSeconde = static_cast<int32_t>(r / 1000);
    st.nMilli = static_cast<int32_t>(r % 1000);
    return st;
}

// A date already on a boundary moves to the next one: at the second level 12:00:00.000 gives
// 12:00:01.000.
int64_t nPremiereGraduationNiveauApres(int64_t nMs, int eNiveau) {
    STDateHeure st = stDepuisMs(nMs);
    switch (eNiveau) {
        case NIVEAU_SECONDE:
            st.nMilli = 0;
            return nVersMs(st) + 1000;
        case NIVEAU_MINUTE:
            st.nMilli = st.nSeconde = 0;
            return nVersMs(st) + 60000;
        case NIVEAU_HEURE:
            st.nMilli = st.nSeconde = st.nMinute = 0;
            return nVersMs(st) + 3600000;
        case NIVEAU_JOUR:
            st.nMilli = st.nSeconde = st.nMinute = st.nHeure = 0;
            return nVersMs(st) + MS_JOUR;
        case NIVEAU_MOIS:
            st.nMilli = st.nSeconde = st.nMinute = st.nHeure = 0;
            // The day goes to 1 before the month advances, since 31 January would otherwise become
            // 31 February. December wraps to January of the next year because the day computation
            // expects months 1 to 12.
            st.nJour = 1;
            if (++st.nMois > 12) {
                st.nMois = 1;
                ++st.nAnnee;
            }
            return nVersMs(st);
        case NIVEAU_ANNEE:
            st.nMilli = st.nSeconde = st.nMinute = st.nHeure = 0;
            st.nJour = st.nMois = 1;
            ++st.nAnnee;
            return nVersMs(st);
        default:
            return nMs;
    }
}

int nChiffreNiveau(int64_t nMs, int eNiveau) {
    const STDateHeure st = stDepuisMs(nMs);
    switch (eNiveau) {
        case NIVEAU_MS:
            return st.nMilli;
        case NIVEAU_SECONDE:
            return st.nSeconde;
        case NIVEAU_MINUTE:
            return st.nMinute;
        case NIVEAU_HEURE:
            return st.nHeure;
        case NIVEAU_JOUR:
            return st.nJour;
        case NIVEAU_MOIS:
            return st.nMois;
        case NIVEAU_ANNEE:
            return st.nAnnee;
        default:
            return -1;
    }
}

// The upper bounds are exclusive: 299999 ms stays at seconds, 300000 ms gives minutes, 6 hours
// gives hours and 15 days gives days. A negative or NaN span stays at level 0 before the label
// mode applies.
int eNiveauDepuisEtendue(double s, int eModeLibelle) {
    int e = NIVEAU_MS;
    if (s >= 1000) {
        if (s / 1000 < 300)
            e = NIVEAU_SECONDE;
        else if (s / 60000 < 360)
            e = NIVEAU_MINUTE;
        else if (s / 3600000 < 360)
            e = NIVEAU_HEURE;
        else if (s / 86400000 < 330)
            e = NIVEAU_JOUR;
        else if (s / 86400000 < 10950)
            e = NIVEAU_MOIS;
        else
            e = NIVEAU_ANNEE;
    }
    // The label mode can only raise a level; months and years pass unchanged even in mode 2.
    if (e <= NIVEAU_HEURE) {
        if (eModeLibelle == 2)
            e = NIVEAU_JOUR;
        else if (eModeLibelle == 3 && e == NIVEAU_MS)
            e = NIVEAU_SECONDE;
    }
    return e;
}

}  // namespace kvgrftemps
