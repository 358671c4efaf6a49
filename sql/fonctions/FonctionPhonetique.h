// CFonctionPhonetique, the node of SOUNDEX and SOUNDEX2 (and of both sides
// of a SOUNDS LIKE b, which the grammar makes an equality of two such
// nodes): a text coded as its first letter and three digits, so that names
// that sound alike get the same code. Never NULL. Both kinds compute the
// same code; each is written back under its own name.
#pragma once
#include <string>

#include "sql/expressions/OpExpression.h"

class CFonctionPhonetique : public COpExpression {
public:
    CFonctionPhonetique(eOPEXPRESSION eOp, COpExpression* pclOp1, ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionPhonetique();
    ~CFonctionPhonetique() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const override { return 20; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    bool vbTypeDynamique() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionPhonetique* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    // The code of a text: a letter and three digits, or empty without a
    // letter.
    static std::wstring s_sSoundEx(const wchar_t* psz);

private:
    // The name the node is written under: its own kind's.
    const wchar_t* __pszNom() const;
    // The code digit of one character ('0' outside A to Z once mapped).
    static wchar_t __GetSoundExCode(wchar_t c);
};
