// Packed blocks: the small self-describing header in front of every packed
// byte block of the system, the abstract compression method that writes and
// reads it, and the container through which the serialisation buffer packs
// and unpacks its content. The only method is the LZW coder of
// ZLWCompresseur.h, which stores its input unchanged (method 0) whenever
// packing does not pay, so a reader meets one of two layouts:
//
//   method 0 (stored): 00 | u32 n | n bytes
//   method 4 (LZW)   : 04 | u32 p | u32 n | 00 00 | p bytes of code stream
//
// All integers are little-endian. Method 2 is an older LZW byte whose sizes
// read like method 4 but which no longer decompresses.
#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>

// Method bytes.
constexpr uint8_t KVCOMPRESSION_COPIE = 0;
constexpr uint8_t KVCOMPRESSION_ZLW_ANCIEN = 2;
constexpr uint8_t KVCOMPRESSION_ZLW = 4;

// Answer of the size queries for an unknown or unreadable header, and of
// decompression for a malformed block.
constexpr uint32_t KVCOMPRESSION_ERREUR = 0xFFFFFFFFu;

// Kind of compressor the serialisation buffer asks for (not used by the
// container, which reads the method from the block itself).
enum eCOMPRESSEURTYPE : int {
    eCOMPRESSEURTYPE_INCONNU = -1,
    eCOMPRESSEURTYPE_ZLW = 4,
};

// Header of a stored block.
struct STEnteteCopie {
    uint8_t byMethode;             // 0
    uint8_t abyTailleDonnees[4];   // n
};
static_assert(sizeof(STEnteteCopie) == 5);
static_assert(offsetof(STEnteteCopie, abyTailleDonnees) == 1);

// Header of an LZW block.
struct STEnteteZLW {
    uint8_t byMethode;             // 4 (or 2)
    uint8_t abyTaillePaquet[4];    // p: bytes of code stream after the header
    uint8_t abyTailleDonnees[4];   // n: unpacked length
    uint8_t abyReserve[2];         // written as 0, never read
};
static_assert(sizeof(STEnteteZLW) == 11);
static_assert(offsetof(STEnteteZLW, abyTaillePaquet) == 1);
static_assert(offsetof(STEnteteZLW, abyTailleDonnees) == 5);
static_assert(offsetof(STEnteteZLW, abyReserve) == 9);

// Base of every compression method. One call at a time per object: the
// object keeps the call's buffers and coder state in its own fields, so
// dwCompression and dwDecompression hold the object's recursive lock for the
// whole call. Different objects are independent.
class CCompresseurBase {
public:
    CCompresseurBase() = default;
    CCompresseurBase(const CCompresseurBase&) = delete;
    CCompresseurBase& operator=(const CCompresseurBase&) = delete;
    virtual ~CCompresseurBase();

    // Total length (header included) of the packed block at pbyPaquet, from
    // its header: n + 5 stored, p + 11 LZW. KVCOMPRESSION_ERREUR for an
    // unknown method or when dwLongueur, the bytes available from pbyPaquet,
    // cannot even hold the header.
    virtual uint32_t vdwTailleEntree(const uint8_t* pbyPaquet, uint32_t dwLongueur);
    // Unpacked length recorded in the header of the packed block at
    // pbyPaquet, of which dwLongueur bytes are available. KVCOMPRESSION_ERREUR
    // for an unknown method, a short header, or a recorded length that the
    // available bytes cannot produce (so that a caller never sizes a buffer
    // from a length that a damaged or forged block merely claims).
    virtual uint32_t dwTailleDecompression(const uint8_t* pbyPaquet, uint32_t dwLongueur);
    // Output capacity that compressing n bytes needs: n + 7.
    virtual uint32_t dwTailleBufferCompression(uint32_t n);

    // Packs dwEntree bytes into pbySortie, whose capacity must be at least
    // dwTailleBufferCompression(dwEntree). Returns the packed length, header
    // included; 0 (nothing written) when the capacity is too small.
    uint32_t dwCompression(const uint8_t* pbyEntree, uint32_t dwEntree, uint8_t* pbySortie, uint32_t dwSortie);
    // Unpacks the block of dwEntree bytes into pbySortie of dwSortie bytes.
    // Returns the unpacked length on success. Failure: 0 for an unknown
    // method or stored data longer than the output (nothing written),
    // KVCOMPRESSION_ERREUR for a short, truncated or malformed block. A caller
    // that wants to be sure compares the result with dwTailleDecompression.
    uint32_t dwDecompression(const uint8_t* pbyEntree, uint32_t dwEntree, uint8_t* pbySortie, uint32_t dwSortie);

protected:
    virtual uint32_t _dwCompression() = 0;
    virtual uint32_t _dwDecompression() = 0;
    // Writes the header of the given method at the start of the output; the
    // unpacked length is the current input length.
    virtual void _EcritEntete(uint8_t byMethode, uint32_t dwTaillePaquet);

    // Stores the input unchanged behind a method-0 header; input length + 5.
    uint32_t _dwCompresseCopie();
    // Copies the data of a stored block into the output.
    uint32_t _dwDecompresseCopie();

    // Buffers of the running call; the input pointer is null between calls.
    const uint8_t* m_pbyEntree = nullptr;
    uint32_t m_dwTailleEntree = 0;
    uint8_t* m_pbySortie = nullptr;
    uint32_t m_dwTailleSortie = 0;

private:
    // Points the buffer fields at the call's buffers and runs pfn; the input
    // pointer is dropped however it ends.
    uint32_t _dwAppel(const uint8_t* pbyEntree, uint32_t dwEntree, uint8_t* pbySortie, uint32_t dwSortie,
                      uint32_t (CCompresseurBase::*pfn)());

    std::recursive_mutex m_Verrou;
};

// The container of a serialisation buffer. The owner points the four buffer
// fields at its data and work buffer before each call; the container never
// allocates buffers.
class CCompresseur {
public:
    explicit CCompresseur(uint8_t byMethode);
    CCompresseur(const CCompresseur&) = delete;
    CCompresseur& operator=(const CCompresseur&) = delete;
    ~CCompresseur();

    // Any non-zero method counts as 4. Keeps the current method object when
    // one exists and the method is 0 or the current one; otherwise creates a
    // new LZW method object in place of the old one. In a module whose policy
    // shares the compressor (bCompresseurPartage), no object is created: the
    // module's shared one is attached, method 0 only while none is attached
    // yet. Answers the method asked for: 0, or 4 for any other value.
    uint8_t ChangeMethodeCompression(uint8_t byMethode);
    // The LZW method object every container of a sharing module attaches;
    // its lock serialises the calls of all threads.
    static CCompresseurBase& ms_clCompresseurZLW();
    // Packs the input into the output; the packed length.
    uint32_t dwCompression();
    // Unpacks the input (whose first byte names the method) into the output;
    // the unpacked length or a failure value (see CCompresseurBase).
    uint32_t dwDecompression(eCOMPRESSEURTYPE eType);

    CCompresseurBase* m_pclMethode = nullptr;  // always an LZW coder; owned unless it is the shared one
    uint8_t m_byMethode = 0xFF;                // 0xFF until the first method is set
    const uint8_t* m_pbyEntree = nullptr;
    uint32_t m_dwTailleEntree = 0;
    uint8_t* m_pbySortie = nullptr;
    uint32_t m_dwTailleSortie = 0;
};
