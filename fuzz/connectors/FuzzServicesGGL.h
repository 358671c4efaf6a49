// What the fuzz targets of the connectors module share: the XML module in
// the library shop (its JSON reader and XML manager) and one module object
// alive while the inputs are read, as in the virtual machine (the module
// object keeps the JSON reader for its life). Both end at exit, before the
// host's registries (registered after they were made, so run before their
// destructors).
#pragma once
#include <cstdlib>
#include <string>

#include "base/abi/IJSON.h"
#include "base/errors/XError.h"
#include "base/runtime/DLLExecution.h"
#include "connectors/entry/ComposanteGGL.h"
#include "connectors/entry/ModuleGGL.h"
#include "fuzz/FuzzSansFuites.h"
#include "host/driver/ModulesBoutique.h"
#include "host/services/HostBoutique.h"

namespace kvfuzzggl {
inline CComposanteGGL* gpclComposante = nullptr;

// Once per process; false when the XML module cannot be loaded.
inline bool bBoutiqueJSON() {
    static const bool s_b = [] {
        CInformationDLL::ms_piLibShop = kvhost::Boutique();
        std::string sErreur;
        if (!kvhost::bChargeModuleBoutique(4, KV_XMLMOD_PATH, sErreur)) return false;
        gpclComposante = new CComposanteGGL();
        gpclComposante->bFinInitKLL();
        // The JSON reader's lasting state, made at its first read and kept
        // by the XML module until the process ends, is made here, before
        // the first input, out of the leak check's sight.
        {
            CFuzzSansControleFuites clSansControle;
            CXError e(&gstMyModuleInfo60);
            if (IElementJSON* pi = CComposanteGGL::s_piGetJSON("{\"access_token\":\"x\"}", &e)) pi->vRelease();
        }
        std::atexit([] {
            gpclComposante->TermKLL();
            delete gpclComposante;
            gpclComposante = nullptr;
            kvhost::DechargeModuleBoutique(4);
        });
        return true;
    }();
    return s_b;
}
}  // namespace kvfuzzggl
