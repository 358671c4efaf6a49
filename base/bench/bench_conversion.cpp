// Text conversions against glibc's iconv in one run: UTF-8 to wide text (our
// lenient decoder, into a counted string and into a buffer) and code page
// 1252 to wide text (our table), each beside iconv on the same bytes; and the
// eight-bytes-at-a-time UTF-8 counter beside a byte loop.
//
// The BM_Cote_* rows time ours and iconv alternately on the same text within
// one benchmark and report the ratios ("x_iconv": our speed over iconv's;
// "CXY_x": the counted string's time over the buffer's), so that load from
// other processes weighs on both sides alike. Texts: "prose" is mostly ASCII
// (an accented letter or a typographic sign every few dozen bytes), "mixte"
// is dense Latin with CJK and an emoji (ASCII runs of a few bytes), "cjk" is
// almost all three-byte characters.
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "base/bench/BenchChrono.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/text/STRCP1252.h"
#include "base/text/xEmulUnicode.h"
#include "host/services/HostStrMemAlloc.h"

namespace {

using WStr = CXYString<wchar_t>;

// The strings need the host's allocator, as a module gets it at start (set
// here too: this file may be built apart from bench_kldstr.cpp).
const bool gbAllocateurConversion = [] {
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    return true;
}();

// The motif repeated to at least n bytes.
std::string Repete(const char* pszMotif, size_t n) {
    std::string s;
    while (s.size() < n) s += pszMotif;
    return s;
}

// Mostly Latin text with accents, a euro sign, CJK and an emoji.
std::string TexteUTF8(size_t n) {
    static const char kMotif[] = "Le caf\xC3\xA9 co\xC3\xBBte 3 \xE2\x82\xAC, \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 ok. ";
    return Repete(kMotif, n);
}

std::string TexteProse(size_t n) {
    static const char kMotif[] =
        "The module converts every text it hands to the virtual machine; most of "
        "them are plain identifiers and messages, with now and then a d\xC3\xA9j\xC3\xA0 vu "
        "or a \xE2\x80\x9Cquoted\xE2\x80\x9D word and a price of 12 \xE2\x82\xAC. ";
    return Repete(kMotif, n);
}

std::string TexteCJK(size_t n) {
    static const char kMotif[] =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xA7\xE3\x81\x99\xE3\x80\x82"
        "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC\xEF\xBC\x8C\xE6\xB5\x8B\xE8\xAF\x95\xE3\x80\x82";
    return Repete(kMotif, n);
}

std::string Texte1252Prose(size_t n) {
    static const char kMotif[] =
        "The module converts every text it hands to the virtual machine; most of "
        "them are plain identifiers and messages, with now and then a d\xE9j\xE0 vu "
        "or a \x93quoted\x94 word and a price of 12 \x80. ";
    return Repete(kMotif, n);
}

std::string Texte1252(size_t n) {
    static const char kMotif[] = "Le caf\xE9 co\xFBte 3 \x80, \xE9t\xE9 \x93ok\x94. ";
    return Repete(kMotif, n);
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

// ---- Side by side ----


int nRepetitions(size_t nOctets) { return static_cast<int>(std::max<size_t>(1, (size_t(1) << 18) / nOctets)); }

std::string TexteUTF8Nomme(int nTexte, size_t n) {
    switch (nTexte) {
    case 0: return TexteProse(n);
    case 1: return TexteUTF8(n);
    default: return TexteCJK(n);
    }
}
const char* NomTexte(int nTexte) { return nTexte == 0 ? "prose" : nTexte == 1 ? "mixte" : "cjk"; }

void Ratios(benchmark::State& state, size_t nOctets, double dNous, double dCXY, double dIconv) {
    const double dTotal = double(nOctets) * double(state.iterations());
    state.counters["GBps"] = dTotal / dNous / 1e9;
    state.counters["GBps_iconv"] = dTotal / dIconv / 1e9;
    state.counters["x_iconv"] = dIconv / dNous;
    if (dCXY > 0) {
        state.counters["GBps_CXY"] = dTotal / dCXY / 1e9;
        state.counters["CXY_x"] = dCXY / dNous;
        state.counters["CXY_x_iconv"] = dIconv / dCXY;
    }
}

// Arguments: text (0 prose, 1 mixte, 2 cjk) and its size.
void BM_Cote_UTF8VersLarge(benchmark::State& state) {
    const int nTexte = static_cast<int>(state.range(0));
    const std::string s = TexteUTF8Nomme(nTexte, static_cast<size_t>(state.range(1)));
    std::vector<wchar_t> out(s.size() + 1);
    CIconv cv("UTF-8");
    const int nRep = nRepetitions(s.size());
    double dNous = 0, dCXY = 0, dIconv = 0;
    for (auto _ : state) {
        dNous += dSecondes(nRep, [&] {
            benchmark::DoNotOptimize(
                nUTF8ToWide(out.data(), static_cast<int>(out.size()), s.data(), static_cast<int>(s.size())));
        });
        dCXY += dSecondes(nRep, [&] {
            WStr w;
            w.nAffecteUTF8(s.data(), static_cast<int>(s.size()));
            benchmark::DoNotOptimize(w.pGetData());
        });
        dIconv += dSecondes(nRep, [&] { benchmark::DoNotOptimize(cv.nConvertit(s, out)); });
    }
    state.SetLabel(NomTexte(nTexte));
    Ratios(state, s.size() * static_cast<size_t>(nRep), dNous, dCXY, dIconv);
}
BENCHMARK(BM_Cote_UTF8VersLarge)->ArgsProduct({{0, 1, 2}, {4096, 1 << 20}});

// Arguments: text (0 prose, 1 the Latin text with 0x80-0x9F signs) and size.
void BM_Cote_1252VersLarge(benchmark::State& state) {
    const int nTexte = static_cast<int>(state.range(0));
    const size_t n = static_cast<size_t>(state.range(1));
    const std::string s = nTexte == 0 ? Texte1252Prose(n) : Texte1252(n);
    std::vector<wchar_t> out(s.size() + 1);
    CIconv cv("CP1252");
    const int nRep = nRepetitions(s.size());
    double dNous = 0, dCXY = 0, dIconv = 0;
    for (auto _ : state) {
        dNous += dSecondes(nRep, [&] {
            benchmark::DoNotOptimize(
                STR_CP1252ToWideChar(s.data(), static_cast<int>(s.size()), out.data(), static_cast<int>(out.size())));
        });
        dCXY += dSecondes(nRep, [&] {
            WStr w;
            w.__nConversion(s.data(), static_cast<int>(s.size()), 0, 1252, 0, nullptr);
            benchmark::DoNotOptimize(w.pGetData());
        });
        dIconv += dSecondes(nRep, [&] { benchmark::DoNotOptimize(cv.nConvertit(s, out)); });
    }
    state.SetLabel(nTexte == 0 ? "prose" : "latin");
    Ratios(state, s.size() * static_cast<size_t>(nRep), dNous, dCXY, dIconv);
}
BENCHMARK(BM_Cote_1252VersLarge)->ArgsProduct({{0, 1}, {4096, 1 << 20}});

}  // namespace
