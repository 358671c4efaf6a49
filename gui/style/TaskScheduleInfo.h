// CTaskScheduleInfo: a recurring schedule in the manner of a cron table.
// Five sets (months, days of the month, days of the week, hours, minutes)
// parsed from texts, from which the next matching date and time is found
// and a given date and time is tested. Works on broken-down times (`tm`:
// month 0-11, years since 1900, day of the week 0-6 from Sunday). A value
// class with no link to the rest of the module.
#pragma once
#include <cstdint>

struct tm;

class CTaskScheduleInfo {
public:
    // Error codes of the parser.
    enum : int {
        ERR_NOM = 1,          // a name not in the table, or letters where only numbers are allowed
        ERR_MAXIMUM = 2,      // a number above the maximum (or a step of 0 or below)
        ERR_CARACTERE = 3,    // an unexpected character
    };

    // Every set empty, days in both sets, daylight-time flag 1.
    CTaskScheduleInfo() = default;
    CTaskScheduleInfo(uint32_t nMois, uint32_t nJours, uint32_t nJoursSemaine, uint32_t nHeures, uint64_t nMinutes,
                      int32_t nCombinaisonJours, int32_t nHeureEte)
        : m_nMois(nMois), m_nJours(nJours), m_nJoursSemaine(nJoursSemaine), m_nHeures(nHeures),
          m_nMinutes(nMinutes), m_nCombinaisonJours(nCombinaisonJours), m_nHeureEte(nHeureEte) {}
    CTaskScheduleInfo(const CTaskScheduleInfo&) = default;
    CTaskScheduleInfo& operator=(const CTaskScheduleInfo&) = default;

    // The meaningful bits of each set, the combination and the flag.
    bool operator==(const CTaskScheduleInfo& o) const;
    bool operator!=(const CTaskScheduleInfo& o) const { return !(*this == o); }

    // Parses the five texts (null counts as empty). An empty months text is
    // read as "*" when the days or the weekdays text is not empty. On the
    // first failure: false, the error code and the position (0-based) in the
    // failing text, the object unchanged.
    bool bInitWithParsing(const wchar_t* pszMois, const wchar_t* pszJours, const wchar_t* pszJoursSemaine,
                          const wchar_t* pszHeures, const wchar_t* pszMinutes, int32_t nCombinaisonJours,
                          int32_t nHeureEte, int* pnErreur, int* pnPosition);

    // The first time at or after stDepuis (to the minute; its seconds kept)
    // that matches; false when none is found within 100 years.
    bool bGetNextSchedule(const tm& stDepuis, tm& stResultat) const;
    // Whether the time matches (its day of the week is computed here).
    bool bTestDateOk(const tm& stDate) const;

    // Parses one set. nMax is the largest value (12 stands for months:
    // numbers 1 to 12 are bits 0 to 11, a step at most 6); ppszNoms is a
    // table of names (English and French in turn, nNoms rows) or null when
    // only numbers are allowed.
    static bool sbParse(const wchar_t* psz, uint64_t& nEnsemble, int nMax, const wchar_t* const* ppszNoms,
                        int nNoms, int* pnErreur, int* pnPosition);
    static bool __bParseMonth(const wchar_t* psz, uint32_t& n, int* pnErreur, int* pnPosition);
    static bool __bParseDay(const wchar_t* psz, uint32_t& n, int* pnErreur, int* pnPosition);
    static bool __bParseDayOfWeek(const wchar_t* psz, uint32_t& n, int* pnErreur, int* pnPosition);
    static bool __bParseHour(const wchar_t* psz, uint32_t& n, int* pnErreur, int* pnPosition);
    static bool __bParseMinute(const wchar_t* psz, uint64_t& n, int* pnErreur, int* pnPosition);

    // Stores the day of the week of the record's date (any year).
    static void __SetWeekDay(tm& st);

    uint32_t nGetMois() const { return m_nMois; }
    uint32_t nGetJours() const { return m_nJours; }
    uint32_t nGetJoursSemaine() const { return m_nJoursSemaine; }
    uint32_t nGetHeures() const { return m_nHeures; }
    uint64_t nGetMinutes() const { return m_nMinutes; }
    int32_t nGetCombinaisonJours() const { return m_nCombinaisonJours; }
    int32_t nGetHeureEte() const { return m_nHeureEte; }

private:
    // Whether the day of st (its day of the week computed) is in the day sets.
    bool _bJourOk(const tm& st) const;

    uint32_t m_nMois = 0;           // bit 0 January ... bit 11 December
    uint32_t m_nJours = 0;          // bit n for day n (1 to 31)
    uint32_t m_nJoursSemaine = 0;   // bit 0 Sunday ... bit 6 Saturday, bit 7 Sunday again
    uint32_t m_nHeures = 0;         // bits 0 to 23
    uint64_t m_nMinutes = 0;        // bits 0 to 59
    int32_t m_nCombinaisonJours = 0;  // 0: both day sets must match; otherwise either
    int32_t m_nHeureEte = 1;        // 0: the result's daylight-saving indicator is left to the conversion (-1)
};
