// A call of a web-service operation as the virtual machine describes it to
// the module: its virtual machine and its parameters; the module hands the
// result back through it. Used by position: slots 1 to 4, 6 and 7 are the
// product's; slots 0 and 5 are kept free and never called.
#pragma once

class CAny;
class CXError;
class IVM;

class IAppelProcedure {
public:
    // 0
    virtual void IAppelProcedureReserved0() {}
    // 1: the call's virtual machine.
    virtual IVM* piGetVM() = 0;
    // 2: the number of parameters.
    virtual int nGetNbParametre() = 0;
    // 3: parameter i (0-based) into a value; false when it cannot be read.
    virtual bool bGetParametre(int i, CAny* pclValeur) = 0;
    // 4: hands the call's result back; false when it cannot be taken (the
    // error says why).
    virtual bool bRenvoieResultat(CAny* pclResultat, CXError* pclErreur) { return false; }
    // 5
    virtual void IAppelProcedureReserved5() {}
    // 6: whether the call is traced.
    virtual bool bEstTrace() { return false; }
    // 7: one trace line: an identifier text, its kind (0x20002 for a call
    // of a web-service operation), the message, and 0.
    virtual void Trace(const wchar_t* pszIdentifiant, int nGenre, const wchar_t* pszMessage, int nReserve) {}

protected:
    ~IAppelProcedure() = default;
};
