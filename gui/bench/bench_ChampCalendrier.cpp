// The calendar control (gui/controles): the 42-day grid with its day states
// (other month, week-end columns, today, holidays, selection) computed for
// 10,000 consecutive months with 20 holiday rules in the application's
// table (fixed days, n-th weekdays, days relative to Easter), against the
// same grid computed with C++20 std::chrono::year_month_day and a sorted
// std::vector of the holiday dates those rules give (expanded once, before
// the measure). Both rows count the holiday cells they find ("feries"),
// which must agree. The module's row runs first; the std::chrono row
// carries "ratio", the module's time over std::chrono's (above 1: the
// module is slower).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <vector>

#include "gui/application/Exe.h"
#include "gui/bench/ChampsBanc.h"
#include "gui/controles/ChampCalendrier.h"
#include "gui/controles/JourFerie.h"

namespace {

// Month i falls in year 2000 + i / 12, so the last one, i = 9999, is April 2833 and the years keep
// four digits.
constexpr int kMOIS = 10000;
constexpr int kANNEE_DEBUT = 2000;
// These rules have to describe the same days as the fixes, nemes and deltas tables of DatesFeriees
// (8 + 7 + 5 entries); a change on one side alone can make the two holiday counts differ.
const wchar_t* const kREGLES[20] = {L"0101",   L"0501",   L"0508",   L"0714",   L"0815",   L"1101",   L"1111",
                                    L"1225",   L"@1",     L"@2",     L"@3",     L"@4",     L"@5",     L"05-2-0",
                                    L"11-4-4", L"01-3-1", L"09-1-1", L"10-2-1", L"06-3-0", L"02-3-1"};
// Both results pass from the module's row to the std::chrono row; while they are zero, the
// counters that depend on them are left out.
double gdModule = 0;
double gnFeriesModule = 0;

using kvbancchamps::dMesure;
using namespace std::chrono;

void BM_GrilleChampCalendrier(benchmark::State& state) {
    if (!OBJ_bCreeExe() || !gpclExe->pclGetTableauJourFeries()) {
        state.SkipWithError("no holiday table");
        return;
    }
    CTableauJourFeries* pclFeries = gpclExe->pclGetTableauJourFeries();
    // Rules already in the table would add holidays that DatesFeriees does not know.
    pclFeries->SupprimeTout();
    for (const wchar_t* psz : kREGLES) pclFeries->AjouteJourFerie(psz);
    void* p = nullptr;
    if (CChampCalendrier::hResCreateInstance(&p) != 0) {
        state.SkipWithError("no calendar");
        return;
    }
    // The void pointer is read as a CObjet first, then cast down step by step so that any
    // base-class offset is applied.
    auto* pcl = static_cast<CChampCalendrier*>(static_cast<CFenCommun*>(static_cast<CObjet*>(p)));
    pcl->SetOptionsCalendrier(CChampCalendrier::OPT_AUTRE_MOIS_DATE, true);
    CChampCalendrier::stINFOJOUR tab[CChampCalendrier::NB_CELLULE];
    long nFeries = 0;
    gdModule = dMesure(state, [&] {
        // Restarting at zero makes the total that of a single pass, however often the lambda runs.
        nFeries = 0;
        for (int i = 0; i < kMOIS; ++i) {
            wchar_t sz[9];
            // Eight digits and the terminator fill sz exactly: i = 13 gives "20010201".
            std::swprintf(sz, 9, L"%04d%02d01", kANNEE_DEBUT + i / 12, i % 12 + 1);
            pcl->SetMoisCourant(sz);
            pcl->nGetEtatJourMoisComplet(tab);
            for (const auto& st : tab) nFeries += (st.dwEtat & CChampCalendrier::ETAT_FERIE) ? 1 : 0;
        }
        benchmark::DoNotOptimize(nFeries);
    });
    gnFeriesModule = double(nFeries);
    state.counters["feries"] = double(nFeries);
    static_cast<CObjet*>(p)->nRelease();
    OBJ_LibereExe();
}

// Easter Sunday (anonymous Gregorian algorithm).
year_month_day ymdPaques(int y) {
    // For 2000: a = 5, b = 20, c = 0, d = 5, e = 0, f = 1, g = 6, then h = 29, l = 3, m = 0 and n
    // = 146; 146 / 31 = 4 and 146 % 31 + 1 = 23, so 23 April.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451, n = h + l - 7 * m + 114;
    return year{y} / month{unsigned(n / 31)} / day{unsigned(n % 31 + 1)};
}

// The holiday dates of the 20 rules over the years the months cover, sorted.
std::vector<int> DatesFeriees(int nAnneeFin) {
    std::vector<int> v;
    const unsigned fixes[][2] = {{1, 1}, {5, 1}, {5, 8}, {7, 14}, {8, 15}, {11, 1}, {11, 11}, {12, 25}};
    // Month, occurrence, weekday (0 Sunday).
    const unsigned nemes[][3] = {{5, 2, 0}, {11, 4, 4}, {1, 3, 1}, {9, 1, 1}, {10, 2, 1}, {6, 3, 0}, {2, 3, 1}};
    const int deltas[] = {0, 39, 50, -2, 1};
    // One more year at each end covers grids that spill into a neighbouring year: January 2000
    // starts on 27 December 1999.
    for (int y = kANNEE_DEBUT - 1; y <= nAnneeFin + 1; ++y) {
        for (const auto& f : fixes) {
            const year_month_day ymd = year{y} / month{f[0]} / day{f[1]};
            v.push_back(int(sys_days(ymd).time_since_epoch().count()));
        }
        for (const auto& n : nemes) {
            // The entry {5, 2, 0} gives the second Sunday of May, 14 May in 2000.
            const year_month_day ymd{year{y} / month{n[0]} / weekday_indexed{weekday{n[2]}, n[1]}};
            if (ymd.ok()) v.push_back(int(sys_days(ymd).time_since_epoch().count()));
        }
        const sys_days paques = sys_days(ymdPaques(y));
        for (int d : deltas) v.push_back(int((paques + days{d}).time_since_epoch().count()));
    }
    std::sort(v.begin(), v.end());
    // Two rules can give one date: in 2008 Easter is 23 March, and 39 days later is 1 May, also a
    // fixed holiday.
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

struct STJourChrono {
    uint32_t dwEtat;
    int nJour;
    int nDate;
};

void BM_GrilleStdChrono(benchmark::State& state) {
    const std::vector<int> feries = DatesFeriees(kANNEE_DEBUT + kMOIS / 12);
    // Today is read once, as a UTC day number, outside the timing.
    const int nAujourdhui = int(floor<days>(system_clock::now()).time_since_epoch().count());
    const weekday wPremier = Monday;
    STJourChrono tab[42];
    long nFeries = 0;
    const double d = dMesure(state, [&] {
        nFeries = 0;
        for (int i = 0; i < kMOIS; ++i) {
            const year_month ym{year{kANNEE_DEBUT + i / 12}, month{unsigned(i % 12 + 1)}};
            const sys_days premier{ym / 1};
            int c = int((weekday{premier} - wPremier).count());
            // A month starting on a Monday still gets a full row of the previous month: May 2000
            // starts its grid on 24 April. January 2000, starting on a Saturday, has c = 5.
            if (c == 0) c = 7;
            const sys_days debut = premier - days{c};
            for (int j = 0; j < 42; ++j) {
                const sys_days jour = debut + days{j};
                const year_month_day ymd{jour};
                const unsigned w = weekday{jour}.c_encoding();
                STJourChrono& st = tab[j];
                st.dwEtat = (j / 7) % 2 == 0 ? 0x1 : 0x2;
                // Comparing months without years is enough, since 42 days cannot reach the same
                // month of another year.
                if (ymd.month() != ym.month()) st.dwEtat |= 0x4;
                if (w == 0)
                    st.dwEtat |= 0x10;
                else if (w == 6)
                    st.dwEtat |= 0x20;
                st.nJour = int(unsigned(ymd.day()));
                st.nDate = int(jour.time_since_epoch().count());
                if (st.nDate == nAujourdhui) st.dwEtat |= 0x40;
                if (std::binary_search(feries.begin(), feries.end(), st.nDate)) {
                    st.dwEtat |= 0x100;
                    // Cells are counted, not dates: 1 May 2000 counts in April's grid, which runs
                    // to 7 May, and again in May's.
                    ++nFeries;
                }
            }
        }
        // Keeps the compiler from dropping the cell writes, which nothing else reads after the
        // loop.
        benchmark::DoNotOptimize(tab);
        benchmark::DoNotOptimize(nFeries);
    });
    state.counters["feries"] = double(nFeries);
    if (gdModule > 0) state.counters["ratio"] = gdModule / d;
    if (gnFeriesModule > 0) state.counters["feries_accord"] = gnFeriesModule == double(nFeries) ? 1 : 0;
}

}  // namespace

// Registration order is run order, so this row has to stay first for the ratio to exist.
BENCHMARK(BM_GrilleChampCalendrier)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrilleStdChrono)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return kvbancchamps::MainBancChamps(argc, argv, nullptr); }
