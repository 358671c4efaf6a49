// The virtual machine's service "InterfaceCOM" (proxy 1012 of component 10)
// as the XML module uses it: it turns the raw header block of an HTTP answer
// into an answer object whose header set the module walks. Used by
// position; the slots the product leaves open were placed once, here, and
// are marked "(chosen)": never reorder, insert or remove an operation.
#pragma once

class IEntetesHTTP;

// An HTTP answer read from its header block.
class IReponseHTTPCOM {
public:
    // 0 (chosen), 1 (chosen): one more reference, one less (the object is
    // destroyed at 0).
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    // 2
    virtual void IReponseHTTPCOMReserved2() {}
    // 3: the answer's headers in the block's order, a repeated name
    // repeated (one reference for the caller).
    virtual IEntetesHTTP* piGetEntetes() = 0;

protected:
    ~IReponseHTTPCOM() = default;
};

class IInterfaceCOM {
public:
    // 0 (chosen), 1 (chosen): one more reference, one less.
    virtual int vAddRef() = 0;
    virtual int vRelease() = 0;
    virtual void IInterfaceCOMReserved2() {}
    virtual void IInterfaceCOMReserved3() {}
    virtual void IInterfaceCOMReserved4() {}
    virtual void IInterfaceCOMReserved5() {}
    virtual void IInterfaceCOMReserved6() {}
    virtual void IInterfaceCOMReserved7() {}
    virtual void IInterfaceCOMReserved8() {}
    // 9: the answer of a header block (its bytes and length), one reference
    // for the caller; null when the block cannot be read.
    virtual IReponseHTTPCOM* piLitEntetesReponse(const char* pszBloc, int nTaille) = 0;

protected:
    ~IInterfaceCOM() = default;
};
