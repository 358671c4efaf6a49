// Internal to the join planner (OptimizerTreeBuild.cpp, Path.cpp): the join
// options that keep the rows of a side.
#pragma once

namespace planner_detail {

// Whether a join option is an outer join (kinds 1, 2, 3 and 5).
inline bool bExterne(int eOption) { return eOption == 1 || eOption == 2 || eOption == 3 || eOption == 5; }

}  // namespace planner_detail
