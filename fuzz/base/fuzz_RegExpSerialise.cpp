// Fuzzes the loading of stored compiled patterns: whatever the bytes, the
// load either refuses them or gives a program that runs within its limits,
// and an accepted pattern is stored again in a form that loads back.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "base/regex/RegExp.h"
#include "base/serial/KVBufferMark.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > 1 << 16) return 0;
    CKVBufferMark clBuffer;
    clBuffer.SetAll(pbyDonnees, nTaille);
    clBuffer.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CRegExp clRegExp;
    const bool bLu = clRegExp.bDeserialise(clBuffer);
    if (!bLu && clRegExp.bCompile()) abort();
    if (!clRegExp.bCompile()) return 0;
    for (const char* psz : {"", "a", "abcabc", "aaaaaaaaaaaaaaaaaaaaaaaab", "x\ny z_9"}) {
        const int n = clRegExp.nMatch(psz, 0, 0);
        if (n < -2) abort();
    }
    CKVBufferMark clCopie;
    clRegExp.Serialise(clCopie);
    clCopie.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
    CRegExp clRelu;
    if (!clRelu.bDeserialise(clCopie) || !clRelu.bCompile()) abort();
    return 0;
}
