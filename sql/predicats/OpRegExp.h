// COpRegExp, the regular-expression predicates: value REGEXP pattern,
// RLIKE, ~ and REGEXP_LIKE(value, pattern), each also negated (NOT REGEXP,
// NOT RLIKE, !~, NOT REGEXP_LIKE). The pattern language and the matching
// are the database engine's regular-expression object (IRegExp), made on
// the first evaluation; a constant pattern is compiled once.
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"

class IRegExp;

class COpRegExp : public COpExpression {
public:
    static constexpr int OPREGEXP = 152;
    static constexpr int OPRLIKE = 153;
    static constexpr int OPTILDE = 154;
    static constexpr int OPREGEXP_LIKE = 155;

    COpRegExp(eOPEXPRESSION eOp, COpExpression* pclValeur, COpExpression* pclMotif, bool bNegation);
    ~COpRegExp() override;

    uint16_t vwGetKLType(CCorrecteurSql*) override { return ANYTYPE_KLBOOL; }
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    // A new node over duplicates, without the engine object.
    COpExpression* Duplique(int a, int b) const override;
    void vNegation() override { m_nFlagsB ^= FLAGB_NEGATION; }
    // Both operands must be texts (or parameters): errors 62 and 63.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // NULL for a NULL tested value; throws 28000019 for a NULL pattern or
    // without an engine object, the engine's error for a pattern it refuses.
    void Evalue(CAny* pclResultat) override;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override {
        return m_eTypeNQ = NQTYPE_BOOLEEN;
    }
    bool bEvalue() override;

private:
    void __PrepareMotif();

    IRegExp* m_piRegExp = nullptr;
    bool m_bCompile = false;
};
