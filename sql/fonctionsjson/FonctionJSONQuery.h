// JSON_QUERY(json, path [PASSING ...] [wrapper] [behaviour ON EMPTY]
// [behaviour ON ERROR]): what the path selects, as JSON text, wrapped in an
// array when the wrapper asks for it.
#pragma once
#include <cstdint>

#include "sql/fonctionsjson/FonctionJSONBaseQuery.h"

class CFonctionJSONQuery : public CFonctionJSONBaseQuery {
public:
    enum EJSON_QUERY_WRAPPER : int32_t {
        WRAPPER_AUCUN = 0,
        WITHOUT_WRAPPER = 1,
        WITHOUT_ARRAY_WRAPPER = 2,
        WITH_WRAPPER = 3,
        WITH_CONDITIONAL_WRAPPER = 4,
        WITH_UNCONDITIONAL_WRAPPER = 5,
        WITH_ARRAY_WRAPPER = 6,
        WITH_CONDITIONAL_ARRAY_WRAPPER = 7,
        WITH_UNCONDITIONAL_ARRAY_WRAPPER = 8,
    };
    // ON EMPTY and ON ERROR behaviours.
    enum EJSON_QUERY_BEHAVIOR : int32_t { QUERY_AUCUN = 0, QUERY_ERREUR = 1, QUERY_NULL = 2, QUERY_EMPTY_ARRAY = 3,
                                          QUERY_EMPTY_OBJECT = 4 };

    CFonctionJSONQuery(COpExpression* pclJSON, COpExpression* pclChemin, ICommandeForOp* piRequete);
    CFonctionJSONQuery();
    ~CFonctionJSONQuery() override = default;

    // The three codes as given (grammar action).
    void SetBehavior(int eWrapper, int eOnEmpty, int eOnError) {
        m_eWrapper = eWrapper;
        m_eOnEmpty = eOnEmpty;
        m_eOnError = eOnError;
    }

    uint16_t vwGetKLType(CCorrecteurSql*) override { return ANYTYPE_KLDSTRW; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    // Wide text of JSON text, or a wide text carrying NULL.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return m_eTypeNQ = NQTYPE_JSON; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using CFonctionJSONBaseQuery::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionJSONQuery* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    // Applies the ON ERROR behaviour to a path result code.
    void __OnError(CJsonpathExecutor::ERESULT e, CAny* pclResultat);

private:
    bool __bEnveloppe() const { return m_eWrapper >= WITH_WRAPPER && m_eWrapper <= WITH_UNCONDITIONAL_ARRAY_WRAPPER; }
    void __GetOption(CXYString<wchar_t>* ps) const;

    int32_t m_eWrapper = WRAPPER_AUCUN;
    int32_t m_eOnEmpty = QUERY_AUCUN;
    int32_t m_eOnError = QUERY_AUCUN;
};
