// CFonctionChaineExtraction, the node of the string functions that cut, pad,
// trim, replace or join texts: LEFT, RIGHT, MID, SUBSTR, SUBSTRING, LPAD,
// RPAD, CONCAT, "||", LTRIM, RTRIM, TRIM, BTRIM, REPLACE, TRANSLATE and
// OVERLAY. Constant lengths and starts are folded into the node when it is
// built; every worker exists for 8-bit text (positions in bytes of the code
// page) and wide text (positions in characters).
#pragma once
#include <cstdint>

#include "sql/fonctions/FonctionChaine.h"

class CFonctionChaineExtraction : public CFonctionChaine {
public:
    // Every kind but CONCAT; absent operands are null.
    CFonctionChaineExtraction(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, COpExpression* pclOp3,
                              COpExpression* pclOp4, ICommandeForOp* piRequete);
    // CONCAT: the node owns the list of the further arguments.
    CFonctionChaineExtraction(eOPEXPRESSION eOp, COpExpression* pclOp1, CParameterList* pclParametres,
                              ICommandeForOp* piRequete);
    CFonctionChaineExtraction();
    ~CFonctionChaineExtraction() override;

    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    bool operator==(const COpExpression& cl) const override;
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    using CFonctionChaine::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    // The planner's open bounds, over the extra operands too.
    void vxAjouteBorneInfiniePourChaqueColonne(IDataAccess* piAcces, CPreFilter* pclFiltre,
                                               CHashTableBounce* pclVus) override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

    const CParameterList* pclGetParameterList() const override { return m_pclParametres; }
    int nGetVal1() const override { return m_nVal1; }
    int nGetVal2() const override { return m_nVal2; }
    bool _vbGetEval(CXYString<char>* ps) const override;
    bool _vbGetEval(CXYString<wchar_t>* ps) const override;

    COpExpression* pclGetOperande3() const { return m_pclOperande3; }
    COpExpression* pclGetOperande4() const { return m_pclOperande4; }

private:
    template <typename T>
    bool __bGetEval(CXYString<T>* ps) const;
    template <typename T>
    bool __bGetEvalLR(CXYString<T>* ps) const;
    template <typename T>
    bool __bGetEvalMID(CXYString<T>* ps) const;
    template <typename T>
    bool __bGetEvalPAD(CXYString<T>* ps) const;
    template <typename T>
    bool __bGetEvalLTrim(CXYString<T>* ps) const;
    template <typename T>
    bool __bGetEvalRTrim(CXYString<T>* ps) const;
    template <typename T>
    bool __bGetEvalBTrim(CXYString<T>* ps) const;
    template <typename T>
    bool __bGetEvalTrim(CXYString<T>* ps, int nMode) const;
    template <typename T>
    bool __bGetEvalReplace(CXYString<T>* ps) const;
    template <typename T>
    bool __bGetEvalTranslate(CXYString<T>* ps) const;
    template <typename T>
    bool __bGetEvalOverlay(CXYString<T>* ps) const;

    // An integer operand evaluated: false for NULL or a value that is not an
    // integer.
    bool _bLitEntier(COpExpression* pcl, int32_t* pn) const;
    // A text operand evaluated in the width T: false for NULL.
    template <typename T>
    bool _bLitTexte(COpExpression* pcl, CXYString<T>* ps) const;
    // The text of a set or trim operand: a single space when absent.
    template <typename T>
    bool _bLitEnsemble(CXYString<T>* ps) const;
    // Writes the node with its operands' texts (SQL or normalised).
    void __Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                 CTabValParser* pclValeurs) const;

    COpExpression* m_pclOperande3 = nullptr;
    COpExpression* m_pclOperande4 = nullptr;
    CParameterList* m_pclParametres = nullptr;
    mutable int32_t m_nVal1 = -1;
    mutable int32_t m_nVal2 = -1;
    bool m_bTroisOperandes = false;
    mutable CAny m_clTampon1;
    mutable CAny m_clTampon2;
};
