// CFonctionBit, the node of the bitwise operations on integers: the
// functions BITAND, BITOR, BITXOR, BITANDNOT and BITNOT and the operators
// &, |, ^, ~, << and >>. The result's integer type comes from the sizes and
// signedness of the operands; the computation is made on 64-bit values and
// the result cut to the chosen width.
#pragma once
#include "sql/expressions/OpExpression.h"

class CFonctionBit : public COpExpression {
public:
    // Operand 2 is null for BITNOT and ~.
    CFonctionBit(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionBit();
    ~CFonctionBit() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    uint16_t vwGetKLType(CCorrecteurSql* pclCorrecteur) override;
    // The integer size of the result type.
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    // Both operands must be of an integer type or an automatic identifier
    // (88 at the operand otherwise).
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // Throws SQL error 88 for a value that is no integer.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    bool vbTypeDynamique() const override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;

    // The byte size of an integer item type (8 for any other type).
    static int s_nTailleEntier(eNQTYPES e);
    // The integer item type of a byte size and signedness.
    static eNQTYPES s_eTailleVersType(int nTaille, bool bSigne);
    // The result type of the two-operand kinds for operand types a and b.
    static eNQTYPES s_eTypeResultat(eNQTYPES a, eNQTYPES b);

private:
    void __Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                 CTabValParser* pclValeurs) const;
};
