// The connectors module's name lookups of the members of its types: the
// names live only in the packed names block, which the virtual machine
// reads, so each lookup asks the virtual machine's component-information
// interface for the language name of a property or array entry of a class
// (current language). They differ from the base library's only by the
// module number they pass, 60.
#pragma once
#include "base/abi/KLLDescriptor.h"
#include "base/strings/kldstr.h"

class CNomsGGL {
public:
    // The name of property nIndex (80-byte entries) of class nClasse; the
    // output is emptied when the class index is not below nNbClasse, the
    // index not below the class's property count, there is no
    // component-information interface, or it answers null or an empty name.
    static void _s_GetNomProprieteObjet(CXYString<wchar_t>& out, int nClasse, int nIndex,
                                        const STKLOClasse* const* ppstClasses, int nNbClasse);
    // The same for array nIndex (56-byte entries) of class nClasse.
    static void _s_GetNomAccesseurObjet(CXYString<wchar_t>& out, int nClasse, int nIndex,
                                        const STKLOClasse* const* ppstClasses, int nNbClasse);
};
