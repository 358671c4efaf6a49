// A list box filled from a collection of 100,000 dynamic objects of the
// stand-in virtual machine (gui/listes/AccesDirectMosa.cpp: the source found
// by name, walked through the collection adapter, each element's displayed
// member read through the list's display link and the value binding, one
// row per element), against appending the same 100,000 texts to a
// QStringList. Both are timed in the same run; "ratio" is the list's time
// over the QStringList's (above 1: the list is slower).
#include <benchmark/benchmark.h>

#include <QStringList>
#include <string>
#include <vector>

#include "base/runtime/DLLExecution.h"
#include "base/runtime/MyModuleInfo.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/listes/AccesDirect.h"
#include "gui/listes/ChampListe.h"
#include "gui/valeurs/ValeursOBJ.h"
#include "host/services/HostObjets.h"
#include "host/services/HostServices.h"
#include "host/services/HostVM.h"
#include "host/vm/HostSourcesMosa.h"

namespace {

constexpr int kELEMENTS = 100000;

class CListeBanc : public CChampListe {
public:
    IVM* piGetVM() override { return m_piVM; }
    IVM* m_piVM = nullptr;
};
struct LacheListe {
    void operator()(CListeBanc* p) const { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(p))->nRelease(); }
};

std::wstring sNom(int i) { return L"Client " + std::to_wstring(i); }

void BM_RemplissageListeDepuisCollection(benchmark::State& state) {
    IGlobalFactory* piAvant = CInformationDLL::ms_piGlobalFactory;
    CInformationDLL::ms_piGlobalFactory = kvhost::GlobalFactory();
    kvhost::SetConvertisseursMosa([](CAny* pcl, const std::wstring& s) { SetCAnyTexte(pcl, s.c_str()); },
                                  [](const CAny*) { return std::wstring(); });
    kvhost::CHostSourceMosa* pSource = kvhost::CHostSourceMosa::pCree(kvhost::CHostSourceMosa::COLLECTION);
    for (int i = 0; i < kELEMENTS; ++i) pSource->Ajoute({{L"Nom", sNom(i)}});
    kvhost::DeclareSourceMosa(L"Clients", pSource);
    pSource->vRelease();
    std::vector<std::wstring> tabTextes;
    tabTextes.reserve(kELEMENTS);
    for (int i = 0; i < kELEMENTS; ++i) tabTextes.push_back(sNom(i));

    kvhost::CHostVM vm;
    std::unique_ptr<CListeBanc, LacheListe> p(new CListeBanc());
    p->hResInit();
    p->m_piVM = &vm;
    p->SetModeAccesDonnees(TAD_SOURCE_OBJET);
    p->SetLiaison(L":Clients", L"", L"Nom", L"");
    bool bOk = true;
    double dListe = 0;
    for (auto _ : state) {
        // The stand-in's journal of the bindings' calls is emptied between
        // runs, outside the time.
        // The reads of the members are not journaled: a journal line per
        // row would time the stand-in rather than the fill.
        state.PauseTiming();
        kvhost::Objets().Efface();
        kvhost::Objets().bJournalLectures = false;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        CXError clErreur(KLL_pstGetMyModuleInfo());
        bOk = bOk && p->rclGetAccesDirect().bInit(p.get(), 0, 0, nullptr, &clErreur);
        dListe += kvbancchamps::dSecondes(t0);
    }
    dListe /= static_cast<double>(state.iterations());
    const long nLignes = p->nListeOccurrence();
    const wchar_t* pszDernier = p->pGetLigne(nLignes - 1);
    const bool bJuste = bOk && nLignes == kELEMENTS && pszDernier && tabTextes.back() == pszDernier;

    // The reference, in the same run: the same texts appended to a QStringList.
    double dReference = 0;
    for (int k = 0; k < static_cast<int>(state.iterations()); ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        QStringList cl;
        for (const std::wstring& s : tabTextes) cl.append(QString::fromWCharArray(s.c_str(), static_cast<int>(s.size())));
        benchmark::DoNotOptimize(cl.size());
        dReference += kvbancchamps::dSecondes(t0);
    }
    dReference /= static_cast<double>(state.iterations());

    p.reset();
    kvhost::Objets().Efface();
    kvhost::RetireSourcesMosa();
    kvhost::SetConvertisseursMosa(nullptr, nullptr);
    CInformationDLL::ms_piGlobalFactory = piAvant;
    if (!bJuste) return state.SkipWithError("the list does not hold the collection's texts");
    state.counters["rows"] = static_cast<double>(nLignes);
    state.counters["list_ms"] = dListe * 1000;
    state.counters["qstringlist_ms"] = dReference * 1000;
    if (dReference > 0) state.counters["ratio"] = dListe / dReference;
}

}  // namespace

BENCHMARK(BM_RemplissageListeDepuisCollection)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
