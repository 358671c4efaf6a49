// The digests against OpenSSL's EVP digests on the same buffers, 64 B to
// 64 MiB. Both sides are timed alternately in one run ("x_openssl": our speed
// over OpenSSL's, above 1 when we are faster) so that load from other
// processes weighs on both alike. OpenSSL takes its processor features from
// OPENSSL_ia32cap when it starts: run a second time with
// OPENSSL_ia32cap=:~0x20000000 to compare against OpenSSL without the SHA
// instructions. The label names the OpenSSL mode the run used.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/bench/BenchChrono.h"
#include "base/codecs/SHA.h"
#include "base/codecs/SHA3.h"

namespace {

IMessageDigest* pNouveau(int nAlgo) {
    switch (nAlgo) {
        case 0: return new CSHA(eSHA_1);
        case 1: return new CSHA(eSHA_256);
        case 2: return new CSHA(eSHA_512);
        default: return new CSHA3(256);
    }
}

const EVP_MD* pEVP(int nAlgo) {
    switch (nAlgo) {
        case 0: return EVP_sha1();
        case 1: return EVP_sha256();
        case 2: return EVP_sha512();
        default: return EVP_sha3_256();
    }
}

const char* pszNom(int nAlgo) {
    static const char* const noms[] = {"SHA-1", "SHA-256", "SHA-512", "SHA3-256"};
    return noms[nAlgo];
}

void BM_Cote_Digest_OpenSSL(benchmark::State& etat) {
    const int nAlgo = int(etat.range(0));
    const size_t n = size_t(etat.range(1));
    std::vector<uint8_t> donnees(n);
    std::mt19937 g(1);
    for (auto& b : donnees) b = uint8_t(g());
    IMessageDigest* p = pNouveau(nAlgo);
    p->AddRef();
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    const EVP_MD* md = pEVP(nAlgo);
    uint8_t abyNous[64], abyOpenSSL[EVP_MAX_MD_SIZE];
    const int nRep = int(std::max<size_t>(1, (size_t(1) << 20) / n));
    double dNous = 0, dOpenSSL = 0;
    for (auto _ : etat) {
        dNous += dSecondes(nRep, [&] {
            p->AddData(donnees.data(), uint32_t(n));
            p->FinalDigest(abyNous);
            benchmark::DoNotOptimize(abyNous);
        });
        dOpenSSL += dSecondes(nRep, [&] {
            unsigned int k = 0;
            EVP_DigestInit_ex(ctx, md, nullptr);
            EVP_DigestUpdate(ctx, donnees.data(), n);
            EVP_DigestFinal_ex(ctx, abyOpenSSL, &k);
            benchmark::DoNotOptimize(abyOpenSSL);
        });
    }
    if (std::memcmp(abyNous, abyOpenSSL, p->dwGetDigestSize()) != 0) etat.SkipWithError("digests differ");
    EVP_MD_CTX_free(ctx);
    p->Release();
    const double dMo = double(n) * double(nRep) * double(etat.iterations()) / 1e6;
    const char* pszCap = std::getenv("OPENSSL_ia32cap");
    etat.SetLabel(std::string(pszNom(nAlgo)) + (pszCap ? std::string(" openssl ia32cap=") + pszCap : " openssl full"));
    etat.counters["MB"] = dMo / dNous;
    etat.counters["MB_openssl"] = dMo / dOpenSSL;
    etat.counters["x_openssl"] = dOpenSSL / dNous;
}

// Algorithm (SHA-1, SHA-256, SHA-512, SHA3-256) and message size.
BENCHMARK(BM_Cote_Digest_OpenSSL)->ArgsProduct({{0, 1, 2, 3}, {64, 1024, 1 << 20, 64 << 20}})->Unit(benchmark::kMillisecond);

}  // namespace
