/*
 * Maps a bar-code type number to a newly allocated symbology object, returned through its base
 * class so that callers need not know the concrete one.
 */
#include "barcodes/lineaire/FabriqueLineaire.h"

#include <new>

#include "barcodes/lineaire/CodeTypeCode128.h"
#include "barcodes/lineaire/CodeTypeCode39.h"
#include "barcodes/lineaire/CodeTypeUpc.h"
#include "base/abi/ICodeBarre.h"

// This function keeps no copy of the pointer, so releasing the object falls to the caller. Null
// can also mean that memory ran out, since nothrow new returns null instead of throwing.
CCodeBarreBase* pclCreeSymbologieLineaire(int eType, CReglagesCodeBarre* p) {
    switch (eType) {
        case CB_UPCA: return new (std::nothrow) CCodeTypeUpcA(p);
        case CB_UPCE: return new (std::nothrow) CCodeTypeUpcE(p);
        case CB_EAN13: return new (std::nothrow) CCodeTypeEan13(p);
        case CB_EAN8: return new (std::nothrow) CCodeTypeEan8(p);
        case CB_CODE128: return new (std::nothrow) CCodeTypeCode128(p);
        case CB_CODE39: return new (std::nothrow) CCodeTypeCode39(p);
        case CB_CODE93: return new (std::nothrow) CCodeTypeCode93(p);
        case CB_CODE11: return new (std::nothrow) CCodeTypeCode11(p);
        case CB_INTER2OF5: return new (std::nothrow) CCodeTypeInter2of5(p);
        case CB_CODABAR: return new (std::nothrow) CCodeTypeCodabar(p);
        case CB_MSI: return new (std::nothrow) CCodeTypeMSI(p);
        case CB_EAN128: return new (std::nothrow) CCodeTypeEAN128(p);
        // A type added without its own case above ends here as null.
        default: return nullptr;
    }
}
