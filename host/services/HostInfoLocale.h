// The stand-in host's locale service: code page 1252 and the French locale
// (0x040C) by default, both settable. It folds case (Latin-1 and Latin
// Extended-A by its own table, the platform's towupper/towlower beyond) and
// accents (Latin-1 letters and the Latin Extended letters of code page 1252;
// Œ and œ stay as they are), drops white space and punctuation on request,
// and compares at three levels (letters, then accents, then case) unless the
// flags ignore them. 8-bit texts are code page 1252 bytes. It records the
// slot, locale identifier and flags of every call so that tests can check
// what callers pass.
#pragma once
#include <mutex>
#include <vector>

#include "base/abi/IInfoLocale.h"

class CHostInfoLocale final : public IInfoLocale {
public:
    struct STAppel {
        int nSlot;
        unsigned nLCID;
        unsigned nFlags;
    };

    void InfoLocaleReserved0() override {}
    void InfoLocaleReserved1() override {}
    int nGetCurrentChangeCharset() override { return m_nChangeCharset; }
    int nGetCurrentCodePage() override { return m_nCodePage; }
    unsigned int nGetCurrentLCID() override { return m_nLCID; }
    // Comparison flags: 0x1 ignores case, 0x2 accents, 0x4 white space and
    // punctuation; other bits are recorded and otherwise ignored.
    int nCompareStringA(unsigned lcid, unsigned flags, const char* s1, int n1, const char* s2, int n2) override;
    int nCompareStringW(unsigned lcid, unsigned flags, const wchar_t* s1, int n1, const wchar_t* s2, int n2) override;
    int nCompareStringCurrentA(unsigned flags, const char* s1, int n1, const char* s2, int n2) override;
    int nCompareStringCurrentW(unsigned flags, const wchar_t* s1, int n1, const wchar_t* s2, int n2) override;
    // Sort key: the text upper-cased without accents.
    int nMapStringSortA(unsigned lcid, char* out, int cap, const char* in, int n) override;
    void InfoLocaleReserved10() override {}
    // Mapping flags 0x1 upper case, 0x2 no accents, 0x4 no white space or
    // punctuation, 0x100 lower case (0x1 wins over 0x100). A length of -1
    // means up to the terminator, which is neither counted nor written. With
    // no output (null, or cap 0) the count needed; otherwise at most cap
    // characters are written and counted. out may be in.
    int nMapStringA(unsigned lcid, unsigned flags, char* out, int cap, const char* in, int n) override;
    int nMapStringW(unsigned lcid, unsigned flags, wchar_t* out, int cap, const wchar_t* in, int n) override;
    int nMapStringFlagsA(unsigned flags, char* out, int cap, const char* in, int n) override;
    int nMapStringFlagsW(unsigned flags, wchar_t* out, int cap, const wchar_t* in, int n) override;
    unsigned int nGetSafeCurrentLCID() override { return m_nLCID; }
    void InfoLocaleReserved16() override {}
    void InfoLocaleReserved17() override {}
    IInfoLocale& riPrepareForMultipleCalls() override { return *this; }

    void SetCodePage(int n) { m_nCodePage = n; }
    void SetLCID(unsigned n) { m_nLCID = n; }
    void SetChangeCharset(int n) { m_nChangeCharset = n; }

    // Calls recorded since the last EffaceJournal (the latest 32,768 at least
    // once more than 65,536 were made).
    std::vector<STAppel> Journal() const;
    void EffaceJournal();

    // The folding of one character under mapping flags; false when it maps
    // to nothing (flag 0x4 on white space or punctuation).
    static bool s_bMappe(wchar_t c, unsigned flags, wchar_t& out);
    // Code page 1252, as this service reads 8-bit texts: a byte's character,
    // and a character's byte (false when the page has none).
    static wchar_t s_cDepuis1252(char b);
    static bool s_bVers1252(wchar_t c, char& b);

private:
    void Note(int slot, unsigned lcid, unsigned flags);

    int m_nCodePage = 1252;
    unsigned m_nLCID = 0x040C;
    int m_nChangeCharset = 0;
    mutable std::mutex m_mutex;
    std::vector<STAppel> m_journal;
};
