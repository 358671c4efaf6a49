// The driver of one parse run: owns the scanner over the UTF-8 form of the
// text, measures each token's position, and keeps every half-built syntax
// object on clean-up lists so that a failed parse leaks nothing. The grammar
// run itself (nCallBison) is supplied by the derived parser.
#pragma once
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "base/containers/Tableau.h"
#include "base/strings/kldstr.h"
#include "base/strings/kldstrConversion.h"
#include "base/text/xEmulUnicode.h"
#include "sql/analyse/InfoToken.h"
#include "sql/analyse/SqlFlexLexerParser.h"
#include "sql/analyse/TokensSQL.h"
#include "sql/analyse/ZString.h"
#include "sql/erreurs/GestionErreur.h"

// Expression nodes are counted objects of the expression model; the driver
// holds them only through these (defined with the node classes).
class COpExpression;
void OpExpression_AddRef(COpExpression* pcl);
void OpExpression_Release(COpExpression* pcl);

template <class TLexer, class TYYSTYPE, class TLTYPE>
class CParserBison {
public:
    CParserBison(const CXYString<wchar_t>& sTexte, CGestionErreur* pclErreurs, int nSkipToken)
        : m_pclErreurs(pclErreurs), m_sTexte(sTexte), m_nSkipToken(nSkipToken) {
        // The clean-up lists' heads and the scanner's input record are
        // members: a parse allocates none of them.
        // Encoded from the text up to its first zero, without a wide copy
        // of it first.
        m_sTexteUTF8 = PCWSTR_To_CAString(m_sTexte.pszGet(), 65001);
        m_nLongueurTexte = m_sTexte.pszGet() ? static_cast<long>(std::wcslen(m_sTexte.pszGet())) : 0;
        m_stEntree.pbyDebut = m_sTexteUTF8.pszGet();
        // The scanner stops at the terminating zero.
        m_stEntree.pbyFin = m_sTexteUTF8.pszGet() + m_sTexteUTF8.nGetLength();
        m_stEntree.nPosition = 0;
        m_pclLexer = TLexer::pPrend(&m_stEntree);
        m_pclLexer->m_bCrochet = 0;
        // The blanks skipped are counted by the scanner itself: a token
        // fewer each.
        m_pclLexer->SauteBlancs(m_nSkipToken == SQL_BLANK);
    }
    virtual ~CParserBison() {
        m_clChaines.DeleteAll();
        m_clObjets.DeleteAll();
        DeleteAllOpExpression();
    }
    CParserBison(const CParserBison&) = delete;
    CParserBison& operator=(const CParserBison&) = delete;

    // Runs the grammar once over the whole text; 0 on success.
    virtual int nCallBison() = 0;

    // Runs the grammar (no lock taken): true when it succeeded and no
    // diagnostic was recorded.
    bool bParser() {
        try {
            if (nCallBison() != 0) return false;
        } catch (CXError&) {
            return false;
        }
        return !m_pclErreurs || m_pclErreurs->nGetDerniereErreur() == 0;
    }

    const wchar_t* pszGetCodeSQL() const { return m_sTexte.pszGet(); }
    // Its characters up to its first zero, counted once for the texts the
    // actions take from it.
    long nGetLongueurCodeSQL() const { return m_nLongueurTexte; }
    TLexer* pclGetLexer() const { return m_pclLexer.get(); }
    CGestionErreur* pclGetErreurs() const { return m_pclErreurs; }
    const CInfoTokenTexte& clGetTokenCourant() { return clTokenCourantTexte(); }
    int nGetTokenCourant() const { return m_nTokenCourant; }
    bool bArret() const { return m_bArret != 0; }

    // Reads the next token the grammar is to see, measuring every token read.
    void NextToken(int bUnicode) {
        for (;;) {
            const int nToken = m_pclLexer->yylex();
            const int nBlancs = m_pclLexer->nPrendBlancs();
            const char* pszTexte = m_pclLexer->pszGetTexte();
            int nLongueur = m_pclLexer->nGetNbCaracteres() + m_pclLexer->nGetCaracteresSautes();
            if (nToken == SQL_STRINGW) nLongueur += 1;
            else if (nToken == SQL_STRINGUTF8) nLongueur += 4;
            else if (nToken == SQL_BINARYSTRING) nLongueur += 2;
            if (m_bPremierToken) {
                m_clTokenCourant.SetPosition(0, nBlancs, 0, nBlancs + nLongueur - 1);
                m_bPremierToken = 0;
            } else {
                const int nFin = m_clTokenCourant.m_nColonneFin + nBlancs;
                m_clTokenCourant.SetPosition(0, nFin + 1, 0, nFin + nLongueur);
            }
            if (nToken == m_nSkipToken) continue;
            // Right after a name, "[" is the subscript bracket (col[2]);
            // anywhere else it opens a bracketed name. The flag is set here,
            // as the name is read: a grammar action on the name would come
            // too late where the parser reads the next token before it
            // reduces the name.
            m_pclLexer->m_bCrochet = bTokenNom(nToken) ? 1 : 0;
            if (nToken == SQL_STRINGUTF8) {
                m_nTokenCourant = SQL_STRINGW;
                m_bTexteDiffere = false;
                if (bUnicode)
                    m_clTokenCourant.SetTexte(pszTexte);
                else
                    m_clTokenCourant.SetTexteUTF8EncodedCurrentCodePage(pszTexte);
            } else if (nToken == SQL_BINARYSTRING) {
                // The token keeps the text it had: the one of the token
                // before it, which the scanner no longer holds when that
                // text was left to be read when asked for.
                m_nTokenCourant = nToken;
                if (m_bTexteDiffere) {
                    if (m_pszTexteGarde)
                        m_clTokenCourant.SetTexte(m_pszTexteGarde, 0, -2);
                    else
                        m_clTokenCourant.SetTexte(pszGetCodeSQL(), m_nDebutDiffere, m_nFinDiffere);
                    m_bTexteDiffere = false;
                }
            } else {
                // Most tokens' text is never read (only names, strings and
                // diagnostics read it): it is widened from the scanner's
                // text when asked for, which stays until the next token is
                // read.
                m_nTokenCourant = nToken;
                m_bTexteDiffere = true;
                m_nDebutDiffere = m_clTokenCourant.m_nColonneDebut;
                m_nFinDiffere = m_clTokenCourant.m_nColonneFin;
                m_pszTexteGarde = nullptr;
            }
            return;
        }
    }

    // The tokens that may name a column: a name, and the words the grammar
    // also takes as names (its unreserved and function words).
    static bool bTokenNom(int nToken) {
        switch (nToken) {
            case SQL_NAME:
            case MATH_ABS: case MATH_ACOS: case MATH_ASIN: case MATH_ATAN: case MATH_ATAN2: case MATH_CBRT:
            case MATH_CEIL: case MATH_CEILING: case MATH_COS: case MATH_DEGREES: case MATH_DIV: case MATH_EXP:
            case MATH_FLOOR: case MATH_LN: case MATH_LOG: case MATH_LOG10: case MATH_MOD: case MATH_PI:
            case MATH_POWER: case MATH_RADIANS: case MATH_RAND: case MATH_RANDOM: case MATH_ROUND:
            case MATH_SIGN: case MATH_SIN: case SQL_ACCESS: case SQL_AI: case SQL_BACKUP: case SQL_CHAIN:
            case SQL_CHANGE: case SQL_CI: case SQL_COMMENT: case SQL_COMMITTED: case SQL_DATA: case SQL_DATE:
            case SQL_DATETIME: case SQL_DB: case SQL_DEBUG: case SQL_DISCONNECT: case SQL_DUPLICATE:
            case SQL_ENCRYPTED: case SQL_FILE: case SQL_FORBID: case SQL_GREATEST: case SQL_ISOLATION:
            case SQL_LAST_INSERT_ID: case SQL_LEAST: case SQL_LEVEL: case SQL_MAINTENANCE: case SQL_MESSAGE:
            case SQL_MONEY: case SQL_OWNER: case SQL_PASSWORD: case SQL_PERSISTED: case SQL_PRIORITY:
            case SQL_PROCEDURE: case SQL_REPLICATE: case SQL_RUN: case SQL_SEE: case SQL_SEND: case SQL_SERVER:
            case SQL_STOP: case SQL_TASK: case SQL_TEXT: case SQL_TIME: case SQL_TRANSACTION: case SQL_TYPE:
            case SQL_UNCOMMITTED: case STRING_ASCII: case STRING_BIN: case STRING_BTRIM:
            case STRING_CHARACTER_LENGTH: case STRING_CHAR_LENGTH: case STRING_CHR: case STRING_CONCAT:
            case STRING_ELT: case STRING_FIELD: case STRING_HEX: case STRING_INITCAP: case STRING_INSTR:
            case STRING_LCASE: case STRING_LEN: case STRING_LENGTH: case STRING_LOWER: case STRING_LPAD:
            case STRING_LTRIM: case STRING_MD5: case STRING_OCT: case STRING_OCTET_LENGTH: case STRING_PATINDEX:
            case STRING_POSITION: case STRING_REPEAT: case STRING_REPLACE: case STRING_REVERSE:
            case STRING_RPAD: case STRING_RTRIM: case STRING_SHA: case STRING_SHA1: case STRING_SPACE:
            case STRING_UPPER:
            // Function words with call rules of their own (aggregates, CAST,
            // date parts...). The statement words that may also be names
            // (BY, THEN, DESC...) are left out: a bracketed name follows them.
            case FUNC_AVG: case FUNC_MIN: case FUNC_MAX: case FUNC_SUM: case FUNC_COUNT: case FUNC_STRING_AGG:
            case FUNC_STDDEV: case FUNC_STDDEV_POP: case FUNC_STDDEV_SAMP: case FUNC_VARIANCE: case FUNC_VAR_POP:
            case FUNC_VAR_SAMP: case FUNC_EVERY: case SQL_CAST: case SQL_USER_NAME: case SQL_REGEXPLIKE:
            case SQL_BITAND: case SQL_BITOR: case SQL_BITXOR: case SQL_BITNOT: case SQL_BITANDNOT: case SQL_COALESCE:
            case SQL_NVL: case SQL_ISNULL: case SQL_IFNULL: case SQL_NULLIF: case DATE_DATETIMEFROMPARTS:
            case DATE_DATEFROMPARTS: case DATE_EOMONTH: case DATE_GETDATE: case DATE_GETUTCDATE: case SQL_DAY:
            case SQL_DAYOFMONTH: case SQL_DAYOFWEEK: case SQL_DAYOFYEAR: case SQL_MONTH: case SQL_YEAR:
            case DATE_ISDATE: case STRING_SOUNDEX: case STRING_SOUNDEX2: case STRING_DECODE: case STRING_UNHEX:
            case STRING_SPLIT_PART: case STRING_UNICODE: case STRING_FIND_IN_SET: case STRING_TRANSLATE:
            case STRING_UCASE: case STRING_XML_EXTRACT_VALUE: case DATE_ADDMONTH: case DATE_LASTDAY:
            case DATE_MONTHSBETWEEN: case DATE_NEWTIME: case DATE_NEXTDAY: case DATE_TO_DATE: case SQL_TO_CHAR:
            case MATH_TAN: case MATH_SQRT: case MATH_TRUNC: case MATH_UUID: case SQL_CHAR: case STRING_SUBSTR:
                return true;
            default:
                return false;
        }
    }

    int nLexNextToken(TYYSTYPE* pValeur, TLTYPE* pLocation, int bUnicode) {
        (void)pValeur;
        if (m_bArret) throw _CXErrorModule28();
        NextToken(bUnicode);
        if (pLocation) {
            pLocation->first_line = m_clTokenCourant.m_nLigneDebut;
            pLocation->first_column = m_clTokenCourant.m_nColonneDebut;
            pLocation->last_line = m_clTokenCourant.m_nLigneFin;
            pLocation->last_column = m_clTokenCourant.m_nColonneFin;
        }
        return m_nTokenCourant;
    }

    // Clean-up lists: _OUT puts a loose object on its list, _IN takes it off
    // (an owner now holds it).
    void ZObject_OUT(CZList* pcl) { m_clObjets.InsereApres(pcl); }
    void ZObject_IN(CZList* pcl) { pcl->Retire(); }
    void ZString_OUT(CZList* pcl) { m_clChaines.InsereApres(pcl); }
    void ZString_IN(CZList* pcl) { pcl->Retire(); }
    void DeleteAllZObject() { m_clObjets.DeleteAll(); }
    void DeleteAllZString() { m_clChaines.DeleteAll(); }
    // A copy of a token's text that lives as long as the parser (the value
    // the grammar reads for a name, a string or a parameter). The copies sit
    // end to end in blocks the parser owns, the first inside the parser, so
    // a statement's tokens cost no allocation of their own.
    const wchar_t* pszGardeTexte(const CXYString<wchar_t>& s) {
        const size_t n = s.pszGet() ? static_cast<size_t>(s.nGetLength()) : 0;
        wchar_t* psz = pszPlaceTexte(n);
        if (n) std::wmemcpy(psz, s.pszGet(), n);
        psz[n] = 0;
        return psz;
    }
    // The same copy of the current token's text. An ASCII text, as the
    // scanner still holds it, is widened straight into the blocks.
    const wchar_t* pszGardeTexteToken() {
        if (m_bTexteDiffere) {
            const char* pszTexte = m_pclLexer->pszGetTexte();
            const size_t n = static_cast<size_t>(m_pclLexer->nGetLongueurTexte());
            size_t i = 0;
            while (i < n && pszTexte[i] && static_cast<unsigned char>(pszTexte[i]) < 0x80) ++i;
            if (i == n) {
                wchar_t* psz = pszPlaceTexte(n);
                for (i = 0; i < n; ++i) psz[i] = static_cast<wchar_t>(pszTexte[i]);
                psz[n] = 0;
                m_pszTexteGarde = psz;
                return psz;
            }
        }
        return pszGardeTexte(clTokenCourantTexte().sGetTexte());
    }
    COpExpression* OpExpression_OUT(COpExpression* pcl) {
        m_tabExpressions.xAjoute(pcl);
        OpExpression_AddRef(pcl);
        return pcl;
    }
    void OpExpression_IN(COpExpression* pcl) {
        for (int i = m_tabExpressions.nGetNbElement() - 1; i >= 0; --i) {
            if (m_tabExpressions[i] == pcl) {
                m_tabExpressions.Supprime(i, 1);
                OpExpression_Release(pcl);
                return;
            }
        }
    }
    void DeleteAllOpExpression() {
        const int n = m_tabExpressions.nGetNbElement();
        for (int i = 0; i < n; ++i) OpExpression_Release(m_tabExpressions[i]);
        m_tabExpressions.SupprimeToutEtLibere();
    }
    int nGetNbOpExpression() const { return m_tabExpressions.nGetNbElement(); }
    // Expression i of the array, in the order the actions built them.
    COpExpression* pclGetOpExpression(int i) const { return m_tabExpressions[i]; }
    bool bObjetsVides() const { return m_clObjets.bSeul(); }
    bool bChainesVides() const { return m_clChaines.bSeul(); }

private:
    // Room for n characters and their zero in the text blocks.
    wchar_t* pszPlaceTexte(size_t n) {
        if (n + 1 > m_nResteBloc) {
            const size_t nBloc = n + 1 > kTAILLE_BLOC ? n + 1 : kTAILLE_BLOC;
            m_vBlocsTexte.emplace_back(new wchar_t[nBloc]);
            m_pLibreBloc = m_vBlocsTexte.back().get();
            m_nResteBloc = nBloc;
        }
        wchar_t* psz = m_pLibreBloc;
        m_pLibreBloc += n + 1;
        m_nResteBloc -= n + 1;
        return psz;
    }
    static constexpr size_t kTAILLE_BLOC = 512;
    wchar_t m_szPremierBloc[kTAILLE_BLOC];
    wchar_t* m_pLibreBloc = m_szPremierBloc;
    size_t m_nResteBloc = kTAILLE_BLOC;
    std::vector<std::unique_ptr<wchar_t[]>> m_vBlocsTexte;

protected:
    CZList m_clObjets;
    CZList m_clChaines;
    CTTableau<COpExpression*> m_tabExpressions{16};
    CGestionErreur* m_pclErreurs;
    int m_bArret = 0;
    // The current token: its text is read through clTokenCourantTexte.
    CInfoTokenTexte m_clTokenCourant;
    CInfoTokenTexte& clTokenCourantTexte() {
        if (m_bTexteDiffere) {
            m_clTokenCourant.SetTexte(m_pclLexer->pszGetTexte());
            m_bTexteDiffere = false;
        }
        return m_clTokenCourant;
    }
    // The current token's text is the scanner's, not yet widened.
    bool m_bTexteDiffere = false;
    // Where that token lies in the statement, and its copy in the text
    // blocks when one was made (a binary string token takes that text).
    int m_nDebutDiffere = 0, m_nFinDiffere = 0;
    const wchar_t* m_pszTexteGarde = nullptr;
    int m_nTokenCourant = 0;
    int m_bPremierToken = 1;
    CXYString<wchar_t> m_sTexte;
    long m_nLongueurTexte = 0;
    CXYString<char> m_sTexteUTF8;
    // Before the scanner, which reads it until it is given back.
    STEntreeScanner m_stEntree{};
    typename TLexer::Ptr m_pclLexer;
    int m_nSkipToken;
};
