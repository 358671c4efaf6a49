#include "gui/composante/FluxFenetre.h"

#include <cstdint>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/valeurs/ValeursOBJ.h"

unsigned xdwGetCheckVersion(CKVBuffer& clBuffer, unsigned nMin, unsigned nMax) {
    uint32_t dwVersion = 0;
    clBuffer >> dwVersion;
    if (dwVersion < nMin) throw _CXErrorModule<1>(OBJERR_VERSION_ANCIENNE, L"KVOBJ");
    if (dwVersion > nMax) throw _CXErrorModule<1>(OBJERR_VERSION_RECENTE, L"KVOBJ");
    return dwVersion;
}

void xDeserialiseAVideFluxFenetre(CKVBuffer* pclBuffer) {
    xdwGetCheckVersion(*pclBuffer, 0, 100);
    // The size counts from its own first byte.
    const unsigned nDebut = static_cast<unsigned>(pclBuffer->nGetOffset());
    uint32_t nTaille = 0;
    *pclBuffer >> nTaille;
    if (nTaille != 0) _xVerifTailleEcrite(*pclBuffer, nDebut, nTaille);
}
