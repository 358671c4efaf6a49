// Currency multiplication and division beside plain __int128 arithmetic in
// one run. The BM_Cote_* rows time ours and the baseline alternately on the
// same operands (amounts of up to 2^62 millionths, so that the baseline's
// products fit 127 bits) and report nanoseconds per operation for each and
// "x_int128", our time over the baseline's.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "base/bench/BenchChrono.h"
#include "base/dates/Money.h"

namespace {

__extension__ typedef __int128 EntierBanc;

struct SPaire {
    CMoney a, b;
    EntierBanc ra, rb;
};

CMoney MonnaieBanc(EntierBanc r) {
    CMoney m;
    auto u = static_cast<unsigned __int128>(r);
    for (int i = 0; i < 5; ++i, u >>= 16) m.m_awMot[i] = static_cast<uint16_t>(u & 0xFFFF);
    return m;
}

std::vector<SPaire> PairesBanc() {
    std::mt19937_64 gen(42);
    std::vector<SPaire> v(1024);
    for (SPaire& p : v) {
        p.ra = static_cast<EntierBanc>(gen() >> (2 + gen() % 40)) * ((gen() & 1) ? -1 : 1);
        p.rb = static_cast<EntierBanc>(gen() >> (2 + gen() % 40) | 1) * ((gen() & 1) ? -1 : 1);
        p.a = MonnaieBanc(p.ra);
        p.b = MonnaieBanc(p.rb);
    }
    return v;
}

// n / d rounded half away from zero.
EntierBanc DivArrondieBanc(EntierBanc n, EntierBanc d) {
    EntierBanc q = n / d, r = n % d;
    if (r < 0) r = -r;
    if (2 * r >= (d < 0 ? -d : d)) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

void Ratio(benchmark::State& state, size_t nOps, double dNous, double dBase) {
    const double n = double(nOps) * double(state.iterations());
    state.counters["ns"] = dNous / n * 1e9;
    state.counters["ns_int128"] = dBase / n * 1e9;
    state.counters["x_int128"] = dNous / dBase;
}

// 0: multiplication, 1: division.
void BM_Cote_Monetaire(benchmark::State& state) {
    const bool bDivision = state.range(0) == 1;
    const std::vector<SPaire> v = PairesBanc();
    const int nRep = 64;
    double dNous = 0, dBase = 0;
    for (auto _ : state) {
        dNous += dSecondes(nRep, [&] {
            for (const SPaire& p : v) {
                CMoney m = p.a;
                benchmark::DoNotOptimize(bDivision ? pstDivMonetaire(&m, &p.b) : pstMulMonetaire(&m, &p.b));
                benchmark::DoNotOptimize(m);
            }
        });
        dBase += dSecondes(nRep, [&] {
            for (const SPaire& p : v) {
                EntierBanc r = bDivision ? DivArrondieBanc(p.ra * 1000000, p.rb) : DivArrondieBanc(p.ra * p.rb, 1000000);
                benchmark::DoNotOptimize(r);
            }
        });
    }
    state.SetLabel(bDivision ? "division" : "multiplication");
    Ratio(state, v.size() * nRep, dNous, dBase);
}
BENCHMARK(BM_Cote_Monetaire)->Arg(0)->Arg(1);

}  // namespace
