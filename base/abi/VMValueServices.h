// The virtual machine's value services: the conversion routine and its
// release, the operator routines, and the value factory (its `pQueryProxy`
// answer to 102). Values travel raw: a pointer to a 40-byte storage and a
// type code. Every routine returns a status: below 100 success (1-99 with a
// remark), 100 or more a failure.
#pragma once
#include <cstdint>

struct STOCAW;  // conversion options, opaque to the modules

enum : int {
    KVSTATUS_OK = 0,
    KVSTATUS_NOMEMORY = 100,
    KVSTATUS_VIDE = 102,
    KVSTATUS_NULL = 103,
    KVSTATUS_NONCONVERTIBLE = 104,
    KVSTATUS_NONAPPLICABLE = 105,
    KVSTATUS_TROPLONG = 108,
};

constexpr int KV_TAILLE_VALEUR = 40;

// "nConversionDepassementExt"
using PFN_ConvDepExt = int (*)(const void* pSource, uint8_t nTypeSource, void* pResultat,
                               uint16_t nTypeCible, uint32_t nOptions, const STOCAW* pstOptions);
// "FinConversion"
using PFN_FinConv = int (*)(void* pResultat, int nType);
// Predicate form: whole 16-bit type words; answer written into *pnResultat.
using PFN_OpPredicat = int (*)(const void* pGauche, uint16_t nTypeGauche, const void* pDroite,
                               uint16_t nTypeDroite, int* pnResultat, uint32_t nOptions, void* pReserve);
// Unary predicate form.
using PFN_OpUnaire = int (*)(const void* pValeur, uint16_t nType, int* pnResultat, uint32_t nOptions,
                             void* pReserve);
// Arithmetic form: result's raw value and its type.
using PFN_OpArithmetique = int (*)(const void* pGauche, uint8_t nTypeGauche, const void* pDroite,
                                   uint8_t nTypeDroite, void* pResultat, uint16_t* pnTypeResultat,
                                   uint32_t nOptions, void* pReserve);
// Negation form.
using PFN_OpNegation = int (*)(const void* pValeur, uint8_t nType, void* pResultat, uint16_t* pnTypeResultat,
                               uint32_t nOptions, void* pReserve);

// The decimal object the factory creates. Its 18-byte data form: bytes
// 0-15 the magnitude, an unsigned little-endian integer below 10^38; byte 16
// the scale (decimals, 0 to 38); byte 17 the sign, 0x80 for a negative
// value, its other bits 0. The value is magnitude / 10^scale.
class IDecimalVM {
public:
    virtual void Release() = 0;
    virtual void AffecteDepuis(const IDecimalVM* piAutre) = 0;
    virtual void SetOctets(const uint8_t* pby, int nTaille) = 0;
    virtual void EcritOctets(uint8_t* pbyOut) const = 0;  // 18 bytes
    virtual int nSigne() const = 0;
    virtual const uint8_t* pbyGetDonnees(int* pnTaille) const = 0;

protected:
    ~IDecimalVM() = default;
};

// The factory: its first operation with 0 creates a decimal object, its
// second releases one.
class IVMFactory {
public:
    virtual IDecimalVM* piCreeDecimal(int nOption) = 0;
    virtual void LibereDecimal(IDecimalVM* piDecimal) = 0;

protected:
    ~IVMFactory() = default;
};

// Names of the operator routines, in binding order.
inline constexpr const char* gapszOperateursVM[30] = {
    "bCanCompareEx", "wAjouteEx", "wSoustraitEx", "wMultiplieEx", "wDiviseEx", "wModuloEx",
    "nComparaisonEx", "nEgaliteEx", "nSuperieurEx", "nInferieurEx", "nPresqueEgalEx", "nSoupleEgalEx",
    "nCommenceParEx", "nCommenceParSoupleEx", "nCommenceParTresSoupleEx",
    "nContientEx", "nContientSoupleEx", "nContientTresSoupleEx",
    "nTermineParEx", "nTermineParSoupleEx", "nTermineParTresSoupleEx",
    "nETLogiqueEx", "nOULogiqueEx", "nNONLogiqueEx", "nNegationEx",
    "nAdditionEx", "nSoustractionEx", "nMultiplicationEx", "nDivisionEx", "nModuloEx",
};
