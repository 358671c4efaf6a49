// CFonctionMath, the node of the numeric SQL functions (trigonometry,
// roots, logarithms, ROUND, FLOOR, CEILING, ABS, MOD, POWER, SIGN, TRUNC,
// DIV, ATAN2 ...), of the random generators RAND and RANDOM (a 128-bit
// xoroshiro128+ generator seeded from the system at the check), of UUID and
// of LAST_INSERT_ID. ROUND, FLOOR and CEILING keep currency and decimal
// values in their own arithmetic; POWER and MOD read their second operand
// as a 4-byte integer.
#pragma once
#include <cstdint>

#include "base/values/Any.h"
#include "sql/expressions/OpExpression.h"

class ITableManager;

class CFonctionMath : public COpExpression {
public:
    CFonctionMath(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionMath();
    ~CFonctionMath() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    uint16_t vwGetKLType(CCorrecteurSql* pclCorrecteur) override;
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void InitializeIntegerAndDecimalPart(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                         IDataAccessSqlOp* piAcces) override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    bool vbOpDeterministic() const override;
    bool vbTypeDynamique() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionMath* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    bool bModeDate() const { return m_nModeDate != 0; }

private:
    // Seeds the generator from the system through SplitMix64.
    void _Graine();
    // The next value of the generator in [0, 1).
    double _dTirage();
    void _Calcule(CAny* pcl);
    void __EvalueRoundFloorCeil(CAny* pcl);
    void __EvalueAbs(CAny* pcl);
    // ROUND and TRUNC on dates, by format group.
    void __EvalueDate(CAny* pcl);
    // The format group of a model name (8, the day, for an unknown name).
    static uint32_t __eGetFormat(const wchar_t* psz);
    void __Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                 CTabValParser* pclValeurs) const;

    int32_t m_nModeDate = 0;
    ITableManager* m_piTableManager = nullptr;  // LAST_INSERT_ID
    uint32_t m_nGroupeFormat = 0;               // ROUND and TRUNC on dates
    bool m_bFormatFixe = false;                 // the format group is final
    uint64_t m_s0 = 0;                          // generator words of RAND and RANDOM
    uint64_t m_s1 = 0;
    bool m_bGraine = false;
};
