// Entry code of the GUI objects module kv250obj64 (module 1): the exports
// the virtual machine looks up by name (the class factory's export,
// pclCreateFactory, is declared exported in gui/composante/ObjFactory.h). The
// component descriptor and the language tables are generated from
// gui/lang/; a build without them (KVGUI_SANS_TABLES) carries an empty
// descriptor that still hands out the module object.
#include "base/component/EntreeModule.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/composante/ObjFactory.h"

#ifdef KVGUI_SANS_TABLES
namespace {
STKLComposante gstComposanteVide1 = KLL_stDescripteurModule(1, 0, 0, __KLL_COMPOSANTE_FACTORY_1, STKLTablesModule{});

struct CEnregistreVide1 {
    CEnregistreVide1() { KLL_EnregistreComposante(&gstComposanteVide1); }
} gclEnregistreVide1;
}  // namespace
#endif

KLL_DEFINE_COMPONENT_EXPORTS()
