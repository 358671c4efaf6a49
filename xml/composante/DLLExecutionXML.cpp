/*
 * Looks the HTTP request type up in the global factory; a null factory or type gives 0.
 */
#include "xml/composante/DLLExecutionXML.h"

int CDLLExecutionXML::vbInitialiseTypeMOSA(CXError* pclErreur) {
    IHTTPRequete::ms_piType =
        ms_piGlobalFactory ? ms_piGlobalFactory->piGetTypeParReference(L"+:010:30:COM:httpRequête", pclErreur) : nullptr;
    return IHTTPRequete::ms_piType != nullptr ? 1 : 0;
}

KLL_DECLARE_EXECUTION(CDLLExecutionXML)
