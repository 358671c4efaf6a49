// Public holidays: one rule per entry (CJourFerie) and the table of an
// application (CTableauJourFeries). A rule is a text of at most 8
// characters:
//   YYYYMMDD  that exact date
//   MMDD      that month and day, every year
//   M?n?w     6 characters: month in characters 1-2, occurrence n in the
//             4th, weekday w (0 Sunday .. 6 Saturday) in the 6th, any
//             non-digit between them: the n-th weekday w of the month
//   "@1".."@5" Easter Sunday, +39 days, +50 days, -2 days, +1 day
// Any other text is kept but matches nothing.
#pragma once
#include <cstdint>

#include "base/containers/Tableau.h"
#include "gui/controles/DateCalendrier.h"

class CTString;

// Easter Sunday of the year as "YYYYMMDD" into pszOut (9 characters) for the
// years 1583..9999; an empty text for other years.
void GetPaques(int nAnnee, wchar_t* pszOut);

// A date text read once, so that a table of rules is matched against it
// without reading it again for each rule.
struct STDateFerie {
    explicit STDateFerie(const wchar_t* psz);
    // Easter Sunday's day number of the date's year, computed on first use;
    // 0 when the year has none (outside 1583..9999).
    int nGetPaques() const;

    const wchar_t* pszDate;  // the text as given (null allowed)
    bool bValide;            // a valid date (CDateCalendrier::s_bDateValide)
    int nAnnee, nMois, nJour;
    int nEntier;       // day number (1 = 1 January 1800), valid dates only
    int nJourSemaine;  // 0 Sunday .. 6 Saturday, valid dates only

private:
    mutable int m_nPaques = -1;
};

class CJourFerie {
public:
    static constexpr int TAILLE_REGLE = 8;

    CJourFerie() { m_szRegle[0] = 0; }
    // The text as the rule (null: empty). A text longer than 8 characters
    // gives the empty rule, which matches nothing.
    explicit CJourFerie(const wchar_t* psz);

    const wchar_t* pszGet() const { return m_szRegle; }
    // Exact text equality.
    bool bEstEgal(const wchar_t* psz) const;
    // Whether the rule matches the date (text of a date): an entry equal to
    // the text always does; the other rules only place valid dates.
    bool bMatch(const wchar_t* pszDate) const;
    bool bMatch(const CDateCalendrier& clDate) const { return bMatch(clDate.m_szDate); }
    bool bMatch(const STDateFerie& stDate) const;

    wchar_t m_szRegle[TAILLE_REGLE + 1];

private:
    static bool _bEstPasques(const STDateFerie& stDate);
    // True when date - nDelta days is Easter Sunday of the date's year.
    static bool _bEstPasquesPlusDelta(const STDateFerie& stDate, int nDelta);
    bool _bMatchXemeJourDelaYemeSemaine(const STDateFerie& stDate) const;
};
static_assert(sizeof(CJourFerie) == 9 * sizeof(wchar_t));

// The holidays of one application. The defined flag is 0 at the start and
// 1 after any change (adding or clearing): it tells whether the program ever
// defined its holidays.
class CTableauJourFeries : public CTTableau<CJourFerie> {
public:
    CTableauJourFeries() : CTTableau<CJourFerie>(8) {}

    // Sets the defined flag; appends the entry unless an identical entry is
    // already there. A text longer than 8 characters is no rule and is not
    // added.
    void AjouteJourFerie(const wchar_t* psz);
    // Sets the defined flag and empties the table.
    void SupprimeTout();
    // Whether any entry matches the date, entries tried in table order; a
    // text longer than 8 characters is no date (false).
    bool bEstJourFerie(const wchar_t* pszDate) const;
    bool bEstJourFerie(const CDateCalendrier& clDate) const { return bEstJourFerie(clDate.m_szDate); }
    // Every entry in table order separated by CR LF, none after the last.
    void GetListeJourFerie(CTString& sOut) const;

    bool bEstDefini() const { return m_dwDefini != 0; }

    uint32_t m_dwDefini = 0;
};

// The application object's table: made when the application starts,
// destroyed with it.
CTableauJourFeries* OBJ_pclCreeTableauJourFeries();
void OBJ_DetruitTableauJourFeries(CTableauJourFeries* pcl);
