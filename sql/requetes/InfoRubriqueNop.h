// An item description (IInfoRubrique) with neutral answers: null names,
// alias and pointers; index -1; item kind 1; expression operator 48 (a
// literal); integer and decimal parts -1; 0 for sizes, engine types,
// option, JSON-on-null mode and invisibility; an empty default value; an
// all-zero position. Items of statements that describe their result without
// columns of their own (EXPLAIN) build on it.
#pragma once
#include "base/abi/ICommandeSql.h"
#include "base/values/Any.h"

class CInfoRubriqueNop : public IInfoRubrique {
public:
    const wchar_t* pszGetNomFichier() override { return nullptr; }
    const wchar_t* pszGetNomRubrique() override { return nullptr; }
    const wchar_t* pszGetNomRubriqueOriginale() override { return nullptr; }
    int nGetIndice() override { return -1; }
    int nGetTaillePhysique(IDataAccess*) override { return 0; }
    int eGetTypeNQ(IDataAccess*) override { return 0; }
    const wchar_t* vpszGetNomAlias() override { return nullptr; }
    int eGetTypeRubrique() override { return 1; }
    IInfoRubrique* piGetColonneAgregat() override { return nullptr; }
    CAny clGetValeurDefaut(IDataAccess*) override { return CAny(); }
    int nGetTaillePhysique() override { return 0; }
    int eGetTypeNQ() override { return 0; }
    CAny clGetValeurDefaut() override { return CAny(); }
    CAny* pclGetValeurDefaut() override { return nullptr; }
    IExpEvaluable* piGetNewColonneCalcule(IDataAccess*) override { return nullptr; }
    int eGetOpExpression() override { return 48; }
    const wchar_t* pszGetAliasColInterne() override { return nullptr; }
    IExpOpExpression* piGetExpOpExpression() override { return nullptr; }
    tagRECT stGetPosition() override { return tagRECT{0, 0, 0, 0}; }
    const wchar_t* pszGetNomFichierOriginal() override { return nullptr; }
    int eGetOption() override { return 0; }
    void GetIntegerAndDecimalPart(IDataAccess*, int*, int*) override {}
    CStringAggParameter* pclGetStringAggParameter() override { return nullptr; }
    const wchar_t* pszGetUnicodeLocale(IDataAccess*) override { return nullptr; }
    IEnumerationVM* vpiGetDescriptionEnumeration(IDataAccess*) override { return nullptr; }
    ICombinaisonVM* vpiGetDescriptionCombinaison(IDataAccess*) override { return nullptr; }
    int vnGetIntegerPart() override { return -1; }
    int vnGetDecimalPart() override { return -1; }
    bool vbIsInvisible() override { return false; }
    int eGetJSONOnNull() override { return 0; }
    IExpEvaluable* piGetNewAggExpresion2(IDataAccess*) override { return nullptr; }
};
