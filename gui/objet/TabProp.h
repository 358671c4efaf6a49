// The module's property table: for each of the 382 property numbers the
// accessor pair of CObjetAPCodeOBJ that reads and writes it. The gate and
// CObjetAPCodeOBJ::bGetPropriete / bSetPropriete go through it; a number
// that this platform does not carry names the not-available pair.
#pragma once
#include <cstdint>

class CAny;
class CObjetAPCodeOBJ;

// Property numbers (EPropriete): 0 to 381, equal to the table index.
using EPropriete = int32_t;
constexpr int KV_NB_PROPRIETE = 382;

struct STProp;
using PFN_GETPROP = void (CObjetAPCodeOBJ::*)(CAny* pclResultat, const STProp* pstProp);
using PFN_SETPROP = void (CObjetAPCodeOBJ::*)(const CAny& clValeur, const STProp* pstProp);

// One entry: getter, setter, the property number (its index), a zero word.
struct STProp {
    PFN_GETPROP pfnGet;
    PFN_SETPROP pfnSet;
    int32_t nPropriete;
    uint32_t nReserve;
};
static_assert(sizeof(PFN_GETPROP) == 16, "a member-function pointer is a function word and an adjustment");
static_assert(sizeof(STProp) == 40);

extern const STProp gTabProp[KV_NB_PROPRIETE];

// gTabProp.
const STProp* pstGetTabProp();
// True for a property number that indexes the table (0 to 381).
inline bool bProprieteValide(int nPropriete) { return nPropriete >= 0 && nPropriete < KV_NB_PROPRIETE; }
