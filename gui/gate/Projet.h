// The project as a named object of the language: names looked up in it are
// looked up in the application (through the gate's application hook, null
// until the application object exists).
#pragma once
#include "gui/objet/ObjetAPCodeOBJ.h"

class CProjet final : public CObjetAPCodeOBJ {
public:
    int eGetFamille() override { return 0; }
    int nGetIDObjet() override { return 0; }
    // The type name's resource number.
    int _nvGetNomTypeID() override { return 741; }
    CObjetAPCodeOBJ* vpclGetObjetAPCodeObjParNomStandard(const CNomStandard& clNom, int nFlags) override;
    CObjetAPCodeOBJ* vpclGetObjetAPCodeOBJFromName(const wchar_t* psz, int nFlags) override;
};
