// Internal to the date, time and number conversions (ConvXML.cpp,
// DateTimeBase.cpp, DateTimeRFC.cpp, FmtNum.cpp): units of a time of day in
// milliseconds, and the length and decimal digits of a text of either
// character width.
#pragma once
#include <cstddef>
#include <cstdint>

namespace dates_detail {

inline constexpr int64_t kMS_JOUR = 86400000, kMS_HEURE = 3600000, kMS_MINUTE = 60000;

// A null text is empty.
template <typename T>
size_t nLongueur(const T* psz) {
    size_t n = 0;
    if (psz)
        while (psz[n]) ++n;
    return n;
}

template <typename T>
bool bChiffre(T c) {
    return c >= '0' && c <= '9';
}

}  // namespace dates_detail
