// Tables bound to a data file of 100,000 records of the engine stand-in
// (CLIENT: IDClient, Nom), against Qt's and SQLite's own ways over the same
// rows in SQLite (the loader's copy of the table, indexed on IDClient):
// - a memory table built from the file and filled at once (columns made
//   from the file's description, every record read into a row), against a
//   QSqlTableModel on the table selected and fetched to its end;
// - a table browsing the file along IDClient, 30 rows shown, sent to 1,000
//   positions spread over the file, the 30 rows read at each, against a
//   prepared keyed "SELECT IDClient, Nom FROM CLIENT WHERE IDClient >= ?1
//   ORDER BY IDClient LIMIT 30" stepped at the same positions in libsqlite3.
// Both sides must give the same rows (counts, and 30 rows in key order from
// the first one the table shows at a position):
// a run whose rows differ is an error. The reference rows carry "ratio",
// the module's time over the other's (above 1: the module is slower).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlRecord>
#include <QtSql/QSqlTableModel>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gui/bench/ChampsBanc.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/listes/tests/AccesDirectEssai.h"
#include "gui/table/ChampTable.h"
#include "gui/tablelogic/ColonneDeTable.h"
#include "gui/valeurs/tests/ValeursEssai.h"

namespace {

constexpr int64_t kENREGS = 100000;
constexpr int kLIGNES = 30, kHAUTEUR_LIGNE = 20, kPOSITIONS = 1000;
double gdRemplissage = 0, gdPositions = 0;

template <class F>
double dMesure(benchmark::State& state, F&& f) {
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        dTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    return state.iterations() ? dTotal / double(state.iterations()) : 0;
}

kvaccesdirectessai::CFichierClients& Fichier() {
    static kvaccesdirectessai::CFichierClients s_cl(kENREGS);
    static bool s_bIndex = [] {
        sqlite3* p = nullptr;
        sqlite3_open(s_cl.sSQLite().c_str(), &p);
        sqlite3_exec(p, "CREATE INDEX IF NOT EXISTS ix_id ON CLIENT(IDClient)", nullptr, nullptr, nullptr);
        sqlite3_close(p);
        return true;
    }();
    (void)s_bIndex;
    return s_cl;
}

class CTableBanc : public CChampTable {
public:
    INQContextExtended* pclGetNQContext() override { return m_piContexte; }
    INQContextExtended* m_piContexte = nullptr;
};
struct Lache {
    void operator()(CTableBanc* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};
using PTable = std::unique_ptr<CTableBanc, Lache>;

PTable pTable() {
    CComposanteOBJ::s_pclGetApplicationQT();
    PTable p(new CTableBanc());
    p->hResInit();
    p->m_piContexte = Fichier().pContexte();
    return p;
}

// The text of a cell (the numbers as the table holds them).
std::wstring sCellule(CChampTable& cl, int nCol, int64_t nLigne) {
    const CAny* p = cl.pclGetCellValueConst(nCol, nLigne, false);
    return p ? kvvaleursessai::sTexte(*p) : L"<none>";
}

QSqlDatabase& Base() {
    static QSqlDatabase s_db = [] {
        Fichier();
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "banc_table_fichier");
        db.setDatabaseName(QString::fromStdString(Fichier().sSQLite()));
        db.open();
        return db;
    }();
    return s_db;
}

void BM_RemplissageTableMemoire(benchmark::State& state) {
    if (!Fichier().bOk()) return state.SkipWithError(Fichier().sErreur().c_str());
    int64_t nLignes = 0;
    bool bErreur = false;
    gdRemplissage = dMesure(state, [&] {
        PTable p = pTable();
        try {
            p->xConstruitTableFichier(L"CLIENT", CChampTable::CTF_REMPLIT | CChampTable::CTF_GARDE_LARGEURS);
        } catch (const CXError&) {
            bErreur = true;
        }
        nLignes = p->nListeOccurrence();
    });
    if (bErreur) return state.SkipWithError("building the table failed");
    if (nLignes != kENREGS) return state.SkipWithError(("rows filled: " + std::to_string(nLignes)).c_str());
    state.counters["rows"] = double(nLignes);
}

void BM_RemplissageQSqlTableModel(benchmark::State& state) {
    if (!Base().isOpen()) return state.SkipWithError("QSQLITE");
    int64_t nLignes = 0;
    const double d = dMesure(state, [&] {
        QSqlTableModel clModele(nullptr, Base());
        clModele.setTable("CLIENT");
        clModele.select();
        while (clModele.canFetchMore()) clModele.fetchMore();
        nLignes = clModele.rowCount();
    });
    if (nLignes != kENREGS) return state.SkipWithError(("rows fetched: " + std::to_string(nLignes)).c_str());
    if (gdRemplissage > 0) state.counters["ratio"] = gdRemplissage / d;
}

// The first row shown at each of the 1,000 positions.
int64_t nPosition(int i) { return (kENREGS - kLIGNES) * i / (kPOSITIONS - 1); }

PTable pTableParcours() {
    PTable p = pTable();
    p->SetSaisieAuto(false);
    p->SetModeAccesDonnees(TAD_ACCES_DIRECT);
    p->SetLiaison(L"CLIENT", L"IDClient", L"IDClient", L"");
    p->ColonneAjoute(L"ID", CColonneDeTable::TYPE_SAISIE)->SetRubriqueAffichage(L"IDClient");
    p->ColonneAjoute(L"NOM", CColonneDeTable::TYPE_SAISIE)->SetRubriqueAffichage(L"Nom");
    kvaccesdirectessai::Dimensionne(*p, 300, kLIGNES * kHAUTEUR_LIGNE, kHAUTEUR_LIGNE);
    if (!kvaccesdirectessai::bLieEtDispose(*p, Fichier().pContexte())) return nullptr;
    return p;
}

std::vector<std::wstring> tabLignesTable(CChampTable& cl, int64_t nPremier) {
    std::vector<std::wstring> tab;
    for (int64_t l = nPremier; l < nPremier + kLIGNES; ++l) tab.push_back(sCellule(cl, 0, l) + L"|" + sCellule(cl, 1, l));
    return tab;
}

struct STRequete {
    sqlite3* pdb = nullptr;
    sqlite3_stmt* pst = nullptr;
    STRequete() {
        Fichier();
        sqlite3_open_v2(Fichier().sSQLite().c_str(), &pdb, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(pdb, "SELECT IDClient, Nom FROM CLIENT WHERE IDClient >= ?1 ORDER BY IDClient LIMIT 30", -1,
                           &pst, nullptr);
    }
    ~STRequete() {
        sqlite3_finalize(pst);
        sqlite3_close(pdb);
    }
    // The rows from position n (IDClient is a permutation of 1..n).
    template <class F>
    void Lit(int64_t n, F&& f) {
        sqlite3_reset(pst);
        sqlite3_bind_int64(pst, 1, n + 1);
        while (sqlite3_step(pst) == SQLITE_ROW) f(sqlite3_column_int64(pst, 0), sqlite3_column_text(pst, 1));
    }
    std::vector<std::wstring> tabLignes(int64_t n) {
        std::vector<std::wstring> tab;
        Lit(n, [&](int64_t id, const unsigned char* psz) {
            const std::string s = reinterpret_cast<const char*>(psz);
            tab.push_back(std::to_wstring(id) + L"|" + std::wstring(s.begin(), s.end()));
        });
        return tab;
    }
};

void BM_PositionsTableParcours(benchmark::State& state) {
    if (!Fichier().bOk()) return state.SkipWithError(Fichier().sErreur().c_str());
    PTable p = pTableParcours();
    if (!p) return state.SkipWithError("binding failed");
    size_t n = 0;
    gdPositions = dMesure(state, [&] {
        for (int i = 0; i < kPOSITIONS; ++i) {
            const int64_t nPremier = nPosition(i);
            p->SetPosPremierVisible(static_cast<long>(nPremier));
            for (int64_t l = nPremier; l < nPremier + kLIGNES; ++l)
                for (int c = 0; c < 2; ++c)
                    if (const CAny* pv = p->pclGetCellValueConst(c, l, false)) n += pv->wGetType();
        }
    });
    benchmark::DoNotOptimize(n);
    STRequete r;
    for (int i : {0, 1, kPOSITIONS / 2, kPOSITIONS - 1}) {
        p->SetPosPremierVisible(static_cast<long>(nPosition(i)));
        // Far from the ends a browse's row numbers are estimates (the
        // scroll bar's proportion): the rows must follow on from the first
        // one shown, as SQLite gives them from its key.
        const std::vector<std::wstring> a = tabLignesTable(*p, nPosition(i));
        const int64_t nID = a.empty() ? 0 : std::wcstoll(a[0].c_str(), nullptr, 10);
        const std::vector<std::wstring> b = r.tabLignes(nID - 1);
        if (a != b) {
            size_t k = 0;
            while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
            const std::wstring sA = k < a.size() ? a[k] : L"", sB = k < b.size() ? b[k] : L"";
            return state.SkipWithError(("the rows differ at position " + std::to_string(nPosition(i)) + " row " +
                                        std::to_string(k) + ": " + std::string(sA.begin(), sA.end()) + " / " +
                                        std::string(sB.begin(), sB.end()))
                                           .c_str());
        }
    }
}

void BM_PositionsSQLiteLimit30(benchmark::State& state) {
    if (!Fichier().bOk()) return state.SkipWithError(Fichier().sErreur().c_str());
    STRequete r;
    if (!r.pst) return state.SkipWithError("sqlite3_prepare_v2");
    size_t n = 0;
    const double d = dMesure(state, [&] {
        for (int i = 0; i < kPOSITIONS; ++i)
            r.Lit(nPosition(i), [&](int64_t id, const unsigned char* psz) { n += static_cast<size_t>(id) + psz[0]; });
    });
    benchmark::DoNotOptimize(n);
    if (gdPositions > 0) state.counters["ratio"] = gdPositions / d;
}

}  // namespace

BENCHMARK(BM_RemplissageTableMemoire)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RemplissageQSqlTableModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PositionsTableParcours)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PositionsSQLiteLimit30)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    // The engine's values become texts through the virtual machine's
    // converters, as in the tests.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, nullptr);
}
