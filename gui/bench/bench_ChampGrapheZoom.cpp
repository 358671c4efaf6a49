// A drag-zoom step of the chart control (gui/controles) on a line chart of
// 10,000 points: the mouse rectangle turned into the X range (bApplyZoom,
// with its block pulls and pushes) and the chart picture rebuilt, against
// the same zoom and redraw asked of the chart directly. The chart module is
// not part of this system: a small stand-in chart plays it in both rows (it
// maps screen to axis values linearly and "draws" by projecting every
// visible point), so the ratio is the control's own overhead. The control's
// row runs first; the direct row carries "ratio", the control's time over
// the direct one (above 1: the control costs more).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gui/bench/ChampsBanc.h"
#include "gui/controles/ChampGraphe.h"
#include "gui/controles/ParamGraphe.h"

namespace {

constexpr int kPOINTS = 10000;
constexpr int kLARGEUR = 1000;  // plot width in pixels
double gdControle = 0;

using kvbancchamps::dMesure;

// The stand-in chart: its own blocks, 10,000 points, an X range, and a
// redraw that projects every point in the range to the screen.
class CGrapheDixMille final : public IGraphe {
public:
    CGrapheDixMille() : m_tabY(kPOINTS), m_tabEcran(kPOINTS) {
        for (int i = 0; i < kPOINTS; ++i) m_tabY[size_t(i)] = (i * 37 % 1000) * 0.5;
    }
    void AddRefGrf() override { ++m_nRef; }
    uint32_t dwReleaseGrf() override { return uint32_t(--m_nRef); }
    int nGetVersion() override { return kvgraphe::VERSION_GRAPHE; }
    bool bGetAxes(void** pp) override {
        if (!pp) return false;
        *pp = &m_stAxes;
        return true;
    }
    bool bSetAxes(const void* p) override { return bCopie(&m_stAxes, sizeof m_stAxes, p); }
    bool bGetDivers(void** pp) override {
        if (!pp) return false;
        *pp = &m_stDivers;
        return true;
    }
    bool bSetDivers(const void* p) override { return bCopie(&m_stDivers, sizeof m_stDivers, p); }
    void SauveBornesZoom() override {
        m_dMinSauve = m_dMin;
        m_dMaxSauve = m_dMax;
    }
    void SetOrigine(double dMin, double dMax, int eAxe) override {
        if (eAxe != 1 || dMax < dMin) return;
        m_dMin = dMin;
        m_dMax = dMax;
    }
    double dScreenToX(int n) override { return m_dMin + n * (m_dMax - m_dMin) / kLARGEUR; }
    double dScreenToY(int n) override { return 500.0 - n; }
    int nGetMaxCategorie() override { return kPOINTS - 1; }
    // The picture: every point in the X range projected to the screen.
    int nRedessine() {
        int n = 0;
        const double dEchelle = kLARGEUR / (m_dMax - m_dMin);
        for (int i = 0; i < kPOINTS; ++i) {
            if (i < m_dMin || i > m_dMax) continue;
            m_tabEcran[size_t(n++)] = int((i - m_dMin) * dEchelle) ^ int(m_tabY[size_t(i)]);
        }
        return n;
    }
    void PleinCadre() { m_dMin = 0, m_dMax = kPOINTS - 1; }
    double dMin() const { return m_dMin; }

private:
    static bool bCopie(void* pCible, size_t nMax, const void* p) {
        int32_t n = 0;
        if (!p) return false;
        std::memcpy(&n, p, 4);
        if (n <= 0 || size_t(n) > nMax) return false;
        std::memcpy(pCible, p, size_t(n));
        return true;
    }
    int m_nRef = 1;
    STGrapheInfoAxes m_stAxes;
    STGrapheInfoDivers m_stDivers;
    std::vector<double> m_tabY;
    std::vector<int> m_tabEcran;
    double m_dMin = 0, m_dMax = kPOINTS - 1, m_dMinSauve = 0, m_dMaxSauve = 0;
};

// A chart control alive without a widget; the view's picture rebuild is
// the chart's redraw.
class CGrapheBanc : public CChampGraphe {
public:
    bool bVivant() override { return true; }
    void vInvalideCacheGraphe() override {
        if (m_pclDixMille) nPoints = m_pclDixMille->nRedessine();
    }
    CGrapheDixMille* m_pclDixMille = nullptr;
    int nPoints = 0;
};

void Libere(CChampGraphe* pcl) { static_cast<CObjet*>(static_cast<CObjetAPCodeOBJ*>(pcl))->nRelease(); }

void BM_DragZoomControle(benchmark::State& state) {
    CGrapheDixMille graphe;
    auto* pcl = new CGrapheBanc();
    if (pcl->hResInit() < 0) {
        state.SkipWithError("no control");
        Libere(pcl);
        return;
    }
    pcl->AttacheGraphe(&graphe);
    pcl->m_pclDixMille = &graphe;
    pcl->vActiveZoomHorizontal(true);
    gdControle = dMesure(state, [&] {
        graphe.PleinCadre();
        benchmark::DoNotOptimize(pcl->bApplyZoom(100, 400, 700, 200));
    });
    if (graphe.dMin() <= 0 || pcl->nPoints == 0) state.SkipWithError("the zoom was not applied");
    pcl->m_pclDixMille = nullptr;
    pcl->AttacheGraphe(nullptr);
    Libere(pcl);
}

void BM_DragZoomDirect(benchmark::State& state) {
    CGrapheDixMille graphe;
    int nPoints = 0;
    const double d = dMesure(state, [&] {
        graphe.PleinCadre();
        const double x1 = graphe.dScreenToX(200), x2 = graphe.dScreenToX(700);
        graphe.SauveBornesZoom();
        graphe.SetOrigine(x1, x2, 1);
        nPoints = graphe.nRedessine();
        benchmark::DoNotOptimize(nPoints);
    });
    if (nPoints == 0) state.SkipWithError("nothing drawn");
    if (gdControle > 0) state.counters["ratio"] = gdControle / d;
}

BENCHMARK(BM_DragZoomControle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragZoomDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
