// The model module's gate, "MainModel" (proxy 11 of module 70 in the library
// shop): the factories of the agenda, planning, OLAP cube, Gantt,
// text-document and token controls, and the optional caption text of the
// custom questions. The module lies outside this system (the host's stand-in
// is host/services/HostMainModel.h); what the factories make is the model
// module's own. The slot order is shared with it: never reorder, insert or
// remove an operation. The gate is given back (slot 0) after every use.
#pragma once

class CXError;
class IVM;

// A factory of the model module (its objects are the model module's).
class IFactoryModel {
public:
    // 0: the kind of control the factory makes ("Agenda", "Planning" ...).
    virtual const wchar_t* pszGetNomFactoryModel() = 0;

protected:
    ~IFactoryModel() = default;
};

class IMainModel {
public:
    static constexpr int kPROXY = 11;
    static constexpr int kCOMPOSANTE = 70;
    static constexpr const wchar_t* kNOM = L"MainModel";

    virtual void ReleaseMainModel() = 0;                      // 0
    virtual IFactoryModel* piGetFactoryModelAgenda() = 0;      // 1
    virtual IFactoryModel* piGetFactoryModelPlanning() = 0;    // 2
    virtual IFactoryModel* piGetFactoryModelOlap() = 0;        // 3
    virtual IFactoryModel* piGetFactoryGantt() = 0;            // 4
    virtual IFactoryModel* piGetFactoryDocTexte() = 0;         // 5
    // 6: fills the optional caption text of a question (at most nCapacite
    // characters with the terminator) and answers whether it did.
    virtual bool bGetSaisieLibelleOptionnel(IVM* piVM, wchar_t* pszTexte, int nCapacite, CXError* pclErreur) = 0;
    virtual IFactoryModel* piGetFactoryJeton() = 0;            // 7

protected:
    ~IMainModel() = default;
};
