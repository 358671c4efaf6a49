// Searches and bounded copies of the string library against the platform's
// and the standard library's: memmem, wcsstr, std::wstring_view::find,
// std::boyer_moore_horspool_searcher, wcsncpy and memcpy. The haystack is
// pseudo-random text over a small alphabet (so partial matches are frequent)
// with the needle only at its end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "base/text/STR.h"

namespace {
// Builds text and needle before each timed loop, so that the measured part holds just the search
// or the copy, then derives throughput from the text's size. Rows that compete get identical
// input: the generator's seed is fixed and the needle follows one formula. In the search rows the
// single match lies at the far end from where the walk starts, so a search cannot stop early. Copy
// rows write into a destination one character longer than the text, allocated outside the loop.
constexpr int kLongueurAiguille = 16;

// n must be at least 16: n - kLongueurAiguille is unsigned and would wrap below that (the smallest
// registered size is 1024). Random letters run from 'a' to 'h', while the needle is
// "abcdefghiabcdefg"; its 'i' (index 8, 8 % 9 = 8) is absent from the random part, so the match at
// n - 16 is the only one.
template <typename T>
std::basic_string<T> Botte(size_t n) {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> d(0, 7);
    std::basic_string<T> s(n, T('a'));
    for (auto& c : s) c = static_cast<T>('a' + d(rng));
    // The needle: a run the alphabet gives rarely, placed at the end.
    for (int i = 0; i < kLongueurAiguille; ++i) s[n - kLongueurAiguille + i] = static_cast<T>('a' + (i % 9));
    return s;
}

// Must keep the formula of the tail written by Botte; if the two differed, the searches would time
// a failure instead of a match.
template <typename T>
std::basic_string<T> Aiguille() {
    std::basic_string<T> s(kLongueurAiguille, T('a'));
    for (int i = 0; i < kLongueurAiguille; ++i) s[i] = static_cast<T>('a' + (i % 9));
    return s;
}

// Call it after the loop, when st.iterations() is final. nOctets is the bytes of one pass, hence
// the sizeof(wchar_t) factor in wide rows: 1000 passes over 1024 chars count 1,024,000 bytes.
// Casting before the product keeps it in 64 bits.
void CompteOctets(benchmark::State& st, size_t nOctets) {
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(nOctets));
}

// ---- 8-bit search

void BM_STR_strnstrA(benchmark::State& st) {
    auto s = Botte<char>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<char>();
    for (auto _ : st) benchmark::DoNotOptimize(STR_strnstrA(s.c_str(), p.c_str(), static_cast<int>(s.size())));
    CompteOctets(st, s.size());
}

void BM_memmem(benchmark::State& st) {
    auto s = Botte<char>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<char>();
    for (auto _ : st) benchmark::DoNotOptimize(memmem(s.data(), s.size(), p.data(), p.size()));
    CompteOctets(st, s.size());
}

void BM_STR_strnistrA(benchmark::State& st) {
    auto s = Botte<char>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<char>();
    // 'a' (97) minus 32 is 'A' (65), valid because the needle has lower-case letters only. Against
    // lower-case text, no letter then matches without case folding.
    for (auto& c : p) c = static_cast<char>(c - 32);
    for (auto _ : st) benchmark::DoNotOptimize(STR_strnistrA(s.c_str(), p.c_str(), static_cast<int>(s.size())));
    CompteOctets(st, s.size());
}

void BM_strcasestr(benchmark::State& st) {
    auto s = Botte<char>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<char>();
    for (auto& c : p) c = static_cast<char>(c - 32);
    for (auto _ : st) benchmark::DoNotOptimize(strcasestr(s.c_str(), p.c_str()));
    CompteOctets(st, s.size());
}

// ---- wide search

void BM_STR_pszStrnstr(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<wchar_t>();
    for (auto _ : st) benchmark::DoNotOptimize(STR_pszStrnstr(s.c_str(), p.c_str(), static_cast<int>(s.size())));
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

void BM_wcsstr(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<wchar_t>();
    for (auto _ : st) benchmark::DoNotOptimize(std::wcsstr(s.c_str(), p.c_str()));
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

void BM_wstring_view_find(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<wchar_t>();
    std::wstring_view v(s);
    for (auto _ : st) benchmark::DoNotOptimize(v.find(p));
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

void BM_boyer_moore_horspool(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<wchar_t>();
    // Built once outside the loop, so preparing the skip table is not timed. The searcher keeps
    // iterators into p, which must outlive it.
    std::boyer_moore_horspool_searcher bmh(p.begin(), p.end());
    for (auto _ : st) benchmark::DoNotOptimize(std::search(s.begin(), s.end(), bmh));
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

void BM_STR_StrIStr(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<wchar_t>();
    for (auto& c : p) c = static_cast<wchar_t>(c - 32);
    for (auto _ : st) benchmark::DoNotOptimize(STR_StrIStr(s.c_str(), p.c_str()));
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

void BM_STRRSTRW(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    // The needle at the start this time, so the backward search walks it all.
    auto p = Aiguille<wchar_t>();
    std::copy(p.begin(), p.end(), s.begin());
    // Erases the needle Botte left at the end, which a backward search would meet at once. The
    // only 'i' left is then in the copy at the start. n must be at least 32, or this would
    // overwrite part of that copy.
    for (size_t i = s.size() - kLongueurAiguille; i < s.size(); ++i) s[i] = L'a';
    for (auto _ : st) benchmark::DoNotOptimize(STRRSTRW(s.c_str(), static_cast<int>(s.size()), p.c_str()));
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

void BM_wstring_view_rfind(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    auto p = Aiguille<wchar_t>();
    std::copy(p.begin(), p.end(), s.begin());
    for (size_t i = s.size() - kLongueurAiguille; i < s.size(); ++i) s[i] = L'a';
    std::wstring_view v(s);
    for (auto _ : st) benchmark::DoNotOptimize(v.rfind(p));
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

// ---- bounded copies

void BM_STR_nCopyW(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    std::wstring d(s.size() + 1, L'\0');
    for (auto _ : st) {
        benchmark::DoNotOptimize(STR_nCopyW(d.data(), static_cast<int>(d.size()), s.c_str(), -1));
        benchmark::ClobberMemory();
    }
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

void BM_wcsncpy(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    std::wstring d(s.size() + 1, L'\0');
    for (auto _ : st) {
        // The count is n + 1: the n characters, then one terminating zero. A larger count would
        // add wcsncpy's zero filling to the time.
        benchmark::DoNotOptimize(std::wcsncpy(d.data(), s.c_str(), d.size()));
        benchmark::ClobberMemory();
    }
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

void BM_wcsnlen_memcpy(benchmark::State& st) {
    auto s = Botte<wchar_t>(static_cast<size_t>(st.range(0)));
    std::wstring d(s.size() + 1, L'\0');
    for (auto _ : st) {
        // The bound d.size() - 1 keeps index n free for the terminator written below.
        size_t n = wcsnlen(s.c_str(), d.size() - 1);
        std::memcpy(d.data(), s.c_str(), n * sizeof(wchar_t));
        d[n] = 0;
        benchmark::ClobberMemory();
    }
    CompteOctets(st, s.size() * sizeof(wchar_t));
}

void BM_STR_nCopyA(benchmark::State& st) {
    auto s = Botte<char>(static_cast<size_t>(st.range(0)));
    std::string d(s.size() + 1, '\0');
    for (auto _ : st) {
        benchmark::DoNotOptimize(STR_nCopyA(d.data(), static_cast<int>(d.size()), s.c_str(), -1));
        benchmark::ClobberMemory();
    }
    CompteOctets(st, s.size());
}

void BM_strncpy(benchmark::State& st) {
    auto s = Botte<char>(static_cast<size_t>(st.range(0)));
    std::string d(s.size() + 1, '\0');
    for (auto _ : st) {
        benchmark::DoNotOptimize(std::strncpy(d.data(), s.c_str(), d.size()));
        benchmark::ClobberMemory();
    }
    CompteOctets(st, s.size());
}
}  // namespace

// Starts with -> because it continues the pointer that BENCHMARK(...) yields. The sizes (1024,
// 65536, 1048576) count characters, not bytes, and fit the int casts above.
#define KV_TAILLES ->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20)
BENCHMARK(BM_STR_strnstrA) KV_TAILLES;
BENCHMARK(BM_memmem) KV_TAILLES;
BENCHMARK(BM_STR_strnistrA) KV_TAILLES;
BENCHMARK(BM_strcasestr) KV_TAILLES;
BENCHMARK(BM_STR_pszStrnstr) KV_TAILLES;
BENCHMARK(BM_wcsstr) KV_TAILLES;
BENCHMARK(BM_wstring_view_find) KV_TAILLES;
BENCHMARK(BM_boyer_moore_horspool) KV_TAILLES;
BENCHMARK(BM_STR_StrIStr) KV_TAILLES;
BENCHMARK(BM_STRRSTRW) KV_TAILLES;
BENCHMARK(BM_wstring_view_rfind) KV_TAILLES;
BENCHMARK(BM_STR_nCopyW) KV_TAILLES;
BENCHMARK(BM_wcsncpy) KV_TAILLES;
BENCHMARK(BM_wcsnlen_memcpy) KV_TAILLES;
BENCHMARK(BM_STR_nCopyA) KV_TAILLES;
BENCHMARK(BM_strncpy) KV_TAILLES;
