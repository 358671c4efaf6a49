// Fixtures the base library's tests share: the module's service pointers set
// to the stand-in host's services for one test and put back after it, a
// category of the C library's locale kept for a scope, and the counted
// strings' text as a standard string.
#pragma once
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "host/services/HostInfoLocale.h"

class CHostStrMemAlloc;
class IInfoLocale;
class IStrMemAlloc;
template <typename T>
class CXYString;

using AStr = CXYString<char>;
using WStr = CXYString<wchar_t>;

// The characters of a counted string, embedded zeros included.
template <typename T>
std::basic_string<T> Txt(const CXYString<T>& s) {
    return std::basic_string<T>(s.pszGet(), static_cast<size_t>(s.nGetLength()));
}

// The host's string allocator, the one CFixtureServices installs.
CHostStrMemAlloc& Alloc();

// Keeps one category of the C library's locale for a scope and gives it back
// at the end; sets it first to pszLocale when one is given.
class CLocaleGardee {
public:
    explicit CLocaleGardee(int nCategorie, const char* pszLocale = nullptr);
    ~CLocaleGardee();
    CLocaleGardee(const CLocaleGardee&) = delete;
    CLocaleGardee& operator=(const CLocaleGardee&) = delete;

    // The locale as it was when the scope began.
    const std::string& sAvant() const { return m_sAvant; }

private:
    int m_nCategorie;
    std::string m_sAvant;
};

// A test run under the "C" locale (every category), restored afterwards.
class CFixtureLocaleC : public ::testing::Test {
private:
    CLocaleGardee m_gardeLocale{LC_ALL, "C"};
};

// A test run with the host's locale service (code page 1252 and 0x040C
// unless the test changes them) as the module's, the previous one put back
// afterwards.
class CFixtureLocale : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CHostInfoLocale m_locale;

private:
    IInfoLocale* m_piLocaleAvant = nullptr;
};

// The host's locale service and string allocator for the test. Every buffer
// allocated during the test must be given back by its end (no leak, no
// double release); failures the test arms in the allocator are disarmed.
class CFixtureServices : public CFixtureLocale {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    IStrMemAlloc* m_piAllocAvant = nullptr;
    long m_nVivants = 0;
};
