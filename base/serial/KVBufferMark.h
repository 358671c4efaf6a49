// Versioned records on top of the serialisation buffer. A record carries a
// 12-byte header (its size, the writer's version, the lowest reader version
// able to read it) so that a reader can tell whether it understands it, and
// is cut into sections that begin with their own 32-bit length (counting
// those 4 bytes), so that a reader always jumps to the end of a section and
// skips what a newer writer added. Every operation but the two on the main
// header of a whole buffer is static and works on any CKVBuffer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/serial/KVBuffer.h"

// Header: size (12 when written; a reader skips what lies beyond 12), first
// value, second value, all 32-bit little-endian.
struct STKVBufferEntete {
    uint32_t dwTaille;
    uint32_t dwPremiere;
    uint32_t dwSeconde;
};
static_assert(sizeof(STKVBufferEntete) == 12);
static_assert(offsetof(STKVBufferEntete, dwPremiere) == 4);
static_assert(offsetof(STKVBufferEntete, dwSeconde) == 8);

class CKVBufferMark : public CKVBuffer {
public:
    using CKVBuffer::CKVBuffer;

    // Answers of s_nReadEntete.
    static constexpr int nENTETE_OK = 0;
    static constexpr int nENTETE_TRONQUEE = 1;      // fewer than 4 bytes for a field
    static constexpr int nENTETE_ENDOMMAGEE = 2;    // size below 12, or its extra bytes reach the end
    static constexpr int nENTETE_TROP_RECENTE = -1; // second value above the highest accepted
    static constexpr int nENTETE_TROP_ANCIENNE = -2;  // first value below the lowest accepted

    // Writes a header at the position: 12, first, second.
    static void s_WriteEntete(CKVBuffer& clBuffer, uint32_t dwPremiere, uint32_t dwSeconde);
    // Reads a header at the position; 0 when it is accepted, else one of the
    // codes above. The out-parameters (null allowed) receive each value as
    // soon as it is read, also when the header is then refused.
    static int s_nReadEntete(CKVBuffer& clBuffer, uint32_t dwSecondeMax, uint32_t dwPremiereMin,
                             uint32_t* pdwPremiere, uint32_t* pdwSeconde);
    // The module message for a header code: 10201 for a damaged or truncated
    // record, 10202 for one that needs a newer reader, 10203 for one older
    // than the reader accepts; 0 for an accepted header.
    static int s_nMessageEntete(int nCode);

    // The main header of a whole buffer, at its start; the first coded byte
    // goes right behind it (12), so the header is never packed and can be
    // checked without unpacking the rest.
    void WriteEntetePrincipale(uint32_t dwPremiere, uint32_t dwSeconde);
    int nReadEntetePrincipale(uint32_t dwSecondeMax, uint32_t dwPremiereMin, uint32_t* pdwPremiere,
                              uint32_t* pdwSeconde);

    // Writes a 32-bit 0 as the section's length and returns its offset.
    static size_t s_dwWriteBeginMark(CKVBuffer& clBuffer);
    // Fills the section's length (current offset - start offset), keeps the
    // position, and returns the length.
    static uint32_t s_WriteEndMark(CKVBuffer& clBuffer, size_t nDebut);
    // Reads a section's length and returns the section's end offset (the
    // length field's offset + the length). When fewer than 4 bytes remain the
    // length counts as 0 and the position and the answer are the end of the
    // data, so that a reader resynchronises there.
    static size_t s_dwReadBeginMark(CKVBuffer& clBuffer, uint32_t* pdwLongueur = nullptr);
    // The same, but 0 for a section written as an empty placeholder (length 0).
    static size_t s_dwReadBeginMarkFromDummy(CKVBuffer& clBuffer);
    // Puts the position at the section's end, at most the end of the data,
    // whatever the reader consumed of it.
    static void s_ReadEndMark(CKVBuffer& clBuffer, size_t nFin);
};
