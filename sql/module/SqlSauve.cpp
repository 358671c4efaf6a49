/*
 * Ends the object at its last reference and refuses buffer reading.
 */
#include "sql/module/SqlSauve.h"

void CSqlSauve::Release() {
    if (--m_nRefCount == 0) delete this;
}

int CSqlSauve::_nNonDisponible() {
    m_clErreur.SetUserError(&gstMyModuleInfo28, SQLERR_NON_DISPONIBLE);
    return 0;
}

void CSqlSauve::xDeserialiseBuffer(const wchar_t*, CSimpleBuffer*) {
    // The error is recorded as well as thrown, so pclGetXError reports it too.
    _nNonDisponible();
    throw _CXErrorModule28(SQLERR_NON_DISPONIBLE);
}
