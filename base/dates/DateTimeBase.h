// The language's date-time value as the base library holds it: a calendar
// date (a 32-bit date word) and a time of day in milliseconds. Calendar
// arithmetic, day numbers, ISO weeks, Julian days, the stored digit-string
// forms, the binary and buffer forms and the parsers of ISO and compact
// texts.
//
// Calendar: years up to 1582 have a leap day every fourth year; from 1583 on
// the Gregorian rule holds. Day numbers count from 1 January 1800 (day 1)
// and run on without a gap or a repeat across the whole range: from 1583 on
// they follow the Gregorian count, and the years up to 1582 are numbered
// backwards from 1 January 1583 by the lengths of their own years.
#pragma once
#include <cstddef>
#include <cstdint>

class CTString;
class CKLBIN;
class CKVBuffer;
template <typename T>
class CXYString;
struct _SYSTEMTIME;
class CDureeBase;

// Result codes of the date, time and duration operations.
enum : int {
    DATE_OK = 0,
    DATE_ERREUR_TROP_LONG = 108,  // string too long
    DATE_ERREUR_DATE = 110,       // invalid date
    DATE_ERREUR_HEURE = 111,      // invalid time
    DATE_ERREUR_DUREE = 112,      // invalid duration
};

class CDateTimeBase {
public:
    // Day numbers of a few fixed dates.
    static constexpr int JOUR_1970 = 62092;         // 1 January 1970
    static constexpr int JOUR_MAX = 2994988;        // 31 December 9999
    static constexpr int DECALAGE_ORDINAL = 657071; // day number + this = Gregorian ordinal (1 = 0001-01-01)
    static constexpr uint32_t MS_PAR_JOUR = 86400000;

    // ---- fields
    uint8_t nGetJour() const { return static_cast<uint8_t>(m_dwDate); }
    uint8_t nGetMois() const { return static_cast<uint8_t>(m_dwDate >> 8); }
    uint16_t nGetAnnee() const { return static_cast<uint16_t>(m_dwDate >> 16); }

    // ---- calendar rules (static)
    // Leap year: divisible by 4, and up to 1582 always, from 1583 on not
    // divisible by 100 unless by 400.
    static bool s_bBissextile(int nAnnee);
    // Length of month nMois (1-12) in year nAnnee; 0 for another month.
    static int s_nGetNbJourMois(int nMois, int nAnnee);
    static const uint8_t ms_pbyNbJoursMois[12];
    static const uint8_t ms_pbyNbJoursMoisBissextile[12];

    // Day number of a date, not checked (any fields; a month outside 1-12
    // adds no days before it). Monotonic and gap-free over valid dates.
    static int s_nDateVersEntierSansControle(int nJour, int nMois, int nAnnee);
    // Day number of a valid date (year 1-9999, month 1-12, day within the
    // month); 0 when invalid.
    static int s_nDateVersEntier(int nJour, int nMois, int nAnnee);
    // The date of a day number from 1 January 1 to 31 December 9999; false
    // (outputs untouched) outside.
    static bool s_bEntierVersDate(int nEntier, int* pnJour, int* pnMois, int* pnAnnee);

    // ---- construction and setting
    void InitDate() {
        m_dwDate = 0;
        m_dwHeure = 0;
    }
    void Set(int nAnnee, int nMois, int nJour, int nHeure, int nMinute, int nSeconde, int nMilli);
    void InitDateCourante();
    void InitDateCouranteSansHeures();
    void InitDateCouranteUTC();
    void InitDate(const _SYSTEMTIME* pst);
    // From a file date record (the files area's _stXFILETIME or any record
    // with the same members).
    template <typename TXFileTime>
    void InitDateFromXFileTime(const TXFileTime& st) {
        __InitDepuisChamps(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    }
    void InitDateFromTime_t(int64_t nSecondes);
    bool bSetPartieDateValide(unsigned nAnnee, unsigned nMois, unsigned nJour);
    bool bIsPartieDateValide() const;
    bool bSetPartieHeureValide(unsigned nHeure, unsigned nMinute, unsigned nSeconde, unsigned nMilli);

    bool bModifieHeure(unsigned nHeure);
    bool bModifieMinute(unsigned nMinute);
    bool bModifieSeconde(unsigned nSeconde);
    bool bModifieMilli(unsigned nMilli);
    bool bModifieAnnee(int nAnnee);
    bool bModifieMois(int nMois);
    bool bModifieJour(int nJour);

    // ---- shifts
    bool bDecaleAnnee(int n);
    bool bDecaleMois(int n);
    bool bDecaleJour(int n);
    bool bDecaleMilli(int64_t nMs);

    // ---- queries
    static int nCompare(const CDateTimeBase& a, const CDateTimeBase& b);
    static int s_nCompareDateSeule(const CDateTimeBase& a, const CDateTimeBase& b);
    int nVersEntier(int* pnEntier) const;
    int nGetJourDeLaSemaine() const;  // 0 Sunday .. 6 Saturday
    int nGetJourDansAnnee() const;    // 1 for 1 January
    int nVersJourJulien() const;
    void VersISO8601YWD(int& nAnnee, int& nSemaine, int& nJourSemaine) const;
    static bool bCalculeDiffJour(const CDateTimeBase& a, const CDateTimeBase& b, int* pnJours);
    static int nCalculeDuree(const CDateTimeBase& a, const CDateTimeBase& b, CDureeBase* pDuree);
    static int nCalculeDureeEx(const CDateTimeBase& a, const CDateTimeBase& b, int bControle, CDureeBase* pDuree);
    int64_t VersMsDepuis1Janvier1970() const;
    int nVersSysteme(_SYSTEMTIME* pst) const;
    bool bUTC2Local();
    bool bLocal2UTC();

    // ---- string forms
    void VersChaine(char* psz, int nTaille) const;
    void VersChaine(wchar_t* psz, int nTaille) const;
    void VersChaine(CTString* ps) const;
    CTString VersChaine() const;
    wchar_t* pszCreeChaine() const;
    int nVersChaine(CXYString<wchar_t>* ps) const;
    int nVersDate(char* psz, int n) const;
    int nVersDate(wchar_t* psz, int n) const;
    int nVersHeure(char* psz, int n) const;
    int nVersHeure(wchar_t* psz, int n) const;
    CTString VersChaineFormate() const;
    static int nCompare(const CDateTimeBase* p, const wchar_t* psz);
    static int nCompareDate(const wchar_t* psz1, const wchar_t* psz2);
    static int nCompareHeure(const wchar_t* psz1, const wchar_t* psz2);

    int nVersBinaire(CKLBIN* pBin, uint32_t nOption) const;
    void DepuisBinaire(const CKLBIN* pBin, uint32_t nOption);
    int nDepuisBinaireValide(const CKLBIN* pBin, uint32_t nOption);

    // ---- parsing
    void FromString(const char* psz);
    // An XML date ("YYYY-MM-DD") or dateTime ("YYYY-MM-DDThh:mm:ss[.f]",
    // "T" or a blank; a zone after it is not read) at fixed positions; the
    // time of day starts at 0. 110 for an invalid date (left unchanged) or a
    // malformed text; 0 for a date alone or a time out of range (the time of
    // day stays 0); 1 once a time was read. (ConvXML.cpp)
    int nFromStringXMLValide(const char* psz);
    void __SetPartieDate(const wchar_t* psz);
    void __SetPartieHeure(const char* psz);
    bool __bSetPartieHeureValide(const char* psz);
    static int nGetPropDateTime(const char* psz, int nPosition, int nLongueur, int bEchelle);
    static int nGetPropDateTime(const wchar_t* psz, int nPosition, int nLongueur, int bEchelle);
    static void SetPropDateTime(char* psz, int nPosition, int nLongueur, int nValeur, int nTotal);
    static void SetPropDateTime(wchar_t* psz, int nPosition, int nLongueur, int nValeur, int nTotal);
    // A date text as ISDATE and TO_DATE take it: at least 8 characters whose
    // first 8 are the digits YYYYMMDD of a valid date (year up to 9999),
    // then, when the text goes on, a valid time of digits
    // (__bSetPartieHeureValide). The time of day is reset first; 0 sets the
    // date and the time, 110 (date) or 111 (time) leaves the date as it was.
    template <typename T>
    int nFromStringAAAMMDDValide(const T* psz);
    // Writes the first n characters (n above 8 counts as 8, below 0 as 0) of
    // the current local date as YYYYMMDD digits, then a terminator; psz
    // holds at least n + 1 characters.
    template <typename T>
    static void InitDateCourante(T* psz, int n);
    static int nDateVersSysteme(const wchar_t* pszDate, _SYSTEMTIME* pst);
    static int nHeureVersSysteme(const wchar_t* pszHeure, _SYSTEMTIME* pst);

    // Date word: day in the low byte, then the month, then the year in the
    // high 16 bits (day + month * 256 + year * 65536); 0 for the empty date.
    // Compared as unsigned numbers, date words order dates.
    uint32_t m_dwDate;
    // Milliseconds since midnight, 0 to 86,399,999.
    uint32_t m_dwHeure;

    // Initial text of a new date value (YYYYMMDD form; empty as shipped) and
    // of a new time value (HHMMSSmmm form; "0000" as shipped). Either may be
    // null. Nothing in the library changes them.
    static const wchar_t* ms_pszDateInitiale;
    static const wchar_t* ms_pszHeureInitiale;

private:
    void __SetDate(unsigned nJour, unsigned nMois, unsigned nAnnee) {
        m_dwDate = (nJour & 0xFF) | (nMois & 0xFF) << 8 | (nAnnee & 0xFFFF) << 16;
    }
    void __InitDepuisChamps(unsigned nAnnee, unsigned nMois, unsigned nJour, unsigned nHeure, unsigned nMinute,
                            unsigned nSeconde, unsigned nMilli);
    bool __bDateValide() const;
    void __RameneJourDansMois();
};
static_assert(sizeof(CDateTimeBase) == 8);
static_assert(offsetof(CDateTimeBase, m_dwDate) == 0);
static_assert(offsetof(CDateTimeBase, m_dwHeure) == 4);

// The date-time of the language values; serialised as its CDateTimeBase.
class CDateTime : public CDateTimeBase {};
static_assert(sizeof(CDateTime) == 8);

// The date word then the time, 32 bits each, little-endian; no header, no
// check.
CKVBuffer& operator<<(CKVBuffer& buf, const CDateTime& dt);
CKVBuffer& operator>>(CKVBuffer& buf, CDateTime& dt);
