// Fuzzes the GUI module's size check of description blocks
// (_xVerifTailleEcrite) the way a container reader drives it: each block is
// a 32-bit size, then a byte telling how many of the block's bytes the
// reader consumes (that byte included in the block); the check then closes
// the block and the next one follows. The first input byte asks for the
// rest to be held packed, as a compiled description may be. Whatever the
// sizes, the check may only end in the module's errors, never moves the
// reader before the block's start or past the data, and always moves it
// forward, so that the reader's loop ends.
#include <cstdint>
#include <cstdlib>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostProgrammeModule.h"

namespace {
// The GUI module's own error (OBJERR_TAILLE_BLOC) beside the base library's.
constexpr unsigned nERREUR_TAILLE_BLOC = 10011;
constexpr STErrorDef gstErreursFuzz[] = {KLL_ERRORDEF_BASE, {nERREUR_TAILLE_BLOC, nERREUR_TAILLE_BLOC, 0, 3}};
constinit const _stMyModuleInfo gstMyModuleInfoFuzz = {
    bAucunMessageProgramme, nullptr, 0, gstErreursFuzz, sizeof(gstErreursFuzz) / sizeof(gstErreursFuzz[0]),
    1, L"fuzz", L""};
const bool gbServices = bInstalleServicesProgramme();

void Verifie(bool b) {
    if (!b) abort();
}
}  // namespace

const _stMyModuleInfo* KLL_pstGetMyModuleInfo() { return &gstMyModuleInfoFuzz; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    if (nTaille < 1) return 0;
    CKVBuffer b;
    if (pData[0] & 1) {
        b.SetPackMethod(CKVBuffer::eBUFFER_PACKMETHOD_ZLW);
        b.Set(pData + 1, nTaille - 1);
        b.__CodeBuffer();
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    } else {
        b.SetAll(pData + 1, nTaille - 1);
    }
    const size_t nTotal = nTaille - 1;
    try {
        while (b.nGetSize() - b.nGetOffset() >= 5) {
            uint32_t dwTaille = 0;
            b >> dwTaille;
            const size_t nDebut = b.nGetOffset();
            uint8_t nLu = 0;
            b >> nLu;
            b.SeekNoResize(long(nLu), CKVBuffer::eBUFFER_SEEK_COURANT);
            try {
                _xVerifTailleEcrite(b, unsigned(nDebut), dwTaille);
            } catch (const CXError& e) {
                Verifie(e.nGetUserErrorCode() == nERREUR_TAILLE_BLOC);
                Verifie(b.nGetOffset() >= nDebut && b.nGetOffset() <= nTotal);
                break;
            }
            // Closed without error: the reader is at the block's end, after
            // its start.
            Verifie(b.nGetOffset() == nDebut + dwTaille && b.nGetOffset() > nDebut);
        }
    } catch (const CXError& e) {
        // The buffer's own readers: a damaged packed part.
        Verifie(e.nGetUserErrorCode() == KVERR_ENREGISTREMENT_ENDOMMAGE);
    }
    if (!b.bEstCode()) Verifie(b.nGetSize() == nTotal);
    return 0;
}
