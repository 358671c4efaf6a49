// The opening parameters of the next window that the virtual machine hands
// the GUI module's application object (IExe::SetIParamFenetreSuivant): a
// counted object; whoever keeps it holds one reference. Only the count is
// named; the operations that read the parameters come with the window code.
// Order chosen once, here.
#pragma once

class IParametreFenetre {
public:
    // 0, 1: one more and one less reference; the new count.
    virtual int AddRef() = 0;
    virtual int Release() = 0;

protected:
    ~IParametreFenetre() = default;
};
