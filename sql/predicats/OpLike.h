// COpLike, the expression node of value LIKE 'pattern' [ESCAPE 'c'] and of
// NOT LIKE, also with a parameter as pattern ({p}, {p}%, %{p}%, %{p}). It
// matches 8-bit or wide text according to the tested value's item type,
// case-sensitively or on folded text; analysis replaces it by an equality
// or a key range where the pattern allows, so that the planner can use keys.
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"

class COpLitteral;

class COpLike : public COpExpression {
public:
    // A text pattern (as written between the quotes: doubled quotes and \'
    // still in it). bPositif 0 builds NOT LIKE. The pattern literal is made
    // from the text (language type 110).
    COpLike(COpExpression* pclValeur, int bPositif, const wchar_t* pszMotif, wchar_t cEscape, ICommandeForOp* piRequete,
            int nCaseSensitive, eOPEXPRESSION eSpecial = OPLIKE);
    // A pattern that an expression (a parameter) gives later.
    COpLike(COpExpression* pclValeur, int bPositif, COpExpression* pclMotif, wchar_t cEscape,
            ICommandeForOp* piRequete, int nCaseSensitive, eOPEXPRESSION eSpecial = OPLIKE);
    ~COpLike() override;

    void SetPositionFormat(const CInfoToken& cl) override;
    void SetPositionEscape(const CInfoToken& cl) override { m_clPositionEscape = cl; }
    // 0: the tested value; 1: the pattern literal, else the pattern expression.
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    // Base equality, negation, escape, option and pattern text (absent
    // equals empty); pattern expressions are not compared.
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    // The node itself, an equality, a key range, or a constant when the
    // pattern can never match a UUID and FALSE counts as NULL for the parent.
    COpExpression* pclInitAnalyse(int n, COpExpression* pclParent) override;
    // Boolean match (negated for NOT LIKE); NULL when the tested value is
    // NULL, false without a tested value.
    void Evalue(CAny* pclResultat) override;
    bool bEvalue() override;
    // A parameter pattern becomes a pattern text; null when it has no value
    // (the LIKE drops out of its condition).
    COpExpression* pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n) override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;

    // ---- Read by the evaluable adapter ----
    virtual const wchar_t* pszLikeFormat() const { return m_pszMotif; }
    virtual COpLitteral* pclLikeFormatExpression() const { return m_pclLitteralMotif; }
    virtual COpExpression* pclGetLikeExpression() const { return m_pclExpressionMotif; }
    virtual int bCaseSensitive() const { return m_nCaseSensitive; }
    virtual eOPEXPRESSION eGetLikeSpecial() const { return m_eSpecial; }
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpLike* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    wchar_t cGetEscape() const { return m_cEscape; }
    const CInfoToken& clGetPositionEscape() const { return m_clPositionEscape; }
    bool bContient() const { return m_bContient != 0; }
    bool bPrefixe() const { return m_bPrefixe != 0; }

    // The three answers of the matcher: ABANDON means no placement of an
    // earlier % can succeed either.
    enum eMATCH { MATCH_OK, MATCH_NON, MATCH_ABANDON };
    static eMATCH s_eMatchTextLike(const char* t, const char* tf, const char* p, const char* pf, char e);
    static eMATCH s_eMatchTextLike(const wchar_t* t, const wchar_t* tf, const wchar_t* p, const wchar_t* pf,
                                   wchar_t e);
    // Whether a pattern of the form %text% qualifies for a plain substring
    // search; on acceptance the inner text (escapes kept) is moved to the
    // start of psz.
    static bool s_bContient(char* psz, char e);
    static bool s_bContient(wchar_t* psz, wchar_t e);
    // True when a LIKE on a UUID item type can never match the pattern
    // (quotes already purged).
    static bool s_bEvaluationJamaisVrai(eNQTYPES eType, const wchar_t* pszMotif);

    // The match of a text (compiling the pattern of that width first).
    bool __MatchText(const char* psz, const char* pszFin);
    bool __MatchText(const wchar_t* psz, const wchar_t* pszFin);

private:
    COpLike();
    void __ProcessmMotifA();
    void __ProcessmMotifW();
    // The match of the operand's value into the result (the two may be the
    // same value).
    void _EvalueValeur(CAny* pclValeur, CAny* pclResultat);

    wchar_t* m_pszMotif = nullptr;
    wchar_t m_cEscape = L'\\';
    int32_t m_nCaseSensitive = 0;
    COpExpression* m_pclExpressionMotif = nullptr;
    COpLitteral* m_pclLitteralMotif = nullptr;
    int32_t m_bContient = 0;
    int32_t m_bPrefixe = 0;
    char* m_pszMotifA = nullptr;
    char* m_pszFinMotifA = nullptr;
    wchar_t* m_pszMotifW = nullptr;
    wchar_t* m_pszFinMotifW = nullptr;
    // The escape each compiled form is matched with: the escape character
    // in that width, or the mark that stands for it once the pattern is
    // folded.
    char m_cEscapeMotifA = '\\';
    wchar_t m_cEscapeMotifW = L'\\';
    // The escape character is no single byte of the code page: 8-bit texts
    // are matched through the wide form.
    int32_t m_bEscapeHorsPage = 0;
    eOPEXPRESSION m_eSpecial = OPLIKE;
    CInfoToken m_clPositionEscape;
    // The column's value of the last row matched (its text block reused).
    CAny m_clLu;
};
