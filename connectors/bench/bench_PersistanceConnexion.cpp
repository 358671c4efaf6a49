// The saved connections: 1000 Facebook connections saved (the text built,
// sealed with AES-256-GCM through the host's cryptography service, written
// by the host's persistence service into its file) and loaded back by a new
// store (read, opened, 1000 connections made and stored), beside writing
// the same text with std::ofstream and reading it back with std::ifstream,
// in one run; then the protection alone on the same text (sealed and
// opened), which shows the cipher's share. The store and protection rows
// carry "ratio": their time over the plain file's; the plain row runs first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/facebook/FaceBookConnexion.h"
#include "connectors/oauth/HTTPRequete.h"
#include "connectors/oauth/PersistanceConnexion.h"
#include "connectors/oauth/ProtectionConnexions.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostPersistance.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"

namespace {

constexpr int kNB_CONNEXIONS = 1000;

struct CBanc {
    CBanc() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        char sz[] = "/tmp/kvggl-banc-XXXXXX";
        if (::mkdtemp(sz)) sDossier = sz;
        ::setenv("KVGGL_KEYFILE", (sDossier + "/cle").c_str(), 1);
        kvhost::SetJournalPersistance(false);
        kvhost::SetFichierPersistance(sDossier + "/persistance.txt");
        CPersistanceConnexion* p = CPersistanceConnexion::s_pclGetInstance();
        const std::wstring sJeton(200, L'E');
        for (int i = 0; i < kNB_CONNEXIONS; ++i) {
            CFaceBookConnexionGenerique c;
            c.vbDeserialise(CTString((std::to_wstring(1000000000000000LL + i) + L";" + sJeton + std::to_wstring(i) +
                                      L";email,public_profile,;")
                                         .c_str()));
            p->bAddConnexion(&c);
        }
        sTexte = COAuthTexte::s_sVersUTF8(p->sGetTexte().pszGet());
    }
    ~CBanc() {
        CPersistanceConnexion::Cleanup();
        kvhost::SetFichierPersistance("");
        std::system(("rm -rf '" + sDossier + "'").c_str());
    }
    CHostInfoLocale locale;
    kvhost::CHostVM vm;
    std::string sDossier;
    std::string sTexte;  // the saved text, UTF-8
};
CBanc& Banc() {
    static CBanc b;
    return b;
}

double gdDirect = 0;

void BM_TexteOfstream(benchmark::State& st) {
    CBanc& b = Banc();
    const std::string sFichier = b.sDossier + "/texte.txt";
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        {
            std::ofstream f(sFichier, std::ios::binary | std::ios::trunc);
            f.write(b.sTexte.data(), static_cast<std::streamsize>(b.sTexte.size()));
        }
        std::ifstream f(sFichier, std::ios::binary);
        const std::string s((std::istreambuf_iterator<char>(f)), {});
        if (s.size() != b.sTexte.size()) st.SkipWithError("the text did not read back");
        benchmark::DoNotOptimize(s.data());
    }
    gdDirect = chrono.dParIteration(st);
    st.counters["bytes"] = static_cast<double>(b.sTexte.size());
}

void BM_SauveEtCharge(benchmark::State& st) {
    CBanc& b = Banc();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        CXError e(&gstMyModuleInfo60);
        if (!CPersistanceConnexion::s_pclGetInstance()->bSaveData(&b.vm, &e)) st.SkipWithError("the save failed");
        CPersistanceConnexion::Cleanup();
        CPersistanceConnexion* p = CPersistanceConnexion::s_pclGetInstance();
        if (!p->bLoadData(&b.vm, &e) || p->nGetNbConnexions() != kNB_CONNEXIONS) st.SkipWithError("the load failed");
    }
    const double d =
        chrono.dParIteration(st);
    if (gdDirect > 0) st.counters["ratio"] = d / gdDirect;
}

// The protection alone, on the same saved text: sealed (UTF-8, AES-256-GCM,
// Base64) and opened again; its "ratio" over the plain file's too.
void BM_Protection(benchmark::State& st) {
    CBanc& b = Banc();
    const CTString sTexte = CPersistanceConnexion::s_pclGetInstance()->sGetTexte();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        CXError e(&gstMyModuleInfo60);
        CTString sProtege, sOuvert;
        if (!CProtectionConnexions::s_bProtege(sTexte, sProtege, &e) ||
            CProtectionConnexions::s_eOuvre(sProtege, sOuvert) != CProtectionConnexions::EOuverture::Ouverte)
            st.SkipWithError("the protection failed");
        benchmark::DoNotOptimize(sOuvert.pszGet());
    }
    const double d =
        chrono.dParIteration(st);
    if (gdDirect > 0) st.counters["ratio"] = d / gdDirect;
    (void)b;
}

}  // namespace

BENCHMARK(BM_TexteOfstream)->UseRealTime();
BENCHMARK(BM_SauveEtCharge)->UseRealTime();
BENCHMARK(BM_Protection)->UseRealTime();
