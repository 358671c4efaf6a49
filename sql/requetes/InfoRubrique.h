// The common base of the result-column descriptions the engine's data layer
// reads (IInfoRubrique): data-file accesses, SELECT items, aggregate columns
// and computed aggregate arguments. It holds the reference count (0 at
// construction) and the class tag, and answers the operations that most
// kinds leave at their neutral value.
#pragma once
#include <cstdint>

#include "base/abi/ICommandeSql.h"
#include "base/values/Any.h"

class CContext;
class CHashTableBounce;
class ICopyContextInfo;

// The 4-byte integer 0 (language type 8).
CAny clEntierZero();

class CInfoRubrique : public IInfoRubrique {
public:
    enum : int32_t { CLASSE_ACCES_NQ = 0, CLASSE_SELECT = 1, CLASSE_AGREGAT = 2, CLASSE_CALC_AGREGAT = 3 };

    explicit CInfoRubrique(int32_t nClasse) : m_nClasse(nClasse) {}
    int32_t nGetClasse() const { return m_nClasse; }

    const wchar_t* vpszGetNomAlias() override { return L""; }
    int eGetTypeRubrique() override { return 0; }
    IInfoRubrique* piGetColonneAgregat() override { return nullptr; }
    IExpEvaluable* piGetNewColonneCalcule(IDataAccess*) override { return nullptr; }
    int eGetOpExpression() override { return -1; }
    const wchar_t* pszGetAliasColInterne() override { return L""; }
    IExpOpExpression* piGetExpOpExpression() override { return nullptr; }
    tagRECT stGetPosition() override { return tagRECT{0, 0, 0, 0}; }
    int eGetOption() override { return 1; }
    CStringAggParameter* pclGetStringAggParameter() override { return nullptr; }
    bool vbIsInvisible() override { return false; }
    int eGetJSONOnNull() override { return 0; }
    IExpEvaluable* piGetNewAggExpresion2(IDataAccess*) override { return nullptr; }

    // Records (source, this) in the copy table unless the source is there.
    virtual void vxCopyContext(CContext* pclContexte, CInfoRubrique* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    // A copy of this description made without context.
    virtual CInfoRubrique* vxpclCopyContextAlt(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                               unsigned nOptions) = 0;

protected:
    int32_t m_nClasse;
};
