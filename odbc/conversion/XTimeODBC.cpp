// CXTime from the ODBC date, time and timestamp structures: defined here, the
// only place that has the structures, so that the base library needs no
// ODBC header.
#include <sqltypes.h>

#include "base/dates/XTime.h"

void CXTime::SetTime(const tagDATE_STRUCT& st) {
    SetTo0();
    m_tm.tm_year = st.year - 1900;
    m_tm.tm_mon = st.month == 0 ? 0 : st.month - 1;
    m_tm.tm_mday = st.day == 0 ? 1 : st.day;
}

void CXTime::SetTime(const tagTIME_STRUCT& st) {
    SetTo0();
    m_tm.tm_hour = st.hour;
    m_tm.tm_min = st.minute;
    m_tm.tm_sec = st.second;
}

void CXTime::SetTime(const tagTIMESTAMP_STRUCT& st) {
    SetTo0();
    m_tm.tm_year = st.year - 1900;
    m_tm.tm_mon = st.month == 0 ? 0 : st.month - 1;
    m_tm.tm_mday = st.day == 0 ? 1 : st.day;
    m_tm.tm_hour = st.hour;
    m_tm.tm_min = st.minute;
    m_tm.tm_sec = st.second;
    m_nMilli = st.fraction >= 1000000000u ? 999 : st.fraction / 1000000;
}
