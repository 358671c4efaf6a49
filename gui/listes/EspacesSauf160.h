// White space as the lists trim it: the platform's wide-character test,
// except that the no-break space (160) never counts.
#pragma once

bool bISSPACE_Sauf160(wchar_t c);
// In place: the text ends after its last character that is not white space.
void STR_SuppressRightSpaces_Sauf160(wchar_t* psz);
// In place: the text moves down over its leading white space.
void STR_SuppressLeftSpaces_Sauf160(wchar_t* psz);
// Right, then left.
void STR_SuppressSideSpaces_Sauf160(wchar_t* psz);
