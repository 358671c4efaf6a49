// The palette manager behind indexed colours (CCouleurIndice, base/gdi) and
// its entries: tables of operations used by position. The manager and its
// entries live outside this system (no palette manager is implemented in
// it); only the operations named below are called, each at exactly its slot
// (counted from 0). The unnamed slots are kept by reserved fillers that are
// never called.
#pragma once
#include <cstdint>

class CCouleur;
class CCouleurIndice;

// An entry of the palette, handed out by the manager with a reference that
// the caller gives back with Release. The three readers receive the whole
// indexed colour, so that the palette can take its second index and its
// variation into account.
class IPaletteEntree {
public:
    virtual void _Reserve0() {}                                              // 0
    virtual uint32_t Release() = 0;                                          // 1
    virtual void _Reserve2() {}                                              // 2
    virtual void _Reserve3() {}                                              // 3
    virtual const CCouleur& clGetCouleur(const CCouleurIndice& clCouleur) = 0;   // 4
    virtual unsigned int coGetCouleur(const CCouleurIndice& clCouleur) = 0;      // 5
    virtual const wchar_t* pszGetNom(const CCouleurIndice& clCouleur) = 0;       // 6

protected:
    ~IPaletteEntree() = default;
};

class IPaletteManager {
public:
    virtual void _Reserve0() {}                                   // 0
    virtual uint32_t AddRef() = 0;                                // 1
    virtual uint32_t Release() = 0;                               // 2
    // The entry of a palette index, with a reference; null when none.
    virtual IPaletteEntree* piGetEntree(int64_t nIndice) = 0;     // 3

protected:
    ~IPaletteManager() = default;
};
