// A test-only service of the two test modules for error objects that cross
// module boundaries. Each test module answers pQueryProxy(KV_PROXY_TEST_ERREUR)
// with a table of plain functions (its component interface stays the only
// thing it exports). Every function runs that module's own copy of the base
// library's error code on an object that may have been built by the other
// module, whose text and sub-error operations then run the builder's code:
// the tests check each module's count of live text blocks, the host's
// allocator and AddressSanitizer to see that every block is freed by the
// code that allocated it, and read the objects back through the host's own
// copy of their layout (HostErreur.h).
#pragma once
#include <cstdint>

class CXError;

constexpr int KV_PROXY_TEST_ERREUR = 900;

struct STTestErreur {
    uint32_t nModule;  // the module's number
    // A new error of this module's error class, one reference held by the caller.
    CXError* (*pclCree)();
    // Drops one reference (CKVUnknown::dwRelease); answers the new count.
    uint32_t (*nRelease)(CXError* e);
    // Sets user error nCode of this module's table with the file name as
    // argument, then a debug line, a system error, the function name, the
    // VM context, a text field and a 64-bit field, and a sub-error built by
    // this module (error nCode again, with the name "sous-<name>").
    void (*Remplit)(CXError* e, uint32_t nCode, const wchar_t* pszNom);
    // Copy (bLight clear) or LightCopy (bLight set) of pSource into pDest.
    void (*Copie)(CXError* pDest, CXError* pSource, int bLight);
    // RAZ.
    void (*RAZ)(CXError* e);
    // Throws this module's error class (user error nCode with the name),
    // catches it as CXError& as a call stub does, and hands it on into pDest
    // with LightCopy.
    void (*LanceEtTransmet)(CXError* pDest, uint32_t nCode, const wchar_t* pszNom);
    // A description of the object read through this module's code: level,
    // codes, owner, identity, messages, error ids, every field's dump line
    // and the sub-errors' descriptions. Answers the length written into
    // pszBuffer (nCapacite characters with the terminator), cut when longer.
    int (*nDecrit)(const CXError* e, wchar_t* pszBuffer, int nCapacite);
    // Text blocks of error objects allocated by this module's code and not yet freed.
    long (*nNbTexteVivant)();
};

// The module's table (TestErreurProxy.cpp, compiled into each test module).
const STTestErreur* pstGetTestErreur();
