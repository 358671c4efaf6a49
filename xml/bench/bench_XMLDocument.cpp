// The XML module's loads and saves against libxml2 alone, on the same 10 MB
// document: xmlReadMemory + xmlFreeDoc against the manager's load from
// memory and the document's release, and xmlDocDumpMemory against
// XMLConstruitChaine. The gap is the module's own cost (message collection,
// depth and entity budgets, the binary string).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/gestion/GestionnaireXML.h"
#include "xml/libxml/ReglagesLibXML.h"

namespace {

// Built once and shared by the rows; each fetches it before its loop, so building it is not timed.
const std::string& Document() {
    static const std::string s = [] {
        std::string r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue xmlns=\"urn:catalogue\">\n";
        // Stops at the first article that passes 10,485,760 bytes. Each article has a two-byte
        // character and an entity reference, so the parser has decoding to do beyond plain ASCII.
        for (int i = 0; r.size() < (10u << 20); ++i)
            r += "  <article ref=\"A" + std::to_string(i) +
                 "\" prix=\"12.50\"><nom>Stylo \xC3\xA0 bille &amp; recharge</nom><stock>" + std::to_string(i % 97) +
                 "</stock></article>\n";
        return r + "</catalogue>\n";
    }();
    return s;
}

// Every row calls this, the libxml2 ones too, so each can run alone under a filter and both sides
// work with the same libxml2 settings.
void Prepare() {
    CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
    CReglagesLibXML::s_bApplique();
}

void BM_Charge_libxml2(benchmark::State& state) {
    Prepare();
    const std::string& s = Document();
    for (auto _ : state) {
        xmlDocPtr p = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, 0);
        benchmark::DoNotOptimize(p);
        xmlFreeDoc(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void BM_Charge_Gestionnaire(benchmark::State& state) {
    Prepare();
    const std::string& s = Document();
    // The manager is created once outside the loop; its own construction is not part of the load
    // time.
    auto* pclGestionnaire = new CGestionnaireXML();
    for (auto _ : state) {
        // The cast only fits the parameter's type. The bytes belong to the shared static text and
        // must not be modified, or later iterations and rows would read something else.
        IDocumentXML* pi = pclGestionnaire->piChargeDocumentMemoire(
            reinterpret_cast<unsigned char*>(const_cast<char*>(s.data())), static_cast<unsigned>(s.size()), 0, nullptr);
        benchmark::DoNotOptimize(pi);
        // Matches xmlFreeDoc in the libxml2 row: without it the loop would time loading alone and
        // keep a 10 MB tree per iteration.
        if (pi) pi->ReleaseRef();
    }
    pclGestionnaire->Release();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void BM_Ecrit_xmlDocDumpMemory(benchmark::State& state) {
    Prepare();
    const std::string& s = Document();
    xmlDocPtr p = xmlReadMemory(s.data(), static_cast<int>(s.size()), nullptr, nullptr, 0);
    for (auto _ : state) {
        xmlChar* pOut = nullptr;
        int n = 0;
        // libxml2 allocates the output and the caller frees it with xmlFree, so allocation and
        // release are both timed.
        xmlDocDumpMemory(p, &pOut, &n);
        benchmark::DoNotOptimize(pOut);
        xmlFree(pOut);
    }
    xmlFreeDoc(p);
    // Counts the source text's size rather than n, so this rate and the one of XMLConstruitChaine
    // have the same base.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void BM_Ecrit_XMLConstruitChaine(benchmark::State& state) {
    Prepare();
    const std::string& s = Document();
    auto* pclDoc = new CXMLDocumentMosa();
    pclDoc->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()), nullptr,
                          nullptr, nullptr, 0, nullptr);
    for (auto _ : state) {
        // The error object and the binary string live for one iteration; their destruction is
        // timed like xmlFree in the row above.
        CXErrorModule clErreur;
        CKLBIN b = pclDoc->XMLConstruitChaine(&clErreur, 0);
        benchmark::DoNotOptimize(b.pGetData());
    }
    pclDoc->vRelease();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

}  // namespace

// No row uses another's result, so these can be reordered or filtered freely.
BENCHMARK(BM_Charge_libxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Charge_Gestionnaire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ecrit_xmlDocDumpMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ecrit_XMLConstruitChaine)->Unit(benchmark::kMillisecond);
