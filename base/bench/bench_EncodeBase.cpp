// Base64 against OpenSSL's EVP_EncodeBlock / EVP_DecodeBlock on the same
// random buffers (64 B, 1 KiB, 1 MiB), timed alternately so that load from
// other processes weighs on both sides alike. Counters: "x_encode" and
// "x_decode" are our speed over OpenSSL's (above 1: faster).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <random>
#include <string>
#include <vector>

#include "base/bench/BenchChrono.h"
#include "base/codecs/EncodeBase.h"

namespace {
void BM_Cote_Base64_OpenSSL(benchmark::State& state) {
    const size_t n = size_t(state.range(0));
    std::mt19937 g(7);
    std::vector<uint8_t> donnees(n);
    for (auto& b : donnees) b = uint8_t(g());
    const int nRep = int(std::max<size_t>(1, (1u << 20) / n));
    CEncodeBase64SansRC b64;
    std::string texte(n * 4 / 3 + 8, '\0'), texteSsl(n * 4 / 3 + 8, '\0');
    std::vector<uint8_t> retour(n + 8), retourSsl(n + 8);
    double dNous = 0, dSsl = 0, dNousD = 0, dSslD = 0;
    for (auto _ : state) {
        dNous += dSecondes(nRep, [&] { b64.nEncodeA(donnees.data(), int(n), 1, texte.data()); });
        dSsl += dSecondes(nRep, [&] {
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(texteSsl.data()), donnees.data(), int(n));
        });
        dNousD += dSecondes(nRep, [&] { b64.nDecodeA(texte.c_str(), retour.data()); });
        dSslD += dSecondes(nRep, [&] {
            EVP_DecodeBlock(retourSsl.data(), reinterpret_cast<const unsigned char*>(texteSsl.c_str()),
                            int(n * 4 / 3 + 3) / 4 * 4);
        });
    }
    state.counters["x_encode"] = dSsl / dNous;
    state.counters["x_decode"] = dSslD / dNousD;
    state.counters["MB_encode"] = double(n) * nRep * double(state.iterations()) / dNous / 1e6;
}
BENCHMARK(BM_Cote_Base64_OpenSSL)->Arg(64)->Arg(1024)->Arg(1 << 20)->Iterations(5);
}  // namespace
