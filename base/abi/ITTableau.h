// The read-only array interface handed across modules (one instance per
// element type): its version, its release, its count and an element by
// index. The slot order is fixed.
#pragma once

template <typename T>
class ITTableau {
public:
    // 0: 1.
    virtual int vnGetVersionITTableau() = 0;
    // 1: gives back the caller's hold (a view over another array does
    // nothing).
    virtual void vRelease() = 0;
    // 2: the number of elements.
    virtual int vnGetNbElement() = 0;
    // 3: element i, no reference added (0 <= i < count).
    virtual T vGetElement(int nIndice) = 0;

protected:
    ~ITTableau() = default;
};
