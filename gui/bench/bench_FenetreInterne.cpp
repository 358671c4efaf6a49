// Loading a source of 100 controls into an internal window control: a host
// window whose one control is a destination internal window showing FI_Cent
// (an internal-window element of 100 edits) is read and opened through the
// module object's opening helper (the host's record, the destination's
// widget made, the element asked of the stand-in machine, read as a window,
// its source control's 100 controls copied into the destination and their
// widgets made inside it), then closed; against the same 100 edits read and
// opened in a window of their own (FEN_Cent), then closed. Fixtures:
// gui/controles/tests/fenetres_internes_chargement.yaml. The window's row
// carries "ratio", the internal window's time over the window's (above 1:
// loading into an internal window costs more).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <chrono>
#include <string>

#include "base/strings/Tstring.h"
#include "gui/application/Exe.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/controles/ChampFenetreInterne.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostVM.h"

namespace {

using kvbancchamps::dSecondes;

constexpr int kCHAMPS = 100;
double gdFenetreInterne = 0;

CChamp* pclCreeChampBanc(int nId) {
    if (nId == 31 || nId == 32) {
        auto* pcl = new CChampFenetreInterne();
        if (nId == 32) pcl->SetModeSource(true);
        return pcl;
    }
    return new kvbancchamps::CChampBancT<true>();
}

// The stand-in machine, the application object and a module object for
// the whole run.
struct CEnvironnement {
    kvhost::CHostVM vm;
    CComposanteOBJ clModule;
    bool bOK = false;
    CEnvironnement() {
        std::string sErreur;
        if (!kvhost::bChargeElementsCompiles(KV_FENETRES_INTERNES_PATH, sErreur) || !gpclExe) return;
        gpclExe->LoadVM(&vm);
        bOK = true;
    }
    ~CEnvironnement() {
        if (gpclExe) gpclExe->LoadVM(nullptr);
        kvhost::EffaceElementsCompiles();
    }
};
CEnvironnement& Env() {
    static CEnvironnement s;
    return s;
}

// Reads and opens the window, checks that nChamps controls live inside the
// control named pszConteneur (null: the window itself), closes it; the
// seconds of the read and the opening, negative on failure.
double dOuvreEtFerme(const wchar_t* pszFenetre, const wchar_t* pszConteneur) {
    CEnvironnement& e = Env();
    const auto t0 = std::chrono::steady_clock::now();
    CFenPrincipale* pclFen = CComposanteOBJ::_xpclsChargeFen(&e.vm, pszFenetre, nullptr, nullptr, 0, 0);
    if (!pclFen) return -1;
    e.clModule.SetOuvertureFenetreEnCours(true);
    CComposanteOBJ::sOuvreApresChargement(&e.clModule, pclFen, 0, nullptr, &e.vm, CFenPrincipale::eOuvreDefaut);
    const double d = dSecondes(t0);
    CConteneurChamp* pclConteneur = pclFen;
    if (pszConteneur) {
        CChamp* pcl = pclFen->pclGetChampFromName(pszConteneur);
        pclConteneur = pcl ? pcl->vpclCastToFenetreInterne() : nullptr;
    }
    const bool bOK = pclConteneur && pclConteneur->nGetNbChamp() == kCHAMPS &&
                     pclConteneur->pclGetChamp(kCHAMPS - 1)->bVivant();
    if (pclFen->bVivant()) pclFen->Ferme(&e.clModule);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pclFen->nRelease();
    return bOK ? d : -1;
}

void BM_ChargementFenetreInterne(benchmark::State& state) {
    if (!Env().bOK) {
        state.SkipWithError("fixtures");
        return;
    }
    double dTotal = 0;
    for (auto _ : state) {
        const double d = dOuvreEtFerme(L"FEN_HoteCent", L"FI_Dest");
        if (d < 0) {
            state.SkipWithError("the internal window did not load its 100 controls");
            return;
        }
        state.SetIterationTime(d);
        dTotal += d;
    }
    gdFenetreInterne = dTotal / double(state.iterations());
    state.SetLabel("host + internal window of 100 controls: read and opened");
}

void BM_OuvertureFenetre(benchmark::State& state) {
    if (!Env().bOK) {
        state.SkipWithError("fixtures");
        return;
    }
    double dTotal = 0;
    for (auto _ : state) {
        const double d = dOuvreEtFerme(L"FEN_Cent", nullptr);
        if (d < 0) {
            state.SkipWithError("the window did not open its 100 controls");
            return;
        }
        state.SetIterationTime(d);
        dTotal += d;
    }
    const double d = dTotal / double(state.iterations());
    if (gdFenetreInterne > 0 && d > 0) state.counters["ratio"] = gdFenetreInterne / d;
    state.SetLabel("the same 100 controls in a window: read and opened");
}
BENCHMARK(BM_ChargementFenetreInterne)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvertureFenetre)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, &pclCreeChampBanc, true); }
