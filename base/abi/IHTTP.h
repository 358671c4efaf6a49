// The virtual machine's HTTP service "HTTP" (interface 105 of component 10,
// version 5), as modules obtain it from the library shop. The caller owns
// what the shop hands out and gives it back through Release. Operations
// beyond these are declared at their slots when a module first calls them.
#pragma once
#include "base/abi/VMServices.h"

class IHTTP : public IStdVersion {
public:
    // Slot 6: gives the service back.
    virtual void Release() = 0;

protected:
    ~IHTTP() = default;
};
