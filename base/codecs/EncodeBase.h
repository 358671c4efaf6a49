// Binary-to-text encoders behind one interface: Base64 (own unpadded form,
// standard with and without line breaks, URL-safe), Base85 and two forms of
// UUEncode. Encoding with a null output counts; decoding never fails:
// characters outside an alphabet decode to the values each class states.
#pragma once
#include <cstdint>

class CEncodeBase {
public:
    virtual ~CEncodeBase();

    // Writes the text of nLength bytes and a terminating 0; returns the text
    // length without the 0. A null pszText only counts (allocate length + 1).
    // nGroupes: groups of four characters per line where the form breaks lines.
    virtual int nEncodeA(const void* pBytes, int nLength, int nGroupes, char* pszText);
    // Decodes a 0-terminated text; returns the bytes produced. A null pBytes
    // returns the number to allocate.
    virtual int nDecodeA(const char* pszText, void* pBytes);
    virtual char __cEncodeByte(uint8_t byValue) = 0;
    virtual uint8_t __byDecodeChar(char c) = 0;
    virtual bool __bDecoupeTexteEncodeEnLignedeTailleFixe() { return true; }

    // Encodes into a newly allocated (malloc) wide string owned by the caller.
    int nEncodeEtAlloue(const void* pBytes, int nLength, int nGroupes, wchar_t** ppszText);
    // Decodes a wide text through code page 1252 (null: empty text).
    int nDecodeW(const wchar_t* pszText, void* pBytes);
    // Decodes into a newly allocated (malloc) buffer owned by the caller.
    int nDecodeEtAlloue(const wchar_t* pszText, uint8_t** ppBytes);
};

// Base64 without padding; "=" reads as 63 like any other foreign character.
class CEncodeBase64ZTA : public CEncodeBase {
public:
    char __cEncodeByte(uint8_t byValue) override;
    uint8_t __byDecodeChar(char c) override;
};

// Padded Base64 with CR LF line breaks; "=" reads as 0.
class CEncodeBase64 : public CEncodeBase {
public:
    int nEncodeA(const void* pBytes, int nLength, int nGroupes, char* pszText) override;
    int nDecodeA(const char* pszText, void* pBytes) override;
    char __cEncodeByte(uint8_t byValue) override;
    uint8_t __byDecodeChar(char c) override;
};

class CEncodeBase64SansRC : public CEncodeBase64 {
public:
    bool __bDecoupeTexteEncodeEnLignedeTailleFixe() override { return false; }
};

// URL-safe alphabet ("-" and "_"); decoding also accepts "+" and "/".
class CEncodeBase64URL : public CEncodeBase64SansRC {
public:
    char __cEncodeByte(uint8_t byValue) override;
    uint8_t __byDecodeChar(char c) override;
};

// Ascii85 digits without the "z" abbreviation, delimiters or line breaks.
class CEncodeBase85 : public CEncodeBase {
public:
    int nEncodeA(const void* pBytes, int nLength, int nGroupes, char* pszText) override;
    int nDecodeA(const char* pszText, void* pBytes) override;
    char __cEncodeByte(uint8_t byValue) override;
    uint8_t __byDecodeChar(char c) override;
};

// The system's own UU layout: unpadded groups, lines of 45 groups, a "_"
// marker before a line when more than 45 bytes remain.
class CEncodeUUEncode : public CEncodeBase {
public:
    int nEncodeA(const void* pBytes, int nLength, int nGroupes, char* pszText) override;
    int nDecodeA(const char* pszText, void* pBytes) override;
    char __cEncodeByte(uint8_t byValue) override;
    uint8_t __byDecodeChar(char c) override;
};

// Standard UUEncode lines of 45 bytes with their length character.
class CEncodeUUEncodeStandard : public CEncodeBase {
public:
    int nEncodeA(const void* pBytes, int nLength, int nGroupes, char* pszText) override;
    int nDecodeA(const char* pszText, void* pBytes) override;
    char __cEncodeByte(uint8_t byValue) override;
    uint8_t __byDecodeChar(char c) override;
};
