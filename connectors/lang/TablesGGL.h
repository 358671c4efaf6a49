// The connectors module's language tables as the component descriptor points
// at them: functions with their syntaxes, the two callback prototypes,
// constants, type references, classes with their constructors, method
// aliases, properties and arrays, and the names block. The tables are
// generated from one data file (connectors/lang/tables.txt, tools/kllgen.py
// 60); this record gathers their addresses and counts so that the descriptor
// carries exactly what was generated.
#pragma once
#include <cstdint>

#include "base/abi/KLLDescriptor.h"

struct STTablesGGL {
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
    const wchar_t* const* ppszAide;         // three empty texts, then null
    const wchar_t* const* ppszDescription;  // three empty texts, then null
};

// The tables of module 60 (constant-initialised: the descriptor reads them
// while the library loads).
extern const STTablesGGL gstTablesGGL60;
extern const STKLFonction __gstTabFonction60[];
extern const STKLFonction __gstTabCallback60[];
extern const STKLConstante __gstTabConstante_60[];
extern const char* const __gstTabTypeRef_60[];
extern const STKLOClasse* const __gpstTabClasse_60[];
extern const uint8_t gbyBlocNom_60[];
extern const wchar_t* const __gpszTabAide_60[];
extern const wchar_t* const __gpszTabDescription_60[];
