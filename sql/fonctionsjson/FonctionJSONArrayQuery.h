// JSON_ARRAY over a one-column sub-query: one element per row of the
// sub-query, written as JSON_ARRAY writes its elements. The text of the
// last evaluation is kept and handed back while the sub-query does not
// depend on the outer row; a correlated sub-query runs for every row.
#pragma once
#include <cstdint>

#include "base/values/Any.h"
#include "sql/fonctionsjson/FonctionJSONObject.h"
#include "sql/sousrequetes/OpSousRequete.h"

class CFonctionJSONArrayQuery : public COpSousRequete {
public:
    // One reference on pclSelect; the sub-query node's role is the value one.
    CFonctionJSONArrayQuery(CRequeteSelect* pclSelect, EJSON_OBJECT_ON_NULL eOnNull, ICommandeForOp* piRequete);
    CFonctionJSONArrayQuery();
    ~CFonctionJSONArrayQuery() override = default;

    EJSON_OBJECT_ON_NULL eGetOnNull() const { return m_eOnNull; }
    void SetOnNull(EJSON_OBJECT_ON_NULL e) { m_eOnNull = e; }

    uint16_t vwGetKLType(CCorrecteurSql*) override { return ANYTYPE_KLDSTRW; }
    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const override { return 8; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    // Equal sub-query nodes over the same statement text, same NULL clause.
    bool operator==(const COpExpression& cl) const override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    // The sub-query's check, then exactly one select item (error 93).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // `[ v , ... ]` of the rows; without an inner data access the output is
    // left as it is.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return m_eTypeNQ = NQTYPE_JSON; }
    bool vbTypeDynamique() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void _xInit() override {}
    using COpSousRequete::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionJSONArrayQuery* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    // The text kept from the last run (empty when none is kept).
    const CXYString<char>& sGetTexteGarde() const { return m_sTexte; }

private:
    EJSON_OBJECT_ON_NULL m_eOnNull = JSON_ON_NULL_AUCUN;
    CXYString<char> m_sTexte;
    CAny m_clResultat;  // the kept text as the result value, converted once
};
