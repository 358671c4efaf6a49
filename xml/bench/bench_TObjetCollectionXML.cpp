// Walking a tree of about one million nodes through the children
// collections (Fils: count, then each element by position, as the language's
// loop over a collection does, one node object per node) against a raw
// libxml2 pointer walk over the same tree. Three trees: fan-out 10 and depth
// 5 or 6, fan-out 11 and depth 6 (about 0.11, 1.1 and 1.95 million nodes);
// each row carries "ns_per_node", whose growth shows whether the walk is
// linear.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <chrono>

#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/libxml/ReglagesLibXML.h"

namespace {

void Remplit(xmlNodePtr p, int nFanout, int nProfondeur) {
    if (nProfondeur == 0) return;
    for (int i = 0; i < nFanout; ++i)
        Remplit(xmlNewChild(p, nullptr, BAD_CAST "n", nullptr), nFanout, nProfondeur - 1);
}

// The tree of the row's arguments (fan-out, depth), made once.
CXMLDocumentMosa* Arbre(const benchmark::State& state) {
    static CXMLDocumentMosa* ap[3] = {};
    const int nFanout = static_cast<int>(state.range(0)), nProfondeur = static_cast<int>(state.range(1));
    const int i = nFanout == 10 ? (nProfondeur == 5 ? 0 : 1) : 2;
    if (!ap[i]) {
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CReglagesLibXML::s_bApplique();
        xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
        xmlNodePtr r = xmlNewNode(nullptr, BAD_CAST "r");
        xmlDocSetRootElement(d, r);
        Remplit(r, nFanout, nProfondeur);
        ap[i] = new CXMLDocumentMosa();
        ap[i]->_FixeDocument(d, false);
    }
    return ap[i];
}

void ParNoeud(benchmark::State& state, long nNoeuds, std::chrono::steady_clock::time_point t0) {
    const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["noeuds"] = static_cast<double>(nNoeuds);
    if (nNoeuds) state.counters["ns_per_node"] = d * 1e9 / static_cast<double>(state.iterations() * nNoeuds);
}

long Brut(xmlNodePtr p) {
    long n = 1;
    for (xmlNodePtr c = p->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) n += Brut(c);
    return n;
}

long ParFils(CXMLNoeudMosa* p) {
    long n = 1;
    IObjetCollectionCle* pi = p->GetFils();
    const int nNb = pi->vnGetNbElementCollectionCle(nullptr, nullptr);
    for (int i = 0; i < nNb; ++i) {
        IObjetBase* pf = pi->vpiGetElementCollectionCle(i, nullptr, nullptr);
        n += ParFils(static_cast<CXMLNoeudMosa*>(static_cast<CObjetComposanteBase*>(pf)));
        pf->vRelease();
    }
    pi->vRelease();
    return n;
}

void BM_Parcours_libxml2(benchmark::State& state) {
    xmlNodePtr r = xmlDocGetRootElement(Arbre(state)->pstGetDoc());
    long n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(n = Brut(r));
    ParNoeud(state, n, t0);
}

void BM_Parcours_Fils(benchmark::State& state) {
    auto* pR = static_cast<CXMLNoeudMosa*>(Arbre(state)->piGetRacine(0));
    long n = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(n = ParFils(pR));
    ParNoeud(state, n, t0);
    pR->vRelease();
}

}  // namespace

BENCHMARK(BM_Parcours_libxml2)->Args({10, 5})->Args({10, 6})->Args({11, 6})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Parcours_Fils)->Args({10, 5})->Args({10, 6})->Args({11, 6})->Unit(benchmark::kMillisecond)->Iterations(1);
