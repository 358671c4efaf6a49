// The stub the language tables point at while the method behind a syntax
// is not built yet: it raises the module's "operation not available" error
// (20011) on the module object's current error and answers nothing. The
// built stubs are listed in groupware/lang/disponibles.txt; the others in
// the generated TablesGPU2.nondisponibles.txt.
#pragma once

struct STKLAppel;
class IKLLibrary;

extern "C" {
int KLL_GPU_NonDisponible(STKLAppel* pstAppel, IKLLibrary* piLib, void** ppArgs);
}
