// The application's standard error texts as language values: what a control
// shows in place of a value that could not be had (kind 1: the item could
// not be read; kind 2: the linked record was not found). The texts are the
// module's own until the application gives others.
#pragma once

class CAny;

// The error text of a kind (1 or 2; any other kind gives kind 1's) as a
// Unicode text value. The value lives as long as the module.
const CAny& rclGetChaineErreur1(int nGenre);
// Replaces the text of kind 1 or 2 (null puts the module's own back).
void SetChaineErreur1(int nGenre, const wchar_t* pszTexte);
