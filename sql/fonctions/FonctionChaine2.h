// CFonctionChaine2, the node of CONVERT (a text re-encoded from one
// character set to another, through a table of character-set names),
// REPEAT and SPLIT_PART.
#pragma once
#include <cstdint>

#include "sql/expressions/OpExpression.h"

// One character-set name (lower case, letters and digits only) and its
// Windows code page.
struct STCodePageMap {
    const char* pszNom;
    int nCodePage;
};

class CFonctionChaine2 : public COpExpression {
public:
    // Operand 3 may be null.
    CFonctionChaine2(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, COpExpression* pclOp3,
                     ICommandeForOp* piRequete);
    CFonctionChaine2();
    ~CFonctionChaine2() override;

    // The entry of a character-set name, compared on its ASCII letters and
    // digits without case ("UTF-8", "utf8" and "Utf_8" alike); null when
    // unknown or empty.
    static const STCodePageMap* pstSearchCodePage(const char* pszNom);

    CAny* pclGetValeur() override { return m_pclValeur; }
    uint16_t vwGetKLType(CCorrecteurSql* pclCorrecteur) override;
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

    COpExpression* pclGetOperande3() const { return m_pclOperande3; }

private:
    template <typename T>
    void __Repete(CAny* pclResultat, const CAny& clTexte, int32_t nFois);
    template <typename T>
    void __Decoupe(CAny* pclResultat, const CAny& clTexte, const CAny& clSeparateur, int32_t n);
    void __Convertit(CAny* pclResultat);
    bool _bResultatLarge();
    void __Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                 CTabValParser* pclValeurs) const;

    COpExpression* m_pclOperande3 = nullptr;
};
