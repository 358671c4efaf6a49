// The system's RC5 cipher: RC5-32 with a 16-byte key and r rounds, in CBC
// mode on the complete 8-byte blocks, and a 4-bit form of the same rounds on
// the trailing bytes, so that a buffer is ciphered in place and keeps its
// length. The key is set directly or derived from a password through the
// cipher's own hash. The replication module builds it with 16 rounds, the
// ODBC driver with 8.
//
// This is a stored format, kept exactly so that data written earlier stays
// readable, and it is weak: the initial vector is always zero (equal
// plaintexts give equal ciphertexts), the trailing bytes get a 4-bit cipher,
// there is no MAC, and the password hash is a SHA-0-like compression without
// the rotation of its message expansion and without salt. Deciphering with a
// wrong key gives garbage of the same length and no error. Nothing new may
// use it to protect a secret.
#pragma once
#include <cstdint>

#include "base/codecs/Crypt.h"

// Positions of the operations in the object's table of virtual operations,
// as a module compiled against this class calls them.
namespace CryptRC5Slot {
enum : int {
    DestructeurComplet = 0,
    DestructeurDelete = 1,
    dwRelease = 2,
    bSetCryptKeyOctets = 3,
    bSetCryptKey16 = 4,
    BuildCryptKey = 5,
    BuildCryptKeyAnsi = 6,
    bSetPassword = 7,
    bSetPasswordAnsi = 8,
    Crypt = 9,
    Uncrypt = 10,
    BuildCryptKeyBinary = 11,
    nGetCodedSize = 12,
    nGetPlaintextSize = 13,
};
}  // namespace CryptRC5Slot

class CCryptRC5 : public CCrypt {
public:
    // The published range of the number of rounds.
    static constexpr int nRoundsMin = 1;
    static constexpr int nRoundsMax = 255;
    static constexpr bool bRoundsValid(int nRounds) { return nRounds >= nRoundsMin && nRounds <= nRoundsMax; }

    // Throws std::invalid_argument when nRounds is outside 1 to 255: the
    // rounds size the key table (2r + 2 words), so any other value is
    // refused before anything is allocated.
    explicit CCryptRC5(int nRounds);
    ~CCryptRC5() override;
    CCryptRC5(const CCryptRC5&) = delete;
    CCryptRC5& operator=(const CCryptRC5&) = delete;

    // The base rule on the material (first 16 bytes, or completed with
    // zeros), then the key expansion; false when the table cannot be
    // allocated (the object then has no table).
    bool bSetCryptKey(const void* pMaterial, int nLength) override;
    // The same key as the current one with a table already built answers
    // true at once; any other key is stored and expanded.
    bool bSetCryptKey(const uint8_t abyKey[16]) override;
    bool bSetPassword(const wchar_t* pszText) override;
    bool bSetPasswordAnsi(const char* pszText) override;
    // In place, length unchanged; a non-null key is set first. Without a
    // table (no key set, or its allocation failed) the buffer is left as it
    // is. A null buffer or a length of 0 or less does nothing.
    void Crypt(void* pBuffer, int nLength, const uint8_t* pbyKey) override;
    void Uncrypt(void* pBuffer, int nLength, const uint8_t* pbyKey) override;
    // The password hash: 16 bytes from bytes 0 to nLength - 1 (a null
    // pointer or a length of 0 or less is empty material).
    void BuildCryptKeyBinary(uint8_t abyKey[16], const void* pBytes, int nLength) override;

    int nGetRounds() const { return m_nRounds; }
    // The expanded key table (2r + 2 words), null until a key is set.
    const uint32_t* pdwGetKeyTable() const { return m_pdwS; }

private:
    bool bExpandKey();

    int32_t m_nRounds;
    uint32_t* m_pdwS = nullptr;
};
