// CFonctionUnHex, the node of UNHEX(text): the binary value that a text of
// hexadecimal digits spells (an odd first digit alone makes the first byte);
// NULL for an empty text or any character that is not a hexadecimal digit.
#pragma once
#include <cstdint>
#include <vector>

#include "sql/expressions/OpExpression.h"

class CFonctionUnHex : public COpExpression {
public:
    CFonctionUnHex(eOPEXPRESSION eOp, COpExpression* pclOp1, ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionUnHex();
    ~CFonctionUnHex() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    uint16_t vwGetKLType(CCorrecteurSql*) override { return ANYTYPE_KLBIN; }
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionUnHex* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    // Decodes n characters of hexadecimal digits into tab; false for an
    // empty text or any other character.
    static bool s_bDecode(const char* p, int n, std::vector<uint8_t>& tab);
};
