// A call of a web-service operation as the virtual machine describes it to
// the module: its virtual machine and its parameters. Used by position:
// slots 1 to 3 are the product's; slot 0 is kept free and never called.
#pragma once

class CAny;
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

protected:
    ~IAppelProcedure() = default;
};
