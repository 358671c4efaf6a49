// The bar-code control (gui/controles) regenerating and drawing a QR code of
// 100 characters 1,000 times into its off-screen painter (its value set:
// converted, initialised, the painter filled white and the symbol painted by
// its view), against the bar-code module's flat exports drawing the same
// symbol into the same painter's surface (nInit, nPaint, Release). Both run
// the real bar-code module, loaded into the library shop as the host loads
// it. The module's row carries "ratio", the control's time over the flat
// exports' (above 1: the control's own overhead).
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <string>

#include "base/abi/ICodeBarre.h"
#include "base/platform/WinGDI.h"
#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/controles/ChampCodeBarre.h"
#include "gui/controles/VueChampCodeBarre.h"
#include "host/driver/ModuleHost.h"
#include "host/driver/ModulesBoutique.h"
#include "host/paint/PaintApi.h"

namespace {

constexpr int kCOTE = 300;
constexpr int kFOIS = 1000;
double gdChamp = 0;
using kvbancchamps::dMesure;

// 100 characters.
const wchar_t* pszTexte() {
    static const std::wstring s = [] {
        std::wstring t = L"https://example.org/codes-barres/banc?texte=";
        while (t.size() < 100) t += static_cast<wchar_t>(L'a' + t.size() % 26);
        return t;
    }();
    return s.c_str();
}

// The control of the benchmark: alive without a widget, its view made.
class CCodeBarreBanc : public CChampCodeBarre {
public:
    bool bVivant() override { return false; }
    CControleurBase* vpclCreateControleur(int) override { return nullptr; }
    void Prepare() {
        SetDimention_NoWindowCall(kCOTE, kCOTE);
        SetDimentionInt_NoWindowCall(kCOTE, kCOTE);
        _CreeVueEtControleur();
        clGetParam().vSetTypeCodeBarre(CB_QRCODE);
    }
};

void Libere(CChampCodeBarre* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

bool bModuleCharge() {
    static const bool b = [] {
        std::string s;
        return kvhost::bChargeModuleBoutique(40, KV_BARCMOD_PATH, s);
    }();
    return b;
}

void BM_QRCodeChampCodeBarre(benchmark::State& state) {
    if (!bModuleCharge()) return state.SkipWithError("no bar-code module");
    auto* pcl = new CCodeBarreBanc();
    if (pcl->hResInit() < 0) return state.SkipWithError("no control");
    pcl->Prepare();
    CAny clValeur;
    clValeur.__SetType(ANYTYPE_KLDSTRW, 0);
    clValeur.SetValueFromUNICODE(pszTexte());
    pcl->xSet_PropValeur(clValeur, nullptr);
    if (!pcl->_bInitCodeBarre(nullptr)) {
        Libere(pcl);
        return state.SkipWithError("the control draws no symbol");
    }
    gdChamp = dMesure(state, [&] {
        for (int i = 0; i < kFOIS; ++i) pcl->xSet_PropValeur(clValeur, nullptr);
        benchmark::DoNotOptimize(pcl->hGetDCMemoireExt());
    });
    Libere(pcl);
}

void BM_QRCodeExportsPlats(benchmark::State& state) {
    if (!bModuleCharge()) return state.SkipWithError("no bar-code module");
    kvhost::CModule* m = kvhost::ModuleBoutique(40);
    using PFN_Init = int (*)(void**, int, const wchar_t*, const tagRECT*, unsigned, int, int);
    auto init = m ? m->Symbole<PFN_Init>("nInit") : nullptr;
    auto paint = m ? m->Symbole<int (*)(void*, void*, float)>("nPaint") : nullptr;
    auto release = m ? m->Symbole<void (*)(void*)>("Release") : nullptr;
    if (!init || !paint || !release) return state.SkipWithError("no flat exports");
    // The same painter's surface as the control's.
    auto* pcl = new CCodeBarreBanc();
    if (pcl->hResInit() < 0) return state.SkipWithError("no control");
    pcl->Prepare();
    auto* pImage = static_cast<QImage*>(pcl->hGetDCMemoireExt());
    if (!pImage) {
        Libere(pcl);
        return state.SkipWithError("no off-screen painter");
    }
    kvpnt::STContextePNT stDC;
    stDC.pImage = pImage;
    const tagRECT rc = {0, 0, kCOTE, kCOTE};
    const unsigned nOptions = CChampCodeBarre::OPTIONS_DEFAUT;
    auto Dessine = [&] {
        void* p = nullptr;
        const int n = init(&p, CB_QRCODE, pszTexte(), &rc, nOptions, 0, 0);
        const int nPeint = n == 0 ? paint(p, &stDC, 0.0f) : n;
        release(p);
        return nPeint;
    };
    if (Dessine() != 0) {
        Libere(pcl);
        return state.SkipWithError("the flat exports draw no symbol");
    }
    const double d = dMesure(state, [&] {
        for (int i = 0; i < kFOIS; ++i) benchmark::DoNotOptimize(Dessine());
    });
    if (gdChamp > 0) state.counters["ratio"] = gdChamp / d;
    Libere(pcl);
}

}  // namespace

BENCHMARK(BM_QRCodeChampCodeBarre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QRCodeExportsPlats)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    const int n = kvbancchamps::MainBancChamps(argc, argv, nullptr);
    kvhost::DechargeModuleBoutique(40);
    return n;
}
