// The virtual machine's description of a language type. It hands one to each
// object type of a module through the type's type stub; the module keeps the
// pointer in the class's static `ms_piType` and compares objects' real types
// with it. Its operations are the virtual machine's own: modules never call
// it, and the stand-in host derives its own descriptions from this base.
#pragma once

class ITypeDescription {
protected:
    ~ITypeDescription() = default;
};
