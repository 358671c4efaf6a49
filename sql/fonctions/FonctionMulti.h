// CFonctionMulti, the node of the functions over a list of arguments of any
// length that choose or combine one of them: COALESCE (also built by the
// join trees for USING and NATURAL), DECODE, both forms of CASE, FIELD, ELT,
// LEAST and GREATEST. Constant arguments are evaluated once at the check
// and kept in a constant table, their expressions released; DECODE and the
// simple CASE compare through a comparison item type worked out per search
// value (wide text wins and is compared with a collator).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "base/values/Any.h"
#include "sql/expressions/OpExpression.h"

class CParameterList;

class CFonctionMulti : public COpExpression {
public:
    // Operator kinds of the family.
    static constexpr int OPDECODE = 94, OPCOALESCE = 103, OPCASESIMPLE = 106, OPCASERECHERCHE = 107, OPFIELD = 124,
                         OPELT = 125, OPLEAST = 131, OPGREATEST = 132;

    // The node takes ownership of the list.
    CFonctionMulti(eOPEXPRESSION eOp, CParameterList* pclArguments, ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionMulti();
    // A copy: the list duplicated, the constants, their Unicode flags, the
    // DECODE type table and flag bits 0 and 1 copied.
    CFonctionMulti(const CFonctionMulti* pclSource, int nFlags, ICommandeForOp* piRequete);
    ~CFonctionMulti() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void InitializeIntegerAndDecimalPart(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                                         IDataAccessSqlOp* piAcces) override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    bool vbTypeDynamique() const override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionMulti* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

    const CParameterList* pclGetArguments() const { return m_pclArguments; }
    // Appends an argument (one reference taken).
    void AjouteArgument(COpExpression* pclArgument);
    // The number of entries of the constant table (0 before folding).
    int nGetNbConstante() const { return static_cast<int>(m_tabConstantes.size()); }

private:
    struct SConstante {
        std::unique_ptr<CAny> pclValeur;  // null: the argument's expression is evaluated
        uint32_t bUnicode = 0;
        int32_t nEntiere = -1;  // digits of a folded constant
        int32_t nDecimale = -1;
    };
    static constexpr uint8_t FLAG_TYPES_DECODE = 0x01;
    static constexpr uint8_t FLAG_FIELD_UNICODE = 0x02;

    int _nNbArguments() const;
    COpExpression* _pclArgument(int i) const;
    const CAny* _pclConstante(int i) const;
    // The item type of argument i (its expression's, or its constant's).
    eNQTYPES _eTypeArgument(int i, CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete,
                            IDataAccessSqlOp* piAcces) const;
    // The arguments that can become the result.
    std::vector<int> _tabResultats() const;
    bool __bIsUnicode(int i) const;
    void __OptimiseConstant();
    void __GetValue(int i, CAny* pclSortie);
    bool __bIsNull(int i, CAny* pclSortie);
    void __PreComputeDecode();
    bool __bCompareDecode(int i);
    static eNQTYPES __eCalculTypeCommun(eNQTYPES a, eNQTYPES b);
    void __ConvertAny(eNQTYPES eType, CAny* pclValeur);
    void _ResultatNull(CAny* pclResultat) const;
    // Writes the node as SQL text or as its normal form.
    void __Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                 CTabValParser* pclValeurs) const;
    void __EcritArgument(CXYString<wchar_t>* ps, int i, bool bNormalise, IDataAccess* piCible,
                         CGetSqlFlags clFlags, CTabValParser* pclValeurs) const;

    CParameterList* m_pclArguments = nullptr;
    std::vector<SConstante> m_tabConstantes;
    std::vector<eNQTYPES> m_tabTypesDecode;
    CAny m_clSujet;
    CAny m_clRecherche;
    CAny m_clConversion;
    uint8_t m_nFlags = 0;
};
