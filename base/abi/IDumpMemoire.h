// The memory dump the virtual machine hands to a module (Execution code
// 5238): the module reports what it holds, element by element, each with a
// kind, a label, its size in bytes and the address that identifies it; a
// report of kind 0 names the owner of the element reported just before it.
// Kinds used by the GUI module: 20 a window, 21 an object of a window, 22 an
// image.
#pragma once
#include <cstdint>

class IDumpMemoire {
public:
    // 0 (placed by this system: no slot of the dump's interface is given).
    virtual void vRapporte(int nGenre, const wchar_t* pszLibelle, uint64_t nTaille, const void* pElement) = 0;

protected:
    ~IDumpMemoire() = default;
};
