// The language tables of the bar-code module: four functions, the type
// CodeBarres with its eight properties, 56 constants, two type references
// and the names block.
#pragma once
#include <cstdint>

#include "base/abi/KLLDescriptor.h"

extern const STKLFonction __gstTabFonction40[];
extern const STKLConstante __gstTabConstante_40[];
extern const char* const __gstTabTypeRef_40[];
extern const STKLOClasse* const __gpstTabClasse_40[];
extern const STKLProprieteClasse gstTabProprieteClasseCMosaCodeBarres40[];

constexpr int BARC_NB_FONCTION = 4;
constexpr int BARC_NB_CONSTANTE = 56;
constexpr int BARC_NB_TYPEREF = 2;
constexpr int BARC_NB_CLASSE = 1;
constexpr int BARC_NB_PROPRIETE = 8;

// The names block (built once, at load) and its length in bytes.
const uint8_t* BARC_pbyBlocNom();
int BARC_nTailleBlocNom();
// The language name of the function at a row of the function table, from
// the names block by its element number; null for a row out of the table.
const char* BARC_pszNomFonction(uint32_t nIndice);
