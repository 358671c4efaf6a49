// The stand-in host's locale service (code page 1252, French locale by
// default). It records the locale identifier and flags of every call so that
// tests can check what callers pass.
#pragma once
#include <mutex>
#include <vector>

#include "IInfoLocale.h"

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
    int nCompareStringA(unsigned lcid, unsigned flags, const char* s1, int n1, const char* s2, int n2) override;
    int nCompareStringW(unsigned lcid, unsigned flags, const wchar_t* s1, int n1, const wchar_t* s2, int n2) override;
    int nCompareStringCurrentA(unsigned flags, const char* s1, int n1, const char* s2, int n2) override;
    int nCompareStringCurrentW(unsigned flags, const wchar_t* s1, int n1, const wchar_t* s2, int n2) override;
    int nMapStringSortA(unsigned lcid, char* out, int cap, const char* in, int n) override;
    void InfoLocaleReserved10() override {}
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

    // Calls recorded since the last EffaceJournal.
    std::vector<STAppel> Journal() const;
    void EffaceJournal();

private:
    void Note(int slot, unsigned lcid, unsigned flags);

    int m_nCodePage = 1252;
    unsigned m_nLCID = 0x040C;
    int m_nChangeCharset = 0;
    mutable std::mutex m_mutex;
    std::vector<STAppel> m_journal;
};
