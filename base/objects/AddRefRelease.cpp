#include "base/objects/AddRefRelease.h"

bool Alloc_bDump(const wchar_t*, int) { return false; }
bool Alloc_bMarque() { return false; }
long Alloc_nTailleTotale() { return 0; }
