// The module object's interface as the virtual machine calls it. The slot
// order is shared with the virtual machine and never changes.
#pragma once
#include "base/abi/VMServices.h"

class IKLLibrary : public IStdVersion {
public:
    void StdVersion_EmptySlot_1() override {}
    void StdVersion_EmptySlot_2() override {}
    void StdVersion_EmptySlot_3() override {}
    virtual int Release() = 0;
    virtual void* pQueryProxy(int nProxy) = 0;
    virtual CXError* pclGetError() = 0;
    virtual int bFinInitKLL() = 0;
    virtual void TermKLL() = 0;
    virtual unsigned long dwActionGenerique(unsigned nAction, unsigned long nArgument) = 0;
    virtual STKLAppel* ChangeContexteAppel(STKLAppel* pstAppel) = 0;
    virtual void* pRecupereAdresseVariable(STKLAppel* pstAppel) = 0;
    virtual int bSignaleEcritureVariable(STKLAppel* pstAppel) = 0;
    virtual void DumpMemoireInstance(IDumpMemoire* piDump) = 0;
    virtual void vAvantTerminaisonThread(IVM* piVM) = 0;
    virtual void m956EmptyMethodKLLibrary() const {}

protected:
    ~IKLLibrary() = default;
};
