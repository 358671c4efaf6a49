// The saved-query reader over arbitrary buffers: a buffer is read or refused
// with the module's error (unknown version, damaged buffer), never anything
// else; one that is read writes back to a buffer that reads the same. The
// input's first four bytes are the version word as it stands; the rest is
// packed and ciphered first, half the time, so that the content is reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "base/errors/XError.h"
#include "base/fuzz/FuzzServices.h"
#include "base/serial/KVBuffer.h"
#include "base/serial/SimpleBuffer.h"
#include "sql/module/ErreurSQL.h"
#include "sql/module/SqlSauve.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1 || n > 1 << 16) return 0;
    const bool bCode = (pby[0] & 1) != 0;
    ++pby;
    --n;
    CSimpleBuffer clBuffer;
    if (bCode) {
        std::unique_ptr<CKVBuffer> pcl = CSqlSauve::s_pclNouveauBuffer();
        pcl->Set(pby, n);
        clBuffer.TransfertCodedBufferFromKVBuffer(*pcl);
    } else {
        clBuffer.CopyBuffer(pby, n);
    }
    CSqlSauve cl;
    try {
        cl.xDeserialiseBuffer(L"fuzz", &clBuffer);
    } catch (CXError& e) {
        const unsigned nCode = e.nGetUserErrorCode();
        if (nCode != SQLERR_SAUVE_VERSION && nCode != SQLERR_SAUVE_ENDOMMAGEE) std::abort();
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    CSimpleBuffer clCopie;
    if (!cl.bFillSvgBuffer(&clCopie)) return 0;
    CSqlSauve cl2;
    try {
        cl2.xDeserialiseBuffer(L"fuzz", &clCopie);
    } catch (...) {
        std::abort();
    }
    if (cl2.sGetSource() != cl.sGetSource() || cl2.nGetNbParam() != cl.nGetNbParam() ||
        cl2.bGetParcoursDynamique() != cl.bGetParcoursDynamique() ||
        cl2.bGetSansCorrectionNQ() != cl.bGetSansCorrectionNQ() || cl2.vbIsUnicodeLiteral() != cl.vbIsUnicodeLiteral())
        std::abort();
    return 0;
}
