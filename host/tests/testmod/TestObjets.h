// The test module's object type and the functions over typed arguments
// (TestObjets.cpp), which TestModule.cpp adds to its descriptor.
#pragma once
#include "base/abi/KLLClasse.h"

// The first function-table index of these functions (after the module's
// first five), their count, and the index of the method TstAjoute
// (TstEnfant follows it).
constexpr int KTST_INDICE_PREMIER = 5;
constexpr int KTST_NB_FONCTION_OBJETS = 13;
constexpr int KTST_INDICE_TSTAJOUTE = KTST_INDICE_PREMIER + 9;
constexpr int KTST_NB_CLASSE = 1;
constexpr int KTST_NB_TYPEREF = 1;

// Copies the functions' entries into the module's table from KTST_INDICE_PREMIER on.
void TstCopieFonctionsObjets(STKLFonction* pst);
const STKLOClasse* const* ppstTstClasses();
const char* const* ppszTstTypeRefs();
