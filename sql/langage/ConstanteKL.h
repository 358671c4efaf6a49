// CConstanteKL (kind 171): a constant of the application language written
// "KL.name" in SQL. Its value is fetched from the language's resolver once,
// when the statement is checked, and held in the node's first work value.
#pragma once
#include "base/strings/Tstring.h"
#include "sql/expressions/OpExpression.h"

class CConstanteKL : public COpExpression {
public:
    CConstanteKL(const wchar_t* pszNom, ICommandeForOp* piRequete);
    // An empty node that a context copy fills.
    CConstanteKL();
    ~CConstanteKL() override;

    // The fetched value's language type.
    uint16_t vwGetKLType(CCorrecteurSql*) override { return static_cast<uint16_t>(m_clValeur1.nGetTypeCode()); }
    // " KL." and the name.
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    // Another language constant whose name is loosely equal.
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    // Fetches the value; false (error 83) when the language has no such constant.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    bool vbConstant(int) const override { return true; }
    bool vbOpDeterministic() const override { return true; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CConstanteKL* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    const wchar_t* pszGetNom() const { return m_sNom.pszGet() ? m_sNom.pszGet() : L""; }

private:
    CTString m_sNom;
};
