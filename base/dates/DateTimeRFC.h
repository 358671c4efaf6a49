// Date-times in the text forms of feeds and XML documents: RFC 822 (RSS
// dates, held in universal time) and RFC 3339 (XML Schema dateTime and date,
// held as written with the correction to universal time beside it). The
// XML-bound value conversions read and write them.
#pragma once
#include <cstdint>

#include "base/dates/DateTimeBase.h"

class CTString;
template <typename T>
class CXYString;

class CDateTimeRFC822 {
public:
    CDateTimeRFC822() { m_clDateTime.InitDate(); }

    // "[Day,] d Mon yyyy hh:mm[:ss] zone": 0, or 110 when the text fits
    // neither pattern. The zone (a name of the table, or +hhmm / -hhmm, of
    // which only the digits present are read) is applied so that the value
    // is held in universal time; an unknown zone leaves it as read.
    int nVersDate_RFC822(const wchar_t* psz);
    // "d Mon yyyy hh:mm:ss Z"; 0.
    int nVersChaine_RFC822(CTString& s) const;

    // Month abbreviations "Jan" to "Dec" and the 40 zone names with their
    // offsets in hours from universal time.
    struct STZone {
        const wchar_t* pszNom;
        int nDecalage;
    };
    static const wchar_t* const ms_tabRFC822_Mois[12];
    static const STZone ms_tabRFC822_ZoneOffset[40];

    CDateTimeBase m_clDateTime;
};

class CDateTimeRFC3339 {
public:
    CDateTimeRFC3339() : m_nZoneHeures(0), m_nZoneMinutes(0), m_bDateSeule(0) { m_clDateTime.InitDate(); }

    // "yyyy-mm-dd[Z]" or "yyyy-mm-ddThh[:mm[:ss]][.fff][Z|+hh[:mm]|-hh[:mm]]";
    // 0 (also for an empty text, the empty value). A field that is not a
    // number or out of range (month 13, day 31 of a 30-day month, hour 24,
    // offset beyond 23:59) gives the empty value and 110. With bVersUTC the
    // value is moved to universal time and the zone fields left at 0.
    int nVersDate_RFC3339(const wchar_t* psz, bool bVersUTC);
    // "yyyy-mm-ddZ" for a date alone, else "yyyy-mm-ddThh:mm:ss.fff" and
    // the zone ("Z" when there is none); 0, or the string allocator's code.
    int nVersChaine_RFC3339(CXYString<wchar_t>& s) const;
    int nVersChaine_RFC3339(CTString& s) const;
    // The value in universal time; 0.
    int nVersDate_UTC(CDateTime* pdt) const;
    // The zone fields of the machine's local time zone at the held date-time.
    void InitDecalageLocal();

private:
    // The fields read, checked, held; moved to universal time with bVersUTC.
    int _nFinLecture(int nAnnee, int nMois, int nJour, int nHeure, int nMinute, int nSeconde, int nMilli,
                     bool bVersUTC);

public:
    CDateTimeBase m_clDateTime;
    // Correction from the held local date-time to universal time: "+01:00"
    // is held as -1 hour, "-05:30" as +5 hours and +30 minutes.
    int32_t m_nZoneHeures;
    int32_t m_nZoneMinutes;
    int32_t m_bDateSeule;  // non-zero: a date without a time part
};
