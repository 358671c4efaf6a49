// A second module for the bar-code parameter set: a small shared library
// built like a module (its own copy of the base library, hidden symbols,
// -Bsymbolic, loaded with RTLD_LOCAL), standing for the module on the other
// side of the boundary. Its one export hands out a table of plain functions
// that run its own copy of CParamCodeBarre, so that a set made by one copy is
// read, copied and destroyed by the other.
#pragma once

class CParamCodeBarre;
class IStrMemAlloc;

struct STModuleParamEssai {
    // The string allocator of this copy of the base library (the host's).
    void (*Initialise)(IStrMemAlloc* piAlloc);
    // A new set of this module's class with its defaults.
    CParamCodeBarre* (*pclCree)();
    // A new set of this module's class copied from the source (the
    // constructor from a pointer).
    CParamCodeBarre* (*pclCreeCopie)(const CParamCodeBarre* pclSource);
    // pclCible->bCopy(pclSource) through this module's own bCopy, whatever
    // module made the target.
    bool (*bCopie)(CParamCodeBarre* pclCible, const CParamCodeBarre* pclSource);
    // Deletes a set of this module's class.
    void (*Detruit)(CParamCodeBarre* pcl);
};

// The library's export.
#define KV_NOM_MODULE_PARAM_ESSAI "pstGetModuleParamEssai"
using PFN_pstGetModuleParamEssai = const STModuleParamEssai* (*)();
