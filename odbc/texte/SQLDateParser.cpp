/*
 * Finds each brace pair in a SQL text and puts a literal of the target database in place of the
 * escapes it recognises, leaving other brace pairs as they stand. ParseReplaceDate copies the text
 * and starts _bParse, which steps from brace to brace; _ParseBracketExpression reads the digits
 * and picks a format, and _Remplace hands the result to the virtual _Replace. The text pointer and
 * the two brace positions are shared by these steps, so a replacement must update all of them
 * before the scan goes on.
 */
#include "odbc/texte/SQLDateParser.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Large enough for the longest format: seven ints of eleven characters and two apostrophes make
// 79, plus the terminator.
constexpr size_t kTailleFormat = 100;

// The caller owns the result; _Remplace frees it with delete[] once the text is inserted.
wchar_t* Nouveau(const wchar_t* pszFormat, ...) {
    auto* psz = new wchar_t[kTailleFormat];
    va_list args;
    va_start(args, pszFormat);
    std::vswprintf(psz, kTailleFormat, pszFormat, args);
    va_end(args);
    return psz;
}

bool bChiffre(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The number of the digits of s from nDebut for nNombre characters (missing
// and non-digit characters count as 0).
int nNombre(const std::wstring& s, size_t nDebut, size_t nNombre) {
    // A missing digit weighs as a trailing zero: "5" read over three characters gives 500, which
    // is what a fraction of a second needs.
    int n = 0;
    for (size_t i = 0; i < nNombre; ++i) {
        const wchar_t c = nDebut + i < s.size() ? s[nDebut + i] : L'0';
        n = n * 10 + (bChiffre(c) ? c - L'0' : 0);
    }
    return n;
}

// The tokens of a text split at any of the separators.
std::vector<std::wstring> Jetons(const std::wstring& s, const wchar_t* pszSeparateurs) {
    std::vector<std::wstring> a;
    std::wstring sJeton;
    for (wchar_t c : s) {
        // Separators in a row give no empty token, so an apostrophe next to a blank does no harm.
        if (std::wcschr(pszSeparateurs, c)) {
            if (!sJeton.empty()) a.push_back(sJeton);
            sJeton.clear();
        } else {
            sJeton += c;
        }
    }
    if (!sJeton.empty()) a.push_back(sJeton);
    return a;
}

// Only s is lowered, so psz must already be in lower case.
bool bEgalSansCasse(const std::wstring& s, const wchar_t* psz) {
    if (s.size() != std::wcslen(psz)) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::towlower(static_cast<wint_t>(s[i])) != static_cast<wint_t>(psz[i])) return false;
    return true;
}

// A date of more than five characters: the day is the last two, a "-"
// before them is skipped, the month the two before, a further "-" skipped,
// the year what comes before.
bool bParseDate(const std::wstring& s, int& nAnnee, int& nMois, int& nJour) {
    // Read from the end so that both forms work: "2024-01-15" and "20240115" give 2024, 1, 15, and
    // "240115" gives year 24.
    if (s.size() <= 5) return false;
    size_t n = s.size();
    nJour = nNombre(s, n - 2, 2);
    n -= 2;
    if (n > 0 && s[n - 1] == L'-') --n;
    if (n < 2) return false;
    nMois = nNombre(s, n - 2, 2);
    n -= 2;
    if (n > 0 && s[n - 1] == L'-') --n;
    // Reached by a text such as "-01-15", which has no year left.
    if (n == 0) return false;
    // Nine digits at most, so that the year fits in an int.
    nAnnee = nNombre(s, 0, n > 9 ? 9 : n);
    return true;
}

// HH:MM:SS[.fff]: more than seven characters.
bool bParseTime(const std::wstring& s, int& nH, int& nM, int& nS, int& nF) {
    // The separators are skipped by position, not checked. "12:30:45.5" gives a fraction of 500,
    // and "12:30:45" one of 0.
    if (s.size() <= 7) return false;
    nH = nNombre(s, 0, 2);
    nM = nNombre(s, 3, 2);
    nS = nNombre(s, 6, 2);
    nF = nNombre(s, 9, 3);
    return true;
}

}  // namespace

wchar_t* CSQLDateParserBase::FormatDateOracle(int nAnnee, int nMois, int nJour) {
    // A year written with two digits keeps them: 24, 1, 15 gives TO_DATE('240115','YYMMDD').
    if (nAnnee < 100) return Nouveau(L"TO_DATE('%02d%02d%02d','YYMMDD')", nAnnee, nMois, nJour);
    return Nouveau(L"TO_DATE('%04d%02d%02d','YYYYMMDD')", nAnnee, nMois, nJour);
}
wchar_t* CSQLDateParserBase::FormatDateSQLServer(int nAnnee, int nMois, int nJour) {
    return Nouveau(L"CONVERT(datetime,'%04d/%02d/%02d')", nAnnee, nMois, nJour);
}
wchar_t* CSQLDateParserBase::FormatDateNQ(int nAnnee, int nMois, int nJour) {
    return Nouveau(L"'%04d%02d%02d'", nAnnee, nMois, nJour);
}
wchar_t* CSQLDateParserBase::FormatTimeNQ(int nHeure, int nMinute, int, int) {
    return Nouveau(L"'%02d%02d'", nHeure, nMinute);
}
wchar_t* CSQLDateParserBase::FormatTimeStampNQ(int nAnnee, int nMois, int nJour, int nHeure, int nMinute,
                                               int nSeconde, int nFraction) {
    return Nouveau(L"'%04d%02d%02d%02d%02d%02d%03d'", nAnnee, nMois, nJour, nHeure, nMinute, nSeconde, nFraction);
}
wchar_t* CSQLDateParserBase::FormatDateAccess(int nAnnee, int nMois, int nJour) {
    return Nouveau(L"'%04d-%02d-%02d'", nAnnee, nMois, nJour);
}

// The whole escape, braces included, becomes pszTexte (freed here).
void CSQLDateParserBase::_Remplace(wchar_t* pszTexte) {
    if (!pszTexte) return;
    // Measured before _Replace, because the closing position is moved to the last character of the
    // new text. With the brace at 10, {d '2024-01-15'} ends at 25; its replacement '20240115' has
    // ten characters and ends at 19.
    const long nLongueur = static_cast<long>(std::wcslen(pszTexte));
    _Replace(m_nOuvrante, m_nFermante - m_nOuvrante + 1, pszTexte);
    m_nFermante = m_nOuvrante + nLongueur - 1;
    m_bRemplace = true;
    delete[] pszTexte;
}

// An escape that is unknown, too short or not handled for the target is left untouched, braces
// included, since each early return skips _Remplace.
void CSQLDateParserBase::_ParseBracketExpression(const wchar_t* pszDedans, long nLongueur) {
    // A copy, as pszDedans points into the text that _Replace is about to change.
    const std::wstring sDedans(pszDedans, static_cast<size_t>(nLongueur));
    const std::vector<std::wstring> aJetons = Jetons(sDedans, L" ,\t\r\n");
    if (aJetons.empty()) return;
    const std::wstring& sMot = aJetons[0];
    // What follows the first token.
    const size_t nApres = sDedans.find(sMot) + sMot.size();
    // Only separators come before the first token, so the find above lands on that token itself.
    const std::wstring sReste = sDedans.substr(nApres);
    if (bEgalSansCasse(sMot, L"d")) {
        const std::vector<std::wstring> a = Jetons(sReste, L" ,\t\r\n'");
        int nA = 0, nM = 0, nJ = 0;
        if (a.empty() || !bParseDate(a[0], nA, nM, nJ)) return;
        switch (m_eBase) {
            case SQLBASE_ORACLE: _Remplace(FormatDateOracle(nA, nM, nJ)); break;
            case SQLBASE_SQLSERVER: _Remplace(FormatDateSQLServer(nA, nM, nJ)); break;
            case SQLBASE_NQ: _Remplace(FormatDateNQ(nA, nM, nJ)); break;
            case SQLBASE_ACCESS: _Remplace(FormatDateAccess(nA, nM, nJ)); break;
            default: break;
        }
    } else if (bEgalSansCasse(sMot, L"t") && m_eBase == SQLBASE_NQ) {
        // The apostrophe is a separator here, which strips the quotes from the value.
        const std::vector<std::wstring> a = Jetons(sReste, L" ,\t\r\n'");
        int nH = 0, nMi = 0, nS = 0, nF = 0;
        if (a.empty() || !bParseTime(a[0], nH, nMi, nS, nF)) return;
        _Remplace(FormatTimeNQ(nH, nMi, nS, nF));
    } else if (bEgalSansCasse(sMot, L"ts") && m_eBase == SQLBASE_NQ) {
        // From the first digit, at least 19 characters before the closing
        // apostrophe.
        if (sReste.size() <= 19) return;
        size_t nDebut = 0;
        while (nDebut < sReste.size() && !bChiffre(sReste[nDebut])) ++nDebut;
        size_t nFin = sReste.find(L'\'', nDebut);
        if (nFin == std::wstring::npos) nFin = sReste.size();
        if (nDebut >= sReste.size() || nFin - nDebut < 19) return;
        const std::wstring s = sReste.substr(nDebut, nFin - nDebut);
        // Fixed positions of "2024-01-15 12:30:45.5": the fraction starts at 20, and this text
        // gives '20240115123045500'.
        _Remplace(FormatTimeStampNQ(nNombre(s, 0, 4), nNombre(s, 5, 2), nNombre(s, 8, 2), nNombre(s, 11, 2),
                                    nNombre(s, 14, 2), nNombre(s, 17, 2),
                                    s.size() > 20 ? nNombre(s, 20, 3) : 0));
    }
}

// Braces do not nest: the first closing brace after an opening one ends the expression. An opening
// brace without a closing one stops the scan, and the replacements already made are kept.
bool CSQLDateParserBase::_bParse() {
    m_bRemplace = false;
    if (!m_pszDebut) return false;
    const wchar_t* p = std::wcschr(m_pszDebut, L'{');
    if (!p) return false;
    m_nOuvrante = static_cast<long>(p - m_pszDebut);
    for (;;) {
        const wchar_t* pFermante = std::wcschr(m_pszDebut + m_nOuvrante, L'}');
        if (!pFermante) break;
        m_nFermante = static_cast<long>(pFermante - m_pszDebut);
        // A replacement moves the text and the closing position.
        _ParseBracketExpression(m_pszDebut + m_nOuvrante + 1, m_nFermante - m_nOuvrante - 1);
        // The search resumes at the closing brace or at the last character of the replacement, so
        // inserted text is not scanned again.
        const wchar_t* pSuivante = std::wcschr(m_pszDebut + m_nFermante, L'{');
        if (!pSuivante) break;
        m_nOuvrante = static_cast<long>(pSuivante - m_pszDebut);
    }
    return m_bRemplace;
}

// Null tells the caller to go on with its own text. The pointer returned otherwise belongs to
// m_sTexte.
const wchar_t* CSQLDateParser::ParseReplaceDate(const wchar_t* pszTexte) {
    m_sTexte = pszTexte;
    m_pszDebut = m_sTexte.pszGet();
    return _bParse() ? m_sTexte.pszGet() : nullptr;
}

// The new text is built apart, then m_pszDebut is taken again, because _bParse reads through it as
// soon as this returns and the old buffer may be gone.
void CSQLDateParser::_Replace(long nPosition, long nLongueur, const wchar_t* pszTexte) {
    CTString s = m_sTexte.clGauche(nPosition);
    s.Add(pszTexte);
    s.Add(m_sTexte.clMilieu(nPosition + nLongueur).pszGet());
    m_sTexte = s;
    m_pszDebut = m_sTexte.pszGet();
}
