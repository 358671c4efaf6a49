// What the language functions over windows and controls share: the object
// behind an interface the machine hands in, the machine of the call in
// progress, and the error of a window name that names no open window.
#pragma once

#include "base/abi/VMServices.h"
#include "gui/application/Exe.h"
#include "gui/composante/ComposanteOBJ.h"
#include "gui/objet/ObjetAPCodeOBJ.h"

namespace appel_fonction {

// No open window of that name (argument: the name).
constexpr unsigned OBJERR_FENETRE_INCONNUE = 10001;

// The object behind an interface of an object with code (its aggregate,
// whose first base is IObjetAPCodeOBJ); null for null.
inline CObjetAPCodeOBJ* pclObjetDeInterface(IObjetAPCode* pi) {
    if (!pi) return nullptr;
    return static_cast<IObjetAPCodeOBJ*>(static_cast<void*>(pi))->vpclGetObjetAPCodeOBJ();
}

// The machine of the call in progress, else the application's machine.
inline IVM* piVMAppelOuExe(const STKLAppel* pstAppel) {
    if (pstAppel) return pstAppel->piVM;
    return gpclExe ? gpclExe->piGetVM() : nullptr;
}

}  // namespace appel_fonction
