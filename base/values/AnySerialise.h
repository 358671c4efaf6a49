// Stored form of values: how a CAny is written into a serialisation buffer
// (CAny::Serialise) and read back (CAny::Deserialise, LoadAnyFromBuffer).
// The replication files keep their values in this form, so the bytes below
// are a file format. Everything is little-endian, without padding.
//
// Current form: a 10-byte header (STAnyEnteteStockage), then the value bytes
// of the type code:
//   1, 4, 8, 11: 4 bytes          2, 6, 17: 1 byte        3, 7: 2 bytes
//   5, 9, 12, 14, 26, 27: 8 bytes 10: the CMoney's 10     13: the decimal's 18
//   16, 110: the text in UTF-16, then a zero unit   81: the character in
//   UTF-16 (1 or 2 units, no terminator)   18, 19: the bytes and a zero
//   24, 25: the low byte of each of the 8 / 9 characters   128, 129: the 8 /
//   9 characters   28: the bytes   154: 16 bytes   155: 32 bytes
//   every other type: nothing, only the type word.
// Older form (read only): a type word; unless its type code is 0, a 32-bit
// length m and m bytes of the holder's data (texts with their terminator,
// wide characters 4 bytes each). The two are told apart by the first 16
// bits: the current form's marker has bits 15 and 0 set, and a type word
// never has bit 15.
#pragma once
#include <cstddef>
#include <cstdint>

class CAny;
class CKVBuffer;

// Marker of the current form, and the header length its writer stores.
constexpr uint16_t ANY_MARQUE_STOCKAGE = 0x8001;
constexpr uint16_t ANY_TAILLE_ENTETE_STOCKAGE = 4;

// Header of the current form.
#pragma pack(push, 1)
struct STAnyEnteteStockage {
    uint16_t wMarque;        // ANY_MARQUE_STOCKAGE
    uint32_t dwTaille;       // bytes after this field: header length + value length
    uint16_t wTailleEntete;  // bytes from this field to the value (4; a later writer may add fields)
    uint16_t wType;          // the whole type word, flags included
};
#pragma pack(pop)
static_assert(sizeof(STAnyEnteteStockage) == 10);
static_assert(offsetof(STAnyEnteteStockage, dwTaille) == 2);
static_assert(offsetof(STAnyEnteteStockage, wTailleEntete) == 6);
static_assert(offsetof(STAnyEnteteStockage, wType) == 8);

// Reads one value in the older form at the buffer's position into clValeur
// and moves past it. The length is limited to the bytes present. Throws the
// buffer's reading error when the type word or the length is missing; the
// value and the position are then unchanged.
void LoadAnyFromBuffer(CKVBuffer& clBuffer, CAny& clValeur);
