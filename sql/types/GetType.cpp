#include "sql/types/GetType.h"

#include "sql/types/TablesTypes.h"

eNQTYPES CGetType::klGetNQTypeFromKLType(uint16_t wTypeKL) {
    if (wTypeKL >= sizeof gtabKLVersNQ) return NQTYPE_I4;
    return static_cast<eNQTYPES>(gtabKLVersNQ[wTypeKL]);
}

uint16_t CGetType::wGetKLTypeFromNQType(eNQTYPES eType) {
    const STLigneTypeNQ* pst = pstGetLigneTypeNQ(eType);
    return pst ? pst->wTypeKL : 0;
}

int CGetType::nGetSizeMaxAfterStringAConversion(eNQTYPES eType) {
    if (eType < 3 || eType > 47) return -1;
    const STLigneTypeNQ* pst = pstGetLigneTypeNQ(eType);
    return pst ? pst->nTailleMaxTexteAnsi : -1;
}
