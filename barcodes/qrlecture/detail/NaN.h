// The cross checks of the pattern finders answer "no centre on this line"
// with a quiet NaN, which fails every comparison the callers make.
#pragma once
#include <limits>

inline constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
