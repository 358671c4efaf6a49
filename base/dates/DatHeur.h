// Free functions on the language's date and time strings, without a date
// object: dates YYYYMMDD, times in hundredths HHMMSSCC, date-times (a date
// then up to 8 time characters). They check them, turn them into day numbers
// (the numbering of CDateTimeBase: day 1 is 1 January 1800) and hundredths,
// compute differences, and write or read dates through a date format made of
// the tokens AAAA/YYYY, AA/YY, MM and JJ/DD (any case; every other format
// character is a literal). The date masks and the value conversions use
// them, on the GUI thread.
#pragma once
#include <cstddef>

// 1 for a leap year (every fourth year up to 1582, Gregorian from 1583), 0
// otherwise.
int nBissextille(int nAnnee);
// The length of month 1-12 in that year; 0 for a month outside 1-12.
int nNombreDeJourDansLeMois(int nMois, int nAnnee);

// True when pszDate is exactly 8 digits with year > 0, month 1-12, a day
// within the month, and is not one of the days 5 to 14 October 1582 that
// the calendar change removed. The parts are stored (any pointer may be
// null) whenever the 8 digits are there.
bool bDateVerif(const wchar_t* pszDate, int* pnAnnee, int* pnMois, int* pnJour);
bool bDateValide(const wchar_t* pszDate);
// The day number of a date (the count of CDateTimeBase, continuous across
// 1582); false and 0 for a year outside 1-9999, a month outside 1-12 or a
// day outside the month.
bool bJourGregorien(int nJour, int nMois, int nAnnee, int* pnNumeroJour);
// bDateVerif, then bJourGregorien.
bool bNbJour(const wchar_t* pszDate, int* pnNumeroJour);
// *pnJours = day number of pszDate2 - day number of pszDate1; false when
// either date is invalid.
bool bDateDifference(const wchar_t* pszDate1, const wchar_t* pszDate2, int* pnJours);

// A time shorter than 8 characters must be all digits and is completed with
// '0' to 8 (1230 is 12:30:00.00); a longer one must begin with 8 digits (the
// rest is ignored). Hours < 24, minutes < 60 and seconds < 60 are required;
// any two digits of hundredths are accepted. The parts are stored (any
// pointer may be null) when the time is valid.
bool bHeureVerif(const wchar_t* pszHeure, int* pnHeure, int* pnMinute, int* pnSeconde, int* pnCentieme);
bool bHeureValide(const wchar_t* pszHeure);
// The time in hundredths: hours * 360,000 + minutes * 6,000 + seconds * 100
// + hundredths.
bool bNbCentieme(const wchar_t* pszHeure, int* pnCentiemes);
// *pnCentiemes = hundredths of pszHeure2 - hundredths of pszHeure1.
bool bHeureDifference(const wchar_t* pszHeure1, const wchar_t* pszHeure2, int* pnCentiemes);

// Splits a date-time: false when it has fewer than 8 characters; otherwise
// the first 8 go to pszDate and at most the next 8 to pszHeure (both buffers
// of at least 9 characters, both terminated).
bool bExtraitDateHeure(const wchar_t* psz, wchar_t* pszDate, wchar_t* pszHeure);
// Its date part and its time part are both valid.
bool bDateHeureValide(const wchar_t* psz);
bool bJourCentieme(const wchar_t* psz, int* pnNumeroJour, int* pnCentiemes);
// Writes the difference pszDateHeure2 - pszDateHeure1 as "+" or "-", then
// the days on 7 digits and hours, minutes, seconds and hundredths on 2 each:
// 16 characters and the terminator (pszResultat holds at least 17). False
// when either date-time is invalid.
bool bDateHeureDifference(const wchar_t* pszDateHeure1, const wchar_t* pszDateHeure2, wchar_t* pszResultat);

// Writes the date YYYYMMDD in the format: AAAA/YYYY give the 4 year digits,
// AA/YY the last 2, MM the month, JJ/DD the day, and any other character is
// copied. pszResultat holds nTaille characters with the terminator; false
// (the text cut short, still terminated) when the result does not fit, and
// false with an empty result when the date has fewer than 8 characters.
bool bDateVersChaine(const wchar_t* pszDate, const wchar_t* pszFormat, wchar_t* pszResultat, size_t nTaille);
// Reads a date typed in the format and writes YYYYMMDD and the terminator
// (pszResultat of at least 9 characters). Two-digit years take the century
// 19 above 50, else 20. False when the format is null or when the year, the
// month or the day was not found; the date written is not checked. Keeps
// the completed two-digit year in one static buffer: GUI thread only.
bool bChaineVersDate(const wchar_t* pszTexte, const wchar_t* pszFormat, wchar_t* pszResultat);
// Reads the default format DD/MM/YYYY (at least 10 characters; the
// separators are not checked) and writes the 8 characters YYYYMMDD without a
// terminator; false when the text is shorter.
bool bChaineVersDateFormatDefaut(const wchar_t* pszTexte, wchar_t* pszResultat);
