// The chart parameter document written and read back 10,000 times: 0 built
// and parsed directly with libxml2's tree API (the same elements in the same
// order, fonts as sub-elements, the text dumped indented, parsed again and
// every value read by name), 1 through the chart (Graphe::bSerialiseParametres
// then Graphe::bDeserialiseParametres into a second chart), the XML module
// loaded into the library shop as the virtual machine loads it. Row 1
// carries "ratio": its time over libxml2's (above 1: the chart costs more).
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "base/errors/XError.h"
#include "base/resources/accesdllres.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/kldstr.h"
#include "charts/model/Graphe.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

// Round trips per benchmark iteration. Both rows use it, so their mean times compare directly, and
// items processed is iterations times this number.
constexpr int kNB_ALLERS_RETOURS = 10000;

using Horloge = std::chrono::steady_clock;
double dSecondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }
// Mean seconds per iteration of the libxml2 row. It stays 0 until that row has run, which
// BM_Graphe takes as having no reference.
double gdLibxml2 = 0;

// ---- libxml2's tree API ----
const char* const kNOMS_ENTIERS[] = {"Type", "PositionTitre", "PosLegende", "Espacement", "Profondeur",
                                     "Degrade", "AxeHDroite", "AxeVHaut", "AxeXOrizontal", "QuadrillageX",
                                     "QuadrillageY"};
const char* const kNOMS_POLICES[] = {"PoliceLabel", "PoliceValeur", "PoliceAxe", "PoliceLegende", "PoliceTitre"};
const char* const kNOMS_COULEURS[] = {"CouleurLabel", "CouleurValeur", "CouleureAxe", "CouleurLegende",
                                      "CouleurTitre", "Lissage"};
const char* const kCHAMPS_POLICE[] = {"lfHeight",       "lfWidth",         "lfEscapement", "lfWeight",
                                      "lfItalic",       "lfUnderline",     "lfStrikeOut",  "lfCharSet",
                                      "lfOutPrecision", "lfClipPrecision", "lfQuality",    "lfPitchAndFamily"};

// Sixteen bytes hold any 32-bit int: "-2147483648" takes 11 characters plus the terminator.
void Entier(xmlNodePtr p, const char* pszNom, int n) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", n);
    xmlNewTextChild(p, nullptr, BAD_CAST pszNom, BAD_CAST sz);
}

// Scans the children from the first on each call and returns the first match, or null. The
// element-only walk steps over the whitespace text nodes that the indented dump leaves between
// elements.
xmlNodePtr pFils(xmlNodePtr p, const char* pszNom) {
    for (xmlNodePtr c = xmlFirstElementChild(p); c; c = xmlNextElementSibling(c))
        if (xmlStrEqual(c->name, BAD_CAST pszNom)) return c;
    return nullptr;
}

// A missing element or non-numeric text reads as 0, so it lowers the caller's sum without raising
// an error. xmlNodeGetContent returns a copy that the caller must free.
long nLit(xmlNodePtr p, const char* pszNom) {
    xmlNodePtr c = pFils(p, pszNom);
    if (!c) return 0;
    xmlChar* t = xmlNodeGetContent(c);
    const long n = t ? std::strtol(reinterpret_cast<const char*>(t), nullptr, 10) : 0;
    xmlFree(t);
    return n;
}

// One document built, dumped, parsed and read; the sum of its values.
long nAllerRetourLibxml2() {
    xmlDocPtr d = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr r = xmlNewDocNode(d, nullptr, BAD_CAST "Korvan_Graphe", nullptr);
    xmlDocSetRootElement(d, r);
    Entier(r, "Type", 4);
    xmlNewTextChild(r, nullptr, BAD_CAST "Titre", BAD_CAST "Ventes");
    // Starts at 1 because Type, entry 0, is already written ahead of Titre. The reading loop below
    // starts at 0, since it looks elements up by name.
    for (size_t i = 1; i < sizeof kNOMS_ENTIERS / sizeof *kNOMS_ENTIERS; ++i) Entier(r, kNOMS_ENTIERS[i], 1);
    for (const char* pszPolice : kNOMS_POLICES) {
        xmlNodePtr f = xmlNewChild(r, nullptr, BAD_CAST pszPolice, nullptr);
        for (const char* pszChamp : kCHAMPS_POLICE) Entier(f, pszChamp, 11);
        xmlNewTextChild(f, nullptr, BAD_CAST "lfFaceName", BAD_CAST "DejaVu Sans");
    }
    for (const char* pszCouleur : kNOMS_COULEURS) Entier(r, pszCouleur, 255);
    xmlChar* pTexte = nullptr;
    int nTaille = 0;
    xmlDocDumpFormatMemoryEnc(d, &pTexte, &nTaille, "UTF-8", 1);
    // Frees the whole tree, every node having been attached to the document. The dumped text is a
    // separate buffer, released with xmlFree.
    xmlFreeDoc(d);

    xmlDocPtr l = xmlReadMemory(reinterpret_cast<const char*>(pTexte), nTaille, nullptr, nullptr, 0);
    // The parsed tree keeps its own copies of the strings, so the text can go as soon as parsing
    // ends.
    xmlFree(pTexte);
    xmlNodePtr lr = xmlDocGetRootElement(l);
    // A complete round trip sums to 2265: integers 4 + 10 x 1 = 14, title length 6, fonts 5 x (12
    // x 11 + 11) = 715, colours 6 x 255 = 1530.
    long nSomme = 0;
    for (const char* pszNom : kNOMS_ENTIERS) nSomme += nLit(lr, pszNom);
    if (xmlNodePtr t = pFils(lr, "Titre")) {
        xmlChar* s = xmlNodeGetContent(t);
        nSomme += static_cast<long>(xmlStrlen(s));
        xmlFree(s);
    }
    for (const char* pszPolice : kNOMS_POLICES) {
        xmlNodePtr f = pFils(lr, pszPolice);
        // A font without a face name is left out of the sum entirely, which also guarantees that
        // the lookup after the field loop finds its node.
        if (!f || !pFils(f, "lfFaceName")) continue;
        for (const char* pszChamp : kCHAMPS_POLICE) nSomme += nLit(f, pszChamp);
        xmlChar* s = xmlNodeGetContent(pFils(f, "lfFaceName"));
        nSomme += static_cast<long>(xmlStrlen(s));
        xmlFree(s);
    }
    for (const char* pszCouleur : kNOMS_COULEURS) nSomme += nLit(lr, pszCouleur);
    xmlFreeDoc(l);
    return nSomme;
}

// ---- The chart, through the XML module in the shop ----
struct CBanc {
    CBanc() {
        CInformationDLL::ms_piInfoLocale = &locale;
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        DLLRES_bInit(nullptr, 0);
        std::string sErreur;
        bPret = kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur);
        if (!bPret) std::fprintf(stderr, "%s\n", sErreur.c_str());
        // Kind 4 matches the Type value the libxml2 row writes. The target starts as kind 2, so it
        // is not created with the kind it reads.
        source.reset(Graphe::s_pclNewGraphe(4));
        cible.reset(Graphe::s_pclNewGraphe(2));
        source->SetTitre(L"Ventes");
        source->CopieParamPourDessin();
    }
    // Declared before the charts, so it is built first and destroyed after them. The static
    // pointer set in the constructor refers to this member.
    CHostInfoLocale locale;
    bool bPret = false;
    std::unique_ptr<Graphe> source, cible;
};
// Built on the first call, which BM_Graphe makes before its timed loop, so loading the module is
// not measured. Repeated runs of the benchmark share the same charts.
CBanc& Banc() {
    static CBanc b;
    return b;
}

void BM_Libxml2(benchmark::State& st) {
    xmlInitParser();
    Horloge::duration dTotal{};
    long n = 0;
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        for (int i = 0; i < kNB_ALLERS_RETOURS; ++i) n += nAllerRetourLibxml2();
        dTotal += Horloge::now() - t0;
    }
    // Keeps the sums observable, so the compiler cannot discard the reads.
    benchmark::DoNotOptimize(n);
    gdLibxml2 = dSecondes(dTotal) / static_cast<double>(st.iterations());
    st.SetItemsProcessed(st.iterations() * kNB_ALLERS_RETOURS);
}

void BM_Graphe(benchmark::State& st) {
    CBanc& b = Banc();
    if (!b.bPret) {
        st.SkipWithError("the XML module could not be loaded");
        return;
    }
    Horloge::duration dTotal{};
    for (auto _ : st) {
        const auto t0 = Horloge::now();
        for (int i = 0; i < kNB_ALLERS_RETOURS; ++i) {
            // The text and error objects are new for each round trip, so their construction and
            // destruction count in the measured time.
            CXYString<char> sTexte;
            CXError e(&gstMyModuleInfo6);
            const bool bEcrit = b.source->bSerialiseParametres(kvhost::Boutique(), &sTexte, &e);
            const bool bLu = b.cible->bDeserialiseParametres(kvhost::Boutique(), sTexte.pszGet(), &e);
            if (!bEcrit || !bLu) {
                st.SkipWithError("the document did not go through");
                // SkipWithError does not leave the loop by itself. Returning here also means that
                // no ratio is reported for a failed run.
                return;
            }
        }
        dTotal += Horloge::now() - t0;
    }
    const double d = dSecondes(dTotal) / static_cast<double>(st.iterations());
    // Both means cover 10000 round trips: 0.9 s against 0.6 s gives 1.5. If the libxml2 row was
    // filtered out, the counter is omitted and nothing is divided by zero.
    if (gdLibxml2 > 0) st.counters["ratio"] = d / gdLibxml2;
    st.SetItemsProcessed(st.iterations() * kNB_ALLERS_RETOURS);
}

}  // namespace

// Benchmarks run in registration order by default, so this row must stay first to set gdLibxml2
// before BM_Graphe reads it.
BENCHMARK(BM_Libxml2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Graphe)->Unit(benchmark::kMillisecond);
