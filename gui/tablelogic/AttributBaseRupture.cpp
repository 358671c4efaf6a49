#include "gui/tablelogic/AttributBaseRupture.h"

CAttributBaseRupture::~CAttributBaseRupture() = default;

void* CAttributBaseRupture::vpclCastToAttributBaseRupture() {
    return nGetNumeroRupture() != -1 ? static_cast<CAttributBaseRupture*>(this) : nullptr;
}

CAttributBaseRupture* CAttributBaseRupture::spclCast(CColonneDeTable* pclColonne) {
    return pclColonne ? static_cast<CAttributBaseRupture*>(pclColonne->vpclCastToAttributBaseRupture()) : nullptr;
}
