// CFonctionChaineTaillePosition, the node of the string functions that
// answer a length or a position: LENGTH, LEN, CHARACTER_LENGTH, CHAR_LENGTH,
// OCTET_LENGTH, INSTR, POSITION, PATINDEX and FIND_IN_SET. Every result is
// an unsigned 4-byte integer. PATINDEX turns its LIKE-style pattern into a
// regular expression of the base library's engine.
#pragma once
#include <cstdint>
#include <string>

#include "sql/fonctions/FonctionChaine.h"

class CFonctionChaineTaillePosition : public CFonctionChaine {
public:
    // The text, then the pattern, start and occurrence when given (null when
    // absent). A constant pattern is evaluated once; a constant start or
    // occurrence is folded into a number (below 1: 1).
    CFonctionChaineTaillePosition(eOPEXPRESSION eOp, COpExpression* pclTexte, COpExpression* pclMotif,
                                  COpExpression* pclDebut, COpExpression* pclOccurrence, ICommandeForOp* piRequete);
    CFonctionChaineTaillePosition();
    ~CFonctionChaineTaillePosition() override;

    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const override { return 4; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    using CFonctionChaine::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*) override { return NQTYPE_UI4; }
    bool bEvalue() override;
    // The planner's open bounds, over the extra operands too.
    void vxAjouteBorneInfiniePourChaqueColonne(IDataAccess* piAcces, CPreFilter* pclFiltre,
                                               CHashTableBounce* pclVus) override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;
    int nGetVal1() const override { return m_nDebut; }
    int nGetVal2() const override { return m_nOccurrence; }

    // The regular expression of a LIKE-style pattern: "[", "]", "+", ".",
    // "*", "(" and ")" become one-character classes, "%" ".*" and "_" "."
    // unless a backslash protects them.
    static std::string s_sMotifVersRegExp(const std::string& sMotif);
    // PATINDEX of a pattern in a text, both 8-bit (bUTF8: both UTF-8, and
    // positions count its characters): 0 when the pattern does not match
    // the whole text, else the 1-based position where the part after a
    // leading "%" first matches (1 without a leading "%").
    static unsigned s_nPatIndex(const std::string& sMotif, const std::string& sTexte, bool bUTF8);

private:
    // The result on 8-bit or wide text; true when it is NULL.
    template <typename T>
    bool _bGetEval(const CXYString<T>& sTexte, unsigned int& nResultat);
    bool _bPatIndex(const CXYString<char>* psTexteA, const CXYString<wchar_t>* psTexteW, unsigned int& nResultat);
    // The pattern's value (the constant or a new evaluation); null for NULL.
    const CAny* _pclMotif();
    // A start or occurrence: the folded number or the operand read anew
    // (below 1: 1); false for NULL.
    bool _bLitEntier(COpExpression* pcl, int32_t nPlie, int32_t* pn);
    void __Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                 CTabValParser* pclValeurs) const;

    COpExpression* m_pclMotif = nullptr;
    CAny m_clMotif;
    int32_t m_bMotifConstant = 0;
    COpExpression* m_pclDebut = nullptr;
    int32_t m_nDebut = 1;
    COpExpression* m_pclOccurrence = nullptr;
    int32_t m_nOccurrence = 1;
    CAny m_clTamponMotif;
};
