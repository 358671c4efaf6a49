// The calendar's date: the 8-character text YYYYMMDD and a terminator, so
// that dates compare, hash and sort as plain texts. The empty date has 0 as
// its first character. No virtual operations: the object is its 9 wide
// characters.
//
// Weekdays are numbered 0 for Sunday to 6 for Saturday.
#pragma once
#include <cstddef>

class CDateTime;
class CDateTimeBase;

class CDateCalendrier {
public:
    static constexpr int TAILLE_DATE = 8;   // characters of a date
    static constexpr int TAILLE_BUFFER = 9; // with the terminator

    // Today from the local clock; "19900101" when the clock gives no valid
    // date.
    CDateCalendrier();
    // The text copied (at most 8 characters kept) when not empty, else the
    // empty date. A null text gives the empty date.
    explicit CDateCalendrier(const wchar_t* psz);

    // Copies at most 8 characters of the text (null: the empty date).
    void InitDate(const wchar_t* psz);
    // The date part of a date-time, as 8 digits.
    void InitDate(const CDateTime& dt);
    // Empty for an empty (or null) text, else as InitDate.
    void SetDateFromPCXSTR(const wchar_t* psz);
    // Today from the local clock.
    void InitDateCourante();

    // Copies the text into a caller buffer of 9 characters, terminated.
    void VersChaine(wchar_t* pszOut) const;
    const wchar_t* pszGet() const { return m_szDate; }
    bool bEstVide() const { return m_szDate[0] == 0; }
    bool bEstValide() const { return s_bDateValide(m_szDate); }

    // Year, month and day read from the digits (0 for a part that is not
    // digits, e.g. on the empty date).
    int nGetAnnee() const;
    int nGetMois() const;
    int nGetJour() const;

    // Writes the two day digits (day mod 100) in place; nothing on the empty
    // date. Month and year unchanged.
    void ModifieJour(int nJour);
    // Moves by days, months or years; a month or year move keeps the day when
    // it exists in the target month, else takes its last day. An invalid date
    // is left as it is; a move out of the years 1..9999 leaves it unchanged.
    void DecaleJour(int n);
    void DecaleMois(int n);
    void DecaleAnnee(int n);

    // Days of the date's month; 31 for the empty or an invalid date.
    int nGetNbJourMois() const;
    // Day number (1 = 1 January 1800); 0 for the empty or an invalid date.
    int nVersEntier() const;
    // 0 Sunday .. 6 Saturday; 0 for the empty or an invalid date.
    int nGetJourDeLaSemaine() const;

    // When min is valid and the date is before it, the date becomes min; then
    // when max is valid and the date is after it, it becomes max. True when
    // the date changed. Text comparisons of the 8 digits.
    bool bCorrigeMinMax(const CDateCalendrier& clMin, const CDateCalendrier& clMax);

    // A valid date: not null, exactly 8 digits, year 1..9999, month 1..12,
    // day 1..the days of that month (Gregorian leap years).
    static bool s_bDateValide(const wchar_t* psz);
    // Text comparison of two dates (arguments point to CDateCalendrier), in
    // the form of the search and sort callbacks of the arrays.
    static int nCompareCDateCalendrier(const void* pA, const void* pB);

    bool operator==(const CDateCalendrier& o) const;
    bool operator!=(const CDateCalendrier& o) const { return !(*this == o); }
    bool operator<(const CDateCalendrier& o) const;
    bool operator>(const CDateCalendrier& o) const { return o < *this; }
    bool operator<=(const CDateCalendrier& o) const { return !(o < *this); }
    bool operator>=(const CDateCalendrier& o) const { return !(*this < o); }

    wchar_t m_szDate[TAILLE_BUFFER];

private:
    // The date as a date-time; false for an invalid date.
    bool _bVersDateTime(CDateTimeBase& dt) const;
    // Writes the result of a move back; nSens is the direction of a day
    // move (0 for a month or year move).
    void _DepuisDateTime(CDateTimeBase& dt, int nSens);
};
static_assert(sizeof(CDateCalendrier) == 9 * sizeof(wchar_t));
