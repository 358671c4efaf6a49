// The task schedule's next-occurrence search: 100,000 searches over fifty
// random five-field schedules (2,000 each, every search starting a minute
// after the previous answer) against python3's croniter.get_next doing the
// same on the same schedules (gui/style/tests/data/cron_suivant.py, its
// rate measured once by the script). Counters: "croniter_par_s", the
// yardstick's searches a second, and "rapport", the module's rate over it
// (above 1: the module is faster). Reported, not gated; without croniter
// the yardstick counters are 0.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "gui/style/TaskScheduleInfo.h"

namespace {

constexpr int kRECHERCHES = 100000;
const char* const kGRAINE = "20261220 50 1";

std::string sScript() {
    std::string s = __FILE__;
    return s.substr(0, s.rfind('/')) + "/../style/tests/data/cron_suivant.py";
}

std::string sLance(const std::string& sCommande) {
    std::string s;
    if (FILE* p = popen(sCommande.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) s.append(buf, n);
        pclose(p);
    }
    return s;
}

std::vector<CTaskScheduleInfo> Horaires() {
    std::vector<CTaskScheduleInfo> v;
    const std::string s = sLance("/usr/bin/python3 " + sScript() + " " + kGRAINE + " 2>/dev/null");
    size_t n = 0;
    while (n < s.size()) {
        size_t f = s.find('\n', n);
        if (f == std::string::npos) f = s.size();
        std::vector<std::wstring> ch;
        std::wstring w;
        for (size_t i = n; i <= f; ++i) {
            if (i == f || s[i] == '|') ch.push_back(w), w.clear();
            else w += wchar_t(s[i]);
        }
        n = f + 1;
        if (ch.size() < 5) continue;
        CTaskScheduleInfo cl;
        int e = 0, p = 0;
        if (!cl.bInitWithParsing(ch[3].c_str(), ch[2].c_str(), ch[4].c_str(), ch[1].c_str(), ch[0].c_str(), 0, 1, &e,
                                 &p))
            continue;
        // Cron's rule: either day set when both are restricted.
        if ((cl.nGetJours() & 0xFFFFFFFEu) != 0xFFFFFFFEu && (cl.nGetJoursSemaine() & 0x7Fu) != 0x7Fu)
            cl = CTaskScheduleInfo(cl.nGetMois(), cl.nGetJours(), cl.nGetJoursSemaine(), cl.nGetHeures(),
                                   cl.nGetMinutes(), 1, 1);
        v.push_back(cl);
    }
    return v;
}

double dCroniter() {
    const std::string s =
        sLance("/usr/bin/python3 " + sScript() + " " + kGRAINE + " --bench " + std::to_string(kRECHERCHES) + " 2>/dev/null");
    return s.empty() ? 0 : std::atof(s.c_str());
}

void BM_TaskScheduleSuivant(benchmark::State& state) {
    static const std::vector<CTaskScheduleInfo> v = Horaires();
    static const double dYardstick = dCroniter();
    if (v.empty()) {
        state.SkipWithError("no schedules (python3-croniter missing?)");
        return;
    }
    const int nParHoraire = kRECHERCHES / int(v.size());
    tm debut{};
    debut.tm_year = 126, debut.tm_mon = 11, debut.tm_mday = 20, debut.tm_hour = 12;
    int64_t nTotal = 0;
    for (auto _ : state) {
        for (const CTaskScheduleInfo& cl : v) {
            tm t = debut, r{};
            for (int i = 0; i < nParHoraire; ++i) {
                if (!cl.bGetNextSchedule(t, r)) break;
                time_t s = timegm(&r) + 60;
                gmtime_r(&s, &t);
            }
            benchmark::DoNotOptimize(r);
        }
        nTotal += int64_t(nParHoraire) * int64_t(v.size());
    }
    state.SetItemsProcessed(nTotal);
    state.counters["croniter_par_s"] = dYardstick;
    state.counters["recherches_par_s"] = benchmark::Counter(double(nTotal), benchmark::Counter::kIsRate);
    state.counters["rapport"] = benchmark::Counter(dYardstick > 0 ? double(nTotal) / dYardstick : 0,
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TaskScheduleSuivant)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
