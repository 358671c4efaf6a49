// Opening a window from the language and clicking a control of it.
//
// Opening: the language's Ouvre (gui/fonctions: the element asked of the
// stand-in virtual machine, the window record read with its controls, the
// dialog made, the opening codes, the initialisation and the first show) on
// fixture windows of 10, 100 and 1,000 splitters (bench/ouverture_banc.yaml,
// the one splitter of each window repeated into that many, named and placed
// on a grid), timed from the call to the end of the initialisation (the
// window's end-of-initialisation event reaching the application's event
// callback); the modal loop that follows is ended at once from a zero timer,
// outside the timing. Against a plain Qt program building the same QDialog
// with as many plain QWidget (a splitter's widget is one) and showing it.
// Again with windows of 10, 100 and 1,000 of the benchmarks' edit controls
// (gui/bench/ChampsBanc.h: a QLineEdit each) against a QDialog with as many
// QLineEdit; and with windows of 10, 100 and 1,000 of the module's own edit
// controls (the fixture's edit record repeated as the splitters are, each
// made by the control factory with its style, view, line edit and mask)
// against the same QDialog of QLineEdit.
//
// Click: QTest::mouseClick on a control of an open window (its dispatcher
// widget, the control's controller on the button's release running the
// click event through the module's event runner) up to the application's
// event callback, against QTest::mouseClick on a QPushButton up to a lambda
// connected to its clicked signal.
//
// Each yardstick row carries "ratio", the module's time over the
// yardstick's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/errors/XError.h"
#include "base/strings/kldstr.h"
#include "base/values/Any.h"
#include "gui/application/Exe.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"
#include "gui/fenetre/ControleurBase_QT.h"
#include "gui/fenetre/QTDispatcher.h"
#include "gui/objet/ConversionMemorisee.h"
#include "host/services/HostElementsCompiles.h"
#include "host/services/HostVM.h"

namespace {

using kvbancchamps::dSecondes;
using Horloge = std::chrono::steady_clock;

constexpr eID_FEN_TRAITEMENT kEVE_CLIC = 18;
constexpr eID_FEN_TRAITEMENT kEVE_FIN_INIT = 34;
constexpr int kCLICS = 1000;

// ---- The fixture folder with the windows of 10, 100 and 1,000 controls ----

std::vector<uint8_t> Lit(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

size_t nCherche(const std::vector<uint8_t>& v, size_t nDebut, const void* p, size_t n) {
    const auto* pb = static_cast<const uint8_t*>(p);
    for (size_t i = nDebut; i + n <= v.size(); ++i)
        if (std::memcmp(v.data() + i, pb, n) == 0) return i;
    return std::string::npos;
}

void EcritMot(std::vector<uint8_t>& v, size_t n, int32_t x) { std::memcpy(v.data() + n, &x, 4); }
int32_t LitMot(const std::vector<uint8_t>& v, size_t n) {
    int32_t x = 0;
    std::memcpy(&x, v.data() + n, 4);
    return x;
}

// The window record with its one control record repeated nChamps times:
// the names SPL_0000 onwards and the positions (written as 12345 and 23456
// by the fixture) on a grid of 8 x 20 cells. Empty when the record is not
// laid out as expected.
std::vector<uint8_t> Repete(const std::vector<uint8_t>& v, int nChamps) {
    const uint32_t nMarqueur = CConteneurChamp::MARQUEUR_FLUX;
    const size_t nConteneur = nCherche(v, 0, &nMarqueur, 4);
    if (nConteneur == std::string::npos || nConteneur + 16 > v.size() || LitMot(v, nConteneur + 8) != 1) return {};
    const size_t nEnreg = nConteneur + 12;
    const size_t nTaille = size_t(LitMot(v, nEnreg));
    if (nEnreg + nTaille > v.size()) return {};
    const std::vector<uint8_t> enreg(v.begin() + long(nEnreg), v.begin() + long(nEnreg + nTaille));
    const int32_t nX = 12345, nY = 23456;
    const size_t nPosNom = nCherche(enreg, 0, "SPL_0000", 8);
    const size_t nPosX = nCherche(enreg, 0, &nX, 4), nPosY = nCherche(enreg, 0, &nY, 4);
    if (nPosNom == std::string::npos || nPosX == std::string::npos || nPosY == std::string::npos) return {};
    std::vector<uint8_t> r(v.begin(), v.begin() + long(nEnreg));
    EcritMot(r, nConteneur + 8, nChamps);
    for (int i = 0; i < nChamps; ++i) {
        std::vector<uint8_t> e = enreg;
        char sz[9];
        std::snprintf(sz, sizeof sz, "SPL_%04d", i);
        std::memcpy(e.data() + nPosNom, sz, 8);
        EcritMot(e, nPosX, (i % 100) * 8);
        EcritMot(e, nPosY, (i / 100) * 20);
        r.insert(r.end(), e.begin(), e.end());
    }
    r.insert(r.end(), v.begin() + long(nEnreg + nTaille), v.end());
    return r;
}

// The fixture folder copied into a temporary one, the three windows' records
// repeated; empty on failure.
std::string DossierBanc() {
    namespace fs = std::filesystem;
    const fs::path source(KV_OUVERTURE_BANC_PATH);
    // A folder of this run's own: two runs at once (on a shared machine)
    // would otherwise rewrite each other's windows while they open them.
    static const fs::path cible = fs::temp_directory_path() / ("kvbanc_ouverture_" + std::to_string(::getpid()));
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(cible, ec);
    });
    std::error_code ec;
    fs::remove_all(cible, ec);
    fs::create_directories(cible, ec);
    fs::copy(source, cible, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) return {};
    for (const char* pszFen : {"FEN_Banc", "FEN_Boutons", "FEN_Saisies"})
        for (int n : {10, 100, 1000}) {
            const fs::path p = cible / (pszFen + std::to_string(n) + ".kvw");
            const std::vector<uint8_t> r = Repete(Lit(p), n);
            if (r.empty()) return {};
            std::ofstream f(p, std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
        }
    // The edit windows: the empty container's count dropped, then the
    // container of the edits.
    for (int n : {10, 100, 1000}) {
        const fs::path p = cible / ("FEN_Lignes" + std::to_string(n) + ".kvw");
        std::vector<uint8_t> r = Lit(p);
        if (r.size() < 4 || LitMot(r, r.size() - 4) != 0) return {};
        r.resize(r.size() - 4);
        CKVBuffer b;
        kvbancchamps::EcritFluxChampsBanc(b, n);
        r.insert(r.end(), b.pbyGetData(), b.pbyGetData() + b.nGetSize());
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
    }
    return cible.string();
}

// ---- The clickable control of FEN_Clic ----

// Its controller: the left button's release runs the click event.
class CControleurClic final : public CControleurBase_QT {
public:
    using CControleurBase_QT::CControleurBase_QT;
    int veQuandRelacheBoutonGaucheSouris(const CInfoEveSouris&) override {
        if (CFenCommun* pcl = pclGetModele()) pcl->ExecutePCode(kEVE_CLIC);
        return 1;
    }
};

// A control of type 2 with a dispatcher widget and that controller; its
// record is the control-common one.
class CChampClic final : public CChamp {
public:
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    uint32_t dwGetId() override { return 2; }
    CControleurBase* vpclCreateControleur(int) override { return new CControleurClic(this); }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen& clInfo, CControleurBase_QT* pclControleur,
                                  CVueBase_QT* pclVue) override {
        return new CQTDispatcher<QWidget>(clInfo, pclControleur, pclVue);
    }
};
CChampClic* gpclDernierClic = nullptr;
// Set while the edit windows open: type 2 is then the benchmarks' edit,
// or the module's own edit control.
bool gbLignes = false;
bool gbSaisies = false;

// The container's creation hook: type 2 is the clickable control (or the
// edit), the others come from the module's factory.
CChamp* pclCreeChamp(int nId) {
    if (nId == 2 && gbLignes) return new kvbancchamps::CChampBancT<true>();
    if (nId == 2 && !gbSaisies) return gpclDernierClic = new CChampClic();
    void* p = nullptr;
    if (CObjFactory::xResCreateChamp(static_cast<CObjFactory::ID_OBJET>(nId), &p) < 0 || !p) return nullptr;
    auto* pclObjet = static_cast<CObjet*>(p);
    if (auto* pcl = CConversionMemorisee<CChamp, CObjet>::pclConvertit(pclObjet)) return pcl;
    pclObjet->nRelease();
    return nullptr;
}

// ---- The application's event callback ----

Horloge::time_point gtFinInit, gtClic;
int gnFinInit = 0, gnClics = 0, gnChampsFinInit = 0;

void CallBackBanc(const wchar_t* pszNom, eID_FEN_TRAITEMENT eEvenement, int64_t) {
    if (eEvenement == kEVE_FIN_INIT) {
        gtFinInit = Horloge::now();
        ++gnFinInit;
        CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(pszNom);
        gnChampsFinInit = pcl ? pcl->nGetNbChamp() : -1;
    } else if (eEvenement == kEVE_CLIC) {
        gtClic = Horloge::now();
        ++gnClics;
    }
}

// The machine, the module object and the served windows, made once.
struct CEnvironnement {
    kvhost::CHostVM vm;
    CComposanteOBJ clModule;
    bool bPret = false;
    CEnvironnement() {
        const std::string sDossier = DossierBanc();
        std::string sErreur;
        if (sDossier.empty() || !kvhost::bChargeElementsCompiles(sDossier, sErreur)) {
            std::fprintf(stderr, "fixtures: %s\n", sErreur.c_str());
            return;
        }
        gpclExe->LoadVM(&vm);
        gpclExe->SetCallBack(&CallBackBanc);
        bPret = true;
    }
};
// Made on first use and kept to the end of the program: the module object
// must not outlive Qt's application in a static destructor.
CEnvironnement& Env() {
    static CEnvironnement* s = new CEnvironnement;
    return *s;
}

std::map<std::wstring, double> gdOuverture;
double gdClicModule = 0;

// ---- Opening ----

// Ouvre on the window of that prefix and count; its mean time recorded.
void Ouvre(benchmark::State& state, const wchar_t* pszPrefixe, const char* pszChamps) {
    const int nChamps = int(state.range(0));
    CEnvironnement& env = Env();
    if (!env.bPret) {
        state.SkipWithError("the window fixtures are missing");
        return;
    }
    const std::wstring sNom = pszPrefixe + std::to_wstring(nChamps);
    double dTotal = 0;
    int nAvant = 0;
    // The modal loop that follows the opening ends at once, once the
    // initialisation is over.
    QTimer clFin;
    clFin.setInterval(0);
    QObject::connect(&clFin, &QTimer::timeout, [&] {
        if (gnFinInit != nAvant + 1) return;
        if (CFenPrincipale* pcl = gpclExe->pclGetFenetreFromName(sNom.c_str())) pcl->Ferme(nullptr);
    });
    for (auto _ : state) {
        nAvant = gnFinInit;
        clFin.start();
        const auto t0 = Horloge::now();
        env.clModule.Ouvre(CXYString<wchar_t>(sNom.c_str()));
        const double d = std::chrono::duration<double>(gtFinInit - t0).count();
        clFin.stop();
        CXError* pclErreur = env.clModule.pclGetError();
        if ((pclErreur && pclErreur->bEstErreur()) || gnFinInit != nAvant + 1 || gnChampsFinInit != nChamps) {
            if (pclErreur && pclErreur->bEstErreur())
                std::fprintf(stderr, "error %u: %ls\n", pclErreur->nGetUserErrorCode(), pclErreur->pszGetUserMessage());
            state.SkipWithError("the window did not open");
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The stand-in machine's spy journal (a line per call and code run)
        // is no part of the product: emptied between openings, untimed, so
        // that it does not grow through the whole run.
        env.vm.EffaceJournal();
        state.SetIterationTime(d);
        dTotal += d;
    }
    if (state.iterations() > 0) gdOuverture[sNom] = dTotal / double(state.iterations());
    state.SetLabel("Ouvre to the end of the initialisation, " + std::to_string(nChamps) + " " + pszChamps);
}

void BM_Ouvre(benchmark::State& state) { Ouvre(state, L"FEN_Banc", "splitters"); }
void BM_OuvreBoutons(benchmark::State& state) { Ouvre(state, L"FEN_Boutons", "buttons"); }
void BM_OuvreLignes(benchmark::State& state) {
    gbLignes = true;
    Ouvre(state, L"FEN_Lignes", "edits");
    gbLignes = false;
}

void BM_OuvreSaisies(benchmark::State& state) {
    gbSaisies = true;
    Ouvre(state, L"FEN_Saisies", "edit controls");
    gbSaisies = false;
}

// A QDialog with nChamps widgets made by pfnCree at each iteration, shown;
// "ratio" against the module's opening of sNom.
template <typename TWidget>
void OuvreQDialog(benchmark::State& state, const std::wstring& sNom, const char* pszLibelle) {
    const int nChamps = int(state.range(0));
    double dTotal = 0;
    for (auto _ : state) {
        const auto t0 = Horloge::now();
        auto* p = new QDialog;
        p->resize(800, 600);
        for (int i = 0; i < nChamps; ++i) {
            auto* pWidget = new TWidget(p);
            pWidget->setGeometry((i % 100) * 8, (i / 100) * 20, 8, 20);
        }
        p->show();
        const double dUne = dSecondes(t0);
        p->close();
        delete p;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.SetIterationTime(dUne);
        dTotal += dUne;
    }
    const double d = state.iterations() > 0 ? dTotal / double(state.iterations()) : 0;
    const auto it = gdOuverture.find(sNom + std::to_wstring(nChamps));
    if (it != gdOuverture.end() && d > 0) state.counters["ratio"] = it->second / d;
    state.SetLabel("QDialog with " + std::to_string(nChamps) + " " + pszLibelle + " shown");
}
void BM_OuvreQDialog(benchmark::State& state) { OuvreQDialog<QWidget>(state, L"FEN_Banc", "QWidget"); }
void BM_OuvreQDialogLignes(benchmark::State& state) { OuvreQDialog<QLineEdit>(state, L"FEN_Lignes", "QLineEdit"); }
void BM_OuvreQDialogSaisies(benchmark::State& state) {
    OuvreQDialog<QLineEdit>(state, L"FEN_Saisies", "QLineEdit");
}
void BM_OuvreQDialogBoutons(benchmark::State& state) {
    OuvreQDialog<QPushButton>(state, L"FEN_Boutons", "QPushButton");
}

// ---- Click ----

void BM_ClicChamp(benchmark::State& state) {
    CEnvironnement& env = Env();
    if (!env.bPret) {
        state.SkipWithError("the window fixtures are missing");
        return;
    }
    gpclDernierClic = nullptr;
    CFenPrincipale* pclFen = nullptr;
    try {
        pclFen = CComposanteOBJ::_xpclsOuvreInternal(&env.clModule, 2, nullptr, &env.vm, L"FEN_Clic", nullptr,
                                                     CFenPrincipale::eOuvreDefaut, nullptr, 0);
    } catch (const CXError& e) {
        std::fprintf(stderr, "error %u: %ls\n", e.nGetUserErrorCode(), e.pszGetUserMessage());
    }
    QWidget* pWidget = gpclDernierClic ? gpclDernierClic->pGetWidget() : nullptr;
    if (!pclFen || !pWidget) {
        state.SkipWithError("the click window did not open");
        if (pclFen) pclFen->nRelease();
        return;
    }
    QCoreApplication::processEvents();
    double dTotal = 0;
    for (auto _ : state) {
        const int nAvant = gnClics;
        double d = 0;
        for (int i = 0; i < kCLICS; ++i) {
            const auto t0 = Horloge::now();
            QTest::mouseClick(pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(5 + i % 50, 10));
            d += std::chrono::duration<double>(gtClic - t0).count();
        }
        if (gnClics != nAvant + kCLICS) {
            state.SkipWithError("a click did not reach the callback");
            break;
        }
        state.SetIterationTime(d);
        dTotal += d;
    }
    gdClicModule = state.iterations() > 0 ? dTotal / double(state.iterations()) : 0;
    pclFen->Ferme(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pclFen->nRelease();
    state.SetLabel("1,000 x QTest::mouseClick to the event callback");
}

void BM_ClicQPushButton(benchmark::State& state) {
    QDialog dialogue;
    dialogue.resize(300, 200);
    auto* pBouton = new QPushButton(QStringLiteral("Clic"), &dialogue);
    pBouton->setGeometry(10, 10, 100, 30);
    int nClics = 0;
    Horloge::time_point tSignal;
    QObject::connect(pBouton, &QPushButton::clicked, [&] {
        tSignal = Horloge::now();
        ++nClics;
    });
    dialogue.show();
    QCoreApplication::processEvents();
    double dTotal = 0;
    for (auto _ : state) {
        double dUne = 0;
        for (int i = 0; i < kCLICS; ++i) {
            const auto t0 = Horloge::now();
            QTest::mouseClick(pBouton, Qt::LeftButton, Qt::NoModifier, QPoint(5 + i % 50, 10));
            dUne += std::chrono::duration<double>(tSignal - t0).count();
        }
        state.SetIterationTime(dUne);
        dTotal += dUne;
    }
    const double d = state.iterations() > 0 ? dTotal / double(state.iterations()) : 0;
    if (nClics != kCLICS * int(state.iterations())) state.SkipWithError("a click did not reach the signal");
    if (gdClicModule > 0 && d > 0) state.counters["ratio"] = gdClicModule / d;
    state.SetLabel("1,000 x QTest::mouseClick to QPushButton::clicked");
}

BENCHMARK(BM_Ouvre)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvreQDialog)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvreLignes)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvreQDialogLignes)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvreSaisies)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvreQDialogSaisies)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvreBoutons)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvreQDialogBoutons)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClicChamp)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClicQPushButton)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, &pclCreeChamp, true); }
