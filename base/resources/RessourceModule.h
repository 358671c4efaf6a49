// A module's message texts: the request a lookup fills (`STRessourceModule`),
// the layout of the message table that the build-time packer (tools/
// kvrespack) writes for each module, and the generic lookup every module's
// own numbered locator (`bGetResAnsi<module>`) wraps. The packed bytes are
// unpacked by `CDataCompressor` (DataCompressor.h).
//
// Message table of a module: three language blocks, French (language 12),
// English (any other language) and Spanish (language 10). A block is
//   - a byte buffer holding its entries one after the other, and
//   - an index: one u32 per entry, the entry's byte offset in the buffer,
//     in ascending order of the entries' message numbers (no duplicates).
// An entry (little-endian, no alignment, `STMessageEntete` then the data):
//   offset 0  u16  entry size in bytes (7 + packed length)
//   offset 2  u16  message number
//   offset 4  u8   flags: bit 0x40 set: the unpacked text is UTF-16 low byte
//                  first (encoding 2), clear: UTF-8 (encoding 1); low two
//                  bits: the usage count, the number of singular/plural
//                  separators ("\n§\n") the text holds (0 for a plain
//                  message, 1 for singular and plural, up to 3); the other
//                  bits are 0
//   offset 5  u16  packed length L
//   offset 7  L bytes of packed text
// The generated source of module N defines
//   extern const STMessageTable gstMessageTable<N>;
// and the module's locator is
//   bool bGetResAnsi<N>(STRessourceModule* p) { return bGetResAnsi(&gstMessageTable<N>, p); }
#pragma once
#include <cstddef>
#include <cstdint>

// Encodings of an unpacked text.
constexpr uint32_t RES_ENCODAGE_UTF8 = 1;
constexpr uint32_t RES_ENCODAGE_UTF16LE = 2;

// Flag byte of a message entry.
constexpr uint8_t RES_FLAG_UTF16 = 0x40;
constexpr uint8_t RES_FLAG_UTILISATION = 0x03;

// Lookup request for one message, built on the stack for each lookup. The
// caller sets the number and the language; the locator fills the rest.
struct STRessourceModule {
    uint32_t nNumero = 0;                 // message number
    uint32_t nLangue = 0;                 // language number (12 French, 10 Spanish, other English)
    const uint8_t* pbyDonnees = nullptr;  // packed text, null until found
    uint32_t nTaille = 0;                 // packed length in bytes
    uint32_t nEncodage = 0;               // RES_ENCODAGE_UTF8 or RES_ENCODAGE_UTF16LE, 0 until found
    int32_t nUtilisation = -1;            // usage count, -1 until found
};
static_assert(offsetof(STRessourceModule, nNumero) == 0);
static_assert(offsetof(STRessourceModule, nLangue) == 4);
static_assert(offsetof(STRessourceModule, pbyDonnees) == 8);
static_assert(offsetof(STRessourceModule, nTaille) == 16);
static_assert(offsetof(STRessourceModule, nEncodage) == 20);
static_assert(offsetof(STRessourceModule, nUtilisation) == 24);
static_assert(sizeof(STRessourceModule) == 32);

// Head of a message entry in a block's buffer.
#pragma pack(push, 1)
struct STMessageEntete {
    uint16_t wTaille;    // 7 + packed length
    uint16_t wNumero;    // message number
    uint8_t byFlags;     // RES_FLAG_UTF16 | usage count
    uint16_t wLongueur;  // packed length
};
#pragma pack(pop)
static_assert(offsetof(STMessageEntete, wTaille) == 0);
static_assert(offsetof(STMessageEntete, wNumero) == 2);
static_assert(offsetof(STMessageEntete, byFlags) == 4);
static_assert(offsetof(STMessageEntete, wLongueur) == 5);
static_assert(sizeof(STMessageEntete) == 7);

// One language's messages.
struct STMessageBloc {
    const uint8_t* pbyBuffer;  // the entries
    uint32_t nTailleBuffer;    // bytes in pbyBuffer
    const uint32_t* pnIndex;   // entry offsets, ascending by message number
    uint32_t nNbMessage;       // entries in pnIndex
};

// A module's messages in its three languages.
struct STMessageTable {
    STMessageBloc stFR;  // language 12
    STMessageBloc stUS;  // every language but 10 and 12
    STMessageBloc stES;  // language 10
};

// Language numbers that select a block.
constexpr uint32_t RES_LANGUE_ESPAGNOL = 10;
constexpr uint32_t RES_LANGUE_FRANCAIS = 12;

// Finds p->nNumero in the block of p->nLangue by binary search and fills the
// packed bytes, their length, the encoding and the usage count. False, with
// the request unchanged, when the number is not there (or when an entry would
// reach past its buffer).
bool bGetResAnsi(const STMessageTable* pstTable, STRessourceModule* pstRes);
