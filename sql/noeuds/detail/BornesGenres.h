// Internal to the expression nodes (OpExpressionSimplifie.cpp,
// OpExpressionType.cpp): ranges of operator kinds.
#pragma once

namespace noeuds_detail {

// Whether the kind e lies in [a, b].
inline bool bEntre(int e, int a, int b) { return e >= a && e <= b; }

}  // namespace noeuds_detail
