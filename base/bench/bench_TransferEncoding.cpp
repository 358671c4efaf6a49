// TransferEncode / TransferDecode (standard Base64, no line breaks) against
// OpenSSL's EVP_EncodeBlock / EVP_DecodeBlock on one 64 MB random buffer,
// timed alternately so that load from other processes weighs on both sides
// alike. Counters: "x_encode" and "x_decode" are our speed over OpenSSL's
// (above 1: faster); the transfer functions allocate their result on each
// call, OpenSSL writes into a buffer given once.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "base/bench/BenchChrono.h"
#include "base/codecs/TransferEncoding.h"

namespace {
void BM_Transfer_Base64_OpenSSL(benchmark::State& state) {
    const size_t n = size_t(64) << 20;
    std::mt19937 g(11);
    std::vector<uint8_t> donnees(n);
    for (auto& b : donnees) b = uint8_t(g());
    std::string texteSsl(n * 4 / 3 + 8, '\0');
    std::vector<uint8_t> retourSsl(n + 8);
    char* pTexte = nullptr;
    int nTexte = 0;
    TransferEncode(reinterpret_cast<const char*>(donnees.data()), int(n), &pTexte, &nTexte, false);
    double dNous = 0, dSsl = 0, dNousD = 0, dSslD = 0;
    for (auto _ : state) {
        dNous += dSecondes(1, [&] {
            char* p = nullptr;
            int nLu = 0;
            TransferEncode(reinterpret_cast<const char*>(donnees.data()), int(n), &p, &nLu, false);
            benchmark::DoNotOptimize(p);
            std::free(p);
        });
        dSsl += dSecondes(1, [&] {
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texteSsl.data()), donnees.data(), int(n));
        });
        dNousD += dSecondes(1, [&] {
            char* p = nullptr;
            int nLu = 0;
            TransferDecode(pTexte, nTexte, &p, &nLu);
            benchmark::DoNotOptimize(p);
            std::free(p);
        });
        dSslD += dSecondes(1, [&] {
            EVP_DecodeBlock(retourSsl.data(), reinterpret_cast<const unsigned char*>(pTexte), nTexte);
        });
    }
    std::free(pTexte);
    state.counters["x_encode"] = dSsl / dNous;
    state.counters["x_decode"] = dSslD / dNousD;
    state.counters["MB_encode"] = double(n) * double(state.iterations()) / dNous / 1e6;
    state.counters["MB_decode"] = double(n) * double(state.iterations()) / dNousD / 1e6;
}
BENCHMARK(BM_Transfer_Base64_OpenSSL)->Iterations(5)->Unit(benchmark::kMillisecond);
}  // namespace
