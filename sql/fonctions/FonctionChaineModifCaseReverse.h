// CFonctionChaineModifCaseReverse, the node of UPPER, UCASE, LOWER, LCASE,
// INITCAP and REVERSE. 8-bit texts are mapped by the base library's
// code-page mapping; wide texts by the collation of the operand (a column's
// own), else, under the statement's global collator, by the base library's
// locale mapping.
#pragma once
#include "sql/fonctions/FonctionChaine.h"

class CFonctionChaineModifCaseReverse : public CFonctionChaine {
public:
    CFonctionChaineModifCaseReverse(eOPEXPRESSION eOp, COpExpression* pclOp, ICommandeForOp* piRequete);
    CFonctionChaineModifCaseReverse();

    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    using CFonctionChaine::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    bool _vbGetEval(CXYString<char>* ps) const override;
    bool _vbGetEval(CXYString<wchar_t>* ps) const override;
};
