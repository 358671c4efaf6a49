// The RC5 cipher's Crypt of 1 MB against OpenSSL's AES-128-CBC on the same
// buffer, both sides timed alternately in one run. The algorithms differ, so
// the ratio ("x_openssl": our speed over OpenSSL's, above 1 when we are
// faster) only gives the scale of the cost; OpenSSL uses the processor's AES
// instructions when present. Rows for the rounds the system uses: 8 (the
// ODBC driver), 12 (the published default) and 16 (replication).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/bench/BenchChrono.h"
#include "base/codecs/CryptRC5.h"

namespace {

void BM_Cote_CryptRC5_AES128CBC(benchmark::State& etat) {
    const int nRounds = int(etat.range(0));
    const size_t n = size_t(1) << 20;
    std::vector<uint8_t> donnees(n);
    std::mt19937 g(1);
    for (auto& b : donnees) b = uint8_t(g());
    uint8_t cle[16], iv[16] = {};
    for (auto& b : cle) b = uint8_t(g());

    CCryptRC5 rc5(nRounds);
    rc5.bSetCryptKey(cle);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, cle, iv);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    double dNous = 0, dOpenSSL = 0;
    bool bErreur = false;
    for (auto _ : etat) {
        // Each side ciphers the same buffer in place, as Crypt does.
        dNous += dSecondes(1, [&] {
            rc5.Crypt(donnees.data(), int(n), nullptr);
            benchmark::DoNotOptimize(donnees.data());
        });
        dOpenSSL += dSecondes(1, [&] {
            int k = 0;
            EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, iv);
            if (EVP_EncryptUpdate(ctx, donnees.data(), &k, donnees.data(), int(n)) != 1 || k != int(n)) bErreur = true;
            benchmark::DoNotOptimize(donnees.data());
        });
    }
    EVP_CIPHER_CTX_free(ctx);
    if (bErreur) etat.SkipWithError("AES-128-CBC failed");
    const double dMo = double(n) * double(etat.iterations()) / 1e6;
    etat.SetLabel("RC5-32/" + std::to_string(nRounds) + " vs AES-128-CBC (different algorithms)");
    etat.counters["MB"] = dMo / dNous;
    etat.counters["MB_openssl"] = dMo / dOpenSSL;
    etat.counters["x_openssl"] = dOpenSSL / dNous;
}

BENCHMARK(BM_Cote_CryptRC5_AES128CBC)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
