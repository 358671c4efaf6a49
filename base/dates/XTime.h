// Date-time and duration values of the language (CDateTimeBase, CDureeBase)
// and the conversions of system times between local time and UTC.
#pragma once
#include "base/dates/DateTimeBase.h"
#include "base/dates/DureeBase.h"

struct _SYSTEMTIME;

// Local system time to UTC through the platform's rules (daylight saving
// decided by the system). Reads year to millisecond (not the day of the
// week); fills every field of pstUTC, the milliseconds copied. False when the
// year or the month is 0 or when the local time cannot be represented.
bool bLocalVersUTC(const _SYSTEMTIME* pstLocal, _SYSTEMTIME* pstUTC);
// UTC system time to local time through file times; false when the year or
// the month is 0 or a step fails.
bool bUTCVersLocal(const _SYSTEMTIME* pstUTC, _SYSTEMTIME* pstLocal);
