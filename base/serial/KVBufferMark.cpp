/*
 * Frames versioned records inside a serialisation buffer: a header written and checked field by
 * field, and begin/end calls that bracket a section. A writer keeps the offset from
 * s_dwWriteBeginMark and gives it to s_WriteEndMark, which fills in the length; a reader keeps the
 * end offset from s_dwReadBeginMark and gives it to s_ReadEndMark. The pairs share nothing but
 * that offset and the buffer's position, so sections can nest as long as the caller keeps one
 * offset for each.
 */
#include "base/serial/KVBufferMark.h"

#include <climits>

#include "base/errors/XError.h"

void CKVBufferMark::s_WriteEntete(CKVBuffer& clBuffer, uint32_t dwPremiere, uint32_t dwSeconde) {
    const STKVBufferEntete st{sizeof(STKVBufferEntete), dwPremiere, dwSeconde};
    clBuffer.Set(&st, sizeof st);
}

int CKVBufferMark::s_nReadEntete(CKVBuffer& clBuffer, uint32_t dwSecondeMax, uint32_t dwPremiereMin,
                                 uint32_t* pdwPremiere, uint32_t* pdwSeconde) {
    uint32_t dwTaille, dwPremiere, dwSeconde;
    if (!clBuffer.Get(&dwTaille, 4)) return nENTETE_TRONQUEE;
    if (dwTaille < sizeof(STKVBufferEntete)) return nENTETE_ENDOMMAGEE;
    if (!clBuffer.Get(&dwPremiere, 4)) return nENTETE_TRONQUEE;
    if (pdwPremiere) *pdwPremiere = dwPremiere;
    if (dwPremiere < dwPremiereMin) return nENTETE_TROP_ANCIENNE;
    if (!clBuffer.Get(&dwSeconde, 4)) return nENTETE_TRONQUEE;
    if (pdwSeconde) *pdwSeconde = dwSeconde;
    if (dwSeconde > dwSecondeMax) return nENTETE_TROP_RECENTE;
    // A size of 20 goes on to skip 20 - 12 = 8 bytes, and landing on the end of the data then
    // counts as damage. A header of exactly 12 is accepted even when nothing follows it.
    if (dwTaille == sizeof(STKVBufferEntete)) return nENTETE_OK;
    // A longer header from a newer writer: skip what this reader does not know.
    clBuffer.SeekNoResize(static_cast<long>(dwTaille - sizeof(STKVBufferEntete)), eBUFFER_SEEK_COURANT);
    return clBuffer.nGetOffset() >= clBuffer.nGetSize() ? nENTETE_ENDOMMAGEE : nENTETE_OK;
}

int CKVBufferMark::s_nMessageEntete(int nCode) {
    switch (nCode) {
    case nENTETE_OK: return 0;
    case nENTETE_TROP_RECENTE: return KVERR_VERSION_PLUS_RECENTE;
    case nENTETE_TROP_ANCIENNE: return KVERR_VERSION_TROP_ANCIENNE;
    default: return KVERR_ENREGISTREMENT_ENDOMMAGE;
    }
}

void CKVBufferMark::WriteEntetePrincipale(uint32_t dwPremiere, uint32_t dwSeconde) {
    Seek(0, eBUFFER_SEEK_DEBUT);
    DefineFirstCodedByte(sizeof(STKVBufferEntete));
    s_WriteEntete(*this, dwPremiere, dwSeconde);
}

int CKVBufferMark::nReadEntetePrincipale(uint32_t dwSecondeMax, uint32_t dwPremiereMin, uint32_t* pdwPremiere,
                                         uint32_t* pdwSeconde) {
    Seek(0, eBUFFER_SEEK_DEBUT);
    DefineFirstCodedByte(sizeof(STKVBufferEntete));
    return s_nReadEntete(*this, dwSecondeMax, dwPremiereMin, pdwPremiere, pdwSeconde);
}

size_t CKVBufferMark::s_dwWriteBeginMark(CKVBuffer& clBuffer) { return clBuffer.dwReserveNombreElement(); }

uint32_t CKVBufferMark::s_WriteEndMark(CKVBuffer& clBuffer, size_t nDebut) {
    // With the length field at 100 and the position at 124 the length is 24: 4 for the field, 20
    // for the content.
    const uint32_t dwLongueur = static_cast<uint32_t>(clBuffer.nGetOffset() - nDebut);
    clBuffer.SetNombreElement(nDebut, dwLongueur);
    return dwLongueur;
}

size_t CKVBufferMark::s_dwReadBeginMark(CKVBuffer& clBuffer, uint32_t* pdwLongueur) {
    const size_t nDebut = clBuffer.nGetOffset();
    uint32_t dwLongueur = 0;
    if (!clBuffer.Get(&dwLongueur, 4)) {
        clBuffer.SeekNoResize(0, eBUFFER_SEEK_FIN);
        if (pdwLongueur) *pdwLongueur = 0;
        return clBuffer.nGetOffset();
    }
    if (pdwLongueur) *pdwLongueur = dwLongueur;
    return nDebut + dwLongueur;
}

size_t CKVBufferMark::s_dwReadBeginMarkFromDummy(CKVBuffer& clBuffer) {
    uint32_t dwLongueur = 0;
    const size_t nFin = s_dwReadBeginMark(clBuffer, &dwLongueur);
    // Length 0 would make the end equal to the section's start, behind the current position. The
    // answer is also 0 when the length could not be read.
    return dwLongueur == 0 ? 0 : nFin;
}

void CKVBufferMark::s_ReadEndMark(CKVBuffer& clBuffer, size_t nFin) {
    // An end offset past what a long can hold is past the data anyway.
    if (nFin > static_cast<size_t>(LONG_MAX)) nFin = clBuffer.nGetSize();
    clBuffer.SeekNoResize(static_cast<long>(nFin), eBUFFER_SEEK_DEBUT);
}
