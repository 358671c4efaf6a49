// The system's own symmetric cipher: mixes a buffer in place with a 16-byte
// key, never changing its length. The key is set directly or derived from a
// password. One block enciphered by one module is deciphered by another, so
// the constants below are fixed once here for every module.
//
// This cipher only obscures data. It is home-made, deterministic, keyed by
// built-in constants and carries no IV and no MAC: the same input always
// gives the same output and tampering goes unnoticed. Deciphering with a
// wrong key or password gives garbage of the same length and no error: by
// its format nothing can tell. Nothing may rely on it to protect a secret
// (the serialisation buffer's cipher stage and the default pass phrase of
// base/serial/KVBuffer.h are obscuring too, nothing more).
#pragma once
#include <cstdint>

#include "base/platform/KVUnknown.h"

namespace CryptConst {
// Starting state of every derived key, and the key an empty password gives.
inline constexpr uint8_t K0[16] = {0x3A, 0x91, 0x5C, 0xE7, 0x12, 0x6B, 0xD4, 0x80,
                                   0x2F, 0xB8, 0x47, 0x9E, 0x05, 0xC3, 0x76, 0xE1};
// Key that enciphers the password material during derivation.
inline constexpr uint8_t K1[16] = {0xC5, 0x0E, 0x7B, 0x24, 0xF9, 0x63, 0x1D, 0xA8,
                                   0x56, 0x8F, 0x31, 0xEC, 0x9A, 0x47, 0xD2, 0x6E};
// Modulus applied to the first material byte.
inline constexpr int M = 97;
// Addend of a one-byte buffer.
inline constexpr uint8_t A = 0x5B;
// Addend of the middle byte of an odd-length buffer.
inline constexpr uint8_t B = 0xA7;
}  // namespace CryptConst

// Abstract cipher: key storage, key setting and password conversion.
class CCrypt : public CKVUnknown {
public:
    CCrypt() = default;
    ~CCrypt() override;

    // Material longer than 16 bytes: its first 16 are the key; shorter
    // material is followed by zeros. Returns true.
    virtual bool bSetCryptKey(const void* pMaterial, int nLength);
    // Copies the 16 bytes. Returns true.
    virtual bool bSetCryptKey(const uint8_t abyKey[16]);
    // Wide password to key: its code page 1252 bytes when the text survives
    // the round trip through 1252, otherwise its UTF-16 units (low byte
    // first). A null text is empty material.
    virtual void BuildCryptKey(uint8_t abyKey[16], const wchar_t* pszText);
    // 8-bit password to key: its bytes (null: empty material).
    virtual void BuildCryptKeyAnsi(uint8_t abyKey[16], const char* pszText);
    virtual bool bSetPassword(const wchar_t* pszText) = 0;
    virtual bool bSetPasswordAnsi(const char* pszText) = 0;
    // Encipher / decipher in place; a null key means the object's key.
    virtual void Crypt(void* pBuffer, int nLength, const uint8_t* pbyKey) = 0;
    virtual void Uncrypt(void* pBuffer, int nLength, const uint8_t* pbyKey) = 0;
    virtual void BuildCryptKeyBinary(uint8_t abyKey[16], const void* pBytes, int nLength) = 0;
    // The cipher keeps lengths: both return n.
    virtual int nGetCodedSize(int n);
    virtual int nGetPlaintextSize(int n);

    const uint8_t* pbyGetKey() const { return m_abyKey; }

protected:
    uint8_t m_abyKey[16] = {};
};

// The one implementation: the mixing and the key derivation.
class CCryptHomeMade : public CCrypt {
public:
    bool bSetPassword(const wchar_t* pszText) override;
    bool bSetPasswordAnsi(const char* pszText) override;
    void Crypt(void* pBuffer, int nLength, const uint8_t* pbyKey) override;
    void Uncrypt(void* pBuffer, int nLength, const uint8_t* pbyKey) override;
    void BuildCryptKeyBinary(uint8_t abyKey[16], const void* pBytes, int nLength) override;
};
