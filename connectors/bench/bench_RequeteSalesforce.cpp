// A query answer of 2,000 records read into Salesforce records (the XML
// module's manager parses it, the query result binds each "records" element
// to an sfObjet, and each record's id, type and the members Name and
// Industry are read by name through its value interface), beside libxml2
// alone (xmlReadMemory, then a walk reading the same fields), in one run.
// The records row carries "ratio": its time over libxml2's; the libxml2 row
// runs first.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "base/abi/IDocumentXML.h"
#include "base/abi/INoeudXML.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "connectors/bench/BancGGL.h"
#include "connectors/bench/BancLibXML.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/google/Castor.h"
#include "connectors/identity/OutilsOAuth.h"
#include "connectors/salesforce/SFObject.h"
#include "connectors/salesforce/SFQueryResult.h"

namespace {

// Sizes the text, the reserves and the completeness checks alike. Each record yields four strings
// on either side, so both rows expect 4 * 2000 = 8000.
constexpr int kNB_ENREGISTREMENTS = 2000;

std::string sReponse() {
    std::string s = "<?xml version='1.0' encoding='UTF-8'?><result xmlns:sf='urn:sobject.partner.soap.sforce.com' "
                    "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><done>true</done>"
                    "<queryLocator xsi:nil='true'/>";
    for (int i = 0; i < kNB_ENREGISTREMENTS; ++i) {
        const std::string n = std::to_string(i);
        // The name holds an escaped "&", so both readers have an entity to decode: record 7
        // carries "Acme &amp; 7" and reads as "Acme & 7".
        s += "<records xsi:type='sf:sObject'><sf:type>Account</sf:type><sf:Id>001A" + n + "</sf:Id><sf:Id>001A" + n +
             "</sf:Id><sf:Name>Acme &amp; " + n + "</sf:Name><sf:Industry>Energy</sf:Industry></records>";
    }
    return s + "<size>" + std::to_string(kNB_ENREGISTREMENTS) + "</size></result>";
}

kvggl_banc::CBancTexte& Banc() { return kvggl_banc::BancTexte<sReponse>(); }

// Time per iteration left by BM_LibXML2 for BM_EnregistrementsSF; it stays 0 when the libxml2 row
// has not run, for example under a filter.
double gdLibXML = 0;

void BM_LibXML2(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        // Made inside the loop, so that its allocation and release are timed here as they are in
        // the records row.
        std::vector<std::string> tab;
        tab.reserve(4 * kNB_ENREGISTREMENTS);
        xmlDocPtr d = xmlReadMemory(b.sTexte.data(), static_cast<int>(b.sTexte.size()), nullptr, nullptr, 0);
        // A failed parse gives a null document: the walk is skipped, tab stays empty and the size
        // check reports it. The root also holds done, queryLocator and size, hence the filter on
        // the element name.
        for (xmlNodePtr e = d ? xmlDocGetRootElement(d)->children : nullptr; e; e = e->next) {
            if (e->type != XML_ELEMENT_NODE || !xmlStrEqual(e->name, reinterpret_cast<const xmlChar*>("records")))
                continue;
            tab.push_back(kvggl_banc::sChaine(kvggl_banc::pFils(e, "Id")));
            tab.push_back(kvggl_banc::sChaine(kvggl_banc::pFils(e, "type")));
            tab.push_back(kvggl_banc::sChaine(kvggl_banc::pFils(e, "Name")));
            tab.push_back(kvggl_banc::sChaine(kvggl_banc::pFils(e, "Industry")));
        }
        // tab owns its strings, so the tree can go before they are counted.
        if (d) xmlFreeDoc(d);
        if (tab.size() != 4u * kNB_ENREGISTREMENTS) st.SkipWithError("the answer was not read whole");
        benchmark::DoNotOptimize(tab.data());
    }
    gdLibXML = chrono.dParIteration(st);
}

void BM_EnregistrementsSF(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    if (!b.bXML) {
        st.SkipWithError("the XML module cannot be loaded");
        return;
    }
    // Built once, outside the loop: the look-ups by name are timed, the making of the names is
    // not.
    const CNomStandardStatique nomName(L"Name"), nomIndustry(L"Industry");
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        // This side parses the wide text, while BM_LibXML2 parses sTexte.
        IDocumentXML* piDoc = CComposanteGGL::s_piGetXMLDoc(b.sLarge.c_str());
        INoeudXML* piRacine = piDoc ? piDoc->piGetRacine(0) : nullptr;
        auto* r = CCastor<CSFQueryResult>::s_pclCast(
            CSFQueryResult::s_pclCreate(piRacine, eTYPEPROP_ELEMENT, nullptr, "result"));
        std::vector<CXYString<wchar_t>> tab;
        tab.reserve(4 * kNB_ENREGISTREMENTS);
        // The list and its elements are not released here; they are read while r is still held. A
        // null r gives a null list, no strings, and so the error below.
        CXmlObjectListe* pclListe = r ? r->pclGetListe("records") : nullptr;
        for (int i = 0; pclListe && i < pclListe->nGetNbElement(); ++i) {
            CSFObject* p = CCastor<CSFObject>::s_pclCast(pclListe->pclGetElement(i));
            tab.push_back(p->GetID(nullptr, nullptr));
            tab.push_back(p->GetType(nullptr, nullptr));
            // Name, then Industry, after the id and the type: the same four fields in the same
            // order as the libxml2 row.
            for (const CNomStandard* n : {static_cast<const CNomStandard*>(&nomName), static_cast<const CNomStandard*>(&nomIndustry)}) {
                // A new value for each member, so nothing read for Name is left when Industry is
                // read.
                CAny a;
                p->veGetValeurAny(n, &a, 0, nullptr, nullptr);
                CXYString<wchar_t> s;
                a.__nFillString(s, nullptr);
                tab.push_back(s);
            }
        }
        if (tab.size() != 4u * kNB_ENREGISTREMENTS) st.SkipWithError("the answer was not read whole");
        benchmark::DoNotOptimize(tab.data());
        // Let go in the reverse order of their making: result, root node, document. Each is
        // tested, since any of them may be null.
        if (r) r->vRelease();
        if (piRacine) piRacine->ReleaseRef();
        if (piDoc) piDoc->ReleaseRef();
    }
    const double d = chrono.dParIteration(st);
    // Without a libxml2 time there is nothing to divide by, and the row shows no ratio. With 4000
    // for libxml2 and 6000 here, it shows 1.5.
    if (gdLibXML > 0) st.counters["ratio"] = d / gdLibXML;
}

// The library runs benchmarks in the order they are registered; swapped, the records row would
// find gdLibXML still at 0.
BENCHMARK(BM_LibXML2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnregistrementsSF)->Unit(benchmark::kMicrosecond);

}  // namespace
