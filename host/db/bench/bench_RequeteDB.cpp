// The query side of the stand-in against SQLite on the same generated rows
// (the loader's table "Mesure", KVDB_BENCH_LIGNES rows, 1M by default, and
// a 1000-row table "Ref"): grouping into 1000 groups with COUNT and SUM,
// sorting every row on two items, and a keyed nested-loop join of every
// Mesure row with its Ref row (the inner filter rebuilt from the outer
// value through a reset entry; a filter of the bench's own that holds one
// interval and sets its value in place, so that the time is the engine's
// join and reads, not the engine tests' filter). Each against the same
// SELECT stepped through libsqlite3.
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

// The inner side's filter of the keyed join: one range of one interval,
// the outer row's IDMesure % 1000 + 1 at both ends, written in place when
// the join resets the filter for a new outer value; every record of the
// range passes. It does what the join's condition asks and no more: the
// test filter of the engine's tests (a copy of its ranges, a new interval
// object for each range) would be timed with the engine.
class CIntervalleCleBench final : public ISQLInterval {
public:
    CAny clValeur = Entier(0);
    CAny* pclGetValMin() override { return &clValeur; }
    bool bIsMinIn() override { return true; }
    CAny* pclGetValMax() override { return &clValeur; }
    bool bIsMaxIn() override { return true; }
    bool bIsActif() override { return true; }
    ISQLInterval* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bGetInterfaceHashReference(ISQLInterval**, CHashTableBounce*, unsigned) override { return false; }
};

class CFiltreCleBench final : public ISQLFilter {
public:
    explicit CFiltreCleBench(IItemData* piID) : m_piID(piID), m_tab(1) {
        AddRef();
        m_tab.xAjoute(&m_intervalle);
    }
    const wchar_t* pszGetParseKey() override { return L"IDRef"; }
    CTTableau<ISQLInterval*>* pclGetTabInterval() override { return &m_tab; }
    int nGetNbInterval() override { return 1; }
    INQFilter* piGetNQFilter() override { return nullptr; }
    int bDuplicateRecord() override { return 0; }
    int nGetNbPlage() override { return 1; }
    int nGetPlageEnCours() override { return 0; }
    void xChangePlage(int) override {}
    void xPremierePlage() override {}
    void xDernierePlage() override {}
    bool xbPlageSuivante() override { return false; }
    bool xbPlagePrecedente() override { return false; }
    void xReset(int) override {
        const int64_t n = nEntier(m_piID) % 1000 + 1;
        m_intervalle.clValeur.SetValue(&n);
    }
    bool bAucunEnreg() override { return false; }
    bool bConditionDansFiltre() override { return false; }
    bool xbEvalue(int) override { return true; }
    void SwitchFilter(const wchar_t*, int) override {}
    int xnSauvePosition() override { return 0; }
    void xRestaurePosition(int, int) override {}
    ISQLFilter* vxpiCopyContext(CHashTableBounce*, ICopyContextInfo*, unsigned) override { return this; }
    bool bGetInterfaceHashReference(ISQLFilter**, CHashTableBounce*, unsigned) override { return false; }
    bool bPlageVide() override { return false; }
    void xSetParseKey(const wchar_t*) override {}
    int nGetVersionInterface() override { return 1; }
    bool bRepositionneDansPlage(ISQLFilter*, const CAny&, int*) override { return false; }
    void AddRefPosition(int) override {}
    void ReleasePosition(int) override {}
    void ReleasePosition(int, unsigned) override {}
    void AddRefPositionCopyOfContext(CContext*, CHashTableBounce*, ICopyContextInfo*, ISQLFilter*, int) override {}
    uint32_t dwGetIdFromObject() override { return 0; }
    void GetSQLCode(CXYString<wchar_t>*, IDataAccess*) override {}
    int vnIgnoreCondition(IDataAccess*) override { return 0; }
    bool vbGlobalParseOnOrderBy(IDataAccess*, IItem*, ECmpSortOrder*) override { return false; }
    bool vbPlageParseOnOrderBy(IDataAccess*, IItem*, ECmpSortOrder*) override { return false; }
    void vRemplitTabItemDataRestant() override {}
    bool vbSequentialScan() override { return false; }
    bool xbResetJointureValeur(IItemData*, const CAny&) override { return false; }
    uint32_t dwGetVersionParcours() override { return 0; }
    void xInit(const CXYString<wchar_t>&, int, const wchar_t*) override {}
    void xInit(const wchar_t*, const CAny*, int, const CAny*, int, const CXYString<wchar_t>&, int) override {}

private:
    IItemData* m_piID;
    CIntervalleCleBench m_intervalle;
    CTTableau<ISQLInterval*> m_tab;
};

void BM_JointureNous(benchmark::State& state) {
    std::string sErr;
    CGestionnaireTablesDB gestionnaire(Donnees().pBase);
    CAccesDonneesDB* pm = CAccesDonneesDB::pOuvre(Donnees().pBase, L"Mesure", &sErr);
    CAccesDonneesDB* pr = CAccesDonneesDB::pOuvre(Donnees().pBase, L"Ref", &sErr);
    IItemData* piID = pm->piGetItemData(L"IDMesure");
    auto* pf = new CFiltreCleBench(piID);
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
