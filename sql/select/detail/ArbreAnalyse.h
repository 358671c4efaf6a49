// Internal to the SELECT statement (RequeteSelectAcces.cpp,
// RequeteSelectOldOptimizer.cpp): how the statement frees the analysis tree
// it built.
#pragma once
#include "sql/noeuds/OpAnalyse.h"

namespace select_detail {

// The release function kept with a tree the statement built itself.
inline void LibereArbre(COpAnalyse* pcl) { delete pcl; }

}  // namespace select_detail
