#include "gui/gate/Projet.h"

#include "gui/gate/ObjGate.h"

CObjetAPCodeOBJ* CProjet::vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) {
    IApplicationGate* pi = CObjGate::s_piApplication();
    return pi ? pi->vpclGetObjetAPCodeObjParNomStandard(clNom, nFlags) : nullptr;
}

CObjetAPCodeOBJ* CProjet::vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) {
    if (!psz) return nullptr;
    const CNomStandardPile clNom(psz);
    return vpclGetObjetAPCodeObjParNomStandard(clNom, nFlags);
}
