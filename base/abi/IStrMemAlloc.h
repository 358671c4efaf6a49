// The virtual machine's string allocator. Every counted string and binary
// buffer of every module is allocated, grown and freed through it, so that a
// buffer made in one module (or in the host) can be held and released in
// another. The slot order is fixed: both sides compile against this header.
#pragma once

// Header words stored before the first character of a counted buffer.
// flags@-16, atomic reference count@-12, capacity in bytes@-8, length in bytes@-4;
// a 32-bit zero follows the capacity.
struct STStrMemHeader {
    unsigned int nFlags;     // bit 0: the last character is an end marker
    int nRefCount;           // changed only atomically
    unsigned int nCapacity;  // bytes available for characters
    int nLength;             // bytes of content
};
static_assert(sizeof(STStrMemHeader) == 16, "counted buffer header is 16 bytes");

enum : int {
    STRMEM_OK = 0,
    STRMEM_NOMEMORY = 100,   // turned into std::bad_alloc by the string classes
};

class IStrMemAlloc {
public:
    // Three operations that the modules never call.
    virtual void StrMemReserved1() = 0;
    virtual void StrMemReserved2() = 0;
    virtual void StrMemReserved3() = 0;
    // Frees the buffer whose first character is at pData; called once its
    // count has just reached 0.
    virtual void ReleaseStrMem(unsigned char* pData) = 0;
    // New buffer of at least nBytes bytes, count 1, length 0, flags 0.
    virtual int nAllocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) = 0;
    // Grows the unshared buffer at *ppData to at least nBytes, keeping its
    // header words (except the capacity) and content; stores the new address.
    virtual int nReallocStrMem(unsigned char** ppData, unsigned long nBytes, unsigned int nOptions) = 0;

protected:
    ~IStrMemAlloc() = default;
};
