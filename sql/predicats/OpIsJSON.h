// COpIsJSON, the predicate value IS [NOT] JSON [VALUE | OBJECT | ARRAY |
// SCALAR]: whether a value is a well-formed JSON text and, with a kind,
// whether its top-level value is of that kind. Numbers are scalars without
// being read; texts are read as UTF-8 by the JSON reader.
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"

enum eISJSON_TYPE : int32_t {
    ISJSON_AUCUN = 0,
    ISJSON_VALUE = 1,
    ISJSON_OBJECT = 2,
    ISJSON_ARRAY = 3,
    ISJSON_SCALAR = 4,
};

class COpIsJSON : public COpExpression {
public:
    static constexpr int OPISJSON = 188;
    // Bit 0 of nNegation builds IS NOT JSON.
    COpIsJSON(COpExpression* pclOperande, int nNegation, eISJSON_TYPE eType, ICommandeForOp* piRequete);
    ~COpIsJSON() override = default;

    uint16_t vwGetKLType(CCorrecteurSql*) override { return ANYTYPE_KLBOOL; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    // The base check; a JSON-typed operand (item type 48) is marked.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // Boolean, NULL for a NULL operand.
    void Evalue(CAny* pclResultat) override;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override {
        return m_eTypeNQ = NQTYPE_BOOLEEN;
    }
    bool vbTypeDynamique() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpIsJSON* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    // Whether a UTF-8 text is JSON of that kind (bTypeJSON: the text is
    // known to be JSON, only its top-level kind is looked at).
    static bool s_bTeste(const char* psz, eISJSON_TYPE eType, bool bTypeJSON);
    eISJSON_TYPE eGetTypeJSON() const { return m_eType; }

private:
    COpIsJSON();
    eISJSON_TYPE m_eType = ISJSON_AUCUN;
    int32_t m_bOperandeJSON = 0;
};
