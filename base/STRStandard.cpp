/*
 * Destroying the object hands its m_pszTableau text to STR_Delete.
 */
#include "STRStandard.h"

#include "STR.h"

CSTRStandard::~CSTRStandard() { STR_Delete(m_pszTableau); }
