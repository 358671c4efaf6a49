// Password hashings and verifications per second through the session (the
// library shop's cryptography service: a fresh salt, PBKDF2-HMAC-SHA-512,
// 10000 rounds) beside a direct libcrypto call on the same input, in one
// run. The session's rows carry "ratio": their time over the direct call's;
// the direct row runs first. The ratio should stay near 1: the rounds are
// the cost, the service adds a lookup and two indirect calls.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <chrono>

#include "base/runtime/DLLExecution.h"
#include "base/strings/KLBIN.h"
#include "groupware/session/Groupware.h"
#include "groupware/store/DataBaseGPU.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

using HorlogeBanc = std::chrono::steady_clock;
double gdDirect = 0;

struct CBanc {
    CBanc() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
    }
    CHostInfoLocale locale;
};
CBanc& Banc() {
    static CBanc b;
    return b;
}

void BM_PBKDF2Direct(benchmark::State& st) {
    Banc();
    const char szMotPasse[] = "mot de passe";
    unsigned char abySel[16];
    unsigned char abySortie[64];
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        RAND_bytes(abySel, 16);
        PKCS5_PBKDF2_HMAC(szMotPasse, sizeof szMotPasse, abySel, 16, 10000, EVP_sha512(), 64, abySortie);
        benchmark::DoNotOptimize(abySortie);
    }
    gdDirect = std::chrono::duration<double>(HorlogeBanc::now() - t0).count() / static_cast<double>(st.iterations());
    st.SetItemsProcessed(st.iterations());
}

void BM_Hachage(benchmark::State& st) {
    Banc();
    CGroupware g(nullptr, nullptr, L"", L"", L"", 4, L"");
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) {
        CKLBIN r;
        benchmark::DoNotOptimize(g.bCrypteMotDePasse(L"mot de passe", nullptr, r, nullptr));
    }
    const double d =
        std::chrono::duration<double>(HorlogeBanc::now() - t0).count() / static_cast<double>(st.iterations());
    if (gdDirect > 0) st.counters["ratio"] = d / gdDirect;
    st.SetItemsProcessed(st.iterations());
}

// A verification against a stored form: one hashing with its salt and a
// comparison of the 80 bytes.
void BM_Verification(benchmark::State& st) {
    Banc();
    auto* pConfig = new STGroupwareUtilisateur();
    CGroupware g(nullptr, nullptr, L"", L"", L"", pConfig);
    g.m_pclBase = new CDataBaseGPU(L"Banc");
    CKLBIN clStocke;
    g.bCrypteMotDePasse(L"mot de passe", nullptr, clStocke, nullptr);
    const auto t0 = HorlogeBanc::now();
    for (auto _ : st) benchmark::DoNotOptimize(g.bVerifMotPasse(L"paul", L"mot de passe", nullptr, &clStocke));
    const double d =
        std::chrono::duration<double>(HorlogeBanc::now() - t0).count() / static_cast<double>(st.iterations());
    if (gdDirect > 0) st.counters["ratio"] = d / gdDirect;
    st.SetItemsProcessed(st.iterations());
}

}  // namespace

BENCHMARK(BM_PBKDF2Direct)->UseRealTime();
BENCHMARK(BM_Hachage)->UseRealTime();
BENCHMARK(BM_Verification)->UseRealTime();
