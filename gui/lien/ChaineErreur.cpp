#include "gui/lien/ChaineErreur.h"

#include "gui/application/Exe.h"

// The texts are the application object's display texts (rclGetChaineErreur1,
// gui/application/Exe.h): kind 1 "#####", kind 2 "###" by default.
void SetChaineErreur1(int nGenre, const wchar_t* pszTexte) {
    if (gpclExe) gpclExe->SetChaineErreur(nGenre, pszTexte);
}
