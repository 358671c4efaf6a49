// The GUI module's start and stop and its module-level answers: the minimum
// versions of its sibling modules, the library shop, and the hooks every
// module of the product exports.
#pragma once

class ILibShop;
struct STRessourceModule;

// The minimum version of a sibling module, by its exact file name; null for
// any module without one.
const wchar_t* pszGetMinVersion(const wchar_t* pszModule);
// The library shop handed to the module at start, or null before.
ILibShop* gpiGetILibShop();
// Hooks of the module's class factory: nothing to count on this platform.
void ObjectCreated();
void ObjectDestroyed();
// No alpha-blending function on this platform: null.
void* gpfnGetAlphaBlend(void* pReserve);
// The locator of the module's messages (the information record's): the
// packed text of pstRes->nNumero in the block of pstRes->nLangue (12 French,
// 10 Spanish, any other English); false, the request unchanged, when absent.
bool bGetResAnsi1(STRessourceModule* pstRes);

// The module handle given at start (null when stopped).
void* ghGetModuleOBJ();
// True while the message factory of the module exists (between start and stop).
bool bFabriqueMessagesOBJ();

// For the tests of the start: the step numbered nEtape (1 to 4: the
// application object, the message factory, the language library, the
// resource strings) fails at the next start; 0 fails none.
void OBJ_SimuleEchecDemarrage(int nEtape);
