#include "gui/composante/DllExecutionObj.h"

KLL_DECLARE_EXECUTION(CDllExecutionObj)
