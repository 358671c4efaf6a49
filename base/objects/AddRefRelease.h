// Reference-count bases of the module's counted helper objects: an atomic
// 32-bit count starting at 1; the release that brings it to 0 destroys the
// object through its virtual (deleting) destructor.
#pragma once
#include <cstdint>

class CAddRefReleaseNoCheck {
public:
    CAddRefReleaseNoCheck() = default;
    // A copy is a new object with its own count of 1.
    CAddRefReleaseNoCheck(const CAddRefReleaseNoCheck&) noexcept {}
    CAddRefReleaseNoCheck& operator=(const CAddRefReleaseNoCheck&) noexcept { return *this; }
    virtual ~CAddRefReleaseNoCheck() = default;

    // The new count.
    int32_t AddRef() { return __atomic_add_fetch(&m_nRefCount, 1, __ATOMIC_RELAXED); }
    int32_t Release() {
        int32_t n = __atomic_sub_fetch(&m_nRefCount, 1, __ATOMIC_ACQ_REL);
        if (n == 0) delete this;
        return n;
    }
    int32_t nGetRefCount() const { return __atomic_load_n(&m_nRefCount, __ATOMIC_ACQUIRE); }

private:
    int32_t m_nRefCount = 1;
};

class CAddRefRelease : public CAddRefReleaseNoCheck {};

// AddRef and Release of an interface whose two operations give the new
// count, over the counted base: the interface comes first in the object.
template <typename I>
class CImplAddRefRelease : public I, public CAddRefRelease {
public:
    int32_t AddRef() override { return CAddRefRelease::AddRef(); }
    int32_t Release() override { return CAddRefRelease::Release(); }
};

// An interface whose first two slots add and drop a reference, implemented
// over a counted base: the interface comes first in the object, so a pointer
// to the object is a pointer to the interface.
template <typename I, typename B>
class CImplInterfaceAddRefRelease : public I, public B {
public:
    int vAddRef() override { return B::AddRef(); }
    int vRelease() override { return B::Release(); }
};

// Allocation diagnostics of the original memory tracker: kept as entry
// points, they do nothing and answer 0.
bool Alloc_bDump(const wchar_t* pszNom, int n);
bool Alloc_bMarque();
long Alloc_nTailleTotale();

// An interface whose first slot gives back a reference and answers nothing,
// implemented over the counted base: the interface comes first in the
// object.
template <typename I>
class CImplRelease : public I, public CAddRefRelease {
public:
    void Release() override { CAddRefRelease::Release(); }
};
