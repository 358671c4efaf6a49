// Text conversions against glibc's iconv in one run: UTF-8 to wide text (our
// lenient decoder, into a counted string and into a buffer) and code page
// 1252 to wide text (our table), each beside iconv on the same bytes; and the
// eight-bytes-at-a-time UTF-8 counter beside a byte loop.
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/text/STRCP1252.h"
#include "base/text/xEmulUnicode.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

using WStr = CXYString<wchar_t>;

const bool gbAllocateur = [] {
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    return true;
}();

// Mostly Latin text with accents, a euro sign, CJK and an emoji.
std::string TexteUTF8(size_t n) {
    static const char kMotif[] = "Le caf\xC3\xA9 co\xC3\xBBte 3 \xE2\x82\xAC, \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 ok. ";
    std::string s;
    while (s.size() < n) s += kMotif;
    return s;
}

std::string Texte1252(size_t n) {
    static const char kMotif[] = "Le caf\xE9 co\xFBte 3 \x80, \xE9t\xE9 \x93ok\x94. ";
    std::string s;
    while (s.size() < n) s += kMotif;
    return s;
}

// iconv into a wide buffer, the descriptor opened once as a caller would.
class CIconv {
public:
    explicit CIconv(const char* pszDe) : m_cd(iconv_open("WCHAR_T", pszDe)) {}
    ~CIconv() { iconv_close(m_cd); }
    size_t nConvertit(const std::string& s, std::vector<wchar_t>& out) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* pIn = const_cast<char*>(s.data());
        size_t nIn = s.size();
        char* pOut = reinterpret_cast<char*>(out.data());
        size_t nOut = out.size() * sizeof(wchar_t);
        iconv(m_cd, &pIn, &nIn, &pOut, &nOut);
        return (out.size() * sizeof(wchar_t) - nOut) / sizeof(wchar_t);
    }

private:
    iconv_t m_cd;
};

void BM_UTF8VersLarge_CXYString(benchmark::State& state) {
    const std::string s = TexteUTF8(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        WStr w;
        w.nAffecteUTF8(s.data(), static_cast<int>(s.size()));
        benchmark::DoNotOptimize(w.pGetData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_UTF8VersLarge_CXYString)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_UTF8VersLarge_Tampon(benchmark::State& state) {
    const std::string s = TexteUTF8(static_cast<size_t>(state.range(0)));
    std::vector<wchar_t> out(s.size() + 1);
    for (auto _ : state) {
        int n = nUTF8ToWide(out.data(), static_cast<int>(out.size()), s.data(), static_cast<int>(s.size()));
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_UTF8VersLarge_Tampon)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_UTF8VersLarge_iconv(benchmark::State& state) {
    const std::string s = TexteUTF8(static_cast<size_t>(state.range(0)));
    std::vector<wchar_t> out(s.size() + 1);
    CIconv cv("UTF-8");
    for (auto _ : state) benchmark::DoNotOptimize(cv.nConvertit(s, out));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_UTF8VersLarge_iconv)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_1252VersLarge_CXYString(benchmark::State& state) {
    const std::string s = Texte1252(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        WStr w;
        w.__nConversion(s.data(), static_cast<int>(s.size()), 0, 1252, 0, nullptr);
        benchmark::DoNotOptimize(w.pGetData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_1252VersLarge_CXYString)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_1252VersLarge_Table(benchmark::State& state) {
    const std::string s = Texte1252(static_cast<size_t>(state.range(0)));
    std::vector<wchar_t> out(s.size());
    for (auto _ : state) {
        int n = STR_CP1252ToWideChar(s.data(), static_cast<int>(s.size()), out.data(), static_cast<int>(out.size()));
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_1252VersLarge_Table)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_1252VersLarge_iconv(benchmark::State& state) {
    const std::string s = Texte1252(static_cast<size_t>(state.range(0)));
    std::vector<wchar_t> out(s.size());
    CIconv cv("CP1252");
    for (auto _ : state) benchmark::DoNotOptimize(cv.nConvertit(s, out));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_1252VersLarge_iconv)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_CompteUTF8_Mots(benchmark::State& state) {
    const std::string s = TexteUTF8(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(StrLenUTF8(s.c_str()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_CompteUTF8_Mots)->Arg(4096)->Arg(1 << 20);

void BM_CompteUTF8_Octets(benchmark::State& state) {
    const std::string s = TexteUTF8(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        size_t n = 0;
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s.c_str()); *p; ++p)
            n += (*p & 0xC0) != 0x80;
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_CompteUTF8_Octets)->Arg(4096)->Arg(1 << 20);

}  // namespace
