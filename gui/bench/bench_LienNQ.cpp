// 10,000 chained reads of a data link (gui/lien): for each order, the order
// record is found by its number, then the link ORDER.CUSTID, TAB,
// CUSTOMER.CUSTID.NAME reads the order's customer number, searches the
// customer on it and reads the name, through the engine adapter and the
// engine stand-in (host/db). Against it, the same key look-ups as two
// prepared SQLite statements on the loader's SQLite copy of the same data
// (the order's customer number by order number, the name by customer
// number), each key indexed as the engine's key is. The link row runs first; the SQLite row carries "ratio", the
// link's time over SQLite's (above 1: the link costs more).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/component/KLLComposante.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/lien/LienNQ.h"
#include "gui/objet/ObjetAPCodeOBJ.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace {

constexpr int kCLIENTS = 1000, kCOMMANDES = 10000;

// Values cross the stand-in as language values of the engine's types.
const kvdb::CContexteDB::SConvertisseur& gstConvertisseur = kvhosttest::gstConvertisseurEssai;

// The control the link reads for: only its name and context are used.
class CChampBanc : public CObjetAPCodeOBJ {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    INQContextExtended* pclGetNQContext() override { return m_pi; }
    INQContextExtended* m_pi = nullptr;
};

// The fixture: customers with accented names, orders spread over them.
struct STDonnees {
    std::string sDossier;
    std::shared_ptr<kvdb::CBase> pBase;
    std::unique_ptr<kvdb::CContexteDB> pContexte;
    std::string sSQLite, sErreur;
    CHostInfoLocale locale;

    STDonnees() {
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piInfoLocale = &locale;
        if (void* h = dlopen("kv250vm64.so", RTLD_NOW | RTLD_NOLOAD)) {
            KLL_bInitKLConvFromVM(h, 2, 2);
            KLL_bInitKLCalcFromVM(h, 2, 2);
            dlclose(h);
        }
        kvdb::CContexteDB::SetConvertisseur(&gstConvertisseur);
        char sz[] = "/tmp/kvbenchlienXXXXXX";
        if (!::mkdtemp(sz)) return;
        sDossier = sz;
        std::string sClients = "CUSTID,NAME\n", sCommandes = "ORDERID,CUSTID\n";
        for (int i = 1; i <= kCLIENTS; ++i) sClients += std::to_string(i) + ",\"Client \xC3\xA9" + std::to_string(i) + "\"\n";
        for (int i = 1; i <= kCOMMANDES; ++i)
            sCommandes += std::to_string(i) + "," + std::to_string(1 + (i * 7919) % kCLIENTS) + "\n";
        kvdb::SChargement ch;
        ch.sDossier = sDossier + "/.kvdb";
        ch.sSchema =
            "table CUSTOMER\nitem CUSTID 25\nitem NAME 39 40\nkey CUSTID unique\n"
            "table ORDER\nitem ORDERID 25\nitem CUSTID 25\nkey ORDERID unique\n";
        ch.mapCSV = {{L"CUSTOMER", sClients}, {L"ORDER", sCommandes}};
        sSQLite = sDossier + "/copie.sqlite";
        ch.sFichierSQLite = sSQLite;
        pBase = kvdb::pCharge(ch, &sErreur);
        if (!pBase) return;
        pContexte = std::make_unique<kvdb::CContexteDB>(pBase);
        for (const wchar_t* pszTable : {L"CUSTOMER", L"ORDER"}) {
            std::string sFichier;
            for (const wchar_t* p = pszTable; *p; ++p) sFichier += static_cast<char>(*p - L'A' + L'a');
            const std::string sChemin = sDossier + "/" + sFichier + ".fic";
            const std::string sEntete = kvdb::sEnteteDonnees(pszTable);
            FILE* pf = std::fopen(sChemin.c_str(), "wb");
            if (!pf) return;
            std::fwrite(sEntete.data(), 1, sEntete.size(), pf);
            std::fclose(pf);
            const std::wstring sCheminW(sChemin.begin(), sChemin.end());
            if (!pContexte->vbHDeclareFichier(pszTable, sCheminW.c_str(), L"")) {
                sErreur = "cannot declare " + sChemin;
                pContexte.reset();
                return;
            }
        }
    }
    ~STDonnees() {
        pContexte.reset();
        pBase.reset();
        std::error_code ec;
        if (!sDossier.empty()) std::filesystem::remove_all(sDossier, ec);
    }
};
STDonnees& Donnees() {
    static STDonnees s;
    return s;
}

double gdLien = 0;

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_LienNQ(benchmark::State& state) {
    STDonnees& d = Donnees();
    if (!d.pContexte) {
        state.SkipWithError(("fixture not loaded: " + d.sErreur).c_str());
        return;
    }
    CChampBanc clChamp;
    clChamp.m_pi = d.pContexte.get();
    CLienNQ clLien(1);
    clLien.bSetLienAsText(L"ORDER.CUSTID\tCUSTOMER.CUSTID.NAME", &clChamp, nullptr);
    CMoteurNQ clMoteur(d.pContexte.get());
    CAny clCommande, clNom;
    clCommande.__SetType(ANYTYPE_KLI8);
    int64_t nLettres = 0;
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int64_t i = 1; i <= kCOMMANDES; ++i) {
            clCommande.SetValue(&i);
            if (!clMoteur.bRecherchePremier(L"ORDER", L"ORDERID", clCommande, CMoteurNQ::RECHERCHE_PREMIER) ||
                !clLien.bGetValRubrique(&clChamp, nullptr, &clNom, nullptr, false)) {
                state.SkipWithError("a chained read failed");
                return;
            }
            TAILLEANY n = 0;
            clNom.nGetSTRLEN(&n);
            nLettres += n;
        }
        dTotal += dSecondes(t0);
    }
    benchmark::DoNotOptimize(nLettres);
    gdLien = dTotal / double(state.iterations());
    state.SetLabel("CLienNQ, 10,000 orders to their customer's name");
}

void BM_SQLite(benchmark::State& state) {
    STDonnees& d = Donnees();
    sqlite3* pBase = nullptr;
    if (!d.pBase || sqlite3_open_v2(d.sSQLite.c_str(), &pBase, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("no SQLite copy");
        return;
    }
    // The loader's copy holds the tables only: the keys the engine searches
    // on become SQLite's indexes, so that both sides look up by key.
    sqlite3_exec(pBase,
                 "CREATE UNIQUE INDEX IF NOT EXISTS ix_order ON \"ORDER\"(ORDERID);"
                 "CREATE UNIQUE INDEX IF NOT EXISTS ix_customer ON CUSTOMER(CUSTID);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *pCommande = nullptr, *pClient = nullptr;
    sqlite3_prepare_v2(pBase, "SELECT CUSTID FROM \"ORDER\" WHERE ORDERID = ?", -1, &pCommande, nullptr);
    sqlite3_prepare_v2(pBase, "SELECT NAME FROM CUSTOMER WHERE CUSTID = ?", -1, &pClient, nullptr);
    int64_t nLettres = 0;
    double dTotal = 0;
    // One read transaction for the whole run: the file is locked once, not
    // at each statement (the stand-in takes no lock per read either).
    sqlite3_exec(pBase, "BEGIN", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int64_t i = 1; i <= kCOMMANDES; ++i) {
            sqlite3_bind_int64(pCommande, 1, i);
            if (sqlite3_step(pCommande) != SQLITE_ROW) {
                state.SkipWithError("an order is missing");
                break;
            }
            sqlite3_bind_int64(pClient, 1, sqlite3_column_int64(pCommande, 0));
            sqlite3_reset(pCommande);
            if (sqlite3_step(pClient) == SQLITE_ROW) nLettres += sqlite3_column_bytes(pClient, 0);
            sqlite3_reset(pClient);
        }
        dTotal += dSecondes(t0);
    }
    benchmark::DoNotOptimize(nLettres);
    sqlite3_exec(pBase, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(pCommande);
    sqlite3_finalize(pClient);
    sqlite3_close(pBase);
    const double dParIteration = dTotal / double(state.iterations());
    if (gdLien > 0 && dParIteration > 0) state.counters["ratio"] = gdLien / dParIteration;
    state.SetLabel("SQLite, the same look-ups as prepared statements");
}

BENCHMARK(BM_LienNQ)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
