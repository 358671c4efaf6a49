// The YAML reader and writer of the XML module beside yaml-cpp used alone,
// on one document of about 5 MB (records of strings, integers, reals,
// booleans, nulls, nested sequences and mappings, comments). Reading:
// vpiAnalyse and a walk that types every scalar, against YAML::Load and a
// walk that reads every scalar's text. Writing: the module's writer driven
// with language values, against YAML::Emitter driven with the same texts and
// numbers. One run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <dlfcn.h>

#include <yaml-cpp/yaml.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/abi/IYAML.h"
#include "base/component/KLLComposante.h"
#include "base/component/KVExtern.h"
#include "base/runtime/DLLExecution.h"
#include "base/strings/NomStandard.h"
#include "base/values/Any.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/vm/HostDecimal.h"
#include "xml/yaml/ContenuYAML.h"

namespace {

// The module reads its allocator, locale and decimal factory through global pointers, so this
// object must exist before the first call to the YAML factory. The locale is a member because
// ms_piInfoLocale keeps its address.
struct SServicesBancYAML {
    CHostInfoLocale locale;
    SServicesBancYAML() {
        CInformationModule::ms_piStrMemAlloc = &kvhost::StrMemAlloc();
        CInformationDLL::ms_piInfoLocale = &locale;
        gpiVMFactory = &kvhost::FabriqueDecimaux();
        // The virtual machine's value conversions, bound as a module binds
        // them (numbers other than 4-byte integers are written from their text).
        void* h = dlopen(KV_VM_PATH, RTLD_NOW | RTLD_LOCAL);
        // If the library cannot be loaded, the binding is skipped and the run goes on. The handle
        // is not closed, since the bound conversions live in the loaded library.
        if (h) KLL_bInitKLConvFromVM(h, 2, 2);
    }
};

// The function-local static makes the binding happen once, on the first call, and keeps the locale
// alive until the process ends. Later calls cost next to nothing.
void ServicesYAML() { static SServicesBancYAML s; }

// Built on the first call and then shared, so both readers parse the same bytes and the writing
// steps come from the same text.
const std::string& sDocumentYAML() {
    static const std::string s = [] {
        std::string t = "# generated records\n";
        // The size is tested between records, so the last record is complete and the text ends a
        // little over 5,242,880 bytes.
        for (int i = 0; t.size() < 5u * 1024 * 1024; ++i) {
            const std::string n = std::to_string(i);
            t += "r" + n + ":\n";
            t += "  id: " + n + "  # the key\n";
            t += "  name: \"record number " + n + " caf\xc3\xa9\"\n";
            // Record 1234 gets 1234 % 1000 = 234 and 1234 % 97 = 70, hence the real "234.70".
            t += "  price: " + std::to_string(i % 1000) + "." + std::to_string(i % 97) + "\n";
            // Above the 32-bit range from the first record on, so a 4-byte integer cannot hold
            // this value.
            t += "  big: " + std::to_string(10000000000LL + i) + "\n";
            t += "  active: " + std::string(i % 2 ? "true" : "false") + "\n";
            t += "  note: ~\n";
            t += "  tags: [alpha, beta, gamma" + n + "]\n";
            // Falls inside the record, between two of its keys, so the readers also meet a blank
            // line and a comment in the middle of a mapping.
            if (i % 10 == 0) t += "\n  # every tenth\n";
            t += "  parts:\n    - {k: 1, v: plain text}\n    - {k: 2, v: 'quoted text'}\n";
        }
        return t;
    }();
    return s;
}

// Enters everything and counts the values.
class CCompteurYAML final : public IVisiteurYAML {
public:
    int vnGetVersionIVisiteurYAML() override { return 1; }
    int veVisiteValeur(CAny* p) override {
        // Adding the type code makes the total depend on each scalar's type, so the typing work
        // cannot be dropped as unused.
        m_n += p->wGetType();
        return 1;
    }
    // The visitor passes itself back to the object, which calls veVisiteMembre for its members;
    // the recursion is as deep as the document's nesting.
    int veVisiteObjet(IObjetYAML* p) override { return p->veParcourtMembre(*this); }
    int veVisiteMembre(const CNomStandard& n, IElementYAML* p) override {
        m_n += n.pszGetNom()[0];
        return p->veParcourt(*this);
    }
    int veVisiteTableau(ITableauYAML* p) override { return p->veParcourtElement(*this); }
    int veVisiteElement(IElementYAML* p) override { return p->veParcourt(*this); }
    size_t m_n = 0;
};

// Sums the text lengths of keys and scalars. {k: 1, v: plain text} gives 1 + 1 + 1 + 10 = 13. A
// null such as "~" takes the default branch and counts 1.
size_t nParcourtNode(const YAML::Node& n) {
    size_t t = 0;
    switch (n.Type()) {
        case YAML::NodeType::Map:
            for (const auto& kv : n) t += kv.first.Scalar().size() + nParcourtNode(kv.second);
            break;
        case YAML::NodeType::Sequence:
            for (const auto& e : n) t += nParcourtNode(e);
            break;
        case YAML::NodeType::Scalar: t += n.Scalar().size(); break;
        default: ++t;
    }
    return t;
}

// Seconds per iteration of the module's rows (0 read, 1 write), measured
// before the yardstick's rows, which carry "ratio": the module's time over
// yaml-cpp's (above 1: the module is slower; the goal is at most 1.3).
double gadNotreYAML[2] = {};

using HorlogeYAML = std::chrono::steady_clock;

// Call it after the loop, when iterations() is final. Whatever runs before t0 is taken stays out
// of the figure.
double dParIterationYAML(const benchmark::State& st, HorlogeYAML::time_point t0) {
    return std::chrono::duration<double>(HorlogeYAML::now() - t0).count() / static_cast<double>(st.iterations());
}

// An entry still at 0 means the module's row has not run, for instance because of a filter, and
// then no counter is set. With 60 ms for the module and 50 ms for yaml-cpp the ratio is 1.2.
void RatioYAML(benchmark::State& st, int nOp, HorlogeYAML::time_point t0) {
    if (gadNotreYAML[nOp] > 0) st.counters["ratio"] = gadNotreYAML[nOp] / dParIterationYAML(st, t0);
}

void BM_Analyse_KV(benchmark::State& state) {
    // Services and document are made ready before t0, so their one-time cost is not measured.
    ServicesYAML();
    const std::string& s = sDocumentYAML();
    const auto t0 = HorlogeYAML::now();
    for (auto _ : state) {
        IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse(s.c_str(), nullptr);
        CCompteurYAML v;
        pi->veParcourt(v);
        benchmark::DoNotOptimize(v.m_n);
        // Releasing the tree is part of the timed work, just as the YAML::Node of the other row is
        // destroyed at the end of each iteration.
        pi->vRelease();
    }
    // The library may call this function several times with growing iteration counts; each call
    // overwrites the entry, so the last run counts.
    gadNotreYAML[0] = dParIterationYAML(state, t0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

void BM_Analyse_YamlCpp(benchmark::State& state) {
    const std::string& s = sDocumentYAML();
    const auto t0 = HorlogeYAML::now();
    for (auto _ : state) {
        const YAML::Node n = YAML::Load(s);
        benchmark::DoNotOptimize(nParcourtNode(n));
    }
    RatioYAML(state, 0, t0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size()));
}

// Copies the first bytes of the value's storage as a T, whatever the value holds, so the caller
// must test the type code first. memcpy avoids any demand on alignment.
template <typename T>
T LitYAML(const CAny& v) {
    T t;
    std::memcpy(&t, v.pbyGetValeur(), sizeof t);
    return t;
}

// The document as a list of writing steps, in both forms.
struct SEtapeYAML {
    // MEMBRE and ELEMENT come just before the value they introduce, and containers are bracketed
    // by a pair. {k: 1} becomes OBJET, MEMBRE k, VALEUR 1, FIN_OBJET.
    enum { OBJET, FIN_OBJET, TABLEAU, FIN_TABLEAU, ELEMENT, MEMBRE, VALEUR } e;
    // The name is held in both forms, wide for the module's writer and 8-bit for the emitter, so
    // that no conversion falls into the timings.
    std::wstring sNom;
    std::string sNomUTF8;
    CAny v;
};

class CEnregistreurYAML final : public IVisiteurYAML {
public:
    int vnGetVersionIVisiteurYAML() override { return 1; }
    int veVisiteValeur(CAny* p) override {
        // The step holds a CAny of its own instead of the pointer, because the tree is released
        // before the steps are played.
        m_tab.push_back({SEtapeYAML::VALEUR, L"", "", *p});
        return 1;
    }
    int veVisiteObjet(IObjetYAML* p) override {
        m_tab.push_back({SEtapeYAML::OBJET, L"", "", CAny()});
        p->veParcourtMembre(*this);
        // Pushed once the members' walk has returned, so the steps of nested containers close in
        // the right order.
        m_tab.push_back({SEtapeYAML::FIN_OBJET, L"", "", CAny()});
        return 1;
    }
    int veVisiteMembre(const CNomStandard& n, IElementYAML* p) override {
        std::wstring w = n.pszGetNom();
        // Narrowing character by character gives valid UTF-8 here because the generated keys are
        // plain ASCII.
        m_tab.push_back({SEtapeYAML::MEMBRE, w, std::string(w.begin(), w.end()), CAny()});
        return p->veParcourt(*this);
    }
    int veVisiteTableau(ITableauYAML* p) override {
        m_tab.push_back({SEtapeYAML::TABLEAU, L"", "", CAny()});
        p->veParcourtElement(*this);
        m_tab.push_back({SEtapeYAML::FIN_TABLEAU, L"", "", CAny()});
        return 1;
    }
    int veVisiteElement(IElementYAML* p) override {
        m_tab.push_back({SEtapeYAML::ELEMENT, L"", "", CAny()});
        return p->veParcourt(*this);
    }
    std::vector<SEtapeYAML> m_tab;
};

const std::vector<SEtapeYAML>& tabEtapesYAML() {
    static const std::vector<SEtapeYAML> tab = [] {
        // Bound here too, since a filtered run may reach the writing rows without going through
        // BM_Analyse_KV.
        ServicesYAML();
        IElementYAML* pi = piGetFactoryYAML()->vpiAnalyse(sDocumentYAML().c_str(), nullptr);
        CEnregistreurYAML r;
        pi->veParcourt(r);
        pi->vRelease();
        // A member of a local object is not moved implicitly; without std::move the whole table
        // would be copied.
        return std::move(r.m_tab);
    }();
    return tab;
}

void BM_Ecrit_KV(benchmark::State& state) {
    // Fetched before t0: the first call parses the document and records the steps, which must not
    // count as writing.
    const auto& tab = tabEtapesYAML();
    size_t n = 0;
    const auto t0 = HorlogeYAML::now();
    for (auto _ : state) {
        IGenerateurYAML* pi = piGetFactoryYAML()->vpiConstruitGenerateur(nullptr);
        for (const SEtapeYAML& e : tab) {
            switch (e.e) {
                case SEtapeYAML::OBJET: pi->vPreGenereObjet(); break;
                case SEtapeYAML::FIN_OBJET: pi->vPostGenereObjet(0); break;
                case SEtapeYAML::TABLEAU: pi->vPreGenereTableau(); break;
                case SEtapeYAML::FIN_TABLEAU: pi->vPostGenereTableau(0); break;
                case SEtapeYAML::ELEMENT: pi->vPreGenereElement(); break;
                case SEtapeYAML::MEMBRE: pi->vPreGenereMembre(e.sNom.c_str()); break;
                case SEtapeYAML::VALEUR: pi->vbGenereValeur(&e.v); break;
            }
        }
        // The text is asked for inside the loop, so producing it is timed. The last length feeds
        // the throughput.
        n = static_cast<size_t>(pi->vcszGetYAML().nGetLength());
        pi->vRelease();
    }
    gadNotreYAML[1] = dParIterationYAML(state, t0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}

void BM_Ecrit_YamlCpp(benchmark::State& state) {
    const auto& tab = tabEtapesYAML();
    // The values as the emitter takes them: texts, integers, booleans, null
    // (numbers of other types go as their text, as the module writes them).
    std::vector<std::string> tabTextes;
    // One text per VALEUR step, in the order of the steps; the timed loop relies on this to find
    // them by a running index.
    for (const SEtapeYAML& e : tab) {
        if (e.e != SEtapeYAML::VALEUR) continue;
        CXYString<wchar_t> w;
        e.v.__nFillString(w, nullptr);
        tabTextes.emplace_back(w.pszGet(), w.pszGet() + w.nGetLength());
    }
    size_t n = 0;
    const auto t0 = HorlogeYAML::now();
    for (auto _ : state) {
        YAML::Emitter em;
        size_t i = 0;
        for (const SEtapeYAML& e : tab) {
            switch (e.e) {
                case SEtapeYAML::OBJET: em << YAML::BeginMap; break;
                case SEtapeYAML::FIN_OBJET: em << YAML::EndMap; break;
                case SEtapeYAML::TABLEAU: em << YAML::BeginSeq; break;
                case SEtapeYAML::FIN_TABLEAU: em << YAML::EndSeq; break;
                // The emitter opens a sequence item by itself when the next value arrives, so this
                // step carries only a style setting.
                case SEtapeYAML::ELEMENT: em << YAML::Block; break;
                // Inside a map the emitter takes what it receives as key and value in turn, so no
                // marker is needed.
                case SEtapeYAML::MEMBRE: em << e.sNomUTF8; break;
                case SEtapeYAML::VALEUR: {
                    // The index advances for nulls, integers and booleans as well, though their
                    // text is not used; otherwise later strings would be paired with the wrong
                    // step.
                    const std::string& s = tabTextes[i++];
                    // Null is tested first, before any storage is read. Reals and integers wider
                    // than 4 bytes reach the last branch and go out as text.
                    if (e.v.bIsNull()) em << YAML::Null;
                    else if (e.v.nGetTypeCode() == ANYTYPE_KLI4) em << LitYAML<int32_t>(e.v);
                    else if (e.v.nGetTypeCode() == ANYTYPE_KLBOOL) em << (LitYAML<int32_t>(e.v) != 0);
                    else em << s;
                    break;
                }
            }
        }
        n = em.size();
    }
    RatioYAML(state, 1, t0);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}

}  // namespace

// Rows run in the order of registration. Each module row must stay ahead of its yaml-cpp row,
// which divides by its own time the figure the module row left.
BENCHMARK(BM_Analyse_KV)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Analyse_YamlCpp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ecrit_KV)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ecrit_YamlCpp)->Unit(benchmark::kMillisecond);
