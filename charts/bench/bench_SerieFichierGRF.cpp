// A series of a chart filled with the 100,000 values of an item of a data
// file through the data-file source (the series set's parallel walk over
// the whole file, in its default key order), beside the engine stand-in's
// own record loop over the same file: first record, each item value read
// as a language value and converted to a real, next record, until out of
// the file. The data file is
// loaded from a CSV written at start-up into a temporary folder, removed at
// exit. The loop row runs first; the series row carries "ratio", its time
// over the loop's (above 1: the series costs more).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/abi/INQContext.h"
#include "base/abi/INQValeurRubrique.h"
#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace {

constexpr int kNB_ENREGS = 100000;

using Horloge = std::chrono::steady_clock;
double dSecondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

// The value of record i (its identifier i + 1): distinct, exact in binary.
double dValeur(int i) { return (i % 1000) * 0.25 - 100.0; }
// Their sum over the file, to check both rows read every value.
double dSommeAttendue() {
    double s = 0;
    for (int i = 0; i < kNB_ENREGS; ++i) s += dValeur(i);
    return s;
}

// The host services, the value conversions of the virtual machine, and the
// file MESURE (an identifier, the default key, and a real value) loaded
// into a temporary folder and declared to the stand-in's engine context.
struct STDonnees {
    CHostInfoLocale locale;
    std::string sDossier, sErreur;
    std::shared_ptr<kvdb::CBase> pBase;
    std::unique_ptr<kvdb::CContexteDB> pContexte;

    STDonnees() {
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piInfoLocale = &locale;
        DLLRES_bInit(nullptr, 0);
        if (void* h = dlopen("kv250vm64.so", RTLD_NOW | RTLD_NOLOAD)) {
            KLL_bInitKLConvFromVM(h, 2, 2);
            KLL_bInitKLCalcFromVM(h, 2, 2);
            dlclose(h);
        }
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
        char sz[] = "/tmp/kvgrf_bench_fichierXXXXXX";
        if (!::mkdtemp(sz)) {
            sErreur = "no temporary folder";
            return;
        }
        sDossier = sz;
        std::string sCSV = "ID,VALEUR\n";
        sCSV.reserve(static_cast<size_t>(kNB_ENREGS) * 16);
        for (int i = 0; i < kNB_ENREGS; ++i) {
            char szLigne[64];
            std::snprintf(szLigne, sizeof szLigne, "%d,%.2f\n", i + 1, dValeur(i));
            sCSV += szLigne;
        }
        kvdb::SChargement ch;
        ch.sDossier = sDossier + "/.kvdb";
        ch.sSchema = "table MESURE\nitem ID 5\nitem VALEUR 7\nkey ID unique\n";
        ch.mapCSV = {{L"MESURE", sCSV}};
        pBase = kvdb::pCharge(ch, &sErreur);
        if (!pBase) return;
        pContexte = std::make_unique<kvdb::CContexteDB>(pBase);
        const std::string sChemin = sDossier + "/mesure.fic";
        std::ofstream(sChemin, std::ios::binary) << kvdb::sEnteteDonnees(L"MESURE");
        if (!pContexte->vbHDeclareFichier(L"MESURE", std::wstring(sChemin.begin(), sChemin.end()).c_str(), L"")) {
            sErreur = "cannot declare " + sChemin;
            pContexte.reset();
        }
    }
    ~STDonnees() {
        pContexte.reset();
        pBase.reset();
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        std::error_code ec;
        if (!sDossier.empty()) std::filesystem::remove_all(sDossier, ec);
    }
};
STDonnees& Donnees() {
    static STDonnees s;
    return s;
}

double gdBoucle = 0;

// The stand-in's record loop: the file read first to last in its default
// key order, the item's value read at each record.
void BM_BoucleMoteur(benchmark::State& st) {
    STDonnees& d = Donnees();
    if (!d.pContexte) {
        st.SkipWithError(("fixture not loaded: " + d.sErreur).c_str());
        return;
    }
    kvdb::CContexteDB* pc = d.pContexte.get();
    const double dAttendue = dSommeAttendue();
    Horloge::duration dTotal{};
    bool bFaux = false;
    for (auto _ : st) {
        auto t0 = Horloge::now();
        INQValeurRubrique* pi = pc->vpiGetValeurRubrique(L"MESURE", L"VALEUR");
        if (!pi) {
            st.SkipWithError("no item value");
            return;
        }
        double s = 0;
        int n = 0, bDehors = 0;
        bool bOk = pc->vbHLitPremier(L"MESURE", L"ID", 0);
        while (bOk && pc->vbHEnDehors(&bDehors, L"MESURE") && !bDehors) {
            CAny v;
            if (pi->vbGetValeur(&v)) {
                double x = 0;
                // The stand-in gives item values as texts: converted to a
                // real as the series converts them.
                if (v.__nCastTo(ANYTYPE_KLR8, nullptr, 0) == 0) v.nGetREAL(&x);
                s += x;
            }
            ++n;
            bOk = pc->vbHLitSuivant(L"MESURE", L"ID", 0);
        }
        pi->vRelease();
        benchmark::DoNotOptimize(s);
        dTotal += Horloge::now() - t0;
        if (n != kNB_ENREGS || s != dAttendue) bFaux = true;
    }
    gdBoucle = dSecondes(dTotal) / static_cast<double>(st.iterations());
    st.SetItemsProcessed(st.iterations() * kNB_ENREGS);
    if (bFaux) st.SkipWithError("the loop did not read every value");
}

// A chart whose series 1 reads VALEUR of MESURE: the refresh fills it by
// the parallel walk over the file (a fresh chart per iteration, only the
// refresh timed).
void BM_SerieFichier(benchmark::State& st) {
    STDonnees& d = Donnees();
    if (!d.pContexte) {
        st.SkipWithError(("fixture not loaded: " + d.sErreur).c_str());
        return;
    }
    const double dAttendue = dSommeAttendue();
    Horloge::duration dTotal{};
    bool bFaux = false;
    for (auto _ : st) {
        std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(2));
        g->SetContexteNQ(d.pContexte.get());
        CData& data = g->clGetData();
        data.bSetValeur(g->piGetPaletteCouleur(PROVENANCE_SERIE), 1, 1, 0, -1);
        CSerie* p = data.__pclGetSerie(1);
        stSERIESOURCEINFO src{};
        src.eSource = 2;
        src.pclGraphe = g.get();
        src.pszParam1 = L"MESURE";
        src.pszParam2 = L"VALEUR";
        src.pszParam3 = nullptr;
        src.bModeEdition = 0;
        int nRes = 60000;
        if (!p || !p->bChangeType(&src, &nRes)) {
            st.SkipWithError("the series refused the data-file source");
            return;
        }
        auto t0 = Horloge::now();
        const bool b = data.bMAJDessin(g.get());
        dTotal += Horloge::now() - t0;
        CSerieValeurs* pv = data.__pclGetSerie(1);
        double s = 0;
        int n = 0;
        for (int c = 1; pv && c <= pv->nGetMaxCategorieSerie(); ++c) {
            double x = 0;
            int bVide = 0;
            if (pv->bGetValeur(c, &x, &bVide) && !bVide) s += x;
            ++n;
        }
        if (!b || n != kNB_ENREGS || s != dAttendue) bFaux = true;
    }
    const double dParIteration = dSecondes(dTotal) / static_cast<double>(st.iterations());
    if (gdBoucle > 0) st.counters["ratio"] = dParIteration / gdBoucle;
    st.SetItemsProcessed(st.iterations() * kNB_ENREGS);
    if (bFaux) st.SkipWithError("the series did not get every value");
}

}  // namespace

BENCHMARK(BM_BoucleMoteur)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerieFichier)->Unit(benchmark::kMillisecond);
