// COpLitteral, the expression node of a constant (kind 48): a number, a
// text, a date, a binary value or NULL written in the statement, or the value
// a parameter received. Besides its value it carries the rules that adapt a
// constant to the other side of a comparison (casts, the upper end of a
// LIKE 'prefix%' key range) and writes any value back as SQL text.
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"

class COpLitteral : public COpExpression {
public:
    // A copy of clValeur is the held value; bCalculeType computes the result
    // type at once.
    COpLitteral(const CAny& clValeur, int bBorneSupLike, int bCalculeType, ICommandeForOp* piRequete);
    // Takes ownership of pclValeur (null: a literal without value).
    COpLitteral(CAny* pclValeur, int bBorneSupLike);
    ~COpLitteral() override;

    // The value in use: the converted value once the comparison cast check
    // marked the node (flag A 0x10), else the held value.
    CAny* pclGetValeur() override;
    // The value in use, which Evalue copies out.
    const CAny* vpclValeurFixe() override { return pclGetValeur(); }
    // The upper end of the key range of LIKE 'prefix%' (the held value is
    // the prefix); the held value when the node is no such bound.
    CAny* pclGetValeurSupLike() override;
    bool vbIsBorneSupLike() const override { return m_bBorneSupLike != 0; }
    bool bHasValeur() const override { return m_pclValeur != nullptr; }
    // The cached result type, else the item type of the held value's type.
    eNQTYPES eGetTypeNQ() const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    COpExpression* pclRemplaceParametre(CParameterValueSet&, CGestionErreur*, int) override { return this; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, COpLitteral* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    // The language type of the held value (0 without one).
    uint16_t vwGetKLType() const;
    uint16_t vwGetKLType(CCorrecteurSql*) override { return vwGetKLType(); }
    bool vbConstant() const { return true; }
    bool vbConstant(int) const override { return true; }
    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int bAvecTerminateur) const override {
        return s_nGetTaillePhysique(m_pclValeur, bAvecTerminateur);
    }
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return eCalculeTypeNQ(); }
    void InitializeIntegerAndDecimalPart(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override {
        InitializeIntegerAndDecimalPart();
    }
    // The check against the context the checker holds (the other side of a
    // comparison), as bVerifie below.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // Copies the value in use into pclSortie (nothing when it is that value).
    void Evalue(CAny* pclSortie) override;
    // Computes and caches the result type.
    eNQTYPES eCalculeTypeNQ();
    // The held value's data size; with bAvecTerminateur, the room of its
    // terminator (4 for wide texts, 1 for 8-bit ones, 2 for binary in every
    // case).
    // A NULL literal standing where the source node stood in the statement's
    // text (a parameter or a pattern bound to NULL).
    static COpLitteral* s_pclNull(const COpExpression& clSource);
    static int s_nGetTaillePhysique(const CAny* pclValeur, int bAvecTerminateur);
    // Digits before and after the decimal point of the held value.
    void InitializeIntegerAndDecimalPart();
    // Adapts the held value to a simple item type of the other side
    // (bExecuteADO: the statement runs by pass-through; bEcrite: the value
    // is written to an item of that type, not compared with one).
    void CastPourComparaionTypeSimple(eNQTYPES eType, int bExecuteADO = 0, bool bEcrite = false);
    // The check in the context the other side of a comparison gives: the
    // expected item type and its enumeration or combination (bServeur: the
    // statement runs on the database server, nothing to check). An
    // enumeration or combination checks the literal's text; no expected type
    // computes the result type; any other casts the literal to it, but for
    // a number the integer type cannot hold, kept for a comparison (cast
    // when bEcrite: the literal is written to such an item).
    bool bVerifie(CGestionErreur* pclErreurs, eNQTYPES eAttendu, IEnumerationVM* piEnumeration,
                  ICombinaisonVM* piCombinaison, int bServeur = 0, int bExecuteADO = 0, bool bEcrite = false);
    // The literal compared with an enumeration (combination) of the
    // language: its text must be one of its values (null: nothing to check).
    // Accepted, the result type is 42 (43) and, when the node is marked for
    // the comparison (flag A 0x10), the converted value is the value's number
    // (its stored form: binary past 8 bytes, else an 8-byte integer).
    // Refused, the language's error is raised at the node's position: false.
    bool bCastToEnumeration(CGestionErreur* pclErreurs, IEnumerationVM* piEnumeration);
    bool bCastToCombinaison(CGestionErreur* pclErreurs, ICombinaisonVM* piCombinaison);
    // The value in the form a comparison compares (computed once, then
    // kept): the database engine's key form for the compared item type and
    // key type (values the column treats as equal get equal keys), or, with
    // bTelQuel, the value as it is in the comparison's language type.
    CAny* pclGetValeurConvert2(COpExpression* pclComparaison, unsigned short wTypeCle, int bGauche, int bTelQuel,
                               unsigned short wTypeKL, eNQTYPES eTypeRubrique);
    const CAny& clGetValeurConvertie() const { return m_clValeurConvertie; }

    // Appends the SQL text of a value: binary as UNHEX('..'), texts, dates
    // and the like quoted with quotes and backslashes doubled (" L'" for
    // wide texts unless bTousUnicode), anything else bare. With pnPosition,
    // records where the text ends and its length.
    static void LiteralVersSQL(int bTousUnicode, const CAny* pclValeur, CXYString<wchar_t>* ps, int* pnPosition,
                               unsigned* pnLongueur, int bBorneSupLike);
    static void __BinaireVersSQL(const CAny* pclValeur, CXYString<wchar_t>* ps, int* pnPosition,
                                 unsigned* pnLongueur);

private:
    COpLitteral();
    int _bTousUnicode() const;

    int32_t m_bBorneSupLike = 0;
    CAny m_clValeurConvertie;
    int32_t m_bGauche = 0;
    CAny* m_pclValeurSupLike = nullptr;
};
