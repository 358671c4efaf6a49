// The fixed tables behind the item type catalogue and its conversions
// (generated once into TablesTypes.cpp). Read through MapTypeRubrique.h and
// GetType.h; nothing else should index them.
#pragma once
#include <cstdint>

#include "sql/types/TypesNQ.h"

struct STLigneTypeNQ {
    eNQTYPES eType;
    uint16_t nTaille;
    uint8_t nPartieEntiere;
    uint8_t nPartieDecimale;
    uint32_t dwFlags;
    uint16_t wTypeKL;
    uint32_t nRessourceNom;
    int nTailleValeur;        // fixed value size, -1 variable
    int nTailleMaxTexteAnsi;  // longest ANSI text of a value, -1 none
    const wchar_t* pszTypeSQL;  // null: the type has no SQL text
};

constexpr int NB_TYPES_NQ = 41;
// In the order the catalogue is filled.
extern const STLigneTypeNQ gtabLignesTypeNQ[NB_TYPES_NQ];
extern const uint8_t gtabTypeAgrege[NQTYPE_MAX + 1][NQTYPE_MAX + 1];
extern const uint8_t gtabKLVersNQ[156];
extern const uint8_t gtabHItemVersNQ[39];

// The row of a code; null outside the catalogue.
const STLigneTypeNQ* pstGetLigneTypeNQ(int nType);
