// Walking a tree of about one million nodes through the children
// collections (Fils: count, then each element by position, as the language's
// loop over a collection does, one node object per node) against a raw
// libxml2 pointer walk over the same tree. Fan-out 10, depth 6.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/document/XMLNoeudMosa.h"
#include "xml/libxml/ReglagesLibXML.h"

namespace {

constexpr int kFANOUT = 10, kPROFONDEUR = 6;

void Remplit(xmlNodePtr p, int nProfondeur) {
    if (nProfondeur == 0) return;
    for (int i = 0; i < kFANOUT; ++i) Remplit(xmlNewChild(p, nullptr, BAD_CAST "n", nullptr), nProfondeur - 1);
}

CXMLDocumentMosa* Arbre() {
    static CXMLDocumentMosa* p = [] {
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CReglagesLibXML::s_bApplique();
        xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
        xmlNodePtr r = xmlNewNode(nullptr, BAD_CAST "r");
        xmlDocSetRootElement(d, r);
        Remplit(r, kPROFONDEUR);
        auto* pDoc = new CXMLDocumentMosa();
        pDoc->_FixeDocument(d, false);
        return pDoc;
    }();
    return p;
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
    xmlNodePtr r = xmlDocGetRootElement(Arbre()->pstGetDoc());
    long n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(n = Brut(r));
    state.counters["noeuds"] = static_cast<double>(n);
}

void BM_Parcours_Fils(benchmark::State& state) {
    auto* pR = static_cast<CXMLNoeudMosa*>(Arbre()->piGetRacine(0));
    long n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(n = ParFils(pR));
    state.counters["noeuds"] = static_cast<double>(n);
    pR->vRelease();
}

}  // namespace

BENCHMARK(BM_Parcours_libxml2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Parcours_Fils)->Unit(benchmark::kMillisecond)->Iterations(1);
