// CFonctionCast, the node of CAST(expression AS type): converts the
// operand's value to the language type of the target column type, completes
// short date texts and cuts texts, binaries and decimals to the declared
// size.
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"
#include "sql/types/MapTypeRubrique.h"

class CSQLType;

class CFonctionCast : public COpExpression {
public:
    // The target item type, declared size and decimals of a parsed SQL
    // type, which the node takes over and destroys.
    CFonctionCast(eOPEXPRESSION eOp, COpExpression* pclOp, CSQLType* pclType, ICommandeForOp* piRequete);
    // The target item type with its declared size and decimals.
    CFonctionCast(eOPEXPRESSION eOp, COpExpression* pclOp, _eHITEMTYPE eCible, int nTaille, int nDecimales,
                  ICommandeForOp* piRequete);
    CFonctionCast();
    ~CFonctionCast() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    uint16_t vwGetKLType(CCorrecteurSql*) override { return m_wTypeKL; }
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    // The declared integer part and decimals stand.
    void InitializeIntegerAndDecimalPart(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override {}
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return m_eTypeNQ; }
    bool bEvalue() override;
    bool vbPrecise() const override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

    _eHITEMTYPE eGetCible() const { return m_eCible; }
    int nGetTailleDeclaree() const { return m_nPartieEntiere + m_nPartieDecimale; }
    // The language type a target item type converts to (0: none).
    static uint16_t s_wTypeKLCible(int eCible);

private:
    // Appends the target's SQL type text.
    void __TypeVersChaine(CXYString<wchar_t>* ps) const;

    _eHITEMTYPE m_eCible{};
    uint16_t m_wTypeKL = 0;
};
