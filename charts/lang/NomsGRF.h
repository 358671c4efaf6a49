// The charts module's name lookups of its language elements: the names live
// only in the packed names block, which the virtual machine reads, so each
// lookup asks the virtual machine's component-information interface for the
// name of a table entry. They differ from the base library's in two points:
// the class lookups pass module number 6, and a string allocator that fails
// while the name is copied leaves the output string as it was (no throw).
#pragma once
#include "base/abi/KLLDescriptor.h"
#include "base/strings/kldstr.h"

class CNomsGRF {
public:
    // Each makes out the name of entry nIndex of a table of nCount entries,
    // or empties the output when the index is out of range, there is no
    // component-information interface, or its answer is null or empty.
    static void _s_GetNomFonction(CXYString<wchar_t>& out, int nIndex, const STKLFonction* pstTable, int nCount);
    static void _s_GetNomConstante(CXYString<wchar_t>& out, int nIndex, const STKLConstante* pstTable, int nCount);
    static void _s_GetNomPropriete(CXYString<wchar_t>& out, int nIndex, const STKLPropriete* pstTable, int nCount);
    // Property nIndex (80-byte entries) of class nClasse.
    static void _s_GetNomProprieteObjet(CXYString<wchar_t>& out, int nClasse, int nIndex,
                                        const STKLOClasse* const* ppstClasses, int nNbClasse);
    // Accessor nIndex (56-byte entries) of class nClasse.
    static void _s_GetNomAccesseurObjet(CXYString<wchar_t>& out, int nClasse, int nIndex,
                                        const STKLOClasse* const* ppstClasses, int nNbClasse);
};
