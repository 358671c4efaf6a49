// A multi-level pie of 1,000 leaves drawn whole (tree, rings, texts) on a
// 640 x 480 raster through the painter's raster back end, absolute times:
// 0 three levels of 10 x 10 x 10 with their labels (turned blocks fitted
//   into their portions),
// 1 the same without texts (the tree and the rings only),
// 2 1,000 portions on a single ring with horizontal labels (one displayed
//   level): every block is checked against the blocks already accepted.
// Row 3 builds the tree alone for the 1,000 leaves.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/abi/IImagePNT.h"
#include "base/abi/IPeintre.h"
#include "charts/bench/BancGraphe.h"
#include "charts/model/Graphe.h"
#include "charts/model/GrapheTypes.h"
#include "charts/pie/SecteurMultiniveau.h"

namespace {

using kvgrf_banc::dSecondes;
using kvgrf_banc::Horloge;
using kvgrf_banc::Services;

constexpr int kLARGEUR = 640, kHAUTEUR = 480;

// The chart of a case, its values in series 1.
std::unique_ptr<CSecteurMultiniveau> Graphe36(int nCas) {
    std::unique_ptr<CSecteurMultiniveau> g(static_cast<CSecteurMultiniveau*>(Graphe::s_pclNewGraphe(36)));
    if (nCas == 2) {
        for (int i = 0; i < 1000; ++i)
            g->SetValeurPourLibelleCategorie((L"P" + std::to_wstring(i)).c_str(), 1, 1 + i % 7);
        g->clGetParamDemande().nSunburstNiveauMax = 1;
    } else {
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b)
                for (int c = 0; c < 10; ++c) {
                    const std::wstring s = L"N" + std::to_wstring(a) + L"\tR" + std::to_wstring(b) + L"\tF" + std::to_wstring(c);
                    g->SetValeurPourLibelleCategorie(s.c_str(), 1, 1 + (a * 37 + b * 11 + c) % 9);
                }
    }
    g->clGetParamDemande().stRectDestination = tagRECT{0, 0, kLARGEUR, kHAUTEUR};
    g->clGetParamDemande().anComplements[2] = nCas == 1 ? 0 : 1;
    g->CopieParamPourDessin();
    return g;
}

void BM_Multiniveau(benchmark::State& st) {
    Services();
    const int nCas = static_cast<int>(st.range(0));
    IPeintre* pi = kvgrf_banc::piPeintreRaster(kLARGEUR, kHAUTEUR);
    if (!pi) {
        st.SkipWithError("no raster painter");
        return;
    }
    auto g = Graphe36(nCas);
    g->SetMainPnt(KVPNT_piGetMainPnt());
    g->SetDestinationPeintre(pi);
    for (auto _ : st) {
        g->Draw();
        // The host's locale service journals each call: emptied outside the
        // timing so that the run does not grow.
        st.PauseTiming();
        Services().locale.EffaceJournal();
        st.ResumeTiming();
    }
    st.counters["portions"] = static_cast<double>(g->nNbCategorie());
    st.counters["textes"] = static_cast<double>(g->aclGetRectanglesTexte().size());
    g->SetDestinationPeintre(nullptr);
    pi->Release();
}

void BM_MultiniveauArbre(benchmark::State& st) {
    Services();
    auto g = Graphe36(0);
    for (auto _ : st) {
        benchmark::DoNotOptimize(g->__bConstruitArbre());
        st.PauseTiming();
        Services().locale.EffaceJournal();
        st.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Multiniveau)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiniveauArbre)->Unit(benchmark::kMillisecond);
