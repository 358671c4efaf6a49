#include "base/utilitaires/CompatAnsiUnicode.h"

#include "base/serial/KVBufferMark.h"

// Constant-initialised: usable by the static constructors of other files.
constinit const CCompatAnsiUnicode CCompatAnsiUnicode::Invalide{0, 0};
constinit const CCompatAnsiUnicode CCompatAnsiUnicode::Version16{1, 16};
constinit const CCompatAnsiUnicode CCompatAnsiUnicode::Compat16{2, 16};
constinit const CCompatAnsiUnicode CCompatAnsiUnicode::Unicode{3, 0};

namespace {
constexpr uint32_t kVersionForme = 1;
}

const CCompatAnsiUnicode& CCompatAnsiUnicode::s_clGetCompatAnsiUnicode(ECompatAnsiUnicode eMode) {
    switch (eMode) {
        case ECAU_VERSION16: return Version16;
        case ECAU_COMPAT16: return Compat16;
        case ECAU_UNICODE: return Unicode;
        default: return Invalide;
    }
}

void CCompatAnsiUnicode::Serialise(CKVBufferMark& clBuffer) const {
    const size_t nDebut = CKVBufferMark::s_dwWriteBeginMark(clBuffer);
    clBuffer << kVersionForme << m_nMode << m_nVersion;
    CKVBufferMark::s_WriteEndMark(clBuffer, nDebut);
}

void CCompatAnsiUnicode::Deserialise(CKVBufferMark& clBuffer) {
    const size_t nFin = CKVBufferMark::s_dwReadBeginMark(clBuffer);
    uint32_t nVersionForme = 0;
    clBuffer >> nVersionForme >> m_nMode >> m_nVersion;
    CKVBufferMark::s_ReadEndMark(clBuffer, nFin);
}
