#include "base/dates/XTime.h"

const wchar_t* CDateTimeBase::ms_pszDateInitiale = L"";
const wchar_t* CDateTimeBase::ms_pszHeureInitiale = L"0000";
