// The module's class factory, handed out by the export pclCreateFactory. It
// only answers the COM-style queries and counts; the module's objects are
// made by type id elsewhere, never through CreateInstance.
#pragma once
#include <cstdint>

struct _GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

class IUnknown {
public:
    virtual int32_t QueryInterface(const _GUID& iid, void** ppv) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual int32_t CreateInstance(IUnknown* piExterne, const _GUID& iid, void** ppv) = 0;
    virtual int32_t LockServer(int bVerrou) = 0;

protected:
    ~IClassFactory() = default;
};

extern const _GUID IID_IUnknown;
extern const _GUID IID_IClassFactory;

inline constexpr int32_t kOBJ_S_OK = 0;
inline constexpr int32_t kOBJ_E_NOINTERFACE = static_cast<int32_t>(0x80004002u);

class CObjFactory final : public IClassFactory {
public:
    int32_t QueryInterface(const _GUID& iid, void** ppv) override;
    uint32_t AddRef() override;
    // At zero the factory deletes itself.
    uint32_t Release() override;
    // Always E_NOINTERFACE; the output is left as it is.
    int32_t CreateInstance(IUnknown* piExterne, const _GUID& iid, void** ppv) override;
    int32_t LockServer(int bVerrou) override;

private:
    ~CObjFactory() = default;
    uint32_t m_nRef = 0;
};

// A new factory with one reference, which the caller owns. Exported by its
// C++ name (_Z16pclCreateFactoryv).
__attribute__((visibility("default"))) IClassFactory* pclCreateFactory();
