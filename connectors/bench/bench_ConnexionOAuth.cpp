// One authorised GET through the OAuth connection (clExecuteRequeteCOM: the
// request record, the Bearer header, the host's HTTP service over libcurl,
// the answer read back as headers and body) beside a plain libcurl GET of
// the same loopback route with the same header, in one run. The connection
// row carries "ratio": its time over the plain GET's (the goal is at most
// 1.2); the plain row runs first.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/oauth/ConnexionOAuthBase.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/testsupport/ServeurHTTPTest.h"

namespace {

// Stands in for a signed-in connection: the login and logout overrides do nothing or report
// failure, so the only part used here is the token the base class asks for.
class CConnexionBanc final : public CConnexionOAuthBase {
public:
    bool vbLogin(IVM*, CKLANYArray*, CXError*) override { return false; }
    void vLogin_Asynchrone(IVM*, CKLANYArray*, IParamCallback*, CXError*) override {}
    bool vbLogout(IVM*, CKLANYArray*, CXError*) override { return false; }
    // The token is fixed and matches the "Bearer jeton" header that BM_CurlDirect writes by hand,
    // so both rows send the same authorisation.
    bool vbGetAccessToken(CHTTPRequete&, CTString& s) override {
        s.Set(L"jeton");
        return true;
    }
};

struct CBanc {
    CBanc() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        std::string sCorps(2048, 'x');
        serveur.AjouteRoute("/donnees", sCorps, 200, "application/json");
        curl_global_init(CURL_GLOBAL_DEFAULT);
    }
    CHostInfoLocale locale;
    kvtest::CServeurHTTPTest serveur;
    kvhost::CHostVM vm;
    CConnexionBanc cnx;
};
// The first call builds the fixture, server included; both benchmarks make it before starting
// their clock, so that cost stays out of the means.
CBanc& Banc() {
    static CBanc b;
    return b;
}

// Mean seconds of a plain GET; it stays 0 until BM_CurlDirect has run.
double gdDirect = 0;

// Takes both body and header pieces, the target string coming through pCible. libcurl treats a
// returned count other than t * n as a write error and ends the transfer.
size_t nRecoit(char* p, size_t t, size_t n, void* pCible) {
    static_cast<std::string*>(pCible)->append(p, t * n);
    return t * n;
}

void BM_CurlDirect(benchmark::State& st) {
    CBanc& b = Banc();
    const std::string sAdresse = b.serveur.sAdresse("/donnees");
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        std::string sCorps, sEntetes;
        // A new handle for each iteration means a new connection too, since an easy handle's
        // cleanup closes the connections it kept.
        CURL* p = curl_easy_init();
        curl_easy_setopt(p, CURLOPT_URL, sAdresse.c_str());
        // "*" turns proxies off for every host, so a proxy set in the environment cannot reroute
        // the loopback request.
        curl_easy_setopt(p, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(p, CURLOPT_WRITEFUNCTION, nRecoit);
        curl_easy_setopt(p, CURLOPT_WRITEDATA, &sCorps);
        curl_easy_setopt(p, CURLOPT_HEADERFUNCTION, nRecoit);
        curl_easy_setopt(p, CURLOPT_HEADERDATA, &sEntetes);
        // libcurl keeps only a pointer to this list, so it is freed after the transfer, not once
        // the option is set.
        curl_slist* pEntetes = curl_slist_append(nullptr, "Authorization: Bearer jeton");
        pEntetes = curl_slist_append(pEntetes, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(p, CURLOPT_HTTPHEADER, pEntetes);
        if (curl_easy_perform(p) != CURLE_OK) st.SkipWithError("the plain GET failed");
        curl_slist_free_all(pEntetes);
        curl_easy_cleanup(p);
        benchmark::DoNotOptimize(sCorps.data());
    }
    gdDirect = chrono.dParIteration(st);
}

void BM_ConnexionOAuth(benchmark::State& st) {
    CBanc& b = Banc();
    const std::wstring sAdresse = b.serveur.sAdresseW("/donnees");
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        CXError e(&gstMyModuleInfo60);
        CHTTPRequete r(eSERVICE_CALENDAR, sAdresse.c_str(), eCT_INCONNU);
        const CHTTPResponse rep = b.cnx.clExecuteRequeteCOM(&b.vm, r, HTTPMETHOD_GET, &e);
        // Both tests are needed: the error object tells of a failed call, while the status tells
        // of an answer that came back with something other than 200.
        if (e.bEstErreur() || rep.eGetCodeRetour() != 200) st.SkipWithError("the connection's GET failed");
        benchmark::DoNotOptimize(rep.pszGetEntete());
    }
    const double d =
        chrono.dParIteration(st);
    // Without a plain time, as when a filter leaves that row out, no ratio is given rather than a
    // division by zero.
    if (gdDirect > 0) st.counters["ratio"] = d / gdDirect;
}

}  // namespace

// Real time is used because much of a GET is spent waiting on the socket, which CPU time would not
// count. Rows run in the order they are registered, so the reference comes first.
BENCHMARK(BM_CurlDirect)->UseRealTime();
BENCHMARK(BM_ConnexionOAuth)->UseRealTime();
