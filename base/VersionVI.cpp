/*
 * Keeps the stamp in one writable array and hands out pointers into it, at the marker or just past
 * it.
 */
#include "VersionVI.h"

namespace {
constexpr int kLongueurMarque = 11;  // "VersionVI: "
}

wchar_t gszVersionVI[26] = {L'V', L'e', L'r', L's', L'i', L'o', L'n', L'V', L'I', L':', L' ',
                            L'0', L'1', L'F', L'2', L'5', L'0', L'0', L'8', L'9', L'f', 0,
                            L'x', L' ', L' ', 0};

const wchar_t* pszGetVersionVI() { return gszVersionVI + kLongueurMarque; }
wchar_t* pszGetVersionVIModifiable() { return gszVersionVI + kLongueurMarque; }
// nIndex counts from the code's start, so 0 reads gszVersionVI[11].
wchar_t cGetDansVersionVI(long nIndex) { return gszVersionVI[kLongueurMarque + nIndex]; }
const wchar_t* pszGetMarqueEtVersionVI() { return gszVersionVI; }
