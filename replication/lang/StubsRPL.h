// The stub the language tables point at while the operation behind a row
// is not available yet: it raises the module error "not available"
// (180999) with the function's name on the component object's current
// error and answers nothing. The stubs that are built are listed in
// replication/lang/disponibles.txt.
#pragma once

struct STKLAppel;
class IKLLibrary;

extern "C" {
int KLL_RPL_NonDisponible(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs);
}
