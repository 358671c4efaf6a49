// The groupware's mobile interface (proxy 32 of module 2) as a host holds
// it: the backend-service settings it is initialised with, the rights of
// elements as the backend service answers them, and the array of
// connection-validation callbacks the host fills. Used by position: each
// operation at its slot, the three empty operations of IStdVersion at 3-5.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/abi/ISimpleCallBack.h"
#include "base/abi/VMServices.h"

// The rights state of an element (1 no state given, 3 access granted ...).
enum eGPW_ETAT : int32_t;
template <typename T>
class CTTableauPtr_vRelease;

// The backend-service settings handed to vbInit; their meaning is the
// backend library's. The first word is not read.
struct STGPUBaaS {
    uint64_t nReserve;
    const wchar_t* pszS1;
    const wchar_t* pszS2;
    const wchar_t* pszS3;
    const wchar_t* pszS4;
    int32_t bS5;
    int32_t nS6;
    int32_t nS7;
    int32_t bS8;
};
static_assert(offsetof(STGPUBaaS, pszS1) == 8);
static_assert(offsetof(STGPUBaaS, pszS2) == 16);
static_assert(offsetof(STGPUBaaS, pszS3) == 24);
static_assert(offsetof(STGPUBaaS, pszS4) == 32);
static_assert(offsetof(STGPUBaaS, bS5) == 40);
static_assert(offsetof(STGPUBaaS, nS6) == 44);
static_assert(offsetof(STGPUBaaS, nS7) == 48);
static_assert(offsetof(STGPUBaaS, bS8) == 52);
static_assert(sizeof(STGPUBaaS) == 56);

// Slots 0-5: IStdVersion (version 1, compatible since 1, module 2).
class IGPUMobile : public IStdVersion {
public:
    // 6: drops one reference; the count left (the object goes at 0).
    virtual int Release() = 0;
    // 7: adds one reference; the new count.
    virtual int AddRef() = 0;
    // 8: no further services: null.
    virtual void* pQueryProxy(int nProxy) = 0;
    // 9: the connection-validation callbacks, which the caller fills (each
    // element hands one reference to the object, given back through the
    // callback's vRelease when the object goes); the module never calls them.
    virtual CTTableauPtr_vRelease<ISimpleCallBack<int>>& vrclGetDelegate_OnValideConnexion() = 0;
    // 10: sends the settings to the backend library; false when the
    // module's link to its libraries cannot be made ready.
    virtual bool vbInit(const STGPUBaaS& stParametres) const = 0;
    // 11: the next element and state of a rights enumeration; false at the end.
    virtual bool vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                                const wchar_t* pszConfiguration) const = 0;
    // 12: whether the backend service allows the element.
    virtual bool vbAutoriseElement(const wchar_t* pszElement, const wchar_t* psz2) const = 0;
    // 13, 14: the destructors.
protected:
    virtual ~IGPUMobile() = default;
};
