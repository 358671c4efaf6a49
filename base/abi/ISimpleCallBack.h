// A counted callback with one argument that a host hands to a module's
// object to be told of an event (the groupware's mobile interface keeps an
// array of them). The module holds one reference per callback it keeps and
// gives it back with dwRelease. The order of the operations was chosen once
// here.
#pragma once
#include <cstdint>

template <typename T>
class ISimpleCallBack {
public:
    // 0: gives back one reference; the count left (the callback goes at 0).
    virtual uint32_t dwRelease() = 0;
    // 1: takes one reference; the new count.
    virtual uint32_t dwAddRef() = 0;
    // 2: the event, with its argument.
    virtual void vCall(T argument) = 0;

protected:
    ~ISimpleCallBack() = default;
};
