// XMLExecuteXPath against libxml2's xmlXPathEval alone on the same 10 MB
// document: a count (scalar) and a selection of elements and attributes.
// The gap is the module's own cost (the five functions registered in each
// context, the language objects of every node and attribute selected).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <chrono>
#include <string>

#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "host/services/HostServices.h"
#include "xml/document/XMLDocumentMosa.h"
#include "xml/libxml/ReglagesLibXML.h"
#include "xml/xpath/XPathResultatMosa.h"

CXPathResultatMosa* pclXMLExecuteXPath(CXMLDocumentMosa* pclDocument, const wchar_t* pszExpression,
                                       CXError* pclErreur);

namespace {

const std::string& DocumentXPath() {
    static const std::string s = [] {
        std::string r = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue>\n";
        for (int i = 0; r.size() < (10u << 20); ++i)
            r += "  <article ref=\"A" + std::to_string(i) + "\" prix=\"12.50\"><nom>Stylo " + std::to_string(i) +
                 "</nom><stock>" + std::to_string(i % 997) + "</stock></article>\n";
        return r + "</catalogue>\n";
    }();
    return s;
}

CXMLDocumentMosa* pclDocumentModule() {
    CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
    CReglagesLibXML::s_bApplique();
    static CXMLDocumentMosa* s_pcl = [] {
        auto* p = new CXMLDocumentMosa();
        CXErrorModule clErreur;
        const std::string& s = DocumentXPath();
        p->bOuvreContenu(reinterpret_cast<const unsigned char*>(s.data()), static_cast<unsigned>(s.size()), L"b",
                         nullptr, &clErreur, 0, nullptr);
        return p;
    }();
    return s_pcl;
}

const char* const kapszExpressions[] = {"count(//article[stock > 500])", "//article[stock = 996]/nom | //article[stock = 996]/@ref"};
const wchar_t* const kapwszExpressions[] = {L"count(//article[stock > 500])",
                                            L"//article[stock = 996]/nom | //article[stock = 996]/@ref"};

// Seconds per evaluation of the module's rows, by expression; they run
// first, and libxml2's rows carry "ratio": the module's time over
// libxml2's (above 1: the module is slower).
double gadNotreXPath[2] = {};

double dParEvaluation(const benchmark::State& st, std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
           static_cast<double>(st.iterations());
}

void BM_XPath_XMLExecuteXPath(benchmark::State& state) {
    CXMLDocumentMosa* pclDoc = pclDocumentModule();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        CXErrorModule clErreur;
        CXPathResultatMosa* p = pclXMLExecuteXPath(pclDoc, kapwszExpressions[state.range(0)], &clErreur);
        benchmark::DoNotOptimize(p);
        p->vRelease();
    }
    gadNotreXPath[state.range(0)] = dParEvaluation(state, t0);
}
BENCHMARK(BM_XPath_XMLExecuteXPath)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_XPath_libxml2(benchmark::State& state) {
    xmlDocPtr pDoc = pclDocumentModule()->pstGetDoc();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        xmlXPathContextPtr ctxt = xmlXPathNewContext(pDoc);
        xmlXPathObjectPtr p = xmlXPathEval(BAD_CAST kapszExpressions[state.range(0)], ctxt);
        benchmark::DoNotOptimize(p);
        xmlXPathFreeObject(p);
        xmlXPathFreeContext(ctxt);
    }
    if (gadNotreXPath[state.range(0)] > 0)
        state.counters["ratio"] = gadNotreXPath[state.range(0)] / dParEvaluation(state, t0);
}
BENCHMARK(BM_XPath_libxml2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
