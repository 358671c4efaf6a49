// JSON_VALUE(json, path [PASSING ...] [RETURNING type] [behaviour ON EMPTY]
// [behaviour ON ERROR]): the one scalar that the path selects, as a SQL
// value. Without RETURNING the JSON kind decides the value's type (a read
// real keeps its text); with it the value is converted to the type.
#pragma once
#include <cstdint>

#include "base/values/Any.h"
#include "sql/fonctionsjson/FonctionJSONBaseQuery.h"
#include "sql/types/MapTypeRubrique.h"

class CLitteral;

class CFonctionJSONValue : public CFonctionJSONBaseQuery {
public:
    // ON EMPTY and ON ERROR behaviours.
    enum EJSON_VALUE_BEHAVIOR : int32_t { COMPORTEMENT_AUCUN = 0, COMPORTEMENT_ERREUR = 1, COMPORTEMENT_NULL = 2,
                                          COMPORTEMENT_DEFAUT = 3 };

    // Result type 40 (NTEXT) until RETURNING, behaviours none.
    CFonctionJSONValue(COpExpression* pclJSON, COpExpression* pclChemin, ICommandeForOp* piRequete);
    CFonctionJSONValue();
    ~CFonctionJSONValue() override = default;

    // Called once by the grammar: bReturning with the item type, length and
    // scale of RETURNING; each behaviour 0 (left as it is), 1 ERROR or 2
    // NULL, or 3 DEFAULT with its literal, whose value is copied.
    void SetBehavior(bool bReturning, _eHITEMTYPE eType, int nLongueur, int nEchelle, int eOnEmpty,
                     const CLitteral* pclDefautVide, int eOnError, const CLitteral* pclDefautErreur);
    bool bReturning() const { return m_bReturning != 0; }
    int32_t eGetOnEmpty() const { return m_eOnEmpty; }
    int32_t eGetOnError() const { return m_eOnError; }

    uint16_t vwGetKLType(CCorrecteurSql*) override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return m_eTypeNQ; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using CFonctionJSONBaseQuery::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionJSONValue* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

private:
    void __OnError(CJsonpathExecutor::ERESULT e, CAny* pclResultat);
    void __ResultatNull(CAny* pclResultat);
    // A DEFAULT value converted to the result's language type.
    void __Defaut(const CAny& clDefaut, CAny* pclResultat);
    void __GetOption(CXYString<wchar_t>* ps, bool bNormalise) const;

    uint8_t m_bReturning = 0;
    int32_t m_eOnEmpty = COMPORTEMENT_AUCUN;
    CAny m_clDefautVide;
    int32_t m_eOnError = COMPORTEMENT_AUCUN;
    CAny m_clDefautErreur;
};
