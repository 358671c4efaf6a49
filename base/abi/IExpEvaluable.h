// The SQL module's expressions as the database engine uses them: an
// expression evaluated over a data access (IExpEvaluable) and the read-only
// view of an expression node (IExpOpExpression). The module implements them;
// the engine calls them by slot. Both slot orders are fixed; the slot of
// each operation is written beside it.
#pragma once
#include <cstdint>

#include "base/abi/IDataAccess.h"
#include "base/platform/WinGDI.h"

class IEnumerationVM;
class ICombinaisonVM;
class ICommandeSql;
class ISQLParserInformation;

// An evaluable expression (0, 1: destructors; 2: dwRelease).
class IExpEvaluable : public CKVUnknown {
public:
    // 3: evaluates into the value; false with the evaluation error set.
    virtual bool bEvalue(CAny* pclResultat) = 0;
    // 4: binds the expression's columns.
    virtual void xInit() = 0;
    // 5, 6: context copy.
    virtual IExpEvaluable* vxpiCopyContext(CHashTableBounce* pclCopies, ICopyContextInfo* piInfo,
                                           unsigned nOptions) = 0;
    virtual bool bGetInterfaceHashReference(IExpEvaluable** ppiCopie, CHashTableBounce* pclCopies,
                                            unsigned nOptions) = 0;
    // 7: stores the data access, then binds.
    virtual void xInit(IDataAccessSqlOp* piAcces) = 0;
    // 8
    virtual bool vbConstant(int n) const = 0;
    // 9
    virtual CXError* vpclGetEvaluationError() = 0;
    // 10: the name of a full-text match's index, else null.
    virtual const wchar_t* vpszGetNomFullText() = 0;
    // 11
    virtual bool vbGetSQL(CXYString<wchar_t>* psSQL) = 0;
    // 12-17
    virtual bool vbDeterministic() const = 0;
    virtual bool vbPrecise() const = 0;
    virtual int eGetTypeNQ() const = 0;
    virtual int vnGetIntegerPart() const = 0;
    virtual int vnGetDecimalPart() const = 0;
    virtual int vnGetTaillePhysique() const = 0;
    // 18, 19
    virtual IEnumerationVM* vpiGetEnumerationVM() const = 0;
    virtual ICombinaisonVM* vpiGetCombinaisonVM() const = 0;
    // 20
    virtual void vRemplitTabItemDataRestant() = 0;

protected:
    ~IExpEvaluable() override = default;
};

// A read-only view of an expression node; every view it answers is a new
// one with one reference.
class IExpOpExpression {
public:
    // 0, 1
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // 2: the node's kind.
    virtual int eGetTypeExpression() = 0;
    // 3, 4
    virtual IExpOpExpression* piGetOperande1() = 0;
    virtual IExpOpExpression* piGetOperande2() = 0;
    // 5, 6
    virtual bool bIsAgregat() = 0;
    virtual bool bIsCalcul() = 0;
    // 7
    virtual bool bOPCOL_IsAlias() = 0;
    // 8: reserved, does nothing.
    virtual void m65EmptyMethodExpOpExpression() const {}
    // 9-11: columns.
    virtual bool bOPCOL_IsAvecTable() = 0;
    virtual const wchar_t* pszOPCOL_GetNomTable() = 0;
    virtual const wchar_t* pszOPCOL_GetNomRubrique() = 0;
    // 12: a literal's value.
    virtual bool bOPLIT_GetValeur(CAny* pclValeur) = 0;
    // 13, 14: parameters.
    virtual int eOPPARAM_GetTypeParam() = 0;
    virtual const wchar_t* pszOPPARAM_GetNomParam() = 0;
    // 15-20: LIKE.
    virtual bool bOPLIKE_CommencePar() = 0;
    virtual bool bOPLIKE_FiniPar() = 0;
    virtual bool bOPLIKE_Contient() = 0;
    virtual bool bOPLIKE_NotLike() = 0;
    virtual IExpOpExpression* piOPLIKE_Parametre() = 0;
    virtual const wchar_t* pszOPLIKE_LikeFormat() = 0;
    // 21-23: BETWEEN.
    virtual bool bOPBETWEEN_NotBetween() = 0;
    virtual IExpOpExpression* piOPBETWEEN_BorneMin() = 0;
    virtual IExpOpExpression* piOPBETWEEN_BorneMax() = 0;
    // 24
    virtual tagRECT stGetPosition() const = 0;
    // 25
    virtual const wchar_t* pszOPCOL_GetNomAliasTable() = 0;
    // 26
    virtual bool bOPLIKE_CaseSensitive() = 0;
    // 27
    virtual tagRECT stGetPositionExpression() const = 0;
    // 28, 29
    virtual bool bOPCOL_GetOuterJoin() = 0;
    virtual bool bOP_Not() = 0;
    // 30: the node's SQL text.
    virtual const wchar_t* pszGetExpression() = 0;
    // 31
    virtual int nOPCOL_GetIndice() = 0;
    // 32: reserved, does nothing.
    virtual void m141EmptyMethodExpOpExpression() const {}
    // 33-36
    virtual int eOPLIKE_GetLikeSpecial() const = 0;
    virtual int eGetTypeNQ() const = 0;
    virtual wchar_t cGetEchapementLike() const = 0;
    virtual tagRECT stGetPositionEchapementLike() const = 0;
    // 37: the next operand, null at the end.
    virtual IExpOpExpression* piGetOperande(unsigned& nCurseur) = 0;
    // 38-42
    virtual bool vbTypeDynamique() const = 0;
    virtual bool vbCountDistinct() const = 0;
    virtual int vnGetIntegerPart() const = 0;
    virtual int vnGetDecimalPart() const = 0;
    virtual bool vbMatchAgainstALL() const = 0;
    // 43, 44: sub-queries.
    virtual ICommandeSql* piGetSousRequete() const = 0;
    virtual int eOPSousRequeteType() const = 0;
    // 45, 46: string functions.
    virtual int nOPSTRING_GetVal1() = 0;
    virtual int nOPSTRING_GetVal2() = 0;
    // 47
    virtual int eGetOperateurSousRequeteAnyAll() const = 0;
    // 48, 49: language procedure calls.
    virtual int nGetNumCompoKLFunction() const = 0;
    virtual int nGetNumFuncKLFunction() const = 0;
    // 50
    virtual ISQLParserInformation* piGetSousRequeteParserInformation() const = 0;

protected:
    ~IExpOpExpression() = default;
};
