// The charts module's language tables as the component descriptor points at
// them: functions with their syntaxes, constants, the properties of the
// series with their access table, the control kinds, the type reference, the
// DonneeGraphe class and the names block. The tables are generated from one
// data file (charts/lang/tables.txt); this record gathers their addresses
// and counts so that the descriptor carries exactly what was generated.
#pragma once
#include <cstdint>

#include "base/abi/KLLDescriptor.h"

struct STTablesGRF {
    const STKLFonction* pstFonctions;
    int32_t nNbFonction;
    int32_t nNbSyntaxe;          // syntaxes of every function, shared arrays counted per row
    const STKLConstante* pstConstantes;
    int32_t nNbConstante;
    const STKLPropriete* pstProprietes;
    int32_t nNbPropriete;
    const uint8_t* pbyAccesPropriete;  // three bytes a property: chart, series, series element
    const STKLChamp* const* ppstChamps;
    int32_t nNbChamp;
    const char* const* ppszTypeRef;
    int32_t nNbTypeRef;
    const STKLOClasse* const* ppstClasses;
    int32_t nNbClasse;
    const uint8_t* pbyBlocNom;
    int32_t nTailleBlocNom;      // bytes actually packed in the names block
};

// The tables of module 6 (constant-initialised: the descriptor reads them
// while the library loads).
extern const STTablesGRF gstTablesGRF6;

extern const STKLFonction __gstTabFonction6[];
extern const STKLConstante __gstTabConstante_6[];
extern const STKLPropriete __gstTabPropriete_6[];
extern const uint8_t __gnTabPropAccess_6[];
extern const STKLChamp* const __gpstTabChamp_6[];
extern const char* const __gstTabTypeRef_6[];
extern const STKLOClasse* const __gpstTabClasse_6[];
extern const uint8_t* const gbyBlocNom_6;
