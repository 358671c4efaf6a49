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

namespace {
// The size of a skipped record and its end: the size counts from its own
// first byte; 0 ends the record there.
void xSauteTailleEcrite(CKVBuffer* pclBuffer) {
    const unsigned nDebut = static_cast<unsigned>(pclBuffer->nGetOffset());
    uint32_t nTaille = 0;
    *pclBuffer >> nTaille;
    if (nTaille != 0) _xVerifTailleEcrite(*pclBuffer, nDebut, nTaille);
}
}  // namespace

void xDeserialiseAVideFluxFenetre(CKVBuffer* pclBuffer) {
    xdwGetCheckVersion(*pclBuffer, 0, 100);
    xSauteTailleEcrite(pclBuffer);
}

void DeserialiseActionBarDansLeVide(CKVBuffer* pclBuffer) {
    uint32_t dwMot = 0;
    *pclBuffer >> dwMot;  // not used on this platform
    xSauteTailleEcrite(pclBuffer);
}
