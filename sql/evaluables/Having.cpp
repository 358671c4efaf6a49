// The evaluable HAVING condition.
#include "sql/evaluables/Having.h"

#include "sql/expressions/CopieContexte.h"

// Copying starts from an empty CHaving that pclRemplitCopie fills from this one, so the copy keeps
// the type.
CExpEvaluable* CHaving::vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                         unsigned nOptions) {
    return pclRemplitCopie(new CHaving(), pclContexte, this, pclTable, piInfo, nOptions);
}
