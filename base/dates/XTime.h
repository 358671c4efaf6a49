// Date-time and duration values of the language as the base library stores
// them: CDateTimeBase (a date word and a time word) and CDureeBase (a signed
// count of milliseconds). This file gives their layout, the empty date and
// the initial texts of new date and time values; calendar arithmetic and the
// text forms build on the same layout.
#pragma once
#include <cstddef>
#include <cstdint>

class CDateTimeBase {
public:
    // Clears the value to the empty date-time (both words 0).
    void InitDate() {
        m_dwDate = 0;
        m_dwHeure = 0;
    }

    // Date word: day in the low byte, then the month, then the year in the
    // high 16 bits (day + month * 256 + year * 65536); 0 for the empty date.
    uint32_t m_dwDate;
    // Milliseconds since midnight.
    uint32_t m_dwHeure;

    // Initial text of a new date value (YYYYMMDD form; empty as shipped) and
    // of a new time value (HHMMSSmmm form; "0000" as shipped). Either may be
    // null. Nothing in the library changes them.
    static const wchar_t* ms_pszDateInitiale;
    static const wchar_t* ms_pszHeureInitiale;
};
static_assert(sizeof(CDateTimeBase) == 8);
static_assert(offsetof(CDateTimeBase, m_dwDate) == 0);
static_assert(offsetof(CDateTimeBase, m_dwHeure) == 4);

class CDureeBase {
public:
    int64_t m_llDuree;  // milliseconds, negative allowed
};
static_assert(sizeof(CDureeBase) == 8);

struct _SYSTEMTIME;

// Local system time to UTC through the platform's rules (daylight saving
// decided by the system). Reads year to millisecond (not the day of the
// week); fills every field of pstUTC, the milliseconds copied. False when the
// year or the month is 0 or when the local time cannot be represented.
bool bLocalVersUTC(const _SYSTEMTIME* pstLocal, _SYSTEMTIME* pstUTC);
// UTC system time to local time through file times; false when the year or
// the month is 0 or a step fails.
bool bUTCVersLocal(const _SYSTEMTIME* pstUTC, _SYSTEMTIME* pstLocal);
