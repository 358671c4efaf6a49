// DEFAULT given as the SQL text of an expression (CREATE TABLE ... DEFAULT
// 1+2, ALTER TABLE ... SET DEFAULT ...): the stored description keeps one
// constant value per item, so the text must denote a constant. Accepted:
// numbers (integers, decimals, exponents), texts in single quotes ('' for a
// quote), NULL, TRUE and FALSE, unary + and -, the operators * / + - and
// ||, and parentheses. The result is then read as a value of the item's
// type (bValeurDepuisTexte), so '2024-05-01' or 20240501 fit a date item.
// Anything else (a column, a function such as CURRENT_DATE, a sub-query) is
// refused with a message saying why.
#pragma once
#include <string>

#include "host/db/Description.h"

namespace kvdb {

// False with the reason in *psErreur (never empty).
bool bDefautDepuisExpression(const SRubrique& r, const std::wstring& sExpression, SValeur* pv, std::string* psErreur);

}  // namespace kvdb
