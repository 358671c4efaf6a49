// Fuzzes the preparation of a value read from a data-file item for a chart
// series (CData::s_ConvertDateTimeDataIfNeeded). The first byte chooses the
// item type (bits 1-3: time 11, date 14, date-time 34, duration 35, or an
// ordinary 4-byte integer 5) and, with bit 0, the text's form
// (sFuzzTexteSelonPremierOctet); the rest is the value's text.
//
// A date answers a date-time exactly when its text begins with eight
// digits, and then holds that year, month and day at time 0; a time always
// gives a date-time on date 0 within one day; the other types keep the
// value untouched.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "fuzz/FuzzServices.h"
#include "fuzz/FuzzTexte.h"
#include "base/values/Any.h"
#include "charts/series/Data.h"

namespace {

void Verifie(bool b) {
    if (!b) std::abort();
}

CDateTimeBase DateHeure(CAny& v) {
    Verifie((v.wGetType() & ANY_MASQUE_SANS_FLAG) == ANYTYPE_KLDATETIME);
    void* p = nullptr;
    Verifie(v.nGetDataAdr(&p) == 0 && p);
    CDateTimeBase dt{};
    std::memcpy(&dt, p, sizeof dt);
    return dt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pby, size_t n) {
    if (n < 1 || n > 4096) return 0;
    static const int anTypes[8] = {11, 14, 34, 35, 5, 5, 5, 5};
    const int eType = anTypes[(pby[0] >> 1) & 7];
    const std::wstring s = sFuzzTexteSelonPremierOctet(pby, n);
    CAny v;
    v.__SetType(ANYTYPE_KLDSTRW);
    v.SetValueFromUNICODE(s.c_str());
    unsigned short wType = 16;
    const bool b = CData::s_ConvertDateTimeDataIfNeeded(eType, v, wType);
    bool bHuitChiffres = s.size() >= 8;
    for (size_t i = 0; bHuitChiffres && i < 8; ++i) bHuitChiffres = s[i] >= L'0' && s[i] <= L'9';
    switch (eType) {
        case 14: {
            Verifie(wType == 24 && b == bHuitChiffres);
            if (!b) break;
            const CDateTimeBase dt = DateHeure(v);
            const auto n4 = static_cast<uint32_t>(std::stoi(s.substr(0, 4)));
            const auto n2 = static_cast<uint32_t>(std::stoi(s.substr(4, 2)));
            const auto n2j = static_cast<uint32_t>(std::stoi(s.substr(6, 2)));
            Verifie(dt.m_dwDate == (n2j | n2 << 8 | n4 << 16) && dt.m_dwHeure == 0);
            break;
        }
        case 11: {
            Verifie(b && wType == 25);
            const CDateTimeBase dt = DateHeure(v);
            Verifie(dt.m_dwDate == 0 && dt.m_dwHeure < 400000000u);
            break;
        }
        default:
            Verifie(b && wType == (eType == 34 ? 26 : eType == 35 ? 27 : 16));
            Verifie((v.wGetType() & ANY_MASQUE_SANS_FLAG) == ANYTYPE_KLDSTRW);
    }
    return 0;
}
