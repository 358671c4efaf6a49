// The edit control's input history (gui/saisie, its drop-down in
// gui/listes): a history of 10,000 entries filtered by the beginning
// without case into the drop-down list on each of 20 typed characters (the
// typed text one character longer each time, each filtered among the entries
// the previous one let through), against a QCompleter over a
// QStringListModel of the same entries in case-insensitive popup mode,
// given each prefix and asked its completion count. The entries are 24
// letters of "a" and "b" from a fixed generator, so each character typed
// halves the entries that pass. The module row runs before the Qt row; the
// Qt row carries "ratio", the module's time over Qt's (above 1: the module
// is slower). Linked into kvgui_bench_saisie.
#include <benchmark/benchmark.h>

#include <QtCore/QStringList>
#include <QtCore/QStringListModel>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QWidget>
#include <string>

#include "gui/bench/ChampsBanc.h"
#include "gui/fenetre/InfoCreationFen.h"
#include "gui/listes/ChampListe.h"
#include "gui/listes/VueControleurSaisieAssisteeSurChamp.h"
#include "gui/saisie/ChampSaisie.h"

namespace {
// Named, for the unity build beside bench_ChampSaisie.cpp.
namespace banc_saisie_assistee {

constexpr int kENTREES = 10000;
constexpr int kLONGUEUR = 24;
constexpr int kCARACTERES = 20;
double gdHistorique = 0;

using kvbancchamps::dMesure;

// The entries (newest first, line feeds between) and the text typed.
std::wstring sHistorique() {
    std::wstring s;
    uint32_t n = 4242;
    for (int i = 0; i < kENTREES; ++i) {
        if (i) s += L'\n';
        for (int j = 0; j < kLONGUEUR; ++j) {
            n = n * 1103515245u + 12345u;
            s += ((n >> 16) & 1) ? L'b' : L'a';
        }
    }
    return s;
}
std::wstring sTape() {
    std::wstring s;
    for (int i = 0; i < kCARACTERES; ++i) s += (i % 3 == 2) ? L'B' : L'a';
    return s;
}

void BM_HistoriqueFiltre(benchmark::State& state) {
    QWidget clParent;
    // A live edit with its manager and drop-down list.
    auto* pcl = new CSaisie;
    CSaisieAssisteeSurChamp* pclSA = nullptr;
    pcl->SetSizeInitiale(200, 24);
    if (pcl->hResInit() == 0 && pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr))
        pclSA = pcl->pclGetOrCreateSaisieAssistee();
    if (!pclSA || !pclSA->pclCreeGetListePourFaaSauveSaisie()) {
        state.SkipWithError("no drop-down list");
        pcl->nRelease();
        return;
    }
    const std::wstring sH = sHistorique(), sT = sTape();
    long nLignes = 0;
    gdHistorique = dMesure(state, [&] {
        // What the view-controller keeps of its last filtering, for one
        // state of the history.
        CVueControleurSaisieAssisteeSurChamp::STFiltreHistorique stFiltre;
        for (int i = 1; i <= kCARACTERES; ++i) {
            const std::wstring s = sT.substr(0, static_cast<size_t>(i));
            CVueControleurSaisieAssisteeSurChamp::_RemplirListeDDFaaSauveSaisie(pclSA, sH, s.c_str(), 1, 0, &stFiltre,
                                                                               1);
            nLignes += pclSA->pclGetListe()->nListeOccurrence();
        }
        benchmark::DoNotOptimize(nLignes);
    });
    pcl->nRelease();
}

void BM_QCompleter(benchmark::State& state) {
    const std::wstring sH = sHistorique(), sT = sTape();
    QStringList tab = QString::fromStdWString(sH).split(QChar('\n'));
    QStringListModel clModele(tab);
    QCompleter clCompleteur(&clModele);
    clCompleteur.setCaseSensitivity(Qt::CaseInsensitive);
    clCompleteur.setCompletionMode(QCompleter::PopupCompletion);
    const QString sTape = QString::fromStdWString(sT);
    long nLignes = 0;
    const double d = dMesure(state, [&] {
        for (int i = 1; i <= kCARACTERES; ++i) {
            clCompleteur.setCompletionPrefix(sTape.left(i));
            nLignes += clCompleteur.completionCount();
        }
        benchmark::DoNotOptimize(nLignes);
    });
    if (gdHistorique > 0) state.counters["ratio"] = gdHistorique / d;
}

}  // namespace banc_saisie_assistee
}  // namespace

BENCHMARK(banc_saisie_assistee::BM_HistoriqueFiltre)->Unit(benchmark::kMillisecond);
BENCHMARK(banc_saisie_assistee::BM_QCompleter)->Unit(benchmark::kMillisecond);
