// What the benchmarks of controls share: an edit control's widget (a
// QLineEdit that tells its control when it goes), the timing of a window
// opened from a container stream (read into a main window, then the
// widgets created) against a plain Qt program creating as many QLineEdit
// under one parent, and the program's set-up (offscreen Qt, the host's
// locale and allocator, the painter service the widgets' creation checks
// once, the container's creation hook).
#pragma once
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "base/component/KLLComposante.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "base/serial/KVBuffer.h"
#include "base/strings/Tstring.h"
#include "gui/application/Exe.h"
#include "gui/champ/Champ.h"
#include "gui/champ/ConteneurChamp.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/FenQT.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/fenetre/WidgetLieQT.h"
#include "host/services/HostInfoLocale.h"
#include "host/services/HostServices.h"
#include "host/services/HostStrMemAlloc.h"

namespace kvbancchamps {

// The value conversions and operator routines of the virtual machine loaded
// in the process, bound as a module receives them (values compared, added
// and turned into texts the machine's way); nothing without the machine.
inline void LieRoutinesValeursVM() {
    if (void* h = dlopen("kv250vm64.so", RTLD_NOW | RTLD_NOLOAD)) {
        KLL_bInitKLConvFromVM(h, 2, 2);
        KLL_bInitKLCalcFromVM(h, 2, 2);
        dlclose(h);
    }
}

inline double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The mean time of one run of f over the benchmark's iterations, in seconds
// (the benchmark's own timing stays manual or as it is).
template <class F>
double dMesure(benchmark::State& state, F&& f) {
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        dTotal += dSecondes(t0);
    }
    return dTotal / double(state.iterations());
}

// The same with a preparation before each timed run, not timed (a table
// filled again before each sort).
template <class FPrepare, class F>
double dMesureApres(benchmark::State& state, FPrepare&& fPrepare, F&& f) {
    double dTotal = 0;
    for (auto _ : state) {
        fPrepare();
        const auto t0 = std::chrono::steady_clock::now();
        f();
        dTotal += dSecondes(t0);
    }
    return dTotal / double(state.iterations());
}

// The widget of an edit control of the benchmarks.
using CLigneBanc = CWidgetLieQT<QLineEdit>;

// An edit control of the benchmarks: its record is its name, tab order and
// z-order; with bWidget its widget is a QLineEdit, else it has none.
template <bool bWidget>
class CChampBancT final : public CChamp {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    uint32_t dwGetId() override { return 2; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        if constexpr (bWidget) return new CLigneBanc(this, clInfo.m_pclParent);
        else return nullptr;
    }
    void _vSerialize(CKVBuffer& b, const COptionsSerializeObj&) override {
        CTString s;
        s.Set(pszGetName());
        b << static_cast<int32_t>(2) << s << static_cast<int32_t>(nGetTabOrder()) << static_cast<int32_t>(nGetZOrder());
    }
    void _vDeserialize(CKVBuffer& b, const COptionsDeserializeObj&) override {
        CTString s;
        int32_t nTab = 0, nZ = 0;
        b >> s >> nTab >> nZ;
        SetName(s.pszGet());
        SetTabOrderDirect(nTab);
        SetZOrderDirect(nZ);
    }
};

// A control of the benchmarks on a plain widget (type 5), for the
// geometry benchmarks: layouts and anchoring.
class CChampWidgetBanc : public CChamp {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 5; }
    uint32_t dwGetId() override { return 5; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT*, CVueBase_QT*) override {
        return new CWidgetLieQT<QWidget>(this, clInfo.m_pclParent);
    }
};

inline std::wstring sNomBanc(int i) { return L"SAI_Champ" + std::to_wstring(i); }

// Appends the container stream of nChamps such edits (sized records, in
// creation order, stacked in reverse: the last one lowest) to b.
inline void EcritFluxChampsBanc(CKVBuffer& b, int nChamps) {
    b << CConteneurChamp::MARQUEUR_FLUX << CConteneurChamp::VERSION_FLUX << int32_t(nChamps);
    for (int i = 0; i < nChamps; ++i) {
        const size_t nDebut = b.nGetOffset();
        CTString s;
        s.Set(sNomBanc(i).c_str());
        b << int32_t(0) << int32_t(2) << s << int32_t(-1) << int32_t(nChamps - i);
        const size_t nFin = b.nGetOffset();
        b.Seek(long(nDebut), CKVBuffer::eBUFFER_SEEK_DEBUT);
        b << int32_t(nFin - nDebut);
        b.Seek(long(nFin), CKVBuffer::eBUFFER_SEEK_DEBUT);
    }
}

// Opens a window from the stream at each iteration (tolerant or strict
// read, then the widgets), timed without the window's destruction; bOK
// checks the window once opened. Answers the mean time of an opening in
// seconds, 0 after an error.
inline double dOuvreFenetre(benchmark::State& state, const CKVBuffer& clFlux, int bTolerant,
                            const std::function<bool(CFenPrincipale&)>& bOK) {
    CKVBuffer b;
    double dTotal = 0;
    for (auto _ : state) {
        b.SetAll(clFlux.pbyGetData(), clFlux.nGetSize());
        auto parent = std::make_unique<QWidget>();
        auto pclFen = std::make_unique<CFenPrincipale>();
        const auto t0 = std::chrono::steady_clock::now();
        try {
            pclFen->xDeserialiseConteneur(b, bTolerant, COptionsDeserializeConteneur{});
            pclFen->xCreateChamps(CInfoCreationFen(parent.get()), 1);
        } catch (const CXError& e) {
            std::fprintf(stderr, "error %u: %ls\n", e.nGetUserErrorCode(), e.pszGetUserMessage());
            state.SkipWithError("the window raised an error");
            return 0;
        }
        dTotal += dSecondes(t0);
        if (!bOK(*pclFen)) {
            state.SkipWithError("controls not read or not created");
            return 0;
        }
        // The widgets go with their parent, the controls with the window.
        parent.reset();
        pclFen.reset();
    }
    return dTotal / double(state.iterations());
}

// nChamps QLineEdit under one parent at each iteration; "ratio" is
// dModule over the mean time of that (above 1: the module is slower).
inline void CreeLignesQt(benchmark::State& state, int nChamps, double dModule) {
    double dTotal = 0;
    for (auto _ : state) {
        auto parent = std::make_unique<QWidget>();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < nChamps; ++i) {
            auto* p = new QLineEdit(parent.get());
            benchmark::DoNotOptimize(p);
        }
        dTotal += dSecondes(t0);
    }
    const double d = dTotal / double(state.iterations());
    if (dModule > 0) state.counters["ratio"] = dModule / d;
}

// The program: runs the registered benchmarks with controls made by
// pfnCree (null: the factory's), and with bApplication between the
// creation and the release of the application object.
inline int MainBancChamps(int argc, char** argv, CChamp* (*pfnCree)(int), bool bApplication = false) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    static CHostInfoLocale s_clLocale;
    CInformationModule::ms_piStrMemAlloc = &CHostStrMemAlloc::s_Instance();
    CInformationDLL::ms_piInfoLocale = &s_clLocale;
    CInformationDLL::ms_piLibShop = kvhost::LibShop();
    CFenQT::InitializeAll(nullptr);
    if (bApplication && !OBJ_bCreeExe()) return 1;
    CConteneurChamp::s_SetCrochetCreeChamp(pfnCree);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CConteneurChamp::s_SetCrochetCreeChamp(nullptr);
    if (bApplication) OBJ_LibereExe();
    CFenQT::ClearAll();
    return 0;
}

// The window's hooks answered by the windows themselves, as in the
// module's windows (benches that open a real window).
class CEnvBanc : public CEnvironnementExe {
public:
    CObjetAPCodeOBJ* pclGetObjetFenetre(CFenPrincipale* pclFen) override { return pclFen; }
    bool bFenVivante(CFenPrincipale* pclFen) override { return pclFen && pclFen->bVivant(); }
    bool bFenModeEdition(CFenPrincipale* pclFen) override { return pclFen && pclFen->bModeEdition(); }
    bool bFenPreExecutePcode(CFenPrincipale* pclFen, CObjetAPCodeOBJ* pclObjet, int nEvenement, int nOption) override {
        return pclFen->vbPreExecutePcode(pclObjet, nEvenement, nOption);
    }
};

// A visible main window of that size.
class CFenBanc : public CFenPrincipale {
public:
    bool bIsVisible() override { return true; }
    void SetTaille(int l, int h) {
        m_nLargeurInitiale = l;
        m_nHauteurInitiale = h;
        m_nLargeurMin = 0;
        m_nHauteurMin = 0;
        m_nLargeurMax = 20000;
        m_nHauteurMax = 20000;
    }
};

// A control placed at its design place and size, its anchoring
// references there too.
// The window opened on screen with the machine, its opening codes run, and
// shown (the caller waits for it to be exposed); false when it could not be
// made (pclFen then holds what was made, for its owner to release).
inline bool bOuvreFenBanc(CEnvBanc& clEnv, IVM& clVM, CFenBanc*& pclFen, int nLargeur, int nHauteur) {
    CObjetAPCodeOBJ::s_SetEnvironnement(&clEnv);
    gpclExe->LoadVM(&clVM);
    pclFen = new CFenBanc;
    pclFen->SetQWID(0x100);
    pclFen->SetTaille(nLargeur, nHauteur);
    if (!pclFen->vbCreeALEcranGenerique(CInfoCreationFen(nullptr), 0, nullptr, nullptr)) return false;
    pclFen->InitVMOuvre(2, &clVM, 0, nullptr);
    pclFen->xAppelCodesOuverture(&clVM, 0);
    pclFen->pGetFenetre()->show();
    return true;
}

inline void Place(CChamp* p, int x, int y, int l, int h) {
    p->SetPositionInitiale(x, y);
    p->SetSizeInitialeDirectAPI(l, h);
    p->SetPositionRefAncrage(x, y, 0);
    p->SetTailleRefAncrage(l, h, 0);
    p->SetPosition_NoWindowCall(x, y);
    p->SetDimention_NoWindowCall(l, h);
}

}  // namespace kvbancchamps
