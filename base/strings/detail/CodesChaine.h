// Internal to the counted strings and binary values (kldstr.cpp,
// kldstrConversion.cpp, kldstrFormat.cpp, KLBIN.cpp): the result codes their
// members return and the code page a conversion works in.
#pragma once

#include "base/text/STRLocale.h"

namespace strmem_detail {

inline constexpr int kOK = 0;
inline constexpr int kSansEffet = 105;  // the operation produced nothing
inline constexpr int kTropLong = 108;   // length or size out of range

// Code page -1 stands for the current one.
inline unsigned nPage(int nCodePage) {
    return nCodePage == -1 ? static_cast<unsigned>(STR_nGetCurrentCodePage()) : static_cast<unsigned>(nCodePage);
}

}  // namespace strmem_detail
