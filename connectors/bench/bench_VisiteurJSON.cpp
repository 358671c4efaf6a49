// A list answer of 1,000 Google objects (the "items" of a calendar's
// events) read into objects through the dotted-name property visitor (the
// XML module's JSON reader, each item handed to a new object's visitor),
// beside RapidJSON's DOM parse of the same text with the same fields read
// into strings, in one run. The visitor row carries "ratio": its time over
// RapidJSON's; the RapidJSON row runs first.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/values/Any.h"
#include "connectors/bench/BancGGL.h"
#include "connectors/bench/ChronoBanc.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "connectors/google/CMosaGglBase.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"

namespace {

constexpr int kNB_OBJETS = 1000;

std::string sReponse() {
    std::string s = "{\"kind\":\"calendar#events\",\"items\":[";
    for (int i = 0; i < kNB_OBJETS; ++i) {
        if (i) s += ",";
        const std::string n = std::to_string(i);
        s += "{\"kind\":\"calendar#event\",\"id\":\"ev" + n + "\",\"summary\":\"R\xC3\xA9union " + n +
             "\",\"location\":\"Paris\",\"start\":{\"dateTime\":\"2027-01-01T10:00:00Z\",\"timeZone\":\"UTC\"},"
             "\"end\":{\"dateTime\":\"2027-01-01T11:00:00Z\"},\"reminders\":{\"useDefault\":true}}";
    }
    return s + "]}";
}

// What the bench's objects answer alike.
template <class T>
class CObjetBanc : public CCMosaGglBase {
public:
    void* vpGetObjetC() override { return this; }
    ITypeDescription* vpiGetTypeReel() override { return nullptr; }
    void vCopie(CCtxInfo*, CXError*, IObjetComposante*) override {}
    size_t __vnGetTailleTotale() override { return sizeof(T); }
    void _vRAZ() override {}

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>&, CAny&) override {}
};

// An event of the bench: the fields an event takes, by dotted name, read as
// the Google objects read theirs (names compared in place, the text taken
// with the value's buffer).
class CEvenementBanc final : public CObjetBanc<CEvenementBanc> {
public:
    CXYString<wchar_t> m_sId, m_sResume, m_sLieu, m_sDebut, m_sFin;

protected:
    void _vSetProprieteFromJSON(const CXYString<wchar_t>& sNom, CAny& clValeur) override {
        if (!s_bEstTexte(clValeur)) return;
        const wchar_t* psz = sNom.pszGet();
        CXYString<wchar_t>* ps = nullptr;
        if (std::wcscmp(psz, L"id") == 0) ps = &m_sId;
        else if (std::wcscmp(psz, L"summary") == 0) ps = &m_sResume;
        else if (std::wcscmp(psz, L"location") == 0) ps = &m_sLieu;
        else if (std::wcscmp(psz, L"start.dateTime") == 0) ps = &m_sDebut;
        else if (std::wcscmp(psz, L"end.dateTime") == 0) ps = &m_sFin;
        if (ps) *ps = s_sTexte(clValeur);
    }
};

// The list answer: one new event per element of "items".
class CListeBanc final : public CObjetBanc<CListeBanc> {
public:
    ~CListeBanc() override {
        for (CEvenementBanc* p : m_tab) p->vRelease();
    }
    std::vector<CEvenementBanc*> m_tab;

protected:
    void _vSetTableauFromJSON(const CXYString<wchar_t>& sNom, ITableauJSON& clTableau) override {
        if (std::wstring(sNom.pszGet()) != L"items") return;
        for (int i = 0; i < clTableau.vnGetNbElement(); ++i) {
            IElementJSON* pi = clTableau.vpiGetValeurElement(i);
            if (!pi) continue;
            auto* p = new CEvenementBanc;
            pi->veParcourt(*p);
            pi->vRelease();
            m_tab.push_back(p);
        }
    }
};

kvggl_banc::CBancTexte& Banc() { return kvggl_banc::BancTexte<sReponse>(); }

double gdRapide = 0;

void BM_RapidJSON(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        rapidjson::Document d;
        d.Parse(b.sTexte.c_str(), b.sTexte.size());
        std::vector<std::string> tab;
        tab.reserve(5 * kNB_OBJETS);
        for (const auto& v : d["items"].GetArray()) {
            tab.emplace_back(v["id"].GetString(), v["id"].GetStringLength());
            tab.emplace_back(v["summary"].GetString(), v["summary"].GetStringLength());
            tab.emplace_back(v["location"].GetString(), v["location"].GetStringLength());
            tab.emplace_back(v["start"]["dateTime"].GetString(), v["start"]["dateTime"].GetStringLength());
            tab.emplace_back(v["end"]["dateTime"].GetString(), v["end"]["dateTime"].GetStringLength());
        }
        benchmark::DoNotOptimize(tab.data());
    }
    gdRapide = chrono.dParIteration(st);
}

void BM_VisiteurProprietes(benchmark::State& st) {
    kvggl_banc::CBancTexte& b = Banc();
    if (!b.bXML) {
        st.SkipWithError("the XML module cannot be loaded");
        return;
    }
    const kvggl_banc::CChronoBanc chrono;
    for (auto _ : st) {
        CXError e(&gstMyModuleInfo60);
        IElementJSON* pi = CComposanteGGL::s_piGetJSON(b.sTexte.c_str(), &e);
        auto* pcl = new CListeBanc;
        if (pi) {
            pi->veParcourt(*pcl);
            pi->vRelease();
        }
        if (pcl->m_tab.size() != kNB_OBJETS) st.SkipWithError("the answer was not read whole");
        pcl->vRelease();
    }
    const double d = chrono.dParIteration(st);
    if (gdRapide > 0) st.counters["ratio"] = d / gdRapide;
}

BENCHMARK(BM_RapidJSON)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VisiteurProprietes)->Unit(benchmark::kMicrosecond);

}  // namespace
