#include "gui/composante/ObjFactory.h"

#include <cstring>

#include "gui/composante/ModuleOBJ.h"

const _GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const _GUID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {
bool bMemeGUIDOBJ(const _GUID& a, const _GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}
}  // namespace

int32_t CObjFactory::QueryInterface(const _GUID& iid, void** ppv) {
    if (!ppv) return kOBJ_E_NOINTERFACE;
    *ppv = nullptr;
    if (!bMemeGUIDOBJ(iid, IID_IUnknown) && !bMemeGUIDOBJ(iid, IID_IClassFactory)) return kOBJ_E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return kOBJ_S_OK;
}

uint32_t CObjFactory::AddRef() {
    ObjectCreated();
    return ++m_nRef;
}

uint32_t CObjFactory::Release() {
    ObjectDestroyed();
    const uint32_t n = --m_nRef;
    if (n == 0) delete this;
    return n;
}

int32_t CObjFactory::CreateInstance(IUnknown*, const _GUID&, void**) { return kOBJ_E_NOINTERFACE; }

int32_t CObjFactory::LockServer(int bVerrou) {
    if (bVerrou)
        ObjectCreated();
    else
        ObjectDestroyed();
    return kOBJ_S_OK;
}

IClassFactory* pclCreateFactory() {
    auto* p = new CObjFactory();
    p->AddRef();
    return p;
}
