// The groupware module's language tables as the component descriptor points
// at them: 44 functions with their syntaxes, the callback of gpwOuvre's
// procedure, 47 constants, five type references, the classes gpwUtilisateur
// and gpwOAuthParamètres with their properties, and the names block. They
// are generated from one data file (groupware/lang/tables.txt, tools/kllgen.py
// 2); this record gathers their addresses and counts so that the descriptor
// carries exactly what was generated.
#pragma once
#include <cstdint>

#include "base/abi/KLLDescriptor.h"

struct STTablesGPU {
    const STKLFonction* pstFonctions;
    int32_t nNbFonction;
    const STKLFonction* pstCallbacks;
    int32_t nNbCallback;
    const STKLConstante* pstConstantes;
    int32_t nNbConstante;
    const char* const* ppszTypeRef;
    int32_t nNbTypeRef;
    const STKLOClasse* const* ppstClasses;
    int32_t nNbClasse;
    const uint8_t* pbyBlocNom;
    int32_t nTailleBlocNom;      // bytes actually packed in the names block
};

// The tables of module 2 (constant-initialised: the descriptor reads them
// while the library loads).
extern const STTablesGPU gstTablesGPU2;
extern const STKLFonction __gstTabFonction2[];
extern const STKLFonction __gstTabCallback2[];
extern const STKLConstante __gstTabConstante_2[];
extern const char* const __gstTabTypeRef_2[];
extern const STKLOClasse* const __gpstTabClasse_2[];
extern const uint8_t gbyBlocNom_2[];
