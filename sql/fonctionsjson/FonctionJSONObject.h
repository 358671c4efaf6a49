// The JSON constructor functions over expressions: JSON_OBJECT (key and
// value pairs) and JSON_ARRAY (a list of elements). Both build JSON text
// (UTF-8) and give it as wide text typed as the database's JSON type, so
// that a constructor nested in another is inserted as JSON and not quoted
// again.
// The sub-query form of JSON_ARRAY is CFonctionJSONArrayQuery.
#pragma once
#include <cstdint>
#include <vector>

#include "sql/expressions/OpExpression.h"
#include "sql/fonctions/JSONOnNull.h"

// Appends the clause's text ("ABSENT ON NULL", "NULL ON NULL", nothing for
// none), with no space around it.
void JSONOnNullToString(CXYString<wchar_t>* ps, EJSON_OBJECT_ON_NULL eClause);

// Appends one element of a JSON array as JSON_ARRAY writes it: a NULL only
// under NULL ON NULL (as null), a value of the JSON type (48) as its text,
// any other value by JSONWriteValue; " , " before every element but the
// first. bPremier is cleared once an element is written.
void JSONEcritElement(CXYString<char>& s, CAny& clValeur, int eTypeNQ, EJSON_OBJECT_ON_NULL eClause,
                      unsigned nCodePage, bool& bPremier);
// Closes an array's text: " ]", or "]" alone when nothing was written.
void JSONFermeTableau(CXYString<char>& s, bool bPremier);
// Sets the result of a constructor: the UTF-8 text as wide text, no flag.
void JSONResultatTexte(CAny* pclResultat, const CXYString<char>& s);

class CFonctionJSONObject : public COpExpression {
public:
    static constexpr int OPJSON_OBJECT = 184;

    explicit CFonctionJSONObject(ICommandeForOp* piRequete = nullptr);
    ~CFonctionJSONObject() override;

    // Appends a pair in the order written (one reference on each taken).
    void AddMember(COpExpression* pclCle, COpExpression* pclValeur);
    void SetOnNull(EJSON_OBJECT_ON_NULL e) { m_eOnNull = e; }
    EJSON_OBJECT_ON_NULL eGetOnNull() const { return m_eOnNull; }
    int nGetNbPaire() const { return static_cast<int>(m_tabPaires.size()); }

    uint16_t vwGetKLType(CCorrecteurSql*) override { return ANYTYPE_KLDSTRW; }
    // Keys at 2i, values at 2i + 1.
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const override { return 8; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // `{ "k" : v , ... }`; a NULL key throws 28000021.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return m_eTypeNQ = NQTYPE_JSON; }
    // From the last pair to the first; a pair whose key or value drops out
    // is removed whole.
    COpExpression* pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n) override;
    bool vbTypeDynamique() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionJSONObject* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

private:
    struct STPAIR {
        COpExpression* pclCle;
        COpExpression* pclValeur;
    };
    void __Libere();

    EJSON_OBJECT_ON_NULL m_eOnNull = JSON_ON_NULL_AUCUN;
    std::vector<STPAIR> m_tabPaires;
};

class CFonctionJSONArray : public COpExpression {
public:
    static constexpr int OPJSON_ARRAY = 186;

    explicit CFonctionJSONArray(ICommandeForOp* piRequete = nullptr);
    ~CFonctionJSONArray() override;

    // Appends an element (one reference taken).
    void AddElement(COpExpression* pclElement);
    void SetOnNull(EJSON_OBJECT_ON_NULL e) { m_eOnNull = e; }
    EJSON_OBJECT_ON_NULL eGetOnNull() const { return m_eOnNull; }
    int nGetNbElement() const { return static_cast<int>(m_tabElements.size()); }

    uint16_t vwGetKLType(CCorrecteurSql*) override { return ANYTYPE_KLDSTRW; }
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const override { return 8; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // `[ e , ... ]`.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return m_eTypeNQ = NQTYPE_JSON; }
    // From the last element to the first; an element that drops out is
    // removed from the list.
    COpExpression* pclRemplaceParametre(CParameterValueSet& clValeurs, CGestionErreur* pclErreur, int n) override;
    bool vbTypeDynamique() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionJSONArray* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

private:
    void __Libere();

    EJSON_OBJECT_ON_NULL m_eOnNull = JSON_ON_NULL_AUCUN;
    std::vector<COpExpression*> m_tabElements;
};
