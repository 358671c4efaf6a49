// Internal to the profile strings and message boxes (ProfileString.cpp,
// MessageBox.cpp): the longest path they handle.
#pragma once
#include <cstddef>

namespace systeme_detail {

// Characters of a path, terminator not counted.
inline constexpr size_t kMAX_CHEMIN = 260;

}  // namespace systeme_detail
