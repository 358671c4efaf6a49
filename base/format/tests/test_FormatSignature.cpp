// The arguments a printf-style format reads: the table below gives formats
// with the argument list they read ("-" for a format refused as malformed
// or unsafe), in the wide conventions of the library's printf.
#include <gtest/gtest.h>
#include <printf.h>

#include <cerrno>
#include <cstdarg>
#include <cwchar>
#include <string>
#include <vector>

#include "base/format/FormatMessage.h"
#include "base/format/FormatSignature.h"
#include "base/format/WinPrintf.h"
#include "base/testing/TestSupport.h"
#include "base/text/STR.h"

namespace {

std::string sSignature(const wchar_t* psz, int nLen = -1) {
    CSignatureFormat sig;
    if (!sig.bAnalyse(psz, nLen)) {
        EXPECT_FALSE(sig.bValide());
        return "-";
    }
    char sz[4 * CSignatureFormat::NB_ARGUMENT_MAX + 8];
    sig.Decrit(sz, sizeof sz);
    return sz;
}

TEST(FormatSignature, ArgumentsReadByEachFormat) {
    const struct {
        const wchar_t* pszFormat;
        const char* pszAttendu;
    } cas[] = {
        {L"", "none"},
        {L"no placeholder", "none"},
        {L"100 %% done", "none"},
        {L"%%s is not a conversion", "none"},
        {L"%s", "s"},
        {L"%ls %hs %S %lS %hS", "s,S,S,s,S"},
        {L"%d %i %u %x %X %o %c %C", "d,d,d,d,d,d,d,d"},
        {L"%hd %hhu", "d,d"},
        {L"%ld %lld %qd %jd %zu %Zu %td %I64d %I32d", "I64d,I64d,I64d,I64d,I64d,I64d,I64d,I64d,d"},
        {L"%Id %-I64x %I32x %Iu", "I64d,I64d,d,I64d"},  // 'I' alone: the size of a pointer
        {L"%ws %wc %wS %wC", "s,d,s,d"},
        {L"%hf %lf %llf %qf %jf %zf %tf %If %I32f %I64f %wf %Lf", "f,f,f,f,f,f,f,f,f,f,f,Lf"},
        {L"%f %e %g %a %E %G %A %F %Lf", "f,f,f,f,f,f,f,f,Lf"},
        {L"%p", "p"},
        {L"%-+ #0'12.4d", "d"},
        {L"%*d", "d,d"},
        {L"%.*s", "d,s"},
        {L"%*.*f", "d,d,f"},
        {L"%2$d %1$s", "s,d"},
        {L"%1$s %1$s", "s"},
        {L"%2$*1$d", "d,d"},
        {L"%1$s %% %m", "s"},
        {L"%m", "none"},
        {L"%s\n\u00a7\n%d", "s,d"},
        // Refused.
        {L"100 %", "-"},
        {L"%", "-"},
        {L"%n", "-"},
        {L"%hn", "-"},
        {L"%k", "-"},
        {L"%hhs", "-"},
        {L"%hhc", "-"},
        {L"%lls", "-"},
        {L"%I64s", "-"},
        {L"%wd", "-"},
        {L"%lp", "-"},
        {L"%I5d", "-"},
        {L"%y", "-"},
        {L"% d", "d"},  // a space flag is a flag
        {L"%1$s %d", "-"},
        {L"%d %1$s", "-"},
        {L"%2$s", "-"},
        {L"%1$s %1$d", "-"},
        {L"%*1$d", "-"},
        {L"%Ld", "-"},
        {L"%99999999999d", "-"},
        {L"%65$d", "-"},
        {L"%1$m %d", "-"},
    };
    for (const auto& c : cas) EXPECT_EQ(sSignature(c.pszFormat), c.pszAttendu) << std::wstring(c.pszFormat).c_str();
}

// glibc's own reading of a format (parse_printf_format) as the peer: the
// same number of arguments, each of the same kind. glibc gives "%s" and
// "%S" the opposite text widths and knows neither I64 nor w, so the kinds
// compared are integer, 64-bit integer, double, long double, text, pointer
// ("q", which the library reads as "ll", glibc reports as an int: left out).
std::string sSelonGlibc(const char* psz) {
    std::vector<int> v(CSignatureFormat::NB_ARGUMENT_MAX);
    const size_t n = parse_printf_format(psz, v.size(), v.data());
    std::string s;
    for (size_t i = 0; i < n && i < v.size(); ++i) {
        const int t = v[i];
        const char* k;
        if ((t & ~PA_FLAG_MASK) == PA_STRING || (t & ~PA_FLAG_MASK) == PA_WSTRING) k = "txt";
        else if (t & PA_FLAG_PTR) k = "ptr-to";
        else if ((t & ~PA_FLAG_MASK) == PA_POINTER) k = "p";
        else if ((t & ~PA_FLAG_MASK) == PA_DOUBLE) k = (t & PA_FLAG_LONG_DOUBLE) ? "Lf" : "f";
        else if ((t & ~PA_FLAG_MASK) == PA_INT) k = (t & (PA_FLAG_LONG | PA_FLAG_LONG_LONG)) ? "I64d" : "d";
        else k = "d";  // characters
        s += (i ? "," : "") + std::string(k);
    }
    return n == 0 ? "none" : s;
}

std::string sSelonNous(const char* psz) {
    CSignatureFormat sig;
    if (!sig.bAnalyse(psz)) return "-";
    std::string s;
    for (int i = 0; i < sig.nGetNbArgument(); ++i) {
        const char* k = "?";
        switch (sig.eGetArgument(i)) {
        case CSignatureFormat::ARG_ENTIER: k = "d"; break;
        case CSignatureFormat::ARG_ENTIER64: k = "I64d"; break;
        case CSignatureFormat::ARG_REEL: k = "f"; break;
        case CSignatureFormat::ARG_REEL_LONG: k = "Lf"; break;
        case CSignatureFormat::ARG_TEXTE: case CSignatureFormat::ARG_TEXTE_8BITS: k = "txt"; break;
        case CSignatureFormat::ARG_POINTEUR: k = "p"; break;
        default: break;
        }
        s += (i ? "," : "") + std::string(k);
    }
    return s.empty() ? "none" : s;
}

TEST(FormatSignature, AgreesWithGlibc) {
    const char* const apsz[] = {
        "plain", "%%d", "%s %d", "%ls %S %hs", "%c %C %hhd %hd %ld %lld %jd %zu %td",
        "%f %Lf %e %a %G", "%p", "%*.*f", "%-+ #0'12.4x", "%2$d %1$s", "%2$*1$d", "%3$s %1$d %2$f",
        "%1$s %1$s", "%s\n\xC2\xA7\n%u", "%m and %s",
    };
    for (const char* psz : apsz) EXPECT_EQ(sSelonNous(psz), sSelonGlibc(psz)) << psz;
}

TEST(FormatSignature, LengthLimitsTheText) {
    // Only the first nLen characters are read: a specifier cut there is malformed.
    EXPECT_EQ(sSignature(L"%s and %d", 2), "s");
    EXPECT_EQ(sSignature(L"%s and %d", 8), "-");
    EXPECT_EQ(sSignature(L"%5", 2), "-");
    EXPECT_EQ(sSignature(nullptr), "-");
    CSignatureFormat sig;
    EXPECT_TRUE(sig.bAnalyse("%s %S %d", -1));  // 8-bit texts read the same way
    char sz[64];
    sig.Decrit(sz, sizeof sz);
    EXPECT_STREQ(sz, "s,S,d");
}

TEST(FormatSignature, SixtyFourArgumentsAtMost) {
    std::wstring s;
    for (int i = 0; i < CSignatureFormat::NB_ARGUMENT_MAX; ++i) s += L"%d";
    CSignatureFormat sig;
    EXPECT_TRUE(sig.bAnalyse(s.c_str()));
    EXPECT_EQ(sig.nGetNbArgument(), CSignatureFormat::NB_ARGUMENT_MAX);
    s += L"%d";
    EXPECT_FALSE(sig.bAnalyse(s.c_str()));
}

TEST(FormatSignature, Equality) {
    const struct {
        const wchar_t* a;
        const wchar_t* b;
        bool bEgal;
    } cas[] = {
        {L"%s (%d)", L"(%d) %s", false},
        {L"%s (%d)", L"%2$d %1$s", true},
        {L"%d", L"%u", true},        // read the same way
        {L"%d", L"%x and %%", true},
        {L"%d", L"%lld", false},
        {L"%s", L"%S", false},
        {L"%s", L"%s %s", false},
        {L"", L"no argument", true},
        {L"%n", L"%n", false},       // invalid never equals
    };
    for (const auto& c : cas) {
        CSignatureFormat a, b;
        a.bAnalyse(c.a);
        b.bAnalyse(c.b);
        EXPECT_EQ(a == b, c.bEgal) << std::wstring(c.a).c_str() << " / " << std::wstring(c.b).c_str();
    }
}

// ---------------------------------------------------------------------------
// The signature and the formatters read the argument list the same way:
// every size prefix with every conversion, in the wide conventions. For a
// conversion the signature refuses, each formatter fails; for one it
// accepts, each formatter, given an argument of the kind the signature
// names and a wide text after it, prints what the platform's own printf
// prints from that same list with a spelling that leaves it no choice
// ("%lld" for a 64-bit integer, "%Lf" for a long double ...), text after it
// included. A formatter that read another type or size would print another
// value or the wrong text, or fail.

unsigned nWin(wchar_t* buf, unsigned nTaille, const wchar_t* texte, ...) {
    va_list args;
    va_start(args, texte);
    unsigned n = FormatMessageWin(FORMAT_MESSAGE_FROM_STRING, texte, 0, 0, buf, nTaille, &args);
    va_end(args);
    return n;
}

int nEstime(const wchar_t* f, ...) {
    va_list args;
    va_start(args, f);
    int n = STRG_nCalculeLongueurPrintf<wchar_t>(f, args);
    va_end(args);
    return n;
}

class FormatSignatureEtFormateurs : public CFixtureLocaleC {};

TEST_F(FormatSignatureEtFormateurs, SizePrefixByConversionReadAlikeEverywhere) {
    const wchar_t* const apszTaille[] = {L"",  L"h", L"hh", L"l", L"ll",  L"L",   L"q", L"j",
                                         L"z", L"Z", L"t",  L"I", L"I32", L"I64", L"w"};
    const wchar_t kszConversions[] = L"diouxXeEfFgGaAcCsSpn";
    int nAcceptes = 0;
    for (const wchar_t* pszTaille : apszTaille) {
        for (const wchar_t* pc = kszConversions; *pc; ++pc) {
            const std::wstring sSpec = std::wstring(pszTaille) + *pc;
            const std::wstring sFormat = L"%" + sSpec + L"|%s";
            const std::wstring sInsert = L"%1!" + sSpec + L"!|%2";
            const std::string sCas(sFormat.begin(), sFormat.end());
            CSignatureFormat sig;
            wchar_t buf[256], attendu[256], unix[64];

            if (!sig.bAnalyse(sFormat.c_str())) {
                int nBidon = -7;
                errno = 0;
                EXPECT_EQ(swprintfWin(buf, 256, sFormat.c_str(), &nBidon, L"END"), -1) << sCas;
                EXPECT_EQ(errno, EINVAL) << sCas;
                errno = 0;
                EXPECT_EQ(nWin(buf, 256, sInsert.c_str(), &nBidon, L"END"), 0u) << sCas;
                EXPECT_EQ(errno, EINVAL) << sCas;
                EXPECT_EQ(nEstime(sFormat.c_str(), &nBidon, L"END"), -1) << sCas;
                EXPECT_EQ(nBidon, -7) << sCas;
                continue;
            }
            ++nAcceptes;
            ASSERT_EQ(sig.nGetNbArgument(), 2) << sCas;
            ASSERT_EQ(sig.eGetArgument(1), CSignatureFormat::ARG_TEXTE) << sCas;
            ASSERT_GT(_ConvertFormatWindowsToUnix(sFormat.c_str(), unix, 64), 0) << sCas;

            const bool bCaractere = *pc == L'c' || *pc == L'C';
            auto verifie = [&](const std::wstring& sPeer, auto v) {
                const std::wstring sPeerFormat = sPeer + L"|%ls";
                ASSERT_GT(std::swprintf(attendu, 256, sPeerFormat.c_str(), v, L"END"), 0) << sCas;
                EXPECT_EQ(swprintfWin(buf, 256, sFormat.c_str(), v, L"END"), static_cast<int>(wcslen(attendu)))
                    << sCas;
                EXPECT_STREQ(buf, attendu) << sCas;
                EXPECT_EQ(nWin(buf, 256, sInsert.c_str(), v, L"END"), wcslen(attendu)) << sCas;
                EXPECT_STREQ(buf, attendu) << sCas;
                const int nLong = nEstime(sFormat.c_str(), v, L"END");
                EXPECT_GE(nLong, static_cast<int>(wcslen(attendu))) << sCas;
                // The rewritten format makes the platform read the same list.
                ASSERT_GT(std::swprintf(buf, 256, unix, v, L"END"), 0) << sCas;
                EXPECT_STREQ(buf, attendu) << sCas;
            };
            const std::wstring c(1, *pc);
            switch (sig.eGetArgument(0)) {
            case CSignatureFormat::ARG_ENTIER:
                verifie(bCaractere ? L"%lc" : L"%" + c, 65);
                break;
            case CSignatureFormat::ARG_ENTIER64:
                verifie(L"%ll" + c, 0x700000041LL);
                break;
            case CSignatureFormat::ARG_REEL:
                verifie(L"%" + c, 1.5);
                break;
            case CSignatureFormat::ARG_REEL_LONG:
                verifie(L"%L" + c, 1.5L);
                break;
            case CSignatureFormat::ARG_TEXTE:
                verifie(L"%ls", L"wide");
                break;
            case CSignatureFormat::ARG_TEXTE_8BITS:
                verifie(L"%s", "narrow");
                break;
            case CSignatureFormat::ARG_POINTEUR:
                verifie(L"%p", static_cast<void*>(buf));
                break;
            default:
                ADD_FAILURE() << sCas;
            }
        }
    }
    // The table's extent: integers with every size but L and w, floating
    // conversions with every size, characters and texts with none, h, l
    // and w, "%p" alone; "%n" nowhere.
    EXPECT_EQ(nAcceptes, 6 * 13 + 8 * 15 + 4 * 4 + 1);
}

}  // namespace
