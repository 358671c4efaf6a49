/*
 * Turns passwords into 16-byte keys and mixes buffers in place with them. Text is first reduced to
 * bytes, which BuildCryptKeyBinary folds into the key with the same mixing that enciphers data.
 * CryptBytes walks the buffer once, changing a byte and its mirror at each step, and UncryptBytes
 * takes the same steps backwards. Any change to one must be mirrored in the other, and a change to
 * the mixing also changes the keys derived from passwords.
 */
#include "base/codecs/Crypt.h"

#include <cstring>
#include <cwchar>
#include <vector>

#include "base/text/STRCP1252.h"
#include "base/text/xEmulUnicode.h"

CCrypt::~CCrypt() = default;

bool CCrypt::bSetCryptKey(const void* pMaterial, int nLength) {
    // Cleared first so that short material leaves no tail of the previous key: 3 bytes are
    // followed by 13 zeros.
    std::memset(m_abyKey, 0, sizeof m_abyKey);
    if (nLength > 16) nLength = 16;
    if (nLength > 0 && pMaterial) std::memcpy(m_abyKey, pMaterial, size_t(nLength));
    return true;
}

bool CCrypt::bSetCryptKey(const uint8_t abyKey[16]) {
    std::memcpy(m_abyKey, abyKey, sizeof m_abyKey);
    return true;
}

void CCrypt::BuildCryptKey(uint8_t abyKey[16], const wchar_t* pszText) {
    if (!pszText) {
        BuildCryptKeyBinary(abyKey, nullptr, 0);
        return;
    }
    const int nChars = int(std::wcslen(pszText));
    // Through code page 1252 and back: the 8-bit bytes are the material
    // when nothing was lost on the way.
    std::vector<char> ansi(size_t(nChars) + 1);
    STR_WideCharToCP1252(pszText, nChars, ansi.data(), nChars + 1, nullptr, nullptr);
    std::vector<wchar_t> back(size_t(nChars) + 1);
    STR_CP1252ToWideChar(ansi.data(), nChars, back.data(), nChars + 1);
    if (std::wmemcmp(back.data(), pszText, size_t(nChars)) == 0) {
        BuildCryptKeyBinary(abyKey, ansi.data(), nChars);
        return;
    }
    const int nUnits = WideCharToUTF16(pszText, nChars, nullptr, 0);
    std::vector<unsigned short> units(size_t(nUnits) + 1);
    // The first call measured the text, since a character beyond U+FFFF takes two units and the
    // count can exceed nChars.
    const int nWritten = WideCharToUTF16(pszText, nChars, units.data(), nUnits + 1);
    std::vector<uint8_t> material(size_t(nWritten) * 2);
    for (int i = 0; i < nWritten; ++i) {
        material[size_t(i) * 2] = uint8_t(units[size_t(i)] & 0xFF);
        material[size_t(i) * 2 + 1] = uint8_t(units[size_t(i)] >> 8);
    }
    BuildCryptKeyBinary(abyKey, material.data(), int(material.size()));
}

void CCrypt::BuildCryptKeyAnsi(uint8_t abyKey[16], const char* pszText) {
    BuildCryptKeyBinary(abyKey, pszText, pszText ? int(std::strlen(pszText)) : 0);
}

int CCrypt::nGetCodedSize(int n) { return n; }
int CCrypt::nGetPlaintextSize(int n) { return n; }

bool CCryptHomeMade::bSetPassword(const wchar_t* pszText) {
    BuildCryptKey(m_abyKey, pszText);
    return true;
}

bool CCryptHomeMade::bSetPasswordAnsi(const char* pszText) {
    BuildCryptKeyAnsi(m_abyKey, pszText);
    return true;
}

namespace {
// The byte that enciphers a one-byte buffer: from the key's four
// little-endian words summed without overflow.
uint8_t byCryptSingle(const uint8_t* k) {
    uint64_t s = 0;
    for (int w = 0; w < 4; ++w)
        s += uint64_t(k[w * 4]) | uint64_t(k[w * 4 + 1]) << 8 | uint64_t(k[w * 4 + 2]) << 16 |
             uint64_t(k[w * 4 + 3]) << 24;
    // Adds bits 16 to 23 of the sum to bits 0 to 7 and drops the rest.
    return uint8_t(s + (s >> 16));
}

void CryptBytes(uint8_t* b, int n, const uint8_t* k) {
    if (n <= 0) return;
    // A single byte is its own last byte: the general step would add it to itself, lose its top
    // bit and could not be undone.
    if (n == 1) {
        b[0] = uint8_t(uint8_t(b[0] - CryptConst::A) ^ byCryptSingle(k));
        return;
    }
    b[0] = uint8_t((b[0] + b[n - 1]) ^ k[15]);
    for (int i = 1; i < n; ++i) {
        const int j = (i - 1) % 16;
        const int m = n - 1 - i;
        // The two positions meet in the middle of an odd length, for example at i = 2 when n = 5.
        // That byte has no partner, so a constant replaces it.
        if (i != m) {
            const uint8_t x = uint8_t((b[i] + b[i - 1] + b[m]) ^ k[15 - j]);
            b[i] = x;
            b[m] = uint8_t((x + b[m]) ^ k[j]);
        } else {
            const uint8_t x = uint8_t((b[i] + b[i - 1]) ^ k[15 - j]);
            b[i] = uint8_t((x + CryptConst::B) ^ k[j]);
        }
    }
}

void UncryptBytes(uint8_t* b, int n, const uint8_t* k) {
    if (n <= 0) return;
    if (n == 1) {
        b[0] = uint8_t((b[0] ^ byCryptSingle(k)) + CryptConst::A);
        return;
    }
    for (int i = n - 1; i >= 1; --i) {
        const int j = (i - 1) % 16;
        const int m = n - 1 - i;
        if (i != m) {
            const uint8_t y = b[i];
            // The mirror byte comes first: the next line subtracts its restored value, and in an
            // even length it can also be b[i - 1], as for n = 4 and i = 2.
            b[m] = uint8_t((b[m] ^ k[j]) - y);
            b[i] = uint8_t((y ^ k[15 - j]) - b[m] - b[i - 1]);
        } else {
            b[i] = uint8_t((uint8_t(uint8_t((b[i] ^ k[j]) - CryptConst::B) ^ k[15 - j])) - b[i - 1]);
        }
    }
    b[0] = uint8_t((b[0] ^ k[15]) - b[n - 1]);
}
}  // namespace

void CCryptHomeMade::Crypt(void* pBuffer, int nLength, const uint8_t* pbyKey) {
    // A key passed here serves this call alone; the object's key is unchanged.
    CryptBytes(static_cast<uint8_t*>(pBuffer), nLength, pbyKey ? pbyKey : m_abyKey);
}

void CCryptHomeMade::Uncrypt(void* pBuffer, int nLength, const uint8_t* pbyKey) {
    UncryptBytes(static_cast<uint8_t*>(pBuffer), nLength, pbyKey ? pbyKey : m_abyKey);
}

void CCryptHomeMade::BuildCryptKeyBinary(uint8_t abyKey[16], const void* pBytes, int nLength) {
    // Written before the material is read, so pBytes must not overlap abyKey.
    std::memcpy(abyKey, CryptConst::K0, 16);
    if (nLength <= 0 || !pBytes) return;
    // A copy: the caller's bytes stay as they are.
    std::vector<uint8_t> d(static_cast<const uint8_t*>(pBytes), static_cast<const uint8_t*>(pBytes) + nLength);
    // The remainder is signed: 99 becomes 2, while 200, read as -56, stays 200.
    d[0] = uint8_t(int(int8_t(d[0])) % CryptConst::M);
    for (int i = 1; i < nLength; ++i) d[size_t(i)] ^= d[size_t(i) - 1];
    CryptBytes(d.data(), nLength, CryptConst::K1);
    // At least 16 steps, so each key byte is written. Shorter material repeats; with 20 bytes, key
    // bytes 0 to 3 are written twice.
    const int c = nLength <= 16 ? 16 : nLength;
    for (int j = 0; j < c; ++j)
        abyKey[j % 16] = uint8_t((d[size_t(j % nLength)] + abyKey[(j + 1) % 16]) ^ uint8_t((uint64_t(j) * uint64_t(c)) % 256));
}
