// The charts module's overflow text: what a numeric mask of the module shows
// in place of a number that does not fit it ("+++++"), made on first use.
#pragma once

class CAny;
enum eCHAINEERREUR : int;

// Whatever the kind, the value holding the overflow text (a wide string of
// type 110), made on the first call and kept until VideChaineErreur.
const CAny& rclGetChaineErreur6(int eChaine);
// Its wide text; the overflow callback of the module's numeric masks.
const wchar_t* pszGetChaineErreur6(eCHAINEERREUR eChaine);
// Destroys the kept value (the module's last stop).
void VideChaineErreur();
// Whether the value is currently made (tests).
bool bChaineErreurFaite6();
