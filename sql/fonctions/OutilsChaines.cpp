/*
 * Fills a module error from a library code and throws it, code 100 through its own memory-error
 * setter.
 */
#include "sql/fonctions/OutilsChaines.h"

#include "base/errors/XError.h"
#include "sql/erreurs/GestionErreur.h"
#include "sql/module/ErreurSQL.h"

void xLeveCodeChaine(int nCode) {
    CXError clErreur(&gstMyModuleInfo28);
    if (nCode == 100) clErreur.SetErrorNoMemory();
    else clErreur.SetAnyError(&gstMyModuleInfo28, nCode, 0, 0);
    xThrowErrorSQL(&clErreur, 0);
}
