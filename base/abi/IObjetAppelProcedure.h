// The part of a module object through which the virtual machine calls named
// procedures on it (the operations of a web-service client). Used by
// position: slot 0 gives the version, slot 1 runs a call.
#pragma once

class CCtxInfo;
class CXError;
class IAppelProcedure;

class IObjetAppelProcedure {
public:
    // 0: 1.
    virtual int vnGetVersionIObjetAppelProcedure() = 0;
    // 1: runs the procedure of that name with the call's parameters; the
    // result goes back through the call (IAppelProcedure slot 4), failures
    // into the error.
    virtual void vAppelleProcedure(const wchar_t* pszNom, IAppelProcedure* piAppel, CCtxInfo* pclCtx,
                                   CXError* pclErreur) = 0;

protected:
    ~IObjetAppelProcedure() = default;
};
