// The SELECT statement's HAVING condition as the grouped access evaluates
// it.
#include "base/abi/IDataAccess.h"
#include "sql/evaluables/Having.h"
#include "sql/requetes/CommandeSql.h"

CHaving* CRequeteSelect::xpclGetHaving(IDataAccess* piAcces) {
    if (!m_pclHaving) return nullptr;
    // A condition that cannot be bound fails the statement: without it
    // every group would be answered.
    return CExpEvaluable::s_xpclInitialise(new CHaving(piAcces, m_pclHaving, 1, 0, 1));
}
