// A field enumeration for the engine that answers nothing: every operation
// null, 0 or false, but the first (piEnumRubriqueOUT) and the last
// (piEnumRubriqueInvisibleEtOUT), left to the subclass. The planner's
// descriptions and the analysis nodes of the older optimizer build on it.
#pragma once
#include "base/abi/ICommandeSql.h"

class CEnumInfoRubriqueNop : public IEnumInfoRubrique {
public:
    virtual ~CEnumInfoRubriqueNop() = default;
    IInfoRubrique* piEnumRubriqueHaving(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueGroupe(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueAll(unsigned&) override { return nullptr; }
    int nGetNbRubriqueGroupe() override { return 0; }
    IInfoRubrique* piEnumRubriqueOrderBy(unsigned&) override { return nullptr; }
    IInfoFrom* piEnumFichierFrom(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueClauseOrder(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueClauseGroupe(unsigned&) override { return nullptr; }
    const wchar_t* pszEnumNomParametre(unsigned&) override { return nullptr; }
    const wchar_t* pszGetNomUnion() override { return nullptr; }
    ITTableau<IExpOpExpression*>* vpiEnumJointureON() override { return nullptr; }
    bool bDistinct() override { return false; }
    eOPTIONSELECTPARTIEL ePartiel() override { return static_cast<eOPTIONSELECTPARTIEL>(0); }
    bool bPourCent() override { return false; }
    IInfoRubrique* piEnumRubriqueUpdate(unsigned&) override { return nullptr; }
    IInfoRubrique* piEnumRubriqueInsert(unsigned&) override { return nullptr; }
    int eGetOptionJointure() override { return 0; }
    ITTableau<IInfoJointure*>* piGetListeInfoJointure() override { return nullptr; }
    IExpEvaluable* piGetPartielOffset() override { return nullptr; }
    IExpEvaluable* piGetPartielNbElement() override { return nullptr; }
};
