// Regular-expression objects of the base library: a compiled pattern with
// the objects' syntax (CRegExpBase), and the object that matches it against
// 8-bit or wide text and rewrites text with a replacement (CRegExp). Wide
// text goes through code page 1252, so offsets are character offsets.
#pragma once
#include <cstdint>

#include "base/regex/ReEngine.h"

class CKVBufferMark;

class CRegExpBase {
public:
    CRegExpBase() = default;
    CRegExpBase(const CRegExpBase&) = delete;
    CRegExpBase& operator=(const CRegExpBase&) = delete;
    ~CRegExpBase();

    // Compiles with the objects' syntax (0x2B244, plus the bracket escape in
    // mode 1); case_sensitive 0 folds letters through the fixed code page
    // 1252 table. True when compiled.
    bool _bCompile(const char* pszPattern, int nCaseSensitive);
    // The same for a pattern converted from wide text: a byte whose entry in
    // pbyLitteral is non-zero is an ordinary character.
    bool _bCompile(const char* pszPattern, int nLongueur, int nCaseSensitive, const uint8_t* pbyLitteral);

    // The compiled state, in two nested sections of type 1 version 1.
    void Serialise(CKVBufferMark& clBuffer) const;
    // Reads it back; the program is checked before it is accepted. False for
    // a refused outer section or a damaged or invalid pattern (the object is
    // then not compiled); true without a pattern for a refused inner section.
    bool bDeserialise(CKVBufferMark& clBuffer);

    bool bCompile() const { return m_nCompile != 0; }
    void SetMode(int nMode) { m_nMode = nMode; }
    int nGetMode() const { return m_nMode; }
    const kvregex::re_pattern_buffer& rGetBuffer() const { return m_Buffer; }

protected:
    void Libere();

    kvregex::re_pattern_buffer m_Buffer;
    int32_t m_nCompile = 0;
    int32_t m_nMode = 0;
};

class CRegExp : public CRegExpBase {
public:
    CRegExp() = default;
    ~CRegExp();

    // 0 on success, -1 when the pattern is invalid. A character of a wide
    // pattern without a code page 1252 byte is an ordinary '?'.
    int nCompile(const char* pszPattern);
    int nCompile(const wchar_t* pszPattern);

    // Anchored match at nStart over nLongueur characters (0: the whole
    // text): the length matched, -1 for no match, -2 when nothing is
    // compiled or the matcher gave up. The groups stay in the registers.
    int nMatch(const char* pszTexte, int nStart, int nLongueur);
    int nMatch(const wchar_t* pszTexte, int nStart, int nLongueur);
    // True when the pattern matches the whole text.
    bool bMatch(const char* pszTexte);
    bool bMatch(const wchar_t* pszTexte);

    // Copies the text, replacing each match (of length above 0, tried at
    // each position from the start) by the expansion of the replacement:
    // "%%" a '%', "%1".."%9" a group, "%A0".."%A9" / "%a0".."%a9" a group in
    // upper / lower case (0: the whole match); '%' before anything else gives
    // nothing and takes both characters, and a final '%' gives nothing. The
    // whole call has one step budget: when the matcher gives up, the rest of
    // the text is copied as it stands. The result is freed with free().
    wchar_t* pszRemplace(const wchar_t* pszTexte, const wchar_t* pszRemplacement);

    bool bDeserialise(CKVBufferMark& clBuffer);

    const kvregex::re_registers& rGetRegistres() const { return m_Regs; }

private:
    void LibereRegistres();

    kvregex::re_registers m_Regs;
};

// Compiles the pattern into a temporary object and answers bMatch of the
// text; false when the pattern does not compile.
bool bRegExpMatch(const wchar_t* pszPattern, const wchar_t* pszTexte);
