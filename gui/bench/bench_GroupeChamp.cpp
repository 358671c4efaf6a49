// Setting Couleur on a group of 100 controls through the group object
// (gui/champ: the window finds the members by their group, copies the value
// for each and calls each one's setter through the property table) against
// a plain loop calling the same setter on the same 100 controls. The
// group's row runs first; the direct row carries "ratio", the group's time
// over the loop's (above 1: the group is slower).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "gui/bench/ChampsBanc.h"
#include "gui/champ/Champ.h"
#include "gui/champ/FenPrincipale.h"
#include "gui/champ/GroupeChamp.h"
#include "gui/valeurs/ValeursOBJ.h"

namespace {

using namespace kvbancchamps;

constexpr int kCHAMPS = 100;
constexpr int kPROP_COULEUR = 20;
double gdGroupe = 0;

// A control without a widget that keeps its colour.
class CChampCouleurBanc final : public CChamp {
public:
    uint32_t nCouleur = 0;
    int eGetFamille() override { return 1; }
    int nGetIDObjet() override { return 2; }
    uint32_t dwGetId() override { return 2; }
    QWidget* vpclCreeDispatcherQT(const CInfoCreationFen&, CControleurBase_QT*, CVueBase_QT*) override { return nullptr; }
    uint32_t vclGetPropCouleur() override { return nCouleur; }
    void vSetPropCouleur(uint32_t n) override { nCouleur = n; }
};

// A window of kCHAMPS controls of the group "Saisies".
struct CFenetreBanc {
    CFenPrincipale clFen;
    std::vector<CChampCouleurBanc*> tab;
    CFenetreBanc() {
        clFen.CreeGroupe(L"Saisies");
        for (int i = 0; i < kCHAMPS; ++i) {
            auto* pcl = new CChampCouleurBanc();
            pcl->SetName(sNomBanc(i).c_str());
            pcl->SetNomGroupe(L"Saisies");
            clFen.vAddChampEx(pcl, 4);
            pcl->nRelease();
            tab.push_back(pcl);
        }
    }
    bool bTous(uint32_t n) const {
        for (const CChampCouleurBanc* pcl : tab)
            if (pcl->nCouleur != n) return false;
        return true;
    }
};

void BM_GroupeCouleur(benchmark::State& state) {
    CFenetreBanc f;
    CGroupeChamp* pclGroupe = f.clFen.pclGetGroupeFromName(CNomStandardPile(L"Saisies"));
    if (!pclGroupe || pclGroupe->nGetNbChamp() != kCHAMPS) {
        state.SkipWithError("group not found");
        return;
    }
    CAny clValeur;
    int n = 0;
    gdGroupe = dMesure(state, [&] {
        SetCAnyEntier(&clValeur, ++n & 0xFFFFFF);
        pclGroupe->xSetPropriete(kPROP_COULEUR, clValeur);
    });
    if (!f.bTous(static_cast<uint32_t>(n & 0xFFFFFF))) state.SkipWithError("a member missed the colour");
    state.SetLabel("Couleur set on a group of 100 controls");
}

void BM_BoucleCouleur(benchmark::State& state) {
    CFenetreBanc f;
    CAny clValeur;
    int n = 0;
    const double d = dMesure(state, [&] {
        SetCAnyEntier(&clValeur, ++n & 0xFFFFFF);
        for (CChampCouleurBanc* pcl : f.tab) pcl->xSet_PropCouleur(clValeur, nullptr);
    });
    if (!f.bTous(static_cast<uint32_t>(n & 0xFFFFFF))) state.SkipWithError("a control missed the colour");
    if (gdGroupe > 0) state.counters["ratio"] = gdGroupe / d;
    state.SetLabel("the Couleur setter called on the same 100 controls");
}

BENCHMARK(BM_GroupeCouleur)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoucleCouleur)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return MainBancChamps(argc, argv, nullptr); }
