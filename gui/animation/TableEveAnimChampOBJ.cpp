#include "gui/animation/TableEveAnimChampOBJ.h"

#include <cstdint>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/composante/ErreursOBJ.h"
#include "gui/composante/FluxFenetre.h"
#include "gui/valeurs/ValeursOBJ.h"

void CTableEveAnimChampOBJ::sDeserialiseDansLeVide(CKVBuffer& clBuffer) {
    xdwGetCheckVersion(clBuffer, nVERSION_MIN, nVERSION_MAX);
    const unsigned nDebut = static_cast<unsigned>(clBuffer.nGetOffset());
    uint32_t nTaille = 0;
    clBuffer >> nTaille;
    if (nTaille == 0) return;
    if (nTaille < sizeof(nTaille)) {
        // The block would end inside its own size word: nothing after it can
        // be trusted, so the reader goes to the end before the error.
        clBuffer.SeekNoResize(0, CKVBuffer::eBUFFER_SEEK_FIN);
        throw CXErrorModule(OBJERR_TAILLE_BLOC, int(sizeof(nTaille)), nTaille);
    }
    // Past the end of the data: _xVerifTailleEcrite leaves the reader at the
    // end and throws 10011.
    _xVerifTailleEcrite(clBuffer, nDebut, nTaille);
}
