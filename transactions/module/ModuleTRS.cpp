/*
 * Hands out, as 64-bit integers, the addresses of two constant records that live as long as the
 * module; a null out-pointer is skipped and the answer is 0.
 */
#include "transactions/module/ModuleTRS.h"

const STProxyExport gstProxyExport = {TRS_PROXY_TRANSACTION, TRS_VERSION_TRANSACTION, TRS_VERSION_TRANSACTION};
const STProxyImport gstProxyImport = {TRS_COMPOSANTE_MOTEUR, 72, 94, 118};

int TRS_nDeclareProxy(uint64_t* pnExport, uint16_t* pnNbExport, uint64_t* pnImport, uint16_t* pnNbImport) {
    if (pnExport) *pnExport = reinterpret_cast<uintptr_t>(&gstProxyExport);
    if (pnNbExport) *pnNbExport = 1;
    if (pnImport) *pnImport = reinterpret_cast<uintptr_t>(&gstProxyImport);
    if (pnNbImport) *pnNbImport = 1;
    return 0;
}
