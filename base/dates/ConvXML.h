// Conversions between the language's own forms of dates, times, date-times
// and durations (compact digit strings, CDateTimeBase, CDureeBase) and the
// lexical forms of XML Schema date, time, dateTime and duration.
//
// The writers take the size of their output buffer in characters, the
// terminator included, and answer false (an empty text when nTaille > 0)
// when the form does not fit. TAILLE_CONV_XML always fits every form.
#pragma once
#include <cstdint>

class CDateTimeBase;
class CDureeBase;

constexpr int TAILLE_CONV_XML = 64;

// "YYYYMMDD" as "YYYY-MM-DD" (digits not checked); a source of another
// length writes "0000-00-00".
bool bConv_DATE_XML(const wchar_t* pszDate, wchar_t* pszOut, int nTaille);
bool bConv_DATE_XML(const char* pszDate, char* pszOut, int nTaille);
// "HH", "HHMM", "HHMMSS" and fraction digits as "hh:mm:ss" with the
// fraction (trailing zeros removed, none when it is all zeros).
bool bConv_HEURE_XML(const wchar_t* pszHeure, wchar_t* pszOut, int nTaille);
// "YYYY-MM-DDThh:mm:ss" with the milliseconds after "." when not 0
// (trailing zeros removed); no zone.
bool bConv_DATEHEURE_XML(const CDateTimeBase& dt, char* pszOut, int nTaille);
bool bConv_DATEHEURE_XML(const CDateTimeBase& dt, wchar_t* pszOut, int nTaille);
// "P", the days and "D" when not 0, "T", then the hours, minutes and
// seconds that are not 0 ("PT" for a zero duration). A negative duration
// writes each non-zero part with its own sign (not a valid XML form).
bool bConv_DUREE_XML(const CDureeBase& d, wchar_t* pszOut, int nTaille);
// Reads "P[nD][T[nH][nM][n[.f]S]]"; years and months, a repeated part, a
// part in the wrong half, a leading sign or a total beyond 64 bits of
// milliseconds answer false and leave the duration unchanged. Fraction
// digits beyond the milliseconds are dropped.
bool bConv_XML_DUREE(const char* pszXML, CDureeBase* pDuree);
