// Temporary stand-in for a string-library function written elsewhere; to be
// removed once the string library is merged.
#include "DLLExecution.h"
#include "IInfoLocale.h"

int STR_nGetCurrentCodePage() {
    return CInformationDLL::ms_piInfoLocale ? CInformationDLL::ms_piInfoLocale->nGetCurrentCodePage() : 0;
}
