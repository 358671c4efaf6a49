// The module's language tables as the component descriptor points at them:
// functions, constants, type references, classes, callbacks and the names
// block. The tables themselves are generated from one data file; this record
// gathers their addresses and counts so that the descriptor carries exactly
// what was generated (a count never exceeds its table).
#pragma once
#include <cstdint>

#include "base/abi/KLLDescriptor.h"

struct STTablesXML {
    const STKLFonction* pstFonctions;
    int32_t nNbFonction;
    const STKLConstante* pstConstantes;
    int32_t nNbConstante;
    const char* const* ppszTypeRef;
    int32_t nNbTypeRef;
    const STKLOClasse* const* ppstClasses;
    int32_t nNbClasse;
    const STKLFonction* pstCallbacks;
    int32_t nNbCallback;
    const uint8_t* pbyBlocNom;
    int32_t nTailleBlocNom;   // bytes actually packed in the names block
};

// The tables of module 4 (constant-initialised: the descriptor reads them
// while the library loads).
extern const STTablesXML gstTablesXML4;

// The generated tables themselves.
extern const STKLFonction __gstTabFonction4[];
extern const STKLFonction __gstTabCallback4[];
extern const STKLConstante __gstTabConstante_4[];
extern const char* const __gstTabTypeRef_4[];
extern const STKLOClasse* const __gpstTabClasse_4[];
extern const uint8_t gbyBlocNom_4[];
