// Entry code of the XML module kv250xml64 (module 4): its descriptor, over the
// generated language tables, its policy of the base library and the
// component exports (base/component/EntreeModule.h). The module has its own
// export list: no DeclareProxy and no bInitKLCalcFromVM, but the two string
// allocators.
#include <cstddef>

#include "base/component/EntreeModule.h"
#include "base/text/STR.h"
#include "xml/composante/ComposanteXML.h"
#include "xml/composante/PolitiqueXML.h"
#include "xml/lang/TablesXML.h"

KLL_DEFINE_ENTREE_MODULE(4, CComposanteXML, gstTablesXML4, KVXML_stGetPolitique, 272, 1)

KLL_EXPORT int bExternalInitLibrary(void* h) {
    KLL_bExternalInitLibrary(h);
    return 1;
}
KLL_EXPORT void ExternalTermLibrary() { KLL_ExternalTermLibrary(); }

// The string allocators, by their C++ names (size_t argument).
template <typename T>
__attribute__((visibility("default"))) T* STRG_pszCreate(size_t n);
template <typename T>
T* STRG_pszCreate(size_t n) {
    return n > static_cast<size_t>(INT32_MAX) ? nullptr : STRG_pszCreate<T>(static_cast<int>(n));
}
template __attribute__((visibility("default"))) char* STRG_pszCreate<char>(size_t);
template __attribute__((visibility("default"))) wchar_t* STRG_pszCreate<wchar_t>(size_t);
