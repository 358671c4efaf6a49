// The reference-counted root of the GUI objects module's object tree. An
// object's interface aggregate (the small object that other modules and the
// virtual machine hold in place of the object) is created on the first
// request, by the class that has one (CreateAgregat), and shares the
// object's count: releasing the aggregate releases the object.
#pragma once
#include <cstdint>

class CObjet {
public:
    CObjet() = default;
    // A copy is a new object: count 1 and no aggregate of its own yet.
    CObjet(const CObjet&) noexcept {}
    // Copies nothing: the target keeps its own count and aggregate.
    CObjet& operator=(const CObjet&) noexcept { return *this; }
    virtual ~CObjet() = default;

    virtual void XAssertValid() const;
    // The aggregate (created first when there is none), with one more
    // reference on the object, even when the class has no aggregate (null).
    virtual void* pIQueryInterface();
    virtual void AddRef();
    // Destroys the object when the count reaches 0; the new count.
    virtual int nRelease();
    // Creates the aggregate and stores it with SetAgregat; nothing here.
    virtual void CreateAgregat();

    int32_t nGetRefCount() const { return __atomic_load_n(&m_nRefCount, __ATOMIC_ACQUIRE); }

protected:
    // Takes one reference back without ever destroying the object: the
    // release of objects that are members of their owner (captions, frames).
    int nReleaseMembre() { return __atomic_sub_fetch(&m_nRefCount, 1, __ATOMIC_ACQ_REL); }
    void* pGetAgregat() const { return m_pAgregat; }
    // The class that creates the aggregate owns it and destroys it with the object.
    void SetAgregat(void* pAgregat) { m_pAgregat = pAgregat; }

private:
    int32_t m_nRefCount = 1;
    void* m_pAgregat = nullptr;
};
