// The telemetry answers of a window: a usage answer of 10,000 lines (2,500
// controls, four lines each) parsed, merged per control and consolidated
// into rates by the window's results (CResultatReqKlTlm: CR LF lines, TAB
// fields read in place, the control of each new name asked of the window
// hooks, here a hash table) against a plain Qt loop over the same text
// (QString::split into lines and fields, toInt and toDouble, a QHash of
// merged figures, then the same two normalisations). The module's row runs
// first; the yardstick row carries "ratio", the module's time over the
// yardstick's (above 1: the module is slower).
#include <benchmark/benchmark.h>

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/application/ResultatTelemetrie.h"
#include "gui/bench/QtBanc.h"

namespace {

constexpr int kCHAMPS = 2500;
constexpr int kLIGNES = 10000;
double gdModule = 0;

double dSecondes(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::wstring sNomChamp(int i) { return L"CHAMP_" + std::to_wstring(i); }

std::wstring sReponse() {
    std::wstring s;
    for (int i = 0; i < kLIGNES; ++i) {
        const int c = i % kCHAMPS;
        s += sNomChamp(c) + L"\tx\t" + std::to_wstring(1 + i % 97) + L"\t" + std::to_wstring(10 + i % 500) + L"\t" +
             std::to_wstring(i % 13) + L".25\t" + std::to_wstring(i % 7) + L".5\t" + std::to_wstring(100 + i % 900) +
             L"\r\n";
    }
    return s;
}

// The window's controls by full name ("FEN.CHAMP_n"); nothing counted.
class CFenetreBanc final : public IFenetreResultatTlm {
public:
    CFenetreBanc() {
        m_champs.resize(kCHAMPS);
        for (int i = 0; i < kCHAMPS; ++i) m_parNom.emplace(L"FEN." + sNomChamp(i), reinterpret_cast<CChamp*>(&m_champs[size_t(i)]));
    }
    void GetNomFen(CFenPrincipale*, CTString& s) override { s.Set(L"FEN"); }
    void GetAliasFen(CFenPrincipale*, CTString& s) override { s.Set(L"FEN"); }
    CChamp* pclGetChampParNomComplet(CFenPrincipale*, const wchar_t* psz) override {
        auto it = m_parNom.find(psz);
        return it == m_parNom.end() ? nullptr : it->second;
    }

private:
    std::vector<int> m_champs;
    std::unordered_map<std::wstring, CChamp*> m_parNom;
};

void BM_ResultatsTelemetrie(benchmark::State& state) {
    CFenetreBanc clFenetre;
    CResultatReqKlTlm::s_SetFenetre(&clFenetre);
    const std::wstring sTexte = sReponse();
    CCritereResTlm clCritere;
    clCritere.dwCriteres = 3;
    CResultatReqKlTlm cl(nullptr);
    double d = 0;
    for (auto _ : state) {
        cl.SetEnAttente(clCritere);
        const auto t0 = std::chrono::steady_clock::now();
        cl.ParseResReqUtilisation(sTexte.c_str());
        d += dSecondes(t0);
        if (cl.nGetNbResultat() != kCHAMPS) state.SkipWithError("controls not all found");
    }
    gdModule = d / double(state.iterations());
    cl.SetEnAttente(clCritere);
    CResultatReqKlTlm::s_SetFenetre(nullptr);
}
BENCHMARK(BM_ResultatsTelemetrie)->Unit(benchmark::kMillisecond)->UseRealTime();

struct SMesures {
    int nTotal = 0, nExec = 0, nMax = 0;
    double dMoyenne = 0, dMesure2 = 0, dTaux = 0;
    int nTauxExec = 0;
};

void BM_QStringSplit(benchmark::State& state) {
    const QString sTexte = QString::fromStdWString(sReponse());
    double d = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        QHash<QString, SMesures> tab;
        tab.reserve(43);
        for (const QString& sLigne : sTexte.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList champs = sLigne.split(QLatin1Char('\t'));
            auto it = tab.find(champs.value(0));
            const int nTotal = champs.value(2).toInt(), nExec = champs.value(3).toInt(), nMax = champs.value(6).toInt();
            const double dMoyenne = champs.value(4).toDouble(), dMesure2 = champs.value(5).toDouble();
            if (it == tab.end()) {
                tab.insert(champs.value(0), SMesures{nTotal, nExec, nMax, dMoyenne, dMesure2, 0, 0});
            } else {
                it->nTotal += nTotal;
                it->nExec = (it->nExec + nExec) / 2;
                it->dMoyenne = (it->dMoyenne + dMoyenne) / 2;
                it->dMesure2 = (it->dMesure2 + dMesure2) / 2;
                it->nMax = std::max(it->nMax, nMax);
            }
        }
        double dMax = 0;
        int nMaxExec = 0;
        for (const SMesures& m : tab) {
            dMax = std::max(dMax, m.dMoyenne);
            nMaxExec = std::max(nMaxExec, m.nExec);
        }
        if (dMax <= 0) dMax = 1;
        if (nMaxExec <= 0) nMaxExec = 1;
        for (SMesures& m : tab) {
            m.dTaux = 100.0 * m.dMoyenne / dMax;
            m.nTauxExec = static_cast<int>(100LL * m.nExec / nMaxExec);
        }
        benchmark::DoNotOptimize(tab);
        d += dSecondes(t0);
        if (tab.size() != kCHAMPS) state.SkipWithError("controls not all found");
    }
    const double dQt = d / double(state.iterations());
    if (gdModule > 0) state.counters["ratio"] = gdModule / dQt;
}
BENCHMARK(BM_QStringSplit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return kvgui_bench::MainBancQt(argc, argv); }
