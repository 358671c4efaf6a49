// The serialisation buffer's transfers to and from streams and file objects.
// They live with the streams because the serial area may not depend on the
// files area (which uses it).
#include <cerrno>

#include "base/errors/XError.h"
#include "base/files/XFile.h"
#include "base/runtime/MyModuleInfo.h"
#include "base/files/XStream.h"
#include "base/serial/KVBuffer.h"

// Shared by the three bToFile forms, which differ only in the write call they pass in. The buffer
// is coded first and stays so after the write; the size is read afterwards, so it is that of the
// bytes really written out.
template <typename FN>
bool CKVBuffer::__bToFile(FN&& fnEcrit, uint32_t* pnEcrit) {
    // The count is set to 0 before anything can fail and replaced only on success, so a failed
    // write reports 0.
    if (pnEcrit) *pnEcrit = 0;
    __CodeBuffer();
    // The write calls take a 32-bit count: 4294967295 bytes still go out in one call, one more
    // gives false with nothing written.
    if (m_nTailleUtilisee > UINT32_MAX) return false;
    const uint32_t n = static_cast<uint32_t>(m_nTailleUtilisee);
    uint32_t nEcrit = 0;
    // The target learns through a null pointer that the caller wants no count, and can apply its
    // own rule for partial writes.
    if (!fnEcrit(m_pbyData, n, pnEcrit ? &nEcrit : nullptr)) return false;
    if (pnEcrit) *pnEcrit = nEcrit;
    return true;
}

bool CKVBuffer::bToFile(IXStream* piStream, uint32_t* pnEcrit) {
    // A null target gives plain false. The throwing forms rely on this: they call first and look
    // at the pointer only afterwards.
    if (piStream == nullptr) return false;
    return __bToFile([&](const void* p, uint32_t n, uint32_t* pn) { return piStream->bWrite(p, n, pn); }, pnEcrit);
}

bool CKVBuffer::bToFile(CXFile* pclFichier, uint32_t* pnEcrit) {
    if (pclFichier == nullptr) return false;
    return __bToFile([&](const void* p, uint32_t n, uint32_t* pn) { return pclFichier->bWrite(p, n, pn); }, pnEcrit);
}

bool CKVBuffer::bToFile(CXFile* pclFichier, int64_t nOffset, uint32_t* pnEcrit) {
    if (pclFichier == nullptr) return false;
    return __bToFile([&](const void* p, uint32_t n, uint32_t* pn) { return pclFichier->bWrite(nOffset, p, n, pn); },
                     pnEcrit);
}

// Replaces the whole content by n bytes read in coded form. SetCodedSize comes only after a
// successful read; after a failure the buffer is left with size n, position 0 and no coding flags.
template <typename FN>
bool CKVBuffer::__bSetAllFromFile(FN&& fnLit, uint32_t n, uint32_t* pnLu) {
    if (pnLu) *pnLu = 0;
    // Plain while it is read: a failed read leaves no coded garbage behind.
    m_bCode = m_bPacke = m_bChiffre = false;
    m_nPosition = 0;
    SetSize(n);
    uint32_t nLu = 0;
    if (!fnLit(m_pbyData, n, pnLu ? &nLu : nullptr)) return false;
    if (pnLu) *pnLu = nLu;
    // A short read is noticed only if the caller asked for a count: with n 100 and 40 bytes read
    // the size becomes 40, while without pnLu it is taken to be 100.
    SetCodedSize(pnLu && nLu != n ? nLu : n);
    m_nPosition = 0;
    return true;
}

bool CKVBuffer::bSetAllFromFile(IXStream* piStream, uint32_t n, uint32_t* pnLu) {
    if (piStream == nullptr) return false;
    return __bSetAllFromFile([&](void* p, uint32_t k, uint32_t* pk) { return piStream->bRead(p, k, pk); }, n, pnLu);
}

bool CKVBuffer::bSetAllFromFile(CXFile* pclFichier, uint32_t n, uint32_t* pnLu) {
    if (pclFichier == nullptr) return false;
    return __bSetAllFromFile([&](void* p, uint32_t k, uint32_t* pk) { return pclFichier->bRead(p, k, pk); }, n, pnLu);
}

bool CKVBuffer::bSetAllFromFile(CXFile* pclFichier, int64_t nOffset, uint32_t n, uint32_t* pnLu) {
    if (pclFichier == nullptr) return false;
    return __bSetAllFromFile(
        [&](void* p, uint32_t k, uint32_t* pk) { return pclFichier->bRead(nOffset, p, k, pk); }, n, pnLu);
}

// Reads n bytes over the content at the current position, enlarging the buffer when the range
// passes its end. bCode says whether the incoming bytes are coded; the buffer is brought into the
// same state first, so that both kinds are never mixed.
template <typename FN>
bool CKVBuffer::__bSetFromFile(FN&& fnLit, bool bCode, uint32_t n, uint32_t* pnLu) {
    if (pnLu) *pnLu = 0;
    const size_t nDebut = m_nPosition;
    const size_t nFin = nDebut + n;
    if (bCode) {
        // Bytes before m_nPremierOctetCode do not call for coding: if it is 16 and the position 0,
        // reading 16 bytes leaves the buffer as it is, reading 17 codes it first.
        if (!m_bCode && nFin > m_nPremierOctetCode) __CodeBuffer();
    } else if (m_bCode && !__UncodeBuffer()) {
        return false;
    }
    const bool bJusquAuBout = nFin >= m_nTailleUtilisee;
    if (nFin > m_nTailleUtilisee) __ResizeBuffer(nFin);
    uint32_t nLu = 0;
    // On failure the position has not moved and the caller's count is still 0.
    if (!fnLit(m_pbyData + nDebut, n, pnLu ? &nLu : nullptr)) return false;
    if (pnLu) {
        *pnLu = nLu;
        // Only a range that reached the end is trimmed. With 100 bytes used, position 90 and n 20,
        // a read of 5 gives size 95. At position 10 the same read leaves the size at 100, since
        // the bytes behind the range are older content that must stay.
        if (nLu != n && bJusquAuBout) SetSize(nDebut + nLu);
    }
    // Without a count the read is taken as complete and the position advances by n.
    m_nPosition = nDebut + (pnLu ? nLu : n);
    return true;
}

bool CKVBuffer::bSetFromFile(IXStream* piStream, uint32_t n, uint32_t* pnLu) {
    if (piStream == nullptr) return false;
    return __bSetFromFile([&](void* p, uint32_t k, uint32_t* pk) { return piStream->bRead(p, k, pk); }, true, n,
                          pnLu);
}

bool CKVBuffer::bSetFromFile(CXFile* pclFichier, uint32_t n, uint32_t* pnLu) {
    if (pclFichier == nullptr) return false;
    return __bSetFromFile([&](void* p, uint32_t k, uint32_t* pk) { return pclFichier->bRead(p, k, pk); }, true, n,
                          pnLu);
}

bool CKVBuffer::bSetFromFile(CXFile* pclFichier, int64_t nOffset, uint32_t n, uint32_t* pnLu) {
    if (pclFichier == nullptr) return false;
    return __bSetFromFile(
        [&](void* p, uint32_t k, uint32_t* pk) { return pclFichier->bRead(nOffset, p, k, pk); }, true, n, pnLu);
}

bool CKVBuffer::bSetFromUncodedFile(IXStream* piStream, uint32_t n, uint32_t* pnLu) {
    if (piStream == nullptr) return false;
    // The false for bCode is the only difference from bSetFromFile: the buffer is decoded before
    // the bytes go in, and a failed decoding returns false with nothing read.
    return __bSetFromFile([&](void* p, uint32_t k, uint32_t* pk) { return piStream->bRead(p, k, pk); }, false, n,
                          pnLu);
}

// ---- Throwing forms ----

namespace {

// The error of a failed transfer: the stream's, else one of the module's
// own (no stream, or a size beyond 32 bits).
[[noreturn]] void xLeveTransfert(CXError* pclErreur) {
    // The stream's own error goes first because it tells the real cause. The function is noreturn,
    // so KV_xLeveErreurFlux must never come back, here or at the end.
    if (pclErreur && pclErreur->eGetErrorLevel() != ERRORLEVEL_AUCUNE) KV_xLeveErreurFlux(*pclErreur);
    CXErrorModule clErreur;
    clErreur.SetErrorLevel(ERRORLEVEL_FATALE);
    clErreur.InitModInfo(KLL_pstGetMyModuleInfo(), 1);
    // A null pclErreur means there was no stream: EBADF. A stream without an error of its own
    // means the transfer was refused before reaching it: EFBIG.
    clErreur.SetSystemErrorParam(pclErreur ? EFBIG : EBADF);
    KV_xLeveErreurFlux(clErreur);
}

void xVerifie(bool bOk, IXStream* piStream) {
    // The transfer has finished by the time this runs, being evaluated as the argument bOk, so the
    // error object read here describes that transfer.
    if (!bOk) xLeveTransfert(piStream ? piStream->pclGetXError() : nullptr);
}

void xVerifie(bool bOk, CXFile* pclFichier) {
    if (!bOk) xLeveTransfert(pclFichier ? pclFichier->pclGetXError() : nullptr);
}

}  // namespace

void CKVBuffer::xToFile(IXStream* piStream, uint32_t* pnEcrit) { xVerifie(bToFile(piStream, pnEcrit), piStream); }
void CKVBuffer::xToFile(CXFile* pclFichier, uint32_t* pnEcrit) { xVerifie(bToFile(pclFichier, pnEcrit), pclFichier); }
void CKVBuffer::xToFile(CXFile* pclFichier, int64_t nOffset, uint32_t* pnEcrit) {
    xVerifie(bToFile(pclFichier, nOffset, pnEcrit), pclFichier);
}
void CKVBuffer::xSetAllFromFile(IXStream* piStream, uint32_t n, uint32_t* pnLu) {
    xVerifie(bSetAllFromFile(piStream, n, pnLu), piStream);
}
void CKVBuffer::xSetAllFromFile(CXFile* pclFichier, uint32_t n, uint32_t* pnLu) {
    xVerifie(bSetAllFromFile(pclFichier, n, pnLu), pclFichier);
}
void CKVBuffer::xSetAllFromFile(CXFile* pclFichier, int64_t nOffset, uint32_t n, uint32_t* pnLu) {
    xVerifie(bSetAllFromFile(pclFichier, nOffset, n, pnLu), pclFichier);
}
void CKVBuffer::xSetFromFile(IXStream* piStream, uint32_t n, uint32_t* pnLu) {
    xVerifie(bSetFromFile(piStream, n, pnLu), piStream);
}
void CKVBuffer::xSetFromFile(CXFile* pclFichier, uint32_t n, uint32_t* pnLu) {
    xVerifie(bSetFromFile(pclFichier, n, pnLu), pclFichier);
}
void CKVBuffer::xSetFromFile(CXFile* pclFichier, int64_t nOffset, uint32_t n, uint32_t* pnLu) {
    xVerifie(bSetFromFile(pclFichier, nOffset, n, pnLu), pclFichier);
}
void CKVBuffer::xSetFromUncodedFile(IXStream* piStream, uint32_t n, uint32_t* pnLu) {
    xVerifie(bSetFromUncodedFile(piStream, n, pnLu), piStream);
}
