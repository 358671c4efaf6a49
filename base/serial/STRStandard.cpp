#include "base/serial/STRStandard.h"

#include "base/text/STR.h"

CSTRStandard::~CSTRStandard() { STR_Delete(m_pszTableau); }
