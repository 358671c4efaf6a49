#include "gui/composante/PullToRefresh.h"

#include <cstdint>

#include "base/serial/KVBuffer.h"
#include "gui/valeurs/ValeursOBJ.h"

void CPullToRefresh::sDeserialiseAVide(CKVBuffer& clBuffer) {
    uint32_t dwValeur = 0;
    clBuffer >> dwValeur;  // not used on this platform
    const unsigned nDebut = static_cast<unsigned>(clBuffer.nGetOffset());
    uint32_t nTaille = 0;
    clBuffer >> nTaille;
    if (nTaille != 0) _xVerifTailleEcrite(clBuffer, nDebut, nTaille);
}
