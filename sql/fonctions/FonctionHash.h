// CFonctionHash, the node of MD5, SHA and SHA1: the bytes of its operand
// hashed by the message-digest service of the library shop
// ("MessageDigest", asked for on the first evaluation and kept), the digest
// written as lower-case hexadecimal 8-bit text. Wide texts are hashed as
// their UTF-16 code units in little-endian order.
#pragma once
#include "sql/expressions/OpExpression.h"

class IMessageDigest;

class CFonctionHash : public COpExpression {
public:
    CFonctionHash(eOPEXPRESSION eOp, COpExpression* pclOp1, ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionHash();
    ~CFonctionHash() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    uint16_t vwGetKLType(CCorrecteurSql*) override { return ANYTYPE_KLDSTRA; }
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
    virtual void vxCopyContext(CContext* pclContexte, CFonctionHash* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

private:
    // The digest service, asked for once; throws the shop's error without it.
    IMessageDigest* __xpiGetDigest();

    IMessageDigest* m_piDigest = nullptr;
};
