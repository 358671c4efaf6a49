// What the data-file and query series benchmarks share: the host services
// and the value conversions of the virtual machine, and the data file
// MESURE of 100,000 records (an identifier, its default key, and a real
// value, distinct and exact in binary) written as CSV into a temporary
// folder, loaded into the engine stand-in and declared to an engine context;
// the folder is removed at exit.
#pragma once
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/component/KLLComposante.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "charts/model/Graphe.h"
#include "charts/series/Data.h"
#include "charts/series/Serie.h"
#include "host/db/ChargeurDB.h"
#include "host/db/ContexteDB.h"
#include "host/db/EnteteFichierDB.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/tests/partage/ValeursMoteurDB.h"

namespace kvgrf_banc {

constexpr int kNB_ENREGS = 100000;

using HorlogeMesure = std::chrono::steady_clock;
inline double dSecondesMesure(HorlogeMesure::duration d) { return std::chrono::duration<double>(d).count(); }

// The value of record i (its identifier i + 1), and their sum over the file
// (to check that a row read every value).
inline double dValeurMesure(int i) { return (i % 1000) * 0.25 - 100.0; }
inline double dSommeMesures() {
    double s = 0;
    for (int i = 0; i < kNB_ENREGS; ++i) s += dValeurMesure(i);
    return s;
}

struct CMesures {
    CHostInfoLocale locale;
    std::string sDossier, sErreur;
    std::shared_ptr<kvdb::CBase> pBase;
    std::unique_ptr<kvdb::CContexteDB> pContexte;

    CMesures() {
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piInfoLocale = &locale;
        DLLRES_bInit(nullptr, 0);
        if (void* h = dlopen("kv250vm64.so", RTLD_NOW | RTLD_NOLOAD)) {
            KLL_bInitKLConvFromVM(h, 2, 2);
            KLL_bInitKLCalcFromVM(h, 2, 2);
            dlclose(h);
        }
        kvdb::CContexteDB::SetConvertisseur(&kvhosttest::gstConvertisseurEssai);
        char sz[] = "/tmp/kvgrf_bench_mesureXXXXXX";
        if (!::mkdtemp(sz)) {
            sErreur = "no temporary folder";
            return;
        }
        sDossier = sz;
        std::string sCSV = "ID,VALEUR\n";
        sCSV.reserve(static_cast<size_t>(kNB_ENREGS) * 16);
        for (int i = 0; i < kNB_ENREGS; ++i) {
            char szLigne[64];
            std::snprintf(szLigne, sizeof szLigne, "%d,%.2f\n", i + 1, dValeurMesure(i));
            sCSV += szLigne;
        }
        kvdb::SChargement ch;
        ch.sDossier = sDossierBase();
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
    ~CMesures() {
        pContexte.reset();
        pBase.reset();
        kvdb::CContexteDB::SetConvertisseur(nullptr);
        std::error_code ec;
        if (!sDossier.empty()) std::filesystem::remove_all(sDossier, ec);
    }
    // The database folder (what an SQL session opens).
    std::string sDossierBase() const { return sDossier + "/.kvdb"; }
};

// A fresh line chart reading the database through the context.
inline std::unique_ptr<Graphe> pGrapheMesure(kvdb::CContexteDB* piContexte) {
    std::unique_ptr<Graphe> g(Graphe::s_pclNewGraphe(2));
    g->SetContexteNQ(piContexte);
    return g;
}
// Series 1 of the chart takes the item of a data file or query (source
// kind 2); false when refused.
inline bool bSourceMesure(Graphe& g, const wchar_t* pszFichier, const wchar_t* pszRubrique) {
    CData& data = g.clGetData();
    data.bSetValeur(g.piGetPaletteCouleur(PROVENANCE_SERIE), 1, 1, 0, -1);
    CSerie* p = data.__pclGetSerie(1);
    stSERIESOURCEINFO src{};
    src.eSource = 2;
    src.pclGraphe = &g;
    src.pszParam1 = pszFichier;
    src.pszParam2 = pszRubrique;
    int nRes = 60000;
    return p && p->bChangeType(&src, &nRes);
}
// Whether series 1 holds every value of the file, in order of their sum.
inline bool bSerieComplete(Graphe& g) {
    CSerieValeurs* pv = g.clGetData().__pclGetSerie(1);
    double s = 0;
    int n = 0;
    for (int c = 1; pv && c <= pv->nGetMaxCategorieSerie(); ++c) {
        double x = 0;
        int bVide = 0;
        if (pv->bGetValeur(c, &x, &bVide) && !bVide) s += x;
        ++n;
    }
    return n == kNB_ENREGS && s == dSommeMesures();
}

// Whether the fixture d (a CMesures or one of its kind) was loaded; a
// benchmark without it is skipped with the reason.
template <typename TDonnees>
inline bool bFixturePrete(benchmark::State& st, const TDonnees& d) {
    if (d.pContexte) return true;
    st.SkipWithError(("fixture not loaded: " + d.sErreur).c_str());
    return false;
}

// The end of a series' measure: the time per iteration over the
// reference's (dReference, seconds; none when 0) as the ratio, the file's
// records as items, a series short of values refused.
inline void FinMesureSerie(benchmark::State& st, HorlogeMesure::duration dTotal, double dReference, bool bFaux) {
    const double dParIteration = dSecondesMesure(dTotal) / static_cast<double>(st.iterations());
    if (dReference > 0) st.counters["ratio"] = dParIteration / dReference;
    st.SetItemsProcessed(st.iterations() * kNB_ENREGS);
    if (bFaux) st.SkipWithError("the series did not get every value");
}

}  // namespace kvgrf_banc
