// Rewriting of ODBC date and time escape clauses ({d '...'}, {t '...'},
// {ts '...'}) into the literal syntax of a target database: Oracle, SQL
// Server, the product's own database or Access. A toolbox piece: the
// driver's entry points hand SQL, escapes included, to the SQL engine.
#pragma once
#include "base/strings/Tstring.h"

// Target databases of the rewriting (any other number rewrites nothing).
enum eSQLBASE : int {
    SQLBASE_ORACLE = 1,
    SQLBASE_SQLSERVER = 2,
    SQLBASE_NQ = 3,
    SQLBASE_ACCESS = 4,
};

class CSQLDateParserBase {
public:
    explicit CSQLDateParserBase(eSQLBASE eBase) : m_eBase(eBase) {}
    virtual ~CSQLDateParserBase() = default;

    // Each format returns a new wide text (delete[] by the caller).
    // "TO_DATE('YYYYMMDD','YYYYMMDD')", or the YYMMDD form below year 100.
    virtual wchar_t* FormatDateOracle(int nAnnee, int nMois, int nJour);
    // "CONVERT(datetime,'YYYY/MM/DD')".
    virtual wchar_t* FormatDateSQLServer(int nAnnee, int nMois, int nJour);
    // "'YYYYMMDD'".
    virtual wchar_t* FormatDateNQ(int nAnnee, int nMois, int nJour);
    // "'HHMM'": the hour and minute only.
    virtual wchar_t* FormatTimeNQ(int nHeure, int nMinute, int nSeconde, int nFraction);
    // "'YYYYMMDDHHMMSSmmm'".
    virtual wchar_t* FormatTimeStampNQ(int nAnnee, int nMois, int nJour, int nHeure, int nMinute, int nSeconde,
                                       int nFraction);
    // "'YYYY-MM-DD'".
    virtual wchar_t* FormatDateAccess(int nAnnee, int nMois, int nJour);
    // Replaces nLongueur characters of the text from nPosition by pszTexte.
    virtual void _Replace(long nPosition, long nLongueur, const wchar_t* pszTexte) = 0;

protected:
    // Rewrites every escape of the current text (m_pszDebut); true when one
    // was replaced.
    bool _bParse();

    const wchar_t* m_pszDebut = nullptr;  // the text being rewritten
    long m_nOuvrante = 0;                 // its current opening brace
    long m_nFermante = 0;                 // and the closing one
    eSQLBASE m_eBase;
    bool m_bRemplace = false;

private:
    void _ParseBracketExpression(const wchar_t* pszDedans, long nLongueur);
    void _Remplace(wchar_t* pszTexte);
};

class CSQLDateParser : public CSQLDateParserBase {
public:
    explicit CSQLDateParser(eSQLBASE eBase) : CSQLDateParserBase(eBase) {}
    // Rewrites a copy of pszTexte; the rewritten text (held by the parser
    // until the next call), or null when nothing was replaced.
    const wchar_t* ParseReplaceDate(const wchar_t* pszTexte);
    void _Replace(long nPosition, long nLongueur, const wchar_t* pszTexte) override;

private:
    CTString m_sTexte;
};
