// The combo box (gui/listes): 10,000 elements added one by one, then its
// drop-down list opened (sized, placed under the combo and shown) and
// closed, against QComboBox::addItem of as many texts, then showPopup and
// hidePopup. The module's row runs first; the Qt row carries "ratio", the
// module's time over Qt's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>
#include <string>
#include <vector>

#include "gui/bench/ChampsBanc.h"
#include "gui/listes/ChampCombo.h"
#include "gui/listes/ChampListe.h"

namespace {

constexpr int kELEMENTS = 10000;
double gdModule = 0;

const std::vector<std::wstring>& tabTextes() {
    static const std::vector<std::wstring> tab = [] {
        std::vector<std::wstring> t;
        for (int i = 0; i < kELEMENTS; ++i) t.push_back(L"element " + std::to_wstring(i));
        return t;
    }();
    return tab;
}

// A combo that counts as focused: its window's focus handling is not what
// is measured.
class CComboBanc : public CChampCombo {
public:
    bool bIHaveFocus() override { return true; }
};

void BM_ComboRemplitEtOuvre(benchmark::State& state) {
    const auto& tab = tabTextes();
    QWidget clParent;
    clParent.resize(300, 400);
    auto* pcl = new CComboBanc;
    pcl->hResInit();
    pcl->SetAvecSaisie(false);  // closed, as the QComboBox it is measured against
    pcl->SetPositionInitiale(10, 10);
    pcl->SetSizeInitialeDirectAPI(150, 24);
    pcl->SetDimention_NoWindowCall(150, 24);
    if (!pcl->vbCreeALEcranGenerique(CInfoCreationFen(&clParent), 1, nullptr, nullptr)) {
        state.SkipWithError("no combo widget");
        return;
    }
    clParent.show();
    bool bOuverte = true;
    gdModule = kvbancchamps::dMesure(state, [&] {
        pcl->ComboSupprimeTout();
        for (const std::wstring& s : tab) pcl->xnComboAjoute(s.c_str(), 1);
        pcl->ComboOuvre();
        bOuverte = bOuverte && pcl->bComboOuverte();
        pcl->ComboFerme();
        benchmark::DoNotOptimize(pcl->nComboOccurrence());
    });
    if (!bOuverte) state.SkipWithError("the list did not open");
    if (pcl->nComboOccurrence() != kELEMENTS) state.SkipWithError("the elements were not all added");
    pcl->vDestruitChampSystemeGenerique();
    pcl->nRelease();
}

void BM_QComboBoxAddItemShowPopup(benchmark::State& state) {
    const auto& tab = tabTextes();
    QWidget clParent;
    clParent.resize(300, 400);
    QComboBox clCombo(&clParent);
    clCombo.setGeometry(10, 10, 150, 24);
    clParent.show();
    const double d = kvbancchamps::dMesure(state, [&] {
        clCombo.clear();
        for (const std::wstring& s : tab) clCombo.addItem(QString::fromStdWString(s));
        clCombo.showPopup();
        clCombo.hidePopup();
        benchmark::DoNotOptimize(clCombo.count());
    });
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
}

}  // namespace

BENCHMARK(BM_ComboRemplitEtOuvre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QComboBoxAddItemShowPopup)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
