// A list box in direct access over a data file of 1,000,000 records of the
// engine stand-in (CLIENT browsed along its unique key IDClient), 15 rows of
// 20 pixels, against a QListView over a QSqlQueryModel on the same rows in
// SQLite (the loader's copy of the table, with an index on IDClient,
// "SELECT IDClient FROM CLIENT ORDER BY IDClient"). On both sides the
// control and the view/model are made outside the timer; what is timed:
// - the first page: the list bound and its 15 rows read, against the model
//   given its query (it fetches 256 rows at once, the list reads 15), the
//   view given the model, its 15 rows read (the list has no widget here,
//   the view is one);
// - 100 pages down from the top through the data scroll bar's page action
//   (the rows shown read each time), against the view scrolled to each page
//   (scrollTo, the model fetching rows as the page needs them) and its rows
//   read, from a model just given its query; a second Qt row keeps its model
//   from one run to the next: after the first run it reads rows already in
//   memory (labelled so);
// - the jump to the end from the top through the data scroll bar's bottom
//   action and the last page read, against a new model fetched to its end
//   (SQLite gives no row count: the model only knows its end by fetching
//   every row, its limit), the view scrolled to the bottom, its last 15
//   rows read.
// Both sides must show the same rows: a run whose pages differ is an error.
// The reference rows carry "ratio", the module's time over Qt's (above 1:
// the module is slower).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sqlite3.h>

#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlQueryModel>
#include <QtWidgets/QListView>
#include <chrono>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "base/component/KLLComposante.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/listes/tests/AccesDirectEssai.h"

namespace {

constexpr int64_t kENREGS = 1000000;
constexpr int kLARGEUR = 200, kHAUTEUR = 300, kHAUTEUR_LIGNE = 20, kPARPAGE = kHAUTEUR / kHAUTEUR_LIGNE;
constexpr int kPAGES = 100;
// A page down keeps the last whole row as the first of the next page, as
// the list's page action does.
constexpr int kPAS_PAGE = kPARPAGE - 1;
const char* const kREQUETE = "SELECT IDClient FROM CLIENT ORDER BY IDClient";
double gdPremiere = 0, gdPages = 0, gdFin = 0;

using kvaccesdirectessai::PListe;

// The mean time of f over the runs, each run's pPrepare left out of it.
template <class P, class F>
double dMesurePrepare(benchmark::State& state, P&& pPrepare, F&& f) {
    double dTotal = 0;
    for (auto _ : state) {
        pPrepare();
        const auto t0 = std::chrono::steady_clock::now();
        f();
        dTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    return state.iterations() ? dTotal / double(state.iterations()) : 0;
}

kvaccesdirectessai::CFichierClients& Fichier() {
    static kvaccesdirectessai::CFichierClients s_cl(kENREGS);
    return s_cl;
}

// The two pages as one text, for the error of a run whose pages differ.
std::string sDiffere(const char* psz, const std::vector<std::wstring>& a, const std::vector<std::wstring>& b) {
    std::wstring s;
    for (const auto& t : a) s += t + L" ";
    s += L"/ ";
    for (const auto& t : b) s += t + L" ";
    return std::string(psz) + ": " + std::string(s.begin(), s.end());
}

// A list of the page's size, not yet bound.
PListe pListe() {
    PListe p = kvaccesdirectessai::pListeClients(L"IDClient");
    kvaccesdirectessai::Dimensionne(*p, kLARGEUR, kHAUTEUR, kHAUTEUR_LIGNE);
    return p;
}

PListe pListeLiee() {
    PListe p = pListe();
    if (!kvaccesdirectessai::bLieEtDispose(*p, Fichier().pContexte())) return nullptr;
    return p;
}

// The texts of the rows the list shows.
size_t nLitPage(CChampListe& cl) {
    size_t n = 0;
    const long nPremier = cl.nGetPosPremierVisible();
    for (long l = nPremier; l < nPremier + kPARPAGE; ++l) {
        const wchar_t* psz = cl.pGetLigne(l);
        n += psz ? std::wcslen(psz) : 0;
    }
    return n;
}

std::vector<std::wstring> tabPage(CChampListe& cl) {
    std::vector<std::wstring> tab;
    const long nPremier = cl.nGetPosPremierVisible();
    for (long l = nPremier; l < nPremier + kPARPAGE; ++l) {
        const wchar_t* psz = cl.pGetLigne(l);
        tab.push_back(psz ? psz : L"");
    }
    return tab;
}

// The SQLite copy opened by Qt, with the index the order reads.
QSqlDatabase& Base() {
    static QSqlDatabase s_db = [] {
        sqlite3* p = nullptr;
        sqlite3_open(Fichier().sSQLite().c_str(), &p);
        sqlite3_exec(p, "CREATE INDEX IF NOT EXISTS ix_id ON CLIENT(IDClient)", nullptr, nullptr, nullptr);
        sqlite3_close(p);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "banc_gros_fichier");
        db.setDatabaseName(QString::fromStdString(Fichier().sSQLite()));
        db.open();
        return db;
    }();
    return s_db;
}

// A view over a model of the query.
struct STVue {
    QSqlQueryModel clModele;
    QListView clVue;
    // bOuvre: the query given and the view given the model at once.
    explicit STVue(bool bOuvre = true) {
        clVue.setUniformItemSizes(true);
        clVue.resize(kLARGEUR, kHAUTEUR);
        if (bOuvre) Ouvre();
    }
    void Ouvre() {
        clModele.setQuery(QSqlQuery(kREQUETE, Base()));
        clVue.setModel(&clModele);
    }
    std::vector<std::wstring> tabPage(int nPremier) {
        std::vector<std::wstring> tab;
        for (int r = nPremier; r < nPremier + kPARPAGE && r < clModele.rowCount(); ++r)
            tab.push_back(clModele.data(clModele.index(r, 0)).toString().toStdWString());
        return tab;
    }
    size_t nLitPage(int nPremier) {
        size_t n = 0;
        for (int r = nPremier; r < nPremier + kPARPAGE && r < clModele.rowCount(); ++r)
            n += static_cast<size_t>(clModele.data(clModele.index(r, 0)).toString().size());
        return n;
    }
    // The view on a row at its top, the model fetching up to its page.
    void Va(int nLigne) {
        while (nLigne + kPARPAGE > clModele.rowCount() && clModele.canFetchMore()) clModele.fetchMore();
        clVue.scrollTo(clModele.index(nLigne, 0), QAbstractItemView::PositionAtTop);
    }
};

void BM_PremierePageListe(benchmark::State& state) {
    if (!Fichier().bOk()) return state.SkipWithError(Fichier().sErreur().c_str());
    size_t n = 0;
    PListe p;
    bool bLie = true;
    gdPremiere = dMesurePrepare(
        state, [&] { p = pListe(); },
        [&] {
            bLie = bLie && kvaccesdirectessai::bLieEtDispose(*p, Fichier().pContexte());
            // Without a window nothing lays the list out: its first page is
            // asked for, as a window's layout would (the rows read then).
            p->SetPosPremierVisible(0);
            n += nLitPage(*p);
        });
    benchmark::DoNotOptimize(n);
    if (!bLie) return state.SkipWithError("binding failed");
    STVue v;
    if (tabPage(*p) != v.tabPage(0)) state.SkipWithError(sDiffere("the first pages differ", tabPage(*p), v.tabPage(0)).c_str());
}

void BM_PremierePageQSqlQueryModel(benchmark::State& state) {
    if (!Base().isOpen()) return state.SkipWithError("QSQLITE");
    size_t n = 0;
    std::unique_ptr<STVue> pv;
    const double d = dMesurePrepare(
        state, [&] { pv = std::make_unique<STVue>(false); },
        [&] {
            pv->Ouvre();
            n += pv->nLitPage(0);
        });
    benchmark::DoNotOptimize(n);
    if (gdPremiere > 0) state.counters["ratio"] = gdPremiere / d;
}

void BM_CentPagesListe(benchmark::State& state) {
    if (!Fichier().bOk()) return state.SkipWithError(Fichier().sErreur().c_str());
    PListe p = pListeLiee();
    if (!p) return state.SkipWithError("binding failed");
    size_t n = 0;
    gdPages = dMesurePrepare(
        state, [&] { p->AscenceurVaPremier(); },
        [&] {
            for (int k = 0; k < kPAGES; ++k) {
                p->AscenceurVaPageDown(3);
                n += nLitPage(*p);
            }
        });
    benchmark::DoNotOptimize(n);
    state.counters["last_first_visible"] = static_cast<double>(p->nGetPosPremierVisible());
    // Both sides end on the same rows.
    STVue v;
    v.Va(kPAGES * kPAS_PAGE);
    if (p->nGetPosPremierVisible() != kPAGES * kPAS_PAGE || tabPage(*p) != v.tabPage(kPAGES * kPAS_PAGE))
        state.SkipWithError(sDiffere("the last pages differ", tabPage(*p), v.tabPage(kPAGES * kPAS_PAGE)).c_str());
}

// From a model just given its query (made outside the timer, as the list
// is bound outside it): the rows are fetched on the way.
void BM_CentPagesQSqlQueryModelNeuf(benchmark::State& state) {
    if (!Base().isOpen()) return state.SkipWithError("QSQLITE");
    size_t n = 0;
    std::unique_ptr<STVue> pv;
    const double d = dMesurePrepare(
        state, [&] { pv = std::make_unique<STVue>(); },
        [&] {
            for (int k = 1; k <= kPAGES; ++k) {
                pv->Va(k * kPAS_PAGE);
                n += pv->nLitPage(k * kPAS_PAGE);
            }
        });
    benchmark::DoNotOptimize(n);
    if (gdPages > 0) state.counters["ratio"] = gdPages / d;
}

// The model kept from one run to the next: after the first run its rows
// are in memory and nothing is read (not a like-for-like row).
void BM_CentPagesQSqlQueryModelGarde(benchmark::State& state) {
    if (!Base().isOpen()) return state.SkipWithError("QSQLITE");
    state.SetLabel("kept model: rows already fetched");
    STVue v;
    size_t n = 0;
    const double d = dMesurePrepare(
        state, [&] { v.clVue.scrollToTop(); },
        [&] {
            for (int k = 1; k <= kPAGES; ++k) {
                v.Va(k * kPAS_PAGE);
                n += v.nLitPage(k * kPAS_PAGE);
            }
        });
    benchmark::DoNotOptimize(n);
    if (gdPages > 0) state.counters["ratio"] = gdPages / d;
}

void BM_SautFinListe(benchmark::State& state) {
    if (!Fichier().bOk()) return state.SkipWithError(Fichier().sErreur().c_str());
    PListe p = pListeLiee();
    if (!p) return state.SkipWithError("binding failed");
    size_t n = 0;
    gdFin = dMesurePrepare(
        state, [&] { p->AscenceurVaPremier(); },
        [&] {
            p->AscenceurVaDernier(1, false, false);
            n += nLitPage(*p);
        });
    benchmark::DoNotOptimize(n);
    state.counters["last_first_visible"] = static_cast<double>(p->nGetPosPremierVisible());
    STVue v;
    while (v.clModele.canFetchMore()) v.clModele.fetchMore();
    if (tabPage(*p) != v.tabPage(v.clModele.rowCount() - kPARPAGE))
        state.SkipWithError(sDiffere("the last pages differ", tabPage(*p), v.tabPage(v.clModele.rowCount() - kPARPAGE)).c_str());
}

void BM_SautFinQSqlQueryModel(benchmark::State& state) {
    if (!Base().isOpen()) return state.SkipWithError("QSQLITE");
    size_t n = 0;
    std::unique_ptr<STVue> pv;
    const double d = dMesurePrepare(
        state, [&] { pv = std::make_unique<STVue>(); },
        [&] {
            while (pv->clModele.canFetchMore()) pv->clModele.fetchMore();
            pv->clVue.scrollToBottom();
            n += pv->nLitPage(pv->clModele.rowCount() - kPARPAGE);
        });
    benchmark::DoNotOptimize(n);
    if (gdFin > 0) state.counters["ratio"] = gdFin / d;
}

}  // namespace

BENCHMARK(BM_PremierePageListe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PremierePageQSqlQueryModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CentPagesListe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CentPagesQSqlQueryModelNeuf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CentPagesQSqlQueryModelGarde)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SautFinListe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SautFinQSqlQueryModel)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // The engine's values become texts through the virtual machine's
    // converters, as in the tests: without them every row reads empty.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
