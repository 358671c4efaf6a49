// The replication module's language tables as the component descriptor
// points at them: functions with their syntaxes, the callback descriptions,
// constants, variables and the names block. The tables are generated from
// one data file (replication/lang/tables.txt); this record gathers their
// addresses and counts so that the descriptor carries exactly what was
// generated.
#pragma once
#include <cstdint>

#include "base/abi/KLLDescriptor.h"

struct STTablesRPL {
    const STKLFonction* pstFonctions;
    int32_t nNbFonction;
    int32_t nNbSyntaxe;
    const STKLFonction* pstCallbacks;
    int32_t nNbCallback;
    const STKLConstante* pstConstantes;
    int32_t nNbConstante;
    const STKLVariable* pstVariables;
    int32_t nNbVariable;
    const uint8_t* pbyBlocNom;
    int32_t nTailleBlocNom;      // bytes actually packed in the names block
};

// The tables of module 18 (constant-initialised: the descriptor reads them
// while the library loads).
extern const STTablesRPL gstTablesRPL18;

extern const STKLFonction __gstTabFonction18[];
extern const STKLFonction __gstTabCallback18[];
extern const STKLConstante __gstTabConstante_18[];
extern const STKLVariable __gstTabVariable_18[];
