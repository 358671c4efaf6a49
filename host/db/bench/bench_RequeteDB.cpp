// The query side of the stand-in against SQLite on the same generated rows
// (the loader's table "Mesure", KVDB_BENCH_LIGNES rows, 1M by default, and
// a 1000-row table "Ref"): grouping into 1000 groups with COUNT and SUM,
// sorting every row on two items, and a keyed nested-loop join of every
// Mesure row with its Ref row (the inner filter rebuilt from the outer
// value through a reset entry). Each against the same SELECT stepped
// through libsqlite3.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/abi/ITTableau.h"
#include "base/runtime/DLLExecution.h"
#include "host/db/ChargeurDB.h"
#include "host/db/bench/BaseBench.h"
#include "host/db/moteur/AccesDonneesDB.h"
#include "host/db/moteur/GestionnaireTablesDB.h"
#include "host/db/moteur/VueMemoireDB.h"
#include "host/db/moteur/tests/FauxModuleSQL.h"
#include "host/services/HostStrMemAlloc.h"

using namespace kvdb;
using namespace kvdbtest;

namespace {

kvdbbench::SBaseBench& Donnees() {
    static kvdbbench::SBaseBench d([](const std::string& sDossier, uint64_t n) {
        // The host's string allocator as the module's.
        static CHostStrMemAlloc alloc;
        CInformationModule::ms_piStrMemAlloc = &alloc;
        std::string sRef = "IDRef,Libelle\n";
        for (int i = 1; i <= 1000; ++i) sRef += std::to_string(i) + ",R" + std::to_string(i) + "\n";
        return SChargement{sDossier + "/base",
                           sSchemaGenere() + "table Ref\nitem IDRef 25\nitem Libelle 2 20\nkey IDRef unique\n",
                           {{L"Mesure", sCSVGenere(n, 42)}, {L"Ref", sRef}},
                           sDossier + "/copie.sqlite",
                           ""};
    });
    return d;
}

int64_t nLignesSQLite(const char* pszSql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Donnees().db, pszSql, -1, &st, nullptr);
    int64_t n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) n += sqlite3_column_int64(st, 0) != -1;
    sqlite3_finalize(st);
    return n;
}

int64_t nEntier(IItemData* pi) {
    CAny v;
    int64_t n = 0;
    if (pi->bGetValeur(&v, -1, 0)) v.nGetINT_64(&n);
    return n;
}

int64_t nLignes(IDataAccess* pi) {
    int64_t n = 0;
    for (pi->xParseFirst(nullptr, 0); !pi->bGetHEnDehors(); pi->xParseNext(nullptr, 0, 0)) ++n;
    return n;
}

void BM_GroupeNous(benchmark::State& state) {
    std::string sErr;
    CAccesDonneesDB* pm = CAccesDonneesDB::pOuvre(Donnees().pBase, L"Mesure", &sErr);
    IItemData* piID = pm->piGetItemData(L"IDMesure");
    IItemData* piMontant = pm->piGetItemData(L"Montant");
    CFausseRubrique rGroupe(L"", L"g", 25), rNb(L"", L"nb", 5), rSomme(L"", L"somme", 7);
    rGroupe.fnCalcul = [piID](IDataAccess*) { return Entier(nEntier(piID) % 1000); };
    rNb.nOp = 31;
    rSomme.nOp = 28;
    rSomme.fnCalcul = [piMontant](IDataAccess*) {
        CAny v;
        piMontant->bGetValeur(&v, -1, 0);
        return v;
    };
    CFausseEnum e;
    e.tabRubriques = {&rGroupe, &rNb, &rSomme};
    e.tabGroupe = {&rGroupe};
    for (auto _ : state) {
        CVueMemoireDB* pv = pCreeResultat(L"G", pm, &e, true, nullptr);
        benchmark::DoNotOptimize(nLignes(pv));
        pv->dwRelease();
    }
    pm->dwRelease();
}

void BM_GroupeSQLite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            nLignesSQLite("SELECT IDMesure % 1000, COUNT(*), SUM(Montant) FROM Mesure GROUP BY IDMesure % 1000"));
}

class CTri final : public ITTableau<_stITEMNAMEORDERED> {
public:
    int vnGetVersionITTableau() override { return 1; }
    void vRelease() override {}
    int vnGetNbElement() override { return 2; }
    _stITEMNAMEORDERED vGetElement(int i) override {
        return {const_cast<wchar_t*>(i == 0 ? L"Jour" : L"Montant"), static_cast<_eHORDER>(1010)};
    }
};

void BM_TriNous(benchmark::State& state) {
    std::string sErr;
    CAccesDonneesDB* pm = CAccesDonneesDB::pOuvre(Donnees().pBase, L"Mesure", &sErr);
    for (auto _ : state) {
        CVueMemoireDB* pv = pCreeVue(L"T", pm, L"IDMesure, Jour, Montant", 0);
        CTri t;
        pv->xHCreeVue(t, nullptr, 2, 0);
        benchmark::DoNotOptimize(nLignes(pv));
        pv->dwRelease();
    }
    pm->dwRelease();
}

void BM_TriSQLite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(nLignesSQLite("SELECT IDMesure, Jour, Montant FROM Mesure ORDER BY Jour, Montant"));
}

void BM_JointureNous(benchmark::State& state) {
    std::string sErr;
    CGestionnaireTablesDB gestionnaire(Donnees().pBase);
    CAccesDonneesDB* pm = CAccesDonneesDB::pOuvre(Donnees().pBase, L"Mesure", &sErr);
    CAccesDonneesDB* pr = CAccesDonneesDB::pOuvre(Donnees().pBase, L"Ref", &sErr);
    IItemData* piID = pm->piGetItemData(L"IDMesure");
    auto* pf = new CFauxFiltre();
    pf->sCle = L"IDRef";
    pf->tabPlages = {{}};
    pf->fnReset = [pf, piID] {
        CAny v = Entier(nEntier(piID) % 1000 + 1);
        pf->tabPlages[0] = {{{v, true}, {v, true}}};
    };
    pr->vxSetFilter(pf, 1, 1);
    pf->dwRelease();
    CFausseEnum e;
    IDataAccess* pj = gestionnaire.vpiCreeJointure(&e, pm, pr);
    pj->xAddResetFilterEntry(piID, pr);
    for (auto _ : state) benchmark::DoNotOptimize(nLignes(pj));
    pj->dwRelease();
    pr->dwRelease();
    pm->dwRelease();
}

void BM_JointureSQLite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            nLignesSQLite("SELECT m.IDMesure, r.IDRef FROM Mesure m JOIN Ref r ON r.IDRef = m.IDMesure % 1000 + 1"));
}

}  // namespace

BENCHMARK(BM_GroupeNous)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupeSQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriNous)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriSQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JointureNous)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JointureSQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
