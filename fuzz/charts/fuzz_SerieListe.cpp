// Fuzzes the reader of a list row's text as a date, a time or a date-time
// (what a chart's list source does with the value of a date or time
// control). The first byte chooses the kind (0 date, 1 time, 2 date-time);
// the rest is the row's text, read as UTF-8 bytes widened one by one.
//
// A text is either refused, leaving the value as it was, or gives a
// date-time value holding a real date (for a date kind) and a time of day
// below 24 hours.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "fuzz/FuzzServices.h"
#include "base/values/Any.h"
#include "charts/series/SerieListe.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1 || n > 4096) return 0;
    static const uint16_t s_awTypes[3] = {ANYTYPE_KLDATEW, ANYTYPE_KLTIMEW, ANYTYPE_KLDATETIME};
    const uint16_t wType = s_awTypes[pby[0] % 3];
    std::wstring s;
    for (size_t i = 1; i < n; ++i) s.push_back(static_cast<wchar_t>(pby[i]));
    CAny clValeur;
    clValeur.SetPSTRX(s.c_str());
    if (!CSerieListe::s_bLitDateHeure(&clValeur, wType)) {
        Verifie(clValeur.nGetTypeCode() == ANYTYPE_KLPSTRW);
        return 0;
    }
    Verifie(clValeur.nGetTypeCode() == ANYTYPE_KLDATETIME);
    CDateTimeBase clDate{};
    std::memcpy(&clDate, clValeur.pbyGetValeur(), sizeof clDate);
    Verifie(clDate.m_dwHeure < CDateTimeBase::MS_PAR_JOUR);
    if (wType != ANYTYPE_KLTIMEW)
        Verifie(CDateTimeBase::s_nDateVersEntier(clDate.nGetJour(), clDate.nGetMois(), clDate.nGetAnnee()) != 0);
    else
        Verifie(clDate.m_dwDate == 0);
    return 0;
}
