// The edit control made by the language while the program runs: the input
// type its creation code names.
#include "gui/champ/ConteneurChamp.h"
#include "gui/saisie/ChampSaisie.h"

void CSaisie::vSetInfoSupplCreationExec(const STInfoSupplCreationExec& stInfo) {
    // SetTypeSaisie refuses a type out of range and keeps the current one.
    if (stInfo.nTypeSaisie != -1) SetTypeSaisie(static_cast<ETYPESAISIE>(stInfo.nTypeSaisie));
}
