// The serialisation buffer against std::vector<uint8_t> for what every
// object's writer does: append fixed-width values and marked strings, and
// read them back. The vector side writes the same bytes by hand, so the gap
// is the buffer's own cost (coded-state test, growth rule, conversion).
#include <benchmark/benchmark.h>

#include <cstring>
#include <cwchar>
#include <vector>

#include "base/serial/KVBuffer.h"
#include "base/text/CodePage.h"

namespace {

// Times appends of integers and of strings, then reads of integers, each CKVBuffer run paired with
// a std::vector run of the same shape. The append runs build their container inside the timed
// loop, so growth from empty is paid on each iteration; the read runs fill theirs once, before the
// loop. Ajoute and AjouteChaine write for the vector side, and the two marks frame its strings.
constexpr uint32_t kMarqueDebut = 0xF188CEFFu;
constexpr uint32_t kMarqueFin = 0xE198EDFEu;
constexpr const wchar_t* kTexte = L"Nom du champ num\u00e9ro";

template <typename T>
void Ajoute(std::vector<uint8_t>& v, T x) {
    const size_t n = v.size();
    v.resize(n + sizeof(T));
    // The address is taken after resize, which may have moved the block. memcpy also copes with
    // unaligned offsets: after an int32_t and a uint16_t the next int32_t starts at byte 6.
    std::memcpy(v.data() + n, &x, sizeof(T));
}

// The marked form written by hand: mark, length, UTF-8, zero, mark.
void AjouteChaine(std::vector<uint8_t>& v, const wchar_t* psz) {
    const int nCar = static_cast<int>(std::wcslen(psz));
    const int b = WideCharToMultiByte(65001, 0, psz, nCar, nullptr, 0, nullptr, nullptr);
    Ajoute(v, kMarqueDebut);
    // The length counts the whole record: 4 (mark) + 4 (length) + b + 1 (zero) + 4 (mark) = b +
    // 13. kTexte has 19 characters and 20 UTF-8 bytes, so 33 is stored.
    Ajoute(v, uint32_t(b + 13));
    const size_t n = v.size();
    v.resize(n + size_t(b) + 1);
    WideCharToMultiByte(65001, 0, psz, nCar, reinterpret_cast<char*>(v.data() + n), b, nullptr, nullptr);
    // The conversion was given an explicit character count, so it writes no terminator; the extra
    // byte reserved by resize holds it.
    v[n + size_t(b)] = 0;
    Ajoute(v, kMarqueFin);
}

void BM_Entiers_CKVBuffer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CKVBuffer b;
        for (int i = 0; i < n; ++i) b << int32_t(i) << uint16_t(i);
        benchmark::DoNotOptimize(b.pbyGetData());
    }
    // Each step appends 4 + 2 = 6 bytes; the vector run must use the same figure for the rates to
    // compare.
    state.SetBytesProcessed(state.iterations() * n * 6);
}
BENCHMARK(BM_Entiers_CKVBuffer)->Arg(64)->Arg(65536)->Arg(1 << 20);

void BM_Entiers_vector(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<uint8_t> v;
        for (int i = 0; i < n; ++i) {
            Ajoute(v, int32_t(i));
            Ajoute(v, uint16_t(i));
        }
        benchmark::DoNotOptimize(v.data());
    }
    state.SetBytesProcessed(state.iterations() * n * 6);
}
BENCHMARK(BM_Entiers_vector)->Arg(64)->Arg(65536)->Arg(1 << 20);

void BM_Chaines_CKVBuffer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CKVBuffer b;
        for (int i = 0; i < n; ++i) b.SetString(kTexte);
        benchmark::DoNotOptimize(b.pbyGetData());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Chaines_CKVBuffer)->Arg(64)->Arg(65536);

void BM_Chaines_vector(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<uint8_t> v;
        for (int i = 0; i < n; ++i) AjouteChaine(v, kTexte);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Chaines_vector)->Arg(64)->Arg(65536);

// Reading back the integers: the inline bounds test against memcpy alone.
void BM_LectureEntiers_CKVBuffer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CKVBuffer b;
    for (int i = 0; i < n; ++i) b << int32_t(i);
    for (auto _ : state) {
        // Without this rewind, the second iteration would start reading where the first one
        // stopped, at the end of the data.
        b.Seek(0, CKVBuffer::eBUFFER_SEEK_DEBUT);
        // For 65536 values the sum is 2147450880, just under the int32_t maximum; 64 bits leave
        // room for a larger Arg.
        int64_t nSomme = 0;
        for (int i = 0; i < n; ++i) {
            int32_t x;
            b >> x;
            nSomme += x;
        }
        benchmark::DoNotOptimize(nSomme);
    }
    state.SetBytesProcessed(state.iterations() * n * 4);
}
BENCHMARK(BM_LectureEntiers_CKVBuffer)->Arg(65536);

void BM_LectureEntiers_vector(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<uint8_t> v;
    for (int i = 0; i < n; ++i) Ajoute(v, int32_t(i));
    for (auto _ : state) {
        int64_t nSomme = 0;
        for (size_t p = 0; p + 4 <= v.size(); p += 4) {
            int32_t x;
            std::memcpy(&x, v.data() + p, 4);
            nSomme += x;
        }
        benchmark::DoNotOptimize(nSomme);
    }
    state.SetBytesProcessed(state.iterations() * n * 4);
}
BENCHMARK(BM_LectureEntiers_vector)->Arg(65536);

}  // namespace
