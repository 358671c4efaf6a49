// Fuzzes the task schedule's parser on arbitrary texts: five texts of one
// byte a character separated by the byte 1 (months, days, weekdays, hours,
// minutes), the low bit of the first byte as the day combination. Each text
// is held in a block of exactly its length plus the terminator so that a
// read past it is caught. A refused text gives a known error code and a
// position inside that text, and leaves the schedule as it was; an accepted
// one has no bit beyond its set's range, and its next occurrence (from a
// start taken from the bytes) is at or after the start and passes the test.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <cwchar>
#include <memory>
#include <string>

#include "fuzz/FuzzTampon.h"
#include "fuzz/FuzzTexte.h"
#include "gui/style/TaskScheduleInfo.h"

namespace {

std::unique_ptr<wchar_t[]> Bloc(const std::wstring& s) {
    std::unique_ptr<wchar_t[]> p(new wchar_t[s.size() + 1]);
    if (!s.empty()) std::wmemcpy(p.get(), s.data(), s.size());
    p[s.size()] = 0;
    return p;
}

long long nCle(const tm& t) {
    return ((((t.tm_year * 12LL + t.tm_mon) * 32 + t.tm_mday) * 24 + t.tm_hour) * 60) + t.tm_min;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pbyDonnees, size_t nTaille) {
    if (nTaille > 4096) return 0;
    std::wstring as[5];
    FuzzParties(pbyDonnees, nTaille, as, 5);
    std::unique_ptr<wchar_t[]> ap[5];
    for (int i = 0; i < 5; ++i) ap[i] = Bloc(as[i]);

    // Each parser alone, on its text.
    int nErr = 0, nPos = 0;
    uint32_t n32 = 0;
    uint64_t n64 = 0;
    const struct {
        int nTexte;
        uint64_t nMasque;
    } ensembles[] = {{0, 0xFFF}, {1, 0xFFFFFFFF}, {2, 0xFF}, {3, 0xFFFFFF}, {4, (uint64_t(1) << 60) - 1}};
    for (const auto& e : ensembles) {
        const wchar_t* psz = ap[e.nTexte].get();
        bool b = false;
        switch (e.nTexte) {
            case 0: b = CTaskScheduleInfo::__bParseMonth(psz, n32, &nErr, &nPos), n64 = n32; break;
            case 1: b = CTaskScheduleInfo::__bParseDay(psz, n32, &nErr, &nPos), n64 = n32; break;
            case 2: b = CTaskScheduleInfo::__bParseDayOfWeek(psz, n32, &nErr, &nPos), n64 = n32; break;
            case 3: b = CTaskScheduleInfo::__bParseHour(psz, n32, &nErr, &nPos), n64 = n32; break;
            default: b = CTaskScheduleInfo::__bParseMinute(psz, n64, &nErr, &nPos); break;
        }
        if (b) {
            VerifieFuzz((n64 & ~e.nMasque) == 0);
        } else {
            VerifieFuzz(nErr >= 1 && nErr <= 3);
            VerifieFuzz(nPos >= 0 && size_t(nPos) <= as[e.nTexte].size());
        }
    }

    const int nCombinaison = nTaille ? pbyDonnees[0] & 1 : 0;
    CTaskScheduleInfo cl(1, 2, 3, 4, 5, 1, 1);
    const CTaskScheduleInfo clAvant = cl;
    if (!cl.bInitWithParsing(ap[0].get(), ap[1].get(), ap[2].get(), ap[3].get(), ap[4].get(), nCombinaison, 1, &nErr,
                             &nPos)) {
        VerifieFuzz(nErr >= 1 && nErr <= 3);
        VerifieFuzz(cl == clAvant);
        return 0;
    }
    // A start from the bytes, 1900 to 2155.
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < nTaille; ++i) h = (h ^ pbyDonnees[i]) * 16777619u;
    tm t{};
    t.tm_year = int(h % 256), t.tm_mon = int((h >> 8) % 12), t.tm_mday = int((h >> 12) % 28) + 1;
    t.tm_hour = int((h >> 17) % 24), t.tm_min = int((h >> 22) % 60);
    tm r{};
    if (cl.bGetNextSchedule(t, r)) {
        VerifieFuzz(nCle(r) >= nCle(t));
        if (cl.nGetHeures() && cl.nGetMinutes()) VerifieFuzz(cl.bTestDateOk(r));
    }
    return 0;
}
