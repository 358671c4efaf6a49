// Real modules in the library shop: a module loaded by number with
// kvhost::CModule, as the virtual machine loads the modules other modules ask
// for; the shop hands it the queries for its component that no registered
// service answers, through its own pQueryProxy export.
#pragma once
#include <string>

namespace kvhost {

class CModule;

// Loads the module and registers it under nComposante (replacing and
// unloading one registered before), with the named services the shop knows
// it by (module 40: proxy 1 "CodeBarre", the bar-code object). False with a
// message when it cannot be loaded.
bool bChargeModuleBoutique(int nComposante, const std::string& sChemin, std::string& sErreur);
// The module registered under nComposante, or null.
CModule* ModuleBoutique(int nComposante);
// Removes the module from the shop and unloads it.
void DechargeModuleBoutique(int nComposante);

}  // namespace kvhost
