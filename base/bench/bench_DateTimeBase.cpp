// Day-number conversions of CDateTimeBase beside std::chrono's civil
// calendar in one run: date to day number and day number to date over the
// same spread of dates from 1583 to 9999. Each row times ours and
// std::chrono alternately and reports the ratio "x_chrono" (our speed over
// std::chrono's), so that load from other processes weighs on both alike.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "base/bench/BenchChrono.h"
#include "base/dates/DateTimeBase.h"

namespace {

struct SDateBench {
    int a, m, j;
};

std::vector<SDateBench> DatesBench() {
    std::vector<SDateBench> v;
    uint32_t x = 2024;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        const int a = 1583 + static_cast<int>((x >> 8) % (9999 - 1583 + 1));
        const int m = 1 + static_cast<int>((x >> 4) % 12);
        v.push_back({a, m, 1 + static_cast<int>(x % CDateTimeBase::s_nGetNbJourMois(m, a))});
    }
    return v;
}

int nChrono(const SDateBench& d) {
    using namespace std::chrono;
    const sys_days s{year{d.a} / month{static_cast<unsigned>(d.m)} / day{static_cast<unsigned>(d.j)}};
    // The same origin as ours: 1 January 1800 is day 1.
    return static_cast<int>(s.time_since_epoch().count()) + CDateTimeBase::JOUR_1970;
}

void BM_Cote_DateVersJour(benchmark::State& state) {
    const std::vector<SDateBench> dates = DatesBench();
    double dNous = 0, dChrono = 0;
    for (auto _ : state) {
        dNous += dSecondes(64, [&] {
            int n = 0;
            for (const SDateBench& d : dates) n += CDateTimeBase::s_nDateVersEntier(d.j, d.m, d.a);
            benchmark::DoNotOptimize(n);
        });
        dChrono += dSecondes(64, [&] {
            int n = 0;
            for (const SDateBench& d : dates) n += nChrono(d);
            benchmark::DoNotOptimize(n);
        });
    }
    state.counters["ns_nous"] = dNous / (double(state.iterations()) * 64 * dates.size()) * 1e9;
    state.counters["ns_chrono"] = dChrono / (double(state.iterations()) * 64 * dates.size()) * 1e9;
    state.counters["x_chrono"] = dChrono / dNous;
}
BENCHMARK(BM_Cote_DateVersJour);

void BM_Cote_JourVersDate(benchmark::State& state) {
    const std::vector<SDateBench> dates = DatesBench();
    std::vector<int> jours;
    for (const SDateBench& d : dates) jours.push_back(CDateTimeBase::s_nDateVersEntier(d.j, d.m, d.a));
    double dNous = 0, dChrono = 0;
    for (auto _ : state) {
        dNous += dSecondes(64, [&] {
            int n = 0;
            for (int nJour : jours) {
                int j = 0, m = 0, a = 0;
                CDateTimeBase::s_bEntierVersDate(nJour, &j, &m, &a);
                n += j + m + a;
            }
            benchmark::DoNotOptimize(n);
        });
        dChrono += dSecondes(64, [&] {
            int n = 0;
            for (int nJour : jours) {
                using namespace std::chrono;
                const year_month_day ymd{sys_days{days{nJour - CDateTimeBase::JOUR_1970}}};
                n += static_cast<int>(static_cast<unsigned>(ymd.day())) +
                     static_cast<int>(static_cast<unsigned>(ymd.month())) + static_cast<int>(ymd.year());
            }
            benchmark::DoNotOptimize(n);
        });
    }
    state.counters["ns_nous"] = dNous / (double(state.iterations()) * 64 * jours.size()) * 1e9;
    state.counters["ns_chrono"] = dChrono / (double(state.iterations()) * 64 * jours.size()) * 1e9;
    state.counters["x_chrono"] = dChrono / dNous;
}
BENCHMARK(BM_Cote_JourVersDate);

}  // namespace
