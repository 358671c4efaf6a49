// The application's standard error texts as language values: what a control
// shows in place of a value that could not be had (kind 1: the item could
// not be read; kind 2: the linked record was not found): the application
// object's display texts (rclGetChaineErreur1, declared with it).
#pragma once

class CAny;

// The display text of a kind as a Unicode text value (gui/application/Exe.h).
const CAny& rclGetChaineErreur1(int eChaine);
// Replaces the text of a kind (null puts the default back).
void SetChaineErreur1(int nGenre, const wchar_t* pszTexte);
