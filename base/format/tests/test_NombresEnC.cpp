// Numbers written by the library's printf family under a French locale (','
// as the decimal point, a space between thousands), as a GUI application
// sets it: they keep the "C" locale's form, while 8-bit texts are still
// decoded in the process's encoding.
#include <gtest/gtest.h>
#include <langinfo.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "base/files/MemoryStream.h"
#include "base/format/FormatMessage.h"
#include "base/format/NombresEnC.h"
#include "base/format/WinPrintf.h"
#include "base/strings/Tstring.h"
#include "base/strings/kldstr.h"
#include "base/testing/LocaleFrancaise.h"
#include "base/testing/TestSupport.h"

namespace {

std::string sMessageA(const char* pszFormat, ...) {
    char sz[128];
    va_list args;
    va_start(args, pszFormat);
    FormatMessageA(FORMAT_MESSAGE_FROM_STRING, pszFormat, 0, 0, sz, sizeof sz, &args);
    va_end(args);
    return sz;
}

// The C library's newlocale() does not free its copy of LOCPATH when the
// variable is set (one small block per call); the French locale is reached
// through LOCPATH. Only that allocation is let through.
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

// The strings take their memory from the services' allocator.
class NombresEnC : public CFixtureServices {};

}  // namespace

TEST_F(NombresEnC, PrintfFamilyIgnoresTheProcessDecimalPoint) {
    KV_LOCALE_FRANCAISE(fr);
    // The platform's own printf does change: what the family must not do.
    char szPlateforme[32];
    std::snprintf(szPlateforme, sizeof szPlateforme, "%.2f", 1.5);
    ASSERT_STREQ(szPlateforme, "1,50");

    wchar_t w[64];
    ASSERT_GT(swprintfWin(w, 64, L"%.2f %g %e %d %S", 1.5, 0.25, 1e10, -1234567, "\xc3\xa9t\xc3\xa9"), 0);
    EXPECT_STREQ(w, L"1.50 0.25 1.000000e+10 -1234567 \u00e9t\u00e9");
    ASSERT_GT(swprintfWin(w, 64, L"%'d %'.1f", 1234567, 1234.5), 0);
    EXPECT_STREQ(w, L"1234567 1234.5");
    ASSERT_GT(snwprintfWin(w, 64, L"%5.1f|%-6.3Lf|", -2.25, 3.5L), 0);
    EXPECT_STREQ(w, L" -2.2|3.500 |");

    char sz[64];
    ASSERT_GT(sznprintf(sz, 63, "%.3f %s %lc", 2.5, "\xc3\xa9", L'\u00e8'), 0);
    EXPECT_STREQ(sz, "2.500 \xc3\xa9 \xc3\xa8");
    EXPECT_EQ(sMessageA("%.1f", 0.5), "0.5");

    CTStringAnsi sAnsi;
    sAnsi.printf("%.1f", 7.5);
    EXPECT_STREQ(sAnsi.pszGet(), "7.5");
    CXYString<char> sKl;
    sKl.nPrintf("%.1f", 8.5);
    EXPECT_STREQ(sKl.pszGet(), "8.5");
    CXYString<wchar_t> sKlW;
    sKlW.nPrintf(L"%.1f", 9.5);
    EXPECT_STREQ(sKlW.pszGet(), L"9.5");

    CMemoryStream* pFlux = new CMemoryStream;
    pFlux->AddRef();
    ASSERT_TRUE(pFlux->bOpen(L"m", IXStream::eACCESS_READWRITE, IXStream::eSHARE_NOLOCK, IXStream::eCREATE_CREATE,
                             IXStream::eFLAG_NONE, nullptr));
    ASSERT_TRUE(pFlux->bWriteString("%.1f", 4.5));
    EXPECT_EQ(std::string(static_cast<const char*>(pFlux->pGetAddress()), size_t(pFlux->oGetSize())), "4.5");
    pFlux->Close();
    pFlux->dwRelease();

    // The process locale is given back whole after each call.
    EXPECT_STREQ(nl_langinfo(RADIXCHAR), ",");
}

TEST_F(NombresEnC, ScopeKeepsTheTextEncoding) {
    KV_LOCALE_FRANCAISE(fr);
    {
        CNombresEnC nombres;
        EXPECT_STREQ(nl_langinfo(RADIXCHAR), ".");
        EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    }
    EXPECT_STREQ(nl_langinfo(RADIXCHAR), ",");
}
