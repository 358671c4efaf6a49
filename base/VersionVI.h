// The module's version stamp: a wide text that tools find by its marker and
// may patch in place; its product letter selects the framework language.
#pragma once

// "VersionVI: " + 10-character code + zero + "x  " + zero.
extern wchar_t gszVersionVI[26];

const wchar_t* pszGetVersionVI();
wchar_t* pszGetVersionVIModifiable();
wchar_t cGetDansVersionVI(long nIndex);
const wchar_t* pszGetMarqueEtVersionVI();
