// Internal to the operands (ParserSqlClauses.cpp, RequeteSelectHaving.cpp,
// TableauGroupBy.cpp): the operator kinds that are aggregates.
#pragma once

namespace operandes_detail {

// AVG, SUM, MIN, MAX, COUNT, STRING_AGG, the deviations and variances,
// EVERY, JSON_OBJECTAGG and JSON_ARRAYAGG.
inline bool bAgregat(int e) {
    return (e >= 27 && e <= 31) || (e >= 136 && e <= 142) || e == 156 || e == 185 || e == 187;
}

}  // namespace operandes_detail
