// The looper (gui/table, control type 30) against plain Qt widgets.
//
// Rows applied: a looper whose row template holds 5 live edit controls
// (gui/saisie), each bound to one attribute on its value property, with
// 100,000 rows of 5 texts filled beforehand; every row applied to the
// template in turn (CChampZoneRepeteeObj::_AttributVersPropChamp: the
// attributes gathered and ordered, each value read from its cell and set
// on its edit, which puts it into its line edit), against the same texts,
// held beforehand as QStrings, set with QLineEdit::setText on 5 line edits.
// Both passes run in each iteration, one after the other; the row's time
// is the module's, "qt_us_per_row" Qt's and "ratio" the module's over Qt's.
//
// Window read: a window holding one looper whose template has 50 edit
// controls, read from its container stream (the looper's record: the
// table's, the looper's own, then the template's container with its 50
// edits), written once beforehand by the controls' own writers, then the
// window's widgets created as the window loader does (xCreateChamps: the
// looper's widget, its support window and the template's 50 widgets in
// it; "template_widgets" counts the template edits that have their widget,
// "read_us" and "create_us" the two steps' times), against 50 QLineEdit
// children of a QWidget, each placed with setGeometry (the QWidget standing
// for the looper, made in the timing). The stream's copy, the parent
// widget and the empty window are made outside the timing.
//
// The window's Qt row carries "ratio", the module's time over Qt's (above
// 1: the module is slower); with repetitions, the k-th Qt run is compared
// with the k-th module run.
#include <benchmark/benchmark.h>

#include <QtCore/QString>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/errors/XError.h"
#include "base/serial/KVBuffer.h"
#include "base/values/Any.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/saisie/ChampSaisie.h"
#include "gui/table/ChampZoneRepeteeObj.h"
#include "gui/tablelogic/AttributZR.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

using namespace kvbancchamps;

constexpr int kLIGNES = 100000;
constexpr int kATTRIBUTS = 5;
constexpr int kCHAMPS_FENETRE = 50;
constexpr int kLARGEUR = 120, kHAUTEUR = 22;
constexpr int kPROP_VALEUR = 1;

// The module's mean times of each window run, in order: the k-th Qt run
// compares with the k-th one (the last one when there are fewer).
std::vector<double> gtabFenetre;

double dModule(const std::vector<double>& tab, size_t k) {
    if (tab.empty()) return 0;
    return tab[std::min(k, tab.size() - 1)];
}

// Controls read from the streams: the looper, and the module's edit
// control from its factory.
CChamp* pclCreeBancZR(int nId) {
    if (nId == 30) {
        auto* pcl = new CChampZoneRepeteeObj();
        if (pcl->hResInit() < 0) {
            static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
            return nullptr;
        }
        return pcl;
    }
    if (nId == 2) {
        void* p = nullptr;
        if (CSaisie::hResCreateInstance(&p) != 0 || !p) return nullptr;
        return dynamic_cast<CSaisie*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
    }
    return nullptr;
}

void Place(CChamp* pcl, int x, int y, int l, int h) {
    pcl->SetPositionInitiale(x, y);
    pcl->SetSizeInitiale(l, h);
    pcl->SetPosition_NoWindowCall(x, y);
    pcl->SetDimention_NoWindowCall(l, h);
}

// Where the i-th edit of the template sits: five to a line.
int nXChamp(int i) { return 4 + (i % 5) * (kLARGEUR + 4); }
int nYChamp(int i) { return 4 + (i / 5) * (kHAUTEUR + 4); }

std::wstring sNomChamp(int i) { return L"SAI_Modele" + std::to_wstring(i); }

// The container stream of a window holding one looper (named ZR_Banc)
// whose template holds nChamps edits, written by the container's, the
// looper's and the edits' own writers.
std::unique_ptr<CKVBuffer> pFluxFenetreZR(int nChamps) {
    CFenPrincipale clFen;
    CChamp* pclLu = pclCreeBancZR(30);
    auto* pclZR = dynamic_cast<CChampZoneRepeteeObj*>(pclLu);
    if (!pclZR) return nullptr;
    pclZR->SetName(L"ZR_Banc");
    pclZR->SetTabOrderDirect(0);
    pclZR->SetZOrderDirect(0);
    Place(pclZR, 0, 0, 5 * (kLARGEUR + 4) + 8, nYChamp(nChamps) + 8);
    pclZR->SetHauteurLigneZR(nYChamp(nChamps) + 4);
    for (int i = 0; i < nChamps; ++i) {
        CChamp* pcl = pclCreeBancZR(2);
        if (!pcl) {
            static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclZR))->nRelease();
            return nullptr;
        }
        pcl->SetName(sNomChamp(i).c_str());
        pcl->SetTabOrderDirect(i);
        pcl->SetZOrderDirect(i);
        Place(pcl, nXChamp(i), nYChamp(i), kLARGEUR, kHAUTEUR);
        pclZR->vAddChampEx(pcl, 0);
        static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease();
    }
    clFen.vAddChampEx(pclZR, 0);
    static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pclZR))->nRelease();
    auto b = std::make_unique<CKVBuffer>();
    clFen.SerializeConteneur(*b, COptionsSerializeConteneur{});
    return b;
}

const CKVBuffer* pFlux(int nChamps) {
    static std::unique_ptr<CKVBuffer> s5, s50;
    std::unique_ptr<CKVBuffer>& s = nChamps == kATTRIBUTS ? s5 : s50;
    if (!s) s = pFluxFenetreZR(nChamps);
    return s.get();
}

CChampZoneRepeteeObj* pclZRDe(CFenPrincipale& clFen) {
    return clFen.nGetNbChamp() == 1 ? dynamic_cast<CChampZoneRepeteeObj*>(clFen.pclGetChamp(0)) : nullptr;
}

// The window read from the stream b into clFen and its widgets created
// under the parent; *pdLecture and *pdCreation (when given) take the
// seconds each step took. False after an error (told on stderr).
bool bOuvre(CFenPrincipale& clFen, CKVBuffer& b, QWidget& clParent, double* pdLecture = nullptr,
            double* pdCreation = nullptr) {
    try {
        const auto t0 = std::chrono::steady_clock::now();
        clFen.xDeserialiseConteneur(b, 0, COptionsDeserializeConteneur{});
        if (pdLecture) *pdLecture = dSecondes(t0);
        const auto t1 = std::chrono::steady_clock::now();
        clFen.xCreateChamps(CInfoCreationFen(&clParent), 1);
        if (pdCreation) *pdCreation = dSecondes(t1);
    } catch (const CXError& e) {
        std::fprintf(stderr, "error %u: %ls\n", e.nGetUserErrorCode(), e.pszGetUserMessage());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Rows applied to the template

std::wstring sTexte(int nLigne, int nAttribut) {
    return L"L" + std::to_wstring(nLigne) + L"A" + std::to_wstring(nAttribut);
}

std::wstring sValeurDe(CSaisie& clSaisie) {
    CAny cl;
    clSaisie.GetValeur(&cl);
    CAny clTravail;
    int nOk = 0;
    const wchar_t* psz = pszGetCSTRFromCAnyRC(cl, &clTravail, &nOk);
    return psz ? psz : L"";
}

void BM_LignesZoneRepetee(benchmark::State& state) {
    const CKVBuffer* pclFlux = pFlux(kATTRIBUTS);
    // The widgets go with their parent before the controls with the window.
    auto pclFen = std::make_unique<CFenPrincipale>();
    QWidget clParent;
    CKVBuffer b;
    if (pclFlux) b.SetAll(pclFlux->pbyGetData(), pclFlux->nGetSize());
    CChampZoneRepeteeObj* pclZR = pclFlux && bOuvre(*pclFen, b, clParent) ? pclZRDe(*pclFen) : nullptr;
    if (!pclZR || pclZR->rclGetModele().nGetNbChamp() != kATTRIBUTS) {
        state.SkipWithError("the looper was not read");
        return;
    }
    // Each edit's attribute on its value: the one the looper made for its
    // input controls when it was created, else one added here. The rows
    // carry one text per attribute, in attribute order.
    std::vector<CSaisie*> tabSaisie;
    for (int i = 0; i < kATTRIBUTS; ++i) {
        auto* pcl = dynamic_cast<CSaisie*>(pclZR->rclGetModele().pclGetChampFromName(sNomChamp(i).c_str()));
        if (!pcl || !pcl->bVivant()) {
            state.SkipWithError("a template edit is missing or has no widget");
            return;
        }
        tabSaisie.push_back(pcl);
        bool bLie = false;
        for (int k = 0; k < pclZR->nGetNbAttribut() && !bLie; ++k)
            bLie = pclZR->pclGetChampAssocieAttribut(k) == pcl && pclZR->eGetPropAssocieAttribut(k) == kPROP_VALEUR;
        if (bLie) continue;
        CAttributZR* pclAttribut = pclZR->AjouteAttribut((L"ATT_" + std::to_wstring(i)).c_str());
        if (!pclAttribut) {
            state.SkipWithError("no attribute");
            return;
        }
        pclAttribut->_SetChampAssocie(pcl);
        pclAttribut->SetProprieteAssociee(kPROP_VALEUR);
    }
    if (pclZR->nGetNbAttribut() != kATTRIBUTS) {
        state.SkipWithError("not one attribute per edit");
        return;
    }
    std::vector<int> tabChampDe(kATTRIBUTS);
    for (int k = 0; k < kATTRIBUTS; ++k)
        tabChampDe[size_t(k)] = int(std::find(tabSaisie.begin(), tabSaisie.end(), pclZR->pclGetChampAssocieAttribut(k)) -
                                    tabSaisie.begin());
    for (int l = 0; l < kLIGNES; ++l) {
        std::wstring s;
        for (int k = 0; k < kATTRIBUTS; ++k) {
            if (k) s += L'\t';
            s += sTexte(l, tabChampDe[size_t(k)]);
        }
        pclZR->xnTableAjoute_55(s.c_str(), 0x82);
    }
    pclZR->UpdateListeOccurrence(0);
    if (pclZR->nGetNbElement() != kLIGNES) {
        state.SkipWithError("rows not added");
        return;
    }
    // The same texts for Qt, held beforehand as QStrings, for 5 line edits
    // placed as the template's edits.
    QWidget clParentQt;
    std::vector<QLineEdit*> tabLignes;
    for (int a = 0; a < kATTRIBUTS; ++a) {
        auto* p = new QLineEdit(&clParentQt);
        p->setGeometry(nXChamp(a), nYChamp(a), kLARGEUR, kHAUTEUR);
        tabLignes.push_back(p);
    }
    std::vector<QString> tabTextes;
    tabTextes.reserve(size_t(kLIGNES) * kATTRIBUTS);
    for (int l = 0; l < kLIGNES; ++l)
        for (int a = 0; a < kATTRIBUTS; ++a) tabTextes.push_back(QString::fromStdWString(sTexte(l, a)));

    // Each iteration runs the module's pass then Qt's, so that both see the
    // same load of a shared machine; the row's time is the module's.
    double dModuleTotal = 0, dQtTotal = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int64_t l = 0; l < kLIGNES; ++l) pclZR->_AttributVersPropChamp(l, -1, 0, nullptr, nullptr);
        const double dModulePasse = dSecondes(t0);
        const auto t1 = std::chrono::steady_clock::now();
        size_t n = 0;
        for (int l = 0; l < kLIGNES; ++l)
            for (int a = 0; a < kATTRIBUTS; ++a) tabLignes[size_t(a)]->setText(tabTextes[n++]);
        const double dQtPasse = dSecondes(t1);
        state.SetIterationTime(dModulePasse);
        dModuleTotal += dModulePasse;
        dQtTotal += dQtPasse;
    }
    for (int a = 0; a < kATTRIBUTS; ++a)
        if (sValeurDe(*tabSaisie[size_t(a)]) != sTexte(kLIGNES - 1, a) ||
            tabLignes[size_t(a)]->text() != QString::fromStdWString(sTexte(kLIGNES - 1, a))) {
            state.SkipWithError("the last row is not in the template or in the line edits");
            return;
        }
    const double nIter = double(state.iterations());
    state.counters["us_per_row"] = dModuleTotal * 1e6 / nIter / kLIGNES;
    state.counters["qt_us_per_row"] = dQtTotal * 1e6 / nIter / kLIGNES;
    if (dQtTotal > 0) state.counters["ratio"] = dModuleTotal / dQtTotal;
    state.SetLabel("_AttributVersPropChamp against QLineEdit::setText, 100,000 rows x 5");
}

// ---------------------------------------------------------------------------
// A looper window read

// The window: one looper of 50 template edits, live.
bool bFenetreOK(CFenPrincipale& clFen) {
    CChampZoneRepeteeObj* pclZR = pclZRDe(clFen);
    if (!pclZR || !pclZR->bVivant() || pclZR->rclGetModele().nGetNbChamp() != kCHAMPS_FENETRE) return false;
    for (int i = 0; i < kCHAMPS_FENETRE; ++i) {
        CChamp* pcl = pclZR->rclGetModele().pclGetChamp(i);
        if (!pcl || pcl->nGetIDObjet() != 2) return false;
        // A template edit's widget, when it has one, lies in the looper's.
        if (pcl->bVivant() && (!pcl->pGetFenetre() || !pclZR->pGetFenetre()->isAncestorOf(pcl->pGetFenetre())))
            return false;
    }
    return true;
}

void BM_FenetreZoneRepetee(benchmark::State& state) {
    const CKVBuffer* pclFlux = pFlux(kCHAMPS_FENETRE);
    if (!pclFlux) {
        state.SkipWithError("the window could not be written");
        return;
    }
    double dTotal = 0, dLectures = 0, dCreations = 0;
    int nVivants = -1;
    CKVBuffer b;
    for (auto _ : state) {
        // The stream's copy, the parent and the empty window are made
        // before the timing, as for the Qt row.
        b.SetAll(pclFlux->pbyGetData(), pclFlux->nGetSize());
        auto parent = std::make_unique<QWidget>();
        auto pclFen = std::make_unique<CFenPrincipale>();
        double dLecture = 0, dCreation = 0;
        const auto t0 = std::chrono::steady_clock::now();
        const bool bOK = bOuvre(*pclFen, b, *parent, &dLecture, &dCreation);
        dTotal += dSecondes(t0);
        dLectures += dLecture;
        dCreations += dCreation;
        if (!bOK) {
            state.SkipWithError("the window raised an error");
            return;
        }
        if (!bFenetreOK(*pclFen)) {
            state.SkipWithError("the looper or its template not read or not created");
            return;
        }
        if (nVivants < 0) {
            nVivants = 0;
            CConteneurChamp& clModele = pclZRDe(*pclFen)->rclGetModele();
            for (int i = 0; i < clModele.nGetNbChamp(); ++i) nVivants += clModele.pclGetChamp(i)->bVivant();
        }
        // The widgets go with their parent, the controls with the window.
        parent.reset();
        pclFen.reset();
    }
    // How many template edits have their widget once the window is open.
    state.counters["template_widgets"] = nVivants;
    gtabFenetre.push_back(dTotal / double(state.iterations()));
    // The two steps' shares: the stream read, the widgets' creation.
    state.counters["read_us"] = dLectures * 1e6 / double(state.iterations());
    state.counters["create_us"] = dCreations * 1e6 / double(state.iterations());
    // The timed part alone (the row's time also holds the set-up and the
    // teardown), as on the Qt row.
    state.counters["timed_us"] = dTotal * 1e6 / double(state.iterations());
    state.counters["bytes"] = double(pclFlux->nGetSize());
    state.SetLabel("looper of 50 edits: stream read + the loader's widgets");
}

void BM_FenetreQt(benchmark::State& state) {
    static size_t s_nRun = 0;
    double dTotal = 0;
    for (auto _ : state) {
        auto parent = std::make_unique<QWidget>();
        const auto t0 = std::chrono::steady_clock::now();
        auto* pZR = new QWidget(parent.get());
        pZR->setGeometry(0, 0, 5 * (kLARGEUR + 4) + 8, nYChamp(kCHAMPS_FENETRE) + 8);
        for (int i = 0; i < kCHAMPS_FENETRE; ++i) {
            auto* p = new QLineEdit(pZR);
            p->setGeometry(nXChamp(i), nYChamp(i), kLARGEUR, kHAUTEUR);
            benchmark::DoNotOptimize(p);
        }
        dTotal += dSecondes(t0);
    }
    const double d = dTotal / double(state.iterations());
    state.counters["timed_us"] = d * 1e6;
    if (const double m = dModule(gtabFenetre, s_nRun++); m > 0) state.counters["ratio"] = m / d;
    state.SetLabel("QWidget + 50 QLineEdit with setGeometry");
}

}  // namespace

// Fixed iteration counts: each repetition is one run, so the k-th runs pair.
BENCHMARK(BM_LignesZoneRepetee)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_FenetreZoneRepetee)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_FenetreQt)->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char** argv) {
    // Texts read from the cells through the virtual machine's conversions,
    // as a module receives them.
    kvbancchamps::LieRoutinesValeursVM();
    return kvbancchamps::MainBancChamps(argc, argv, &pclCreeBancZR, true);
}
