// An element of the application's compiled library, as the virtual machine
// hands it out for reading as a file, and the 128-byte element request a
// module sends to obtain one by path. The slot order is the virtual
// machine's: never reorder, insert or remove an operation.
#pragma once
#include <cstddef>
#include <cstdint>

class CXError;

class IXKVLElement {
public:
    virtual uint32_t dwRelease() = 0;                    // 0
    virtual uint32_t dwAddRef() = 0;                     // 1
    virtual void m2Reserve() {}                          // 2
    virtual void m3Reserve() {}                          // 3
    virtual bool bOpen(CXError* pclErreur, const wchar_t* pszNom, int eAccess, int eShare, int eCreate, int eFlag,
                       int* pnCree) = 0;                 // 4
    virtual void Close() = 0;                            // 5
    virtual bool bReopen(CXError* pclErreur, int eAccess, int eShare, int eCreate, int eFlag) = 0;  // 6
    virtual bool bRead(CXError* pclErreur, int64_t nOffset, void* pCible, uint32_t nTaille, uint32_t* pnLu) = 0;  // 7
    virtual bool bRead(CXError* pclErreur, void* pCible, uint32_t nTaille, uint32_t* pnLu) = 0;  // 8
    virtual bool bSeek(CXError* pclErreur, int64_t nOffset, int eOrigine) = 0;  // 9
    virtual int64_t oGetSize() = 0;                      // 10
    virtual int64_t oGetSizeFast() = 0;                  // 11
    virtual bool bReadLine(CXError* pclErreur, wchar_t* pszCible, uint32_t nTaille, int* pnLongueur,
                           uint32_t nOptions) = 0;       // 12
    virtual const wchar_t* pszGetName() = 0;             // 13
    virtual int64_t oGetOffset() = 0;                    // 14
    virtual bool bIsOpen() = 0;                          // 15

protected:
    ~IXKVLElement() = default;
};

namespace XKVLElementSlot {
enum : int {
    dwRelease = 0, dwAddRef = 1, bOpen = 4, Close = 5, bReopen = 6, bReadOffset = 7, bRead = 8, bSeek = 9,
    oGetSize = 10, oGetSizeFast = 11, bReadLine = 12, pszGetName = 13, oGetOffset = 14, bIsOpen = 15
};
}

// The element request (little-endian, packed): the answer 0 gives the
// element at ppiElement, 2 refuses with the error left in the caller's
// error object, any other answer means the virtual machine does not hold
// the path.
#pragma pack(push, 1)
struct STRequeteElementVM {
    uint32_t nTaille;            // 0: 128
    uint8_t abyReserve0[12];     // 4
    const wchar_t* pszChemin;    // 16
    uint8_t abyReserve1[8];      // 24
    uint64_t nValeurChemin;      // 32: derived from the path by the virtual machine
    uint8_t abyReserve2[36];     // 40
    IXKVLElement** ppiElement;   // 76
    uint32_t nUn84;              // 84: 1
    uint32_t nUn88;              // 88: 1
    char szModule[36];           // 92: "KVXML"
};
#pragma pack(pop)
static_assert(sizeof(STRequeteElementVM) == 128);
static_assert(offsetof(STRequeteElementVM, pszChemin) == 16);
static_assert(offsetof(STRequeteElementVM, nValeurChemin) == 32);
static_assert(offsetof(STRequeteElementVM, ppiElement) == 76);
static_assert(offsetof(STRequeteElementVM, nUn84) == 84);
static_assert(offsetof(STRequeteElementVM, szModule) == 92);
