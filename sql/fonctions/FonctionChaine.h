// CFonctionChaine, the node of the one-argument functions between characters
// and numbers (ASCII, UNICODE, CHAR, CHR, BIN, OCT, HEX, SPACE), and the base
// of the other string-function families: it evaluates the first operand,
// applies the NULL rule, and hands the text, in the width of the node's
// result type, to the family's text hook (_vbGetEval).
#pragma once
#include "base/values/Any.h"
#include "sql/expressions/OpExpression.h"

class CParameterList;

class CFonctionChaine : public COpExpression {
public:
    CFonctionChaine(eOPEXPRESSION eOp, COpExpression* pclOp1, ICommandeForOp* piRequete);
    CFonctionChaine(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, ICommandeForOp* piRequete);
    CFonctionChaine();
    ~CFonctionChaine() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;

    // ---- Operations of the derived families ----
    virtual const CParameterList* pclGetParameterList() const { return nullptr; }
    int nGetVal1() const override { return -1; }
    virtual int nGetVal2() const { return -1; }
    // The text hook: transforms the text in place; true when the result is
    // NULL. The base answers true, so a kind that no class handles is NULL.
    virtual bool _vbGetEval(CXYString<char>* ps) const;
    virtual bool _vbGetEval(CXYString<wchar_t>* ps) const;

    // Whether the current character set is UTF-8 (code page 65001).
    static bool s_bJeuUTF8();

protected:
    // Applies the node's function to the operand's value, in place.
    void _Applique(CAny* pcl);
    // The language type of a NULL result: that of the result type, none
    // above the catalogue.
    uint16_t _wTypeKLNull();

    mutable CAny m_clTampon;  // SPACE's size computation
};
