// JSON_EXISTS(json, path [PASSING ...] [behaviour ON ERROR]): whether the
// path selects anything, as a boolean (NULL for the JSON text null).
#pragma once
#include <cstdint>

#include "sql/fonctionsjson/FonctionJSONBaseQuery.h"

class CFonctionJSONExists : public CFonctionJSONBaseQuery {
public:
    // ON ERROR: none acts as FALSE.
    enum EJSON_EXISTS_ON_ERROR : int32_t { EXISTS_AUCUN = 0, EXISTS_TRUE = 1, EXISTS_FALSE = 2, EXISTS_UNKNOWN = 3,
                                           EXISTS_ERROR = 4 };

    CFonctionJSONExists(COpExpression* pclJSON, COpExpression* pclChemin, ICommandeForOp* piRequete);
    CFonctionJSONExists();
    ~CFonctionJSONExists() override = default;

    void SetOnError(int e) { m_eOnError = e; }

    uint16_t vwGetKLType(CCorrecteurSql*) override { return ANYTYPE_KLBOOL; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override {
        return m_eTypeNQ = NQTYPE_BOOLEEN;
    }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using CFonctionJSONBaseQuery::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionJSONExists* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

private:
    // The result of an error: true, false, NULL, or the error thrown.
    void __OnError(CAny* pclResultat);

    int32_t m_eOnError = EXISTS_AUCUN;
};
